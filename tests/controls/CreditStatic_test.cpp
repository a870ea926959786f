#include "controls/CreditStatic.h"
#include "platform/gui/Resources.h"

#include <gtest/gtest.h>

#include <vector>

#include <QImage>
#include <QWidget>

namespace {

TEST(CreditStatic, SplitsAtEveryDelimiterKeepingEmptyPieces)
{
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("una línea"), 1},
        {QStringLiteral("a|b|"), 3},
        {QStringLiteral("|"), 2},
        {QStringLiteral("a||b"), 3},
    };
    for (const auto& [text, lines] : cases) {
        CCreditStatic credits;
        EXPECT_TRUE(credits.SetCredits(text, u'|'));
        EXPECT_EQ(credits.Lines().size(), lines) << text.toStdString();
    }
    CCreditStatic credits;
    EXPECT_EQ(credits.SetSpeed(2, 0), 2);
    EXPECT_EQ(credits.SetSpeed(7, 5), 2);
}

struct Scrolling : ::testing::Test
{
    void SetUp() override
    {
        credits.Attach(new QWidget);
        credits.GetWidget()->resize(200, 120);
    }
    QImage Work() const { return credits.WorkImage(); }
    CCreditStatic credits;
};

TEST_F(Scrolling, LinesScrollUpAColumnThatWidensToTheWidestLineAndStopAfterTheLimit)
{
    credits.SetCredits(QStringLiteral("Orvanta\t|corto|Un renglón bastante más largo||"), u'|');
    credits.SetColor(0, 0x000000);
    EXPECT_EQ(credits.StepLimit(), 440);
    int widest = 0;
    for (int i = 0; i < 120; ++i) {
        credits.Step();
        widest = std::max(widest, credits.ColumnWidth());
    }
    EXPECT_GT(widest, 100);
    EXPECT_LE(widest, 200);
    // Something was drawn and has moved up from the bottom row.
    const QImage work = Work();
    bool inked = false;
    for (int y = 0; y < 100 && !inked; ++y)
        for (int x = 0; x < 200 && !inked; ++x)
            inked = work.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_TRUE(inked);

    while (credits.StepsDone() < 441)
        credits.Step();
    const QImage last = Work();
    credits.Step();
    credits.Step();
    EXPECT_EQ(credits.StepsDone(), 441);
    EXPECT_EQ(Work(), last);
}

TEST_F(Scrolling, TheFirstPageScrollsWholeAndLinesDoNotRunIntoEachOther)
{
    // A narrow first line sets the column; the wide line of the first page reaches beyond it.
    credits.SetCredits(QStringLiteral("x|Una línea ancha, casi de lado a lado|Año|Ágil\t|"), u'|');
    credits.SetColor(0, 0x000000);
    credits.GetWidget()->grab();
    const QImage first = Work();
    ASSERT_FALSE(first.isNull());
    const int steps = 6;
    for (int i = 0; i < steps; ++i)
        credits.Step();
    ASSERT_LT(credits.ColumnWidth(), 60);
    const QImage work = Work();
    for (int y = 0; y + 2 * steps < work.height(); ++y)
        for (int x = 0; x < work.width(); ++x)
            ASSERT_EQ(work.pixel(x, y), first.pixel(x, y + steps)) << x << "," << y;

    // Scrolled in one after the other, a line's ink never reaches into the next one's rows.
    CCreditStatic lines;
    lines.Attach(new QWidget);
    lines.GetWidget()->resize(200, 200);
    lines.SetCredits(QStringLiteral("Ágjp\t|Ágjp\t|"), u'|');
    lines.SetColor(0, 0x000000);
    for (int i = 0; i < 150; ++i)
        lines.Step();
    const QImage scrolled = lines.WorkImage();
    std::vector<bool> inked(std::size_t(scrolled.height()));
    for (int y = 0; y < scrolled.height(); ++y)
        for (int x = 0; x < scrolled.width(); ++x)
            inked[std::size_t(y)] = inked[std::size_t(y)] || scrolled.pixel(x, y) != qRgb(0, 0, 0);
    int bands = 0;
    for (int y = 0; y < scrolled.height(); ++y)
        bands += inked[std::size_t(y)] && (y == 0 || !inked[std::size_t(y - 1)]) ? 1 : 0;
    EXPECT_GE(bands, 2) << "two separate lines, not one smudge";
}

TEST_F(Scrolling, APictureLineRevealsOneRowAStepAndAMissingPictureIsText)
{
    // Picture 425 is 118 rows high: its line takes that many steps and no line change meanwhile.
    credits.SetCredits(QStringLiteral("425^|"), u'|');
    for (int i = 0; i < 15; ++i)
        credits.Step();
    const int column = credits.ColumnWidth();
    EXPECT_EQ(column, 200); // the logo is wider than the control: the column stops at its width
    for (int i = 0; i < 118; ++i)
        credits.Step();
    EXPECT_NE(Work().pixel(100, 119 - 1), Work().pixel(100, 0));

    CCreditStatic missing;
    missing.Attach(new QWidget);
    missing.GetWidget()->resize(200, 60);
    missing.SetCredits(QStringLiteral("9999^|"), u'|');
    for (int i = 0; i < 30; ++i)
        missing.Step();
    // Drawn as text, marker included: the column took the text's width.
    EXPECT_GT(missing.ColumnWidth(), 0);
    EXPECT_LT(missing.ColumnWidth(), 200);
}

// The first page holds the lines that fit whole; the scrolling goes on with the next line, not
// with the first one again.
TEST_F(Scrolling, AfterTheFirstPageTheNextLineScrollsIn)
{
    credits.GetWidget()->resize(200, 55);  // two heading lines fit, the third does not
    credits.SetCredits(QStringLiteral("A\t|B\t|C\t|D\t"), u'|');
    credits.GetWidget()->grab();
    while (credits.CurrentLine().isEmpty() && credits.StepsDone() < 100)
        credits.Step();
    EXPECT_EQ(credits.CurrentLine(), QStringLiteral("C\t"));
}

// Past the step limit the credits stop when their picture has just come in whole, at the
// bottom, never with it half scrolled away.
TEST_F(Scrolling, TheCreditsStopWithTheirPictureWhole)
{
    credits.GetWidget()->resize(200, 160);
    credits.SetCredits(QStringLiteral("Orvanta\t|Swiss Ephemeris|425^|||"), u'|');
    for (int step = 0; step < 5000 && !credits.IsStopped(); ++step)
        credits.Step();
    ASSERT_TRUE(credits.IsStopped());
    EXPECT_GT(credits.StepsDone(), credits.StepLimit());
    const QImage picture = Resources::LoadBitmap(425).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    const QImage work = Work();
    const int left = 100 - picture.width() / 2;
    const int top = work.height() - picture.height();
    ASSERT_GE(top, 0);
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < work.width(); ++x)
            if (x - left >= 0 && x - left < picture.width())
                differing += work.pixel(x, top + y) != picture.pixel(x - left, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    const QImage last = Work();
    credits.Step();
    EXPECT_EQ(Work(), last);
}

} // namespace
