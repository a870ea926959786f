#include "texts/ExportRadix.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/Globals.h"
#include "model/IChartDocument.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"
#include "platform/core/ModalHook.h"
#include "texts/ExportIds.h"
#include "texts/ExportObjects.h"
#include "texts/ExportParts.h"
#include "texts/IExportView.h"
#include "texts/RichView.h"

using namespace exportids;
using namespace exportparts;

namespace {
const QString kBreak = QStringLiteral("\r\n");
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");

uint32_t Options()
{
    return g_PrintOptions[0] & 0xFFFF;
}

}  // namespace

void CExportRadix::Export()
{
    CRichView* pane = m_pView->GetRichView();
    pane->SetRedraw(false);
    const uint32_t options = Options();
    if (options & kCover)
        WriteCover();
    if (options & kChartData) {
        CExportObjects tables(m_pView);
        tables.WriteChartData();
    }
    CExportObjects objects(m_pView);
    if (options & kPrologue)
        WriteDbSection(kPrologueId);
    objects.WriteHouseTexts(kNatalTextKind);
    WriteBody();
    if (options & kEpilogue)
        WriteDbSection(kEpilogueId);

    if (pane->GetTextLength() == 0) {
        AfxMessageBox(IDS_NO_TEXT, MB_OK);
        m_pView->GetExportDocument()->ToggleChartKind();
        return;
    }
    pane->SetSel(-1, 0);
    pane->SetRedraw(true);
    pane->Invalidate();
}

void CExportRadix::WriteCover()
{
    CRichView* pane = m_pView->GetRichView();
    CKVObjects* model = m_pView->GetExportDocument()->GetObjects();
    const CKVPersonInfo* person = model->GetPersonInfo();
    const CKVTimePlace& birth = person->GetBirthTimePlace();
    const COleDateTime moment = birth.GetDateTime();
    CIO io;
    QString name = CIO::NameFirstLast(person->GetName());
    if (const qsizetype comma = name.indexOf(u','); comma >= 0)
        name[comma] = u' ';
    const COleDateTime day = DayOfMoment(moment);
    const COleDateTime time = TimeOfMoment(moment);
    const QString cover = io.LoadStringPart(IDS_NATAL_TITLE, 0) + kBreak + io.LoadStringPart(IDS_FOR, 0) + kBreak +
                          name + kBreak + io.LoadStringPart(IDS_COVER_GAP_1, 0) + kBreak + day.Format() + kBreak +
                          io.LoadStringPart(IDS_COVER_GAP_2, 0) + kBreak + birth.GetPlaceName() + kBreak +
                          io.LoadStringPart(IDS_COVER_GAP_3, 0) + kBreak + time.Format() + kTwoBreaks;
    pane->AppendBlock(cover, g_ExportTextFont, kTitleTwips, PFA_CENTER, 0);
    if (Options() & kGlyphs) {
        CKVCalc* calc = model->GetCalc();
        const CKVPlanet* sun = calc->GetPlanets() ? calc->GetPlanets()->GetAt(0) : nullptr;
        if (sun)
            pane->AppendBlock(SignGlyph(*calc, sun->m_Sign) + kTwoBreaks, g_ExportSymbolFont, kCoverGlyphTwips,
                              PFA_CENTER);
    }
}

void CExportRadix::WriteDbSection(int number)
{
    CDao dao(nullptr, m_pView->GetExportDocument()->GetTextDatabasePath());
    dao.SetTextId(kNatalTextKind, number, 0, 0);
    dao.Open();
    if (!dao.IsEOF()) {
        CRichView* pane = m_pView->GetRichView();
        pane->AppendBlock(kTwoBreaks + dao.m_Titel + kTwoBreaks, g_ExportTextFont, kTitleTwips, PFA_CENTER);
        pane->AppendBlock(dao.m_Text, g_ExportTextFont, kTextTwips, PFA_LEFT);
    }
    dao.Close();
}

void CExportRadix::WriteBody()
{
    IChartDocument* document = m_pView->GetExportDocument();
    CKVCalc* calc = document->GetObjects()->GetCalc();
    CKVPlanets* bodies = calc->GetPlanets();
    CKVHouses* houses = calc->GetHouses();
    CKVAspects* aspects = calc->GetAspects();
    if (!bodies)
        return;
    CRichView* pane = m_pView->GetRichView();
    CDao dao(nullptr, document->GetTextDatabasePath());
    dao.SetTextKind(kNatalTextKind);
    dao.Open();
    const uint32_t options = Options();
    const bool glyphs = (options & kGlyphs) != 0;

    // Title past its two leading breaks, the glyph line with glyphs on, the text after one
    // more break without them.
    auto writeBodyText = [&](const QString& glyphLine) {
        const long start = pane->GetTextLength();
        pane->AppendBlock(kTwoBreaks + dao.m_Titel + kBreak, g_ExportTextFont, kTitleTwips, PFA_CENTER,
                          start + kTitleFormatSkip);
        if (glyphs)
            pane->AppendBlock(glyphLine + kTwoBreaks, g_ExportSymbolFont, kTitleTwips, PFA_CENTER);
        pane->AppendBlock(glyphs ? dao.m_Text : kBreak + dao.m_Text, g_ExportTextFont, kTextTwips, PFA_LEFT);
    };

    for (int b = 0; b < kBodyCount; ++b) {
        const CKVPlanet* body = bodies->GetAt(b);
        if (!body || !body->IsVisible())
            continue;
        const int key = g_BodyTextKeys[b];
        if ((options & kBodyMeaning) && dao.FindFirst(MakeTextIdFilter(key, 0, 0)))
            writeBodyText(BodyGlyph(*body));
        if ((options & kBodyInSign) && dao.FindFirst(MakeTextIdFilter(key, g_SignTextKeys[body->m_Sign % 12], 0)))
            writeBodyText(PositionGlyphs(*calc, *body));
        if ((options & kBodyInHouse) && houses) {
            const int house = houses->GetAt(body->m_House).m_Index;
            if (dao.FindFirst(MakeTextIdFilter(key, g_HouseTextKeys[house % 12], 0))) {
                pane->AppendBlock(kTwoBreaks + dao.m_Titel + kTwoBreaks, g_ExportTextFont, kTitleTwips, PFA_CENTER);
                pane->AppendBlock(dao.m_Text, g_ExportTextFont, kTextTwips, PFA_LEFT);
            }
        }
        if (!(options & kAspects) || !aspects)
            continue;
        for (int j = 0; j < kBodyCount; ++j) {
            const CKVAspect* aspect = aspects->GetAt(b, j);
            if (!aspect || aspect->GetType() == kNoAspect || !aspect->IsActive())
                continue;
            const CKVPlanet* partner = bodies->GetAt(j);
            if (!partner)
                continue;
            if (!dao.FindFirst(MakeTextIdFilter(key, g_AspectTextKeys[aspect->GetType()], g_BodyTextKeys[j])))
                continue;
            writeBodyText(AspectGlyphs(*calc, *body, aspect->GetSymbolChar(), *partner));
        }
    }
    dao.Close();
}
