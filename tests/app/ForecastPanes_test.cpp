// The forecast panes of the chart view: the aspect list for kind 9, the line diagram for kind 8,
// each over the wheel with id 700 and gone again when another kind shows.
#include "RunningApp.h"

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/OrvantaView.h"
#include "app/ShellIds.h"
#include "graphics/ListPrognoseView.h"
#include "graphics/PrognoseDiagramView.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"

#include "support/Settle.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

class ForecastPanes : public RunningAppFixture
{
protected:
    void Start() { StartOnChart(); }
    void Settle() { SettleFrame(); }
    COrvantaView* View() const { return ChartView(); }
};

int CountPeriods(const CListPrognoseView& list)
{
    int count = 0;
    for (const auto& row : list.Rows())
        for (const auto& line : row)
            count += int(line.size());
    return count;
}

} // namespace

TEST_F(ForecastPanes, KindCommandsSwapThePanesOverTheWheel)
{
    Start();
    ASSERT_NE(View(), nullptr);

    ASSERT_TRUE(Frame()->SendCommand(32709));
    Settle();
    ASSERT_EQ(Doc()->GetObjects()->GetChartKind(), 9);
    CListPrognoseView* list = View()->GetListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetDlgCtrlID(), shell::IDC_FORECAST_CHILD);
    EXPECT_EQ(list->GetWidget()->parentWidget(), View()->GetWidget());
    EXPECT_EQ(list->Rows().size(), 37u);
    const int periods = CountPeriods(*list);
    EXPECT_GT(periods, 0);

    // A click on the axis moves the second moment and recalculates; the list keeps its rows.
    list->SetClientOverride(CRect(0, 0, 630, 400));
    const COleDateTime before = Doc()->GetObjects()->GetPersonInfo()->GetSecondTimePlace().GetDateTime();
    list->OnLButtonUp(0, QPoint(330, 390));
    const COleDateTime after = Doc()->GetObjects()->GetPersonInfo()->GetSecondTimePlace().GetDateTime();
    EXPECT_NE(before.m_dt, after.m_dt);
    EXPECT_EQ(View()->GetListView(), list);
    EXPECT_EQ(CountPeriods(*list), periods);
    EXPECT_EQ(Doc()->GetSelectedElementCode(), 0xFFFFFFFFu);

    ASSERT_TRUE(Frame()->SendCommand(32708));
    Settle();
    EXPECT_EQ(View()->GetListView(), nullptr);
    ASSERT_NE(View()->GetDiagramView(), nullptr);
    EXPECT_EQ(View()->GetDiagramView()->GetDlgCtrlID(), shell::IDC_FORECAST_CHILD);

    ASSERT_TRUE(Frame()->SendCommand(32700));
    Settle();
    EXPECT_EQ(Doc()->GetObjects()->GetChartKind(), 0);
    EXPECT_EQ(View()->GetListView(), nullptr);
    EXPECT_EQ(View()->GetDiagramView(), nullptr);
}
