/*
 * Holds one moment, m_Date, and the month grid derived from it, and moves that moment by clicks,
 * by one-second timers or by following the clock. Each such change goes through SetDate, which
 * rebuilds and repaints the grid, and then through NotifyBar, which tells the bar; the order
 * matters because the notice is sent synchronously. Create has to come before Initialize, which
 * needs the window for its rows and for the timer of the today line. The step mode is kept in the
 * global g_RunOptions and saved with it, while the transport state only decides which button is
 * highlighted.
 */
#include "app/TimeBarKalender.h"

#include "app/TimeBar.h"
#include "app/TimeBarIds.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Menu.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <QWidget>

using namespace timebar;

namespace {

// Pads the day numbers in DrawRow. An ordinary space would give Qt::TextWordWrap a place to break
// between padding and number.
constexpr QChar kNoBreakSpace(0xA0);

// The button ranges of the transport row, as x from the list's left edge.
bool InStop(int x) { return x > 17 && x < 49; }
// The bounds are exclusive and the four ranges do not overlap, so a click takes at most one branch
// in OnLButtonDown: x = 50 hits nothing, 51 to 90 is back.
bool InBack(int x) { return x > 50 && x < 91; }
bool InPause(int x) { return x > 100 && x < 130; }
// There is no right bound: everything from x = 141 to the edge of the list counts.
bool InForward(int x) { return x > 140; }

QFont CalendarFont(int pixelHeight)
{
    // "MS Sans Serif" has no metric twin here; Liberation Sans stands in for it everywhere.
    QFont font(QStringLiteral("Liberation Sans"));
    // Pixels rather than points, so the text keeps its size relative to the fixed row height
    // whatever the screen's resolution.
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::ExtraBold);
    return font;
}

// Labels the fields as UTC without converting them. The arithmetic in StepMoment then meets no
// daylight-saving jumps, and every day has 24 hours.
QDateTime ToUtc(const COleDateTime& moment)
{
    return QDateTime(QDate(moment.GetYear(), moment.GetMonth(), moment.GetDay()),
                     QTime(moment.GetHour(), moment.GetMinute(), moment.GetSecond()), Qt::UTC);
}

// The way back from ToUtc. A year outside kFirstYear to kLastYear gives a moment with invalid
// status, which callers must test: one day after 31 December 4500 is invalid.
COleDateTime FromUtc(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    if (!date.isValid() || date.year() < kFirstYear || date.year() > kLastYear) {
        COleDateTime outside;
        outside.SetStatus(COleDateTime::invalid);
        return outside;
    }
    return COleDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

// Seconds are left out on purpose: the bar's own moment always has seconds 0, so comparing them
// would report a difference on nearly every clock tick.
bool SameMinute(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay() &&
           a.GetHour() == b.GetHour() && a.GetMinute() == b.GetMinute();
}

// Notes the screen point of each right click before the calendar handles it.
class RightClickScreen : public QObject
{
public:
    // The place is shared because the filter belongs to the widget as its child, while the
    // calendar holds its own reference; neither depends on the other's lifetime.
    RightClickScreen(std::shared_ptr<std::optional<QPoint>> place, QObject* parent)
        : QObject(parent), m_place(std::move(place))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton)
                *m_place = mouse->globalPosition().toPoint();
        }
        // False lets the event travel on, so the click still reaches the calendar's own handling.
        return false;
    }

private:
    std::shared_ptr<std::optional<QPoint>> m_place;
};

}  // namespace

CUserKalender::CUserKalender(CUserTimer* bar) : m_pBar(bar)
{
    CIO().LoadRunOptions();
    // A stored value outside 0 to 5 becomes day mode, since the mode later serves as an offset to
    // string and command numbers.
    m_nStepMode = g_RunOptions >= kStepMinute && g_RunOptions <= kStepClock ? g_RunOptions : kStepDay;
    m_Date = Present();

    MapCommandRange(ID_STEP_FIRST, ID_STEP_LAST, [this](UINT id) { OnStepMode(int(id - ID_STEP_FIRST)); });
    MapCommand(ID_CLOCK, [this] { OnClock(); });
    // The range takes in ID_CLOCK because 10005 - 10000 is 5, the value of kStepClock; one
    // subtraction therefore checks the right entry for units and clock alike.
    MapUpdateRange(ID_STEP_FIRST, ID_CLOCK, [this](CCmdUI* ui) {
        ui->Enable(true);
        ui->SetCheck(int(ui->m_nID - ID_STEP_FIRST) == m_nStepMode ? 1 : 0);
    });
}

