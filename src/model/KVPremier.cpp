/*
 * Turns the birth chart by the Sun's arc in three passes over the second time record, which serves
 * as scratch space. Chart 2 is first cast for the direction key to get the arc, then for the birth
 * moment, and finally every body, cusp and angle of it is moved on by that arc. A failed
 * calculation skips the later passes, yet the target date is still put back.
 */
#include "model/KVPremier.h"

#include "model/Angles.h"
#include "model/CalcDrivers.h"
#include "model/KVObjects.h"
#include "model/ModelConstants.h"

#include <QDate>

#include <algorithm>

namespace {
constexpr int kOldestAge = 119;
}

COleDateTime CKVPremier::DirectionKey(const COleDateTime& birth, const COleDateTime& target, int age)
{
    const double days = age + (target.GetMonth() - birth.GetMonth()) / 24.0
        + (target.GetDay() - birth.GetDay()) / 1440.0 + (target.GetHour() - birth.GetHour()) / 86400.0;
    return birth + COleDateTimeSpan(days);
}

void CKVPremier::Calculate()
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    CKVTimePlace& second = person.GetSecondTimePlace();
    const CKVTimePlace& birthRecord = person.GetBirthTimePlace();
    const COleDateTime target = second.GetDateTime();
    const COleDateTime birth = birthRecord.GetDateTime();
    // A birth in 1850 with a target in 2000 gives 119, not 150, and so a direction date in 1969.
    m_Age = std::min(target.GetYear() - birth.GetYear(), kOldestAge);

    // The direction date shows the target's day in the year the age stands for.
    const int year = birth.GetYear() + m_Age;
    int day = target.GetDay();
    if (target.GetMonth() == 2 && day == 29 && !QDate::isLeapYear(year))
        day = 28;
    m_DirectionDate = COleDateTime(year, target.GetMonth(), day, target.GetHour(), target.GetMinute(), 0);
    m_SavedTarget = target;
    m_TargetMoment = target;

    person.SetActiveTimePlace(&person.GetBirthTimePlace());
    model.GetPartnerInfo()->SetActiveTimePlace(&second);
    second.SetDateTime(DirectionKey(birth, target, m_Age));
    second.m_Zone = birthRecord.m_Zone;
    second.m_ExtraSeconds = birthRecord.m_ExtraSeconds;
    second.m_Longitude = birthRecord.m_Longitude;
    second.m_Latitude = birthRecord.m_Latitude;

    model.ResetElements();
    CalcHouses(model, 0);
    bool delivered = Check(model, CalcPlanets(model, kCalcFlagsWithSpeed));
    if (delivered) {
        CalcZodiac(model);
        model.UpdateElements();
        delivered = Check(model, CalcPlanets2(model, 1, kCalcFlagsWithSpeed));
    }
    if (delivered) {
        // The arc must be read here, while chart 2 still holds the key's positions; the next pass
        // overwrites them with those of the birth moment.
        m_SolarArc = NormalizeAngle(GetPlanet2(Body::Sun)->m_Longitude - GetPlanet(Body::Sun)->m_Longitude);
        second.SetDateTime(birth);
        delivered = Check(model, CalcPlanets2(model, 1, kCalcFlagsWithSpeed));
    }
    if (delivered) {
        for (int i = 0; i < kBodyCount; ++i)
            GetPlanet2(i)->m_Longitude += m_SolarArc;
        CKVHouses& houses2 = *GetHouses2();
        const CKVHouses& houses = *GetHouses();
        for (int i = 0; i < kHouseCount; ++i)
            houses2.GetAt(i).m_Cusp = houses.GetAt(i).m_Cusp + m_SolarArc;
        houses2.m_Ascendant = NormalizeAngle(houses.m_Ascendant + m_SolarArc);
        houses2.m_Midheaven = NormalizeAngle(houses.m_Midheaven + m_SolarArc);
        CalcAspects(model, 6);
        model.UpdateElements2();
    }
    person.SetActiveTimePlace(&second);
    m_DisplayedAge = m_Age;
    m_HouseSystem = model.GetHouseSystem();
    second.SetDateTime(target);
}
