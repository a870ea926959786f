/*
 * Drives a horizontal splitter bar between two panes with hand-made mouse and key events, and
 * checks where the bar and the panes end up and what the host is told. The fixture builds the
 * page, binds the bar to one of its widgets and attaches the other two as panes. A drag that ends
 * away from its start sends the host a message, whose shift and bar id are stored for the tests to
 * read. Within a test the bar keeps its place, so a drag starts where the one before it ended.
 */
#include "controls/YSplitterWnd.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

constexpr UINT kBar = 1002, kAbove = 1001, kBelow = 1003;

// A page 200 high: a pane 0-99 above the bar at 100-103, a pane 104-199 below.
class SplitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.Create(nullptr, 0, QRect(0, 0, 120, 200));
        for (auto [id, rect] : {std::pair{kAbove, QRect(0, 0, 120, 100)}, std::pair{kBar, QRect(0, 100, 120, 4)},
                                std::pair{kBelow, QRect(0, 104, 120, 96)}}) {
            // The ids must be in place before the bar is bound and the panes attached, since all
            // three are given by id. The host's widget owns these widgets.
            auto* w = new QWidget(host.GetWidget());
            w->setGeometry(rect);
            CWnd::SetControlId(w, id);
        }
        host.MapMessage(WM_SPLITTER_MOVED, [this](WPARAM w, LPARAM l) {
            // The shift travels in an unsigned WPARAM; going through intptr_t brings a move up
            // back as -10 instead of a huge number.
            moves.push_back({int(intptr_t(w)), int(l)});
            return LRESULT(0);
        });
        ASSERT_TRUE(bar.BindWithControl(&host, kBar));
        bar.SetMinHeight(30, 30);
        bar.AttachAsAbovePane(kAbove);
        bar.AttachAsBelowPane(kBelow);
        host.GetWidget()->show();
    }
    void Mouse(QEvent::Type type, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget* w = bar.GetWidget();
        const QPointF at(10, y);
        QMouseEvent event(type, at, w->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
    QRect Pane(UINT id) { return host.GetDlgItem(id)->geometry(); }

    CWnd host;
    CySplitterWnd bar;
    std::vector<std::pair<int, int>> moves;
};

TEST_F(SplitterTest, DragMovesTheBarWithinItsLimitsAndResizesThePanes)
{
    // The shift is the difference of the two points, 22 - 2 = 20, so where the bar was gripped
    // does not matter.
    Mouse(QEvent::MouseButtonPress, 2);
    EXPECT_TRUE(bar.IsDragging());
    Mouse(QEvent::MouseMove, 2 + 20);
    Mouse(QEvent::MouseButtonRelease, 2 + 20);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(20, int(kBar)));
    EXPECT_EQ(bar.GetWidget()->y(), 120);
    EXPECT_EQ(Pane(kAbove), QRect(0, 0, 120, 120));
    EXPECT_EQ(Pane(kBelow), QRect(0, 124, 120, 76));

    // The pane below keeps its 30 pixels: the bar's bottom stops at 199 - 30.
    Mouse(QEvent::MouseButtonPress, 2);
    Mouse(QEvent::MouseMove, 2 + 500);
    // Pressing the right button ends the drag with the bar where the limit held it, at 166 to 169.
    Mouse(QEvent::MouseButtonPress, 2 + 500, Qt::RightButton);
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_EQ(bar.GetWidget()->geometry().bottom(), 199 - 30);
    EXPECT_EQ(Pane(kBelow).height(), 30);

    // Escape ends a drag at the last place drawn; back where it started nothing is sent.
    moves.clear();
    Mouse(QEvent::MouseButtonPress, 1);
    Mouse(QEvent::MouseMove, 1 - 10);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.GetWidget(), &escape);
    EXPECT_FALSE(bar.IsDragging());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, -10);
    Mouse(QEvent::MouseButtonPress, 1);
    Mouse(QEvent::MouseMove, 5);
    Mouse(QEvent::MouseMove, 1);
    Mouse(QEvent::MouseButtonRelease, 1);
    // Moved by 4 and back to 0: still just the one notice of the Escape drag.
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(SplitterTest, NoRoomNoDrag)
{
    // 100 above, 4 for the bar and 100 below need 204 pixels; the page has 200.
    bar.SetMinHeight(100, 100);
    int top = 0, bottom = 0;
    EXPECT_FALSE(bar.GetDragLimits(top, bottom));
    Mouse(QEvent::MouseButtonPress, 2);
    EXPECT_FALSE(bar.IsDragging());
    Mouse(QEvent::MouseButtonRelease, 2);
    EXPECT_TRUE(moves.empty());
}

} // namespace
