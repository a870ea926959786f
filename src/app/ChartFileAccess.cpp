/*
 * Gives the chart document its ways to read and write chart files. Whole models go on to
 * CChartFile, while ReadChartPerson opens the file itself, has OpenChart check the magic and reads
 * one person. Failures come back as a ChartFileResult, and the archive exceptions caught here are
 * turned into one too.
 */
#include "app/ChartFileAccess.h"

#include "model/KVObjects.h"
#include "model/Markers.h"
#include "platform/core/Archive.h"

#include <QFile>

#include <memory>

namespace {
constexpr qint64 kMagicBytes = 5;

ChartFileResult Fail(ChartFileStatus status, const QString& message = {})
{
    return {status, message};
}

// Opens the file and checks its magic; on success the archive stands right after the magic.
ChartFileResult OpenChart(QFile& file, CArchive*& archive, std::unique_ptr<CArchive>& holder)
{
    if (!file.open(QIODevice::ReadOnly))
        return Fail(ChartFileStatus::CannotOpen, file.errorString());
    if (file.size() < kMagicBytes)
        return Fail(ChartFileStatus::NotAChart);
    // holder owns the archive and archive is a plain alias, so holder must live as long as the
    // caller reads. ReadChartPerson declares the file before holder, so the archive is destroyed
    // first.
    holder = std::make_unique<CArchive>(&file, CArchive::load);
    archive = holder.get();
    QString magic;
    try {
        *archive >> magic;
    } catch (const CArchiveException&) {
        return Fail(ChartFileStatus::NotAChart);
    }
    if (magic != QLatin1String(kChartMagic))
        return Fail(ChartFileStatus::NotAChart);
    return {};
}
} // namespace

ChartFileResult ReadChartFile(const QString& path, CKVObjects& model)
{
    return CChartFile::Load(path, model);
}

ChartFileResult ReadChartPerson(const QString& path, CKVPersonInfo& person)
{
    QFile file(path);
    CArchive* ar = nullptr;
    std::unique_ptr<CArchive> holder;
    if (ChartFileResult opened = OpenChart(file, ar, holder); !opened.Ok())
        return opened;
    // Reading into a copy leaves the caller's person as it was when an exception ends Serialize
    // halfway.
    CKVPersonInfo read = person;
    try {
        read.Serialize(*ar, MarkerPolicy::RefuseForeign);
    } catch (const CArchiveException& e) {
        return Fail(ChartFileStatus::Damaged, e.GetErrorMessage());
    }
    person = read;
    return {};
}

ChartFileResult WriteChartFile(const QString& path, CKVObjects& model)
{
    return CChartFile::Save(path, model);
}

void LoadDefaultChartSettings(CKVObjects& model)
{
    model.LoadDefaultSettings();
}
