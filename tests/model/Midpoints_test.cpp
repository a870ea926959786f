/*
 * Tests the midpoint chart, kind 12, which holds a point for each ordered pair of bodies and an
 * aspect cell from each body to each such point. The fixture casts the first reference chart and
 * shows kind 12. A test then either moves bodies and reruns CalcMidpoints, or sets g_MidpointOrb
 * and runs ShowChart again, because the orb takes effect when the aspects are calculated. Results
 * are read back as positions, visibility, texts and tree items. For two different bodies, (i, j)
 * and (j, i) are opposite points.
 */
#include "ChartFixture.h"
#include "support/FakeServices.h"

#include "model/Angles.h"
#include "model/ElementCode.h"
#include "model/KVHalbsumme.h"
#include "model/KVPlanetLayout.h"
#include "platform/core/MemoryTree.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

class MidpointTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        Cast(kCharts[0]);
        ASSERT_EQ(model->ShowChart(12), 1);
        chart = dynamic_cast<CKVHalbsumme*>(model->GetCalc());
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // null chart when kind 12 yields another type.
        ASSERT_NE(chart, nullptr);
    }
    CKVHalbsummePlanet& At(int first, int second) { return chart->m_Midpoints.GetMidpoint(MidpointIndex(first, second)); }
    // The downcast is unchecked: it relies on the midpoint chart handing out CKVHalbsummeAspect
    // cells.
    CKVHalbsummeAspect& Cell(int body, int first, int second)
    {
        return static_cast<CKVHalbsummeAspect&>(*chart->GetMidpointAspect(body, MidpointIndex(first, second)));
    }
    // Separation from the nearest aspect angle, computed apart from the drivers.
    static bool WithinOrb(double a, double b, double orb)
    {
        // Both angles are reduced first because an opposite point may be stored above 360.
        // Longitudes 350 and 10 differ by 340, which folds to 20. The comparison is strict, so a
        // separation exactly one orb off an aspect angle doesn't count.
        double f = std::fabs(NormalizeAngle(a) - NormalizeAngle(b));
        if (f > 180.0)
            f = 360.0 - f;
        for (int angle : kAspectAngles)
            if (std::fabs(f - angle) < orb)
                return true;
        return false;
    }
    // Not owned. Tests keep using this pointer after further ShowChart(12) calls, so they depend
    // on the model keeping the same object for the kind.
    CKVHalbsumme* chart = nullptr;
};

TEST_F(MidpointTest, MidpointsLieOnTheShorterArcWithTheirOppositePoints)
{
    // 350 and 20 have the mean 185, which lies on the longer arc, so the midpoint moves by 180 to
    // 5. For 350 and 10 the mean is 180 and the result stays 360 instead of becoming 0. At exactly
    // 180 apart the plain mean, 90, is kept.
    struct Row {
        const char* name;
        double first, second, midpoint;
    } rows[] = {
        {"across the seam", 350, 20, 5},
        {"across the seam reversed", 20, 350, 5},
        {"mean exactly 180", 350, 10, 360},
        {"exactly opposite", 0, 180, 90},
        {"plain", 30, 90, 60},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        chart->GetPlanet(2)->m_Longitude = r.first;
        chart->GetPlanet(5)->m_Longitude = r.second;
        // Made anew for each row, so the recorded calls belong to this one run.
        RecordingServices services;
        chart->CalcMidpoints();
        EXPECT_DOUBLE_EQ(At(2, 5).m_Longitude, r.midpoint);
        // The reversed pair holds the opposite point without reduction: a midpoint of 360 gives
        // 540 here.
        EXPECT_DOUBLE_EQ(At(5, 2).m_Longitude, r.midpoint + 180.0);
        // The first body is in the low byte and the second in the next one: (2, 5) gives 5 * 256 +
        // 2 = 1282.
        EXPECT_EQ(At(2, 5).m_Index, 5 << 8 | 2);
        EXPECT_EQ(At(5, 2).m_Index, 2 << 8 | 5);
        ASSERT_EQ(services.calls.size(), 1 + kBodyCount);
        EXPECT_EQ(services.calls.front(), "range 0 111");
        EXPECT_EQ(services.calls.count("step"), kBodyCount);
    }
}

