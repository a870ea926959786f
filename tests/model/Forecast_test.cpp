/*
 * Tests the forecast chart that ShowChart builds for kinds 7, 8 and 9: its ephemeris of timed
 * steps, and the house, sign and aspect lists drawn from it. ForecastTest casts a natal chart,
 * Period writes the settings, and ShowChart then fills the ephemeris, which is compared with
 * direct library results and with the series calculation. ForecastListTest replaces that ephemeris
 * with hand-made steps, so that the list builders run on known angles. Recorded progress calls
 * also show when a build took place.
 */
#include "ChartFixture.h"
#include "support/FakeServices.h"
#include "support/ScriptedModal.h"

#include "model/CalcDrivers.h"
#include "model/KVPrognose.h"
#include "platform/core/MessageBoxIds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace fixture;

namespace {

const COleDateTime kJan1(2020, 1, 1, 0, 0, 0);

class ForecastTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        Cast(kCharts[0]);
        // The residence gets the same record as the natal chart, so WheelAngleAt can use the zone
        // and place of kCharts[0] for the moving bodies too.
        CKVTimePlace& residence = model->GetPersonInfo()->GetCurrentTimePlace();
        SetRecord(residence, kCharts[0]);
    }
    void Period(int mode, const COleDateTime& start, double days)
    {
        // Settings only: nothing is calculated until ShowChart runs. A negative number of days
        // gives a period that ends before it starts.
        CKVPrognoseInfo& info = model->GetInfo()->GetPrognoseInfo();
        info.SetMode(mode);
        info.SetStart(start);
        info.SetEnd(start + COleDateTimeSpan(days));
        info.SetDate(start + COleDateTimeSpan(2.5));
    }
    // The cast gives null unless the current calculation is a forecast, so call this only after
    // ShowChart with kind 7, 8 or 9.
    CKVPrognose& Chart() { return *dynamic_cast<CKVPrognose*>(model->GetCalc()); }
    // A body's wheel angle at a local moment of the residence, straight from the library.
    double WheelAngleAt(const COleDateTime& m, int body)
    {
        // Uses its own library object, so the expected value does not pass through the chart's
        // calculation. Only the ascendant comes from the chart: subtracting it turns a zodiac
        // longitude into an angle on the wheel, so the chart must exist first.
        CKosmosEx k;
        k.SetDateTime(m.GetYear(), m.GetMonth(), m.GetDay(), m.GetHour(), m.GetMinute(), m.GetSecond());
        k.SetTimeZone(kCharts[0].zone);
        k.SetLatitude(kCharts[0].latitude);
        k.SetLongitude(kCharts[0].longitude);
        k.Calculate();
        return k.GetPlanetValue(body, 1, 0, 258) - Chart().GetHouses()->m_Ascendant;
    }
};

