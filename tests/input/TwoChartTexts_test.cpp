// The transit and synastry tables: every factor of their families is written, in both editions,
// no text opens with its title's first words, and the synastry never gives the other person a sex.
// The rules every table keeps are checked with the other tables (ChartKindTexts).
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <set>

namespace {

using texttable::kEditions;
constexpr int kTransitTexts = 5, kSynastryTexts = 6;
constexpr int kBodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36};
constexpr int kDefaultAspectTypes = 5; // conjunction to sextile: the types a chart shows by default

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

// The stricter form of the tables' rule that no text opens with its title: not even the title's
// first three words ("El Nodo norte en tránsito" over "El Nodo norte señala...") open the text.
TEST(TwoChartTexts, NoTextOpensWithTheFirstWordsOfItsTitle)
{
    for (int textKind : {kTransitTexts, kSynastryTexts}) {
        QStringList opening;
        for (const texttable::Row& row : texttable::ReadShipped(0, TextTableName(textKind)))
            if (row.text.startsWith(row.title.section(u' ', 0, 2), Qt::CaseInsensitive))
                opening << row.id + ": " + row.title;
        EXPECT_TRUE(opening.isEmpty()) << qPrintable(TextTableName(textKind)) << ":\n" << qPrintable(opening.join(u'\n'));
    }
}

TEST(TwoChartTexts, EachTableHoldsEveryFactorOfItsFamilies)
{
    const std::set<QString> want = Families();
    EXPECT_EQ(want.size(), 2028u);
    for (int textKind : {kTransitTexts, kSynastryTexts}) {
        for (int edition : {0, 1}) {
            QStringList missing, extra;
            const std::map<QString, QString> stored = texttable::ShippedTexts(edition, textKind);
            for (const QString& id : want)
                if (!stored.count(id) || stored.at(id).isEmpty())
                    missing << id;
            for (const auto& [id, text] : stored)
                if (!want.count(id))
                    extra << id;
            EXPECT_TRUE(missing.isEmpty() && extra.isEmpty())
                << kEditions[edition] << " " << qPrintable(TextTableName(textKind)) << ": missing "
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
    for (int edition : {0, 1}) {
        QStringList found;
        for (const auto& [id, text] : texttable::ShippedTexts(edition, kSynastryTexts))
            if (const auto m = gendered.match(text); m.hasMatch())
                found << id + ": " + text.mid(std::max<qsizetype>(0, m.capturedStart() - 40), 80);
        EXPECT_TRUE(found.isEmpty()) << kEditions[edition] << ": " << found.size() << " texts give the other person a sex:\n"
                                     << qPrintable(found.mid(0, 10).join(u'\n'));
    }
}

} // namespace
