/*
 * Connects a view to Qt in both directions. Events that arrive here become handler calls on the
 * view, and the view's requests for repaints, timers, cursors, scroll bars and the rubber band are
 * recorded by the base class and then applied to Qt objects. Scroll state lives in the base class,
 * and the two QScrollBars are brought in line with it after each request. Timers need a map,
 * because the view picks its own ids while Qt hands out others.
 */
#include "graphics/VViewWidget.h"

#include "graphics/GraphicsIds.h"
#include "graphics/VView.h"
#include "platform/gui/DC.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimerEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace {

CPoint At(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

CVViewWidget::CVViewWidget(CVView* view, QWidget* parent)
    : QWidget(parent), m_View(view), m_HBar(new QScrollBar(Qt::Horizontal, this)),
      m_VBar(new QScrollBar(Qt::Vertical, this))
{
    // Without tracking, Qt sends move events only while a button is held, and the view would miss
    // plain hovering.
    setMouseTracking(true);
    // A plain QWidget takes no focus, so key presses would not arrive here.
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so OnDraw has to cover the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_HBar->hide();
    m_VBar->hide();
    m_HBar->setSingleStep(1);
    m_VBar->setSingleStep(1);
    // One scroll unit is one world unit; the bar has already clamped the value it reports.
    connect(m_HBar, &QScrollBar::valueChanged, this, [this](int value) {
        // The qualified call only records the position. The override would also write it back to
        // the bar that is just reporting it.
        CVViewWindow::SetScrollPos(VScroll::Horz, value);
        m_View->OnHScroll(VScroll::ThumbTrack, value);
    });
    connect(m_VBar, &QScrollBar::valueChanged, this, [this](int value) {
        CVViewWindow::SetScrollPos(VScroll::Vert, value);
        m_View->OnVScroll(VScroll::ThumbTrack, value);
    });
    m_View->SetWindow(this);
}

CVViewWidget::~CVViewWidget()
{
    // The view is used here, so it must outlive the widget.
    m_View->SetWindow(nullptr);
}

CRect CVViewWidget::GetClientRect() const
{
    return CRect(0, 0, width(), height());
}

void CVViewWidget::Invalidate(bool erase)
{
    CVViewWindow::Invalidate(erase);
    // Qt merges pending updates into one paint event, so several calls may lead to a single
    // OnDraw.
    update();
}

void CVViewWidget::SetTimer(unsigned id, unsigned elapseMs)
{
    // Stops a running timer with the same id first. Otherwise its Qt id would be overwritten below
    // and that timer could no longer be stopped.
    KillTimer(id);
    CVViewWindow::SetTimer(id, elapseMs);
    m_QtTimers[id] = startTimer(int(elapseMs));
}

void CVViewWidget::KillTimer(unsigned id)
{
    CVViewWindow::KillTimer(id);
    const auto it = m_QtTimers.find(id);
    if (it == m_QtTimers.end())
        return;
    killTimer(it->second);
    m_QtTimers.erase(it);
}

void CVViewWidget::SetCursor(int cursorId)
{
    CVViewWindow::SetCursor(cursorId);
    // No cursor images of our own yet: the standard shapes stand for the resources.
    switch (cursorId) {
    case kCursorOverElement:
        setCursor(Qt::PointingHandCursor);
        break;
    case kCursorPanning:
        setCursor(Qt::ClosedHandCursor);
        break;
    case kCursorChartView:
        setCursor(Qt::CrossCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

QScrollBar* CVViewWidget::Bar(int bar) const
{
    return bar == VScroll::Horz ? m_HBar : m_VBar;
}

void CVViewWidget::ApplyScrollInfo(int bar)
{
    const ScrollInfo info = GetScrollInfo(bar);
    QScrollBar* b = Bar(bar);
    // setRange and setValue can emit valueChanged, which would send the view a scroll message for
    // a change it made itself.
    const QSignalBlocker block(b);
    // The bar's maximum is the last start position that still shows a full page: 0 to 99 with a
    // page of 10 gives 0 to 90.
    b->setRange(info.min, std::max(info.min, info.max - std::max(info.page - 1, 0)));
    b->setPageStep(std::max(info.page, 1));
    b->setValue(info.pos);
    b->setVisible(IsScrollable(bar));
}

void CVViewWidget::SetScrollInfo(int bar, const ScrollInfo& info)
{
    CVViewWindow::SetScrollInfo(bar, info);
    ApplyScrollInfo(bar);
}

int CVViewWidget::SetScrollPos(int bar, int pos)
{
    const int previous = CVViewWindow::SetScrollPos(bar, pos);
    ApplyScrollInfo(bar);
    return previous;
}

void CVViewWidget::PlaceScrollBars()
{
    const int h = m_HBar->sizeHint().height();
    const int w = m_VBar->sizeHint().width();
    // Each bar stops short of the other, which leaves the bottom right corner free.
    m_HBar->setGeometry(0, height() - h, width() - w, h);
    m_VBar->setGeometry(width() - w, 0, w, height() - h);
}

void CVViewWidget::SetTool(const CRect& rect, const QString& text)
{
    CVViewWindow::SetTool(rect, text);
}

void CVViewWidget::ShowRubberBand(const CRect& rect)
{
    CVViewWindow::ShowRubberBand(rect);
    if (!m_Band)
        m_Band = new QRubberBand(QRubberBand::Rectangle, this);
    CRect r = rect;
    // A drag up or to the left gives a reversed rectangle, which must be turned round before it
    // can be a widget's geometry.
    r.NormalizeRect();
    m_Band->setGeometry(r.ToQRect());
    m_Band->show();
}

void CVViewWidget::HideRubberBand()
{
    CVViewWindow::HideRubberBand();
    if (m_Band)
        m_Band->hide();
}

std::unique_ptr<CDC> CVViewWidget::GetMeasureDC()
{
    return std::make_unique<CClientDC>(this);
}

bool CVViewWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The test below grows this rectangle by one pixel on each side, so a cursor just off its
        // edge still gets the tip.
        const QRect tool = m_ToolRect.ToQRect().normalized();
        if (m_ToolAdded && !m_ToolText.isEmpty() && m_View->IsHot() && tool.adjusted(-1, -1, 1, 1).contains(help->pos()))
            QToolTip::showText(help->globalPos(), m_ToolText, this, tool);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void CVViewWidget::paintEvent(QPaintEvent*)
{
    CPaintDC dc(this);
    m_View->OnDraw(&dc);
}

void CVViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bars move to the new edges before the view reacts to the new size.
    PlaceScrollBars();
    m_View->OnSize(0, width(), height());
}

void CVViewWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_View->OnLButtonDown(0, At(event));
    else if (event->button() == Qt::RightButton)
        m_View->OnRButtonDown(0, At(event));
    // Asked after the button handler, so the cursor can follow the state the click has left.
    m_View->OnSetCursor();
}

void CVViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_View->OnLButtonUp(0, At(event));
    else if (event->button() == Qt::RightButton)
        m_View->OnRButtonUp(0, At(event));
    m_View->OnSetCursor();
}

void CVViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_View->OnSetCursor();
    m_View->OnMouseMove(0, At(event));
}

