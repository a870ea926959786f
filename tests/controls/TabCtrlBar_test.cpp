// The docking bars: sizing edge and tracker, caption and close button, tabs and their views.
#include "controls/ControlConstants.h"
#include "controls/TabCtrlBar.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"
#include "platform/gui/WindowStyles.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QTabWidget>
#include <QTest>

namespace {

// Notes each command id before the base class handles it, so a test can count what the frame was
// told whether or not the command was handled.
class Frame : public CFrameWnd
{
public:
    bool OnCommand(UINT id, int code) override
    {
        commands.push_back(id);
        return CFrameWnd::OnCommand(id, code);
    }
    std::vector<UINT> commands;
};

class TabCtrlBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame comes first because the bar is created as its child. A failed assertion here
        // keeps the test body from running.
        ASSERT_TRUE(frame.LoadFrame(901));
        frame.GetWidget()->resize(900, 700);
        ASSERT_TRUE(bar.Create(&frame, CSize(200, 200), 7005, QStringLiteral("Estadística"),
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT));
        frame.GetMainWindow()->addDockWidget(Qt::RightDockWidgetArea, bar.GetDock());
        frame.GetWidget()->show();
        // Runs the event loop so that showing and docking have taken effect before a test sets or
        // reads geometry.
        QTest::qWait(20);
    }

    // The bar's window at a size, as the frame's layout would make it.
    void SizeBar(int cx, int cy) { bar.GetBarWindow()->setGeometry(0, 0, cx, cy); }

    // Stops at the first view that cannot be added. The bar gets a function that makes the view,
    // not a finished view.
    bool AddViews(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (!bar.AddView(QStringLiteral("Vista %1").arg(i), [] { return new CView; }))
                return false;
        }
        return true;
    }

    // Members are destroyed in reverse order, so the bar goes before its frame and the frame
    // before the application.
    CWinApp app;
    Frame frame;
    CTabCtrlBar bar;
};

TEST_F(TabCtrlBarTest, DockedRightPlacesEdgeCaptionTabsAndViews)
{
    ASSERT_TRUE(AddViews(3));
    SizeBar(300, 500);
    EXPECT_EQ(bar.GetDockBarId(), AFX_IDW_DOCKBAR_RIGHT);
    // On a bar docked right, the sizing edge is the strip at its left, towards the middle of the
    // frame. CRect takes right and bottom coordinates, so this one is 5 wide, while the QRect
    // values below take width and height.
    EXPECT_EQ(bar.GetEdgeRect(), CRect(1, 1, 6, 499));
    EXPECT_EQ(bar.GetClientArea(), CRect(7, 2, 298, 494));
    EXPECT_EQ(bar.GetCloseButton().GetWidget()->geometry(), QRect(277, 5, 12, 12));
    EXPECT_TRUE(bar.GetCloseButton().GetWidget()->isVisible());
    EXPECT_EQ(bar.GetGripperRect(), CRect(4, 7, 271, 10));
    // The views sit 3 pixels inside the tab control at the left and top, and are 6 narrower and 27
    // lower: 283 - 6 = 277 and 471 - 27 = 444. The floating case keeps the same insets: 290 - 6 =
    // 284 and 493 - 27 = 466.
    EXPECT_EQ(bar.GetTabControl()->geometry(), QRect(5, 20, 283, 471));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bar.GetView(i)->GetWidget()->geometry(), QRect(8, 23, 277, 444));
    EXPECT_EQ(bar.GetTabControl()->tabPosition(), QTabWidget::South);

    // Floating: no edge, no caption, no close button; tabs and views by the floating rule.
    bar.GetDock()->setFloating(true);
    // A floating dock is a window with its own size, so the size is set again before its
    // rectangles are compared.
    SizeBar(300, 500);
    EXPECT_FALSE(bar.IsDocked());
    EXPECT_TRUE(bar.GetEdgeRect().IsRectEmpty());
    EXPECT_EQ(bar.GetClientArea(), CRect(0, 0, 300, 500));
    EXPECT_FALSE(bar.GetCloseButton().GetWidget()->isVisible());
    EXPECT_EQ(bar.GetTabControl()->geometry(), QRect(5, 5, 290, 493));
    EXPECT_EQ(bar.GetView(0)->GetWidget()->geometry(), QRect(8, 8, 284, 466));
}

