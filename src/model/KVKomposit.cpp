/*
 * Casts one composite chart out of two birth charts. Both house sets are calculated first and
 * averaged into chart 1, then the bodies follow, and only after that do aspects and texts.
 * m_Chart2Mode steers GetPlanets2 on the way.
 */
#include "model/KVKomposit.h"

#include "model/Angles.h"
#include "model/CalcDrivers.h"
#include "model/KVObjects.h"
#include "model/ModelConstants.h"

#include <cmath>

double CompositeAscendant(double ascendant1, double ascendant2)
{
    const double a1 = NormalizeAngle(ascendant1);
    const double a2 = NormalizeAngle(ascendant2);
    double m = NormalizeAngle((a1 + a2) / 2.0);
    // The plain mean lies on the longer arc here: 350 and 20 give 185, which turns by 180 to 5.
    if (std::fabs(a1 - a2) > 180.0)
        m = m > 180.0 ? m - 180.0 : m + 180.0;
    return m;
}

CKVPlanets* CKVKomposit::GetPlanets2()
{
    if (m_Chart2Mode == 0)
        return &m_Planets2;
    if (m_Chart2Mode == 1)
        return GetPlanets();
    return nullptr;
}

void CKVKomposit::Calculate()
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    CKVPersonInfo& partner = *model.GetPartnerInfo();
    person.SetActiveTimePlace(&person.GetBirthTimePlace());
    partner.SetActiveTimePlace(&partner.GetBirthTimePlace());
    m_Chart2Mode = 0;
    model.ResetElements();
    CalcHouses(model, 1);
    CalcHouses2(model, 1);
    CKVHouses& houses = *GetHouses();
    const CKVHouses& houses2 = *GetHouses2();
    for (int i = 0; i < kHouseCount; ++i) {
        // Cusps are averaged as distances from their own Ascendants, so both Ascendants must still
        // be unmixed in this loop.
        const double a = NormalizeAngle(houses.GetAt(i).m_Cusp - houses.m_Ascendant);
        const double b = NormalizeAngle(houses2.GetAt(i).m_Cusp - houses2.m_Ascendant);
        houses.GetAt(i).m_Cusp = AngleMidpoint(a, b);
    }
    houses.m_Ascendant = CompositeAscendant(houses.m_Ascendant, houses2.m_Ascendant);
    CalcZodiac(model);
    const bool delivered = Check(model, CalcCompositePlanets(model, kCalcFlagsWithSpeed));
    // Set before the failure return, so GetPlanets2 yields the composite bodies either way.
    m_Chart2Mode = 1;
    if (!delivered)
        return;
    CalcAspects(model, 3);
    model.UpdateElements();
    m_HouseSystem = model.GetHouseSystem();
}
