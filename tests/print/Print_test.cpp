/*
 * Checks how a print layout computes its page geometry, records its blocks as metafile pages and
 * reports their number, using a small CPrint subclass. The fixture saves and restores the option
 * word and paper code that tests overwrite. Each fixture test writes g_PrintOptions[0] before it
 * constructs a layout, then calls single methods or runs BuildPages and reads back the recorded
 * text. Coordinates are tenths of a millimetre with y growing upward, so positions down the sheet
 * are negative.
 */
#include <gtest/gtest.h>

#include "support/ScriptedModal.h"
#include "model/Globals.h"
#include "platform/gui/DC.h"
#include "platform/gui/MetaFileDC.h"
#include "platform/gui/PrintInfo.h"
#include "print/AdvancedGridCtrl.h"
#include "print/Print.h"
#include "print/PrintObject.h"
#include "print/PrintSettings.h"
#include "TestPrinter.h"

#include <QImage>

namespace {
// The option word holds the zoom in percent in its upper 16 bits and the block and colour flags in
// the lower 16.
constexpr uint32_t kZoom100 = 100u << 16;

// A layout of three blocks that says on each page which block drew it; the data sheet runs
// over two pages.
class BlockLayout : public CPrint
{
public:
    using CPrint::m_nOptions;
    QStringList drawn;
    bool beginTwice = false;   // begins a page without ending the open one: the recorder refuses

    void DrawCoverPage() override { Mark(QStringLiteral("portada")); }
    void DrawChartPage() override { Mark(QStringLiteral("grafico")); }
    void DrawDataSheetPage() override
    {
        Mark(QStringLiteral("datos 1"));
        if (beginTwice)
            BeginRecordedPage();
        NewPage();
        Mark(QStringLiteral("datos 2"));
    }

private:
    void Mark(const QString& text)
    {
        drawn << text;
        GetDC()->TextOut(GetFrame().left, GetFrame().top, text);
    }
};

class PrintBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = g_PrintOptions[0];
        savedPaper = AfxGetPrinterSettings().paperCode;
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        SavePrinterFontAndMargins();
        AfxGetPrinterSettings().paperCode = 9;
    }
    // googletest runs this after a failed ASSERT too, so a test that stops early does not pass its
    // options on.
    void TearDown() override
    {
        g_PrintOptions[0] = saved;
        AfxGetPrinterSettings().paperCode = savedPaper;
    }
    uint32_t saved = 0;
    int savedPaper = 9;
};
} // namespace

TEST_F(PrintBase, PageGeometryFromAreaAndZoom)
{
    struct Case {
        CRect area;
        int paperWidth;
        int zoom;
        int u, t, m;
        CRect frame;
    };
    // In every row the frame is 60 units wide and 88 high: for A4, 1891 - 151 = 1740 = 60 x 29 and
    // 2732 - 180 = 2552 = 88 x 29. A stored zoom of 500 gives the same page as 100, and an area
    // without size still gives a unit of 1, not 0.
    const Case cases[] = {
        {CRect(150, -150, 1950, -2820), 2100, 100, 29, 49, 19, CRect(151, -180, 1891, -2732)},   // A4
        {CRect(150, -150, 1975, -2600), 2125, 100, 27, 45, 18, CRect(225, -160, 1845, -2536)},   // Letter
        {CRect(150, -150, 1330, -1950), 1480, 100, 20, 34, 13, CRect(120, -150, 1320, -1910)},   // A5
        {CRect(150, -150, 1950, -2820), 2100, 20, 6, 10, 4, CRect(144, -147, 504, -675)},        // zoom 20
        {CRect(150, -150, 1950, -2820), 2100, 500, 29, 49, 19, CRect(151, -180, 1891, -2732)},  // stored 500
        {CRect(150, -150, 150, -150), 2100, 100, 1, 2, 1, CRect(119, -105, 179, -193)},          // no area
    };
    for (const Case& c : cases) {
        g_PrintOptions[0] = (uint32_t(c.zoom) << 16) | 0xBFFF;
        BlockLayout layout;
        layout.CalcPageGeometry(c.area, c.paperWidth);
        EXPECT_EQ(layout.GetUnit(), c.u) << c.zoom << " " << c.area.bottom;
        EXPECT_EQ(layout.GetTextHeight(), c.t);
        EXPECT_EQ(layout.GetCellMargin(), c.m);
        EXPECT_EQ(layout.GetHalfUnit(), c.u / 2);
        EXPECT_EQ(layout.GetFrame(), c.frame) << c.zoom << " " << c.area.bottom;
    }
}

