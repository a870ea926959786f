#include "texts/ExportHalbsumme.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/KVHalbsumme.h"
#include "model/KVHouse.h"
#include "texts/ExportIds.h"
#include "texts/ExportParts.h"
#include "texts/RichView.h"

using namespace exportids;
using namespace exportparts;

namespace {

constexpr int kMidpointTextKind = 11;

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
    recipe.chartData = [this](CExportFrame&) { WriteChartData(); };
    recipe.body = [this](CExportFrame&) {
        WriteBody();
        WriteMidpointTexts();
    };
    return recipe;
}

CKVHalbsumme* CExportHalbsumme::Midpoints() const
{
    return dynamic_cast<CKVHalbsumme*>(m_Frame.Calc());
}

void CExportHalbsumme::WriteText(const CDao& dao, const QString& glyphLine, bool house)
{
    CRichView* pane = m_Frame.Pane();
    const long start = pane->GetTextLength();
    pane->AppendBlock(kTwoBreaks + dao.m_Titel + kBreak, g_ExportTextFont, kHouseTitleTwips, PFA_CENTER,
                      house ? start : start + kTitleFormatSkip);
    if (m_Frame.Glyphs() && !house)
        pane->AppendBlock(glyphLine + kTwoBreaks, g_ExportSymbolFont, kTitleTwips, PFA_CENTER);
    pane->AppendBlock(dao.m_Text, g_ExportTextFont, kTextTwips, PFA_LEFT);
}

void CExportHalbsumme::WriteBody()
{
    CKVHalbsumme* chart = Midpoints();
    if (!chart || !chart->GetPlanets() || !chart->GetHouses())
        return;
    CDao dao(nullptr, m_Frame.DatabasePath());
    dao.SetTextKind(kMidpointTextKind);
    dao.Open();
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
            const int house = chart->GetHouses()->GetAt(body->m_House).m_Index;
            if (dao.FindText(Filter(MakeObjectKey(ElementKind::BodyInHouse, index, uint32_t(house), 0))))
                WriteText(dao, QString(), true);
        }
    }
    dao.Close();
}

void CExportHalbsumme::WriteMidpointTexts()
{
    CKVHalbsumme* chart = Midpoints();
    CKVPlanets* bodies = chart ? chart->GetPlanets() : nullptr;
    if (!bodies)
        return;
    CDao dao(nullptr, m_Frame.DatabasePath());
    dao.SetTextKind(kMidpointTextKind);
    dao.Open();
    const uint32_t options = CExportFrame::Options();
    const bool byBody = g_PrintSort != 0;
    const int passes = byBody ? kBodyCount : 1;
    const auto glyph = [&](int b) { return bodies->GetAt(b) ? BodyGlyph(*bodies->GetAt(b)) : QString(); };
    for (int k = 0; k < passes; ++k) {
        for (int i = 0; i < kBodyCount; ++i) {
            for (int j = 0; j < kBodyCount; ++j) {
                if (j == i)
                    continue;
                CKVHalbsummePlanet& element = chart->m_Midpoints.GetMidpoint(MidpointIndex(j, i));
                if (!element.IsVisible())
                    continue;
                // The pair lower body first, as every other reader and writer of the table keys it.
                const uint32_t pair = OrderedMidpointPair(MakeShortKey(uint32_t(i), uint32_t(j)));
                const QString pairGlyphs = glyph(i) + glyph(j);
                // Both orders of a pair share its texts: they are written under the first one shown.
                const bool twin = i > j && chart->m_Midpoints.GetMidpoint(MidpointIndex(i, j)).IsVisible();
                if (!twin && (options & kBodyMeaning) && dao.FindText(Filter(MakeObjectKey(ElementKind::Midpoint, 0, 0, pair))))
                    WriteText(dao, pairGlyphs, false);
                if (!twin && byBody && k == 0) {
                    if ((options & kBodyInSign) &&
                        dao.FindText(Filter(
                            MakeObjectKey(ElementKind::MidpointInSign, 0, uint32_t(element.m_Sign), pair))))
                        WriteText(dao,
                                  pairGlyphs + u' ' + QChar(kGlyphOpen) + SymbolFigures(element.GetSignPositionText()) +
                                      u' ' + SignGlyph(*chart, element.m_Sign) + QChar(kGlyphClose),
                                  false);
                    if (options & kBodyInHouse) {
                        if (dao.FindText(Filter(
                                MakeObjectKey(ElementKind::MidpointInHouse, 0, uint32_t(element.m_House), pair))))
                            WriteText(dao, QString(), true);
                    }
                }
                if (!(options & kAspects))
                    continue;
                for (int b = byBody ? k : 0; b < (byBody ? k + 1 : kBodyCount); ++b) {
                    const CKVAspect* aspect = chart->GetMidpointAspect(b, MidpointIndex(i, j));
                    if (!aspect || aspect->GetType() == kNoAspect || !aspect->IsActive())
                        continue;
                    const uint32_t key =
                        MakeObjectKey(ElementKind::Aspect, uint32_t(b), uint32_t(aspect->GetType()), pair);
                    if (dao.FindText(Filter(key)))
                        WriteText(dao,
                                  pairGlyphs + u' ' + QChar(char16_t(aspect->GetSymbolChar())) + u' ' + glyph(b),
                                  false);
                }
            }
        }
    }
    dao.Close();
}

void CExportHalbsumme::WriteChartData()
{
    CKVHalbsumme* chart = Midpoints();
    CKVPlanets* bodies = chart ? chart->GetPlanets() : nullptr;
    if (!bodies)
        return;
    CRichView* pane = m_Frame.Pane();
    const bool glyphs = m_Frame.Glyphs();
    pane->AppendBlock(CExportFrame::Part(IDS_MIDPOINT_HEADING), g_ExportTextFont, kTitleTwips, PFA_LEFT);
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
            const QString number = QString::number(element.m_House + 1);
            if (glyphs) {
                rows += BodyGlyph(*first) + BodyGlyph(*second) + u'\t' + SymbolFigures(element.GetSignPositionText()) +
                        u'\t' + SignGlyph(*chart, element.m_Sign) + u'\t' +
                        SymbolFigures(element.GetHousePositionText()) + QStringLiteral("\t  ") + SymbolFigures(number) +
                        kBreak;
            } else {
                rows += first->GetAbbreviation() + u'/' + second->GetAbbreviation() + u'\t' +
                        element.GetSignPositionText() + u'\t' + SignAbbreviation(*chart, element.m_Sign) + u'\t' +
                        element.GetHousePositionText() + u'\t' + CExportFrame::Part(IDS_HOUSE) + u'\t' + number +
                        kBreak;
            }
        }
    }
    pane->AppendBlock(rows, glyphs ? g_ExportSymbolFont : g_ExportTableFont, glyphs ? kTitleTwips : kTextTwips,
                      PFA_LEFT);
}
