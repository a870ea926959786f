// The transit and synastry tables: every factor of their families is written, in both editions,
// every entry keeps the rules of the text tables (lengths, line ends, encoding, unique titles and
// bodies, no text opening with its title, spelling, the man's edition, no sentence told in more
// than a handful of entries), and the synastry never gives the other person a sex.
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

#include <map>
#include <set>

namespace {

const char* const kEditions[] = {"kv50esp_m.adb", "kv50esp_f.adb"};
constexpr int kTransitTexts = 5, kSynastryTexts = 6;
constexpr int kBodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36};
constexpr int kDefaultAspectTypes = 5; // conjunction to sextile: the types a chart shows by default

std::map<QString, QString> StoredTexts(const char* edition, int textKind)
{
    CDaoDatabase db;
    db.Open(QStringLiteral(ORVANTA_TEXTDB_DIR "/") + QString::fromLatin1(edition), false, true);
    CDaoRecordset rs(&db);
    rs.OpenQuery(QStringLiteral("SELECT TextID, Text FROM %1").arg(DaoQuoteIdentifier(TextTableName(textKind))));
    std::map<QString, QString> texts;
    for (; !rs.IsEOF(); rs.MoveNext())
        texts[rs.GetFieldValue(0).toString()] = rs.GetFieldValue(1).toString();
    return texts;
}

// Prologue and epilogue, houses and cusps, and for each body its meaning, its signs, its houses
// and its aspects of the default types to every body, itself included, in the order of the charts.
std::set<QString> Families()
{
    std::set<QString> ids{MakeTextId(51, 0, 0), MakeTextId(52, 0, 0)};
    for (int h = 0; h < 12; ++h) {
        ids.insert(MakeTextId(g_HouseTextKeys[h], 0, 0));
        for (int s = 0; s < 12; ++s)
            ids.insert(MakeTextId(g_HouseTextKeys[h], g_SignTextKeys[s], 0));
    }
    for (int b : kBodies) {
        const int key = g_BodyTextKeys[b];
        ids.insert(MakeTextId(key, 0, 0));
        for (int i = 0; i < 12; ++i) {
            ids.insert(MakeTextId(key, g_SignTextKeys[i], 0));
            ids.insert(MakeTextId(key, g_HouseTextKeys[i], 0));
        }
        for (int type = 0; type < kDefaultAspectTypes; ++type)
            for (int other : kBodies)
                ids.insert(MakeTextId(key, g_AspectTextKeys[type], g_BodyTextKeys[other]));
    }
    return ids;
}

struct Row
{
    QString id, title, text;
    bool operator==(const Row&) const = default;
};

std::vector<Row> StoredRows(const char* edition, int textKind)
{
    CDaoDatabase db;
    db.Open(QStringLiteral(ORVANTA_TEXTDB_DIR "/") + QString::fromLatin1(edition), false, true);
    CDaoRecordset rs(&db);
    rs.OpenQuery(QStringLiteral("SELECT TextID, Titel, Text FROM %1 ORDER BY rowid").arg(DaoQuoteIdentifier(TextTableName(textKind))));
    std::vector<Row> rows;
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back({rs.GetFieldValue(0).toString(), rs.GetFieldValue(1).toString(), rs.GetFieldValue(2).toString()});
    return rows;
}

// Meanings, houses, prologue and epilogue are said at length, every other factor in a few lines.
std::pair<int, int> WordRange(const QString& id)
{
    return id.endsWith(QStringLiteral("000000")) ? std::pair{150, 250} : std::pair{60, 120};
}

