/*
 * Sets up and stores the degree scale; the chart 2 values start from those of chart 1 and differ
 * only in flags and radii.
 */
#include "model/KVGradus.h"

#include "model/Markers.h"

void CKVGradus::SetDefaults()
{
    m_LargestRadius = 200.0;
    m_Visible = 1;
    m_Flags = 0x2E07;
    m_FillColour = 0xFFFF00;
    m_PenColour = 0x000000;
    m_InnerRadius = 56.0;
    m_OuterRadius = 60.0;
    m_LineWidth = 1;
}

void CKVGradus::SetDefaults2()
{
    SetDefaults();
    m_Flags = 0x1E07;
    m_InnerRadius = 75.0;
    m_OuterRadius = 79.0;
}

void CKVGradus::Serialize(CArchive& ar, MarkerPolicy policy)
{
    // The argument order is the order in the record.
    if (BeginRecord(ar, kMarkerGradus, policy))
        Exchange(ar, m_FillColour, m_PenColour, m_InnerRadius, m_LargestRadius, m_Flags, m_OuterRadius, m_Visible,
                 m_LineWidth);
}
