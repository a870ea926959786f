/*
 * Draws a pie chart that the user can turn with the mouse. Pieces are laid clockwise in the order
 * they were added, starting at m_nStartAngle, each beginning where the last one ended. Resizing
 * computes the disc's square; Paint moves it to the left edge, builds the whole picture in a
 * memory bitmap and copies it to the target in one go. Dragging only changes the start angle and
 * requests a repaint, so wedges and percentages are placed afresh each time.
 */
#include "panels/PieChartCtrl.h"

#include "panels/PanelIds.h"

#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QBitmap>
#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kFullCircle = 360;
constexpr int kLegendFontHeight = 13;
constexpr int kLegendGap = 3;
// A wedge must be wider than this to get a percentage: 25 degrees shows none, 26 shows 7%.
constexpr int kPercentMinimumSweep = 25;
constexpr double kInnerRadius = 0.6;
constexpr double kPi = 3.1415926535;
// This is 1/180, so it yields radians only when multiplied by kPi as well.
constexpr double kDegreesToRadians = 0.005555555555555556;
constexpr double kSweepToPercent = 0.2777777777777778;
// Where a percentage is tried, as parts of the radius: the middle of the wedge first, then
// nearer the rim, where a narrow wedge is wider, then nearer the centre.
constexpr double kPercentRadii[] = {kInnerRadius, 0.7, 0.8, 0.5, 0.4};

// The angle of a point about the centre, clockwise from 12 o'clock, 0..360.
double AngleOf(double dx, double dy)
{
    // Swapping the arguments and negating dy puts zero at the top and runs clockwise although y
    // grows downwards: a point to the right gives 90, one to the left gives -90, returned as 270.
    const double a = std::atan2(dx, -dy) / (kPi * kDegreesToRadians);
    return a < 0 ? a + kFullCircle : a;
}

// A text box lies on its wedge when its corners do: within the rim, between the two radials.
bool OnWedge(const CRect& box, double cx, double cy, double radius, double start, double sweep)
{
    for (const double x : {double(box.left), double(box.right)})
        for (const double y : {double(box.top), double(box.bottom)}) {
            if (std::hypot(x - cx, y - cy) > radius)
                return false;
            double from = AngleOf(x - cx, y - cy) - start;
            // Brings the difference into one turn, so a wedge may cross 12 o'clock: with a start
            // of 350, a corner at 10 gives -340 and becomes 20, which lies within a sweep of 30.
            from -= kFullCircle * std::floor(from / kFullCircle);
            if (from > sweep)
                return false;
        }
    return true;
}

} // namespace

CPieChartPiece::CPieChartPiece(COLORREF fill, COLORREF text, int sweep, const QString& label)
    : m_FillColour(fill), m_TextColour(text), m_Brush(fill), m_nSweep(sweep), m_Label(label)
{
}

CPieChartCtrl::CPieChartCtrl()
{
    m_LegendFont.CreateFont(kLegendFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                            CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            QStringLiteral("Arial"));
}

CPieChartCtrl::~CPieChartCtrl()
{
    RemoveAllPieces();
    m_LegendFont.DeleteObject();
}

bool CPieChartCtrl::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    if (!CWnd::Create(parent, id, rect, visible))
        return false;
    QWidget* widget = GetWidget();
    // Qt need not erase the widget first, because Paint covers the whole client area itself.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setCursor(OpenHandCursor());
    return true;
}

QCursor CPieChartCtrl::OpenHandCursor()
{
    // An open right hand, palm towards the viewer: four fingers, the thumb to the left.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the cursor.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPainterPath hand;
        hand.addRoundedRect(QRectF(9, 13, 15, 13), 4, 4);
        const int fingerTops[] = {6, 4, 5, 8};
        for (int f = 0; f < 4; ++f)
            hand.addRoundedRect(QRectF(10 + 3.5 * f, fingerTops[f], 3.5, 12), 1.7, 1.7);
        QPainterPath thumb;
        thumb.moveTo(10, 22);
        thumb.lineTo(5, 16);
        thumb.lineTo(7, 14);
        thumb.lineTo(11, 17);
        thumb.closeSubpath();
        hand = hand.united(thumb);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(hand);
    }
    return QCursor(picture, 16, 16);
}

