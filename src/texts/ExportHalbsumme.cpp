/*
 * Writes the export of a midpoint chart. CExportFrame runs the sections, and the recipe's hooks
 * bring in the midpoint table and a body part made of the single bodies' texts followed by those
 * of the pairs. Texts are searched by an object key that Filter turns into a TextID, and those
 * found go to the pane through WriteText. The pair texts run by body or by pair, as g_PrintSort
 * says. Without a midpoint chart behind the frame, the table and the body part stay empty.
 */
#include "texts/ExportHalbsumme.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/KVAspectLayout.h"
#include "model/KVHalbsumme.h"
#include "model/KVHouse.h"
#include "texts/ExportIds.h"
#include "texts/ExportParts.h"
#include "texts/RichView.h"

#include <functional>

using namespace exportids;
using namespace exportparts;

namespace {

constexpr int kMidpointTextKind = 11;
// Aspect type whose symbol marks the rows of opposite points in WriteChartData.
constexpr int kOpposition = 1;

// The midpoint table's TextID of a key, through the one function the pages and the editor use.
QString Filter(uint32_t key)
{
    return MidpointTextId(key);
}

}  // namespace

CExportHalbsumme::CExportHalbsumme(IExportView* view) : m_Frame(view, Recipe()) {}

ExportRecipe CExportHalbsumme::Recipe()
{
    ExportRecipe recipe;
    recipe.textKind = kMidpointTextKind;
    recipe.coverTitle = IDS_MIDPOINT_TITLE;
    recipe.coverTwips = recipe.titleTwips = kHouseTitleTwips;
    recipe.dbTitleEnd = kBreak;
    // The hooks keep a pointer to this object, which is sound as long as the frame holding them is
    // its own member and it stays in place.
    recipe.chartData = [this](CExportFrame&) { WriteChartData(); };
    // The order counts: the single bodies come first, then the pairs.
    recipe.body = [this](CExportFrame&) {
        WriteBody();
        WriteMidpointTexts();
    };
    return recipe;
}

CKVHalbsumme* CExportHalbsumme::Midpoints() const
{
    // Null when the chart is of another class as well as when there is none, so callers need just
    // one test.
    return dynamic_cast<CKVHalbsumme*>(m_Frame.Calc());
}

void CExportHalbsumme::WriteText(const CDao& dao, const QString& glyphLine, bool house)
{
    CRichView* pane = m_Frame.Pane();
    const long start = pane->GetTextLength();
    pane->AppendBlock(kTwoBreaks + dao.m_Titel + kBreak, g_ExportTextFont, kHouseTitleTwips, PFA_CENTER,
                      start + kTitleFormatSkip);
    // House texts get no glyph line even with glyphs on, which is why callers pass an empty string
    // for them.
    if (m_Frame.Glyphs() && !house)
        pane->AppendBlock(glyphLine + kTwoBreaks, g_ExportSymbolFont, kTitleTwips, PFA_CENTER);
    pane->AppendBlock(dao.m_Text, g_ExportTextFont, kTextTwips, PFA_LEFT);
}

void CExportHalbsumme::WritePassHeading(int body)
{
    CKVHalbsumme* chart = Midpoints();
    const CKVPlanet* planet = chart && chart->GetPlanets() ? chart->GetPlanets()->GetAt(body) : nullptr;
    if (!planet)
        return;
    CRichView* pane = m_Frame.Pane();
    const long start = pane->GetTextLength();
    // No break of its own after it: the first title below brings its two.
    pane->AppendBlock(kTwoBreaks + CExportFrame::Part(IDS_MIDPOINT_PASS).arg(planet->GetName()), g_ExportTextFont,
                      kPassHeadingTwips, PFA_CENTER, start + kTitleFormatSkip);
}

void CExportHalbsumme::WriteBody()
{
    CKVHalbsumme* chart = Midpoints();
    if (!chart || !chart->GetPlanets() || !chart->GetHouses())
        return;
    CDao dao(m_Frame.Texts());
    dao.SetTextKind(kMidpointTextKind);
    const uint32_t options = CExportFrame::Options();
    for (int b = 0; b < kBodyCount; ++b) {
        const CKVPlanet* body = chart->GetPlanets()->GetAt(b);
        if (!body || !body->IsVisible())
            continue;
        const uint32_t index = uint32_t(b);
        if ((options & kBodyMeaning) && dao.FindText(Filter(MakeObjectKey(ElementKind::Body1, index, 0, 0))))
            WriteText(dao, BodyGlyph(*body), false);
        if ((options & kBodyInSign) &&
            dao.FindText(Filter(MakeObjectKey(ElementKind::BodyInSign, index, uint32_t(body->m_Sign), 0))))
            WriteText(dao, PositionGlyphs(*chart, *body), false);
        if (options & kBodyInHouse) {
            // The body's m_House is a place in the house list; the key takes the m_Index found
            // there.
            const int house = chart->GetHouses()->GetAt(body->m_House).m_Index;
            if (dao.FindText(Filter(MakeObjectKey(ElementKind::BodyInHouse, index, uint32_t(house), 0))))
                WriteText(dao, QString(), true);
        }
    }
}

