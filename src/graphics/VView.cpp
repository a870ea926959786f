/*
 * Keeps a figure as a list of owned element copies, tracks its extents in world units and paints
 * it in list order. Polar positions become world coordinates in PolarToWorld, and then pixels by
 * adding the offset, multiplying by the scale and adding the paint origin. The fit must come
 * before the centring, because the offset is computed from the scale. OnDraw sets the state of one
 * paint (monochrome, device factor, origin) that the drawing methods read, so they depend on being
 * called through it. The highlight list points into the element list and must not outlive it.
 */
#include "graphics/VView.h"

#include "graphics/GraphicsIds.h"
#include "graphics/PrintMonochrome.h"
#include "model/Angles.h"
#include "model/ElementCode.h"
#include "platform/gui/DC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Truncation toward zero of a device coordinate or size, kept far inside the integer range.
int ClampTrunc(double v)
{
    // A NaN passes through std::clamp unchanged, and converting it to int is undefined, so it is
    // caught first.
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, -kMaxDeviceCoord, kMaxDeviceCoord));
}

} // namespace

CVView::CVView()
    : m_Background(GetSysColor(COLOR_WINDOW))
{
}

CVView::~CVView() = default;

// ---- figure ----

void CVView::StoreCopy(CVElement& element, int labelGroup, bool atFront)
{
    // The caller's own element is changed too: offsets left from an earlier label separation are
    // cleared, and group and bounds are filled in before the cloning so that the copy carries
    // them. Later changes to the caller's element reach the copy only through shared bindings.
    element.m_RadialOffset = 0.0;
    element.m_AngularOffset = 0.0;
    element.m_LabelGroup = labelGroup;
    UpdateElementBounds(element, nullptr);
    auto copy = element.Clone();
    if (atFront)
        m_Elements.insert(m_Elements.begin(), std::move(copy));
    else
        m_Elements.push_back(std::move(copy));
}

void CVView::AddElement(CVElement& element, int labelGroup)
{
    StoreCopy(element, labelGroup, false);
}

void CVView::InsertElement(CVElement& element, int labelGroup)
{
    // At the front of the list the element is painted first and so lies beneath the others.
    StoreCopy(element, labelGroup, true);
}

void CVView::RemoveAllElements()
{
    // The drag element and the highlight list point to elements the view owns, so they are let go
    // before the elements are destroyed.
    m_DragElement = nullptr;
    m_Dragging = 0;
    m_Highlight.clear();
    m_Elements.clear();
    m_ColourCells.Clear();
    m_MinX = m_MinY = m_MaxX = m_MaxY = 0.0;
    m_Window->Invalidate(false);
}

int CVView::FindElementByKey(std::uint32_t code) const
{
    // Where several elements share a code, the one painted first is found.
    for (std::size_t i = 0; i < m_Elements.size(); ++i)
        if (m_Elements[i]->m_ElementCode == code)
            return int(i);
    return -1;
}

void CVView::ClearHighlight()
{
    m_Highlight.clear();
    m_Window->Invalidate(false);
}

void CVView::AddHighlight(CVElement* element)
{
    // Null is ignored, and an element already listed is not added again, since DrawElements would
    // paint it once for each entry.
    if (element && std::find(m_Highlight.begin(), m_Highlight.end(), element) == m_Highlight.end())
        m_Highlight.push_back(element);
}

void CVView::SetOutputRect(const CRect* rect)
{
    // The pointer is kept, not the rectangle, so the caller's rectangle must live until another is
    // set. Null brings back the window's client area.
    m_OutputRect = rect;
    for (auto& e : m_Elements)
        UpdateElementBounds(*e, nullptr);
}

CRect CVView::GetOutputRect() const
{
    return m_OutputRect ? *m_OutputRect : m_Window->GetClientRect();
}

void CVView::DrawInRect(CDC* dc, const CRect& rect, uint32_t options)
{
    constexpr uint32_t kMonochromeOption = 0x10;
    // The copy in the member outlives this call, as SetOutputRect needs. The output rectangle,
    // scale and offset stay set to this target after the drawing.
    m_PrintRect = rect;
    SetOutputRect(&m_PrintRect);
    FitToSize(rect.Width(), rect.Height());
    CenterView();
    // ToDevice yields device pixels, which match logical units in MM_TEXT.
    const int oldMode = dc->SetMapMode(MM_TEXT);
    SetMonochrome((options & kMonochromeOption) ? 1 : 0);
    // The qualified call runs this class's painting even if a derived view has an OnDraw of its
    // own.
    CVView::OnDraw(dc);
    SetMonochrome(0);
    dc->SetMapMode(oldMode);
}

