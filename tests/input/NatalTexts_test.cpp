// The shipped natal texts: the committed edition databases are what the sources compile to, and
// every entry keeps the rules of the text table.
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextSource.h"
#include "input/TextTableChecks.h"
#include "model/KVBeruf.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"
#include "platform/core/StringTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

const QString kSources = QStringLiteral(ORVANTA_SOURCE_DIR "/data/textos/astro");
const QString kShipped = QStringLiteral(ORVANTA_TEXTDB_DIR "/");
using texttable::kEditions;

using texttable::Row;
using texttable::ReadRows;

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const CTextSource& Sources()
{
    static const CTextSource source = [] {
        CTextSource s;
        s.ReadFolder(kSources);
        return s;
    }();
    return source;
}

// The build compiles the databases from the sources: the natal table holds exactly what its sources
// give, and compiling the same sources again gives the same bytes.
TEST(NatalTexts, BuiltDatabasesHoldWhatTheSourcesCompileTo)
{
    ASSERT_TRUE(Sources().Error().isEmpty()) << qPrintable(Sources().Error());
    QTemporaryDir dir;
    for (int edition : {kEditionMale, kEditionFemale}) {
        const QString built = dir.filePath(kEditions[edition]);
        const QString again = built + QStringLiteral(".again");
        const QString shipped = kShipped + kEditions[edition];
        WriteTextDatabase(Sources().Entries(), edition, built);
        WriteTextDatabase(Sources().Entries(), edition, again);
        const QString table = TextTableName(2);
        const std::vector<Row> want = ReadRows(built, table), have = ReadRows(shipped, table);
        EXPECT_EQ(have.size(), want.size()) << kEditions[edition] << ' ' << qPrintable(table);
        for (std::size_t i = 0; i < std::min(have.size(), want.size()); ++i)
            if (!(have[i] == want[i])) {
                ADD_FAILURE() << kEditions[edition] << ": row " << i << " is " << qPrintable(have[i].id)
                              << ", the sources give " << qPrintable(want[i].id);
                break;
            }
        EXPECT_TRUE(Read(built) == Read(again)) << kEditions[edition] << ": the same sources gave other bytes";
    }
}

// Key numbers of the natal table's factors.
struct Keys
{
    std::map<int, int> body; // key -> body index, for the 17 bodies of a default chart
    std::set<int> sign, aspect, house;
    Keys()
    {
        for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36})
            body[g_BodyTextKeys[b]] = b;
        sign.insert(std::begin(g_SignTextKeys), std::end(g_SignTextKeys));
        aspect.insert(g_AspectTextKeys, g_AspectTextKeys + 7);
        house.insert(std::begin(g_HouseTextKeys), std::end(g_HouseTextKeys));
    }
};

// Word range of a TextID's family; {0, 0} for a TextID that names no natal factor, or one that
// cannot occur (the Ascendant outside the first house, impossible aspects, the reverse order).
std::pair<int, int> WordRange(const QString& id)
{
    static const Keys k;
    static const QRegularExpression form(QStringLiteral("^(\\d{3})(\\d{3})(\\d{3})$"));
    const auto m = form.match(id);
    if (!m.hasMatch())
        return {0, 0};
    const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    const bool isBody = k.body.count(a), isHouse = k.house.count(a);
    if (c == 0 && b == 0 && (a == 51 || a == 52))
        return {250, 450}; // the prologue and the epilogue frame the whole reading
    if (c == 0 && b == 0 && (isBody || isHouse))
        return {180, 250};
    if (c == 0 && isBody && k.sign.count(b)) {
        // The Sun, the Moon and the Ascendant in a sign are read first and said at length.
        const bool first = a == g_BodyTextKeys[0] || a == g_BodyTextKeys[1] || a == g_BodyTextKeys[35];
        return first ? std::pair{150, 250} : std::pair{60, 120};
    }
    if (c == 0 && isHouse && k.sign.count(b))
        return {50, 85}; // a cusp: the house's matters in the sign, and the sign's ruler
    if (c == 0 && isBody && k.house.count(b))
        return a != g_BodyTextKeys[35] || b == g_HouseTextKeys[0] ? std::pair{60, 120} : std::pair{0, 0};
    if (isBody && k.aspect.count(b) && k.body.count(c)) {
        const int first = k.body.at(a), second = k.body.at(c), type = b - g_AspectTextKeys[0];
        const auto is = [&](int x, int y) { return first == x && second == y; };
        const bool possible = first < second && !(is(32, 33) && type != 1) &&
                              !((is(0, 2) || is(0, 3)) && type != 0 && type != 5) &&
                              !(is(2, 3) && type != 0 && type != 4 && type != 5);
        if (!possible)
            return {0, 0};
        return type < 5 ? std::pair{60, 120} : std::pair{50, 100}; // semisextile and quincunx: shorter
    }
    return {0, 0};
}

