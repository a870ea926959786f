// The mouse, timer and scroll-bar behaviour of the vector view.
#include "graphics/VView.h"

#include "graphics/GraphicsIds.h"
#include "graphics/LabelGrid.h"
#include "platform/core/Services.h"

#include <qnamespace.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// Converts toward zero, so 0.7 and -0.7 both give 0. NaN is caught first because std::clamp would
// pass it through, and converting NaN or an out-of-range double to int is undefined.
int Trunc(double v)
{
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, -kMaxDeviceCoord, kMaxDeviceCoord));
}

// All four edges count as outside, so an empty rectangle holds no point. That is why the cleared
// m_HotRect does not hold back the next hover.
bool StrictlyInside(const CRect& r, int x, int y)
{
    return x > r.left && x < r.right && y > r.top && y < r.bottom;
}

} // namespace

// Returns the index of the hit element or -1, and leaves the same answer in m_Hot, which the
// button, cursor and move handlers read later. The pixel is turned back into world units without
// an output origin: at scale 2 and offset 100, pixel 300 is 300 / 2 - 100 = 50.
int CVView::HitTest(int x, int y)
{
    m_Hot = 0;
    int result = -1;
    const double wx = x / m_Scale - m_OffsetX;
    const double wy = y / m_Scale - m_OffsetY;
    const CPoint truncated(Trunc(wx), Trunc(wy));
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        CVElement& e = *m_Elements[i];
        if (!e.IsVisible() || e.m_Locked)
            continue;
        bool hit = false;
        switch (e.m_Type) {
        case VElementType::Circle:
            // Only the rim of a circle reacts, not its inside. Dividing the tolerance by the scale
            // keeps the band equally wide on screen at any zoom. A circle without valid cached
            // values cannot be hit.
            if (e.m_CacheValid) {
                const double d = std::hypot(wx - e.m_CacheX1, wy - e.m_CacheY1);
                hit = std::fabs(d - e.GetRadius2()) < kRimHitPixels / m_Scale;
            }
            break;
        case VElementType::Text: {
            // The stored corners may come in either order, hence the min and max. PtInRect counts
            // the left and top edges as inside but not the right and bottom ones.
            CRect box(Trunc(std::min(e.m_BoxX1, e.m_BoxX2)), Trunc(std::min(e.m_BoxY1, e.m_BoxY2)),
                      Trunc(std::max(e.m_BoxX1, e.m_BoxX2)), Trunc(std::max(e.m_BoxY1, e.m_BoxY2)));
            hit = box.PtInRect(truncated);
            break;
        }
        case VElementType::Line: {
            CRect box(Trunc(std::min(e.m_BoxX1, e.m_BoxX2)), Trunc(std::min(e.m_BoxY1, e.m_BoxY2)),
                      Trunc(std::max(e.m_BoxX1, e.m_BoxX2)), Trunc(std::max(e.m_BoxY1, e.m_BoxY2)));
            // An upright or level line can truncate to a box without width or height, in which
            // PtInRect finds nothing. A line from x = 40.2 to 40.7 gives 40..40 and is widened to
            // 39..41.
            if (box.left == box.right) {
                --box.left;
                ++box.right;
            }
            if (box.top == box.bottom) {
                --box.top;
                ++box.bottom;
            }
            if (!box.PtInRect(truncated))
                break;
            const double dx = e.m_BoxX2 - e.m_BoxX1;
            const double dy = e.m_BoxY2 - e.m_BoxY1;
            // Interpolates along the longer axis, so the divisor is the larger difference and
            // steep lines work as well as flat ones. For a line from (0, 0) to (10, 5) and wx = 4,
            // lineY is 0 - (0 - 5) x 4 / 10 = 2. The tolerance is in world units, so on screen it
            // widens with the scale.
            if (std::fabs(dx) >= std::fabs(dy)) {
                // With dx the larger difference, zero here means that both ends coincide: there is
                // no line to measure against.
                if (dx == 0.0)
                    break;
                const double lineY = e.m_BoxY1 - (e.m_BoxY1 - e.m_BoxY2) * (wx - e.m_BoxX1) / dx;
                hit = std::fabs(lineY - wy) < kLineHitWorld;
            } else {
                const double lineX = e.m_BoxX1 - (e.m_BoxX1 - e.m_BoxX2) * (wy - e.m_BoxY1) / dy;
                hit = std::fabs(lineX - wx) < kLineHitWorld;
            }
            break;
        }
        default:
            break;
        }
        // The search goes on after a hit, so the last match wins. As list order is paint order,
        // that is the element painted on top.
        if (hit && e.m_Visible) {
            result = int(i);
            m_Hot = 1;
        }
    }
    return result;
}

