#pragma once

#include "platform/gui/CmdTarget.h"
#include "platform/gui/WinTypes.h"

#include <QEvent>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QCursor;
class WndBridge;

// A message of the program's own numbers (1000-65535) carried as a Qt event of that type.
class CMessageEvent : public QEvent
{
public:
    CMessageEvent(UINT message, WPARAM wParam, LPARAM lParam, bool posted)
        : QEvent(static_cast<QEvent::Type>(message)), wParam(wParam), lParam(lParam), posted(posted)
    {
    }
    UINT Message() const { return static_cast<UINT>(type()); }

    WPARAM wParam;
    LPARAM lParam;
    bool posted;
    LRESULT result = 0;
};

// A window: a command target that holds one QWidget. The CWnd owns its widget and deletes it
// with itself; when Qt deletes the widget first (its parent went away) the CWnd stays without a
// window, and windows made to delete themselves (frames and views) go with it.
class CWnd : public CCmdTarget
{
public:
    CWnd();
    ~CWnd() override;

    // Wraps a widget (taking it over) and gives it a control id.
    bool Attach(QWidget* widget, UINT id = 0);
    QWidget* Detach();
    // Creates a plain child window.
    bool Create(CWnd* parent, UINT id, const QRect& rect = {}, bool visible = true);
    // Not from inside the window's own event handlers: use DestroyWindowLater there.
    virtual void DestroyWindow();
    void DestroyWindowLater();

    QWidget* GetWidget() const { return m_widget; }
    HWND GetSafeHwnd() const { return m_widget ? m_handle : 0; }
    bool IsWindow() const { return !m_widget.isNull(); }
    static CWnd* FromHandle(HWND handle);
    static CWnd* FromWidget(const QWidget* widget);
    // The window of the widget or of its nearest ancestor that has one.
    static CWnd* FromWidgetOrAncestor(const QWidget* widget);
    CWnd* GetParent() const;
    // The window an event is for: its widget's window, or the window of a message's receiver.
    static CWnd* FromEventTarget(QObject* target);

    // Control ids live on the widgets, so controls without a CWnd of their own keep them too.
    UINT GetDlgCtrlID() const;
    void SetDlgCtrlID(UINT id);
    static void SetControlId(QWidget* widget, UINT id);
    static UINT ControlId(const QWidget* widget);
    QWidget* GetDlgItem(UINT id) const;
    template <class T>
    T* GetDlgItemAs(UINT id) const
    {
        return qobject_cast<T*>(GetDlgItem(id));
    }

    // Messages of the program's numbers; the window's OnMessage answers them.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);
    // Sees input events and posted messages of this window and its descendants before they are
    // dispatched; true consumes the event.
    virtual bool PreTranslateMessage(QObject* target, QEvent* event);

    // A command (code 0) or control notification that reaches this window.
    virtual bool OnCommand(UINT id, int code);
    virtual bool OnNotify(UINT id, int code, const void* extra, LRESULT* result);
    // Runs the command's update along this window's route first; a disabled command is refused.
    bool SendCommand(UINT id);
    // Routes the controls' signals to this window as notifications under their ids.
    void WireControl(QWidget* control, UINT id);

    // Timers keep the program's ids; setting a running id restarts it.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    bool KillTimer(UINT_PTR id);
    bool IsTimerRunning(UINT_PTR id) const { return m_timers.count(id) != 0; }
    virtual void OnTimer(UINT_PTR id);

    QRect GetClientRect() const;
    QRect GetWindowRect() const;  // screen coordinates
    void MoveWindow(const QRect& rect);
    void MoveWindow(int x, int y, int width, int height) { MoveWindow(QRect(x, y, width, height)); }
    void ShowWindow(int showCommand);
    bool IsWindowVisible() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    void Invalidate();
    void SetFocus();
    QPoint ClientToScreen(QPoint point) const;
    QPoint ScreenToClient(QPoint point) const;
    void SetCursor(const QCursor& cursor);

    // Framework messages as virtual handlers. The base versions let the widget do its own
    // handling (Default), as does a handler that calls its base.
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnPaint();
    virtual void OnLButtonDown(UINT flags, QPoint point);
    virtual void OnLButtonUp(UINT flags, QPoint point);
    virtual void OnLButtonDblClk(UINT flags, QPoint point);
    virtual void OnRButtonDown(UINT flags, QPoint point);
    virtual void OnRButtonUp(UINT flags, QPoint point);
    virtual void OnMouseMove(UINT flags, QPoint point);
    virtual bool OnMouseWheel(UINT flags, short delta, QPoint point);
    // Before each mouse move; true when the handler set the cursor.
    virtual bool OnSetCursor();
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    virtual void OnClose();
    // After the window has been destroyed (the widget is gone).
    virtual void OnDestroy();
    virtual void PostNcDestroy();

protected:
    void Default();
    // Any other event of the widget; true consumes it.
    virtual bool OnEvent(QEvent*) { return false; }
    // A close request from the window system; the base runs OnClose at once.
    virtual void OnCloseRequest() { OnClose(); }
    bool m_bAutoDelete = false;

private:
    friend class WndBridge;
    bool FilterEvent(QEvent* event);
    void WidgetDestroyed();

    QPointer<QWidget> m_widget;
    HWND m_handle = 0;
    std::unique_ptr<WndBridge> m_bridge;
    QMetaObject::Connection m_destroyedConnection;
    std::map<UINT_PTR, int> m_timers;  // program id -> Qt timer id
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_messageMap;
    bool* m_defaultRequested = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
