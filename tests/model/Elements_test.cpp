/*
 * Tests how chart elements derive their sign, house, texts and active state from raw angles. The
 * ChartElements fixture gives signs, houses and planets one shared layout and evenly spaced cusps;
 * AspectMatrix adds a 37 by 37 grid of aspect cells wired to the planets. Tests write public
 * fields such as m_Longitude directly, so the matching update call has to run before a derived
 * value is read.
 */
#include "model/ChartOwner.h"
#include "model/Degrees.h"
#include "model/Globals.h"
#include "model/KVAspect.h"
#include "model/KVHouse.h"
#include "model/KVLayout.h"
#include "model/KVPlanet.h"
#include "model/KVZodiak.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatDegrees, TruncatesAndKeepsOneTurn)
{
    // Only one turn is taken off, so 725 shows as 365. The sign is lost when the whole degrees are
    // 0: -0.5 prints like 0.5, while -12.5 keeps its minus.
    const struct { double angle; int symbol; const char16_t* text; } rows[] = {
        {0.0, 0, u"0°00'00''"},
        {12.5, 0, u"12°30'00''"},
        {-0.5, 0, u"0°30'00''"},
        {-12.5, 0, u"-12°30'00''"},
        {725.0, 0, u"365°00'00''"},
        {-725.0, 0, u"-365°00'00''"},
        {29.999999, 0, u"29°59'59''"},
        {30.0, 1, u"30\u009D00'00''"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(FormatDegrees(r.angle, r.symbol), QString::fromUtf16(r.text)) << r.angle;
}

class ChartElements : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cusp orb is a global, so it is zeroed both before and after each test; a value left
        // behind would shift house results elsewhere.
        g_HouseLimit = 0;
        signs.SetLayout(&layout.m_ZodiakLayout);
        houses.SetLayout(&layout.m_HouseLayout);
        planets.SetLayout(&layout.m_PlanetLayout);
        for (int i = 0; i < 12; ++i)
            houses.GetAt(i).m_Cusp = 30.0 * i;
    }
    void TearDown() override { g_HouseLimit = 0; }

    // Declared first and so destroyed last, because the elements below are handed pointers into
    // it.
    CKVLayout layout;
    CKVZodiaks signs;
    CKVHouses houses;
    CKVPlanets planets;
};

TEST_F(ChartElements, SignBoundaryStaysInTheEndingSign)
{
    signs.GetAt(0).m_Start = -100.0;
    CKVPlanet& p = *planets.GetAt(0);
    // The distance from the start of sign 0 is 120, an exact multiple of 30, which counts as 30°
    // of sign 3 and not as 0° of sign 4.
    p.m_Longitude = -100.0 + 90.0 + 30.0;
    p.UpdateSign(signs);
    EXPECT_EQ(p.m_Sign, 3);
    EXPECT_EQ(p.GetSignPositionText(), QStringLiteral("30°00'00''"));
    // The start of sign 0 itself is the end of sign 11; only a distance of 0 is sign 0 at 0°.
    p.m_Longitude = -100.0 + 360.0;
    p.UpdateSign(signs);
    EXPECT_EQ(p.m_Sign, 11);
    EXPECT_EQ(p.m_DegreeInSign, 30.0);
    signs.GetAt(0).m_Start = 0.0;
    p.m_Longitude = 0.0;
    p.UpdateSign(signs);
    EXPECT_EQ(p.m_Sign, 0);
    EXPECT_EQ(p.m_DegreeInSign, 0.0);
    signs.GetAt(0).m_Start = -100.0;
    EXPECT_EQ(signs.SignOfLongitude(-100.0 + 45.0), 1);
}

