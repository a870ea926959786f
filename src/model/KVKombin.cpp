#include "model/KVKombin.h"

#include "model/CalcDrivers.h"
#include "model/KVObjects.h"
#include "model/ModelConstants.h"

CKVTimePlace CombinedTimePlace(const CKVTimePlace& first, const CKVTimePlace& second)
{
    CKVTimePlace mean = first;
    // Raw OLE values count the fraction forward also before 1899-12-30, so they are not
    // averaged directly: half the span is added to the first moment instead.
    const COleDateTime a = first.GetDateTime();
    const COleDateTime b = second.GetDateTime();
    mean.SetDateTime(a + COleDateTimeSpan((b - a).GetTotalDays() / 2.0));
    mean.m_Latitude = int32_t((int64_t(first.m_Latitude) + second.m_Latitude) / 2);
    mean.m_Longitude = int32_t((int64_t(first.m_Longitude) + second.m_Longitude) / 2);
    mean.m_Zone = (first.GetZoneHours(1) + second.GetZoneHours(1)) / 2.0;
    mean.m_ExtraSeconds = 0;   // already in the mean zone
    return mean;
}

void CKVKombin::Calculate()
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    // The mean is cast from a record of its own: neither person's stored data is touched.
    m_Cast = CombinedTimePlace(person.GetBirthTimePlace(), model.GetPartnerInfo()->GetBirthTimePlace());
    person.SetActiveTimePlace(&m_Cast);
    model.ResetElements();
    CalcHouses(model, 0);
    CalcZodiac(model);
    const int delivered = CalcPlanets(model, kCalcFlagsWithSpeed);
    person.SetActiveTimePlace(&person.GetBirthTimePlace());
    model.m_CalculationFailed = delivered ? 0 : 1;
    if (!delivered)
        return;
    CalcAspects(model, 3);
    model.UpdateElements();
    m_HouseSystem = model.GetHouseSystem();
}