TEST_F(MidpointTest, CalculationFindsEveryAspectWithinTheMidpointOrbHeldInMemory)
{
    for (double orb : {0.1, 1.5}) {
        SCOPED_TRACE(orb);
        g_MidpointOrb = orb;
        RecordingServices services;
        ASSERT_EQ(model->ShowChart(12), 1);
        // The midpoint loop's range and 37 steps, then one step per body of the aspect driver.
        EXPECT_EQ(services.calls.count("range 0 111"), 1);
        EXPECT_EQ(services.calls.count("step"), 2 * kBodyCount);
        int found = 0;
        for (int b = 0; b < kBodyCount; ++b) {
            for (int i = 0; i < kBodyCount; ++i) {
                for (int j = 0; j < kBodyCount; ++j) {
                    const CKVHalbsummeAspect& cell = Cell(b, i, j);
                    // A body paired with itself has a cell in the table, but that cell must stay
                    // without an aspect.
                    if (i == j) {
                        ASSERT_EQ(cell.GetType(), kNoAspect);
                        continue;
                    }
                    const bool expected =
                        WithinOrb(chart->GetPlanet(b)->m_Longitude, At(i, j).m_Longitude, orb);
                    // With 37 bodies there are 37 * 37 * 37 = 50653 cells, so the test stops at
                    // the first mismatch instead of reporting thousands.
                    ASSERT_EQ(cell.GetType() != kNoAspect, expected) << b << " to " << i << "/" << j;
                    found += expected;
                }
            }
        }
        // Without this, an orb that matched nothing would let the comparison above pass with no
        // aspect tested.
        EXPECT_GT(found, 0);
    }
}

TEST_F(MidpointTest, VisibilityFollowsTheBodySwitchesAndHidingReachesTheAspects)
{
    for (int i = 0; i < kBodyCount; ++i)
        for (int j = 0; j < kBodyCount; ++j)
            ASSERT_EQ(At(i, j).IsVisible(), chart->GetPlanet(i)->IsVisible() && chart->GetPlanet(j)->IsVisible())
                << i << "/" << j;
    // Find an active aspect to a midpoint of the Sun and hide the Sun.
    g_MidpointOrb = 3.0;
    model->ShowChart(12);
    int body = -1, other = -1;
    // Both loops end at the first hit because body is then no longer negative. Starting b at 1
    // keeps the Sun off the body side, so hiding it can reach the cell only through the midpoint.
    for (int b = 1; b < kBodyCount && body < 0; ++b)
        for (int j = 1; j < kBodyCount && body < 0; ++j)
            if (j != b && Cell(b, 0, j).IsActive())
                body = b, other = j;
    ASSERT_GE(body, 0);
    // Called on the diagonal entry (0, 0), this switches the Sun itself, and both orders of its
    // midpoints follow.
    At(0, 0).SetMidpointVisible(0, 1);
    EXPECT_EQ(chart->GetPlanet(0)->IsVisible(), 0);
    for (int j = 0; j < kBodyCount; ++j) {
        EXPECT_EQ(At(0, j).IsVisible(), 0);
        EXPECT_EQ(At(j, 0).IsVisible(), 0);
    }
    EXPECT_EQ(Cell(body, 0, other).IsActive(), 0);
    // Showing it again shows only the midpoints whose other body is shown.
    const int hidden = 20;
    ASSERT_EQ(chart->GetPlanet(hidden)->IsVisible(), 0);
    At(0, 0).SetMidpointVisible(1, 1);
    EXPECT_EQ(At(0, other).IsVisible(), 1);
    EXPECT_EQ(At(0, hidden).IsVisible(), 0);
    EXPECT_EQ(At(0, 0).IsVisible(), 1);
    EXPECT_EQ(Cell(body, 0, other).IsActive(), 1);

    EXPECT_EQ(chart->ShowBodyMidpoints(3, 0), 1);
    // The flags are 0 or 1, so a zero sum means that none of the three is visible.
    EXPECT_EQ(At(3, 7).IsVisible() + At(7, 3).IsVisible() + At(3, 3).IsVisible(), 0);
    EXPECT_EQ(At(4, 7).IsVisible(), 1);
}

