/*
 * Turns a body's wheel longitude into sign, house and display texts, and holds the bodies of one
 * chart. UpdatePosition drives the work: sign first, then both house sets, then the long text
 * built from the sign just found. Names, glyphs and display switches are asked of the shared
 * planet layout by the body's index, so without a layout they come back empty or off. Clear and
 * Clear2 expect the bodies that Create made.
 */
#include "model/KVPlanet.h"

#include "model/Degrees.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVHouse.h"
#include "model/KVPlanetLayout.h"
#include "model/KVZodiak.h"
#include "model/ModelConstants.h"
#include "model/StringIds.h"

namespace {
constexpr char16_t kRetrogradeGlyph = 'K';
}

QString CKVPlanet::GetName() const { return m_Layout ? m_Layout->GetName(m_Index) : QString(); }
QString CKVPlanet::GetAbbreviation() const { return m_Layout ? m_Layout->GetAbbreviation(m_Index) : QString(); }
int CKVPlanet::IsVisible() const { return IsSwitchedOn() && !IsUnavailable() ? 1 : 0; }
int CKVPlanet::IsSwitchedOn() const { return m_Layout ? m_Layout->IsVisible(m_Index) : 0; }
// Failure is recorded in the longitude itself, with no separate flag, so test it before doing
// arithmetic on the value.
bool CKVPlanet::IsUnavailable() const { return IsFailedValue(m_Longitude); }
int32_t* CKVPlanet::GetVisibleRef() { return m_Layout ? m_Layout->GetVisibleRef(m_Index) : nullptr; }

void CKVPlanet::SetVisible(int on)
{
    if (!m_Layout)
        return;
    m_Layout->SetVisible(m_Index, on);
    if (!m_Aspects)
        return;
    // Both cells of a pair are refreshed, this body's and the one in the partner's own table,
    // because the partner may point to a different set of aspects.
    for (int i = 0; i < kBodyCount; ++i) {
        CKVAspect* cell = m_Aspects->GetAt(m_Index, i);
        if (!cell || !cell->m_BodyB)
            continue;
        CKVPlanet* other = cell->m_BodyB;
        if (other->m_Aspects)
            if (CKVAspect* reverse = other->m_Aspects->GetAt(other->m_Index, m_Index))
                reverse->UpdateActive();
        cell->UpdateActive();
    }
}

void CKVPlanet::Reset(int index)
{
    m_Index = index;
    m_Longitude = m_Latitude = m_Distance = m_Speed = m_DegreeInSign = 0.0;
    m_Sign = 0;
    m_SignPositionText.clear();
}

void CKVPlanet::UpdateText(const CKVZodiaks& signs, const CKVHouses&)
{
    // Quotes m_SignPositionText and m_Sign, so UpdateSign must have run with texts on, or the old
    // position is shown.
    m_LongText = GetName() + u' ' + m_SignPositionText + u' ' + signs.GetAt(m_Sign).GetName();
}

void CKVPlanet::UpdatePosition(const CKVZodiaks& signs, const CKVHouses& ownHouses, const CKVHouses& otherHouses,
                               bool texts)
{
    if (IsUnavailable()) {
        // Sign 0 is also a real sign, so readers must ask IsUnavailable and not judge by m_Sign.
        m_Sign = 0;
        m_DegreeInSign = 0.0;
        m_House = m_OtherHouse = 0;
        m_HouseDistance = m_OtherHouseDistance = 0.0;
        if (!texts)
            return;
        // No sign and no house: every text that would quote them says the body is missing.
        const QString missing = CIO().LoadStringPart(IDS_BODY_UNAVAILABLE, 0);
        m_SignPositionText = m_HouseText = m_OtherHouseText = missing;
        m_LongText = QStringLiteral("%1 (%2)").arg(GetName(), missing);
        return;
    }
    UpdateSign(signs, texts);
    UpdateHouse(ownHouses, texts);
    UpdateHouse2(otherHouses, texts);
    if (texts)
        UpdateText(signs, ownHouses);
}

