/*
 * Tests two natal-based charts that show a selection of bodies: kind 13 takes it from stored body
 * switches, kind 14 from the chosen houses and their rulers. The choices travel through the
 * settings store, so a test fills the global array, saves it with CIO and then calls ShowChart.
 * The selection is read back from the planets' visibility and from the top level of the tree,
 * which have to agree. Kind 14 also records which ruler stands in which house, and these links
 * must match the ruler items in the tree.
 */
#include "ChartFixture.h"
#include "support/TempHome.h"

#include "model/CalcDrivers.h"
#include "model/ElementCode.h"
#include "model/IO.h"
#include "model/KVBeruf.h"
#include "model/KVFortuna.h"
#include "model/KVPlanetLayout.h"
#include "platform/core/MemoryTree.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fixture;

namespace {

class VariantTest : public ChartTest {
protected:
    void SetUp() override
    {
        // Created before the base set-up, so the temporary home is already in place when the base
        // fixture does its work.
        home = std::make_unique<TempHome>();
        ChartTest::SetUp();
        // The expected rulers are looked up in this same global table, and one test counts on
        // Venus ruling both Taurus and Libra.
        g_SignRulers = DefaultSignRulers();
        Cast(kCharts[0]);
    }
    // Body numbers in ascending order, read from the chart the model holds now, so ShowChart has
    // to come first.
    std::vector<int> Shown() const
    {
        std::vector<int> shown;
        for (int b = 0; b < kBodyCount; ++b)
            if (model->GetCalc()->GetPlanet(b)->IsVisible())
                shown.push_back(b);
        return shown;
    }
    // Keeps the order of the tree, so comparing it with an ascending list also checks how the
    // items are sorted.
    std::vector<int> TopBodies(const CMemoryTree& tree) const
    {
        std::vector<int> bodies;
        for (HTREEITEM item = tree.GetChildItem(0); item; item = tree.GetNextSiblingItem(item))
            bodies.push_back(int(KeySubIndex(tree.GetItemData(item))));
        return bodies;
    }
    std::unique_ptr<TempHome> home;
};

TEST_F(VariantTest, ShortInterpretationShowsTheStoredChoiceSharedByAllCharts)
{
    ASSERT_EQ(model->ShowChart(13), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{32, 33, 34}));
    CMemoryTree tree;
    model->GetCalc()->FillTree(tree);
    EXPECT_EQ(TopBodies(tree), (std::vector<int>{32, 33, 34}));

    // Every body is calculated with natal orbs; aspects of hidden bodies are not active.
    auto& chart = *dynamic_cast<CKVFortuna*>(model->GetCalc());
    CKVAspects& aspects = *chart.GetAspects();
    int typed = 0;
    for (int i = 0; i < kBodyCount; ++i)
        for (int j = 0; j < kBodyCount; ++j) {
            const CKVAspect& cell = *aspects.GetAt(i, j);
            const bool bothShown = chart.GetPlanet(i)->IsVisible() && chart.GetPlanet(j)->IsVisible();
            typed += cell.GetType() != kNoAspect;
            if (cell.GetType() != kNoAspect && !bothShown) {
                EXPECT_EQ(cell.IsActive(), 0) << i << "-" << j;
            }
            if (i != j) {
                // Recalculates the pair from the stored longitudes. The diagonal is left out,
                // since a body has no aspect to itself.
                EXPECT_EQ(cell.GetType(), CalcAspectPair(0, i, j, chart.GetPlanet(i)->m_Longitude,
                                                         chart.GetPlanet(j)->m_Longitude));
            }
        }
    EXPECT_GT(typed, 0);

    // A body switched on here is shown the next time kind 13 is shown, in another chart too.
    ASSERT_TRUE(chart.SetBodySwitch(0, 1));
    ASSERT_TRUE(chart.SetBodySwitch(33, 0));
    // Clears the switches held in memory, so the second model can get the changed choice only from
    // the store. From {32, 33, 34}, adding 0 and removing 33 leaves {0, 32, 34}.
    ResetSettingsGlobals();
    CKVObjects other;
    SetRecord(other.GetPersonInfo()->GetBirthTimePlace(), kCharts[1]);
    ASSERT_EQ(other.ShowChart(13), 1);
    std::vector<int> shown;
    for (int b = 0; b < kBodyCount; ++b)
        if (other.GetCalc()->GetPlanet(b)->IsVisible())
            shown.push_back(b);
    EXPECT_EQ(shown, (std::vector<int>{0, 32, 34}));
    // Other kinds keep their own switches.
    EXPECT_EQ(other.GetSingleLayout().GetPlanetLayout().m_Visible[0][20], 0);
    EXPECT_EQ(other.GetSingleLayout().GetPlanetLayout().m_Visible[0][5], 1);
}

