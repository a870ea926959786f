/*
 * Tests the natal chart, kind 0, from calculation to topic tree. Cast puts birth data into the
 * model, ShowChart(0) calculates, and the results are read through GetCalc() and compared with
 * stored reference values or with a separate CKosmosEx run. Longitudes and cusps are kept relative
 * to the Ascendant, so it has to be added to a stored value, or subtracted from a reference one,
 * before comparing. Further tests cover dates outside the ephemerides, house systems without polar
 * cusps, the model's names and modes, and the tree with its in-memory store.
 */
#include "ChartFixture.h"

#include "model/Angles.h"
#include "model/CalcDrivers.h"
#include "model/ElementCode.h"
#include "model/IO.h"
#include "model/KVRadix.h"
#include "platform/core/MemoryTree.h"

#include <gtest/gtest.h>

#include <swephexp.h>

using namespace fixture;

namespace {

using NatalTest = ChartTest;

TEST_F(NatalTest, ReferenceChartsGiveTheLibrarysPositionsAndTheScriptsAspects)
{
    const auto aspects = ScriptAspects();
    // Checked up front so that absent reference data is reported plainly, not as an exception from
    // at() inside the loop.
    ASSERT_EQ(Reference().size(), std::size(kCharts)) << "ephemeris fixture missing";
    ASSERT_EQ(aspects.size(), std::size(kCharts)) << "aspect fixture missing";
    for (const ChartCase& c : kCharts) {
        SCOPED_TRACE(c.name);
        const auto& ref = Reference().at(c.name);
        Cast(c);
        ASSERT_EQ(model->ShowChart(0), 1);
        CKVCalc& chart = *model->GetCalc();
        const CKVHouses& houses = *chart.GetHouses();
        // Places are stored in whole arc seconds: the angles move by a fraction of that.
        EXPECT_NEAR(Gap(houses.m_Ascendant, ref.at("asc")), 0, 1e-3);
        EXPECT_NEAR(Gap(houses.m_Midheaven, ref.at("mc")), 0, 1e-3);
        // Reference cusps count from 1 and the chart's from 0. A cusp at 130 with the Ascendant at
        // 100 is stored as 30, so the first cusp is about 0. The difference of two angles can
        // carry both errors, hence the wider tolerance.
        for (int h = 1; h <= 12; ++h)
            EXPECT_NEAR(Gap(houses.GetAt(h - 1).m_Cusp, ref.at("cusp" + std::to_string(h)) - ref.at("asc")), 0, 2e-3)
                << "cusp " << h;
        for (int b = 0; b < kBodyCount; ++b) {
            const CKVPlanet& body = *chart.GetPlanet(b);
            EXPECT_NEAR(Gap(body.m_Longitude + houses.m_Ascendant, ref.at("lon" + std::to_string(b))), 0, 1e-3)
                << "body " << b;
            // Latitude, speed and distance don't involve the Ascendant, so the rounding of the
            // place doesn't touch them and the tolerance can be far tighter.
            if (b <= 33) {
                EXPECT_NEAR(body.m_Latitude, ref.at("lat" + std::to_string(b)), 1e-7) << "body " << b;
                EXPECT_NEAR(body.m_Speed, ref.at("speed" + std::to_string(b)), 1e-7) << "body " << b;
                EXPECT_NEAR(body.m_Distance, ref.at("dist" + std::to_string(b)), 1e-7) << "body " << b;
            }
        }
        int typed = 0;
        for (const CKVAspect& cell : chart.GetAspects()->m_Cells)
            typed += cell.GetType() != kNoAspect;
        // The table is symmetric and each expected pair fills two cells. An equal count rules out
        // extra aspects, while the loop below checks the expected ones.
        EXPECT_EQ(typed, 2 * int(aspects.at(c.name).size()));
        for (const ExpectedAspect& e : aspects.at(c.name)) {
            for (auto [i, j] : {std::pair{e.a, e.b}, std::pair{e.b, e.a}}) {
                const CKVAspect& cell = *chart.GetAspects()->GetAt(i, j);
                EXPECT_EQ(cell.GetType(), e.type) << i << "-" << j;
                EXPECT_NEAR(cell.m_Deviation, e.deviation, 2e-3) << i << "-" << j;
            }
        }
        EXPECT_EQ(chart.GetHouseSystem(), kHouseSystemLetters[c.houseSystem]);
        EXPECT_FALSE(model->GetPersonInfo()->GetSiderealTimeText().isEmpty());
    }
}

TEST_F(NatalTest, RetrogradeFlagsFollowTheDirectionOfMotion)
{
    for (const ChartCase& c : kCharts) {
        SCOPED_TRACE(c.name);
        const auto& ref = Reference().at(c.name);
        Cast(c);
        ASSERT_EQ(model->ShowChart(0), 1);
        for (int b = 0; b < kBodyCount; ++b) {
            const int flag = model->GetCalc()->GetPlanet(b)->m_Retrograde;
            // The Sun and Moon never move backwards as seen from the Earth; the other bodies in
            // this condition are expected to stay unflagged as well.
            if (b == 0 || b == 1 || b == 31 || b >= 34) {
                EXPECT_EQ(flag, 0) << "body " << b;
                continue;
            }
            const double speed = ref.at("speed" + std::to_string(b));
            if (std::fabs(speed) > 0.005) {   // stations can go either way within a day
                EXPECT_EQ(flag, speed < 0 ? 1 : 0) << "body " << b << " speed " << speed;
            }
        }
    }
}

TEST_F(NatalTest, SiderealSignStartsMoveByTheMeanAyanamsa)
{
    const ChartCase& c = kCharts[0];
    const auto& ref = Reference().at(c.name);
    // The library's ayanamsa function expects ephemeris time, so delta T is added to the universal
    // time of the fixture.
    const double jdEt = ref.at("jd_ut") + swe_deltat(ref.at("jd_ut"));
    struct { int mode; int libraryMode; } modes[] = {{1, SE_SIDM_FAGAN_BRADLEY}, {2, SE_SIDM_LAHIRI}, {20, SE_SIDM_J1900}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        // The sidereal mode is global state in the library, so it has to be set before the
        // ayanamsa is asked for.
        swe_set_sid_mode(m.libraryMode, 0, 0);
        const double ayanamsa = swe_get_ayanamsa(jdEt);   // mean: without nutation
        g_ZodiacMode = m.mode;
        Cast(c);
        ASSERT_EQ(model->ShowChart(0), 1);
        const CKVCalc& chart = *model->GetCalc();
        const double asc = model->GetCalc()->GetHouses()->m_Ascendant;
        // With an ayanamsa of 23.16 and the Ascendant at 100, sign 4 starts at 120 + 23.16 - 100 =
        // 43.16.
        for (int s = 0; s < 12; ++s)
            EXPECT_NEAR(Gap(const_cast<CKVCalc&>(chart).GetZodiak(s)->m_Start, 30.0 * s + ayanamsa - asc), 0, 1e-9);
        // Bodies stay tropical.
        EXPECT_NEAR(Gap(const_cast<CKVCalc&>(chart).GetPlanet(0)->m_Longitude + asc, ref.at("lon0")), 0, 1e-6);
    }
    // Lahiri of 1950 lies near 23.16 degrees.
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    EXPECT_NEAR(swe_get_ayanamsa(jdEt), 23.16, 0.02);
}

TEST_F(NatalTest, BodiesOutsideTheirEphemerisAreLeftOutAndTheRestIsCalculated)
{
    // Chiron's ephemeris covers 675 to 4650; every other body is there in these years.
    for (int year : {500, 600, 4700}) {
        SCOPED_TRACE(year);
        const ChartCase c{"out", year, 6, 1, 12, 0, 0, 1, 48.8566, 2.3522, 0};
        Cast(c);
        ASSERT_EQ(model->ShowChart(0), 1);
        EXPECT_EQ(model->IsCalculationFailed(), 0);
        CKVCalc& chart = *model->GetCalc();
        const double asc = chart.GetHouses()->m_Ascendant;
        // A separate calculation of the same moment gives the expected longitudes. No place is
        // set, as geocentric positions don't depend on one.
        CKosmosEx k;
        k.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        k.SetTimeZone(c.zone);
        k.Calculate();
        for (int b = 0; b < kBodyCount; ++b) {
            SCOPED_TRACE(b);
            const CKVPlanet& body = *chart.GetPlanet(b);
            if (b == Body::Chiron) {
                EXPECT_TRUE(body.IsUnavailable());
                EXPECT_EQ(body.IsVisible(), 0);
                EXPECT_EQ(body.IsSwitchedOn(), 1);   // the user's switch is kept
                EXPECT_EQ(body.GetSignPositionText(), QStringLiteral("no disponible"));
                // Both the row and the column of the table must be empty, or the body would still
                // turn up as a partner of others.
                for (int j = 0; j < kBodyCount; ++j)
                    EXPECT_EQ(chart.GetAspects()->GetAt(b, j)->GetType() + chart.GetAspects()->GetAt(j, b)->GetType(),
                              2 * kNoAspect);
                continue;
            }
            EXPECT_FALSE(body.IsUnavailable());
            // Bodies from Fortune on aren't compared with the separate calculation; for them the
            // test asks only that they are available.
            if (b < Body::Fortune) {
                EXPECT_NEAR(Gap(body.m_Longitude + asc, k.GetPlanetValue(b, 1, 0, kCalcFlagsWithSpeed)), 0, 1e-3);
            }
        }
        int typed = 0;
        for (const CKVAspect& cell : chart.GetAspects()->m_Cells)
            typed += cell.GetType() != kNoAspect;
        EXPECT_GT(typed, 0);
        ASSERT_EQ(model->GetUnavailableBodies().size(), 1u);
        EXPECT_EQ(model->GetUnavailableBodies()[0].body, Body::Chiron);
        EXPECT_EQ(model->GetCalculationNotice(),
                  QStringLiteral("Quirón no se muestra: sus efemérides solo abarcan del año 675 al 4650."));
        EXPECT_EQ(chart.GetHouseSystem(), 'P');
    }
    // Back inside the range Chiron is there again and nothing is said.
    Cast(kCharts[0]);
    EXPECT_EQ(model->ShowChart(0), 1);
    EXPECT_FALSE(model->GetCalc()->GetPlanet(Body::Chiron)->IsUnavailable());
    EXPECT_EQ(model->GetCalc()->GetPlanet(Body::Chiron)->IsVisible(), 1);
    EXPECT_TRUE(model->GetCalculationNotice().isEmpty());
}

TEST_F(NatalTest, WithoutTheSunToPlutoTheChartStillFails)
{
    // The planets' files end in 5400: beyond them the chart means nothing.
    Cast({"far", 7000, 6, 1, 12, 0, 0, 1, 48.8566, 2.3522, 0});
    EXPECT_EQ(model->ShowChart(0), 0);
    EXPECT_EQ(model->IsCalculationFailed(), 1);
    // A failed calculation must leave no aspects from before, since the cells can still be read
    // afterwards.
    for (const CKVAspect& cell : model->GetCalc()->GetAspects()->m_Cells)
        ASSERT_EQ(cell.GetType(), kNoAspect);
    // Not a missing file: the date lies beyond the installed files, and the range is named.
    EXPECT_EQ(model->GetCalculationFailure(),
              QStringLiteral("la fecha queda fuera de las efemérides instaladas, que abarcan del año 5401 a. C. al 5399"));
}

TEST_F(NatalTest, PolarChartsNameThePorphyryHousesTheyGet)
{
    // Placidus and Koch have no cusps beyond the polar circles; the other systems do.
    struct { const ChartCase& c; char letter; bool fellBack; } cases[] = {
        {kCharts[6], 'P', true},    // Tromsø
        {kCharts[7], 'K', true},    // McMurdo
        {kCharts[6], 'R', false},
        {kCharts[0], 'P', false},   // Paris
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.c.name) + ' ' + t.letter);
        Cast(t.c);
        // Has to follow Cast, which sets the house system that belongs to the reference chart.
        model->SetHouseSystem(t.letter);
        ASSERT_EQ(model->ShowChart(0), 1);
        EXPECT_EQ(model->HousesFellBack(), t.fellBack);
        if (t.fellBack) {
            EXPECT_EQ(model->GetHouseSystemName(), QStringLiteral("Porfirio"));
            CKosmosEx porphyry;
            porphyry.SetHouseSystem('O');
            porphyry.SetDateTime(t.c.year, t.c.month, t.c.day, t.c.hour, t.c.minute, t.c.second);
            porphyry.SetTimeZone(t.c.zone);
            // Rounded to whole arc seconds just as the model stores places: 48.8566 * 3600 =
            // 175883.76 becomes 175884. Unrounded coordinates would move the cusps by far more
            // than the 1e-9 allowed below.
            porphyry.SetLatitude(std::lround(t.c.latitude * 3600) / 3600.0);
            porphyry.SetLongitude(std::lround(t.c.longitude * 3600) / 3600.0);
            porphyry.Calculate();
            for (int h = 1; h <= 12; ++h)
                EXPECT_NEAR(Gap(model->GetCalc()->GetHouse(h - 1)->m_Cusp, porphyry.GetHouseCusp(h, 1)), 0, 1e-9) << h;
            EXPECT_EQ(model->GetCalculationNotice(),
                      QStringLiteral("A esta latitud el sistema de casas %1 no tiene cúspides: se usan casas Porfirio.")
                          .arg(t.letter == 'P' ? "Placidus" : "Koch"));
        } else {
            EXPECT_NE(model->GetHouseSystemName(), QStringLiteral("Porfirio"));
            EXPECT_TRUE(model->GetCalculationNotice().isEmpty());
        }
        // The chosen system stays the user's.
        EXPECT_EQ(model->GetHouseSystem(), t.letter);
    }
}

