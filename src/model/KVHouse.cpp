/*
 * Turns house cusps into a sign, a position text and a long text, and finds the house that holds a
 * wheel angle. Update runs UpdateSign before UpdateText, because the long text quotes the sign and
 * position found there. GetAt answers an index outside 0 to 11 with house 0, which
 * HouseOfLongitude relies on to close the circle after the last house.
 */
#include "model/KVHouse.h"

#include "model/Angles.h"
#include "model/Degrees.h"
#include "model/IO.h"
#include "model/KVHouseLayout.h"
#include "model/KVZodiak.h"
#include "model/StringIds.h"

void CKVHouse::Init(int index)
{
    m_Index = index;
    m_Cusp = 0.0;
}

void CKVHouse::Update(const CKVZodiaks& signs)
{
    UpdateSign(signs);
    UpdateText(signs);
}

void CKVHouse::UpdateSign(const CKVZodiaks& signs)
{
    // Measured from the start of sign 0: with a start of 20 and a cusp at 95, x is 75, which gives
    // sign 2 and 15 degrees.
    double x = m_Cusp - signs.GetAt(0).m_Start;
    if (x > 360.0)
        x -= 360.0;
    if (x < 0.0)
        x += 360.0;
    int n = 0;
    while (x > 30.0 && n < 12) {
        x -= 30.0;
        ++n;
    }
    m_Sign = n >= 12 ? n - 12 : n;
    m_PositionText = FormatDegrees(x, 0);
}

void CKVHouse::UpdateText(const CKVZodiaks& signs)
{
    m_LongText = QStringLiteral("%1. %2 %3 %4")
                     .arg(GetName(), CIO().LoadStringPart(IDS_HOUSE, 0), signs.GetAt(m_Sign).GetName(),
                          m_PositionText);
}

QString CKVHouse::GetName() const
{
    return m_Layout ? m_Layout->GetNumeral(m_Index) : QString();
}

CKVHouses::CKVHouses()
{
    Clear();
}

void CKVHouses::SetLayout(CKVHouseLayout* layout)
{
    m_Layout = layout;
    for (CKVHouse& house : m_Houses)
        house.m_Layout = layout;
}

void CKVHouses::Clear()
{
    m_Ascendant = m_Midheaven = 0.0;
    for (int i = 0; i < 12; ++i)
        m_Houses[i].Init(i);
}

CKVHouse& CKVHouses::GetAt(int index)
{
    return m_Houses[index >= 0 && index < 12 ? index : 0];
}

const CKVHouse& CKVHouses::GetAt(int index) const
{
    return m_Houses[index >= 0 && index < 12 ? index : 0];
}

int CKVHouses::HouseOfLongitude(double longitude, double* distance) const
{
    while (longitude < 0.0)
        longitude += 360.0;
    while (longitude > 360.0)
        longitude -= 360.0;
    double lower = 0.0;
    int found = -1;
    double matched = longitude;
    for (int k = 1; k <= 13 && found < 0; ++k) {
        lower = NormalizeAngle(GetAt(k - 1).m_Cusp);
        double upper = NormalizeAngle(GetAt(k).m_Cusp);
        // A house across zero gets its upper cusp raised by a turn. Cusps 350 and 20 become 350 to
        // 380, and the longitude 10 then matches as 370, at a distance of 20.
        if (upper < lower)
            upper += 360.0;
        if (lower >= upper && k >= 12)
            upper = 360.0;
        if (lower > upper)
            upper += 360.0;
        for (double l : {longitude, longitude + 360.0}) {
            if (lower <= l && l < upper) {
                found = k - 1;
                matched = l;
                break;
            }
        }
    }
    if (distance)
        *distance = matched - lower;
    return found;
}