void CVView::OnElementHover(CVElement* e, CVElement*, int x, int y)
{
    // While the pointer stays within the rectangle of the current hot text, the text and its
    // rectangle are left alone, even if another element lies under the pointer there.
    if (StrictlyInside(m_HotRect, x, y))
        return;
    m_HotText = e->m_Tooltip;
    CRect rect;
    // The box of a slanted line covers much area away from the line, so a line gets a small square
    // around the pointer instead.
    if (e->m_Type == VElementType::Line)
        rect = CRect(x - 2, y - 2, x + 2, y + 2);
    else
        rect = CRect(ToPixelX(e->m_BoxX1), ToPixelY(e->m_BoxY1), ToPixelX(e->m_BoxX2), ToPixelY(e->m_BoxY2));
    if (e->IsVisible())
        m_Window->SetTool(rect, m_HotText);
    m_HotRect = rect;
}

void CVView::OnLabelMoved(CVElement*)
{
}

// Inverts the pixel mapping for the corners of the output rectangle: 800 pixels at scale 2 with
// offset 200 show world x from -200 to 200.
void CVView::WorldVisibleRange(double& left, double& top, double& right, double& bottom) const
{
    const CRect r = GetOutputRect();
    left = -m_OffsetX;
    top = -m_OffsetY;
    right = r.Width() / m_Scale - m_OffsetX;
    bottom = r.Height() / m_Scale - m_OffsetY;
}

// Each axis moves only while part of the figure lies outside the visible range on it. The offset
// is worked out from the press, not from the previous move, so errors do not add up: pressed at
// 100 with offset -50, the pointer at 140 and scale 2 give 40 / 2 - 50 = -30.
void CVView::PanTo(CPoint point)
{
    double left, top, right, bottom;
    WorldVisibleRange(left, top, right, bottom);
    bool moved = false;
    if (left > m_MinX || right < m_MaxX) {
        m_OffsetX = (point.x - m_DownPoint.x) / m_Scale + m_DownOffsetX;
        // The order matters: UpdateScrollBars hands the new offset to the bar, and
        // SetScrollPositions reads the offset back from it. Swapped, the old position would
        // overwrite the pan.
        UpdateScrollBars(VScroll::Horz);
        SetScrollPositions(VScroll::Horz);
        moved = true;
    }
    if (top > m_MinY || bottom < m_MaxY) {
        m_OffsetY = (point.y - m_DownPoint.y) / m_Scale + m_DownOffsetY;
        UpdateScrollBars(VScroll::Vert);
        SetScrollPositions(VScroll::Vert);
        moved = true;
    }
    if (moved)
        m_Window->Invalidate(false);
}

void CVView::OnMouseMove(unsigned, CPoint point)
{
    // The band comes before panning, dragging and hovering, so no hit test runs and m_Hot keeps
    // its value while it is drawn.
    if (m_RubberBand) {
        m_BandEnd = point;
        m_Window->ShowRubberBand(CRect(m_DownPoint, m_BandEnd));
        return;
    }
    if (m_Panning) {
        PanTo(point);
    } else if (m_Dragging && m_DragElement) {
        CVElement* e = m_DragElement;
        // The pointer's distance from the world origin becomes the label's radius, held between
        // its minimum and maximum. The angle is not touched, so a label slides along its own ray
        // however the pointer strays sideways.
        double d = std::hypot(point.x / m_Scale - m_OffsetX, point.y / m_Scale - m_OffsetY);
        if (d > e->GetMaxRadius())
            d = e->GetMaxRadius();
        else if (d < e->GetMinRadius())
            d = e->GetMinRadius();
        if (e->GetRadius1() != 0.0) {
            e->SetRadius1(d);
            UpdateElementBounds(*e, nullptr);
            m_Window->Invalidate(false);
            OnLabelMoved(e);
        }
    } else {
        const int index = HitTest(point.x, point.y);
        if (index >= 0) {
            CVElement* e = GetElement(index);
            OnElementHover(e, e, point.x, point.y);
            // Runs on each move over a visible element, also when OnElementHover returned early
            // because the pointer was still in the hot rectangle.
            if (e->IsVisible())
                m_Window->SetTool(CRect(point.x - 2, point.y - 2, point.x + 2, point.y + 2), e->m_Tooltip);
        }
    }
    // m_Hot is fresh only if the hover branch ran HitTest. During a pan or a drag it still holds
    // the result from before.
    if (!m_Hot) {
        m_HotRect = CRect();
        m_HotText.clear();
    }
}

