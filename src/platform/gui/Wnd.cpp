/*
 * Connects each CWnd to its QWidget: Qt events come in through an event filter and leave as
 * virtual handler calls, while numbered messages and timers arrive at a separate bridge object.
 * Attach sets up the handle, the bridge and the destroyed connection; Detach, WidgetDestroyed and
 * the destructor each take them down again. Handlers may destroy their own window, so the bridge
 * counts the calls running through it and FilterEvent holds a shared alive flag. A handle table,
 * together with a property on the widget, leads from a plain QWidget back to its CWnd.
 */
#include "platform/gui/Wnd.h"

#include "platform/gui/FrameworkIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <deque>
#include <unordered_map>

namespace {

const char* const kHandleProperty = "orvHwnd";
const char* const kControlIdProperty = "orvCtrlId";

// Holds the windows that currently have a widget. It is a function static, so it exists at first
// use whatever the order of static initialisation, and it has no lock, so windows must stay on one
// thread.
std::unordered_map<HWND, CWnd*>& LiveWindows()
{
    static std::unordered_map<HWND, CWnd*> windows;
    return windows;
}

HWND NextHandle()
{
    static HWND next = 0x100;
    // The first handle is 0x104, the next 0x108, so 0 stays free to mean no window.
    return next += 4;
}

// Qt reports the buttons held after the event: a left press includes MK_LBUTTON, the matching
// release does not.
UINT MouseFlags(const QMouseEvent* e)
{
    UINT flags = 0;
    if (e->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (e->buttons() & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (e->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

}  // namespace

// Carries a window's events to it: an event filter on the widget, and the receiver of the
// window's messages and timers (so that widgets that use Qt timers themselves are not disturbed).
class WndBridge : public QObject
{
public:
    explicit WndBridge(CWnd* wnd) : m_wnd(wnd) {}

    CWnd* Window() const { return m_wnd; }

    // The window went away; the bridge itself is deleted later, as it may be inside a call.
    void Orphan()
    {
        // Cleared first, so that events reaching the bridge before its deferred deletion find no
        // window and are not delivered.
        m_wnd = nullptr;
        if (m_depth == 0)
            delete this;
        else
            deleteLater();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_wnd || watched != m_wnd->GetWidget())
            return false;
        const Depth depth(this);
        return m_wnd->FilterEvent(event);
    }

    bool event(QEvent* event) override
    {
        const auto type = static_cast<UINT>(event->type());
        if (m_wnd && type >= kFirstEventMessage && type <= kLastEventMessage) {
            // Other Qt code may register event types in the same number range, so the class is
            // checked as well as the number.
            if (auto* message = dynamic_cast<CMessageEvent*>(event)) {
                const Depth depth(this);
                // SendMessage reads this result from its own event once sendEvent returns; for a
                // posted message nobody reads it.
                message->result = m_wnd->OnMessage(type, message->wParam, message->lParam);
                return true;
            }
        }
        return QObject::event(event);
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (!m_wnd)
            return;
        for (const auto& [id, qtId] : m_wnd->m_timers) {
            if (qtId == event->timerId()) {
                const Depth depth(this);
                // The handler may kill or restart timers and so change the map being walked;
                // returning straight after the call keeps the loop from using a stale iterator.
                m_wnd->OnTimer(id);
                return;
            }
        }
    }

private:
    // Marks a call into the window as running. It keeps the bridge's address rather than the
    // window's, because the window may be gone when the count is lowered; Orphan defers deletion
    // while the count is above zero.
    struct Depth
    {
        explicit Depth(WndBridge* b) : bridge(b) { ++bridge->m_depth; }
        ~Depth() { --bridge->m_depth; }
        WndBridge* bridge;
    };
    CWnd* m_wnd;
    int m_depth = 0;
};

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    *m_alive = false;
    // Must come before the widget is deleted below; otherwise WidgetDestroyed would run on a
    // half-destroyed object and could reach "delete this" a second time.
    QObject::disconnect(m_destroyedConnection);
    if (m_handle)
        LiveWindows().erase(m_handle);
    if (m_bridge)
        m_bridge.release()->Orphan();
    delete m_widget.data();
}

// Fails on a null widget or when a window is already held; the caller then still owns the widget,
// which is why Create deletes it.
bool CWnd::Attach(QWidget* widget, UINT id)
{
    if (!widget || m_widget)
        return false;
    m_widget = widget;
    m_handle = NextHandle();
    LiveWindows()[m_handle] = this;
    widget->setProperty(kHandleProperty, QVariant::fromValue<quint64>(m_handle));
    if (id)
        SetControlId(widget, id);
    m_bridge = std::make_unique<WndBridge>(this);
    widget->installEventFilter(m_bridge.get());
    m_destroyedConnection = QObject::connect(widget, &QObject::destroyed, [this] { WidgetDestroyed(); });
    return true;
}

// Hands the widget to the caller without OnDestroy or PostNcDestroy. The control id stays on the
// widget, while handle and timers are dropped; the Qt timers end with the bridge.
QWidget* CWnd::Detach()
{
    QWidget* widget = m_widget;
    if (!widget)
        return nullptr;
    QObject::disconnect(m_destroyedConnection);
    widget->removeEventFilter(m_bridge.get());
    widget->setProperty(kHandleProperty, QVariant());
    m_timers.clear();
    m_bridge.release()->Orphan();
    LiveWindows().erase(m_handle);
    m_handle = 0;
    m_widget = nullptr;
    return widget;
}

bool CWnd::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    auto* widget = new QWidget(parent ? parent->GetWidget() : nullptr);
    // The default rectangle is null and leaves the geometry to Qt.
    if (!rect.isNull())
        widget->setGeometry(rect);
    if (!Attach(widget, id)) {
        delete widget;
        return false;
    }
    widget->setVisible(visible);
    return true;
}

void CWnd::DestroyWindow()
{
    if (m_widget)
        delete m_widget.data();  // WidgetDestroyed does the rest
}

void CWnd::DestroyWindowLater()
{
    if (!m_widget)
        return;
    QWidget* widget = m_widget;
    // The window disappears at once, but the widget, handle and bridge live on until the event
    // loop performs the deletion.
    widget->hide();
    widget->deleteLater();
}

// Runs from the widget's destroyed signal. All links are cleared before the handlers are called,
// so OnDestroy already sees a window without widget or handle. PostNcDestroy has to be last, as it
// may delete this object.
void CWnd::WidgetDestroyed()
{
    m_widget = nullptr;
    m_timers.clear();
    if (m_bridge)
        m_bridge.release()->Orphan();
    LiveWindows().erase(m_handle);
    m_handle = 0;
    OnDestroy();
    PostNcDestroy();
}

CWnd* CWnd::FromHandle(HWND handle)
{
    const auto it = LiveWindows().find(handle);
    return it == LiveWindows().end() ? nullptr : it->second;
}

CWnd* CWnd::FromWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    // Only the number is stored on the widget, so a leftover handle looks up to null instead of
    // yielding a dangling pointer.
    const QVariant handle = widget->property(kHandleProperty);
    return handle.isValid() ? FromHandle(static_cast<HWND>(handle.toULongLong())) : nullptr;
}

