/*
 * Turns an existing control into a horizontal bar that the user drags to share height between the
 * panes above and below it. BindWithControl must come first, since parent and bar are looked up
 * through it; panes and minimum heights are then registered by id. A press computes the limits and
 * grabs mouse and keyboard, moves shift a separate shadow widget, and EndDrag moves the real bar,
 * tells the parent and resizes the panes. Until then the bar keeps its place, so positions are
 * reckoned from the rectangle stored at the press.
 */
#include "controls/YSplitterWnd.h"

#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

constexpr COLORREF kLight = 0x00FFFFFF;
constexpr COLORREF kShadow = 0x00808080;

// The bar's shadow while it is dragged: a halftone over the bar's rectangle.
class DragTracker : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

} // namespace

CySplitterWnd::CySplitterWnd() = default;
CySplitterWnd::~CySplitterWnd()
{
    // Still set here if the bar goes away in mid-drag; otherwise EndDrag has cleared it and the
    // delete does nothing.
    delete m_tracker;
}

bool CySplitterWnd::BindWithControl(CWnd* parent, UINT controlId, bool alreadyBound)
{
    m_pParent = parent;
    if (!alreadyBound) {
        QWidget* control = parent ? parent->GetDlgItem(controlId) : nullptr;
        if (!control || !Attach(control, controlId))
            return false;
    }
    if (QWidget* w = GetWidget()) {
        // The static takes the mouse.
        w->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        w->setCursor(Qt::SplitVCursor);
    }
    return true;
}

void CySplitterWnd::SetMinHeight(int above, int below)
{
    m_minAbove = above;
    m_minBelow = below;
}

bool CySplitterWnd::AttachAsAbovePane(UINT controlId)
{
    m_above.push_back(controlId);
    return true;
}

bool CySplitterWnd::AttachAsBelowPane(UINT controlId)
{
    m_below.push_back(controlId);
    return true;
}

QWidget* CySplitterWnd::Pane(UINT id) const
{
    // Looked up at each use, so an id without a control is passed over by the callers.
    return m_pParent ? m_pParent->GetDlgItem(id) : nullptr;
}

void CySplitterWnd::RecalcLayout()
{
    QWidget* bar = GetWidget();
    if (!bar)
        return;
    // QRect's bottom is the last row inside it. A bar with top 100 and height 6 has bottom 105, so
    // panes above end at 99 and panes below start at 106; their outer edges stay.
    const QRect r = bar->geometry();
    for (UINT id : m_above)
        if (QWidget* pane = Pane(id)) {
            QRect g = pane->geometry();
            g.setBottom(r.top() - 1);
            pane->setGeometry(g);
        }
    for (UINT id : m_below)
        if (QWidget* pane = Pane(id)) {
            QRect g = pane->geometry();
            g.setTop(r.bottom() + 1);
            pane->setGeometry(g);
        }
}

bool CySplitterWnd::GetDragLimits(int& highestTop, int& lowestTop) const
{
    QWidget* bar = GetWidget();
    QWidget* parent = bar ? bar->parentWidget() : nullptr;
    if (!parent)
        return false;
    // The strictest demand wins: u is the first row the bar may cover, v the last.
    int u = parent->rect().top() + m_minAbove;
    int v = parent->rect().bottom() - m_minBelow;
    for (UINT id : m_above)
        if (QWidget* pane = Pane(id))
            u = std::max(u, pane->geometry().top() + m_minAbove);
    for (UINT id : m_below)
        if (QWidget* pane = Pane(id))
            v = std::min(v, pane->geometry().bottom() - m_minBelow);
    if (u >= v)
        return false;
    highestTop = u;
    // Turns the last row the bar may cover into a top. With v at 169 and a bar 6 high the lowest
    // top is 164, and the bar then covers 164 to 169.
    lowestTop = v - bar->height() + 1;
    return highestTop <= lowestTop;
}

void CySplitterWnd::OnPaint()
{
    QWidget* w = GetWidget();
    if (!w)
        return;
    CPaintDC dc(w);
    const CRect client(0, 0, w->width(), w->height());
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(client, kLight, kShadow);
}

bool CySplitterWnd::OnSetCursor()
{
    SetCursor(QCursor(Qt::SplitVCursor));
    return true;
}

void CySplitterWnd::OnLButtonDown(UINT, QPoint point)
{
    QWidget* bar = GetWidget();
    // GetDragLimits is asked last and fills the limits. Its success guarantees highest <= lowest,
    // which the clamp in OnMouseMove requires.
    if (!bar || m_dragging || QWidget::mouseGrabber() || !GetDragLimits(m_highest, m_lowest))
        return;
    m_dragging = true;
    m_pressY = point.y();
    m_delta = 0;
    m_startRect = bar->geometry();
    delete m_tracker;
    m_tracker = new DragTracker(bar->parentWidget());
    m_tracker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tracker->setGeometry(m_startRect);
    m_tracker->show();
    m_tracker->raise();
    bar->grabMouse(QCursor(Qt::SplitVCursor));
    bar->grabKeyboard();
}

void CySplitterWnd::OnMouseMove(UINT, QPoint point)
{
    if (!m_dragging || !m_tracker)
        return;
    // The bar's top stays within the limits, as the confined cursor keeps it in place.
    const int top = std::clamp(m_startRect.top() + point.y() - m_pressY, m_highest, m_lowest);
    // With the bar at 100, pressed at y 3, a mouse at y 53 gives top 150 and delta 50; a lowest
    // top of 120 holds it to delta 20.
    m_delta = top - m_startRect.top();
    m_tracker->move(m_startRect.left(), top);
}

void CySplitterWnd::OnLButtonUp(UINT, QPoint)
{
    if (m_dragging)
        EndDrag();
}

void CySplitterWnd::OnRButtonDown(UINT, QPoint)
{
    if (m_dragging)
        EndDrag();
}

bool CySplitterWnd::OnEvent(QEvent* event)
{
    if (!m_dragging)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Escape ends the drag where it was drawn last; other keys are swallowed.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            EndDrag();
        return true;
    case QEvent::KeyRelease:
        return true;
    case QEvent::UngrabMouse:
    case QEvent::Hide:
        EndDrag();
        return false;
    default:
        return false;
    }
}

void CySplitterWnd::EndDrag()
{
    if (!m_dragging)
        return;
    // Cleared before the grabs are released, so that an UngrabMouse event arriving meanwhile finds
    // no drag to end.
    m_dragging = false;
    QWidget* bar = GetWidget();
    delete m_tracker;
    m_tracker = nullptr;
    if (bar) {
        bar->releaseKeyboard();
        if (QWidget::mouseGrabber() == bar)
            bar->releaseMouse();
    }
    const int d = m_delta;
    m_delta = 0;
    if (d == 0 || !bar)
        return;
    bar->move(bar->x(), m_startRect.top() + d);
    if (m_pParent) {
        // The bar has moved but the attached panes have not been resized yet. The cast through
        // qint64 keeps the sign of an upward move.
        m_pParent->SendMessage(WM_SPLITTER_MOVED, WPARAM(qint64(d)), LPARAM(GetDlgCtrlID()));
        m_pParent->Invalidate();
    }
    Invalidate();
    RecalcLayout();
}