bool CVView::OnSetCursor()
{
    // Uses the m_Hot left by the last hit test; a pan in progress overrides it.
    int cursor = m_Hot ? kCursorOverElement : kCursorArrow;
    if (m_Panning)
        cursor = kCursorPanning;
    m_Window->SetCursor(cursor);
    return true;
}

// A press over an element does nothing. Elsewhere the fit mode decides: a fitted figure waits for
// the timer to start a zoom band, a zoomed one starts panning at once.
void CVView::OnLButtonDown(unsigned, CPoint point)
{
    if (m_Hot)
        return;
    if (m_FitMode) {
        m_Window->SetTimer(kTimerRubberBand, kTimerRubberBandMs);
        m_DownPoint = point;
        m_ZoomPending = 1;
        return;
    }
    m_Window->SetCapture();
    m_Window->SetCursor(kCursorPanning);
    // PanTo measures from this point and these offsets, so all three must be taken before
    // m_Panning lets a move through.
    m_DownPoint = point;
    m_DownOffsetX = m_OffsetX;
    m_DownOffsetY = m_OffsetY;
    m_Panning = 1;
}

void CVView::OnLButtonUp(unsigned, CPoint point)
{
    if (m_RubberBand) {
        m_BandEnd = point;
        EndRubberBand(true);
        return;
    }
    // A release before the timer fires stops it, so a short click opens no band.
    if (m_ZoomPending)
        m_Window->KillTimer(kTimerRubberBand);
    if (m_Panning) {
        m_Panning = 0;
        m_Window->ReleaseCapture();
    }
}

bool CVView::OnKeyDown(int key)
{
    if (!m_RubberBand || key != Qt::Key_Escape)
        return false;
    EndRubberBand(false);
    return true;
}

void CVView::EndRubberBand(bool accept)
{
    // State, band and capture are released before anything is decided, so each early return below
    // leaves the view out of band mode.
    m_RubberBand = false;
    m_Window->HideRubberBand();
    m_Window->ReleaseCapture();
    m_ZoomPending = 0;
    // A band that never left its starting point was not drawn; one drawn smaller than the
    // minimum size is as large as the minimum in the direction it was drawn.
    if (!accept || m_BandEnd == m_DownPoint)
        return;
    CPoint end = m_BandEnd;
    // The sign follows the direction of the drag: with a minimum of m, a band drawn 3 pixels to
    // the left ends at m_DownPoint.x - m.
    if (std::abs(end.x - m_DownPoint.x) < kRubberBandMinSize)
        end.x = m_DownPoint.x + (end.x >= m_DownPoint.x ? kRubberBandMinSize : -kRubberBandMinSize);
    if (std::abs(end.y - m_DownPoint.y) < kRubberBandMinSize)
        end.y = m_DownPoint.y + (end.y >= m_DownPoint.y ? kRubberBandMinSize : -kRubberBandMinSize);
    CRect band(m_DownPoint, end);
    // A band drawn up or to the left has its corners swapped; the divisions and offsets below need
    // a positive size and the true left and top.
    band.NormalizeRect();
    // A figure without width or height would give scale 0, by which later conversions divide.
    if (m_MinX == m_MaxX || m_MinY == m_MaxY)
        return;
    const double s = m_Scale;
    // Enlarges by the ratio of the figure's present pixel size to the band, taking the smaller of
    // both axes. At s = 2 a figure 400 units wide covers 800 pixels; a band of 200 pixels gives 2
    // x 800 / 200 = 8.
    const double scale = std::min(s * (m_MaxX - m_MinX) * s / band.Width(), s * (m_MaxY - m_MinY) * s / band.Height());
    m_Scale = std::min(scale, kMaxScale);
    m_FitMode = 0;
    // Brings the world point under the band's top left corner to pixel 0. The band was drawn at
    // the old scale, so s is needed here; m_Scale has already changed.
    m_OffsetX -= band.left / s;
    m_OffsetY -= band.top / s;
    UpdateScrollBars(VScroll::Both);
    SetScrollPositions(VScroll::Both);
    m_Window->Invalidate(false);
}

