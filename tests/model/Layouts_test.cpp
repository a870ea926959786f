/*
 * Pins the default values of the layout objects that hold radii, colours, glyphs and switches for
 * drawing a chart. Planet tables are indexed as [kind][body]; the tests read them directly as
 * members, and through getters that take the row from the owner's GetChartKind(). Setters are then
 * checked for which rows and bodies they reach.
 */
#include "model/ChartOwner.h"
#include "model/KVLayout.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the chart: a test changes kind between two calls and the layout reads another row,
// with no model needed.
struct KindOwner : IChartOwner {
    int kind = 0;
    int GetChartKind() const override { return kind; }
    QString MakeAspectText(const CKVAspect&) const override { return {}; }
    QString MakeAspectText2(const CKVAspect&) const override { return {}; }
};

TEST(PlanetLayout, DefaultsOfBothVariants)
{
    CKVPlanetLayout one;
    CKVPlanetLayout two;
    two.SetDefaults2();
    struct Row { int kind; int body; double glyph1, inner1, outer1, glyph2, inner2, outer2; int visible; };
    // The second variant differs by kind for body 35: its outer radius is 96.0 in kind 12 but 81.0
    // in kind 15.
    const Row rows[] = {
        {0, 0, 48.8, 53.0, 60.0, 86.0, 74.7, 81.0, 1},
        {14, 10, 48.8, 53.0, 60.0, 86.0, 74.7, 81.0, 1},
        {5, 11, 48.8, 53.0, 60.0, 86.0, 74.7, 81.0, 0},
        {7, 30, 48.8, 53.0, 60.0, 86.0, 74.7, 81.0, 0},
        {0, 31, 48.8, 53.0, 60.0, 86.0, 74.7, 81.0, 1},
        {12, 35, 82.96, 60.0, 80.0, 86.0, 74.7, 96.0, 1},
        {13, 36, 82.96, 60.0, 80.0, 86.0, 74.7, 81.0, 1},
        {15, 35, 82.96, 60.0, 80.0, 86.0, 74.7, 81.0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " body " << r.body);
        EXPECT_EQ(one.m_GlyphRadius[r.kind][r.body], r.glyph1);
        EXPECT_EQ(one.m_LineInnerRadius[r.kind][r.body], r.inner1);
        EXPECT_EQ(one.m_LineOuterRadius[r.kind][r.body], r.outer1);
        EXPECT_EQ(two.m_GlyphRadius[r.kind][r.body], r.glyph2);
        EXPECT_EQ(two.m_LineInnerRadius[r.kind][r.body], r.inner2);
        EXPECT_EQ(two.m_LineOuterRadius[r.kind][r.body], r.outer2);
        EXPECT_EQ(one.m_Visible[r.kind][r.body], r.visible);
        EXPECT_EQ(two.m_Visible[r.kind][r.body], r.visible);
    }
    EXPECT_EQ(one.GetGlyph(0), 'p');
    EXPECT_EQ(one.GetGlyph(11), 0xD0);
    EXPECT_EQ(one.GetGlyph(36), '>');
    EXPECT_EQ(one.GetColour(34), 0x000080);
    EXPECT_EQ(one.GetColour(20), 0x800080);
    EXPECT_EQ(one.GetFontHeight(7), -7.4);
    EXPECT_EQ(one.GetName(0), QStringLiteral("Sol"));
    // 0x40 is body 0 with an extra bit set; the lookup has to drop that bit before indexing.
    EXPECT_EQ(one.GetAbbreviation(0x40), QStringLiteral("SO"));
}

