/*
 * Appends texts about the houses and tables of bodies and aspects to the view's rich-text pane. A
 * text goes from a house number through a TextID and the caller's text source to a title block and
 * a text block, and a house whose text is not found leaves nothing behind. The chart-data methods
 * differ only in the kind they hand to one table writer, which derives from it whose bodies are
 * listed, which house is meant and which pairs are run through. Options come from globals and
 * charts from the export document at the moment of the call, so both must be set up beforehand.
 */
#include "texts/ExportObjects.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/Degrees.h"
#include "model/Globals.h"
#include "model/IChartDocument.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
#include "texts/ExportIds.h"
#include "texts/ExportParts.h"
#include "texts/IExportView.h"
#include "texts/RichView.h"

using namespace exportids;
using namespace exportparts;

void CExportObjects::WriteHouseTexts(CFactorTexts& texts, int textKind)
{
    IChartDocument* document = m_pView->GetExportDocument();
    CDao dao(texts);
    dao.SetTextKind(textKind);
    const uint32_t options = g_PrintOptions[0] & 0xFFFF;
    const bool vocational = document->GetObjects()->GetChartKind() == kVocationalKind;
    for (int house = 0; house < kHouseCount; ++house) {
        // In a vocational chart a zero entry drops the house with both its texts; for other chart
        // kinds the entries have no effect.
        if (vocational && g_VocationOptions[size_t(house)] == 0)
            continue;
        // With both bits set the two texts of a house stay together: meaning of the first house,
        // its cusp, meaning of the second, and so on.
        if (options & kHouseMeaning)
            WriteHouseText(dao, house);
        if (options & kCuspInSign)
            WriteCuspInSignText(dao, house);
    }
}

// The dao must already hold a found text, so callers come here only after FindText has succeeded.
void CExportObjects::WriteHouseBlocks(const CDao& dao)
{
    CRichView* pane = m_pView->GetRichView();
    // The length is taken before the append because it marks where the new block begins. With 1000
    // characters in the pane, the two leading CR LF pairs fill 1000 to 1003 and the title is
    // formatted from 1004.
    const long start = pane->GetTextLength();
    pane->AppendBlock(kTwoBreaks + dao.m_Titel + kTwoBreaks, g_ExportTextFont, kHouseTitleTwips, PFA_CENTER,
                      start + kTitleFormatSkip);
    pane->AppendBlock(dao.m_Text, g_ExportTextFont, kTextTwips, PFA_LEFT);
}

void CExportObjects::WriteHouseText(CDao& dao, int house)
{
    if (dao.FindText(HouseTextId(house)))
        WriteHouseBlocks(dao);
}

void CExportObjects::WriteCuspInSignText(CDao& dao, int house)
{
    // The cusp's sign is half of the TextID, so without calculated houses there is nothing to look
    // up.
    CKVHouses* houses = m_pView->GetExportDocument()->GetObjects()->GetCalc()->GetHouses();
    if (!houses)
        return;
    if (dao.FindText(CuspTextId(house, houses->GetAt(house).m_Sign)))
        WriteHouseBlocks(dao);
}

void CExportObjects::WriteChartData()
{
    WriteTables(Tables::Single);
}

void CExportObjects::WriteTransitChartData()
{
    WriteTables(Tables::Transit);
}

void CExportObjects::WriteSynastryChartData()
{
    WriteTables(Tables::Synastry);
}

