#pragma once

#include "model/Globals.h"
#include "print/PrintPrognose.h"

#include <array>

class CDC;

// The printout of the forecast's line diagram (kind 8): the period printout with the longitudes
// of the moving bodies plotted over the period in place of the wheel, in printer pixels.
class CPrintPrognoseDiagram : public CPrintPrognose
{
public:
    CPrintPrognoseDiagram();
    ~CPrintPrognoseDiagram() override;

    void DrawChartWheel() override;
    // Rectangles in device units, y down.
    void DrawGrid(CDC* dc, const CRect& rect);
    void DrawCurves(CDC* dc, const CRect& rect);
    // Places body's label at (x, y) or right of it, clear of the labels placed before; returns its
    // top-left corner.
    CPoint PlaceLabel(CDC* dc, int body, const QString& text, int x, int y);
    const std::array<CRect, kBodyCount>& Labels() const { return m_labels; }

private:
    std::array<CRect, kBodyCount> m_labels{};
};
