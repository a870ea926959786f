// The scroll bar and list box controls as their owners see them: scroll codes from the user's
// actions, the page counted into the range, double clicks and keys of the list.
#include "platform/gui/Edit.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ScrollBar.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include <utility>
#include <vector>

namespace {

class Owner : public CWnd
{
public:
    std::vector<std::pair<UINT, int>> scrolls;
    std::vector<std::pair<UINT, int>> commands;
    void OnVScroll(UINT code, int pos, CWnd*) override { scrolls.push_back({code, pos}); }
    bool OnCommand(UINT id, int code) override
    {
        commands.push_back({id, code});
        return true;
    }
};

}  // namespace

TEST(ScrollBar, UserActionsReachTheOwnerWhoDecidesThePosition)
{
    Owner owner;
    ASSERT_TRUE(owner.Create(nullptr, 0, QRect(0, 0, 100, 200)));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(&owner, 1001, QRect(80, 0, 16, 200)));
    // 100 rows, a page of 10: maximum 108 reaches position 99.
    bar.SetScrollPage(10);
    bar.SetScrollRange(0, 108);
    EXPECT_EQ(bar.GetScrollBarWidget()->maximum(), 99);
    bar.SetScrollPos(500);
    EXPECT_EQ(bar.GetScrollPos(), 99);
    bar.SetScrollPos(40);

    bar.GetScrollBarWidget()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar.GetScrollBarWidget()->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar.GetScrollBarWidget()->triggerAction(QAbstractSlider::SliderToMaximum);
    const std::vector<std::pair<UINT, int>> expected = {{SB_LINEDOWN, 41}, {SB_PAGEUP, 30}, {SB_BOTTOM, 99}};
    EXPECT_EQ(owner.scrolls, expected);
    // The owner did not move it: the bar stays where the program put it.
    EXPECT_EQ(bar.GetScrollPos(), 40);
    EXPECT_EQ(bar.GetScrollBarWidget()->sliderPosition(), 40);

    bar.EnableScrollBar(false);
    EXPECT_FALSE(bar.IsScrollBarEnabled());
}

TEST(ListBox, DoubleClicksAndKeysTellTheParentAndKeepTheSelectionInView)
{
    Owner owner;
    ASSERT_TRUE(owner.Create(nullptr, 0, QRect(0, 0, 100, 200)));
    CListBox list;
    ASSERT_TRUE(list.Create(&owner, 1142, QRect(0, 0, 100, 50)));
    list.SetItemHeight(10);
    for (int i = 0; i < 20; ++i)
        list.AddString(QString::number(i));
    owner.GetWidget()->show();

    QTest::mouseDClick(list.GetWidget(), Qt::LeftButton, {}, QPoint(5, 15));
    EXPECT_EQ(list.GetCurSel(), 1);
    ASSERT_FALSE(owner.commands.empty());
    EXPECT_EQ(owner.commands.back(), std::make_pair(UINT(1142), LBN_DBLCLK));

    owner.commands.clear();
    const std::pair<UINT, int> keys[] = {{VK_END, 19}, {VK_DOWN, 19}, {VK_PRIOR, 15}, {VK_HOME, 0}, {VK_NEXT, 4}};
    for (const auto& [key, selected] : keys) {
        list.OnKeyDown(key, 1, 0);
        EXPECT_EQ(list.GetCurSel(), selected) << key;
        EXPECT_GE(selected, list.GetTopIndex());
        EXPECT_LT(selected, list.GetTopIndex() + list.VisibleRows());
    }
    // Down at the end changes nothing and says nothing.
    EXPECT_EQ(owner.commands.size(), 4u);
}
