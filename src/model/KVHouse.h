#pragma once

#include <QString>

#include <array>

class CKVHouseLayout;
class CKVZodiaks;

// One house; its cusp is a wheel angle written by the house driver.
class CKVHouse {
public:
    void Init(int index);
    void Update(const CKVZodiaks& signs);
    void UpdateSign(const CKVZodiaks& signs);
    void UpdateText(const CKVZodiaks& signs);
    QString GetName() const;
    QString GetPositionText() const { return m_PositionText; }
    QString GetLongText() const { return m_LongText; }

    QString m_LongText;
    CKVHouseLayout* m_Layout = nullptr;
    int m_Index = 0;
    int m_Sign = 0;
    QString m_PositionText;
    double m_Cusp = 0.0;
};

class CKVHouses {
public:
    CKVHouses();
    void SetLayout(CKVHouseLayout* layout);
    void Clear();
    CKVHouse& GetAt(int index);               // house 0 for an index outside 0..11
    const CKVHouse& GetAt(int index) const;
    // House index holding a wheel angle, or -1; the distance from the house's lower cusp.
    int HouseOfLongitude(double longitude, double* distance = nullptr) const;

    std::array<CKVHouse, 12> m_Houses;
    CKVHouseLayout* m_Layout = nullptr;
    double m_Ascendant = 0.0;   // ecliptic longitudes
    double m_Midheaven = 0.0;
    QString m_SiderealTimeText;   // of chart 2's moment
};