TEST_F(TabCtrlBarTest, CaptionShowsTheWholeTitleWhereItFitsAndACutOneOtherwise)
{
    CTabCtrlBar designer;
    const QString title = QStringLiteral("Diseñador de carta");
    ASSERT_TRUE(designer.Create(&frame, CSize(200, 200), 7004, title, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT));
    frame.GetMainWindow()->addDockWidget(Qt::RightDockWidgetArea, designer.GetDock());
    ASSERT_TRUE(designer.AddView(title, [] { return new CView; }));
    // A view that needs 290 pixels widens the bar to hold it whole.
    designer.GetView(0)->GetWidget()->setMinimumWidth(290);
    // Takes the width from the view's minimum plus the side inset, and makes it the dock's minimum
    // too, so the layout cannot squeeze the view below what it needs.
    designer.FitToViews();
    EXPECT_EQ(designer.GetVertSize().cx, 290 + kTabBarSideViewInset);
    EXPECT_EQ(designer.GetDock()->minimumWidth(), 290 + kTabBarSideViewInset);

    struct Case
    {
        int width;
        bool whole;
    };
    for (const Case c : {Case{290 + kTabBarSideViewInset, true}, Case{120, false}}) {
        designer.GetBarWindow()->setGeometry(0, 0, c.width, 500);
        // Grabbing forces a paint at the new width, so the caption read next belongs to this case
        // and not to the one before.
        designer.GetClientWnd().GetWidget()->grab();
        const QString shown = designer.GetCaptionText();
        if (c.whole) {
            EXPECT_EQ(shown, title);
        } else {
            // A cut title ends in the single ellipsis character; without it, the rest must be the
            // unchanged start of the title.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(title.startsWith(shown.chopped(1))) << shown.toStdString();
        }
        // The title's box stays on the gripper lines, left of the close button.
        const CRect box = designer.GetCaptionRect();
        const CRect lines = designer.GetGripperRect();
        EXPECT_GE(box.left, lines.left) << c.width;
        EXPECT_LE(box.right, lines.right) << c.width;
    }
}

TEST_F(TabCtrlBarTest, OneViewAtATimeIsShownAndActive)
{
    ASSERT_TRUE(AddViews(3));
    CView* first = bar.GetView(0);
    CView* third = bar.GetView(2);
    EXPECT_EQ(bar.GetView(3), nullptr);
    EXPECT_EQ(bar.GetView(-1), nullptr);
    EXPECT_TRUE(first->IsWindowVisible());
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(bar.GetView(i)->IsWindowVisible());
        EXPECT_FALSE(bar.GetView(i)->IsWindowEnabled());
    }
    // The bar's active view and its visible one are separate things: after adding three, the last
    // is active in the bar while the first is shown and is the frame's active view.
    EXPECT_EQ(bar.GetActiveView(), third);
    EXPECT_EQ(frame.GetActiveView(), first);

    // The view is chosen by a test function, here one that accepts only the first view.
    bar.SetActiveView([first](CView* view) { return view == first; });
    EXPECT_EQ(bar.GetActiveView(), first);

    // Switching through the Qt tab control must reach the bar as well: it shows and enables the
    // new view, hides the old one, and brings the active views of bar and frame back together.
    bar.GetTabControl()->setCurrentIndex(2);
    EXPECT_FALSE(first->IsWindowVisible());
    EXPECT_TRUE(third->IsWindowVisible());
    EXPECT_TRUE(third->IsWindowEnabled());
    EXPECT_EQ(bar.GetActiveView(), third);
    EXPECT_EQ(frame.GetActiveView(), third);
    EXPECT_EQ(bar.GetActiveIndex(), 2);

    // The active tab again changes nothing.
    bar.ActivateTab(2);
    EXPECT_TRUE(third->IsWindowVisible());
    EXPECT_EQ(bar.GetActiveIndex(), 2);

    // A label longer than the field is cut at 31 characters.
    ASSERT_TRUE(bar.AddView(QString(40, QLatin1Char('x')), [] { return new CView; }));
    EXPECT_EQ(bar.GetTabControl()->tabText(3).size(), 31);
    // A function that returns null adds no tab, so the count stays at the four views added before.
    EXPECT_FALSE(bar.AddView(QStringLiteral("Nada"), [] { return nullptr; }));
    EXPECT_EQ(bar.GetTabCount(), 4);
}

