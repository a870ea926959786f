/*
 * Draws a scrollable time chart of aspect periods, one block of lines per transiting body, and
 * turns mouse positions on it into dates. Refresh reads the period from the model, has the aspect
 * lines built into m_Rows and resets the scrolling. DrawRows then converts those dates to pixels
 * and stores a rectangle in the row elements, so HitTest, and with it hovering and clicking,
 * depends on a paint having come first. A change of pane width makes DrawRows lay the lines out
 * again. A click writes its date to the model and has the host recalculate, with the rebuild in
 * Refresh held off by m_SkipRefresh.
 */
#include "graphics/ListPrognoseView.h"

#include "platform/gui/BackBuffer.h"
#include "controls/3dProgressCtrl.h"
#include "graphics/ForecastText.h"
#include "graphics/GraphicsIds.h"
#include "model/ElementCode.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVPlanet.h"
#include "model/KVTimePlace.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"

#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kGridColour = 0xC0C0C0;

// The difference is signed and keeps the fraction of a day: it is negative when a lies before b.
double Days(const COleDateTime& a, const COleDateTime& b) { return (a - b).GetTotalDays(); }

QString DateText(const COleDateTime& moment) { return moment.Format(VAR_DATEVALUEONLY); }

} // namespace

CListPrognoseView::CListPrognoseView(CKVObjects* model, IForecastViewHost* host)
    : m_GlyphFont(LoadString(7233)), m_pModel(model), m_pHost(host)
{
}

// Asks the model anew on every call, because its current calculation may be another kind of chart;
// the result is then null, and callers must test for it.
CKVPrognose* CListPrognoseView::Kind() const
{
    return m_pModel ? dynamic_cast<CKVPrognose*>(m_pModel->GetCalc()) : nullptr;
}

// Drawing, date conversion and paging take their size from here, so a pixel means the same date to
// the painter and to the mouse. A non-empty override replaces the widget's size altogether.
CRect CListPrognoseView::Client() const
{
    if (!m_ClientOverride.IsRectEmpty())
        return m_ClientOverride;
    CRect client = CRect::FromQRect(GetClientRect());
    if (m_VBar && m_VBar->isVisible())
        client.right -= m_VBar->width();
    return client;
}

// The range ends where the last page begins: content of 900 pixels in a pane of 600 gives
// positions 0 to 300. The bar is created on first use with the widget as its parent, which then
// owns it.
void CListPrognoseView::UpdateScrollBar()
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    if (!m_VBar) {
        m_VBar = new QScrollBar(Qt::Vertical, widget);
        m_VBar->setSingleStep(10);
        // OnVScroll writes its position back to the bar, so a value equal to m_ScrollPos needs no
        // second pass.
        QObject::connect(m_VBar, &QScrollBar::valueChanged, widget, [this](int value) {
            if (value != m_ScrollPos)
                OnVScroll(SB_THUMBTRACK, value);
        });
    }
    const QRect area = GetClientRect();
    const int width = m_VBar->sizeHint().width();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to set the bar flush
    // with the edge.
    m_VBar->setGeometry(area.right() + 1 - width, 0, width, area.height());
    const int page = area.height();
    // Setting the range can make Qt adjust the value and emit valueChanged, which would scroll the
    // view from inside this update.
    QSignalBlocker block(m_VBar);
    m_VBar->setRange(0, std::max(0, m_ScrollMax - page));
    m_VBar->setPageStep(std::max(1, page));
    m_VBar->setValue(m_ScrollPos);
    m_VBar->setVisible(m_ScrollMax > page);
}

void CListPrognoseView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A taller pane leaves less to scroll: with 900 pixels of content, growing to 700 pulls a
    // position of 300 back to 200.
    m_ScrollPos = std::clamp(m_ScrollPos, 0, std::max(0, m_ScrollMax - cy));
    UpdateScrollBar();
}

int CListPrognoseView::GetContentHeight() const
{
    // The steps must match those DrawRows adds to y, kLineHeight per line and one kRowGap per
    // body, or the end of the list could not be scrolled to.
    int height = 50;
    for (const CMainPlanet& row : m_Rows)
        if (!row.empty())
            height += kLineHeight * int(row.size()) + kRowGap;
    return height;
}