void CKVPlanet::UpdateSign(const CKVZodiaks& signs, bool texts)
{
    // A value exactly on a boundary stays in the sign that ends there, at 30°.
    const double l = m_Longitude < 0.0 ? m_Longitude + 360.0 : m_Longitude;
    // Counts 30° steps from the start of sign 0. With a start of -100 and a longitude of 300, x is
    // 400, folds to 40 and gives sign 1 at 10°. Only an excess over 360 is folded, so the start
    // must not lie above the longitude.
    double x = l - signs.GetAt(0).m_Start;
    if (x > 360.0)
        x -= 360.0;
    int n = 0;
    while (x > 30.0) {
        x -= 30.0;
        ++n;
    }
    if (n >= 12)
        n -= 12;
    m_Sign = n;
    m_DegreeInSign = x;
    if (texts)
        m_SignPositionText = FormatDegrees(x, 0);
}

namespace {
// A body within the cusp orb before a cusp counts in the next house.
int HouseWithCuspOrb(const CKVHouses& houses, double longitude, double& distance)
{
    double d = 0.0;
    const int h = houses.HouseOfLongitude(longitude, &d);
    double shiftedDistance = 0.0;
    // With a limit of 3, a body 2° before a cusp is looked up 1° after it and gets the next house,
    // along with the distance of the moved point and not its own. The sum may pass 360 and is
    // handed over unfolded.
    const int shifted = houses.HouseOfLongitude(longitude + g_HouseLimit, &shiftedDistance);
    if (shifted != h) {
        distance = shiftedDistance;
        return shifted;
    }
    distance = d;
    return h;
}
}

void CKVPlanet::UpdateHouse(const CKVHouses& houses, bool texts)
{
    m_House = HouseWithCuspOrb(houses, m_Longitude, m_HouseDistance);
    if (texts)
        m_HouseText = FormatDegrees(m_HouseDistance, 0);
}

void CKVPlanet::UpdateHouse2(const CKVHouses& houses, bool texts)
{
    m_OtherHouse = HouseWithCuspOrb(houses, m_Longitude, m_OtherHouseDistance);
    if (texts)
        m_OtherHouseText = FormatDegrees(m_OtherHouseDistance, 0);
}

QString CKVPlanet::GetSymbolText() const
{
    QString text = m_Layout ? m_Layout->GetGlyphText(m_Index) : QString();
    if (m_Retrograde)
        text += QChar(kRetrogradeGlyph);
    return text;
}

double CKVPlanet::GetLayoutValue() const
{
    return m_Layout ? m_Layout->m_LargestRadius : 200.0;
}

CKVPlanets::CKVPlanets()
{
    // Inside the constructor this call reaches this class's Create, never an override in a derived
    // class.
    Create();
}

void CKVPlanets::Create()
{
    for (int i = 0; i < kBodyCount; ++i) {
        // A repeated call destroys the earlier bodies, so pointers to them end here. The new ones
        // get the layout, but their owner and aspects start as null.
        m_Planets[i] = std::make_unique<CKVPlanet>();
        m_Planets[i]->m_Index = i;
        m_Planets[i]->m_Layout = m_Layout;
    }
}

void CKVPlanets::DeleteAll()
{
    for (auto& planet : m_Planets)
        planet.reset();
}

CKVPlanet* CKVPlanets::GetAt(int index)
{
    // Bodies of chart 2 sit in the same slots 0 to 36; the flag only marks the index and must go
    // before the range check.
    index &= ~kSecondChartFlag;
    return index >= 0 && index < kBodyCount ? m_Planets[index].get() : nullptr;
}

const CKVPlanet* CKVPlanets::GetAt(int index) const
{
    return const_cast<CKVPlanets*>(this)->GetAt(index);
}

void CKVPlanets::Clear()
{
    for (int i = 0; i < kBodyCount; ++i)
        m_Planets[i]->Reset(i);
}

void CKVPlanets::Clear2()
{
    for (int i = 0; i < kBodyCount; ++i)
        m_Planets[i]->Reset(i | kSecondChartFlag);
}

void CKVPlanets::SetLayout(CKVPlanetLayout* layout)
{
    m_Layout = layout;
    for (auto& planet : m_Planets)
        if (planet)
            planet->m_Layout = layout;
}
