// The progression and solar-arc tables read as a whole: the shapes that once made their entries
// read as a form, counted in the built tables so that a shape that comes back fails. A reading of
// either kind prints every body in its sign and its house and thirty or more aspects: a build that
// those families share is heard in every other text.
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using texttable::kEditions;
using texttable::Row;
constexpr int kProgressionTexts = 9;
constexpr int kSolarArcTexts = 10;

template <std::size_t N>
bool In(int key, const std::int32_t (&keys)[N])
{
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

int SecondKey(const Row& row)
{
    return row.id.mid(3, 3).toInt();
}

std::vector<Row> AspectTexts(int edition, int kind)
{
    std::vector<Row> aspects;
    for (const Row& row : texttable::ReadShipped(edition, TextTableName(kind)))
        if (In(SecondKey(row), g_AspectTextKeys))
            aspects.push_back(row);
    return aspects;
}

QStringList Sentences(const QString& text)
{
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    return text.split(end, Qt::SkipEmptyParts);
}

// Progressed Mars and the bodies beyond it keep their natal sign and house for life (their meanings
// and the prologue say so). Their 240 sign and house texts said it again in 180 of them ("Saturno
// progresado, inmóvil a lo largo de la vida, …", "El signo no varía en una vida."), 35 to 38
// sentences in one reading.
TEST(DirectionTextForms, SlowProgressedBodiesLeaveTheirStillnessToTheirMeaning)
{
    static const QRegularExpression slowBody(QStringLiteral(
        "^(Marte|Júpiter|Saturno|Urano|Neptuno|Plutón|Quirón|Lilith|Nodo norte|Nodo sur) progresad[oa] en "));
    static const QRegularExpression stillness(
        QStringLiteral("\\b(inmóvil|fij[oa]s?|casi no se mueve|apenas se mueve|no se mueve|no suele moverse|"
                       "apenas (avanza|cambia|varía|recorre|se desplaza)|no (cambia|varía|sale)|(rara vez|casi nunca|nunca) "
                       "(cambia|sale|deja)|sin moverse|signo natal|casa natal toda|se queda (casi |prácticamente )?(en su|donde)|"
                       "toda la vida|la vida entera|de por vida|en una vida|no abandona|sigue siendo|seguirá|sin cambiar|"
                       "el de nacimiento|(su|el|la) (signo|casa) (natal|de nacimiento))\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    int texts = 0;
    QStringList saying;
    for (const Row& row : texttable::ReadShipped(0, TextTableName(kProgressionTexts))) {
        if (!slowBody.match(row.title).hasMatch() || !(In(SecondKey(row), g_SignTextKeys) || In(SecondKey(row), g_HouseTextKeys)))
            continue;
        ++texts;
        for (const QString& sentence : Sentences(row.text))
            if (stillness.match(sentence).hasMatch()) {
                saying << row.id + ": " + sentence;
                break;
            }
    }
    ASSERT_EQ(texts, 240);
    EXPECT_LE(saying.size() * 20, texts) << saying.size() << " of " << texts
                                         << " slow bodies' sign and house texts say again that the body stays:\n"
                                         << qPrintable(saying.mid(0, 12).join(u'\n'));
}

// "El sextil ofrece…", "La cuadratura pide…": the aspect made the subject of the advice stood in
// 583 of the 2,023 solar-arc aspect texts and in many progression ones; the prologue says once
// what each aspect asks, and the texts speak of the bodies. The advice sentence opened by the
// aspect is gone; the aspect as the subject of any sentence stays in at most a fifth of the texts.
TEST(DirectionTextForms, TheAspectIsNotTheSubjectOfTheAdvice)
{
    static const QRegularExpression opened(
        QStringLiteral("^(El|La|Este|Esta|Ese|Esa)\\s+(conjunción|sextil|cuadratura|trígono|oposición|semisextil|"
                       "quincuncio|aspecto)\\s+(\\S+)"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression advising(QStringLiteral("^(pide|exige|requiere|reclama|invita|obliga)$"));
    // An honest sentence about a key that a life cannot reach keeps the aspect as its subject.
    static const QRegularExpression unreachable(QStringLiteral("^(exigiría|necesitaría|pediría|requeriría|solo|no|queda|llega|se)$"));
    for (int kind : {kProgressionTexts, kSolarArcTexts}) {
        const std::vector<Row> texts = AspectTexts(0, kind);
        ASSERT_EQ(texts.size(), 2023u) << qPrintable(TextTableName(kind));
        QStringList advice, subject;
        for (const Row& row : texts) {
            bool seen = false;
            for (const QString& sentence : Sentences(row.text)) {
                const QRegularExpressionMatch m = opened.match(sentence);
                if (!m.hasMatch() || unreachable.match(m.captured(3)).hasMatch())
                    continue;
                if (advising.match(m.captured(3)).hasMatch())
                    advice << row.id + ": " + sentence;
                seen = true;
            }
            if (seen)
                subject << row.id;
        }
        EXPECT_TRUE(advice.isEmpty()) << qPrintable(TextTableName(kind)) << ": " << advice.size()
                                      << " advice sentences opened by the aspect:\n"
                                      << qPrintable(advice.mid(0, 12).join(u'\n'));
        EXPECT_LE(subject.size() * 5, int(texts.size()))
            << qPrintable(TextTableName(kind)) << ": the aspect is a sentence's subject in " << subject.size() << " of "
            << texts.size() << " texts";
    }
}

// 185 solar-arc aspect texts ended on an appended saying of seven words or fewer ("Un paseo diario,
// una comida sin prisa: poco basta.", "Un brindis nunca sobra."); a text ends where its own thought
// ends. A short last sentence stays possible (a key that cannot occur: "No ocurre; sería…"), in at
// most one text in forty, in both editions.
TEST(DirectionTextForms, AspectTextsDoNotEndOnAnAppendedSaying)
{
    for (int edition : {0, 1})
        for (int kind : {kProgressionTexts, kSolarArcTexts}) {
            const std::vector<Row> texts = AspectTexts(edition, kind);
            QStringList ending;
            for (const Row& row : texts) {
                const QStringList sentences = Sentences(row.text);
                if (sentences.size() > 1 && sentences.last().split(u' ', Qt::SkipEmptyParts).size() <= 7)
                    ending << row.id + ": " + sentences.last();
            }
            EXPECT_LE(ending.size() * 40, int(texts.size()))
                << kEditions[edition] << " " << qPrintable(TextTableName(kind)) << ": " << ending.size()
                << " texts end on a saying of seven words or fewer:\n"
                << qPrintable(ending.mid(0, 12).join(u'\n'));
        }
}

} // namespace
