#include "model/ChartFile.h"

#include "model/KVObjects.h"
#include "model/Markers.h"
#include "platform/Archive.h"

#include <QFileInfo>

namespace {

QString NotAChart(const QString& name)
{
    return QStringLiteral("%1 no es un archivo de carta.").arg(name);
}

QString DisplayName(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

ChartFileResult CChartFile::Read(CArchive& ar, CKVObjects& model, const QString& name)
{
    try {
        QString magic;
        ar >> magic;
        if (magic != QLatin1String(kChartMagic))
            return {false, NotAChart(name.isEmpty() ? QStringLiteral("El archivo") : name)};
        CKVObjects fresh{CKVObjects::StorageOnly{}};
        fresh.Serialize(ar, MarkerPolicy::RefuseForeign);
        model.AdoptStoredState(fresh);
        return {true, {}};
    } catch (const CArchiveException& e) {
        return {false, e.GetErrorMessage()};
    }
}

ChartFileResult CChartFile::Load(const QString& path, CKVObjects& model)
{
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen())
        return {false, QStringLiteral("No se puede abrir %1: %2").arg(DisplayName(path), ar.ErrorString())};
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
        return ChartFileResult{false, QStringLiteral("No se pudo guardar %1: %2")
                                          .arg(DisplayName(path),
                                               reason.isEmpty() ? QStringLiteral("error de escritura") : reason)};
    };
    CArchive ar(path, CArchive::store);
    if (!ar.IsOpen())
        return failed(ar.ErrorString());
    try {
        Write(ar, model);
    } catch (const CArchiveException& e) {
        ar.Abort();
        return failed(e.GetErrorMessage());
    }
    if (!ar.Close())
        return failed(ar.ErrorString());
    return {true, {}};
}