TEST_F(MidpointTest, TextsNameTheBodiesAndOppositePointsReduceForSignAndHouse)
{
    const QString sun = chart->GetPlanet(0)->GetName();
    const QString moon = chart->GetPlanet(1)->GetName();
    const QString sunShort = chart->GetPlanet(0)->GetAbbreviation();
    const QString moonShort = chart->GetPlanet(1)->GetAbbreviation();
    // The name runs first body, second body, while the abbreviation runs the other way round:
    // second, slash, first.
    EXPECT_EQ(At(0, 1).GetName(), sun + u' ' + moon);
    EXPECT_EQ(At(0, 1).GetAbbreviation(), moonShort + u'/' + sunShort);
    // This lookup takes the packed index, second body times 256 plus first, so a plain 4 means the
    // pair (4, 0).
    EXPECT_EQ(chart->GetMidpoint(1 << 8 | 0), &At(0, 1));
    EXPECT_EQ(chart->GetMidpoint(4), &At(4, 0));

    // An opposite point at 480 stands where 120 stands.
    chart->GetPlanet(0)->m_Longitude = 280;
    chart->GetPlanet(1)->m_Longitude = 320;
    chart->CalcMidpoints();
    CKVHalbsummePlanet& opposite = At(1, 0);
    ASSERT_DOUBLE_EQ(opposite.m_Longitude, 480);
    opposite.UpdatePosition(*chart->GetZodiaks(), *chart->GetHouses(), *chart->GetHouses());
    // An ordinary planet put through the same UpdatePosition supplies the expected sign, degree
    // and house.
    CKVPlanet probe;
    probe.m_Longitude = 120;
    probe.UpdatePosition(*chart->GetZodiaks(), *chart->GetHouses(), *chart->GetHouses());
    EXPECT_EQ(opposite.m_Sign, probe.m_Sign);
    EXPECT_NEAR(opposite.m_DegreeInSign, probe.m_DegreeInSign, 1e-9);
    EXPECT_EQ(opposite.m_House, probe.m_House);
    EXPECT_EQ(opposite.GetLongText(), sunShort + u'/' + moonShort + u' ' + probe.GetSignPositionText() + u' '
                                          + chart->GetZodiak(probe.m_Sign)->GetName());

    // The calculation words aspects with the midpoint's abbreviation, MakeText with its name.
    g_MidpointOrb = 3.0;
    model->ShowChart(12);
    // Checks the first midpoint that Mercury aspects and returns. Cells passed on the way have no
    // type and must have no text; running out of midpoints is a failure.
    for (int m = 0; m < IMidpointAspects::kMidpointCount; ++m) {
        CKVHalbsummeAspect& cell = static_cast<CKVHalbsummeAspect&>(*chart->GetMidpointAspect(2, m));
        if (cell.GetType() == kNoAspect) {
            EXPECT_TRUE(cell.GetDisplayText().isEmpty());
            continue;
        }
        const CKVPlanet& midpoint = *cell.m_BodyB;
        EXPECT_EQ(cell.GetDisplayText(), QStringLiteral("%1 %2 - %3")
                                             .arg(cell.GetTypeName(), chart->GetPlanet(2)->GetName(),
                                                  midpoint.GetAbbreviation()));
        EXPECT_EQ(cell.MakeText(), QStringLiteral("%1 %2 - %3")
                                       .arg(cell.GetTypeName(), chart->GetPlanet(2)->GetName(), midpoint.GetName()));
        return;
    }
    FAIL() << "no aspect of Mercury to a midpoint";
}

TEST_F(MidpointTest, PairValueOfTheBodyAndTheMidpointsOtherBodyHidesTheAspect)
{
    g_MidpointOrb = 3.0;
    model->ShowChart(12);
    for (int b = 0; b < 10; ++b)
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                // Looks for an active aspect from a body to a midpoint that the body itself helps
                // to form; the partner is then the midpoint's other body.
                if (i == j || (b != i && b != j) || !Cell(b, i, j).IsActive())
                    continue;
                const int partner = i == b ? j : i;
                CKVAspectLayout& layout = *chart->GetAspectLayout();
                layout.SetPairValue(b, partner, 1);
                // The switch is written to the layout, so the cells' active state has to be
                // brought up to date before it is read.
                chart->m_Midpoints.UpdateAspectStates();
                EXPECT_EQ(Cell(b, i, j).IsActive(), 0);
                layout.SetPairValue(b, partner, 0);
                chart->m_Midpoints.UpdateAspectStates();
                EXPECT_EQ(Cell(b, i, j).IsActive(), 1);
                return;
            }
    // Whether such an aspect exists depends on the sky of the chart, so finding none is a skip and
    // not a failure.
    GTEST_SKIP() << "no aspect of a body to its own midpoint in this chart";
}

