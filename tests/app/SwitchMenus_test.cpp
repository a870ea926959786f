// The switches inside the running program: the chart menu's items reach the active chart by
// their numbers, and the selection bar's drop-down arrows open the group menu.
#include "RunningApp.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/ShellIds.h"
#include "controls/LumoMenu.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ToolBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>

namespace {

// Each test starts with the program running on a single chart that the fixture writes itself. A
// fatal failure in SetUp keeps the test body from running, so the tests use Doc() without checking
// it again.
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
    // The pointer is fetched once and read again after the command, so the command has to change
    // this same planet object.
    CKVPlanet* sun = Doc()->GetObjects()->GetCalc()->GetPlanet(0);
    ASSERT_TRUE(sun->IsVisible());
    // The offset from ID_BODY_FIRST is the planet's index, here 0. The command toggles, which is
    // why the planet must be visible beforehand.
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
    // The lambda holds references to offered and runs, so both are declared before the scope. It
    // gives the same answer to every request until the test ends.
    ModalHook::Scope answers([&](const ModalRequest& request) {
        ++runs;
        offered = request.items;
        return ModalAnswer::Choose(QStringLiteral("&Uranianos"));
    });
    for (UINT button : {ID_RING_MENU, ID_ORBS_ASPECTS, ID_CUSP_ORB_BUTTON, ID_RING_INNER, ID_RING_OUTER, ID_BODY_FIRST}) {
        SCOPED_TRACE(button);
        // The counter runs on across the buttons, so each round compares it with its own starting
        // value.
        const int before = runs;
        // Set back each round; otherwise the uranian mode left by the previous button would
        // satisfy the last check without any choice being made.
        g_SelectionBarMode = int(shell::ID_BAR_ASPECTS);
        NMTOOLBAR info{shell::IDW_SELECTIONBAR, button, QRect(10, 2, 24, 22)};
        // Starts at 1 so that the 0 expected below proves that OnNotify wrote the result.
        LRESULT result = 1;
        Frame()->OnNotify(shell::IDW_SELECTIONBAR, TBN_DROPDOWN, &info, &result);
        EXPECT_EQ(result, 0);
        // Leaves the round here because offered still holds the entries of an earlier button's
        // menu.
        if (button == ID_BODY_FIRST) {
            EXPECT_EQ(runs, before) << "a body button has no group menu";
            continue;
        }
        ASSERT_EQ(runs, before + 1);
        EXPECT_EQ(offered.size(), 6);
        EXPECT_EQ(g_SelectionBarMode, int(shell::ID_BAR_URANIAN)) << "the choice went to the main frame";
    }
}

// The arrows of the chart toolbar's chart-kind button and of the main toolbar's designer button,
// pressed with the mouse: the first offers the fifteen kinds with their pictures, the second
// the project list.
TEST_F(SwitchMenus, DropDownArrowsOfTheChartKindAndDesignerButtons)
{
    // Gives the first button of the bar with this control id, or null, which the caller asserts
    // against.
    auto arrowOf = [this](CToolBar& bar, UINT id) -> QToolButton* {
        for (QToolButton* button : bar.GetWidget()->findChildren<QToolButton*>())
            if (CWnd::ControlId(button) == id)
                return button;
        return nullptr;
    };
    struct Case
    {
        CToolBar* bar;
        UINT button;
        ModalKind kind;
    };
    const Case cases[] = {{&Frame()->m_wndChartBar, shell::ID_CHART_KIND_MENU, ModalKind::PopupMenu},
                          {&Frame()->m_wndMainBar, shell::ID_CHART_DESIGNER, ModalKind::Dialog}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QToolButton* button = arrowOf(*c.bar, c.button);
        ASSERT_NE(button, nullptr);
        std::vector<ModalRequest> runs;
        int pictured = 0;
        ModalHook::Scope answers([&](const ModalRequest& request) {
            runs.push_back(request);
            // The cast gives null for the designer's dialog, so pictured stays 0 there. Entries
            // without a record add nothing.
            if (auto* menu = dynamic_cast<LumoMenu*>(request.object)) {
                for (int i = 0; i < int(menu->actions().size()); ++i)
                    pictured += menu->Record(i) && menu->Record(i)->imageSource == int(shell::IDB_CHARTKINDBAR) ? 1 : 0;
            }
            // Only the popup gets a choice; the dialog takes the hook's unanswered result.
            if (request.kind == ModalKind::PopupMenu)
                return ModalAnswer::Choose(QStringLiteral("&Solar"));
            return ModalHook::Unanswered(request);
        });
        // Three pixels in from the right edge hits the arrow rather than the button's face: a
        // width of 40 gives x = 37. The hook is already in place, as the menu can run inside the
        // press.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
        // Fatal, because the checks below read runs[0].
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].kind, c.kind);
        if (c.kind == ModalKind::PopupMenu) {
            EXPECT_EQ(runs[0].items.size(), 15) << runs[0].items.join(u',').toStdString();
            EXPECT_EQ(pictured, 15);
            EXPECT_EQ(Doc()->GetObjects()->GetChartKind(), 1) << "the choice reached the chart";
        } else {
            EXPECT_EQ(runs[0].id, 170);
        }
    }
}