// ---- extents and transform ----

void CVView::PolarToWorld(double angle, double radius, double& x, double& y)
{
    // Angle 0 lies on the left and 90 at the bottom, as y grows downwards on the device: radius
    // 100 gives (-100, 0) at 0 degrees and (0, 100) at 90.
    x = -radius * std::cos(angle * kVDegreeFactor);
    y = radius * std::sin(angle * kVDegreeFactor);
}

int CVView::ToPixelX(double x) const
{
    // The offset is in world units and is added before scaling: with offset 50 and scale 2, x =
    // -20 lands on pixel 60.
    return ClampTrunc((x + m_OffsetX) * m_Scale);
}

int CVView::ToPixelY(double y) const
{
    return ClampTrunc((y + m_OffsetY) * m_Scale);
}

CPoint CVView::ToDevice(double x, double y) const
{
    return {ToPixelX(x) + m_PaintOrigin.x, ToPixelY(y) + m_PaintOrigin.y};
}

void CVView::SetTransform(double scale, double offsetX, double offsetY)
{
    // A zero, negative, infinite or NaN scale leaves the old one in force, since CenterView
    // divides by it. The offsets are taken in either case.
    if (scale > 0.0 && std::isfinite(scale))
        m_Scale = std::min(scale, kMaxScale);
    m_OffsetX = offsetX;
    m_OffsetY = offsetY;
}

void CVView::ResetExtents()
{
    // GrowExtents can only widen, so extents that should shrink have to start again from zero and
    // collect every element anew.
    m_MinX = m_MinY = m_MaxX = m_MaxY = 0.0;
    for (auto& e : m_Elements)
        UpdateElementBounds(*e, nullptr);
}

void CVView::GrowExtents(double x1, double y1, double x2, double y2)
{
    if (ExtentsEmpty()) {
        m_MinX = x1;
        m_MinY = y1;
        m_MaxX = x2;
        m_MaxY = y2;
        return;
    }
    // The end points of a line come in any order, so they are sorted before being compared with
    // the collected extents.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    m_MinX = std::min(m_MinX, x1);
    m_MaxX = std::max(m_MaxX, x2);
    m_MinY = std::min(m_MinY, y1);
    m_MaxY = std::max(m_MaxY, y2);
}

void CVView::UpdateElementBounds(CVElement& e, CDC* dc)
{
    switch (e.m_Type) {
    case VElementType::Line:
    // An invisible line still widens the extents, though DrawByType has no painter for it and
    // passes it on to DrawCustomElement.
    case VElementType::InvisibleLine: {
        PolarToWorld(e.GetAngle1(), e.GetRadius1(), e.m_BoxX1, e.m_BoxY1);
        PolarToWorld(e.GetAngle2(), e.GetRadius2(), e.m_BoxX2, e.m_BoxY2);
        GrowExtents(e.m_BoxX1, e.m_BoxY1, e.m_BoxX2, e.m_BoxY2);
        break;
    }
    case VElementType::Text: {
        double x = 0.0, y = 0.0;
        PolarToWorld(TextAngle(e), e.GetRadius1(), x, y);
        PlaceTextBox(e, x, y, dc);
        break;
    }
    case VElementType::Circle:
    case VElementType::ScaledCircle: {
        double x = 0.0, y = 0.0;
        // Angle 1 and radius 1 place the centre of a circle; radius 2 is its size.
        PolarToWorld(e.GetAngle1(), e.GetRadius1(), x, y);
        const double r = e.GetRadius2();
        GrowExtents(x - r, y - r, x + r, y + r);
        break;
    }
    case VElementType::Ring: {
        const double r = e.GetRadius1();
        GrowExtents(-r, -r, r, r);
        break;
    }
    default:
        break;
    }
}

double CVView::TextAngle(const CVElement& e)
{
    double a = e.GetAngle1();
    // The text stands halfway from angle 1 to angle 2. Half the difference is added because a
    // plain mean fails across zero: 350 and 10 would average to 180, on the far side.
    if (e.GetFlags() & VFlag::MidAngle)
        a += AngleDifference(e.GetAngle2(), a) / 2;
    // Label separation's turn is added last, so it counts in full and is not halved with the
    // difference.
    return a + e.m_AngularOffset;
}

