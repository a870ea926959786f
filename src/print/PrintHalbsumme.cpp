/*
 * Prints a midpoint chart: the wheel page, a data sheet whose aspect listing can run over several
 * pages, and the interpretation texts. DrawDataSheetPage drives the listing and hands one
 * ListingPoint from call to call; DrawMidpointAspects fills one page, advances the point and
 * reports completion through it. RemainingRows counts rows by the same rules as the drawing code,
 * through the shared ListedType filter, so the two have to be changed together. Texts are printed
 * in two steps: a key lookup finds the record, which is then added with its glyphs.
 */
#include "print/PrintHalbsumme.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/KVAspectLayout.h"
#include "model/KVHalbsumme.h"
#include "model/KVObjects.h"
#include "model/KVPlanetLayout.h"
#include "model/SymbolFontText.h"
#include "platform/core/Services.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "print/AdvancedGridCtrl.h"
#include "print/MulDiv.h"
#include "print/PrintConstants.h"
#include "print/PrintSettings.h"
#include "texts/ExportIds.h"
#include "texts/ExportParts.h"

#include <algorithm>
#include <array>

using namespace print;

namespace {
const QString kSymbolFace = QStringLiteral("Sigilla99");
constexpr int kListingTitle = 922;   // "Aspectos de Puntos medios"

// The aspect of body j to midpoint (r, c) that the listing shows: active, of a known type, to a
// shown midpoint; -1 otherwise.
int ListedType(CKVHalbsumme& chart, int j, int r, int c)
{
    if (r == c)
        return -1;
    // Callers walk r and c over all bodies, so a pair is looked at in both orders, (2, 5) and (5,
    // 2), and can be listed once for each.
    const int m = MidpointIndex(r, c);
    if (!chart.m_Midpoints.GetMidpoint(MidpointIndex(c, r)).IsVisible())
        return -1;
    const CKVAspect* aspect = chart.GetMidpointAspect(j, m);
    // The type is range-checked because callers index per-type arrays with the result; -1 stands
    // for every reason not to list.
    const int type = aspect ? aspect->GetType() : -1;
    return aspect && aspect->IsActive() && type >= 0 && type < kAspectTypeCount ? type : -1;
}
} // namespace

CPrintHalbsumme::CPrintHalbsumme() : CPrintTitledRadix(674) {}
CPrintHalbsumme::~CPrintHalbsumme() = default;

CKVHalbsumme* CPrintHalbsumme::Chart() const
{
    CKVObjects* model = GetObjects();
    return model ? dynamic_cast<CKVHalbsumme*>(model->GetCalc()) : nullptr;
}

void CPrintHalbsumme::DrawChartPage()
{
    DrawPageBorder();
    DrawChartWheel();
    if (g_PrintOptions[0] & kOptChartData)
        DrawChartHeader();
}

void CPrintHalbsumme::DrawDataSheetPage()
{
    DrawPageBorder();
    const int top = m_rcFrame.top - 2 * m_nUnit;
    int y = DrawHousesAndSigns(top, 0);
    ListingPoint at;
    // Each turn draws one page's share. A turn that is not done starts a new page and tells the
    // next call, through freshPage, that no listing row stands on it yet, so that a page too small
    // for a block ends the loop.
    for (;;) {
        y = DrawMidpointAspects(y, at);
        if (at.done || PageFailed())
            break;
        NewPage();
        DrawPageBorder();
        y = top;
        at.freshPage = true;
    }
}

int CPrintHalbsumme::RemainingRows(CKVHalbsumme& chart, const ListingPoint& at)
{
    int rows = 0;
    for (int j = at.body; j < kBodyCount; ++j) {
        std::array<int, kAspectTypeCount> counts{};
        // The saved column counts just in the saved row of the saved body; later rows and bodies
        // start from 0.
        for (int r = j == at.body ? at.rowBody : 0; r < kBodyCount; ++r)
            for (int c = j == at.body && r == at.rowBody ? at.columnBody : 0; c < kBodyCount; ++c)
                if (const int type = ListedType(chart, j, r, c); type >= 0)
                    ++counts[std::size_t(type)];
        const int largest = *std::max_element(counts.begin(), counts.end());
        // A block is a header, as many rows as its fullest type column and one blank row: 3
        // aspects of one type and 1 of another need 3 + 2 = 5. A body without aspects takes none.
        if (largest > 0)
            rows += largest + 2;
    }
    return rows;
}

