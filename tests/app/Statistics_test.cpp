// The statistics bar in the running program: its three views, their refresh by the chart's
// commands, a search over the known charts and the person list the frame keeps.
#include "RunningApp.h"

#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "model/Globals.h"
#include "model/KVAspectLayout.h"
#include "model/KVLayout.h"
#include "model/KVObjects.h"
#include "panels/StatistikAspekt.h"
#include "panels/StatistikHouse.h"

#include <QTabWidget>

namespace {

class StatisticsBar : public RunningAppFixture
{
protected:
    CStatistikZodiak* Signs() const { return dynamic_cast<CStatistikZodiak*>(Frame()->GetStatisticsView(0)); }
    CStatistikHouse* Houses() const { return dynamic_cast<CStatistikHouse*>(Frame()->GetStatisticsView(1)); }
    CStatistikAspekt* Aspects() const { return dynamic_cast<CStatistikAspekt*>(Frame()->GetStatisticsView(2)); }
};

}  // namespace

TEST_F(StatisticsBar, TheChartsCommandsRefillTheViewsAndASearchFillsTheFramesList)
{
    StartOnChart();
    ASSERT_NE(Signs(), nullptr);
    ASSERT_NE(Houses(), nullptr);
    ASSERT_NE(Aspects(), nullptr);
    auto* tabs = Frame()->m_wndStatisticsBar.GetWidget()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Zodiaco"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Casas"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Aspectos"));
    EXPECT_EQ(tabs->currentIndex(), 0);

    EXPECT_EQ(Aspects()->GetBodyAList().GetCount(), 0);
    ASSERT_TRUE(Frame()->SendCommand(ID_STATISTICS));
    ASSERT_TRUE(ChartShell().IsStatisticsBarVisible());
    EXPECT_GT(Aspects()->GetBodyAList().GetCount(), 0);
    EXPECT_GT(Houses()->GetGrid().GetCount(), 1);

    // An aspect type switched off in the chart leaves the list.
    const int types = Aspects()->GetAspectTypeList().GetCount();
    const auto first = UINT(Aspects()->GetAspectTypeList().GetItemData(0));
    ASSERT_TRUE(Frame()->SendCommand(ID_ASPECT_FIRST + first));
    EXPECT_EQ(Aspects()->GetAspectTypeList().GetCount(), types - 1);

    // No choice lists the one known chart, kept with its path.
    const QString path = Doc()->GetPathName();
    ASSERT_EQ(g_KnownChartFiles, QStringList{path});
    Houses()->OnNewSelection();
    Houses()->OnCalcular();
    EXPECT_EQ(Frame()->m_pPersonList->names, QStringList{QStringLiteral("López, Ana")});
    EXPECT_EQ(Frame()->m_pPersonList->paths, QStringList{path});
    tabs->setCurrentIndex(2);
    EXPECT_EQ(Aspects()->GetResultList().GetCount(), 1);

    // Hiding the bar empties the list.
    ASSERT_TRUE(Frame()->SendCommand(ID_STATISTICS));
    EXPECT_TRUE(Frame()->m_pPersonList->names.isEmpty());
    EXPECT_TRUE(Frame()->m_pPersonList->paths.isEmpty());
}
