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
const QString kSymbolFace = QStringLiteral("Sigilla99");
} // namespace

CPrintPrognoseList::CPrintPrognoseList() : CPrintPrognose(935), m_rows(kBodyCount) {}
CPrintPrognoseList::~CPrintPrognoseList() = default;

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

void CPrintPrognoseList::BuildLines()
{
    m_rows.assign(kBodyCount, CMainPlanet{});
    CKVPrognose* chart = GetPrognose();
    if (!chart)
        return;
    // By body, then by start: the diagram's order whatever the data sheet's.
    chart->BuildAspectList(0);
    m_rows = BuildPrognoseLines(chart->m_AspectList);
}

void CPrintPrognoseList::DrawChartWheel()
{
    if (!(m_nOptions & kOptChartPage) || !m_pDC || !GetPrognose())
        return;
    TakePeriod();
    BuildLines();
    const int u = m_nUnit;
    bool done = false;
    int row = 0;
    for (;;) {
        CRect rect(UnitsFromLeft(2), m_rcFrame.top - 7 * u, UnitsFromLeft(58), m_rcFrame.top - 67 * u);
        m_pDC->LPtoDP(&rect);
        rect.NormalizeRect();
        const int saved = m_pDC->SetMapMode(MM_TEXT);
        m_pDC->MoveTo(rect.left, rect.top);
        m_pDC->LineTo(rect.right, rect.top);
        m_pDC->LineTo(rect.right, rect.bottom);
        m_pDC->LineTo(rect.left, rect.bottom);
        m_pDC->LineTo(rect.left, rect.top);
        DrawTimeGrid(m_pDC, rect);
        DrawPlanetRows(m_pDC, rect, done, row);
        DrawCaption(m_pDC, rect);
        m_pDC->SetMapMode(saved);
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
    for (int k = 0; k < g; ++k) {
        const int x = rect.left + int(k * rect.Width() / g);
        dc->MoveTo(x, rect.top);
        dc->LineTo(x, rect.bottom);
    }
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->SelectObject(old);
}

void CPrintPrognoseList::DrawPlanetRows(CDC* dc, const CRect& rect, bool& done, int& row)
{
    done = true;
    CKVPrognose* chart = GetPrognose();
    if (!chart)
        return;
    CKVAspectLayout* aspects = chart->GetAspectLayout();
    CKVPlanetLayout* natal = chart->GetPlanetLayout();
    CKVPlanetLayout* moving = chart->GetPlanetLayout2();
    const int ud = m_unitPoint.x;
    // A period without steps has no axis: no bars.
    const double axisDays = PrognoseAxisDays(GetObjects()->GetInfo()->GetPrognoseInfo().GetMode(), m_step, m_stepCount);
    if (!(axisDays > 0))
        return;
    const double perDay = rect.Width() / axisDays;

    CFont rowFont, bodyFont;
    rowFont.CreateFont(-MulDiv(ud, 15, 10), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, kSymbolFace);
    bodyFont.CreateFont(-MulDiv(ud, 20, 10), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, kSymbolFace);
    CFont* oldFont = dc->SelectObject(&rowFont);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CPen separator(PS_SOLID, ud / 16, GetPrintColor(kGridColour));
    const auto xOf = [&](const COleDateTime& moment) {
        return rect.left + std::clamp(int((moment - m_periodStart).GetTotalDays() * perDay), 0, rect.Width());
    };

    int y = rect.top + m_nUnit;
    const int first = row;
    for (int b = first; b < int(m_rows.size()); ++b) {
        const CMainPlanet& lines = m_rows[std::size_t(b)];
        if (lines.empty())
            continue;
        const int height = int(lines.size()) * m_linePitch + m_rowGap;
        // The first row of a page is drawn whatever its height.
        if (y + height > rect.bottom && b != first) {
            done = false;
            row = b;
            break;
        }
        const int rowTop = y;
        for (const CLine& line : lines) {
            for (const CLineElement& element : line) {
                const int x1 = xOf(element.start);
                // A period still open at the end runs to the edge; every bar is cut at the edges.
                const int x2 = element.end < element.start ? rect.right : xOf(element.end);
                const COLORREF c = GetPrintColor(aspects ? COLORREF(aspects->GetColour(element.aspectType)) : 0);
                CPen bar(PS_SOLID, ud / 6, c);
                CPen* oldPen = dc->SelectObject(&bar);
                dc->MoveTo(x1, y);
                dc->LineTo(x2, y);
                dc->SelectObject(oldPen);
                const QString glyph(QChar(char16_t(aspects ? aspects->GetSymbolChar(element.aspectType) : 0)));
                dc->SetTextColor(c);
                dc->TextOut(x1, y, glyph);
                const int partner = std::clamp(element.natalBody, 0, kBodyCount - 1);
                dc->SetTextColor(GetPrintColor(natal ? COLORREF(natal->GetColour(partner)) : 0));
                dc->TextOut(x1 + dc->GetTextExtent(glyph).cx, y, natal ? natal->GetGlyphText(partner) : QString());
            }
            y += m_linePitch;
        }
        dc->SelectObject(&bodyFont);
        const QString glyph = moving ? moving->GetGlyphText(b) : QString();
        dc->SetTextColor(GetPrintColor(moving ? COLORREF(moving->GetColour(b)) : 0));
        dc->TextOut(rect.left - dc->GetTextExtent(glyph).cx / 2 - ud, rowTop, glyph);
        dc->SelectObject(&rowFont);
        CPen* oldPen = dc->SelectObject(&separator);
        dc->MoveTo(rect.left, y);
        dc->LineTo(rect.right, y);
        dc->SelectObject(oldPen);
        y += m_rowGap;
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
    dc->SetTextColor(0x000000);
    const QString text =
        FillStringPlaces(LoadString(kCaption), {chart->GetPeriodStart().Format(), chart->GetPeriodEnd().Format()});
    dc->TextOut(rect.left, rect.top - dc->GetTextExtent(text).cy, text);
    dc->SetBkMode(oldMode);
    dc->SelectObject(old);
}
