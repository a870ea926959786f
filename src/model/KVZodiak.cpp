/*
 * Keeps the twelve signs with their wheel starts and names, and finds the sign of an angle by
 * counting thirty-degree steps from the start of sign 0.
 */
#include "model/KVZodiak.h"

#include "model/KVZodiakLayout.h"

void CKVZodiak::Init(int index)
{
    m_Start = 0.0;
    m_Index = index;
}

void CKVZodiak::UpdateText()
{
    m_Name = m_Layout ? m_Layout->GetSignName(m_Index) : QString();
}

CKVZodiaks::CKVZodiaks()
{
    Clear();
}

void CKVZodiaks::SetLayout(CKVZodiakLayout* layout)
{
    // Names are not refreshed here; each sign's UpdateText has to run afterwards.
    m_Layout = layout;
    for (CKVZodiak& sign : m_Signs)
        sign.m_Layout = layout;
}

void CKVZodiaks::Clear()
{
    for (int i = 0; i < 12; ++i)
        m_Signs[i].Init(i);
}

CKVZodiak& CKVZodiaks::GetAt(int index)
{
    return m_Signs[index >= 0 && index < 12 ? index : 0];
}

const CKVZodiak& CKVZodiaks::GetAt(int index) const
{
    return m_Signs[index >= 0 && index < 12 ? index : 0];
}

int CKVZodiaks::SignOfLongitude(double longitude) const
{
    double l = longitude < 0.0 ? longitude + 360.0 : longitude;
    double x = l - m_Signs[0].m_Start;
    if (x > 360.0)
        x -= 360.0;
    int n = 0;
    // An offset of 45 leaves 15 in sign 1; exactly 30 stays in sign 0.
    while (x > 30.0) {
        x -= 30.0;
        ++n;
    }
    return n >= 12 ? n - 12 : n;
}
