/*
 * Draws a flat button by hand and tracks its hover, press and focus in a few flags. The mouse and
 * focus handlers set the flags and repaint, and DrawItem turns them into frame, picture and
 * caption. A press or release on a button without focus sets m_bMouseDown first and then asks for
 * the focus, so that OnSetFocus can choose the frame from it. A release inside the button, or
 * Space, reaches the parent through Notify.
 */
#include "controls/TrackLookButton.h"

#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Resources.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

// The system colours the button paints with, as the desktop's palette gives them: a fixed grey
// would draw a visible frame "at rest" on any other dialog background.
COLORREF Colour(const QWidget* widget, int index)
{
    // Without a widget the default palette serves, and an index not listed below is left to
    // GetSysColor.
    const QPalette palette = widget ? widget->palette() : QPalette();
    switch (index) {
    case COLOR_BTNFACE: return RefFromQColor(palette.color(QPalette::Button));
    case COLOR_BTNSHADOW: return RefFromQColor(palette.color(QPalette::Dark));
    case COLOR_BTNHIGHLIGHT: return RefFromQColor(palette.color(QPalette::Light));
    case COLOR_WINDOWFRAME: return RefFromQColor(palette.color(QPalette::WindowText));
    default: return GetSysColor(index);
    }
}

constexpr COLORREF kFocusText = RGB(0, 0, 255);
constexpr int kContentInsetX = 5;
constexpr int kContentInsetY = 2;
constexpr int kCaptionGap = 5;
constexpr UINT kToolId = 1;

}  // namespace

// The button's window: it paints through its owner and takes the focus like a push button.
class TrackLookWidget : public QWidget
{
public:
    TrackLookWidget(CTrackLookButton* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
        // Qt sends moves without a held button only when tracking is on, and the raised frame
        // under the pointer depends on them.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The parent's background shows where nothing is drawn.
        CPaintDC dc(this);
        m_owner->DrawItem(dc, CRect(0, 0, width(), height()));
    }

private:
    CTrackLookButton* m_owner;
};

CTrackLookButton::CTrackLookButton() = default;

CTrackLookButton::~CTrackLookButton()
{
    // The tooltip goes first, while the button it belongs to still has its window.
    m_ToolTip.DestroyWindow();
}

// Fails when the button already has a window or the new one cannot be attached. Only WS_DISABLED
// and WS_VISIBLE are read from the style.
bool CTrackLookButton::Create(const QString& caption, unsigned style, const QRect& rect, CWnd* parent, UINT id)
{
    if (IsWindow())
        return false;
    auto* widget = new TrackLookWidget(this, parent ? parent->GetWidget() : nullptr);
    widget->setGeometry(rect);
    if (!Attach(widget, id)) {
        // A widget that was not attached has to be deleted here.
        delete widget;
        return false;
    }
    SetWindowText(caption);
    m_bDisabled = (style & WS_DISABLED) ? 1 : 0;
    widget->setEnabled(!m_bDisabled);
    widget->setVisible((style & WS_VISIBLE) != 0);
    return true;
}

// The old pictures are dropped before anything loads, so a failure never leaves them in use. When
// an optional bitmap fails the result is 0, but those loaded before it stay.
int CTrackLookButton::LoadBitmaps(UINT normalId, UINT hotId, UINT disabledId)
{
    m_pNormal.reset();
    m_pHot.reset();
    m_pDisabled.reset();
    auto load = [](UINT id, std::unique_ptr<CBitmap>& target) {
        const QImage image = Resources::LoadBitmap(id);
        if (image.isNull())
            return false;
        target = std::make_unique<CBitmap>();
        return target->FromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    };
    if (!load(normalId, m_pNormal)) {
        // load may have set an unfilled bitmap before it failed, so the pointer is cleared again.
        m_pNormal.reset();
        return 0;
    }
    if (hotId != 0 && !load(hotId, m_pHot))
        return 0;
    if (disabledId != 0 && !load(disabledId, m_pDisabled))
        return 0;
    return 1;
}

void CTrackLookButton::Repaint()
{
    // repaint() draws at once instead of queueing; OnLButtonDblClk changes the state right after
    // and relies on that.
    if (QWidget* widget = GetWidget())
        widget->repaint();
}

void CTrackLookButton::Notify()
{
    if (CWnd* parent = GetParent())
        parent->OnCommand(GetDlgCtrlID(), BN_CLICKED);
}

