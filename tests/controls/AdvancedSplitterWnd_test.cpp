// The lockable splitter: its bars ignore the mouse while locked; sizes set lay the panes out.
#include "controls/AdvancedSplitterWnd.h"
#include "platform/gui/View.h"

#include <gtest/gtest.h>

#include <QSplitter>
#include <QTest>

namespace {

TEST(AdvancedSplitterWndTest, LockedBarsIgnoreDragsAndSizesApplyAtOnce)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, 0, QRect(0, 0, 600, 300)));
    CAdvancedSplitterWnd splitter;
    EXPECT_TRUE(splitter.IsLocked());
    ASSERT_TRUE(splitter.CreateStatic(&parent, 1, 2));
    for (int column = 0; column < 2; ++column)
        ASSERT_TRUE(splitter.CreateView(0, column, [] { return new CView; }, QSize(300, 300), nullptr));
    auto* qsplitter = qobject_cast<QSplitter*>(splitter.GetWidget());
    qsplitter->setGeometry(0, 0, 600, 300);
    parent.GetWidget()->show();
    // Column 0 starts at 200 of 600 pixels, which leaves the bar room to move right by the 80
    // pixels of the drag.
    splitter.TrackColumnSize(200, 0);
    int current = 0;
    int minimum = 0;
    splitter.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 200);

    // Returns the width of column 0 after the attempt, whether or not the bar moved; the positions
    // are in the handle's own coordinates.
    auto drag = [&] {
        // Qt counts the handle before each pane, so index 1 is the bar between the two panes and
        // index 0 stays hidden.
        QWidget* handle = qsplitter->handle(1);
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 100));
        QTest::mouseMove(handle, QPoint(81, 100));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(81, 100));
        splitter.GetColumnInfo(0, current, minimum);
        return current;
    };
    EXPECT_EQ(drag(), 200);
    splitter.SetLocked(false);
    // Only growth is required, not an exact width.
    EXPECT_GT(drag(), 200);
}

}  // namespace