// Writes the pair texts in one of two orders. With three bodies, the order by body puts pairs 0/1
// and 0/2 under body 0, pair 1/2 under body 1 and none under body 2, and follows them in each case
// with that body's aspects to all three midpoints. The order by pair writes 0/1 with the aspects
// of all bodies to it, then 0/2, then 1/2.
void CExportHalbsumme::WriteMidpointTexts()
{
    CKVHalbsumme* chart = Midpoints();
    CKVPlanets* bodies = chart ? chart->GetPlanets() : nullptr;
    if (!bodies)
        return;
    CDao dao(m_Frame.Texts());
    dao.SetTextKind(kMidpointTextKind);
    const uint32_t options = CExportFrame::Options();
    // A missing body gives an empty string, so the glyph line just loses that sign.
    const auto glyph = [&](int b) { return bodies->GetAt(b) ? BodyGlyph(*bodies->GetAt(b)) : QString(); };
    // Element (i, j) with i < j is the midpoint itself; (j, i) is the point opposite it, which
    // the texts of the pair do not describe.
    const auto shown = [&](int i, int j) { return chart->m_Midpoints.GetMidpoint(MidpointIndex(i, j)).IsVisible(); };
    // Callers pass the lower index first, so a pair has one key whichever order of output is
    // chosen.
    const auto pairKey = [](int i, int j) { return MakeShortKey(uint32_t(i), uint32_t(j)); };

    // The pair's meaning; its sign and house when asked for.
    const auto writePair = [&](int i, int j, bool placed, const std::function<void()>& before) {
        const CKVHalbsummePlanet& midpoint = chart->m_Midpoints.GetMidpoint(MidpointIndex(i, j));
        const uint32_t pair = pairKey(i, j);
        const QString pairGlyphs = glyph(i) + glyph(j);
        if ((options & kBodyMeaning) && dao.FindText(Filter(MakeObjectKey(ElementKind::Midpoint, 0, 0, pair)))) {
            // Called only once a text has been found, so a heading never stands over an empty
            // pass.
            before();
            WriteText(dao, pairGlyphs, false);
        }
        if (!placed)
            return;
        if ((options & kBodyInSign) &&
            dao.FindText(Filter(MakeObjectKey(ElementKind::MidpointInSign, 0, uint32_t(midpoint.m_Sign), pair)))) {
            before();
            WriteText(dao,
                      pairGlyphs + u' ' + QChar(kGlyphOpen) + SymbolFigures(midpoint.GetSignPositionText()) + u' ' +
                          SignGlyph(*chart, midpoint.m_Sign) + QChar(kGlyphClose),
                      false);
        }
        // The midpoint's m_House goes into the key as it stands, counted from zero; WriteChartData
        // adds one for the printed number.
        if ((options & kBodyInHouse) &&
            dao.FindText(Filter(MakeObjectKey(ElementKind::MidpointInHouse, 0, uint32_t(midpoint.m_House), pair)))) {
            before();
            WriteText(dao, QString(), true);
        }
    };
    // Body b's aspect to the midpoint of i and j.
    const auto writeAspect = [&](int b, int i, int j, const std::function<void()>& before) {
        const CKVAspect* aspect = chart->GetMidpointAspect(b, MidpointIndex(i, j));
        // No entry, no aspect type or an inactive aspect all mean that nothing is searched or
        // written.
        if (!aspect || aspect->GetType() == kNoAspect || !aspect->IsActive())
            return;
        const uint32_t key = MakeObjectKey(ElementKind::Aspect, uint32_t(b), uint32_t(aspect->GetType()), pairKey(i, j));
        if (!dao.FindText(Filter(key)))
            return;
        before();
        WriteText(dao, glyph(i) + glyph(j) + u' ' + QChar(char16_t(aspect->GetSymbolChar())) + u' ' + glyph(b), false);
    };

    if (g_PrintSort) {
        // By body: under each body the pairs it forms with the bodies after it, in their signs
        // and houses, then its aspects to every midpoint; the body's heading before the first.
        for (int k = 0; k < kBodyCount; ++k) {
            // Starts afresh for each body and is captured by reference, so the first text found
            // writes the heading and later calls do nothing.
            bool headed = false;
            const std::function<void()> heading = [&] {
                if (!headed)
                    WritePassHeading(k);
                headed = true;
            };
            // Starting at k + 1 gives each pair to its lower body alone, so its texts are not
            // repeated under the higher one.
            for (int j = k + 1; j < kBodyCount; ++j)
                if (shown(k, j))
                    writePair(k, j, true, heading);
            if (!(options & kAspects))
                continue;
            // Here i and j run over all pairs, not just those with k, since body k may aspect any
            // midpoint, its own pairs' included.
            for (int i = 0; i < kBodyCount; ++i)
                for (int j = i + 1; j < kBodyCount; ++j)
                    if (shown(i, j))
                        writeAspect(k, i, j, heading);
        }
    } else {
        // By pair: each pair's meaning, then the aspects of every body to it.
        const std::function<void()> none = [] {};
        for (int i = 0; i < kBodyCount; ++i)
            for (int j = i + 1; j < kBodyCount; ++j) {
                if (!shown(i, j))
                    continue;
                // False keeps the sign and house texts out of this order even when their options
                // are set. The empty function stands in for the heading, as writePair calls it
                // without a test.
                writePair(i, j, false, none);
                // The option is tested in the loop's condition, so with aspects off no body is
                // tried.
                for (int b = 0; (options & kAspects) && b < kBodyCount; ++b)
                    writeAspect(b, i, j, none);
            }
    }
}