void CListPrognoseView::BuildRows()
{
    // The rows are emptied before the test, so a model without a forecast leaves a blank chart
    // rather than the previous one.
    m_Rows.assign(kBodyCount, CMainPlanet{});
    CKVPrognose* kind = Kind();
    if (!kind)
        return;
    kind->BuildAspectList(1);
    // m_dt counts days, so a length in days can be added to it directly.
    const double axisEnd = m_PeriodStart.m_dt + PrognoseAxisDays(m_Mode, m_Step, m_StepCount);
    m_Rows = BuildPrognoseLines(kind->m_AspectList, m_LabelDays, axisEnd);
}

void CListPrognoseView::Refresh()
{
    CKVPrognose* kind = Kind();
    // The start is taken over even when the rebuild is skipped, since XToDate and DrawRows measure
    // from it.
    if (kind)
        m_PeriodStart = kind->GetPeriodStart();
    if (!m_SkipRefresh) {
        if (kind) {
            m_Mode = m_pModel->GetInfo()->GetPrognoseInfo().GetMode();
            m_Step = kind->GetStep().GetTotalDays();
            // A zero step would make every division below infinite.
            m_StepCount = m_Step > 0 ? Days(kind->GetPeriodEnd(), kind->GetPeriodStart()) / m_Step : 0.0;
        }
        QWidget* widget = GetWidget();
        if (widget)
            widget->setUpdatesEnabled(false);
        BuildRows();
        if (widget)
            widget->setUpdatesEnabled(true);
        Invalidate();
        m_ScrollMax = GetContentHeight();
        m_ScrollPos = 0;
        UpdateScrollBar();
    }
    m_SkipRefresh = 0;
}

// Interpolates linearly across the axis: with 600 pixels for 30 days, a point 200 pixels right of
// kAxisLeft is 10 days after the start. Points left of the axis give earlier dates, as nothing is
// clamped. It also writes the date to the host's status text, which callers may overwrite
// afterwards.
COleDateTime CListPrognoseView::XToDate(int x, int /*y*/)
{
    CKVPrognose* kind = Kind();
    const CRect client = Client();
    COleDateTime moment = m_PeriodStart;
    const int width = client.right - kAxisLeft;
    if (kind && width > 0)
        moment = COleDateTime(m_PeriodStart.m_dt
                              + (x - kAxisLeft) * Days(kind->GetPeriodEnd(), m_PeriodStart) / width);
    if (m_pHost)
        m_pHost->SetStatusText(DateText(moment));
    return moment;
}

void CListPrognoseView::DrawGrid(CDC* dc)
{
    CKVPrognose* kind = Kind();
    if (!kind)
        return;
    const CRect client = Client();
    const double n = PrognoseGridDivisions(Days(kind->GetPeriodEnd(), kind->GetPeriodStart()), m_StepCount);
    CPen pen(PS_DOT, 1, kGridColour);
    CPen* old = dc->SelectObject(&pen);
    for (int i = 0; i < n; ++i) {
        const int x = int(kAxisLeft + double(i) * (client.right - kAxisLeft) / n);
        dc->MoveTo(x, kHeaderBottom - m_ScrollPos);
        dc->LineTo(x, client.bottom);
    }
    dc->MoveTo(0, kHeaderBottom - 1);
    dc->LineTo(client.right - kAxisLeft, kHeaderBottom - 1);
    // The old pen goes back before the local one is destroyed, so the device context is not left
    // holding a dead pen.
    dc->SelectObject(old);
}

