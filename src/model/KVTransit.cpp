/*
 * Calculates a birth chart against the sky of a second moment and searches forward for the time a
 * moving body reaches an aspect, house or sign. The three searches share one path: each checks its
 * arguments, builds a TransitSky from the second-moment record and chart 1's ascendant, and hands
 * Scan a start, a window width and a test on the wheel angle. They read chart 1's results, so the
 * chart has to be calculated first. Failure comes back as a date with invalid status.
 */
#include "model/KVTransit.h"

#include "model/Angles.h"
#include "model/CalcDrivers.h"
#include "model/ElementCode.h"
#include "model/KVObjects.h"
#include "model/KosmosEx.h"
#include "model/ModelConstants.h"
#include "model/OrbTables.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

constexpr double kYear = 365.25;
// No search looks further than this: a transit beyond a lifetime is of no use to anyone.
constexpr double kLongestSearchDays = 250 * kYear;

// Days in which a body passes every longitude at least once: its geocentric cycle with room for
// a retrograde loop. The searches give up after this span from their start.
double FullCycleDays(int body)
{
    switch (body) {
    case 0: return 400;
    case 1: return 30;
    case 2: return 400;
    case 3: return 600;
    case 4: return 800;
    case 5: return 4500;
    case 6: return 11000;
    case 7: return 31000;
    case 8: return 60500;
    case 10: return 18700;
    case 11: case 12: case 13: case 14: return 1900;
    case 15: return 34000;
    case 31: return 3300;
    case 32: case 33: return 6900;
    case 34: case 35: case 36: return 2;
    default: return kLongestSearchDays;
    }
}

// Largest geocentric speed in degrees a day, generously rounded up; the Ascendant, Midheaven and
// Part of Fortune turn with the sky, faster still at high latitudes.
double MaxDailyMotion(int body)
{
    switch (body) {
    case 0: return 1.1;
    case 1: return 16.0;
    case 2: return 2.3;
    case 3: return 1.3;
    case 4: return 0.9;
    case 5: return 0.25;
    case 6: return 0.14;
    case 7: return 0.07;
    case 8: case 9: return 0.05;
    case 10: return 0.2;
    case 11: return 0.5;
    case 12: return 0.9;
    case 13: return 0.7;
    case 14: return 0.6;
    case 15: return 0.1;
    case 31: return 0.12;
    case 32: case 33: return 0.06;
    case 34: case 35: case 36: return 3600.0;
    default: return 0.1;   // the Uranian points and hypothetical planets
    }
}

COleDateTime NotFound()
{
    COleDateTime result;
    result.SetStatus(COleDateTime::invalid);
    return result;
}

COleDateTime WholeSecond(const COleDateTime& m)
{
    // The sky is computed for whole seconds, so the moment handed back is the very one that was
    // tested.
    return COleDateTime(m.GetYear(), m.GetMonth(), m.GetDay(), m.GetHour(), m.GetMinute(), m.GetSecond());
}

// The sky over the second-moment record's place: wheel angles of one body in chart 1's wheel.
class TransitSky {
public:
    TransitSky(char houseSystem, const CKVTimePlace& record, double natalAscendant)
        : m_Ascendant(natalAscendant)
    {
        m_Context.SetHouseSystem(houseSystem);
        m_Context.SetTimeZone(record.GetZoneHours(1));
        m_Context.SetLongitude(record.m_Longitude / 3600.0);
        m_Context.SetLatitude(record.m_Latitude / 3600.0);
    }

    std::optional<double> WheelAngle(int body, const COleDateTime& moment)
    {
        // Calculate replaces the context's date by its universal time, so the local moment must be
        // set again before each call; otherwise the zone would be subtracted twice.
        m_Context.SetDateTime(moment.GetYear(), moment.GetMonth(), moment.GetDay(), moment.GetHour(),
                              moment.GetMinute(), moment.GetSecond());
        m_Context.Calculate();
        // The 1 asks for the plain longitude; with 0 the ascendant of the transit moment would be
        // taken off instead of chart 1's.
        const double p = m_Context.GetPlanetValue(body, 1, 0, kCalcFlagsFiles);
        if (IsFailedValue(p))
            return std::nullopt;
        return NormalizeAngle(p - m_Ascendant);
    }

private:
    CKosmosEx m_Context;
    double m_Ascendant;
};

