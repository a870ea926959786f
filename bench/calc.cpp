// The requests of natal charts as the drivers make them (houses, then 37 bodies with latitude,
// speed, distance, wheel longitude and the retrograde samples) through the calculation
// context, against the same requests as bare library calls. Last line: calc ratio R.
#include "BenchHome.h"
#include "model/KosmosEx.h"
#include "model/ModelConstants.h"
#include "platform/core/Folders.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <swephexp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Casts 300 made-up births twice, through CKosmosEx and through direct Swiss Ephemeris calls, and
// compares the best total times. ThroughContext sets up and calculates again for every body, while
// BareLibrary computes the houses once per chart, so the ratio includes the cost of that
// repetition. Both add their results to one sink, printed as a checksum. The ephemeris path has to
// be set by a first context before either run, and an untimed bare pass comes before the rounds.
struct Moment
{
    int year, month, day, hour, minute, second;
    double zone, latitude, longitude;
};

// Fixed arithmetic on the index, so each run gets the same births. Index 30 gives 11 July 1960,
// 18:30:30, zone -7, latitude 30, longitude -30. Days stop at 28 to suit every month, and
// latitudes stay within -60 to 59, clear of the polar circles where Placidus houses fail.
std::vector<Moment> Moments(int count)
{
    std::vector<Moment> list;
    for (int i = 0; i < count; ++i)
        list.push_back({1900 + (i * 7) % 150, 1 + i % 12, 1 + (i * 5) % 28, (i * 7) % 24, (i * 13) % 60, (i * 17) % 60,
                        (i % 25) - 12.0, -60.0 + (i * 11) % 120, -180.0 + (i * 29) % 360});
    return list;
}

// Both runs ask this, so they skip the samples of later days for the same bodies.
bool HasRetrogradeFlag(int body)
{
    return body != Body::Sun && body != Body::Moon && body != Body::Lilith && body != Body::Fortune
        && body != Body::Ascendant && body != Body::Midheaven;
}

// Adds a single turn, enough for the difference of two longitudes from 0 to below 360: 10 - 350 =
// -340 becomes 20.
double NonNegative(double a)
{
    return a < 0 ? a + 360 : a;
}

void Prepare(CKosmosEx& k, const Moment& m)
{
    k.SetHouseSystem('P');
    k.SetDateTime(m.year, m.month, m.day, m.hour, m.minute, m.second);
    k.SetTimeZone(m.zone);
    k.SetLongitude(m.longitude);
    k.SetLatitude(m.latitude);
    k.Calculate();
}

double ThroughContext(const Moment& m)
{
    const int f = kCalcFlagsWithSpeed;
    double sink = 0;
    {
        CKosmosEx k;
        Prepare(k, m);
        sink += k.GetSiderealTime() + k.GetAscendant() + k.GetMidheaven();
        for (int i = 1; i <= 12; ++i)
            sink += k.GetHouseCusp(i, 1);
    }
    CKosmosEx k;
    for (int b = 0; b < Body::Count; ++b) {
        Prepare(k, m); // the drivers set up and calculate again for every body
        sink += k.GetPlanetValue(b, 1, 1, f) + k.GetPlanetValue(b, 1, 3, f) + k.GetPlanetValue(b, 1, 2, f);
        const double t = NonNegative(k.GetPlanetValue(b, 0, 0, f));
        sink += t;
        if (!HasRetrogradeFlag(b))
            continue;
        const double jd = k.GetJulianDayET();
        // Looks ahead day by day and stops at the first value that differs, so a moving body costs
        // one extra request and only an unchanged one costs nine.
        for (int day = 1; day <= 9; ++day) {
            k.SetJulianDayET(jd + day);
            if (NonNegative(k.GetPlanetValue(b, 0, 0, f)) != t)
                break;
        }
        k.SetJulianDayET(jd);
    }
    return sink;
}

