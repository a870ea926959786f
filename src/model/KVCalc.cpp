/*
 * Supplies the neutral answers a chart kind falls back on, and derives single elements and layouts
 * from the collection getters. Those getters are virtual, so a kind that replaces GetPlanets alone
 * also changes what GetPlanet and GetPlanetLayout return. A missing collection becomes a null
 * result, which callers have to test.
 */
#include "model/KVCalc.h"

#include "model/KVAspect.h"
#include "model/KVHouse.h"
#include "model/KVPlanet.h"
#include "model/KVZodiak.h"

QString CKVCalc::MakeAspectText(const CKVAspect& aspect) const { return aspect.GetDisplayText(); }
QString CKVCalc::MakeAspectText2(const CKVAspect& aspect) const { return aspect.GetDisplayText(); }
int CKVCalc::ShowBodyMidpoints(int, int) { return 0; }
int CKVCalc::IsBodyExcluded(int) const { return 0; }
void CKVCalc::FillTree(CTreeCtrl&) {}

CKVZodiak* CKVCalc::GetZodiak(int index)
{
    CKVZodiaks* signs = GetZodiaks();
    return signs ? &signs->GetAt(index) : nullptr;
}

CKVZodiakLayout* CKVCalc::GetZodiakLayout()
{
    CKVZodiaks* signs = GetZodiaks();
    return signs ? signs->m_Layout : nullptr;
}

CKVPlanet* CKVCalc::GetPlanet(int index)
{
    CKVPlanets* bodies = GetPlanets();
    // Bodies come as a pointer, which can itself be null: the midpoint collection gives null for
    // an index out of range.
    return bodies ? bodies->GetAt(index) : nullptr;
}

CKVPlanetLayout* CKVCalc::GetPlanetLayout()
{
    CKVPlanets* bodies = GetPlanets();
    return bodies ? bodies->m_Layout : nullptr;
}

CKVHouse* CKVCalc::GetHouse(int index)
{
    CKVHouses* houses = GetHouses();
    return houses ? &houses->GetAt(index) : nullptr;
}

CKVHouseLayout* CKVCalc::GetHouseLayout()
{
    CKVHouses* houses = GetHouses();
    return houses ? houses->m_Layout : nullptr;
}

CKVAspectLayout* CKVCalc::GetAspectLayout()
{
    CKVAspects* aspects = GetAspects();
    return aspects ? aspects->m_Layout : nullptr;
}
