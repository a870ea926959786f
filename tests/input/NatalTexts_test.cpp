// The shipped natal texts: the committed edition databases are what the sources compile to, and
// every entry keeps the rules of the text table.
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextSource.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <vector>

namespace {

const QString kSources = QStringLiteral(ORVANTA_SOURCE_DIR "/data/textos/astro");
const QString kShipped = QStringLiteral(ORVANTA_SOURCE_DIR "/data/Textos/");
const char* const kEditions[] = {"kv50esp_m.adb", "kv50esp_f.adb"};

struct Row
{
    QString id, title, text;
    bool operator==(const Row&) const = default;
};

std::vector<Row> ReadRows(const QString& path, const QString& table)
{
    CDaoDatabase db;
    db.Open(path, false, true);
    CDaoRecordset rs(&db);
    rs.OpenQuery(QStringLiteral("SELECT TextID, Titel, Text FROM %1 ORDER BY rowid").arg(DaoQuoteIdentifier(table)));
    std::vector<Row> rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back({rs.GetFieldValue(0).toString(), rs.GetFieldValue(1).toString(), rs.GetFieldValue(2).toString()});
    return rows;
}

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

TEST(NatalTexts, CommittedDatabasesAreWhatTheSourcesCompileTo)
{
    ASSERT_TRUE(Sources().Error().isEmpty()) << qPrintable(Sources().Error());
    QTemporaryDir dir;
    for (int edition : {kEditionMale, kEditionFemale}) {
        const QString built = dir.filePath(kEditions[edition]);
        const QString shipped = kShipped + kEditions[edition];
        WriteTextDatabase(Sources().Entries(), edition, built);
        for (const QString& table : TextTableNames()) {
            const std::vector<Row> want = ReadRows(built, table), have = ReadRows(shipped, table);
            EXPECT_EQ(have.size(), want.size()) << kEditions[edition] << ' ' << qPrintable(table);
            for (std::size_t i = 0; i < std::min(have.size(), want.size()); ++i)
                if (!(have[i] == want[i])) {
                    ADD_FAILURE() << kEditions[edition] << ": row " << i << " is " << qPrintable(have[i].id)
                                  << ", the sources give " << qPrintable(want[i].id) << " (run tools make-textdb)";
                    break;
                }
        }
        EXPECT_TRUE(Read(built) == Read(shipped))
            << kEditions[edition] << ": same texts, other bytes; rebuild with make-textdb data/textos/astro data/Textos";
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
        aspect.insert(g_AspectTextKeys, g_AspectTextKeys + 5);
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
    if (c == 0 && b == 0 && (isBody || isHouse || a == 51 || a == 52))
        return {180, 250};
    if (c == 0 && (isBody || isHouse) && k.sign.count(b))
        return isBody ? std::pair{60, 120} : std::pair{40, 60};
    if (c == 0 && isBody && k.house.count(b))
        return a != g_BodyTextKeys[35] || b == g_HouseTextKeys[0] ? std::pair{60, 120} : std::pair{0, 0};
    if (isBody && k.aspect.count(b) && k.body.count(c)) {
        const int first = k.body.at(a), second = k.body.at(c), type = b - g_AspectTextKeys[0];
        const auto is = [&](int x, int y) { return first == x && second == y; };
        const bool possible = first < second && !(is(32, 33) && type != 1) && !((is(0, 2) || is(0, 3)) && type != 0) &&
                              !(is(2, 3) && type != 0 && type != 4);
        return possible ? std::pair{60, 120} : std::pair{0, 0};
    }
    return {0, 0};
}

bool CrlfParagraphs(const QString& text)
{
    for (const QString& paragraph : text.split(QStringLiteral("\r\n\r\n")))
        if (paragraph.isEmpty() || paragraph.contains(u'\r') || paragraph.contains(u'\n') ||
            paragraph != paragraph.trimmed())
            return false;
    return true;
}

bool Latin1Text(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x100 || (c.unicode() < 0x20 && c != u'\r' && c != u'\n') ||
            (c.unicode() >= 0x7F && c.unicode() <= 0xA0))
            return false;
    return true;
}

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
    QSet<QString> terms; // in any letter case
    for (const QByteArray& line : Read(QStringLiteral(ORVANTA_SOURCE_DIR "/data/textos/palabras.txt")).split('\n'))
        if (!line.trimmed().isEmpty())
            terms.insert(QString::fromUtf8(line.trimmed()).toLower());

    QString all;
    for (const char* edition : kEditions)
        for (const Row& row : ReadRows(kShipped + edition, TextTableName(2)))
            all += row.title + u'\n' + QString(row.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n';
    ASSERT_FALSE(all.isEmpty());

    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"), {"-d", "es_ES", "-i", "UTF-8", "-l"});
    ASSERT_TRUE(hunspell.waitForStarted()) << "hunspell is missing: tools/install-deps installs it";
    hunspell.write(all.toUtf8());
    hunspell.closeWriteChannel();
    ASSERT_TRUE(hunspell.waitForFinished(120000));
    ASSERT_EQ(hunspell.exitCode(), 0) << hunspell.readAllStandardError().constData();
    QStringList unknown;
    for (const QByteArray& line : hunspell.readAllStandardOutput().split('\n')) {
        const QString word = QString::fromUtf8(line.trimmed());
        if (!word.isEmpty() && !terms.contains(word.toLower()) && !unknown.contains(word))
            unknown << word;
    }
    EXPECT_TRUE(unknown.isEmpty()) << "unknown to hunspell -d es_ES and not in data/textos/palabras.txt: "
                                   << qPrintable(unknown.join(QStringLiteral(", ")));
}

} // namespace
