#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"

class CDC;

// The shaded bars of the forecast list: a colour ramp across a rectangle.
namespace ForecastBars {
// From the first colour at the left edge to the second at the right edge.
void DrawGradientBar(CDC* dc, const CRect& rect, COLORREF from, COLORREF to);
// The same ramp running from right to left.
void DrawGradientBarMirrored(CDC* dc, const CRect& rect, COLORREF from, COLORREF to);
// A bar filled with the second colour up to value percent of its width, the rest with the first;
// value 0 fills it all with the second colour.
void DrawBar(CDC* dc, const CRect& rect, COLORREF back, COLORREF fore, int value);
// The colour at fraction t (0..1) of the ramp.
COLORREF Blend(COLORREF from, COLORREF to, double t);
} // namespace ForecastBars