int CPieChartCtrl::AddPiece(COLORREF fill, COLORREF text, int sweep, const QString& label)
{
    // A full-circle wedge starts and ends at the same place on the rim, so the disc drawn beneath
    // the wedges carries its colour.
    if (sweep == kFullCircle)
        m_BackColour = fill;
    try {
        m_Pieces.push_back(std::make_unique<CPieChartPiece>(fill, text, sweep, label));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    Invalidate();
    return 1;
}

// Does not repaint and leaves m_BackColour as it was; AddPiece is what invalidates the window.
void CPieChartCtrl::RemoveAllPieces()
{
    m_Pieces.clear();
}

// A client area of 200 by 120 gives a side of 120 and a square from 40 to 160 across. Paint later
// keeps the side but moves the square to 0 to 120.
void CPieChartCtrl::RecalcPieRect(const CRect& client)
{
    const int side = std::min(client.Width(), client.Height());
    m_PieRect.bottom = client.bottom;
    m_PieRect.top = client.bottom - side;
    m_PieRect.left = client.left + (client.Width() - side) / 2;
    m_PieRect.right = m_PieRect.left + side;
}

CPoint CPieChartCtrl::PointOnPie(int64_t angle, bool inner) const
{
    // Whole turns are removed in integer arithmetic: -90 becomes 270 and 450 becomes 90. Exactly
    // 360 stays 360, and 720 also becomes 360.
    if (angle < 0)
        angle += kFullCircle * ((kFullCircle - 1 - angle) / kFullCircle);
    else if (angle > kFullCircle)
        angle -= kFullCircle * ((angle - 1) / kFullCircle);
    double radius = (m_PieRect.bottom - m_PieRect.top) * 0.5;
    if (inner)
        radius *= kInnerRadius;
    const double cx = (m_PieRect.left + m_PieRect.right) * 0.5;
    const double cy = (m_PieRect.top + m_PieRect.bottom) * 0.5;
    const double theta = double(angle) * kPi * kDegreesToRadians;
    return CPoint(int(cx + radius * std::sin(theta)), int(cy - radius * std::cos(theta)));
}

std::optional<CRect> CPieChartCtrl::PlacePercent(CSize size, int64_t end, int sweep, const std::vector<CRect>& placed) const
{
    const double radius = (m_PieRect.bottom - m_PieRect.top) * 0.5;
    const double cx = (m_PieRect.left + m_PieRect.right) * 0.5;
    const double cy = (m_PieRect.top + m_PieRect.bottom) * 0.5;
    int64_t middle = end - sweep / 2;
    // The floor brings negative angles into one turn too. For a wedge of 90 degrees ending at 30,
    // the middle is -15 and becomes 345, while the start is -60 and becomes 300.
    middle -= kFullCircle * int64_t(std::floor(double(middle) / kFullCircle));
    const double theta = double(middle) * kPi * kDegreesToRadians;
    double start = double(end - sweep);
    start -= kFullCircle * std::floor(start / kFullCircle);
    const auto boxAt = [&](double part) {
        const int x = int(cx + radius * part * std::sin(theta));
        const int y = int(cy - radius * part * std::cos(theta));
        // Right and bottom are built from left and top plus the size, so odd sizes lose no pixel:
        // a width of 25 runs from x - 12 to x + 13.
        return CRect(x - size.cx / 2, y - size.cy / 2, x - size.cx / 2 + size.cx, y - size.cy / 2 + size.cy);
    };
    const auto free = [&](const CRect& box) {
        return std::none_of(placed.begin(), placed.end(), [&](const CRect& other) {
            CRect common;
            return common.IntersectRect(box, other) != 0;
        });
    };
    // On its own wedge where there is room; else where it covers no other percentage; else none.
    for (const double part : kPercentRadii)
        if (const CRect box = boxAt(part); OnWedge(box, cx, cy, radius, start, sweep) && free(box))
            return box;
    for (const double part : kPercentRadii)
        if (const CRect box = boxAt(part); free(box))
            return box;
    return std::nullopt;
}

void CPieChartCtrl::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcPieRect(CRect(0, 0, cx, cy));
}

void CPieChartCtrl::OnPaint()
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    CPaintDC dc(widget);
    Paint(&dc, CRect(0, 0, widget->width(), widget->height()));
}

