/*
 * Reads and writes the drawing settings of a chart wheel through one code path for both
 * directions. The order of the calls and of the exchanged fields is the file format, so changing
 * it makes saved layouts unreadable.
 */
#include "model/KVLayout.h"

#include "model/Markers.h"

void CKVLayout::CentreDisc::Serialize(CArchive& ar, MarkerPolicy policy)
{
    if (BeginRecord(ar, kMarkerCentreDisc, policy))
        Exchange(ar, m_FillColour, m_Flags, m_PenColour, m_InnerRadius, m_LargestRadius, m_OuterRadius, m_Visible);
}

void CKVLayout::Serialize(CArchive& ar, MarkerPolicy policy)
{
    m_AspectLayout.Serialize(ar, policy);
    m_Gradus.Serialize(ar, policy);
    m_HouseLayout.Serialize(ar, policy);
    m_PlanetLayout.Serialize(ar, policy);
    m_ZodiakLayout.Serialize(ar, policy);
    m_CentreDisc.Serialize(ar, policy);
}

void CKVComLayout::Serialize(CArchive& ar, MarkerPolicy policy)
{
    CKVLayout::Serialize(ar, policy);
    m_Gradus2.Serialize(ar, policy);
    m_HouseLayout2.Serialize(ar, policy);
    m_PlanetLayout2.Serialize(ar, policy);
}
