/*
 * Keeps a docked bar's thickness and a floating bar's size, and lets the user drag the edge to
 * change the former. The dock widget's content window passes its mouse, paint, show and resize
 * events to the bar. Each resize, dock move or float change runs OnWindowPosChanged, which derives
 * the side, the edge and the client rectangle that painting and hit testing then use. A drag goes
 * from OnEdgeButtonDown through OnEdgeMouseMove to StopTracking, which stores a thickness that
 * ApplyThickness requests from the main window. A floating size takes a deferred path,
 * RequestFloatSize and then ApplyFloatSize, so that sizes seen in passing are not recorded as the
 * user's.
 */
#include "controls/SizingControlBar.h"

#include "platform/gui/DC.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/WinApp.h"

#include <QContextMenuEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

// The bar's window: borders and sizing edge, and the mouse on the edge.
class SizingBarWindow : public QWidget
{
public:
    // Without mouse tracking, Qt sends moves only while a button is down, and the cursor could not
    // change when the pointer merely passes over the edge.
    explicit SizingBarWindow(CSizingControlBar* bar) : m_bar(bar) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const CRect window(0, 0, width(), height());
        m_bar->m_windowBuffer.Paint(painter, window, GetSysColor(COLOR_BTNFACE),
                                    [&](CDC* dc) { m_bar->PaintNonClient(*dc, window); });
    }
    // The rectangles depend on the window's size, so they are derived again at each resize, before
    // the next paint or press uses them.
    void resizeEvent(QResizeEvent*) override { m_bar->OnWindowPosChanged(width(), height()); }
    // ApplyFloatSize does nothing while the frame is hidden, so a size set in that time is asked
    // for again when the window appears.
    void showEvent(QShowEvent*) override { m_bar->RequestFloatSize(); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_bar->OnEdgeButtonDown(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint point = event->position().toPoint();
        if (m_bar->IsTracking())
            m_bar->OnEdgeMouseMove(point);
        const bool onEdge = m_bar->IsDocked() && m_bar->GetEdgeRect().PtInRect(CPoint(point.x(), point.y()));
        // While tracking, the mouse is grabbed and may be far from the edge; the sizing cursor
        // stays until the release.
        if (onEdge || m_bar->IsTracking())
            setCursor(m_bar->IsHorizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
        else
            unsetCursor();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_bar->OnEdgeButtonUp(event->position().toPoint());
    }
    // Qt delivers the second press of a double click here and not to mousePressEvent, so it starts
    // no tracker. Accepting it also keeps it from travelling up to the dock widget.
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

private:
    CSizingControlBar* m_bar;
};

namespace {

// Docked, the bar's caption is its own: the dock shows no title of its own.
QWidget* NoTitle()
{
    // A zero-sized widget takes the place of the title bar; setting no widget at all would make
    // the dock draw its default title.
    auto* none = new QWidget;
    none->setFixedSize(0, 0);
    return none;
}

// The client window: painted and asked for its context menu through the bar; presses on its
// body are swallowed so that the bar is not dragged by them.
class SizingBarClient : public QWidget
{
public:
    SizingBarClient(CSizingControlBar* bar, QWidget* parent) : QWidget(parent), m_bar(bar) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const CRect client(0, 0, width(), height());
        m_buffer.Paint(painter, client, GetSysColor(COLOR_BTNFACE), [&](CDC* dc) { m_bar->OnPaintClient(*dc); });
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // A keyboard request has no meaningful mouse position, so the bar gets (-1, -1) and can
        // choose the place itself.
        m_bar->OnContextMenu(event->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : event->globalPos());
        event->accept();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Shift+F10 takes the same route as a keyboard context menu event. Other keys go on to
        // QWidget, which leaves them unhandled so that they reach the parent.
        if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
            m_bar->OnContextMenu(QPoint(-1, -1));
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    CSizingControlBar* m_bar;
    CBackBuffer m_buffer;
};

// Commands and notifications of the client's controls go to the bar.
class SizingBarClientWnd : public CWnd
{
public:
    explicit SizingBarClientWnd(CSizingControlBar* bar) : m_bar(bar) {}
    bool OnCommand(UINT id, int code) override { return m_bar->OnCommand(id, code); }
    bool OnNotify(UINT id, int code, const void* extra, LRESULT* result) override
    {
        return m_bar->OnNotify(id, code, extra, result);
    }

private:
    CSizingControlBar* m_bar;
};

// The tracker: the halftone rectangle over the dock site.
class TrackerWidget : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The dense pattern paints only part of the pixels, so the dock site still shows through
        // the rectangle.
        painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

}  // namespace

CSizingControlBar::CSizingControlBar() : m_client(std::make_unique<SizingBarClientWnd>(this)) {}

CSizingControlBar::~CSizingControlBar()
{
    // The tracker is a child of the dock site, not of the bar, and would outlive it. If the site
    // has already destroyed it, the QPointer is null and the delete does nothing.
    delete m_tracker.data();
}

bool CSizingControlBar::Create(CFrameWnd* parent, CSize size, UINT id, const QString& title, unsigned style)
{
    // A bar is created once; a second call changes nothing, not even the stored sizes.
    if (IsWindow())
        return false;
    m_szHorz = m_szVert = m_szFloat = size;
    QMainWindow* site = parent ? parent->GetMainWindow() : nullptr;
    auto* dock = new QDockWidget(title, site ? static_cast<QWidget*>(site) : (parent ? parent->GetWidget() : nullptr));
    // The saved bar state finds the bar by this name.
    dock->setObjectName(QStringLiteral("Bar-%1").arg(id));
    // DockWidgetClosable is left out, so the dock offers the user no close button.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // The bar sets its own sizes. A minimum of its own keeps Qt from making one up from the
    // layout when the bar floats, which came out with a negative height.
    dock->setMinimumSize(1, 1);
    // Docked, the caption is the bar's own; floating, the frame's.
    dock->setTitleBarWidget(NoTitle());
    auto* window = new SizingBarWindow(this);
    m_window = window;
    // The dock becomes the window's parent here, so deleting the dock on a failed Attach takes the
    // window along, and the QPointer m_window turns null.
    dock->setWidget(window);
    if (!Attach(dock, id)) {
        delete dock;
        return false;
    }
    m_client->Attach(new SizingBarClient(this, window));
    SetWindowText(title);
    SetBarStyle(CBRS_FLOAT_MULTI | CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC | CBRS_SIZE_FIXED);
    (void)style;
    // The dock is the context object, so both connections end with it. Floating and docking change
    // the side, the title and the origin of the size, and all three are updated here.
    QObject::connect(dock, &QDockWidget::topLevelChanged, dock, [this, dock](bool floating) {
        if (floating) {
            // Qt does not delete a title widget that is replaced, so the empty one is deleted
            // first. The null widget then brings back the default title.
            delete dock->titleBarWidget();
            dock->setTitleBarWidget(nullptr);
        } else if (!dock->titleBarWidget()) {
            dock->setTitleBarWidget(NoTitle());
        }
        // Floating or docking need not change the window's size, so no resize event can be relied
        // on to derive the rectangles.
        if (m_window)
            OnWindowPosChanged(m_window->width(), m_window->height());
        if (floating)
            RequestFloatSize();
        else
            m_bFollowFloat = false;
    });
    // A bar dragged to another side needs a new edge and client area first, because ApplyThickness
    // picks the height or the width by the side just derived.
    QObject::connect(dock, &QDockWidget::dockLocationChanged, dock, [this] {
        if (m_window)
            OnWindowPosChanged(m_window->width(), m_window->height());
        ApplyThickness();
    });
    if (parent) {
        SetOwnerFrame(parent);
        parent->AddControlBar(this);
    }
    return true;
}

QDockWidget* CSizingControlBar::GetDock() const
{
    return qobject_cast<QDockWidget*>(GetWidget());
}

bool CSizingControlBar::IsDocked() const
{
    // The range test relies on the four side ids being consecutive, 59419 to 59422; 0, which
    // stands for floating or no site, falls outside.
    return m_nDockBarID >= AFX_IDW_DOCKBAR_TOP && m_nDockBarID <= AFX_IDW_DOCKBAR_BOTTOM;
}

void CSizingControlBar::ToggleDocking()
{
    if (QDockWidget* dock = GetDock())
        dock->setFloating(!dock->isFloating());
}

void CSizingControlBar::OnWindowPosChanged(int cx, int cy)
{
    QDockWidget* dock = GetDock();
    auto* site = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    // Starts as not docked; only a dock that sits in a main window and does not float gets a side
    // below.
    m_nDockBarID = 0;
    // Recorded only after ApplyFloatSize has set its size; before that, the passing sizes of the
    // change to floating would overwrite the wanted one.
    if (dock && dock->isFloating() && m_bFollowFloat)
        m_szFloat = BoundedBelow(CSize(cx, cy));
    if (dock && site && !dock->isFloating()) {
        switch (site->dockWidgetArea(dock)) {
        case Qt::TopDockWidgetArea: m_nDockBarID = AFX_IDW_DOCKBAR_TOP; break;
        case Qt::LeftDockWidgetArea: m_nDockBarID = AFX_IDW_DOCKBAR_LEFT; break;
        case Qt::RightDockWidgetArea: m_nDockBarID = AFX_IDW_DOCKBAR_RIGHT; break;
        case Qt::BottomDockWidgetArea: m_nDockBarID = AFX_IDW_DOCKBAR_BOTTOM; break;
        default: break;
        }
    }
    // The client is the window deflated by the borders and the edge on the side facing the
    // frame's client area.
    const int e = m_cxEdge;
    CRect edge(1, 1, cx - 1, cy - 1);
    CRect client(0, 0, cx, cy);
    unsigned borders = CBRS_BORDER_ANY;
    switch (m_nDockBarID) {
    // Example with a window of 300 by 100 and an edge of 5: the client is (2, 2, 298, 93), and the
    // edge runs from y 94 to 99 and x 1 to 299. The bottom border is left out because the edge
    // lies there.
    case AFX_IDW_DOCKBAR_TOP:
        client = CRect(2, 2, cx - 2, cy - e - 2);
        edge.top = edge.bottom - e;
        borders = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT;
        break;
    // At the left and right the client also stops 6 above the bottom. A window of 200 by 300 at
    // the left gives a client of (2, 2, 193, 294) and an edge from x 194 to 199.
    case AFX_IDW_DOCKBAR_LEFT:
        client = CRect(2, 2, cx - e - 2, cy - 6);
        edge.left = edge.right - e;
        borders = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        client = CRect(e + 2, 2, cx - 2, cy - 6);
        edge.right = edge.left + e;
        borders = CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        client = CRect(2, e + 2, cx - 2, cy - 2);
        edge.bottom = edge.top + e;
        borders = CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
        break;
    // Without a side there is no edge: the client fills the window, and PaintNonClient skips the
    // empty rectangle.
    default:
        edge.SetRectEmpty();
        break;
    }
    m_rectEdge = edge;
    m_rectClient = client;
    // Only the border bits are replaced, so the float and sizing bits set in Create survive.
    SetBarStyle((GetBarStyle() & ~CBRS_BORDER_ANY) | borders);
    if (QWidget* widget = m_client->GetWidget()) {
        // A window smaller than the insets gives a rectangle whose right lies left of its left
        // side; normalized() turns it round before it is used.
        widget->setGeometry(client.ToQRect().normalized());
        widget->update();
    }
    if (m_window)
        m_window->update();
}

// Draws the border sides chosen by OnWindowPosChanged. The background comes first because it would
// cover the lines; bottom and right come last, so the shadow wins in the corners they share with
// the highlight.
void CSizingControlBar::PaintNonClient(CDC& dc, const CRect& window)
{
    dc.FillSolidRect(window, GetSysColor(COLOR_BTNFACE));
    const unsigned style = GetBarStyle();
    CRect border = window;
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    if (style & CBRS_BORDER_TOP)
        dc.FillSolidRect(border.left, border.top, border.Width(), 1, highlight);
    if (style & CBRS_BORDER_LEFT)
        dc.FillSolidRect(border.left, border.top, 1, border.Height(), highlight);
    if (style & CBRS_BORDER_BOTTOM)
        dc.FillSolidRect(border.left, border.bottom - 1, border.Width(), 1, shadow);
    if (style & CBRS_BORDER_RIGHT)
        dc.FillSolidRect(border.right - 1, border.top, 1, border.Height(), shadow);
    if (!m_rectEdge.IsRectEmpty())
        dc.Draw3dRect(m_rectEdge, highlight, shadow);
}

void CSizingControlBar::OnPaintClient(CDC&) {}

void CSizingControlBar::OnContextMenu(QPoint) {}

// Starts a drag only on the edge of a docked bar. The thickness is refreshed from the screen
// first, because StopTracking adds the movement to the stored value.
void CSizingControlBar::OnEdgeButtonDown(QPoint point)
{
    if (m_bTracking || !IsDocked() || !m_rectEdge.PtInRect(CPoint(point.x(), point.y())))
        return;
    // The thickness on screen: the frame's own separator may have changed it.
    if (m_window) {
        if (IsHorizontal())
            m_szHorz.cy = m_window->height();
        else
            m_szVert.cx = m_window->width();
        // With the mouse grabbed, moves and the release still arrive when the pointer leaves the
        // bar, which happens at once when it is made thicker.
        m_window->grabMouse();
    }
    m_bTracking = true;
    // The distance is measured from the centre of the edge, not from the point pressed, since
    // OnEdgeMouseMove centres the tracker on the pointer.
    m_ptStart = m_rectEdge.CenterPoint();
    m_rectTracker = m_rectEdge;
    // Shortens the upright tracker by 4 at its lower end. This moves its centre in y only, and a
    // vertical bar's thickness is taken from x.
    if (!IsHorizontal())
        m_rectTracker.bottom -= 4;
    DrawTracker();
}

void CSizingControlBar::OnEdgeMouseMove(QPoint point)
{
    if (!m_bTracking)
        return;
    // The tracker follows the mouse along the sizing axis only.
    const CPoint centre = m_rectTracker.CenterPoint();
    if (IsHorizontal())
        m_rectTracker.OffsetRect(0, point.y() - centre.y);
    else
        m_rectTracker.OffsetRect(point.x() - centre.x, 0);
    DrawTracker();
}

void CSizingControlBar::OnEdgeButtonUp(QPoint point)
{
    if (!m_bTracking)
        return;
    // The release may lie beyond the last move received, so the tracker goes there before its
    // centre is read.
    OnEdgeMouseMove(point);
    StopTracking(true);
}

void CSizingControlBar::OnCaptureChanged(CWnd* newCapture)
{
    if (m_bTracking && newCapture != this)
        StopTracking(false);
}

// Shows the tracker in the dock site's coordinates, since it must move outside the bar's window.
// It is created at the first drag and then reused, hidden in between.
void CSizingControlBar::DrawTracker()
{
    QDockWidget* dock = GetDock();
    QWidget* site = dock ? dock->parentWidget() : nullptr;
    if (!site || !m_window)
        return;
    if (!m_tracker)
        m_tracker = new TrackerWidget(site);
    CRect tracker = m_rectTracker;
    // Takes one pixel off each side, so an edge of 5 shows as 3 thick; the size is kept to at
    // least 1 below.
    tracker.DeflateRect(1, 1);
    const QPoint origin = m_window->mapTo(site, QPoint(tracker.left, tracker.top));
    m_tracker->setGeometry(QRect(origin, QSize(std::max(tracker.Width(), 1), std::max(tracker.Height(), 1))));
    m_tracker->raise();
    m_tracker->show();
}

// Ends the drag, and only with `accept` turns the tracker's movement into a thickness. Without it
// the sizes keep their values.
void CSizingControlBar::StopTracking(bool accept)
{
    if (m_tracker)
        m_tracker->hide();
    // Cleared before the mouse is released: should that report a capture change, OnCaptureChanged
    // finds no drag to end.
    m_bTracking = false;
    if (m_window)
        m_window->releaseMouse();
    if (!accept)
        return;
    const bool horizontal = IsHorizontal();
    const int current = horizontal ? m_szHorz.cy : m_szVert.cx;
    CFrameWnd* frame = GetOwnerFrame();
    const QRect site = frame ? frame->GetClientRect() : QRect();
    // The bar may take all of the frame's remaining client area on top of what it has. Without an
    // owner frame that area is 0, so the bar can shrink but not grow.
    const int maximum = (horizontal ? site.height() : site.width()) + current;
    const int minimum = horizontal ? m_szMin.cy : m_szMin.cx;
    const CPoint centre = m_rectTracker.CenterPoint();
    int thickness = current;
    // Moving away from the bar's own side makes it thicker, so right and bottom subtract the other
    // way round. A top bar of 100 with its edge centre dragged from 96 to 136 becomes 140.
    switch (m_nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: thickness += centre.y - m_ptStart.y; break;
    case AFX_IDW_DOCKBAR_LEFT: thickness += centre.x - m_ptStart.x; break;
    case AFX_IDW_DOCKBAR_RIGHT: thickness += m_ptStart.x - centre.x; break;
    case AFX_IDW_DOCKBAR_BOTTOM: thickness += m_ptStart.y - centre.y; break;
    default: break;
    }
    // The minimum is applied last, so it wins when the frame leaves less room than that.
    thickness = std::max(std::min(maximum, thickness), minimum);
    if (horizontal)
        m_szHorz.cy = thickness;
    else
        m_szVert.cx = thickness;
    ApplyThickness();
}

void CSizingControlBar::ApplyThickness()
{
    QDockWidget* dock = GetDock();
    auto* site = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    if (!site || !IsDocked())
        return;
    // Horizontal bars are sized by their height and vertical ones by their width. Qt fits the
    // request into the main window's layout, so the size on screen may differ from the stored one.
    if (IsHorizontal())
        site->resizeDocks({dock}, {m_szHorz.cy}, Qt::Vertical);
    else
        site->resizeDocks({dock}, {m_szVert.cx}, Qt::Horizontal);
}

CSize CSizingControlBar::BoundedBelow(CSize size) const
{
    return CSize(std::max(size.cx, m_szMin.cx), std::max(size.cy, m_szMin.cy));
}

void CSizingControlBar::SetMinVertThickness(int cx)
{
    // The minimum only ever grows: from 32, a call with 150 gives 150, and a later call with 80
    // leaves it there.
    m_szMin.cx = std::max(m_szMin.cx, cx);
    m_szVert = BoundedBelow(m_szVert);
    m_szFloat = BoundedBelow(m_szFloat);
    // Set on the dock itself too, so that the main window's separator cannot make it narrower.
    if (QDockWidget* dock = GetDock())
        dock->setMinimumWidth(m_szMin.cx);
    if (IsDocked() && !IsHorizontal())
        ApplyThickness();
}

void CSizingControlBar::SetFloatSize(CSize size)
{
    m_szFloat = BoundedBelow(size);
    RequestFloatSize();
}

void CSizingControlBar::RequestFloatSize()
{
    QDockWidget* dock = GetDock();
    if (!dock || !dock->isFloating() || !m_window)
        return;
    // The frame's passage to floating (and a restored layout) sizes the window several times
    // before it settles: the floating size is applied after them, and followed from then on.
    m_bFollowFloat = false;
    // Several requests share one pending call. ApplyFloatSize reads m_szFloat when it runs, so the
    // latest size counts.
    if (m_bFloatSizeQueued)
        return;
    m_bFloatSizeQueued = true;
    // A zero timer fires once control is back in the event loop. With m_window as its context, it
    // is dropped if the window is destroyed first.
    QTimer::singleShot(0, m_window, [this] {
        m_bFloatSizeQueued = false;
        ApplyFloatSize();
    });
}

void CSizingControlBar::ApplyFloatSize()
{
    QDockWidget* dock = GetDock();
    // A hidden frame takes its size when it is shown.
    if (!dock || !dock->isFloating() || !dock->isVisible() || !m_window)
        return;
    // The floating frame around the bar's window: whatever the dock adds (title, margins).
    if (QLayout* layout = dock->layout())
        layout->activate();
    // Measured after the pending layout has been activated, or the difference could be out of
    // date. With a dock of 210 by 230 around a window of 200 by 200 it is 10 by 30, so a wanted
    // 300 by 250 makes the dock 310 by 280.
    const QSize frame = dock->size() - m_window->size();
    const QSize wanted(m_szFloat.cx, m_szFloat.cy);
    if (m_window->size() != wanted)
        dock->resize(wanted + frame);
    // Set after the resize, so that sizes reported during it are not taken for the user's.
    m_bFollowFloat = true;
}

namespace {
QString SizesSection(const QString& profileName, UINT id)
{
    // Profile "Main" and bar 7 give "Main-Bar7", so bars with different ids keep separate sizes.
    return profileName + QStringLiteral("-Bar%1").arg(id);
}
}  // namespace

void CSizingControlBar::SaveState(const QString& profileName) const
{
    CWinApp* app = AfxGetApp();
    if (!app || !IsWindow())
        return;
    // The thickness on screen: the frame's own separator may have changed it.
    CSize horz = m_szHorz, vert = m_szVert;
    // Only the size for the current side is read from the screen, and into copies, so saving
    // leaves the bar's own values alone.
    if (m_window && IsDocked()) {
        if (IsHorizontal())
            horz.cy = m_window->height();
        else
            vert.cx = m_window->width();
    }
    const QString section = SizesSection(profileName, GetBarId());
    const std::pair<const char*, int> values[] = {{"HorzCX", horz.cx},       {"HorzCY", horz.cy},
                                                  {"VertCX", vert.cx},       {"VertCY", vert.cy},
                                                  {"FloatCX", m_szFloat.cx}, {"FloatCY", m_szFloat.cy}};
    for (const auto& [entry, value] : values)
        app->WriteProfileInt(section, QString::fromLatin1(entry), value);
}

void CSizingControlBar::LoadState(const QString& profileName)
{
    CWinApp* app = AfxGetApp();
    if (!app || !IsWindow())
        return;
    const QString section = SizesSection(profileName, GetBarId());
    const auto read = [&](const char* entry, int fallback) {
        return app->GetProfileInt(section, QString::fromLatin1(entry), fallback);
    };
    // The current size is the fallback, so a missing entry changes nothing.
    m_szHorz = BoundedBelow(CSize(read("HorzCX", m_szHorz.cx), read("HorzCY", m_szHorz.cy)));
    m_szVert = BoundedBelow(CSize(read("VertCX", m_szVert.cx), read("VertCY", m_szVert.cy)));
    // SetFloatSize applies the minimum itself and resizes a bar that is already floating.
    SetFloatSize(CSize(read("FloatCX", m_szFloat.cx), read("FloatCY", m_szFloat.cy)));
}
