#pragma once

#include "graphics/PrognosePlot.h"
#include "platform/core/OleDateTime.h"
#include "print/PrintPrognose.h"

#include <vector>

class CDC;
class CFont;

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
    // The diagram's rectangle of a page, in device units (y down).
    CRect DiagramRect() const;
    // One page of rows as they are placed: each entry's bar and label, each row's glyph and
    // separator, and where the next page begins.
    struct PlacedEntry {
        const CLineElement* element = nullptr;
        int x1 = 0, x2 = 0, y = 0;   // the bar
        CRect label;                 // the aspect and natal glyphs below the bar's start
        QString aspectGlyph;
        QString natalGlyph;
        int aspectWidth = 0;
    };
    struct PlacedRow {
        int body = 0;
        int top = 0;
        int separator = 0;
    };
    struct PageRows {
        std::vector<PlacedEntry> entries;
        std::vector<PlacedRow> rows;
        bool done = true;
        int next = 0;
    };
    // Selects the entries' font into dc; the caller restores the previous one.
    CFont* SelectRowFont(CDC* dc, CFont& font) const;
    PageRows PlaceRows(CDC* dc, const CRect& rect, int row) const;
    // Device units per day of the time axis of a diagram of the given width; 0 without an axis.
    double PerDay(int width) const;
    // The widest label of the forecast's entries on its line, with the gap to the next, in days.
    double LabelDays(CDC* dc, int width) const;

    int m_linePitch = 0;
    int m_rowGap = 0;
    CPoint m_unitPoint;
    std::vector<CMainPlanet> m_rows;
    double m_stepCount = 0.0;
    double m_step = 0.0;
    COleDateTime m_periodStart;
    // The label boxes of the page being drawn: the time grid leaves them clear.
    std::vector<CRect> m_gridGaps;
};