CWnd* CWnd::FromWidgetOrAncestor(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (CWnd* wnd = FromWidget(widget))
            return wnd;
    }
    return nullptr;
}

CWnd* CWnd::FromEventTarget(QObject* target)
{
    if (auto* widget = qobject_cast<QWidget*>(target))
        return FromWidgetOrAncestor(widget);
    // WndBridge has no Q_OBJECT macro, so qobject_cast cannot be used for it. An orphaned bridge
    // yields null.
    if (auto* bridge = dynamic_cast<WndBridge*>(target))
        return bridge->Window();
    return nullptr;
}

// Skips plain container widgets: a button in a layout panel reports the window around the panel.
CWnd* CWnd::GetParent() const
{
    return m_widget ? FromWidgetOrAncestor(m_widget->parentWidget()) : nullptr;
}

UINT CWnd::GetDlgCtrlID() const
{
    return ControlId(m_widget);
}

void CWnd::SetDlgCtrlID(UINT id)
{
    if (m_widget)
        SetControlId(m_widget, id);
}

void CWnd::SetControlId(QWidget* widget, UINT id)
{
    if (widget)
        widget->setProperty(kControlIdProperty, id);
}

UINT CWnd::ControlId(const QWidget* widget)
{
    return widget ? widget->property(kControlIdProperty).toUInt() : 0;
}

QWidget* CWnd::GetDlgItem(UINT id) const
{
    // Widgets without an id read as 0, so a search for 0 would match the first unnumbered child.
    if (!m_widget || id == 0)
        return nullptr;
    // Nearest first: controls may sit inside containers (a toolbar's separators, a page).
    std::deque<QWidget*> queue{m_widget};
    while (!queue.empty()) {
        QWidget* current = queue.front();
        queue.pop_front();
        for (QObject* child : current->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget)
                continue;
            if (ControlId(widget) == id)
                return widget;
            queue.push_back(widget);
        }
    }
    return nullptr;
}

// Runs the handler before returning. The result 0 can also mean that there is no window or that
// the number is out of range.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_bridge || message < kFirstEventMessage || message > kLastEventMessage)
        return 0;
    CMessageEvent event(message, wParam, lParam, false);
    QCoreApplication::sendEvent(m_bridge.get(), &event);
    return event.result;
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_bridge || message < kFirstEventMessage || message > kLastEventMessage)
        return false;
    // Qt owns the posted event and deletes it after delivery, or undelivered if the bridge is
    // deleted first.
    QCoreApplication::postEvent(m_bridge.get(), new CMessageEvent(message, wParam, lParam, true));
    return true;
}

