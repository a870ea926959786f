#include "input/AtlasService.h"

#include "input/AtlasLookup.h"
#include "input/AtlasPath.h"
#include "model/KVTimePlace.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"

#include <QDir>

#include <atomic>
#include <exception>

namespace {
std::atomic<bool> g_failureReported{false};

void ReportFailure(const QString& path, const QString& reason)
{
    qWarning("atlas: %s: %s", qPrintable(path), qPrintable(reason));
    if (!g_failureReported.exchange(true))
        AfxMessageBox(CAtlasService::FailureText(path, reason), MB_ICONEXCLAMATION);
}
} // namespace

QString CAtlasService::FailureText(const QString& path, const QString& reason)
{
    QString why = reason.trimmed();
    if (!why.endsWith(u'.'))
        why += u'.';
    return QStringLiteral("No se puede usar el atlas de lugares %1: %2\n"
                          "Los horóscopos conservan la zona horaria y el lugar guardados.")
        .arg(QDir::toNativeSeparators(path), why);
}

void CAtlasService::ResetFailureNotice()
{
    g_failureReported = false;
}

void CAtlasService::LookupPlace(qint32 placeNumber, const COleDateTime& date, QString* zoneText, QString* placeName,
                                qint32* longitude, qint32* latitude, QString* country, QString* continent)
{
    // Outputs are filled only from a lookup that ran to its end: a failure half-way must not
    // leave a place name without its zone.
    QString zone, name, countryName, continentName;
    qint32 lon = 0, lat = 0;
    try {
        // The zone text is always asked for: a place that exists always gets one (its local mean
        // time at least), so an empty text means an unknown place.
        ::LookupPlace(m_database, placeNumber, date, &zone, placeName ? &name : nullptr,
                      &lon, &lat, country ? &countryName : nullptr,
                      continent ? &continentName : nullptr);
    } catch (const CDaoException& e) {
        ReportFailure(m_database ? m_database->GetName() : GetAtlasPath(), DaoReasonText(e));
        return;
    } catch (const std::exception& e) {
        ReportFailure(m_database ? m_database->GetName() : GetAtlasPath(), QString::fromLocal8Bit(e.what()));
        return;
    }
    if (zone.isEmpty())
        return; // an unknown place writes nothing, as the lookup itself does
    if (!CoordinatesInRange(lon, lat)) {
        ReportFailure(m_database ? m_database->GetName() : GetAtlasPath(),
                      QStringLiteral("el lugar %1 está dañado. %2").arg(placeNumber).arg(CoordinatesOutOfRangeText(lon, lat)));
        return;
    }
    if (zoneText)
        *zoneText = zone;
    if (placeName)
        *placeName = name;
    if (longitude)
        *longitude = lon;
    if (latitude)
        *latitude = lat;
    if (country)
        *country = countryName;
    if (continent)
        *continent = continentName;
}

void CAtlasService::ParseTimeZoneText(const QString& zoneText, QString* code, QString* gmtPart, qint32* hours,
                                      qint32* minutes, qint32* correctedHours, qint32* correctedMinutes,
                                      qint32 correctionSeconds) const
{
    ::ParseTimeZoneText(zoneText, code, gmtPart, hours, minutes, correctedHours, correctedMinutes, correctionSeconds);
}
