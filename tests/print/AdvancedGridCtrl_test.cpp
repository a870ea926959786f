/*
 * Checks a printed table's sizes, cell formats, fonts and drawing through numbers and counted
 * drawing records, with no printer involved. Sizes and format bits need no device, so those grids
 * get a null DC; measuring text and drawing go through a Page. Setters that take no cell indices
 * act on the current cell, so SetCurrentCell has to come before them.
 */
#include <gtest/gtest.h>

#include "platform/gui/DC.h"
#include "platform/gui/MetaFileDC.h"
#include "print/AdvancedGridCtrl.h"

#include <QImage>

namespace {
// A 300-dpi page to measure on, and a recording of what a table draws.
struct Page {
    // Init sets the resolution before ref is built on the image. This relies on image being
    // declared before ref, because members are initialised in the order of their declaration.
    Page() : image(2480, 3508, QImage::Format_RGB32), ref(Init(image))
    {
        // dc only records; ref supplies the device attributes, such as resolution and text sizes,
        // that measuring needs.
        dc.SetAttribDC(&ref);
        dc.Create();
        // Units are tenths of a millimetre and y grows upwards, so positions down the page are
        // negative.
        dc.SetMapMode(MM_LOMETRIC);
    }
    static QImage& Init(QImage& image)
    {
        // 11811 dots per metre times 0.0254 is 300 dpi.
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        return image;
    }
    int Count(MetaOp op) const
    {
        int n = 0;
        for (const MetaRecord& r : dc.Records())
            n += r.op == op ? 1 : 0;
        return n;
    }
    QImage image;
    CImageDC ref;
    CMetaFileDC dc;
};
} // namespace

TEST(AdvancedGridCtrl, SizesAndMargins)
{
    CAdvancedGridCtrl grid(nullptr);
    EXPECT_EQ(grid.GetTotalHeight(false), 140);   // 3 rows of 40 and a frame of 10
    // The 20 is the frame of 10 on both sides, giving 1270.
    EXPECT_EQ(grid.GetTotalWidth(false), 5 * 250 + 20);
    grid.SetColumnWidth(1, 100);
    EXPECT_EQ(grid.GetColumnWidth(1), 120);   // the horizontal margin is added
    // Heights get a margin too: 30 is stored as 40.
    grid.SetRowHeight(2, 30);
    EXPECT_EQ(grid.GetRowHeight(2), 40);
    grid.SetAllSizes(100, 30);
    EXPECT_EQ(grid.GetColumnWidth(1), 100);   // not here
    EXPECT_EQ(grid.GetRowHeight(2), 30);
    // Indices at or beyond the counts write nothing and read -1.
    grid.SetColumnWidth(5, 999);
    grid.SetRowHeight(-1, 999);
    grid.SetCellText(5, 0, QStringLiteral("fuera"));
    EXPECT_EQ(grid.GetColumnWidth(5), -1);
    EXPECT_EQ(grid.GetColumnsWidth(false), 500);
    EXPECT_EQ(grid.GetRowsHeight(false), 90);
    // In a row-major array of 5 columns, column 5 of row 0 would be element 5, which is column 0
    // of row 1. An unchecked write would show up here.
    EXPECT_TRUE(grid.GetCellText(0, 1).isEmpty());
}

TEST(AdvancedGridCtrl, CurrentCellAndFormatBits)
{
    CAdvancedGridCtrl grid(nullptr);
    grid.SetCurrentCell(2, 1);
    // Each coordinate is checked on its own, so a bad column does not stop the row from changing.
    grid.SetCurrentCell(5, 2);   // column equal to the count: the old column, the new row
    EXPECT_EQ(grid.GetCurrentColumn(), 2);
    EXPECT_EQ(grid.GetCurrentRow(), 2);

    struct Case {
        uint32_t before;
        uint32_t bits;
        uint32_t after;
    };
    const Case cases[] = {
        {0x211, 0x1000, 0x1011},       // the line bits are replaced
        {0x79E11, 0x20000, 0x20011},
        {0x80411, 0x0, 0x80011},       // colour and text bits stay
    };
    for (const Case& c : cases) {
        grid.SetCellFormat(c.before);
        // The old line bits are cleared before the new ones are set: 0x211 loses 0x200 and gains
        // 0x1000, giving 0x1011. In the last case 0x400 goes while 0x80000 and 0x11 stay.
        grid.SetCellFormatBits(c.bits);
        EXPECT_EQ(grid.GetCellFormat(), c.after) << std::hex << c.before;
    }
    grid.SetCellFormat(0x11);
    // Each alignment setter replaces only its own group of bits, so 0x11 becomes 0x22 and then
    // 0x14 with nothing left over from before.
    grid.SetAlignRight();
    grid.SetVAlignBottom();
    EXPECT_EQ(grid.GetCellFormat(), 0x22u);
    grid.SetAlignCenter();
    grid.SetVAlignCenter();
    EXPECT_EQ(grid.GetCellFormat(), 0x14u);
    grid.SetRows(4);   // a new count resets every cell
    // This cell held 0x14 a moment ago, so 0x11 shows the reset to the default.
    EXPECT_EQ(grid.GetCellFormatAt(2, 2), 0x11u);
}

