#pragma once

#include "platform/gui/Wnd.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

// What a control lent to a pop-up answers. Key and button handlers return a close code.
class IPopupCtrlEvent
{
public:
    enum CloseCode { NotHandled = 0, Handled = 1, CloseNormally = 2, CloseCancelled = 3 };

    virtual ~IPopupCtrlEvent() = default;
    // Before the control is shown; false cancels the pop-up.
    virtual bool OnInit() = 0;
    virtual void OnShow() = 0;
    // The pop-up closes; abort is set when it was cancelled.
    virtual void OnHide(bool abort) = 0;
    virtual int OnKeyDown(UINT key, UINT repeat, UINT flags) = 0;
    // Points in the client coordinates of the window the button went to.
    virtual int OnLButtonDown(UINT flags, const QPoint& point) = 0;
    virtual int OnLButtonUp(UINT flags, const QPoint& point) = 0;
    // The interface of another window that received a key or button, or null.
    virtual IPopupCtrlEvent* GetInterfaceOf(CWnd* window) = 0;
};

// A borderless pop-up window that borrows a control, shows it under a rectangle and gives it
// back to its parent when it closes. Keys and left-button clicks reach the control's interface
// first; Escape, a click outside and the window system taking the pop-up away cancel it. A
// pop-up closes once and deletes itself after its window is gone.
class CPopup : public CWnd
{
public:
    // True when shown. Fails without a control or when the interface's OnInit refuses.
    static bool ShowPopup(CWnd* control, CWnd* focusWindow, const QRect& screenRect, IPopupCtrlEvent* event);
    // Top-left corner for a pop-up of the size under the rectangle: below it, else right-aligned
    // with it or above it where the screen ends, and never off the screen.
    static QPoint Placement(const QRect& below, const QSize& size, const QRect& screen);
    // The pop-up holding the control, or null.
    static CPopup* HostOf(const CWnd& control);

    void Close(bool cancelled);
    // The window system ends the pop-up's mouse mode: it closes as cancelled once the current
    // event has been handled.
    void OnCancelMode();
    bool IsClosing() const { return m_closing; }

    bool PreTranslateMessage(QObject* target, QEvent* event) override;

protected:
    bool OnEvent(QEvent* event) override;
    void OnCloseRequest() override;

private:
    CPopup();
    // The interface for an event's target: the control's own, or what it says for another window.
    IPopupCtrlEvent* InterfaceFor(QObject* target) const;
    bool Act(int code);

    CWnd* m_pFocusWnd = nullptr;
    CWnd* m_pControl = nullptr;
    IPopupCtrlEvent* m_pEvent = nullptr;
    QPointer<QWidget> m_previousParent;
    QPoint m_previousPos;
    bool m_closing = false;
    bool m_wasActive = false;
};
