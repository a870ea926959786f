/*
 * Lends an existing control to a temporary borderless window and takes it back on closing.
 * ShowPopup remembers the control's parent and position, moves it into the pop-up and informs the
 * event interface; PreTranslateMessage offers keys and left clicks to that interface, whose close
 * code Act carries out. The ways of ending all meet in Close, which runs once, guarded by
 * m_closing.
 */
#include "app/Popup.h"

#include "platform/gui/Edit.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
constexpr UINT kMouseLeftFlag = 0x0001;  // MK_LBUTTON
constexpr UINT kRepeatedKeyFlag = 0x4000;

// The widget itself is tested apart because Qt does not count a widget as its own ancestor.
bool IsWithin(const QObject* target, const QWidget* widget)
{
    const auto* w = qobject_cast<const QWidget*>(target);
    return widget && w && (w == widget || widget->isAncestorOf(w));
}
}  // namespace

CPopup::CPopup()
{
    m_bAutoDelete = true;
}

QPoint CPopup::Placement(const QRect& below, const QSize& size, const QRect& screen)
{
    // Sums are used because QRect::right() and bottom() lie one pixel inside the edge. Example: a
    // 200 by 150 control under a rectangle at (700, 500) of 80 by 20, on an 800 by 600 screen,
    // starts at (700, 520), then moves to x = 700 + 80 - 200 = 580 and y = 500 - 150 = 350.
    const int right = screen.x() + screen.width();
    const int bottom = screen.y() + screen.height();
    int x = below.left();
    int y = below.top() + below.height();
    if (x + size.width() > right)
        x = below.left() + below.width() - size.width();
    if (y + size.height() > bottom)
        y = below.top() - size.height();
    if (x + size.width() > right)
        x = right - size.width();
    if (y + size.height() > bottom)
        y = bottom - size.height();
    // The top-left limit comes last and wins, so a control larger than the screen still shows its
    // upper left corner.
    return QPoint(std::max(x, screen.x()), std::max(y, screen.y()));
}

bool CPopup::ShowPopup(CWnd* control, CWnd* focusWindow, const QRect& screenRect, IPopupCtrlEvent* event)
{
    QWidget* lent = control ? control->GetWidget() : nullptr;
    if (!lent)
        return false;
    // A control lent already is taken back first: it can be in one pop-up only.
    if (CPopup* host = HostOf(*control))
        host->Close(true);
    if (event && !event->OnInit())
        return false;
    std::unique_ptr<CPopup> popup(new CPopup);
    popup->m_pControl = control;
    popup->m_pFocusWnd = focusWindow;
    popup->m_pEvent = event;

    const QSize size = lent->size();
    const QScreen* screen = QGuiApplication::screenAt(screenRect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(QPoint(0, 0), size);
    // Owned by the control's frame: it goes with the frame and stays above it.
    QWidget* owner = lent->parentWidget() ? lent->parentWidget()->window() : nullptr;
    auto* window = new QWidget(owner, Qt::Popup | Qt::FramelessWindowHint);
    window->setGeometry(QRect(Placement(screenRect, size, area), size));
    if (!popup->Attach(window)) {
        delete window;
        return false;
    }
    // Parent and position must be noted before setParent changes both.
    popup->m_previousParent = lent->parentWidget();
    popup->m_previousPos = lent->pos();
    // Qt hides a widget when its parent changes, so it has to be shown again explicitly.
    lent->setParent(window);
    lent->move(0, 0);
    lent->show();
    window->show();
    (void)popup.release();  // deletes itself once its window is gone
    if (event)
        event->OnShow();
    return true;
}

// Works because the lent control is a direct child of the pop-up's window; once Close has handed
// it back, its parent is no pop-up any more.
CPopup* CPopup::HostOf(const CWnd& control)
{
    const QWidget* lent = control.GetWidget();
    return lent ? dynamic_cast<CPopup*>(CWnd::FromWidget(lent->parentWidget())) : nullptr;
}

void CPopup::Close(bool cancelled)
{
    if (m_closing)
        return;
    // Set before anything else: hiding, moving the control and changing the focus raise events
    // that lead back here.
    m_closing = true;
    if (m_pEvent)
        m_pEvent->OnHide(cancelled);
    // The control is handed back only while it still sits in this pop-up; one that has been moved
    // elsewhere meanwhile is left alone.
    if (QWidget* lent = m_pControl ? m_pControl->GetWidget() : nullptr; lent && lent->parentWidget() == GetWidget()) {
        lent->hide();
        lent->setParent(m_previousParent);
        lent->move(m_previousPos);
    }
    // Later: the close may come from inside the pop-up's own event handling.
    DestroyWindowLater();
    if (m_pFocusWnd && m_pFocusWnd->IsWindow())
        m_pFocusWnd->SetFocus();
}

void CPopup::OnCancelMode()
{
    // The window is the timer's context, so Qt drops the call if the window is destroyed first.
    if (QWidget* window = GetWidget())
        QTimer::singleShot(0, window, [this] { Close(true); });
}

IPopupCtrlEvent* CPopup::InterfaceFor(QObject* target) const
{
    if (!m_pEvent)
        return nullptr;
    if (IsWithin(target, m_pControl ? m_pControl->GetWidget() : nullptr))
        return m_pEvent;
    return m_pEvent->GetInterfaceOf(CWnd::FromEventTarget(target));
}

// The result tells PreTranslateMessage whether the event is used up; with NotHandled it goes on to
// its normal receiver.
bool CPopup::Act(int code)
{
    switch (code) {
    case IPopupCtrlEvent::Handled:
        return true;
    case IPopupCtrlEvent::CloseNormally:
        Close(false);
        return true;
    case IPopupCtrlEvent::CloseCancelled:
        Close(true);
        return true;
    default:
        return false;
    }
}

bool CPopup::PreTranslateMessage(QObject* target, QEvent* event)
{
    if (m_closing)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape is checked before the interface is asked, so a control cannot keep the pop-up
        // open with it.
        if (key->key() == Qt::Key_Escape) {
            Close(true);
            return true;
        }
        IPopupCtrlEvent* sink = InterfaceFor(target);
        return sink && Act(sink->OnKeyDown(CEdit::VirtualKey(key->key()), UINT(std::max(key->count(), 1)),
                                           key->isAutoRepeat() ? kRepeatedKeyFlag : 0));
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        IPopupCtrlEvent* sink = InterfaceFor(target);
        if (!sink)
            return false;
        const QPoint point = mouse->position().toPoint();
        // Qt's buttons() already leaves out the button being released, so the flag is set on a
        // press and clear on a release.
        const UINT flags = (mouse->buttons() & Qt::LeftButton) ? kMouseLeftFlag : 0;
        return Act(event->type() == QEvent::MouseButtonPress ? sink->OnLButtonDown(flags, point)
                                                             : sink->OnLButtonUp(flags, point));
    }
    default:
        return false;
    }
}

bool CPopup::OnEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Remembered so that a deactivation arriving before the pop-up was ever active does not
        // close it.
        m_wasActive = true;
        break;
    case QEvent::WindowDeactivate:
        // Another window became active: the user went elsewhere.
        if (m_wasActive && !m_closing)
            Close(true);
        break;
    case QEvent::Hide:
        if (!m_closing)
            OnCancelMode();
        break;
    default:
        break;
    }
    return false;
}

void CPopup::OnCloseRequest()
{
    // Qt closes a pop-up on a click outside it.
    Close(true);
}
