// The time bar on its own, driven by messages, clicks and timer ticks: its month grid, the
// calendar-true steps, the transport buttons, the clock, the mode menu and the notices it sends
// its owner.
#include "app/TimeBar.h"
#include "app/TimeBarIds.h"
#include "app/TimeBarKalender.h"
#include "input/EditDate.h"
#include "input/EditTime.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "platform/core/Clock.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/WinApp.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <QLineEdit>
#include <QTest>
#include <QMenu>
#include <QMouseEvent>

using namespace timebar;

namespace {

COleDateTime At(int y, int mo, int d, int h = 0, int mi = 0)
{
    return COleDateTime(y, mo, d, h, mi, 0);
}

std::string Text(const COleDateTime& m)
{
    return m.GetStatus() == COleDateTime::valid ? m.FormatIso().toStdString() : std::string("invalid");
}

// The centre of a day cell or of a point in a row of the calendar.
QPoint Cell(int column, int week)
{
    return QPoint(column * (kBarWidth / 7) + 5, (kRowFirstWeek + week) * kItemHeight + 5);
}
QPoint InRow(int row, int x)
{
    return QPoint(x, row * kItemHeight + 5);
}
constexpr int kStopX = 30, kBackX = 70, kPauseX = 115, kForwardX = 160;

class TimeBarTest : public ::testing::Test
{
protected:
    TimeBarTest()
    {
        ResetSettingsGlobals();
        CIO().SaveRunOptions();  // a calendar starts in the stored unit: days
        owner.Create(nullptr, 0, QRect(0, 0, 50, 50), true);
        owner.MapMessage(WM_ORV_CHANGED, [this](WPARAM sender, LPARAM code) {
            notices.push_back({sender, code});
            return LRESULT(0);
        });
        EXPECT_EQ(bar.CreateBar(&owner), 1);
        bar.ShowWindow(SW_SHOW);
        bar.SetStartMoment(start);
        bar.SetDateTime(start);
        bar.OnChange(bar.GetCalendar()->GetSafeHwnd(), 0);  // the current moment from the controls
        notices.clear();
    }
    ~TimeBarTest() override { bar.DestroyWindow(); }

    CUserKalender& Calendar() { return *bar.GetCalendar(); }
    int NoticesFromBar() const
    {
        int count = 0;
        for (const auto& [sender, code] : notices)
            count += sender == bar.GetSafeHwnd() && code == 0;
        return int(notices.size()) == count ? count : -1;
    }

    CWinApp app{QStringLiteral("Orvanta50esp")};
    CWnd owner;
    CUserTimer bar;
    std::vector<std::pair<WPARAM, LPARAM>> notices;
    const COleDateTime start = At(2024, 1, 31, 10, 30);
};

}  // namespace

TEST(TimeBarMonth, GridStartsOnTheMonthsWeekdayAndMarksTheDay)
{
    struct Row
    {
        COleDateTime moment;
        int filled;      // cells up to the last day
        int firstCell;   // cell of day 1
        QPoint marked;
    };
    const Row rows[] = {
        {At(2025, 3, 20), 37, 6, QPoint(4, 3)},    // 31 days starting on Saturday: six rows
        {At(2015, 2, 28), 28, 0, QPoint(6, 3)},    // common February starting on Sunday: four rows
        {At(2024, 2, 29), 33, 4, QPoint(4, 4)},    // leap February from Thursday
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Text(row.moment));
        CUserKalender calendar(nullptr);
        calendar.BuildMonth(row.moment);
        for (int cell = 0; cell < 49; ++cell) {
            const QString text = calendar.GetCell(cell % 7, cell / 7);
            if (cell < row.firstCell || cell >= row.filled)
                EXPECT_TRUE(text.isEmpty()) << cell;
            else
                EXPECT_EQ(text, QString::number(cell - row.firstCell + 1)) << cell;
        }
        EXPECT_EQ(calendar.GetMarkedCell(), row.marked);
    }
}

