/*
 * Casts a natal-type chart for one moment of a list of returns and converts those moments between
 * three readings: local time at the offset the search used, universal time, and the clock at the
 * residence. RememberSearchZone has to run before the search fills the list, because the stored
 * offset gives the entries their meaning from then on. CastReturn writes the chosen entry and that
 * offset into the second-moment record and runs the drivers; the Shown methods go by way of
 * universal time and then apply the zone in force.
 */
#include "model/KVReturnChart.h"

#include "model/CalcDrivers.h"
#include "model/KVObjects.h"
#include "model/ModelConstants.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>

int SelectCurrentReturn(const std::vector<COleDateTime>& returns, const COleDateTime& now)
{
    if (returns.empty())
        return -1;
    // The list must be ascending. For returns at 10, 20 and 30, a present of 25 counts two, and
    // index 2 is stepped back to 1; a present of 20 counts one and keeps index 1; 40 counts three
    // and is held at 2.
    int c = int(std::count_if(returns.begin(), returns.end(), [&](const COleDateTime& r) { return r < now; }));
    c = std::min(c, int(returns.size()) - 1);
    if (now < returns[size_t(c)])
        --c;
    // Before the first return (a birth or a lunar year still to come) the first one is shown.
    return std::max(c, 0);
}

CKVReturnChart::CKVReturnChart()
{
    m_SelectedMoment.SetStatus(COleDateTime::invalid);
}

void CKVReturnChart::CastReturn(int n, int orbKind)
{
    CKVObjects& model = *m_Owner;
    model.ResetElements();
    if (m_Returns.empty()) {
        m_Selected = -1;
        model.m_CalculationFailed = 1;
        return;
    }
    n = std::clamp(n, 0, int(m_Returns.size()) - 1);
    CKVPersonInfo& person = *model.GetPersonInfo();
    // The zone goes into the record before the chart is cast, since the entry is a local time and
    // would name another instant under a different offset.
    UseSearchZone();
    person.GetSecondTimePlace().SetDateTime(m_Returns[size_t(n)]);
    person.SetActiveTimePlace(&person.GetSecondTimePlace());
    m_Selected = n;
    CalcHouses(model, 0);
    CalcZodiac(model);
    if (!CalcPlanets(model, kCalcFlagsWithSpeed)) {
        model.m_CalculationFailed = 1;
        return;
    }
    model.m_CalculationFailed = 0;
    CalcAspects(model, orbKind);
    model.UpdateElements();
    m_HouseSystem = model.GetHouseSystem();
}

void CKVReturnChart::RememberSearchZone()
{
    const CKVTimePlace& here = m_Owner->GetPersonInfo()->GetCurrentTimePlace();
    m_SearchZone = here.m_Zone;
    m_SearchExtraSeconds = here.m_ExtraSeconds;
}

void CKVReturnChart::UseSearchZone()
{
    CKVTimePlace& second = m_Owner->GetPersonInfo()->GetSecondTimePlace();
    second.m_Zone = m_SearchZone;
    second.m_ExtraSeconds = m_SearchExtraSeconds;
}

namespace {
qint64 OffsetSeconds(double zoneHours, int32_t extraSeconds)
{
    // Zone hours of 5.5 become 19800 seconds; rounding, rather than truncating, absorbs the small
    // error of fractions that binary cannot hold exactly.
    return std::llround(zoneHours * 3600.0) + extraSeconds;
}
} // namespace

COleDateTime CKVReturnChart::NowAtSearchOffset() const
{
    return CZoneInForce::LocalAt(CurrentUniversalTime(), OffsetSeconds(m_SearchZone, m_SearchExtraSeconds));
}

QDateTime CKVReturnChart::UniversalOf(int n) const
{
    if (n < 0 || n >= int(m_Returns.size()) || m_Returns[size_t(n)].GetStatus() != COleDateTime::valid)
        return {};
    return CZoneInForce::UniversalAt(m_Returns[size_t(n)], OffsetSeconds(m_SearchZone, m_SearchExtraSeconds));
}

CZoneInForce::Reading CKVReturnChart::ShownZone(int n) const
{
    CKVObjects& model = *m_Owner;
    const CZoneInForce zone(model.GetPersonInfo()->GetCurrentTimePlace(), model.GetAtlas());
    const QDateTime instant = UniversalOf(n);
    return instant.isValid() ? zone.At(instant) : zone.At(CurrentUniversalTime());
}

COleDateTime CKVReturnChart::ShownEventMoment(CZoneInForce::Reading* zone) const
{
    CKVObjects& model = *m_Owner;
    const CKVTimePlace& event = model.GetPersonInfo()->GetSecondTimePlace();
    const COleDateTime moment = event.GetDateTime();
    if (!IsChartMoment(moment))
        return moment;
    const QDateTime instant = CZoneInForce::UniversalAt(moment, OffsetSeconds(event.m_Zone, event.m_ExtraSeconds));
    const CZoneInForce::Reading reading =
        CZoneInForce(model.GetPersonInfo()->GetCurrentTimePlace(), model.GetAtlas()).At(instant);
    if (zone)
        *zone = reading;
    return CZoneInForce::LocalAt(instant, reading.offsetSeconds);
}

COleDateTime CKVReturnChart::ShownMoment(int n) const
{
    const QDateTime instant = UniversalOf(n);
    if (!instant.isValid()) {
        COleDateTime none;
        none.SetStatus(COleDateTime::invalid);
        return none;
    }
    return CZoneInForce::LocalAt(instant, ShownZone(n).offsetSeconds);
}

std::vector<COleDateTime> CKVReturnChart::ShownMoments() const
{
    std::vector<COleDateTime> shown;
    shown.reserve(m_Returns.size());
    // An invalid entry is copied as it is, so index n means the same return in both lists.
    for (int n = 0; n < int(m_Returns.size()); ++n)
        shown.push_back(m_Returns[size_t(n)].GetStatus() == COleDateTime::valid ? ShownMoment(n) : m_Returns[size_t(n)]);
    return shown;
}
