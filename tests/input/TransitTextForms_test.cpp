// The transit table read as a whole: the shapes that once made its entries read as a form, counted
// in the built tables so that a shape that comes back fails. A transit reading prints the house of
// each sign a body crosses next to the body's text in that sign, and the cusps of the houses crossed.
#include "input/Dao.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

namespace {

using texttable::LastSentence;
using texttable::NamesPlace;
using texttable::NamesTitle;
using texttable::Row;
constexpr int kTransitTexts = 5;

const QRegularExpression& SentenceEnd()
{
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    return end;
}

QString FirstSentence(const QString& text)
{
    return text.split(SentenceEnd(), Qt::SkipEmptyParts).value(0);
}

// The texts whose title matches, with the title's captures.
struct Titled
{
    Row row;
    QStringList parts;
};
std::vector<Titled> Texts(const QString& titlePattern, int edition = 0)
{
    const QRegularExpression title(titlePattern);
    std::vector<Titled> texts;
    for (const Row& row : texttable::ReadShipped(edition, TextTableName(kTransitTexts)))
        if (const QRegularExpressionMatch m = title.match(row.title); m.hasMatch())
            texts.push_back({row, m.capturedTexts().mid(1)});
    return texts;
}

// "id: sentence" for each text whose last sentence matches.
QStringList EndingOn(const std::vector<Titled>& texts, const QRegularExpression& pattern)
{
    QStringList ending;
    for (const Titled& t : texts)
        if (const QString last = LastSentence(t.row.text); pattern.match(last).hasMatch())
            ending << t.row.id + ": " + last;
    return ending;
}

// 135 of the 204 bodies in signs closed on "la casa donde cae <signo>", the line the reading
// prints right after them; a third may still end there when the house is where the thought ends.
TEST(TransitTextForms, BodiesInSignsMostlyLeaveTheSignsHouseToTheReading)
{
    const std::vector<Titled> texts = Texts(QStringLiteral("^(.+) en tránsito por (\\p{Lu}\\p{Ll}+)$"));
    ASSERT_EQ(texts.size(), 204u);
    static const QRegularExpression house(QStringLiteral("\\bcasas?\\b"));
    const QStringList closing = EndingOn(texts, house);
    EXPECT_LE(closing.size() * 3, int(texts.size()))
        << closing.size() << " of " << texts.size() << " close on the sign's house:\n"
        << qPrintable(closing.mid(0, 10).join(u'\n'));
}

// 137 of the 144 cusps ended on the sentence of the sign's ruler; the ruler's timing stays, and two
// cusps in three end on what the house is like.
TEST(TransitTextForms, CuspsMostlyEndOnTheHouseNotOnItsRuler)
{
    const std::vector<Titled> texts = Texts(QStringLiteral("^Tránsitos por la casa (\\d+) con (\\p{Lu}\\p{Ll}+) en la cúspide$"));
    ASSERT_EQ(texts.size(), 144u);
    static const QRegularExpression ruler(QStringLiteral(
        "\\b(rige|rigen|regente|gobierna|Sol|Luna|Mercurio|Venus|Marte|Júpiter|Saturno|Urano|Neptuno|Plutón)\\b"));
    const QStringList ending = EndingOn(texts, ruler);
    EXPECT_LE(ending.size() * 3, int(texts.size()))
        << ending.size() << " of " << texts.size() << " cusps end on the ruler:\n"
        << qPrintable(ending.mid(0, 10).join(u'\n'));
}

// 348 of the 408 bodies in signs and in houses opened by naming again the body and the place of the
// title printed above them; rewritten, 51 do (13%).
constexpr int kOpeningsRestatingPercent = 20;

TEST(TransitTextForms, FewBodyTextsOpenByRestatingTheirTitle)
{
    std::vector<Titled> texts = Texts(QStringLiteral("^(.+) en tránsito por (\\p{Lu}\\p{Ll}+)$"));
    const std::vector<Titled> houses = Texts(QStringLiteral("^(.+) en tránsito por la casa (\\d+)$"));
    texts.insert(texts.end(), houses.begin(), houses.end());
    ASSERT_EQ(texts.size(), 408u);
    QStringList restating;
    for (const Titled& t : texts)
        if (NamesTitle(FirstSentence(t.row.text), t.parts[0], t.parts[1]))
            restating << t.row.id + ": " + FirstSentence(t.row.text);
    EXPECT_LE(restating.size() * 100, kOpeningsRestatingPercent * int(texts.size()))
        << restating.size() << " of " << texts.size() << " open by restating the title:\n"
        << qPrintable(restating.mid(0, 10).join(u'\n'));
}

TEST(TransitTextForms, TheTitleCheckKnowsBodiesSignsAndHouses)
{
    EXPECT_TRUE(NamesTitle(QStringLiteral("Con el Sol en Géminis, el aire se llena de voces."), QStringLiteral("Sol"), QStringLiteral("Géminis")));
    EXPECT_TRUE(NamesTitle(QStringLiteral("El Nodo norte cruza la quinta casa."), QStringLiteral("Nodo norte"), QStringLiteral("5")));
    EXPECT_TRUE(NamesTitle(QStringLiteral("Marte pasa por la casa 10 deprisa."), QStringLiteral("Marte"), QStringLiteral("10")));
    EXPECT_FALSE(NamesTitle(QStringLiteral("Marte pasa por la casa 1 deprisa."), QStringLiteral("Marte"), QStringLiteral("10")));
    EXPECT_FALSE(NamesTitle(QStringLiteral("Durante un mes se consolida lo de Géminis."), QStringLiteral("Sol"), QStringLiteral("Géminis")));
}

// Whether a sentence says what any transit through the house does ("Lo que transita por aquí…",
// "Cada planeta que cruza esta zona…", "Por esta zona llegan…"). A sentence that names a body is the
// ruler's own passage and its timing, which a cusp keeps.
bool SpeaksOfAnyTransitThroughTheHouse(const QString& sentence)
{
    constexpr auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
    static const QRegularExpression body(QStringLiteral(
        "\\b(Sol|Luna|Mercurio|Venus|Marte|Júpiter|Saturno|Urano|Neptuno|Plutón)\\b"));
    static const QRegularExpression transits(QStringLiteral("\\b(tránsitos?|planetas?|paso planetario)\\b"), options);
    static const QString place = QStringLiteral(
        "(aquí|esta casa|este sector|esta zona|la casa \\d+|la (primera|segunda|tercera|cuarta|quinta|sexta|séptima"
        "|octava|novena|décima|undécima|duodécima))\\b");
    static const QRegularExpression passing(
        QStringLiteral("\\b(transitan?|pasan? por|cruzan?|recorren?|atraviesan?|entran?|llegan? a)\\s+(por\\s+)?") + place
            + QStringLiteral("|\\b(por|a) ") + place + QStringLiteral("\\s+(pasan?|cruzan?|llegan?|entran?)\\b"),
        options);
    if (body.match(sentence).hasMatch())
        return false;
    return transits.match(sentence).hasMatch() || passing.match(sentence).hasMatch();
}

TEST(TransitTextForms, TheTransitSlotCheckKnowsItsVariants)
{
    const struct
    {
        const char* sentence;
        bool slot;
    } cases[] = {
        {"Lo que transita por aquí se traduce en movimiento.", true},
        {"Cuanto pasa por esta casa despierta ternura.", true},
        {"Los tránsitos que la cruzan traen ideas poco convencionales.", true},
        {"Cada planeta que cruza esta zona despierta ganas de conquistar.", true},
        {"Lo que llega a este sector despierta ganas de mudarse lejos.", true},
        {"Cuanto transita por la séptima pide ver al otro tal como es.", true},
        {"Por esta zona llegan contactos, propuestas y algún malentendido.", true},
        {"Cuando Júpiter, su regente, pasa por aquí, se abren años de estudios.", false},
        {"Entra por caminos difusos en la segunda casa, se presta, se regala.", false},
        {"Se habla mucho con los de casa y se recuerda con detalle.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeaksOfAnyTransitThroughTheHouse(QString::fromUtf8(c.sentence)), c.slot) << c.sentence;
}

// 108 of the 144 cusps said again, each in other words, what a transit through the house does; the
// house's own text says it once, and the reading prints every body's text in the house. A cusp speaks
// of how its sign colours the house for this native.
TEST(TransitTextForms, FewCuspsSayAgainWhatTransitsThroughTheHouseDo)
{
    for (const int edition : {0, 1}) {
        const std::vector<Titled> texts =
            Texts(QStringLiteral("^Tránsitos por la casa (\\d+) con (\\p{Lu}\\p{Ll}+) en la cúspide$"), edition);
        ASSERT_EQ(texts.size(), 144u);
        QStringList slot;
        for (const Titled& t : texts)
            for (const QString& sentence : t.row.text.split(SentenceEnd(), Qt::SkipEmptyParts))
                if (SpeaksOfAnyTransitThroughTheHouse(sentence)) {
                    slot << t.row.id + ": " + sentence;
                    break;
                }
        EXPECT_LE(slot.size() * 3, int(texts.size()))
            << "edition " << edition << ": " << slot.size() << " of " << texts.size()
            << " cusps say what any transit through the house does:\n"
            << qPrintable(slot.mid(0, 10).join(u'\n'));
    }
}

// The nodes are always opposite, and a transit reading prints the North and the South Node in their
// houses and signs a few lines apart. Each text speaks of its own pole, growth where the North Node
// goes and the familiar where the South Node lies; when each named the other's house or sign, all 24
// pairs told the axis twice.
constexpr int kNodePairsNamingTheOtherPole = 0;

TEST(TransitTextForms, EachNodeSpeaksOfItsOwnPole)
{
    static const QStringList signs = {"Aries", "Tauro", "Géminis", "Cáncer", "Leo", "Virgo", "Libra", "Escorpio",
                                      "Sagitario", "Capricornio", "Acuario", "Piscis"};
    const auto title = [](const QString& node, const QString& place) {
        bool number = false;
        place.toInt(&number);
        return QStringLiteral("Nodo %1 en tránsito por %2%3").arg(node, number ? QStringLiteral("la casa ") : QString(), place);
    };
    for (const int edition : {0, 1}) {
        const std::vector<Titled> texts = Texts(QStringLiteral("^Nodo (norte|sur) en tránsito por "), edition);
        ASSERT_EQ(texts.size(), 48u);
        const auto textOf = [&texts](const QString& title) {
            for (const Titled& t : texts)
                if (t.row.title == title)
                    return t.row.text;
            ADD_FAILURE() << "no text titled " << qPrintable(title);
            return QString();
        };
        QStringList naming;
        for (int i = 0; i < 12; ++i) {
            const int opposite = (i + 6) % 12;
            const QString pairs[][2] = {{QString::number(i + 1), QString::number(opposite + 1)}, {signs[i], signs[opposite]}};
            for (const auto& [north, south] : pairs) {
                const QString northTitle = title(QStringLiteral("norte"), north);
                const QString southTitle = title(QStringLiteral("sur"), south);
                if (NamesPlace(textOf(northTitle), south) || NamesPlace(textOf(southTitle), north))
                    naming << northTitle + " / " + southTitle;
            }
        }
        EXPECT_LE(naming.size(), kNodePairsNamingTheOtherPole)
            << "edition " << edition << ": " << naming.size() << " of 24 node pairs name the other pole:\n"
            << qPrintable(naming.join(u'\n'));
    }
}

} // namespace