// A month is 30 days and a year 365: from 31 January a month lands on 2 March, or 1 March in a
// leap year, never on the last day of February.
TEST(TimeBarSteps, MonthsAndYearsAreFixedRunsOfDaysAndStayInTheBarsYears)
{
    struct Row
    {
        COleDateTime from;
        int mode;
        int count;
        COleDateTime expected;  // invalid: outside the accepted years
    };
    COleDateTime outside;
    outside.SetStatus(COleDateTime::invalid);
    const Row rows[] = {
        {At(2024, 12, 31, 23, 59), kStepMinute, 1, At(2025, 1, 1, 0, 0)},
        {At(2025, 3, 30, 1, 30), kStepHour, 1, At(2025, 3, 30, 2, 30)},  // no daylight-saving gap
        {At(2024, 3, 1, 0, 30), kStepHour, -1, At(2024, 2, 29, 23, 30)},
        {At(2024, 2, 28, 12, 0), kStepDay, 2, At(2024, 3, 1, 12, 0)},
        {At(2023, 1, 31, 10, 30), kStepMonth, 1, At(2023, 3, 2, 10, 30)},
        {At(2024, 1, 31), kStepMonth, 1, At(2024, 3, 1)},
        {At(2024, 2, 28), kStepMonth, 1, At(2024, 3, 29)},
        {At(2024, 3, 31), kStepMonth, -1, At(2024, 3, 1)},
        {At(2024, 1, 31), kStepYear, 1, At(2025, 1, 30)},
        {At(2024, 2, 28), kStepYear, 1, At(2025, 2, 27)},
        {At(2024, 2, 28), kStepYear, -1, At(2023, 2, 28)},
        {At(4500, 12, 31, 23, 59), kStepMinute, 1, outside},
        {At(100, 1, 1), kStepDay, -1, outside},
        {At(2024, 5, 5, 5, 5), kStepClock, 1, At(2024, 5, 5, 5, 5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Text(row.from) + " mode " + std::to_string(row.mode));
        const COleDateTime got = CUserKalender::StepMoment(row.from, row.mode, row.count);
        EXPECT_EQ(Text(got), Text(row.expected));
    }
}

TEST_F(TimeBarTest, ClickOnADayMovesTheDateAndTellsTheOwner)
{
    // The widest date shows whole beside the date edit's spin button.
    QLineEdit* date = bar.GetDateEdit()->GetLineEdit();
    const QMargins margins = date->textMargins();
    EXPECT_LE(date->fontMetrics().horizontalAdvance(QStringLiteral("28/08/2000")) + margins.left() + margins.right() + 6,
              date->width());

    Calendar().OnLButtonDown(0, Cell(4, 2));  // January 2024 starts on Monday: Thursday 18
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2024, 1, 18, 10, 30)));
    EXPECT_EQ(Calendar().GetMarkedCell(), QPoint(4, 2));
    EXPECT_EQ(NoticesFromBar(), 1);

    Calendar().OnLButtonDown(0, Cell(0, 0));  // before the 1st
    Calendar().OnLButtonDown(0, Cell(6, 5));  // after the 31st
    EXPECT_EQ(NoticesFromBar(), 1);
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2024, 1, 18, 10, 30)));
}

TEST_F(TimeBarTest, MonthStepsAddThirtyDaysAndStopReturnsToTheStart)
{
    Calendar().OnStepMode(kStepMonth);
    EXPECT_EQ(g_RunOptions, kStepMonth);
    Calendar().OnLButtonDown(0, InRow(kRowTransport, kForwardX));
    EXPECT_EQ(Calendar().GetTransportState(), kTransportForward);
    EXPECT_TRUE(Calendar().IsTimerRunning(TIMER_FORWARD));
    const COleDateTime expected[] = {At(2024, 3, 1, 10, 30), At(2024, 3, 31, 10, 30), At(2024, 4, 30, 10, 30)};
    for (const COleDateTime& moment : expected) {
        Calendar().OnTimer(TIMER_FORWARD);
        EXPECT_EQ(Text(bar.GetDateTime()), Text(moment));
    }
    EXPECT_EQ(NoticesFromBar(), 3);

    Calendar().OnLButtonDown(0, InRow(kRowTransport, kStopX));
    EXPECT_EQ(Calendar().GetTransportState(), kTransportStopped);
    EXPECT_FALSE(Calendar().IsTimerRunning(TIMER_FORWARD));
    EXPECT_FALSE(Calendar().IsRunning());
    EXPECT_EQ(Text(bar.GetDateTime()), Text(start));
    EXPECT_EQ(NoticesFromBar(), 4);
}

TEST_F(TimeBarTest, MinuteAndHourStepsMoveTheTimeWithoutDrift)
{
    Calendar().OnStepMode(kStepMinute);
    Calendar().OnLButtonDown(0, InRow(kRowTransport, kBackX));
    EXPECT_EQ(Calendar().GetTransportState(), kTransportBack);
    for (int i = 0; i < 24 * 60; ++i)
        Calendar().OnTimer(TIMER_BACK);
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2024, 1, 30, 10, 30)));
    EXPECT_EQ(bar.GetTimeEdit()->GetHour(), 10);
    EXPECT_EQ(bar.GetTimeEdit()->GetMinute(), 30);

    Calendar().OnStepMode(kStepHour);  // a new unit steps on from where the bar stands
    Calendar().OnTimer(TIMER_BACK);
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2024, 1, 30, 9, 30)));
    EXPECT_EQ(NoticesFromBar(), 24 * 60 + 1);
}