void CVView::PlaceTextBox(CVElement& e, double x, double y, CDC* dc)
{
    const double fontSize = e.GetFontSize();
    const QString text = e.GetText();
    // The extent is kept until the font size differs from the one it was measured at. The font is
    // created with the world size as its pixel height, so the measured pixels stand for world
    // units and do not depend on the zoom.
    if (fontSize != e.m_TextExtentFontSize) {
        // Owns a borrowed measuring DC until the end of the block, for callers that pass none.
        std::unique_ptr<CDC> own;
        if (!dc) {
            own = m_Window->GetMeasureDC();
            dc = own.get();
        }
        LOGFONT lf = e.m_Font;
        lf.lfHeight = ClampTrunc(fontSize);
        CFont font;
        font.CreateFontIndirect(&lf);
        const int saved = dc->SaveDC();
        dc->SetMapMode(MM_TEXT);
        dc->SelectObject(&font);
        e.m_TextExtent = dc->GetTextExtent(text);
        // Restoring the DC also deselects the font, which must happen before the CFont is
        // destroyed.
        dc->RestoreDC(saved);
        e.m_TextExtentFontSize = fontSize;
    }
    PutTextBox(e, TextBoxAt(ShapeOfText(e.GetFlags(), e.m_TextExtent, text.size()), x, y));
    GrowExtents(e.m_BoxX1, e.m_BoxY1, e.m_BoxX2, e.m_BoxY2);
}

CVView::TextBoxShape CVView::ShapeOfText(int flags, CSize extent, qsizetype length)
{
    // The anchor sits at the left top unless the flags shift it. Centring wins over the sides, and
    // Left or Top wins when both opposite flags are set.
    TextBoxShape shape;
    if (flags & VFlag::HCentre)
        shape.shiftX = kTextBoxCentreFactor * extent.cx;
    else if ((flags & VFlag::Right) && !(flags & VFlag::Left))
        shape.shiftX = extent.cx;
    if (flags & VFlag::VCentre)
        shape.shiftY = extent.cy / 2;
    else if ((flags & VFlag::Bottom) && !(flags & VFlag::Top))
        shape.shiftY = extent.cy;
    // The box is wider than the measured text: an extent of 10 gives 15 for a single character and
    // 17 for a longer text. PaintedShapeOfText gives the plain extent instead.
    shape.width = (length < 2 ? 1.5 : 1.7) * extent.cx;
    shape.height = extent.cy;
    return shape;
}

CVView::TextBox CVView::TextBoxAt(const TextBoxShape& shape, double x, double y)
{
    x -= shape.shiftX;
    y -= shape.shiftY;
    TextBox box;
    // The edges are drawn in a little: a one-character text of extent 10 by 12 anchored at (100,
    // 50) without shifts spans x 100.2 to 114.8 and y 50.5 to 60.7.
    box.x1 = x + 0.2;
    box.x2 = x + shape.width - 0.2;
    box.y1 = y + 0.5;
    box.y2 = y + shape.height - 1.3;
    box.rect = CRect(ClampTrunc(box.x1), ClampTrunc(box.y1), ClampTrunc(box.x2), ClampTrunc(box.y2));
    // A very low text turns over through the insets: an extent 1 high puts y1 at y + 0.5 but y2 at
    // y - 0.3. Normalising puts the sides of the rectangle back in order.
    box.rect.NormalizeRect();
    return box;
}

CVView::TextBoxShape CVView::PaintedShapeOfText(int flags, CSize extent)
{
    TextBoxShape shape;
    // Halves are kept as fractions here: a height of 13 shifts by 6.5, where ShapeOfText divides
    // whole numbers and shifts by 6.
    if (flags & VFlag::HCentre)
        shape.shiftX = extent.cx / 2.0;
    else if ((flags & VFlag::Right) && !(flags & VFlag::Left))
        shape.shiftX = extent.cx;
    if (flags & VFlag::VCentre)
        shape.shiftY = extent.cy / 2.0;
    else if ((flags & VFlag::Bottom) && !(flags & VFlag::Top))
        shape.shiftY = extent.cy;
    shape.width = extent.cx;
    shape.height = extent.cy;
    return shape;
}

CVView::TextBox CVView::PaintedBoxAt(const TextBoxShape& shape, double x, double y)
{
    TextBox box;
    box.x1 = x - shape.shiftX;
    box.x2 = box.x1 + shape.width;
    box.y1 = y - shape.shiftY;
    box.y2 = box.y1 + shape.height;
    box.rect = CRect(ClampTrunc(box.x1), ClampTrunc(box.y1), ClampTrunc(box.x2), ClampTrunc(box.y2));
    box.rect.NormalizeRect();
    return box;
}

