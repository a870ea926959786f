/*
 * Samples the moving bodies at even steps over a forecast period and condenses the samples into
 * periods: stays in houses, stays in signs, and aspects to natal bodies. ApplySettings comes
 * first, since it fixes the period, the step and the shown bodies. Calculate then rebuilds the
 * ephemeris when the settings have changed, or keeps the one it has, and recasts chart 2. The list
 * builders only read the stored samples and the natal chart, so they have to run again after each
 * rebuild.
 */
#include "model/KVPrognose.h"

#include "model/Angles.h"
#include "model/CalcDrivers.h"
#include "model/KVAspectLayout.h"
#include "model/KVObjects.h"
#include "model/ModelConstants.h"
#include "model/StringIds.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Services.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kOneHour = 1.0 / 24.0;
constexpr double kShortPeriodDays = 31.0;   // up to this length the ephemeris steps hourly
constexpr double kLongStepDays = 10.0;
// Steps are whole multiples of the step from the start; this absorbs their rounding.
constexpr double kMomentTolerance = 1e-7;

// Truncation towards zero also suits negative OLE dates, whose fraction counts forward from the
// day's start: -1.25 is 6h on day -1, and the result is -1.
COleDateTime WholeDay(const COleDateTime& moment)
{
    COleDateTime day(double(static_cast<long long>(moment.m_dt)));
    day.SetStatus(moment.GetStatus());
    return day;
}

// An exact comparison is enough for sorting, because entries that start at the same step copy
// their start from the same ephemeris element.
bool SameMoment(const COleDateTime& a, const COleDateTime& b)
{
    return a.m_dt == b.m_dt && a.GetStatus() == b.GetStatus();
}

// A whole OLE day number for the status-bar progress.
int DayNumber(const COleDateTime& moment)
{
    return int(static_cast<long long>(moment.m_dt));
}

template <typename Entry, typename Less>
void SortList(std::vector<Entry>& list, Less less)
{
    // Stable, so entries that compare equal keep the order in which the builder found them.
    std::stable_sort(list.begin(), list.end(), less);
}

} // namespace

// These flags hold only until ApplySettings runs, which rewrites the flag of every body from the
// mode's switches.
CKVPrognose::CKVPrognose()
{
    for (int b = Body::Fortune; b <= Body::Midheaven; ++b)
        m_Excluded[b] = 1;
}

// The chart flag is stripped first, so a body of chart 2 shares the entry of its natal
// counterpart. An index outside the table counts as not excluded.
int CKVPrognose::IsBodyExcluded(int body) const
{
    body &= ~kSecondChartFlag;
    return body >= 0 && body < kBodyCount ? m_Excluded[body] : 0;
}

int CKVPrognoseList::IsBodyExcluded(int) const
{
    return 1;
}

// Reads the visibility of the chart 2 bodies, so the switches must be applied before it is called.
// A period under 30 days gets a one-day step without looking at them.
COleDateTimeSpan CKVPrognose::LongPeriodStep() const
{
    if ((m_PeriodEnd - m_PeriodStart).GetTotalDays() < 30.0)
        return COleDateTimeSpan(1.0);
    double step = kLongStepDays;
    for (int i = 0; i < kBodyCount; ++i)
        if (const CKVPlanet* body = const_cast<CKVPrognose*>(this)->GetPlanet2(i); body && body->IsVisible())
            step = std::min(step, 1.0);
    return COleDateTimeSpan(step);
}

// A mode outside the four known ones has no switch row, so GetFlag answers 0 throughout: all
// bodies are hidden and excluded, while period, step and label interval stay as they were.
void CKVPrognose::ApplySettings(int mode, const COleDateTime& start, const COleDateTime& end)
{
    const CKVPrognoseInfo& info = m_Owner->GetInfo()->GetPrognoseInfo();
    for (int i = 0; i < kBodyCount; ++i) {
        const int on = info.GetFlag(mode, i);
        if (CKVPlanet* body = GetPlanet2(i))
            body->SetVisible(on);
        m_Excluded[i] = on ? 0 : 1;
    }
    if (mode < kForecastWeek || mode > kForecastUser)
        return;
    m_PeriodStart = WholeDay(start);
    m_PeriodEnd = WholeDay(end);
    switch (mode) {
    case kForecastWeek:
        m_TimeStep = COleDateTimeSpan(kOneHour);
        m_LabelInterval = 2.0;
        break;
    case kForecastMonth:
        m_TimeStep = COleDateTimeSpan(1.0);
        m_LabelInterval = 4.0;
        break;
    case kForecastYear:
        m_TimeStep = LongPeriodStep();
        // The interval counts steps, not days: 30 days make 30 steps of one day or 3 steps of ten
        // days.
        m_LabelInterval = 30.0 / m_TimeStep.GetTotalDays();
        break;
    default:
        // A tenth of the period, rounded up to whole days, is converted to steps. For 95 days that
        // is 10 days, which gives 10 at a one-day step and 1 at a ten-day step.
        m_TimeStep = LongPeriodStep();
        m_LabelInterval =
            std::ceil(0.1 * (m_PeriodEnd - m_PeriodStart).GetTotalDays()) / m_TimeStep.GetTotalDays();
        break;
    }
}

