#pragma once

#include "model/KVAspectLayout.h"
#include "model/KVGradus.h"
#include "model/KVHouseLayout.h"
#include "model/KVPlanetLayout.h"
#include "model/KVZodiakLayout.h"

// The drawing settings of one chart wheel. CKVLayout serves the single-chart kinds,
// CKVComLayout adds the parts of chart 2 drawn outside the zodiac ring.
class CKVLayout {
public:
    // The central filled circle.
    struct CentreDisc {
        double m_LargestRadius = 200.0;
        int32_t m_Flags = 9;
        int32_t m_Visible = 1;
        double m_InnerRadius = 0.0;
        double m_OuterRadius = 6.0;
        int32_t m_FillColour = 0x0000FF;
        int32_t m_PenColour = 0x000000;
        void SetDefaults() { *this = CentreDisc{}; }
        void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign);
    };

    virtual ~CKVLayout() = default;

    CentreDisc& GetCentreDisc() { return m_CentreDisc; }
    CKVGradus& GetGradus() { return m_Gradus; }
    CKVPlanetLayout& GetPlanetLayout() { return m_PlanetLayout; }
    CKVZodiakLayout& GetZodiakLayout() { return m_ZodiakLayout; }
    CKVHouseLayout& GetHouseLayout() { return m_HouseLayout; }
    CKVAspectLayout& GetAspectLayout() { return m_AspectLayout; }
    virtual CKVPlanetLayout* GetPlanetLayout2() { return nullptr; }
    virtual CKVHouseLayout* GetHouseLayout2() { return nullptr; }
    virtual CKVGradus* GetGradus2() { return nullptr; }
    // The six records of the base part, in file order; the two-chart layout appends its own.
    virtual void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign);

    CentreDisc m_CentreDisc;
    CKVGradus m_Gradus;
    CKVPlanetLayout m_PlanetLayout;
    CKVZodiakLayout m_ZodiakLayout;
    CKVHouseLayout m_HouseLayout;
    CKVAspectLayout m_AspectLayout;
};

class CKVComLayout : public CKVLayout {
public:
    CKVComLayout()
    {
        m_Gradus2.SetDefaults2();
        m_PlanetLayout2.SetDefaults2();
        m_HouseLayout2.SetDefaults2();
    }
    CKVPlanetLayout* GetPlanetLayout2() override { return &m_PlanetLayout2; }
    CKVHouseLayout* GetHouseLayout2() override { return &m_HouseLayout2; }
    CKVGradus* GetGradus2() override { return &m_Gradus2; }
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign) override;

    CKVGradus m_Gradus2;
    CKVPlanetLayout m_PlanetLayout2;
    CKVHouseLayout m_HouseLayout2;
};
