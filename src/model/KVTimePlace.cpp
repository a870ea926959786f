#include "model/KVTimePlace.h"

#include "model/Markers.h"

CKVTimePlace::CKVTimePlace()
    : m_DateTime(COleDateTime::GetCurrentTime())
{
}

double CKVTimePlace::GetZoneHours(int withExtra) const
{
    return withExtra ? m_Zone + m_ExtraSeconds / 3600.0 : m_Zone;
}

void CKVTimePlace::Serialize(CArchive& ar, MarkerPolicy policy)
{
    if (!BeginRecord(ar, kMarkerTimePlace, policy))
        return;
    COleDateTime moment = GetDateTime();
    Exchange(ar, m_Country, moment, m_Latitude, m_Longitude, m_PlaceName, m_PlaceNumber, m_ExtraSeconds, m_Zone,
             m_ZoneText, m_ZoneName);
    if (ar.IsLoading())
        SetDateTime(moment);
}
