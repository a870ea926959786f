/*
 * Prints the positions table and house texts of a vocational chart, adding which houses each body
 * rules. Prepare stores the ruler links in the chart, and both the table and the texts read them
 * from there, so it has to run before either. The remaining pages come from CPrintTitledRadix. If
 * the document's calculation is not a CKVBeruf, the ruler parts are left out.
 */
#include "print/PrintBeruf.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/Globals.h"
#include "model/KVBeruf.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVZodiak.h"
#include "model/KVZodiakLayout.h"
#include "platform/core/StringTable.h"
#include "print/AdvancedGridCtrl.h"

#include <algorithm>
#include <vector>

namespace {
const QString kSymbolFace = QStringLiteral("Sigilla99");

// Null when there is no model or its calculation is of another class, so each caller tests the
// result before using it.
CKVBeruf* VocationOf(CKVObjects* model)
{
    return model ? dynamic_cast<CKVBeruf*>(model->GetCalc()) : nullptr;
}
} // namespace

CPrintBeruf::CPrintBeruf() : CPrintTitledRadix(676) {}
CPrintBeruf::~CPrintBeruf() = default;

void CPrintBeruf::Prepare()
{
    CPrintTitledRadix::Prepare();
    if (CKVBeruf* chart = VocationOf(GetObjects()))
        chart->m_Rulers = chart->BuildRulerLinks();
}