void CKVPrognose::Calculate()
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    if (!model.GetInfo()->GetPrognoseInfo().IsUnchanged()) {
        // The ephemeris starts with the transit chart of the period's start, which computes the
        // natal chart from the birth record as well.
        BuildEphemeris(1);
    } else {
        // The natal chart is cast with the birth record active. The previous record is put back
        // afterwards, because the chart 2 calculation below must not run on the birth record by
        // accident.
        CKVTimePlace* active = person.GetActiveTimePlace();
        person.SetActiveTimePlace(&person.GetBirthTimePlace());
        CalcHouses(model, 0);
        CalcPlanets(model, kCalcFlagsWithSpeed);
        CalcZodiac(model);
        person.SetActiveTimePlace(active);
    }

    // Chart 2 at the chart's moment. Calculated once: a second pass over the same moment
    // would give the same positions.
    CalcHouses2(model, 0);
    CalcPlanets2(model, 1, kCalcFlagsWithSpeed);
    CalcAspects(model, 6);
    model.UpdateElements2();
}

// Fills m_Ephemeris with one sample per step, both ends included. A period of up to 31 days is
// sampled hourly whatever step was asked for, so a week gives 7 * 24 + 1 = 169 samples. With a
// ten-day step, 365 days give floor(36.5) + 1 = 37 samples, the last of them on day 360.
bool CKVPrognose::BuildEphemeris(int useStoredStep)
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    CKVTimePlace& second = person.GetSecondTimePlace();
    double step = useStoredStep ? m_TimeStep.GetTotalDays() : 1.0;

    second = static_cast<const CKVTimePlace&>(person.GetCurrentTimePlace());
    model.GetPartnerInfo()->SetActiveTimePlace(&second);
    if ((m_PeriodEnd - m_PeriodStart).GetTotalDays() <= kShortPeriodDays)
        step = kOneHour;
    // Written as a negation so that a NaN step is caught as well as zero and negative ones; the
    // step is a divisor below.
    if (!(step > 0.0))
        step = 1.0;

    second.SetDateTime(m_PeriodStart);
    // The qualified name bypasses virtual dispatch. A plain Calculate() would land in the override
    // of this class, which calls BuildEphemeris again while the settings are still uncommitted.
    CKVTransit::Calculate();
    // The old samples and lists go before the period is tested, so a refused period leaves nothing
    // of the former forecast behind.
    m_Ephemeris.clear();
    m_HouseList.clear();
    m_SignList.clear();
    m_AspectList.clear();
    m_EphemerisStep = COleDateTimeSpan(step);

    if (m_PeriodEnd < m_PeriodStart) {
        // An inverted period has no steps; the chart stays at its start and the user learns why
        // the forecast is empty. The settings count as built, so the box comes once per change.
        person.GetActiveTimePlace()->SetDateTime(m_PeriodStart);
        model.GetInfo()->GetPrognoseInfo().CommitSettings(1);
        AfxMessageBox(IDS_FORECAST_PERIOD_INVERTED, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }

    IProgress& progress = Progress();
    progress.SetRange(DayNumber(m_PeriodStart), DayNumber(m_PeriodEnd));
    // Each step from the start rather than by repeated addition, so that rounding cannot carry
    // the last step past the end and drop it.
    const std::size_t count =
        static_cast<std::size_t>(std::floor((m_PeriodEnd.m_dt - m_PeriodStart.m_dt) / step + kMomentTolerance)) + 1;
    auto moment = [&](std::size_t k) { return COleDateTime(m_PeriodStart.m_dt + double(k) * step); };
    // The bodies not shown keep the chart's values at every step.
    CKVPlanets& moving = *GetPlanets2();
    // The inverted period has already returned, so count is at least 1 and the subtraction cannot
    // wrap. If start and end coincide, steps is empty and the single sample comes from the
    // last-step calculation.
    std::vector<MovingStep> steps(count - 1);
    for (MovingStep& s : steps) {
        for (int i = 0; i < kBodyCount; ++i) {
            s.longitude[i] = moving.GetAt(i)->m_Longitude;
            s.retrograde[i] = moving.GetAt(i)->m_Retrograde;
        }
    }
    // Every step but the last spread over the cores; the last one as the chart's bodies, which
    // keep its values as they always did.
    CalcPlanets2Series(model, kCalcFlagsWithSpeed, count - 1, [&](std::size_t k) {
        second.SetDateTime(moment(k));
        progress.SetPos(DayNumber(moment(k)));
    }, steps, m_Threads);
    // This result stays in the chart 2 bodies, from which the copy loop below takes the last
    // sample. Nothing may recalculate chart 2 in between.
    second.SetDateTime(moment(count - 1));
    CalcPlanets2(model, 0, kCalcFlagsWithSpeed);
    progress.SetPos(DayNumber(moment(count - 1)));
    m_Ephemeris.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        CKVEpheElement& element = m_Ephemeris[k];
        if (k + 1 < count) {
            element.longitude = steps[k].longitude;
            element.retrograde = steps[k].retrograde;
        } else {
            for (int i = 0; i < kBodyCount; ++i) {
                element.longitude[i] = moving.GetAt(i)->m_Longitude;
                element.retrograde[i] = moving.GetAt(i)->m_Retrograde;
            }
        }
        element.moment = moment(k);
    }
    progress.SetRange(0, 0);
    progress.SetPos(0);

    // The active record returns to the period's start after the stepping. Committing the settings
    // lets the next Calculate find them unchanged and reuse this ephemeris.
    person.GetActiveTimePlace()->SetDateTime(m_PeriodStart);
    model.GetInfo()->GetPrognoseInfo().CommitSettings(1);
    return true;
}

