/*
 * Stores a chart as a magic string followed by the model's own records, and turns failures into a
 * status with a message for the user. Load and Save open an archive on a path and hand it to Read
 * and Write, which work on any open archive. Read catches archive exceptions itself, while Write
 * lets them through for Save to catch.
 */
#include "model/ChartFile.h"

#include "model/KVObjects.h"
#include "model/Markers.h"
#include "platform/core/Archive.h"

#include <QFileInfo>

namespace {

// A chart file holds at least its magic: the length byte and five letters.
constexpr qint64 kMagicBytes = 5;

ChartFileResult NotAChart(const QString& name)
{
    // Read may be called without a name, so the message then speaks of "El archivo".
    return {ChartFileStatus::NotAChart,
            QStringLiteral("%1 no es un archivo de carta.").arg(name.isEmpty() ? QStringLiteral("El archivo") : name)};
}

QString DisplayName(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

ChartFileResult CChartFile::Read(CArchive& ar, CKVObjects& model, const QString& name)
{
    QString magic;
    try {
        ar >> magic;
    } catch (const CArchiveException&) {
        // Data too short to give even the magic string counts as a foreign file, not as a damaged
        // chart.
        return NotAChart(name);
    }
    if (magic != QLatin1String(kChartMagic))
        return NotAChart(name);
    try {
        CKVObjects fresh{CKVObjects::StorageOnly{}};
        fresh.Serialize(ar, MarkerPolicy::RefuseForeign);
        // Must stay after Serialize: an exception thrown halfway through the records jumps past
        // it.
        model.AdoptStoredState(fresh);
        return {};
    } catch (const CArchiveException& e) {
        return {ChartFileStatus::Damaged, e.GetErrorMessage()};
    }
}

ChartFileResult CChartFile::Load(const QString& path, CKVObjects& model)
{
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen())
        return {ChartFileStatus::CannotOpen,
                QStringLiteral("No se puede abrir %1: %2").arg(DisplayName(path), ar.ErrorString())};
    if (ar.GetFile()->size() < kMagicBytes)
        return NotAChart(DisplayName(path));
    return Read(ar, model, DisplayName(path));
}

void CChartFile::Write(CArchive& ar, CKVObjects& model)
{
    ar << QString::fromLatin1(kChartMagic);
    model.Serialize(ar, MarkerPolicy::RefuseForeign);
}

ChartFileResult CChartFile::Save(const QString& path, CKVObjects& model)
{
    const auto failed = [&path](const QString& reason) {
        return ChartFileResult{ChartFileStatus::WriteFailed,
                               QStringLiteral("No se pudo guardar %1: %2")
                                   .arg(DisplayName(path),
                                        reason.isEmpty() ? QStringLiteral("error de escritura") : reason)};
    };
    CArchive ar(path, CArchive::store);
    if (!ar.IsOpen())
        return failed(ar.ErrorString());
    try {
        Write(ar, model);
    } catch (const CArchiveException& e) {
        // Gives up the half-written output before reporting, so it cannot take the previous file's
        // place.
        ar.Abort();
        return failed(e.GetErrorMessage());
    }
    // A write error may show up only when the archive is finished, so success is reported only
    // after Close.
    if (!ar.Close())
        return failed(ar.ErrorString());
    return {};
}
