#pragma once

// Reference charts printed by the ephemeris library itself (tests/fixtures/ephem) and the
// aspects an independent script computed from them (tests/fixtures/natal/aspects.py).
#include "model/Angles.h"
#include "model/KVObjects.h"
#include "model/KosmosEx.h"
#include "model/ModelConstants.h"
#include "model/OrbTables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace fixture {

struct ChartCase {
    const char* name;
    int year, month, day, hour, minute, second;
    double zone, latitude, longitude;
    int houseSystem;   // position in "PKRCEV"
};

// Local moments; tests/fixtures/ephem shows the universal time each one stands for.
inline const ChartCase kCharts[] = {
    {"paris1950", 1950, 7, 15, 15, 30, 0, 1, 48.8566, 2.3522, 0},
    {"buenosaires1885", 1885, 3, 2, 9, 15, 20, -4, -34.6037, -58.3816, 1},
    {"tokyo2024", 2024, 2, 29, 23, 45, 10, 9, 35.6762, 139.6503, 2},
    {"newyork2150", 2150, 11, 5, 6, 7, 8, -5, 40.7128, -74.0060, 3},
    {"berlin1999", 1999, 1, 1, 0, 30, 0, 1, 52.52, 13.405, 4},
    {"stockholm2000", 2000, 3, 1, 1, 10, 0, 2, 59.3293, 18.0686, 5},
    {"tromso1980", 1980, 12, 21, 12, 0, 0, 1, 69.6492, 18.9553, 0},
    {"mcmurdo2010", 2010, 6, 21, 6, 0, 0, 12, -77.85, 166.67, 1},
};

// Wheel angles and ecliptic longitudes compared modulo a turn.
inline double Gap(double a, double b)
{
    const double d = NormalizeAngle(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

using Table = std::map<std::string, std::map<std::string, double>>;

// The tab-separated fields of each line of a fixture file, without comments and empty lines;
// a missing file has none.
template <typename F>
void ForEachRow(const char* path, F&& row)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.startsWith(u'#') && !line.isEmpty())
            row(line.split(u'\t'));
    }
}

inline const Table& Reference()
{
    static const Table table = [] {
        Table t;
        ForEachRow(ORVANTA_FIXTURES "/ephem/reference.tsv", [&t](const QStringList& f) {
            if (f.size() == 3)
                t[f[0].toStdString()][f[1].toStdString()] = f[2].toDouble();
        });
        return t;
    }();
    return table;
}

struct ExpectedAspect {
    int a, b, type;
    double deviation;
};

inline std::map<std::string, std::vector<ExpectedAspect>> ScriptAspects()
{
    std::map<std::string, std::vector<ExpectedAspect>> result;
    ForEachRow(ORVANTA_FIXTURES "/natal/aspects.tsv", [&result](const QStringList& f) {
        result[f[0].toStdString()].push_back({f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toDouble()});
    });
    return result;
}

inline void SetRecord(CKVTimePlace& record, const ChartCase& c)
{
    record.SetDateTime(COleDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
    record.m_Zone = c.zone;
    record.m_ExtraSeconds = 0;
    record.m_Latitude = int32_t(std::lround(c.latitude * 3600));
    record.m_Longitude = int32_t(std::lround(c.longitude * 3600));
}

// Library ephemeris, built-in orbs, tropical zodiac; one model per test.
class ChartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CKosmosEx::SetEphemerisFolder(QStringLiteral("/usr/share/libswe/ephe/"));
        LoadOrbTables(nullptr, -1, 0);
    }
    static void TearDownTestSuite() { CKosmosEx::SetEphemerisFolder({}); }
    void SetUp() override
    {
        ResetSettingsGlobals();
        model = std::make_unique<CKVObjects>();
    }
    void Cast(const ChartCase& c)
    {
        model->SetHouseSystem(kHouseSystemLetters[c.houseSystem]);
        SetRecord(model->GetPersonInfo()->GetBirthTimePlace(), c);
    }
    std::unique_ptr<CKVObjects> model;
};

} // namespace fixture
