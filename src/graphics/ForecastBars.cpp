/*
 * Paints forecast bars as solid rectangles, either a ramp approximated by bands or a two-colour
 * split. Both gradient functions share Ramp, the mirrored one by swapping its colours, and Ramp
 * asks Blend for the colour of each band.
 */
#include "graphics/ForecastBars.h"

#include "platform/gui/DC.h"

#include <algorithm>

namespace ForecastBars {

COLORREF Blend(COLORREF from, COLORREF to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [&](int shift) {
        const int a = int((from >> shift) & 0xFF), b = int((to >> shift) & 0xFF);
        // Adding 0.5 rounds to the nearest step: halfway from 0 to 255 is 127.5 and becomes 128.
        return COLORREF(int(a + (b - a) * t + 0.5) & 0xFF) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

namespace {
void Ramp(CDC* dc, const CRect& rect, COLORREF left, COLORREF right)
{
    const int width = rect.Width();
    if (width <= 0 || rect.Height() <= 0)
        return;
    // At most 64 bands: enough for a smooth ramp on bars of any length.
    const int bands = std::min(width, 64);
    for (int i = 0; i < bands; ++i) {
        // Both edges come from the full width, so neighbours meet without gaps: at width 100 the
        // first bands cover 0 to 1 and 1 to 3.
        const int x1 = rect.left + width * i / bands;
        const int x2 = rect.left + width * (i + 1) / bands;
        // The last band reaches t = 1, and a single band takes the right colour.
        const double t = bands > 1 ? double(i) / (bands - 1) : 1.0;
        dc->FillSolidRect(CRect(x1, rect.top, x2, rect.bottom), Blend(left, right, t));
    }
}
} // namespace

void DrawGradientBar(CDC* dc, const CRect& rect, COLORREF from, COLORREF to) { Ramp(dc, rect, from, to); }

void DrawGradientBarMirrored(CDC* dc, const CRect& rect, COLORREF from, COLORREF to) { Ramp(dc, rect, to, from); }

void DrawBar(CDC* dc, const CRect& rect, COLORREF back, COLORREF fore, int value)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    if (value <= 0 || value >= 100) {
        dc->FillSolidRect(rect, fore);
        return;
    }
    // A width of 50 with value 30 splits 15 pixels from the left.
    const int split = rect.left + rect.Width() * value / 100;
    dc->FillSolidRect(CRect(rect.left, rect.top, split, rect.bottom), fore);
    dc->FillSolidRect(CRect(split, rect.top, rect.right, rect.bottom), back);
}

} // namespace ForecastBars
