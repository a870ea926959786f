#pragma once

// A small chart file of the format the document reads (the magic and one person record): one
// person born in Madrid on 15 March 1980 at 10:30 (UTC+1), the second moment the same. Shared by
// the tests and the start-up benchmark; needs the model library.
#include "model/KVPersonInfo.h"
#include "model/Markers.h"
#include "platform/core/Archive.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdint>

// A chart file of the person alone: the magic and the person record.
inline bool WritePersonChart(const QString& path, CKVPersonInfo& person)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    CArchive ar(path, CArchive::store);
    if (!ar.IsOpen())
        return false;
    ar << QString::fromLatin1(kChartMagic);
    person.Serialize(ar);
    return ar.Close();
}

// An empty country leaves the record without one; another birth moment may be given.
inline bool WriteMadridChart(const QString& path, const QString& name, int32_t personId,
                             const QString& country = QString(),
                             const COleDateTime& moment = COleDateTime(1980, 3, 15, 10, 30, 0))
{
    CKVPersonInfo person;
    person.SetName(name);
    person.m_PersonId = personId;
    CKVTimePlace& birth = person.GetBirthTimePlace();
    birth.SetDateTime(moment);
    birth.SetPlaceName(QStringLiteral("Madrid"));
    if (!country.isEmpty())
        birth.SetCountry(country);
    birth.m_Zone = 1.0;
    birth.m_Latitude = 40 * 3600 + 25 * 60;
    birth.m_Longitude = -(3 * 3600 + 42 * 60);
    person.GetSecondTimePlace() = birth;
    return WritePersonChart(path, person);
}
