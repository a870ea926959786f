#pragma once

#include "platform/core/OleDateTime.h"

#include <QString>
#include <QtGlobal>

class CDaoDatabase;

// Read-only lookups over the place atlas; dates are local. Database failures propagate as
// CDaoException.

// Continent 1-5 -> "WechselDatum_AFRIKA" ... "WechselDatum_OZEANIEN"; empty for any other.
QString ChangeDateTableName(int continent);
// Replaces every '^' by the edition's language code, in place.
void InsertLanguageCode(QString& text);

// "40N25" -> 145500, "003W42" -> -13320 (signed arc seconds; 'S' and 'W' negative).
qint32 ParseCoordinateText(const QString& text);
// A stored coordinate text as a Spanish reader reads it: the atlas's east "O" (Ost) becomes "E" and
// its west "W" becomes "O" (Oeste); latitudes are unchanged. "125O58" -> "125E58".
QString ShownCoordinateText(const QString& stored);
// "LMT (GMT - 00h 14m)" for a longitude of 3 degrees 42 minutes west; returns 1.
int FormatLocalMeanTime(QString& out, const COleDateTime& date, qint32 longitude);

void ParseTimeZoneText(const QString& zoneText, QString* code, QString* gmtPart, qint32* hours, qint32* minutes,
                       qint32* correctedHours, qint32* correctedMinutes, qint32 correctionSeconds);

// The zone of a time table at a date: 1 and the zone text written, or 0 (output untouched) when
// no row applies. A date after the table's last change takes the same day in that change's year
// (29 February becomes the 28th there); references (TTVerweis) are followed, a cycle gives 0, and
// so does a date that is not valid.
int LookupTimeZone(CDaoDatabase& db, qint16 timeTable, int continent, COleDateTime date, QString* zoneText);
int LookupTimeZoneAmerica(CDaoDatabase& db, qint16 timeTable, int continent, COleDateTime date, QString* zoneText);

// The place with that number; without a database the atlas of the shared folder is opened for
// this call. An unknown number writes nothing.
void LookupPlace(CDaoDatabase* db, qint32 placeNumber, const COleDateTime& date, QString* zoneText, QString* placeName,
                 qint32* longitude, qint32* latitude, QString* country, QString* continent);