// Steps from the start by the body's coarse step until the wheel angle satisfies the test. Where
// one step could carry the body across a window of the given width unseen, every step is split
// so that the body moves at most half the window between two looks: the first entry is found.
COleDateTime Scan(TransitSky& sky, int body, const COleDateTime& start, double window,
                  const std::function<bool(double)>& inside)
{
    if (!(window > 0.0) || start.GetStatus() != COleDateTime::valid)
        return NotFound();
    const double step = CKVTransit::GetSearchStep(body).GetTotalDays();
    // Example with a window of 2 degrees: body 0 moves at most 1.1 × 0.25 = 0.275 degrees a step
    // and needs no split; body 34 could move 3600 × 7 = 25200, so each week is cut into 25200
    // looks 24 seconds apart.
    const double parts = std::ceil(MaxDailyMotion(body) * step / (window / 2.0));
    const long split = std::max(1L, std::min(long(parts), 1000000L));
    const long steps = long(std::ceil(FullCycleDays(body) / step));
    for (long i = 0; i <= steps; ++i) {
        // Pass 0 looks at the start alone, offset 0; pass 1 with a split of 4 and a seven-day step
        // looks at 1.75, 3.5, 5.25 and 7 days. Each offset is counted from the start, so rounding
        // to seconds does not add up.
        for (long s = i == 0 ? split : 1; s <= split; ++s) {
            const double offset = (double(i - 1) + double(s) / double(split)) * step;
            const COleDateTime moment = WholeSecond(start + COleDateTimeSpan(offset));
            if (moment.GetStatus() != COleDateTime::valid)
                return NotFound();
            const std::optional<double> w = sky.WheelAngle(body, moment);
            // A failed position ends the search: going on could skip the first entry and report a
            // later one.
            if (!w)
                return NotFound();
            // The first look inside the window; unless it is the start itself, the true entry may
            // lie up to one look earlier.
            if (inside(*w))
                return moment;
        }
    }
    return NotFound();
}

bool IsBody(int body) { return body >= 0 && body < kBodyCount; }

} // namespace

CKVTransit::CKVTransit()
{
    m_TreeStopsAtEmptyItem = true;
}

QString CKVTransit::MakeAspectText(const CKVAspect& aspect) const
{
    if (aspect.GetType() == kNoAspect)
        return QString();
    return QStringLiteral("%1 %2-%3").arg(aspect.GetTypeName(), aspect.m_BodyB ? aspect.m_BodyB->GetName() : QString(),
                                          aspect.m_BodyA ? aspect.m_BodyA->GetName() : QString());
}

void CKVTransit::CalculateTwoCharts()
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    person.SetActiveTimePlace(&person.GetBirthTimePlace());
    // The partner's slot carries chart 2, so its active place must point at person 1's second
    // record before CalcBothCharts reads it; 6 selects the transit orbs.
    model.GetPartnerInfo()->SetActiveTimePlace(&person.GetSecondTimePlace());
    CalcBothCharts(model, 6);
}

void CKVTransit::Calculate()
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    const COleDateTime target = person.GetSecondTimePlace().GetDateTime();
    CalculateTwoCharts();
    // CalculateTwoCharts needs the birth record active for chart 1; only afterwards may the second
    // record take its place.
    person.SetActiveTimePlace(&person.GetSecondTimePlace());
    m_TransitMoment = target;
    m_HouseSystem = model.GetHouseSystem();
}

COleDateTimeSpan CKVTransit::GetSearchStep(int body)
{
    if (body == 0)
        return COleDateTimeSpan(0, 6, 0, 0);
    if (body == 1)
        return COleDateTimeSpan(0, 0, 15, 0);
    if (body >= 2 && body <= 4)
        return COleDateTimeSpan(1, 0, 0, 0);
    if (body >= 10 && body <= 15)
        return COleDateTimeSpan(2, 0, 0, 0);
    // Also the step of bodies 34 to 36, where only Scan's split brings the looks close enough
    // together.
    return COleDateTimeSpan(7, 0, 0, 0);
}

COleDateTime CKVTransit::FindTransitTime(int body, int aspectType, int natalBody)
{
    body &= ~kSecondChartFlag;
    natalBody &= ~kSecondChartFlag;
    CKVObjects& model = *m_Owner;
    const CKVPlanet* natal = GetPlanet(natalBody);
    if (!IsBody(body) || !natal || aspectType < 0 || aspectType >= kAspectTypeCount || IsFailedValue(natal->m_Longitude))
        return NotFound();
    const CKVTimePlace& record = model.GetPersonInfo()->GetSecondTimePlace();
    TransitSky sky(model.GetHouseSystem(), record, GetHouses()->m_Ascendant);
    const double n = NormalizeAngle(natal->m_Longitude);
    const double orb = std::max(GetOrb(6, aspectType, natalBody), GetOrb(6, aspectType, body));
    const double x = kAspectAngles[size_t(aspectType)];
    // The search begins 14 or 150 days after the record's moment, so a contact in force or due
    // only before then is not reported.
    const COleDateTime start = record.GetDateTime() + COleDateTimeSpan(body == 1 ? 14.0 : 150.0);
    return Scan(sky, body, start, 2.0 * orb, [&](double r) {
        // The shorter arc between the two: 350 and 10 differ by 340, which becomes 20. For a
        // 120-degree aspect with an orb of 2 it must lie between 118 and 122, on either side of
        // the natal body.
        double s = std::fabs(n - r);
        if (s > 180.0)
            s = 360.0 - s;
        return x - orb < s && s < x + orb;
    });
}