int CPrintHalbsumme::DrawMidpointAspects(int y, ListingPoint& at)
{
    // The flag is read once and cleared, so it holds for this call alone; done starts true and
    // stays so unless room runs out.
    const bool fresh = at.freshPage;
    at.freshPage = false;
    at.done = true;
    CKVHalbsumme* chart = Chart();
    if (!chart || !m_pDC)
        return y;
    CKVPlanetLayout* bodies = chart->GetPlanetLayout();
    CKVAspectLayout* aspects = chart->GetAspectLayout();
    const int u = m_nUnit;
    const int cx = m_rcFrame.left + 30 * u;
    int h = u + u / 5;

    CAdvancedGridCtrl title(m_pDC);
    BuildListTitle(title, LoadString(kListingTitle));
    const int titleHeight = at.first ? title.GetTotalHeight(true) : 0;

    // Rows sized by those that fit and those still needed; a block needs its header and one
    // aspect, so a page with room for fewer leaves the listing to the next.
    const int needed = RemainingRows(*chart, at);
    // y grows upward, so the free height is y minus the bottom edge; the title counts on the page
    // that begins the listing.
    const int room = y - titleHeight - m_rcFrame.bottom;
    int fit = std::max(0, room / h);
    // The listing's last rows stay on this page rather than go to a page of their own: the
    // table, its glyphs and rows alike, is made smaller, down to a floor.
    int g = u;
    if (needed > fit && room / needed >= MulDiv(h, kSmallestListPercent, 100)) {
        // With u = 30 and room = 1000, h is 36 and 27 rows fit. For 30 needed rows, 1000 / 30 = 33
        // is above the floor of about 29, so h becomes 33 and g about 28; for 40 rows it would be
        // 25, and the listing is split instead. g is worked out first because it needs the old h.
        g = MulDiv(u, room / needed, h);
        h = room / needed;
        fit = needed;
    }
    // needed is either 0 or at least 3, so the minimum asks for 2 rows when something is left and
    // for none when nothing is; an empty listing still gets its title.
    if (fit < std::min(needed, 2) || (at.first && y - titleHeight < m_rcFrame.bottom)) {
        // On a page of its own it would never fit: end rather than begin pages for ever.
        at.done = fresh;
        return y;
    }
    const int n = std::min(needed, fit);
    // The title is drawn and marked as done after the room test, so a listing put off to the next
    // page takes its title along.
    if (at.first) {
        title.SetOrigin(cx - title.GetColumnsWidth(true) / 2, y);
        title.DrawOnOwnDC();
        y -= titleHeight;
        at.first = false;
    }

    m_aspects.clear();
    for (int type = 0; type < kAspectTypeCount; ++type) {
        m_curAspect.type = type;
        m_curAspect.colour = aspects ? COLORREF(aspects->GetColour(type)) : 0;
        m_curAspect.glyph = aspects ? QString(QChar(char16_t(aspects->GetSymbolChar(type)))) : QString();
        m_aspects.push_back(m_curAspect);
    }

    CAdvancedGridCtrl table(m_pDC);
    // Column 0 holds the block's body; type k then owns columns 3k + 1 to 3k + 3 for the
    // midpoint's two bodies with a letter between them. Type 2 uses columns 7, 8 and 9.
    table.SetCols(1 + 3 * kAspectTypeCount);
    table.SetRows(n);
    table.SetStyle(CAdvancedGridCtrl::kStyleCellLines);
    table.SetFrameWidth(u / 2);
    table.SetMargins(m_nCellMargin / 2, 0);
    table.SetFont(kSymbolFace, g, 400);
    table.SetAllFormats(0x14);
    table.SetAllRowHeights(h);
    table.SetColumnWidth(0, g);
    for (int k = 0; k < kAspectTypeCount; ++k) {
        table.SetColumnWidth(3 * k + 1, MulDiv(g, 15, 10));
        table.SetColumnWidth(3 * k + 2, g);
        table.SetColumnWidth(3 * k + 3, MulDiv(g, 15, 10));
    }
    const auto colour = [&](COLORREF c) { table.SetCellTextColor(table.GetPrintColor(GetPrintColor(c))); };
    const auto glyph = [&](int body) { return bodies ? bodies->GetGlyphText(body) : QString(); };
    const auto bodyColour = [&](int body) { return bodies ? COLORREF(bodies->GetColour(body)) : 0; };

    int p = 0;
    bool full = false;
    for (int j = at.body; j < kBodyCount && !full; ++j) {
        // Each type's column fills on its own: counts holds the entries so far, depth the rows the
        // longest one takes with a blank row after it.
        std::array<int, kAspectTypeCount> counts{};
        int depth = 0;
        bool header = false;
        const int firstRow = j == at.body ? at.rowBody : 0;
        for (int r = firstRow; r < kBodyCount && !full; ++r) {
            const int firstColumn = j == at.body && r == at.rowBody ? at.columnBody : 0;
            for (int c = firstColumn; c < kBodyCount && !full; ++c) {
                const int type = ListedType(*chart, j, r, c);
                if (type < 0)
                    continue;
                const auto stop = [&] {
                    // The point names the aspect that was not drawn, so the next page starts with
                    // it, under a repeated header for body j. The order of the values is body,
                    // column, row.
                    at = ListingPoint{j, c, r, false, false, false};
                    full = true;
                };
                if (!header) {
                    // A header needs a row for itself and one for an aspect: with n = 10 it may go
                    // in row 8 but not in row 9.
                    if (p + 2 > n) {
                        stop();
                        break;
                    }
                    table.SetCurrentCell(0, p);
                    table.SetCellFont(kSymbolFace, 2 * g, 400, 0);
                    table.SetText(glyph(j));
                    colour(bodyColour(j));
                    // k counts from 1 here, so type k - 1 has columns 3k - 2 to 3k; the line cells
                    // join the type symbols, and the last type gets none after its symbol.
                    for (int k = 1; k <= kAspectTypeCount; ++k) {
                        table.SetCurrentCell(3 * k - 2, p);
                        table.AddCellFormat(CAdvancedGridCtrl::kLineHMiddle);
                        table.SetCurrentCell(3 * k - 1, p);
                        table.SetText(m_aspects[std::size_t(k - 1)].glyph);
                        colour(m_aspects[std::size_t(k - 1)].colour);
                        if (k < kAspectTypeCount) {
                            table.SetCurrentCell(3 * k, p);
                            table.AddCellFormat(CAdvancedGridCtrl::kLineHMiddle);
                        }
                    }
                    header = true;
                    ++p;
                }
                const auto slot = std::find_if(m_aspects.begin(), m_aspects.end(),
                                               [type](const Aspect& a) { return a.type == type; });
                const int k = int(slot - m_aspects.begin());
                const int q = p + counts[std::size_t(k)];
                // One entry without room stops the whole page, even if other type columns have
                // rows left, since a single point cannot record separate positions.
                if (q >= n) {
                    stop();
                    break;
                }
                table.SetCurrentCell(3 * k + 1, q);
                table.SetAlignRight();
                table.SetText(glyph(c));
                colour(bodyColour(c));
                table.SetCurrentCell(3 * k + 2, q);
                table.SetAlignCenter();
                table.SetText(QStringLiteral("r"));
                colour(0);
                table.SetCurrentCell(3 * k + 3, q);
                table.SetAlignLeft();
                table.SetText(glyph(r));
                colour(bodyColour(r));
                ++counts[std::size_t(k)];
                depth = std::max(depth, counts[std::size_t(k)] + 1);
            }
        }
        // A body with no listed aspect leaves depth at 0 and takes no row.
        if (!full)
            p += depth;
    }
    table.SetOrigin(cx - table.GetColumnsWidth(true) / 2, y);
    table.Draw(m_pDC);
    return y - table.GetTotalHeight(false);
}