TEST_F(VariantTest, ShortInterpretationWithEveryBodyOffHasNoBodyItems)
{
    g_UserFortuneSettings.fill(0);
    ASSERT_TRUE(CIO().SaveUserFortuneSettings());
    ASSERT_EQ(model->ShowChart(13), 1);
    EXPECT_TRUE(Shown().empty());
    CMemoryTree tree;
    model->GetCalc()->FillTree(tree);
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(VariantTest, InterpretationKindsOutsideChironsEphemerisLeaveChironOut)
{
    // The year 600 lies before Chiron's ephemeris begins in 675. The calculation must still
    // succeed, drop this one body and give a notice.
    SetRecord(model->GetPersonInfo()->GetBirthTimePlace(), {"early", 600, 6, 1, 12, 0, 0, 1, 48.8566, 2.3522, 0});
    for (int kind : {13, 14}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(model->ShowChart(kind), 1);
        EXPECT_EQ(model->IsCalculationFailed(), 0);
        EXPECT_TRUE(model->GetCalc()->GetPlanet(Body::Chiron)->IsUnavailable());
        const std::vector<int> shown = Shown();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), Body::Chiron), 0);
        EXPECT_FALSE(model->GetCalculationNotice().isEmpty());
    }
}

class VocationTest : public VariantTest {
protected:
    void SetUp() override
    {
        VariantTest::SetUp();
        // Equal houses are 30 degrees wide, so each sign holds exactly one cusp. The test with
        // Taurus and Libra needs this to find a house for both.
        model->SetHouseSystem('E');
    }
    // Fetched again on each call, so it follows the model after another ShowChart. Valid only
    // while kind 14 is shown.
    CKVBeruf& Chart() { return *dynamic_cast<CKVBeruf*>(model->GetCalc()); }
    // The bodies the rules keep: a default body standing in a chosen house, or a chosen house's ruler.
    std::vector<int> ExpectedShown()
    {
        CKVBeruf& chart = Chart();
        std::vector<bool> on(kBodyCount);
        // This loop assigns and the next one only sets, so the order matters: a ruler is kept even
        // when it stands in a house that wasn't chosen or is off by default.
        for (int b = 0; b < kBodyCount; ++b)
            on[b] = (b <= 10 || b >= 31) && g_VocationOptions[chart.GetPlanet(b)->m_House];
        for (int h = 0; h < kHouseCount; ++h)
            if (g_VocationOptions[h])
                on[g_SignRulers[chart.GetHouse(h)->m_Sign]] = true;
        std::vector<int> shown;
        for (int b = 0; b < kBodyCount; ++b)
            if (on[b])
                shown.push_back(b);
        return shown;
    }
};

