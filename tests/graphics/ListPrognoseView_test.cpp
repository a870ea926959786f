#include "graphics/ListPrognoseView.h"

#include "model/ElementCode.h"
#include "platform/gui/FrameworkIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FakeHost : IForecastViewHost {
    std::vector<std::string> calls;
    std::vector<uint32_t> selected;
    QString status;
    CListPrognoseView* view = nullptr;
    void SetStatusText(const QString& text) override { status = text; }
    void SetSelectedElement(uint32_t code) override { selected.push_back(code); }
    void RefreshDataPage(int flag) override { calls.push_back("page " + std::to_string(flag)); }
    // The composer refreshes the list after every recalculation.
    void RecalculateChart() override
    {
        calls.push_back("recalc");
        if (view)
            view->Refresh();
    }
    void ShowTimeBarMoment(const COleDateTime&) override { calls.push_back("timebar"); }
    void FillPeriodDays() override { calls.push_back("days"); }
};

CKVPrognose::CKVAspectList Entry(double from, double to, int transit, int natal = 0, int type = 0)
{
    CKVPrognose::CKVAspectList e;
    e.from = COleDateTime(from);
    e.to = COleDateTime(to);
    e.transitBody = transit;
    e.natalBody = natal;
    e.type = type;
    return e;
}

} // namespace

TEST(ListPrognoseView, ContentHeight)
{
    CListPrognoseView view;
    view.Rows() = BuildPrognoseLines({Entry(1, 2, 0), Entry(2, 3, 0), Entry(1, 2, 7)});
    // Row 0 has two lines, row 7 one; the empty rows take no space.
    EXPECT_EQ(view.GetContentHeight(), 50 + (40 + 5) + (20 + 5));
}

TEST(ListPrognoseView, ClickSelectsTheBarAndKeepsTheRows)
{
    FakeHost host;
    CListPrognoseView view(nullptr, &host);
    host.view = &view;
    view.SetClientOverride(CRect(0, 0, 400, 300));
    view.Rows() = BuildPrognoseLines({Entry(1, 2, 4, 9, 2)});
    view.Rows()[4][0][0].rect = CRect(50, 28, 120, 32);

    view.OnLButtonUp(0, QPoint(60, 30));
    // The recalculation's refresh was skipped: the rows survive it, and the next refresh runs.
    ASSERT_EQ(view.Rows().size(), 37u);
    EXPECT_EQ(view.Rows()[4].size(), 1u);
    EXPECT_FALSE(view.SkipsNextRefresh());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"recalc", "timebar", "days", "page 1"}));
    ASSERT_EQ(host.selected.size(), 2u);
    EXPECT_EQ(host.selected[0], 0xFFFFFFFFu);
    EXPECT_EQ(host.selected[1], MakeObjectKey(ElementKind::Aspect, 9, 2, 4 | kChart2BodyFlag));
    EXPECT_TRUE(view.IsHovering());

    // Empty axis space: the moment moves and the selection is cleared, nothing selected.
    host.calls.clear();
    host.selected.clear();
    view.OnLButtonUp(0, QPoint(300, 200));
    EXPECT_EQ(host.selected, (std::vector<uint32_t>{0xFFFFFFFFu}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"recalc", "timebar", "days"}));
}

TEST(ListPrognoseView, ScrollingStaysWithinTheContent)
{
    CListPrognoseView view;
    view.SetClientOverride(CRect(0, 0, 400, 100));
    std::vector<CKVPrognose::CKVAspectList> entries;
    for (int body = 0; body < 10; ++body)
        entries.push_back(Entry(1, 2, body));
    view.Rows() = BuildPrognoseLines(entries);
    view.Refresh();   // without a forecast kind the rows are emptied again
    EXPECT_EQ(view.GetScrollMax(), 50);

    view.Rows() = BuildPrognoseLines(entries);
    view.OnVScroll(SB_LINEUP, 0);
    EXPECT_EQ(view.GetScrollPos(), 0);
    view.OnVScroll(SB_THUMBTRACK, 1000);
    EXPECT_EQ(view.GetScrollPos(), 0);   // the stored range is still that of the empty list
}
