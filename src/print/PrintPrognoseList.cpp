/*
 * Draws the period's aspects as bars along a time axis, in one block of lines per moving body,
 * continued on further pages when the blocks do not fit. DrawChartWheel runs TakePeriod first,
 * because the pixel sizes and step count it stores feed the rest, then BuildLines, which fills
 * m_rows. For each page PlaceRows works out positions without drawing: once to tell the grid which
 * labels to avoid, and again inside DrawPlanetRows. The two results match because row and m_rows
 * do not change in between.
 */
#include "print/PrintPrognoseList.h"

#include "graphics/ForecastText.h"
#include "model/KVAspectLayout.h"
#include "model/KVObjects.h"
#include "model/KVPlanetLayout.h"
#include "model/KVPrognose.h"
#include "model/KVPrognoseInfo.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "print/MulDiv.h"
#include "print/PrintConstants.h"
#include "print/PrintSettings.h"

#include <algorithm>

using namespace print;

namespace {
constexpr COLORREF kGridColour = 0xC0C0C0;
constexpr int kGridPenWidth = 10;   // device units
constexpr int kCaption = 3939;      // "Desde %s - hasta %s"
constexpr int kLabelClearance = 1;  // device units between a label and the lines about it

// Half the width of an entry's bar, rounded up: the label keeps below it.
int BarHalfWidth(int ud) { return (ud / 6 + 1) / 2; }
// Room before a label, from its bar's start and from the diagram's edges.
int LabelGap(int ud) { return std::max(1, ud / 8); }
const QString kSymbolFace = QStringLiteral("Sigilla99");
} // namespace

CPrintPrognoseList::CPrintPrognoseList() : CPrintPrognose(935), m_rows(kBodyCount) {}
CPrintPrognoseList::~CPrintPrognoseList() = default;

// Has to run under the page's own mapping, since it turns the print unit into pixels; only the
// magnitudes are kept. With a 60-pixel unit the line pitch becomes 108 and the gap after a block
// 30.
void CPrintPrognoseList::TakePeriod()
{
    CSize unit(m_nUnit, m_nTextHeight);
    if (m_pDC)
        m_pDC->LPtoDP(&unit);
    m_unitPoint = CPoint(std::abs(unit.cx), std::abs(unit.cy));
    m_linePitch = MulDiv(m_unitPoint.x, 18, 10);
    m_rowGap = m_unitPoint.x / 2;
    if (CKVPrognose* chart = GetPrognose()) {
        m_periodStart = chart->GetPeriodStart();
        m_step = chart->GetStep().GetTotalDays();
        m_stepCount = m_step > 0 ? (chart->GetPeriodEnd() - chart->GetPeriodStart()).GetTotalDays() / m_step : 0.0;
    }
}

// Call it only while the page's mapping is set: it starts from logical coordinates, and under
// MM_TEXT the conversion would no longer scale them.
CRect CPrintPrognoseList::DiagramRect() const
{
    const int u = m_nUnit;
    CRect rect(UnitsFromLeft(2), m_rcFrame.top - 7 * u, UnitsFromLeft(58), m_rcFrame.top - 67 * u);
    if (m_pDC)
        m_pDC->LPtoDP(&rect);
    rect.NormalizeRect();
    return rect;
}

// Pixels per day, or 0 when the axis has no length, which callers test before dividing: 2400
// pixels over 30 axis days give 80.
double CPrintPrognoseList::PerDay(int width) const
{
    const double axisDays = PrognoseAxisDays(GetObjects()->GetInfo()->GetPrognoseInfo().GetMode(), m_step, m_stepCount);
    return axisDays > 0 ? width / axisDays : 0.0;
}

// Selects the row font into the caller's object and returns the previous font, which the caller
// has to select again before its own is destroyed. LabelDays, PlaceRows and DrawPlanetRows share
// it, so labels are measured and drawn at the same size.
CFont* CPrintPrognoseList::SelectRowFont(CDC* dc, CFont& font) const
{
    const int ud = m_unitPoint.x;
    int height = MulDiv(ud, 15, 10);
    font.CreateFont(-height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, kSymbolFace);
    CFont* old = dc->SelectObject(&font);
    // A label stands between its own bar and the next line's: a face whose cell is taller than
    // that room is taken smaller.
    const int room = m_linePitch - 2 * BarHalfWidth(ud) - 2 * kLabelClearance;
    const int cell = dc->GetTextExtent(QStringLiteral("a")).cy;
    if (cell > room && room > 0) {
        // Shrinks in proportion to the room: with a 60-pixel unit the height is 90 and the room
        // 108 - 10 - 2 = 96, so a cell of 120 brings the height to 72.
        height = std::max(1, MulDiv(height, room, cell));
        // A GDI object must not be deleted while it is selected, so the old font goes back first.
        dc->SelectObject(old);
        font.DeleteObject();
        font.CreateFont(-height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, kSymbolFace);
        dc->SelectObject(&font);
    }
    return old;
}

