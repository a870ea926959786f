/*
 * Writes a chart's texts into the view's rich text pane, section by section, as the option bits
 * ask. Export sets the order: cover, chart data, prologue, house texts, body part, epilogue;
 * recipe hooks can replace the cover, the data tables, the whole body part or single sections of
 * it. The sections share one CFactorTexts, which Export questions at the end about databases it
 * could not read. If no usable text came, a message is shown and ToggleChartKind is called instead
 * of showing the pane.
 */
#include "texts/ExportFrame.h"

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

CExportFrame::CExportFrame(IExportView* view, ExportRecipe recipe) : m_pView(view), m_Recipe(std::move(recipe)) {}

CExportFrame::~CExportFrame() = default;

CRichView* CExportFrame::Pane() const
{
    return m_pView->GetRichView();
}

CKVObjects* CExportFrame::Model() const
{
    return m_pView->GetExportDocument()->GetObjects();
}

CKVCalc* CExportFrame::Calc() const
{
    return Model()->GetCalc();
}

CFactorTexts& CExportFrame::Texts()
{
    // Built on first use and then kept, so the sections share one set of databases and one record
    // of the unreadable ones.
    if (!m_pTexts)
        m_pTexts = std::make_unique<CFactorTexts>(m_pView->GetExportDocument()->GetFactorTextDatabases());
    return *m_pTexts;
}

uint32_t CExportFrame::Options()
{
    return g_PrintOptions[0] & 0xFFFF;
}

bool CExportFrame::Glyphs() const
{
    return (Options() & kGlyphs) != 0;
}

QString CExportFrame::Part(int stringId)
{
    return CIO().LoadStringPart(stringId, 0);
}

void CExportFrame::Export()
{
    CRichView* pane = Pane();
    // Redraw stays off while blocks are appended, so the pane does not repaint for each of them.
    pane->SetRedraw(false);
    const uint32_t options = Options();
    if (options & kCover)
        WriteCover();
    if (options & kChartData) {
        if (m_Recipe.chartData) {
            m_Recipe.chartData(*this);
        } else {
            CExportObjects tables(m_pView);
            tables.WriteChartData();
        }
    }
    CExportObjects objects(m_pView);
    if (options & kPrologue)
        WriteDbSection(kPrologueId);
    objects.WriteHouseTexts(Texts(), m_Recipe.textKind);
    if (m_Recipe.body)
        m_Recipe.body(*this);
    else
        WriteBody();
    if (options & kEpilogue)
        WriteDbSection(kEpilogueId);

    const QString unreadable = m_pTexts ? m_pTexts->Unreadable() : QString();
    // Tested before the pane's length, so a cover or data table already written does not save the
    // pane when a database failed and none gave a text.
    if (!unreadable.isEmpty() && !m_pTexts->AnyText()) {
        // No database gave a text: a pane without the texts is not kept.
        AfxMessageBox(QStringLiteral("No se pudo leer la base de datos de textos %1.").arg(unreadable),
                      MB_OK | MB_ICONEXCLAMATION);
        m_pView->GetExportDocument()->ToggleChartKind();
        return;
    }
    // The length covers the whole pane: a cover or a table is enough to pass this test even if no
    // text was found.
    if (pane->GetTextLength() == 0) {
        AfxMessageBox(IDS_NO_TEXT, MB_OK);
        m_pView->GetExportDocument()->ToggleChartKind();
        return;
    }
    if (!unreadable.isEmpty())
        AfxMessageBox(QStringLiteral("No se pudo leer la base de datos de textos %1; los textos son los de las "
                                     "demás bases de datos.")
                          .arg(unreadable),
                      MB_OK | MB_ICONEXCLAMATION);
    // The reader starts at the cover, not at the last text written.
    pane->SetSel(0, 0);
    pane->SetRedraw(true);
    pane->ScrollCaret();
    // Asks for a repaint of what was appended while redraw was off.
    pane->Invalidate();
}