CVView::TextBox CVView::PaintedBox(const CVElement& e)
{
    // Works from the extent stored by PlaceTextBox, so the element must have been measured before.
    // Nothing in the element changes.
    double x = 0.0, y = 0.0;
    PolarToWorld(TextAngle(e), e.GetRadius1(), x, y);
    return PaintedBoxAt(PaintedShapeOfText(e.GetFlags(), e.m_TextExtent), x, y);
}

void CVView::PutTextBox(CVElement& e, const TextBox& box)
{
    e.m_BoxX1 = box.x1;
    e.m_BoxY1 = box.y1;
    e.m_BoxX2 = box.x2;
    e.m_BoxY2 = box.y2;
    e.m_TextBox = box.rect;
}

void CVView::FitToExtents()
{
    const CRect r = GetOutputRect();
    FitToSize(r.Width(), r.Height());
    // FitToSize returns early for an empty figure, with scale 1 and without the fit mode. The
    // margin and the mode are therefore set here.
    if ((m_MinX == 0 && m_MaxX == 0) || (m_MinY == 0 && m_MaxY == 0))
        m_Scale = 1.0 * kFitMargin;
    m_FitMode = 1;
}

void CVView::FitToSize(int width, int height)
{
    if ((m_MinX == 0 && m_MaxX == 0) || (m_MinY == 0 && m_MaxY == 0)) {
        m_Scale = 1.0;
        return;
    }
    // A collapsed pane has nothing to fit into; the previous scale stays usable.
    if (width <= 0 || height <= 0)
        return;
    // The tighter axis decides: a figure of 200 by 100 in a pane of 400 by 300 allows 2 and 3, so
    // 2 is taken, times the margin. An axis without length divides to infinity and leaves the
    // choice to the other one; if both do, the check below keeps the old scale.
    const double scale = std::min(width / (m_MaxX - m_MinX), height / (m_MaxY - m_MinY)) * kFitMargin;
    if (scale > 0.0 && std::isfinite(scale))
        m_Scale = std::min(scale, kMaxScale);
    m_FitMode = 1;
}

void CVView::CenterView()
{
    const CRect r = GetOutputRect();
    // Half the pane in world units less the middle of the figure. With width 400, scale 2 and
    // extents -50 to 150 the offset is 100 - 50 = 50, and the middle, 50, lands on pixel (50 + 50)
    // * 2 = 200.
    m_OffsetY = r.Height() * 0.5 / m_Scale - (m_MinY + (m_MaxY - m_MinY) * 0.5);
    m_OffsetX = r.Width() * 0.5 / m_Scale - (m_MinX + (m_MaxX - m_MinX) * 0.5);
}

void CVView::OnInitialUpdate()
{
    m_Window->Invalidate(true);
    CenterView();
    RemoveAllElements();
}

// ---- painting ----

void CVView::OnDraw(CDC* dc)
{
    const CRect r = GetOutputRect();
    const CDC* attrib = dc->GetAttribDC();
    const int colours = attrib->GetDeviceCaps(NUMCOLORS);
    // NUMCOLORS is -1 on devices with more than 8 bits per pixel, so that value must not count as
    // few colours.
    m_PaintMono = m_Monochrome || (colours <= 2 && colours != -1);
    // Whole multiples of 96 dpi: 600 dpi gives 6, 144 dpi still 1.
    m_PaintK = attrib->GetDeviceCaps(LOGPIXELSX) / 96;
    m_PaintOrigin = m_OutputRect ? r.TopLeft() : CPoint();
    // The character widths are keyed by the DC's address, which a later DC may reuse, so each
    // paint starts with the key cleared.
    m_CharWidths.dc = nullptr;

    if (!m_DoubleBuffer) {
        // Painting directly does not fill the background; the buffered path below does that
        // itself.
        DrawElements(dc);
        return;
    }
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    // The back buffer stays from one paint to the next and is made anew only when the rectangle
    // or the device changed: every pixel of it is painted over below.
    if (!m_BackBuffer.IsCompatibleBitmap(dc, r.Width(), r.Height()))
        m_BackBuffer.CreateCompatibleBitmap(dc, r.Width(), r.Height());
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* previous = memory.SelectObject(&m_BackBuffer);
    // The bitmap holds the rectangle alone: its top-left corner is the bitmap's origin, so an
    // output rectangle away from the device's origin lands where it belongs.
    memory.SetViewportOrg(-r.left, -r.top);
    memory.FillSolidRect(r, GetBackgroundColour());
    DrawElements(&memory);
    dc->BitBlt(r.left, r.top, r.Width(), r.Height(), &memory, r.left, r.top, SRCCOPY);
    // A bitmap can be selected into one DC at a time, so the kept buffer is released before the
    // memory DC goes.
    if (previous)
        memory.SelectObject(previous);
}

