#include "model/KVSolar.h"

#include "model/CalcDrivers.h"
#include "model/KVObjects.h"
#include "platform/core/Services.h"

int CKVSolar::NeedsRecalculation() const
{
    const CKVObjects& model = *m_Owner;
    const CKVTimePlace* active = const_cast<CKVObjects&>(model).GetPersonInfo()->GetActiveTimePlace();
    const bool sameYear = m_SelectedMoment.GetStatus() == COleDateTime::valid
        && active->GetDateTime().GetYear() == m_SelectedMoment.GetYear();
    return sameYear && model.GetHouseSystem() == m_HouseSystem ? 0 : 1;
}

void CKVSolar::Calculate()
{
    if (!NeedsRecalculation()) {
        // The chart stays cast for its return; the record the model copied the residence into
        // keeps meaning that instant.
        UseSearchZone();
        return;
    }
    CKVObjects& model = *m_Owner;
    m_Returns.clear();
    RememberSearchZone();
    const int birthYear = model.GetPersonInfo()->GetBirthTimePlace().GetDateTime().GetYear();
    Progress().SetRange(0, kSolarReturnYears);
    for (int y = birthYear; y < birthYear + kSolarReturnYears; ++y) {
        const COleDateTime found = FindSolarReturn(model, y);
        // A year the Sun cannot be computed for has no return to offer.
        if (found.GetStatus() == COleDateTime::valid)
            m_Returns.push_back(found);
        Progress().Step();
    }
    Progress().SetRange(0, 0);
    Progress().SetPos(0);
    const int c = SelectCurrentReturn(m_Returns, NowAtSearchOffset());
    if (c >= 0)
        m_SelectedMoment = m_Returns[size_t(c)];
    CastReturn(c, 1);
}