// ---- chart kind and model ----

TEST_F(NatalTest, SingleChartAnswersChartTwoWithChartOne)
{
    Cast(kCharts[0]);
    ASSERT_EQ(model->ShowChart(0), 1);
    CKVCalc& chart = *model->GetCalc();
    // Compares addresses: in a single chart the accessors for chart two hand out the very objects
    // of chart one, so a change through either is seen in both.
    EXPECT_EQ(chart.GetPlanet2(5), chart.GetPlanet(5));
    EXPECT_EQ(chart.GetHouses2(), chart.GetHouses());
    EXPECT_EQ(chart.GetPlanetLayout2(), &model->GetSingleLayout().GetPlanetLayout());
    for (int b = 0; b < kBodyCount; ++b)
        EXPECT_EQ(chart.GetAspects()->GetAt(b, b)->GetType(), kNoAspect);

    // A bare CKVCalc has no second planets and no aspect layout, so code working on the base type
    // has to expect null.
    CKVCalc base;
    EXPECT_EQ(base.GetPlanets2(), nullptr);
    EXPECT_EQ(base.GetAspectLayout(), nullptr);
}

TEST_F(NatalTest, AspectTextsNameTypeAndBodies)
{
    Cast(kCharts[0]);
    ASSERT_EQ(model->ShowChart(0), 1);
    CKVAspect& cell = *model->GetCalc()->GetAspects()->GetAt(0, 1);
    // The type is forced, so the expected wording doesn't depend on which aspect the chart really
    // has.
    cell.SetType(3);
    EXPECT_EQ(cell.MakeText(), QStringLiteral("Trígono Sol-Luna"));
    // The second text gives the second body by its abbreviation and puts spaces around the dash.
    EXPECT_EQ(cell.MakeText2(), QStringLiteral("Trígono Sol - LU"));
    cell.SetType(kNoAspect);
    EXPECT_EQ(cell.MakeText(), QString());
    EXPECT_EQ(cell.MakeText2(), QString());
}

