// The time bar in the running program: its notice 7000 moves the active chart to the bar's
// moment by chart kind, and nothing else reaches the chart.
#include "RunningApp.h"

#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/TimeBarIds.h"
#include "app/TimeBarKalender.h"
#include "model/KVObjects.h"
#include "model/KVPremier.h"
#include "model/KVPrognose.h"
#include "platform/gui/FrameworkIds.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

namespace {

std::string Text(const COleDateTime& m)
{
    return m.FormatIso().toStdString();
}

class TimeBarShell : public RunningAppFixture
{
protected:
    void SetUp() override
    {
        const QString chart = ChartFolder() + QStringLiteral("Lopez, Ana.kvd");
        ASSERT_TRUE(WriteChart(chart, QStringLiteral("López, Ana"), 4242));
        StartApp({chart});
        ASSERT_TRUE(m_started);
        ASSERT_NE(Doc(), nullptr);
        ASSERT_TRUE(ChartShell().OpenTimeBar());
        ASSERT_TRUE(Bar().IsWindowVisible());
    }

    CUserTimer& Bar() const { return Frame()->m_wndTimeBar; }
    CKVPersonInfo& Native() const { return *Doc()->GetObjects()->GetPersonInfo(); }
    void Announce(const COleDateTime& moment)
    {
        Bar().SetDateTime(moment);
        Frame()->SendMessage(WM_ORV_CHANGED, Bar().GetSafeHwnd(), 0);
    }

};

}  // namespace

TEST_F(TimeBarShell, NatalChartTakesTheBarsMomentOnlyFromTheBar)
{
    const COleDateTime moment(1981, 4, 16, 11, 45, 0);
    Bar().SetDateTime(moment);
    // Another sender, or a code, changes nothing.
    Frame()->SendMessage(WM_ORV_CHANGED, Bar().GetSafeHwnd(), 1);
    Frame()->SendMessage(WM_ORV_CHANGED, Frame()->GetSafeHwnd(), 0);
    EXPECT_EQ(Text(Native().GetActiveTimePlace()->GetDateTime()), Text(COleDateTime(1980, 3, 15, 10, 30, 0)));

    // The natal chart is cast for the bar's moment.
    Frame()->SendMessage(WM_ORV_CHANGED, Bar().GetSafeHwnd(), 0);
    EXPECT_EQ(Text(Native().GetActiveTimePlace()->GetDateTime()), Text(moment));
    EXPECT_FALSE(Doc()->GetObjects()->IsCalculationFailed());
    EXPECT_EQ(Text(Bar().GetDateTime()), Text(moment));
}

TEST_F(TimeBarShell, ClickedDayReachesTheChart)
{
    Bar().SetDateTime(COleDateTime(1980, 3, 15, 10, 30, 0));
    Bar().SendMessage(WM_ORV_CHANGED, Bar().GetCalendar()->GetSafeHwnd(), 0);
    // March 1980 starts on Saturday: the 20th is Thursday of the fourth week.
    Bar().GetCalendar()->OnLButtonDown(0, QPoint(4 * (timebar::kBarWidth / 7) + 5,
                                                 (timebar::kRowFirstWeek + 3) * timebar::kItemHeight + 5));
    EXPECT_EQ(Text(Native().GetActiveTimePlace()->GetDateTime()), Text(COleDateTime(1980, 3, 20, 10, 30, 0)));
}

TEST_F(TimeBarShell, TransitPeriodKeepsTheBarInsideThePeriod)
{
    ASSERT_TRUE(Frame()->SendCommand(32707));
    Settle();
    const auto* forecast = dynamic_cast<const CKVPrognose*>(Doc()->GetObjects()->GetCalc());
    ASSERT_NE(forecast, nullptr);
    const COleDateTime end = forecast->GetPeriodEnd();
    // A chart file stores no second place; the first recalculation would take the present's.
    Native().GetSecondTimePlace().SetPlaceName(QStringLiteral("Madrid"));
    const COleDateTime before = Native().GetSecondTimePlace().GetDateTime();

    Announce(end + COleDateTimeSpan(3.0));
    EXPECT_EQ(Text(Bar().GetDateTime()), Text(COleDateTime(end.GetYear(), end.GetMonth(), end.GetDay(), end.GetHour(), end.GetMinute(), 0)));
    EXPECT_EQ(Text(Native().GetSecondTimePlace().GetDateTime()), Text(before));

    const COleDateTime inside = forecast->GetPeriodStart() + COleDateTimeSpan(1.0);
    const COleDateTime expected(inside.GetYear(), inside.GetMonth(), inside.GetDay(), inside.GetHour(), inside.GetMinute(), 0);
    Announce(expected);
    EXPECT_EQ(Text(Native().GetSecondTimePlace().GetDateTime()), Text(expected));
}

// Past the year list the directions show its last year, and the toolbar and the header say so.
TEST_F(TimeBarShell, SolarArcPastTheListShowsItsLastYearAndSaysSo)
{
    ASSERT_TRUE(Frame()->SendCommand(32711));
    Settle();
    const COleDateTime late(2100, 6, 1, 12, 0, 0);  // 120 years after the birth year
    Announce(late);
    EXPECT_EQ(Text(Native().GetSecondTimePlace().GetDateTime()), Text(late));
    const auto* last = dynamic_cast<const CKVPremier*>(Doc()->GetObjects()->GetCalc());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_Age, 119);
    auto* years = Frame()->m_wndChartBar.GetDlgItemAs<QComboBox>(IDC_CHART_COMBO_1);
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->currentText(), QStringLiteral("2099 (último de la lista)"));
    EXPECT_TRUE(Doc()->GetChartHeaderText().endsWith(QStringLiteral("\nAño mostrado: 2099 (último de la lista)")))
        << Doc()->GetChartHeaderText().toStdString();

    Announce(COleDateTime(2030, 6, 1, 12, 0, 0));
    const auto* after = dynamic_cast<const CKVPremier*>(Doc()->GetObjects()->GetCalc());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->m_Age, 50);
    EXPECT_EQ(Text(Bar().GetDateTime()), Text(COleDateTime(2030, 6, 1, 12, 0, 0)));
    EXPECT_EQ(years->currentText(), QStringLiteral("2030"));
}

TEST_F(TimeBarShell, LeavingTheChartWindowsClosesTheBar)
{
    EXPECT_TRUE(ChartShell().TimeBarExists());
    m_app->CloseAllDocuments();
    Frame()->PostMessage(WM_ORV_PROGRESS_STEP);  // the frame looks at the active window per message
    Settle();
    EXPECT_FALSE(ChartShell().TimeBarExists());
}
