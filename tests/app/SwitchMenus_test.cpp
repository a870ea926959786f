// The switches inside the running program: the chart menu's items reach the active chart by
// their numbers, and the selection bar's drop-down arrows open the group menu.
#include "RunningApp.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/ShellIds.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ToolBar.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

class SwitchMenus : public RunningAppFixture
{
protected:
    void SetUp() override
    {
        const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
        ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
        StartApp({chart});
        ASSERT_TRUE(m_started);
        ASSERT_NE(Doc(), nullptr);
    }


};

} // namespace

TEST_F(SwitchMenus, MenuItemsReachTheActiveChart)
{
    CKVPlanet* sun = Doc()->GetObjects()->GetCalc()->GetPlanet(0);
    ASSERT_TRUE(sun->IsVisible());
    EXPECT_TRUE(Frame()->SendCommand(ID_BODY_FIRST));
    EXPECT_FALSE(sun->IsVisible());
    EXPECT_TRUE(Frame()->SendCommand(ID_HOUSE_SYSTEM_FIRST + 2));
    EXPECT_EQ(Doc()->GetObjects()->GetHouseSystem(), 'R');
    EXPECT_TRUE(Doc()->GetTitle().contains(QStringLiteral("Regiomontanus"))) << Doc()->GetTitle().toStdString();
}

TEST_F(SwitchMenus, DropDownArrowsOfTheRingAndOrbButtonsOpenTheGroupMenu)
{
    QStringList offered;
    int runs = 0;
    ModalHook::Scope answers([&](const ModalRequest& request) {
        ++runs;
        offered = request.items;
        return ModalAnswer::Choose(QStringLiteral("&Uranianos"));
    });
    for (UINT button : {ID_RING_MENU, ID_ORBS_ASPECTS, ID_CUSP_ORB_BUTTON, ID_RING_INNER, ID_RING_OUTER, ID_BODY_FIRST}) {
        SCOPED_TRACE(button);
        const int before = runs;
        g_SelectionBarMode = int(shell::ID_BAR_ASPECTS);
        NMTOOLBAR info{shell::IDW_SELECTIONBAR, button, QRect(10, 2, 24, 22)};
        LRESULT result = 1;
        Frame()->OnNotify(shell::IDW_SELECTIONBAR, TBN_DROPDOWN, &info, &result);
        EXPECT_EQ(result, 0);
        if (button == ID_BODY_FIRST) {
            EXPECT_EQ(runs, before) << "a body button has no group menu";
            continue;
        }
        ASSERT_EQ(runs, before + 1);
        EXPECT_EQ(offered.size(), 6);
        EXPECT_EQ(g_SelectionBarMode, int(shell::ID_BAR_URANIAN)) << "the choice went to the main frame";
    }
}
