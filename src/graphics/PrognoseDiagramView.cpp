/*
 * Draws body longitudes over a forecast period as curves on a grid of dates and signs, and turns
 * mouse positions back into ephemeris steps and days. Painting runs from OnDraw through the back
 * buffer to the grid and then the curves; the curve pass also leaves hit rectangles in m_Records.
 * Mouse moves search those rectangles and keep the index found in m_Hot, which the cursor choice
 * reads. A click sets the model's second moment and asks the host to recalculate. Drawing and day
 * lookup take their scale from the same geometry, computed from the current client size and
 * period.
 */
#include "graphics/PrognoseDiagramView.h"

#include "platform/gui/BackBuffer.h"
#include "graphics/ForecastText.h"
#include "graphics/PrognosePlot.h"
#include "model/Angles.h"
#include "model/ElementCode.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVPlanet.h"
#include "model/KVPrognose.h"
#include "model/KVTimePlace.h"
#include "model/KVZodiak.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"

#include <QCursor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kGridColour = 0xC0C0C0;

QString DateText(const COleDateTime& moment) { return moment.Format(VAR_DATEVALUEONLY); }

} // namespace

// Gives 0 for a step that is not positive or is longer than the period; XOfStep relies on that to
// avoid a division by zero.
int CPrognoseDiagramView::Geometry::Steps() const { return PrognoseStepCount(end - start, step); }

// The cast drops a started day, so a period of 30.9 days counts as 30.
int CPrognoseDiagramView::Geometry::Days() const { return int(end - start); }

double CPrognoseDiagramView::Geometry::XOfStep(int k) const
{
    // With w = 650 and 30 steps the plot is 600 pixels wide, so step k lies at 25 + 20k and the
    // last one at 625, the right margin.
    const int n = Steps();
    return n > 0 ? kMargin + double(k) * (w - 2 * kMargin) / n : kMargin;
}

double CPrognoseDiagramView::Geometry::YOfAngle(double m) const
{
    // The y axis of the window points down, so larger angles get smaller values: with h = 410, 0
    // degrees lies at 385, 90 at 295 and 360 at 25.
    return (h - kMargin) - m * (h - 2 * kMargin) / 360.0;
}

COleDateTime CPrognoseDiagramView::Geometry::DayUnder(int x) const
{
    const int days = Days();
    int k = 0;
    // A period shorter than a day, or a plot without width, has only its first day.
    if (days > 0 && w > 2 * kMargin)
        k = std::max(0, int((x - kMargin) / (double(w - 2 * kMargin) / days)));
    // Whole days are added to the period's start, so the result keeps the start's time of day.
    // Positions left of the plot give the first day.
    return COleDateTime(start + k);
}

CRect CPrognoseDiagramView::LabelBox(CPoint at, CSize size, const Geometry& g)
{
    // With h = 410 the plot ends at 385, so a box from 380 to 400 moves up to 365 to 385. The top
    // is checked last and therefore wins when a box is taller than the plot.
    CRect rect(at.x, at.y, at.x + size.cx, at.y + size.cy);
    if (rect.bottom > g.h - kMargin)
        rect.OffsetRect(0, g.h - kMargin - rect.bottom);
    if (rect.top < kMargin)
        rect.OffsetRect(0, kMargin - rect.top);
    return rect;
}

CPrognoseDiagramView::CPrognoseDiagramView(CKVObjects* model, IForecastViewHost* host)
    : m_pModel(model), m_pHost(host)
{
}

CKVPrognose* CPrognoseDiagramView::Kind() const
{
    // The cast gives null while the model's current calculation is of another kind, so callers
    // must test the result before using it.
    return m_pModel ? dynamic_cast<CKVPrognose*>(m_pModel->GetCalc()) : nullptr;
}

CRect CPrognoseDiagramView::Client() const
{
    // A non-empty override replaces the window's own rectangle for painting and hit testing alike.
    if (!m_ClientOverride.IsRectEmpty())
        return m_ClientOverride;
    return CRect::FromQRect(GetClientRect());
}

CPrognoseDiagramView::Geometry CPrognoseDiagramView::CurrentGeometry() const
{
    // Without a forecast calculation the defaults remain: a period of no length with a step of 1,
    // for which Steps and Days both return 0.
    Geometry g;
    const CRect client = Client();
    g.w = client.Width();
    g.h = client.Height();
    if (CKVPrognose* kind = Kind()) {
        g.start = kind->GetPeriodStart().m_dt;
        g.end = kind->GetPeriodEnd().m_dt;
        g.step = kind->GetStep().GetTotalDays();
    }
    return g;
}

