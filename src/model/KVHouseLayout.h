/*
 * Keeps the drawing values of the house ring, its cusp lines and its numerals, which the
 * constructor fills with the chart 1 defaults.
 */
#pragma once

#include "model/Record.h"

#include <QString>

#include <array>
#include <cstdint>

// House ring, cusp lines and house numerals.
class CKVHouseLayout {
public:
    CKVHouseLayout() { SetDefaults(); }
    void SetDefaults();    // chart 1
    void SetDefaults2();   // chart 2
    void SetMode(int mode);   // 1: "1".."12", 0: Roman numerals; rebuilds the numerals
    // Takes an index from 0 to 11; others give an empty string.
    QString GetNumeral(int house) const;
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign);

    // Derived from m_Mode: writing the mode directly leaves the old numerals until SetMode runs.
    std::array<QString, 12> m_Numerals;
    double m_LargestRadius = 200.0;
    int32_t m_NumeralPenColour = 0;
    double m_NumeralFontHeight = -4.0;
    double m_NumeralRadius = 34.1;
    int32_t m_RingFillColour = 0xFFFF80;
    int32_t m_PenColour = 0;
    int32_t m_RingVisible = 1;
    int32_t m_Mode = 1;
    int32_t m_CuspLinesVisible = 1;
    int32_t m_NumeralsVisible = 1;
    int32_t m_RingFlags = 1;
    double m_InnerRadius = 31.0;
    double m_OuterRadius = 60.0;
    int32_t m_LineWidth = 1;
};
