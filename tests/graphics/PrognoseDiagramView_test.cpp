#include "graphics/ListPrognoseView.h"
#include "graphics/PrognoseDiagramView.h"

#include "ViewFixture.h"
#include "model/ChartFixture.h"
#include "model/ElementCode.h"
#include "model/KVPlanet.h"

#include <gtest/gtest.h>

using Diagram = CPrognoseDiagramView;

namespace {

struct RecordingHost : IForecastViewHost {
    std::vector<std::string> calls;
    std::vector<uint32_t> selected;
    QString status;
    void SetStatusText(const QString& text) override { status = text; }
    void SetSelectedElement(uint32_t code) override { selected.push_back(code); }
    void RefreshDataPage(int) override { calls.push_back("page"); }
    void RecalculateChart() override { calls.push_back("recalc"); }
    void ShowTimeBarMoment(const COleDateTime&) override { calls.push_back("timebar"); }
    void FillPeriodDays() override { calls.push_back("days"); }
};

Diagram::Geometry Plot(int w, int h, double days, double step)
{
    Diagram::Geometry g;
    g.w = w;
    g.h = h;
    g.start = COleDateTime(2020, 1, 1, 0, 0, 0).m_dt;
    g.end = g.start + days;
    g.step = step;
    return g;
}

} // namespace

TEST(PrognoseDiagramView, GeometryOfThePlot)
{
    const auto week = Plot(450, 410, 7, 1.0 / 24);
    EXPECT_EQ(week.Steps(), 168);
    EXPECT_EQ(Diagram::GridIntervals(week.Days()), 7);
    EXPECT_EQ(Diagram::GridIntervals(Plot(450, 410, 90, 1).Days()), 12);
    EXPECT_DOUBLE_EQ(week.XOfStep(0), 25.0);
    EXPECT_DOUBLE_EQ(week.XOfStep(168), 425.0);
    EXPECT_DOUBLE_EQ(week.YOfAngle(0), 385.0);
    EXPECT_DOUBLE_EQ(week.YOfAngle(360), 25.0);
    EXPECT_DOUBLE_EQ(week.YOfAngle(90), 295.0);
    // Left of the plot the first day; in the last day's column the last day.
    EXPECT_EQ(week.DayUnder(3).m_dt, week.start);
    EXPECT_EQ(week.DayUnder(424).m_dt, week.start + 6);
    // A period shorter than one day has only its first day.
    EXPECT_EQ(Plot(450, 410, 0.5, 1.0 / 24).DayUnder(300).m_dt, week.start);
}

// A label keeps inside the plot: one at the bottom line stands above it, off the period line
// beneath; one at the top line stands below it.
TEST(PrognoseDiagramView, LabelsStayBetweenThePlotLines)
{
    Diagram::Geometry g;
    g.w = 400;
    g.h = 300;
    const int bottom = g.h - Diagram::kMargin;
    EXPECT_EQ(Diagram::LabelBox(CPoint(60, bottom), CSize(30, 16), g), CRect(60, bottom - 16, 90, bottom));
    EXPECT_EQ(Diagram::LabelBox(CPoint(60, Diagram::kMargin - 3), CSize(30, 16), g).top, Diagram::kMargin);
    EXPECT_EQ(Diagram::LabelBox(CPoint(60, 100), CSize(30, 16), g), CRect(60, 100, 90, 116));
}

class ForecastViewTest : public fixture::ChartTest {
protected:
    void Show(int kind)
    {
        Cast(fixture::kCharts[0]);
        SetRecord(model->GetPersonInfo()->GetCurrentTimePlace(), fixture::kCharts[0]);
        CKVPrognoseInfo& info = model->GetInfo()->GetPrognoseInfo();
        info.SetMode(kForecastWeek);
        info.SetStart(kJan1);
        info.SetEnd(kJan1 + COleDateTimeSpan(7.0));
        info.SetDate(kJan1 + COleDateTimeSpan(2.0));
        ASSERT_EQ(model->ShowChart(kind), 1);
    }
    const COleDateTime kJan1{2020, 1, 1, 0, 0, 0};
    RecordingHost host;
};

