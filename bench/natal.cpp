// A complete natal calculation through the model (houses, zodiac, 37 bodies with latitude,
// speed, distance and the retrograde samples, the aspect matrix with the natal orbs) against the
// the fastest bare library calls that give the same positions, houses and retrograde flags (the
// same flags and the same cache use, in the best call order). Last line: natal ratio R.
#include "BenchHome.h"
#include "BestMs.h"
#include "model/CalcDrivers.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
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
#include <vector>

namespace {

const char* kEphe = "/usr/share/libswe/ephe/";
constexpr int kFlags = SEFLG_SWIEPH | SEFLG_SPEED;
constexpr int kLibraryBody[34] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 17, 18, 19, 20, 16, 40, 41, 42, 43, 44, 45,
                                  46, 47, 48, 49, 50, 51, 52, 53, 54, 12, 10, 10};
constexpr double kAngles[11] = {0, 180, 90, 120, 60, 30, 150, 45, 135, 72, 144};

struct Moment {
    int year, month, day, hour, minute;
    double zone, latitude, longitude;
};

std::vector<Moment> Moments(int count)
{
    std::vector<Moment> list;
    for (int i = 0; i < count; ++i)
        list.push_back({1900 + (i * 7) % 150, 1 + i % 12, 1 + (i * 5) % 28, (i * 7) % 24, (i * 13) % 60,
                        (i % 25) - 12.0, -60.0 + (i * 11) % 120, -180.0 + (i * 29) % 360});
    return list;
}

double Norm(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

bool HasRetrograde(int b) { return b != 0 && b != 1 && b != 31 && b < 34; }

using PairOrbs = std::array<std::array<double, 11>, 37 * 37>;

// The larger orb of each pair and aspect: the orbs do not change between charts.
PairOrbs MakePairOrbs()
{
    PairOrbs orbs{};
    for (int i = 0; i < 37; ++i)
        for (int j = 0; j < 37; ++j)
            for (int t = 0; t < 11; ++t)
                orbs[std::size_t(i * 37 + j)][std::size_t(t)] = std::max(GetOrb(0, t, i), GetOrb(0, t, j));
    return orbs;
}

// What the chart needs, called on the library directly in the cheapest order it allows: the
// moment and houses once, one call per library body at the moment (both nodes share one), then
// the retrograde samples a day on, every undecided body at one sample moment before the next,
// so that the library's results of each moment serve all bodies.
double Bare(const Moment& m, const PairOrbs& orbs)
{
    const double hour = m.hour + m.minute / 60.0 - m.zone;
    const double jdUt = swe_julday(m.year, m.month, m.day, hour, SE_GREG_CAL);
    const double jdEt = jdUt + swe_deltat(jdUt);
    double cusps[13], ascmc[10];
    swe_houses(jdUt, m.latitude, m.longitude, 'P', cusps, ascmc);
    double x[34][6];
    char err[256];
    for (int b = 0; b < 33; ++b)
        swe_calc(jdEt, kLibraryBody[b], kFlags, x[b], err);
    bool open[33];
    int retrograde[33] = {};
    for (int b = 0; b < 33; ++b)
        open[b] = HasRetrograde(b);
    for (int n = 1; n <= 9; ++n) {
        bool any = false;
        for (int b = 0; b < 33; ++b) {
            if (!open[b])
                continue;
            double y[6];
            swe_calc(jdEt + n, kLibraryBody[b], kFlags, y, err);
            if (y[0] != x[b][0]) {
                retrograde[b] = y[0] < x[b][0];
                open[b] = false;
            }
            any = any || open[b];
        }
        if (!any)
            break;
    }
    double lon[37];
    for (int b = 0; b < 33; ++b)
        lon[b] = Norm(x[b][0]);
    lon[33] = Norm(x[32][0] + 180.0);
    lon[34] = Norm(ascmc[0] + lon[0] - lon[1]);
    lon[35] = ascmc[0];
    lon[36] = ascmc[1];
    int found = 0;
    for (int i = 0; i < 37; ++i)
        for (int j = 0; j < 37; ++j) {
            if (i == j)
                continue;
            double f = std::fabs(lon[i] - lon[j]);
            if (f > 180)
                f = 360 - f;
            const std::array<double, 11>& orb = orbs[std::size_t(i * 37 + j)];
            for (int t = 0; t < 11; ++t) {
                if (std::fabs(f - kAngles[t]) < orb[std::size_t(t)]) {
                    ++found;
                    break;
                }
            }
        }
    return ascmc[0] + found + retrograde[4];
}

double Model(CKVObjects& model, const Moment& m)
{
    CKVTimePlace& birth = model.GetPersonInfo()->GetBirthTimePlace();
    birth.SetDateTime(COleDateTime(m.year, m.month, m.day, m.hour, m.minute, 0));
    birth.m_Zone = m.zone;
    birth.m_Latitude = int32_t(m.latitude * 3600);
    birth.m_Longitude = int32_t(m.longitude * 3600);
    model.GetPersonInfo()->SetActiveTimePlace(nullptr);
    CalcHouses(model, 0);
    CalcZodiac(model);
    CalcPlanets(model, kFlags);
    CalcAspects(model, 0);
    return model.GetCalc()->GetHouses()->m_Ascendant;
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
    const std::vector<Moment> moments = Moments(200);
    double sink = 0;
    const PairOrbs orbs = MakePairOrbs();
    // The model's contexts and the bare calls share the library's path and files.
    const auto [model_ms, bare_ms] = bench::BestMsInTurn(
        7, [&] { for (const Moment& m : moments) sink += Model(model, m); },
        [&] { for (const Moment& m : moments) sink += Bare(m, orbs); });
    std::printf("charts %zu, checksum %.3f\n", moments.size(), sink);
    std::printf("natal ms per chart %.4f (bare library %.4f)\n", model_ms / moments.size(), bare_ms / moments.size());
    std::printf("natal ms %.3f\n", model_ms);
    std::printf("natal ratio %.2f\n", model_ms / bare_ms);
    return 0;
}
