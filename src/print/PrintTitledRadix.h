#pragma once

#include "print/PrintRadix.h"

// A natal printout under another title: the cover and the chart data block of the midpoint and
// the vocational layouts, told their title string.
class CPrintTitledRadix : public CPrintRadix
{
public:
    explicit CPrintTitledRadix(int titleId);
    ~CPrintTitledRadix() override;

    void DrawCoverPage() override;
    void DrawChartHeader() override;

private:
    int m_titleId;
};
