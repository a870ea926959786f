#pragma once

#include "platform/core/OleDateTime.h"
#include "platform/gui/ControlBar.h"

#include <functional>
#include <memory>

class CDC;
class CEditDate;
class CEditTime;
class CUserKalender;

// The floating time bar "Temporizador": a date edit, a time edit and a month calendar showing the moment
// of the active chart. Every change the user makes is announced to the owner (the main frame)
// with message 7000 and the bar as sender; the owner recalculates the chart for the new moment.
// The window exists only while the bar is open: CreateBar makes it, DestroyWindow ends it.
class CUserTimer : public CDockBar
{
public:
    CUserTimer();
    ~CUserTimer() override;

    // 1, or -1 when the window cannot be made. A frame owner gets the bar floating over it; any
    // other window only receives the notices.
    int CreateBar(CWnd* owner);
    void DestroyWindow() override;

    void SetDateTime(const COleDateTime& moment);
    // The date of the date edit with hour and minute of the time edit, seconds 0.
    COleDateTime GetDateTime() const;
    void SetStartMoment(const COleDateTime& moment) { m_StartMoment = moment; }
    COleDateTime GetStartMoment() const { return m_StartMoment; }
    void StopStepping();
    // The raised frame (white and grey) around the part of the client area below the calendar.
    void DrawFrame(CDC& dc) const;

    CUserKalender* GetCalendar() const { return m_pCalendar.get(); }
    CEditDate* GetDateEdit() const;
    CEditTime* GetTimeEdit() const;
    COleDateTime GetCurrentMoment() const { return m_CurrentMoment; }

    // Message 7000: a control of the bar (first argument, second 0) or a code (second non-zero).
    LRESULT OnChange(WPARAM sender, LPARAM code);

    // "Now" as the bar shows it and casts it: the owner's present (the clock of the active chart's
    // residence); without a source, the machine's own clock.
    void SetPresentSource(std::function<COleDateTime()> source) { m_Present = std::move(source); }
    COleDateTime GetPresent() const;

    // Where the moment of the last notice came from: the user (typing, days, steps), the clock,
    // or "Detener" going back to the start moment.
    enum class Origin { User, Clock, Start };
    Origin GetOrigin() const { return m_Origin; }

private:
    void ShowInEdits(const COleDateTime& moment);

    std::unique_ptr<CWnd> m_pContent;
    std::unique_ptr<CEditDate> m_pDateEdit;
    std::unique_ptr<CEditTime> m_pTimeEdit;
    std::unique_ptr<CUserKalender> m_pCalendar;
    COleDateTime m_CurrentMoment;
    QString m_strTitle;
    COleDateTime m_StartMoment;
    HWND m_hOwner = 0;
    std::function<COleDateTime()> m_Present;
    Origin m_Origin = Origin::User;
};
