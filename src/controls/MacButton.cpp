/*
 * Paints a bevelled check box and a disclosure button pixel by pixel and turns mouse and key input
 * into their state changes. A shared base derives the shades from the face and system colours;
 * they are cached, so each control has them recomputed when its palette or style changes. Every
 * paint calls Render, which builds the whole control in an off-screen image that is then copied to
 * the widget. The check box keeps its state in Qt's own check state and adds a flag for a held
 * Space, while the button flips its own expanded flag after a click. That flip also marks an
 * intermediate frame as pending, and the next enabled paint consumes it and schedules the final
 * one.
 */
#include "controls/MacButton.h"

#include "controls/ControlConstants.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/core/SymbolText.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <initializer_list>

namespace {

// A chain of segments as the graphics interface draws them: every point up to the last
// vertex, which stays unpainted. The marks use only straight and diagonal segments.
void Chain(CDC& dc, COLORREF colour, std::initializer_list<CPoint> points)
{
    const CPoint* previous = nullptr;
    for (const CPoint& p : points) {
        if (previous) {
            const int dx = p.x - previous->x, dy = p.y - previous->y;
            // Steps along the longer axis with unit increments, so a slope other than 0, 45 or 90
            // degrees would miss its end vertex. From (5,9) to (10,4) it paints five pixels, (5,9)
            // to (9,5); the vertex (10,4) is painted by the next segment, if there is one. An
            // outline that returns to its first point is therefore closed without a gap.
            const int steps = std::max(std::abs(dx), std::abs(dy));
            const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
            for (int i = 0; i < steps; ++i)
                dc.SetPixel(previous->x + i * sx, previous->y + i * sy, colour);
        }
        previous = &p;
    }
}

int Channel(COLORREF c, int shift) { return int((c >> shift) & 0xFF); }

// Moves each channel by delta and clamps it on its own, so that no overflow carries into the
// neighbouring channel: 250 raised by 20 gives 255.
COLORREF Shifted(COLORREF c, int delta)
{
    auto ch = [&](int shift) { return COLORREF(std::clamp(Channel(c, shift) + delta, 0, 255)) << shift; };
    return ch(0) | ch(8) | ch(16);
}

// The focus rectangle's dotted outline.
void FocusRect(CDC& dc, const CRect& r, const CRect& clip)
{
    // The parity counts from each edge's own start, so the dots stay put relative to the rectangle
    // wherever it lies. Pixels outside clip are dropped, as the outline may reach beyond the
    // control.
    auto dot = [&](int x, int y, int i) {
        if (i % 2 == 0 && clip.PtInRect(CPoint(x, y)))
            dc.SetPixel(x, y, RGB(0, 0, 0));
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top, x - r.left);
        dot(x, r.bottom - 1, x - r.left);
    }
    for (int y = r.top; y < r.bottom; ++y) {
        dot(r.left, y, y - r.top);
        dot(r.right - 1, y, y - r.top);
    }
}

} // namespace

// The face needs its value before ComputeShades runs, because the disclosure button's light and
// middle shades are derived from it.
CMacButton::CMacButton(Kind kind) : m_kind(kind), m_face(GetSysColor(COLOR_BTNFACE))
{
    ComputeShades();
}

void CMacButton::SetFaceColor(COLORREF colour)
{
    m_face = colour;
    ComputeShades();
}

void CMacButton::ComputeShades()
{
    m_shadow = GetSysColor(COLOR_BTNSHADOW);
    if (m_kind == CheckBoxKind) {
        m_highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        m_light = GetSysColor(COLOR_3DLIGHT);
        // The check box always takes the system's face, whatever was set.
        m_face = GetSysColor(COLOR_BTNFACE);
        // Halfway from face to shadow in each channel. With face 192 and shadow 128 the difference
        // of -64 is halved to -32, giving 160.
        auto mid = [&](int shift) {
            const int face = Channel(m_face, shift);
            return COLORREF((face + ((Channel(m_shadow, shift) - face) >> 1)) & 0xFF) << shift;
        };
        m_mid = mid(0) | mid(8) | mid(16);
        m_dark = GetSysColor(COLOR_3DDKSHADOW);
        return;
    }
    // Both shades follow m_face here, so a new face must go through SetFaceColor to keep them in
    // step.
    m_light = Shifted(m_face, kMacShadeStep);
    m_mid = Shifted(m_face, -kMacShadeStep);
    m_dark = GetSysColor(COLOR_WINDOWFRAME);
}

