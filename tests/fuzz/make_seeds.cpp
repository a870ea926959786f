// Writes the chart-file fuzzer's seeds from a sample chart: a whole chart with a second person
// filled in (both persons, both layouts, the model and forecast records), and the two shorter
// forms the reader accepts, a chart that ends after person 1 and one that ends after person 2.
// With a third folder it also writes the project fuzzer's seed: the sample's design as a project.
//   fuzz_make_seeds SAMPLE.kvd OUT_DIR [PROJECT_OUT_DIR]
#include "model/ChartFile.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "platform/core/Archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {
bool WriteSeed(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s SAMPLE.kvd OUT_DIR [PROJECT_OUT_DIR]\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    qputenv("ORVANTA_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    CKVObjects model;
    const ChartFileResult loaded = CChartFile::Load(QString::fromLocal8Bit(argv[1]), model);
    if (!loaded.Ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(loaded.message));
        return 1;
    }
    CKVPersonInfo& partner = *model.GetPartnerInfo();
    // A letter beyond Latin-1 makes the archive write this name in its UTF-16 form.
    partner.SetName(QStringLiteral("Pareja, Łucja"));
    partner.m_PersonId = 4242;
    partner.m_Sex = 1;
    CKVTimePlace& birth = partner.GetBirthTimePlace();
    birth.SetPlaceName(QStringLiteral("Málaga"));
    birth.SetCountry(QStringLiteral("España"));
    birth.m_Longitude = -(4 * 3600 + 25 * 60);
    birth.m_Latitude = 36 * 3600 + 43 * 60;
    birth.m_Zone = 1.0;
    birth.SetZoneName(QStringLiteral("MEZ"));
    birth.SetZoneText(QStringLiteral("GMT +01h00m"));
    birth.SetDateTime(COleDateTime(1971, 3, 9, 6, 30, 0));

    CArchive whole(CArchive::store);
    CChartFile::Write(whole, model);
    CArchive onePerson(CArchive::store);
    onePerson << QStringLiteral("KVD50");
    model.GetPersonInfo()->Serialize(onePerson);
    CArchive twoPersons(CArchive::store);
    twoPersons << QStringLiteral("KVD50");
    model.GetPersonInfo()->Serialize(twoPersons);
    partner.Serialize(twoPersons);

    const QDir out(QString::fromLocal8Bit(argv[2]));
    const bool ok = WriteSeed(out.filePath(QStringLiteral("two-persons-layouts-forecast.kvd")), whole.GetBuffer()) &&
                    WriteSeed(out.filePath(QStringLiteral("person-one-only.kvd")), onePerson.GetBuffer()) &&
                    WriteSeed(out.filePath(QStringLiteral("two-persons-only.kvd")), twoPersons.GetBuffer());
    if (!ok)
        return 1;
    if (argc == 4) {
        CArchive project(CArchive::store);
        model.SerializeProject(project);
        if (!WriteSeed(QDir(QString::fromLocal8Bit(argv[3])).filePath(QStringLiteral("design.alt")), project.GetBuffer()))
            return 1;
    }
    return 0;
}
