#pragma once

#include "model/KVReturnChart.h"

// Number of solar returns in the list: from the year of birth on.
inline constexpr int kSolarReturnYears = 120;

// The chart of the moment the Sun comes back to its natal longitude, for the return that applies
// to the present day; the list holds one return a year.
class CKVSolar : public CKVReturnChart {
public:
    void Calculate() override;
    void SelectReturn(int n) { CastReturn(n, 1); }
    // 0 when the list fits the year of person 1's active moment and the house system.
    int NeedsRecalculation() const;
};