LRESULT CWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto it = m_messageMap.find(message);
    return it == m_messageMap.end() ? 0 : it->second(wParam, lParam);
}

void CWnd::MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler)
{
    // A second mapping for the same number replaces the first. An override of OnMessage that does
    // not call the base bypasses this map.
    m_messageMap[message] = std::move(handler);
}

bool CWnd::PreTranslateMessage(QObject*, QEvent*)
{
    return false;
}

bool CWnd::OnCommand(UINT id, int code)
{
    // Clicks run as commands and so pass the enabled check; other codes go straight along the
    // command route as control notifications.
    if (code == BN_CLICKED)
        return SendCommand(id);
    CmdMsg msg{id, CmdMsg::Kind::Control, code};
    return OnCmdMsg(msg);
}

bool CWnd::OnNotify(UINT id, int code, const void* extra, LRESULT* result)
{
    CmdMsg msg{id, CmdMsg::Kind::Notify, code};
    msg.extra = extra;
    const bool handled = OnCmdMsg(msg);
    // Written even when nothing handled the notification; callers that don't need it pass null.
    if (result)
        *result = msg.result;
    return handled;
}

bool CWnd::SendCommand(UINT id)
{
    if (id == 0)
        return false;
    return RunEnabledCommand(id);
}

// Each connection ends with its control, but the lambdas hold this window, so it must outlive the
// control. Wiring a control twice would deliver every notification twice. Other kinds of control
// only receive their id.
void CWnd::WireControl(QWidget* control, UINT id)
{
    if (!control)
        return;
    SetControlId(control, id);
    // Buttons of a dialog's button box come through their box; a plain button sends clicks.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QObject::connect(button, &QAbstractButton::clicked, button, [this, id] { OnCommand(id, BN_CLICKED); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Qt emits activated for a choice by the user, even of the item already selected, and not
        // for changes made by code.
        QObject::connect(combo, &QComboBox::activated, combo, [this, id] {
            OnCommand(id, CBN_SELCHANGE);
            OnCommand(id, CBN_SELENDOK);
        });
        QObject::connect(combo, &QComboBox::editTextChanged, combo, [this, id] { OnCommand(id, CBN_EDITCHANGE); });
    } else if (auto* dateTime = qobject_cast<QDateTimeEdit*>(control)) {
        QObject::connect(dateTime, &QDateTimeEdit::dateTimeChanged, dateTime,
                         [this, id] { OnNotify(id, DTN_DATETIMECHANGE, nullptr, nullptr); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this, id] { OnCommand(id, EN_CHANGE); });
        // Qt also emits editingFinished when Return is pressed, so this code can arrive while the
        // edit still has the focus.
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, id] { OnCommand(id, EN_KILLFOCUS); });
    }
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs)
{
    if (!m_bridge)
        return 0;
    // Without this the earlier Qt timer would keep running with no entry left to stop it.
    KillTimer(id);
    // The timer repeats until KillTimer or until the bridge goes.
    const int qtId = m_bridge->startTimer(static_cast<int>(elapseMs));
    if (qtId == 0)
        return 0;
    m_timers[id] = qtId;
    return id;
}

bool CWnd::KillTimer(UINT_PTR id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    if (m_bridge)
        m_bridge->killTimer(it->second);
    m_timers.erase(it);
    return true;
}

void CWnd::OnTimer(UINT_PTR) {}

QRect CWnd::GetClientRect() const
{
    return m_widget ? m_widget->rect() : QRect();
}

QRect CWnd::GetWindowRect() const
{
    if (!m_widget)
        return {};
    // Qt's size leaves out the title bar and frame, so this is the client area in screen
    // coordinates.
    return QRect(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size());
}

void CWnd::MoveWindow(const QRect& rect)
{
    if (m_widget)
        m_widget->setGeometry(rect);
}

void CWnd::ShowWindow(int showCommand)
{
    if (!m_widget)
        return;
    switch (showCommand) {
    case SW_HIDE: m_widget->hide(); break;
    case SW_SHOWMAXIMIZED: m_widget->showMaximized(); break;
    case SW_SHOWMINIMIZED: m_widget->showMinimized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: m_widget->showNormal(); break;
    default: m_widget->show(); break;
    }
}

bool CWnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible();
}

void CWnd::EnableWindow(bool enable)
{
    if (m_widget && m_widget->isEnabled() != enable)
        m_widget->setEnabled(enable);
}

bool CWnd::IsWindowEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

void CWnd::SetWindowText(const QString& text)
{
    if (m_widget && m_widget->windowTitle() != text)
        m_widget->setWindowTitle(text);
}