TEST(AdvancedGridCtrl, TextsWidenColumnsUnlessTheCellSaysNo)
{
    Page page;
    for (const bool noWiden : {false, true}) {
        CAdvancedGridCtrl grid(&page.dc);
        grid.SetCols(1);
        grid.SetRows(1);
        // SetAllSizes adds no margin, so a column that is not widened measures exactly 50.
        grid.SetAllSizes(50, 40);
        grid.SetCellText(0, 0, QStringLiteral("Un texto bastante más ancho que la columna"));
        // The cell's own bit wins over the widening style set for the whole grid.
        if (noWiden)
            grid.SetCellFormat(0x11 | CAdvancedGridCtrl::kNoWiden);
        grid.SetStyle(CAdvancedGridCtrl::kStyleWiden);
        const int width = grid.GetColumnsWidth(true);
        if (noWiden)
            EXPECT_EQ(width, 50);
        else
            EXPECT_GT(width, 500);
        EXPECT_EQ(grid.GetRowsHeight(true), 40);   // without style 0x2 rows keep their height
    }
}

TEST(AdvancedGridCtrl, CellsShareCachedFonts)
{
    CAdvancedGridCtrl grid(nullptr);
    for (int c = 0; c < 5; ++c) {
        grid.SetCurrentCell(c, 0);
        grid.SetCellFont(QStringLiteral("Sigilla99"), 40, 400, 0);
    }
    grid.SetCurrentCell(0, 1);
    grid.SetCellFont(QStringLiteral("Sigilla99"), 40, 400, 900);
    // Six cells ask for a font, but only the angle of 900 differs, so two fonts are enough.
    EXPECT_EQ(grid.CachedFontCount(), 2);
    // Setting a font adds 0x80 to the default 0x11; a rotated one adds 0x400000 as well.
    EXPECT_EQ(grid.GetCellFormatAt(4, 0), 0x91u);
    EXPECT_EQ(grid.GetCellFormatAt(0, 1), 0x400091u);
}

TEST(AdvancedGridCtrl, RotatedExtentIsTheTurnedBox)
{
    CSize size;
    CPoint offset;
    // Angles are in tenths of a degree, so 900 is a quarter turn and the sides swap. The 101 is
    // 100 plus a product that is zero on paper but a tiny positive number in floating point,
    // rounded up to 1.
    CAdvancedGridCtrl::GetRotatedExtent(100, 20, 900, &size, &offset);
    EXPECT_EQ(size, CSize(20, 101));   // each product rounded up
    EXPECT_EQ(offset, CPoint(-19, 0));
    CAdvancedGridCtrl::GetRotatedExtent(100, 20, 0, &size, &offset);
    EXPECT_EQ(size, CSize(100, 20));
    EXPECT_EQ(offset, CPoint(0, 0));
}

TEST(AdvancedGridCtrl, StyleChoosesWhatIsDrawn)
{
    struct Case {
        uint32_t style;
        int fills;      // background and cell fills
        int lines;      // cell lines and frame lines
    };
    // One filled cell with a text and a left line.
    const Case cases[] = {
        {CAdvancedGridCtrl::kStyleDoubleFrame, 1, 4},   // frame: two outlines and four joins
        {CAdvancedGridCtrl::kStyleBackground, 2, 0},
        {CAdvancedGridCtrl::kStyleCellLines, 1, 1},
    };
    for (const Case& c : cases) {
        // A fresh page for each case keeps the counts from adding up.
        Page page;
        CAdvancedGridCtrl grid(&page.dc);
        grid.SetCols(2);
        grid.SetRows(2);
        grid.SetStyle(c.style);
        grid.SetCurrentCell(1, 1);
        // The fill and the text appear under every style here, but the left line only with
        // kStyleCellLines. The background style adds a second fill.
        grid.SetCellFormat(0x11 | CAdvancedGridCtrl::kFill | CAdvancedGridCtrl::kLineLeft);
        grid.SetCellColor(0x00FF00);
        grid.SetText(QStringLiteral("Sol"));
        grid.SetOrigin(100, -100);
        grid.DrawOnOwnDC();
        EXPECT_EQ(page.Count(MetaOp::FillSolidRect), c.fills) << c.style;
        EXPECT_EQ(page.Count(MetaOp::LineTo), c.lines) << c.style;
        EXPECT_EQ(page.Count(MetaOp::TextOut), 1) << c.style;
        // Drawing at an origin must leave the caller's mapping mode and window origin as they
        // were.
        EXPECT_EQ(page.dc.GetMapMode(), MM_LOMETRIC);
        EXPECT_EQ(page.dc.GetWindowOrg(), CPoint(0, 0));
    }
}

TEST(AdvancedGridCtrl, PrintColourIsBlackOnlyInBlackAndWhiteOrOnTwoColourDevices)
{
    QImage colour(10, 10, QImage::Format_RGB32);
    QImage mono(10, 10, QImage::Format_Mono);
    CImageDC colourDc(colour);
    CImageDC monoImage(mono);
    struct Case {
        CDC* dc;
        int monochrome;
        COLORREF expected;
    };
    // 0x0000FF is red, so a switch to black is visible. With no DC there is no device to ask, and
    // only the flag decides.
    const Case cases[] = {
        {&colourDc, 0, 0x0000FF},   // NUMCOLORS -1: a colour device
        {&colourDc, 1, 0},
        {&monoImage, 0, 0},         // NUMCOLORS 2
        {nullptr, 0, 0x0000FF},
    };
    for (const Case& c : cases) {
        g_bPrintMonochromeGrid = c.monochrome;
        CAdvancedGridCtrl grid(c.dc);
        EXPECT_EQ(grid.GetPrintColor(0x0000FF), c.expected);
    }
    // The flag is global and would carry over into later tests.
    g_bPrintMonochromeGrid = 0;
}
