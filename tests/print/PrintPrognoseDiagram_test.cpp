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
