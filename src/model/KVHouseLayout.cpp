/*
 * Holds the default look of the house ring for both charts, builds the numerals and stores the
 * record. SetDefaults2 starts from SetDefaults and replaces only the three radii.
 */
#include "model/KVHouseLayout.h"

#include "model/Markers.h"

void CKVHouseLayout::SetDefaults()
{
    m_LargestRadius = 200.0;
    m_NumeralPenColour = 0x000000;
    m_NumeralFontHeight = -4.0;
    m_NumeralRadius = 34.1;
    m_RingFillColour = 0xFFFF80;
    m_PenColour = 0x000000;
    m_RingVisible = 1;
    m_CuspLinesVisible = 1;
    m_NumeralsVisible = 1;
    m_RingFlags = 1;
    m_InnerRadius = 31.0;
    m_OuterRadius = 60.0;
    m_LineWidth = 1;
    SetMode(1);
}

void CKVHouseLayout::SetDefaults2()
{
    SetDefaults();
    m_NumeralRadius = 83.0;
    m_InnerRadius = 75.0;
    m_OuterRadius = 94.3;
    SetMode(1);
}

void CKVHouseLayout::SetMode(int mode)
{
    static const char* const kRoman[12] = {"I", "II", "III", "IV", "V", "VI",
                                           "VII", "VIII", "IX", "X", "XI", "XII"};
    m_Mode = mode;
    // Only mode 0 gives Roman numerals; other values count as 1. House index 3 reads "IV" or "4".
    for (int i = 0; i < 12; ++i)
        m_Numerals[i] = mode == 0 ? QString::fromLatin1(kRoman[i]) : QString::number(i + 1);
}

QString CKVHouseLayout::GetNumeral(int house) const
{
    return house >= 0 && house < 12 ? m_Numerals[house] : QString();
}

// The largest radius and the numeral font height are not part of the record either, so reading one
// leaves them as they were.
void CKVHouseLayout::Serialize(CArchive& ar, MarkerPolicy policy)
{
    // The numerals are not stored; the composer rebuilds them from the mode before drawing.
    if (BeginRecord(ar, kMarkerHouseLayout, policy))
        Exchange(ar, m_Mode, m_RingFillColour, m_RingFlags, m_CuspLinesVisible, m_PenColour, m_InnerRadius,
                 m_OuterRadius, m_NumeralPenColour, m_NumeralRadius, m_NumeralsVisible, m_RingVisible, m_LineWidth);
}