CUserKalender::~CUserKalender() = default;

bool CUserKalender::Create(CWnd* parent, UINT id, const QRect& rect)
{
    if (!CListBox::Create(parent, id, rect))
        return false;
    // Without tracking, Qt reports moves only while a button is held, and OnMouseMove could not
    // update tips, cursor or the right-click permission on hovering.
    GetWidget()->setMouseTracking(true);
    // Clicking a day or a button leaves the keyboard focus where it was.
    GetWidget()->setFocusPolicy(Qt::NoFocus);
    // Installed after the window's own filter, so it sees a click first.
    GetWidget()->installEventFilter(new RightClickScreen(m_pRightClickScreen, GetWidget()));
    return true;
}

void CUserKalender::Initialize(const QStringList& labels)
{
    m_Labels = labels;
    // Only OnClock starts the clock timer, so a clock mode read from the settings would have
    // nothing driving it.
    if (m_nStepMode == kStepClock)
        SaveStepMode(kStepDay);
    // Clearing first keeps the list at ten rows if this is called again.
    ResetContent();
    for (int i = 0; i < kItemCount; ++i)
        AddString();
    SetItemHeight(kItemHeight);
    SetCurSel(kRowMode);
    BuildMonth(m_Date);
    SetTimer(TIMER_TODAY, kTickMs);
}

COleDateTime CUserKalender::Present() const
{
    return m_pBar ? m_pBar->GetPresent() : COleDateTime::GetCurrentTime();
}

// An index without a label gives an empty string, which OnMouseMove treats as no tip.
QString CUserKalender::Label(int index) const
{
    return index >= 0 && index < m_Labels.size() ? m_Labels[index] : QString();
}

// Makes the mode current, stores it and repaints its label. The global is set before saving
// because SaveRunOptions is not handed the value.
void CUserKalender::SaveStepMode(int mode)
{
    m_nStepMode = mode;
    g_RunOptions = mode;
    CIO().SaveRunOptions();
    RedrawItem(kRowMode);
}

void CUserKalender::FallBackToDayMode()
{
    KillTimers();
    m_nTransport = kTransportNone;
    SaveStepMode(kStepDay);
}

bool CUserKalender::IsBarVisible() const
{
    return m_pBar && m_pBar->IsWindowVisible();
}

// With second 0 the first argument is this window's handle; otherwise it is the code. NotifyBar()
// sends (handle, 0), NotifyBar(kCodeStop, 1) sends (4, 1).
void CUserKalender::NotifyBar(WPARAM code, LPARAM second)
{
    if (m_pBar)
        m_pBar->SendMessage(WM_ORV_CHANGED, second ? code : WPARAM(GetSafeHwnd()), second);
}

// Stops whatever moves the moment but leaves TIMER_TODAY running. The transport state is not
// touched, so a caller has to set it as well.
void CUserKalender::KillTimers()
{
    KillTimer(TIMER_BACK);
    KillTimer(TIMER_FORWARD);
    KillTimer(TIMER_CLOCK);
}

void CUserKalender::RepaintGrid()
{
    // The tips belong to the old grid; they are made again with the new texts.
    m_ToolTip.DestroyWindow();
    for (int row = kRowFirstWeek; row <= kRowLastWeek; ++row)
        RedrawItem(row);
}

// Sends no notice itself; the handlers here call NotifyBar afterwards.
void CUserKalender::SetDate(const COleDateTime& moment)
{
    // A clock mode with nothing running gives way to day mode. Only the member changes, not the
    // saved setting.
    if (m_nStepMode == kStepClock && !m_bRunning) {
        m_nStepMode = kStepDay;
        Invalidate();
    }
    m_Date = moment;
    BuildMonth(moment);
    RepaintGrid();
}

void CUserKalender::BuildMonth(const COleDateTime& moment)
{
    // Cleared before the status test, so an invalid moment leaves an empty grid without a marked
    // cell.
    m_Days.fill(QString());
    m_Marked = QPoint(-1, -1);
    if (moment.GetStatus() != COleDateTime::valid)
        return;
    const QDate first(moment.GetYear(), moment.GetMonth(), 1);
    const int weekday = COleDateTime(first.year(), first.month(), 1, 0, 0, 0).GetDayOfWeek();  // 1 Sunday
    const int length = first.daysInMonth();
    for (int day = 1; day <= length; ++day) {
        // In a month starting on Tuesday (weekday 3) day 1 gets cell 2 and day 15 cell 16, which
        // is column 2, row 2. The highest possible cell is 6 + 30 = 36, inside the six rows shown.
        const int cell = weekday - 1 + day - 1;
        m_Days[std::size_t(cell)] = QString::number(day);
        if (day == moment.GetDay())
            m_Marked = QPoint(cell % 7, cell / 7);
    }
}