TEST_F(NatalTest, ModelKindsNamesAndArrangements)
{
    EXPECT_EQ(model->GetChartKind(), 0);
    EXPECT_EQ(model->GetChartKindName(), QStringLiteral("Natal"));
    struct { int kind, mode; } views[] = {{0, 0}, {4, 0}, {5, 1}, {6, 2}, {11, 2}, {12, 0}, {14, 0}, {15, 0}};
    for (const auto& v : views)
        EXPECT_EQ(model->ResetViewMode(v.kind), v.mode) << v.kind;
    model->SetHouseSystem('P');
    EXPECT_EQ(model->GetHouseSystemName(), QStringLiteral("Placidus"));
    model->SetHouseSystem('V');
    EXPECT_EQ(model->GetHouseSystemName(), QStringLiteral("Vehlow"));
    // A letter without a known system gives an empty name and leaves the call harmless to display
    // code.
    model->SetHouseSystem('X');
    EXPECT_EQ(model->GetHouseSystemName(), QString());

    // A kind without a chart still returns 1, but leaves the model with no calculation object. The
    // return value alone therefore doesn't mean that GetCalc() can be used.
    EXPECT_EQ(model->ShowChart(20), 1);
    EXPECT_EQ(model->GetChartKind(), kChartKindNone);
    EXPECT_EQ(model->GetCalc(), nullptr);
    // Choosing a kind is enough to get a calculation object; ShowChart isn't needed for that.
    model->SetChartKind(0);
    EXPECT_NE(model->GetCalc(), nullptr);
}

