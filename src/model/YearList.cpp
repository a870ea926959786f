/*
 * Decides whether a return, direction or progression chart has run past its year list, and words
 * that for display. YearListPlaceOf chooses the rule by chart kind and reads the model's
 * calculation through a dynamic_cast, so a missing calculation or one of another type leaves the
 * place at InList. YearListText then adds the matching note to an entry.
 */
#include "model/YearList.h"

#include "model/KVObjects.h"
#include "model/KVPremier.h"
#include "model/KVSecundar.h"
#include "model/KVSolar.h"

#include <cmath>

YearListPlace YearListPlaceOf(CKVObjects& model)
{
    // The year stays 0 for InList, so check the kind before using it.
    YearListPlace place;
    CKVPersonInfo& native = *model.GetPersonInfo();
    const COleDateTime birth = native.GetBirthTimePlace().GetDateTime();
    switch (model.GetChartKind()) {
    case 1:
        if (const auto* solar = dynamic_cast<const CKVSolar*>(model.GetCalc())) {
            const std::vector<COleDateTime>& returns = solar->GetReturns();
            const COleDateTime present = native.GetCurrentTimePlace().GetDateTime();
            // Being on the last return is not enough: the present must also lie a full solar year
            // past it. The empty test has to come first, as back() needs an element.
            if (!returns.empty() && solar->GetSelectedIndex() == int(returns.size()) - 1 &&
                present >= returns.back() + COleDateTimeSpan(kDaysPerSolarYear))
                place = {YearListPlace::LastOfList, returns.back().GetYear()};
        }
        break;
    case 11:
        // Checked before the progressions: the directions are a kind of them.
        if (const auto* directions = dynamic_cast<const CKVPremier*>(model.GetCalc())) {
            // Calendar years are compared: birth 1900 and target 2020 give 120, so the year shown
            // is 2019, the list's last.
            if (directions->m_TargetMoment.GetYear() - birth.GetYear() >= kYearListYears)
                place = {YearListPlace::LastOfList, birth.GetYear() + kYearListYears - 1};
        }
        break;
    case 10:
        if (const auto* progression = dynamic_cast<const CKVSecundar*>(model.GetCalc())) {
            const int age =
                int(std::trunc((progression->m_TargetMoment - birth).GetTotalDays() * kProgressionDaysPerDay));
            // The age is cut to whole years, so 119.9 is still in the list; birth 1900 and age 126
            // give 2026.
            if (age >= kYearListYears)
                place = {YearListPlace::PastList, birth.GetYear() + age};
        }
        break;
    default:
        break;
    }
    return place;
}

QString YearListText(const QString& entry, YearListPlace::Kind kind)
{
    switch (kind) {
    case YearListPlace::LastOfList:
        return entry + QStringLiteral(" (último de la lista)");
    case YearListPlace::PastList:
        return entry + QStringLiteral(" (fuera de la lista)");
    case YearListPlace::InList:
        break;
    }
    return entry;
}