void CVView::DrawByType(CDC* dc, CVElement& e)
{
    switch (e.m_Type) {
    case VElementType::None:
        break;
    case VElementType::Line:
        DrawLine(dc, e);
        break;
    case VElementType::Text:
        DrawText(dc, e);
        break;
    case VElementType::Circle:
        // The central circle's element only carries the figure's middle.
        if (KeyIndex(e.m_ElementCode) != ElementKind::CentralCircle)
            DrawCircle(dc, e);
        break;
    case VElementType::ScaledCircle:
        DrawScaledCircle(dc, e);
        break;
    case VElementType::Ring:
        DrawRing(dc, e);
        break;
    default:
        DrawCustomElement(dc, &e);
        break;
    }
}

void CVView::DrawElements(CDC* dc)
{
    if (m_Highlight.empty()) {
        for (auto& e : m_Elements)
            if (e->IsVisible())
                DrawByType(dc, *e);
        return;
    }
    const COLORREF dim = GetDimColour();
    for (auto& owned : m_Elements) {
        CVElement& e = *owned;
        // While something is highlighted, scaled circles are left out of the dimmed pass and
        // appear only if they are listed themselves.
        if (!e.IsVisible() || e.m_Type == VElementType::ScaledCircle)
            continue;
        const bool listed = std::find(m_Highlight.begin(), m_Highlight.end(), &e) != m_Highlight.end();
        if (e.GetFlags() & VFlag::Top) {
            // Elements flagged Top join the highlight list so that they are painted last and in
            // full colour. They stay listed until the highlight is cleared.
            if (!listed)
                m_Highlight.push_back(&e);
            continue;
        }
        const COLORREF colour = e.GetColour();
        // On a bound element this writes into the layout's own colour cell, so the old colour must
        // be put back right after the drawing. Otherwise the dim colour would stay in the layout.
        e.SetColour(dim);
        e.m_Dimmed = 1;
        if (!listed)
            DrawByType(dc, e);
        e.SetColour(colour);
        e.m_Dimmed = 0;
    }
    // The highlighted elements come after all dimmed ones and so cover them.
    for (CVElement* e : m_Highlight)
        if (e->IsVisible())
            DrawByType(dc, *e);
}

void CVView::DrawCustomElement(CDC*, CVElement*)
{
}

void CVView::DrawLine(CDC* dc, CVElement& e)
{
    const double r1 = e.GetRadius1();
    const double r2 = e.GetRadius2();
    // The cache notices changed radii but not changed angles: after moving an end by its angle,
    // m_CacheValid must be 0 for the line to follow.
    if (!e.m_CacheValid || r1 != e.m_CacheRadius1 || r2 != e.m_CacheRadius2) {
        PolarToWorld(e.GetAngle1(), r1, e.m_CacheX1, e.m_CacheY1);
        PolarToWorld(e.GetAngle2(), r2, e.m_CacheX2, e.m_CacheY2);
        e.m_CacheRadius1 = r1;
        e.m_CacheRadius2 = r2;
        e.m_CacheValid = 1;
    }
    int style = e.GetLineStyle();
    // Styles 0 and 1 both mean solid; 2, 3 and 4 become the patterns 1, 2 and 3 of DrawStyledLine.
    if (style > 0)
        --style;
    DrawStyledLine(dc, ToDevice(e.m_CacheX1, e.m_CacheY1), ToDevice(e.m_CacheX2, e.m_CacheY2), style,
                   e.GetLineWidth(), Mono(e.GetColour()));
}

