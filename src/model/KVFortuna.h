#pragma once

#include "model/KVRadix.h"

// Kind 13, the short interpretation: the natal chart of person 1 showing only the bodies the
// user chose (by default both lunar nodes and the Part of Fortune). The choice is shared by
// all charts and kept in the settings.
class CKVFortuna : public CKVRadix {
public:
    static constexpr int kKind = 13;

    // No second wording: the display text stays as it is.
    QString MakeAspectText2(const CKVAspect& aspect) const override { return CKVCalc::MakeAspectText2(aspect); }
    void Calculate() override;

    // The kind-13 switches: bodies 32-34 on, then the stored choice.
    void ApplyStoredSwitches();
    // A body toggled while this kind is shown: the switch, the shared table and the registry.
    // False when the table could not be written.
    bool SetBodySwitch(int body, int on);
};