// Lists both points of each pair, one row per ordered pair of bodies. For w = 1, j = 0 gives the
// midpoint 0/1, j = 1 is skipped, and j = 2 gives 2/1, the point opposite midpoint 1/2, which gets
// a mark in an extra column. Three visible bodies thus give up to six rows, three of them marked.
void CExportHalbsumme::WriteChartData()
{
    CKVHalbsumme* chart = Midpoints();
    CKVPlanets* bodies = chart ? chart->GetPlanets() : nullptr;
    if (!bodies)
        return;
    CRichView* pane = m_Frame.Pane();
    const bool glyphs = m_Frame.Glyphs();
    pane->AppendBlock(CExportFrame::Part(IDS_MIDPOINT_HEADING), g_ExportTextFont, kTitleTwips, PFA_LEFT);
    const CKVAspectLayout* aspects = chart->GetAspectLayout();
    // Without an aspect layout the mark is empty, and opposite rows end in a bare tab.
    const QString oppositionGlyph = aspects ? QString(QChar(char16_t(aspects->GetSymbolChar(kOpposition)))) : QString();
    QString rows = kTwoBreaks;
    for (int w = 0; w < kBodyCount; ++w) {
        for (int j = 0; j < kBodyCount; ++j) {
            if (j == w)
                continue;
            const CKVHalbsummePlanet& element = chart->m_Midpoints.GetMidpoint(MidpointIndex(j, w));
            const CKVPlanet* first = bodies->GetAt(j);
            const CKVPlanet* second = bodies->GetAt(w);
            if (!element.IsVisible() || !first || !second)
                continue;
            // Houses are counted from zero in the element, so 0 is printed as 1.
            const QString number = QString::number(element.m_House + 1);
            // Element (j, w) with the higher body first lies opposite the midpoint: its row says so,
            // lest it read as the pair's own place.
            const bool opposite = j > w;
            if (glyphs) {
                rows += BodyGlyph(*first) + BodyGlyph(*second) + u'\t' + SymbolFigures(element.GetSignPositionText()) +
                        u'\t' + SignGlyph(*chart, element.m_Sign) + u'\t' +
                        SymbolFigures(element.GetHousePositionText()) + QStringLiteral("\t  ") + SymbolFigures(number) +
                        (opposite ? u'\t' + oppositionGlyph : QString()) + kBreak;
            } else {
                rows += first->GetAbbreviation() + u'/' + second->GetAbbreviation() + u'\t' +
                        element.GetSignPositionText() + u'\t' + SignAbbreviation(*chart, element.m_Sign) + u'\t' +
                        element.GetHousePositionText() + u'\t' + CExportFrame::Part(IDS_HOUSE) + u'\t' + number +
                        (opposite ? u'\t' + CExportFrame::Part(IDS_MIDPOINT_OPPOSITE) : QString()) + kBreak;
            }
        }
    }
    // The stops are worked out for the size the rows are set in, so both calls must use the same
    // twips. The column sets are not interchangeable: name rows have a column for the house word,
    // which glyph rows lack.
    const int twips = glyphs ? kTitleTwips : kTextTwips;
    pane->AppendBlock(rows, glyphs ? g_ExportSymbolFont : g_ExportTableFont, twips, PFA_LEFT, -1,
                      glyphs ? TabStops(kMidpointGlyphColumns, twips) : TabStops(kMidpointNameColumns, twips));
}
