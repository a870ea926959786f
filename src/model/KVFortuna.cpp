/*
 * Runs the natal calculation as kind 13 and keeps its body switches in step between the planet
 * layout and the table g_UserFortuneSettings, which CIO loads and saves.
 */
#include "model/KVFortuna.h"

#include "model/IO.h"
#include "model/KVPlanetLayout.h"
#include "model/ModelConstants.h"

void CKVFortuna::Calculate()
{
    CalculateNatal(kKind);
}

void CKVFortuna::ApplyStoredSwitches()
{
    CKVPlanetLayout* layout = GetPlanetLayout();
    if (!layout)
        return;
    auto& row = layout->m_Visible[kKind];
    for (int i = 0; i < kBodyCount; ++i)
        row[i] = i == Body::NorthNode || i == Body::SouthNode || i == Body::Fortune ? 1 : 0;
    CIO().LoadUserFortuneSettings();
    for (int i = 0; i < kBodyCount; ++i)
        row[i] = g_UserFortuneSettings[i];
}

bool CKVFortuna::SetBodySwitch(int body, int on)
{
    // Without the chart flag, both charts' indices reach the same switch and table entry.
    body &= ~kSecondChartFlag;
    CKVPlanet* planet = GetPlanet(body);
    if (!planet)
        return true;
    planet->SetVisible(on);
    g_UserFortuneSettings[body] = on ? 1 : 0;
    return CIO().SaveUserFortuneSettings();
}