bool CrlfParagraphs(const QString& text)
{
    for (const QString& paragraph : text.split(QStringLiteral("\r\n\r\n")))
        if (paragraph.isEmpty() || paragraph.contains(u'\r') || paragraph.contains(u'\n') || paragraph != paragraph.trimmed())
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

class TwoChartTable : public ::testing::TestWithParam<int>
{
};

TEST_P(TwoChartTable, EveryEntryKeepsTheRulesOfTheTable)
{
    std::vector<Row> editions[2];
    QStringList faults;
    for (int edition : {0, 1}) {
        editions[edition] = StoredRows(kEditions[edition], GetParam());
        ASSERT_FALSE(editions[edition].empty()) << kEditions[edition];
        QSet<QString> titles, texts;
        QString previous;
        for (const Row& row : editions[edition]) {
            const auto fault = [&](const QString& what) { faults << QStringLiteral("%1 %2: %3").arg(kEditions[edition], row.id, what); };
            if (previous >= row.id)
                fault(QStringLiteral("not in key order"));
            previous = row.id;
            if (row.title.isEmpty() || row.title.contains(u'\r') || row.title.contains(u'\n'))
                fault(QStringLiteral("title empty or on more than one line"));
            if (row.text.startsWith(u'{') || !CrlfParagraphs(row.text))
                fault(QStringLiteral("paragraphs not joined by CR LF CR LF alone"));
            if (!Latin1Text(row.title) || !Latin1Text(row.text))
                fault(QStringLiteral("not ISO 8859-1"));
            if (titles.contains(row.title))
                fault(QStringLiteral("title used twice: ") + row.title);
            if (texts.contains(row.text))
                fault(QStringLiteral("body written twice"));
            // Not even the title's first three words open the text.
            if (row.text.startsWith(row.title.section(u' ', 0, 2), Qt::CaseInsensitive))
                fault(QStringLiteral("opens with its title"));
            titles.insert(row.title);
            texts.insert(row.text);
            const int words = CountWords(row.text);
            const auto [least, most] = WordRange(row.id);
            if (words < least || words > most)
                fault(QStringLiteral("%1 words, not %2-%3").arg(words).arg(least).arg(most));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.mid(0, 30).join(u'\n'));
    // The man's edition speaks of a man: the editions differ wherever the native is named, which
    // is in a good part of the texts, and the man's never names a woman.
    ASSERT_EQ(editions[0].size(), editions[1].size());
    static const QRegularExpression woman(QStringLiteral("\\b(la nativa|la consultante|la interesada|ella|s[ií] misma)\\b"));
    int differing = 0;
    for (std::size_t i = 0; i < editions[0].size(); ++i) {
        ASSERT_EQ(editions[0][i].id, editions[1][i].id);
        differing += !(editions[0][i] == editions[1][i]);
        EXPECT_FALSE(woman.match(editions[0][i].text).hasMatch()) << qPrintable(editions[0][i].id);
    }
    EXPECT_GT(differing, int(editions[0].size()) / 4);
}

TEST_P(TwoChartTable, SpellingKnowsEveryWordButTheFieldTerms)
{
    QSet<QString> terms; // in any letter case
    QFile list(QStringLiteral(ORVANTA_SOURCE_DIR "/data/textos/palabras.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    for (const QByteArray& line : list.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            terms.insert(QString::fromUtf8(line.trimmed()).toLower());
    QString all;
    for (const char* edition : kEditions)
        for (const Row& row : StoredRows(edition, GetParam()))
            all += row.title + u'\n' + QString(row.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n';
    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"), {"-d", "es_ES", "-i", "UTF-8", "-l"});
    ASSERT_TRUE(hunspell.waitForStarted()) << "hunspell is missing: tools/install-deps installs it";
    hunspell.write(all.toUtf8());
    hunspell.closeWriteChannel();
    ASSERT_TRUE(hunspell.waitForFinished(120000));
    QStringList unknown;
    for (const QByteArray& line : hunspell.readAllStandardOutput().split('\n')) {
        const QString word = QString::fromUtf8(line.trimmed());
        if (!word.isEmpty() && !terms.contains(word.toLower()) && !unknown.contains(word))
            unknown << word;
    }
    EXPECT_TRUE(unknown.isEmpty()) << qPrintable(unknown.join(QStringLiteral(", ")));
}

// Composed texts combine fragments of two factors in every sentence: none stands in more than
// five entries.
TEST_P(TwoChartTable, NoSentenceStandsInMoreThanFiveEntries)
{
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    std::map<QString, int> uses;
    for (const Row& row : StoredRows(kEditions[0], GetParam())) {
        QSet<QString> once;
        for (const QString& sentence : row.text.split(end, Qt::SkipEmptyParts))
            if (CountWords(sentence) >= 6)
                once.insert(sentence);
        for (const QString& sentence : once)
            ++uses[sentence];
    }
    QStringList repeated;
    for (const auto& [sentence, n] : uses)
        if (n > 5)
            repeated << QStringLiteral("%1 x: %2").arg(n).arg(sentence);
    EXPECT_TRUE(repeated.isEmpty()) << qPrintable(repeated.mid(0, 20).join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Tables, TwoChartTable, ::testing::Values(kTransitTexts, kSynastryTexts),
                         [](const auto& info) { return info.param == kTransitTexts ? "TransitTexte" : "SynastrieTexte"; });

TEST(TwoChartTexts, EachTableHoldsEveryFactorOfItsFamilies)
{
    const std::set<QString> want = Families();
    EXPECT_EQ(want.size(), 2028u);
    for (int textKind : {kTransitTexts, kSynastryTexts}) {
        for (const char* edition : kEditions) {
            QStringList missing, extra;
            const std::map<QString, QString> stored = StoredTexts(edition, textKind);
            for (const QString& id : want)
                if (!stored.count(id) || stored.at(id).isEmpty())
                    missing << id;
            for (const auto& [id, text] : stored)
                if (!want.count(id))
                    extra << id;
            EXPECT_TRUE(missing.isEmpty() && extra.isEmpty())
                << edition << " " << qPrintable(TextTableName(textKind)) << ": missing "
                << qPrintable(missing.mid(0, 20).join(u' ')) << "; not a factor of the families "
                << qPrintable(extra.mid(0, 20).join(u' '));
        }
    }
}

// The database is chosen by person 1's sex alone, so the other person is spoken of without one:
// no "el otro", no "juntos", no "ambos" for the two of them.
TEST(TwoChartTexts, TheSynastryNeverGivesTheOtherPersonASex)
{
    static const QRegularExpression gendered(
        QStringLiteral("\\b(el otro|al otro|del otro|ambos|juntos|juntas|"
                       "los dos|cada uno|cada una|su compañer[oa]|su novi[oa])\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const char* edition : kEditions) {
        QStringList found;
        for (const auto& [id, text] : StoredTexts(edition, kSynastryTexts))
            if (const auto m = gendered.match(text); m.hasMatch())
                found << id + ": " + text.mid(std::max<qsizetype>(0, m.capturedStart() - 40), 80);
        EXPECT_TRUE(found.isEmpty()) << edition << ": " << found.size() << " texts give the other person a sex:\n"
                                     << qPrintable(found.mid(0, 10).join(u'\n'));
    }
}

} // namespace
