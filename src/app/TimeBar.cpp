#include "app/TimeBar.h"

#include "app/TimeBarIds.h"
#include "app/TimeBarKalender.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"

#include <QDateEdit>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLocale>
#include <QMainWindow>
#include <QScreen>
#include <QTimeEdit>

#include <functional>

using namespace timebar;

namespace {

// The edits tell the bar of every change they make themselves (a step of the arrows or the spin
// buttons, Enter, leaving the field), never of a value set by the program.
template <class Edit>
class NotifyingEdit : public Edit
{
public:
    explicit NotifyingEdit(QWidget* parent) : Edit(parent) {}
    std::function<void()> notify;

    void stepBy(int steps) override
    {
        Edit::stepBy(steps);
        if (notify)
            notify();
    }
};

QString TimePattern(const QLocale& locale)
{
    const QString full = OleTimePattern(locale);
    const bool twelveHours = full.contains(QLatin1Char('A'), Qt::CaseInsensitive);
    return twelveHours ? QStringLiteral("hh:mm AP") : QStringLiteral("HH:mm");
}

}  // namespace

CUserTimer::CUserTimer()
{
    MapMessage(WM_ORV_CHANGED, [this](WPARAM sender, LPARAM code) { return OnChange(sender, code); });
}

CUserTimer::~CUserTimer()
{
    if (m_pCalendar)
        m_pCalendar->KillTimers();
}

int CUserTimer::CreateBar(CWnd* owner)
{
    auto* frame = dynamic_cast<CFrameWnd*>(owner);
    m_strTitle = LoadStringPart(IDS_TITLE, 0);
    if (!Create(frame, IDC_TIMEBAR, m_strTitle))
        return -1;
    m_hOwner = owner ? owner->GetSafeHwnd() : 0;
    auto* dock = qobject_cast<QDockWidget*>(GetWidget());
    dock->hide();

    m_pContent = std::make_unique<CWnd>();
    if (!m_pContent->Create(this, 0, QRect(0, 0, kBarWidth, kCalendarBottom)))
        return -1;
    QWidget* content = m_pContent->GetWidget();
    content->setFixedSize(kBarWidth, kCalendarBottom + 2);
    SetContent(content);

    const QLocale locale;
    auto* date = new NotifyingEdit<QDateEdit>(content);
    date->setDisplayFormat(OleDatePattern(locale));
    date->setDateRange(QDate(kFirstYear, 1, 1), QDate(kLastYear, 12, 31));
    date->setGeometry(0, 0, 91, kEditHeight);
    auto* time = new NotifyingEdit<QTimeEdit>(content);
    time->setDisplayFormat(TimePattern(locale));
    time->setGeometry(93, 0, 91, kEditHeight);
    for (QAbstractSpinBox* edit : {static_cast<QAbstractSpinBox*>(date), static_cast<QAbstractSpinBox*>(time)}) {
        edit->setFrame(true);
        edit->setKeyboardTracking(false);
    }
    m_pDateEdit = std::make_unique<CWnd>();
    m_pTimeEdit = std::make_unique<CWnd>();
    m_pDateEdit->Attach(date, IDC_DATE_EDIT);
    m_pTimeEdit->Attach(time, IDC_TIME_EDIT);
    const HWND dateHandle = m_pDateEdit->GetSafeHwnd();
    const HWND timeHandle = m_pTimeEdit->GetSafeHwnd();
    date->notify = [this, dateHandle] { SendMessage(WM_ORV_CHANGED, dateHandle, 0); };
    time->notify = [this, timeHandle] { SendMessage(WM_ORV_CHANGED, timeHandle, 0); };
    QObject::connect(date, &QAbstractSpinBox::editingFinished, date, [date] { date->notify(); });
    QObject::connect(time, &QAbstractSpinBox::editingFinished, time, [time] { time->notify(); });
    ShowInEdits(COleDateTime::GetCurrentTime());

    m_pCalendar = std::make_unique<CUserKalender>(this);
    if (!m_pCalendar->Create(m_pContent.get(), IDC_CALENDAR,
                             QRect(0, kCalendarTop, kBarWidth, kCalendarBottom - kCalendarTop)))
        return -1;
    QStringList labels;
    for (int i = 0; i < kLabelCount; ++i)
        labels << LoadStringPart(IDS_LABEL_FIRST + i, 0);
    m_pCalendar->Initialize(labels);

    // Floating only: the bar never docks into the frame.
    dock->setAllowedAreas(Qt::NoDockWidgetArea);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    if (frame) {
        frame->GetMainWindow()->addDockWidget(Qt::TopDockWidgetArea, dock);
        dock->setFloating(true);
        frame->RecalcLayout();
    } else {
        dock->setFloating(true);
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        dock->move(area.width() - 300, area.height() / 3);
    }
    date->setFocus();
    return 1;
}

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

