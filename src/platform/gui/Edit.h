#pragma once

#include "platform/gui/Wnd.h"

#include <QFont>
#include <QString>

class QLineEdit;
class QKeyEvent;

// Virtual-key codes the edits look at.
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_DELETE = 0x2E;

// A single-line edit: a window over a QLineEdit with the framework's verbs. Keys arrive as
// OnKeyDown, then OnChar for a key that makes a character (Backspace 8, Enter 13 and control
// characters included), and OnKeyUp on the real release only (auto-repeat sends none). A handler
// that calls its base lets the line edit do its own handling. As the system's single-line edit
// does, Up moves the caret one character left and Down one right. The parent hears EN_CHANGE
// when the text changes and EN_KILLFOCUS when the edit loses the focus, through OnCommand.
class CEdit : public CWnd
{
public:
    CEdit();
    ~CEdit() override;

    bool Create(const QRect& rect, CWnd* parent, UINT id);

    QLineEdit* GetLineEdit() const;
    // The edit's text (not a window title). Setting it keeps nothing of the old selection.
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    // Selection as in the system edit: start and end (end is the caret); -1 as end means the end.
    void SetSel(int start, int end, bool noScroll = false);
    void GetSel(int& start, int& end) const;
    int GetCaret() const;
    void ReplaceSel(const QString& text);
    void SetReadOnly(bool readOnly);
    void LimitText(int maxChars);
    void SetFont(const QFont& font);
    // The character index nearest to a point of the client area.
    int CharFromPos(QPoint point) const;
    // Keeps text clear of a child at the right edge (a spin button).
    void SetRightMargin(int pixels);

    virtual void OnChar(UINT ch, UINT repeatCount, UINT flags);
    virtual void OnKeyDown(UINT vk, UINT repeatCount, UINT flags);
    virtual void OnKeyUp(UINT vk, UINT repeatCount, UINT flags);

    // Maps a Qt key to a virtual-key code (0 when none).
    static UINT VirtualKey(int qtKey);

private:
    friend class EditBox;
    bool KeyPress(QKeyEvent* event);    // true: let the line edit handle the key
    void KeyRelease(QKeyEvent* event);
    void FocusOut();

    bool m_keyDefault = false;
    bool m_charDefault = false;
    bool m_keyUpDefault = false;
};
