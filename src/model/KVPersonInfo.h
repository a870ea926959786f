#pragma once

#include "model/KVTimePlace.h"

// One person: name, birth, residence and the second moment a derived chart is cast for.
class CKVPersonInfo {
public:
    CKVPersonInfo() = default;
    // The active moment refers into the copy itself, never into the source.
    CKVPersonInfo(const CKVPersonInfo& other);
    CKVPersonInfo& operator=(const CKVPersonInfo& other);

    void SetName(const QString& name) { m_Name = name; }
    QString GetName() const { return m_Name; }
    void SetActiveTimePlace(CKVTimePlace* record) { m_Active = record ? record : &m_Birth; }
    CKVTimePlace* GetActiveTimePlace() const { return m_Active; }
    bool IsSecondMomentActive() const { return m_Active == &m_Second; }
    CKVTimePlace& GetBirthTimePlace() { return m_Birth; }
    const CKVTimePlace& GetBirthTimePlace() const { return m_Birth; }
    CKVCurrentTimePlace& GetCurrentTimePlace() { return m_Current; }
    const CKVCurrentTimePlace& GetCurrentTimePlace() const { return m_Current; }
    CKVTimePlace& GetSecondTimePlace() { return m_Second; }
    QString GetSiderealTimeText() const { return m_SiderealTimeText; }
    void SetSiderealTimeText(const QString& text) { m_SiderealTimeText = text; }
    void SetTextDatabase(const QString& file) { m_TextDatabase = file; }
    QString GetTextDatabase() const { return m_TextDatabase; }
    void SetZoneDisplayText(const QString& text) { m_ZoneDisplayText = text; }
    QString GetZoneDisplayText() const { return m_ZoneDisplayText; }
    // The person block, then always the birth and current-moment records.
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign);

    QString m_Name;
    CKVTimePlace m_Second;
    CKVTimePlace m_Birth;
    int32_t m_Sex = 0;
    CKVCurrentTimePlace m_Current;
    QString m_SiderealTimeText;
    QString m_ZoneDisplayText;
    int32_t m_PartnerId = 0;
    int32_t m_PersonId = 0;
    QString m_TextDatabase;

private:
    CKVTimePlace* m_Active = &m_Birth;
};
