#pragma once

#include "model/Globals.h"
#include "model/Record.h"
#include "platform/core/OleDateTime.h"

#include <array>
#include <cstdint>

// Forecast settings of the forecast kinds: period, mode and four rows of body switches.
class CKVPrognoseInfo {
public:
    static constexpr int kModeRows = 4;
    using Switches = std::array<std::array<int32_t, kBodyCount>, kModeRows>;

    CKVPrognoseInfo();
    static Switches DefaultSwitches();

    int GetFlag(int row, int body) const;
    void SetFlag(int row, int body, int value);
    void SetDate(const COleDateTime& date) { m_BaseDate = date; }
    COleDateTime GetBaseDate() const { return m_BaseDate; }
    void SetStart(const COleDateTime& start);
    void SetEnd(const COleDateTime& end);
    void SetMode(int mode);
    COleDateTime GetPeriodStart() const { return m_Start; }
    COleDateTime GetPeriodEnd() const { return m_End; }
    int GetMode() const { return m_Mode; }
    void CommitSettings(int value);
    int IsUnchanged() const;
    // After the record is reached (stored, or loaded with any marker) the period moves to today.
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign);
    void NormaliseToToday();

    int32_t m_Mode = 0;
    COleDateTime m_BaseDate;
    COleDateTime m_Start;
    COleDateTime m_End;
    Switches m_Switches{};
    COleDateTime m_PrevStart;
    COleDateTime m_PrevEnd;
    int32_t m_PrevMode = 4;
    int32_t m_Committed = 0;
};

// Holder of the forecast settings in a chart model.
class CKVInfo {
public:
    CKVPrognoseInfo& GetPrognoseInfo() { return m_PrognoseInfo; }
    const CKVPrognoseInfo& GetPrognoseInfo() const { return m_PrognoseInfo; }
    void Serialize(CArchive& ar, MarkerPolicy policy = MarkerPolicy::SkipForeign) { m_PrognoseInfo.Serialize(ar, policy); }

private:
    CKVPrognoseInfo m_PrognoseInfo;
};
