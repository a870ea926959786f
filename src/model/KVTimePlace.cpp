#include "model/KVTimePlace.h"

#include "model/IO.h"
#include "model/Markers.h"
#include "model/StringIds.h"
#include "platform/core/Archive.h"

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
    if (!ar.IsLoading())
        return;
    // Outside the date type the moment would read as invalid fields and be calculated from them.
    if (GetDateTimeRef() && !IsChartMoment(moment))
        throw CArchiveException(CArchiveException::badSchema, CIO().LoadString(IDS_STORED_DATE_OUT_OF_RANGE));
    SetDateTime(moment);
}

bool IsChartMoment(const COleDateTime& moment)
{
    return moment.GetStatus() == COleDateTime::valid && moment.GetQDate().isValid();
}
