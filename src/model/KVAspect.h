#pragma once

#include "model/Globals.h"

#include <QString>

#include <array>

class CKVAspectLayout;
class CKVPlanet;
class IChartOwner;

inline constexpr int kNoAspect = -1;
// Nominal angles of the aspect types 0..10.
inline constexpr std::array<int32_t, kAspectTypeCount> kAspectAngles = {0, 180, 90, 120, 60, 30, 150, 45, 135, 72, 144};

// One cell of the aspect matrix: the aspect found between an ordered pair of bodies.
class CKVAspect {
public:
    virtual ~CKVAspect() = default;
    virtual int IsPairHidden() const;
    virtual int32_t* GetPairHiddenRef();
    virtual void SetPairHidden(int value);
    virtual QString MakeText();
    virtual QString MakeText2();

    void SetType(int type);
    void SetAngle(double deviation);
    void UpdateActive(int ignored = 0);
    int IsActive() const { return m_Active; }
    uint8_t GetSymbolChar() const;
    QString GetTypeName() const;
    QString GetTypeAbbreviation() const;
    QString GetAngleText() const;
    void SetDisplayText(const QString& text) { m_DisplayText = text; }
    QString GetDisplayText() const { return m_DisplayText; }
    int GetType() const { return m_Type; }

    const IChartOwner* m_Owner = nullptr;
    QString m_DisplayText;
    const int32_t* m_ColourRef = nullptr;
    int m_Active = 0;
    CKVPlanet* m_BodyA = nullptr;
    CKVPlanet* m_BodyB = nullptr;
    double m_Deviation = 0.0;
    double m_ExactAngle = 0.0;
    // The deviation as text is made when asked for: a chart has hundreds of aspects, and a
    // search over many charts reads none of the texts.
    bool m_HasAngleText = false;
    int m_Type = kNoAspect;
    CKVAspectLayout* m_Layout = nullptr;
};

// The 37 x 37 matrix; cell (a, b) at a * 37 + b, both directions separate.
class CKVAspects {
public:
    virtual ~CKVAspects() = default;
    virtual void SetTypeSwitch(int type, int on);
    CKVAspect* GetAt(int a, int b);
    const CKVAspect* GetAt(int a, int b) const;
    void Clear();
    void ApplyTypeSwitches();
    void SetLayout(CKVAspectLayout* layout);

    std::array<CKVAspect, kBodyCount * kBodyCount> m_Cells;
    CKVAspectLayout* m_Layout = nullptr;
};