void CVView::OnTimer(unsigned id)
{
    if (id == kTimerRubberBand) {
        // Stopped at its first tick, so the timer acts once for each press.
        m_Window->KillTimer(kTimerRubberBand);
        if (!m_ZoomPending)
            return;
        // The band follows the mouse from here until the button goes up.
        m_RubberBand = true;
        // Starting with both corners equal lets EndRubberBand recognise a release without any
        // movement.
        m_BandEnd = m_DownPoint;
        m_Window->SetCapture();
        m_Window->ShowRubberBand(CRect(m_DownPoint, m_BandEnd));
    } else if (id == kTimerRefit) {
        // Returns to the fitted figure: fit mode is on again, so later size changes refit it and a
        // left press waits for a zoom band instead of panning.
        m_FitMode = 1;
        m_Highlight.clear();
        FitToExtents();
        CenterView();
        UpdateScrollBars(VScroll::Both);
        m_Window->Invalidate(false);
        m_Window->KillTimer(kTimerRefit);
    }
}

void CVView::OnRButtonDown(unsigned, CPoint point)
{
    if (m_RubberBand) {
        EndRubberBand(false);
        return;
    }
    if (!m_Hot)
        return;
    // m_Hot dates from the last mouse move, so the element is looked up again at the point of the
    // press.
    const int index = HitTest(point.x, point.y);
    if (index < 0)
        return;
    m_DragElement = GetElement(index);
    // Only texts can be dragged. For other types m_DragElement is set as well, but without
    // m_Dragging the move handler ignores it.
    if (m_DragElement->m_Type == VElementType::Text) {
        m_Window->SetCapture();
        m_Dragging = 1;
        // The mark keeps the label out of SeparateLabels while it is held. Its displacement from
        // the last separation is dropped, as the drag sets the radius itself.
        m_DragElement->m_Dragged = 1;
        m_DragElement->m_RadialOffset = 0.0;
        m_DragElement->m_AngularOffset = 0.0;
    }
}

void CVView::OnRButtonUp(unsigned, CPoint)
{
    if (m_Dragging) {
        m_Dragging = 0;
        // Must be cleared before SeparateLabels runs, or the dropped label would be passed over
        // and the others would not make room for it.
        if (m_DragElement)
            m_DragElement->m_Dragged = 0;
        m_Window->ReleaseCapture();
        // Extents are cleared so that SeparateLabels builds them anew from the current places,
        // without the place the label was dragged from.
        m_MinX = m_MinY = m_MaxX = m_MaxY = 0.0;
        SeparateLabels();
        if (m_FitMode)
            m_Window->SetTimer(kTimerRefit, kTimerRefitMs);
        m_DragElement = nullptr;
        m_Window->Invalidate(false);
    }
    // A right click away from any element also starts the refit timer, which is the way back from
    // a zoomed view to the whole figure.
    if (!m_Hot)
        m_Window->SetTimer(kTimerRefit, kTimerRefitMs);
}

void CVView::OnSize(unsigned, int cx, int cy)
{
    // A fitted figure follows the new size; a zoomed one keeps its scale and only its scroll bars
    // and offsets are brought up to date.
    if (m_FitMode) {
        FitToSize(cx, cy);
        CenterView();
    } else {
        UpdateScrollBars(VScroll::Both);
        SetScrollPositions(VScroll::Both);
    }
}

