/*
 * Casts the charts made from two people, synastry (kind 5), composite (4) and combination (3), and
 * compares them with reference longitudes of each person's own chart. The first person is the
 * model's native and the second its partner, each read from a birth record, so a test changes a
 * chart by rewriting a record and calling ShowChart again. Chart longitudes are counted from an
 * Ascendant, which is added back before they are compared with the reference. The trees are read
 * by unpacking each item's key and looking the same pair up in the aspect table.
 */
#include "ChartFixture.h"

#include "model/CalcDrivers.h"
#include "model/ElementCode.h"
#include "model/KVKombin.h"
#include "model/KVKomposit.h"
#include "model/KVSynastrie.h"
#include "platform/core/MemoryTree.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// Person 1 born in Paris 1950, person 2 in Berlin 1999.
class TwoChartsTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        Cast(kCharts[0]);
        SetRecord(model->GetPartnerInfo()->GetBirthTimePlace(), kCharts[4]);
    }
    double Absolute(int chart, int body)
    {
        // A lookup such as "lon9" goes through at(), which throws on a missing name, so a gap in
        // the reference fails the test and is not read as 0 degrees.
        const auto& ref = Reference().at(kCharts[chart].name);
        return ref.at("lon" + std::to_string(body));
    }
};

TEST_F(TwoChartsTest, SynastryAspectsRunFromChartOneToChartTwoWithPartnerHousesInTheTree)
{
    ASSERT_EQ(model->ShowChart(5), 1);
    auto& kind = *static_cast<CKVSynastrie*>(model->GetCalc());
    // Both persons' bodies are counted from the first person's Ascendant, so the same value is
    // added to both.
    const double asc = kind.GetHouses()->m_Ascendant;
    for (int b : {0, 1, 9}) {
        EXPECT_NEAR(Gap(kind.GetPlanet(b)->m_Longitude + asc, Absolute(0, b)), 0, 1e-3);
        EXPECT_NEAR(Gap(kind.GetPlanet2(b)->m_Longitude + asc, Absolute(4, b)), 0, 1e-3);
    }
    EXPECT_EQ(kind.GetPlanet2(3)->m_Index, 3 | kSecondChartFlag);
    // The diagonal pairs the two persons' Suns.
    EXPECT_EQ(kind.GetAspects()->GetAt(0, 0)->GetType(),
              CalcAspectPair(5, 0, 0, kind.GetPlanet(0)->m_Longitude, kind.GetPlanet2(0)->m_Longitude));

    CMemoryTree tree;
    kind.FillTree(tree);
    // Filling twice shows that the old items are replaced: the Moon must still be found once.
    kind.FillTree(tree);
    const CKVPlanet& moon = *kind.GetPlanet(1);
    int moonItems = 0;
    for (HTREEITEM item = tree.GetChildItem(0); item; item = tree.GetNextSiblingItem(item)) {
        // Follows one body through the tree; the natal Moon is the plain number 1, without a chart
        // flag.
        if (KeySubIndex(tree.GetItemData(item)) != 1)
            continue;
        ++moonItems;
        int houses = 0;
        for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) {
            const uint32_t key = tree.GetItemData(child);
            if (KeyIndex(key) == ElementKind::BodyInHouse) {
                ++houses;
                // The house shown is the Moon's house in the other chart, and exactly one such
                // child is expected.
                EXPECT_EQ(int(KeyGroup(key)), moon.m_OtherHouse);
                EXPECT_TRUE(tree.GetItemText(child).endsWith(moon.GetHousePositionText2()));
            }
            if (KeyIndex(key) == ElementKind::Aspect) {
                EXPECT_EQ(KeySubIndex(key), 1u);
                // The partner's body carries the chart-2 flag in the key, and the mask 63 removes
                // it to give the column of the aspect table.
                EXPECT_NE(KeyRest(key) & kChart2BodyFlag, 0u);
                EXPECT_EQ(kind.GetAspects()->GetAt(1, int(KeyRest(key) & 63))->GetType(), int(KeyGroup(key)));
            }
        }
        EXPECT_EQ(houses, 1);
    }
    EXPECT_EQ(moonItems, 1);
}

