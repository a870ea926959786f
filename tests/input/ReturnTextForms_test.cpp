// The solar and lunar return tables read as a whole: shapes that once made a reading tell one thing
// twice, counted in the built tables so that a shape that comes back fails.
#include "input/Dao.h"
#include "input/TextTableChecks.h"

#include <QRegularExpression>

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

// The prologue and the meanings say once that a lunar return speaks of its month and a solar return
// of its year; the sign, house, cusp and aspect entries that said it again in a sentence or two made
// the tag word, and the "conviene" of advice, the sound of the whole reading. A solar entry names the
// year only where it is the point of the sentence (a date, the year's end, a whole year without…). A
// lunar reading comes round a dozen times a year, so its table keeps the advice formula rarer still.
TEST(ReturnTextForms, TheTimeFrameAndTheAdviceFormulaAreNotInMostEntries)
{
    struct Case
    {
        int kind;
        const char16_t* tag;
        double tagShare;
        double adviceShare;
    };
    const QRegularExpression conviene(QStringLiteral("\\bconviene\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const Case& c : {Case{kLunarTexts, u"mes", 0.28, 0.18}, Case{kSolarTexts, u"año", 0.30, 0.25}})
        for (int edition : {0, 1}) {
            const QRegularExpression tag(QStringLiteral("\\b%1\\b").arg(QString::fromUtf16(c.tag)),
                                         QRegularExpression::CaseInsensitiveOption);
            int entries = 0, tagged = 0, advised = 0;
            for (const texttable::Row& row : texttable::ReadShipped(edition, TextTableName(c.kind))) {
                if (row.id.endsWith(u"000000")) // prologue, epilogue and the meanings
                    continue;
                ++entries;
                tagged += row.text.contains(tag);
                advised += row.text.contains(conviene);
            }
            ASSERT_GT(entries, 1000) << qPrintable(TextTableName(c.kind));
            EXPECT_LE(tagged, c.tagShare * entries)
                << qPrintable(TextTableName(c.kind)) << ' ' << kEditions[edition] << ": " << tagged << " of " << entries
                << " entries name the return's time frame again";
            EXPECT_LE(advised, c.adviceShare * entries)
                << qPrintable(TextTableName(c.kind)) << ' ' << kEditions[edition] << ": " << advised << " of "
                << entries << " entries advise with \"conviene\"";
        }
}

} // namespace
