// The forecast diagrams' printouts: the line diagram's grid and curves, and the aspect diagram's
// rows over pages with the chart header on each, drawn in printer pixels.
#include "PrintFixture.h"
#include "model/ChartFixture.h"
#include "model/KVPersonInfo.h"
#include "model/KVPrognose.h"
#include "model/KVPrognoseInfo.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/SymbolFont.h"
#include "print/PrintConstants.h"
#include "print/PrintDocument.h"
#include "print/PrintObject.h"
#include "print/PrintPrognoseDiagram.h"
#include "print/PrintPrognoseList.h"
#include "print/PrintSettings.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace fixture;

namespace {

const COleDateTime kStart(2020, 1, 1, 0, 0, 0);

class DiagramPrint : public ReferencePrintTest
{
protected:
    void Forecast(int kind, int mode, double days)
    {
        CKVPrognoseInfo& info = model->GetInfo()->GetPrognoseInfo();
        for (int body = 0; body < 10; ++body)
            info.SetFlag(mode, body, 1);
        info.SetMode(mode);
        info.SetStart(kStart);
        info.SetEnd(kStart + COleDateTimeSpan(days));
        info.SetDate(kStart);
        ASSERT_EQ(model->ShowChart(kind), 1);
    }
    template <typename Layout>
    std::unique_ptr<Layout> Print(uint32_t options)
    {
        g_PrintOptions[0] = (100u << 16) | options;
        document = std::make_unique<ChartPrintDocument>(model.get());
        auto layout = std::make_unique<Layout>();
        layout->SetDocument(document.get());
        CPrintInfo info;
        layout->BuildPages(&info, &printer.dc);
        return layout;
    }
    static QString Text(const CPrint& layout, int page) { return PageText(layout.GetPages()->GetPage(page)); }
    // Vertical lines of a page drawn in printer pixels: MoveTo and LineTo at one x.
    static int VerticalLines(const CMetaFile& page, int top, int bottom)
    {
        int lines = 0;
        CPoint at;
        for (const MetaRecord& r : page.Records()) {
            if (r.op == MetaOp::MoveTo)
                at = CPoint(r.args.at(0), r.args.at(1));
            if (r.op == MetaOp::LineTo) {
                const CPoint to(r.args.at(0), r.args.at(1));
                if (to.x == at.x && std::min(to.y, at.y) == top && std::max(to.y, at.y) == bottom)
                    ++lines;
                at = to;
            }
        }
        return lines;
    }

