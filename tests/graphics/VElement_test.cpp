/*
 * Checks how drawing elements store their values and how bindings, pointers to values held outside
 * the element, change reading and writing. A CVElement answers from its own members, while a
 * CVPElement with a binding set answers from the value pointed to. Setters on a bound element
 * write to the outside value, except where a test below shows that they reach only the member.
 */
#include "graphics/GraphicsIds.h"
#include "graphics/VElement.h"
#include "model/KVPlanetLayout.h"

#include <gtest/gtest.h>

TEST(VElement, FreshElementDefaults)
{
    const CVElement e;
    EXPECT_EQ(e.m_Type, 0);
    EXPECT_TRUE(e.IsVisible());
    EXPECT_TRUE(e.IsHollow());
    EXPECT_TRUE(e.m_Locked);
    EXPECT_EQ(e.GetColour(), 0u);
    EXPECT_EQ(e.GetFillColour(), 0xFFFFFFu);
    EXPECT_EQ(e.GetFlags(), 0x14);
    EXPECT_EQ(e.GetLineWidth(), 1);
    EXPECT_EQ(e.GetFontSize(), 12.0);
    EXPECT_EQ(e.m_SeparationStep, -2.0);
    EXPECT_EQ(e.GetMinRadius(), 0.0);
    EXPECT_EQ(e.GetMaxRadius(), 1e12);
    EXPECT_EQ(e.m_TextExtentFontSize, 0.0);
}

// The write goes through the cell into the layout; the element's own m_Colour keeps its initial 0.
TEST(VElement, BoundColourReadsAndWritesTheLayout)
{
    CKVPlanetLayout layout;
    CVPElement e;
    e.m_Bind.colour = CVPElement::ColourCell(&layout.m_Colours[3]);
    layout.m_Colours[3] = 0x123456;
    EXPECT_EQ(e.GetColour(), 0x123456u);
    e.SetColour(0x00FF00);
    EXPECT_EQ(layout.m_Colours[3], 0x00FF00);
    EXPECT_EQ(e.m_Colour, 0u);
}

TEST(VElement, RadiiIncludeTheOffsetAndSettingRadius1ClearsIt)
{
    double bound = 50.0;
    CVElement plain;
    CVPElement tied(&bound);
    for (CVElement* e : {static_cast<CVElement*>(&plain), static_cast<CVElement*>(&tied)}) {
        SCOPED_TRACE(e == &plain ? "plain" : "bound");
        e->SetPoints(0, 50.0, 0, 40.0);
        e->m_RadialOffset = 4.0;
        EXPECT_EQ(e->GetRadius1(), 54.0);
        EXPECT_EQ(e->GetRadius2(), 44.0);
        // The offset has to be cleared here: left at 4, the radius would read back as 74 instead
        // of the 70 just set.
        e->SetRadius1(70.0);
        EXPECT_EQ(e->m_RadialOffset, 0.0);
        EXPECT_EQ(e->GetRadius1(), 70.0);
    }
    EXPECT_EQ(bound, 70.0);
    EXPECT_EQ(plain.m_Radius1, 70.0);
}

// The half turn is added on reading. A bound 200 gives 380 and is reduced to 20, and setting 10
// stores a plain 10 in the bound value.
TEST(VElement, OppositeFlagTurnsAnglesHalfway)
{
    CVElement plain;
    plain.m_Flags |= VFlag::Opposite;
    plain.SetAngle1(30.0);
    plain.SetAngle2(200.0);
    EXPECT_EQ(plain.GetAngle1(), 210.0);
    EXPECT_EQ(plain.GetAngle2(), 380.0);   // own values are not reduced

    double angle = 200.0;
    CVPElement tied;
    tied.m_Bind.angle1 = &angle;
    tied.m_Flags |= VFlag::Opposite;
    EXPECT_DOUBLE_EQ(tied.GetAngle1(), 20.0);
    tied.SetAngle1(10.0);
    EXPECT_EQ(angle, 10.0);
}

// Bound limits may arrive in either order and are swapped on reading; a plain element returns its
// two members as they stand.
TEST(VElement, RadiusRangeOfBoundElementIsOrdered)
{
    double lo = 140.0, hi = 130.0;
    CVPElement tied;
    tied.m_Bind.minRadius = &lo;
    tied.m_Bind.maxRadius = &hi;
    EXPECT_EQ(tied.GetMinRadius(), 130.0);
    EXPECT_EQ(tied.GetMaxRadius(), 140.0);

    CVElement plain;
    plain.m_MinRadius = 140.0;
    plain.m_MaxRadius = 130.0;
    EXPECT_EQ(plain.GetMinRadius(), 140.0);
    EXPECT_EQ(plain.GetMaxRadius(), 130.0);
}

TEST(VElement, BoundTextWinsAndOwnTextIsCapped)
{
    const QString name = QStringLiteral("Sol");
    CVPElement e;
    e.SetText(QStringLiteral("x"));
    e.m_Bind.text = &name;
    EXPECT_EQ(e.GetText(), name);
    e.SetText2(QString(40, QLatin1Char('a')));
    EXPECT_EQ(e.GetText2().size(), CVElement::kTextCapacity - 1);
}

TEST(VElement, SetPoint2WritesBindingsButSetRadius2OnlyOwnValues)
{
    double angle2 = 0.0, radius2 = 0.0;
    CVPElement e;
    e.m_Bind.angle2 = &angle2;
    e.m_Bind.radius2 = &radius2;
    e.SetPoint2(45.0, 80.0);
    EXPECT_EQ(angle2, 45.0);
    EXPECT_EQ(radius2, 80.0);
    // A stale 9 shows the side effect of SetRadius2: it resets the element's own second angle to
    // 0.
    e.m_Angle2 = 9.0;
    e.SetRadius2(30.0);
    EXPECT_EQ(radius2, 80.0);
    EXPECT_EQ(e.m_Radius2, 30.0);
    EXPECT_EQ(e.m_Angle2, 0.0);
}

TEST(VElement, CloneKeepsClassAndBindingsCopyFromDoesNot)
{
    int32_t visible = 0;
    CVPElement source;
    source.m_Bind.visible = &visible;
    source.m_Tooltip = QStringLiteral("Luna");
    source.m_ElementCode = 0x104;
    auto clone = source.Clone();
    ASSERT_NE(dynamic_cast<CVPElement*>(clone.get()), nullptr);
    EXPECT_FALSE(clone->IsVisible());
    // Changing the variable after cloning shows that the clone holds the same pointer, not a value
    // taken at that moment.
    visible = 1;
    EXPECT_TRUE(clone->IsVisible());

    CVPElement target;
    // Starting from 0 makes the final 1 proof that CopyFrom carried visibility over as a value.
    target.m_Visible = 0;
    target.CopyFrom(source);
    EXPECT_EQ(target.m_Tooltip, QStringLiteral("Luna"));
    EXPECT_EQ(target.m_ElementCode, 0x104u);
    EXPECT_EQ(target.m_Bind.visible, nullptr);
    EXPECT_EQ(target.m_Visible, 1);
}
