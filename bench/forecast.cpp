// The forecast of a period as the user waits for it: a year with a daily step and 31 days with an
// hourly step, each with the ephemeris (transit chart, every step of the shown bodies) and the
// house, sign and aspect lists; beside each, the bare library calls for the same positions, one
// call per shown body and step, measured in the same run. Last line: forecast ratio R, the 31
// hourly days over their bare calls.
#include "BenchHome.h"
#include "BestMs.h"
#include "model/KVObjects.h"
#include "model/KVPrognose.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <swephexp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const char* kEphe = "/usr/share/libswe/ephe/";
constexpr int kFlags = SEFLG_SWIEPH | SEFLG_SPEED;
constexpr int kLibraryBody[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

struct Case {
    const char* name;
    int mode;
    double days;
};

// One longitude with speed per shown body and step, as the library gives it.
double Bare(const std::vector<int>& bodies, double days, double step)
{
    double sink = 0;
    char err[256];
    const double jd0 = swe_julday(2020, 1, 1, -1.0, SE_GREG_CAL);
    for (double t = 0; t <= days + 1e-9; t += step) {
        const double jdEt = jd0 + t + swe_deltat(jd0 + t);
        for (int b : bodies) {
            double x[6];
            swe_calc(jdEt, kLibraryBody[b], kFlags, x, err);
            sink += x[0];
        }
    }
    return sink;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Home home;
    QCoreApplication app(argc, argv);
    CKosmosEx::SetEphemerisFolder(QString::fromLatin1(kEphe));
    LoadOrbTables(nullptr, -1, 0);

    CKVObjects model;
    model.SetHouseSystem('P');
    CKVPersonInfo& person = *model.GetPersonInfo();
    for (CKVTimePlace* record : {&person.GetBirthTimePlace(), static_cast<CKVTimePlace*>(&person.GetCurrentTimePlace())}) {
        record->SetDateTime(COleDateTime(1950, 7, 15, 15, 30, 0));
        record->m_Zone = 1;
        record->m_Latitude = 48 * 3600 + 51 * 60;
        record->m_Longitude = 2 * 3600 + 21 * 60;
    }
    const COleDateTime start(2020, 1, 1, 0, 0, 0);
    const Case cases[] = {{"year, daily", kForecastYear, 365}, {"31 days, hourly", kForecastMonth, 31}};
    double yearMs = 0;
    double monthRatio = 0;
    double sink = 0;
    for (const Case& c : cases) {
        CKVPrognoseInfo& info = model.GetInfo()->GetPrognoseInfo();
        info.SetMode(c.mode);
        info.SetStart(start);
        info.SetEnd(start + COleDateTimeSpan(c.days));
        std::size_t steps = 0, entries = 0;
        const double ms = bench::BestMs(5, [&] {
            info.CommitSettings(0);
            model.ShowChart(7);
            auto& chart = static_cast<CKVPrognose&>(*model.GetCalc());
            chart.BuildHouseList(1);
            chart.BuildSignList(1);
            chart.BuildAspectList(1);
            steps = chart.m_Ephemeris.size();
            entries = chart.m_HouseList.size() + chart.m_SignList.size() + chart.m_AspectList.size();
        });
        auto& chart = static_cast<CKVPrognose&>(*model.GetCalc());
        std::vector<int> bodies;
        for (int b = 0; b < 10; ++b)
            if (chart.GetPlanet2(b)->IsVisible())
                bodies.push_back(b);
        swe_set_ephe_path(const_cast<char*>(kEphe));
        const double step = chart.GetEphemerisStep().GetTotalDays();
        const double bareMs = bench::BestMs(5, [&] { sink += Bare(bodies, c.days, step); });
        CKosmosEx::SetEphemerisFolder(QString::fromLatin1(kEphe));
        std::printf("%s: %zu steps of %zu bodies, %zu list entries: %.2f ms (bare library %.2f ms)\n", c.name, steps,
                    bodies.size(), entries, ms, bareMs);
        if (c.mode == kForecastYear)
            yearMs = ms;
        else
            monthRatio = ms / bareMs;
    }
    std::printf("checksum %.3f\n", sink);
    std::printf("forecast year ms %.2f\n", yearMs);
    std::printf("forecast ratio %.3f\n", monthRatio);
    return 0;
}