void CVView::UpdateScrollBars(int which)
{
    double left, top, right, bottom;
    WorldVisibleRange(left, top, right, bottom);
    auto update = [&](int bar, double visibleMin, double visibleMax, double extentMin, double extentMax,
                      double offset) {
        CVViewWindow::ScrollInfo info;
        // Scroll bars count in whole world units, with the position at the visible left or top
        // edge. Extents -500..500 seen through 800 pixels at scale 2 with offset 200 give page 400
        // and position -200. If all is visible, the range shrinks to a single position.
        if (visibleMin > extentMin || visibleMax < extentMax) {
            info.min = Trunc(extentMin);
            info.max = Trunc(extentMax);
            info.page = Trunc(visibleMax - visibleMin);
            info.pos = Trunc(-offset);
        } else {
            info.min = info.max = info.pos = Trunc(extentMin);
            info.page = 1;
        }
        m_Window->SetScrollInfo(bar, info);
    };
    if (which == VScroll::Horz || which == VScroll::Both)
        update(VScroll::Horz, left, right, m_MinX, m_MaxX, m_OffsetX);
    if (which == VScroll::Vert || which == VScroll::Both)
        update(VScroll::Vert, top, bottom, m_MinY, m_MaxY, m_OffsetY);
}

// Takes the offsets from the scroll bars, so UpdateScrollBars has to run first. The offset comes
// back as a whole number of world units.
void CVView::SetScrollPositions(int which)
{
    const CRect r = GetOutputRect();
    if (which == VScroll::Horz || which == VScroll::Both) {
        if (m_MaxX - m_MinX > r.Width() / m_Scale)
            m_OffsetX = -m_Window->GetScrollPos(VScroll::Horz);
        else
            m_OffsetX = r.Width() * 0.5 / m_Scale;
    }
    if (which == VScroll::Vert || which == VScroll::Both) {
        if (m_MaxY - m_MinY > r.Height() / m_Scale)
            m_OffsetY = -m_Window->GetScrollPos(VScroll::Vert);
        else
            m_OffsetY = r.Height() * 0.5 / m_Scale;
    }
}

void CVView::ScrollBy(int bar, int code, int position)
{
    const bool horizontal = bar == VScroll::Horz;
    // Both limits at zero mean that no extents are known on this axis.
    if (horizontal ? (m_MinX == 0 && m_MaxX == 0) : (m_MinY == 0 && m_MaxY == 0))
        return;
    // A reference, so that the cases below change the offset of the chosen axis. Position and
    // offset have opposite signs: scrolling down or right lowers the offset.
    double& offset = horizontal ? m_OffsetX : m_OffsetY;
    const int page = m_Window->GetScrollInfo(bar).page;
    switch (code) {
    case VScroll::LineUp:
    case VScroll::LineDown:
    case VScroll::PageUp:
    case VScroll::PageDown:
        if (code == VScroll::LineUp)
            offset += 1;
        else if (code == VScroll::LineDown)
            offset -= 1;
        else if (code == VScroll::PageUp)
            offset += page;
        else
            offset -= page;
        // The position is written and then read back, so the offset agrees with what the window
        // reports, not with the step asked for.
        m_Window->SetScrollPos(bar, Trunc(-offset));
        offset = -m_Window->GetScrollPos(bar);
        m_Window->Invalidate(false);
        break;
    case VScroll::ThumbPosition:
        m_Window->SetScrollPos(bar, position);
        break;
    // Tracking moves the figure but leaves the bar's stored position alone; ThumbPosition stores
    // it and leaves the offset as tracking set it.
    case VScroll::ThumbTrack:
        offset = -position;
        m_Window->Invalidate(false);
        break;
    default:
        break;
    }
}

void CVView::OnHScroll(int code, int position)
{
    ScrollBy(VScroll::Horz, code, position);
}

void CVView::OnVScroll(int code, int position)
{
    ScrollBy(VScroll::Vert, code, position);
}

