/*
 * Types, sends arrow keys and selects text in a CEdit that sits on a recording parent, then checks
 * both ends of the path. A key event goes to the inner QLineEdit and comes out as handler calls,
 * which JournalEdit logs; changes to the text travel on to the parent as command codes. The
 * expected caret positions and texts build on each other, so the order of the steps matters.
 */
#include "platform/gui/Edit.h"
#include "platform/gui/FrameworkIds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Parent : public CWnd
{
public:
    std::vector<int> codes;
    bool OnCommand(UINT id, int code) override
    {
        // 7 is the id the test gives its edit, so codes from other children stay out.
        if (id == 7)
            codes.push_back(code);
        return CWnd::OnCommand(id, code);
    }
};

// Records what reaches the handlers and lets the line edit do the rest, except for '#'.
class JournalEdit : public CEdit
{
public:
    std::vector<std::string> journal;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override
    {
        // Logged before the base runs, so the journal keeps the order of arrival.
        journal.push_back("down " + std::to_string(vk));
        CEdit::OnKeyDown(vk, repeat, flags);
    }
    void OnChar(UINT ch, UINT repeat, UINT flags) override
    {
        journal.push_back("char " + std::to_string(ch));
        if (ch != '#')
            CEdit::OnChar(ch, repeat, flags);
    }
    void OnKeyUp(UINT vk, UINT, UINT) override { journal.push_back("up " + std::to_string(vk)); }
};

void Send(QWidget* widget, QEvent::Type type, int key, bool autoRepeat)
{
    // The event carries no text, so an arrow key leaves no "char" entry.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(Edit, KeysReachTheHandlersInTheSystemsOrder)
{
    Parent parent;
    ASSERT_TRUE(parent.Create(nullptr, 0, QRect(0, 0, 200, 30)));
    JournalEdit edit;
    ASSERT_TRUE(edit.Create(QRect(0, 0, 150, 22), &parent, 7));
    QLineEdit* box = edit.GetLineEdit();

    QTest::keyClicks(box, QStringLiteral("a#b"));
    EXPECT_EQ(edit.GetWindowText().toStdString(), "ab") << "a handler that does not call its base keeps the character out";
    // '#' is journalled as key 0, yet its character 35 still arrives.
    EXPECT_EQ(edit.journal, (std::vector<std::string>{"down 65", "char 97", "up 65", "down 0", "char 35", "up 0",
                                                      "down 66", "char 98", "up 66"}));

    // Up and Down move the caret like the system edit; auto-repeat sends no release.
    edit.journal.clear();
    edit.SetSel(2, 2);
    Send(box, QEvent::KeyPress, Qt::Key_Up, false);
    // This release is marked as auto-repeat and must leave no entry. The two presses take the
    // caret from 2 to 0.
    Send(box, QEvent::KeyRelease, Qt::Key_Up, true);
    Send(box, QEvent::KeyPress, Qt::Key_Up, true);
    Send(box, QEvent::KeyRelease, Qt::Key_Up, false);
    EXPECT_EQ(edit.GetCaret(), 0);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(edit.GetCaret(), 1);
    EXPECT_EQ(edit.journal, (std::vector<std::string>{"down 38", "down 38", "up 38", "down 40", "up 40"}));

    // Selection: the caret ends at the end given.
    edit.SetSel(0, -1);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
    edit.ReplaceSel(QStringLiteral("xyz"));
    EXPECT_EQ(edit.GetWindowText().toStdString(), "xyz");

    // The parent hears the changes and the loss of the focus.
    const size_t changes = std::count(parent.codes.begin(), parent.codes.end(), EN_CHANGE);
    // "a", "b" and the replacement make three; '#' changed nothing.
    EXPECT_GE(changes, 3u);
    parent.GetWidget()->show();
    QApplication::setActiveWindow(parent.GetWidget());
    QLineEdit other(parent.GetWidget());
    other.show();
    box->setFocus();
    other.setFocus();
    // The platform may refuse the focus, so the check depends on it.
    if (QApplication::focusWidget() == &other) {
        EXPECT_EQ(parent.codes.back(), EN_KILLFOCUS);
    }
}
