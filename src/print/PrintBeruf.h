#pragma once

#include "print/PrintTitledRadix.h"

// The printout of a vocational chart (kind 14): the natal printout under "Orientación
// profesional", its positions table with the ruler column, and the house texts of the rulers and
// of the chosen houses only.
class CPrintBeruf : public CPrintTitledRadix
{
public:
    CPrintBeruf();
    ~CPrintBeruf() override;

    // The ruler chain is built from the chart here, whatever the data view last showed.
    void Prepare() override;
    int DrawHousesAndSigns(int y, int measureOnly) override;

protected:
    void PrintBodyHouseTexts(CDao* texts, int body) override;
};