// m_bFocused is left alone, so a focused button loses its frame here but keeps the blue caption
// and the hot picture.
void CTrackLookButton::Leave()
{
    m_nFrameState = kNoFrame;
    m_bMouseDown = 0;
    m_bHot = 0;
    m_bTracking = 0;
    Repaint();
}

void CTrackLookButton::OnSetFocus()
{
    m_bFocused = 1;
    m_bHot = 1;
    // The press handler sets m_bMouseDown before it asks for the focus, which gives the sunken
    // frame here; focus gained by the keyboard gives the raised one.
    m_nFrameState = m_bMouseDown ? kSunken : kRaised;
    Repaint();
}

void CTrackLookButton::OnKillFocus()
{
    m_nFrameState = kNoFrame;
    m_bFocused = 0;
    m_bHot = 0;
    Repaint();
}

void CTrackLookButton::OnLButtonDown(UINT, QPoint)
{
    m_bMouseDown = 1;
    m_bHot = 0;
    QWidget* widget = GetWidget();
    if (widget && widget->hasFocus()) {
        m_nFrameState = kSunken;
        Repaint();
    } else {
        // The focus handler shows the sunken frame.
        SetFocus();
    }
}

// A release outside the button changes no state and tells the parent nothing.
void CTrackLookButton::OnLButtonUp(UINT, QPoint point)
{
    // After the pointer has left, the system would deliver the release elsewhere.
    if (!GetClientRect().contains(point))
        return;
    m_bMouseDown = 0;
    m_bHot = 1;
    QWidget* widget = GetWidget();
    if (widget && widget->hasFocus()) {
        m_nFrameState = kRaised;
        Repaint();
    } else {
        SetFocus();
    }
    // The parent hears last, when the button no longer counts as pressed.
    Notify();
}

void CTrackLookButton::OnLButtonDblClk(UINT, QPoint)
{
    m_bMouseDown = 1;
    QWidget* widget = GetWidget();
    if (widget && widget->hasFocus()) {
        m_nFrameState = kSunken;
        Repaint();
        // The sunken frame is already on the screen. Storing kNoFrame without a repaint makes the
        // next move inside take the entry branch of OnMouseMove, which works the frame out afresh.
        m_nFrameState = kNoFrame;
    } else {
        SetFocus();
    }
}

// While a frame is shown and tracking is on, only leaving the button matters; otherwise a move
// inside starts the tracking.
void CTrackLookButton::OnMouseMove(UINT flags, QPoint point)
{
    if (m_bTracking && m_nFrameState != kNoFrame) {
        if (!GetClientRect().contains(point))
            Leave();
    } else if (GetClientRect().contains(point)) {
        // Dragging out clears the press in Leave. Coming back with the button still held restores
        // it from the flags, and the frame is sunken again.
        m_bMouseDown = (flags & MK_LBUTTON) ? 1 : 0;
        m_bTracking = 1;
        m_bHot = 1;
        m_nFrameState = m_bMouseDown ? kSunken : kRaised;
        Repaint();
    }
    UpdateToolTip(point);
}

// Keeps the tooltip's area a square around the pointer, about as wide as the button is high. The
// first move only creates the tooltip, the second adds the tool, and later ones shift its area and
// renew its text.
void CTrackLookButton::UpdateToolTip(QPoint point)
{
    const int h = GetClientRect().height() / 2;
    if (!m_ToolTip.IsWindow()) {
        m_ToolTip.Create(this);
        return;
    }
    // Both corners belong to a QRect, hence the - 1: height 24 gives h = 12, and a pointer at (50,
    // 10) gives (38, -2) to (61, 21), a square of 24.
    const QRect rect(QPoint(point.x() - h, point.y() - h), QPoint(point.x() + h - 1, point.y() + h - 1));
    if (m_ToolTip.GetToolCount() == 0) {
        m_ToolTip.AddTool(this, GetWindowText(), rect, kToolId);
        return;
    }
    m_ToolTip.SetToolRect(this, kToolId, rect);
    m_ToolTip.UpdateTipText(GetWindowText(), this, kToolId);
}

