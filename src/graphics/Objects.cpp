#include "graphics/Objects.h"

#include "graphics/ChartSources.h"
#include "graphics/GraphicsIds.h"
#include "graphics/VView.h"
#include "model/Angles.h"
#include "model/CalcDrivers.h"
#include "model/ElementCode.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVZodiak.h"
#include "model/ModelConstants.h"
#include "platform/core/Services.h"
#include "platform/core/SymbolText.h"

#include <algorithm>
#include <cmath>

namespace {

using Colour = COLORREF*;

Colour Cell(int32_t& value)
{
    return CVPElement::ColourCell(&value);
}

LOGFONT MakeFont(const char* face, int height)
{
    LOGFONT lf;
    lf.SetFaceName(QString::fromLatin1(face));
    lf.lfHeight = height;
    lf.lfWeight = kFontWeightNormal;
    return lf;
}

uint32_t Key(uint32_t kind, uint32_t sub = 0, uint32_t group = 0, uint32_t rest = 0)
{
    return MakeObjectKey(kind, sub, group, rest);
}

// The keys of the period circles and midpoints, which carry a number above the kind.
uint32_t WideKey(uint32_t kind, uint32_t value)
{
    return kind + 256u * value;
}

CVPElement RingTemplate()
{
    CVPElement e;
    e.m_Type = VElementType::Ring;
    e.m_Locked = 1;
    return e;
}

CVPElement LineTemplate(int locked)
{
    CVPElement e;
    e.m_Type = VElementType::Line;
    e.m_Locked = locked;
    e.m_Flags = 0;
    return e;
}

// The house and sign layouts name their ring settings alike: one ring and one kind of radial
// divider (cusp or sign boundary) serve both.
template <class RingLayout>
CVPElement LayoutRing(RingLayout& layout, uint32_t kind)
{
    CVPElement ring = RingTemplate();
    ring.m_Bind.radius1 = &layout.m_OuterRadius;
    ring.m_Bind.radius2 = &layout.m_InnerRadius;
    ring.m_Bind.colour = Cell(layout.m_PenColour);
    ring.m_Bind.fillColour = Cell(layout.m_RingFillColour);
    ring.m_Bind.visible = &layout.m_RingVisible;
    ring.m_Bind.flags = &layout.m_RingFlags;
    ring.m_Bind.lineWidth = &layout.m_LineWidth;
    ring.m_ElementCode = Key(kind);
    return ring;
}

template <class RingLayout>
CVPElement LayoutDivider(RingLayout& layout, int locked, int32_t& visible)
{
    CVPElement line = LineTemplate(locked);
    line.m_Bind.radius1 = &layout.m_OuterRadius;
    line.m_Bind.radius2 = &layout.m_InnerRadius;
    line.m_Bind.colour = Cell(layout.m_PenColour);
    line.m_Bind.visible = &visible;
    line.m_Bind.lineWidth = &layout.m_LineWidth;
    return line;
}

// The radial line at a body's position, between the radii and in the colour its layout gives
// the body's column in the current kind's row.
CVPElement PositionLine(CKVPlanet& body, CKVPlanetLayout& layout, int row, int column)
{
    CVPElement line = LineTemplate(1);
    line.m_Bind.angle1 = &body.m_Longitude;
    line.m_Bind.angle2 = &body.m_Longitude;
    line.m_Bind.radius1 = &layout.m_LineInnerRadius[std::size_t(row)][std::size_t(column)];
    line.m_Bind.radius2 = &layout.m_LineOuterRadius[std::size_t(row)][std::size_t(column)];
    line.m_Bind.colour = Cell(layout.m_Colours[std::size_t(column)]);
    line.m_Bind.visible = body.GetVisibleRef();
    return line;
}

// The ring of chart 1's glyphs ends at the degree scale where the scale stands inside the zodiac,
// so that no glyph stands on its ticks; else at the zodiac's inner radius.
double* InnerBoundOfScale(CKVGradus& scale, double inner, double& zodiacInner)
{
    if (scale.m_Visible && scale.m_InnerRadius > inner && scale.m_InnerRadius <= zodiacInner)
        return &scale.m_InnerRadius;
    return &zodiacInner;
}

// A date of the period wheel, without its text and place.
CVPElement PeriodLabelTemplate()
{
    CVPElement label;
    label.m_Type = VElementType::Text;
    label.m_Font = MakeFont(kNumeralFace, 0);
    label.m_Locked = 0;
    label.m_Flags = VFlag::HCentre | VFlag::VCentre;
    label.m_FontSize = kPeriodLabelSize;
    label.m_Colour = kPeriodLabelColour;
    return label;
}

// How far a text centred on a point reaches along the radius through it at an angle: half its
// width across the wheel's sides, half its height at the top and bottom.
double RadialReach(CSize extent, double angle)
{
    const double a = angle * kVDegreeFactor;
    return 0.5 * (std::abs(std::cos(a)) * extent.cx + std::abs(std::sin(a)) * extent.cy);
}

// A chord of the aspect ring between two bound positions, painted as the aspect's type says.
void AddAspectLine(CVView& view, CKVAspectLayout& layout, double& aspectRadius, CKVAspect& aspect, double* angle1,
                   double* angle2, uint32_t first, uint32_t second)
{
    const int type = aspect.GetType();
    CVPElement e = LineTemplate(0);
    e.m_Bind.angle1 = angle1;
    e.m_Bind.angle2 = angle2;
    e.m_Bind.radius1 = &aspectRadius;
    e.m_Bind.radius2 = &aspectRadius;
    e.m_Bind.colour = CVPElement::ColourCell(layout.GetColourRef(type));
    e.m_Bind.visible = &aspect.m_Active;
    e.m_Bind.lineStyle = layout.GetLineStyleRef(type);
    e.m_Bind.lineWidth = layout.GetLineWidthRef(type);
    e.m_ElementCode = Key(ElementKind::Aspect, first, uint32_t(type), second);
    e.m_Tooltip = aspect.MakeText();
    view.AddElement(e, 0);
}

} // namespace