COleDateTime CKVTransit::FindTransitTime2(int body, int house)
{
    body &= ~kSecondChartFlag;
    CKVObjects& model = *m_Owner;
    if (!IsBody(body) || house < 0 || house >= kHouseCount)
        return NotFound();
    const CKVHouses& houses = *GetHouses();
    const CKVTimePlace& record = model.GetPersonInfo()->GetSecondTimePlace();
    TransitSky sky(model.GetHouseSystem(), record, houses.m_Ascendant);
    const std::optional<double> now = sky.WheelAngle(body, record.GetDateTime());
    if (!now)
        return NotFound();
    COleDateTime start = record.GetDateTime();
    // Away from a cusp the body leaves its house first; within the border it is searched at once.
    if (houses.HouseOfLongitude(*now) == houses.HouseOfLongitude(*now + g_HouseLimit))
        start += COleDateTimeSpan(body == 1 ? 14.0 : 100.0);
    // The last house wraps to the first: cusps at 330 and 0 give -330, reduced to 30.
    const double width = NormalizeAngle(houses.GetAt((house + 1) % kHouseCount).m_Cusp - houses.GetAt(house).m_Cusp);
    // The limit moves the entry ahead of the cusp: with a cusp at 60 and a limit of 3, an angle of
    // 57.5 counts as 60.5 and is already in. Both ends shift alike, so the width stands.
    return Scan(sky, body, start, width,
                [&](double w) { return houses.HouseOfLongitude(w + g_HouseLimit) == house; });
}

COleDateTime CKVTransit::FindTransitTime3(int body, int sign)
{
    body &= ~kSecondChartFlag;
    CKVObjects& model = *m_Owner;
    if (!IsBody(body) || sign < 0 || sign >= kSignCount)
        return NotFound();
    const CKVTimePlace& record = model.GetPersonInfo()->GetSecondTimePlace();
    TransitSky sky(model.GetHouseSystem(), record, GetHouses()->m_Ascendant);
    const double aries = GetZodiaks()->GetAt(0).m_Start;
    const COleDateTime start = record.GetDateTime() + COleDateTimeSpan(body == 1 ? 14.0 : 40.0);
    return Scan(sky, body, start, 30.0, [&](double w) {
        // For example, w 10 and aries 280 give -270, then 90; two steps of 30 leave 30, so sign 2.
        // Exactly 30 stays in the earlier sign, as in SignOfLongitude.
        double d = w - aries;
        if (d > 360.0)
            d -= 360.0;
        if (d < 0.0)
            d += 360.0;
        int n = 0;
        while (d > 30.0 && n < kSignCount) {
            d -= 30.0;
            ++n;
        }
        return n % kSignCount == sign;
    });
}

// ---- topic tree: the entries describe the chart-2 bodies ----

CKVPlanet* CKVTransit::TreePlanet(int body)
{
    return GetPlanet2(body & ~kSecondChartFlag);
}

int CKVTransit::TreeBodyIndex(int body) const
{
    return body | kSecondChartFlag;
}

uint32_t CKVTransit::TreeBodyKind() const
{
    return ElementKind::Body2;
}

bool CKVTransit::TreeAspectOf(int body, int other, TreeAspect* out)
{
    body &= ~kSecondChartFlag;
    CKVAspects* aspects = GetAspects();
    // The matrix takes chart 1's body first, so the arguments are swapped against the parameter
    // order. Cell and other are written even when the pair is refused.
    out->cell = aspects ? aspects->GetAt(other, body) : nullptr;
    out->other = GetPlanet(other);
    if (!out->cell || !out->other)
        return false;
    const int type = out->cell->GetType();
    out->key = MakeObjectKey(ElementKind::Aspect, other, type < 0 ? 0 : type, body | kSecondChartFlag);
    out->image = kTreeImageAspectFirst + kBodyCount * type + other;
    return true;
}
