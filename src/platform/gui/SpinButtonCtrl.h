#pragma once

#include "platform/gui/Wnd.h"

#include <QPointer>
#include <QRect>

// Styles of the spin button (the framework's up-down control).
inline constexpr unsigned UDS_WRAP = 0x0001;
inline constexpr unsigned UDS_SETBUDDYINT = 0x0002;
inline constexpr unsigned UDS_ALIGNRIGHT = 0x0004;
inline constexpr unsigned UDS_ALIGNLEFT = 0x0008;
inline constexpr unsigned UDS_AUTOBUDDY = 0x0010;
inline constexpr unsigned UDS_ARROWKEYS = 0x0020;
inline constexpr unsigned UDS_HORZ = 0x0040;
inline constexpr unsigned UDS_NOTHOUSANDS = 0x0080;

class SpinArrows;

// A pair of arrow buttons that move a position within a range. Each step tells the owner (the
// parent window) through OnVScroll (OnHScroll with UDS_HORZ): SB_THUMBPOSITION with the new
// position, then SB_ENDSCROLL when the button is let go. With UDS_ALIGNRIGHT (UDS_ALIGNLEFT) it
// sits inside its owner at the right (left) edge, full height, and follows the owner's size.
class CSpinButtonCtrl : public CWnd
{
public:
    CSpinButtonCtrl();
    ~CSpinButtonCtrl() override;

    bool Create(unsigned style, const QRect& rect, CWnd* parent, UINT id);

    // The up arrow moves towards upper (which may be below lower).
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);  // returns the previous position; clamped to the range
    int GetPos() const { return GetPos(nullptr); }
    // With UDS_SETBUDDYINT and a buddy, the number in the buddy's text; error is set (and the last
    // position returned) when that text is no number within the range.
    int GetPos(bool* error) const;
    unsigned GetStyle() const { return m_style; }

    // One click on the up (+1) or down (-1) arrow, as the mouse or an arrow key makes it.
    void Step(int direction);
    // Puts the control at the owner's edge again (after the owner changed size); a spin with a
    // buddy stays where the buddy put it.
    void Realign();

    // The buddy: a sibling edit that the spin serves. UDS_AUTOBUDDY takes the sibling created just
    // before the spin. With a buddy, UDS_ALIGNRIGHT (UDS_ALIGNLEFT) puts the spin inside the buddy's
    // right (left) edge, the buddy giving up the spin's width; UDS_SETBUDDYINT keeps the position as
    // the buddy's text ("%d"), and a step starts from the number typed there; UDS_ARROWKEYS lets Up
    // and Down in the buddy step the spin. Returns the previous buddy.
    QWidget* SetBuddy(QWidget* buddy);
    QWidget* GetBuddy() const { return m_buddy; }

    // The width of a vertical scroll bar, the width of an aligned spin.
    static int DefaultWidth();

private:
    friend class SpinArrows;
    void Notify(UINT code);
    void AlignToBuddy();
    void WriteBuddy();
    // The buddy's text as a number (clamped into the range), when it is one.
    bool ReadBuddy(int& pos) const;

    unsigned m_style = 0;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    QPointer<QObject> m_ownerWatch;
    QPointer<QWidget> m_buddy;
    QPointer<QObject> m_buddyKeys;
};
