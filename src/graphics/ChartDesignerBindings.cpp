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

using namespace designer;

namespace {

QString Text(int id) { return LoadStringPart(id, 0); }

COLORREF Inverse(COLORREF c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

// Slider positions are whole units: a stored double is shown truncated toward zero.
int Whole(double value) { return int(value); }

} // namespace

void CChartDesigner::SetSlider(CUserSlider* slider, int lo, int hi, int pos)
{
    if (!slider)
        return;
    const QSignalBlocker quiet(slider);
    slider->setRange(lo, hi);
    slider->setValue(pos);
    slider->update();
}

void CChartDesigner::UpdateFirstSlider()
{
    CKVObjects* model = Model();
    if (!model || !m_slider1)
        return;
    CKVLayout& layout = model->GetActiveLayout();
    const int sub = SubPart();
    const int row = std::max(0, SelectedRow());
    switch (m_nPartGroup) {
    case kGroupBodies:
        if (sub == 0 || sub == 1) {
            if (CKVPlanetLayout* planets = SelectedBodyLayout())
                SetSlider(m_slider1, kBodyRadiusMin, Whole(planets->m_LargestRadius), Whole(planets->GetGlyphRadius(row)));
        }
        break;
    case kGroupAspects: {
        const CKVAspectLayout& aspects = layout.GetAspectLayout();
        SetSlider(m_slider1, 1, kLineStyleMax, aspects.GetLineStyle(std::min(row, kAspectTypeCount - 1)));
        break;
    }
    case kGroupZodiac: {
        const CKVZodiakLayout& z = layout.GetZodiakLayout();
        if (sub == 0)
            SetSlider(m_slider1, Whole(z.m_InnerRadius), Whole(z.m_OuterRadius), Whole(z.m_GlyphRadius));
        else if (sub == 1)
            SetSlider(m_slider1, Whole(z.m_InnerRadius), Whole(z.m_OuterRadius), Whole(z.m_OuterRadius));
        else if (sub == 2)
            SetSlider(m_slider1, 1, kRingLineWidthMax, z.m_LineWidth);
        break;
    }
    case kGroupHouses: {
        CKVHouseLayout* h = HouseLayoutInUse();
        if (!h)
            break;
        if (sub == 0)
            SetSlider(m_slider1, Whole(h->m_InnerRadius), Whole(h->m_OuterRadius), Whole(h->m_NumeralRadius));
        else if (sub == 1)
            SetSlider(m_slider1, 0, Whole(h->m_LargestRadius), Whole(h->m_InnerRadius));
        else if (sub == 2)
            SetSlider(m_slider1, 1, kRingLineWidthMax, h->m_LineWidth);
        break;
    }
    case kGroupScale: {
        const CKVGradus& scale = layout.GetGradus();
        SetSlider(m_slider1, 0, Whole(scale.m_LargestRadius), Whole(scale.m_OuterRadius));
        m_dLastScalePos = m_slider1->value();
        break;
    }
    case kGroupGraphic: break;
    case kGroupCentre: {
        const auto& disc = layout.GetCentreDisc();
        SetSlider(m_slider1, 0, Whole(layout.GetAspectLayout().m_CircleOuterRadius) / 2, Whole(disc.m_OuterRadius));
        break;
    }
    }
}

void CChartDesigner::UpdateSecondSlider()
{
    CKVObjects* model = Model();
    if (!model || !m_slider2)
        return;
    CKVLayout& layout = model->GetActiveLayout();
    const int sub = SubPart();
    const int row = std::max(0, SelectedRow());
    switch (m_nPartGroup) {
    case kGroupBodies:
        if (sub == 0 || sub == 1) {
            if (CKVPlanetLayout* planets = SelectedBodyLayout())
                SetSlider(m_slider2, kGlyphSizeMin, kBodyGlyphSizeMax,
                          Whole(-planets->m_FontHeight[std::size_t(std::min(row, kBodyCount - 1))]));
        }
        break;
    case kGroupAspects:
        SetSlider(m_slider2, 1, kLineWidthMax, layout.GetAspectLayout().GetLineWidth(std::min(row, kAspectTypeCount - 1)));
        break;
    case kGroupZodiac: {
        const CKVZodiakLayout& z = layout.GetZodiakLayout();
        if (sub == 0)
            SetSlider(m_slider2, kGlyphSizeMin, kRingGlyphSizeMax, Whole(-z.m_GlyphFontHeight));
        else if (sub == 1)
            SetSlider(m_slider2, Whole(layout.GetGradus().m_OuterRadius), Whole(z.m_OuterRadius), Whole(z.m_InnerRadius));
        else if (sub == 2)
            EnableSlider(m_slider2, false);
        break;
    }
    case kGroupHouses: {
        CKVHouseLayout* h = HouseLayoutInUse();
        if (!h)
            break;
        if (sub == 0) {
            SetSlider(m_slider2, kGlyphSizeMin, kRingGlyphSizeMax, Whole(-h->m_NumeralFontHeight));
        } else if (sub == 1) {
            const bool second = m_bSecondChart && HasSecondChart();
            const int lo = second && SecondScale() ? Whole(SecondScale()->m_OuterRadius) : 0;
            const int hi = second ? Whole(h->m_OuterRadius) : Whole(h->m_LargestRadius);
            SetSlider(m_slider2, lo, hi, Whole(h->m_OuterRadius));
        } else if (sub == 2) {
            EnableSlider(m_slider2, false);
        }
        break;
    }
    case kGroupScale:
        if (ScaleHasSecondChart() && SecondScale()) {
            EnableSlider(m_slider2, true);
            const CKVGradus& scale = *SecondScale();
            SetSlider(m_slider2, 0, Whole(scale.m_LargestRadius), Whole(scale.m_OuterRadius));
            m_dLastScalePos2 = m_slider2->value();
        } else {
            EnableSlider(m_slider2, false);
        }
        break;
    case kGroupGraphic:
    case kGroupCentre: EnableSlider(m_slider2, false); break;
    }
}

void CChartDesigner::ShiftScale(CKVGradus& scale, int pos, double& reference, bool secondScale)
{
    const double d = pos - reference;
    reference = pos;
    scale.m_InnerRadius += d;
    scale.m_OuterRadius += d;
    CKVObjects* model = Model();
    if (!model)
        return;
    CKVLayout& layout = model->GetActiveLayout();
    const bool ordered = scale.m_InnerRadius < scale.m_OuterRadius;
    if (!secondScale) {
        CKVPlanetLayout& planets = layout.GetPlanetLayout();
        planets.SetAllLineOuterRadii(scale.m_OuterRadius);
        planets.SetAllLineInnerRadii(scale.m_InnerRadius * (ordered ? kLineShrink : kLineGrow));
    } else if (CKVPlanetLayout* planets = layout.GetPlanetLayout2()) {
        planets->SetAllLineInnerRadii(scale.m_InnerRadius);
        planets->SetAllLineOuterRadii(scale.m_OuterRadius * (ordered ? kLineGrow : kLineShrink));
    }
}

void CChartDesigner::OnFirstSliderChanged()
{
    CKVObjects* model = Model();
    if (!model || !m_slider1)
        return;
    const int p = m_slider1->sliderPosition();
    CKVLayout& layout = model->GetActiveLayout();
    const int sub = SubPart();
    const int row = std::max(0, SelectedRow());
    switch (m_nPartGroup) {
    case kGroupBodies:
        if (sub == 0 || sub == 1) {
            if (CKVPlanetLayout* planets = SelectedBodyLayout()) {
                if (m_bAllBodies) {
                    // Ascendant and Midheaven keep their places at the cusps.
                    for (int body = 0; body <= 34; ++body)
                        planets->SetGlyphRadius(body, p);
                } else {
                    planets->SetGlyphRadius(row, p);
                }
            }
        }
        break;
    case kGroupAspects: {
        CKVAspectLayout& aspects = layout.GetAspectLayout();
        if (sub == 0) {
            if (int32_t* style = aspects.GetLineStyleRef(std::min(row, kAspectTypeCount - 1)))
                *style = p;
        } else if (sub == 1) {
            aspects.m_CircleOuterRadius = p;
            if (CKVHouseLayout* h = HouseLayoutInUse()) {
                h->m_InnerRadius = p;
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
        if (sub == 0) {
            h->m_NumeralRadius = p;
        } else if (sub == 1) {
            h->m_InnerRadius = p;
            if (p > h->m_OuterRadius) {
                h->m_OuterRadius = p;
                if (m_slider2) {
                    const QSignalBlocker quiet(m_slider2);
                    m_slider2->setValue(p);
                }
            }
            if (p > h->m_NumeralRadius)
                h->m_NumeralRadius = p;
        } else if (sub == 2) {
            h->m_LineWidth = p;
        }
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
    CKVObjects* model = Model();
    if (!model || !m_slider2)
        return;
    const int p = m_slider2->sliderPosition();
    CKVLayout& layout = model->GetActiveLayout();
    const int sub = SubPart();
    const int row = std::max(0, SelectedRow());
    switch (m_nPartGroup) {
    case kGroupBodies:
        if (sub == 0 || sub == 1) {
            if (CKVPlanetLayout* planets = SelectedBodyLayout()) {
                if (m_bAllBodies) {
                    for (double& height : planets->m_FontHeight)
                        height = -p;
                } else if (row < kBodyCount) {
                    planets->m_FontHeight[std::size_t(row)] = -p;
                }
            }
        }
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
        if (sub == 0) {
            h->m_NumeralFontHeight = -p;
        } else if (sub == 1) {
            h->m_OuterRadius = p;
            if (p < h->m_InnerRadius) {
                h->m_InnerRadius = p;
                if (m_slider1) {
                    const QSignalBlocker quiet(m_slider1);
                    m_slider1->setValue(p);
                }
            }
            if (p < h->m_NumeralRadius)
                h->m_NumeralRadius = p;
        }
        break;
    }
    case kGroupScale:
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
    CKVObjects* model = Model();
    if (!model || !m_colourPicker)
        return;
    CKVLayout& layout = model->GetActiveLayout();
    const int row = std::max(0, SelectedRow());
    switch (m_nPartGroup) {
    case kGroupBodies:
        if (row < kBodyCount) {
            const COLORREF c = COLORREF(layout.GetPlanetLayout().GetColour(row));
            SetPicker(c, Inverse(c));
        }
        break;
    case kGroupAspects:
        if (SubPart() == 0) {
            const COLORREF c = COLORREF(layout.GetAspectLayout().GetColour(std::min(row, kAspectTypeCount - 1)));
            SetPicker(c, Inverse(c));
        }
        break;
    case kGroupZodiac: {
        const CKVZodiakLayout& z = layout.GetZodiakLayout();
        if (SubPart() == 0) {
            const COLORREF c = COLORREF(z.m_GlyphColours[std::size_t(std::min(row, 11))]);
            SetPicker(c, Inverse(c));
        } else {
            SetPicker(COLORREF(z.m_RingFillColour), COLORREF(z.m_PenColour));
        }
        break;
    }
    case kGroupHouses:
        UpdateFirstSlider();
        if (CKVHouseLayout* h = HouseLayoutInUse())
            SetPicker(COLORREF(h->m_RingFillColour), Inverse(COLORREF(h->m_RingFillColour)));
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
    IDesignerDocument* document = FindActiveDocument();
    CKVObjects* model = Model();
    if (!document || !model)
        return 1;
    SetModified(1);
    if (c == kPaletteDefault) {
        ResetPartColours();
        return 1;
    }
    CKVLayout& layout = model->GetActiveLayout();
    const int sub = SubPart();
    const int row = std::max(0, SelectedRow());
    const auto colour = int32_t(c);
    switch (m_nPartGroup) {
    case kGroupBodies:
        if (row < kBodyCount) {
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

void CChartDesigner::ResetPartColours()
{
    IDesignerDocument* document = FindActiveDocument();
    CKVObjects* model = Model();
    if (!document || !model)
        return;
    CKVLayout& layout = model->GetActiveLayout();
    const int row = std::max(0, SelectedRow());
    switch (m_nPartGroup) {
    case kGroupBodies: {
        layout.GetPlanetLayout().m_Colours = CKVPlanetLayout().m_Colours;
        if (CKVPlanetLayout* second = layout.GetPlanetLayout2()) {
            CKVPlanetLayout defaults;
            defaults.SetDefaults2();
            second->m_Colours = defaults.m_Colours;
        }
        m_list.ShowSelectedBody();
        break;
    }
    case kGroupAspects: {
        const CKVAspectLayout defaults;
        CKVAspectLayout& a = layout.GetAspectLayout();
        a.m_Colours = defaults.m_Colours;
        a.m_CircleFillColour = defaults.m_CircleFillColour;
        a.m_CirclePenColour = defaults.m_CirclePenColour;
        const COLORREF c = COLORREF(a.GetColour(std::min(row, kAspectTypeCount - 1)));
        SetPicker(c, Inverse(c));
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
        auto reset = [](CKVHouseLayout& h, const CKVHouseLayout& d) {
            h.m_NumeralPenColour = d.m_NumeralPenColour;
            h.m_RingFillColour = d.m_RingFillColour;
            h.m_PenColour = d.m_PenColour;
        };
        reset(layout.GetHouseLayout(), CKVHouseLayout());
        if (CKVHouseLayout* second = layout.GetHouseLayout2()) {
            CKVHouseLayout defaults;
            defaults.SetDefaults2();
            reset(*second, defaults);
        }
        const CKVHouseLayout& h = layout.GetHouseLayout();
        SetPicker(COLORREF(h.m_RingFillColour), COLORREF(h.m_PenColour));
        break;
    }
    case kGroupScale: {
        auto reset = [](CKVGradus& g, const CKVGradus& d) {
            g.m_FillColour = d.m_FillColour;
            g.m_PenColour = d.m_PenColour;
        };
        reset(layout.GetGradus(), CKVGradus());
        if (CKVGradus* second = SecondScale()) {
            CKVGradus defaults;
            defaults.SetDefaults2();
            reset(*second, defaults);
        }
        SetPicker(COLORREF(layout.GetGradus().m_FillColour), COLORREF(layout.GetGradus().m_PenColour));
        break;
    }
    case kGroupGraphic:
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
    std::vector<int32_t*> flags = {&layout.GetZodiakLayout().m_RingFlags, &layout.GetGradus().m_Flags,
                                   &layout.GetHouseLayout().m_RingFlags, &layout.GetAspectLayout().m_CircleFlags};
    if (CKVGradus* second = SecondScale())
        flags.push_back(&second->m_Flags);
    if (CKVHouseLayout* second = layout.GetHouseLayout2())
        flags.push_back(&second->m_RingFlags);
    auto& disc = layout.GetCentreDisc();
    if (flag) {
        for (int32_t* f : flags)
            *f |= 0x4;
        m_crSavedCentre = COLORREF(disc.m_FillColour);
        disc.m_FillColour = model->m_BackgroundColour;
    } else {
        for (int32_t* f : flags)
            *f &= ~0x4;
        disc.m_FillColour = int32_t(m_crSavedCentre);
    }
}

bool CChartDesigner::IsAllTransparent()
{
    CKVObjects* model = Model();
    if (!model)
        return false;
    CKVLayout& layout = model->GetActiveLayout();
    auto set = [](int32_t f) { return (f & 0x4) != 0; };
    if (!set(layout.GetZodiakLayout().m_RingFlags) || !set(layout.GetGradus().m_Flags) ||
        !set(layout.GetHouseLayout().m_RingFlags) || !set(layout.GetAspectLayout().m_CircleFlags))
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
