#pragma once

#include <QString>

#include <array>

class CKVZodiakLayout;

// One sign; its start is a wheel angle written by the zodiac driver.
class CKVZodiak {
public:
    void Init(int index);
    void UpdateText();
    QString GetName() const { return m_Name; }

    int m_Index = 0;
    CKVZodiakLayout* m_Layout = nullptr;
    QString m_Name;
    double m_Start = 0.0;
};

class CKVZodiaks {
public:
    CKVZodiaks();
    void SetLayout(CKVZodiakLayout* layout);
    void Clear();
    CKVZodiak& GetAt(int index);              // sign 0 for an index outside 0..11
    const CKVZodiak& GetAt(int index) const;
    int SignOfLongitude(double longitude) const;

    std::array<CKVZodiak, 12> m_Signs;
    CKVZodiakLayout* m_Layout = nullptr;
};
