// What the designer's sliders and colour picker show and change for each part group and sub part.
#include "graphics/ChartDesigner.h"

#include "controls/ColourPicker.h"
#include "controls/UserSlider.h"
#include "graphics/ChartDesignerHost.h"
#include "graphics/DesignerIds.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/core/StringTable.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"

#include <QComboBox>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

using namespace designer;

namespace {

// The second argument picks a part of the string resource; the captions and picker labels in this
// unit all take part 0.
QString Text(int id) { return LoadStringPart(id, 0); }

// Each channel is mirrored on its own, so RGB(255, 200, 0) gives RGB(0, 55, 255).
COLORREF Inverse(COLORREF c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

// Slider positions are whole units: a stored double is shown truncated toward zero.
int Whole(double value) { return int(value); }

// One bit in flag words that hold other bits too. SetAllTransparent sets and clears it by masking,
// and IsAllTransparent tests it alone.
constexpr int32_t kTransparentFlag = 0x4;

// The transparency switches every chart has: its rings and the aspect circle.
std::array<int32_t*, 4> FirstChartFlags(CKVLayout& layout)
{
    // These are pointers into the layout itself, so a write through them changes the chart. They
    // must not outlive the layout they were taken from.
    return {&layout.GetZodiakLayout().m_RingFlags, &layout.GetGradus().m_Flags, &layout.GetHouseLayout().m_RingFlags,
            &layout.GetAspectLayout().m_CircleFlags};
}

// Restores what `copy` takes from the defaults into a chart-1 layout and into its chart-2
// counterpart where there is one, which starts from the second chart's defaults.
template <class Layout, class Copy>
void ResetToDefaults(Layout& first, Layout* second, Copy copy)
{
    // The caller's copy function names the fields to restore, and whatever it leaves out, such as
    // radii and sizes, keeps the user's edits.
    copy(first, Layout());
    if (second) {
        Layout defaults;
        // The second chart's defaults are built in a separate object, so the fields that copy does
        // not take never reach the layout being reset.
        defaults.SetDefaults2();
        copy(*second, defaults);
    }
}

// What the value bindings work on: the active model, its current layouts and the selection
// (sub part, and list row at least 0); empty without an active chart document.
struct Binding
{
    CKVObjects* model;
    CKVLayout& layout;
    int sub;
    int row;
};

// The layout is held by reference, so handlers that write through the binding edit the chart
// directly. The row has no upper limit here: each user caps it to its own table, for example with
// kAspectTypeCount - 1. The sub part may be negative, which is why users compare it with exact
// values or test it first.
std::optional<Binding> CurrentBinding(CChartDesigner& designer)
{
    CKVObjects* model = designer.Model();
    if (!model)
        return std::nullopt;
    return Binding{model, model->GetActiveLayout(), designer.SubPart(), std::max(0, designer.SelectedRow())};
}

// The selected body's planet layout while Interior or Exterior is chosen; null otherwise.
CKVPlanetLayout* SliderBodyLayout(CChartDesigner& designer)
{
    // With any other sub part the body sliders have no target: the update methods leave them as
    // they are and the move handlers change nothing.
    const int sub = designer.SubPart();
    return sub == 0 || sub == 1 ? designer.SelectedBodyLayout() : nullptr;
}

// Applies a slider move to the selected body, or with Ctrl held to the first allCount bodies.
void ForSliderBodies(CChartDesigner& designer, int allCount, const std::function<void(CKVPlanetLayout&, int)>& set)
{
    CKVPlanetLayout* planets = SliderBodyLayout(designer);
    if (!planets)
        return;
    // The switch between one body and many is m_bAllBodies, which has to be current before a
    // slider move arrives here.
    if (!designer.m_bAllBodies) {
        set(*planets, designer.SelectedRow());
        return;
    }
    for (int body = 0; body < allCount; ++body)
        set(*planets, body);
}

// One edge of the house ring moved to p: the other edge and the numerals go along where the edge
// passes them, and the other edge's slider shows where it went.
void MoveHouseRingEdge(CKVHouseLayout& h, int p, bool inner, CUserSlider* otherSlider)
{
    // The two references let one body of code serve both edges. With inner 60, outer 80 and
    // numerals at 70, moving the inner edge to 90 first sets inner to 90, then pulls outer to 90
    // because 90 > 80, and numerals to 90 because 90 > 70. The ring never ends up with its edges
    // crossed.
    double& edge = inner ? h.m_InnerRadius : h.m_OuterRadius;
    double& other = inner ? h.m_OuterRadius : h.m_InnerRadius;
    // The comparison is strict, so an edge that just touches the other radius does not move it.
    // The direction depends on the edge: an inner edge pushes outward, an outer edge pushes
    // inward.
    const auto passes = [inner](int pos, double radius) { return inner ? pos > radius : pos < radius; };
    edge = p;
    if (passes(p, other)) {
        other = p;
        if (otherSlider) {
            // Without the blocker, setValue would signal a change on the other slider and could
            // start that slider's own move handling in the middle of this one.
            const QSignalBlocker quiet(otherSlider);
            otherSlider->setValue(p);
        }
    }
    if (passes(p, h.m_NumeralRadius))
        h.m_NumeralRadius = p;
}

} // namespace

// Shows a value without counting as a user's move. A null slider is accepted, so callers need not
// test for controls that do not exist yet.
void CChartDesigner::SetSlider(CUserSlider* slider, int lo, int hi, int pos)
{
    if (!slider)
        return;
    // Both setRange and setValue can emit a value change. Unblocked, merely showing a part could
    // write the truncated position back into its layout.
    const QSignalBlocker quiet(slider);
    // The range has to be set before the value, because a slider clamps to its current range.
    // Going from 1..5 to 0..200 with position 120, the reverse order would leave the slider at 5.
    slider->setRange(lo, hi);
    slider->setValue(pos);
    slider->update();
}

void CChartDesigner::SetSliderBySubPart(CUserSlider* slider, int sub, std::initializer_list<SliderRange> bySub)
{
    if (sub < 0)
        return;
    // A list shorter than the number of sub parts is deliberate input: the zodiac's second slider
    // passes two entries, so sub part 2, the line width, disables it.
    if (std::size_t(sub) >= bySub.size()) {
        EnableSlider(slider, false);
        return;
    }
    const SliderRange& range = bySub.begin()[sub];
    SetSlider(slider, range.lo, range.hi, range.pos);
}

void CChartDesigner::SetPickerWithInverse(COLORREF colour)
{
    SetPicker(colour, Inverse(colour));
}

// The caller passes the member that ShiftScale later measures from, so this must run before the
// first move of a newly shown scale.
void CChartDesigner::SetScaleSlider(CUserSlider* slider, const CKVGradus& scale, double& reference)
{
    SetSlider(slider, 0, Whole(scale.m_LargestRadius), Whole(scale.m_OuterRadius));
    // The reference is read back from the slider, not taken from the radius, so truncation or
    // clamping does not cause a jump. An outer radius of 150.7 shows as 150; a move to 155 then
    // shifts the ring by exactly 5, to 155.7.
    reference = slider->value();
}

// Loads the first slider from the layout for the current group and sub part. Its ranges and
// meanings must match OnFirstSliderChanged, which writes the position back to the same field.
void CChartDesigner::UpdateFirstSlider()
{
    const auto current = CurrentBinding(*this);
    if (!current || !m_slider1)
        return;
    [[maybe_unused]] auto& [model, layout, sub, row] = *current;
    switch (m_nPartGroup) {
    case kGroupBodies:
        if (CKVPlanetLayout* planets = SliderBodyLayout(*this))
            SetSlider(m_slider1, kBodyRadiusMin, Whole(planets->m_LargestRadius), Whole(planets->GetGlyphRadius(row)));
        break;
    case kGroupAspects: {
        const CKVAspectLayout& aspects = layout.GetAspectLayout();
        // This shows the line style whichever sub part is chosen. The aspect circle's radius is
        // set up in SetAspectCaptions instead.
        SetSlider(m_slider1, 1, kLineStyleMax, aspects.GetLineStyle(std::min(row, kAspectTypeCount - 1)));
        break;
    }
    case kGroupZodiac: {
        const CKVZodiakLayout& z = layout.GetZodiakLayout();
        // The entries are indexed by sub part, in the order OnFirstSliderChanged uses: glyph
        // radius, outer radius, line width. Glyphs are limited to the band between the ring's two
        // edges.
        SetSliderBySubPart(m_slider1, sub,
                           {{Whole(z.m_InnerRadius), Whole(z.m_OuterRadius), Whole(z.m_GlyphRadius)},
                            {Whole(z.m_InnerRadius), Whole(z.m_OuterRadius), Whole(z.m_OuterRadius)},
                            {1, kRingLineWidthMax, z.m_LineWidth}});
        break;
    }
    case kGroupHouses: {
        CKVHouseLayout* h = HouseLayoutInUse();
        if (!h)
            break;
        // Numerals stay between the ring's edges, but the inner edge may run from 0 up to the
        // largest radius and so beyond the outer edge. MoveHouseRingEdge deals with that by taking
        // the outer edge along.
        SetSliderBySubPart(m_slider1, sub,
                           {{Whole(h->m_InnerRadius), Whole(h->m_OuterRadius), Whole(h->m_NumeralRadius)},
                            {0, Whole(h->m_LargestRadius), Whole(h->m_InnerRadius)},
                            {1, kRingLineWidthMax, h->m_LineWidth}});
        break;
    }
    case kGroupScale: SetScaleSlider(m_slider1, layout.GetGradus(), m_dLastScalePos); break;
    case kGroupGraphic: break;
    case kGroupCentre: {
        const auto& disc = layout.GetCentreDisc();
        // The disc may reach half of the aspect circle's outer radius. The radius is truncated
        // before an integer division, so 181.6 gives 181 and then a limit of 90.
        SetSlider(m_slider1, 0, Whole(layout.GetAspectLayout().m_CircleOuterRadius) / 2, Whole(disc.m_OuterRadius));
        break;
    }
    }
}

void CChartDesigner::UpdateSecondSlider()
{
    const auto current = CurrentBinding(*this);
    if (!current || !m_slider2)
        return;
    [[maybe_unused]] auto& [model, layout, sub, row] = *current;
    switch (m_nPartGroup) {
    case kGroupBodies:
        // Font heights are stored negative and shown positive: -24 appears as 24, and
        // OnSecondSliderChanged negates the position again when storing it.
        if (CKVPlanetLayout* planets = SliderBodyLayout(*this))
            SetSlider(m_slider2, kGlyphSizeMin, kBodyGlyphSizeMax,
                      Whole(-planets->m_FontHeight[std::size_t(std::min(row, kBodyCount - 1))]));
        break;
    case kGroupAspects:
        SetSlider(m_slider2, 1, kLineWidthMax, layout.GetAspectLayout().GetLineWidth(std::min(row, kAspectTypeCount - 1)));
        break;
    case kGroupZodiac: {
        const CKVZodiakLayout& z = layout.GetZodiakLayout();
        // The zodiac ring's inner edge cannot go below the scale's outer radius, which keeps the
        // ring from running into the scale.
        SetSliderBySubPart(m_slider2, sub,
                           {{kGlyphSizeMin, kRingGlyphSizeMax, Whole(-z.m_GlyphFontHeight)},
                            {Whole(layout.GetGradus().m_OuterRadius), Whole(z.m_OuterRadius), Whole(z.m_InnerRadius)}});
        break;
    }
    case kGroupHouses: {
        CKVHouseLayout* h = HouseLayoutInUse();
        if (!h)
            break;
        // The second chart needs both the user's choice and a model that has one. Its ring then
        // starts at the second scale's outer radius, or at 0 when the layout holds no second
        // scale; otherwise the range is 0 to the largest radius.
        const bool second = m_bSecondChart && HasSecondChart();
        const int lo = second && SecondScale() ? Whole(SecondScale()->m_OuterRadius) : 0;
        const int hi = second ? Whole(h->m_OuterRadius) : Whole(h->m_LargestRadius);
        SetSliderBySubPart(m_slider2, sub,
                           {{kGlyphSizeMin, kRingGlyphSizeMax, Whole(-h->m_NumeralFontHeight)}, {lo, hi, Whole(h->m_OuterRadius)}});
        break;
    }
    case kGroupScale:
        if (ScaleHasSecondChart() && SecondScale()) {
            // Another group may have disabled this slider, as Graphic and Centre do below, so it
            // must be enabled again before it is set up.
            EnableSlider(m_slider2, true);
            SetScaleSlider(m_slider2, *SecondScale(), m_dLastScalePos2);
        } else {
            EnableSlider(m_slider2, false);
        }
        break;
    case kGroupGraphic:
    case kGroupCentre: EnableSlider(m_slider2, false); break;
    }
}

// Moves a scale ring without changing its width, then makes the bodies' lines follow it. Inner
// 140, outer 150 and reference 150 with a new position of 155 give a shift of 5, so 145 and 155.
void CChartDesigner::ShiftScale(CKVGradus& scale, int pos, double& reference, bool secondScale)
{
    const double d = pos - reference;
    // The reference must advance with every move. If it stayed put, each further step of a drag
    // would add the whole distance from the start again.
    reference = pos;
    scale.m_InnerRadius += d;
    scale.m_OuterRadius += d;
    CKVObjects* model = Model();
    if (!model)
        return;
    CKVLayout& layout = model->GetActiveLayout();
    // Tells whether the radii are in normal order. If inner is not below outer, the opposite
    // factor is applied, so the line's scaled end is moved the other way.
    const bool ordered = scale.m_InnerRadius < scale.m_OuterRadius;
    if (!secondScale) {
        CKVPlanetLayout& planets = layout.GetPlanetLayout();
        // For the first chart the line's outer end sits exactly on the scale's outer radius and
        // its inner end is scaled off the inner radius. This sets the lines of all bodies,
        // replacing any individual radii.
        planets.SetAllLineOuterRadii(scale.m_OuterRadius);
        planets.SetAllLineInnerRadii(scale.m_InnerRadius * (ordered ? kLineShrink : kLineGrow));
    } else if (CKVPlanetLayout* planets = layout.GetPlanetLayout2()) {
        // The second chart mirrors the first: here the inner end sits exactly on the scale and the
        // outer end is the scaled one. Without a second planet layout only the scale itself moves.
        planets->SetAllLineInnerRadii(scale.m_InnerRadius);
        planets->SetAllLineOuterRadii(scale.m_OuterRadius * (ordered ? kLineGrow : kLineShrink));
    }
}

void CChartDesigner::OnFirstSliderChanged()
{
    const auto current = CurrentBinding(*this);
    if (!current || !m_slider1)
        return;
    [[maybe_unused]] auto& [model, layout, sub, row] = *current;
    // sliderPosition follows the handle during a drag, even where the slider's value is not
    // updated until release.
    const int p = m_slider1->sliderPosition();
    switch (m_nPartGroup) {
    case kGroupBodies:
        // Ascendant and Midheaven, the last two, keep their places at the cusps.
        ForSliderBodies(*this, kBodyCount - 2, [p](CKVPlanetLayout& planets, int body) { planets.SetGlyphRadius(body, p); });
        break;
    case kGroupAspects: {
        CKVAspectLayout& aspects = layout.GetAspectLayout();
        if (sub == 0) {
            if (int32_t* style = aspects.GetLineStyleRef(std::min(row, kAspectTypeCount - 1)))
                *style = p;
        } else if (sub == 1) {
            // The circle's outer edge is also the house ring's inner edge, so both get the same
            // radius and no gap or overlap opens between them.
            aspects.m_CircleOuterRadius = p;
            if (CKVHouseLayout* h = HouseLayoutInUse()) {
                h->m_InnerRadius = p;
                // The numerals are moved only once the edge passes them. Their font height is
                // negative, so subtracting it goes outward: an edge at 100 with height -20 puts
                // them at 120.
                if (p > h->m_NumeralRadius)
                    h->m_NumeralRadius = p - h->m_NumeralFontHeight;
            }
        }
        break;
    }
    case kGroupZodiac: {
        CKVZodiakLayout& z = layout.GetZodiakLayout();
        if (sub == 0)
            z.m_GlyphRadius = p;
        else if (sub == 1)
            z.m_OuterRadius = p;
        else if (sub == 2)
            z.m_LineWidth = p;
        break;
    }
    case kGroupHouses: {
        CKVHouseLayout* h = HouseLayoutInUse();
        if (!h)
            break;
        // On sub part 1 the two sliders hold the two edges of one ring, this one the inner and the
        // second the outer. The other slider is passed along so it can be updated if its edge is
        // pushed.
        if (sub == 0)
            h->m_NumeralRadius = p;
        else if (sub == 1)
            MoveHouseRingEdge(*h, p, true, m_slider2);
        else if (sub == 2)
            h->m_LineWidth = p;
        break;
    }
    case kGroupScale: ShiftScale(layout.GetGradus(), p, m_dLastScalePos, false); break;
    case kGroupGraphic: break;
    case kGroupCentre: layout.GetCentreDisc().m_OuterRadius = p; break;
    }
    m_slider1->update();
}

void CChartDesigner::OnSecondSliderChanged()
{
    const auto current = CurrentBinding(*this);
    if (!current || !m_slider2)
        return;
    [[maybe_unused]] auto& [model, layout, sub, row] = *current;
    const int p = m_slider2->sliderPosition();
    switch (m_nPartGroup) {
    case kGroupBodies:
        // With all bodies chosen, the size applies to the full kBodyCount, including the last two
        // that the radius slider leaves out.
        ForSliderBodies(*this, kBodyCount, [p](CKVPlanetLayout& planets, int body) { planets.m_FontHeight[std::size_t(body)] = -p; });
        break;
    case kGroupAspects:
        if (int32_t* width = layout.GetAspectLayout().GetLineWidthRef(std::min(row, kAspectTypeCount - 1)))
            *width = p;
        break;
    case kGroupZodiac:
        if (sub == 0)
            layout.GetZodiakLayout().m_GlyphFontHeight = -p;
        else if (sub == 1)
            layout.GetZodiakLayout().m_InnerRadius = p;
        break;
    case kGroupHouses: {
        CKVHouseLayout* h = HouseLayoutInUse();
        if (!h)
            break;
        if (sub == 0)
            h->m_NumeralFontHeight = -p;
        else if (sub == 1)
            MoveHouseRingEdge(*h, p, false, m_slider1);
        break;
    }
    case kGroupScale:
        // The second scale keeps its own reference position, so moving one scale does not disturb
        // the measuring point of the other.
        if (CKVGradus* scale = SecondScale())
            ShiftScale(*scale, p, m_dLastScalePos2, true);
        break;
    default: break;
    }
    m_slider2->update();
}

void CChartDesigner::SetAspectCaptions()
{
    CKVObjects* model = Model();
    if (!model)
        return;
    CKVLayout& layout = model->GetActiveLayout();
    CKVAspectLayout& aspects = layout.GetAspectLayout();
    // The clamp covers both ends: no selection counts as the first aspect type, and a row past the
    // last type counts as the last.
    const int row = std::clamp(SelectedRow(), 0, kAspectTypeCount - 1);
    if (m_colourPicker)
        m_colourPicker->setEnabled(true);
    if (SubPart() == 0) {
        SetPickerLabel(aspects.GetName(row));
        if (m_colourPicker)
            m_colourPicker->SetColour(COLORREF(aspects.GetColour(row)));
        SetCaptions(Text(IDS_LINE_STYLE), Text(IDS_LINE_WIDTH));
        UpdateFirstSlider();
        UpdateSecondSlider();
    } else if (SubPart() == 1) {
        // The slider is set here directly because UpdateFirstSlider would show a line style. The
        // scale's inner radius is the upper limit, so the circle cannot grow into the scale.
        SetSlider(m_slider1, 0, Whole(layout.GetGradus().m_InnerRadius), Whole(aspects.m_CircleOuterRadius));
        EnableSlider(m_slider2, false);
        if (m_colourPicker)
            m_colourPicker->SetColour(COLORREF(aspects.m_CircleFillColour));
        SetPickerLabel(Text(IDS_BACKGROUND));
        SetCaptions(Text(IDS_RADIUS), QString());
    }
    InvalidateCaptions();
}

void CChartDesigner::SetRingCaptions()
{
    // The captions follow the sub part order of the zodiac and house entries in the two update
    // methods. A change to one of those lists needs the same change here. Sub part 2 has a single
    // value, hence the empty second caption.
    switch (SubPart()) {
    case 0: SetCaptions(Text(IDS_RADIUS), Text(IDS_SIZE)); break;
    case 1: SetCaptions(Text(IDS_RADIUS), Text(IDS_RADIUS)); break;
    case 2: SetCaptions(Text(IDS_LINE_WIDTH), QString()); break;
    default: break;
    }
    InvalidateCaptions();
    UpdateFirstSlider();
    UpdateSecondSlider();
}

void CChartDesigner::ShowPartColour()
{
    const auto current = CurrentBinding(*this);
    if (!current || !m_colourPicker)
        return;
    [[maybe_unused]] auto& [model, layout, sub, row] = *current;
    switch (m_nPartGroup) {
    case kGroupBodies:
        // The first chart's layout is enough to read from, since OnColourSelected stores a body's
        // colour in both planet layouts.
        if (row < kBodyCount)
            SetPickerWithInverse(COLORREF(layout.GetPlanetLayout().GetColour(row)));
        break;
    case kGroupAspects:
        if (sub == 0)
            SetPickerWithInverse(COLORREF(layout.GetAspectLayout().GetColour(std::min(row, kAspectTypeCount - 1))));
        break;
    case kGroupZodiac: {
        const CKVZodiakLayout& z = layout.GetZodiakLayout();
        // Glyph colours belong to single rows, capped at index 11, the last of twelve signs. The
        // other sub parts show the ring's fill as the picker colour with the pen colour as its
        // text, so both are visible together.
        if (sub == 0)
            SetPickerWithInverse(COLORREF(z.m_GlyphColours[std::size_t(std::min(row, 11))]));
        else
            SetPicker(COLORREF(z.m_RingFillColour), COLORREF(z.m_PenColour));
        break;
    }
    case kGroupHouses:
        UpdateFirstSlider();
        if (CKVHouseLayout* h = HouseLayoutInUse())
            SetPickerWithInverse(COLORREF(h->m_RingFillColour));
        break;
    case kGroupScale:
        UpdateFirstSlider();
        SetPickerLabel(Text(IDS_SCALE));
        if (CKVGradus* scale = ScaleForColours())
            SetPicker(COLORREF(scale->m_FillColour), COLORREF(scale->m_PenColour));
        break;
    default: break;
    }
}

LRESULT CChartDesigner::OnColourDropDown()
{
    if (m_colourPicker) {
        m_colourPicker->SetDefaultText(Text(IDS_STANDARD));
        m_colourPicker->update();
    }
    return 1;
}

LRESULT CChartDesigner::OnColourSelected(COLORREF c, UINT controlId)
{
    if (controlId != IDC_COLOUR_PICKER)
        return 1;
    // The document and the binding are both needed: the binding gives the layout to change, the
    // document the refresh afterwards. Without either, nothing is changed or marked modified.
    IDesignerDocument* document = FindActiveDocument();
    const auto current = CurrentBinding(*this);
    if (!document || !current)
        return 1;
    SetModified(1);
    // kPaletteDefault is a marker and not a colour, so it has to be caught before it could be
    // stored in a layout. The reset has its own refresh, which is why this returns at once.
    if (c == kPaletteDefault) {
        ResetPartColours();
        return 1;
    }
    auto& [model, layout, sub, row] = *current;
    const auto colour = int32_t(c);
    switch (m_nPartGroup) {
    case kGroupBodies:
        if (row < kBodyCount) {
            // A body has the same colour in both charts when picked here, whichever of Interior
            // and Exterior is selected.
            layout.GetPlanetLayout().m_Colours[std::size_t(row)] = colour;
            if (CKVPlanetLayout* second = layout.GetPlanetLayout2())
                second->m_Colours[std::size_t(row)] = colour;
        }
        break;
    case kGroupAspects:
        if (sub == 0) {
            if (int32_t* ref = layout.GetAspectLayout().GetColourRef(std::min(row, kAspectTypeCount - 1)))
                *ref = colour;
        } else if (sub == 1) {
            layout.GetAspectLayout().m_CircleFillColour = colour;
        }
        break;
    case kGroupZodiac: {
        CKVZodiakLayout& z = layout.GetZodiakLayout();
        if (sub == 0)
            z.m_GlyphColours[std::size_t(std::min(row, 11))] = colour;
        else if (sub == 1)
            z.m_PenColour = colour;
        else if (sub == 2)
            z.m_RingFillColour = colour;
        SetPickerLabel(Text(IDS_ZODIAC));
        break;
    }
    case kGroupHouses:
        if (CKVHouseLayout* h = HouseLayoutInUse()) {
            if (sub == 0)
                h->m_NumeralPenColour = colour;
            else if (sub == 1)
                h->m_PenColour = colour;
            else if (sub == 2)
                h->m_RingFillColour = colour;
        }
        SetPickerLabel(Text(IDS_HOUSES));
        document->RefreshDesignerData();
        break;
    case kGroupScale:
        if (CKVGradus* scale = ScaleForColours()) {
            if (sub == 0)
                scale->m_PenColour = colour;
            else if (sub == 1)
                scale->m_FillColour = colour;
            SetPicker(COLORREF(scale->m_FillColour), COLORREF(scale->m_PenColour));
        }
        break;
    case kGroupGraphic:
        model->m_BackgroundColour = colour;
        // The centre disc has no transparency flag and is hidden by filling it with the background
        // colour. While everything is transparent it must therefore follow a new background, or it
        // would show up as a patch.
        if (IsAllTransparent())
            layout.GetCentreDisc().m_FillColour = colour;
        break;
    case kGroupCentre: {
        auto& disc = layout.GetCentreDisc();
        if (sub == 0)
            disc.m_PenColour = colour;
        else if (sub == 1)
            disc.m_FillColour = colour;
        SetPicker(COLORREF(disc.m_FillColour), COLORREF(disc.m_PenColour));
        break;
    }
    }
    m_list.SetCurSel(m_list.GetCurSel());
    document->RefreshDesignerData();
    return 1;
}

// Restores the colours of the whole part group, not just the selected row or sub part. Radii, line
// widths and font sizes are left alone.
void CChartDesigner::ResetPartColours()
{
    IDesignerDocument* document = FindActiveDocument();
    const auto current = CurrentBinding(*this);
    if (!document || !current)
        return;
    [[maybe_unused]] auto& [model, layout, sub, row] = *current;
    switch (m_nPartGroup) {
    case kGroupBodies:
        ResetToDefaults(layout.GetPlanetLayout(), layout.GetPlanetLayout2(),
                        [](CKVPlanetLayout& p, const CKVPlanetLayout& d) { p.m_Colours = d.m_Colours; });
        m_list.ShowSelectedBody();
        break;
    case kGroupAspects: {
        const CKVAspectLayout defaults;
        CKVAspectLayout& a = layout.GetAspectLayout();
        a.m_Colours = defaults.m_Colours;
        a.m_CircleFillColour = defaults.m_CircleFillColour;
        a.m_CirclePenColour = defaults.m_CirclePenColour;
        SetPickerWithInverse(COLORREF(a.GetColour(std::min(row, kAspectTypeCount - 1))));
        break;
    }
    case kGroupZodiac: {
        const CKVZodiakLayout defaults;
        CKVZodiakLayout& z = layout.GetZodiakLayout();
        z.m_GlyphColours = defaults.m_GlyphColours;
        z.m_RingFillColour = defaults.m_RingFillColour;
        z.m_PenColour = defaults.m_PenColour;
        SetPicker(COLORREF(z.m_RingFillColour), COLORREF(z.m_PenColour));
        break;
    }
    case kGroupHouses: {
        // Both house layouts are reset regardless of which one is in use, each from its own
        // chart's defaults. The picker then shows the first chart's colours.
        ResetToDefaults(layout.GetHouseLayout(), layout.GetHouseLayout2(), [](CKVHouseLayout& h, const CKVHouseLayout& d) {
            h.m_NumeralPenColour = d.m_NumeralPenColour;
            h.m_RingFillColour = d.m_RingFillColour;
            h.m_PenColour = d.m_PenColour;
        });
        const CKVHouseLayout& h = layout.GetHouseLayout();
        SetPicker(COLORREF(h.m_RingFillColour), COLORREF(h.m_PenColour));
        break;
    }
    case kGroupScale: {
        ResetToDefaults(layout.GetGradus(), SecondScale(), [](CKVGradus& g, const CKVGradus& d) {
            g.m_FillColour = d.m_FillColour;
            g.m_PenColour = d.m_PenColour;
        });
        SetPicker(COLORREF(layout.GetGradus().m_FillColour), COLORREF(layout.GetGradus().m_PenColour));
        break;
    }
    case kGroupGraphic:
        // The background has no layout default to copy, so it takes the system's window colour.
        model->m_BackgroundColour = int32_t(GetSysColor(COLOR_WINDOW));
        if (m_colourPicker)
            m_colourPicker->SetColour(GetSysColor(COLOR_WINDOW));
        break;
    case kGroupCentre: {
        auto& disc = layout.GetCentreDisc();
        const CKVLayout::CentreDisc defaults;
        disc.m_PenColour = defaults.m_PenColour;
        disc.m_FillColour = defaults.m_FillColour;
        SetPicker(COLORREF(disc.m_FillColour), COLORREF(disc.m_PenColour));
        break;
    }
    }
    m_list.Invalidate();
    document->RefreshDesignerData();
}

void CChartDesigner::SetAllTransparent(int flag)
{
    CKVObjects* model = Model();
    if (!model)
        return;
    CKVLayout& layout = model->GetActiveLayout();
    const auto firstChart = FirstChartFlags(layout);
    // A growable list is needed because the second chart's scale and houses are added only where
    // the layout holds them.
    std::vector<int32_t*> flags(firstChart.begin(), firstChart.end());
    if (CKVGradus* second = SecondScale())
        flags.push_back(&second->m_Flags);
    if (CKVHouseLayout* second = layout.GetHouseLayout2())
        flags.push_back(&second->m_RingFlags);
    auto& disc = layout.GetCentreDisc();
    if (flag) {
        // Other bits survive in both directions: 0x1 becomes 0x5 here, and clearing the flag below
        // gives 0x1 again.
        for (int32_t* f : flags)
            *f |= kTransparentFlag;
        // The fill must be saved before the next line overwrites it with the background colour, as
        // nothing else keeps it.
        m_crSavedCentre = COLORREF(disc.m_FillColour);
        disc.m_FillColour = model->m_BackgroundColour;
    } else {
        for (int32_t* f : flags)
            *f &= ~kTransparentFlag;
        // Brings back the fill saved when transparency was last switched on. Before any such save,
        // the member's initial value of 255 is used.
        disc.m_FillColour = int32_t(m_crSavedCentre);
    }
}

// True when the flag is set on the first chart's four parts and, with a second chart, on its scale
// and houses as well. A single part without the flag makes the answer false. The centre disc is
// not consulted.
bool CChartDesigner::IsAllTransparent()
{
    CKVObjects* model = Model();
    if (!model)
        return false;
    CKVLayout& layout = model->GetActiveLayout();
    auto set = [](int32_t f) { return (f & kTransparentFlag) != 0; };
    if (!std::ranges::all_of(FirstChartFlags(layout), [&](const int32_t* f) { return set(*f); }))
        return false;
    if (HasSecondChart()) {
        // A layout the container does not hold counts as not transparent.
        const CKVGradus* scale = SecondScale();
        const CKVHouseLayout* houses = layout.GetHouseLayout2();
        if (!scale || !houses || !set(scale->m_Flags) || !set(houses->m_RingFlags))
            return false;
    }
    return true;
}
