#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/ToolTipCtrl.h"
#include "platform/gui/Wnd.h"

#include <memory>

class CDC;

// Window styles a button is created with.
inline constexpr unsigned WS_CHILD = 0x40000000;
inline constexpr unsigned WS_VISIBLE = 0x10000000;
inline constexpr unsigned WS_DISABLED = 0x08000000;
inline constexpr unsigned BS_OWNERDRAW = 0x0000000B;

// A flat push button with a bitmap at its left and its caption beside it: no frame at rest, a
// raised frame while the pointer is over it or it has the focus, a sunken one while pressed; a
// second bitmap while hot or focused, a third while disabled; a blue caption while focused; the
// caption as a tooltip near the pointer. Every left-button release that reaches it tells the
// parent BN_CLICKED.
class CTrackLookButton : public CWnd
{
public:
    enum FrameState { kNoFrame = 0, kSunken = 1, kRaised = 2 };

    CTrackLookButton();
    ~CTrackLookButton() override;

    bool Create(const QString& caption, unsigned style, const QRect& rect, CWnd* parent, UINT id);
    // Normal bitmap required; hot and disabled optional (0 = none). 1 when all given ones load.
    int LoadBitmaps(UINT normalId, UINT hotId = 0, UINT disabledId = 0);
    // 1: bitmap at the left, caption to its right (the only position in use).
    void SetTextPosition(int position) { m_nTextPosition = position; }

    // Paints the button into the item rectangle.
    void DrawItem(CDC& dc, const CRect& item);

    int GetFrameState() const { return m_nFrameState; }
    bool IsHot() const { return m_bHot != 0; }
    bool IsFocused() const { return m_bFocused != 0; }
    bool IsMouseDown() const { return m_bMouseDown != 0; }
    bool IsTracking() const { return m_bTracking != 0; }
    const CToolTipCtrl& GetToolTip() const { return m_ToolTip; }

    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnLButtonUp(UINT flags, QPoint point) override;
    void OnLButtonDblClk(UINT flags, QPoint point) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    void OnSetFocus() override;
    void OnKillFocus() override;

protected:
    bool OnEvent(QEvent* event) override;

private:
    void Repaint();
    void Notify();
    void UpdateToolTip(QPoint point);
    // The pointer has gone: no frame, nothing pressed, tracking over.
    void Leave();

    CToolTipCtrl m_ToolTip;
    int m_bHot = 0;
    std::unique_ptr<CBitmap> m_pNormal;
    std::unique_ptr<CBitmap> m_pHot;
    std::unique_ptr<CBitmap> m_pDisabled;
    int m_nTextPosition = 0;
    int m_bDisabled = 0;
    int m_bFocused = 0;
    int m_bMouseDown = 0;
    int m_nFrameState = kNoFrame;
    int m_bTracking = 0;
};
