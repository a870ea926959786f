#pragma once

#include "print/Print.h"

class CAdvancedGridCtrl;

// The printout of a natal chart, and the base of the other chart kinds' layouts: cover, chart page
// with header, foot tables and aspect triangle, and the data sheet.
class CPrintRadix : public CPrint
{
public:
    CPrintRadix();
    ~CPrintRadix() override;

    void Prepare() override;
    void DrawDataSheetPage() override;
    void DrawChartPage() override;
    void DrawCoverPage() override;

    // Sections: y in page units; they draw down from y and return their bottom edge, except the
    // distribution, which stands on y and returns its top. measureOnly draws nothing.
    virtual int DrawChartDataHeader(int y);
    virtual int DrawDistribution(int y, int measureOnly);
    virtual int DrawAspectList(int y, int measureOnly);
    virtual int DrawHousesAndSigns(int y, int measureOnly);
    virtual void DrawAspectGrid();
    virtual void DrawChartTables();
    virtual void DrawChartHeader();

    // The nine sums of the chart page: cardinal, fixed, mutable, fire, earth, air, water,
    // masculine, feminine, over the shown bodies with the job's weights.
    std::array<int, 9> QualitySums() const;
    // Where the aspect triangle was drawn last, in page units (tests).
    const CRect& LastAspectGrid() const { return m_rcAspectGrid; }
    // A one-cell bold heading of the data sheet, 16 by 2 units, not yet placed.
    void SetUpHeading(CAdvancedGridCtrl& heading, const QString& text) const;

private:
    CRect m_rcAspectGrid;
};

// Enters the natal layout for chart kind 0.
void RegisterNatalPrintLayout();
