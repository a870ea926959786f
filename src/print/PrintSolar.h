#pragma once

#include "print/PrintRadix.h"

// The printouts of the solar return (kind 1) and, its twin, the lunar return (kind 2): the natal
// pages with a cover, a data-sheet heading and a chart header that name the return and its moment.
class CPrintSolar : public CPrintRadix
{
public:
    CPrintSolar();
    ~CPrintSolar() override;

    void DrawCoverPage() override;
    int DrawChartDataHeader(int y) override;
    void DrawChartHeader() override;

protected:
    explicit CPrintSolar(bool lunar);

private:
    bool m_bLunar = false;
};

class CPrintLunar : public CPrintSolar
{
public:
    CPrintLunar();
    ~CPrintLunar() override;
};
