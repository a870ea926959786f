/*
 * Resolves the geometry, colours and texts of vector elements. The base class answers from its own
 * fields, while the derived class first looks for a pointer in m_Bind and falls back to the own
 * field when it is null; Assign is the writing half of that rule. Both radii are read with
 * m_RadialOffset added, so one offset shifts the two ends of an element together.
 */
#include "graphics/VElement.h"

#include "graphics/GraphicsIds.h"
#include "model/Angles.h"

namespace {

QString Capped(const QString& text)
{
    return text.left(CVElement::kTextCapacity - 1);
}

// A bound value is changed where it lives (the chart's layout), an unbound one in the element.
template <class T>
void Assign(T* bound, T& own, T value)
{
    (bound ? *bound : own) = value;
}

} // namespace

std::unique_ptr<CVElement> CVElement::Clone() const
{
    return std::unique_ptr<CVElement>(new CVElement(*this));
}

void CVElement::CopyFrom(const CVElement& source)
{
    if (&source != this)
        CVElement::operator=(source);
}

void CVElement::SetRadius1(double radius)
{
    m_Radius1 = radius;
    // With the offset left in place, GetRadius1 would not return the radius just set. Radius 2
    // shares the offset, so it moves back as well.
    m_RadialOffset = 0.0;
}

double CVElement::GetAngle1() const
{
    // The sum may pass 360: 300 with Opposite reads as 480. The bound getter passes such a sum
    // through NormalizeAngle.
    return (GetFlags() & VFlag::Opposite) ? m_Angle1 + 180.0 : m_Angle1;
}

double CVElement::GetAngle2() const
{
    return (GetFlags() & VFlag::Opposite) ? m_Angle2 + 180.0 : m_Angle2;
}

void CVElement::SetPoint1(double angle, double radius)
{
    m_Angle1 = angle;
    m_Radius1 = radius;
}

void CVElement::SetPoint2(double angle, double radius)
{
    m_Angle2 = angle;
    m_Radius2 = radius;
}

void CVElement::SetPoints(double angle1, double radius1, double angle2, double radius2)
{
    SetPoint1(angle1, radius1);
    SetPoint2(angle2, radius2);
}

void CVElement::SetRadius2(double radius)
{
    m_Radius2 = radius;
    m_Angle2 = 0.0;
}

void CVElement::SetText(const QString& text)
{
    m_Text = Capped(text);
}

void CVElement::SetText2(const QString& text)
{
    m_Text2 = Capped(text);
}

CVPElement::CVPElement(double* radius1, COLORREF* colour, COLORREF* fillColour)
{
    m_Bind.radius1 = radius1;
    m_Bind.colour = colour;
    m_Bind.fillColour = fillColour;
}

std::unique_ptr<CVElement> CVPElement::Clone() const
{
    // The copied pointers still aim at the same outside values, so a bound property changed
    // through the clone changes for the original too.
    return std::unique_ptr<CVElement>(new CVPElement(*this));
}

void CVPElement::SetFillColour(COLORREF colour)
{
    Assign(m_Bind.fillColour, m_FillColour, colour);
}

void CVPElement::SetColour(COLORREF colour)
{
    Assign(m_Bind.colour, m_Colour, colour);
}

double CVPElement::GetRadius1() const
{
    return (m_Bind.radius1 ? *m_Bind.radius1 : m_Radius1) + m_RadialOffset;
}

void CVPElement::SetRadius1(double radius)
{
    Assign(m_Bind.radius1, m_Radius1, radius);
    m_RadialOffset = 0.0;
}

double CVPElement::GetRadius2() const
{
    return (m_Bind.radius2 ? *m_Bind.radius2 : m_Radius2) + m_RadialOffset;
}

void CVPElement::SetAngle1(double angle)
{
    Assign(m_Bind.angle1, m_Angle1, angle);
}

void CVPElement::SetAngle2(double angle)
{
    Assign(m_Bind.angle2, m_Angle2, angle);
}

double CVPElement::GetAngle1() const
{
    if (!m_Bind.angle1)
        return CVElement::GetAngle1();
    return (GetFlags() & VFlag::Opposite) ? NormalizeAngle(*m_Bind.angle1 + 180.0) : *m_Bind.angle1;
}

double CVPElement::GetAngle2() const
{
    if (!m_Bind.angle2)
        return CVElement::GetAngle2();
    return (GetFlags() & VFlag::Opposite) ? NormalizeAngle(*m_Bind.angle2 + 180.0) : *m_Bind.angle2;
}

void CVPElement::SetPoint1(double angle, double radius)
{
    // Going through SetRadius1 also clears the radial offset, which the base version leaves alone.
    SetRadius1(radius);
    SetAngle1(angle);
}

void CVPElement::SetPoint2(double angle, double radius)
{
    SetAngle2(angle);
    SetRadius2Bound(radius);
}

double CVPElement::GetMinRadius() const
{
    // Limits given the wrong way round, say 90 and 60, still read as 60 and 90, because the two
    // getters take the smaller and the larger of the same pair.
    return MinDouble(m_Bind.minRadius ? *m_Bind.minRadius : m_MinRadius,
                     m_Bind.maxRadius ? *m_Bind.maxRadius : m_MaxRadius);
}

double CVPElement::GetMaxRadius() const
{
    return MaxDouble(m_Bind.minRadius ? *m_Bind.minRadius : m_MinRadius,
                     m_Bind.maxRadius ? *m_Bind.maxRadius : m_MaxRadius);
}

void CVPElement::SetRadius2Bound(double radius)
{
    Assign(m_Bind.radius2, m_Radius2, radius);
}
