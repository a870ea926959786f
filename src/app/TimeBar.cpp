/*
 * Runs the floating time bar, in which a date edit, a time edit and a stepping calendar all show
 * one moment. Their changes reach OnChange as message 7000. It works out the new moment, brings
 * the other controls into line, records in m_Origin what caused the change and then notifies the
 * owner window. Changes are ignored until m_CurrentMoment holds a valid moment. The content window
 * is the parent of all three controls, so it is created before them and released after them.
 */
#include "app/TimeBar.h"

#include "app/TimeBarIds.h"
#include "app/TimeBarKalender.h"
#include "input/EditDate.h"
#include "input/EditTime.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <functional>

using namespace timebar;

namespace {

// The bar's client window: the edits and the calendar, and the raised frame below the calendar.
class CTimerClient : public CWnd
{
public:
    // The bar owns this window and so outlives it; the pointer is only a way back.
    explicit CTimerClient(CUserTimer* bar) : m_pBar(bar) {}
    void OnPaint() override
    {
        CPaintDC dc(GetWidget());
        m_pBar->DrawFrame(dc);
    }

private:
    CUserTimer* m_pBar;
};

}  // namespace

CUserTimer::CUserTimer()
{
    MapMessage(WM_ORV_CHANGED, [this](WPARAM sender, LPARAM code) { return OnChange(sender, code); });
}

CUserTimer::~CUserTimer()
{
    // Stops the stepping first, so that no timer fires into a bar that is being taken apart.
    if (m_pCalendar)
        m_pCalendar->KillTimers();
}

// Returns 1 on success and -1 as soon as a window cannot be created. An owner that is not a frame
// window is accepted: the bar then floats without being added to a main window.
int CUserTimer::CreateBar(CWnd* owner)
{
    auto* frame = dynamic_cast<CFrameWnd*>(owner);
    m_strTitle = LoadStringPart(IDS_TITLE, 0);
    if (!Create(frame, IDC_TIMEBAR, m_strTitle))
        return -1;
    // Keeps the handle, not the pointer. OnChange looks it up for every notification and skips an
    // owner that can no longer be found.
    m_hOwner = owner ? owner->GetSafeHwnd() : 0;
    auto* dock = qobject_cast<QDockWidget*>(GetWidget());
    dock->hide();

    m_pContent = std::make_unique<CTimerClient>(this);
    if (!m_pContent->Create(this, 0, QRect(0, 0, kBarWidth, kCalendarBottom)))
        return -1;
    QWidget* content = m_pContent->GetWidget();
    // Adds a band below the calendar to the height; DrawFrame paints the raised frame there.
    content->setFixedSize(kBarWidth, kCalendarBottom + kFrameBandHeight);
    SetContent(content);

    // The edits tell their parent (this content window) of every change they make themselves (a
    // step of the arrows or the spin buttons, Enter, leaving the field) with message 7000; the
    // content hands it on to the bar.
    m_pContent->MapMessage(WM_ORV_CHANGED, [this](WPARAM sender, LPARAM code) { return SendMessage(WM_ORV_CHANGED, sender, code); });
    m_pDateEdit = std::make_unique<CEditDate>();
    m_pTimeEdit = std::make_unique<CEditTime>();
    if (!m_pDateEdit->Create(QRect(0, 0, 91, kEditHeight), m_pContent.get(), IDC_DATE_EDIT) ||
        !m_pTimeEdit->Create(QRect(93, 0, 91, kEditHeight), m_pContent.get(), IDC_TIME_EDIT))
        return -1;
    m_pDateEdit->Initialize();
    m_pTimeEdit->Initialize();
    // Has to follow the creation of both edits, because ShowInEdits passes over an edit that has
    // no window.
    ShowInEdits(GetPresent());

    m_pCalendar = std::make_unique<CUserKalender>(this);
    if (!m_pCalendar->Create(m_pContent.get(), IDC_CALENDAR,
                             QRect(0, kCalendarTop, kBarWidth, kCalendarBottom - kCalendarTop)))
        return -1;
    QStringList labels;
    // The labels are consecutive strings, and their order is the order the calendar receives them
    // in.
    for (int i = 0; i < kLabelCount; ++i)
        labels << LoadStringPart(IDS_LABEL_FIRST + i, 0);
    m_pCalendar->Initialize(labels);

    // Floating only: the bar never docks into the frame.
    dock->setAllowedAreas(Qt::NoDockWidgetArea);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    if (frame) {
        // The dock is added to an area so that it belongs to the main window, then made floating
        // at once.
        frame->GetMainWindow()->addDockWidget(Qt::TopDockWidgetArea, dock);
        dock->setFloating(true);
        frame->RecalcLayout();
    } else {
        dock->setFloating(true);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a screen of 1920 x 1080 the bar starts at x = 1620 and y = 360.
        dock->move(area.width() - 300, area.height() / 3);
    }
    m_pDateEdit->SetFocus();
    return 1;
}

// Timers stop first, then the windows go, then the wrapper objects, with the controls before the
// content window that is their parent. Afterwards the pointers are null, so the getters return
// null and StopStepping does nothing.
void CUserTimer::DestroyWindow()
{
    if (m_pCalendar)
        m_pCalendar->KillTimers();
    CDockBar::DestroyWindow();
    m_pCalendar.reset();
    m_pDateEdit.reset();
    m_pTimeEdit.reset();
    m_pContent.reset();
}

CEditDate* CUserTimer::GetDateEdit() const
{
    // Also null when the object still exists but its window is gone, so callers need just one
    // check.
    return m_pDateEdit && m_pDateEdit->IsWindow() ? m_pDateEdit.get() : nullptr;
}