TEST_F(MidpointTest, TreeListsActiveMidpointAspectsInKeyOrderAndCountsItsHeight)
{
    g_MidpointOrb = 2.0;
    model->ShowChart(12);
    CMemoryTree tree;
    chart->FillTree(tree);
    // The second fill must leave the tree as it was; duplicated items would show up in the exact
    // list comparison below.
    chart->FillTree(tree);
    int expectedHeight = 0;
    for (int b = 0; b < kBodyCount; ++b) {
        SCOPED_TRACE(b);
        HTREEITEM bodyItem = 0;
        for (HTREEITEM item = tree.GetChildItem(0); item; item = tree.GetNextSiblingItem(item))
            if (KeySubIndex(tree.GetItemData(item)) == uint32_t(b))
                bodyItem = item;
        std::vector<uint32_t> expected;
        std::array<int, kAspectTypeCount> perType{};
        for (int m = 0; m < IMidpointAspects::kMidpointCount; ++m) {
            const CKVAspect& cell = *chart->GetMidpointAspect(b, m);
            const CKVHalbsummePlanet& midpoint = chart->m_Midpoints.GetMidpoint(m);
            if (cell.GetType() != kNoAspect && cell.IsActive() && midpoint.IsVisible()) {
                expected.push_back(uint32_t(midpoint.m_Index));
                ++perType[cell.GetType()];
            }
        }
        // A body takes as many rows as its most frequent aspect type has entries, plus two, or
        // none without aspects. Counts of 3 and 5 give 5 + 2 = 7.
        const int largest = *std::max_element(perType.begin(), perType.end());
        expectedHeight += largest ? largest + 2 : 0;
        if (!chart->GetPlanet(b)->IsVisible()) {
            EXPECT_EQ(bodyItem, 0u);
            continue;
        }
        ASSERT_NE(bodyItem, 0u);
        std::vector<uint32_t> listed;
        for (HTREEITEM item = tree.GetChildItem(bodyItem); item; item = tree.GetNextSiblingItem(item)) {
            const uint32_t data = tree.GetItemData(item);
            if (KeyIndex(data) != ElementKind::Aspect)
                continue;
            listed.push_back(KeyRest(data));
            const CKVHalbsummePlanet& midpoint = *chart->GetMidpoint(int(KeyRest(data)));
            const CKVAspect& cell = *chart->GetMidpointAspect(b, MidpointIndex(midpoint.GetFirstBody(), midpoint.GetSecondBody()));
            EXPECT_EQ(data, MakeObjectKey(2, b, cell.GetType(), KeyRest(data)));
            EXPECT_EQ(tree.GetItemText(item), cell.GetTypeName() + u' ' + midpoint.GetAbbreviation() + u' '
                                                  + cell.GetAngleText());
            int image = 0, selected = 0;
            tree.GetItemImage(item, image, selected);
            // One image per ordered pair: (2, 5) gives 468 + 74 + 5 = 547.
            EXPECT_EQ(image, 468 + 37 * midpoint.GetFirstBody() + midpoint.GetSecondBody());
        }
        // Tree order follows the packed index, where the second body weighs more: (7, 1) is 263
        // and precedes (1, 2), which is 513. The listed items are left unsorted so that their
        // order is tested too.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
    }
    EXPECT_GT(expectedHeight, 0);
    EXPECT_EQ(chart->GetTreeHeight(), expectedHeight);
    for (int t = 0; t < kAspectTypeCount; ++t)
        chart->GetAspects()->SetTypeSwitch(t, 0);
    EXPECT_EQ(chart->GetTreeHeight(), 0);
}

} // namespace
