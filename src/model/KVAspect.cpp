/*
 * Decides for each cell of the aspect matrix whether its aspect is shown, and supplies its colour,
 * angle and texts. Cells borrow their bodies, layout and owner through pointers. The result of the
 * visibility test is cached in m_Active, so UpdateActive has to run again after a change to a
 * switch, a hidden pair or a body's visibility.
 */
#include "model/KVAspect.h"

#include "model/ChartOwner.h"
#include "model/Degrees.h"
#include "model/KVAspectLayout.h"
#include "model/KVPlanet.h"

int CKVAspect::IsPairHidden() const
{
    if (!m_Layout || !m_BodyA || !m_BodyB)
        return 0;
    return m_Layout->GetPairValue(m_BodyA->m_Index, m_BodyB->m_Index);
}

int32_t* CKVAspect::GetPairHiddenRef()
{
    if (!m_Layout || !m_BodyA || !m_BodyB)
        return nullptr;
    // Points into the shared layout: writing through it affects every cell that uses this layout
    // for the same pair.
    return m_Layout->GetPairValueRef(m_BodyA->m_Index, m_BodyB->m_Index);
}

void CKVAspect::SetPairHidden(int value)
{
    if (int32_t* ref = GetPairHiddenRef())
        *ref = value;
}

QString CKVAspect::MakeText()
{
    // Without an owner the last stored text is returned unchanged.
    if (m_Owner)
        m_DisplayText = m_Owner->MakeAspectText(*this);
    return m_DisplayText;
}

QString CKVAspect::MakeText2()
{
    if (m_Owner)
        m_DisplayText = m_Owner->MakeAspectText2(*this);
    return m_DisplayText;
}

void CKVAspect::SetType(int type)
{
    m_Type = type;
    // Refers to the layout's colour entry instead of copying it, so later colour changes show
    // through.
    if (m_BodyA && m_BodyB && type != kNoAspect && m_Layout)
        m_ColourRef = m_Layout->GetColourRef(type);
    UpdateActive();
}

void CKVAspect::UpdateActive(int)
{
    const bool shown = m_Layout && m_BodyA && m_BodyB && m_Type != kNoAspect && !IsPairHidden()
        && m_BodyA->IsVisible() && m_BodyB->IsVisible();
    m_Active = shown ? m_Layout->GetSwitch(m_Type) : 0;
}

void CKVAspect::SetAngle(double deviation)
{
    m_Deviation = deviation;
    // Needs SetType first: type 2 with a deviation of -1.5 gives 90 - 1.5 = 88.5. Without a type
    // the exact angle is 0 and there is no text.
    const bool typed = m_Type >= 0 && m_Type < kAspectTypeCount;
    m_ExactAngle = typed ? kAspectAngles[m_Type] + deviation : 0.0;
    m_HasAngleText = typed;
}

QString CKVAspect::GetAngleText() const
{
    return m_HasAngleText ? FormatDegrees(m_Deviation, 0) : QString();
}

uint8_t CKVAspect::GetSymbolChar() const { return m_Layout ? m_Layout->GetSymbolChar(m_Type) : 0; }
QString CKVAspect::GetTypeName() const { return m_Layout ? m_Layout->GetName(m_Type) : QString(); }
QString CKVAspect::GetTypeAbbreviation() const { return m_Layout ? m_Layout->GetAbbreviation(m_Type) : QString(); }

void CKVAspects::SetTypeSwitch(int type, int on)
{
    if (!m_Layout)
        return;
    if (int32_t* sw = m_Layout->GetSwitchRef(type))
        *sw = on;
    for (CKVAspect& cell : m_Cells)
        if (cell.m_Type == type)
            cell.UpdateActive();
}

CKVAspect* CKVAspects::GetAt(int a, int b)
{
    // The second-chart flag is stripped, so bodies of either chart address the same cell.
    a &= ~kSecondChartFlag;
    b &= ~kSecondChartFlag;
    if (a < 0 || a >= kBodyCount || b < 0 || b >= kBodyCount)
        return nullptr;
    return &m_Cells[a * kBodyCount + b];
}

const CKVAspect* CKVAspects::GetAt(int a, int b) const
{
    return const_cast<CKVAspects*>(this)->GetAt(a, b);
}

void CKVAspects::Clear()
{
    for (CKVAspect& cell : m_Cells)
        cell.SetType(kNoAspect);
}

void CKVAspects::ApplyTypeSwitches()
{
    if (!m_Layout)
        return;
    for (int t = 0; t < kAspectTypeCount; ++t)
        SetTypeSwitch(t, m_Layout->GetSwitch(t));
}

void CKVAspects::SetLayout(CKVAspectLayout* layout)
{
    m_Layout = layout;
    for (CKVAspect& cell : m_Cells)
        cell.m_Layout = layout;
}
