#pragma once

#include "model/Globals.h"

#include <QString>

#include <array>
#include <memory>

class CKVAspects;
class CKVHouses;
class CKVPlanetLayout;
class CKVZodiaks;
class IChartOwner;

// One body of a chart. Positions are wheel angles (longitude minus the chart's Ascendant).
class CKVPlanet {
public:
    virtual ~CKVPlanet() = default;

    virtual QString GetName() const;
    virtual QString GetAbbreviation() const;
    // Shown: switched on for display and delivered by the ephemeris.
    virtual int IsVisible() const;
    // The display switch of the current kind, whatever the calculation gave.
    int IsSwitchedOn() const;
    // The ephemeris had no position for the moment: the body is left out of the chart.
    bool IsUnavailable() const;
    virtual int32_t* GetVisibleRef();
    virtual void SetVisible(int on);
    virtual void Reset(int index);
    virtual void UpdateText(const CKVZodiaks& signs, const CKVHouses& houses);

    // Sign, houses and their distances; with `texts` also every text that shows them.
    void UpdatePosition(const CKVZodiaks& signs, const CKVHouses& ownHouses, const CKVHouses& otherHouses,
                        bool texts = true);
    void UpdateSign(const CKVZodiaks& signs, bool texts = true);
    void UpdateHouse(const CKVHouses& houses, bool texts = true);
    void UpdateHouse2(const CKVHouses& houses, bool texts = true);
    QString GetSymbolText() const;   // glyph, then 'K' when retrograde
    QString GetSignPositionText() const { return m_SignPositionText; }
    QString GetHousePositionText() const { return m_HouseText; }
    QString GetHousePositionText2() const { return m_OtherHouseText; }
    double GetHouseDistance() const { return m_HouseDistance; }
    double GetHouseDistance2() const { return m_OtherHouseDistance; }
    void SetLongText(const QString& text) { m_LongText = text; }
    QString GetLongText() const { return m_LongText; }
    double GetLayoutValue() const;

    const IChartOwner* m_Owner = nullptr;
    CKVAspects* m_Aspects = nullptr;
    QString m_LongText;
    CKVPlanetLayout* m_Layout = nullptr;
    double m_Distance = 0.0;
    double m_Speed = 0.0;
    int m_Retrograde = 0;
    double m_Longitude = 0.0;
    double m_Latitude = 0.0;
    int m_Sign = 0;
    double m_DegreeInSign = 0.0;
    QString m_SignPositionText;
    int m_House = 0;
    int m_OtherHouse = 0;
    double m_OtherHouseDistance = 0.0;
    QString m_OtherHouseText;
    double m_HouseDistance = 0.0;
    QString m_HouseText;
    int m_Index = 0;   // with the chart-2 flag for a body of chart 2
};

// The 37 bodies of a chart; a body keeps its address for the life of the collection.
class CKVPlanets {
public:
    CKVPlanets();
    virtual ~CKVPlanets() = default;
    virtual void Create();
    virtual void DeleteAll();
    virtual CKVPlanet* GetAt(int index);
    virtual void Clear();
    virtual void Clear2();
    const CKVPlanet* GetAt(int index) const;

    void SetLayout(CKVPlanetLayout* layout);

    std::array<std::unique_ptr<CKVPlanet>, kBodyCount> m_Planets;
    CKVPlanetLayout* m_Layout = nullptr;
};
