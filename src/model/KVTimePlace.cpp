/*
 * Keeps a local moment with its place, checks both when a stored record is loaded, and splits a
 * moment into day and time. Serialize reads the fields through Exchange, then tests coordinates
 * and date before SetDateTime takes the moment over. The current-moment class shares that path but
 * ignores the moment read: its GetDateTime works out the present in the residence's zone, and its
 * null GetDateTimeRef switches the date test off.
 */
#include "model/KVTimePlace.h"

#include "model/IO.h"
#include "model/Markers.h"
#include "model/StringIds.h"
#include "model/ZoneInForce.h"
#include "platform/core/Archive.h"
#include "platform/core/Clock.h"

#include <cstdlib>

bool CoordinatesInRange(int32_t longitude, int32_t latitude)
{
    // Compared as 64-bit values: the absolute value of INT32_MIN does not fit.
    return std::llabs(longitude) <= kMaxLongitudeSeconds && std::llabs(latitude) <= kMaxLatitudeSeconds;
}

namespace {
QString AngleText(int32_t seconds, char positive, char negative)
{
    // Leftover seconds are dropped and the sign becomes the letter: -45296 gives 12°34′ with the
    // negative letter, while 0 takes the positive one.
    const long long a = std::llabs(seconds);
    return QStringLiteral("%1°%2′%3").arg(a / 3600).arg(a / 60 % 60, 2, 10, QLatin1Char('0')).arg(QLatin1Char(seconds < 0 ? negative : positive));
}
} // namespace

QString CoordinatesOutOfRangeText(int32_t longitude, int32_t latitude)
{
    return QStringLiteral("Las coordenadas %1 %2 están fuera de rango (latitud hasta 90°, longitud hasta 180°).")
        .arg(AngleText(longitude, 'E', 'O'), AngleText(latitude, 'N', 'S'));
}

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
    // Only a stored moment is read from the record: the present of the current-moment record
    // asks the residence's clock.
    COleDateTime moment = ar.IsLoading() ? m_DateTime : GetDateTime();
    // The order of the arguments is the record's layout. On loading, the place fields are
    // overwritten here, before the checks below can throw; the moment waits in a local until they
    // pass.
    Exchange(ar, m_Country, moment, m_Latitude, m_Longitude, m_PlaceName, m_PlaceNumber, m_ExtraSeconds, m_Zone,
             m_ZoneText, m_ZoneName);
    if (!ar.IsLoading())
        return;
    if (!CoordinatesInRange(m_Longitude, m_Latitude))
        ar.ThrowDamaged(CoordinatesOutOfRangeText(m_Longitude, m_Latitude));
    // Outside the date type the moment would read as invalid fields and be calculated from them.
    if (GetDateTimeRef() && !IsChartMoment(moment))
        throw CArchiveException(CArchiveException::badSchema, CIO().LoadString(IDS_STORED_DATE_OUT_OF_RANGE));
    SetDateTime(moment);
}

bool IsChartMoment(const COleDateTime& moment)
{
    return moment.GetStatus() == COleDateTime::valid && moment.GetQDate().isValid();
}

COleDateTime DayOfMoment(const COleDateTime& moment)
{
    return COleDateTime(moment.GetYear(), moment.GetMonth(), moment.GetDay(), 0, 0, 0);
}

COleDateTime TimeOfMoment(const COleDateTime& moment)
{
    // Seconds are cut to zero: 14:35:50 gives 14:35:00 on day 0.
    return COleDateTime(1899, 12, 30, moment.GetHour(), moment.GetMinute(), 0);
}

CKVCurrentTimePlace& CKVCurrentTimePlace::operator=(const CKVCurrentTimePlace& other)
{
    IAtlas* own = m_Atlas;
    CKVTimePlace::operator=(other);
    m_Atlas = own ? own : other.m_Atlas;
    return *this;
}

COleDateTime CKVCurrentTimePlace::GetDateTime() const
{
    // Worked out afresh at each call, so code that needs the same moment twice has to keep a copy.
    return CZoneInForce(*this, m_Atlas).LocalOf(CurrentUniversalTime());
}