bool CTrackLookButton::OnEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        m_bDisabled = GetWidget() && !GetWidget()->isEnabled();
        return false;
    case QEvent::Leave:
        // Without a held button Qt sends no moves outside: the leave is the move that left.
        if (m_bTracking && !m_bMouseDown)
            Leave();
        return false;
    case QEvent::KeyRelease: {
        // Space clicks a focused button, as the system's buttons do.
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key sends repeated releases; skipping them leaves one click for each real
        // release.
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat()) {
            Notify();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// Paints the frame, then the picture, then the caption in the room that is left. SaveDC and
// RestoreDC enclose the work, so both ways out give the caller its DC settings back.
void CTrackLookButton::DrawItem(CDC& dc, const CRect& item)
{
    const QWidget* widget = GetWidget();
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    const unsigned format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;

    switch (m_nFrameState) {
    case kSunken:
        dc.Draw3dRect(item, Colour(widget, COLOR_BTNSHADOW), Colour(widget, COLOR_BTNHIGHLIGHT));
        break;
    case kRaised:
        dc.Draw3dRect(item, Colour(widget, COLOR_BTNHIGHLIGHT), Colour(widget, COLOR_BTNSHADOW));
        break;
    default:
        dc.Draw3dRect(item, Colour(widget, COLOR_BTNFACE), Colour(widget, COLOR_BTNFACE));
        break;
    }

    // An item of 100 x 24 leaves a content area from (5, 2) to (95, 22).
    CRect content(item.left + kContentInsetX, item.top + kContentInsetY, item.right - kContentInsetX,
                  item.bottom - kContentInsetY);
    COLORREF textColour = Colour(widget, COLOR_WINDOWFRAME);
    CBitmap* bitmap = m_pNormal.get();
    // Focus counts before hover. Both use the hot picture when there is one and the normal picture
    // otherwise, but only focus turns the caption blue.
    if (m_bFocused) {
        textColour = kFocusText;
        if (m_pHot)
            bitmap = m_pHot.get();
    } else if (m_bHot && m_pHot) {
        bitmap = m_pHot.get();
    }
    // The state is read from the widget at each paint. A disabled button without a disabled bitmap
    // shows no picture, and its caption then starts at the left; only an enabled, pressed one
    // shifts by a pixel.
    m_bDisabled = widget && !widget->isEnabled();
    if (m_bDisabled)
        bitmap = m_pDisabled.get();
    else if (m_bMouseDown)
        content.OffsetRect(1, 1);

    CRect caption = content;
    if (bitmap && bitmap->IsCreated()) {
        const CSize size = bitmap->GetBitmapDimension();
        caption.left += size.cx + kCaptionGap;
        // Half the height by which the picture exceeds the content. A picture 30 high in 20 gives
        // 5, so rows 5 to 24 are copied; one 16 high gives -2 and is drawn 2 pixels below the top.
        const int dy = (size.cy - content.Height()) / 2;
        // The picture's transparent parts take the background the button stands on.
        QImage composed(size.cx, size.cy, QImage::Format_RGB32);
        composed.fill(widget ? widget->palette().color(QPalette::Window) : QColor(Qt::white));
        {
            QPainter painter(&composed);
            painter.drawImage(0, 0, *bitmap->Image());
        }
        CBitmap opaque;
        opaque.FromImage(composed);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&opaque);
        if (dy >= 0)
            dc.BitBlt(content.left, content.top, size.cx, content.Height(), &memory, 0, dy, SRCCOPY);
        else
            dc.BitBlt(content.left, content.top - dy, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }

    if (widget)
        dc.SelectObject(StockFont(DEFAULT_GUI_FONT));
    const QString text = GetWindowText();
    // A caption with no room beside the picture is not drawn at all (it stays the tooltip).
    if (caption.right <= caption.left) {
        dc.RestoreDC(saved);
        return;
    }
    if (m_bDisabled) {
        // A light copy one pixel down and right, with the dark text over it, gives the engraved
        // look of a disabled caption.
        CRect shifted = caption;
        shifted.OffsetRect(1, 1);
        dc.SetTextColor(Colour(widget, COLOR_BTNHIGHLIGHT));
        dc.DrawText(text, &shifted, format);
        dc.SetTextColor(Colour(widget, COLOR_BTNSHADOW));
        dc.DrawText(text, &caption, format);
    } else {
        dc.SetTextColor(textColour);
        dc.DrawText(text, &caption, format);
    }
    dc.RestoreDC(saved);
}