CKVPrognose::CKVEpheElement CKVPrognose::GetEpheElement(int i) const
{
    return i >= 0 && i < GetEpheCount() ? m_Ephemeris[std::size_t(i)] : CKVEpheElement{};
}

// Keeps one running stay per body and lists it when the body's place changes or the samples end.
// The member pointer names the field that holds the place, so houses and signs share the code.
// With hourly samples, a body in house 3 at samples 0 to 4 and in house 4 at sample 5 yields a
// stay from sample 0 to sample 5, and the next begins there. A single sample yields no entries.
template <typename Entry, typename Place>
void CKVPrognose::BuildStayList(std::vector<Entry>& list, int byDate, int Entry::*field, Place placeOf)
{
    list.clear();
    if (m_Ephemeris.empty())
        return;
    const int n = GetEpheCount();
    const double step = m_EphemerisStep.GetTotalDays();
    std::array<Entry, kBodyCount> running;
    for (int i = 0; i < kBodyCount; ++i) {
        running[i].from = m_Ephemeris[0].moment;
        running[i].*field = placeOf(m_Ephemeris[0].longitude[i]);
        running[i].body = i;
    }
    IProgress& progress = Progress();
    progress.SetRange(0, n - 1);
    for (int k = 1; k < n; ++k) {
        const CKVEpheElement& element = m_Ephemeris[std::size_t(k)];
        // The last sample may lie a rounding error past the end. Without the tolerance it would be
        // skipped, and the stays still running would never be listed, since only that sample
        // closes them.
        if (element.moment.m_dt > m_PeriodEnd.m_dt + kMomentTolerance)
            continue;
        for (int i = 0; i < kBodyCount; ++i) {
            const CKVPlanet* body = GetPlanet2(i);
            if (!body || !body->IsVisible())
                continue;
            Entry& entry = running[i];
            const int place = placeOf(element.longitude[i]);
            if (k == n - 1) {
                // A change at the very last step is not listed: the period runs to the end.
                entry.to = element.moment;
                list.push_back(entry);
            } else if (place != entry.*field) {
                // The stay ends where the next step begins.
                entry.to = COleDateTime(m_Ephemeris[std::size_t(k - 1)].moment.m_dt + step);
                list.push_back(entry);
                entry.from = element.moment;
                entry.*field = place;
            }
        }
        progress.SetPos(k);
    }
    progress.SetRange(0, 0);
    progress.SetPos(0);
    if (byDate)
        SortList(list, [](const Entry& a, const Entry& b) {
            if (!SameMoment(a.from, b.from))
                return a.from.m_dt < b.from.m_dt;
            return a.body < b.body;
        });
    else
        SortList(list, [](const Entry& a, const Entry& b) {
            if (a.body != b.body)
                return a.body < b.body;
            return a.from.m_dt < b.from.m_dt;
        });
}

