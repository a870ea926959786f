#pragma once

#include "model/KVSynastrie.h"

// One chart from the midpoints of both persons' bodies, cusps and Ascendants. Once the bodies
// are placed, chart 2 is the composite itself, so its aspects are those of one chart.
class CKVKomposit : public CKVSynastrie {
public:
    // 0: the own chart-2 bodies; 1: the composite bodies; otherwise none.
    CKVPlanets* GetPlanets2() override;
    void Calculate() override;

    int m_Chart2Mode = 0;

protected:
    // One house set: bodies name their own house.
    HouseItemInfo HouseItem(const CKVPlanet& body) override { return CKVRadix::HouseItem(body); }
};

// The composite Ascendant of two Ascendants: their mean on the shorter arc, in 0..360.
double CompositeAscendant(double ascendant1, double ascendant2);
