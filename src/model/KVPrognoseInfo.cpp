/*
 * Holds the forecast's period, mode and body switches, and tells whether the ephemeris built from
 * them can be kept. The setters save the outgoing value before taking the new one, and IsUnchanged
 * compares the two sets. CommitSettings levels them once a forecast is built.
 */
#include "model/KVPrognoseInfo.h"

#include "model/Markers.h"

#include <cmath>

// m_Start and m_End are derived from m_BaseDate, so it must stay declared before them. A new
// object counts as changed, since m_Committed is 0 and m_PrevMode is 4, which is no mode.
CKVPrognoseInfo::CKVPrognoseInfo()
    : m_BaseDate(COleDateTime::GetCurrentTime())
    , m_Start(m_BaseDate)
    , m_End(m_BaseDate + COleDateTimeSpan(7.0))
    , m_Switches(DefaultSwitches())
    , m_PrevStart(m_Start)
    , m_PrevEnd(m_End)
{
}

// Rows follow the forecast modes: week has bodies 0 to 9, month the same without body 1, year and
// user only 5 to 9.
CKVPrognoseInfo::Switches CKVPrognoseInfo::DefaultSwitches()
{
    Switches table{};
    for (int b = 0; b <= 9; ++b) {
        table[0][b] = 1;
        table[1][b] = b == 1 ? 0 : 1;
    }
    for (int b = 5; b <= 9; ++b)
        table[2][b] = table[3][b] = 1;
    return table;
}

int CKVPrognoseInfo::GetFlag(int row, int body) const
{
    if (row < 0 || row >= kModeRows || body < 0 || body >= kBodyCount)
        return 0;
    return m_Switches[row][body];
}

void CKVPrognoseInfo::SetFlag(int row, int body, int value)
{
    if (row >= 0 && row < kModeRows && body >= 0 && body < kBodyCount)
        m_Switches[row][body] = value;
}

void CKVPrognoseInfo::SetStart(const COleDateTime& start)
{
    m_PrevStart = m_Start;
    m_Start = start;
}

void CKVPrognoseInfo::SetEnd(const COleDateTime& end)
{
    m_PrevEnd = m_End;
    m_End = end;
}

void CKVPrognoseInfo::SetMode(int mode)
{
    m_PrevMode = m_Mode;
    m_Mode = mode;
}

// A value of 0 levels the settings but still makes IsUnchanged answer 0, which forces a rebuild.
void CKVPrognoseInfo::CommitSettings(int value)
{
    m_PrevStart = m_Start;
    m_PrevEnd = m_End;
    m_PrevMode = m_Mode;
    m_Committed = value;
}

int CKVPrognoseInfo::IsUnchanged() const
{
    return m_Start == m_PrevStart && m_End == m_PrevEnd && m_Mode == m_PrevMode && m_Committed != 0 ? 1 : 0;
}

void CKVPrognoseInfo::Serialize(CArchive& ar, MarkerPolicy policy)
{
    if (ar.IsLoading() && ar.IsBufferEmpty())
        return;
    if (BeginRecord(ar, kMarkerPrognose, policy)) {
        Exchange(ar, m_Mode, m_Start, m_End, m_BaseDate);
        for (auto& row : m_Switches)
            for (int32_t& on : row)
                Exchange(ar, on);
        // The mode selects a switch row, so a loaded value outside 0 to 3 falls back to 0.
        if (ar.IsLoading() && (m_Mode < 0 || m_Mode >= kModeRows))
            m_Mode = 0;
    }
    NormaliseToToday();
}

// Keeps the length in whole days: 7.5 days become today at midnight plus 7.
void CKVPrognoseInfo::NormaliseToToday()
{
    // The body switches the file holds are kept: they are the user's choice.
    const double span = std::trunc((m_End - m_Start).GetTotalDays());
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_Start = COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
    m_End = m_Start + COleDateTimeSpan(span);
    m_BaseDate = m_Start;
}
