/*
 * Copies a person and exchanges it with an archive. The copy constructor relies on assignment, so
 * a new member needs a line there or copies lose it.
 */
#include "model/KVPersonInfo.h"

#include "model/Markers.h"

CKVPersonInfo::CKVPersonInfo(const CKVPersonInfo& other)
{
    *this = other;
}

CKVPersonInfo& CKVPersonInfo::operator=(const CKVPersonInfo& other)
{
    if (this == &other)
        return *this;
    m_Name = other.m_Name;
    m_Second = other.m_Second;
    m_Birth = other.m_Birth;
    m_Sex = other.m_Sex;
    m_Current = other.m_Current;
    m_SiderealTimeText = other.m_SiderealTimeText;
    m_ZoneDisplayText = other.m_ZoneDisplayText;
    m_PartnerId = other.m_PartnerId;
    m_PersonId = other.m_PersonId;
    m_TextDatabase = other.m_TextDatabase;
    // A source pointing at its own second moment gives this object's second moment; any other
    // target, an outside record included, becomes the birth.
    m_Active = other.m_Active == &other.m_Second ? &m_Second : &m_Birth;
    return *this;
}

void CKVPersonInfo::Serialize(CArchive& ar, MarkerPolicy policy)
{
    if (BeginRecord(ar, kMarkerPerson, policy))
        Exchange(ar, m_TextDatabase, m_PersonId, m_Sex, m_Name, m_PartnerId, m_ZoneDisplayText);
    m_Birth.Serialize(ar, policy);
    m_Current.Serialize(ar, policy);
}