void CListPrognoseView::DrawRows(CDC* dc)
{
    CKVPrognose* kind = Kind();
    if (!kind || !m_pModel)
        return;
    CKVLayout& layout = m_pModel->GetActiveLayout();
    CKVAspectLayout& aspects = layout.GetAspectLayout();
    CKVPlanetLayout& planets = layout.GetPlanetLayout();
    const CRect client = Client();

    CFont font;
    font.CreateFont(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, m_GlyphFont);
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    CPen separator(PS_DOT, 1, kGridColour);

    const double span = PrognoseAxisDays(m_Mode, m_Step, m_StepCount);
    const COleDateTime axisEnd(m_PeriodStart.m_dt + span);
    // Pixels per day: 600 pixels for 30 days give 20, and a label 40 pixels wide then takes up 2
    // days.
    const double perDay = span > 0 ? (client.right - kAxisLeft) / span : 0.0;
    // The rows are placed for the labels' width at this scale; a new width places them anew.
    const double labelDays = perDay > 0 ? kLabelWidth / perDay : 0.0;
    // The aspect list itself is reused here; just its distribution over lines depends on the
    // width. If the scroll bar appears or vanishes now, this pass still uses the width read above,
    // and the next paint sees the new one.
    if (labelDays != m_LabelDays) {
        m_LabelDays = labelDays;
        // A label near the axis end stands back from it: the lines leave it room there.
        m_Rows = BuildPrognoseLines(kind->m_AspectList, m_LabelDays, axisEnd.m_dt);
        m_ScrollMax = GetContentHeight();
        UpdateScrollBar();
    }

    // Rows scrolled out of sight are walked too, which keeps the stored rectangles in step with
    // the scroll position.
    int y = kFirstRowY - m_ScrollPos;
    for (int body = 0; body < int(m_Rows.size()); ++body) {
        const int rowTop = y;
        bool any = false;
        for (CLine& line : m_Rows[std::size_t(body)]) {
            for (CLineElement& element : line) {
                any = true;
                // A period still open at the end of the ephemeris runs to the end of the axis.
                if (element.end < element.start)
                    element.end = axisEnd;
                // An end filled in above stays in the row, so ElementText shows that date too.
                // Rounding up puts 46.2 pixels at 47.
                const int x1 = int(std::ceil(Days(element.start, m_PeriodStart) * perDay)) + kAxisLeft;
                const int x2 = int(std::ceil(Days(element.end, m_PeriodStart) * perDay)) + kAxisLeft;
                // The right edge is exclusive, so the + 1 keeps a period of no length one pixel
                // wide and still possible to hit.
                element.rect = CRect(x1, y - 2, x2 + 1, y + 2);
                const COLORREF colour = COLORREF(aspects.GetColour(element.aspectType));

                dc->SetTextColor(colour);
                const QString symbol(QChar(aspects.GetSymbolChar(element.aspectType)));
                // Keeps the layout lookups within range; a number outside it is drawn as the
                // nearest valid body.
                const int natal = std::clamp(element.natalBody, 0, kBodyCount - 1);
                const QString glyph(QChar(planets.GetGlyph(natal)));
                const int symbolWidth = dc->GetTextExtent(symbol).cx;
                // A period that begins near the axis end has its label end on the pane's edge.
                const int left = PrognoseLabelLeft(x1, symbolWidth + dc->GetTextExtent(glyph).cx, kAxisLeft, client.right);
                dc->TextOut(left, y, symbol);
                dc->SetTextColor(COLORREF(planets.GetColour(natal)));
                dc->TextOut(left + symbolWidth, y, glyph);

                const COLORREF window = GetSysColor(COLOR_WINDOW);
                // A period reaching past both ends must be tested first, or the left-edge case
                // below would take it.
                if (x1 <= kAxisLeft && x2 >= client.right) {
                    CPen bar(PS_SOLID, 3, colour);
                    CPen* old = dc->SelectObject(&bar);
                    dc->MoveTo(x1, y);
                    dc->LineTo(x2, y);
                    dc->SelectObject(old);
                } else {
                    // A fresh control: no frame and no marker line on the list's bars.
                    C3dProgressCtrl bars;
                    // The bar is drawn from a copy, so the hit area stays as stored whatever the
                    // drawing does to its rectangle.
                    CRect rect = element.rect;
                    if (x1 <= kAxisLeft)
                        bars.DrawGradientBar(dc, rect, window, colour);
                    else if (x2 >= client.right)
                        bars.DrawGradientBarMirrored(dc, rect, window, colour);
                    else
                        bars.DrawBar(dc, rect, window, colour, 0);
                }
            }
            y += kLineHeight;
        }
        // y has moved below the body's lines by now, so its glyph goes to rowTop, beside the first
        // of them. A body without periods gets neither glyph nor separator.
        if (any) {
            dc->SetTextColor(COLORREF(planets.GetColour(body)));
            dc->TextOut(0, rowTop, QString(QChar(planets.GetGlyph(body))));
            CPen* old = dc->SelectObject(&separator);
            dc->MoveTo(0, y);
            dc->LineTo(client.right, y);
            dc->SelectObject(old);
            y += kRowGap;
        }
    }
    dc->SelectObject(oldFont);
}

