/*
 * Casts the solar and lunar return charts of one person and measures the moments found against the
 * crossing functions of the Swiss Ephemeris. The fixture supplies the two conversions this needs:
 * the natal longitude that is aimed at, and the Julian day of a return given on the residence's
 * clock. Each test pins the clock and asks the model for chart 1 or 2, then reads the list, the
 * selected index and the second-moment record, which the calculation overwrites with the selected
 * return. The last test switches the ephemeris folder through a static setter and must put it back
 * for tests that run later.
 */
#include "ChartFixture.h"
#include "support/FakeServices.h"

#include "model/KVLunar.h"
#include "model/KVSolar.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <swephexp.h>

#include <cstdio>

using namespace fixture;

namespace {

// Born in Paris 1950, living in Berlin.
class ReturnsTest : public ChartTest {
protected:
    // The birth record holds Paris and the residence Berlin, so a test can tell which of the two
    // records a value was taken from.
    void SetUp() override
    {
        ChartTest::SetUp();
        Cast(kCharts[0]);
        SetRecord(model->GetPersonInfo()->GetCurrentTimePlace(), kCharts[4]);
    }
    // A reference into the model's own record: tests write the wanted year through it and read the
    // selected return from it afterwards.
    CKVTimePlace& Second() { return model->GetPersonInfo()->GetSecondTimePlace(); }
    // The natal longitude truncated to whole arc seconds, as the searches aim at it.
    double NatalTarget(int body)
    {
        // A separate calculator gives the natal position, so the target does not depend on the
        // chart under test.
        CKosmosEx k;
        const CKVTimePlace& birth = model->GetPersonInfo()->GetBirthTimePlace();
        const COleDateTime t = birth.GetDateTime();
        k.SetDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
        k.SetTimeZone(birth.GetZoneHours(1));
        k.Calculate();
        // The cast drops the fraction of an arc second: 112.34567 degrees are 404444.412 seconds,
        // kept as 404444, or 112.345556 degrees. Without it the comparison would aim up to one
        // second further on, which takes the Sun about 24 seconds of time and the Moon about 2.
        return double(static_cast<long long>(k.GetPlanetValue(body, 1, 0, kCalcFlagsWithSpeed) * 3600.0)) / 3600.0;
    }
    // Universal time of a local moment of the residence, as a Julian day.
    double JulianDayUT(const COleDateTime& t)
    {
        // The hour may leave the range 0 to 24, and the date needs no carry because swe_julday
        // adds hour / 24 to the day. At 00:30 in a zone one hour east it is -0.5, which is 23:30
        // of the day before.
        const double hour = t.GetHour() + t.GetMinute() / 60.0 + t.GetSecond() / 3600.0
            - model->GetPersonInfo()->GetCurrentTimePlace().GetZoneHours(1);
        return swe_julday(t.GetYear(), t.GetMonth(), t.GetDay(), hour, SE_GREG_CAL);
    }
};

TEST_F(ReturnsTest, SolarListProgressSelectionAndChart)
{
    struct Case {
        QDateTime now;
        int selected;   // 1950 + selected is the year of the return shown
    };
    // The 2000 return falls in mid-July; before it the 1999 return applies.
    const Case cases[] = {
        {QDateTime(QDate(2000, 3, 1), QTime(12, 0)), 49},
        {QDateTime(QDate(2000, 12, 1), QTime(12, 0)), 50},
        {QDateTime(QDate(1940, 1, 1), QTime(12, 0)), 0},    // before the first return
        {QDateTime(QDate(2200, 1, 1), QTime(12, 0)), 119},  // after the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        ScopedClock clock(c.now);
        RecordingServices services;
        // The second moment is set to the same time as the clock, so the expected index holds
        // whichever of the two the selection goes by.
        Second().SetDateTime(COleDateTime::FromQDateTime(c.now));
        ASSERT_EQ(model->ShowChart(1), 1);
        auto& solar = *static_cast<CKVSolar*>(model->GetCalc());
        // The size is asserted because the selected index is used on the list below. Index 0 is
        // the birth year, so index 119 is 2069.
        ASSERT_EQ(solar.GetReturns().size(), 120u);
        EXPECT_EQ(solar.GetReturns().front().GetYear(), 1950);
        EXPECT_EQ(solar.GetReturns().back().GetYear(), 2069);
        // The full order is wait, the range, 120 steps, the range and position reset to 0, and
        // unwait; a step too few or a reset left out fails the comparison.
        QStringList expected{QStringLiteral("range 0 120")};
        for (int i = 0; i < 120; ++i)
            expected << QStringLiteral("step");
        expected << QStringLiteral("range 0 0") << QStringLiteral("pos 0");
        expected.prepend(QStringLiteral("wait"));
        expected << QStringLiteral("unwait");
        EXPECT_EQ(services.calls, expected);
        ASSERT_EQ(solar.GetSelectedIndex(), c.selected);
        EXPECT_EQ(Second().GetDateTime(), solar.GetReturns()[size_t(c.selected)]);
        EXPECT_TRUE(model->GetPersonInfo()->IsSecondMomentActive());
        // The chart is cast for the return: its Sun stands on the natal Sun.
        const double sun = solar.GetPlanet(0)->m_Longitude + solar.GetHouses()->m_Ascendant;
        EXPECT_NEAR(Gap(sun, NatalTarget(0)), 0, 10.0 / 3600);
        EXPECT_EQ(model->IsCalculationFailed(), 0);

        // The same year and house system: nothing is searched again.
        services.calls.clear();
        solar.Calculate();
        EXPECT_TRUE(services.calls.isEmpty());
        model->SetHouseSystem('R');
        EXPECT_EQ(solar.NeedsRecalculation(), 1);
        // Restores the house system so that the next case starts from the same one.
        model->SetHouseSystem('P');
    }
}

TEST_F(ReturnsTest, SolarReturnsMeetTheLibrarysCrossings)
{
    ScopedClock clock(QDateTime(QDate(2000, 3, 1), QTime(12, 0)));
    ASSERT_EQ(model->ShowChart(1), 1);
    const auto& returns = static_cast<CKVSolar*>(model->GetCalc())->GetReturns();
    ASSERT_EQ(returns.size(), 120u);
    const double target = NatalTarget(0);
    double largest = 0;
    char serr[256] = "";
    for (const COleDateTime& r : returns) {
        const double jd = JulianDayUT(r);
        // The library returns the first crossing after its start, so starting five days early
        // finds the one beside this return. If that crossing lay earlier still, the next would be
        // a year off and break the limit below. An error is reported as a value before the start,
        // which the assertion catches.
        const double exact = swe_solcross_ut(target, jd - 5, SEFLG_SWIEPH | SEFLG_SPEED, serr);
        ASSERT_GT(exact, jd - 5) << serr;
        largest = std::max(largest, std::fabs(jd - exact) * 1440);
    }
    std::printf("largest solar return difference: %.3f minutes\n", largest);
    EXPECT_LE(largest, 1.5);
}

TEST_F(ReturnsTest, LunarListsStartInDecemberInJanuaryAndMeetTheLibrarysCrossings)
{
    struct Case {
        QDate today;
        int year;           // of the second moment
        int firstMonth;     // of the first return in the list
        int firstYear;
    };
    const Case cases[] = {
        {QDate(2001, 1, 20), 2001, 12, 2000},
        {QDate(2001, 2, 20), 2001, 1, 2001},
        {QDate(2001, 2, 20), 2030, 1, 2030},   // a year to come: the first return is shown
    };
    const double target = NatalTarget(1);
    double largest = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        ScopedClock clock(QDateTime(c.today, QTime(12, 0)));
        RecordingServices services;
        // Kind 0 between the cases makes each ShowChart(2) a change of kind, not a repeat of the
        // last one.
        model->SetChartKind(0);
        Second().SetDateTime(COleDateTime(c.year, 6, 1, 12, 0, 0));
        ASSERT_EQ(model->ShowChart(2), 1);
        auto& lunar = *static_cast<CKVLunar*>(model->GetCalc());
        const auto& returns = lunar.GetReturns();
        ASSERT_GE(returns.size(), 12u);
        EXPECT_EQ(returns.front().GetMonth(), c.firstMonth);
        EXPECT_EQ(returns.front().GetYear(), c.firstYear);
        EXPECT_EQ(returns.back().GetYear(), c.year);
        // Unlike the solar list, the lunar list reports no range and no steps.
        EXPECT_EQ(services.calls, (QStringList{QStringLiteral("wait"), QStringLiteral("unwait")}));
        const int expected = c.year == 2030 ? 0 : SelectCurrentReturn(returns, COleDateTime::GetCurrentTime());
        EXPECT_EQ(lunar.GetSelectedIndex(), expected);
        EXPECT_EQ(Second().GetDateTime(), returns[size_t(expected)]);
        char serr[256] = "";
        for (size_t i = 0; i < returns.size(); ++i) {
            if (i > 0) {
                // The Moon returns after about 27.3 days, so a gap under 25 days would mean a
                // crossing listed twice.
                EXPECT_GT(returns[i] - returns[i - 1], COleDateTimeSpan(25.0));
            }
            const double jd = JulianDayUT(returns[i]);
            const double exact = swe_mooncross_ut(target, jd - 1, SEFLG_SWIEPH | SEFLG_SPEED, serr);
            largest = std::max(largest, std::fabs(jd - exact) * 1440);
        }
        // An index beyond either end shows the nearer end.
        lunar.SelectReturn(99);
        EXPECT_EQ(lunar.GetSelectedIndex(), int(returns.size()) - 1);
        lunar.SelectReturn(-1);
        EXPECT_EQ(lunar.GetSelectedIndex(), 0);
        // Selecting also writes the return into the second moment, not just the index.
        EXPECT_EQ(Second().GetDateTime(), returns.front());
    }
    // Every return of a century of years.
    auto& lunar = *static_cast<CKVLunar*>(model->GetCalc());
    char serr[256] = "";
    // No clock is pinned here, so the checks are ones that hold on whatever day the test runs. A
    // year has room for about 13 returns; 12 is a lower bound.
    for (int year = 1951; year <= 2050; ++year) {
        Second().SetDateTime(COleDateTime(year, 6, 1, 12, 0, 0));
        lunar.BuildReturnList();
        ASSERT_GE(lunar.GetReturns().size(), 12u) << year;
        for (const COleDateTime& r : lunar.GetReturns()) {
            const double jd = JulianDayUT(r);
            largest = std::max(largest, std::fabs(jd - swe_mooncross_ut(target, jd - 1, SEFLG_SWIEPH, serr)) * 1440);
        }
    }
    std::printf("largest lunar return difference: %.3f minutes\n", largest);
    EXPECT_LE(largest, 3.0);
}