CEditTime* CUserTimer::GetTimeEdit() const
{
    return m_pTimeEdit && m_pTimeEdit->IsWindow() ? m_pTimeEdit.get() : nullptr;
}

// Asks the m_Present callback first. If none is set, or it returns an invalid moment, the system
// clock is used.
COleDateTime CUserTimer::GetPresent() const
{
    if (m_Present) {
        const COleDateTime present = m_Present();
        if (present.GetStatus() == COleDateTime::valid)
            return present;
    }
    return COleDateTime::GetCurrentTime();
}

void CUserTimer::ShowInEdits(const COleDateTime& moment)
{
    // An invalid moment leaves both edits showing what they had.
    if (moment.GetStatus() != COleDateTime::valid)
        return;
    if (CEditDate* date = GetDateEdit())
        date->SetDate(moment);
    if (CEditTime* time = GetTimeEdit())
        time->SetTime(moment);
}

// Changes only what the controls display; m_CurrentMoment is not touched.
void CUserTimer::SetDateTime(const COleDateTime& moment)
{
    ShowInEdits(moment);
    if (m_pCalendar)
        m_pCalendar->SetDate(moment);
}

// Joins the day of one edit with the hour and minute of the other and sets the seconds to 0, so
// 14:32:45 counts as 14:32:00. If either edit is missing or unreadable the result has invalid
// status, which callers must test.
COleDateTime CUserTimer::GetDateTime() const
{
    CEditDate* dateEdit = GetDateEdit();
    CEditTime* timeEdit = GetTimeEdit();
    COleDateTime none;
    none.SetStatus(COleDateTime::invalid);
    if (!dateEdit || !timeEdit)
        return none;
    const COleDateTime date = dateEdit->GetDate(true);
    const COleDateTime time = timeEdit->GetTime();
    if (date.GetStatus() != COleDateTime::valid || time.GetStatus() != COleDateTime::valid)
        return none;
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute(), 0);
}

void CUserTimer::DrawFrame(CDC& dc) const
{
    const QRect client = m_pContent && m_pContent->IsWindow() ? m_pContent->GetClientRect()
                                                               : QRect(0, 0, kBarWidth, kCalendarBottom + kFrameBandHeight);
    // QRect::bottom is the last row inside the rectangle, hence this test and the + 1 below. For
    // the fallback rectangle the height comes to exactly kFrameBandHeight.
    if (client.bottom() < kCalendarBottom)
        return;
    dc.Draw3dRect(0, kCalendarBottom, client.width(), client.bottom() + 1 - kCalendarBottom, COLORREF(kFrameLight),
                  COLORREF(kFrameShadow));
}

void CUserTimer::StopStepping()
{
    if (m_pCalendar)
        m_pCalendar->KillTimers();
}

LRESULT CUserTimer::OnChange(WPARAM sender, LPARAM code)
{
    UINT from = UINT(sender);
    // With code 0 the sender is a window handle and is translated into its control id, or dropped
    // if no window is known for it. With another code the sender already is the number to compare.
    if (code == 0) {
        const CWnd* window = CWnd::FromHandle(HWND(sender));
        if (!window)
            return 0;
        from = window->GetDlgCtrlID();
    }
    if (m_CurrentMoment.GetStatus() != COleDateTime::valid)
        return 0;

    // Set before the owner is notified, so that it can tell a user's change from a clock step or a
    // return to the start.
    m_Origin = Origin::User;
    switch (from) {
    case kCodeStop:
        m_Origin = Origin::Start;
        SetDateTime(m_StartMoment);
        break;
    case IDC_CALENDAR: {
        // The calendar gives the day; the hour and minute stay the chart's (the time edit's),
        // except where the calendar's unit is the time itself: steps of minutes or hours and the
        // clock would otherwise never move the chart.
        const COleDateTime day = m_pCalendar->GetDate();
        const int mode = m_pCalendar->GetStepMode();
        const bool timeSteps = mode == kStepMinute || mode == kStepHour || mode == kStepClock;
        if (mode == kStepClock)
            m_Origin = Origin::Clock;
        const COleDateTime shown = GetDateTime();
        // In day steps a calendar moment of 17 May 09:05 and a time edit showing 14:30 give 17 May
        // 14:30. In minute, hour or clock steps 09:05 is kept, as it is when the edits hold no
        // readable moment.
        const COleDateTime& time = timeSteps || shown.GetStatus() != COleDateTime::valid ? day : shown;
        m_CurrentMoment = COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), time.GetHour(), time.GetMinute(), 0);
        ShowInEdits(m_CurrentMoment);
        // The next step starts from the chart's moment, not from a time only the calendar had.
        if (day.GetHour() != time.GetHour() || day.GetMinute() != time.GetMinute())
            m_pCalendar->SetDate(m_CurrentMoment);
        break;
    }
    case IDC_DATE_EDIT:
    case IDC_TIME_EDIT:
        m_CurrentMoment = GetDateTime();
        if (m_pCalendar)
            m_pCalendar->SetDate(m_CurrentMoment);
        break;
    default:
        // An unknown sender ends here and the owner hears nothing.
        return 0;
    }
    // Comes last, when the controls and the origin are already up to date for the owner to read.
    // It has the same form as a message from the edits: a window handle as sender and code 0.
    if (CWnd* owner = CWnd::FromHandle(m_hOwner))
        owner->SendMessage(WM_ORV_CHANGED, GetSafeHwnd(), 0);
    return 0;
}