void CMacButton::DrawCheckBox(CDC& dc, int x, int y, int state, bool pressed, bool enabled) const
{
    CBrush frame(enabled ? GetSysColor(COLOR_WINDOWFRAME) : m_shadow);
    dc.FrameRect(CRect(x, y, x + kMacBoxSize, y + kMacBoxSize), &frame);
    if (pressed) {
        dc.FillSolidRect(x + 1, y + 1, 10, 10, m_mid);
        dc.Draw3dRect(x + 1, y + 1, 10, 10, m_shadow, m_light);
    } else {
        dc.FillSolidRect(x + 1, y + 1, 10, 10, m_face);
        if (enabled)
            dc.Draw3dRect(x + 1, y + 1, 10, 10, m_highlight, m_shadow);
    }
    // The two corners where the light and the dark bevel edges meet belong to neither and take the
    // face colour.
    dc.SetPixel(x + 10, y + 1, m_face);
    dc.SetPixel(x + 1, y + 10, m_face);

    const int X = x, Y = y;
    // The marks come after the frame because the tick crosses it: its dark stroke covers part of
    // the right edge and its shading reaches X + 13, outside the 12-pixel box. The area BoxRect
    // reports for repainting has to include that overhang.
    if (state == 1) {
        Chain(dc, enabled ? m_shadow : m_mid, {{X + 5, Y + 9}, {X + 10, Y + 4}, {X + 10, Y + 6}});
        Chain(dc, m_mid, {{X + 3, Y + 7}, {X + 5, Y + 9}});
        Chain(dc, m_mid, {{X + 6, Y + 9}, {X + 10, Y + 5}});
        dc.SetPixel(X + 12, Y + 2, enabled ? m_shadow : m_mid);
        dc.SetPixel(X + 13, Y + 2, m_mid);
        dc.SetPixel(X + 12, Y + 3, m_mid);
        const COLORREF dark = enabled ? m_dark : m_shadow;
        Chain(dc, dark, {{X + 2, Y + 5}, {X + 5, Y + 8}, {X + 13, Y}});
        Chain(dc, dark, {{X + 3, Y + 5}, {X + 5, Y + 7}, {X + 12, Y}});
    } else if (state == 2) {
        // The dash is a dark bar of six by two pixels, X + 3 to X + 8, with its shade one pixel to
        // the right and below.
        Chain(dc, m_mid, {{X + 4, Y + 7}, {X + 10, Y + 7}});
        dc.SetPixel(X + 9, Y + 6, m_mid);
        const COLORREF dark = enabled ? m_dark : m_shadow;
        Chain(dc, dark, {{X + 3, Y + 5}, {X + 9, Y + 5}});
        Chain(dc, dark, {{X + 3, Y + 6}, {X + 9, Y + 6}});
    }
}

// ---------------------------------------------------------------------------------------------

CMacCheckBox::CMacCheckBox(QWidget* parent) : QCheckBox(parent), CMacButton(CheckBoxKind)
{
    setTristate(true);
}

// Any state other than 1 or 2 clears the box. An unchanged state returns early, without a repaint.
void CMacCheckBox::SetCheck(int state)
{
    if (state == GetCheck())
        return;
    setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    update(BoxRect());
}

int CMacCheckBox::GetCheck() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// Replaces the three-state cycle that QCheckBox would run on a click, so a click never produces
// the dash.
void CMacCheckBox::nextCheckState()
{
    // A tick or a dash clears; only a clear box is ticked.
    setCheckState(GetCheck() == 0 ? Qt::Checked : Qt::Unchecked);
}

QRect CMacCheckBox::BoxRect() const
{
    // One pixel above the centre, the same rule as the label's top in Render: a height of 20 gives
    // (8 >> 1) - 1 = 3.
    return QRect(0, ((height() - kMacBoxSize) >> 1) - 1, kMacBoxWidth, kMacBoxSize);
}

void CMacCheckBox::SetGlyph(uint8_t glyph, COLORREF colour)
{
    m_glyph = glyph;
    m_glyphColour = colour;
    // The whole control is repainted, not just the box, since the glyph's width moves the label.
    update();
}

int CMacCheckBox::DrawGlyph(CDC& dc) const
{
    if (!m_glyph)
        return 0;
    CFont symbols;
    symbols.CreateFont(-kMacGlyphHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0,
                       QString::fromLatin1(kSymbolFontFace));
    CFont* old = dc.SelectObject(&symbols);
    const int mode = dc.SetBkMode(TRANSPARENT);
    const COLORREF colour = dc.SetTextColor(isEnabled() ? m_glyphColour : Shadow());
    const QString glyph = QChar(char16_t(m_glyph));
    const CSize extent = dc.GetTextExtent(glyph);
    dc.TextOut(kMacLabelLeft, (height() - extent.cy) / 2, glyph);
    // The caller goes on drawing with the same DC, so its settings are put back; the font must
    // also be deselected before the local CFont is destroyed.
    dc.SetTextColor(colour);
    dc.SetBkMode(mode);
    dc.SelectObject(old);
    return extent.cx + kMacGlyphGap;
}