void CObjects::Compose(CKVObjects& model)
{
    m_View->RemoveAllElements();
    const int autoCenter = g_AutoCenter;
    switch (model.GetChartKind()) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 13:
    case 14:
        AddExtentFrame(model, autoCenter);
        AddHouseRing(model, 0);
        AddZodiacRing(model);
        AddDegreeScale(model);
        AddPlanetsAndAspects(model);
        break;
    case 5:
        AddSecondExtentFrame(model, autoCenter);
        AddHouseRing(model, 0);
        AddZodiacRing(model);
        AddSecondHouseRing(model, 1);
        AddDegreeScale(model);
        AddSecondDegreeScale(model);
        AddPlanetsAndAspects(model);
        break;
    case 6:
    case 10:
    case 11:
        AddSecondExtentFrame(model, autoCenter);
        AddHouseRing(model, 1);
        AddZodiacRing(model);
        AddSecondHouseRing(model, 0);
        AddDegreeScale(model);
        AddSecondDegreeScale(model);
        AddPlanetsAndAspects(model);
        break;
    case 7: {
        AddExtentFrame(model, 1);
        AddHouseRing(model, 1);
        AddZodiacRing(model);
        AddDegreeScale(model);
        AddSecondDegreeScale(model);
        CTransitPeriod period;
        if (ReadTransitPeriod(model.GetCalc(), period))
            AddTransitPeriod(model, period);
        AddPlanetsAndAspects(model);
        break;
    }
    case 8:
        break;
    case 9:
        if (m_RefreshForecastList)
            m_RefreshForecastList();
        break;
    case 12:
        AddExtentFrame(model, 1);
        AddHouseRing(model, 1);
        AddZodiacRing(model);
        AddDegreeScale(model);
        AddSecondDegreeScale(model);
        AddPlanetsAndAspects(model);
        AddMidpoints(model);
        break;
    default:
        break;
    }
    AddCentralCircle(model);
    m_View->SeparateLabels();
    KeepLabelsInside();
}

void CObjects::KeepLabelsInside()
{
    // The view's text boxes are drawn in from the painted text (they let labels touch without
    // counting as an overlap), and label separation pushes chart 2's glyphs out past the outer
    // circle, so the fit would cut them. Every text counts with its full height; with an extent
    // frame the box grows alike on all sides, which keeps the wheel's centre in the middle.
    const bool framed = m_View->FindElementByKey(MakeObjectKey(ElementKind::ExtentFrame, 0, 0, 0)) >= 0;
    double reach = 0.0;
    for (int i = 0; i < m_View->GetElementCount(); ++i) {
        const CVElement& e = *m_View->GetElement(i);
        if (e.m_Type != VElementType::Text || !e.IsVisible())
            continue;
        const double half = 0.5 * std::abs(e.GetFontSize());
        if (!framed)
            m_View->GrowExtents(e.m_BoxX1 - half, e.m_BoxY1 - half, e.m_BoxX2 + half, e.m_BoxY2 + half);
        else
            reach = std::max({reach, std::abs(e.m_BoxX1) + half, std::abs(e.m_BoxX2) + half, std::abs(e.m_BoxY1) + half,
                              std::abs(e.m_BoxY2) + half});
    }
    if (reach > 0.0)
        m_View->GrowExtents(-reach, -reach, reach, reach);
}

// ---- extent frames ----

