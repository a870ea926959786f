#pragma once

#include "print/PrintRadix.h"

// The printout of the short interpretation (kind 13): the natal pages of the bodies the short
// interpretation shows, with its own cover title and the name as stored in the chart header.
class CPrintFortuna : public CPrintRadix
{
public:
    CPrintFortuna();
    ~CPrintFortuna() override;

    void DrawCoverPage() override;
    void DrawChartHeader() override;
};