double CPrognoseDiagramView::SignZero() const
{
    // The start of sign 0 is subtracted from sign starts and longitudes alike, which puts that
    // sign's beginning on the bottom line of the plot.
    CKVPrognose* kind = Kind();
    CKVZodiak* sign = kind ? kind->GetZodiak(0) : nullptr;
    return sign ? sign->m_Start : 0.0;
}

void CPrognoseDiagramView::DrawGrid(CDC* dc)
{
    CKVPrognose* kind = Kind();
    if (!kind)
        return;
    const Geometry g = CurrentGeometry();
    CPen pen(PS_SOLID, 1, kGridColour);
    CPen* oldPen = dc->SelectObject(&pen);
    CFont font;
    font.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Arial"));
    CFont* oldFont = dc->SelectObject(&font);

    // Up to 31 days there is one vertical line per day, beyond that 12 equal parts. With no whole
    // day the loop does not run and lastX stays at the margin, so the horizontal lines below get
    // no length.
    const int intervals = GridIntervals(g.Days());
    int lastX = kMargin;
    for (int i = 0; i <= intervals && intervals > 0; ++i) {
        // Multiplying before the integer division keeps rounding from adding up, and the last line
        // falls exactly on the right margin.
        lastX = kMargin + i * (g.w - 2 * kMargin) / intervals;
        dc->MoveTo(lastX, kMargin);
        dc->LineTo(lastX, g.h - kMargin);
    }

    COleDateTime now;
    if (CKVTimePlace* active = m_pModel->GetPersonInfo()->GetActiveTimePlace())
        now = COleDateTime(std::floor(active->GetDateTime().m_dt));
    dc->SetTextColor(0x000000);
    dc->TextOut(kMargin, g.h - kMargin,
                FillStringPlaces(LoadString(3938),
                                 {DateText(COleDateTime(g.start)), DateText(COleDateTime(g.end)), DateText(now)}));

    CFont glyphs;
    glyphs.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, LoadString(7233));
    dc->SelectObject(&glyphs);
    CKVZodiakLayout* signs = kind->GetZodiakLayout();
    const double zero = SignZero();
    // With right alignment the x of 20 given to TextOut is the glyph's right edge, which keeps the
    // glyphs to the left of the plot at 25.
    const unsigned oldAlign = dc->SetTextAlign(TA_RIGHT | TA_TOP);
    for (int k = 0; k < 12; ++k) {
        CKVZodiak* sign = kind->GetZodiak(k);
        // The difference is brought back into the circle: a sign starting at 10 with zero at 350
        // gives -340, which becomes 20.
        double m = (sign ? sign->m_Start : 0.0) - zero;
        if (m < 0)
            m += 360.0;
        if (m > 360)
            m -= 360.0;
        const int y = int(g.YOfAngle(m));
        dc->MoveTo(kMargin, y);
        dc->LineTo(lastX, y);
        if (signs) {
            const QString glyph = signs->GetGlyphText(k);
            const int height = dc->GetTextExtent(glyph).cy;
            // The glyph belongs in the middle of its 30-degree sign. If that falls above the plot,
            // it moves down by one plot height, which equals 360 degrees: with h = 410, angle 365
            // gives y 20, moved to 380, the place of 5 degrees.
            int centre = int(g.YOfAngle(m + 15.0));
            if (centre - height / 2 < kMargin)
                centre += g.h - 2 * kMargin;
            dc->SetTextColor(COLORREF(signs->m_GlyphColours[std::size_t(k)]));
            dc->TextOut(20, centre - height / 2, glyph);
        }
    }
    dc->SetTextAlign(oldAlign);
    dc->MoveTo(kMargin, g.h - kMargin);
    dc->LineTo(lastX, g.h - kMargin);
    dc->MoveTo(kMargin, kMargin);
    dc->LineTo(lastX, kMargin);
    // The local fonts and the pen must be out of the context before they are destroyed. oldFont
    // was taken before either font was selected, so one call undoes both selections.
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