void CVViewWidget::wheelEvent(QWheelEvent* event)
{
    // The wheel steps the vertical bar, three lines a notch, when there is something to scroll.
    const int notches = event->angleDelta().y() / 120;
    // A notch is 120 units, so a delta of 240 makes two notches and six line steps, while 60 makes
    // none and is left to the parent widget.
    if (notches == 0 || !IsScrollable(VScroll::Vert)) {
        event->ignore();
        return;
    }
    const int code = notches > 0 ? VScroll::LineUp : VScroll::LineDown;
    for (int i = 0; i < 3 * std::abs(notches); ++i)
        m_View->OnVScroll(code, 0);
    event->accept();
}

void CVViewWidget::keyPressEvent(QKeyEvent* event)
{
    if (!m_View->OnKeyDown(event->key()))
        QWidget::keyPressEvent(event);
}

void CVViewWidget::timerEvent(QTimerEvent* event)
{
    // The handler may kill or restart timers: find the id first.
    const auto it = std::find_if(m_QtTimers.begin(), m_QtTimers.end(),
                                 [&](const auto& entry) { return entry.second == event->timerId(); });
    // Not a timer started through SetTimer, so Qt's own handling gets it.
    if (it == m_QtTimers.end()) {
        QWidget::timerEvent(event);
        return;
    }
    m_View->OnTimer(it->first);
}