void CKVPrognose::BuildHouseList(int byDate)
{
    const CKVHouses& houses = *GetHouses();
    // Adding 1 turns the zero-based index into house numbers 1 to 12, and an index of -1 into 0,
    // the value for outside every house.
    BuildStayList(m_HouseList, byDate, &CKVHouseList::house,
                  [&](double longitude) { return houses.HouseOfLongitude(longitude) + 1; });
}

void CKVPrognose::BuildSignList(int byDate)
{
    const CKVZodiaks& signs = *GetZodiaks();
    BuildStayList(m_SignList, byDate, &CKVZodiakList::sign,
                  [&](double longitude) { return signs.SignOfLongitude(longitude); });
}

// Each pair of a moving and a natal body has one cell, holding the aspect it is forming. A cell
// opens when a type is found and is listed when the type changes, the moving body's retrograde
// flag changes, or the aspect is gone. With daily samples, an aspect found on days 2, 3 and 4 but
// not on day 5 runs from day 2 to day 5. As with the stays, a single sample gives an empty list.
void CKVPrognose::BuildAspectList(int byDate)
{
    m_AspectList.clear();
    if (m_Ephemeris.empty())
        return;
    CKVObjects& model = *m_Owner;
    const int kind = model.GetChartKind();
    const int n = GetEpheCount();
    // The period of an aspect found at a step reaches to the next step.
    const double d = m_EphemerisStep.GetTotalDays();
    // What stays the same over the period is looked up once: switches, shown bodies, the natal
    // angles and every pair's orbs.
    const CKVAspectLayout* layout = GetAspectLayout();
    std::array<bool, kAspectTypeCount> switchedOn{};
    // Without a layout every aspect type counts as switched on.
    for (int t = 0; t < kAspectTypeCount; ++t)
        switchedOn[std::size_t(t)] = layout ? layout->GetSwitch(t) != 0 : true;

    std::array<double, kBodyCount> natal{};
    std::array<double, kBodyCount> natalReduced{};
    std::array<int, kBodyCount> natalRetrograde{};
    std::array<bool, kBodyCount> natalShown{};
    std::array<bool, kBodyCount> movingShown{};
    for (int j = 0; j < kBodyCount; ++j) {
        const CKVPlanet* body = GetPlanet(j);
        natal[j] = body ? body->m_Longitude : kFailureValue;
        natalReduced[j] = NormalizeAngle(natal[j]);
        natalRetrograde[j] = body ? body->m_Retrograde : 0;
        natalShown[j] = body && body->IsVisible();
        const CKVPlanet* moving = GetPlanet2(j);
        movingShown[j] = moving && moving->IsVisible();
    }
    // The pairs below keep pointers into this table, so it must not be resized once they are
    // built.
    std::vector<CKVAspectList> table(std::size_t(kBodyCount) * kBodyCount);
    auto cell = [&](int i, int j) -> CKVAspectList& { return table[std::size_t(i) * kBodyCount + j]; };
    // The pairs of shown bodies in the order of the table; no other cell ever opens.
    struct Pair {
        int i;
        int j;
        AspectOrbs orbs;
        CKVAspectList* entry;
    };
    std::vector<Pair> pairs;
    for (int i = 0; i < kBodyCount; ++i)
        for (int j = 0; j < kBodyCount; ++j)
            if (movingShown[i] && natalShown[j])
                pairs.push_back({i, j, AspectOrbs(kind, i, j), &cell(i, j)});
    std::array<double, kBodyCount> movingReduced{};
    // Has to run for a step before typeAt is asked about it, because typeAt takes the moving angle
    // from movingReduced. Hidden bodies are left out, as no pair refers to them.
    auto reduce = [&](const CKVEpheElement& element) {
        for (int i = 0; i < kBodyCount; ++i)
            if (movingShown[i])
                movingReduced[i] = NormalizeAngle(element.longitude[i]);
    };
    auto open = [&](CKVAspectList& entry, const CKVEpheElement& element, int type, int i, int j) {
        entry.from = element.moment;
        entry.to = COleDateTime(element.moment.m_dt + d);
        entry.type = type;
        entry.transitBody = i;
        entry.transitRetrograde = element.retrograde[i];
        entry.natalBody = j;
        entry.natalRetrograde = natalRetrograde[j];
        entry.open = 1;
        entry.absent = 1;
    };
    // The type as CalcAspectPair gives it for the step's angles, with reduced angles.
    auto typeAt = [&](const CKVEpheElement& element, const Pair& pair) {
        // The failure mark is looked for in the raw angles, since reduction could turn it into an
        // ordinary-looking angle.
        if (IsFailedValue(element.longitude[pair.i]) || IsFailedValue(natal[pair.j]))
            return int(kNoAspect);
        const int type = pair.orbs.MatchReduced(movingReduced[pair.i], natalReduced[pair.j]);
        return type != kNoAspect && switchedOn[std::size_t(type)] ? type : int(kNoAspect);
    };

    const CKVEpheElement& first = m_Ephemeris.front();
    reduce(first);
    for (const Pair& pair : pairs) {
        const int type = typeAt(first, pair);
        if (type != kNoAspect)
            open(*pair.entry, first, type, pair.i, pair.j);
    }

    IProgress& progress = Progress();
    progress.SetRange(0, n - 1);
    for (int k = 1; k < n; ++k) {
        const CKVEpheElement& element = m_Ephemeris[std::size_t(k)];
        if (element.moment.m_dt > m_PeriodEnd.m_dt + kMomentTolerance)
            continue;
        reduce(element);
        for (const Pair& pair : pairs) {
            CKVAspectList& entry = *pair.entry;
            // Assumed absent until a type is found in this step; the sweep after this loop closes
            // the open cells that still carry the mark.
            entry.absent = 1;
            const int type = typeAt(element, pair);
            if (type == kNoAspect)
                continue;
            if (!entry.open) {
                // When a running aspect changes its type or direction, the listed entry already
                // ends at this step: its end was set to the previous sample plus d. A body that
                // turns retrograde within an aspect therefore produces two adjoining entries.
                open(entry, element, type, pair.i, pair.j);
            } else if (type != entry.type || element.retrograde[pair.i] != entry.transitRetrograde) {
                m_AspectList.push_back(entry);
                open(entry, element, type, pair.i, pair.j);
            }
            entry.to = COleDateTime(element.moment.m_dt + d);
            entry.absent = 0;
        }
        for (const Pair& pair : pairs) {
            CKVAspectList& entry = *pair.entry;
            if (entry.absent && entry.open) {
                m_AspectList.push_back(entry);
                entry.absent = 0;
                entry.open = 0;
            }
        }
        progress.SetPos(k);
    }
    // Open cells hold an end one step beyond the last sample, which is taken back here. With daily
    // steps, an aspect first found at the last sample then has its end on its start and is not
    // listed.
    for (CKVAspectList& entry : table) {
        if (entry.absent || !entry.open)
            continue;
        // Still running at the last step: it ends there.
        entry.to = COleDateTime(entry.to.m_dt - d);
        if (!SameMoment(entry.to, entry.from))
            m_AspectList.push_back(entry);
        entry.type = kNoAspect;
        entry.absent = 0;
        entry.open = 0;
    }
    progress.SetRange(0, 0);
    progress.SetPos(0);

    // By date, ties are settled by the moving body and then the natal one; by body, the date ranks
    // between the two.
    if (byDate)
        SortList(m_AspectList, [](const CKVAspectList& a, const CKVAspectList& b) {
            if (!SameMoment(a.from, b.from))
                return a.from.m_dt < b.from.m_dt;
            if (a.transitBody != b.transitBody)
                return a.transitBody < b.transitBody;
            return a.natalBody < b.natalBody;
        });
    else
        SortList(m_AspectList, [](const CKVAspectList& a, const CKVAspectList& b) {
            if (a.transitBody != b.transitBody)
                return a.transitBody < b.transitBody;
            if (!SameMoment(a.from, b.from))
                return a.from.m_dt < b.from.m_dt;
            return a.natalBody < b.natalBody;
        });
}