// Works on MovingLabel records in stages: collect, push apart by text boxes, push apart by painted
// boxes, settle the rings, then write the results back to the elements. Every stage relies on the
// one before it.
void CVView::SeparateLabels()
{
    CWaitCursor wait;
    std::vector<MovingLabel> labels;
    std::vector<CRect> boxes;
    std::vector<TextBox> fixed;
    std::vector<LabelLine> lines;
    for (auto& owned : m_Elements) {
        CVElement& e = *owned;
        // Each run starts from the labels' own places, so repeated calls do not add up. The
        // offsets must be zero before the bounds are worked out.
        e.m_RadialOffset = 0.0;
        e.m_AngularOffset = 0.0;
        UpdateElementBounds(e, nullptr);
        if (e.m_LabelsOffReach > 0.0 && e.m_Type == VElementType::Line && e.IsVisible()) {
            // The axis through the centre, as far as the ring it keeps clear: cusp lines
            // continue it there. An outer ring's axis crosses that ring on both sides.
            if (e.m_LabelsOffFrom > 0.0) {
                // Two pieces leave the middle free: at angle 30, from 80 to 100, they lie at 30
                // and at 210 degrees.
                for (const double angle : {e.GetAngle1(), e.GetAngle1() + 180.0}) {
                    LabelLine line;
                    PolarToWorld(angle, e.m_LabelsOffFrom, line.x1, line.y1);
                    PolarToWorld(angle, e.m_LabelsOffReach, line.x2, line.y2);
                    lines.push_back(line);
                }
            } else {
                LabelLine line;
                PolarToWorld(e.GetAngle1(), e.m_LabelsOffReach, line.x1, line.y1);
                PolarToWorld(e.GetAngle1() + 180.0, e.m_LabelsOffReach, line.x2, line.y2);
                lines.push_back(line);
            }
        }
        if (e.m_KeepsOffLabel != 0 && e.m_Type == VElementType::Line && e.IsVisible()) {
            LabelLine line;
            PolarToWorld(e.GetAngle1(), e.GetRadius1(), line.x1, line.y1);
            PolarToWorld(e.GetAngle2(), e.GetRadius2(), line.x2, line.y2);
            line.only = e.m_KeepsOffLabel;
            lines.push_back(line);
        }
        // Elements dropped here neither move nor hold a place for others. The test stands after
        // the line handling because lines end here too.
        if (!e.IsVisible() || e.m_Dragged || e.m_LabelGroup == 0 || e.m_Type != VElementType::Text)
            continue;
        if (e.m_Locked) {
            // Where it is painted, as the labels placed around it count.
            fixed.push_back(PaintedBox(e));
            continue;
        }
        MovingLabel label;
        label.element = &e;
        label.baseRadius = e.GetRadius1();
        label.step = e.m_SeparationStep;
        // Pushing changes the radius only, so the sine and cosine are worked out once for all the
        // steps of a label.
        const double a = TextAngle(e);
        label.angle = a;
        label.cos = std::cos(a * kVDegreeFactor);
        label.sin = std::sin(a * kVDegreeFactor);
        label.shape = ShapeOfText(e.GetFlags(), e.m_TextExtent, e.GetText().size());
        label.painted = PaintedShapeOfText(e.GetFlags(), e.m_TextExtent);
        label.ringInner = e.GetMinRadius();
        label.ringOuter = e.GetMaxRadius();
        // An unbounded ring, or one whose limits leave no room, does not count as a ring.
        label.ringed = label.ringOuter < kUnboundedRadius && label.ringOuter > label.ringInner;
        if (e.m_TurnLimit > 0.0) {
            label.turnLimit = e.m_TurnLimit;
            label.limited = true;
            // Packed side by side, such labels keep a gap, lest two read as one.
            const double gap = kPackedLabelGap * label.painted.height;
            label.painted.width += gap;
            // Half the gap goes on either side: with a gap of 4, a box 30 wide with shift 15
            // becomes 34 wide with shift 17, still centred on the text.
            label.painted.shiftX += gap / 2.0;
        }
        // labels and boxes must stay parallel, since the grid's indices are used for both. A label
        // that is not pushed therefore still gets an empty box.
        labels.push_back(label);
        // A label of limited turn takes no part in the pushing: its ring places it below, from
        // its own place, and pushed out it would only widen the figure's extents.
        boxes.push_back(label.limited ? CRect() : e.m_TextBox);
    }
    m_SeparationMoves = 0;
    LabelGrid grid(std::move(boxes));
    for (int i = int(labels.size()) - 1; i >= 0; --i)
        if (!labels[std::size_t(i)].limited)
            PushApart(i, labels, grid);
    // Separation's boxes are drawn in from the painted texts, so that stacked labels may still
    // cover each other's edges: labels that ask for it (the midpoints, which have no ring) are
    // pushed apart once more where they are painted; those of a ring are placed within it below.
    std::vector<CRect> painted;
    // Radius() here includes the first pass, so the second pass starts from the places the labels
    // were pushed to.
    for (const MovingLabel& label : labels) {
        const double r = label.Radius();
        painted.push_back(label.limited ? CRect() : PaintedBoxAt(label.painted, -r * label.cos, r * label.sin).rect);
    }
    LabelGrid paintedGrid(std::move(painted));
    m_SeparationMoves = 0;
    for (int i = int(labels.size()) - 1; i >= 0; --i)
        if (labels[std::size_t(i)].element->m_ApartAsPainted && !labels[std::size_t(i)].limited)
            PushApart(i, labels, paintedGrid, true);
    KeepLabelsInRings(labels, fixed, lines);
    // The labels keep their last place only now: nothing reads them while they move.
    for (const MovingLabel& label : labels) {
        // Labels that did not move keep the box and zero offsets set at the start.
        if (!label.moved)
            continue;
        const double r = label.Radius();
        // The angular offset may have turned the label, so the stored sine and cosine no longer
        // fit.
        const double a = (label.angle + label.angularOffset) * kVDegreeFactor;
        label.element->m_RadialOffset = label.offset;
        label.element->m_AngularOffset = label.angularOffset;
        const TextBox box = TextBoxAt(label.shape, -r * std::cos(a), r * std::sin(a));
        PutTextBox(*label.element, box);
        GrowExtents(box.x1, box.y1, box.x2, box.y2);
    }
}

