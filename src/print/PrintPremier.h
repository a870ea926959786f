#pragma once

#include "print/PrintTransit.h"

// The printout of solar-arc directions (chart kind 11): the transit layout on the directed
// bodies, with the age on the cover and in the data block.
class CPrintPremier : public CPrintTransit
{
public:
    CPrintPremier();
    ~CPrintPremier() override;

    void DrawCoverPage() override;
    void DrawChartHeader() override;
    int DrawHousesAndSigns(int y, int measureOnly) override;
    CrossRule GetCrossRule() const override { return ProgressedCrossRule(); }

    // The data view's header text after its first line break: "35 años  2 meses  3 días".
    QString AgeLine() const;
};