TEST_F(TimeBarTest, PauseActsOnlyOnceStepsRan)
{
    Calendar().OnLButtonDown(0, InRow(kRowTransport, kForwardX));
    Calendar().OnLButtonDown(0, InRow(kRowTransport, kPauseX));
    EXPECT_EQ(Calendar().GetTransportState(), kTransportForward);
    EXPECT_TRUE(Calendar().IsTimerRunning(TIMER_FORWARD));

    Calendar().OnTimer(TIMER_FORWARD);
    Calendar().OnLButtonDown(0, InRow(kRowTransport, kPauseX));
    EXPECT_EQ(Calendar().GetTransportState(), kTransportPaused);
    EXPECT_FALSE(Calendar().IsTimerRunning(TIMER_FORWARD));
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2024, 2, 1, 10, 30)));
}

TEST_F(TimeBarTest, ClockAnnouncesEachNewMinuteOnly)
{
    QDateTime now(QDate(2025, 6, 1), QTime(12, 0, 5));
    const ScopedClock clock([&] { return now; });
    Calendar().OnClock();
    EXPECT_EQ(Calendar().GetStepMode(), kStepClock);
    EXPECT_TRUE(Calendar().IsTimerRunning(TIMER_CLOCK));
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2025, 6, 1, 12, 0)));
    EXPECT_EQ(NoticesFromBar(), 1);

    now = now.addSecs(40);
    Calendar().OnTimer(TIMER_CLOCK);
    EXPECT_EQ(NoticesFromBar(), 1);
    now = now.addSecs(20);
    Calendar().OnTimer(TIMER_CLOCK);
    EXPECT_EQ(NoticesFromBar(), 2);
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2025, 6, 1, 12, 1)));
    EXPECT_EQ(Calendar().GetStepMode(), kStepClock);

    // A click ends the clock; the buttons then step by days again.
    Calendar().OnLButtonDown(0, InRow(kRowTransport, kForwardX));
    EXPECT_FALSE(Calendar().IsTimerRunning(TIMER_CLOCK));
    EXPECT_EQ(Calendar().GetStepMode(), kStepDay);
    Calendar().OnTimer(TIMER_FORWARD);
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2025, 6, 2, 12, 1)));
}

// The calendar's notices give the day; the chart keeps its hour and minute, unless the unit is
// the time itself.
TEST_F(TimeBarTest, TodayEndsSteppingAndKeepsTheChartsTime)
{
    const ScopedClock clock(QDateTime(QDate(2025, 6, 1), QTime(8, 45)));
    Calendar().OnLButtonDown(0, InRow(kRowTransport, kForwardX));
    Calendar().OnLButtonDown(0, InRow(kRowToday, 40));
    EXPECT_FALSE(Calendar().IsTimerRunning(TIMER_FORWARD));
    EXPECT_EQ(Calendar().GetTransportState(), kTransportStopped);
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2025, 6, 1, 10, 30)));
    EXPECT_EQ(NoticesFromBar(), 1);

    // A time typed into the time edit is the chart's time for the next step of days.
    bar.GetTimeEdit()->SetTime(At(2025, 6, 1, 17, 5));
    Calendar().OnLButtonDown(0, InRow(kRowTransport, kForwardX));
    Calendar().OnTimer(TIMER_FORWARD);
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2025, 6, 2, 17, 5)));
    Calendar().OnStepMode(kStepHour);
    Calendar().OnTimer(TIMER_FORWARD);
    EXPECT_EQ(Text(bar.GetDateTime()), Text(At(2025, 6, 2, 18, 5)));
}

TEST_F(TimeBarTest, HiddenBarStopsItsTimersAndFallsBackToDays)
{
    Calendar().OnStepMode(kStepYear);
    Calendar().OnLButtonDown(0, InRow(kRowTransport, kForwardX));
    bar.ShowWindow(SW_HIDE);
    Calendar().OnTimer(TIMER_FORWARD);
    EXPECT_FALSE(Calendar().IsTimerRunning(TIMER_FORWARD));
    EXPECT_EQ(Calendar().GetTransportState(), kTransportNone);
    EXPECT_EQ(Calendar().GetStepMode(), kStepDay);
    g_RunOptions = -1;
    CIO().LoadRunOptions();
    EXPECT_EQ(g_RunOptions, kStepDay);
    EXPECT_EQ(Text(bar.GetDateTime()), Text(start));
    EXPECT_TRUE(notices.empty());
}