using texttable::CrlfParagraphs;
using texttable::Latin1Text;

TEST(NatalTexts, EveryEntryKeepsTheRulesOfTheTable)
{
    std::map<QString, bool> gendered;
    for (const TextSourceEntry& e : Sources().Entries())
        gendered[e.textId] = e.gendered;

    std::vector<Row> editions[2];
    for (int edition : {0, 1}) {
        editions[edition] = ReadRows(kShipped + kEditions[edition], TextTableName(2));
        ASSERT_FALSE(editions[edition].empty()) << kEditions[edition];
        QSet<QString> titles, texts;
        QString previous;
        for (const Row& row : editions[edition]) {
            SCOPED_TRACE(std::string(kEditions[edition]) + " " + row.id.toStdString());
            const auto [least, most] = WordRange(row.id);
            EXPECT_GT(most, 0) << "not a TextID of a natal factor that can occur";
            EXPECT_LT(previous, row.id) << "rows in key order";
            previous = row.id;
            EXPECT_FALSE(row.title.isEmpty());
            EXPECT_FALSE(row.title.contains(u'\r') || row.title.contains(u'\n'));
            EXPECT_FALSE(row.text.startsWith(u'{'));
            EXPECT_TRUE(CrlfParagraphs(row.text)) << "paragraphs joined by CR LF CR LF only";
            EXPECT_TRUE(Latin1Text(row.title) && Latin1Text(row.text)) << "ISO 8859-1 only";
            EXPECT_FALSE(titles.contains(row.title)) << "title used twice: " << qPrintable(row.title);
            EXPECT_FALSE(texts.contains(row.text)) << "body written twice";
            const QStringList typing = texttable::TypingFaults(row.title) + texttable::TypingFaults(row.text);
            EXPECT_TRUE(typing.isEmpty()) << qPrintable(typing.join(u'\n'));
            titles.insert(row.title);
            texts.insert(row.text);
            const int words = CountWords(row.text);
            EXPECT_TRUE(words >= least && words <= most) << words << " words, not " << least << "-" << most;
        }
    }
    // The editions differ only where the sources mark a gender form.
    ASSERT_EQ(editions[0].size(), editions[1].size());
    for (std::size_t i = 0; i < editions[0].size(); ++i) {
        const Row &m = editions[0][i], &f = editions[1][i];
        ASSERT_EQ(m.id, f.id);
        if (!gendered[m.id]) {
            EXPECT_TRUE(m == f) << qPrintable(m.id) << ": the editions differ without a gender form";
        }
    }
}

TEST(NatalTexts, SpellingKnowsEveryWordButTheFieldTerms)
{
    std::vector<Row> rows;
    for (int edition : {0, 1})
        for (const Row& row : texttable::ReadShipped(edition, TextTableName(2)))
            rows.push_back(row);
    ASSERT_FALSE(rows.empty());
    QString error;
    const QStringList unknown = texttable::UnknownWords(rows, &error);
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_TRUE(unknown.isEmpty()) << "unknown to hunspell -d es_ES and not in data/textos/palabras.txt: "
                                   << qPrintable(unknown.join(QStringLiteral(", ")));
}

// The male edition speaks of a man: no word that refers to the native takes the feminine form.
// Checked on the forms both editions use for the native (texttable::FeminineForms): adjectives,
// participles, "ella", "sí misma", and "la" or "las" as the object of the verbs that take the native.
namespace feminine {

// The legitimate uses: the form refers to something other than the native. Each must still occur.
const char* const kAllowed[] = {
    "todo en ella dependa",
    "trabaja por ella",
    "dormirse en ella",
    "nacen bajo ella",
    "nacen en ella",
    "apoyarse en ella",
    "comparte con ella",
    "demasiado de ella",
    "perderse en ella",
    "cae en ella",
    "crece con ella",
    "el miedo a ella",
    "convivir con ella",
    "relación con ella",
    "distraen de ella",
    "con ella, la puerta",
    "se encuentran en ella",
    "segura de sí misma",
    "está vacía",
    "reconocerlas. Cuando las acepta",
    "propuestas inesperadas. Si las acepta",
    "libertad. Cuando la reconoce",
    "Intuitiva y abierta a lo invisible",
};

} // namespace feminine

TEST(NatalTexts, TheMaleEditionNeverSpeaksOfTheNativeAsAWoman)
{
    std::vector<texttable::Labelled> texts;
    for (const TextSourceEntry& e : Sources().Entries()) {
        const QString label = QStringLiteral("%1 (%2:%3)").arg(e.textId, e.file).arg(e.line);
        texts.push_back({label, e.title[kEditionMale]});
        texts.push_back({label, e.body[kEditionMale]});
    }
    std::vector<QString> allowed;
    for (const char* phrase : feminine::kAllowed)
        allowed.push_back(QString::fromUtf8(phrase));
    std::map<QString, int> allowedUses;
    const QStringList wrong = texttable::FeminineForms(texts, allowed, &allowedUses);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " feminine forms for the native in the male edition; write {masculine|feminine}:\n"
                                 << qPrintable(wrong.mid(0, 40).join(u'\n'));
    for (const QString& phrase : allowed)
        EXPECT_GT(allowedUses[phrase], 0) << "allowed phrase no longer used: " << qPrintable(phrase);
}

