#pragma once

#include <QString>

class CKVAspect;
class CKVAspectLayout;
class CKVAspects;
class CKVHouse;
class CKVHouseLayout;
class CKVHouses;
class CKVObjects;
class CKVPlanet;
class CKVPlanetLayout;
class CKVPlanets;
class CKVZodiak;
class CKVZodiakLayout;
class CKVZodiaks;
class CTreeCtrl;
class IMidpointAspects;

// The abstract chart kind: hands out the elements of chart 1 and chart 2, words aspects, fills
// the topic tree and calculates. Without elements of its own every accessor gives none; a kind
// without a second chart answers the chart-2 accessors with its chart 1, so chart 2 is chart 1
// by identity.
class CKVCalc {
public:
    CKVCalc() = default;
    CKVCalc(const CKVCalc&) = delete;
    CKVCalc& operator=(const CKVCalc&) = delete;
    virtual ~CKVCalc() = default;

    // The display text an aspect gets; without wording of its own the text stays as it is.
    virtual QString MakeAspectText(const CKVAspect& aspect) const;
    virtual QString MakeAspectText2(const CKVAspect& aspect) const;
    virtual int ShowBodyMidpoints(int body, int visible);
    virtual int IsBodyExcluded(int body) const;

    virtual CKVZodiaks* GetZodiaks() { return nullptr; }
    virtual CKVZodiak* GetZodiak(int index);
    virtual CKVZodiakLayout* GetZodiakLayout();
    virtual CKVPlanets* GetPlanets() { return nullptr; }
    virtual CKVPlanet* GetPlanet(int index);
    virtual CKVPlanetLayout* GetPlanetLayout();
    virtual CKVPlanets* GetPlanets2() { return GetPlanets(); }
    virtual CKVPlanet* GetPlanet2(int index) { return GetPlanet(index); }
    virtual CKVPlanetLayout* GetPlanetLayout2() { return GetPlanetLayout(); }
    virtual CKVHouses* GetHouses() { return nullptr; }
    virtual CKVHouse* GetHouse(int index);
    virtual CKVHouseLayout* GetHouseLayout();
    virtual CKVHouses* GetHouses2() { return GetHouses(); }
    virtual CKVHouse* GetHouse2(int index) { return GetHouse(index); }
    virtual CKVHouseLayout* GetHouseLayout2() { return GetHouseLayout(); }
    virtual CKVAspects* GetAspects() { return m_Aspects; }
    virtual CKVAspectLayout* GetAspectLayout();
    // The midpoints and their aspects, for the midpoint kind only.
    virtual IMidpointAspects* GetMidpointAspects() { return nullptr; }

    virtual void FillTree(CTreeCtrl& tree);
    virtual void Calculate() {}

    char GetHouseSystem() const { return m_HouseSystem; }

    char m_HouseSystem = 0;          // letter of the last calculation
    CKVObjects* m_Owner = nullptr;
    CKVAspects* m_Aspects = nullptr;
};