void CListPrognoseView::DrawHeader(CDC* dc)
{
    CKVPrognose* kind = Kind();
    if (!kind || !m_pModel)
        return;
    const CRect client = Client();
    CFont font;
    font.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 48, QStringLiteral("Arial"));
    CFont* old = dc->SelectObject(&font);
    dc->FillSolidRect(CRect(0, 0, client.right, kHeaderBottom), COLORREF(m_pModel->m_BackgroundColour));
    dc->SetTextColor(0x000000);
    COleDateTime now;
    // Rounding down drops the time of day: 45000.75 becomes 45000.
    if (CKVTimePlace* active = m_pModel->GetPersonInfo()->GetActiveTimePlace())
        now = COleDateTime(std::floor(active->GetDateTime().m_dt));
    dc->TextOut(kAxisLeft, 0, FillStringPlaces(LoadString(3938), {DateText(kind->GetPeriodStart()),
                                                                 DateText(kind->GetPeriodEnd()), DateText(now)}));
    dc->SelectObject(old);
}

void CListPrognoseView::Paint(CDC* dc)
{
    // The order matters: rows and grid lines scroll up into the header's area, and the header's
    // solid background then covers them.
    DrawGrid(dc);
    DrawRows(dc);
    DrawHeader(dc);
}

void CListPrognoseView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    Refresh();
}

void CListPrognoseView::OnDraw(QPainter& painter)
{
    m_BackBuffer.Paint(painter, Client(), m_pModel ? COLORREF(m_pModel->m_BackgroundColour) : 0xFFFFFF,
                       [this](CDC* dc) { Paint(dc); });
}

bool CListPrognoseView::PreTranslateMessage(QObject* target, QEvent* event)
{
    // The tooltip control watches the mouse itself; the move is never consumed here.
    CView::PreTranslateMessage(target, event);
    return false;
}

// The pointer leads into m_Rows and is valid until the rows are next rebuilt. Where rectangles
// overlap, the first in row order wins.
CListPrognoseView::CLineElement* CListPrognoseView::HitTest(QPoint point)
{
    for (CMainPlanet& row : m_Rows)
        for (CLine& line : row)
            for (CLineElement& element : line)
                if (element.rect.PtInRect(CPoint(point.x(), point.y())))
                    return &element;
    return nullptr;
}

// Needs a model and a current forecast, which OnMouseMove has established by then. A body number
// out of range gives an empty name.
QString CListPrognoseView::ElementText(const CLineElement& element, int x, int y)
{
    CKVPrognose* kind = Kind();
    CKVAspectLayout& aspects = m_pModel->GetActiveLayout().GetAspectLayout();
    auto bodyName = [&](int body) {
        CKVPlanet* planet = body >= 0 && body < kBodyCount ? kind->GetPlanet(body) : nullptr;
        return planet ? planet->GetName() : QString();
    };
    const COleDateTime under = XToDate(x, y);
    return QStringLiteral("%1 %2 %3 %4-%5 (%6)")
        .arg(bodyName(element.transitBody), aspects.GetName(element.aspectType), bodyName(element.natalBody),
             DateText(element.start), DateText(element.end), DateText(under));
}