TEST_F(TimeBarTest, EditsTellTheBarAndForeignSendersAreIgnored)
{
    // A step of the date edit (Down on the day) tells the bar, which shows the date in the calendar.
    const int dayCaret = CDateTime::IsMonthFirst() ? 3 : 0;  // Down moves it one on, into the day
    bar.GetDateEdit()->SetSel(dayCaret, dayCaret);
    QTest::keyClick(bar.GetDateEdit()->GetLineEdit(), Qt::Key_Down);
    EXPECT_EQ(Text(Calendar().GetDate()), Text(At(2024, 1, 30, 10, 30)));
    EXPECT_EQ(NoticesFromBar(), 1);
    // Setting the moment from the program announces nothing.
    bar.SetDateTime(At(2000, 5, 5, 5, 5));
    EXPECT_EQ(NoticesFromBar(), 1);
    // A code without a window, or an unknown sender, is ignored.
    bar.SendMessage(WM_ORV_CHANGED, 77, 1);
    bar.SendMessage(WM_ORV_CHANGED, owner.GetSafeHwnd(), 0);
    EXPECT_EQ(NoticesFromBar(), 1);
}

TEST_F(TimeBarTest, ModeMenuOpensOnTheLabelUnderTheMouseWithTheModeChecked)
{
    QString checked;
    ScriptedModal modal;
    modal.Then([&](const ModalRequest& request) {
        if (auto* menu = qobject_cast<QMenu*>(request.object))
            for (QAction* action : menu->actions())
                if (action->isChecked())
                    checked = action->text();
        return ModalAnswer::Choose(QStringLiteral("Adelantar 1 hora"));
    });
    QWidget* list = Calendar().GetWidget();
    const QPoint below(40, 30), label(40, 10);
    Calendar().OnMouseMove(0, below);  // below the label: no menu
    QTest::mousePress(list, Qt::RightButton, {}, below);
    Calendar().OnMouseMove(0, label);
    EXPECT_TRUE(Calendar().IsRightClickAllowed());
    QTest::mousePress(list, Qt::RightButton, {}, label);
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_EQ(checked, QStringLiteral("Adelantar 1 día"));
    EXPECT_EQ(Calendar().GetStepMode(), kStepHour);
    // The menu opens at the click, on the floating bar far from the screen's corner.
    const QPoint at = modal.Asked()[0].position;
    EXPECT_EQ(at, list->mapToGlobal(label));
    EXPECT_TRUE(bar.GetWidget()->frameGeometry().contains(at)) << at.x() << "," << at.y();

    // The screen point is the one the system gives for the click, even where the bar's window
    // place is stale (a floating bar the window manager moved): nothing is mapped from a window.
    modal.Then(ModalAnswer());
    const QPoint clicked = list->mapToGlobal(label) + QPoint(600, 250);
    QMouseEvent press(QEvent::MouseButtonPress, label, clicked, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    ASSERT_EQ(modal.Asked().size(), 2u);
    EXPECT_EQ(modal.Asked()[1].position, clicked);
}

TEST_F(TimeBarTest, TipsNameTheButtonsAndDays)
{
    struct Row
    {
        QPoint at;
        QString tip;
    };
    const Row rows[] = {
        {InRow(kRowTransport, 25), QStringLiteral("Detener")},
        {InRow(kRowTransport, 60), QString::fromUtf8("Atrás")},
        {InRow(kRowTransport, 115), QStringLiteral("Pausa")},
        {InRow(kRowTransport, 160), QStringLiteral("Adelante")},
        {Cell(4, 2), At(2024, 1, 18).Format(VAR_DATEVALUEONLY)},
    };
    for (const Row& row : rows) {
        Calendar().OnMouseMove(0, row.at);
        EXPECT_EQ(Calendar().GetTipTextAt(row.at), row.tip);
    }
}

TEST_F(TimeBarTest, StripBelowTheCalendarIsARaisedFrame)
{
    const QImage image = bar.GetContent()->grab().toImage();
    ASSERT_EQ(image.height(), kCalendarBottom + kFrameBandHeight);
    const QRgb light = qRgb(255, 255, 255), shadow = qRgb(128, 128, 128);
    const int right = image.width() - 1, bottom = image.height() - 1, middle = image.width() / 2;
    EXPECT_EQ(image.pixel(middle, kCalendarBottom), light);
    EXPECT_EQ(image.pixel(0, kCalendarBottom + 1), light);
    EXPECT_EQ(image.pixel(middle, bottom), shadow);
    EXPECT_EQ(image.pixel(right, kCalendarBottom + 1), shadow);
}