void CObjects::AddFrame(CKVObjects& model, const CKVPlanetLayout* layout, int autoCenter)
{
    if (autoCenter || !layout)
        return;
    // Invisible: only its box counts, which keeps the wheel's centre in the middle of a fit.
    CVPElement e = RingTemplate();
    e.m_Visible = 0;
    e.m_Flags = 0;
    e.m_LineWidth = 0;
    const double extent = layout->GetOuterExtent();
    e.SetPoints(0.0, extent, 0.0, extent);
    e.m_Colour = COLORREF(model.m_BackgroundColour);
    e.m_FillColour = COLORREF(model.m_BackgroundColour);
    e.m_ElementCode = Key(ElementKind::ExtentFrame);
    m_View->AddElement(e, 0);
}

void CObjects::AddExtentFrame(CKVObjects& model, int autoCenter)
{
    AddFrame(model, &model.GetActiveLayout().GetPlanetLayout(), autoCenter);
}

void CObjects::AddSecondExtentFrame(CKVObjects& model, int autoCenter)
{
    AddFrame(model, model.GetActiveLayout().GetPlanetLayout2(), autoCenter);
}

// ---- houses ----

void CObjects::AddHouses(CKVCalc& calc, CKVHouseLayout& layout, bool second, int locked)
{
    auto house = [&](int i) { return second ? calc.GetHouse2(i) : calc.GetHouse(i); };
    if (!house(0))
        return;

    CVPElement ring = LayoutRing(layout, ElementKind::HouseRing);
    m_View->AddElement(ring, 0);

    CVPElement cusp = LayoutDivider(layout, locked, layout.m_CuspLinesVisible);
    for (int i = 0; i < kHouseCount; ++i) {
        CKVHouse* h = house(i);
        cusp.m_Bind.angle1 = &h->m_Cusp;
        cusp.m_Bind.angle2 = &h->m_Cusp;
        cusp.m_ElementCode = Key(ElementKind::CuspLine, uint32_t(i), uint32_t(h->m_Sign));
        cusp.m_Tooltip = h->GetName();
        m_View->AddElement(cusp, 0);
    }

    // The numerals follow the layout's numbering mode, which an edit may have changed.
    layout.SetMode(layout.m_Mode);
    CVPElement numeral;
    numeral.m_Type = VElementType::Text;
    numeral.m_Font = MakeFont(kNumeralFace, 0);
    numeral.m_Locked = locked;
    numeral.m_Flags = VFlag::HCentre | VFlag::VCentre | VFlag::MidAngle;
    numeral.m_Bind.radius1 = &layout.m_NumeralRadius;
    numeral.m_Bind.minRadius = &layout.m_InnerRadius;
    numeral.m_Bind.maxRadius = &layout.m_OuterRadius;
    numeral.m_Bind.colour = Cell(layout.m_NumeralPenColour);
    numeral.m_Bind.fontSize = &layout.m_NumeralFontHeight;
    numeral.m_Bind.visible = &layout.m_NumeralsVisible;
    numeral.m_SeparationStep = 0.0;
    for (int i = 0; i < kHouseCount; ++i) {
        CKVHouse* h = house(i);
        numeral.m_Bind.angle1 = &h->m_Cusp;
        numeral.m_Bind.angle2 = &house(i + 1)->m_Cusp;   // house 12 is followed by house 1
        numeral.m_Bind.text = &layout.m_Numerals[std::size_t(i)];
        numeral.m_ElementCode = Key(ElementKind::House, uint32_t(i), uint32_t(h->m_Sign));
        numeral.m_Tooltip = h->GetName();
        // Among the labels, but without a step: numerals stay put and body glyphs that would
        // cover them give way.
        m_View->AddElement(numeral, 1);
    }
}

void CObjects::AddHouseRing(CKVObjects& model, int locked)
{
    if (CKVCalc* calc = model.GetCalc())
        AddHouses(*calc, model.GetActiveLayout().GetHouseLayout(), false, locked);
}

void CObjects::AddSecondHouseRing(CKVObjects& model, int locked)
{
    CKVCalc* calc = model.GetCalc();
    CKVHouseLayout* layout = model.GetActiveLayout().GetHouseLayout2();
    if (calc && layout)
        AddHouses(*calc, *layout, true, locked);
}

// ---- signs ----

