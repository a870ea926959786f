#pragma once

#include "graphics/VView.h"

// A vector view that also paints the ticks of the degree scales (elements of type 27), which the
// bare engine leaves to the view that holds a chart wheel.
class CChartWheelView : public CVView {
protected:
    void DrawCustomElement(CDC* dc, CVElement* element) override;
    // The radii a scale's ticks run between: from their common base to the tip of the ten-degree
    // ticks; both 0 when the flags give no direction.
    static void TickSpan(const CVElement& scale, double& from, double& to);
    // A line for drawing over a scale, in the scale's current colour and width.
    static CVPElement TickLine(const CVElement& scale);
};

namespace DegreeTick {
inline constexpr int One = 0x200;
inline constexpr int Five = 0x400;
inline constexpr int Ten = 0x800;
inline constexpr int Outward = 0x1000;   // from radius 2 towards radius 1
inline constexpr int Inward = 0x2000;    // from radius 1 towards radius 2
} // namespace DegreeTick