void CListPrognoseView::OnMouseMove(UINT /*flags*/, QPoint point)
{
    m_Hover = 0;
    if (m_pHost)
        m_pHost->SetStatusText(QString());
    const int x = point.x(), y = point.y();
    if (CLineElement* element = HitTest(point)) {
        m_Hover = 1;
        CKVPrognose* kind = Kind();
        const int natal = element->natalBody;
        CKVPlanet* planet = kind && natal >= 0 && natal < kBodyCount ? kind->GetPlanet(natal) : nullptr;
        // With a hidden natal planet the bar still sets the hand cursor, but the code falls
        // through to the plain date in the status text.
        if (planet && planet->IsVisible()) {
            if (x < kAxisLeft) {
                m_ToolTip.DestroyWindow();
                return;
            }
            const QString text = ElementText(*element, x, y);
            if (m_pHost)
                m_pHost->SetStatusText(text);
            if (!text.isEmpty())
                m_ToolTip.ShowTool(this, 1, element->rect.ToQRect(), text);
            return;
        }
    }
    if (x < kAxisLeft) {
        m_ToolTip.DestroyWindow();
        return;
    }
    const QString text = DateText(XToDate(x, y));
    if (!m_Hover) {
        // A tooltip already showing gets a larger area, so small movements stay within it: at x =
        // 100 it spans 80 to 119, against 98 to 101 for a new one.
        const int margin = m_ToolTip.IsWindow() ? 20 : 2;
        m_ToolTip.ShowTool(this, 1, QRect(QPoint(x - margin, y - margin), QPoint(x + margin - 1, y + margin - 1)), text);
    }
}

void CListPrognoseView::OnLButtonUp(UINT /*flags*/, QPoint point)
{
    const COleDateTime moment = XToDate(point.x(), point.y());
    if (m_pModel)
        m_pModel->GetPersonInfo()->GetSecondTimePlace().SetDateTime(moment);
    // Keeps the Refresh that a recalculation may trigger from rebuilding the rows and jumping back
    // to the top.
    m_SkipRefresh = 1;
    if (m_pHost) {
        m_pHost->RecalculateChart();
        m_pHost->ShowTimeBarMoment(moment);
        m_pHost->FillPeriodDays();
        m_pHost->SetSelectedElement(0xFFFFFFFFu);
    }
    // A recalculation that did not come back through Refresh must not swallow the next one.
    m_SkipRefresh = 0;
    // Looked up after the recalculation, since a pointer taken earlier could refer to rows
    // replaced meanwhile.
    if (CLineElement* element = HitTest(point)) {
        m_Hover = 1;
        if (m_pHost) {
            // The flag on the transiting body tells it apart from the natal one, even where both
            // have the same number.
            m_pHost->SetSelectedElement(MakeObjectKey(ElementKind::Aspect, uint32_t(element->natalBody),
                                                      uint32_t(element->aspectType),
                                                      uint32_t(element->transitBody) | kChart2BodyFlag));
            m_pHost->RefreshDataPage(1);
        }
    }
    Invalidate();
}

bool CListPrognoseView::OnSetCursor()
{
    SetCursor(QCursor(m_Hover ? Qt::PointingHandCursor : Qt::ArrowCursor));
    return true;
}

void CListPrognoseView::OnVScroll(unsigned code, int position)
{
    const int page = Client().Height();
    const int old = m_ScrollPos;
    // With 900 pixels of content and a page of 600, paging down from 280 stops at 300; content
    // shorter than the page stays at 0.
    auto clampPos = [&](int pos) { return std::clamp(pos, 0, std::max(0, m_ScrollMax - page)); };
    switch (code) {
    case SB_LINEUP: m_ScrollPos = clampPos(m_ScrollPos - 10); break;
    case SB_LINEDOWN: m_ScrollPos = clampPos(m_ScrollPos + 10); break;
    case SB_PAGEUP: m_ScrollPos = clampPos(m_ScrollPos - page); break;
    case SB_PAGEDOWN: m_ScrollPos = clampPos(m_ScrollPos + page); break;
    case SB_THUMBTRACK: m_ScrollPos = clampPos(position); break;
    case SB_THUMBPOSITION:
    // The tracking messages have already moved the view, so releasing the thumb changes nothing.
    case SB_ENDSCROLL: return;
    default: break;
    }
    // Brings the bar into line after line and page steps, with its signal blocked so that this
    // method is not entered again.
    if (m_VBar && m_VBar->value() != m_ScrollPos) {
        QSignalBlocker block(m_VBar);
        m_VBar->setValue(m_ScrollPos);
    }
    if (m_ScrollPos != old || code > SB_THUMBTRACK)
        Invalidate();
}