void CObjects::AddZodiacRing(CKVObjects& model)
{
    CKVCalc* calc = model.GetCalc();
    if (!calc || !calc->GetZodiaks())
        return;
    CKVZodiakLayout& layout = model.GetActiveLayout().GetZodiakLayout();
    CKVZodiaks& signs = *calc->GetZodiaks();

    CVPElement ring = LayoutRing(layout, ElementKind::ZodiacRing);
    m_View->AddElement(ring, 0);

    CVPElement boundary = LayoutDivider(layout, 1, layout.m_BoundariesVisible);
    boundary.m_ElementCode = Key(ElementKind::SignBoundary);
    for (int i = 0; i < kSignCount; ++i) {
        boundary.m_Bind.angle1 = &signs.GetAt(i).m_Start;
        boundary.m_Bind.angle2 = &signs.GetAt(i).m_Start;
        m_View->AddElement(boundary, 0);
    }

    CVPElement glyph;
    glyph.m_Type = VElementType::Text;
    glyph.m_Font = MakeFont(kSymbolFontFace, 0);
    glyph.m_Locked = 0;
    glyph.m_Flags = VFlag::HCentre | VFlag::VCentre | VFlag::MidAngle;
    glyph.m_Bind.radius1 = &layout.m_GlyphRadius;
    glyph.m_Bind.minRadius = &layout.m_InnerRadius;
    glyph.m_Bind.maxRadius = &layout.m_OuterRadius;
    glyph.m_Bind.fontSize = &layout.m_GlyphFontHeight;
    glyph.m_Bind.visible = &layout.m_GlyphsVisible;
    for (int i = 0; i < kSignCount; ++i) {
        glyph.m_Bind.angle1 = &signs.GetAt(i).m_Start;
        glyph.m_Bind.angle2 = &signs.GetAt(i + 1).m_Start;   // the twelfth sign closes on the first
        glyph.m_Bind.colour = Cell(layout.m_GlyphColours[std::size_t(i)]);
        // The layout keeps its glyphs as bytes; a change of glyph style is a new composition.
        glyph.SetText(layout.GetGlyphText(i));
        glyph.m_ElementCode = Key(ElementKind::BodyInSign, uint32_t(i));
        glyph.m_Tooltip = signs.GetAt(i).GetName();
        m_View->AddElement(glyph, 0);
    }
}

// ---- degree scales ----

void CObjects::AddScale(CKVCalc& calc, CKVGradus& scale, unsigned tickCode)
{
    CKVZodiaks* signs = calc.GetZodiaks();
    if (!signs)
        return;
    CVPElement e = RingTemplate();
    e.m_Bind.angle1 = &signs->GetAt(0).m_Start;
    e.m_Bind.radius1 = &scale.m_OuterRadius;
    e.m_Bind.radius2 = &scale.m_InnerRadius;
    e.m_Bind.colour = Cell(scale.m_PenColour);
    e.m_Bind.fillColour = Cell(scale.m_FillColour);
    e.m_Bind.visible = &scale.m_Visible;
    e.m_Bind.flags = &scale.m_Flags;
    e.m_Bind.lineWidth = &scale.m_LineWidth;
    e.m_ElementCode = Key(ElementKind::DegreeRing);
    m_View->AddElement(e, 0);
    e.m_Type = VElementType::DegreeScale;
    e.m_ElementCode = Key(tickCode);
    m_View->AddElement(e, 0);
}

void CObjects::AddDegreeScale(CKVObjects& model)
{
    if (CKVCalc* calc = model.GetCalc())
        AddScale(*calc, model.GetActiveLayout().GetGradus(), ElementKind::DegreeScale1);
}

void CObjects::AddSecondDegreeScale(CKVObjects& model)
{
    CKVCalc* calc = model.GetCalc();
    CKVGradus* scale = model.GetActiveLayout().GetGradus2();
    if (calc && scale)
        AddScale(*calc, *scale, ElementKind::DegreeScale2);
}

// ---- bodies and aspects ----

