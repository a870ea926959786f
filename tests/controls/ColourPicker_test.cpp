/*
 * Drives the colour picker and its popup palette with simulated keys and mouse releases, and
 * checks what the owner window hears. The fixture creates a blue picker with the id 800, and Owner
 * records its messages in order. Each test opens the popup through Open() and leaves it closed.
 * Palette cells count from 0 to 39, while -2 is the custom entry and -3 the default one. Moving to
 * a cell already reports a change, but a cancel has to bring the initial colour back.
 */
#include "controls/ColourPicker.h"

#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/Wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTest>

#include <vector>

namespace {

// The owner: records the picker's messages in order.
class Owner : public CWnd
{
public:
    Owner()
    {
        Create(nullptr, 0, QRect(100, 100, 400, 300));
        // Relies on the message numbers being consecutive from SELCHANGE to SELENDCANCEL. The
        // handler captures the number by value, because the loop variable changes.
        for (UINT message = WM_COLOURPICK_SELCHANGE; message <= WM_COLOURPICK_SELENDCANCEL; ++message)
            MapMessage(message, [this, message](WPARAM colour, LPARAM id) {
                heard.push_back({message, COLORREF(colour), int(id)});
                return 1;
            });
    }
    struct Heard
    {
        UINT message;
        COLORREF colour;
        int id;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
};

struct Picker : ::testing::Test
{
    void SetUp() override
    {
        owner.GetWidget()->show();
        ASSERT_TRUE(picker.Create(QStringLiteral("Colores:"), QRect(0, 0, 150, 24), &owner, 800));
        picker.SetColour(RGB(0, 0, 255));
    }
    // Gives null when no popup opened or the active one is of another class, so callers assert the
    // result first.
    CColourPopup* Open()
    {
        picker.click();
        return qobject_cast<CColourPopup*>(QApplication::activePopupWidget());
    }
    // Declared before the picker, which is created with a pointer to it, and so destroyed after
    // it.
    Owner owner;
    CColourPicker picker;
};

TEST_F(Picker, FitsTheArrowAndOpensThePaletteWithItsGeometry)
{
    EXPECT_EQ(picker.size(), QSize(150, 24));
    // Both corners are included: 128 to 147 and 2 to 21 make a square of 20 that leaves two pixels
    // free on the right and below.
    EXPECT_EQ(picker.ArrowRect(), QRect(QPoint(128, 2), QPoint(147, 21)));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(picker.IsPopupOpen());
    EXPECT_EQ(popup->size(), QSize(148, 152));
    EXPECT_EQ(popup->ChosenEntry(), 13) << "Blue";
    // Cells of 18 pixels stand in rows of eight from 2,29. Entry 39 is row 4, column 7, so it lies
    // at 2 + 7 * 18 = 128 and 29 + 4 * 18 = 101.
    EXPECT_EQ(popup->EntryRect(0), QRect(2, 29, 18, 18));
    EXPECT_EQ(popup->EntryRect(39), QRect(128, 101, 18, 18));
    ASSERT_EQ(owner.heard.size(), 1u);
    EXPECT_EQ(owner.heard[0], (Owner::Heard{WM_COLOURPICK_DROPDOWN, RGB(0, 0, 255), 800}));
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(Picker, KeyboardRingAndItsEnds)
{
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    struct Step
    {
        int key;
        int hot;
    };
    // From none Right goes to the custom entry; Up from cell 3 goes round to the default entry.
    const Step steps[] = {{Qt::Key_Right, -2}, {Qt::Key_Right, -3}, {Qt::Key_Right, 0}, {Qt::Key_Right, 1},
                          {Qt::Key_Right, 2},  {Qt::Key_Right, 3},  {Qt::Key_Up, -3},   {Qt::Key_Up, -2},
                          {Qt::Key_Up, 39},    {Qt::Key_Down, -2},  {Qt::Key_Left, 39}, {Qt::Key_Down, -2}};
    // Each step starts from the entry the one before reached, so the order matters. The last one
    // ends on the custom entry, from where Left leads to cell 39.
    for (const Step& s : steps) {
        QTest::keyClick(popup, Qt::Key(s.key));
        EXPECT_EQ(popup->HotEntry(), s.hot) << s.key;
    }
    // Drops the messages of opening and walking, so that the list below holds only the final move
    // and the confirmation.
    owner.heard.clear();
    QTest::keyClick(popup, Qt::Key_Left); // cell 39, White
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(picker.IsPopupOpen());
    EXPECT_EQ(picker.GetColour(), RGB(255, 255, 255));
    const std::vector<Owner::Heard> expected = {{WM_COLOURPICK_SELCHANGE, RGB(255, 255, 255), 800},
                                                {WM_COLOURPICK_CLOSEUP, RGB(255, 255, 255), 800},
                                                {WM_COLOURPICK_SELENDOK, RGB(255, 255, 255), 800}};
    EXPECT_EQ(owner.heard, expected);
}

TEST_F(Picker, EscapeAndOutsideClicksReportTheInitialColour)
{
    // The first round cancels with Escape, the second with a mouse release at 500,500, far outside
    // the 148x152 popup.
    for (int way = 0; way < 2; ++way) {
        CColourPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        owner.heard.clear();
        QTest::keyClick(popup, Qt::Key_Right);
        QTest::keyClick(popup, Qt::Key_Right);
        QTest::keyClick(popup, Qt::Key_Right); // cell 0, black: reported, not yet chosen
        if (way == 0)
            QTest::keyClick(popup, Qt::Key_Escape);
        else
            QTest::mouseRelease(popup, Qt::LeftButton, {}, QPoint(500, 500));
        EXPECT_FALSE(picker.IsPopupOpen());
        EXPECT_EQ(picker.GetColour(), RGB(0, 0, 255)) << way;
        // The key moves report changes as well, so only the last two messages are pinned down.
        ASSERT_GE(owner.heard.size(), 2u);
        EXPECT_EQ(owner.heard[owner.heard.size() - 2].message, WM_COLOURPICK_CLOSEUP);
        EXPECT_EQ(owner.heard.back(), (Owner::Heard{WM_COLOURPICK_SELENDCANCEL, RGB(0, 0, 255), 800})) << way;
    }
}

TEST_F(Picker, CustomEntryAsksTheColourDialogAndItsCancelCancelsAll)
{
    for (const bool confirm : {true, false}) {
        CColourPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Right);
        ASSERT_EQ(popup->HotEntry(), -2);
        // Installed before Space is pressed, because the colour dialog is asked while that key is
        // handled. The dialog gets the new colour in both rounds, so the cancelled one shows that
        // it is dropped.
        ModalHook::Scope hook([&](const ModalRequest& request) {
            if (auto* dialog = qobject_cast<QColorDialog*>(request.object))
                dialog->setCurrentColor(QColor(10, 20, 30));
            return ModalAnswer(confirm ? IDOK : IDCANCEL);
        });
        QTest::keyClick(popup, Qt::Key_Space);
        EXPECT_EQ(picker.GetColour(), confirm ? RGB(10, 20, 30) : RGB(0, 0, 255));
        EXPECT_EQ(owner.heard.back().message, confirm ? WM_COLOURPICK_SELENDOK : WM_COLOURPICK_SELENDCANCEL);
        // The confirmed round changed the colour, and the cancelled round expects to return to
        // blue.
        picker.SetColour(RGB(0, 0, 255));
    }
}

} // namespace
