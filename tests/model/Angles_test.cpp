/*
 * Checks the angle helpers, which work in degrees, against tables of cases that carry a name, so
 * that a failure says which case broke.
 */
#include "model/Angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AngleCase
{
    const char* name;
    double a;
    // Stays 0 and unread in the normalising table, whose function takes one angle.
    double b;
    double expected;
};

TEST(Angles, NormalizeAngleReducesIntoHalfOpenCircle)
{
    // Adding 360 to -1e-17 rounds to exactly 360 in a double, so the last case wants 0 to keep the
    // upper end open.
    const AngleCase cases[] = {
        {"full turn", 360, 0, 0},       {"negative", -30, 0, 330},   {"two turns", 725, 0, 5},
        {"zero", 0, 0, 0},              {"below -360", -725, 0, 355}, {"tiny negative", -1e-17, 0, 0},
    };
    for (const auto& c : cases) {
        const double r = NormalizeAngle(c.a);
        EXPECT_DOUBLE_EQ(r, c.expected) << c.name;
        EXPECT_TRUE(r >= 0 && r < 360) << c.name;
    }
}

TEST(Angles, AngleDifferenceCountsCounterClockwiseFromSecond)
{
    const AngleCase cases[] = {
        {"across zero", 10, 350, 20}, {"the other way", 350, 10, 340}, {"equal", 42, 42, 0},
        {"unreduced inputs", 370, -10, 20},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AngleDifference(c.a, c.b), c.expected) << c.name;
}

TEST(Angles, AngleMidpointTakesShorterArcAndKeeps360OnSeam)
{
    // 370 counts as 10, and halfway from there to 20 is 15. 20 and 300 average 160, which lies on
    // the long arc, so the opposite point 340 is wanted.
    const AngleCase cases[] = {
        {"exactly opposite is not flipped", 0, 180, 90},
        {"seam gives 360", 350, 10, 360},
        {"above 360 folded once", 370, 20, 15},
        {"negative folded once", -10, 10, 360},
        {"long arc flipped below 180", 20, 300, 340},
        {"plain", 10, 50, 30},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AngleMidpoint(c.a, c.b), c.expected) << c.name;
}

TEST(Angles, MinMaxPreferFirstOnTie)
{
    EXPECT_EQ(MinDouble(1, 2), 1);
    EXPECT_EQ(MinDouble(3, 2), 2);
    EXPECT_EQ(MaxDouble(1, 2), 2);
    EXPECT_EQ(MaxDouble(3, 2), 3);
    // Signed zeros tell which argument came back on a tie.
    EXPECT_TRUE(std::signbit(MinDouble(-0.0, 0.0)));
    // On a tie MaxDouble gives back its second argument, here the positive zero, where MinDouble
    // gives its first.
    EXPECT_FALSE(std::signbit(MaxDouble(-0.0, 0.0)));
}

} // namespace
