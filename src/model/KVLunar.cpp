/*
 * Lists the lunar returns of a year and casts the chart for the selected one. Calculate first has
 * BuildReturnList fill the list and put the chosen moment into person 1's second record, then
 * calculates houses, zodiac, bodies and aspects in that order. An empty list or failed bodies set
 * the model's failure flag.
 */
#include "model/KVLunar.h"

#include "model/CalcDrivers.h"
#include "model/KVObjects.h"
#include "model/ModelConstants.h"

namespace {
// A year holds at most 14 lunar returns, 15 from the December before.
constexpr int kMaxLunarReturns = 16;
}

void CKVLunar::BuildReturnList()
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    const int year = person.GetActiveTimePlace()->GetDateTime().GetYear();
    // The cached list and its selection stay in use while the year is the same.
    if (year == m_CachedYear)
        return;
    m_CachedYear = year;
    RememberSearchZone();
    const COleDateTime now = NowAtSearchOffset();
    COleDateTime start(year, 1, 1, 0, 0, 0);
    if (now.GetMonth() == 1)
        start = COleDateTime(year - 1, 12, 1, 0, 0, 0);
    m_Returns.clear();
    COleDateTime found = FindLunarReturn(model, start.GetDay(), start.GetMonth(), start.GetYear());
    while (found.GetStatus() == COleDateTime::valid && found.GetYear() <= year
           && int(m_Returns.size()) < kMaxLunarReturns) {
        // A search that does not move forward ends the list instead of repeating a moment.
        if (!m_Returns.empty() && !(m_Returns.back() < found))
            break;
        m_Returns.push_back(found);
        // The search starts from a calendar day; one day on skips the return just found, and the
        // next is about 27 days away.
        const COleDateTime next = found + COleDateTimeSpan(1.0);
        found = FindLunarReturn(model, next.GetDay(), next.GetMonth(), next.GetYear());
    }
    m_Selected = SelectCurrentReturn(m_Returns, now);
    model.ResetElements();
    if (m_Selected >= 0) {
        m_SelectedMoment = m_Returns[size_t(m_Selected)];
        UseSearchZone();
        person.GetSecondTimePlace().SetDateTime(m_SelectedMoment);
    }
}

void CKVLunar::Calculate()
{
    CKVObjects& model = *m_Owner;
    BuildReturnList();
    model.ResetElements();
    if (m_Returns.empty()) {
        model.m_CalculationFailed = 1;
        return;
    }
    UseSearchZone();
    CalcHouses(model, 0);
    CalcZodiac(model);
    if (!CalcPlanets(model, kCalcFlagsWithSpeed)) {
        model.m_CalculationFailed = 1;
        return;
    }
    model.m_CalculationFailed = 0;
    CalcAspects(model, 2);
    model.UpdateElements();
    m_HouseSystem = model.GetHouseSystem();
}