void CObjects::AddPlanetsAndAspects(CKVObjects& model)
{
    CKVCalc* calc = model.GetCalc();
    if (!calc || !calc->GetPlanets())
        return;
    CKVLayout& container = model.GetActiveLayout();
    CKVAspectLayout& aspectLayout = container.GetAspectLayout();
    const int kind = model.GetChartKind();

    CVPElement ring = RingTemplate();
    ring.m_Bind.radius1 = &aspectLayout.m_CircleOuterRadius;
    ring.m_Bind.radius2 = &aspectLayout.m_CircleInnerRadius;
    ring.m_Bind.colour = Cell(aspectLayout.m_CirclePenColour);
    ring.m_Bind.fillColour = Cell(aspectLayout.m_CircleFillColour);
    ring.m_Bind.flags = &aspectLayout.m_CircleFlags;
    ring.m_ElementCode = Key(ElementKind::AspectRing);
    m_View->AddElement(ring, 0);

    // Glyph and position lines of one body; the radius rows are those of the current kind.
    auto addBody = [&](CKVPlanet& body, CKVPlanetLayout& layout, int b, bool second) {
        // A body the ephemeris had no position for has no place on the wheel.
        if (body.IsUnavailable())
            return;
        const int row = layout.CurrentRow();
        CVPElement glyph;
        glyph.m_Type = VElementType::Text;
        glyph.m_Font = MakeFont(kSymbolFontFace, int(std::trunc(layout.m_FontHeight[std::size_t(b)])));
        glyph.m_Locked = 0;
        glyph.m_Flags = VFlag::HCentre | VFlag::VCentre;
        glyph.SetText(body.GetSymbolText());
        glyph.m_Bind.angle1 = &body.m_Longitude;
        glyph.m_Bind.fontSize = &layout.m_FontHeight[std::size_t(b)];
        glyph.m_Bind.colour = Cell(layout.m_Colours[std::size_t(b)]);
        glyph.m_Bind.visible = body.GetVisibleRef();
        glyph.m_SeparationStep = second ? kOuterSeparationStep : kBodySeparationStep;
        glyph.m_ElementCode = Key(second ? ElementKind::Body2 : ElementKind::Body1, uint32_t(b));
        glyph.m_Tooltip = body.GetName();
        glyph.m_Bind.radius1 = layout.GetGlyphRadiusRef(b);
        // The glyph's ring: separation and dragging keep it there, off the aspect lines
        // within, the degree scale's ticks and the wheel's outer circle.
        if (!second) {
            glyph.m_Bind.minRadius = &aspectLayout.m_CircleOuterRadius;
            glyph.m_Bind.maxRadius = InnerBoundOfScale(container.GetGradus(), aspectLayout.m_CircleOuterRadius,
                                                       container.GetZodiakLayout().m_InnerRadius);
        } else if (CKVGradus* scale2 = container.GetGradus2()) {
            glyph.m_Bind.minRadius = &scale2->m_OuterRadius;
            if (kind == 7)
                glyph.m_MaxRadius = kPeriodInnerRadius + kPeriodRingSpan;
            else if (CKVHouseLayout* houses2 = container.GetHouseLayout2())
                glyph.m_Bind.maxRadius = &houses2->m_OuterRadius;
        }
        if (second && kind == 7) {
            // On the time ring of the moment, outside the moment's circle.
            CTransitPeriod period;
            const double moment = model.GetPersonInfo()->GetSecondTimePlace().GetDateTime().m_dt;
            if (ReadTransitPeriod(calc, period)) {
                glyph.m_Bind.radius1 = nullptr;
                glyph.m_Bind.minRadius = nullptr;
                m_View->UpdateElementBounds(glyph, nullptr);
                const double circle = std::max(PeriodMomentRadius(period, moment), MomentCircleRadius(period, moment));
                glyph.m_Radius1 = circle + RadialReach(glyph.m_TextExtent, body.m_Longitude) + kMomentGlyphGap;
                glyph.m_MinRadius = glyph.m_Radius1;
            }
        }
        m_View->AddElement(glyph, 1);

        CVPElement line = PositionLine(body, layout, row, b);
        line.m_ElementCode = Key(second ? ElementKind::BodyLine2 : ElementKind::BodyLine1, uint32_t(b));
        // The axes: the glyphs of their ring stand beside them, not on them. Chart 2's axes
        // cross its ring alone, on both sides of the wheel.
        if ((b == Body::Ascendant || b == Body::Midheaven) && glyph.m_Bind.maxRadius) {
            line.m_LabelsOffReach = *glyph.m_Bind.maxRadius;
            if (second && glyph.m_Bind.minRadius)
                line.m_LabelsOffFrom = *glyph.m_Bind.minRadius;
        }
        m_View->AddElement(line, 0);
        // The axes run through the wheel: the Descendant and the Imum Coeli.
        if ((b == Body::Ascendant || b == Body::Midheaven) && !(second && kind == 7)) {
            line.m_Flags = VFlag::Opposite;
            line.m_ElementCode = Key(second ? ElementKind::AxisLine2 : ElementKind::AxisLine1, uint32_t(b));
            m_View->AddElement(line, 0);
        }
    };

    CKVPlanetLayout& layout1 = container.GetPlanetLayout();
    for (int b = 0; b < kBodyCount; ++b)
        if (CKVPlanet* body = calc->GetPlanet(b))
            addBody(*body, layout1, b, false);

    CKVAspects* aspects = calc->GetAspects();
    auto aspectOf = [&](int a, int b) -> CKVAspect* {
        CKVAspect* cell = aspects ? aspects->GetAt(a, b) : nullptr;
        return cell && cell->GetType() != kNoAspect ? cell : nullptr;
    };
    double& aspectRadius = aspectLayout.m_CircleOuterRadius;
    const bool twoCharts = kind == 5 || kind == 6 || kind == 7 || kind == 10 || kind == 11;
    CKVPlanetLayout* layout2 = container.GetPlanetLayout2();
    for (int b = 0; b < kBodyCount; ++b) {
        if (twoCharts) {
            CKVPlanet* body2 = calc->GetPlanet2(b);
            if (!body2 || !layout2)
                continue;
            addBody(*body2, *layout2, b, true);
            // Cell (chart-1 body, chart-2 body) of the two-chart matrix.
            for (int j = 0; j < kBodyCount; ++j) {
                CKVPlanet* body1 = calc->GetPlanet(j);
                if (CKVAspect* aspect = aspectOf(j, b); aspect && body1)
                    AddAspectLine(*m_View, aspectLayout, aspectRadius, *aspect, &body1->m_Longitude,
                                  &body2->m_Longitude, uint32_t(j), uint32_t(b) | kChart2BodyFlag);
            }
        } else {
            CKVPlanet* body = calc->GetPlanet(b);
            for (int j = b + 1; j < kBodyCount && body; ++j) {
                CKVPlanet* other = calc->GetPlanet(j);
                if (CKVAspect* aspect = aspectOf(b, j); aspect && other)
                    AddAspectLine(*m_View, aspectLayout, aspectRadius, *aspect, &body->m_Longitude,
                                  &other->m_Longitude, uint32_t(b), uint32_t(j));
            }
        }
    }
}

