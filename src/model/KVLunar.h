#pragma once

#include "model/KVReturnChart.h"

// The chart of the moment the Moon comes back to its natal longitude; the list holds the returns
// of the year of person 1's active moment (from the December before when the present month is
// January).
class CKVLunar : public CKVReturnChart {
public:
    void Calculate() override;
    void SelectReturn(int n) { CastReturn(n, 1); }
    // Builds the list unless it is already built for the year, and selects.
    void BuildReturnList();

    int m_CachedYear = 0;
};