// Turns a body index into the library's number, for example 10 into 15. The table has 34 entries,
// so BareLibrary deals with Fortune and everything from the Ascendant on before it gets here.
int LibraryBodyOf(int body)
{
    static const int table[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  15, 17, 18, 19, 20, 16, 40,
                                41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 12, 10, 10};
    return table[body];
}

double BareLibrary(const Moment& m)
{
    const int f = kCalcFlagsWithSpeed;
    char error[256];
    double x[6];
    double cusps[13], ascmc[10];
    // Local time less the zone: 15:30 in zone 1 gives 14.5. The result may fall below 0 or pass
    // 24; the library adds it to the day as a fraction, so -3 means 21:00 of the day before.
    const double hour = m.hour + m.minute / 60.0 + m.second / 3600.0 - m.zone;
    const double jdUT = swe_julday(m.year, m.month, m.day, hour, SE_GREG_CAL);
    // Houses follow the Earth's rotation and take universal time; the bodies take ephemeris time.
    const double jdET = jdUT + swe_deltat(jdUT);
    swe_houses(jdUT, m.latitude, m.longitude, 'P', cusps, ascmc);
    double sink = ascmc[0] + ascmc[1] + ascmc[2];
    for (int i = 1; i <= 12; ++i)
        sink += cusps[i] - ascmc[0];
    auto lon = [&](int ipl, double jd) {
        swe_calc(jd, ipl, f, x, error);
        return x[0];
    };
    for (int b = 0; b < Body::Count; ++b) {
        // Fortune has no library number; it costs two calls, for the Sun (0) and the Moon (1).
        if (b == Body::Fortune) {
            sink += lon(0, jdET) - lon(1, jdET);
            continue;
        }
        if (b >= Body::Ascendant) {
            sink += ascmc[b - Body::Ascendant];
            continue;
        }
        const int ipl = LibraryBodyOf(b);
        // One call fills all six values, yet each coordinate gets its own call, to match the three
        // separate requests of ThroughContext.
        for (int coordinate : {1, 3, 2}) {
            swe_calc(jdET, ipl, f, x, error);
            sink += x[coordinate];
        }
        const double t = NonNegative(lon(ipl, jdET) - ascmc[0]);
        sink += t;
        if (!HasRetrogradeFlag(b))
            continue;
        for (int day = 1; day <= 9; ++day)
            if (NonNegative(lon(ipl, jdET + day) - ascmc[0]) != t)
                break;
    }
    return sink;
}

template <typename F>
double Milliseconds(const std::vector<Moment>& moments, F calc, double* sink)
{
    const auto start = std::chrono::steady_clock::now();
    for (const Moment& m : moments)
        *sink += calc(m);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::Home home;
    qputenv("XDG_DATA_HOME", (home.Path() + "/data").toUtf8());
    // Comes after Home has redirected the environment, so that the folder is not made among the
    // user's own.
    if (!Folders::EnsureSharedFolder()) {
        std::fprintf(stderr, "cannot create the shared folder\n");
        return 1;
    }
    {
        CKosmosEx k; // sets the path for both runs: the library keeps it
        if (!CKosmosEx::EphemerisFolderProblem().isEmpty())
            return 1;
    }

    const std::vector<Moment> moments = Moments(300);
    double sink = 0;
    Milliseconds(moments, BareLibrary, &sink); // opens the files
    double bare = 1e300, context = 1e300;
    for (int round = 0; round < 5; ++round) {
        bare = std::min(bare, Milliseconds(moments, BareLibrary, &sink));
        context = std::min(context, Milliseconds(moments, ThroughContext, &sink));
    }
    std::printf("charts %zu (checksum %.3f)\n", moments.size(), sink);
    std::printf("bare library ms per chart %.4f\n", bare / moments.size());
    std::printf("calc ms %.4f\n", context / moments.size());
    std::printf("calc ratio %.3f\n", context / bare);
    return 0;
}
