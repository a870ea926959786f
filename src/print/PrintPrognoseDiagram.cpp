/*
 * Plots the longitudes of the moving bodies against time, in the space where the period printout
 * would draw its wheel. DrawChartWheel fixes the plot rectangle in device pixels, switches the
 * context to MM_TEXT and then runs DrawGrid and DrawCurves on that rectangle. Both measure angles
 * from SignZero, so sign lines and curves agree only while they share that origin. Time runs from
 * left to right, and 0 to 360 degrees from bottom to top.
 */
#include "print/PrintPrognoseDiagram.h"

#include "graphics/ForecastText.h"
#include "graphics/PrognosePlot.h"
#include "model/Angles.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVPrognose.h"
#include "model/KVTimePlace.h"
#include "model/KVZodiak.h"
#include "model/KVZodiakLayout.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "print/PrintConstants.h"

#include <algorithm>
#include <cmath>

using namespace print;

namespace {
constexpr COLORREF kGridColour = 0xC0C0C0;
constexpr int kCaption = 3938;   // "Desde %s - hasta %s, Fecha actual %s"
constexpr int kGlyphGap = 5;     // device units between a sign's glyph and the diagram
// In days, about 0.09 milliseconds: rounding in start + i * step must not drop a sample that falls
// on the period's end.
constexpr double kMomentTolerance = 1e-9;
const QString kSymbolFace = QStringLiteral("Sigilla99");

// Start of sign 0, taken off the plotted longitudes so that this sign begins at the bottom edge;
// without that sign they are plotted unshifted.
double SignZero(CKVPrognose& chart)
{
    CKVZodiak* sign = chart.GetZodiak(0);
    return sign ? sign->m_Start : 0.0;
}
} // namespace

CPrintPrognoseDiagram::CPrintPrognoseDiagram() : CPrintPrognose(934) {}
CPrintPrognoseDiagram::~CPrintPrognoseDiagram() = default;

void CPrintPrognoseDiagram::DrawChartWheel()
{
    if (!(m_nOptions & kOptChartPage) || !m_pDC || !GetPrognose())
        return;
    const int u = m_nUnit;
    CRect rect(UnitsFromLeft(2), m_rcFrame.top - 6 * u, UnitsFromLeft(58), m_rcFrame.top - 67 * u);
    // The conversion needs the page's own mapping, so it comes before SetMapMode. NormalizeRect
    // then guarantees top <= bottom, whichever way the mapping turns y.
    m_pDC->LPtoDP(&rect);
    rect.NormalizeRect();
    const int saved = m_pDC->SetMapMode(MM_TEXT);
    DrawGrid(m_pDC, rect);
    DrawCurves(m_pDC, rect);
    m_pDC->SetMapMode(saved);
}