TEST_F(TwoChartsTest, CompositeIsOneChartOfShorterArcMidpoints)
{
    struct Case {
        double a, b, composite;
    };
    // 350 and 20 meet across 0 at 5. From 10 up to 200 are 190 degrees, so the shorter arc of 170
    // runs from 200 up to 10, and its middle is 200 + 85 = 285.
    for (const Case& c : {Case{350, 20, 5}, Case{100, 120, 110}, Case{10, 200, 285}})
        EXPECT_DOUBLE_EQ(CompositeAscendant(c.a, c.b), c.composite) << c.a << " " << c.b;

    ASSERT_EQ(model->ShowChart(4), 1);
    auto& kind = *static_cast<CKVKomposit*>(model->GetCalc());
    // Chart 2 is the very same set of bodies as chart 1, so the aspect table pairs the composite
    // with itself. A body with itself would be an exact conjunction and is left without an aspect.
    EXPECT_EQ(kind.GetPlanets2(), kind.GetPlanets());
    EXPECT_EQ(kind.GetAspects()->GetAt(3, 3)->GetType(), kNoAspect);
    const double asc = kind.GetHouses()->m_Ascendant;
    EXPECT_NEAR(asc,
                CompositeAscendant(Reference().at(kCharts[0].name).at("asc"), Reference().at(kCharts[4].name).at("asc")),
                1e-3);
    const double sun = AngleMidpoint(Absolute(0, 0), Absolute(4, 0));
    EXPECT_NEAR(Gap(kind.GetPlanet(0)->m_Longitude + asc, sun), 0, 1e-3);
    ASSERT_EQ(model->ShowChart(4), 1);   // again: the same object, chart 2 still the composite
    EXPECT_EQ(kind.GetPlanets2(), kind.GetPlanets());

    // Its aspect items name the composite bodies as they are numbered, without the mark of a
    // second chart, so that they match the wheel's aspects and the texts of one chart.
    CMemoryTree tree;
    kind.FillTree(tree);
    int aspectItems = 0;
    for (HTREEITEM item = tree.GetChildItem(0); item; item = tree.GetNextSiblingItem(item)) {
        const int b = int(KeySubIndex(tree.GetItemData(item)));
        for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) {
            const uint32_t key = tree.GetItemData(child);
            if (KeyIndex(key) != ElementKind::Aspect)
                continue;
            ++aspectItems;
            const int other = int(KeyRest(key));
            EXPECT_EQ(int(KeySubIndex(key)), b);
            // The key's rest is used unmasked, so a chart flag in it would exceed the body count;
            // the test stops here before it serves as an index.
            ASSERT_LT(other, kBodyCount);
            EXPECT_EQ(other, kind.GetPlanet2(other)->m_Index);
            EXPECT_EQ(kind.GetAspects()->GetAt(b, other)->GetType(), int(KeyGroup(key)));
            int image = 0;
            int selected = 0;
            tree.GetItemImage(child, image, selected);
            // Images start at 61 with 37 for each aspect type: type 2 with body 3 is 61 + 74 + 3 =
            // 138.
            EXPECT_EQ(image, 61 + 37 * int(KeyGroup(key)) + other);
        }
    }
    // Without any aspect item the checks in the loop would never have run.
    EXPECT_GT(aspectItems, 0);
}

TEST_F(TwoChartsTest, CombinationMeansMomentsOnTheTimeLineAndLeavesBothRecordsAlone)
{
    struct Case {
        COleDateTime a, b, mean;
    };
    // The first pair is 3653 days apart, and half of that, 1826.5 days, ends at noon. In the
    // second, the day numbers are -1.25 and 0.75, because the time of day counts away from zero;
    // their mean of -0.25 reads as 06:00, while half of the real 36 hours ends at midnight.
    const Case cases[] = {
        {COleDateTime(1960, 1, 1, 0, 0, 0), COleDateTime(1970, 1, 1, 0, 0, 0), COleDateTime(1964, 12, 31, 12, 0, 0)},
        // Before 1899-12-30 a raw mean of the day numbers is six hours off here.
        {COleDateTime(1899, 12, 29, 6, 0, 0), COleDateTime(1899, 12, 30, 18, 0, 0), COleDateTime(1899, 12, 30, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        CKVTimePlace a;
        CKVTimePlace b;
        a.SetDateTime(c.a);
        b.SetDateTime(c.b);
        a.m_Longitude = 10 * 3600;
        // The odd arc second gives a sum of -576001 and a half of -288000.5, which shows the
        // direction of rounding.
        b.m_Longitude = -170 * 3600 - 1;
        a.m_Zone = 1;
        a.m_ExtraSeconds = 3600;
        b.m_Zone = -5;
        const CKVTimePlace mean = CombinedTimePlace(a, b);
        EXPECT_EQ(mean.GetDateTime(), c.mean);
        EXPECT_EQ(mean.m_Longitude, -80 * 3600);   // towards zero
        EXPECT_DOUBLE_EQ(mean.GetZoneHours(1), -1.5);   // (1 + 1 - 5) / 2
    }

    CKVPersonInfo& person = *model->GetPersonInfo();
    // A value other than 0 makes it visible if the cast clears or averages this field in the birth
    // record.
    person.GetBirthTimePlace().m_ExtraSeconds = 1800;
    const CKVTimePlace birth = person.GetBirthTimePlace();
    ASSERT_EQ(model->ShowChart(6), 1);   // leaves the second moment active
    const CKVTimePlace second = person.GetSecondTimePlace();
    // If the first pass left the mean in the birth record, the second would average from there and
    // drift further.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(model->ShowChart(3), 1);
        const CKVTimePlace& now = person.GetBirthTimePlace();
        EXPECT_EQ(now.GetDateTime(), birth.GetDateTime());
        EXPECT_EQ(now.m_Zone, birth.m_Zone);
        EXPECT_EQ(now.m_ExtraSeconds, birth.m_ExtraSeconds);
        EXPECT_EQ(now.m_Longitude, birth.m_Longitude);
        EXPECT_EQ(now.m_Latitude, birth.m_Latitude);
        EXPECT_EQ(person.GetSecondTimePlace().GetDateTime(), second.GetDateTime());
        EXPECT_EQ(person.GetSecondTimePlace().m_Zone, second.m_Zone);
    }
    // The transit chart had made the second moment active; the combination must hand the birth
    // record back as the active one.
    EXPECT_EQ(person.GetActiveTimePlace(), &person.GetBirthTimePlace());
}

TEST_F(TwoChartsTest, AFailedBodyFailsTheChartInsteadOfStandingOnTheAscendant)
{
    ChartCase early = kCharts[4];
    early.year = 600;   // before the asteroid file
    SetRecord(model->GetPartnerInfo()->GetBirthTimePlace(), early);
    // One body without a position is enough to fail both kinds.
    for (int kind : {4, 5}) {
        EXPECT_EQ(model->ShowChart(kind), 0) << kind;
        EXPECT_EQ(model->IsCalculationFailed(), 1) << kind;
    }
    SetRecord(model->GetPartnerInfo()->GetBirthTimePlace(), kCharts[4]);
    // With the partner's record restored, a good cast must also clear the failure mark of the one
    // before.
    EXPECT_EQ(model->ShowChart(5), 1);
    EXPECT_EQ(model->IsCalculationFailed(), 0);
}

} // namespace
