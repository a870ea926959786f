#pragma once

#include "model/Atlas.h"

class CDaoDatabase;

// The model's way into the atlas: the lookups of AtlasLookup.h on a given database, or on the
// shared folder's atlas opened for each call when none is given (as the design's callers do).
// A lookup never throws: when the atlas cannot be used it writes nothing, so the chart keeps its
// stored zone and place, and the user is told once per run which file failed and why.
class CAtlasService : public IAtlas
{
public:
    // The Spanish message of a failed atlas lookup.
    static QString FailureText(const QString& path, const QString& reason);
    // Lets the next failure be reported again (a new run, as far as the message goes).
    static void ResetFailureNotice();

    explicit CAtlasService(CDaoDatabase* database = nullptr) : m_database(database) {}

    void LookupPlace(qint32 placeNumber, const COleDateTime& date, QString* zoneText, QString* placeName, qint32* longitude,
                     qint32* latitude, QString* country, QString* continent) override;
    void ParseTimeZoneText(const QString& zoneText, QString* code, QString* gmtPart, qint32* hours, qint32* minutes,
                           qint32* correctedHours, qint32* correctedMinutes, qint32 correctionSeconds) const override;

private:
    CDaoDatabase* m_database = nullptr;
};