// The widest label's width expressed as days on the axis. It reads m_AspectList, so the list has
// to be built first. At 80 pixels a day, a widest label of 120 with two gaps of 7 gives 134 / 80 =
// 1.675 days.
double CPrintPrognoseList::LabelDays(CDC* dc, int width) const
{
    CKVPrognose* chart = GetPrognose();
    const double perDay = PerDay(width);
    if (!chart || !dc || !(perDay > 0))
        return 0.0;
    CKVAspectLayout* aspects = chart->GetAspectLayout();
    CKVPlanetLayout* natal = chart->GetPlanetLayout();
    const int saved = dc->SetMapMode(MM_TEXT);
    CFont font;
    CFont* old = SelectRowFont(dc, font);
    int widest = 0;
    for (const CKVPrognose::CKVAspectList& entry : chart->m_AspectList) {
        const QString glyph(QChar(char16_t(aspects ? aspects->GetSymbolChar(entry.type) : 0)));
        const int partner = std::clamp(entry.natalBody, 0, kBodyCount - 1);
        widest = std::max(widest, dc->GetTextExtent(glyph).cx +
                                      dc->GetTextExtent(natal ? natal->GetGlyphText(partner) : QString()).cx);
    }
    dc->SelectObject(old);
    dc->SetMapMode(saved);
    // The gap in front of a label and the one to the next on the line.
    return widest > 0 ? (widest + 2 * LabelGap(m_unitPoint.x)) / perDay : 0.0;
}

void CPrintPrognoseList::BuildLines()
{
    m_rows.assign(kBodyCount, CMainPlanet{});
    CKVPrognose* chart = GetPrognose();
    if (!chart)
        return;
    // By body, then by start: the diagram's order whatever the data sheet's.
    chart->BuildAspectList(0);
    // A short period's label is wider than its bar: the line keeps clear for the label, which
    // near the end of the axis stands back from the diagram's edge.
    const CRect rect = DiagramRect();
    const double labelDays = LabelDays(m_pDC, rect.Width());
    const double perDay = PerDay(rect.Width());
    // The last moment a label may reach, one gap short of the right edge: 2400 pixels, a gap of 7
    // and 80 pixels a day put it about 29.9 days after the start. Without a scale there is nothing
    // to divide by, and kOpenAxis is passed.
    const double axisEnd = perDay > 0 ? m_periodStart.m_dt + (rect.Width() - LabelGap(m_unitPoint.x)) / perDay : kOpenAxis;
    m_rows = BuildPrognoseLines(chart->m_AspectList, labelDays, axisEnd);
}

void CPrintPrognoseList::DrawChartWheel()
{
    if (!(m_nOptions & kOptChartPage) || !m_pDC || !GetPrognose())
        return;
    TakePeriod();
    BuildLines();
    bool done = false;
    int row = 0;
    for (;;) {
        // Taken before MM_TEXT is set; the mapping is restored at the end of the pass, so the
        // header, the border and the next page's rectangle are in logical units again.
        const CRect rect = DiagramRect();
        const int saved = m_pDC->SetMapMode(MM_TEXT);
        m_pDC->MoveTo(rect.left, rect.top);
        m_pDC->LineTo(rect.right, rect.top);
        m_pDC->LineTo(rect.right, rect.bottom);
        m_pDC->LineTo(rect.left, rect.bottom);
        m_pDC->LineTo(rect.left, rect.top);
        // The day lines pass behind this page's labels, not through them.
        m_gridGaps.clear();
        for (const PlacedEntry& entry : PlaceRows(m_pDC, rect, row).entries)
            m_gridGaps.push_back(entry.label);
        DrawTimeGrid(m_pDC, rect);
        m_gridGaps.clear();
        DrawPlanetRows(m_pDC, rect, done, row);
        DrawCaption(m_pDC, rect);
        m_pDC->SetMapMode(saved);
        // When blocks remain, row has moved past at least one body, so no page repeats; a failed
        // page ends the loop too.
        if (done || PageFailed())
            break;
        // The last page's header comes from the chart page itself.
        if (g_PrintOptions[0] & kOptChartData)
            DrawChartHeader();
        NewPage();
        DrawPageBorder();
    }
}