TEST_F(NatalTest, HouseLetterComesFromTheSettings)
{
    g_HouseSystem = 2;
    ASSERT_TRUE(CIO().SaveChartDisplaySettings());
    EXPECT_EQ(CKVObjects().GetHouseSystem(), 'R');
    // The saved setting outlives this test, so index 0 is written back. The check above is not
    // fatal, so this runs even if it fails.
    g_HouseSystem = 0;
    ASSERT_TRUE(CIO().SaveChartDisplaySettings());
}

// ---- topic tree ----

class NatalTreeTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        Cast(kCharts[0]);
        ASSERT_EQ(model->ShowChart(0), 1);
        // Unchecked cast: it relies on kind 0 being a CKVRadix.
        chart = static_cast<CKVRadix*>(model->GetCalc());
    }
    std::vector<int> TopBodies() const
    {
        std::vector<int> bodies;
        for (HTREEITEM i = tree.GetChildItem(0); i; i = tree.GetNextSiblingItem(i))
            bodies.push_back(int(KeySubIndex(tree.GetItemData(i))));
        return bodies;
    }
    // Searches the top level only; 0 means the body has no item there.
    HTREEITEM Find(int body) const
    {
        for (HTREEITEM i = tree.GetChildItem(0); i; i = tree.GetNextSiblingItem(i))
            if (int(KeySubIndex(tree.GetItemData(i))) == body)
                return i;
        return 0;
    }
    // Direct children in sibling order, collected first so that tests can index them.
    std::vector<HTREEITEM> Children(HTREEITEM item) const
    {
        std::vector<HTREEITEM> result;
        for (HTREEITEM i = tree.GetChildItem(item); i; i = tree.GetNextSiblingItem(i))
            result.push_back(i);
        return result;
    }
    // Counts what the tree should list below the body: the cell has a type and is active, and the
    // partner is visible too.
    int ActiveAspects(int body) const
    {
        int n = 0;
        for (int j = 0; j < kBodyCount; ++j) {
            const CKVAspect& a = *chart->GetAspects()->GetAt(body, j);
            n += a.GetType() != kNoAspect && a.IsActive() && chart->GetPlanet(j)->IsVisible();
        }
        return n;
    }
    CMemoryTree tree;
    CKVRadix* chart = nullptr;
};

