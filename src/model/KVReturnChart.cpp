#include "model/KVReturnChart.h"

#include "model/CalcDrivers.h"
#include "model/KVObjects.h"
#include "model/ModelConstants.h"

#include <algorithm>

int SelectCurrentReturn(const std::vector<COleDateTime>& returns, const COleDateTime& now)
{
    if (returns.empty())
        return -1;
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