void CPrognoseDiagramView::DrawCurves(CDC* dc)
{
    CKVPrognose* kind = Kind();
    if (!kind)
        return;
    const Geometry g = CurrentGeometry();
    CFont font;
    font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, LoadString(7233));
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);

    const CRect client = Client();
    // The hit rectangles are kept between paints. A change of client rectangle, period or step
    // discards them and makes this paint collect them again.
    if (client != m_CacheClient || g.start != m_CacheStart || g.end != m_CacheEnd || g.step != m_CacheStep) {
        m_Records.clear();
        m_CacheClient = client;
        m_CacheStart = g.start;
        m_CacheEnd = g.end;
        m_CacheStep = g.step;
        m_Rebuild = true;
    }

    CKVPlanetLayout* layout2 = kind->GetPlanetLayout2();
    CKVPlanetLayout* layout1 = kind->GetPlanetLayout();
    const double zero = SignZero();
    double moment = 0;
    if (CKVTimePlace* active = m_pModel->GetPersonInfo()->GetActiveTimePlace())
        moment = active->GetDateTime().m_dt;
    const int count = kind->GetEpheCount();
    // Each pass joins sample k - 1 to sample k, so a single sample draws nothing. Testing the step
    // first stops a zero step from stacking all samples on the start.
    for (int k = 1; k < count && g.step > 0 && g.start + k * g.step <= g.end; ++k) {
        const CKVPrognose::CKVEpheElement& before = kind->m_Ephemeris[std::size_t(k - 1)];
        const CKVPrognose::CKVEpheElement& after = kind->m_Ephemeris[std::size_t(k)];
        for (int i = 0; i < kBodyCount; ++i) {
            CKVPlanet* planet2 = kind->GetPlanet2(i);
            if (!planet2 || !planet2->IsVisible())
                continue;
            // PrognoseCurveSegments expects both angles within one circle counted from sign 0,
            // since it recognises a crossing by the size of the jump between them.
            const double p = NormalizeAngle(before.longitude[std::size_t(i)] - zero);
            const double q = NormalizeAngle(after.longitude[std::size_t(i)] - zero);
            CPen pen(PS_SOLID, 2, layout2 ? COLORREF(layout2->GetColour(i)) : 0);
            CPen* oldPen = dc->SelectObject(&pen);
            const auto segments =
                PrognoseCurveSegments(g.XOfStep(k - 1), g.XOfStep(k), g.YOfAngle(360.0), g.YOfAngle(0.0), p, q);
            for (const CPrognoseSegment& s : segments) {
                dc->MoveTo(int(s.x1), int(s.y1));
                dc->LineTo(int(s.x2), int(s.y2));
            }
            dc->SelectObject(oldPen);

            // This holds when step k - 1 lies within 0.02 days, about 29 minutes, of the active
            // moment. With a step of 1 and a moment 3 days after the start, k = 4 matches, and the
            // label goes where that segment begins.
            if (std::fabs(g.start + k * g.step - (moment + g.step)) <= 0.02 && layout1) {
                QString text = layout1->GetGlyphText(i);
                CKVPlanet* natal = kind->GetPlanet(i);
                if (natal && natal->m_Retrograde)
                    text += QLatin1Char('K');
                const CSize size = dc->GetTextExtent(text);
                const CPoint at(int(segments.front().x1), int(segments.front().y1));
                // m_Labels holds the last box placed for each body; passing i keeps the body from
                // avoiding its own earlier box.
                const CRect placed = PlacePrognoseLabel(LabelBox(at, size, g), m_Labels, i);
                m_Labels[std::size_t(i)] = placed;
                dc->SetTextColor(COLORREF(layout1->GetColour(i)));
                dc->TextOut(placed.left, placed.top, text);
            }
            if (m_Rebuild) {
                for (const CPrognoseSegment& s : segments) {
                    // A curve may rise or fall, so the corners are sorted; the widening by 2
                    // pixels lets a level stretch, whose rectangle has no height, still be hit.
                    CRect r(int(std::min(s.x1, s.x2)), int(std::min(s.y1, s.y2)), int(std::max(s.x1, s.x2)),
                            int(std::max(s.y1, s.y2)));
                    r.InflateRect(2, 2);
                    m_Records.push_back({r, i | int(kChart2BodyFlag), k - 1});
                }
            }
        }
    }
    m_Rebuild = false;
    dc->SelectObject(oldFont);
}