void CPrintHalbsumme::AddBookText(int number)
{
    std::unique_ptr<CDao> texts = OpenTexts(m_nTextKind, GetObjects() ? GetObjects()->GetChartKind() : -1);
    const uint32_t key = MakeObjectKey(ElementKind::Text, uint32_t(number), 0, 0);
    if (FindText(texts.get(), MidpointTextId(key)))
        AddFoundText(*texts);
}

void CPrintHalbsumme::PrintIntroduction()
{
    AddBookText(kPrologueNumber);
}

void CPrintHalbsumme::PrintClosing()
{
    AddBookText(kEpilogueNumber);
}

void CPrintHalbsumme::PrintObjectTexts(CDao* texts, int body)
{
    CKVHalbsumme* chart = Chart();
    const int b = body & ~kSecondChartFlag;
    CKVPlanet* planet = chart && b >= 0 && b < kBodyCount ? chart->GetPlanet(b) : nullptr;
    if (texts && planet && planet->IsVisible()) {
        const auto find = [&](uint32_t key) {
            return FindText(texts, MidpointTextId(key));
        };
        const uint32_t x = uint32_t(b);
        if ((m_nOptions & kOptPlanetMeanings) && find(MakeObjectKey(ElementKind::Body1, x, 0, 0)))
            AddFoundText(*texts, exportparts::BodyGlyph(*planet));
        // The low six bits of m_Sign serve as the sign number, clamped to 0..11 so that the key
        // stays within the twelve signs.
        if ((m_nOptions & kOptPlanetsInSigns) &&
            find(MakeObjectKey(ElementKind::BodyInSign, x, uint32_t(std::clamp(planet->m_Sign & 0x3F, 0, 11)), 0)))
            AddFoundText(*texts, exportparts::PositionGlyphs(*chart, *planet));
        if ((m_nOptions & kOptPlanetsInHouses) &&
            find(MakeObjectKey(ElementKind::BodyInHouse, x, uint32_t(std::clamp(planet->m_House, 0, 11)), 0)))
            AddFoundText(*texts);
        PrintMidpointTexts(texts, b);
    }
    // Hidden or invalid bodies count as a step too, which keeps the progress display in line with
    // the number of calls.
    Progress().Step();
}

