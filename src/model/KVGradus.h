#pragma once

#include "model/Record.h"

#include <cstdint>

// Degree scale: a ring and its ticks, both drawn with the same values.
class CKVGradus {
public:
    CKVGradus() { SetDefaults(); }
    void SetDefaults();    // chart 1
    void SetDefaults2();   // chart 2, outside the zodiac ring
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign);

    double m_LargestRadius = 200.0;
    int32_t m_Visible = 1;
    int32_t m_Flags = 0x2E07;
    int32_t m_FillColour = 0xFFFF00;
    int32_t m_PenColour = 0x000000;
    double m_InnerRadius = 56.0;
    double m_OuterRadius = 60.0;
    int32_t m_LineWidth = 1;
};