QDateEdit* CUserTimer::GetDateEdit() const
{
    return m_pDateEdit ? qobject_cast<QDateEdit*>(m_pDateEdit->GetWidget()) : nullptr;
}

QTimeEdit* CUserTimer::GetTimeEdit() const
{
    return m_pTimeEdit ? qobject_cast<QTimeEdit*>(m_pTimeEdit->GetWidget()) : nullptr;
}

void CUserTimer::ShowInEdits(const COleDateTime& moment)
{
    if (moment.GetStatus() != COleDateTime::valid)
        return;
    if (QDateEdit* date = GetDateEdit()) {
        const QSignalBlocker quiet(date);
        date->setDate(QDate(moment.GetYear(), moment.GetMonth(), moment.GetDay()));
    }
    if (QTimeEdit* time = GetTimeEdit()) {
        const QSignalBlocker quiet(time);
        time->setTime(QTime(moment.GetHour(), moment.GetMinute()));
    }
}

void CUserTimer::SetDateTime(const COleDateTime& moment)
{
    ShowInEdits(moment);
    if (m_pCalendar)
        m_pCalendar->SetDate(moment);
}

COleDateTime CUserTimer::GetDateTime() const
{
    const QDateEdit* dateEdit = GetDateEdit();
    const QTimeEdit* timeEdit = GetTimeEdit();
    if (!dateEdit || !timeEdit) {
        COleDateTime none;
        none.SetStatus(COleDateTime::invalid);
        return none;
    }
    const QDate date = dateEdit->date();
    const QTime time = timeEdit->time();
    return COleDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), 0);
}

void CUserTimer::StopStepping()
{
    if (m_pCalendar)
        m_pCalendar->KillTimers();
}

LRESULT CUserTimer::OnChange(WPARAM sender, LPARAM code)
{
    UINT from = UINT(sender);
    if (code == 0) {
        const CWnd* window = CWnd::FromHandle(HWND(sender));
        if (!window)
            return 0;
        from = window->GetDlgCtrlID();
    }
    if (m_CurrentMoment.GetStatus() != COleDateTime::valid)
        return 0;

    switch (from) {
    case kCodeStop:
        SetDateTime(m_StartMoment);
        break;
    case IDC_CALENDAR: {
        // The calendar's whole moment: its steps by minute and hour and the clock move the time.
        const COleDateTime day = m_pCalendar->GetDate();
        m_CurrentMoment = COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), day.GetHour(), day.GetMinute(), 0);
        ShowInEdits(m_CurrentMoment);
        break;
    }
    case IDC_DATE_EDIT:
    case IDC_TIME_EDIT:
        m_CurrentMoment = GetDateTime();
        if (m_pCalendar)
            m_pCalendar->SetDate(m_CurrentMoment);
        break;
    default:
        return 0;
    }
    if (CWnd* owner = CWnd::FromHandle(m_hOwner))
        owner->SendMessage(WM_ORV_CHANGED, GetSafeHwnd(), 0);
    return 0;
}
