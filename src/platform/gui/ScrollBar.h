#pragma once

#include "platform/gui/Wnd.h"

class QScrollBar;

// A vertical scroll bar control. The user's actions arrive as VScroll with the SB_* codes
// (reflected to the control itself); the base passes them to the owner's OnVScroll, or the
// parent's when no owner is set, and leaves the position to it, as the system's control does.
// The maximum counts the page as the system does: the highest position reachable is
// maximum - page + 1.
class CScrollBar : public CWnd
{
public:
    CScrollBar();
    ~CScrollBar() override;

    bool Create(CWnd* parent, UINT id, const QRect& rect, bool visible = true);
    QScrollBar* GetScrollBarWidget() const;

    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    CWnd* GetOwner() const { return m_pOwner ? m_pOwner : GetParent(); }

    void SetScrollRange(int minimum, int maximum);
    void GetScrollRange(int* minimum, int* maximum) const;
    void SetScrollPage(int page);
    int GetScrollPage() const { return m_nPage; }
    int SetScrollPos(int position);
    int GetScrollPos() const { return m_nPos; }
    void EnableScrollBar(bool enable);
    bool IsScrollBarEnabled() const;

    virtual void VScroll(UINT code, int position);

private:
    void Apply();
    void Action(int action);

    CWnd* m_pOwner = nullptr;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPage = 0;
    int m_nPos = 0;
    bool m_bApplying = false;
};