// The check finds the native in a feminine form, and passes over the forms that agree with a
// feminine noun of their sentence or introduce one.
TEST(NatalTexts, TheGenderCheckFindsTheNativeAndNotTheNounsAroundIt)
{
    const struct
    {
        const char* text;
        const char* found; // the forms found, in order
    } cases[] = {
        {"Es diplomática y agradable en la conversación.", "diplomática"},
        {"Es buena animando proyectos colectivos.", "buena"},
        {"Combina disciplina y originalidad. Puede ser muy rigurosa con sus innovaciones.", "rigurosa"},
        {"Poner nombre a lo que la enfada le devuelve la energía.", "la"},
        {"Puede haberse sentido excluida de los grupos, o no querer acompañarla.", "excluida acompañarla"},
        {"Sabe cuidar de sí misma, y todo en ella es nuevo.", "misma ella"},
        {"La Luna está inquieta, y la pareja la busca cuando se siente sola.", ""},
        {"Tiene una mirada despierta. Es una persona querida y una buena amiga.", ""},
        {"La casa es amplia; su sensibilidad la hace atenta a los detalles.", ""},
    };
    for (const auto& c : cases) {
        const QStringList wrong = texttable::FeminineForms({{QStringLiteral("case"), QString::fromUtf8(c.text)}}, {});
        QStringList found;
        static const QRegularExpression form(QStringLiteral("\\[(\\p{L}+)\\]"));
        for (const QString& w : wrong)
            found << form.match(w).captured(1);
        EXPECT_EQ(found.join(u' '), QString::fromUtf8(c.found)) << c.text;
    }
}

TEST(NatalTexts, EveryCuspNamesTheRulerOfItsSign)
{
    int cusps = 0;
    for (const TextSourceEntry& e : Sources().Entries()) {
        const int house = e.textId.left(3).toInt(), sign = e.textId.mid(3, 3).toInt();
        const auto h = std::find(std::begin(g_HouseTextKeys), std::end(g_HouseTextKeys), house);
        const auto z = std::find(std::begin(g_SignTextKeys), std::end(g_SignTextKeys), sign);
        if (h == std::end(g_HouseTextKeys) || z == std::end(g_SignTextKeys) || e.textId.right(3) != u"000")
            continue;
        ++cusps;
        const QString ruler = LoadStringPart(g_SignRulers[z - std::begin(g_SignTextKeys)], 0);
        EXPECT_TRUE(e.body[kEditionMale].contains(ruler)) << qPrintable(e.factor) << ": names no " << qPrintable(ruler);
    }
    EXPECT_EQ(cusps, 144);
}

// A chart shows the Ascendant's sign and the first cusp (the midheaven's sign and the tenth cusp)
// together: the two texts must not say the same, not even one run of five words.
TEST(NatalTexts, AnAngleAndItsCuspAreNotToldTwice)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    const auto runs = [](const QString& text) {
        QStringList words;
        for (auto it = word.globalMatch(text.toLower()); it.hasNext();)
            words << it.next().captured();
        QSet<QString> five;
        for (qsizetype i = 0; i + 5 <= words.size(); ++i)
            five.insert(words.mid(i, 5).join(u' '));
        return five;
    };
    std::map<QString, QString> bodies;
    for (const TextSourceEntry& e : Sources().Entries())
        bodies[e.factor] = e.body[kEditionMale];
    int pairs = 0;
    for (const char* sign : {"aries", "tauro", "géminis", "cáncer", "leo", "virgo", "libra", "escorpio", "sagitario",
                             "capricornio", "acuario", "piscis"}) {
        const QString s = QString::fromUtf8(sign);
        for (const auto& [angle, cusp] : {std::pair{QStringLiteral("ascendente en "), QStringLiteral("cúspide 1 en ")},
                                          std::pair{QStringLiteral("medio cielo en "), QStringLiteral("cúspide 10 en ")}}) {
            ASSERT_TRUE(bodies.count(angle + s) && bodies.count(cusp + s)) << qPrintable(angle + s);
            const QSet<QString> shared = runs(bodies[angle + s]) & runs(bodies[cusp + s]);
            EXPECT_TRUE(shared.isEmpty()) << qPrintable(angle + s) << " and " << qPrintable(cusp + s) << " share \""
                                          << qPrintable(shared.values().join(QStringLiteral("\", \""))) << '"';
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, 24);
}

} // namespace