TEST_F(TabCtrlBarTest, CloseButtonHidesTheBarAndTellsTheFrame)
{
    SizeBar(300, 500);
    QWidget* close = bar.GetCloseButton().GetWidget();
    EXPECT_EQ(close->toolTip(), QStringLiteral("Terminar"));
    // Point (6, 6) is the middle of the 12 x 12 button.
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_FALSE(bar.GetDock()->isVisible());
    EXPECT_EQ(std::count(frame.commands.begin(), frame.commands.end(), ID_BAR_CLOSED), 1);
}

TEST_F(TabCtrlBarTest, EdgeDragSetsTheThicknessWithinItsLimits)
{
    SizeBar(300, 500);
    QWidget* window = bar.GetBarWindow();
    struct Case
    {
        int moveTo;
        int expected;
    };
    // Docked right: dragging the left edge leftwards thickens the bar; never below 32.
    const Case cases[] = {{3 - 50, 350}, {3 + 290, 32}};
    // The new width is 300 less the distance moved to the right from the press at x 3. Moving to
    // -47 gives 350; moving to 293 would leave 10, so the lower limit of 32 applies. The size is
    // reset in each round because the cases start from 300.
    for (const Case& c : cases) {
        SizeBar(300, 500);
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(3, 250));
        ASSERT_TRUE(bar.IsTracking());
        QTest::mouseMove(window, QPoint(c.moveTo, 260));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(c.moveTo, 260));
        EXPECT_FALSE(bar.IsTracking());
        EXPECT_EQ(bar.GetVertSize().cx, c.expected) << c.moveTo;
    }

    // A lost capture ends the tracker without effect; a press off the edge starts nothing.
    SizeBar(300, 500);
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(3, 250));
    QTest::mouseMove(window, QPoint(-100, 250));
    // The drag to -100 would have made the bar 403 wide had the button been released; losing the
    // capture drops it and leaves 300.
    bar.OnCaptureChanged(nullptr);
    EXPECT_FALSE(bar.IsTracking());
    EXPECT_EQ(bar.GetVertSize().cx, 300);
    // At x 100 the press is far outside the edge strip, which covers x 1 to 5.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 250));
    EXPECT_FALSE(bar.IsTracking());
}

TEST_F(TabCtrlBarTest, ContextMenuOnlyWithAMenuId)
{
    SizeBar(300, 500);
    {
        // Lives in its own block so that it is gone before the second script is set up.
        ScriptedModal modal;  // no menu: nothing is asked
        bar.OnContextMenu(QPoint(-1, -1));
    }
    bar.m_nContextMenuId = 142;
    ScriptedModal modal;
    // The answer must be queued before the menu opens, since the call asks for it at once.
    modal.Then(ModalAnswer());
    bar.OnContextMenu(QPoint(-1, -1));
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_EQ(modal.Asked()[0].kind, ModalKind::PopupMenu);
    EXPECT_FALSE(modal.Asked()[0].items.isEmpty());
}

}  // namespace