// ---- circular period diagram ----

double CObjects::PeriodMomentRadius(const CTransitPeriod& period, double secondMoment)
{
    const double span = period.end.m_dt - period.start.m_dt;
    // A period without length (or turned round) has no time axis to place the moment on.
    if (!(span > 0.0))
        return kPeriodInnerRadius;
    // A moment moved outside the period stays on the period's edge rather than pulling the
    // glyphs far out of the wheel.
    const double days = std::clamp(std::trunc(secondMoment - period.start.m_dt), 0.0, span);
    return kPeriodInnerRadius + days * kPeriodRingSpan / span;
}

double CObjects::PeriodStepDays(const CTransitPeriod& period)
{
    double step = 1.0 / 24.0;
    if (period.end.m_dt - period.start.m_dt > kPeriodHourlyDays)
        step = period.step.GetTotalDays();
    // A stored step that is no step at all would never reach the end.
    if (!(step > 0.0) || !std::isfinite(step))
        step = 1.0;
    return step;
}

double CObjects::MomentCircleRadius(const CTransitPeriod& period, double secondMoment)
{
    const double start = period.start.m_dt;
    const double span = period.end.m_dt - start;
    if (!(span > 0.0))
        return 0.0;
    const double step = PeriodStepDays(period);
    // The first step at or after the moment, when the moment lies within that step.
    const double n = std::ceil((secondMoment - start) / step);
    if (n < 0.0 || n >= kMaxPeriodSteps)
        return 0.0;
    const double d = start + n * step;
    if (!(d < period.end.m_dt) || !(secondMoment <= d && d < secondMoment + step))
        return 0.0;
    const double k = kPeriodRingSpan / (span / step);
    const double f = n == 0.0 ? 0.0 : 1.0;
    return kPeriodInnerRadius + (std::trunc(secondMoment - start) + f) * k / step;
}

