// The solar and lunar return tables read as a whole: shapes that once made a reading tell one thing
// twice, counted in the built tables so that a shape that comes back fails.
#include "input/Dao.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

namespace {

using texttable::kEditions;
constexpr int kSolarTexts = 3, kLunarTexts = 4;

// A body that aspects one node aspects the other too (a conjunction with one is an opposition to
// the other, a trine a sextile), so both texts stand in one reading. Each speaks of its own pole:
// a text that names the other node retells its mirror, a few entries away.
TEST(ReturnTextForms, AnAspectToOneNodeSpeaksOfThatPoleOnly)
{
    for (int kind : {kSolarTexts, kLunarTexts})
        for (int edition : {0, 1}) {
            QStringList wrong;
            int pairs = 0;
            for (const texttable::Row& row : texttable::ReadShipped(edition, TextTableName(kind))) {
                const bool north = row.title.contains(u"Nodo norte");
                if (!row.title.contains(u" con ") || north == row.title.contains(u"Nodo sur"))
                    continue;
                ++pairs;
                if (row.text.contains(north ? u"Nodo sur" : u"Nodo norte"))
                    wrong << row.title + ": " + row.text.left(120);
            }
            EXPECT_GT(pairs, 100) << qPrintable(TextTableName(kind));
            EXPECT_TRUE(wrong.isEmpty()) << qPrintable(TextTableName(kind)) << ' ' << kEditions[edition] << ": "
                                         << wrong.size() << " node aspects retell the other pole:\n"
                                         << qPrintable(wrong.join(u'\n'));
        }
}

} // namespace