QString CWnd::GetWindowText() const
{
    return m_widget ? m_widget->windowTitle() : QString();
}

void CWnd::Invalidate()
{
    if (m_widget)
        m_widget->update();
}

void CWnd::SetFocus()
{
    if (m_widget)
        m_widget->setFocus();
}

QPoint CWnd::ClientToScreen(QPoint point) const
{
    return m_widget ? m_widget->mapToGlobal(point) : point;
}

QPoint CWnd::ScreenToClient(QPoint point) const
{
    return m_widget ? m_widget->mapFromGlobal(point) : point;
}

void CWnd::SetCursor(const QCursor& cursor)
{
    if (m_widget)
        m_widget->setCursor(cursor);
}

// Sets the flag of the FilterEvent call now running, which then lets Qt handle the event too.
// Outside such a call the pointer is null and nothing happens.
void CWnd::Default()
{
    if (m_defaultRequested)
        *m_defaultRequested = true;
}

void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnPaint() { Default(); }
void CWnd::OnLButtonDown(UINT, QPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, QPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, QPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, QPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, QPoint) { Default(); }
void CWnd::OnMouseMove(UINT, QPoint) { Default(); }
bool CWnd::OnMouseWheel(UINT, short, QPoint) { Default(); return false; }
bool CWnd::OnSetCursor() { return false; }
void CWnd::OnSetFocus() {}
void CWnd::OnKillFocus() {}
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() {}

void CWnd::PostNcDestroy()
{
    // Nothing may touch a member after this; WidgetDestroyed makes it its last call.
    if (m_bAutoDelete)
        delete this;
}

// Gives one widget event to its handler and returns true to keep it from the widget. An event is
// consumed unless Default was called or the case below sets the flag itself, so an override of
// OnPaint that does not call its base replaces the widget's painting.
bool CWnd::FilterEvent(QEvent* event)
{
    // A copy of the pointer, because the member goes away with the window.
    const std::shared_ptr<bool> alive = m_alive;
    bool defaultRequested = false;
    // A handler can trigger another event on the same window; the saved pointer lets the outer
    // call get its own flag back.
    bool* const outer = m_defaultRequested;
    m_defaultRequested = &defaultRequested;
    bool consumed = true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const UINT flags = MouseFlags(mouse);
        const QPoint point = mouse->position().toPoint();
        // button() names the button that changed, unlike the held buttons in flags. Middle buttons
        // and right double clicks match no branch and go to Qt.
        const bool left = mouse->button() == Qt::LeftButton;
        const bool right = mouse->button() == Qt::RightButton;
        if (event->type() == QEvent::MouseMove) {
            OnSetCursor();
            OnMouseMove(flags, point);
        } else if (event->type() == QEvent::MouseButtonPress && left) {
            OnLButtonDown(flags, point);
        } else if (event->type() == QEvent::MouseButtonPress && right) {
            OnRButtonDown(flags, point);
        } else if (event->type() == QEvent::MouseButtonRelease && left) {
            OnLButtonUp(flags, point);
        } else if (event->type() == QEvent::MouseButtonRelease && right) {
            OnRButtonUp(flags, point);
        } else if (event->type() == QEvent::MouseButtonDblClick && left) {
            OnLButtonDblClk(flags, point);
        } else {
            defaultRequested = true;
        }
        break;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The wheel position is in screen coordinates, while the mouse handlers above get widget
        // coordinates. The handler's return value is not used; only Default decides.
        OnMouseWheel(0, static_cast<short>(wheel->angleDelta().y()), wheel->globalPosition().toPoint());
        break;
    }
    case QEvent::Paint:
        OnPaint();
        break;
    case QEvent::Close:
        // The base OnClose calls Default, so the widget closes. An override that does not call it
        // keeps the window open.
        OnCloseRequest();
        if (!defaultRequested)
            event->ignore();  // the window stays until its handler closes it
        break;
    case QEvent::Resize:
        // Layouts of the widget itself must still run.
        defaultRequested = true;
        if (m_widget)
            OnSize(m_widget->isMaximized() ? SIZE_MAXIMIZED : m_widget->isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED,
                   m_widget->width(), m_widget->height());
        break;
    case QEvent::FocusIn:
        defaultRequested = true;
        OnSetFocus();
        break;
    case QEvent::FocusOut:
        defaultRequested = true;
        OnKillFocus();
        break;
    default:
        // OnEvent's return value overrides a Default call made inside it.
        defaultRequested = !OnEvent(event);
        break;
    }
    // Checked before any member is used again; true also stops Qt from passing the event on to the
    // widget.
    if (!*alive)
        return true;  // a handler destroyed this window
    m_defaultRequested = outer;
    consumed = !defaultRequested;
    return consumed;
}
