// The shipped texts of the chart kinds beyond the natal one: every table keeps the rules of the
// text tables (lengths, line ends, encoding, unique titles and bodies, spelling, the man's edition,
// no sentence told in more than a handful of entries, no text opening with its title).
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextSource.h"
#include "input/TextTableChecks.h"
#include "model/ElementCode.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <set>
#include <utility>

namespace {

using texttable::Row;

struct TableCase
{
    int textKind;
    const char* name; // for the test's name
    // Words of a meaning (a body, a house) and of any other factor.
    std::pair<int, int> meaningWords{120, 200}, factorWords{40, 100};
    // Entries in which the two editions differ, at least, in percent: a time or a couple is
    // spoken of more than the native in some tables. None: the table speaks of the couple alone,
    // never of the native, so both editions hold the same words.
    int gendered = 10;
};

constexpr int kMidpointTexts = 11;

// The midpoint table holds its prologue and epilogue twice: the printout's under the element keys
// of the texts, the export's under the three-number keys. Each pair is one section and carries
// one title.
const std::pair<QString, QString> kMidpointSections[] = {
    {QString::number(MakeObjectKey(ElementKind::Text, 51, 0, 0)), QStringLiteral("051000000")},
    {QString::number(MakeObjectKey(ElementKind::Text, 52, 0, 0)), QStringLiteral("052000000")}};

bool SectionOfTwoMedia(const QString& id, int textKind)
{
    return textKind == kMidpointTexts &&
           std::any_of(std::begin(kMidpointSections), std::end(kMidpointSections),
                       [&](const auto& section) { return section.first == id || section.second == id; });
}

// The prologue and the epilogue frame a whole reading (what the chart is, how it is cast, the order
// of the reading, what it leaves out, how to use it) and are longer than any meaning.
constexpr std::pair<int, int> kFrameWords{250, 450};

bool IsFrame(const QString& id, int textKind)
{
    return id == QStringLiteral("051000000") || id == QStringLiteral("052000000") || SectionOfTwoMedia(id, textKind);
}

// Meanings of bodies and houses are said at length; every other factor in a few lines.
bool IsMeaning(const QString& id, int textKind)
{
    static const std::set<int> keys = [] {
        std::set<int> k{51, 52};
        for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36})
            k.insert(g_BodyTextKeys[b]);
        k.insert(std::begin(g_HouseTextKeys), std::end(g_HouseTextKeys));
        return k;
    }();
    if (textKind == kMidpointTexts && !(id.size() == 9 && id.startsWith(u'0'))) {
        const uint32_t key = id.toUInt();
        const uint32_t kind = KeyIndex(key);
        return kind == ElementKind::Body1 || (kind == ElementKind::Text && KeyGroup(key) == 0 && KeyRest(key) == 0);
    }
    return id.endsWith(QStringLiteral("000000")) && keys.count(id.left(3).toInt());
}

class ChartKindTexts : public ::testing::TestWithParam<TableCase>
{
protected:
    std::vector<Row> Rows(int edition) const { return texttable::ReadShipped(edition, TextTableName(GetParam().textKind)); }
};