    std::unique_ptr<ChartPrintDocument> document;
};

// What a page draws in printer pixels: the boxes of its texts, measured on the printer, and its
// lines as the bands their pens cover.
struct PixelPage {
    struct Text {
        CRect box;
        QString text;
    };
    std::vector<Text> texts;
    std::vector<CRect> lines;
};

PixelPage ScanPixels(const CMetaFile& page, CDC& printer)
{
    PixelPage scan;
    bool pixels = false;
    int penWidth = 1;
    CPoint at;
    std::shared_ptr<const FontData> font;
    for (const MetaRecord& r : page.Records()) {
        switch (r.op) {
        case MetaOp::SetMapMode: pixels = r.args.at(0) == MM_TEXT; break;
        case MetaOp::SelectPen: penWidth = std::max(1, r.pen ? r.pen->width : 1); break;
        case MetaOp::SelectFont: font = r.font; break;
        case MetaOp::MoveTo: at = CPoint(r.args.at(0), r.args.at(1)); break;
        case MetaOp::LineTo: {
            const CPoint to(r.args.at(0), r.args.at(1));
            if (pixels) {
                CRect band(std::min(at.x, to.x), std::min(at.y, to.y), std::max(at.x, to.x), std::max(at.y, to.y));
                // Flat caps: a pen widens a line across its run, not at its ends.
                if (at.x == to.x)
                    band.InflateRect(penWidth / 2, 0);
                else
                    band.InflateRect(0, penWidth / 2);
                scan.lines.push_back(band);
            }
            at = to;
            break;
        }
        case MetaOp::TextOut:
            if (pixels && font) {
                CFont face;
                face.CreateFontIndirect(&font->lf);
                const int saved = printer.SaveDC();
                printer.SetMapMode(MM_TEXT);
                printer.SelectObject(&face);
                const CSize size = printer.GetTextExtent(r.text);
                printer.RestoreDC(saved);
                const CPoint p(r.args.at(0), r.args.at(1));
                scan.texts.push_back({CRect(p, CSize(size.cx, size.cy)), r.text});
            }
            break;
        default: break;
        }
    }
    return scan;
}

bool Meet(const CRect& a, const CRect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

// The line diagram: ten divisions from ten days on, the days below; curves and labels of the
// shown moving bodies; a period of no length draws the grid with one division and no curves.
TEST_F(DiagramPrint, LineDiagramGridCurvesAndLabels)
{
    struct Case {
        int mode;
        double days;
        int lines;
    } cases[] = {{kForecastWeek, 7, 8}, {kForecastMonth, 30, 11}, {kForecastUser, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        Forecast(8, c.mode, c.days);
        auto layout = Print<CPrintPrognoseDiagram>(print::kOptChartPage | print::kOptChartData);
        ASSERT_EQ(layout->GetPages()->GetPageCount(), 1);
        const int u = layout->GetUnit();
        const CRect frame = layout->GetFrame();
        CRect rect(frame.left + 2 * u, frame.top - 6 * u, frame.left + 58 * u, frame.top - 67 * u);
        printer.dc.SetMapMode(MM_LOMETRIC);
        printer.dc.LPtoDP(&rect);
        printer.dc.SetMapMode(MM_TEXT);
        rect.NormalizeRect();
        EXPECT_EQ(VerticalLines(layout->GetPages()->GetPage(0), rect.top, rect.bottom), c.lines);
        const QString text = Text(*layout, 0);
        EXPECT_TRUE(text.contains(QStringLiteral("Desde ")));
        EXPECT_TRUE(text.contains(QStringLiteral("Tránsitos")));
        int labels = 0;
        for (const CRect& label : layout->Labels())
            labels += label.IsRectEmpty() ? 0 : 1;
        if (c.days > 0) {
            EXPECT_GE(labels, 10);
            // Placed labels stay between the plot's lines and never overlap.
            for (const CRect& label : layout->Labels()) {
                if (!label.IsRectEmpty()) {
                    EXPECT_GE(label.top, rect.top);
                    EXPECT_LE(label.bottom, rect.bottom);
                }
            }
            for (int i = 0; i < kBodyCount; ++i)
                for (int j = i + 1; j < kBodyCount; ++j) {
                    CRect common;
                    EXPECT_FALSE(common.IntersectRect(layout->Labels()[std::size_t(i)], layout->Labels()[std::size_t(j)]))
                        << i << ' ' << j;
                }
        } else {
            EXPECT_EQ(labels, 0);
        }
    }
}

// The aspect diagram over pages: a page begins with the row that did not fit, a row taller than
// the diagram stands alone on its page, and with the chart data bit every page has the header.
TEST_F(DiagramPrint, AspectDiagramRowsRunOverPages)
{
    Forecast(9, kForecastMonth, 30);
    auto layout = Print<CPrintPrognoseList>(0);
    layout->TakePeriod();
    auto& rows = layout->Rows();
    rows.assign(kBodyCount, {});
    CPrognoseLineElement bar;
    bar.start = kStart + COleDateTimeSpan(2.0);
    bar.end = kStart + COleDateTimeSpan(40.0);   // past the period: cut at the edge
    bar.aspectType = 0;
    bar.natalBody = 1;
    rows[0] = {CPrognoseLine{bar}};
    rows[1].assign(200, CPrognoseLine{bar});   // taller than the diagram
    rows[2] = {CPrognoseLine{bar}, CPrognoseLine{bar}};
    const CRect rect(100, 100, 2100, 2000);
    std::vector<int> starts;
    bool done = false;
    int row = 0;
    for (int page = 0; page < 5 && !done; ++page) {
        starts.push_back(row);
        CMetaFileDC dc;
        dc.SetAttribDC(&printer.dc);
        dc.Create();
        layout->DrawPlanetRows(&dc, rect, done, row);
        for (const MetaRecord& r : dc.Records()) {
            if (r.op == MetaOp::LineTo) {
                EXPECT_LE(r.args.at(0), rect.right);
            }
        }
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(starts, (std::vector<int>{0, 1, 2}));

    // The real rows: every page of the diagram carries the header with bit 0x4000.
    Forecast(9, kForecastUser, 365);
    auto year = Print<CPrintPrognoseList>(print::kOptChartPage | print::kOptChartData);
    const int pages = year->GetPages()->GetPageCount();
    ASSERT_GE(pages, 2);
    for (int n = 0; n < pages; ++n)
        EXPECT_TRUE(Text(*year, n).contains(QStringLiteral("Tránsitos para"))) << n;
}

// The labels of short periods on every page of the aspect diagram: none covers another, no day
// line, bar or separator runs through one, and none leaves the diagram.
TEST_F(DiagramPrint, AspectDiagramLabelsStandClear)
{
    struct Case {
        int mode;
        double days;
    } cases[] = {{kForecastWeek, 7}, {kForecastMonth, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        Forecast(9, c.mode, c.days);
        for (int body = 0; body < 10; ++body)
            model->GetInfo()->GetPrognoseInfo().SetFlag(c.mode, body, 1);
        auto layout = Print<CPrintPrognoseList>(print::kOptChartPage);
        const int u = layout->GetUnit();
        const CRect frame = layout->GetFrame();
        CRect rect(frame.left + 2 * u, frame.top - 7 * u, frame.left + 58 * u, frame.top - 67 * u);
        printer.dc.SetMapMode(MM_LOMETRIC);
        printer.dc.LPtoDP(&rect);
        printer.dc.SetMapMode(MM_TEXT);
        rect.NormalizeRect();
        int labels = 0;
        for (int n = 0; n < layout->GetPages()->GetPageCount(); ++n) {
            SCOPED_TRACE(n);
            const PixelPage page = ScanPixels(layout->GetPages()->GetPage(n), printer.dc);
            std::vector<CRect> boxes;
            for (const PixelPage::Text& text : page.texts)
                // The moving bodies' glyphs stand left of the diagram, the caption above it.
                if (text.box.left >= rect.left && text.box.top >= rect.top)
                    boxes.push_back(text.box);
            labels += int(boxes.size());
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const CRect& box = boxes[i];
                EXPECT_TRUE(box.left > rect.left && box.right < rect.right && box.bottom < rect.bottom)
                    << box.left << ',' << box.top << ' ' << box.right << ',' << box.bottom;
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(Meet(box, boxes[j])) << i << ' ' << j;
                for (const CRect& line : page.lines)
                    EXPECT_FALSE(Meet(box, line)) << i << " crossed by " << line.left << ',' << line.top << ' '
                                                  << line.right << ',' << line.bottom;
            }
        }
        EXPECT_GT(labels, 20);
    }
}
