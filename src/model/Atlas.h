#pragma once

#include "platform/core/OleDateTime.h"

#include <QString>
#include <QtGlobal>

// A place's zone at a local date as the atlas gives it: its text, split into code, GMT part and the
// signed offset (the GMT part and offset corrected as ParseTimeZoneText corrects them).
struct AtlasZone
{
    QString text;
    QString code;
    QString gmt;
    qint32 hours = 0;
    qint32 minutes = 0;

    double Hours() const { return (hours * 60 + minutes) / 60.0; }
};

// What the calculation drivers need of the place atlas; the chart-input layer implements it.
// Database failures reach the caller as CDaoException (platform/DaoDatabase.h).
class IAtlas
{
public:
    virtual ~IAtlas() = default;

    // The place with that atlas number at a local date with the zone valid then: zone text "%s(GMT %s%02dh %02dm)", or the place's local mean time
    // "LMT (GMT %c %02dh %02dm)" when no zone applies. Null outputs are not filled; an unknown
    // number fills none. Coordinates in signed arc seconds, east and north positive.
    virtual void LookupPlace(qint32 placeNumber, const COleDateTime& date, QString* zoneText, QString* placeName,
                             qint32* longitude, qint32* latitude, QString* country, QString* continent) = 0;

    // Splits a zone text into its code and GMT part and the signed hours and minutes; the
    // corrected outputs add the correction (seconds), and the GMT part becomes
    // "GMT %c%02dh%02dm" of the corrected offset. A text without both parentheses changes nothing.
    virtual void ParseTimeZoneText(const QString& zoneText, QString* code, QString* gmtPart, qint32* hours,
                                   qint32* minutes, qint32* correctedHours, qint32* correctedMinutes,
                                   qint32 correctionSeconds) const = 0;

    // LookupPlace and ParseTimeZoneText together. False when the atlas does not know the place:
    // its text then lacks the parentheses and the offset stays 0.
    bool ZoneAt(qint32 placeNumber, const COleDateTime& date, qint32 correctionSeconds, AtlasZone* zone)
    {
        LookupPlace(placeNumber, date, &zone->text, nullptr, nullptr, nullptr, nullptr, nullptr);
        qint32 correctedHours = 0;
        qint32 correctedMinutes = 0;
        ParseTimeZoneText(zone->text, &zone->code, &zone->gmt, &zone->hours, &zone->minutes, &correctedHours,
                          &correctedMinutes, correctionSeconds);
        return zone->text.contains(u'(') && zone->text.contains(u')');
    }
};