QImage CMacCheckBox::Render() const
{
    // At least one pixel each way, as a QImage of zero size is null and cannot be painted on.
    const int w = std::max(1, width()), h = std::max(1, height());
    QImage image(w, h, QImage::Format_RGB32);
    CImageDC dc(image);
    dc.FillSolidRect(0, 0, w, h, Face());
    const bool enabled = isEnabled();
    // The glyph has to be drawn first, because its returned width decides where the label starts.
    const int left = kMacLabelLeft + DrawGlyph(dc);

    QPainter* painter = dc.Painter();
    painter->setFont(font());
    const QFontMetrics metrics = painter->fontMetrics();
    const int cx = metrics.horizontalAdvance(text()), cy = metrics.height();
    const int top = ((h - cy) >> 1) - 1;
    CRect label(left, top, left + cx, top + cy);
    painter->setPen(QColorFromRef(enabled ? RGB(0, 0, 0) : Shadow()));
    painter->drawText(QRect(label.left, label.top, cx, cy), Qt::AlignLeft | Qt::AlignTop, text());
    if (hasFocus())
        FocusRect(dc, CRect(label.left - 1, label.top - 1, label.right + 1, label.bottom + 2), CRect(0, 0, w, h));

    const QRect box = BoxRect();
    // The key handlers bypass Qt's own pressed state, so a held Space is added to isDown() here.
    DrawCheckBox(dc, box.x(), box.y(), GetCheck(), isDown() || m_spaceHeld, enabled);
    return image;
}

void CMacCheckBox::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, Render());
}

void CMacCheckBox::keyPressEvent(QKeyEvent* event)
{
    // Other keys are ignored so that they pass on to the parent. The base handler is not called
    // for any key.
    if (event->key() != Qt::Key_Space) {
        event->ignore();
        return;
    }
    // Auto-repeated presses find the flag set and cause no further repaint.
    if (!m_spaceHeld) {
        m_spaceHeld = true;
        update(BoxRect());
    }
}

void CMacCheckBox::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat can deliver releases while the key is still down; acting on them would toggle
    // the box again and again.
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    // A release alone toggles too, as a press and release would.
    m_spaceHeld = false;
    // The flag is cleared before click(), so handlers of the click already see the box unpressed.
    // click() reaches nextCheckState and emits the signals.
    click();
    update(BoxRect());
}

void CMacCheckBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        ComputeShades();
    QCheckBox::changeEvent(event);
}

// ---------------------------------------------------------------------------------------------

CMacMoreButton::CMacMoreButton(QWidget* parent) : QPushButton(parent), CMacButton(MoreButtonKind) {}

void CMacMoreButton::PreSubclassWindow()
{
    // Each call widens the button again, so it should run once per button.
    resize(width() + kMacMoreExtraWidth, height());
    repaint();
}

// With 1 the triangle stands at the left and the text is indented; with other values it stands at
// the right edge of a labelled button.
void CMacMoreButton::SetDisplayFlag(int value)
{
    m_displayFlag = value;
    repaint();
}

void CMacMoreButton::mousePressEvent(QMouseEvent* event)
{
    m_mouseDown = true;
    QPushButton::mousePressEvent(event);
}

void CMacMoreButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The owner hears of the click first and sees the state before the flip.
    QPushButton::mouseReleaseEvent(event);
    // A release outside the button, or one without a press before it, leaves the state alone. The
    // pending flag is set before repaint(), which paints at once and so shows the intermediate
    // frame.
    if (m_mouseDown && rect().contains(event->position().toPoint())) {
        m_expanded = !m_expanded;
        m_animationPending = true;
        repaint();
    }
    m_mouseDown = false;
}

void CMacMoreButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        ComputeShades();
    QPushButton::changeEvent(event);
}

