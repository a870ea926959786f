/*
 * Paints two-colour gradients as rows of solid bands. The bar methods first widen an empty
 * rectangle with AdjustEmpty, then let DrawGradient fill it, and last draw the frame if it is
 * switched on; DrawBar joins two gradients at the position of its value. They take rectangle and
 * colours as arguments and so need no window, while OnPaint feeds DrawBar from the members through
 * the back buffer.
 */
#include "controls/3dProgressCtrl.h"

#include "controls/ControlConstants.h"
#include "platform/gui/BackBuffer.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QPainter>

void FillSolidBand(CDC* dc, int x, int y, int width, int height, COLORREF colour)
{
    CBrush brush(colour);
    CBrush* old = dc->SelectObject(&brush);
    dc->PatBlt(x, y, width, height, PATCOPY);
    dc->SelectObject(old);
}

// Changes the caller's rectangle, so a frame drawn afterwards follows the same widened area.
void C3dProgressCtrl::AdjustEmpty(CRect& rect)
{
    if (rect.Width() <= 0)
        rect.right = rect.left + 2;
    else if (rect.Height() <= 0)
        rect.top -= 2;
}

void C3dProgressCtrl::DrawGradient(CDC* dc, const CRect& rect, COLORREF a, COLORREF b, bool fromRight)
{
    const int w = rect.Width();
    const int height = rect.Height();
    const int h = std::max(1, w / kGradientBandDivisor);
    // Also stops a width of 0, by which the blend would divide.
    if (w < h)
        return;
    // The blend is truncated toward zero per channel, as the band count is: each band a step.
    auto channel = [&](int from, int to, int l) { return from + (to - from) * l / w; };
    int remaining = w;
    int l = 0;
    // With w = 100 and h = 30, l runs 30, 60, 90 while remaining runs 70, 40, 10. Bands then start
    // at left + 0, 30, 60, or at left + 70, 40, 10 when fromRight. A channel going from 0 to 255
    // gets 76 in the first band.
    while (remaining >= h) {
        remaining -= h;
        l += h;
        const COLORREF colour = RGB(channel(GetRValue(b), GetRValue(a), l), channel(GetGValue(b), GetGValue(a), l),
                                    channel(GetBValue(b), GetBValue(a), l));
        const int x = fromRight ? rect.left + remaining : rect.right - h - remaining;
        FillSolidBand(dc, x, rect.top, h, height, colour);
    }
}

void C3dProgressCtrl::DrawFrame(CDC* dc, const CRect& rect, COLORREF colour)
{
    CPen outline(PS_SOLID, kGradientFramePen, colour);
    CPen* oldPen = dc->SelectObject(&outline);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(rect);
    // The shadow lines run outside the rectangle, below it and to its right, so the caller has to
    // leave room there.
    CPen dark(PS_SOLID, 2, kGradientShadowDark);
    dc->SelectObject(&dark);
    dc->MoveTo(rect.left, rect.bottom + 1);
    dc->LineTo(rect.right + 1, rect.bottom + 1);
    dc->LineTo(rect.right + 1, rect.top);
    CPen light(PS_SOLID, 2, kGradientShadowLight);
    dc->SelectObject(&light);
    dc->MoveTo(rect.left + 1, rect.bottom + 2);
    dc->LineTo(rect.right + 2, rect.bottom + 2);
    dc->LineTo(rect.right + 2, rect.top + 1);
    dc->SelectObject(oldPen);
    if (auto* brush = dynamic_cast<CBrush*>(oldBrush))
        dc->SelectObject(brush);
}

void C3dProgressCtrl::DrawGradientBar(CDC* dc, CRect& rect, COLORREF a, COLORREF b)
{
    AdjustEmpty(rect);
    DrawGradient(dc, rect, a, b, false);
    if (m_framed)
        DrawFrame(dc, rect, a);
}

void C3dProgressCtrl::DrawGradientBarMirrored(CDC* dc, CRect& rect, COLORREF a, COLORREF b)
{
    AdjustEmpty(rect);
    DrawGradient(dc, rect, a, b, true);
    if (m_framed)
        DrawFrame(dc, rect, a);
}

void C3dProgressCtrl::DrawBar(CDC* dc, CRect& rect, COLORREF a, COLORREF b, double value)
{
    AdjustEmpty(rect);
    const double t = (value + 1) * 0.5;
    // Value 0.5 gives t = 0.75, so a width of 200 puts the peak at left + 150. The value is not
    // clamped: outside -1..1 the split falls beyond the rectangle.
    const int s = rect.left + int(rect.Width() * t);
    DrawGradient(dc, CRect(rect.left, rect.top, s, rect.bottom), a, b, true);
    DrawGradient(dc, CRect(s, rect.top, rect.right, rect.bottom), a, b, false);
    if (m_markerLine) {
        CPen marker(PS_SOLID, 1, GetSysColor(COLOR_WINDOW));
        CPen* old = dc->SelectObject(&marker);
        dc->MoveTo(s, rect.top);
        dc->LineTo(s, rect.bottom);
        dc->SelectObject(old);
    }
    if (m_framed)
        DrawFrame(dc, rect, a);
}

void C3dProgressCtrl::OnPaint()
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    QPainter painter(widget);
    const QRect r = GetClientRect();
    CRect client(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    m_buffer.Paint(painter, client, GetSysColor(COLOR_BTNFACE),
                   [&](CDC* dc) { DrawBar(dc, client, m_endColour, m_peakColour, m_value); });
}