void CVView::DrawStyledLine(CDC* dc, CPoint p1, CPoint p2, int style, int width, COLORREF colour)
{
    const int k = DeviceFactor();
    CPen pen(PS_SOLID, width * k, Mono(colour));
    CPen* previous = dc->SelectObject(&pen);
    if (style == 0) {
        dc->MoveTo(p1);
        dc->LineTo(p2);
    } else {
        // 64 bits keep the squares from overflowing: a difference of 50000 squares to 2.5 billion,
        // beyond a 32-bit int.
        const std::int64_t dx = std::int64_t(p2.x) - p1.x;
        const std::int64_t dy = std::int64_t(p2.y) - p1.y;
        const std::int64_t n = std::int64_t(std::sqrt(double(dx * dx + dy * dy)));
        if (n > 0) {
            // Steps are hundredths of a pixel, so that slanted lines advance in whole numbers. For
            // dx 30 and dy 40 the length is 50 and the steps are 60 and 80.
            const std::int64_t stepX = 100 * dx / n;
            const std::int64_t stepY = 100 * dy / n;
            std::int64_t posX = 100 * std::int64_t(p1.x);
            std::int64_t posY = 100 * std::int64_t(p1.y);
            dc->MoveTo(p1);
            std::int64_t c = 1;
            bool down = true;
            if (n > 1) {
                const std::int64_t w = width;
                // Pattern thresholds of the counter: pen lifted at "draw", put down at "jump".
                struct Mark {
                    std::int64_t at;
                    bool draw;
                    bool restart;
                };
                Mark marks[6] = {};
                // With k and w at 1, pattern 1 draws to count 4, skips to 8 and restarts. Pattern
                // 2 draws to 9, skips to 14, draws to 17 and skips to 22; pattern 3 adds a second
                // short dash up to 25 and a gap to 30. For another style no mark is set, the pen
                // is not lifted and the line comes out solid.
                int count = 0;
                if (style == 1) {
                    marks[count++] = {k * (w + 3), true, false};
                    marks[count++] = {2 * k * (w + 3), false, true};
                } else if (style == 2 || style == 3) {
                    marks[count++] = {k * (w + 8), true, false};
                    marks[count++] = {2 * k * (w + 6), false, false};
                    marks[count++] = {k * (3 * w + 14), true, false};
                    marks[count++] = {k * (4 * w + 18), false, style == 2};
                    if (style == 3) {
                        marks[count++] = {5 * k * (w + 4), true, false};
                        marks[count++] = {6 * k * (w + 4), false, true};
                    }
                }
                for (std::int64_t i = 0; i < n - 1; ++i) {
                    const CPoint current(int(posX / 100), int(posY / 100));
                    for (int m = 0; m < count; ++m) {
                        if (c != marks[m].at)
                            continue;
                        if (marks[m].draw) {
                            dc->LineTo(current);
                            down = false;
                        } else {
                            dc->MoveTo(current);
                            down = true;
                            if (marks[m].restart)
                                c = 0;
                        }
                        break;
                    }
                    ++c;
                    posX += stepX;
                    posY += stepY;
                }
            }
            // A dash still open at the end runs to the exact end point, which the truncated steps
            // may have fallen short of. If the pen is up, the line ends in a gap.
            if (down)
                dc->LineTo(p2);
        }
    }
    if (previous)
        dc->SelectObject(previous);
}

void CVView::CircleBrushAndPen(CVElement& e, int penWidth, COLORREF penColour, CDC* dc)
{
    CPen pen(PS_SOLID, penWidth, penColour);
    CBrush fill;
    CBrush* brush = StockBrush(NULL_BRUSH);
    // Filling needs a device factor of 1 or the monochrome chart setting; otherwise the circle
    // stays hollow even if the element asks for a fill.
    if (!e.IsHollow() && (DeviceFactor() == 1 || g_bPrintMonochromeChart)) {
        fill.CreateSolidBrush(Mono(e.GetFillColour()));
        brush = &fill;
    }
    CPen* previousPen = dc->SelectObject(&pen);
    CBrush* previousBrush = dc->SelectObject(brush);
    const double r = e.GetRadius2();
    // The centre comes from the cache, which the caller must have filled.
    const CPoint topLeft = ToDevice(e.m_CacheX1 - r, e.m_CacheY1 - r);
    const CPoint bottomRight = ToDevice(e.m_CacheX1 + r, e.m_CacheY1 + r);
    dc->Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    if (previousBrush)
        dc->SelectObject(previousBrush);
    if (previousPen)
        dc->SelectObject(previousPen);
}

void CVView::DrawCircle(CDC* dc, CVElement& e)
{
    // Only the flag is checked here, not the radii as in DrawLine, so any move of the centre has
    // to clear m_CacheValid.
    if (!e.m_CacheValid) {
        PolarToWorld(e.GetAngle1(), e.GetRadius1(), e.m_CacheX1, e.m_CacheY1);
        e.m_CacheValid = 1;
    }
    const int k = DeviceFactor();
    // At a higher device factor the outline is black unless the monochrome chart setting is on.
    const COLORREF colour = (k == 1 || g_bPrintMonochromeChart) ? Mono(e.GetColour()) : 0;
    CircleBrushAndPen(e, e.GetLineWidth() * k, colour, dc);
}