TEST_F(ChartElements, HouseOfLongitude)
{
    // Angles such as -0.1 and 725 are brought into the turn first, but exactly 360 is not and
    // matches no house, giving -1.
    const struct { double longitude; int house; } rows[] = {{0.0, 0}, {29.99, 0}, {30.0, 1}, {359.9, 11},
                                                           {360.0, -1}, {-0.1, 11}, {725.0, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(houses.HouseOfLongitude(r.longitude), r.house) << r.longitude;

    // House 0 now runs from 345 over the zero point to 30, so 5 must still fall in it.
    houses.GetAt(0).m_Cusp = 345.0;
    EXPECT_EQ(houses.HouseOfLongitude(5.0), 0);

    CKVHouses empty;
    for (double l = 0.0; l < 360.0; l += 7.5)
        EXPECT_EQ(empty.HouseOfLongitude(l), 11) << l;
    EXPECT_EQ(&empty.GetAt(12), &empty.GetAt(0));
    EXPECT_EQ(&signs.GetAt(-1), &signs.GetAt(0));
}

TEST_F(ChartElements, CuspOrbMovesABodyIntoTheNextHouse)
{
    g_HouseLimit = 2;
    CKVPlanet& p = *planets.GetAt(4);
    // At 119 the body lies in house 3 by its cusps, but 1° before cusp 120 is within the orb of 2,
    // so it counts as house 4. The distance is shown without a sign.
    p.m_Longitude = 4 * 30.0 - 1.0;
    p.UpdatePosition(signs, houses, houses);
    EXPECT_EQ(p.m_House, 4);
    EXPECT_DOUBLE_EQ(p.GetHouseDistance(), 1.0);
    EXPECT_EQ(p.GetHousePositionText(), QStringLiteral("1°00'00''"));
    EXPECT_EQ(p.m_OtherHouse, 4);
}

TEST_F(ChartElements, RetrogradeGlyphSurvivesReset)
{
    CKVPlanet& p = *planets.GetAt(2);
    p.m_Retrograde = 1;
    p.m_Longitude = 10.0;
    p.Reset(2);
    EXPECT_EQ(p.GetSymbolText(), QStringLiteral("2K"));
    EXPECT_EQ(p.m_Longitude, 0.0);
    planets.Clear2();
    // Clear2 leaves the planet's number 2 in the low bits with 0x40 set above it.
    EXPECT_EQ(planets.GetAt(2)->m_Index, 0x42);
    EXPECT_EQ(planets.GetAt(37), nullptr);
}

TEST_F(ChartElements, LongTexts)
{
    for (int i = 0; i < 12; ++i)
        signs.GetAt(i).UpdateText();
    CKVPlanet& p = *planets.GetAt(0);
    p.m_Longitude = 45.5;
    p.UpdatePosition(signs, houses, houses);
    EXPECT_EQ(p.GetLongText(), QStringLiteral("Sol 15°30'00'' ") + signs.GetAt(1).GetName());
    CKVHouse& h = houses.GetAt(1);
    h.m_Cusp = 45.25;
    h.Update(signs);
    EXPECT_EQ(h.GetLongText(), QStringLiteral("2. Casa ") + signs.GetAt(1).GetName() + QStringLiteral(" 15°15'00''"));
}

class AspectMatrix : public ChartElements {
protected:
    void SetUp() override
    {
        ChartElements::SetUp();
        aspects.SetLayout(&layout.m_AspectLayout);
        for (int a = 0; a < 37; ++a) {
            // The planet needs this link back to the matrix: SetVisible alone must refresh the
            // cells the planet takes part in.
            planets.GetAt(a)->m_Aspects = &aspects;
            for (int b = 0; b < 37; ++b) {
                aspects.GetAt(a, b)->m_BodyA = planets.GetAt(a);
                aspects.GetAt(a, b)->m_BodyB = planets.GetAt(b);
            }
        }
    }
    CKVAspects aspects;
};

TEST_F(AspectMatrix, AddressingAndNoAspect)
{
    EXPECT_EQ(aspects.GetAt(0x40 | 3, 5), aspects.GetAt(3, 5));
    EXPECT_EQ(aspects.GetAt(37, 0), nullptr);
    CKVAspect& cell = *aspects.GetAt(1, 2);
    cell.SetType(-1);
    cell.SetAngle(3.0);
    EXPECT_TRUE(cell.GetAngleText().isEmpty());
    EXPECT_EQ(cell.m_ExactAngle, 0.0);
    cell.SetType(3);
    cell.SetAngle(-1.5);
    // The exact angle is the aspect's own angle plus the deviation: 120 - 1.5 = 118.5.
    EXPECT_EQ(cell.m_ExactAngle, 118.5);
    EXPECT_EQ(cell.GetAngleText(), QStringLiteral("-1°30'00''"));
}

TEST_F(AspectMatrix, SwitchesVisibilityAndHiddenPairs)
{
    CKVAspect& semisextile = *aspects.GetAt(0, 1);
    semisextile.SetType(5);
    EXPECT_EQ(semisextile.IsActive(), 0);
    aspects.SetTypeSwitch(5, 1);
    EXPECT_EQ(semisextile.IsActive(), 1);

    CKVAspect& trine = *aspects.GetAt(2, 3);
    CKVAspect& reverse = *aspects.GetAt(3, 2);
    trine.SetType(3);
    reverse.SetType(3);
    // Hiding belongs to one directed cell: (2, 3) goes inactive while (3, 2), the same two bodies
    // reversed, stays active.
    trine.SetPairHidden(1);
    trine.UpdateActive();
    reverse.UpdateActive();
    EXPECT_EQ(trine.IsActive(), 0);
    EXPECT_EQ(reverse.IsActive(), 1);

    planets.GetAt(3)->SetVisible(0);
    EXPECT_EQ(reverse.IsActive(), 0);
    planets.GetAt(3)->SetVisible(1);
    EXPECT_EQ(reverse.IsActive(), 1);

    // A cell without bodies must accept a type and simply stay inactive.
    CKVAspect unwired;
    unwired.m_Layout = &layout.m_AspectLayout;
    unwired.SetType(0);
    EXPECT_EQ(unwired.IsActive(), 0);
    EXPECT_EQ(unwired.m_ColourRef, nullptr);
}

}
