#pragma once

#include "model/CalcDrivers.h"
#include "model/KVRadix.h"

#include <array>
#include <memory>
#include <vector>

class CKVHalbsummePlanets;

// Bodies shown among the midpoints after every reset: Sun to Chiron and Lilith to the Midheaven.
extern const std::array<int32_t, kBodyCount> g_MidpointDefaultVisible;

// Position of the midpoint of a pair in the midpoint collection: rows are the first body.
inline constexpr int MidpointIndex(int first, int second) { return first * kBodyCount + second; }

// One midpoint. Its body index holds the pair key (first body in the low byte, second body in
// the next); its visibility is a flag of its own, not a switch of the planet layout.
class CKVHalbsummePlanet : public CKVPlanet {
public:
    QString GetName() const override;
    QString GetAbbreviation() const override;
    int IsVisible() const override { return m_MidpointVisible; }
    int32_t* GetVisibleRef() override { return &m_MidpointVisible; }
    // The long text: "B/A position sign".
    void UpdateText(const CKVZodiaks& signs, const CKVHouses& houses) override;

    void SetMidpointVisible(int visible, int refresh);
    int GetFirstBody() const { return m_Index & 0xFF; }
    int GetSecondBody() const { return (m_Index >> 8) & 0xFF; }

    CKVHalbsummePlanets* m_Collection = nullptr;
    int32_t m_MidpointVisible = 1;
};

// The 37 x 37 midpoints in row-major order. GetAt(i) is the diagonal element (i, i), which is
// never calculated and only carries whether body i is shown among the midpoints.
class CKVHalbsummePlanets : public CKVPlanets {
public:
    CKVHalbsummePlanets();

    CKVPlanet* GetAt(int index) override;
    CKVHalbsummePlanet& GetMidpoint(int position) { return m_Midpoints[position]; }
    const CKVHalbsummePlanet& GetMidpoint(int position) const { return m_Midpoints[position]; }
    void SetMidpointLayout(CKVPlanetLayout* layout);

    // Keys, zero positions and the default visibility.
    void ResetMidpoints();
    // Active flags of every midpoint aspect from the type switches, pair values and visibility.
    void UpdateAspectStates();
    void OnMidpointVisibilityChanged(int key, int visible, int refresh);

    std::vector<CKVHalbsummePlanet> m_Midpoints;
    // The chart-1 bodies and the midpoint aspects the visibility changes reach.
    CKVPlanets* m_Bodies = nullptr;
    class CKVHalbsummeAspects* m_Aspects = nullptr;
};

// Aspect of a chart-1 body (A) to a midpoint (B). The pair value hiding it is that of body A
// and the midpoint's other body.
class CKVHalbsummeAspect : public CKVAspect {
public:
    int IsPairHidden() const override;
    int32_t* GetPairHiddenRef() override;
    QString MakeText() override;

private:
    int PartnerBody() const;
};

// The natal matrix, which this kind leaves empty, followed by 37 x 1369 midpoint aspects: body
// b to midpoint m at b x 1369 + m.
class CKVHalbsummeAspects : public CKVAspects {
public:
    CKVHalbsummeAspects();
    void SetTypeSwitch(int type, int on) override;
    CKVHalbsummeAspect& GetMidpointAspect(int body, int midpoint)
    {
        return m_MidpointCells[std::size_t(body) * IMidpointAspects::kMidpointCount + midpoint];
    }

    std::vector<CKVHalbsummeAspect> m_MidpointCells;
};

// Kind 12: the natal chart with every midpoint and the aspects of the bodies to them, tested
// with the single midpoint orb.
class CKVHalbsumme : public CKVRadix, public IMidpointAspects {
public:
    CKVHalbsumme();
    ~CKVHalbsumme() override;

    int ShowBodyMidpoints(int body, int visible) override;
    CKVPlanets* GetPlanets2() override { return &m_Midpoints; }
    CKVAspects* GetAspects() override { return m_MidpointAspects.get(); }
    IMidpointAspects* GetMidpointAspects() override { return this; }
    void Calculate() override;
    void AddBodyAspectItems(CTreeCtrl& tree, int body, HTREEITEM parent) override;

    // IMidpointAspects
    int GetMidpointKey(int midpoint) const override;
    double GetMidpointLongitude(int midpoint) const override;
    CKVAspect* GetMidpointAspect(int body, int midpoint) override;

    // The element of a pair key; a plain body index b gives (b, 0).
    CKVHalbsummePlanet* GetMidpoint(int key);
    // Lines the midpoint-aspect listing needs.
    int GetTreeHeight() const;
    void CalcMidpoints();
    void BindMidpoints();
    // Connects midpoints and midpoint aspects to the layouts and the model.
    void WireMidpoints(CKVPlanetLayout* planetLayout, CKVAspectLayout* aspectLayout, const IChartOwner* owner);

    CKVHalbsummePlanets m_Midpoints;

private:
    std::unique_ptr<CKVHalbsummeAspects> m_MidpointAspects;
};
