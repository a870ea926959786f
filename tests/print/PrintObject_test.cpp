/*
 * Checks how recorded pages are stored: where EndPage puts a page, what fills a gap in the
 * numbering, and what an open page measures on. RecordMarked gives each page a line at its own x
 * and MarkOf reads that x back, so the order of the stored pages shows in plain numbers. Reset
 * with a reference DC comes before the first BeginPage.
 */
#include <gtest/gtest.h>

#include "platform/gui/DC.h"
#include "platform/gui/MetaFileDC.h"
#include "print/PrintObject.h"

#include <QImage>

namespace {
// A page that says which one it is by the x of its only line.
void RecordMarked(CPrintObject& pages, int mark, int index)
{
    CDC* dc = pages.BeginPage();
    ASSERT_NE(dc, nullptr);
    dc->MoveTo(mark, 0);
    dc->LineTo(mark, 10);
    pages.EndPage(index);
}

int MarkOf(const CPrintObject& pages, int n)
{
    const CMetaFile& page = pages.GetPage(n);
    if (page.IsNull())
        return -1;
    for (const MetaRecord& r : page.Records())
        if (r.op == MetaOp::MoveTo)
            return r.args.at(0);
    // A recorded page without a MoveTo, told apart from the -1 of an empty entry.
    return -2;
}
} // namespace

TEST(PrintObject, EndPageAppendsInsertsAndGrows)
{
    QImage printer(100, 100, QImage::Format_RGB32);
    CImageDC ref(printer);
    CPrintObject pages;
    pages.Reset(&ref);

    pages.EndPage(-1);   // nothing open: harmless
    EXPECT_EQ(pages.GetPageCount(), 0);

    RecordMarked(pages, 1, -1);
    RecordMarked(pages, 2, -1);
    // Index 0 is taken, so the page goes in before it: 1, 2 becomes 3, 1, 2.
    RecordMarked(pages, 3, 0);
    ASSERT_EQ(pages.GetPageCount(), 3);
    EXPECT_EQ(MarkOf(pages, 0), 3);
    EXPECT_EQ(MarkOf(pages, 1), 1);
    EXPECT_EQ(MarkOf(pages, 2), 2);

    CPrintObject grown;
    grown.Reset(&ref);
    RecordMarked(grown, 1, -1);
    RecordMarked(grown, 2, -1);
    // Index 5 lies past the two stored pages, so entries 2 to 4 are filled in empty and the count
    // becomes 6.
    RecordMarked(grown, 6, 5);
    ASSERT_EQ(grown.GetPageCount(), 6);
    for (int n = 2; n <= 4; ++n)
        EXPECT_TRUE(grown.GetPage(n).IsNull()) << n;
    EXPECT_EQ(MarkOf(grown, 5), 6);

    // Empty entries and pages beyond the count play nothing.
    QImage out(100, 100, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        CImageDC dc(out);
        grown.PlayPage(&dc, 3);
        grown.PlayPage(&dc, 9);
    }
    EXPECT_EQ(out.pixel(2, 5), qRgb(255, 255, 255));

    grown.Reset(&ref);
    EXPECT_EQ(grown.GetPageCount(), 0);
}

TEST(PrintObject, OnlyOnePageIsOpenAndItMeasuresOnTheReference)
{
    QImage printer(100, 100, QImage::Format_RGB32);
    // 11811 dots a metre times 0.0254 is 299.999, so the DC must round to report 300.
    printer.setDotsPerMeterX(11811);   // 300 dpi
    printer.setDotsPerMeterY(11811);
    CImageDC ref(printer);
    CPrintObject pages;
    pages.Reset(&ref);
    CDC* page = pages.BeginPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pages.BeginPage(), nullptr);
    EXPECT_EQ(page->GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_EQ(page->GetDeviceCaps(NUMCOLORS), -1);
    pages.EndPage(-1);
    EXPECT_FALSE(pages.IsPageOpen());
    EXPECT_EQ(pages.GetPageCount(), 1);
}