// Lays out the bodies table and the cusp table side by side and returns the y at which the next
// block may start. With measureOnly set the tables are filled and measured but not drawn.
int CPrintBeruf::DrawHousesAndSigns(int y, int measureOnly)
{
    y = DrawChartDataHeader(y);
    CKVBeruf* chart = VocationOf(GetObjects());
    if (!chart)
        return std::min(y, -1025);
    CKVPlanetLayout* bodies = chart->GetPlanetLayout();
    CKVZodiakLayout* signs = chart->GetZodiakLayout();
    CKVZodiaks* zodiaks = chart->GetZodiaks();
    CKVHouses* houses = chart->GetHouses();
    const QString face = m_lfPrinter.FaceName();
    const int u = m_nUnit;
    const int m = m_nCellMargin;
    const auto signColour = [&](int sign) { return signs ? COLORREF(signs->m_GlyphColours[std::size_t(sign)]) : 0; };
    const auto signGlyph = [&](int sign) { return signs ? signs->GetGlyphText(sign) : QString(); };
    const auto signName = [&](int sign) { return zodiaks ? zodiaks->GetAt(sign).GetName() : QString(); };
    const auto houseName = [&](int house) { return houses ? houses->GetAt(std::clamp(house, 0, 11)).GetName() : QString(); };

    // Hidden and missing bodies are dropped here, which is why the row loop below uses its planet
    // without a null test.
    std::vector<int> shown;
    for (int body = 0; body < kBodyCount; ++body)
        if (CKVPlanet* planet = chart->GetPlanet(body); planet && planet->IsVisible())
            shown.push_back(body);

    CAdvancedGridCtrl table(m_pDC);
    table.SetCols(9);
    // Row 0 stays empty, row 1 is the heading, bodies start at row 2 and one empty row closes the
    // table: ten bodies give 13 rows, with bodies in rows 2 to 11.
    table.SetRows(int(shown.size()) + 3);
    table.SetStyle(0);
    // A frame as wide as the natal table's: a narrower one left the table's height short of its
    // rows, and the next block printed over its last ones.
    table.SetFrameWidth(u / 2);
    table.SetMargins(m + 5, m / 2);
    table.SetFont(face, u, 400);
    table.SetAllFormats(0x1E14);
    // The columns add up to 26 units before margins and frame.
    const int widths[9] = {u, 6 * u, 6 * u, u, 6 * u, 3 * u, u, u, u};
    for (int c = 0; c < 9; ++c)
        table.SetColumnWidth(c, widths[c]);
    // With u = 20 a row is 25 high and the heading row 30.
    table.SetAllRowHeights(u + (u / 2) / 2);
    table.SetRowHeight(1, u + u / 2);
    table.SetCurrentCell(0, 1);
    table.SetCellFormat(0x2009);
    table.SetCellFont(face, u, 400, 0);
    table.SetText(LoadStringPart(861, 0));
    table.SetCurrentCell(7, 1);
    table.SetCellFormat(0x200C);
    table.SetCellFont(face, u, 400, 0);
    table.SetText(LoadStringPart(32826, 0));
    // Selects the cell first, because the setters after it act on the current cell. An alignment
    // other than kLeft is centred. Colours pass through this layout's filter and then the grid's.
    const auto cell = [&](int column, int row, bool symbol, COLORREF colour, uint32_t align, const QString& text) {
        table.SetCurrentCell(column, row);
        table.SetCellFont(symbol ? kSymbolFace : face, u, 400, 0);
        table.SetCellTextColor(table.GetPrintColor(GetPrintColor(colour)));
        if (align == CAdvancedGridCtrl::kLeft)
            table.SetAlignLeft();
        else
            table.SetAlignCenter();
        table.SetText(text);
    };
    constexpr uint32_t left = CAdvancedGridCtrl::kLeft, centre = CAdvancedGridCtrl::kCenter;
    for (std::size_t r = 0; r < shown.size(); ++r) {
        const int body = shown[r];
        const int row = int(r) + 2;
        CKVPlanet* planet = chart->GetPlanet(body);
        // Clamped to 0-11 because signColour, signGlyph and signName index with it unchecked.
        const int sign = std::clamp(planet->m_Sign & 0x3F, 0, 11);
        cell(0, row, true, bodies ? COLORREF(bodies->GetColour(body)) : 0, centre, planet->GetSymbolText());
        cell(1, row, false, 0, left, planet->GetName());
        cell(2, row, false, 0, centre, planet->GetSignPositionText());
        cell(3, row, true, signColour(sign), centre, signGlyph(sign));
        cell(4, row, false, 0, left, signName(sign));
        cell(5, row, false, 0, left, LoadStringPart(862, 0));
        cell(6, row, false, 0, centre, houseName(planet->m_House));
        // A body ruling two chosen houses shows the last of its links.
        for (const CKVBeruf::Herrscher& link : chart->m_Rulers) {
            if (link.body != body)
                continue;
            cell(7, row, false, 0, centre, LoadStringPart(872, 0));
            cell(8, row, false, 0, centre, houses ? houses->GetAt(std::clamp(link.ruledHouse, 0, 11)).GetName()
                                                  : QString());
        }
    }

    CAdvancedGridCtrl cusps(m_pDC);
    BuildCuspTable(cusps, 0);

    const int height = table.GetTotalHeight(true);
    if (!measureOnly) {
        // Both tables inside the frame: nine columns are wider than the room left of the centre.
        const int wb = table.GetTotalWidth(true);
        const int wc = cusps.GetTotalWidth(true);
        // The table's right edge is aimed at 31 units from the frame's left. A width of 26 units
        // starts it at 5; one of 33 would start at -2 and is moved to the frame's edge.
        const int bodyLeft = std::max(m_rcFrame.left + 31 * u - wb, int(m_rcFrame.left));
        table.SetOrigin(bodyLeft, y);
        table.Draw(m_pDC);
        // The cusps start 41 units in, or further right if the bodies table reaches past that; the
        // outer min has the last word and keeps their right edge inside the frame.
        cusps.SetOrigin(std::min(std::max(m_rcFrame.left + 41 * u, bodyLeft + wb), int(m_rcFrame.right) - wc), y);
        cusps.Draw(m_pDC);
    }
    // The next block starts no higher than -1025, even under a short table: from y = -300 a height
    // of 500 gives -1025, one of 900 gives -1200. Only the bodies table's height counts.
    return std::min(y - height, -1025);
}

// Adds a text for each house the body rules, then one for the house it stands in if that house is
// chosen and the body is shown. Unlike the table, which keeps one link per body, all its links are
// used here.
void CPrintBeruf::PrintBodyHouseTexts(CDao* texts, int body)
{
    CKVBeruf* chart = VocationOf(GetObjects());
    // The flag is removed and the range checked before b indexes the key table.
    const int b = body & ~kSecondChartFlag;
    if (!chart || b < 0 || b >= kBodyCount)
        return;
    const int key = g_BodyTextKeys[b];
    const auto houseKey = [](int house) { return g_HouseTextKeys[std::clamp(house, 0, kHouseCount - 1)]; };
    for (const CKVBeruf::Herrscher& link : chart->m_Rulers)
        if (link.body == b && FindText(texts, MakeTextId(key, houseKey(link.ruledHouse), houseKey(link.house))))
            AddFoundText(*texts);
    CKVPlanet* planet = chart->GetPlanet(b);
    const int house = planet ? planet->m_House : -1;
    // The range test has to precede the option lookup, and FindText comes last so that a house not
    // chosen costs no database read.
    if (planet && planet->IsVisible() && house >= 0 && house < kHouseCount && g_VocationOptions[std::size_t(house)] &&
        FindText(texts, MakeTextId(key, houseKey(house), 0)))
        AddFoundText(*texts);
}
