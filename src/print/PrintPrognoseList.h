#pragma once

#include "graphics/PrognosePlot.h"
#include "platform/core/OleDateTime.h"
#include "print/PrintPrognose.h"

#include <vector>

class CDC;

// The printout of the forecast's aspect diagram (kind 9): the period printout with one row per
// moving body of bars on a time axis in place of the wheel, over as many pages as the rows need.
class CPrintPrognoseList : public CPrintPrognose
{
public:
    using CLineElement = CPrognoseLineElement;
    using CLine = CPrognoseLine;
    using CMainPlanet = CPrognoseRow;

    CPrintPrognoseList();
    ~CPrintPrognoseList() override;

    void DrawChartWheel() override;
    // The rows from the forecast's aspect periods by body (first line each period does not
    // overlap, else a new one).
    void BuildLines();
    // One page's drawing steps; rectangles in device units, y down. The rows start at row and,
    // when the page is full, done is false and row the one that starts the next page.
    void DrawTimeGrid(CDC* dc, const CRect& rect);
    void DrawPlanetRows(CDC* dc, const CRect& rect, bool& done, int& row);
    void DrawCaption(CDC* dc, const CRect& rect);

    std::vector<CMainPlanet>& Rows() { return m_rows; }
    // The period, steps and device unit the pages are drawn with, from the forecast and the page.
    void TakePeriod();

private:
    int m_linePitch = 0;
    int m_rowGap = 0;
    CPoint m_unitPoint;
    std::vector<CMainPlanet> m_rows;
    double m_stepCount = 0.0;
    double m_step = 0.0;
    COleDateTime m_periodStart;
};