COleDateTime CUserKalender::StepMoment(const COleDateTime& from, int mode, int count)
{
    if (from.GetStatus() != COleDateTime::valid)
        return from;
    const QDateTime start = ToUtc(from);
    switch (mode) {
    case kStepMinute:
        // Widened before multiplying, so a large count cannot overflow int.
        return FromUtc(start.addSecs(qint64(count) * 60));
    case kStepHour:
        return FromUtc(start.addSecs(qint64(count) * 3600));
    case kStepDay:
        return FromUtc(start.addDays(count));
    // A month and a year are fixed runs of days, so that every step moves the chart equally.
    case kStepMonth:
        return FromUtc(start.addDays(qint64(count) * kMonthStepDays));
    case kStepYear:
        return FromUtc(start.addDays(qint64(count) * kYearStepDays));
    default:
        // The clock mode has no unit, so the moment comes back unchanged.
        return from;
    }
}

void CUserKalender::OnTimer(UINT_PTR id)
{
    if (id == TIMER_TODAY) {
        if (IsBarVisible())
            RedrawItem(kRowToday);
        return;
    }
    if (id != TIMER_BACK && id != TIMER_FORWARD && id != TIMER_CLOCK) {
        CListBox::OnTimer(id);
        return;
    }
    // Steps and clock do not go on behind a hidden bar; the first tick that finds it hidden ends
    // them.
    if (!IsBarVisible()) {
        FallBackToDayMode();
        return;
    }
    m_bRunning = 1;
    if (id == TIMER_CLOCK) {
        // OnClock leaves the step timers alone, so they are stopped here; otherwise both would
        // move the moment.
        KillTimer(TIMER_BACK);
        KillTimer(TIMER_FORWARD);
        const COleDateTime now = Present();
        SetDate(now);
        RedrawItem(kRowToday);
        // The grid follows every tick, but the bar is told only when the minute differs: if it
        // stands at 14:05, a tick at 14:05:30 ends here and one at 14:06:00 is announced.
        if (m_pBar && SameMinute(now, m_pBar->GetDateTime()))
            return;
        NotifyBar();
        return;
    }

    const int direction = id == TIMER_BACK ? -1 : 1;
    const COleDateTime next = StepMoment(m_Date, m_nStepMode, direction);
    // m_Date keeps its last value, because SetDate has not been called yet.
    if (next.GetStatus() != COleDateTime::valid) {
        // The end of the years the bar accepts: stepping stops there.
        KillTimer(TIMER_BACK);
        KillTimer(TIMER_FORWARD);
        m_nTransport = kTransportStopped;
        RedrawItem(kRowTransport);
        return;
    }
    SetDate(next);
    NotifyBar();
}

// A running back or forward timer goes on and uses the new unit from its next tick, since OnTimer
// reads the mode each time.
void CUserKalender::OnStepMode(int mode)
{
    SaveStepMode(mode);
}

void CUserKalender::OnClock()
{
    // Set directly and not through SaveStepMode, so the clock mode is not written to the settings.
    m_nStepMode = kStepClock;
    // The clock counts as running from its start, so that showing the present keeps the mode.
    m_bRunning = 1;
    SetDate(Present());
    NotifyBar();
    RedrawItem(kRowMode);
    SetTimer(TIMER_CLOCK, kTickMs);
}

int CUserKalender::ColumnWidth() const
{
    // At least 1, because the mouse handlers divide by it. A width of 184 gives columns of 26
    // pixels.
    return std::max(1, GetClientRect().width() / 7);
}