void CPieChartCtrl::Paint(CDC* target, const CRect& client)
{
    // Covers painting before any size message has set the square.
    if (m_PieRect.IsRectEmpty())
        RecalcPieRect(client);
    // The disc keeps to the left edge, leaving the space on its right to the legend.
    const int side = m_PieRect.Width();
    // PointOnPie and PlacePercent read m_PieRect, so the move has to come before any wedge is
    // computed. Repeating it on the next paint changes nothing, as the side stays the same.
    m_PieRect.left = 0;
    m_PieRect.right = side;

    if (client.IsRectEmpty())
        return;
    CDC memory;
    CBitmap bitmap;
    // If either cannot be created, the target is left untouched.
    if (!memory.CreateCompatibleDC(target) || !bitmap.CreateCompatibleBitmap(target, client.Width(), client.Height()))
        return;
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    CDC* dc = &memory;
    dc->FillSolidRect(client, GetSysColor(COLOR_BTNFACE));

    CPen outline(PS_SOLID, 1, m_OutlineColour);
    CBrush background(m_BackColour);
    dc->SelectStockObject(NULL_PEN);
    dc->SelectObject(&background);
    // A pie without pieces has nothing to fill: its outline and a word say that there is no data.
    if (!m_Pieces.empty())
        dc->Ellipse(m_PieRect);
    else {
        CFont* oldFont = dc->SelectObject(&m_LegendFont);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        CRect text = m_PieRect;
        dc->DrawText(QString::fromUtf16(PanelIds::kNoDataText), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->SelectObject(oldFont);
    }

    // Turning the pie and odd sweeps from negative weights may add up beyond 32 bits.
    int64_t a = m_nStartAngle;
    CPoint p0 = PointOnPie(a, false);
    int row = 0;
    std::vector<CRect> placed;
    for (const auto& piece : m_Pieces) {
        // From here on a is the angle where this wedge ends, which is also what PlacePercent
        // expects.
        a += piece->m_nSweep;
        const CPoint p1 = PointOnPie(a, false);
        dc->SelectStockObject(NULL_PEN);
        dc->SelectObject(&piece->m_Brush);
        // As in GDI, Pie runs counterclockwise from its first point to its second, so the end is
        // passed first to fill the clockwise wedge. Equal points would fill the whole disc, so a
        // piece with a sweep of 0 must be skipped here; its legend line still appears.
        if (p1 != p0)
            dc->Pie(m_PieRect, p1, p0);

        CFont* oldFont = dc->SelectObject(&m_LegendFont);
        dc->SetBkMode(TRANSPARENT);
        if (!piece->m_Label.isEmpty()) {
            const int h = dc->GetTextExtent(piece->m_Label).cy;
            // The swatch is a square as high as the text. With a height of 16 and a right edge of
            // 200, the second labelled piece gets 184 to 200 across and 16 to 32 down, and its
            // text ends at 181. Pieces without a label take no legend line.
            CRect swatch(client.right - h, client.top + row * h, client.right, client.top + row * h + h);
            dc->FillSolidRect(swatch, piece->m_FillColour);
            dc->DrawEdge(&swatch, EDGE_SUNKEN, BF_RECT);
            dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
            CRect text(client.left, swatch.top, swatch.left - kLegendGap, swatch.bottom);
            dc->DrawText(piece->m_Label, &text, DT_RIGHT | DT_VCENTER);
            ++row;
        }
        if (piece->m_nSweep > kPercentMinimumSweep) {
            // Each percentage is rounded by itself, so the sum may miss 100: three wedges of 120
            // degrees show 33% each.
            const QString percent = QString::asprintf("%.0f%%", piece->m_nSweep * kSweepToPercent);
            if (const std::optional<CRect> box = PlacePercent(dc->GetTextExtent(percent), a, piece->m_nSweep, placed)) {
                // Later wedges have to avoid this box, so earlier pieces get the first choice of
                // place.
                placed.push_back(*box);
                dc->SetTextColor(piece->m_TextColour);
                dc->TextOut(box->left, box->top, percent);
            }
        }
        dc->SelectObject(oldFont);
        p0 = p1;
    }

    // The rim is drawn last so that no wedge covers it, with an empty brush so that it does not
    // paint over them.
    dc->SelectObject(&outline);
    dc->SelectStockObject(NULL_BRUSH);
    dc->Ellipse(m_PieRect);

    target->BitBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // Takes the bitmap out of the memory context before both are destroyed.
    memory.SelectObject(oldBitmap);
}

void CPieChartCtrl::OnLButtonDown(UINT, QPoint point)
{
    // The window keeps the mouse while the button is down, so the drag follows it outside.
    m_DragStart = point;
    m_bDragging = true;
}

void CPieChartCtrl::OnMouseMove(UINT, QPoint point)
{
    if (!m_bDragging)
        return;
    // Moving left makes the angle smaller, even negative, and PointOnPie folds it back: from 10
    // degrees, a move from x 50 to x 43 gives 3.
    m_nStartAngle += point.x() - m_DragStart.x();
    if (QWidget* widget = GetWidget())
        widget->update(m_PieRect.ToQRect());
    // Moving the reference point along makes each event add only its own step; otherwise the
    // distance from the button press would be added again on every move.
    m_DragStart = point;
}

void CPieChartCtrl::OnLButtonUp(UINT, QPoint)
{
    m_bDragging = false;
}