TEST_F(NatalTreeTest, FillingTwiceListsEachVisibleBodyOnceWithItsFactors)
{
    chart->FillTree(tree);
    const std::size_t count = tree.GetCount();
    chart->FillTree(tree);
    EXPECT_EQ(tree.GetCount(), count);

    std::vector<int> expected;
    for (int b = 0; b < kBodyCount; ++b)
        if (chart->GetPlanet(b)->IsVisible())
            expected.push_back(b);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TopBodies(), expected);
    for (int b : expected) {
        SCOPED_TRACE(b);
        const CKVPlanet& body = *chart->GetPlanet(b);
        const auto children = Children(Find(b));
        // Two fixed children come first, sign and then house, followed by one item per active
        // aspect.
        ASSERT_EQ(children.size(), std::size_t(2 + ActiveAspects(b)));
        EXPECT_EQ(tree.GetItemText(Find(b)), body.GetName());
        const uint32_t sign = tree.GetItemData(children[0]);
        const uint32_t house = tree.GetItemData(children[1]);
        EXPECT_EQ(sign, MakeObjectKey(1, b, body.m_Sign, 0));
        EXPECT_EQ(house, MakeObjectKey(6, b, body.m_House, 0));
        EXPECT_EQ(tree.GetItemText(children[0]),
                  chart->GetZodiak(body.m_Sign)->GetName() + u' ' + body.GetSignPositionText());
        EXPECT_EQ(tree.GetItemText(children[1]),
                  chart->GetHouse(body.m_House)->GetName() + QStringLiteral(". ") + body.GetHousePositionText());
        int image = 0, selected = 0;
        ASSERT_TRUE(tree.GetItemImage(children[1], image, selected));
        EXPECT_EQ(image, 49 + body.m_House);
    }
}

TEST_F(NatalTreeTest, SwitchingABodyOffAndOnRemovesAndReinsertsItInOrder)
{
    chart->FillTree(tree);
    const std::vector<int> before = TopBodies();
    // Taken from inside the list, so that putting it back has to find its place; appending it at
    // the end would change the order.
    const int body = before[2];
    chart->GetPlanet(body)->SetVisible(0);
    chart->FillTree(tree);
    EXPECT_EQ(Find(body), 0u);
    for (HTREEITEM item : Children(Find(before[0])))
        EXPECT_NE(KeyRest(tree.GetItemData(item)) == uint32_t(body) && KeyIndex(tree.GetItemData(item)) == 2, true);
    chart->GetPlanet(body)->SetVisible(1);
    chart->FillTree(tree);
    EXPECT_EQ(TopBodies(), before);
}

