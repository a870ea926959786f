#include "input/AtlasService.h"

#include "input/AtlasLookup.h"

void CAtlasService::LookupPlace(qint32 placeNumber, const COleDateTime& date, QString* zoneText, QString* placeName,
                                qint32* longitude, qint32* latitude, QString* country, QString* continent)
{
    ::LookupPlace(m_database, placeNumber, date, zoneText, placeName, longitude, latitude, country, continent);
}

void CAtlasService::ParseTimeZoneText(const QString& zoneText, QString* code, QString* gmtPart, qint32* hours,
                                      qint32* minutes, qint32* correctedHours, qint32* correctedMinutes,
                                      qint32 correctionSeconds) const
{
    ::ParseTimeZoneText(zoneText, code, gmtPart, hours, minutes, correctedHours, correctedMinutes, correctionSeconds);
}
