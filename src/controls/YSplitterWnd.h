#pragma once

#include "platform/gui/Wnd.h"

#include <QRect>

#include <vector>

class QWidget;

// The parent hears of a finished move: wParam the vertical displacement (signed, downwards),
// lParam the bar's control id.
inline constexpr UINT WM_SPLITTER_MOVED = 0x0400 + 1000;
// The cursor shown over the bar.
inline constexpr int kSplitterCursorId = 774;

// A horizontal bar between the controls of a page: it takes over an existing control (a static)
// as the bar, follows the mouse vertically within limits, and resizes the controls attached
// above and below it. The drag is a state machine under a mouse grab; nothing waits in a loop of
// its own.
class CySplitterWnd : public CWnd
{
public:
    CySplitterWnd();
    ~CySplitterWnd() override;

    // With alreadyBound the control is this window already; otherwise the parent's control with
    // that id becomes it.
    bool BindWithControl(CWnd* parent, UINT controlId, bool alreadyBound = false);
    void SetMinHeight(int above, int below);
    bool AttachAsAbovePane(UINT controlId);
    bool AttachAsBelowPane(UINT controlId);
    // Panes above end a pixel above the bar, panes below start a pixel below it.
    void RecalcLayout();

    bool IsDragging() const { return m_dragging; }
    // The limits of the bar's top while dragging, in the parent's coordinates; false when the
    // panes leave no room for a drag.
    bool GetDragLimits(int& highestTop, int& lowestTop) const;

    void OnPaint() override;
    bool OnSetCursor() override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnLButtonUp(UINT flags, QPoint point) override;
    void OnRButtonDown(UINT flags, QPoint point) override;
    void OnMouseMove(UINT flags, QPoint point) override;

protected:
    bool OnEvent(QEvent* event) override;

private:
    QWidget* Pane(UINT id) const;
    void EndDrag();

    CWnd* m_pParent = nullptr;
    std::vector<UINT> m_above;
    std::vector<UINT> m_below;
    int m_minAbove = 0;
    int m_minBelow = 0;

    bool m_dragging = false;
    int m_pressY = 0;
    int m_delta = 0;
    int m_highest = 0;
    int m_lowest = 0;
    QRect m_startRect;
    QWidget* m_tracker = nullptr;
};