TEST_F(PrintBase, TallAndNarrowPapersKeepTheFrameOnTheSheet)
{
    g_PrintOptions[0] = kZoom100 | 0xBFFF;
    for (const int paper : {5, 19, 20, 27, 37, 14, 41}) {
        int w = 0;
        int h = 0;
        PaperSize(paper, &w, &h);
        BlockLayout layout;
        layout.CalcPageGeometry(PrintableAreaOf(paper, g_PaperMargins), w);
        const CRect frame = layout.GetFrame();
        // The border stands one unit outside the frame at the left and the right.
        EXPECT_GE(frame.left - layout.GetUnit(), 0) << paper;
        EXPECT_LE(frame.right + layout.GetUnit(), w) << paper;
        // The sheet runs from y = 0 down to -h, so the frame's top may not exceed 0 nor its bottom
        // fall below -h.
        EXPECT_LE(frame.top, 0) << paper;
        EXPECT_GE(frame.bottom, -h) << paper;
    }
}

TEST_F(PrintBase, BlocksBecomePagesByOption)
{
    struct Case {
        uint32_t options;
        QStringList pages;
    };
    // 0x2 alone yields the two data sheet pages; adding 0x400 and 0x1 puts the cover and the chart
    // before them, four pages in all.
    const Case cases[] = {
        {0x0400 | 0x1 | 0x2, {QStringLiteral("portada"), QStringLiteral("grafico"), QStringLiteral("datos 1"),
                              QStringLiteral("datos 2")}},
        {0x2, {QStringLiteral("datos 1"), QStringLiteral("datos 2")}},
        {0x0, {}},
        {0x4, {}},   // contents need texts that logged titles
    };
    for (const Case& c : cases) {
        g_PrintOptions[0] = kZoom100 | c.options;
        Printer300 printer;
        CPrintInfo info;
        BlockLayout layout;
        layout.BuildPages(&info, &printer.dc);
        ASSERT_EQ(layout.GetPages()->GetPageCount(), c.pages.size()) << c.options;
        EXPECT_EQ(info.GetMaxPage(), unsigned(c.pages.size()));
        for (int n = 0; n < c.pages.size(); ++n)
            EXPECT_EQ(PageText(layout.GetPages()->GetPage(n)), c.pages[n]);
        EXPECT_TRUE(info.m_bContinuePrinting);
    }
}

TEST_F(PrintBase, APageThatCannotBeRecordedEndsTheJobWithNothing)
{
    // 0x403 turns on all three blocks, so the cover and chart pages come first and the failure on
    // the data sheet must discard them as well.
    g_PrintOptions[0] = kZoom100 | 0x403;
    Printer300 printer;
    CPrintInfo info;
    BlockLayout layout;
    layout.beginTwice = true;
    ScriptedModal modal;
    modal.Then(IDOK);
    layout.BuildPages(&info, &printer.dc);
    EXPECT_EQ(layout.GetPages()->GetPageCount(), 0);
    EXPECT_EQ(info.GetMaxPage(), 0u);
    EXPECT_FALSE(info.m_bContinuePrinting);
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_TRUE(modal.Asked()[0].text.contains(QStringLiteral("no se ha impreso nada")));
}

TEST_F(PrintBase, PageNumbersFromPageTwoAboveTheFrame)
{
    g_PrintOptions[0] = kZoom100;
    Printer300 printer;
    CPrintInfo info;
    BlockLayout layout;
    // With no block flag set this records no page, but it still works out the frame that the page
    // number is placed by.
    layout.BuildPages(&info, &printer.dc);
    for (const int page : {0, 1, 2, 12}) {
        CMetaFileDC dc;
        dc.SetAttribDC(&printer.dc);
        dc.Create();
        dc.SetMapMode(MM_LOMETRIC);
        layout.DrawPageNumber(page, &dc);
        const CMetaFile file = dc.Close();
        const QString text = PageText(file);
        EXPECT_EQ(text, page >= 2 ? QStringLiteral("- %1 -").arg(page) : QString()) << page;
        for (const MetaRecord& r : file.Records()) {
            if (r.op == MetaOp::TextOut) {
                EXPECT_GT(r.args.at(1), layout.GetFrame().top);
            }
        }
    }
}