void CVView::DrawScaledCircle(CDC* dc, CVElement& e)
{
    if (!e.m_CacheValid) {
        PolarToWorld(e.GetAngle1(), e.GetRadius1(), e.m_CacheX1, e.m_CacheY1);
        e.m_CacheValid = 1;
    }
    // Unlike a plain circle's, this outline grows with the zoom: width 2 at factor 1 and scale 1.5
    // is 3 pixels.
    const int width = ClampTrunc(e.GetLineWidth() * DeviceFactor() * m_Scale);
    CircleBrushAndPen(e, width, Mono(e.GetColour()), dc);
}

void CVView::DrawRing(CDC* dc, CVElement& e)
{
    CBrush* previousBrush = dc->SelectObject(StockBrush(NULL_BRUSH));
    const int flags = e.GetFlags();
    const double r1 = e.GetRadius1();
    const double r2 = e.GetRadius2();
    auto circle = [&](double r, int width, COLORREF colour) {
        CPen pen(PS_SOLID, width, colour);
        CPen* previous = dc->SelectObject(&pen);
        const CPoint topLeft = ToDevice(-r, -r);
        const CPoint bottomRight = ToDevice(r, r);
        dc->Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        if (previous)
            dc->SelectObject(previous);
    };
    // For a ring the alignment flags choose its parts: HCentre leaves out the band, Left draws the
    // edge at radius 1 and Right the one at radius 2.
    if (!(flags & VFlag::HCentre)) {
        // The band is one circle drawn with a thick pen along its middle. Radii 100 and 80 at
        // scale 2 give a middle of 90 and a pen of 41 pixels, one more than the band's 40.
        const double middle = r2 + (r1 - r2) / 2;
        // A band given outside in is as wide as one given inside out.
        const int width = std::abs(ClampTrunc(m_Scale * (r1 - r2) + 1.0));
        circle(middle, width, m_PaintMono ? 0xFFFFFF : e.GetFillColour());
    }
    if (flags & VFlag::Left)
        circle(r1, e.GetLineWidth(), Mono(e.GetColour()));
    if (flags & VFlag::Right)
        circle(r2, e.GetLineWidth(), Mono(e.GetColour()));
    if (previousBrush)
        dc->SelectObject(previousBrush);
}

void CVView::DrawText(CDC* dc, CVElement& e)
{
    const int height = ClampTrunc(e.GetFontSize() * m_Scale);
    LOGFONT lf = e.m_Font;
    lf.lfHeight = height;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* previousFont = dc->SelectObject(&font);

    const int flags = e.GetFlags();
    const double a = TextAngle(e);
    const double r = e.GetRadius1();
    // Pixels relative to the figure's origin; the offset and the paint origin are added only when
    // the point is made.
    const double px = -std::cos(a * kVDegreeFactor) * m_Scale * r;
    const double py = std::sin(a * kVDegreeFactor) * m_Scale * r;
    const QString text = e.GetText();
    const CSize extent = PaintExtent(dc, e, text);
    double x = px;
    if (flags & VFlag::HCentre)
        x = px - extent.cx / 2;
    else if ((flags & VFlag::Right) && !(flags & VFlag::Left))
        x = px - extent.cx;
    double y = py;
    if (flags & VFlag::VCentre)
        y = py - extent.cy / 2;
    else if ((flags & VFlag::Bottom) && !(flags & VFlag::Top))
        y = py - extent.cy;
    e.m_CacheX1 = x;
    e.m_CacheY1 = y;
    // For a text the cache fields hold scaled pixels, not world coordinates, so they are not
    // marked as valid.
    e.m_CacheValid = 0;

    const CPoint point(ClampTrunc(m_OffsetX * m_Scale + x) + m_PaintOrigin.x,
                       ClampTrunc(m_OffsetY * m_Scale + y) + m_PaintOrigin.y);
    const COLORREF previousColour = dc->SetTextColor(Mono(e.GetColour()));
    // An opaque text stands on the figure's background: the lines it would cover stop at it.
    const int previousMode = dc->SetBkMode(e.m_OpaqueText ? OPAQUE : TRANSPARENT);
    const COLORREF previousBack = e.m_OpaqueText ? dc->SetBkColor(m_PaintMono ? 0xFFFFFF : GetBackgroundColour()) : 0;
    // A height of 0 would make the system pick a default font size. A text too small to show, such
    // as size 12 at scale 0.05, is skipped instead.
    if (height != 0) {
        if (e.m_ColouredText) {
            const QString coloured = e.GetText2();
            DrawColouredText(dc, point, coloured, int(coloured.size()), e.m_Dimmed);
        } else {
            dc->TextOut(point.x, point.y, text);
        }
    }
    if (e.m_OpaqueText)
        dc->SetBkColor(previousBack);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColour);
    if (previousFont)
        dc->SelectObject(previousFont);
    // Bound values may have changed since the last paint, so the stored box and the extents are
    // brought up to them.
    UpdateElementBounds(e, nullptr);
}

