#pragma once

#include "print/PrintTransit.h"

class CAdvancedGridCtrl;
class CKVPrognose;
class COleDateTime;

// The printout of a transit period (chart kind 7) and the base of the forecast diagrams' layouts:
// a cover with the period, a chart page with the wheel and a two-line header, a data sheet of the
// stays in houses and signs and the aspect periods over as many pages as they need, and the texts
// of each transit with the dates it holds.
class CPrintPrognose : public CPrintTransit
{
public:
    // The title of the cover and the header's first word: "Tránsitos" of the period (924) or of
    // one of its diagrams.
    explicit CPrintPrognose(int titleId = 924);
    ~CPrintPrognose() override;

    void PrintObjectTexts(CDao* texts, int body) override;
    void DrawDataSheetPage() override;
    void DrawChartPage() override;
    void DrawCoverPage() override;
    void DrawChartHeader() override;

    // The period tables, each from y down: row is where the list resumes (0 on the first call,
    // which alone draws the title); done tells whether the list is exhausted or the page is full.
    // Each returns the y below what it drew.
    int DrawHouseTransits(int y, int& row, bool& done);
    int DrawSignTransits(int y, int& row, bool& done);
    int DrawAspectTransits(int y, int& row, bool& done);

protected:
    // The chart-kind object of the period; null for another kind.
    CKVPrognose* GetPrognose() const;
    // The centre line of this family's cover, header and tables.
    int CentreX() const;
    // Ends the page, opens the next with its border; returns the y where its content starts.
    int StartNextPage();

private:
    int m_titleId;
    struct PeriodTable;
    int DrawPeriodTable(const PeriodTable& table, int y, int& row, bool& done);
    void GlyphCell(CAdvancedGridCtrl& grid, int c, int r, const QString& text, COLORREF colour);
};

// Moments of the period printout: a table cell always shows a time (midnight gets the locale's
// midnight appended), a text line shows the date alone at midnight.
QString FormatPeriodTableMoment(const COleDateTime& moment);
QString FormatPeriodTextMoment(const COleDateTime& moment);