QString CExportFrame::PersonLines(const CKVPersonInfo& person, const COleDateTime* date) const
{
    const CKVTimePlace& birth = person.GetBirthTimePlace();
    const COleDateTime moment = birth.GetDateTime();
    QString name = CIO::NameFirstLast(person.GetName());
    if (const qsizetype comma = name.indexOf(u','); comma >= 0)
        name[comma] = u' ';
    const COleDateTime day = DayOfMoment(date ? *date : moment);
    // Taken from the birth moment even when another date is given, and so is the place.
    const COleDateTime time = TimeOfMoment(moment);
    return name + kBreak + Part(IDS_COVER_GAP_1) + kBreak + day.Format() + kBreak + Part(IDS_COVER_GAP_2) + kBreak +
           birth.GetPlaceName() + kBreak + Part(IDS_COVER_GAP_3) + kBreak + time.Format() + kBreak;
}

QString CExportFrame::NatalCover() const
{
    return Part(m_Recipe.coverTitle) + kBreak + Part(IDS_FOR) + kBreak + PersonLines(*Model()->GetPersonInfo()) +
           kBreak;
}

void CExportFrame::WriteCover()
{
    CRichView* pane = Pane();
    const QString cover = m_Recipe.cover ? m_Recipe.cover(*this) : NatalCover();
    // The closing 0 is where formatting starts, here the very beginning of the pane.
    pane->AppendBlock(cover, g_ExportTextFont, m_Recipe.coverTwips, PFA_CENTER, 0);
    if (!Glyphs())
        return;
    QString glyphs;
    if (m_Recipe.coverGlyphs) {
        glyphs = m_Recipe.coverGlyphs(*this);
    } else {
        CKVCalc* calc = Calc();
        // A missing planet list or an empty first place leaves glyphs empty, and the block is then
        // left out, just as when the hook returns nothing.
        if (const CKVPlanet* sun = calc->GetPlanets() ? calc->GetPlanets()->GetAt(0) : nullptr)
            glyphs = SignGlyph(*calc, sun->m_Sign);
    }
    if (!glyphs.isEmpty())
        pane->AppendBlock(glyphs + kTwoBreaks, g_ExportSymbolFont, kCoverGlyphTwips, PFA_CENTER);
}

void CExportFrame::WriteTitledText(const CDao& dao, int titleTwips, const QString& titleEnd)
{
    CRichView* pane = Pane();
    // Must be read before the append: with 500 characters in the pane, formatting starts at 500
    // plus kTitleFormatSkip, inside the new block and past its leading breaks.
    const long start = pane->GetTextLength();
    pane->AppendBlock(kTwoBreaks + dao.m_Titel + titleEnd, g_ExportTextFont, titleTwips, PFA_CENTER,
                      start + kTitleFormatSkip);
    pane->AppendBlock(dao.m_Text, g_ExportTextFont, kTextTwips, PFA_LEFT);
}

void CExportFrame::WriteDbSection(int number)
{
    CDao dao(Texts());
    dao.SetTextKind(m_Recipe.textKind);
    // FindText leaves the title and text in dao, where WriteTitledText reads them; when nothing is
    // found the section is silently left out.
    if (dao.FindText(MakeTextId(number, 0, 0)))
        WriteTitledText(dao, m_Recipe.titleTwips, m_Recipe.dbTitleEnd);
}

void CExportFrame::WriteBodyText(const CDao& dao, const QString& glyphBlock)
{
    CRichView* pane = Pane();
    const bool glyphs = Glyphs();
    const long start = pane->GetTextLength();
    pane->AppendBlock(kTwoBreaks + dao.m_Titel + kBreak, g_ExportTextFont, m_Recipe.titleTwips, PFA_CENTER,
                      start + kTitleFormatSkip);
    if (glyphs)
        pane->AppendBlock(glyphBlock, g_ExportSymbolFont, kTitleTwips, PFA_CENTER);
    // With glyphs on, the breaks at the end of glyphBlock part the title from the text, so the
    // extra break is added only with glyphs off.
    const bool lower = !glyphs && m_Recipe.breakBeforeText;
    pane->AppendBlock(lower ? kBreak + dao.m_Text : dao.m_Text, g_ExportTextFont, kTextTwips, PFA_LEFT);
}