TEST_F(VocationTest, KeepsBodiesOfTheChosenHousesAndTheirRulersWithRulerItems)
{
    ASSERT_EQ(model->ShowChart(14), 1);
    CKVBeruf& chart = Chart();
    const std::vector<int> expected = ExpectedShown();
    EXPECT_EQ(Shown(), expected);
    CMemoryTree tree;
    chart.FillTree(tree);
    EXPECT_EQ(TopBodies(tree), expected);

    std::vector<CKVBeruf::Herrscher> links;
    // Indexes 5 and 9, the sixth and tenth houses, are the choice expected from a fresh store.
    // Links are ordered by ruler and then by ruled house; their fields are the ruler, the house it
    // stands in and the house it rules.
    for (int b = 0; b < kBodyCount; ++b)
        for (int h : {5, 9})
            if (g_SignRulers[chart.GetHouse(h)->m_Sign] == b)
                links.push_back({b, chart.GetPlanet(b)->m_House, h});
    ASSERT_EQ(chart.m_Rulers, links);
    // The chain built from the chart alone, without a tree, is the same.
    chart.m_Rulers.clear();
    EXPECT_EQ(chart.BuildRulerLinks(), links);
    for (const CKVBeruf::Herrscher& link : links) {
        SCOPED_TRACE(link.body);
        HTREEITEM bodyItem = tree.GetChildItem(0);
        while (bodyItem && KeySubIndex(tree.GetItemData(bodyItem)) != uint32_t(link.body))
            bodyItem = tree.GetNextSiblingItem(bodyItem);
        ASSERT_NE(bodyItem, 0u);
        bool found = false;
        for (HTREEITEM item = tree.GetChildItem(bodyItem); item; item = tree.GetNextSiblingItem(item)) {
            const uint32_t data = tree.GetItemData(item);
            EXPECT_NE(KeyIndex(data), ElementKind::BodyInHouse) << "house item left beside the ruler item";
            // The key holds the ruled house before the house the ruler stands in, the reverse of
            // the field order in Herrscher.
            if (data != MakeObjectKey(41, link.body, link.ruledHouse, link.house))
                continue;
            found = true;
            EXPECT_EQ(tree.GetItemText(item), QStringLiteral("Regente de Casa %1. en Casa %2")
                                                  .arg(chart.GetHouse(link.ruledHouse)->GetName(),
                                                       chart.GetHouse(link.house)->GetName()));
            int image = 0, selected = 0;
            tree.GetItemImage(item, image, selected);
            // The image shows where the ruler stands, not what it rules: house index 4 gives 53.
            EXPECT_EQ(image, 49 + link.house);
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(VocationTest, TwoHousesOfOneRulerGiveTwoLinksInReverseItemOrder)
{
    model->ShowChart(14);
    // Equal houses: the houses whose cusps fall in Taurus and Libra are both ruled by Venus.
    int taurus = -1, libra = -1;
    for (int h = 0; h < kHouseCount; ++h) {
        if (Chart().GetHouse(h)->m_Sign == 1)
            taurus = h;
        if (Chart().GetHouse(h)->m_Sign == 6)
            libra = h;
    }
    ASSERT_GE(taurus, 0);
    ASSERT_GE(libra, 0);
    g_VocationOptions.fill(0);
    g_VocationOptions[taurus] = g_VocationOptions[libra] = 1;
    ASSERT_TRUE(CIO().SaveVocationOptions());
    model->ShowChart(14);
    EXPECT_EQ(Shown(), ExpectedShown());
    CMemoryTree tree;
    Chart().FillTree(tree);
    const int venusHouse = Chart().GetPlanet(3)->m_House;
    // Links ascend by house index, whichever of the two signs comes first in this chart.
    const int first = std::min(taurus, libra), second = std::max(taurus, libra);
    EXPECT_EQ(Chart().m_Rulers,
              (std::vector<CKVBeruf::Herrscher>{{3, venusHouse, first}, {3, venusHouse, second}}));
    EXPECT_EQ(Chart().BuildRulerLinks(), Chart().m_Rulers);
    HTREEITEM venus = tree.GetChildItem(0);
    while (venus && KeySubIndex(tree.GetItemData(venus)) != 3u)
        venus = tree.GetNextSiblingItem(venus);
    ASSERT_NE(venus, 0u);
    std::vector<uint32_t> rulerItems;
    for (HTREEITEM item = tree.GetChildItem(venus); item; item = tree.GetNextSiblingItem(item))
        if (KeyIndex(tree.GetItemData(item)) == ElementKind::HouseRuler)
            rulerItems.push_back(tree.GetItemData(item));
    // The tree items run against the links: for ruled houses 1 and 6 the links are 1, 6 and the
    // items 6, 1.
    EXPECT_EQ(rulerItems, (std::vector<uint32_t>{MakeObjectKey(41, 3, second, venusHouse),
                                                 MakeObjectKey(41, 3, first, venusHouse)}));
}

// With no house chosen there is neither an occupant nor a ruler to keep, so the planets, the tree
// and the links all have to come out empty.
TEST_F(VocationTest, NoHouseChosenSwitchesEveryBodyOff)
{
    g_VocationOptions.fill(0);
    ASSERT_TRUE(CIO().SaveVocationOptions());
    ASSERT_EQ(model->ShowChart(14), 1);
    EXPECT_TRUE(Shown().empty());
    CMemoryTree tree;
    Chart().FillTree(tree);
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_TRUE(Chart().m_Rulers.empty());
}

TEST_F(VocationTest, ShowingTheKindResetsOnlyItsOwnSwitches)
{
    CKVPlanetLayout& layout = model->GetSingleLayout().GetPlanetLayout();
    layout.m_Visible[0][20] = 1;          // a natal choice of the user
    layout.m_GlyphRadius[14][0] = 70.0;   // a designed radius of this kind
    layout.m_Colours[4] = 0x123456;
    ASSERT_EQ(model->ShowChart(14), 1);
    const std::vector<int> narrowed = Shown();
    // A second calculation narrows what the first left; showing the kind again starts afresh.
    g_VocationOptions.fill(0);
    g_VocationOptions[0] = 1;
    ASSERT_TRUE(CIO().SaveVocationOptions());
    // Calculating directly narrows the switches already narrowed by the first choice. If ShowChart
    // didn't restore them first, bodies dropped earlier would be absent from the result below.
    model->GetCalc()->Calculate();
    ASSERT_EQ(model->ShowChart(14), 1);
    EXPECT_EQ(Shown(), ExpectedShown());
    // Another kind's row, this kind's radii and the shared colours must survive; the reset covers
    // the switches of kind 14.
    EXPECT_EQ(layout.m_Visible[0][20], 1);
    EXPECT_EQ(layout.m_GlyphRadius[14][0], 70.0);
    EXPECT_EQ(layout.m_Colours[4], 0x123456);
    EXPECT_FALSE(narrowed.empty());
}

} // namespace