void CPrintHalbsumme::PrintMidpointTexts(CDao* texts, int body)
{
    CKVHalbsumme* chart = Chart();
    if (!texts || !chart || body < 0 || body >= kBodyCount)
        return;
    CKVPlanetLayout* bodies = chart->GetPlanetLayout();
    CKVAspectLayout* aspects = chart->GetAspectLayout();
    const auto glyph = [&](int b) { return bodies ? QString(QChar(char16_t(bodies->GetGlyph(b)))) : QString(); };
    const auto find = [&](uint32_t key) { return FindText(texts, MidpointTextId(key)); };
    // Each pair once, under its lower body: element (body, k) with body < k is the midpoint
    // itself, whose sign and house the pair's texts describe; (k, body) lies opposite it.
    for (int k = body + 1; k < kBodyCount; ++k) {
        const CKVHalbsummePlanet& m = chart->m_Midpoints.GetMidpoint(MidpointIndex(body, k));
        if (!m.IsVisible())
            continue;
        // The lower body comes first in the pair key, and one key serves the meaning, sign and
        // house texts.
        const uint32_t s = MakeShortKey(uint32_t(body), uint32_t(k));
        const QString pair = glyph(body) + glyph(k);
        const int sign = std::clamp(m.m_Sign & 0x3F, 0, 11);
        if ((m_nOptions & kOptPlanetMeanings) && find(MakeObjectKey(ElementKind::Midpoint, 0, 0, s)))
            AddFoundText(*texts, pair);
        if ((m_nOptions & kOptPlanetsInSigns) && find(MakeObjectKey(ElementKind::MidpointInSign, 0, uint32_t(sign), s)))
            AddFoundText(*texts, pair + u' ' + QChar(exportids::kGlyphOpen) +
                                     exportparts::SymbolFigures(m.GetSignPositionText()) + u' ' +
                                     exportparts::SignGlyph(*chart, sign) + QChar(exportids::kGlyphClose));
        if ((m_nOptions & kOptPlanetsInHouses) &&
            find(MakeObjectKey(ElementKind::MidpointInHouse, 0, uint32_t(std::clamp(m.m_House, 0, 11)), s))) {
            AddText(4, texts->GetTitel());
            AddText(2, texts->GetText());
        }
    }
    if (!(m_nOptions & kOptAspects))
        return;
    // Aspects to the midpoints only: the pair's aspect texts speak of the midpoint, not of the
    // point opposite it.
    for (int r = 0; r < kBodyCount; ++r) {
        // Starting c at r + 1 takes each pair once, unlike the listing, which takes both orders.
        for (int c = r + 1; c < kBodyCount; ++c) {
            const CKVAspect* aspect = chart->GetMidpointAspect(body, MidpointIndex(r, c));
            const int type = aspect ? aspect->GetType() : -1;
            if (!aspect || !aspect->IsActive() || type < 0 || type >= kAspectTypeCount)
                continue;
            const uint32_t key =
                MakeObjectKey(ElementKind::Aspect, uint32_t(body), uint32_t(type), MakeShortKey(uint32_t(r), uint32_t(c)));
            // The glyph line follows the listing's order: the aspecting body, the aspect, then the
            // midpoint as body c, the letter r and body r.
            if (find(key))
                AddFoundText(*texts, glyph(body) + u' ' +
                                         QChar(char16_t(aspects ? aspects->GetSymbolChar(type) : 0)) + u' ' +
                                         glyph(c) + u'r' + glyph(r));
        }
    }
}
