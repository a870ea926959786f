#pragma once

#include "model/Record.h"
#include "platform/core/OleDateTime.h"

#include <QString>

#include <cstdint>

// Coordinates beyond these are no place on Earth (arc seconds).
inline constexpr int32_t kMaxLatitudeSeconds = 90 * 3600;
inline constexpr int32_t kMaxLongitudeSeconds = 180 * 3600;

// Whether a place's coordinates lie on Earth: latitude within 90 degrees, longitude within 180.
bool CoordinatesInRange(int32_t longitude, int32_t latitude);
// "Las coordenadas 500°00′E 10°00′N están fuera de rango (...)." for a message.
QString CoordinatesOutOfRangeText(int32_t longitude, int32_t latitude);

// A moment (local civil time) and a place with its coordinates and time zone.
class CKVTimePlace {
public:
    CKVTimePlace();
    virtual ~CKVTimePlace() = default;
    CKVTimePlace(const CKVTimePlace&) = default;
    CKVTimePlace& operator=(const CKVTimePlace&) = default;

    virtual COleDateTime GetDateTime() const { return m_DateTime; }
    virtual COleDateTime* GetDateTimeRef() { return &m_DateTime; }
    virtual void SetDateTime(const COleDateTime& moment) { m_DateTime = moment; }

    void SetPlaceName(const QString& name) { m_PlaceName = name; }
    QString GetPlaceName() const { return m_PlaceName; }
    void SetCountry(const QString& country) { m_Country = country; }
    QString GetCountry() const { return m_Country; }
    void SetZoneText(const QString& text) { m_ZoneText = text; }
    QString GetZoneText() const { return m_ZoneText; }
    void SetZoneName(const QString& name) { m_ZoneName = name; }
    QString GetZoneName() const { return m_ZoneName; }
    // The zone in hours, east positive; with the extra seconds when asked.
    double GetZoneHours(int withExtra) const;
    // Loading refuses (CArchiveException) a stored moment that is no chart moment, except in the
    // current-moment record, which never keeps what it reads, and coordinates that are no place
    // on Earth, as a damaged file.
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign);

    QString m_PlaceName;
    int32_t m_PlaceNumber = 0;
    int32_t m_ExtraSeconds = 0;
    QString m_Country;
    COleDateTime m_DateTime;
    int32_t m_Longitude = 0;   // arc seconds, east positive
    int32_t m_Latitude = 0;    // arc seconds, north positive
    double m_Zone = 0.0;       // hours
    QString m_ZoneText;
    QString m_ZoneName;
};

// A moment's calendar day at midnight and its hour and minute on day 0, as covers show them apart;
// read from the calendar fields, so days before 30 December 1899 (stored negative) split alike.
COleDateTime DayOfMoment(const COleDateTime& moment);
COleDateTime TimeOfMoment(const COleDateTime& moment);

// Whether a moment is one a chart can be cast for: a valid date of the years 100 to 9999.
bool IsChartMoment(const COleDateTime& moment);

class IAtlas;

// Always the present moment; its place is the place of residence. The present is the machine's
// instant as the residence's clock shows it (the zone in force there now, ZoneInForce.h), not
// the machine's own clock.
class CKVCurrentTimePlace : public CKVTimePlace {
public:
    CKVCurrentTimePlace() = default;
    CKVCurrentTimePlace(const CKVCurrentTimePlace&) = default;
    // The atlas belongs to where the record lives: a record that has one keeps it.
    CKVCurrentTimePlace& operator=(const CKVCurrentTimePlace& other);

    COleDateTime GetDateTime() const override;
    COleDateTime* GetDateTimeRef() override { return nullptr; }
    void SetDateTime(const COleDateTime&) override {}

    // The atlas the zone in force is looked up in; none: the zone name or the stored offset.
    void SetAtlas(IAtlas* atlas) { m_Atlas = atlas; }
    IAtlas* GetAtlas() const { return m_Atlas; }

private:
    IAtlas* m_Atlas = nullptr;
};