// Goes through the visible bodies and writes for each its meaning, sign, house and aspects, as far
// as the options ask. One dao serves all searches, so a text found is written before the next
// search. Missing bodies in either chart's list end the method, while missing houses or aspects
// just drop their section.
void CExportFrame::WriteBody()
{
    CKVCalc* calc = Calc();
    CKVPlanets* bodies = calc->GetPlanets();
    CKVPlanets* others = calc->GetPlanets2();
    CKVHouses* houses = calc->GetHouses();
    CKVAspects* aspects = calc->GetAspects();
    if (!bodies || !others)
        return;
    CDao dao(Texts());
    dao.SetTextKind(m_Recipe.textKind);
    const uint32_t options = Options();
    const ExportHouseRule rule = m_Recipe.houseRule;

    for (int b = 0; b < kBodyCount; ++b) {
        const CKVPlanet* body = bodies->GetAt(b);
        // Visibility is asked of the chart-1 body even under the Moving rule, where another
        // chart's body gives the sign and house.
        if (!body || !body->IsVisible())
            continue;
        // The moving chart's body of the same index stands in its sign and in a natal house.
        const CKVPlanet* placed = rule == ExportHouseRule::Moving ? others->GetAt(b) : body;
        if (!placed)
            continue;
        const int key = g_BodyTextKeys[b];
        if ((options & kBodyMeaning) && dao.FindText(MakeTextId(key, 0, 0)))
            WriteBodyText(dao, BodyGlyph(*body) + kTwoBreaks);
        if ((options & kBodyInSign) && dao.FindText(MakeTextId(key, g_SignTextKeys[placed->m_Sign % 12], 0)))
            WriteBodyText(dao, PositionGlyphs(*calc, *placed) + kTwoBreaks);
        // The hook runs inside this condition and writes its own texts: true means the house
        // section is done, false lets the ordinary one follow. It is not called when the option is
        // off or there are no houses.
        if ((options & kBodyInHouse) && houses && !(m_Recipe.houseSection && m_Recipe.houseSection(*this, dao, b))) {
            // Partner and Moving both read m_OtherHouse; they differ in the body it is read from,
            // chosen above as placed.
            const int h = rule == ExportHouseRule::Own ? placed->m_House : placed->m_OtherHouse;
            // The text goes by the house's m_Index, not by its place h in the list; the remainder
            // below turns an index of 12 into 0.
            const int house = houses->GetAt(h).m_Index;
            if (dao.FindText(MakeTextId(key, g_HouseTextKeys[house % 12], 0)))
                WriteTitledText(dao, m_Recipe.titleTwips, kTwoBreaks);
        }
        if (!(options & kAspects))
            continue;
        if (m_Recipe.aspects) {
            m_Recipe.aspects(*this, dao, b);
            continue;
        }
        // Null aspects end the loop before its first turn.
        for (int j = 0; aspects && j < kBodyCount; ++j) {
            const CKVAspect* aspect = aspects->GetAt(b, j);
            if (!aspect || aspect->GetType() == kNoAspect || !aspect->IsActive())
                continue;
            const CKVPlanet* partner = others->GetAt(j);
            if (!partner)
                continue;
            // The type may index the table only because kNoAspect was ruled out above.
            const int typeKey = g_AspectTextKeys[aspect->GetType()];
            // With b = 0 and j = 3, BodyFirst asks for body 0, aspect, body 3, and MovingFirst for
            // body 3, aspect, body 0. The glyph line names b first in both cases.
            const QString textId = m_Recipe.aspectOrder == ExportAspectOrder::BodyFirst
                                       ? MakeTextId(key, typeKey, g_BodyTextKeys[j])
                                       : MakeTextId(g_BodyTextKeys[j], typeKey, key);
            if (dao.FindText(textId))
                WriteBodyText(dao, AspectGlyphs(*calc, *body, aspect->GetSymbolChar(), *partner) + kTwoBreaks);
        }
    }
}