TEST_F(ForecastTest, PeriodModesChooseTheStepAndTheEphemerisHoldsBothEnds)
{
    // The count includes both ends of the period: 7 days of hourly steps give 7 * 24 + 1 = 169.
    // The step depends on more than the mode: month mode steps hourly over 31 days but daily over
    // 40, and the year row with its bodies switched off steps by 10 days.
    struct Row {
        const char* name;
        int mode;
        COleDateTime start;
        double days;
        bool noBodies;
        double step;   // days
        int count;
        double label;
    } rows[] = {
        {"week", kForecastWeek, kJan1, 7, false, 1.0 / 24, 169, 2.0},
        {"month of 40 days", kForecastMonth, kJan1, 40, false, 1, 41, 4.0},
        {"month of 31 days", kForecastMonth, kJan1, 31, false, 1.0 / 24, 745, 4.0},
        {"year without bodies", kForecastYear, kJan1, 60, true, 10, 7, 3.0},
        {"user period", kForecastUser, kJan1, 45, false, 1, 46, 5.0},
        {"whole days", kForecastWeek, COleDateTime(2020, 1, 1, 18, 0, 0), 0.5, false, 1.0 / 24, 25, 2.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Run again by hand so that each row casts the chart anew before its own period is set.
        SetUp();
        Period(r.mode, r.start, r.days);
        if (r.noBodies)
            for (int b = 0; b < kBodyCount; ++b)
                model->GetInfo()->GetPrognoseInfo().SetFlag(r.mode, b, 0);
        // Has to exist before ShowChart, since the progress calls of the build are what it
        // records.
        RecordingServices services;
        ASSERT_EQ(model->ShowChart(7), 1);
        CKVPrognose& chart = Chart();
        ASSERT_EQ(chart.GetEpheCount(), r.count);
        EXPECT_NEAR(chart.GetStep().GetTotalDays(), r.step, 1e-12);
        EXPECT_DOUBLE_EQ(chart.GetLabelInterval(), r.label);
        // The ephemeris begins at midnight of the start day, whatever the hour in the settings.
        const COleDateTime start(r.start.GetYear(), r.start.GetMonth(), r.start.GetDay(), 0, 0, 0);
        EXPECT_EQ(chart.GetEpheElement(0).moment, start);
        EXPECT_NEAR(chart.GetEpheElement(r.count - 1).moment.m_dt, chart.GetPeriodEnd().m_dt, 1e-9);
        // Both ends fall back to midnight. In the last row 18:00 plus half a day ends at 06:00 the
        // next day: floor(0.5 + 0.75) = 1 whole day, hence 25 hourly steps.
        EXPECT_EQ(chart.GetPeriodEnd().m_dt - chart.GetPeriodStart().m_dt, std::floor(r.days + r.start.m_dt - int(r.start.m_dt)));
        // Progress over whole day numbers, a position per step, then cleared.
        const QStringList range = services.calls.filter(QStringLiteral("range"));
        ASSERT_EQ(range.size(), 2);
        EXPECT_EQ(range[0], QStringLiteral("range %1 %2").arg(int(start.m_dt)).arg(int(chart.GetPeriodEnd().m_dt)));
        EXPECT_EQ(range[1], "range 0 0");
        EXPECT_EQ(services.calls.filter(QStringLiteral("pos")).size(), r.count + 1);
        EXPECT_EQ(services.calls.filter(QStringLiteral("pos")).last(), "pos 0");
        // After a build the chart's moment is the period start.
        CKVPersonInfo& person = *model->GetPersonInfo();
        EXPECT_TRUE(person.IsSecondMomentActive());
        EXPECT_EQ(person.GetSecondTimePlace().GetDateTime(), start);
    }
}

TEST_F(ForecastTest, EphemerisStepsHoldTheLibrarysWheelAnglesOfTheShownBodies)
{
    Period(kForecastMonth, kJan1, 40);
    ASSERT_EQ(model->ShowChart(7), 1);
    CKVPrognose& chart = Chart();
    // The first, a middle and the last of the 41 steps, so an error that grows along the series
    // would show at step 40.
    for (int step : {0, 17, 40}) {
        const CKVPrognose::CKVEpheElement e = chart.GetEpheElement(step);
        for (int b : {0, 5, 9})
            EXPECT_NEAR(Gap(e.longitude[b], WheelAngleAt(e.moment, b)), 0, 1e-6) << step << "/" << b;
    }
    // The Moon is switched off in this mode: it keeps the chart's value at every step.
    EXPECT_EQ(chart.GetEpheElement(3).longitude[1], chart.GetEpheElement(30).longitude[1]);
}

TEST_F(ForecastTest, EphemerisIsRebuiltOnlyWhenTheSettingsChangeOrTheKindIsEntered)
{
    Period(kForecastMonth, kJan1, 40);
    ASSERT_EQ(model->ShowChart(7), 1);
    // Each build ends by clearing the progress range once, so the number of "range 0 0" calls is
    // the number of rebuilds. The recorder lives for one call, which keeps the counts apart.
    auto builds = [&](int kind) {
        RecordingServices services;
        model->ShowChart(kind);
        return services.calls.filter(QStringLiteral("range 0 0")).size();
    };
    // A new moment of the chart alone recalculates without a rebuild.
    const COleDateTime moment(2020, 1, 20, 12, 0, 0);
    model->GetPersonInfo()->GetSecondTimePlace().SetDateTime(moment);
    EXPECT_EQ(builds(7), 0);
    EXPECT_NEAR(Gap(Chart().GetPlanet2(0)->m_Longitude, WheelAngleAt(moment, 0)), 0, 1e-6);
    EXPECT_EQ(Chart().GetEpheCount(), 41);
    // Entering another kind builds once even with unchanged settings; showing the same kind again
    // does not.
    EXPECT_EQ(builds(8), 1);
    EXPECT_EQ(builds(8), 0);
    EXPECT_EQ(builds(9), 1);
    // A later end changes the settings, so the same kind must build again: 50 daily steps plus the
    // first make 51.
    model->GetInfo()->GetPrognoseInfo().SetEnd(kJan1 + COleDateTimeSpan(50.0));
    EXPECT_EQ(builds(9), 1);
    EXPECT_EQ(Chart().GetEpheCount(), 51);
}

TEST_F(ForecastTest, InvertedPeriodIsRefusedWithAMessageAndEmptyLists)
{
    Period(kForecastUser, kJan1, -10);
    {
        ScriptedModal modal;
        modal.Then(IDOK);
        // ShowChart still returns 1 for the refused period; the refusal shows in the single
        // message and the empty ephemeris.
        ASSERT_EQ(model->ShowChart(7), 1);
        ASSERT_EQ(modal.Asked().size(), 1u);
        EXPECT_TRUE(modal.Asked()[0].text.contains(QStringLiteral("anterior")));
    }
    CKVPrognose& chart = Chart();
    EXPECT_EQ(chart.GetEpheCount(), 0);
    // The list builders must cope with an ephemeris that has no steps at all, not even a first
    // one.
    chart.BuildHouseList(1);
    chart.BuildSignList(0);
    chart.BuildAspectList(1);
    EXPECT_TRUE(chart.m_HouseList.empty() && chart.m_SignList.empty() && chart.m_AspectList.empty());
    EXPECT_EQ(model->GetPersonInfo()->GetSecondTimePlace().GetDateTime(), kJan1);
    // Recalculating the same settings does not ask again.
    ScriptedModal quiet;
    EXPECT_EQ(model->ShowChart(7), 1);
}

// Steps computed on several threads, each with its own state of the library, are the steps the
// chart computes one by one on this thread, to the last bit: with the installed files, and with
// a folder holding only the planets' files, where the asteroids fail and the failure must not
// turn into a position on any thread.
TEST_F(ForecastTest, StepsOnSeveralThreadsAreTheChartsStepsBitForBit)
{
    // Removed with its files when the test ends, so the ephemeris folder must not stay pointed at
    // it.
    QTemporaryDir partial;
    for (const char* file : {"sepl_18.se1", "semo_18.se1"})
        ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/libswe/ephe/") + file, partial.filePath(file)));
    for (const QString& folder : {QStringLiteral("/usr/share/libswe/ephe/"), partial.path() + '/'}) {
        SCOPED_TRACE(folder.toStdString());
        SetUp();
        // Set before ShowChart so that the chart's own build already reads from this folder.
        CKosmosEx::SetEphemerisFolder(folder);
        Period(kForecastWeek, kJan1, 3);
        // Every body but a few, so that the bodies taken from the houses are among them.
        for (int b = 0; b < kBodyCount; ++b)
            model->GetInfo()->GetPrognoseInfo().SetFlag(kForecastWeek, b, b % 7 != 3);
        ASSERT_EQ(model->ShowChart(7), 1);
        CKVPrognose& chart = Chart();
        ASSERT_EQ(chart.GetEpheCount(), 73);
        // A copy, so the recalculations below are compared with what ShowChart built and not with
        // the chart's current state.
        std::vector<CKVPrognose::CKVEpheElement> built = chart.m_Ephemeris;

        CKVTimePlace& second = model->GetPersonInfo()->GetSecondTimePlace();
        // Compares the stored bits: == would take 0.0 and -0.0 as equal and would let such a
        // difference between threads pass.
        auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
        // Counted ahead of the visibility check, because a body that fails is hidden and the check
        // would skip it. Failures must occur with the partial folder and must not occur with the
        // full one.
        int failed = 0;
        for (std::size_t k = 0; k < built.size(); ++k) {
            second.SetDateTime(built[k].moment);
            // Calculates the moving bodies for the moment just set and leaves them in GetPlanet2,
            // one step at a time.
            CalcPlanets2(*model, 0, kCalcFlagsWithSpeed);
            for (int b = 0; b < kBodyCount; ++b) {
                // A body the files cannot give is left out of the chart, hidden.
                failed += built[k].longitude[b] == kFailureValue;
                if (!chart.GetPlanet2(b)->IsVisible())
                    continue;
                EXPECT_TRUE(same(built[k].longitude[b], chart.GetPlanet2(b)->m_Longitude)) << k << "/" << b;
                EXPECT_EQ(built[k].retrograde[b], chart.GetPlanet2(b)->m_Retrograde) << k << "/" << b;
            }
        }
        EXPECT_EQ(failed > 0, folder == partial.path() + '/');
        // One thread checks the series calculation itself; three add the split of the steps
        // between threads. Both must match the same built ephemeris.
        for (int threads : {1, 3}) {
            std::vector<MovingStep> steps(built.size());
            CalcPlanets2Series(*model, kCalcFlagsWithSpeed, built.size(),
                               [&](std::size_t k) { second.SetDateTime(built[k].moment); }, steps, threads);
            for (std::size_t k = 0; k < built.size(); ++k) {
                for (int b = 0; b < kBodyCount; ++b) {
                    if (!chart.GetPlanet2(b)->IsVisible())
                        continue;
                    EXPECT_TRUE(same(steps[k].longitude[b], built[k].longitude[b])) << threads << ":" << k << "/" << b;
                    EXPECT_EQ(steps[k].retrograde[b], built[k].retrograde[b]) << threads << ":" << k << "/" << b;
                }
            }
        }
    }
    // The folder is a static setting shared by every chart, so it goes back to the installed files
    // for the tests that follow.
    CKosmosEx::SetEphemerisFolder(QStringLiteral("/usr/share/libswe/ephe/"));
}

// A retrograde sample a day on is a step of an hourly series already: only the steps of the last
// day, whose samples lie past the series' end, ask the library for them.
TEST_F(ForecastTest, SeriesTakesTheRetrogradeSamplesFromItsOwnSteps)
{
    Period(kForecastWeek, kJan1, 3);
    constexpr int kShown = 10;        // Sun to Pluto
    constexpr int kWithFlag = 8;      // all but the Sun and the Moon
    constexpr int kStepsPerDay = 24;
    // Switches off all bodies from 10 up, so that the call count below rests on the ten shown
    // bodies alone.
    for (int b = 0; b < kBodyCount; ++b)
        model->GetInfo()->GetPrognoseInfo().SetFlag(kForecastWeek, b, b < kShown);
    ASSERT_EQ(model->ShowChart(7), 1);
    const std::vector<CKVPrognose::CKVEpheElement> built = Chart().m_Ephemeris;
    ASSERT_EQ(built.size(), 73u);
    CKVTimePlace& second = model->GetPersonInfo()->GetSecondTimePlace();
    // Passed in empty, unlike the presized vector of the threads test; the reads below rely on the
    // call to give it one entry per moment.
    std::vector<MovingStep> steps;
    // The counter runs on across all earlier work, so only the difference around the series call
    // tells its cost.
    const unsigned long long before = CPlanetEx::LibraryCalls();
    CalcPlanets2Series(*model, kCalcFlagsWithSpeed, built.size(),
                       [&](std::size_t k) { second.SetDateTime(built[k].moment); }, steps, 1);
    const unsigned long long calls = CPlanetEx::LibraryCalls() - before;
    // One position per body and step is 73 * 10 = 730. Steps 49 to 72 have no step 24 hours later
    // in the series, so they add 8 * 24 = 192 samples, 922 in all. Asking anew at every step would
    // take 730 + 73 * 8 = 1314.
    EXPECT_LE(calls, built.size() * kShown + kWithFlag * kStepsPerDay);
    // And the flags are the chart's, one retrograde body among them.
    int retrograde = 0;
    for (std::size_t k = 0; k < built.size(); ++k) {
        for (int b = 0; b < kShown; ++b) {
            EXPECT_EQ(steps[k].retrograde[b], built[k].retrograde[b]) << k << "/" << b;
            retrograde += steps[k].retrograde[b];
        }
    }
    // Without a retrograde step the comparison above would also pass if every flag were simply 0.
    EXPECT_GT(retrograde, 0);
}

TEST_F(ForecastTest, ExclusionsBelongToEachChart)
{
    Period(kForecastWeek, kJan1, 7);
    ASSERT_EQ(model->ShowChart(7), 1);
    // A second document alive beside the first: both charts are built before either is asked, so
    // exclusions kept in shared state would make the week chart answer with the year's.
    CKVObjects other;
    SetRecord(other.GetPersonInfo()->GetBirthTimePlace(), kCharts[1]);
    CKVPrognoseInfo& info = other.GetInfo()->GetPrognoseInfo();
    info.SetMode(kForecastYear);
    info.SetStart(kJan1);
    info.SetEnd(kJan1 + COleDateTimeSpan(60.0));
    ASSERT_EQ(other.ShowChart(8), 1);
    // Week: bodies 0-9 on; year: 5-9 on.
    EXPECT_EQ(model->GetCalc()->IsBodyExcluded(1), 0);
    EXPECT_EQ(other.GetCalc()->IsBodyExcluded(1), 1);
    EXPECT_EQ(model->GetCalc()->IsBodyExcluded(34), 1);
    EXPECT_EQ(other.GetCalc()->IsBodyExcluded(7), 0);
    // Kind 9 excludes the sampled bodies whatever the mode's switches say: body 7 was in under
    // kind 8 and is out now.
    ASSERT_EQ(other.ShowChart(9), 1);
    for (int b : {0, 7, 36})
        EXPECT_EQ(other.GetCalc()->IsBodyExcluded(b), 1);
}

// Lists from a hand-made ephemeris over the chart's natal houses and signs.
class ForecastListTest : public ForecastTest {
protected:
    void SetUp() override
    {
        ForecastTest::SetUp();
        Period(kForecastMonth, kJan1, 40);
        ASSERT_EQ(model->ShowChart(7), 1);
        // Leaves one moving and one natal body visible, so any list entry can only come from this
        // pair. ShowChart has to come first, because the planets belong to the chart it creates.
        for (int b = 0; b < kBodyCount; ++b) {
            Chart().GetPlanet2(b)->SetVisible(b == mover);
            Chart().GetPlanet(b)->SetVisible(b == natalBody);
        }
        natal = Chart().GetPlanet(natalBody)->m_Longitude;
    }
    // Steps of the given length, the mover at the given wheel angles, every other body far away.
    void Make(double step, const std::vector<double>& angles, const std::vector<int>& retro = {})
    {
        // Overwrites the chart's ephemeris and also its period and step length, so the three agree
        // when a list is built. At least one angle is needed, since the period end is taken from
        // the last step. Flags missing from retro count as 0.
        CKVPrognose& chart = Chart();
        chart.m_Ephemeris.clear();
        for (std::size_t k = 0; k < angles.size(); ++k) {
            CKVPrognose::CKVEpheElement e;
            e.longitude.fill(kFailureValue);
            e.longitude[mover] = angles[k];
            e.retrograde[mover] = k < retro.size() ? retro[k] : 0;
            e.moment = COleDateTime(kJan1.m_dt + step * double(k));
            chart.m_Ephemeris.push_back(e);
        }
        chart.m_PeriodStart = kJan1;
        chart.m_PeriodEnd = chart.m_Ephemeris.back().moment;
        chart.m_EphemerisStep = COleDateTimeSpan(step);
    }
    // Takes a house index from 0, while the lists number houses from 1: an angle just past Cusp(3)
    // is listed as house 4.
    double Cusp(int house) const { return model->GetCalc()->GetHouse(house)->m_Cusp; }
    // Days since kJan1, the moment of step 0; with a step of one day this is also the step's
    // index.
    static double Day(const COleDateTime& t) { return t.m_dt - kJan1.m_dt; }
    const int mover = 5;
    const int natalBody = 0;
    double natal = 0;
};

TEST_F(ForecastListTest, HouseStaysEndWhereTheNextStepBeginsAndIgnoreTheLastStep)
{
    const double inside = Cusp(3) + 1.0;      // house 4
    const double next = Cusp(4) + 1.0;        // house 5
    // Daily and hourly steps must give the same stays, with times that scale with the step.
    for (double step : {1.0, 1.0 / 24}) {
        SCOPED_TRACE(step);
        Make(step, {inside, inside, inside});
        Chart().BuildHouseList(1);
        ASSERT_EQ(Chart().m_HouseList.size(), 1u);
        EXPECT_EQ(Chart().m_HouseList[0].house, 4);
        // A stay that never ends is closed at the last step: three steps lie at 0, 1 and 2, so it
        // ends at 2 * step.
        EXPECT_NEAR(Day(Chart().m_HouseList[0].to), 2 * step, 1e-9);

        // Two changes, of which only the one at step 2 counts. The return at step 4 opens no stay,
        // and house 5 runs on to the last step.
        Make(step, {inside, inside, next, next, inside});
        RecordingServices services;
        Chart().BuildHouseList(1);
        const auto& list = Chart().m_HouseList;
        ASSERT_EQ(list.size(), 2u);   // the return at the last step is not listed
        EXPECT_EQ(list[0].house, 4);
        EXPECT_NEAR(Day(list[0].from), 0, 1e-9);
        // The old stay ends where the new one begins, whatever the step.
        EXPECT_NEAR(Day(list[0].to), 2 * step, 1e-9);
        EXPECT_EQ(list[1].house, 5);
        EXPECT_EQ(list[1].body, mover);
        EXPECT_NEAR(Day(list[1].from), 2 * step, 1e-9);
        EXPECT_NEAR(Day(list[1].to), 4 * step, 1e-9);
        // Five steps make the range 0 to 4, with a position for each step after the first; range
        // and position are then both cleared.
        EXPECT_EQ(services.calls, (QStringList{"range 0 4", "pos 1", "pos 2", "pos 3", "pos 4", "range 0 0", "pos 0"}));
    }
}

TEST_F(ForecastListTest, ListsSortByDateOrByBody)
{
    // The fixture hides every moving body but the mover, so the second body has to be switched on
    // and given angles by hand.
    Chart().GetPlanet2(2)->SetVisible(1);
    const double a = Cusp(3) + 1.0, b = Cusp(6) + 1.0;
    Make(1.0, {a, b, b, b});
    for (auto& e : Chart().m_Ephemeris)
        e.longitude[2] = b;
    Chart().m_Ephemeris[2].longitude[2] = a;   // body 2 changes house at step 2 and back at 3
    Chart().BuildHouseList(1);
    std::vector<std::pair<double, int>> byDate;
    for (const auto& e : Chart().m_HouseList)
        byDate.emplace_back(Day(e.from), e.body);
    // Argument 1 sorts by start date, with the lower body first on a tie: bodies 2 and 5 both
    // start on day 0. Body 2's return at step 3 is the last step and is not listed.
    EXPECT_EQ(byDate, (std::vector<std::pair<double, int>>{{0, 2}, {0, 5}, {1, 5}, {2, 2}}));
    Chart().BuildHouseList(0);
    std::vector<std::pair<double, int>> byBody;
    for (const auto& e : Chart().m_HouseList)
        byBody.emplace_back(Day(e.from), e.body);
    EXPECT_EQ(byBody, (std::vector<std::pair<double, int>>{{0, 2}, {2, 2}, {0, 5}, {1, 5}}));

    Chart().BuildSignList(1);
    // The daily step lets the start day serve as the step index, so each entry is checked against
    // the angle that opened it.
    for (const auto& e : Chart().m_SignList)
        EXPECT_EQ(e.sign, Chart().GetZodiaks()->SignOfLongitude(Chart().m_Ephemeris[std::size_t(Day(e.from))].longitude[e.body]));
}

TEST_F(ForecastListTest, AspectPeriodsOpenCloseSplitAndEndAtTheLastStep)
{
    // Type 3 is exact at 120° from the natal body; 100° is 20° off and serves as the position
    // without an aspect.
    const double trine = natal + 120.0, far = natal + 100.0;
    struct Row {
        const char* name;
        double step;
        std::vector<double> angles;
        std::vector<int> retro;
        // An aspect seen at steps 1 and 2 and gone at 3 gives {1, 3}: the end is the first step
        // without it. A change of the retrograde flag closes one period and opens the next at the
        // same step.
        std::vector<std::pair<double, double>> periods;   // from, to in steps
    } rows[] = {
        {"present throughout", 1.0, {trine, trine, trine, trine}, {}, {{0, 3}}},
        {"present throughout hourly", 1.0 / 24, {trine, trine, trine, trine}, {}, {{0, 3}}},
        {"only at the last step", 1.0, {far, far, far, trine}, {}, {}},
        {"closes a step after it was last seen", 1.0, {far, trine, trine, far, far}, {}, {{1, 3}}},
        {"split by the retrograde flag", 1.0, {trine, trine, trine, trine}, {0, 0, 1, 1}, {{0, 2}, {2, 3}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.step, r.angles, r.retro);
        Chart().BuildAspectList(1);
        const auto& list = Chart().m_AspectList;
        ASSERT_EQ(list.size(), r.periods.size());
        for (std::size_t p = 0; p < list.size(); ++p) {
            EXPECT_EQ(list[p].type, 3);
            EXPECT_EQ(list[p].transitBody, mover);
            EXPECT_EQ(list[p].natalBody, natalBody);
            // Periods are given in steps, so the hourly row expects its end at 3 / 24 of a day.
            EXPECT_NEAR(Day(list[p].from), r.periods[p].first * r.step, 1e-9);
            EXPECT_NEAR(Day(list[p].to), r.periods[p].second * r.step, 1e-9);
        }
    }
    // A body switched off in either chart leaves the list.
    Make(1.0, {trine, trine, trine});
    // The builder reads visibility when it runs, so the same ephemeris serves both checks.
    Chart().GetPlanet(natalBody)->SetVisible(0);
    Chart().BuildAspectList(0);
    EXPECT_TRUE(Chart().m_AspectList.empty());
    // Switched on again first, so that the second empty list is due to the moving body alone.
    Chart().GetPlanet(natalBody)->SetVisible(1);
    Chart().GetPlanet2(mover)->SetVisible(0);
    Chart().BuildAspectList(0);
    EXPECT_TRUE(Chart().m_AspectList.empty());
}

} // namespace