void CObjects::AddTransitPeriod(CKVObjects& model, const CTransitPeriod& period)
{
    CKVCalc* calc = model.GetCalc();
    const double start = period.start.m_dt;
    const double end = period.end.m_dt;
    const double span = end - start;
    if (!calc || !(span > 0.0))
        return;
    const double step = PeriodStepDays(period);
    const double interval = span > kPeriodHourlyDays ? period.labelInterval : 12.0 * period.labelInterval;
    const double k = kPeriodRingSpan / (span / step);
    const double second = model.GetPersonInfo()->GetSecondTimePlace().GetDateTime().m_dt;
    auto ringRadius = [&](int n) { return kPeriodInnerRadius + n * k; };
    CKVPlanetLayout* layout2 = model.GetActiveLayout().GetPlanetLayout2();
    auto tracked = [&](int b) {
        CKVPlanet* body = calc->GetPlanet2(b);
        return body && !calc->IsBodyExcluded(b) && body->IsVisible() ? body : nullptr;
    };

    // The dates stand at the top of the wheel, or at the bottom where fewer tracks cross it.
    auto near = [](double a, double b) {
        const double d = AngleDifference(a, b);
        return std::min(d, 360.0 - d) < kPeriodTrackSector;
    };
    int top = 0, bottom = 0;
    for (const auto& sample : period.longitudes)
        for (int b = 0; b < kBodyCount; ++b) {
            const double a = sample[std::size_t(b)];
            if (!tracked(b) || IsFailedValue(a))
                continue;
            top += near(a, kPeriodLabelAngle);
            bottom += near(a, kPeriodLabelOtherAngle);
        }
    const double labelAngle = bottom < top ? kPeriodLabelOtherAngle : kPeriodLabelAngle;
    // A date stands between its circle and the next one; where the circles stand closer, only
    // every so many circles is dated, the date hiding the circle it stands on.
    const double spacing = std::max(interval, 1.0) * k;
    CVPElement probe = PeriodLabelTemplate();
    probe.SetText(QStringLiteral("00/00"));
    m_View->UpdateElementBounds(probe, nullptr);
    const double dateHeight = probe.m_TextExtent.cy + 2.0 * kPeriodLabelGap;
    const int every = spacing >= dateHeight ? 1 : int(std::ceil(dateHeight / spacing));
    // Within a day the dates need their hours.
    const bool withHour = std::fmod(interval * step + 1e-9, 1.0) > 1e-6;

    auto dateCircle = [&](int n, double d) {
        CVPElement circle;
        circle.m_Type = VElementType::Circle;
        circle.m_Locked = 0;
        circle.m_Colour = kPeriodDateColour;
        circle.SetPoints(0.0, 0.0, 0.0, ringRadius(n));
        circle.m_ElementCode = WideKey(ElementKind::PeriodCircle, uint32_t(n));
        circle.m_Tooltip = COleDateTime(d).Format(VAR_DATEVALUEONLY);
        m_View->InsertElement(circle, 0);
    };

    double counter = interval - 1.0;
    int lastCircle = -1;
    int circles = 0;
    int n = 0;
    for (; n < kMaxPeriodSteps; ++n) {
        const double d = start + n * step;
        if (!(d < end))
            break;
        const double radius = ringRadius(n);
        if (counter >= interval - 1.0) {
            dateCircle(n, d);
            if (circles++ % every == 0)
                AddPeriodLabel(COleDateTime(d), radius, uint32_t(n), withHour, labelAngle, every > 1);
            lastCircle = n;
            counter = 0.0;
        } else {
            counter += 1.0;
        }

        if (second <= d && d < second + step) {
            CVPElement now;
            now.m_Type = VElementType::Circle;
            now.m_Locked = 0;
            now.m_Colour = kCurrentMomentColour;
            now.SetPoints(0.0, 0.0, 0.0, MomentCircleRadius(period, second));
            now.m_ElementCode = WideKey(ElementKind::PeriodCircle, uint32_t(n));
            now.m_Tooltip = COleDateTime(second).Format(VAR_DATEVALUEONLY);
            m_View->AddElement(now, 0);
        }

        if (n == 0 || std::size_t(n) >= period.longitudes.size() || !layout2)
            continue;
        const auto& here = period.longitudes[std::size_t(n)];
        const auto& before = period.longitudes[std::size_t(n - 1)];
        for (int b = 0; b < kBodyCount; ++b) {
            CKVPlanet* body = tracked(b);
            if (!body)
                continue;
            const double a1 = here[std::size_t(b)];
            const double a0 = before[std::size_t(b)];
            // A step the ephemeris could not deliver has no place on the wheel.
            if (IsFailedValue(a1) || IsFailedValue(a0))
                continue;
            CVPElement line = LineTemplate(1);
            line.SetPoints(a1, radius, a0, ringRadius(n - 1));
            // The body's glyph, outside the moment's circle, stands beside its track.
            line.m_KeepsOffLabel = Key(ElementKind::Body2, uint32_t(b));
            line.m_Bind.colour = Cell(layout2->m_Colours[std::size_t(b)]);
            line.m_Bind.visible = body->GetVisibleRef();
            m_View->AddElement(line, 0);
        }
    }
    // The tracks go on to the last step, past the last labelled date circle (up to a label
    // interval less one step): an unlabelled circle there closes the period, its date in the
    // tooltip, so no track ends in the open.
    const int last = n - 1;
    if (last > lastCircle)
        dateCircle(last, start + last * step);
}

void CObjects::AddPeriodLabel(const COleDateTime& moment, double radius, uint32_t n, bool withHour, double angle,
                              bool opaque)
{
    CVPElement label = PeriodLabelTemplate();
    label.m_OpaqueText = opaque ? 1 : 0;
    QString text = QString::asprintf("%02d/%02d", moment.GetDay(), moment.GetMonth());
    if (withHour)
        text += QString::asprintf(" %02dh", moment.GetHour());
    label.SetText(text);
    // Just outside its circle, where the time it names begins; it stands there.
    label.SetPoints(angle, radius, 0.0, 0.0);
    m_View->UpdateElementBounds(label, nullptr);
    const double outside = radius + RadialReach(label.m_TextExtent, angle) + kPeriodLabelGap;
    label.SetPoints(angle, outside, 0.0, 0.0);
    label.m_MinRadius = outside;
    label.m_MaxRadius = outside;
    label.m_SeparationStep = kStandingSeparationStep;
    label.m_ElementCode = WideKey(ElementKind::PeriodLabel, n);
    label.m_Tooltip = moment.Format(VAR_DATEVALUEONLY);
    m_View->AddElement(label, 1);
}

