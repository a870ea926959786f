#pragma once

#include "print/PrintTransit.h"

// The printout of secondary progressions (chart kind 10): the transit layout on the progressed
// bodies, with the year of life on the cover, in the data block and in the positions caption.
class CPrintSekundar : public CPrintTransit
{
public:
    CPrintSekundar();
    ~CPrintSekundar() override;

    void DrawCoverPage() override;
    void DrawChartHeader() override;
    int DrawHousesAndSigns(int y, int measureOnly) override;
    CrossRule GetCrossRule() const override { return ProgressedCrossRule(); }

    // "36. (año en curso)".
    QString YearLine() const;
};