void CPrognoseDiagramView::Paint(CDC* dc)
{
    // The grid comes first so that the curves and labels lie over its lines.
    DrawGrid(dc);
    DrawCurves(dc);
}

void CPrognoseDiagramView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // Empty boxes count as absent when labels are placed, so the first paint starts with no
    // obstacles.
    m_Labels.fill(CRect());
}

void CPrognoseDiagramView::OnDraw(QPainter& painter)
{
    m_BackBuffer.Paint(painter, Client(), m_pModel ? COLORREF(m_pModel->m_BackgroundColour) : 0xFFFFFF,
                       [this](CDC* dc) { Paint(dc); });
}

int CPrognoseDiagramView::FindRecord(QPoint point) const
{
    CKVPrognose* kind = Kind();
    const int steps = kind ? kind->GetEpheCount() : 0;
    for (int r = 0; r < int(m_Records.size()); ++r) {
        const CPrognoseDiagramViewTooltip& record = m_Records[std::size_t(r)];
        // Where rectangles overlap, the earliest step wins, then the lowest body. Records at or
        // past the current ephemeris count are passed over, because the mouse handler uses the
        // step as an index.
        if (record.rect.PtInRect(CPoint(point.x(), point.y())) && record.step < steps)
            return r;
    }
    return -1;
}

void CPrognoseDiagramView::OnMouseMove(UINT /*flags*/, QPoint point)
{
    // Cleared before any early return, so that OnSetCursor cannot show the hand for an earlier
    // position.
    m_Hot = -1;
    if (m_pHost)
        m_pHost->SetStatusText(QString());
    CKVPrognose* kind = Kind();
    if (!kind)
        return;
    const int x = point.x(), y = point.y();
    m_Hot = FindRecord(point);
    if (m_Hot >= 0) {
        const CPrognoseDiagramViewTooltip& record = m_Records[std::size_t(m_Hot)];
        // Records carry the chart-2 flag within the body number; it must be removed before the
        // number can serve as a planet index.
        const int body = record.body & ~int(kChart2BodyFlag);
        CKVPlanet* planet = kind->GetPlanet2(body);
        CKVZodiak* sign = planet ? kind->GetZodiak(planet->m_Sign) : nullptr;
        const QString text = QStringLiteral("%1 - %2 (%3 %4)")
                                 .arg(kind->m_Ephemeris[std::size_t(record.step)].moment.Format(),
                                      planet ? planet->GetName() : QString(), sign ? sign->GetName() : QString(),
                                      planet ? planet->GetSignPositionText() : QString());
        if (m_pHost)
            m_pHost->SetStatusText(text);
        m_ToolTip.ShowTool(this, 1, record.rect.ToQRect(), text);
        return;
    }
    const QString text = DateText(CurrentGeometry().DayUnder(x));
    if (m_pHost)
        m_pHost->SetStatusText(text);
    const int margin = m_ToolTip.IsWindow() ? 20 : 2;
    // The second corner of a QRect built from two points is inclusive, hence the - 1: a margin of
    // 20 gives a square 40 pixels wide.
    m_ToolTip.ShowTool(this, 1, QRect(QPoint(x - margin, y - margin), QPoint(x + margin - 1, y + margin - 1)), text);
}

void CPrognoseDiagramView::OnLButtonDown(UINT /*flags*/, QPoint point)
{
    if (!m_pModel)
        return;
    const int r = FindRecord(point);
    if (r >= 0 && m_pHost) {
        m_pHost->SetSelectedElement(MakeObjectKey(ElementKind::Body2, uint32_t(m_Records[std::size_t(r)].body), 0, 0));
        m_pHost->RefreshDataPage(0);
    }
    const COleDateTime day = CurrentGeometry().DayUnder(point.x());
    // The new moment must be in the model before the host recalculates. This happens for a click
    // beside the curves too; hitting one additionally selects its body.
    m_pModel->GetPersonInfo()->GetSecondTimePlace().SetDateTime(day);
    if (m_pHost) {
        m_pHost->SetStatusText(DateText(day));
        m_pHost->RecalculateChart();
        m_pHost->FillPeriodDays();
    }
    Invalidate();
}

bool CPrognoseDiagramView::OnSetCursor()
{
    SetCursor(QCursor(m_Hot >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor));
    return true;
}