void CUserKalender::OnLButtonDown(UINT, QPoint point)
{
    const int row = point.y() / GetItemHeight();
    const int column = point.x() / ColumnWidth();
    const int x = point.x();
    // A click on any row ends the clock, before the row itself is looked at.
    if (IsTimerRunning(TIMER_CLOCK)) {
        KillTimer(TIMER_CLOCK);
        // A stopped clock leaves the day unit, so that the buttons step again.
        SaveStepMode(kStepDay);
    }

    if (row >= kRowFirstWeek && row <= kRowLastWeek) {
        // The remainder of the division by 7 lies right of the last column: at width 184, x = 182
        // gives column 7.
        if (column < 0 || column > 6)
            return;
        const QString& day = m_Days[std::size_t((row - kRowFirstWeek) * 7 + column)];
        if (day.isEmpty())
            return;
        m_nTransport = kTransportNone;
        KillTimer(TIMER_BACK);
        KillTimer(TIMER_FORWARD);
        m_Marked = QPoint(column, row - kRowFirstWeek);
        // The hour and minute stay and the seconds become 0. The reference day points into m_Days,
        // which SetDate rebuilds, so it must not be read after this call.
        SetDate(COleDateTime(m_Date.GetYear(), m_Date.GetMonth(), day.toInt(), m_Date.GetHour(), m_Date.GetMinute(), 0));
        NotifyBar();
        RepaintGrid();
        return;
    }
    if (row == kRowTransport) {
        if (InStop(x)) {
            // Pause does nothing from here until a timer tick or OnClock sets the flag again.
            m_bRunning = 0;
            KillTimer(TIMER_BACK);
            KillTimer(TIMER_FORWARD);
            m_nTransport = kTransportStopped;
            NotifyBar(kCodeStop, 1);
        }
        if (InBack(x)) {
            // The opposite timer is stopped first, so that only one direction runs.
            KillTimer(TIMER_FORWARD);
            SetTimer(TIMER_BACK, kTickMs);
            m_nTransport = kTransportBack;
        }
        if (InPause(x) && m_bRunning) {
            KillTimer(TIMER_BACK);
            KillTimer(TIMER_FORWARD);
            m_nTransport = kTransportPaused;
        }
        if (InForward(x)) {
            KillTimer(TIMER_BACK);
            SetTimer(TIMER_FORWARD, kTickMs);
            m_nTransport = kTransportForward;
        }
        RedrawItem(kRowTransport);
        return;
    }
    // A single jump to the present: stepping stops, and the clock is not started.
    if (row == kRowToday) {
        KillTimer(TIMER_BACK);
        KillTimer(TIMER_FORWARD);
        m_nTransport = kTransportStopped;
        SetDate(Present());
        NotifyBar();
        RedrawItem(kRowToday);
        RedrawItem(kRowTransport);
    }
}

void CUserKalender::OnRButtonDown(UINT flags, QPoint point)
{
    const std::optional<QPoint> clickScreen = *m_pRightClickScreen;
    // Emptied before any return, so a later call cannot open the menu at an old click's place.
    m_pRightClickScreen->reset();
    if (!IsBarVisible()) {
        FallBackToDayMode();
        return;
    }
    // Set by the last mouse move, when the pointer was over the mode label.
    if (!m_bRightClick) {
        CListBox::OnRButtonDown(flags, point);
        return;
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_CALENDAR_POPUP))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // The mapped point serves when the filter has noted no click.
    const QPoint screen = clickScreen ? *clickScreen : ClientToScreen(point);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x(), screen.y(), this);
}

QString CUserKalender::GetTipTextAt(QPoint point) const
{
    return m_ToolTip.IsWindow() ? m_ToolTip.TextAt(point) : QString();
}

void CUserKalender::OnMouseMove(UINT, QPoint point)
{
    m_bRightClick = point.y() < kModeLabelHeight ? 1 : 0;
    const int row = point.y() / GetItemHeight();
    const int column = point.x() / ColumnWidth();
    const int x = point.x();
    QString text;
    if (row == kRowToday) {
        text = QStringLiteral("%1: %2").arg(Label(kLabelToday), Present().Format());
    } else if (row >= kRowFirstWeek && row <= kRowLastWeek && column >= 0 && column < 7) {
        const QString& day = m_Days[std::size_t((row - kRowFirstWeek) * 7 + column)];
        if (!day.isEmpty()) {
            text = COleDateTime(m_Date.GetYear(), m_Date.GetMonth(), day.toInt(), 0, 0, 0).Format(VAR_DATEVALUEONLY);
            m_Marked = QPoint(column, row - kRowFirstWeek);
        }
    } else if (row == kRowTransport) {
        // The tips cover narrower ranges than the buttons: x = 40 still clicks stop but shows no
        // tip.
        if (x > 20 && x < 30)
            text = Label(kLabelStop);
        else if (x > 56 && x < 77)
            text = Label(kLabelBack);
        else if (x > 100 && x < 130)
            text = Label(kLabelPause);
        else if (x > 150 && x < 170)
            text = Label(kLabelForward);
    }
    m_bHandCursor = !text.isEmpty();
    if (m_bHandCursor)
        m_ToolTip.ShowTool(this, 1, QRect(point - QPoint(5, 5), QSize(10, 10)), text);
}

