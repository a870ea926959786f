#pragma once

#include "print/PrintRadix.h"

// The printout of the synastry (kind 5), and the page structure of every two-chart printout: a
// cover for two persons, a chart page with a block per circle and both charts' tables at its
// foot, and a data sheet of each person's bodies in the other's houses, the distribution of both
// charts, the cross-aspect grid and the aspect list over as many pages as it needs. The derived
// forecast layouts replace the pieces.
class CPrintSynastrie : public CPrintRadix
{
public:
    CPrintSynastrie();
    ~CPrintSynastrie() override;

    void DrawDataSheetPage() override;
    void DrawChartPage() override;
    void DrawCoverPage() override;
    int DrawDistribution(int y, int measureOnly) override;
    int DrawHousesAndSigns(int y, int measureOnly) override;
    void DrawChartTables() override;
    void DrawChartHeader() override;

    // The grid of the aspects between chart 1 (columns) and chart 2 (rows), drawn down from y;
    // returns the y below it, measuring or drawing.
    virtual int DrawCrossAspectGrid(int y, int measureOnly);
    // The aspect list from the resume point (outer: chart-1 body, inner: chart-2 body; (0, 0) is
    // the start, with the title), as much as fits above the frame's bottom. Leaves the point at
    // the next entry and done 0 when the page ran out, done 1 when the list is complete; when not
    // one row fits it draws nothing. Returns the y below what it drew.
    virtual int DrawAspectListPaged(int y, int& outer, int& inner, int& done);

    // The grid's cell size for a count of shown chart-1 bodies.
    int CrossGridCellSize(int chart1Bodies) const;
    // How many rows the list gets: all its entries in seven blocks, or the rows that fit between
    // y and the frame's bottom with the rule's rows kept free; done 0 when they do not all fit.
    int AspectListRows(int y, int entries, int& done) const;

    // What the two-chart layouts' grid and list differ in.
    struct CrossRule {
        bool box = true;           // a box of 2u above the grid, showing nothing
        QString boxText;
        QString rowsLabel;         // grid cell (0, 0), over the chart-2 glyphs
        QString columnsLabel;      // the cell under the chart-1 glyphs' right end
        int leadingChart = 1;      // the list runs over this chart's bodies, its glyph first
        int freeRows = 6;          // list rows kept free above the frame's bottom
        int gapDivisor = 2;        // gap after a full block: u / gapDivisor
        uint32_t listFormat = 0x14;
        bool emptyTable = true;    // a list without entries still draws its table of no rows
    };
    virtual CrossRule GetCrossRule() const;

protected:
    // The height of the whole aspect list with its title, as it stands on one page.
    int AspectListHeight() const;
    // The house rule of chart 1's bodies at the foot of the chart page.
    HouseRule Chart1FootRule() const;
    // The counting aspects between the charts from the resume point on, in list order.
    std::vector<ListEntry> CrossAspects(int outer, int inner) const;

private:
    // The grid's cells in percent of their size, and the y the list stays above on the sheet's
    // own page (0: the frame's bottom, with the rule's rows kept free).
    int m_GridPercent = 100;
    int m_ListFloor = 0;
};
