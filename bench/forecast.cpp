// The forecast of a period as the user waits for it: a year with a daily step and 31 days with an
// hourly step, each with the ephemeris (transit chart, every step of the shown bodies) and the
// house, sign and aspect lists; beside each, the bare library calls for the same positions and
// retrograde flags (the cheapest loop that gives the model's flags), measured in the same run: on as many threads as the model uses, and on one
// thread against the model on one thread. Last line: forecast ratio R, the 31 hourly days on one
// thread over their bare calls on one thread.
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
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <tuple>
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

// The positions of the shown bodies at steps [from, to), one library call per body and step.
void BarePositions(const std::vector<int>& bodies, std::size_t from, std::size_t to, double step,
                   std::vector<double>& x)
{
    char err[256];
    const double jd0 = swe_julday(2020, 1, 1, -1.0, SE_GREG_CAL);
    for (std::size_t s = from; s < to; ++s) {
        const double jdUt = jd0 + double(s) * step;
        const double jdEt = jdUt + swe_deltat(jdUt);
        for (std::size_t b = 0; b < bodies.size(); ++b) {
            double y[6];
            swe_calc(jdEt, kLibraryBody[bodies[b]], kFlags, y, err);
            x[s * bodies.size() + b] = y[0];
        }
    }
}

// The positions spread over `threads` threads as the model spreads them, each thread with the
// library's state of its own; then the retrograde flags: the first of the samples a day, two
// days, ... on that moved decides, a sample that is a step of the series read from it, the
// library asked only past the series' end. The cheapest loop that gives the model's flags.
std::vector<char> Bare(const std::vector<int>& bodies, std::size_t count, double step, std::size_t threads)
{
    std::vector<double> x(count * bodies.size());
    std::vector<std::thread> workers;
    for (std::size_t part = 1; part < threads; ++part)
        workers.emplace_back([&, part] {
            swe_set_ephe_path(const_cast<char*>(kEphe));
            BarePositions(bodies, count * part / threads, count * (part + 1) / threads, step, x);
            swe_close();
        });
    BarePositions(bodies, 0, count / threads, step, x);
    for (std::thread& worker : workers)
        worker.join();

    std::vector<char> retrograde(count * bodies.size());
    const auto stepsPerDay = std::size_t(std::lround(1.0 / step));
    const double jd0 = swe_julday(2020, 1, 1, -1.0, SE_GREG_CAL);
    char err[256];
    for (std::size_t s = 0; s < count; ++s) {
        for (std::size_t b = 0; b < bodies.size(); ++b) {
            if (bodies[b] <= 1)
                continue;
            const double now = x[s * bodies.size() + b];
            for (std::size_t n = 1; n <= 9; ++n) {
                double later = 0;
                if (s + n * stepsPerDay < count) {
                    later = x[(s + n * stepsPerDay) * bodies.size() + b];
                } else {
                    const double jdUt = jd0 + double(s) * step;
                    double y[6];
                    swe_calc(jdUt + swe_deltat(jdUt) + double(n), kLibraryBody[bodies[b]], kFlags, y, err);
                    later = y[0];
                }
                if (later != now) {
                    retrograde[s * bodies.size() + b] = (later < now) != (std::abs(later - now) > 180);
                    break;
                }
            }
        }
    }
    return retrograde;
}

struct Figures {
    double model = 0;
    double bare = 0;
};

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
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    double yearMs = 0;
    double monthRatio = 0;
    double sink = 0;
    for (const Case& c : cases) {
        CKVPrognoseInfo& info = model.GetInfo()->GetPrognoseInfo();
        info.SetMode(c.mode);
        info.SetStart(start);
        info.SetEnd(start + COleDateTimeSpan(c.days));
        std::size_t steps = 0, entries = 0;
        auto forecast = [&](int threads) {
            return [&, threads] {
                static_cast<CKVPrognose&>(*model.GetCalc()).SetThreadCount(threads);
                info.CommitSettings(0);
                model.ShowChart(7);
                auto& chart = static_cast<CKVPrognose&>(*model.GetCalc());
                chart.BuildHouseList(1);
                chart.BuildSignList(1);
                chart.BuildAspectList(1);
                steps = chart.m_Ephemeris.size();
                entries = chart.m_HouseList.size() + chart.m_SignList.size() + chart.m_AspectList.size();
            };
        };
        // Once for the steps and the shown bodies.
        model.ShowChart(7);
        forecast(1)();
        auto& chart = static_cast<CKVPrognose&>(*model.GetCalc());
        std::vector<int> bodies;
        for (int b = 0; b < 10; ++b)
            if (chart.GetPlanet2(b)->IsVisible())
                bodies.push_back(b);
        // The model's split: no more threads than its share of positions allows.
        const std::size_t threads = std::clamp<std::size_t>(steps * bodies.size() / 400, 1, cores);
        const double step = chart.GetStep().GetTotalDays();
        // Model and bare calls in turn, on the threads and on one thread.
        Figures threaded, single;
        std::tie(threaded.model, threaded.bare) =
            bench::BestMsInTurn(5, forecast(0), [&] { sink += double(Bare(bodies, steps, step, threads).size()); });
        std::tie(single.model, single.bare) =
            bench::BestMsInTurn(5, forecast(1), [&] { sink += double(Bare(bodies, steps, step, 1).size()); });
        // The bare flags are the model's.
        const std::vector<char> bare = Bare(bodies, steps, step, 1);
        const auto& built = static_cast<CKVPrognose&>(*model.GetCalc()).m_Ephemeris;
        std::size_t differ = 0;
        for (std::size_t s = 0; s < steps; ++s)
            for (std::size_t b = 0; b < bodies.size(); ++b)
                differ += (built[s].retrograde[std::size_t(bodies[b])] != 0) != (bare[s * bodies.size() + b] != 0);
        std::printf("%s: %zu steps of %zu bodies, %zu list entries\n", c.name, steps, bodies.size(), entries);
        std::printf("  retrograde flags differing from the bare loop's: %zu of %zu\n", differ, steps * bodies.size());
        std::printf("  %zu threads: %.2f ms (bare library %.2f ms), ratio %.3f\n", threads, threaded.model,
                    threaded.bare, threaded.model / threaded.bare);
        std::printf("  one thread: %.2f ms (bare library %.2f ms), ratio %.3f\n", single.model, single.bare,
                    single.model / single.bare);
        if (c.mode == kForecastYear)
            yearMs = threaded.model;
        else
            monthRatio = single.model / single.bare;
    }
    std::printf("checksum %.3f\n", sink);
    std::printf("forecast year ms %.2f\n", yearMs);
    std::printf("forecast ratio %.3f\n", monthRatio);
    return 0;
}
