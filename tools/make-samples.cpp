// Writes the example charts into each folder given:
//   make-samples tests/fixtures/charts samples
// The clock and the machine's zone are fixed, so the files come out byte for byte the same on
// every run.
#include "model/ChartFile.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVObjects.h"
#include "platform/core/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

struct Place {
    int number;      // the place's number in data/weltatlas.mdb
    const char* name;
    const char* country;
    int latitude;    // arc seconds, north positive
    int longitude;   // arc seconds, east positive
    double zone;     // hours, east positive
    int extraSeconds;
    const char* zoneText;
    const char* zoneName;
};

struct Person {
    const char* name;
    int sex;   // non-zero: male
    int year, month, day, hour, minute;
    Place birth;
    Place residence;
};

struct Sample {
    const char* file;
    Person native;
    Person partner;   // no name: the chart has one person
};

constexpr int Arc(int degrees, int minutes) { return degrees < 0 ? -(-degrees * 3600 + minutes * 60) : degrees * 3600 + minutes * 60; }

// Einstein: Ulm, 14 March 1879, 11:30 local mean time (birth register); the local mean time of
// Ulm, 9°59' east, is 39 min 56 s ahead of Greenwich. The two others are invented.
const Sample kSamples[] = {
    {"Einstein Albert.kvd",
     {"Einstein, Albert", 1, 1879, 3, 14, 11, 30,
      {42536, "Ulm", "Alemania", Arc(48, 24), Arc(9, 59), 0.0, 2396, "LMT", "Hora media local"},
      {163034, "Princeton", "Estados Unidos", Arc(40, 21), Arc(-74, 40), -5.0, 0, "EST", "America/New_York"}},
     {}},
    {"Ejemplo Lucia.kvd",
     {"Ejemplo, Lucía", 0, 1990, 6, 21, 7, 45,
      {51244, "Sevilla", "España", Arc(37, 23), Arc(-5, 59), 2.0, 0, "CEST", "Europe/Madrid"},
      {49064, "Madrid", "España", Arc(40, 25), Arc(-3, 42), 1.0, 0, "CET", "Europe/Madrid"}},
     {"Ejemplo, Marcos", 1, 1988, 11, 3, 22, 10,
      {46505, "Bilbao", "España", Arc(43, 16), Arc(-2, 56), 1.0, 0, "CET", "Europe/Madrid"},
      {49064, "Madrid", "España", Arc(40, 25), Arc(-3, 42), 1.0, 0, "CET", "Europe/Madrid"}}},
    {"Muestra Sofia.kvd",
     {"Muestra, Sofía", 0, 2001, 2, 14, 14, 20,
      {1990, "Buenos Aires", "Argentina", Arc(-34, 36), Arc(-58, 23), -3.0, 0, "ART", "America/Argentina/Buenos_Aires"},
      {2941, "Ushuaia", "Argentina", Arc(-54, 48), Arc(-68, 18), -3.0, 0, "ART", "America/Argentina/Ushuaia"}},
     {}},
};

void SetPlace(CKVTimePlace& record, const Place& place)
{
    record.m_PlaceNumber = place.number;
    record.m_PlaceName = QString::fromUtf8(place.name);
    record.m_Country = QString::fromUtf8(place.country);
    record.m_Latitude = place.latitude;
    record.m_Longitude = place.longitude;
    record.m_Zone = place.zone;
    record.m_ExtraSeconds = place.extraSeconds;
    record.m_ZoneText = QString::fromUtf8(place.zoneText);
    record.m_ZoneName = QString::fromUtf8(place.zoneName);
}

void SetPerson(CKVPersonInfo& info, const Person& person, int32_t partnerId)
{
    info.m_Name = QString::fromUtf8(person.name);
    info.m_PersonId = CIO::StringCrc16(info.m_Name);
    info.m_Sex = person.sex;
    info.m_PartnerId = partnerId;
    SetPlace(info.GetBirthTimePlace(), person.birth);
    info.GetBirthTimePlace().SetDateTime(COleDateTime(person.year, person.month, person.day, person.hour, person.minute, 0));
    SetPlace(info.GetCurrentTimePlace(), person.residence);
    info.SetZoneDisplayText(QStringLiteral("%1 (%2)").arg(person.birth.zone, 0, 'f', 1).arg(QString::fromUtf8(person.birth.zoneText)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-samples FOLDER...\n");
        return 2;
    }
    // Neither the user's settings nor a remembered project may leak into the examples.
    QTemporaryDir home;
    qputenv("ORVANTA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    QCoreApplication app(argc, argv);
    // The machine's zone fixed too: the residences' present is read on their own clocks, the
    // empty records of a one-person chart on the machine's.
    qputenv("TZ", "UTC");
    tzset();
    const ScopedClock fixed(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    ResetSettingsGlobals();

    for (int a = 1; a < argc; ++a) {
        const QDir folder(QString::fromLocal8Bit(argv[a]));
        if (!QDir().mkpath(folder.path())) {
            std::fprintf(stderr, "make-samples: cannot create %s\n", argv[a]);
            return 1;
        }
        for (const Sample& sample : kSamples) {
            CKVObjects model;
            const bool twoPersons = sample.partner.name != nullptr;
            const int32_t partnerId = twoPersons ? CIO::StringCrc16(QString::fromUtf8(sample.partner.name)) : 0;
            SetPerson(*model.GetPersonInfo(), sample.native, partnerId);
            if (twoPersons)
                SetPerson(*model.GetPartnerInfo(), sample.partner, model.GetPersonInfo()->m_PersonId);
            // As a loaded chart holds it, so that loading and saving gives the same bytes.
            model.GetInfo()->GetPrognoseInfo().NormaliseToToday();
            const QString path = folder.filePath(QString::fromUtf8(sample.file));
            const ChartFileResult saved = CChartFile::Save(path, model);
            if (!saved.Ok()) {
                std::fprintf(stderr, "make-samples: %s\n", qPrintable(saved.message));
                return 1;
            }
            std::printf("make-samples: wrote %s\n", qPrintable(path));
        }
    }
    return 0;
}
