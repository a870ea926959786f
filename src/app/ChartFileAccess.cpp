#include "app/ChartFileAccess.h"

#include "model/KVObjects.h"
#include "model/Markers.h"
#include "platform/Archive.h"

#include <QFile>

#include <memory>

// The model's records past the persons (layouts, model block, forecast settings) are not written
// here yet: a file that ends after its persons is a complete chart file whose layouts come from
// the defaults.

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
    QFile file(path);
    CArchive* ar = nullptr;
    std::unique_ptr<CArchive> holder;
    if (ChartFileResult opened = OpenChart(file, ar, holder); !opened.Ok())
        return opened;
    // Fields the file does not hold keep their values, so the copies start from the model.
    CKVPersonInfo person1 = *model.GetPersonInfo();
    CKVPersonInfo person2 = *model.GetPartnerInfo();
    try {
        person1.Serialize(*ar, MarkerPolicy::RefuseForeign);
        if (!ar->AtEnd())
            person2.Serialize(*ar, MarkerPolicy::RefuseForeign);
    } catch (const CArchiveException& e) {
        return Fail(ChartFileStatus::Damaged, e.GetErrorMessage());
    }
    *model.GetPersonInfo() = person1;
    *model.GetPartnerInfo() = person2;
    return {};
}

ChartFileResult ReadChartPerson(const QString& path, CKVPersonInfo& person)
{
    QFile file(path);
    CArchive* ar = nullptr;
    std::unique_ptr<CArchive> holder;
    if (ChartFileResult opened = OpenChart(file, ar, holder); !opened.Ok())
        return opened;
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
    CArchive ar(path, CArchive::store);
    if (!ar.IsOpen())
        return Fail(ChartFileStatus::WriteFailed, ar.ErrorString());
    try {
        ar << QString::fromLatin1(kChartMagic);
        model.GetPersonInfo()->Serialize(ar, MarkerPolicy::RefuseForeign);
        model.GetPartnerInfo()->Serialize(ar, MarkerPolicy::RefuseForeign);
    } catch (const CArchiveException& e) {
        ar.Abort();
        return Fail(ChartFileStatus::WriteFailed, e.GetErrorMessage());
    }
    if (!ar.Close())
        return Fail(ChartFileStatus::WriteFailed, ar.ErrorString());
    return {};
}

void LoadDefaultChartSettings(CKVObjects&) {}
