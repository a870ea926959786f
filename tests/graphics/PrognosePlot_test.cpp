#include "graphics/PrognosePlot.h"

#include <gtest/gtest.h>

namespace {

CKVPrognose::CKVAspectList Entry(double from, double to, int transit, int natal = 0)
{
    CKVPrognose::CKVAspectList e;
    e.from = COleDateTime(from);
    e.to = COleDateTime(to);
    e.transitBody = transit;
    e.natalBody = natal;
    e.type = 0;
    return e;
}

} // namespace

TEST(PrognosePlot, PeriodsThatOverlapTakeSeparateLines)
{
    const auto rows = BuildPrognoseLines({
        Entry(100, 105, 3),   // line 0
        Entry(105, 110, 3),   // touches the first at 105: line 1
        Entry(106, 109, 3),   // overlaps the second, not the first: line 0
        Entry(120, 125, 3),   // overlaps nothing: line 0
        Entry(104, 106, 3),   // overlaps lines 0 and 1: new line 2
        Entry(90, 130, 3),    // covers them all: new line 3
        Entry(100, 200, 5),
        Entry(100, 200, 40),  // no such body: dropped
        Entry(100, 200, -1),
    });
    ASSERT_EQ(rows.size(), 37u);
    ASSERT_EQ(rows[3].size(), 4u);
    EXPECT_EQ(rows[3][0].size(), 3u);
    EXPECT_EQ(rows[3][1].size(), 1u);
    EXPECT_EQ(rows[3][2][0].start.m_dt, 104.0);
    EXPECT_EQ(rows[5].size(), 1u);
    EXPECT_TRUE(rows[0].empty());
}

// Short periods whose labels are wider than their bars: far enough apart in time they share a
// line, closer than a label's width they take separate lines.
TEST(PrognosePlot, LabelsWiderThanTheirPeriodsTakeTheirOwnLines)
{
    const std::vector<CKVPrognose::CKVAspectList> moon = {Entry(100.0, 100.1, 1), Entry(100.2, 100.3, 1, 2),
                                                           Entry(101.0, 101.1, 1, 3)};
    EXPECT_EQ(BuildPrognoseLines(moon)[1].size(), 1u);
    const auto rows = BuildPrognoseLines(moon, 0.5);
    ASSERT_EQ(rows[1].size(), 2u);
    EXPECT_EQ(rows[1][0].size(), 2u);   // the first and the third
    EXPECT_EQ(rows[1][1].size(), 1u);

    // Near the axis end the labels stand back from it: two that start a label's width apart
    // there would cover each other and take separate lines.
    const std::vector<CKVPrognose::CKVAspectList> late = {Entry(109.5, 109.6, 1), Entry(109.9, 110.0, 1, 2)};
    EXPECT_EQ(BuildPrognoseLines(late, 0.3)[1].size(), 1u);
    EXPECT_EQ(BuildPrognoseLines(late, 0.3, 110.0)[1].size(), 2u);
    EXPECT_EQ(PrognoseLabelLeft(95, 10, 0, 100), 90);
    EXPECT_EQ(PrognoseLabelLeft(40, 10, 0, 100), 40);
    EXPECT_EQ(PrognoseLabelLeft(-5, 10, 0, 100), 0);
}

// Periods of no length, or shorter than a step, have no steps and one division; nothing divides by 0.
TEST(PrognosePlot, StepsAndDivisions)
{
    struct Case {
        double days, step;
        int steps;
        double grid;
        int dayDivisions;
    } cases[] = {
        {20, 1, 20, 20, 10},  {40, 1, 40, 12, 10},       {5, 2, 2, 2.5, 5},  {7, 1.0 / 24, 168, 7, 7},
        {10, 1, 10, 10, 10},  {0.5, 1.0 / 24, 12, 0.5, 1}, {0.5, 1, 0, 1, 1}, {0, 1.0 / 24, 0, 1, 1},
        {3, 0, 0, 1, 3},
    };
    for (const Case& c : cases) {
        const int steps = PrognoseStepCount(c.days, c.step);
        const double fractional = c.step > 0 ? c.days / c.step : 0;
        EXPECT_EQ(steps, c.steps) << c.days << " days at " << c.step;
        EXPECT_DOUBLE_EQ(PrognoseGridDivisions(c.days, fractional), c.grid) << c.days << " days at " << c.step;
        EXPECT_EQ(PrognoseDayDivisions(c.days), c.dayDivisions) << c.days;
    }
    // The axis: a week's hourly steps, a year's 10-day steps, and a month's hourly steps in the
    // month mode (the step taken up to a whole day would squeeze the month into 1/24 of the axis).
    EXPECT_DOUBLE_EQ(PrognoseAxisDays(0, 1.0 / 24, 168), 7.0);
    EXPECT_DOUBLE_EQ(PrognoseAxisDays(2, 10, 36.5), 365.0);
    EXPECT_NEAR(PrognoseAxisDays(1, 1.0 / 24, 720), 30.0, 1e-9);
    EXPECT_DOUBLE_EQ(PrognoseAxisDays(1, 1.0 / 24, 0), 0.0);
}

TEST(PrognosePlot, CurvesWrapThroughTheStartOfTheZodiac)
{
    // Samples 100 units apart, 0 degrees at y 385, 360 at y 25.
    auto y = [](double v) { return 385 - v; };
    struct Case {
        double a, b;
        std::vector<CPrognoseSegment> expected;
    } cases[] = {
        {10, 20, {{25, y(10), 125, y(20)}}},
        {355, 5, {{25, y(355), 75, 25}, {75, 385, 125, y(5)}}},     // forward through 360
        {358, 8, {{25, y(358), 45, 25}, {45, 385, 125, y(8)}}},     // 2 of 10 degrees before the top
        {5, 355, {{25, y(5), 75, 385}, {75, 25, 125, y(355)}}},     // back through 0
        {2, 352, {{25, y(2), 45, 385}, {45, 25, 125, y(352)}}},     // 2 of 10 degrees before the bottom
    };
    for (const Case& c : cases) {
        const auto got = PrognoseCurveSegments(25, 125, 25, 385, c.a, c.b);
        ASSERT_EQ(got.size(), c.expected.size()) << c.a << " to " << c.b;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x1, c.expected[i].x1, 1e-9) << c.a << " to " << c.b;
            EXPECT_NEAR(got[i].y1, c.expected[i].y1, 1e-9);
            EXPECT_NEAR(got[i].x2, c.expected[i].x2, 1e-9) << c.a << " to " << c.b;
            EXPECT_NEAR(got[i].y2, c.expected[i].y2, 1e-9);
        }
    }
}

TEST(PrognosePlot, OverlappingLabelMovesRight)
{
    std::array<CRect, 37> labels{};
    labels[2] = CRect(100, 100, 120, 116);
    EXPECT_EQ(PlacePrognoseLabel(CRect(110, 105, 130, 121), labels, 5).left, 120);
    EXPECT_EQ(PlacePrognoseLabel(CRect(110, 105, 130, 121), labels, 2).left, 110);   // its own old place
    EXPECT_EQ(PlacePrognoseLabel(CRect(120, 100, 140, 116), labels, 5).left, 120);   // a shared edge
    EXPECT_EQ(PlacePrognoseLabel(CRect(110, 200, 130, 216), labels, 5).left, 110);
}