// b is the x coordinate the shapes hang from on their right side, d the top row of the one
// pointing right and e the top row of the one pointing down.
void CMacMoreButton::DrawTriangle(CDC& dc, int b, int d, int e, bool enabled)
{
    if (!enabled) {
        // Solid and flat, in six lines that shrink by two pixels: 11, 9, 7, 5, 3 and 1.
        for (int i = 0; i <= 5; ++i) {
            if (m_expanded)
                Chain(dc, Shadow(), {{b - i, e + i}, {b - 11 + i, e + i}});
            else
                Chain(dc, Shadow(), {{b - 7 + i, d + i}, {b - 7 + i, d + 11 - i}});
        }
        return;
    }
    if (m_animationPending) {
        // Cleared before the timer is started, so the next paint, from whatever cause, draws the
        // final shape. The triangle between points to the lower right, halfway between the two
        // directions.
        m_animationPending = false;
        Chain(dc, Dark(), {{b - 10, d + 7}, {b - 3, d}, {b - 3, d + 7}, {b - 10, d + 7}});
        Chain(dc, Shadow(), {{b - 9, d + 8}, {b - 2, d + 8}, {b - 2, d}});
        Chain(dc, Face(), {{b - 7, d + 6}, {b - 4, d + 3}});
        dc.SetPixel(b - 5, d + 5, Face());
        Chain(dc, Light(), {{b - 8, d + 6}, {b - 3, d + 1}});
        Chain(dc, Mid(), {{b - 6, d + 6}, {b - 4, d + 6}, {b - 4, d + 2}});
        // The final triangle follows shortly.
        QTimer::singleShot(kMacAnimationMs, this, [this] { repaint(); });
        return;
    }
    if (m_expanded) {
        Chain(dc, Dark(), {{b, e}, {b - 10, e}, {b - 5, e + 5}, {b, e}});
        Chain(dc, Shadow(), {{b - 4, e + 5}, {b + 1, e}});
        Chain(dc, Face(), {{b - 7, e + 2}, {b - 3, e + 2}});
        Chain(dc, Face(), {{b - 6, e + 3}, {b - 4, e + 3}});
        // The light chain and the middle-shade chain below both end at this pixel without painting
        // it, so the joint keeps the face colour.
        dc.SetPixel(b - 2, e + 1, Face());
        Chain(dc, Light(), {{b - 8, e + 1}, {b - 2, e + 1}});
        Chain(dc, Mid(), {{b - 5, e + 4}, {b - 2, e + 1}});
    } else {
        Chain(dc, Dark(), {{b - 7, d}, {b - 7, d + 10}, {b - 2, d + 5}, {b - 7, d}});
        Chain(dc, Shadow(), {{b - 6, d + 10}, {b - 1, d + 5}});
        Chain(dc, Face(), {{b - 5, d + 3}, {b - 5, d + 7}});
        Chain(dc, Face(), {{b - 4, d + 4}, {b - 4, d + 6}});
        dc.SetPixel(b - 6, d + 8, Face());
        Chain(dc, Light(), {{b - 6, d + 2}, {b - 6, d + 8}});
        Chain(dc, Mid(), {{b - 5, d + 7}, {b - 2, d + 4}});
    }
}

// Not const, because drawing uses up a pending intermediate frame; an extra call would take that
// frame from the screen.
QImage CMacMoreButton::Render()
{
    const int w = std::max(1, width()), h = std::max(1, height());
    QImage image(w, h, QImage::Format_RGB32);
    CImageDC dc(image);
    // The system's face, not Face(), so that SetFaceColor tints the triangle but not the
    // background.
    dc.FillSolidRect(0, 0, w, h, GetSysColor(COLOR_BTNFACE));
    const bool enabled = isEnabled();
    const QString label = text();
    if (!label.isEmpty()) {
        QPainter* painter = dc.Painter();
        painter->setFont(font());
        const int cy = painter->fontMetrics().height();
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(enabled ? Dark() : Shadow());
        // Top-aligned at the computed top: vertical centring has no effect on a multi-line format.
        const int left = m_displayFlag == 1 ? kMacMoreTextIndent : 0;
        painter->setPen(QColorFromRef(enabled ? Dark() : Shadow()));
        painter->drawText(QRect(left, (h - cy) >> 1, w - left, h - ((h - cy) >> 1)), Qt::AlignLeft | Qt::AlignTop,
                          label);
    }
    // At the left, b = 10 puts the leftmost pixel of the expanded shape, b - 10, at column 0.
    const int b = !label.isEmpty() && m_displayFlag != 1 ? w - 2 : 10;
    // Centres the 11 rows of the collapsed shape: a height of 21 gives d = 5 and rows 5 to 15. The
    // expanded one is lower in height and starts three rows further down.
    const int d = (h - 11) >> 1;
    const int e = d + 3;
    const bool pressed = enabled && !m_animationPending && isDown();
    // SetFaceColor darkens the light and middle shades along with the face. The saved colour is
    // put back afterwards rather than shifted up again, as clamping loses values: 10 lowered by 20
    // gives 0, which would come back as 20.
    const COLORREF face = Face();
    if (pressed)
        SetFaceColor(Shifted(face, -kMacShadeStep));
    DrawTriangle(dc, b, d, e, enabled);
    if (pressed)
        SetFaceColor(face);
    return image;
}

void CMacMoreButton::paintEvent(QPaintEvent*)
{
    const QImage picture = Render();
    QPainter(this).drawImage(0, 0, picture);
}
