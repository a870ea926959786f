/*
 * Drives a spin button by mouse, keys and direct calls, and checks its position, its placement and
 * what its owner hears. The owner is a plain window that stores each scroll call in a vertical or
 * horizontal list, so a test can compare the whole sequence. A spin either stands alone at the
 * owner's right edge or works with a buddy edit, whose text then holds the position.
 */
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/SpinButtonCtrl.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <vector>

namespace {

struct Scroll
{
    UINT code;
    int pos;
    bool operator==(const Scroll&) const = default;
};

class Owner : public CWnd
{
public:
    std::vector<Scroll> vertical;
    std::vector<Scroll> horizontal;
    void OnVScroll(UINT code, int pos, CWnd*) override { vertical.push_back({code, pos}); }
    void OnHScroll(UINT code, int pos, CWnd*) override { horizontal.push_back({code, pos}); }
};

}  // namespace

TEST(SpinButton, ClicksStepWithinTheRangeAndTellTheOwner)
{
    Owner owner;
    ASSERT_TRUE(owner.Create(nullptr, 0, QRect(0, 0, 120, 24)));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(UDS_ALIGNRIGHT | UDS_ARROWKEYS, QRect(), &owner, 851));
    spin.SetRange(-1, 1);
    EXPECT_EQ(spin.GetPos(), 0);

    QWidget* arrows = spin.GetWidget();
    // Two pixels inside the top and bottom edges, so each click falls clearly on one arrow.
    const QPoint up(arrows->width() / 2, 2);
    const QPoint down(arrows->width() / 2, arrows->height() - 3);
    QTest::mouseClick(arrows, Qt::LeftButton, {}, up);
    QTest::mouseClick(arrows, Qt::LeftButton, {}, up);  // held at the top of the range
    QTest::mouseClick(arrows, Qt::LeftButton, {}, down);
    // Each click gives two calls, the position and then the end of the scroll. The second click
    // cannot pass 1 but is still reported, with the unchanged position.
    EXPECT_EQ(owner.vertical, (std::vector<Scroll>{{SB_THUMBPOSITION, 1}, {SB_ENDSCROLL, 1}, {SB_THUMBPOSITION, 1},
                                                   {SB_ENDSCROLL, 1}, {SB_THUMBPOSITION, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_TRUE(owner.horizontal.empty());

    EXPECT_EQ(spin.SetPos(7), 0) << "SetPos returns the previous position";
    EXPECT_EQ(spin.GetPos(), 1) << "and clamps to the range";
}

TEST(SpinButton, ReversedRangeAndWrap)
{
    Owner owner;
    ASSERT_TRUE(owner.Create(nullptr, 0, QRect(0, 0, 60, 20)));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(UDS_WRAP | UDS_HORZ, QRect(0, 0, 30, 20), &owner, 1));
    spin.SetRange(3, 0);  // the up arrow moves towards the second bound
    // SetPos tells the owner nothing: the list checked at the end starts with the first Step.
    spin.SetPos(0);
    spin.Step(+1);
    EXPECT_EQ(spin.GetPos(), 3) << "wraps below the lower bound to the upper one";
    spin.Step(-1);
    EXPECT_EQ(spin.GetPos(), 0) << "wraps above";
    // UDS_HORZ sends the calls to OnHScroll, and Step, unlike a click, sends no SB_ENDSCROLL.
    EXPECT_EQ(owner.horizontal, (std::vector<Scroll>{{SB_THUMBPOSITION, 3}, {SB_THUMBPOSITION, 0}}));
}

TEST(SpinButton, StaysAtTheOwnersRightEdge)
{
    Owner owner;
    ASSERT_TRUE(owner.Create(nullptr, 0, QRect(0, 0, 100, 22)));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(UDS_ALIGNRIGHT, QRect(), &owner, 850));
    const int width = CSpinButtonCtrl::DefaultWidth();
    // The empty rectangle given to Create leaves the placing to the control: default width, full
    // height of the owner.
    EXPECT_EQ(spin.GetWidget()->geometry(), QRect(100 - width, 0, width, 22));
    owner.GetWidget()->resize(160, 30);
    EXPECT_EQ(spin.GetWidget()->geometry(), QRect(160 - width, 0, width, 30));
}

// The buddy form: the sibling made before the spin, narrowed by it, holding the position as text.
TEST(SpinButton, BuddyEditHoldsThePositionAsText)
{
    Owner owner;
    ASSERT_TRUE(owner.Create(nullptr, 0, QRect(0, 0, 200, 60)));
    new QLineEdit(owner.GetWidget());  // an earlier sibling, not the buddy
    auto* edit = new QLineEdit(owner.GetWidget());
    edit->setGeometry(10, 10, 60, 20);
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS, QRect(0, 0, 16, 20),
                            &owner, 1022));
    EXPECT_EQ(spin.GetBuddy(), edit);
    // The spin takes its 16 pixels from the edit's right end: 60 - 16 = 44 wide, and the spin
    // starts at 10 + 44 = 54.
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 44, 20));
    EXPECT_EQ(spin.GetWidget()->geometry(), QRect(54, 10, 16, 20));
    owner.GetWidget()->resize(300, 80);
    EXPECT_EQ(spin.GetWidget()->geometry(), QRect(54, 10, 16, 20)) << "stays with its buddy";

    spin.SetRange(-12, 14);
    spin.SetPos(-3);
    EXPECT_EQ(edit->text(), "-3");
    // Steps start from the typed number; Up and Down in the edit step too.
    edit->setText("12");
    // Three steps from 12 give 13, 14 and 14 again, held by the upper bound.
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "14");
    EXPECT_EQ(owner.vertical.back(), (Scroll{SB_THUMBPOSITION, 14}));
    edit->setText("99");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "13") << "a number past the range steps from its end";

    // Text, position returned, error flag. Unusable text gives back the last position set, the 13
    // of the Down key above; it is not the 7 or -12 read in between, so reading a number does not
    // store it. 15 is just past the range's end at 14.
    const std::tuple<const char*, int, bool> reads[] = {
        {"7", 7, false}, {" -12 ", -12, false}, {"15", 13, true}, {"65536", 13, true}, {"", 13, true}, {"x1", 13, true}};
    for (const auto& [text, pos, error] : reads) {
        edit->setText(text);
        // Starts as the opposite of the expected flag, so the check fails unless GetPos writes it
        // in both cases.
        bool failed = !error;
        EXPECT_EQ(spin.GetPos(&failed), pos) << text;
        EXPECT_EQ(failed, error) << text;
    }
}
