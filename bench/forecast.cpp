// The forecast of a period as the user waits for it: a year with a daily step and 31 days with an
// hourly step, each with the ephemeris (transit chart, every step of the shown bodies) and the
// house, sign and aspect lists; beside each, the bare library calls for the same positions and
// retrograde flags, measured in the same run: on as many threads as the model uses, and on one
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

// The positions and retrograde flags of the shown bodies at steps [from, to), on the library
// directly: one call per body and step, then the retrograde samples a day on, every undecided
// body at one sample moment before the next.
double BareSteps(const std::vector<int>& bodies, std::size_t from, std::size_t to, double step)
{
    double sink = 0;
    char err[256];
    const double jd0 = swe_julday(2020, 1, 1, -1.0, SE_GREG_CAL);
    std::vector<std::array<double, 6>> x(bodies.size());
    std::vector<char> open(bodies.size());
    for (std::size_t s = from; s < to; ++s) {
        const double jdUt = jd0 + double(s) * step;
        const double jdEt = jdUt + swe_deltat(jdUt);
        for (std::size_t b = 0; b < bodies.size(); ++b) {
            swe_calc(jdEt, kLibraryBody[bodies[b]], kFlags, x[b].data(), err);
            open[b] = bodies[b] > 1;
            sink += x[b][0];
        }
        for (int n = 1; n <= 9; ++n) {
            bool any = false;
            for (std::size_t b = 0; b < bodies.size(); ++b) {
                if (!open[b])
                    continue;
                double y[6];
                swe_calc(jdEt + n, kLibraryBody[bodies[b]], kFlags, y, err);
                if (y[0] != x[b][0]) {
                    sink += y[0] < x[b][0];
                    open[b] = 0;
                }
                any = any || open[b];
            }
            if (!any)
                break;
        }
    }
    return sink;
}

// The steps spread over `threads` threads as the model spreads them, each thread with the
// library's state of its own.
double Bare(const std::vector<int>& bodies, std::size_t count, double step, std::size_t threads)
{
    std::vector<double> sinks(threads);
    std::vector<std::thread> workers;
    for (std::size_t part = 1; part < threads; ++part)
        workers.emplace_back([&, part] {
            swe_set_ephe_path(const_cast<char*>(kEphe));
            sinks[part] = BareSteps(bodies, count * part / threads, count * (part + 1) / threads, step);
            swe_close();
        });
    sinks[0] = BareSteps(bodies, 0, count / threads, step);
    for (std::thread& worker : workers)
        worker.join();
    double sink = 0;
    for (double v : sinks)
        sink += v;
    return sink;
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
            bench::BestMsInTurn(5, forecast(0), [&] { sink += Bare(bodies, steps, step, threads); });
        std::tie(single.model, single.bare) =
            bench::BestMsInTurn(5, forecast(1), [&] { sink += Bare(bodies, steps, step, 1); });
        std::printf("%s: %zu steps of %zu bodies, %zu list entries\n", c.name, steps, bodies.size(), entries);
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
