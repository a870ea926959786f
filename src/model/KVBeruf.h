#pragma once

#include "model/KVRadix.h"

#include <array>
#include <vector>

// Ruling body of each sign (index 0 = Aries); the vocation options dialog may overwrite it for
// the session.
extern std::array<int32_t, kSignCount> g_SignRulers;
std::array<int32_t, kSignCount> DefaultSignRulers();

// Kind 14, the vocational chart: the natal chart of person 1 reduced to the bodies in the houses
// chosen for vocation and the rulers of those houses.
class CKVBeruf : public CKVRadix {
public:
    static constexpr int kKind = 14;

    // One ruler link: the ruling body, the house it stands in, the house it rules.
    struct Herrscher {
        int32_t body = 0;
        int32_t house = 0;
        int32_t ruledHouse = 0;
        bool operator==(const Herrscher&) const = default;
    };

    QString MakeAspectText2(const CKVAspect& aspect) const override { return CKVCalc::MakeAspectText2(aspect); }
    void FillTree(CTreeCtrl& tree) override;
    void Calculate() override;
    void AddHouseRulerItems(CTreeCtrl& tree);

    // Back to the default switches of this kind only, leaving the other kinds' rows alone.
    void ResetSwitches();

    // The ruler chain from the chart as it stands: for every shown body, in body order, a link
    // per chosen house whose cusp sign it rules. Stored in m_Rulers and returned.
    const std::vector<Herrscher>& BuildRulerLinks();

    // Valid after the last tree filling or BuildRulerLinks; read by printing and export.
    std::vector<Herrscher> m_Rulers;
};
