#include "model/CalcDrivers.h"

#include "model/Angles.h"
#include "model/Atlas.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVZodiak.h"
#include "model/KosmosEx.h"
#include "model/ModelConstants.h"
#include "model/OrbTables.h"
#include "platform/core/Services.h"

#include <QDateTime>

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>

namespace {

constexpr int kArcSecondsPerCircle = 1296000;
constexpr int kArcSecondsHalfCircle = 648000;
// The return searches settle within a dozen passes; a search still moving after this many has
// lost the body and says so instead of wandering through the years.
constexpr int kMaxReturnPasses = 200;
constexpr int kRetrogradeSamples = 9;
// A step of a series stands for a retrograde sample moment within this many days (under a
// second): their difference is the change of delta T between the two, far too small to turn a
// body's direction.
constexpr double kSameMomentDays = 1e-5;
// Below this many body positions a thread more costs more than it saves: each thread opens
// the ephemeris files anew.
constexpr std::size_t kMinPositionsPerThread = 400;

void SetMoment(CKosmosEx& k, const QDateTime& local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    k.SetDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// House letter, local moment, zone, place; then the Julian days and, unless told otherwise,
// the houses.
void SetUp(CKosmosEx& k, char houseSystem, const CKVTimePlace& record, bool withHouses = true)
{
    k.SetHouseSystem(houseSystem);
    const COleDateTime moment = record.GetDateTime();
    k.SetDateTime(moment.GetYear(), moment.GetMonth(), moment.GetDay(), moment.GetHour(), moment.GetMinute(),
                  moment.GetSecond());
    k.SetTimeZone(record.GetZoneHours(1));
    k.SetLongitude(record.m_Longitude / 3600.0);
    k.SetLatitude(record.m_Latitude / 3600.0);
    if (withHouses)
        k.Calculate();
    else
        k.CalcJulianDay();
}

// Bodies whose value is taken from the houses of the moment.
bool NeedsHouses(int body)
{
    return body == Body::Fortune || body == Body::Ascendant || body == Body::Midheaven;
}

const CKVTimePlace& ActiveRecord(CKVPersonInfo& person)
{
    return *person.GetActiveTimePlace();
}

bool HasRetrogradeFlag(int body)
{
    return body != Body::Sun && body != Body::Moon && body != Body::Lilith && body != Body::Fortune
        && body != Body::Ascendant && body != Body::Midheaven;
}

// Decides from the body's value one to nine days ahead, sample(n) n days on; the first sample
// that moved decides. A sample the ephemeris cannot deliver decides nothing.
template <typename Sample>
int DecideRetrograde(int body, double t, Sample&& sample)
{
    if (!HasRetrogradeFlag(body) || IsFailedValue(t))
        return 0;
    if (t < 0)
        t += 360.0;
    int retrograde = 0;
    for (int n = 1; n <= kRetrogradeSamples; ++n) {
        double v = sample(n);
        if (IsFailedValue(v))
            break;
        if (v < 0)
            v += 360.0;
        if (v == t)
            continue;
        if (v > t)
            retrograde = t < 20.0 && v > 340.0 ? 1 : 0;
        else
            retrograde = t > 340.0 && v < 20.0 ? 0 : 1;
        break;
    }
    return retrograde;
}

// The samples from the library, at the context's moment plus whole days.
int SampleRetrograde(CKosmosEx& k, int body, int absolute, double t, int flags)
{
    const double jd = k.GetJulianDayET();
    const int retrograde = DecideRetrograde(body, t, [&](int n) {
        k.SetJulianDayET(jd + n);
        return k.GetPlanetValue(body, absolute, 0, flags);
    });
    k.SetJulianDayET(jd);
    return retrograde;
}

// A body the ephemeris cannot give: kept recognisable by its longitude (never an angle of the
// wheel), without motion, so that it is hidden, gets no aspects and lists say it is missing.
void LeaveOut(CKVPlanet& body)
{
    body.m_Longitude = kFailureValue;
    body.m_Latitude = 0.0;
    body.m_Speed = 0.0;
    body.m_Distance = 0.0;
    body.m_Retrograde = 0;
}

QString SiderealTimeText(const CKosmosEx& k)
{
    return COleDateTime(k.GetSiderealTime()).Format();
}

// Whole arc seconds of an absolute longitude, or nothing when the body failed.
std::optional<long long> ArcSeconds(CKosmosEx& k, int body)
{
    const double value = k.GetPlanetValue(body, 1, 0, kCalcFlagsWithSpeed);
    if (IsFailedValue(value))
        return std::nullopt;
    return static_cast<long long>(value * 3600.0);
}

long long FoldArcSeconds(long long d)
{
    if (std::llabs(d) > kArcSecondsHalfCircle)
        d += d > 0 ? -kArcSecondsPerCircle : kArcSecondsPerCircle;
    return d;
}

// Sets the moment as local time of the current place and calculates.
std::optional<long long> BodyAt(CKosmosEx& k, int body, const QDateTime& moment)
{
    SetMoment(k, moment);
    k.Calculate();
    return ArcSeconds(k, body);
}

COleDateTime ToOle(const QDateTime& moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    return COleDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

COleDateTime Failed()
{
    COleDateTime result;
    result.SetStatus(COleDateTime::invalid);
    return result;
}

// A context at the birth record for the natal value, then re-aimed at the current place.
struct ReturnSearch {
    CKosmosEx k;
    std::optional<long long> natal;

    ReturnSearch(CKVObjects& model, int body)
    {
        CKVPersonInfo& person = *model.GetPersonInfo();
        SetUp(k, model.GetHouseSystem(), person.GetBirthTimePlace());
        natal = ArcSeconds(k, body);
        const CKVTimePlace& here = person.GetCurrentTimePlace();
        k.SetTimeZone(here.GetZoneHours(1));
        k.SetLongitude(here.m_Longitude / 3600.0);
        k.SetLatitude(here.m_Latitude / 3600.0);
    }
};

} // namespace

double AspectSeparation(double a, double b)
{
    // Both angles reduced first: a wheel angle may carry a whole turn (the south node is the
    // north node plus 180, never reduced), which would otherwise fake a conjunction.
    double f = std::fabs(NormalizeAngle(a) - NormalizeAngle(b));
    if (f > 180.0)
        f = 360.0 - f;
    return f;
}

AspectOrbs::BodyOrbs AspectOrbs::Of(int kind, int body)
{
    BodyOrbs orbs{};
    for (int t = 0; t < kAspectTypeCount; ++t)
        orbs[std::size_t(t)] = GetOrb(kind, t, body & ~kSecondChartFlag);
    return orbs;
}

AspectOrbs::AspectOrbs(int kind, int bodyA, int bodyB)
    : AspectOrbs(Of(kind, bodyA), Of(kind, bodyB))
{
}

AspectOrbs::AspectOrbs(const BodyOrbs& orbsA, const BodyOrbs& orbsB)
{
    for (std::size_t t = 0; t < m_orb.size(); ++t)
        m_orb[t] = std::max(orbsA[t], orbsB[t]);
}

int AspectOrbs::MatchReduced(double reducedA, double reducedB, double* deviation) const
{
    double f = std::fabs(reducedA - reducedB);
    if (f > 180.0)
        f = 360.0 - f;
    for (int t = 0; t < kAspectTypeCount; ++t) {
        const double orb = m_orb[std::size_t(t)];
        const double x = kAspectAngles[t];
        bool match = false;
        if (t == 0)
            match = f < orb;
        else
            match = (x - orb < f && f < x + orb) || ((360.0 - x) - orb < f && f < (360.0 - x) + orb);
        if (match) {
            if (deviation)
                *deviation = t == 0 ? f : f - x;
            return t;
        }
    }
    return kNoAspect;
}

int MatchAspect(int kind, int bodyA, int bodyB, double longitudeA, double longitudeB, double* deviation)
{
    return AspectOrbs(kind, bodyA, bodyB).MatchReduced(NormalizeAngle(longitudeA), NormalizeAngle(longitudeB), deviation);
}

int CalcAspectPair(int kind, int bodyA, int bodyB, double longitudeA, double longitudeB)
{
    return MatchAspect(kind, bodyA, bodyB, longitudeA, longitudeB, nullptr);
}

void CalcHouses(CKVObjects& model, int absolute)
{
    CKVCalc* calc = model.GetCalc();
    CKVHouses* houses = calc ? calc->GetHouses() : nullptr;
    if (!houses)
        return;
    CKosmosEx k;
    CKVPersonInfo& person = *model.GetPersonInfo();
    SetUp(k, model.GetHouseSystem(), ActiveRecord(person));
    if (k.HousesFellBackToPorphyry())
        model.NoteHousesFellBack(false);
    person.SetSiderealTimeText(SiderealTimeText(k));
    houses->m_Ascendant = k.GetAscendant();
    houses->m_Midheaven = k.GetMidheaven();
    for (int i = 1; i <= kHouseCount; ++i)
        houses->GetAt(i - 1).m_Cusp = k.GetHouseCusp(i, absolute == 0 ? 1 : 0);
}

void CalcZodiac(CKVObjects& model)
{
    CKVCalc* calc = model.GetCalc();
    CKVZodiaks* signs = calc ? calc->GetZodiaks() : nullptr;
    CKVHouses* houses = calc ? calc->GetHouses() : nullptr;
    if (!signs || !houses)
        return;
    const double ascendant = houses->m_Ascendant;
    CKosmosEx k;
    SetUp(k, model.GetHouseSystem(), ActiveRecord(*model.GetPersonInfo()));
    double ayanamsa = 0.0;
    if (g_ZodiacMode == kZodiacModeUser) {
        ayanamsa = g_ZodGrad / 3600.0;
    } else if (g_ZodiacMode > 0 && g_ZodiacMode < kZodiacModeUser) {
        swe_set_sid_mode(g_ZodiacMode - 1, k.GetJulianDayET(), 0);
        ayanamsa = swe_get_ayanamsa(k.GetJulianDayET());
    }
    double v = ascendant - ayanamsa;
    if (v < 0)
        v += 360.0;
    for (int i = 0; i < kSignCount; ++i)
        signs->GetAt(i).m_Start = -(v - 30.0 * i);
}

int CalcPlanets(CKVObjects& model, int flags)
{
    CKVCalc* calc = model.GetCalc();
    CKVPlanets* bodies = calc ? calc->GetPlanets() : nullptr;
    if (!bodies)
        return 0;
    // One moment for all bodies: the houses need not be recomputed per body.
    CKosmosEx k;
    SetUp(k, model.GetHouseSystem(), ActiveRecord(*model.GetPersonInfo()));
    // Every body's position first, then the retrograde samples a day later, so that the
    // library's results of one moment serve all bodies instead of going back and forth.
    auto sampleRetrograde = [&](int upTo) {
        for (int i = 0; i < upTo; ++i) {
            CKVPlanet& body = *bodies->GetAt(i);
            if (!IsFailedValue(body.m_Longitude))
                body.m_Retrograde = SampleRetrograde(k, i, 0, body.m_Longitude, flags);
        }
    };
    const std::bitset<kBodyCount>& wanted = model.GetBodiesToCalculate();
    for (int i = 0; i < kBodyCount; ++i) {
        CKVPlanet& body = *bodies->GetAt(i);
        if (!wanted.test(std::size_t(i)) && !IsEssentialBody(i)) {
            LeaveOut(body);
            continue;
        }
        const double latitude = k.GetPlanetValue(i, 1, 1, flags);
        const double speed = k.GetPlanetValue(i, 1, 3, flags);
        const double distance = k.GetPlanetValue(i, 1, 2, flags);
        const double t = k.GetPlanetValue(i, 0, 0, flags);
        if (IsFailedValue(t)) {
            if (IsEssentialBody(i)) {
                sampleRetrograde(i);
                model.NoteUnavailableBody(i, false, k.LastErrorReason());
                return 0;
            }
            LeaveOut(body);
            model.NoteUnavailableBody(i, false, k.LastErrorReason());
            continue;
        }
        body.m_Latitude = latitude;
        body.m_Speed = speed;
        body.m_Distance = distance;
        body.m_Longitude = t;
    }
    // A search reads no retrograde flag: the samples, a library call a body, are left out.
    if (!model.IsSearchOnly())
        sampleRetrograde(kBodyCount);
    return 1;
}

int CalcPlanets2(CKVObjects& model, int allBodies, int flags)
{
    CKVCalc* calc = model.GetCalc();
    CKVPlanets* bodies2 = calc ? calc->GetPlanets2() : nullptr;
    CKVHouses* houses = calc ? calc->GetHouses() : nullptr;
    if (!bodies2 || !houses)
        return 0;
    CKosmosEx k;
    SetUp(k, model.GetHouseSystem(), ActiveRecord(*model.GetPartnerInfo()));
    const double ascendant1 = houses->m_Ascendant;
    int result = 1;
    for (int i = 0; i < kBodyCount; ++i) {
        CKVPlanet& body = *bodies2->GetAt(i);
        // The switch, not IsVisible: a body left out at an earlier moment is asked for again.
        if (!allBodies && !body.IsSwitchedOn())
            continue;
        body.m_Latitude = k.GetPlanetValue(i, 1, 1, flags);
        body.m_Speed = k.GetPlanetValue(i, 1, 3, flags);
        body.m_Distance = k.GetPlanetValue(i, 1, 2, flags);
        const double absolute = k.GetPlanetValue(i, 1, 0, flags);
        if (IsFailedValue(absolute)) {
            if (IsEssentialBody(i))
                result = 0;
            LeaveOut(body);
            model.NoteUnavailableBody(i, true, k.LastErrorReason());
            continue;
        }
        body.m_Longitude = AngleDifference(absolute, ascendant1);
        body.m_Retrograde = SampleRetrograde(k, i, 1, absolute, flags);
    }
    return result;
}

void CalcPlanets2Series(CKVObjects& model, int flags, std::size_t count,
                        const std::function<void(std::size_t)>& setMoment, std::vector<MovingStep>& steps, int threads)
{
    steps.resize(count);
    CKVCalc* calc = model.GetCalc();
    CKVPlanets* bodies2 = calc ? calc->GetPlanets2() : nullptr;
    CKVHouses* houses = calc ? calc->GetHouses() : nullptr;
    std::vector<int> shown;
    bool withHouses = false;
    for (int i = 0; bodies2 && houses && i < kBodyCount; ++i) {
        if (bodies2->GetAt(i)->IsVisible()) {
            shown.push_back(i);
            withHouses = withHouses || NeedsHouses(i);
        }
    }

    // The moments, on this thread and in order: the record may be any kind of record.
    struct Moment {
        double julianDayET = 0;
        CHouseEx::HouseData houses;
    };
    std::vector<Moment> moments(count);
    CKosmosEx k;
    for (std::size_t s = 0; s < count; ++s) {
        setMoment(s);
        if (shown.empty())
            continue;
        SetUp(k, model.GetHouseSystem(), ActiveRecord(*model.GetPartnerInfo()), withHouses);
        moments[s].julianDayET = k.GetJulianDayET();
        if (withHouses)
            moments[s].houses = k.GetHouseData();
    }
    // A period of no length has no steps before its last: nothing to spread over threads.
    if (shown.empty() || count == 0)
        return;

    // As CalcPlanets2 per step: every position of the series first, spread over the threads.
    const double ascendant1 = houses->m_Ascendant;
    // Step s, the n-th shown body at [s * shown.size() + n].
    std::vector<double> absolute(count * shown.size());
    auto run = [&](std::size_t from, std::size_t to) {
        CKosmosEx context;
        for (std::size_t s = from; s < to; ++s) {
            context.SetJulianDayET(moments[s].julianDayET);
            if (withHouses)
                context.SetHouseData(moments[s].houses);
            for (std::size_t n = 0; n < shown.size(); ++n) {
                const int i = shown[n];
                const double value = context.GetPlanetValue(i, 1, 0, flags);
                absolute[s * shown.size() + n] = value;
                steps[s].longitude[i] = IsFailedValue(value) ? kFailureValue : AngleDifference(value, ascendant1);
            }
        }
    };

    std::size_t parts = threads > 0 ? std::size_t(threads) : std::max(1u, std::thread::hardware_concurrency());
    parts = std::clamp<std::size_t>(count * shown.size() / kMinPositionsPerThread, 1, parts);
    parts = std::min(parts, count);
    auto range = [&](std::size_t part) { return std::pair(count * part / parts, count * (part + 1) / parts); };
    std::vector<std::thread> workers;
    workers.reserve(parts - 1);
    for (std::size_t part = 1; part < parts; ++part) {
        workers.emplace_back([&, part] {
            const auto [from, to] = range(part);
            run(from, to);
            // A thread's files are its own; they close with it.
            CKosmosEx::CloseEphemeris();
        });
    }
    const auto [from, to] = range(0);
    run(from, to);
    for (std::thread& worker : workers)
        worker.join();

    // Then the retrograde flags, as CalcPlanets2 samples them: a sample moment that is a step of
    // the series takes that step's position, already calculated; only the samples past the
    // series' end ask the library.
    CKosmosEx context;
    auto later = [&](std::size_t s, double jd) -> const double* {
        const auto it = std::lower_bound(moments.begin() + std::ptrdiff_t(s) + 1, moments.end(), jd - kSameMomentDays,
                                         [](const Moment& m, double v) { return m.julianDayET < v; });
        return it != moments.end() && std::abs(it->julianDayET - jd) <= kSameMomentDays
                   ? &absolute[std::size_t(it - moments.begin()) * shown.size()]
                   : nullptr;
    };
    for (std::size_t s = 0; s < count; ++s) {
        for (std::size_t n = 0; n < shown.size(); ++n) {
            const int i = shown[n];
            steps[s].retrograde[i] = DecideRetrograde(i, absolute[s * shown.size() + n], [&](int days) {
                const double jd = moments[s].julianDayET + days;
                if (const double* step = later(s, jd))
                    return step[n];
                context.SetJulianDayET(jd);
                return context.GetPlanetValue(i, 1, 0, flags);
            });
        }
    }
}

int CalcCompositePlanets(CKVObjects& model, int flags)
{
    CKVCalc* calc = model.GetCalc();
    CKVPlanets* bodies = calc ? calc->GetPlanets() : nullptr;
    CKVHouses* houses = calc ? calc->GetHouses() : nullptr;
    if (!bodies || !houses)
        return 0;
    CKosmosEx k1;
    CKosmosEx k2;
    SetUp(k1, model.GetHouseSystem(), ActiveRecord(*model.GetPersonInfo()));
    SetUp(k2, model.GetHouseSystem(), ActiveRecord(*model.GetPartnerInfo()));
    const double ascendant1 = houses->m_Ascendant;
    double compositeSun = 0.0;
    int result = 1;
    for (int i = 0; i < kBodyCount; ++i) {
        CKVPlanet& body = *bodies->GetAt(i);
        body.m_Retrograde = 0;
        const double p1 = k1.GetPlanetValue(i, 1, 0, flags);
        const QString reason1 = k1.LastErrorReason();
        const double p2 = k2.GetPlanetValue(i, 1, 0, flags);
        if (IsFailedValue(p1) || IsFailedValue(p2)) {
            if (IsEssentialBody(i))
                result = 0;
            LeaveOut(body);
            // The composite body is the first chart's: the reason is whichever birth lacks it.
            model.NoteUnavailableBody(i, false, IsFailedValue(p1) ? reason1 : k2.LastErrorReason());
            continue;
        }
        const double a1 = NormalizeAngle(p1);
        const double a2 = NormalizeAngle(p2);
        double m = (a1 + a2) / 2.0;
        if (std::fabs(a1 - a2) > 180.0)
            m = m > 180.0 ? m - 180.0 : m + 180.0;
        double r = NormalizeAngle(m - ascendant1);
        auto fromSun = [&] {
            double d = std::fabs(r - compositeSun);
            return d > 180.0 ? 360.0 - d : d;
        };
        if (i == Body::Sun)
            compositeSun = r;
        else if (i == 2 && fromSun() > 25.0)
            r -= 180.0;
        else if (i == 3 && fromSun() > 50.0)
            r -= 180.0;
        else if (i == Body::Midheaven && r < 180.0)
            r += 180.0;
        body.m_Longitude = r;
    }
    return result;
}

void CalcHouses2(CKVObjects& model, int absolute)
{
    CKVCalc* calc = model.GetCalc();
    CKVHouses* houses2 = calc ? calc->GetHouses2() : nullptr;
    CKVHouses* houses = calc ? calc->GetHouses() : nullptr;
    if (!houses2 || !houses)
        return;
    const double reference = absolute ? 0.0 : houses->m_Ascendant;
    CKosmosEx k;
    SetUp(k, model.GetHouseSystem(), ActiveRecord(*model.GetPartnerInfo()));
    if (k.HousesFellBackToPorphyry())
        model.NoteHousesFellBack(true);
    houses2->m_SiderealTimeText = SiderealTimeText(k);
    houses2->m_Ascendant = k.GetAscendant();
    houses2->m_Midheaven = k.GetMidheaven();
    for (int i = 1; i <= kHouseCount; ++i)
        houses2->GetAt(i - 1).m_Cusp = NormalizeAngle(k.GetHouseCusp(i, 0) - reference);
}

void CalcAspects(CKVObjects& model, int kind)
{
    CKVCalc* calc = model.GetCalc();
    CKVAspects* aspects = calc ? calc->GetAspects() : nullptr;
    CKVPlanets* bodies1 = calc ? calc->GetPlanets() : nullptr;
    CKVPlanets* bodies2 = calc ? calc->GetPlanets2() : nullptr;
    if (!aspects || !bodies1 || !bodies2)
        return;
    // Each body's orbs and reduced longitudes once, not once for every pair it is in.
    std::array<AspectOrbs::BodyOrbs, kBodyCount> orbs{};
    std::array<double, kBodyCount> reduced1{};
    std::array<double, kBodyCount> reduced2{};
    for (int i = 0; i < kBodyCount; ++i) {
        orbs[std::size_t(i)] = AspectOrbs::Of(kind, i);
        reduced1[std::size_t(i)] = NormalizeAngle(bodies1->GetAt(i)->m_Longitude);
        reduced2[std::size_t(i)] = NormalizeAngle(bodies2->GetAt(i)->m_Longitude);
    }
    for (int i = 0; i < kBodyCount; ++i) {
        const CKVPlanet* a = bodies1->GetAt(i);
        for (int j = 0; j < kBodyCount; ++j) {
            const CKVPlanet* b = bodies2->GetAt(j);
            CKVAspect& cell = *aspects->GetAt(i, j);
            cell.SetType(kNoAspect);
            if (a == b || IsFailedValue(a->m_Longitude) || IsFailedValue(b->m_Longitude))
                continue;
            double deviation = 0.0;
            const int type = AspectOrbs(orbs[std::size_t(i)], orbs[std::size_t(j)])
                                 .MatchReduced(reduced1[std::size_t(i)], reduced2[std::size_t(j)], &deviation);
            if (type != kNoAspect) {
                cell.SetType(type);
                cell.SetAngle(deviation);
            }
        }
    }
}

void CalcMidpointAspects(CKVObjects& model, int kind)
{
    CKVCalc* calc = model.GetCalc();
    IMidpointAspects* midpoints = calc ? calc->GetMidpointAspects() : nullptr;
    CKVPlanets* bodies = calc ? calc->GetPlanets() : nullptr;
    if (!midpoints || !bodies)
        return;
    for (int i = 0; i < kBodyCount; ++i) {
        Progress().Step();   // one status-bar step per body
        const double longitude = bodies->GetAt(i)->m_Longitude;
        for (int m = 0; m < IMidpointAspects::kMidpointCount; ++m) {
            CKVAspect* cell = midpoints->GetMidpointAspect(i, m);
            if (!cell)
                continue;
            cell->SetType(kNoAspect);
            const int first = m / kBodyCount;
            const int second = m % kBodyCount;
            const double midpoint = midpoints->GetMidpointLongitude(m);
            if (first == second || midpoints->GetMidpointKey(m) == -1 || IsFailedValue(longitude)
                || IsFailedValue(midpoint))
                continue;
            double deviation = 0.0;
            const int type = MatchAspect(kind, i, first, longitude, midpoint, &deviation);
            if (type != kNoAspect) {
                cell->SetType(type);
                cell->SetAngle(deviation);
            }
        }
    }
}

COleDateTime FindSolarReturn(CKVObjects& model, int year)
{
    ReturnSearch search(model, Body::Sun);
    if (!search.natal)
        return Failed();
    const long long natal = *search.natal;
    const COleDateTime birth = model.GetPersonInfo()->GetBirthTimePlace().GetDateTime();
    QDate day(year, birth.GetMonth(), birth.GetDay());
    // A birthday on 29 February is kept on the 28th in common years.
    if (!day.isValid() && birth.GetMonth() == 2 && birth.GetDay() == 29)
        day = QDate(year, 2, 28);
    if (!day.isValid())
        return Failed();
    QDateTime moment(day, QTime(birth.GetHour(), birth.GetMinute(), 0), Qt::UTC);
    std::optional<long long> s = BodyAt(search.k, Body::Sun, moment);
    int count = 0;
    for (int pass = 0; s && *s != natal && count < 5; ++pass) {
        if (pass == kMaxReturnPasses)
            return Failed();
        const long long d = FoldArcSeconds(natal - *s);
        long long step = d * 1000 / 2416;
        if (step == 0)
            step = d > 0 ? 1 : -1;
        moment = moment.addSecs(step * 60);
        s = BodyAt(search.k, Body::Sun, moment);
        if (s && natal / 5 == *s / 5)
            ++count;
    }
    return s ? ToOle(moment) : Failed();
}

COleDateTime FindLunarReturn(CKVObjects& model, int day, int month, int year)
{
    ReturnSearch search(model, Body::Moon);
    if (!search.natal)
        return Failed();
    const long long natal = *search.natal;
    const COleDateTime birth = model.GetPersonInfo()->GetBirthTimePlace().GetDateTime();
    const QDate start(year, month, day);
    if (!start.isValid())
        return Failed();
    QDateTime moment(start, QTime(birth.GetHour(), birth.GetMinute(), 0), Qt::UTC);
    std::optional<long long> s = BodyAt(search.k, Body::Moon, moment);
    if (!s)
        return Failed();
    long long d = natal - *s;
    if (natal < *s)
        d += kArcSecondsPerCircle;
    long long step = d / 30;
    for (int pass = 0; step != 0 && natal / 60 != *s / 60; ++pass) {
        if (pass == kMaxReturnPasses)
            return Failed();
        moment = moment.addSecs(step * 60);
        s = BodyAt(search.k, Body::Moon, moment);
        if (!s)
            return Failed();
        d = FoldArcSeconds(natal - *s);
        step = d / 30;
    }
    return ToOle(moment);
}

double LookupPlaceZone(IAtlas& atlas, int placeNumber, const COleDateTime& date, QString* zoneText)
{
    AtlasZone zone;
    atlas.ZoneAt(placeNumber, date, 0, &zone);
    if (zoneText)
        *zoneText = zone.text;
    return zone.Hours();
}