TEST_F(NatalTreeTest, ABodyLeftOutByTheEphemerisIsListedAsUnavailable)
{
    Cast({"early", 600, 6, 1, 12, 0, 0, 1, 48.8566, 2.3522, 0});
    ASSERT_EQ(model->ShowChart(0), 1);
    // The pointer is taken again after the new ShowChart, so the test doesn't depend on the model
    // keeping its object.
    chart = static_cast<CKVRadix*>(model->GetCalc());
    chart->FillTree(tree);
    const HTREEITEM chiron = Find(Body::Chiron);
    ASSERT_NE(chiron, 0u);
    EXPECT_EQ(tree.GetItemText(chiron), QStringLiteral("Quirón (no disponible)"));
    // Unlike a body that was switched off, which vanishes from the tree, an unavailable one keeps
    // its item but has no children.
    EXPECT_TRUE(Children(chiron).empty());
    // Nothing names it as an aspect partner, and the other bodies keep their factors.
    for (HTREEITEM body = tree.GetChildItem(0); body; body = tree.GetNextSiblingItem(body))
        for (HTREEITEM item : Children(body))
            EXPECT_FALSE(KeyIndex(tree.GetItemData(item)) == 2
                         && (KeySubIndex(tree.GetItemData(item)) == 10u || KeyRest(tree.GetItemData(item)) == 10u));
    EXPECT_EQ(Children(Find(Body::Sun)).size(), std::size_t(2 + ActiveAspects(Body::Sun)));
}

TEST_F(NatalTreeTest, SunMoonTrineUnderBothBodiesWithTheirImages)
{
    // Put the Moon 120 degrees from the Sun and recompute the aspects.
    chart->GetPlanet(1)->m_Longitude = chart->GetPlanet(0)->m_Longitude + 120.0;
    // Recalculates the aspects alone, since a full calculation would overwrite the Moon's new
    // longitude. UpdateElements then brings the elements into line before the tree is filled.
    CalcAspects(*model, 0);
    model->UpdateElements();
    ASSERT_EQ(chart->GetAspects()->GetAt(0, 1)->GetType(), 3);
    chart->GetPlanet(0)->SetVisible(1);
    chart->GetPlanet(1)->SetVisible(1);
    chart->FillTree(tree);
    // Both items carry the same key, with the lower body first, so one value is searched for under
    // the Sun and the Moon.
    const uint32_t key = MakeObjectKey(2, 0, 3, 1);
    // The image follows the partner: 172 + 1 under the Sun for the Moon, 172 + 0 under the Moon
    // for the Sun.
    for (auto [body, image] : {std::pair{0, 173}, std::pair{1, 172}}) {
        SCOPED_TRACE(body);
        bool found = false;
        for (HTREEITEM item : Children(Find(body))) {
            if (tree.GetItemData(item) != key)
                continue;
            found = true;
            int img = 0, sel = 0;
            tree.GetItemImage(item, img, sel);
            EXPECT_EQ(img, image);
            EXPECT_TRUE(tree.GetItemText(item).startsWith(QStringLiteral("Trígono ")));
        }
        EXPECT_TRUE(found);
    }
}

TEST(MemoryTree, InsertsFirstLastAfterAndDeletesSubtrees)
{
    CMemoryTree tree;
    // Parents 0 and TVI_ROOT both mean the top level. Inserting b, then a at the front, then c
    // after the handle of b gives the order a, b, c.
    const HTREEITEM b = tree.InsertItem("b", 0, 0, TVI_ROOT, TVI_LAST);
    const HTREEITEM a = tree.InsertItem("a", 0, 0, 0, TVI_FIRST);
    const HTREEITEM c = tree.InsertItem("c", 0, 0, 0, b);
    tree.InsertItem("c1", 0, 0, c, TVI_LAST);
    EXPECT_EQ(tree.GetChildItem(0), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetNextSiblingItem(b), c);
    EXPECT_EQ(tree.GetNextSiblingItem(c), 0u);
    // Deleting c takes its child c1 along, so 4 items become 2. The old handle must then be
    // refused both for setting text and as a parent.
    EXPECT_TRUE(tree.DeleteItem(c));
    EXPECT_EQ(tree.GetCount(), 2u);
    EXPECT_FALSE(tree.SetItemText(c, "gone"));
    EXPECT_EQ(tree.InsertItem("x", 0, 0, c, TVI_LAST), 0u);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetChildItem(0), 0u);
}

} // namespace