void CVView::PushApart(int first, std::vector<MovingLabel>& labels, LabelGrid& grid, bool painted)
{
    // Depth-first as a recursion would go, on a stack of its own: a crowded midpoint figure
    // chains thousands of moves. Each step takes the next candidate in list order that meets
    // the label at its current place. A frame searches candidates below "end" only: when a
    // label's own step ends with nothing from some index on, the step of the same label below
    // it need not look there again, for nothing has moved since.
    struct Frame {
        int e;
        int next;
        int end;
    };
    std::vector<Frame> stack{{first, 0, INT_MAX}};
    while (!stack.empty()) {
        // This reference ends with the push_back at the bottom, which may move the stack's
        // storage; everything needed from the frame is read or written before that.
        Frame& frame = stack.back();
        const int p = frame.next < frame.end ? grid.FirstOverlap(frame.e, frame.next, frame.end) : -1;
        if (p < 0) {
            const Frame done = frame;
            stack.pop_back();
            // If the finished search found nothing from index 7 on, the frame below for the same
            // label needs to look only below 7, but its end is not set lower than its own next.
            if (!stack.empty() && stack.back().e == done.e)
                stack.back().end = std::max(done.next, stack.back().next);
            continue;
        }
        // Something is about to move, so an earlier limit on the search no longer holds.
        frame.end = INT_MAX;
        frame.next = p + 1;
        const MovingLabel& e = labels[std::size_t(frame.e)];
        const double re = e.Radius();
        const double rp = labels[std::size_t(p)].Radius();
        // The label already further along in the direction of the step gives way, so the two part
        // instead of crossing. With radius 100 and step -2, a neighbour at 95 moves inward; one at
        // 105 stays and this label moves. At equal radii this label moves.
        const bool moveP = (rp < re && e.step < 0) || (rp > re && e.step > 0);
        int movedIndex = moveP ? p : frame.e;
        // A label that stands (a house numeral, a date of the period wheel) does not give way:
        // the other one does.
        const auto stands = [&](int index) {
            const MovingLabel& label = labels[std::size_t(index)];
            return label.step == 0.0 || (painted && !label.element->m_ApartAsPainted);
        };
        if (stands(movedIndex))
            movedIndex = moveP ? frame.e : p;
        MovingLabel& moved = labels[std::size_t(movedIndex)];
        // A label without a step cannot get out of the way; a figure that keeps colliding
        // after so many moves is left as it stands.
        if (stands(movedIndex) || ++m_SeparationMoves > kMaxSeparationMoves)
            continue;
        moved.offset += moved.step;
        moved.moved = true;
        const double r = moved.Radius();
        // The kind of box must match the one the grid was built from in this pass, or moved and
        // unmoved labels would be compared by different measures.
        const TextBox box = painted ? PaintedBoxAt(moved.painted, -r * moved.cos, r * moved.sin)
                                    : TextBoxAt(moved.shape, -r * moved.cos, r * moved.sin);
        GrowExtents(box.x1, box.y1, box.x2, box.y2);
        // The grid has to know the new place before the next search. The moved label then starts
        // again at index 0, since it may now meet labels it had cleared before.
        grid.Move(movedIndex, box.rect);
        stack.push_back({movedIndex, 0, INT_MAX});
    }
}