void CPrintPrognoseList::DrawTimeGrid(CDC* dc, const CRect& rect)
{
    CKVPrognose* chart = GetPrognose();
    if (!chart)
        return;
    const double g = PrognoseGridDivisions((chart->GetPeriodEnd() - chart->GetPeriodStart()).GetTotalDays(), m_stepCount);
    CPen pen(PS_SOLID, kGridPenWidth, GetPrintColor(kGridColour));
    CPen* old = dc->SelectObject(&pen);
    const int half = (kGridPenWidth + 1) / 2;
    // Lines stand at k * width / g from the left edge: 30 divisions over 2400 pixels put them 80
    // apart. The right edge gets none, as the frame is already there.
    for (int k = 0; k < g; ++k) {
        const int x = rect.left + int(k * rect.Width() / g);
        // The line in pieces between the labels it would run through, top to bottom.
        std::vector<std::pair<int, int>> gaps;
        // Half the pen's width is added on both sides, since a line beside a label could still
        // touch it with its thickness.
        for (const CRect& box : m_gridGaps)
            if (box.left - half < x && x < box.right + half)
                gaps.emplace_back(box.top - kLabelClearance, box.bottom + kLabelClearance);
        std::sort(gaps.begin(), gaps.end());
        int from = rect.top;
        // Here from is how far down the line is settled. On a line from 0 to 1000 with gaps
        // 100-150 and 120-200, it draws 0-100, passes over the overlap and draws 200-1000.
        for (const auto& [top, bottom] : gaps) {
            if (top > from) {
                dc->MoveTo(x, from);
                dc->LineTo(x, top);
            }
            from = std::max(from, bottom);
        }
        if (from < rect.bottom) {
            dc->MoveTo(x, from);
            dc->LineTo(x, rect.bottom);
        }
    }
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->SelectObject(old);
}

// Lays out blocks from row onwards until one does not fit, and puts the context's font back
// afterwards. The entries point into m_rows, so the result must not be used after m_rows is
// rebuilt.
CPrintPrognoseList::PageRows CPrintPrognoseList::PlaceRows(CDC* dc, const CRect& rect, int row) const
{
    PageRows page;
    page.next = row;
    CKVPrognose* chart = GetPrognose();
    const double perDay = PerDay(rect.Width());
    // A period without steps has no axis: no bars.
    if (!chart || !(perDay > 0))
        return page;
    CKVAspectLayout* aspects = chart->GetAspectLayout();
    CKVPlanetLayout* natal = chart->GetPlanetLayout();
    const int ud = m_unitPoint.x;
    const int gap = LabelGap(ud);
    CFont font;
    CFont* old = SelectRowFont(dc, font);
    // Moments outside the axis land on its nearer edge: at 80 pixels a day, 2.5 days after the
    // start is 200 from the left, and a moment before the start is 0.
    const auto xOf = [&](const COleDateTime& moment) {
        return rect.left + std::clamp(int((moment - m_periodStart).GetTotalDays() * perDay), 0, rect.Width());
    };
    int y = rect.top + m_nUnit;
    for (int b = row; b < int(m_rows.size()); ++b) {
        const CMainPlanet& lines = m_rows[std::size_t(b)];
        if (lines.empty())
            continue;
        // Three lines at a pitch of 108 and a gap of 30 need 354 pixels; a block is not split
        // between pages.
        const int height = int(lines.size()) * m_linePitch + m_rowGap;
        // The first row of a page is drawn whatever its height.
        if (y + height > rect.bottom && b != row) {
            page.done = false;
            // The first block left over, where the following page resumes.
            page.next = b;
            break;
        }
        PlacedRow placed{b, y, 0};
        for (const CLine& line : lines) {
            for (const CLineElement& element : line) {
                PlacedEntry entry;
                entry.element = &element;
                entry.x1 = xOf(element.start);
                // A period still open at the end runs to the edge; every bar is cut at the edges.
                entry.x2 = element.end < element.start ? rect.right : xOf(element.end);
                entry.y = y;
                entry.aspectGlyph = QString(QChar(char16_t(aspects ? aspects->GetSymbolChar(element.aspectType) : 0)));
                const int partner = std::clamp(element.natalBody, 0, kBodyCount - 1);
                entry.natalGlyph = natal ? natal->GetGlyphText(partner) : QString();
                const CSize first = dc->GetTextExtent(entry.aspectGlyph);
                const CSize second = dc->GetTextExtent(entry.natalGlyph);
                entry.aspectWidth = first.cx;
                const int width = first.cx + second.cx;
                // Asks for a place one gap right of the bar's start, with limits one gap inside
                // both edges of the diagram.
                const int left = PrognoseLabelLeft(entry.x1 + gap, width, rect.left + gap, rect.right - gap);
                const int top = y + BarHalfWidth(ud) + kLabelClearance;
                entry.label = CRect(left, top, left + width, top + std::max(first.cy, second.cy));
                page.entries.push_back(entry);
            }
            y += m_linePitch;
        }
        // The separator falls one line pitch below the last bar, which leaves that bar's label its
        // room above it.
        placed.separator = y;
        page.rows.push_back(placed);
        y += m_rowGap;
    }
    dc->SelectObject(old);
    return page;
}

