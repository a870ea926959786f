#pragma once

#include "platform/gui/BackBuffer.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Wnd.h"

class CDC;

// Horizontal colour gradients: a plain bar, its mirror image and a position bar whose value
// (-1 left end .. 1 right end) is a peak of one colour fading towards both ends. Its drawing
// is also used without a window, on an object built on the stack for one paint.
class C3dProgressCtrl : public CWnd
{
public:
    C3dProgressCtrl() = default;

    // From colour b at the left end to colour a at the right end.
    void DrawGradientBar(CDC* dc, CRect& rect, COLORREF a, COLORREF b);
    // From colour a at the left end to colour b at the right end.
    void DrawGradientBarMirrored(CDC* dc, CRect& rect, COLORREF a, COLORREF b);
    // Peak colour b at (value + 1) / 2 of the width, end colour a at both edges.
    void DrawBar(CDC* dc, CRect& rect, COLORREF a, COLORREF b, double value);
    // The band painter: colour b at the starting edge (the left, or the right when fromRight),
    // stepping towards a; a strip narrower than a band stays unpainted at the far end.
    void DrawGradient(CDC* dc, const CRect& rect, COLORREF a, COLORREF b, bool fromRight);

    void SetValue(double value) { m_value = value; }
    double GetValue() const { return m_value; }
    void SetFramed(bool framed) { m_framed = framed ? 1 : 0; }
    void SetColours(COLORREF endColour, COLORREF peakColour)
    {
        m_endColour = endColour;
        m_peakColour = peakColour;
    }
    void SetMarkerLine(bool on) { m_markerLine = on ? 1 : 0; }

    void OnPaint() override;

private:
    void DrawFrame(CDC* dc, const CRect& rect, COLORREF colour);
    static void AdjustEmpty(CRect& rect);

    double m_value = 0.0;
    int m_framed = 0;
    COLORREF m_endColour = 0xFFFFFF;
    COLORREF m_peakColour = 0x0000FF;
    int m_markerLine = 0;
    CBackBuffer m_buffer;
};

// One band of a gradient, as a pattern fill.
void FillSolidBand(CDC* dc, int x, int y, int width, int height, COLORREF colour);
