/*
 * Paints the ticks of a degree scale, deciding degree by degree whether a tick is due and how long
 * it is. DrawCustomElement takes the radial span from TickSpan and a styled line from TickLine,
 * then moves that one line round the circle.
 */
#include "graphics/ChartWheelView.h"

#include "graphics/GraphicsIds.h"

void CChartWheelView::TickSpan(const CVElement& scale, double& from, double& to)
{
    const int flags = scale.GetFlags();
    from = 0.0;
    to = 0.0;
    if (flags & DegreeTick::Outward) {
        from = scale.GetRadius2();
        to = scale.GetRadius1();
    } else if (flags & DegreeTick::Inward) {
        from = scale.GetRadius1();
        to = scale.GetRadius2();
    }
}

CVPElement CChartWheelView::TickLine(const CVElement& scale)
{
    CVPElement tick;
    tick.m_Type = VElementType::Line;
    tick.m_Colour = scale.GetColour();
    tick.m_LineWidth = scale.GetLineWidth();
    if (const auto* bound = dynamic_cast<const CVPElement*>(&scale)) {
        tick.m_Bind.colour = bound->m_Bind.colour;
        tick.m_Bind.lineWidth = bound->m_Bind.lineWidth;
    }
    return tick;
}

void CChartWheelView::DrawCustomElement(CDC* dc, CVElement* element)
{
    if (!element || element->m_Type != VElementType::DegreeScale || !element->IsVisible())
        return;
    const int flags = element->GetFlags();
    double from = 0.0;
    double to = 0.0;
    TickSpan(*element, from, to);
    // The length is signed, so one formula serves both directions: from 100 to 120 a five-degree
    // tick ends at 115, from 120 to 100 it ends at 105.
    const double length = to - from;
    const double a = element->GetAngle1();

    // One line element draws every tick.
    CVPElement tick = TickLine(*element);
    for (int i = 0; i < 360; ++i) {
        double end = 0.0;
        // The longest length whose flag is set wins: with only Five and One, degree 10 gets a
        // five-degree tick.
        if (i % 10 == 0 && (flags & DegreeTick::Ten))
            end = to;
        else if (i % 5 == 0 && (flags & DegreeTick::Five))
            end = to - length * 0.25;
        else if (flags & DegreeTick::One)
            end = to - length * 0.5;
        else
            continue;
        tick.m_CacheValid = 0;
        tick.SetPoints(a + i, from, a + i, end);
        DrawLine(dc, tick);
    }
}
