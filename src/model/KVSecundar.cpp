/*
 * Calculates a progressed chart 2 against the birth chart 1, with person 1's second-moment record
 * as working storage. The record first takes the birth data for chart 1, then the progressed
 * moment for the bodies, then a further moment for the houses, so a driver call belongs right
 * after the date set for it. The target moment is put back at the end, whether or not the bodies
 * could be calculated; the record's other fields keep the birth record's values.
 */
#include "model/KVSecundar.h"

#include "model/Angles.h"
#include "model/CalcDrivers.h"
#include "model/KVObjects.h"
#include "model/ModelConstants.h"

#include <QDate>

namespace {

// The birth's month, day and time of day in another year; 29 February becomes the 28th.
COleDateTime InYear(const COleDateTime& birth, int year)
{
    int day = birth.GetDay();
    if (birth.GetMonth() == 2 && day == 29 && !QDate::isLeapYear(year))
        day = 28;
    return COleDateTime(year, birth.GetMonth(), day, birth.GetHour(), birth.GetMinute(), birth.GetSecond());
}

} // namespace

COleDateTime LastBirthday(const COleDateTime& birth, const COleDateTime& moment)
{
    COleDateTime birthday = InYear(birth, moment.GetYear());
    // A birth on 10 May and a moment on 3 March 2020 give 10 May 2019. The time of day counts too,
    // so an earlier hour on the birthday itself still belongs to the previous year.
    if (moment < birthday)
        birthday = InYear(birth, moment.GetYear() - 1);
    return birthday;
}

void CKVSecundar::Calculate()
{
    CKVObjects& model = *m_Owner;
    CKVPersonInfo& person = *model.GetPersonInfo();
    CKVTimePlace& second = person.GetSecondTimePlace();
    const CKVTimePlace& birthRecord = person.GetBirthTimePlace();
    const COleDateTime target = second.GetDateTime();
    m_SavedTarget = target;
    m_TargetMoment = target;

    // The progressed sky is that of the birth place.
    second = birthRecord;
    person.SetActiveTimePlace(&second);
    model.GetPartnerInfo()->SetActiveTimePlace(&second);
    model.ResetElements();
    CalcHouses(model, 0);
    bool delivered = Check(model, CalcPlanets(model, kCalcFlagsWithSpeed));
    if (delivered) {
        CalcZodiac(model);
        const COleDateTime birth = birthRecord.GetDateTime();
        // A target 10957 days after birth, or 30 years, gives an offset of about 30 days.
        m_ProgressionOffset = (target - birth).GetTotalDays() * kProgressionDaysPerDay;
        const COleDateTime progressed = birth + COleDateTimeSpan(m_ProgressionOffset);
        second.SetDateTime(progressed);
        delivered = Check(model, CalcPlanets2(model, 1, kCalcFlagsWithSpeed));
        if (delivered) {
            CKVHouses& houses2 = *GetHouses2();
            const double ascendant1 = GetHouses()->m_Ascendant;
            double ascendant = 0.0;
            double midheaven = 0.0;
            const char ownSystem = model.GetHouseSystem();
            // The angles come from Placidus cusps 1 and 10, the cusps from the chart's own system.
            for (const char system : {'P', ownSystem}) {
                // The chart's own system comes second because both passes write the same cusps and
                // the last set is the one that stays.
                model.SetHouseSystem(system);
                const COleDateTime q = second.GetDateTime();
                m_ProgressionOffset = (q - birth).GetTotalDays() * kProgressionDaysPerDay;
                const double sinceBirthday = (q - LastBirthday(birth, q)).GetTotalDays();
                second.SetDateTime(birth + COleDateTimeSpan(m_ProgressionOffset));
                CalcHouses2(model, 0);
                for (CKVHouse& house : houses2.m_Houses)
                    house.m_Cusp = NormalizeAngle(house.m_Cusp) + sinceBirthday * kProgressedCuspPerDay;
                // Putting q back gives the second pass the same starting moment and the same
                // offset as the first.
                second.SetDateTime(q);
                if (system == 'P') {
                    ascendant = houses2.GetAt(0).m_Cusp;
                    midheaven = houses2.GetAt(9).m_Cusp;
                }
            }
            model.SetHouseSystem(ownSystem);
            // Bodies keep wheel angles; the house collection keeps ecliptic longitudes.
            GetPlanet2(Body::Ascendant)->m_Longitude = ascendant;
            GetPlanet2(Body::Midheaven)->m_Longitude = midheaven;
            // Adding the natal Ascendant turns a wheel angle into a longitude: 20 with an
            // Ascendant at 350 makes 370, which comes round to 10.
            houses2.m_Ascendant = NormalizeAngle(ascendant + ascendant1);
            houses2.m_Midheaven = NormalizeAngle(midheaven + ascendant1);
            CalcAspects(model, 6);
            model.UpdateElements();
            model.UpdateElements2();
        }
    }
    person.SetActiveTimePlace(&second);
    second.SetDateTime(m_SavedTarget);
    m_HouseSystem = model.GetHouseSystem();
}