TEST_F(PrintBase, ColoursAndCoordinates)
{
    Printer300 printer;
    CPrintInfo info;
    // With 0x10 set, the colour comes out as 0, black, and the grid's monochrome flag turns on;
    // without it 0x3366CC passes unchanged.
    for (const uint32_t options : {0x0u, 0x10u}) {
        g_PrintOptions[0] = kZoom100 | options;
        BlockLayout layout;
        layout.BuildPages(&info, &printer.dc);
        EXPECT_EQ(layout.GetPrintColor(0x3366CC), options ? 0u : 0x3366CCu);
        EXPECT_EQ(g_bPrintMonochromeGrid, options ? 1 : 0);
    }
    // Angles are in arc seconds. The 59 seconds over 3°42' are cut off, not rounded up, and the
    // hemisphere comes from the sign before that cut: -1 prints as 0°0' yet still S, while 0
    // counts as E.
    EXPECT_EQ(CPrint::FormatLongitude(-(3 * 3600 + 42 * 60 + 59)), QString::fromUtf8("Longitud: 3°42' O"));
    EXPECT_EQ(CPrint::FormatLongitude(0), QString::fromUtf8("Longitud: 0°0' E"));
    EXPECT_EQ(CPrint::FormatLatitude(40 * 3600 + 25 * 60), QString::fromUtf8("Latitud: 40°25' N"));
    EXPECT_EQ(CPrint::FormatLatitude(-1), QString::fromUtf8("Latitud: 0°0' S"));
}

TEST_F(PrintBase, CountBarIsDrawnWithCellLines)
{
    g_PrintOptions[0] = kZoom100;
    BlockLayout layout;
    CAdvancedGridCtrl grid(nullptr);
    grid.SetCols(6);
    grid.SetRows(39);
    // A count of 3 takes rows 37 up to 35, the closing format lands in row 37 - 3 = 34, and the
    // figure goes below in row 38. No device context is needed, since only cell formats and texts
    // are read.
    layout.DrawCountBar(grid, 1, 3, 7);
    EXPECT_EQ(grid.GetCellFormatAt(1, 37), 0x1211u);
    EXPECT_EQ(grid.GetCellFormatAt(2, 37), 0x1411u);
    EXPECT_EQ(grid.GetCellFormatAt(3, 37), 0x20011u);
    EXPECT_EQ(grid.GetCellFormatAt(1, 35), 0x211u);
    EXPECT_EQ(grid.GetCellFormatAt(1, 34), 0x21011u);
    EXPECT_EQ(grid.GetCellFormatAt(3, 34), 0x20C11u);
    EXPECT_EQ(grid.GetCellText(2, 38), QStringLiteral("7"));
    EXPECT_EQ(grid.GetCellFormatAt(2, 38), 0x22u);

    CAdvancedGridCtrl empty(nullptr);
    empty.SetCols(6);
    empty.SetRows(39);
    // The 0x800 set beforehand must survive: 0x811 becomes 0x21811, so the bar adds its bits to
    // the format. With a count of 0 the closing row is row 37 itself, and the figure is 0 although
    // 7 was passed.
    empty.SetCurrentCell(1, 37);
    empty.SetCellFormat(0x811);
    layout.DrawCountBar(empty, 1, 0, 7);
    EXPECT_EQ(empty.GetCellFormatAt(1, 37), 0x21811u);
    EXPECT_EQ(empty.GetCellFormatAt(3, 37), 0x20811u);
    EXPECT_EQ(empty.GetCellText(2, 38), QStringLiteral("0"));
}

TEST(PrintLayouts, KindsWithoutALayoutHaveNone)
{
    EXPECT_FALSE(HasPrintLayout(0));
    EXPECT_EQ(CreatePrintLayout(0), nullptr);
    RegisterPrintLayout(3, [] { return std::make_unique<BlockLayout>(); });
    EXPECT_TRUE(HasPrintLayout(3));
    EXPECT_NE(CreatePrintLayout(3), nullptr);
    // An empty function takes kind 3 out of the registry again, so BlockLayout is not left behind
    // for later tests.
    RegisterPrintLayout(3, {});
    EXPECT_FALSE(HasPrintLayout(3));
}
