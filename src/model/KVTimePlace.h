#pragma once

#include "model/Record.h"
#include "platform/core/OleDateTime.h"

#include <QString>

#include <cstdint>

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

// Always the present moment; its place is the place of residence.
class CKVCurrentTimePlace : public CKVTimePlace {
public:
    COleDateTime GetDateTime() const override { return COleDateTime::GetCurrentTime(); }
    COleDateTime* GetDateTimeRef() override { return nullptr; }
    void SetDateTime(const COleDateTime&) override {}
};