void CPrintPrognoseList::DrawPlanetRows(CDC* dc, const CRect& rect, bool& done, int& row)
{
    const PageRows page = PlaceRows(dc, rect, row);
    done = page.done;
    if (!page.done)
        row = page.next;
    CKVPrognose* chart = GetPrognose();
    if (!chart)
        return;
    CKVAspectLayout* aspects = chart->GetAspectLayout();
    CKVPlanetLayout* natal = chart->GetPlanetLayout();
    CKVPlanetLayout* moving = chart->GetPlanetLayout2();
    const int ud = m_unitPoint.x;

    CFont rowFont, bodyFont;
    CFont* oldFont = SelectRowFont(dc, rowFont);
    bodyFont.CreateFont(-MulDiv(ud, 20, 10), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, kSymbolFace);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CPen separator(PS_SOLID, ud / 16, GetPrintColor(kGridColour));
    for (const PlacedEntry& entry : page.entries) {
        const CLineElement& element = *entry.element;
        const COLORREF c = GetPrintColor(aspects ? COLORREF(aspects->GetColour(element.aspectType)) : 0);
        CPen bar(PS_SOLID, ud / 6, c);
        CPen* oldPen = dc->SelectObject(&bar);
        dc->MoveTo(entry.x1, entry.y);
        dc->LineTo(entry.x2, entry.y);
        dc->SelectObject(oldPen);
        dc->SetTextColor(c);
        dc->TextOut(entry.label.left, entry.label.top, entry.aspectGlyph);
        const int partner = std::clamp(element.natalBody, 0, kBodyCount - 1);
        dc->SetTextColor(GetPrintColor(natal ? COLORREF(natal->GetColour(partner)) : 0));
        dc->TextOut(entry.label.left + entry.aspectWidth, entry.label.top, entry.natalGlyph);
    }
    for (const PlacedRow& placed : page.rows) {
        dc->SelectObject(&bodyFont);
        const QString glyph = moving ? moving->GetGlyphText(placed.body) : QString();
        dc->SetTextColor(GetPrintColor(moving ? COLORREF(moving->GetColour(placed.body)) : 0));
        // Centres the glyph one unit left of the diagram's edge, with its top level with the
        // block's first bar. bodyFont has to be selected by now, because the width is measured
        // here.
        dc->TextOut(rect.left - dc->GetTextExtent(glyph).cx / 2 - ud, placed.top, glyph);
        dc->SelectObject(&rowFont);
        CPen* oldPen = dc->SelectObject(&separator);
        dc->MoveTo(rect.left, placed.separator);
        dc->LineTo(rect.right, placed.separator);
        dc->SelectObject(oldPen);
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void CPrintPrognoseList::DrawCaption(CDC* dc, const CRect& rect)
{
    CKVPrognose* chart = GetPrognose();
    if (!chart)
        return;
    CFont font;
    font.CreateFont(-m_unitPoint.x, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, FF_MODERN, QStringLiteral("Arial"));
    CFont* old = dc->SelectObject(&font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // The rows leave the colour of their last glyph in the context, so black is set again.
    dc->SetTextColor(0x000000);
    const QString text =
        FillStringPlaces(LoadString(kCaption), {chart->GetPeriodStart().Format(), chart->GetPeriodEnd().Format()});
    // Raised by its own height, the text stands on the diagram's top edge.
    dc->TextOut(rect.left, rect.top - dc->GetTextExtent(text).cy, text);
    dc->SetBkMode(oldMode);
    dc->SelectObject(old);
}