bool CUserKalender::OnSetCursor()
{
    SetCursor(QCursor(m_bHandCursor ? Qt::PointingHandCursor : Qt::ArrowCursor));
    return true;
}

void CUserKalender::DrawItem(LPDRAWITEMSTRUCT dis)
{
    DrawOnPainter(*dis, RowPainter::FromDefaults, [&](QPainter& painter) {
        DrawRow(painter, int(dis->itemID), dis->rcItem.ToQRect());
    });
}

void CUserKalender::DrawRow(QPainter& painter, int index, const QRect& rect)
{
    const QPalette palette = QApplication::palette();
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextExpandTabs;
    // The same division as in ColumnWidth, so painted cells and clicked cells agree while the row
    // is as wide as the client area.
    const int width = rect.width() / 7;
    switch (index) {
    case kRowMode:
        painter.fillRect(rect, palette.color(QPalette::Highlight));
        painter.setPen(palette.color(QPalette::HighlightedText));
        painter.setFont(CalendarFont(8 + 3));
        painter.drawText(rect, flags, LoadStringPart(IDS_STEP_MODE_FIRST + m_nStepMode, 0));
        return;
    case kRowWeekdays:
        painter.fillRect(rect, palette.color(QPalette::Button));
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 2), palette.color(QPalette::Highlight));
        painter.setPen(Qt::black);
        painter.setFont(CalendarFont(14));
        // Labels 0 to 6 are the weekdays starting with Sunday, the column order BuildMonth uses.
        for (int c = 0; c < 7; ++c)
            painter.drawText(QRect(rect.left() + c * width, rect.top(), width, rect.height()), flags, Label(c));
        return;
    case kRowTransport: {
        painter.fillRect(rect, palette.color(QPalette::Button));
        const int mid = rect.center().y();
        const QColor ink = palette.color(QPalette::ButtonText);
        const QColor active = palette.color(QPalette::Highlight);
        // Highlights the button of the current state; with kTransportNone all four keep the plain
        // colour.
        auto colour = [&](int state) { return m_nTransport == state ? active : ink; };
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour(kTransportStopped));
        // The shapes have fixed x positions that lie inside the click ranges: this square covers
        // 27 to 37, InStop takes 18 to 48. Moving a shape means moving its range too.
        painter.drawRect(QRect(27, mid - 5, 11, 11));
        painter.setBrush(colour(kTransportBack));
        painter.drawPolygon(QPolygon({QPoint(76, mid - 6), QPoint(64, mid), QPoint(76, mid + 6)}));
        painter.setBrush(colour(kTransportPaused));
        painter.drawRect(QRect(109, mid - 6, 4, 13));
        painter.drawRect(QRect(117, mid - 6, 4, 13));
        painter.setBrush(colour(kTransportForward));
        painter.drawPolygon(QPolygon({QPoint(154, mid - 6), QPoint(166, mid), QPoint(154, mid + 6)}));
        return;
    }
    case kRowToday:
        painter.fillRect(rect, palette.color(QPalette::Button));
        painter.setPen(palette.color(QPalette::Highlight));
        painter.setFont(CalendarFont(11));
        painter.drawText(rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         Present().Format());
        return;
    default:
        break;
    }
    // Keeps any other index from reaching the m_Days lookup below.
    if (index < kRowFirstWeek || index > kRowLastWeek)
        return;
    painter.fillRect(rect, palette.color(QPalette::Base));
    painter.setFont(CalendarFont(11));
    const int row = index - kRowFirstWeek;
    const QString pad(3, kNoBreakSpace);
    for (int c = 0; c < 7; ++c) {
        const QString& day = m_Days[std::size_t(row * 7 + c)];
        if (day.isEmpty())
            continue;
        painter.setPen(m_Marked == QPoint(c, row) ? QColor(255, 0, 0) : QColor(0x80, 0x80, 0x80));
        painter.drawText(QRect(rect.left() + c * width, rect.top(), width, rect.height()), flags, pad + day + pad);
    }
}