void CPrintPrognoseDiagram::DrawGrid(CDC* dc, const CRect& rect)
{
    CKVPrognose* chart = GetPrognose();
    if (!chart)
        return;
    const int u = m_nUnit;
    const double width = rect.Width(), height = rect.Height();
    // Degrees to pixels, upwards from the bottom: in a plot 3600 pixels high, 90 degrees lies 900
    // above the bottom edge.
    const auto yOf = [&](double v) { return rect.bottom - v * height / 360.0; };
    CPen pen(PS_SOLID, u / 10, GetPrintColor(kGridColour));
    CPen* oldPen = dc->SelectObject(&pen);
    CFont font;
    font.CreateFont(-2 * u, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Arial"));
    CFont* oldFont = dc->SelectObject(&font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    // A period under a day still gets one division.
    const int d = PrognoseDayDivisions((chart->GetPeriodEnd() - chart->GetPeriodStart()).GetTotalDays());
    const double dx = width / d;
    for (int k = 0; k <= d; ++k) {
        const int x = rect.left + int(k * dx);
        dc->MoveTo(x, rect.top);
        dc->LineTo(x, rect.bottom);
    }
    COleDateTime now;
    if (CKVTimePlace* active = GetObjects()->GetPersonInfo()->GetActiveTimePlace())
        now = COleDateTime(std::floor(active->GetDateTime().m_dt));
    // The text hangs below the plot's bottom edge and has to be written while Arial is still
    // selected, before the glyph font replaces it.
    dc->TextOut(rect.left, rect.bottom,
                FillStringPlaces(LoadString(kCaption), {chart->GetPeriodStart().Format(), chart->GetPeriodEnd().Format(),
                                                        now.Format(VAR_DATEVALUEONLY)}));

    CFont glyphs;
    glyphs.CreateFont(-3 * u, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, kSymbolFace);
    dc->SelectObject(&glyphs);
    CKVZodiakLayout* signs = chart->GetZodiakLayout();
    const double zero = SignZero(*chart);
    const int right = rect.left + int(d * dx);
    for (int s = 0; s < 12; ++s) {
        CKVZodiak* sign = chart->GetZodiak(s);
        // Brings the sign's start into 0 to 360, measured from sign 0: with that one at 24, a sign
        // starting at 10 gives -14 and then 346.
        double v = (sign ? sign->m_Start : 0.0) - zero;
        if (v < 0)
            v += 360.0;
        if (v > 360)
            v -= 360.0;
        const int y = int(yOf(v));
        dc->MoveTo(rect.left, y);
        dc->LineTo(right, y);
        if (!signs)
            continue;
        const QString glyph = signs->GetGlyphText(s);
        const CSize size = dc->GetTextExtent(glyph);
        // Fifteen degrees up is the middle of a 30-degree sign, and half the glyph's height
        // centres the text there.
        int top = int(yOf(v + 15.0)) - size.cy / 2;
        // A middle past 360 degrees lies above the plot; one full height down is the same angle,
        // so 350 + 15 = 365 appears at 5.
        if (top <= rect.top)
            top += rect.Height();
        const COLORREF old = dc->SetTextColor(GetPrintColor(COLORREF(signs->m_GlyphColours[std::size_t(s)])));
        dc->TextOut(rect.left - size.cx - kGlyphGap, top, glyph);
        dc->SetTextColor(old);
    }
    dc->MoveTo(rect.left, rect.bottom);
    dc->LineTo(right, rect.bottom);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(right, rect.top);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

void CPrintPrognoseDiagram::DrawCurves(CDC* dc, const CRect& rect)
{
    CKVPrognose* chart = GetPrognose();
    if (!chart)
        return;
    const int u = m_nUnit;
    CFont font;
    font.CreateFont(-4 * u, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, kSymbolFace);
    CFont* oldFont = dc->SelectObject(&font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    const double start = chart->GetPeriodStart().m_dt, end = chart->GetPeriodEnd().m_dt;
    const double step = chart->GetStep().GetTotalDays();
    // A period shorter than one step has no curves (and nothing to divide by).
    const int n = PrognoseStepCount(end - start, step);
    const double sx = n > 0 ? double(rect.Width()) / n : 0.0;
    CKVPlanetLayout* moving = chart->GetPlanetLayout2();
    CKVPlanetLayout* natal = chart->GetPlanetLayout();
    const double zero = SignZero(*chart);
    const int count = chart->GetEpheCount();
    // Each pass joins sample i - 1 to sample i, so it starts at 1 and ends with the samples held
    // or with the period.
    for (int i = 1; n > 0 && i < count && start + i * step <= end + kMomentTolerance; ++i) {
        const CKVPrognose::CKVEpheElement& before = chart->m_Ephemeris[std::size_t(i - 1)];
        const CKVPrognose::CKVEpheElement& after = chart->m_Ephemeris[std::size_t(i)];
        const double xp = rect.left + (i - 1) * sx, xc = rect.left + i * sx;
        for (int j = 0; j < kBodyCount; ++j) {
            CKVPlanet* body = chart->GetPlanet2(j);
            if (!body || !body->IsVisible())
                continue;
            CPen pen(PS_SOLID, u / 2, GetPrintColor(moving ? COLORREF(moving->GetColour(j)) : 0));
            CPen* oldPen = dc->SelectObject(&pen);
            // The two ends are normalised separately, so a step over the origin can run from 359
            // to 1; PrognoseCurveSegments gets that pair and returns the pieces to draw.
            const double a = NormalizeAngle(before.longitude[std::size_t(j)] - zero);
            const double b = NormalizeAngle(after.longitude[std::size_t(j)] - zero);
            for (const CPrognoseSegment& s : PrognoseCurveSegments(xp, xc, rect.top, rect.bottom, a, b)) {
                dc->MoveTo(int(s.x1), int(s.y1));
                dc->LineTo(int(s.x2), int(s.y2));
            }
            // Only the first sample carries labels, so a visible body gets one, at the left end of
            // its curve.
            if (i == 1) {
                CKVPlanet* owner = chart->GetPlanet(j);
                const QString text = owner ? owner->GetSymbolText() : QString();
                const COLORREF old = dc->SetTextColor(GetPrintColor(natal ? COLORREF(natal->GetColour(j)) : 0));
                // Inside the plot's lines: a label near 0 degrees would cover the caption beneath.
                const int wished = int(rect.bottom - a * rect.Height() / 360.0);
                // The inner max keeps the upper limit from falling below the lower one when the
                // text is taller than the plot, which std::clamp requires.
                const int y = std::clamp(wished, int(rect.top), std::max(int(rect.top), rect.bottom - dc->GetTextExtent(text).cy));
                const CPoint at = PlaceLabel(dc, j, text, int(xp), y);
                dc->TextOut(at.x, at.y, text);
                dc->SetTextColor(old);
            }
            dc->SelectObject(oldPen);
        }
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

CPoint CPrintPrognoseDiagram::PlaceLabel(CDC* dc, int body, const QString& text, int x, int y)
{
    const CSize size = dc->GetTextExtent(text);
    CRect& label = m_labels[std::size_t(body)];
    // The placed rectangle is kept in the body's slot, so that bodies handled later in the loop
    // can be moved clear of it.
    label = PlacePrognoseLabel(CRect(x, y, x + size.cx, y + size.cy), m_labels, body);
    return label.TopLeft();
}