TEST_F(ReturnsTest, LeapDayBirthAndMissingEphemeris)
{
    ScopedClock clock(QDateTime(QDate(2001, 2, 20), QTime(12, 0)));
    // Most years of this list have no 29 February, so a date made by changing just the year of
    // birth would be invalid.
    Cast({"leap", 1996, 2, 29, 12, 0, 0, 1, 48.8566, 2.3522, 0});
    ASSERT_EQ(model->ShowChart(1), 1);
    const auto& returns = static_cast<CKVSolar*>(model->GetCalc())->GetReturns();
    ASSERT_EQ(returns.size(), 120u);
    for (const COleDateTime& r : returns)
        EXPECT_EQ(r.GetStatus(), COleDateTime::valid);

    // Without ephemeris files no return exists: the chart fails instead of showing bodies at 0.
    QTemporaryDir empty;
    // The folder is named below a fresh temporary one and is not created, so no files can be found
    // there.
    CKosmosEx::SetEphemerisFolder(empty.path() + QStringLiteral("/missing/"));
    EXPECT_EQ(model->ShowChart(1), 0);
    EXPECT_TRUE(static_cast<CKVSolar*>(model->GetCalc())->GetReturns().empty());
    EXPECT_EQ(static_cast<CKVSolar*>(model->GetCalc())->GetSelectedIndex(), -1);
    // With an empty list there is no nearer end to fall back on; the call must leave the chart
    // marked as failed.
    static_cast<CKVSolar*>(model->GetCalc())->SelectReturn(3);
    EXPECT_EQ(model->IsCalculationFailed(), 1);
    EXPECT_EQ(model->ShowChart(2), 0);
    // The checks since the switch are EXPECT, which do not leave the test on failure, so this line
    // is reached and later tests find their files.
    CKosmosEx::SetEphemerisFolder(QStringLiteral("/usr/share/libswe/ephe/"));
}

} // namespace
