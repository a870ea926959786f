/*
 * Checks a table of point weights that can be reset to defaults and then overwritten from a stored
 * byte value, along with the sign flag table and the mapping from houses to quadrants. The tests
 * work on shared global tables, so they reset them before looking at them, and the loading test
 * takes its stored value away again at the end.
 */
#include <gtest/gtest.h>

#include "panels/StoredWeights.h"
#include "panels/WeightPoints.h"

namespace {
// Four bytes per weight, lowest first: -3 becomes FD FF FF FF.
QByteArray Weights(std::initializer_list<int32_t> weights)
{
    QByteArray out;
    for (int32_t w : weights)
        for (int b = 0; b < 4; ++b)
            out.append(char((uint32_t(w) >> (8 * b)) & 0xFF));
    return out;
}
} // namespace

TEST(WeightPoints, LoadingReplacesOnlyWhatTheStoredValueHolds)
{
    QByteArray all = Weights({20});
    // 20 plus 36 zero weights gives 37 entries, the full table, so index 36 is its last.
    all.append(QByteArray(4 * 36, '\0'));
    struct Case {
        const char* what;
        QByteArray value;
        bool stored;
        int32_t sun, moon, mc;
    };
    // The defaults here are 15, 15 and 10; seeing them again means the entry was left alone. A
    // value of 38 weights is refused whole, not cut to fit.
    const Case cases[] = {
        {"whole table", all, true, 20, 0, 0},
        {"shorter: leading weights", Weights({-3, 7}), true, -3, 7, 10},
        {"longer: nothing", all + Weights({1}), true, 15, 15, 10},
        {"missing: nothing", QByteArray(), false, 15, 15, 10},
    };
    for (const Case& c : cases) {
        StoreWeights(c.stored ? &c.value : nullptr);
        ResetWeightPoints();
        LoadWeightPoints();
        EXPECT_EQ(WeightPoints[0], c.sun) << c.what;
        EXPECT_EQ(WeightPoints[1], c.moon) << c.what;
        EXPECT_EQ(WeightPoints[36], c.mc) << c.what;
        EXPECT_EQ(WeightPointsLoaded, WeightPoints) << c.what;
    }
    StoreWeights(nullptr);
}

TEST(WeightPoints, DefaultsQualitiesAndQuadrants)
{
    ResetWeightPoints();
    const WeightTable expected = {15, 15, 9, 9, 9, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 10};
    EXPECT_EQ(WeightPoints, expected);
    // Every sign has exactly one modality, one element and one polarity.
    for (uint32_t flags : SignQualityFlags) {
        EXPECT_EQ(__builtin_popcount(flags & 0x7), 1);
        EXPECT_EQ(__builtin_popcount(flags & 0x78), 1);
        EXPECT_EQ(__builtin_popcount(flags & 0x180), 1);
    }
    // Houses count from 0 to 11, three to a quadrant: house 3 gives 3 / 3 + 1 = 2. Numbers outside
    // give 0.
    const int houses[][2] = {{-1, 0}, {0, 1}, {2, 1}, {3, 2}, {8, 3}, {9, 4}, {11, 4}, {12, 0}};
    for (const auto& h : houses)
        EXPECT_EQ(HouseToQuadrant(h[0]), h[1]) << "house " << h[0];
}