void CExportObjects::WriteTables(Tables kind)
{
    const bool transit = kind == Tables::Transit;
    const bool synastry = kind == Tables::Synastry;
    CRichView* pane = m_pView->GetRichView();
    CKVCalc* calc = m_pView->GetExportDocument()->GetObjects()->GetCalc();
    CKVPlanets* chart1 = calc->GetPlanets();
    CKVPlanets* chart2 = calc->GetPlanets2();
    CKVAspects* aspects = calc->GetAspects();
    // Both charts are needed even for a single one, since the aspect loop takes its second body
    // from chart2 for every kind. Missing aspects do not stop the export: their heading is still
    // written, over an empty table.
    if (!chart1 || !chart2)
        return;
    const bool glyphs = (g_PrintOptions[0] & kGlyphs) != 0;
    const QString tableFace = glyphs ? g_ExportSymbolFont : g_ExportTableFont;
    const int tableTwips = glyphs ? kTitleTwips : kTextTwips;
    CIO io;

    pane->AppendBlock((transit ? kBreak : QString()) +
                          io.LoadStringPart(synastry ? IDS_CHART_DATA_HEADING : IDS_BODIES_HEADING, 0),
                      g_ExportTextFont, kTitleTwips, PFA_LEFT);
    QString rows = kTwoBreaks;
    CKVPlanets* shown = transit ? chart2 : chart1;
    for (int b = 0; b < kBodyCount; ++b) {
        const CKVPlanet* body = shown->GetAt(b);
        if (!body || !body->IsVisible())
            continue;
        // The house in the other chart for transits and synastries.
        const bool other = transit || synastry;
        // Both house fields count from zero, so a stored 6 is printed as house 7.
        const int house = other ? body->m_OtherHouse : body->m_House;
        const QString housePosition = other ? body->GetHousePositionText2() : body->GetHousePositionText();
        const QString houseMark = synastry ? QStringLiteral("  ") : QString(QChar(kHouseMark)) + u' ';
        const QString number = QString::number(house + 1);
        if (glyphs) {
            rows += body->GetSymbolText() + u'\t' + SymbolFigures(body->GetSignPositionText()) + QStringLiteral("\t\t") +
                    SignGlyph(*calc, body->m_Sign) + u'\t' + SymbolFigures(housePosition) + u'\t' + houseMark +
                    SymbolFigures(number) + kBreak;
        } else {
            rows += body->GetAbbreviation() + (body->m_Retrograde ? u'r' : u' ') + QStringLiteral("  \t") +
                    body->GetSignPositionText() + u'\t' + SignAbbreviation(*calc, body->m_Sign) + u'\t' +
                    housePosition + u'\t' + io.LoadStringPart(IDS_HOUSE, 0) + u'\t' + number + kBreak;
        }
    }
    rows += kTwoBreaks;
    // The stops are running sums of the widths times the type height: at 300 twips 2.5, 6.5, 1.0,
    // 2.5 and 6.5 give 750, 2700, 3000, 3750 and 5700. Rows of either form hold five tabs for
    // their five stops; a column added to a row needs a width in its table too.
    pane->AppendBlock(rows, tableFace, tableTwips, PFA_LEFT, -1,
                      glyphs ? TabStops(kBodyGlyphColumns, tableTwips) : TabStops(kBodyNameColumns, tableTwips));

    pane->AppendBlock(io.LoadStringPart(IDS_ASPECTS_HEADING, 0), g_ExportTextFont, kTitleTwips, PFA_LEFT);
    rows = kTwoBreaks;
    for (int i = 0; aspects && i < kBodyCount; ++i) {
        const CKVPlanet* one = chart1->GetAt(i);
        if (!one || !one->IsVisible())
            continue;
        // In a single chart each pair is met once, so i = 3 starts at j = 4. Between two charts
        // (3, 5) and (5, 3) are different pairs and a body can also aspect its own counterpart, so
        // j starts at 0.
        for (int j = kind == Tables::Single ? i + 1 : 0; j < kBodyCount; ++j) {
            const CKVPlanet* two = chart2->GetAt(j);
            if (!two || !two->IsVisible())
                continue;
            // The lookup takes the chart1 body first, then the chart2 body. The swap for transits
            // below changes only the printed order and must not reach these indices.
            const CKVAspect* aspect = aspects->GetAt(i, j);
            if (!aspect || !aspect->IsActive() || aspect->IsPairHidden() != 0)
                continue;
            // The moving chart's body leads in the transit table.
            const CKVPlanet* first = transit ? two : one;
            const CKVPlanet* second = transit ? one : two;
            const double angle = aspect->m_ExactAngle;  // the type's angle with the deviation
            if (glyphs) {
                rows += BodyGlyph(*first) + u' ' + QChar(char16_t(aspect->GetSymbolChar())) + u' ' + BodyGlyph(*second) +
                        u'\t' + SymbolFigures(aspect->GetAngleText()) + QStringLiteral("\t\t") +
                        SymbolFigures(FormatDegrees(angle, 0)) + kBreak;
            } else {
                rows += first->GetAbbreviation() + u' ' + aspect->GetTypeAbbreviation() + u' ' +
                        second->GetAbbreviation() + u'\t' + aspect->GetAngleText() + u'\t' + FormatDegrees(angle, 0) +
                        kBreak;
            }
        }
    }
    pane->AppendBlock(rows, tableFace, tableTwips, PFA_LEFT, -1,
                      glyphs ? TabStops(kAspectGlyphColumns, tableTwips) : TabStops(kAspectNameColumns, tableTwips));
}