void CVView::DrawColouredText(CDC* dc, CPoint point, const QString& text, int length, int dimmed)
{
    constexpr int kDigits = 8;
    // Used for dimmed texts and for references that have no colour cell.
    const COLORREF fallback = Mono(GetDimColour());
    int x = point.x;
    length = std::min(length, int(text.size()));
    LOGFONT font;
    if (const CFont* current = dc->GetCurrentFont())
        current->GetLogFont(&font);
    const CDC* attrib = dc->GetAttribDC();
    const int mapMode = dc->GetMapMode(), dpiX = attrib->GetDeviceCaps(LOGPIXELSX), dpiY = attrib->GetDeviceCaps(LOGPIXELSY);
    // Stored widths hold for one DC, mapping mode, resolution and font; a change in any of them
    // empties the table before CharWidth reads it.
    if (m_CharWidths.dc != dc || m_CharWidths.mapMode != mapMode || m_CharWidths.dpiX != dpiX ||
        m_CharWidths.dpiY != dpiY || !(m_CharWidths.font == font)) {
        m_CharWidths.dc = dc;
        m_CharWidths.mapMode = mapMode;
        m_CharWidths.dpiX = dpiX;
        m_CharWidths.dpiY = dpiY;
        m_CharWidths.font = font;
        m_CharWidths.widths.clear();
    }
    for (int i = 0; i < length; ++i) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('\t')) {
            // An escape cut short ends the text: its digits are no characters to show.
            if (length - (i + 1) < kDigits)
                break;
            const std::uint32_t reference = ParseHexColour(text.mid(i + 1, kDigits));
            // Skips the eight digits, and the loop's own step then passes the last of them: with
            // the tab at index 0, the next character read is at 9.
            i += kDigits;
            const std::optional<COLORREF> cell = m_ColourCells.Value(reference);
            dc->SetTextColor(dimmed || !cell ? fallback : Mono(*cell));
            continue;
        }
        dc->TextOut(x, point.y, QString(ch));
        x += CharWidth(dc, ch);
    }
}

CSize CVView::PaintExtent(CDC* dc, CVElement& e, const QString& text)
{
    // Other mapping modes measure through window and viewport extents: those texts measure anew.
    if (dc->GetMapMode() != MM_TEXT)
        return dc->GetTextExtent(text);
    LOGFONT font;
    if (const CFont* current = dc->GetCurrentFont())
        current->GetLogFont(&font);
    const CDC* attrib = dc->GetAttribDC();
    const int dpiX = attrib->GetDeviceCaps(LOGPIXELSX), dpiY = attrib->GetDeviceCaps(LOGPIXELSY);
    // The font includes its scaled height, so a zoom that changes the height measures anew, as
    // does a new text or resolution. The font must already be selected into the DC.
    if (e.m_PaintExtentDpiX != dpiX || e.m_PaintExtentDpiY != dpiY || !(e.m_PaintExtentFont == font) ||
        e.m_PaintExtentText != text) {
        e.m_PaintExtent = dc->GetTextExtent(text);
        e.m_PaintExtentText = text;
        e.m_PaintExtentFont = font;
        e.m_PaintExtentDpiX = dpiX;
        e.m_PaintExtentDpiY = dpiY;
    }
    return e.m_PaintExtent;
}

int CVView::CharWidth(CDC* dc, QChar ch)
{
    // Inserts a zero for a new character and leaves a known one alone, so each character is
    // measured once per table.
    const auto [at, added] = m_CharWidths.widths.try_emplace(ch.unicode(), 0);
    if (added)
        at->second = dc->GetTextExtent(QString(ch)).cx;
    return at->second;
}
