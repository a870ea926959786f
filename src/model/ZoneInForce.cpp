#include "model/ZoneInForce.h"

#include "model/Atlas.h"
#include "model/KVTimePlace.h"
#include "platform/core/DaoDatabase.h"

#include <QTimeZone>

#include <cmath>
#include <cstdlib>

namespace {

constexpr qint64 kSecondsPerHour = 3600;
constexpr qint64 kSecondsPerMinute = 60;

// "GMT +02h00m", as the atlas writes the part inside its parentheses.
QString GmtText(qint64 offsetSeconds)
{
    const qint64 minutes = std::llabs(offsetSeconds) / kSecondsPerMinute;
    return QString::asprintf("GMT %c%02lldh%02lldm", offsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

// Only a region ("Area/Location") is taken as a zone of the database: an abbreviation such as
// "CET" or "EST" in the name field is what the record was entered with, not a rule to follow.
QTimeZone RegionZone(const QString& name)
{
    if (!name.contains(u'/'))
        return {};
    const QTimeZone zone(name.trimmed().toUtf8());
    return zone.isValid() ? zone : QTimeZone();
}

} // namespace

CZoneInForce::CZoneInForce(const CKVTimePlace& record, IAtlas* atlas) : m_record(record), m_atlas(atlas) {}

QDateTime CZoneInForce::UniversalAt(const COleDateTime& local, qint64 offsetSeconds)
{
    return QDateTime(local.GetQDate(), local.GetQTime(), Qt::UTC).addSecs(-offsetSeconds);
}

COleDateTime CZoneInForce::LocalAt(const QDateTime& universal, qint64 offsetSeconds)
{
    const QDateTime local = universal.toUTC().addSecs(offsetSeconds);
    const QDate d = local.date();
    const QTime t = local.time();
    return COleDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

CZoneInForce::Reading CZoneInForce::Stored() const
{
    Reading r;
    r.offsetSeconds = std::llround(m_record.GetZoneHours(1) * kSecondsPerHour);
    r.zoneHours = m_record.m_Zone;
    r.code = m_record.GetZoneName();
    r.gmtText = m_record.GetZoneText();
    return r;
}

bool CZoneInForce::FromAtlas(const COleDateTime& localGuess, Reading* reading) const
{
    if (!m_atlas || m_record.m_PlaceNumber == 0)
        return false;
    AtlasZone zone;
    try {
        // A place the atlas does not know leaves the text without its zone.
        if (!m_atlas->ZoneAt(m_record.m_PlaceNumber, localGuess, m_record.m_ExtraSeconds, &zone))
            return false;
    } catch (const CDaoException&) {
        return false;
    }
    reading->zoneHours = zone.Hours();
    reading->offsetSeconds =
        qint64(zone.hours) * kSecondsPerHour + qint64(zone.minutes) * kSecondsPerMinute + m_record.m_ExtraSeconds;
    reading->code = zone.code;
    reading->gmtText = zone.gmt;
    reading->source = Source::Atlas;
    return true;
}

CZoneInForce::Reading CZoneInForce::At(const QDateTime& universal) const
{
    const qint64 stored = Stored().offsetSeconds;
    Reading r;
    // The atlas answers for a local date: asked first at the stored offset's local time, then
    // again at the time its answer gives, for an instant near a change of the clocks.
    if (FromAtlas(LocalAt(universal, stored), &r)) {
        Reading again;
        if (FromAtlas(LocalAt(universal, r.offsetSeconds), &again))
            r = again;
        return r;
    }
    if (const QTimeZone zone = RegionZone(m_record.GetZoneName()); zone.isValid()) {
        const QDateTime instant = universal.toUTC();
        const int offset = zone.offsetFromUtc(instant);
        r.zoneHours = offset / double(kSecondsPerHour);
        r.offsetSeconds = offset + qint64(m_record.m_ExtraSeconds);
        r.code = zone.abbreviation(instant);
        r.gmtText = GmtText(r.offsetSeconds);
        r.source = Source::Region;
        return r;
    }
    return Stored();
}

CZoneInForce::Reading CZoneInForce::AtLocal(const COleDateTime& local) const
{
    const Reading first = At(UniversalAt(local, Stored().offsetSeconds));
    return At(UniversalAt(local, first.offsetSeconds));
}

COleDateTime CZoneInForce::LocalOf(const QDateTime& universal) const
{
    return LocalAt(universal, At(universal).offsetSeconds);
}

void CZoneInForce::Apply(CKVTimePlace& record, const Reading& reading)
{
    switch (reading.source) {
    case Source::Atlas:
        record.SetZoneName(reading.code);
        record.SetZoneText(reading.gmtText);
        break;
    case Source::Region:
        record.SetZoneText(reading.code);
        break;
    case Source::Stored:
        return;
    }
    record.m_Zone = reading.zoneHours;
}