TEST_P(ChartKindTexts, EveryEntryKeepsTheRulesOfTheTable)
{
    std::vector<Row> editions[2] = {Rows(0), Rows(1)};
    QStringList problems;
    for (int edition : {0, 1}) {
        ASSERT_FALSE(editions[edition].empty()) << texttable::kEditions[edition];
        QSet<QString> titles, texts;
        QString previous;
        for (const Row& row : editions[edition]) {
            const auto fault = [&](const QString& what) {
                problems << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(texttable::kEditions[edition]), row.id, what);
            };
            if (previous >= row.id)
                fault(QStringLiteral("not in key order"));
            previous = row.id;
            if (row.title.isEmpty() || row.title.contains(u'\r') || row.title.contains(u'\n'))
                fault(QStringLiteral("title empty or on more than one line"));
            if (row.text.startsWith(u'{') || !texttable::CrlfParagraphs(row.text))
                fault(QStringLiteral("paragraphs not joined by CR LF CR LF alone"));
            if (!texttable::Latin1Text(row.title) || !texttable::Latin1Text(row.text))
                fault(QStringLiteral("not ISO 8859-1"));
            if (titles.contains(row.title) && !SectionOfTwoMedia(row.id, GetParam().textKind))
                fault(QStringLiteral("title used twice: ") + row.title);
            if (texts.contains(row.text))
                fault(QStringLiteral("body written twice"));
            if (row.text.startsWith(row.title, Qt::CaseInsensitive))
                fault(QStringLiteral("opens with its title"));
            for (const QString& typing : texttable::TypingFaults(row.title) + texttable::TypingFaults(row.text))
                fault(typing);
            titles.insert(row.title);
            texts.insert(row.text);
            const int words = CountWords(row.text);
            const auto [least, most] = IsFrame(row.id, GetParam().textKind)     ? kFrameWords
                                       : IsMeaning(row.id, GetParam().textKind) ? GetParam().meaningWords
                                                                                : GetParam().factorWords;
            if (words < least || words > most)
                fault(QStringLiteral("%1 words, not %2-%3").arg(words).arg(least).arg(most));
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " faults:\n" << qPrintable(problems.mid(0, 30).join(u'\n'));
    // Both editions hold the same texts; they differ where the native is named, and in enough
    // entries that the man's edition speaks of a man.
    ASSERT_EQ(editions[0].size(), editions[1].size());
    int differing = 0;
    for (std::size_t i = 0; i < editions[0].size(); ++i) {
        ASSERT_EQ(editions[0][i].id, editions[1][i].id);
        differing += !(editions[0][i] == editions[1][i]);
    }
    if (GetParam().gendered == 0)
        EXPECT_EQ(differing, 0) << "a table of the couple names the native's sex";
    else
        EXPECT_GT(differing * 100, int(editions[0].size()) * GetParam().gendered);
}

TEST_P(ChartKindTexts, SpellingKnowsEveryWordButTheFieldTerms)
{
    std::vector<Row> rows = Rows(0);
    for (const Row& row : Rows(1))
        rows.push_back(row);
    QString error;
    const QStringList unknown = texttable::UnknownWords(rows, &error);
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_TRUE(unknown.isEmpty()) << "unknown to hunspell -d es_ES and not in data/textos/palabras.txt: "
                                   << qPrintable(unknown.join(QStringLiteral(", ")));
}

// Feminine forms of these tables that refer to a noun of an earlier sentence, not to the native.
const char* const kNotTheNative[] = {
    "curiosidad mueve. Cuando está activa",
    "de la profesión. Cuando está activa",
    "Nodo norte la pone al alcance",
    "Medio cielo la pone al alcance",
    "Mercurio la pone al alcance",
    "Nodo norte la pone en el camino",
    "Venus las pone a mano",
    "Ascendente las pone a mano",
    "compartirlas las hace",
    "no abandonarla por parecer tranquila",
    "Cuanto más concreta sea la meta",
    "pero sí acompañarla",
    "Al acompañarla, aprende",
    "el comentario se vuelve crítica",
    "si no la pone a trabajar",
    "Cuando la pone al servicio",
    "Reconocerla y ponerla en palabras",
    "Buena estrella en el sentido",
    "Su felicidad no sigue el guion de nadie. La encuentra",
    "Cuando la acepta",
    "Despierta el deseo",
    "Despierta una herida",
    "mantiene viva esa armonía",
    "Quien las hace a tiempo",
    "vuelve provocadora esta figura",
    "vuelve inquieta la presencia",
    "vuelve discreta y callada esta presencia",
    "vuelve intensa la presencia",
    "vuelve muy atractiva y algo difusa esta figura",
    "vuelve combativa la presencia",
    "deja el alma más ligera",
    "más intensa cuando se afina, esta cuadratura",
    "Desde Plutón, la nota es",
    "se oye sobre todo la nota mística",
    "Ponerla al servicio de metas nuevas",
    "Reprimirla solo la vuelve más peligrosa",
    "encuentra en ella apoyo",
    "Liberarla con madurez",
    "la ruptura con ella llega",
    "para salir de ella",
    "pelear por ella sin revisarla",
    "aferrarse a ella impide",
    "seguir en ella cuando",
    "sacrificarse por ella una y otra vez",
    "es en sí misma una forma de fortuna",
    "aprende a vivir con ella",
    "nace en casa y vuelve a ella",
    "Cuando la encuentra, se sostiene",
    "se vive desde ella",
    "Herida en la ambición",
    "vuelve terca la rebeldía",
    "Escorpio la empuja hacia el poder oculto",
    "se aloja en ella",
    "no sale de ella",
    "permanece en ella",
    "reside en ella",
    "se queda en ella",
    "más enseña sobre ella",
    "Con cuerpos en ella",
    "se siembra en ella",
    "impulsarla o frenarla",
    "la inspiración por sí misma",
    "volverse un fin en sí misma",
    "se vuelve contra sí misma",
    "El oficio la transforma",
    "Nacida, en su forma diurna",
    "junto a ella, obligaciones",
    "sin hacer nada por ella",
    "y de ella salieron métodos",
    "conversación difícil, y volver a ella",
};

// Every reading opens on its prologue and closes on its epilogue; the midpoint table holds both for
// the printout and for the export. Their length is held with the other entries above.
TEST_P(ChartKindTexts, EveryReadingHasItsPrologueAndEpilogue)
{
    QStringList ids{QStringLiteral("051000000"), QStringLiteral("052000000")};
    if (GetParam().textKind == kMidpointTexts)
        for (const auto& section : kMidpointSections)
            ids << section.first;
    for (int edition : {0, 1}) {
        QSet<QString> stored;
        for (const Row& row : Rows(edition))
            if (IsFrame(row.id, GetParam().textKind) && !row.text.isEmpty())
                stored.insert(row.id);
        for (const QString& id : ids)
            EXPECT_TRUE(stored.contains(id)) << texttable::kEditions[edition] << " lacks " << qPrintable(id);
    }
}

// A table of the couple agrees its words with "la pareja" or "la relación"; that both editions are
// the same words is checked above.
TEST_P(ChartKindTexts, TheMaleEditionNeverSpeaksOfTheNativeAsAWoman)
{
    if (GetParam().gendered == 0)
        GTEST_SKIP() << "the table never speaks of the native";
    std::vector<texttable::Labelled> texts;
    for (const Row& row : Rows(0)) {
        texts.push_back({row.id, row.title});
        texts.push_back({row.id, row.text});
    }
    std::vector<QString> allowed;
    for (const char* phrase : kNotTheNative)
        allowed.push_back(QString::fromUtf8(phrase));
    const QStringList wrong = texttable::FeminineForms(texts, allowed);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " feminine forms for the native in the male edition; write {masculine|feminine}:\n"
                                 << qPrintable(wrong.mid(0, 40).join(u'\n'));
}

// The midpoint table's aspect entries share their figure's core over its seven forms and close on
// one of their body's sentences for that aspect, each closing up to eight figures; what a reader
// meets of them is held by the reading test. Every other entry says its sentences in a handful of entries at most.
TEST_P(ChartKindTexts, NoSentenceStandsInMoreThanFiveEntries)
{
    std::vector<Row> rows = Rows(0);
    if (GetParam().textKind == kMidpointTexts)
        std::erase_if(rows, [](const Row& row) {
            return !(row.id.size() == 9 && row.id.startsWith(u'0')) && KeyIndex(row.id.toUInt()) == ElementKind::Aspect;
        });
    const auto repeated = texttable::RepeatedSentences(rows, 5);
    QStringList report;
    for (const auto& [sentence, n] : repeated)
        report << QStringLiteral("%1 x: %2").arg(n).arg(sentence);
    EXPECT_TRUE(report.isEmpty()) << report.size() << " sentences repeated:\n" << qPrintable(report.mid(0, 20).join(u'\n'));
}

// The share of words in 8-word runs shared with another entry; the midpoint table's seven aspect
// forms of one figure share their core, so there only runs found in more than eight entries count.
TEST_P(ChartKindTexts, FewWordsLieInRunsSharedWithOtherEntries)
{
    const bool midpoints = GetParam().textKind == kMidpointTexts;
    for (int edition : {0, 1}) {
        const double share = texttable::SharedRunShare(Rows(edition), midpoints ? 8 : 1);
        EXPECT_LE(share, midpoints ? 0.25 : 0.30) << texttable::kEditions[edition];
    }
}

TEST_P(ChartKindTexts, NoPatternThatCompositionLeavesBehind)
{
    for (int edition : {0, 1}) {
        const QStringList hits = texttable::GeneratedFaults(Rows(edition));
        EXPECT_TRUE(hits.isEmpty()) << texttable::kEditions[edition] << ": " << hits.size() << "\n"
                                    << qPrintable(hits.mid(0, 20).join(u'\n'));
    }
}

// The exported midpoint reading names its prologue and epilogue as the printed one does.
TEST(MidpointTexts, ExportedSectionsCarryThePrintedTitles)
{
    for (int edition : {0, 1}) {
        std::map<QString, QString> titles;
        for (const Row& row : texttable::ReadShipped(edition, TextTableName(kMidpointTexts)))
            titles[row.id] = row.title;
        for (const auto& [printed, exported] : kMidpointSections) {
            ASSERT_TRUE(titles.count(printed) && titles.count(exported)) << printed.toStdString();
            EXPECT_EQ(titles[exported].toStdString(), titles[printed].toStdString()) << texttable::kEditions[edition];
        }
    }
}

// Above the polar circles the Midheaven can sink below the horizon; nowhere else does any house
// system put it in houses 1 to 6, so a table that keys it there says how rare it is.
TEST_P(ChartKindTexts, AMidheavenBelowTheHorizonIsToldAsTheRarityItIs)
{
    static const QRegularExpression below(QStringLiteral("^Medio cielo en la casa [1-6]$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression told(
        QStringLiteral("horizonte|polar|polos|imposible|nunca|no se (da|produce)|no (cae|llega)|mitad (superior|alta)|pocos grados de"));
    for (int edition : {0, 1}) {
        int keyed = 0;
        for (const Row& row : Rows(edition)) {
            if (!below.match(row.title).hasMatch())
                continue;
            ++keyed;
            EXPECT_TRUE(told.match(row.text).hasMatch())
                << texttable::kEditions[edition] << " " << qPrintable(row.id) << ": " << qPrintable(row.text);
        }
        if (keyed == 0)
            GTEST_SKIP() << "the table keys no Midheaven by house";
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ChartKindTexts,
                         ::testing::Values(TableCase{0, "KurzdeutungTexte", {60, 200}, {30, 100}, 5},
                                           TableCase{3, "SolarTexte", {120, 200}, {40, 140}},
                                           TableCase{4, "LunarTexte", {120, 200}, {40, 140}},
                                           TableCase{7, "KompositUndKombinTexte", {120, 200}, {40, 130}, 0},
                                           TableCase{9, "SekDirectionTexte", {120, 200}, {15, 130}, 5},
                                           TableCase{10, "SonnenbogenTexte", {120, 200}, {15, 130}, 3},
                                           TableCase{1, "BerufsTexte", {120, 200}, {40, 100}, 3},
                                           TableCase{11, "HalbsummeTexte", {120, 200}, {20, 100}, 5},
                                           TableCase{5, "TransitTexte", {150, 250}, {30, 150}, 5},
                                           TableCase{6, "SynastrieTexte", {150, 250}, {40, 140}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
