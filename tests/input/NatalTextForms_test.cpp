// The natal table's families: builds that many entries share and that a whole reading would let a
// reader hear again and again. Each check counts one build in the man's edition and fails when it
// comes back; the node pairs are checked in both editions.
#include "input/TextKeys.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <map>

namespace {

using texttable::Row;

const QString kTable = QStringLiteral("AstroTexte");

std::map<QString, QString> Texts(int edition)
{
    std::map<QString, QString> out;
    for (const Row& row : texttable::ReadShipped(edition, kTable))
        out[row.id] = row.text;
    return out;
}

QString Id(int first, int aspect, int second)
{
    return QStringLiteral("%1%2%3").arg(first, 3, 10, QChar(u'0')).arg(aspect, 3, 10, QChar(u'0')).arg(second, 3, 10, QChar(u'0'));
}

QSet<QString> Runs(const QString& text, int length)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList words;
    for (auto it = word.globalMatch(text.toLower()); it.hasNext();)
        words << it.next().captured();
    QSet<QString> runs;
    for (qsizetype i = 0; i + length <= words.size(); ++i)
        runs.insert(words.mid(i, length).join(u' '));
    return runs;
}

// The nodes are always opposite: a body's conjunction to one is its opposition to the other, a trine
// to one a sextile to the other, a square to both, and a reading prints the two texts one after the
// other. The North Node's text speaks of where the native grows, the South Node's of what the native
// brings and leaves behind; neither names the other node, and the two share no run of six words.
TEST(NatalTextForms, TheTwoNodesOfOneBodyAreToldFromTheirOwnPole)
{
    const int north = g_BodyTextKeys[32], south = g_BodyTextKeys[33];
    const int conjunction = g_AspectTextKeys[0];
    // conjunction, opposition, square, trine, sextile, semisextile, quincunx
    const int mirror[] = {1, 0, 2, 4, 3, 6, 5};
    for (int edition : {0, 1}) {
        const auto texts = Texts(edition);
        QStringList wrong;
        int pairs = 0;
        const auto check = [&](const QString& toNorth, const QString& toSouth) {
            const auto n = texts.find(toNorth), s = texts.find(toSouth);
            ASSERT_TRUE(n != texts.end() && s != texts.end()) << qPrintable(toNorth + u' ' + toSouth);
            ++pairs;
            if (s->second.contains(QStringLiteral("Nodo norte")))
                wrong << toSouth + QStringLiteral(" names the North Node");
            if (n->second.contains(QStringLiteral("Nodo sur")))
                wrong << toNorth + QStringLiteral(" names the South Node");
            const QSet<QString> shared = Runs(n->second, 6) & Runs(s->second, 6);
            if (!shared.isEmpty())
                wrong << toNorth + u'/' + toSouth + QStringLiteral(" share \"") + shared.values().join(QStringLiteral("\", \"")) + u'"';
        };
        for (int aspect = 0; aspect < 7; ++aspect) {
            for (int body : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31})
                check(Id(g_BodyTextKeys[body], conjunction + aspect, north),
                      Id(g_BodyTextKeys[body], conjunction + mirror[aspect], south));
            for (int point : {34, 35, 36})
                check(Id(north, conjunction + aspect, g_BodyTextKeys[point]),
                      Id(south, conjunction + mirror[aspect], g_BodyTextKeys[point]));
        }
        EXPECT_EQ(pairs, 105);
        EXPECT_TRUE(wrong.isEmpty()) << texttable::kEditions[edition] << ": " << wrong.size() << ":\n"
                                     << qPrintable(wrong.join(u'\n'));
    }
}

} // namespace
