#pragma once

#include "model/KVRadix.h"

// Two charts side by side: chart 1 is person 1's birth chart, chart 2 person 2's bodies and
// houses placed in chart 1's wheel; the matrix holds the aspects from chart 1 to chart 2. Base of
// the composite and of the transit family.
class CKVSynastrie : public CKVRadix {
public:
    CKVSynastrie();

    QString MakeAspectText(const CKVAspect& aspect) const override;
    QString MakeAspectText2(const CKVAspect& aspect) const override;
    CKVPlanets* GetPlanets() override { return m_Chart1Planets; }
    CKVPlanets* GetPlanets2() override { return &m_Planets2; }
    CKVPlanet* GetPlanet2(int index) override;
    CKVPlanetLayout* GetPlanetLayout2() override;
    CKVHouses* GetHouses() override { return m_Chart1Houses; }
    CKVHouses* GetHouses2() override { return &m_Houses2; }
    CKVHouse* GetHouse2(int index) override;
    CKVHouseLayout* GetHouseLayout2() override;
    void Calculate() override;

    CKVPlanets* GetOwnPlanets() { return &m_Planets; }
    CKVPlanet* GetOwnPlanet(int index) { return m_Planets.GetAt(index); }
    CKVHouses* GetOwnHouses() { return &m_Houses; }
    CKVHouse* GetOwnHouse(int index) { return &m_Houses.GetAt(index); }
    // Repoints chart 1's houses (null returns to the own ones).
    void SetHouses(CKVHouses* houses) { m_Chart1Houses = houses ? houses : &m_Houses; }

    void UpdateBodyTreeItems(CTreeCtrl& tree, int body, HTREEITEM parent) override;
    // Keeps the entries whose aspect still holds, renames them and adds the new ones.
    void AddBodyAspectItems(CTreeCtrl& tree, int body, HTREEITEM parent) override;

    CKVPlanets m_Planets2;
    CKVHouses m_Houses2;

protected:
    // Chart-1 bodies name their house among chart 2's houses.
    HouseItemInfo HouseItem(const CKVPlanet& body) override;

    // One aspect entry under the item of tree body b: the cell, the body it names, its key and
    // image; false when the pair has no cell.
    struct TreeAspect {
        const CKVAspect* cell = nullptr;
        const CKVPlanet* other = nullptr;
        uint32_t key = 0;
        int image = 0;
    };
    virtual bool TreeAspectOf(int body, int other, TreeAspect* out);

    // Sets the model's failure flag; true when the chart may go on.
    static bool Check(CKVObjects& model, bool delivered);
    // Houses, bodies, signs and aspects of both charts from the active time places, the aspects
    // with the kind's orbs; false when a chart's bodies could not be computed.
    bool CalcBothCharts(CKVObjects& model, int aspectKind);

    // Transit trees end their walk at an item without data.
    bool m_TreeStopsAtEmptyItem = false;
    CKVPlanets* m_Chart1Planets = &m_Planets;
    CKVHouses* m_Chart1Houses = &m_Houses;
};