TEST(PlanetLayout, RowOfTheCurrentKind)
{
    KindOwner owner;
    CKVPlanetLayout layout;
    layout.SetOwner(&owner);
    // Bodies 0 to 10 and 31 to 36 are on by default, 11 + 6 = 17.
    for (owner.kind = 0; owner.kind < 15; ++owner.kind)
        EXPECT_EQ(layout.CountVisible(), 17);
    owner.kind = 3;
    // Body 20 is off by default, so the count rises by one, and in row 3 alone: kind 4 still reads
    // 0 below.
    layout.SetVisible(20, 1);
    EXPECT_EQ(layout.CountVisible(), 18);
    owner.kind = 4;
    EXPECT_EQ(layout.IsVisible(20), 0);
    EXPECT_NEAR(layout.GetOuterExtent(), 86.66, 1e-9);

    // Bodies 35 and 36 share one glyph radius, so writing either index has to move both.
    layout.SetGlyphRadius(36, 90.0);
    EXPECT_EQ(layout.GetGlyphRadius(35), 90.0);
    EXPECT_EQ(layout.GetGlyphRadius(36), 90.0);

    // These setters reach all 16 rows, not just the owner's row 4, yet leave bodies 35 and 36 at
    // their default 60.0 and 80.0.
    layout.SetAllLineInnerRadii(10.0);
    layout.SetAllLineOuterRadii(20.0);
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(layout.m_LineInnerRadius[row][34], 10.0);
        EXPECT_EQ(layout.m_LineInnerRadius[row][35], 60.0);
        EXPECT_EQ(layout.m_LineOuterRadius[row][36], 80.0);
    }
}

TEST(OtherLayouts, Defaults)
{
    CKVComLayout layout;
    EXPECT_EQ(layout.m_CentreDisc.m_Flags, 9);
    EXPECT_EQ(layout.m_CentreDisc.m_OuterRadius, 6.0);
    EXPECT_EQ(layout.m_Gradus.m_Flags, 0x2E07);
    EXPECT_EQ(layout.GetGradus2()->m_Flags, 0x1E07);
    EXPECT_EQ(layout.GetGradus2()->m_InnerRadius, 75.0);
    EXPECT_EQ(layout.m_HouseLayout.m_NumeralRadius, 34.1);
    EXPECT_EQ(layout.GetHouseLayout2()->m_NumeralRadius, 83.0);
    EXPECT_EQ(layout.GetHouseLayout2()->m_OuterRadius, 94.3);
    EXPECT_EQ(layout.m_HouseLayout.GetNumeral(11), QStringLiteral("12"));
    // Mode 0 turns the numerals Roman. The index counts from zero, so 8 gives IX.
    layout.m_HouseLayout.SetMode(0);
    EXPECT_EQ(layout.m_HouseLayout.GetNumeral(8), QStringLiteral("IX"));
    EXPECT_EQ(CKVLayout().GetPlanetLayout2(), nullptr);

    CKVZodiakLayout& signs = layout.m_ZodiakLayout;
    EXPECT_EQ(signs.GetGlyphText(0), QStringLiteral("P"));
    EXPECT_EQ(signs.GetGlyphText(11), QStringLiteral("["));
    signs.SetGlyphStyle(1);
    EXPECT_EQ(signs.GetGlyphText(0), QStringLiteral("`"));
    EXPECT_EQ(signs.m_GlyphColours[4], 0x0000FF);
    EXPECT_EQ(signs.m_GlyphColours[11], 0x800000);
    EXPECT_FALSE(signs.GetSignName(0).isEmpty());
}

TEST(AspectLayout, DefaultsAndTheNoAspectType)
{
    CKVAspectLayout layout;
    // Indexed by aspect type. The letters are out of sequence from type 4 on (F, D, E), so a
    // symbol can't be computed from its type.
    const char glyphs[] = "@ABCFDEGHJI";
    for (int t = 0; t < 11; ++t) {
        EXPECT_EQ(layout.GetSymbolChar(t), uint8_t(glyphs[t])) << t;
        EXPECT_EQ(layout.GetSwitch(t), t <= 4 ? 1 : 0) << t;
        EXPECT_EQ(layout.GetLineStyle(t), 1) << t;
        EXPECT_FALSE(layout.GetName(t).isEmpty()) << t;
    }
    EXPECT_EQ(layout.GetColour(10), 0x800080);
    EXPECT_EQ(layout.GetSymbolChar(-1), 0);
    EXPECT_EQ(layout.GetLineWidth(-1), 0);
    EXPECT_EQ(layout.GetLineStyleRef(-1), nullptr);
    EXPECT_EQ(layout.GetLineWidthRef(-1), nullptr);
    // The pair is ordered and bit 0x40 is dropped from the index: this sets (3, 5) and leaves (5,
    // 3) at 0.
    layout.SetPairValue(0x40 | 3, 5, 1);
    EXPECT_EQ(layout.GetPairValue(3, 5), 1);
    EXPECT_EQ(layout.GetPairValue(5, 3), 0);
}

}