// ---- midpoints ----

void CObjects::AddMidpoints(CKVObjects& model)
{
    CKVCalc* calc = model.GetCalc();
    if (!calc || !MidpointElement(calc, 0, 1)) {
        Progress().SetRange(0, 0);
        Progress().SetPos(0);
        return;
    }
    CKVLayout& container = model.GetActiveLayout();
    CKVPlanetLayout& layout1 = container.GetPlanetLayout();
    CKVPlanetLayout& layout2 = *container.GetPlanetLayout2();
    CKVAspectLayout& aspectLayout = container.GetAspectLayout();
    IMidpointAspects* aspects = calc->GetMidpointAspects();
    const double labelRadius = model.GetTwoChartLayout().m_Gradus2.m_OuterRadius + kMidpointLabelGap;
    const int row = layout2.CurrentRow();
    CColourCells& cells = m_View->ColourCells();

    CVPElement label;
    label.m_Type = VElementType::Text;
    label.m_Font = MakeFont(kSymbolFontFace, kMidpointFontHeight);
    label.m_Locked = 0;
    label.m_FontSize = kMidpointLabelSize;
    label.m_Flags = VFlag::HCentre | VFlag::VCentre;
    label.m_Radius1 = labelRadius;
    label.m_MinRadius = labelRadius - kMidpointLabelGap + kMidpointRingGap;
    label.m_MaxRadius = labelRadius + kMidpointRingHeights * std::abs(kMidpointLabelSize);
    label.m_TurnLimit = kMidpointTurnLimit;
    label.m_SeparationStep = kOuterSeparationStep;
    label.m_ColouredText = 1;
    // Stacked many deep, they are kept apart where they are painted.
    label.m_ApartAsPainted = 1;

    for (int a = 0; a < kBodyCount; ++a) {
        for (int i = 0; i < kBodyCount; ++i) {
            if (i == a)
                continue;
            CKVPlanet* midpoint = MidpointElement(calc, a, i);
            if (!midpoint || midpoint->m_Index == -1)
                continue;
            const uint32_t key = uint32_t(midpoint->m_Index);
            const QChar glyphI(layout1.GetGlyph(i));
            const QChar glyphA(layout1.GetGlyph(a));
            // Each glyph in its body's current colour, through the view's table of colour cells.
            const uint32_t colourI = cells.Register(&layout1.m_Colours[std::size_t(i)]);
            const uint32_t colourA = cells.Register(&layout1.m_Colours[std::size_t(a)]);
            label.m_Bind.angle1 = &midpoint->m_Longitude;
            label.m_Bind.visible = midpoint->GetVisibleRef();
            label.SetText(QString(glyphI) + glyphA);
            label.SetText2(CColourCells::Escape(colourI) + glyphI + CColourCells::Escape(colourA) + glyphA);
            label.m_ElementCode = WideKey(ElementKind::Midpoint, key);
            label.m_Tooltip = midpoint->GetName();
            m_View->AddElement(label, 1);

            if (i != Body::Ascendant && i != Body::Midheaven) {
                CVPElement line = PositionLine(*midpoint, layout2, row, i);
                line.m_ElementCode = WideKey(ElementKind::MidpointLine, key);
                m_View->AddElement(line, 0);
            }

            if (!aspects)
                continue;
            const int position = a * kBodyCount + i;
            for (int j = 0; j < kBodyCount; ++j) {
                CKVAspect* aspect = aspects->GetMidpointAspect(j, position);
                CKVPlanet* body = calc->GetPlanet(j);
                if (aspect && body && aspect->GetType() != kNoAspect)
                    AddAspectLine(*m_View, aspectLayout, aspectLayout.m_CircleOuterRadius, *aspect, &body->m_Longitude,
                                  &midpoint->m_Longitude, uint32_t(j), key);
            }
        }
        Progress().Step();
    }
    Progress().SetRange(0, 0);
    Progress().SetPos(0);
}

void CObjects::AddCentralCircle(CKVObjects& model)
{
    CKVLayout::CentreDisc& disc = model.GetActiveLayout().GetCentreDisc();
    CVPElement e = RingTemplate();
    e.m_Bind.radius1 = &disc.m_OuterRadius;
    e.m_Bind.radius2 = &disc.m_InnerRadius;
    e.m_Bind.colour = Cell(disc.m_PenColour);
    e.m_Bind.fillColour = Cell(disc.m_FillColour);
    e.m_Bind.visible = &disc.m_Visible;
    e.m_Bind.flags = &disc.m_Flags;
    e.m_ElementCode = Key(ElementKind::CentralCircle);
    m_View->AddElement(e, 0);
}
