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
#include "panels/StatIds.h"
#include "panels/StatistikHouse.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"

#include <QImage>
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

// The aspect tab's three lists share its width in thirds: the bar is never so narrow that a
// body's or an aspect type's name is cut, every aspect type switched on.
TEST_F(StatisticsBar, TheAspectListsShowTheirNamesWhole)
{
    StartOnChart();
    CKVAspectLayout& aspects = Doc()->GetObjects()->GetActiveLayout().GetAspectLayout();
    for (int t = 0; t < kAspectTypeCount; ++t)
        *aspects.GetSwitchRef(t) = 1;
    ASSERT_TRUE(Frame()->SendCommand(ID_STATISTICS));
    auto* tabs = Frame()->m_wndStatisticsBar.GetWidget()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(2);
    Aspects()->UpdateLists();
    QWidget* view = Aspects()->GetWidget();
    ASSERT_TRUE(view->isVisible());
    ASSERT_GT(view->minimumWidth(), 0);
    EXPECT_GE(view->width(), view->minimumWidth()) << "the docked bar";
    view->resize(view->minimumWidth(), view->height());
    QImage probe(1, 1, QImage::Format_RGB32);
    CImageDC dc(probe);
    CFont label;
    StatDraw::SelectLabelFont(dc, label, StatIds::kNameHeight, FW_NORMAL);
    for (CStatChoiceList* list : {static_cast<CStatChoiceList*>(&Aspects()->GetBodyAList()),
                                  static_cast<CStatChoiceList*>(&Aspects()->GetAspectTypeList()),
                                  static_cast<CStatChoiceList*>(&Aspects()->GetBodyBList())}) {
        ASSERT_GT(list->GetCount(), 0);
        for (int row = 0; row < list->GetCount(); ++row)
            EXPECT_LE(StatIds::kNameX + dc.GetTextExtent(list->GetText(row)).cx, list->RowsRight())
                << list->GetText(row).toStdString();
    }
    dc.SelectStockObject(SYSTEM_FONT);
}
