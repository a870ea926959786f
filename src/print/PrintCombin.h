#pragma once

#include "print/PrintRadix.h"

// The printout of the combination chart of two persons (kind 3), and of the composite chart
// (kind 4), which differs only in its titles: the natal pages of the one chart, with both persons
// on the cover and in the chart header.
class CPrintCombin : public CPrintRadix
{
public:
    CPrintCombin();
    ~CPrintCombin() override;

    void DrawCoverPage() override;
    void DrawChartHeader() override;

protected:
    explicit CPrintCombin(int titleId);

private:
    int m_nTitleId;
};

class CPrintComposite : public CPrintCombin
{
public:
    CPrintComposite();
    ~CPrintComposite() override;
};