TEST_F(ForecastViewTest, DiagramRebuildsItsRecordsOnlyWhenTheGeometryChanges)
{
    Show(8);
    Diagram view(model.get(), &host);
    view.SetClientOverride(CRect(0, 0, 800, 500));
    Recording rec;
    view.Paint(&rec.dc);
    const auto first = view.Records();
    ASSERT_FALSE(first.empty());
    int bodies = 0;
    for (int i = 0; i < kBodyCount; ++i)
        bodies += model->GetCalc()->GetPlanet2(i)->IsVisible() ? 1 : 0;
    // 168 steps per shown body, a few more where a curve wraps.
    EXPECT_GE(int(first.size()), 168 * bodies);
    EXPECT_LT(int(first.size()), 168 * bodies + 20);
    for (const auto& r : first)
        EXPECT_LT(r.step, 168);

    // A body switched off keeps its records until the geometry changes.
    int off = 0;
    while (!model->GetCalc()->GetPlanet2(off)->IsVisible())
        ++off;
    *model->GetCalc()->GetPlanet2(off)->GetVisibleRef() = 0;
    view.Paint(&rec.dc);
    EXPECT_EQ(view.Records().size(), first.size());
    view.SetClientOverride(CRect(0, 0, 600, 500));
    view.Paint(&rec.dc);
    EXPECT_LT(view.Records().size(), first.size());
    EXPECT_GE(int(view.Records().size()), 168 * (bodies - 1));

    // Hovering a segment names the body; a click there selects it and sets the day.
    const auto& record = view.Records()[200];
    const QPoint inside(record.rect.left + 2, record.rect.top + 2);
    view.OnMouseMove(0, inside);
    EXPECT_GE(view.HotRecord(), 0);
    EXPECT_TRUE(host.status.contains(" - ")) << host.status.toStdString();
    view.OnLButtonDown(0, inside);
    ASSERT_FALSE(host.selected.empty());
    EXPECT_EQ(KeyIndex(host.selected.back()), ElementKind::Body2);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"page", "recalc", "days"}));

    // Left of the plot: the period's first day, nothing selected.
    host.calls.clear();
    host.selected.clear();
    view.OnLButtonDown(0, QPoint(2, 2));
    EXPECT_TRUE(host.selected.empty());
    EXPECT_EQ(model->GetPersonInfo()->GetSecondTimePlace().GetDateTime().m_dt, kJan1.m_dt);
}

TEST_F(ForecastViewTest, ListPaintsEveryPeriodInsideTheAxis)
{
    Show(9);
    CListPrognoseView view(model.get(), &host);
    view.SetClientOverride(CRect(0, 0, 700, 400));
    view.Refresh();
    int count = 0;
    for (const auto& row : view.Rows())
        for (const auto& line : row)
            count += int(line.size());
    ASSERT_GT(count, 0);
    EXPECT_EQ(view.GetScrollMax(), view.GetContentHeight());

    Recording rec;
    view.Paint(&rec.dc);
    for (const auto& row : view.Rows())
        for (const auto& line : row)
            for (const auto& e : line) {
                EXPECT_LE(e.start, e.end);   // open periods were closed at the axis end
                EXPECT_GE(e.rect.left, 30);
                EXPECT_LE(e.rect.right, 701);
            }
    // The header names the period.
    bool header = false;
    for (const MetaRecord& r : rec.dc.Records())
        header = header || (r.op == MetaOp::TextOut && r.text.startsWith(QString::fromUtf8("Desde "))
                            && r.text.contains(kJan1.Format(VAR_DATEVALUEONLY)) && !r.text.contains(QLatin1Char('%')));
    EXPECT_TRUE(header);
}

// A period that begins just before the axis end has its label end on the pane's right edge: no
// glyph of a label is cut there.
TEST_F(ForecastViewTest, ListLabelsEndInsideThePane)
{
    Show(9);
    CListPrognoseView view(model.get(), &host);
    view.SetClientOverride(CRect(0, 0, 700, 400));
    view.Refresh();
    auto* forecast = dynamic_cast<CKVPrognose*>(model->GetCalc());
    ASSERT_NE(forecast, nullptr);
    CKVPrognose::CKVAspectList late;
    late.from = kJan1 + COleDateTimeSpan(6.99);
    late.to = kJan1 + COleDateTimeSpan(7.0);
    late.transitBody = 2;
    late.natalBody = 0;
    late.type = 2;
    forecast->m_AspectList.push_back(late);

    Recording rec;
    view.Paint(&rec.dc);
    std::shared_ptr<const FontData> font;
    int glyphs = 0;
    for (const MetaRecord& r : rec.dc.Records()) {
        if (r.op == MetaOp::SelectFont)
            font = r.font;
        if (r.op != MetaOp::TextOut || !font || font->lf.FaceName() == QStringLiteral("Arial"))
            continue;
        CFont face;
        face.CreateFontIndirect(&font->lf);
        CFont* old = rec.attrib.SelectObject(&face);
        EXPECT_LE(r.args[0] + rec.attrib.GetTextExtent(r.text).cx, 700) << "at " << r.args[0];
        rec.attrib.SelectObject(old);
        ++glyphs;
    }
    EXPECT_GT(glyphs, 3);
}
