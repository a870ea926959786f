// The text part of a printout: the interpretation texts gathered from the text database, laid out
// on pages with their titles kept with what follows, and the contents.
#include "print/Print.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/Globals.h"
#include "model/KVAspect.h"
#include "model/KVAspectLayout.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Services.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "print/MulDiv.h"
#include "print/PrintConstants.h"
#include "print/PrintDocument.h"
#include "print/PrintObject.h"
#include "texts/ExportParts.h"

#include <algorithm>

using namespace print;

namespace {
// Each marker stands as a line of its own in m_lines and tells PrintTextPages which font and
// placement the lines after it take. A title's lines run up to the next line that begins with '<'.
const QString kTitle = QStringLiteral("<TITLE>");
const QString kText = QStringLiteral("<TEXT>");
const QString kSign = QStringLiteral("<SIGN>");
const QString kSubtitle = QStringLiteral("<SUBTITLE>");
const QString kEnter = QStringLiteral("<ENTER>");
const QString kPageBreak = QStringLiteral("<PAGEBREAK>");

enum class FontKind { Title, Text, Symbol };
struct TextType {
    const QString* markup;
    FontKind font;
    bool enterAfter;
};
// Indexed by AddText's type minus 1. Types 1 and 4 are both titles, but only 1 leaves a blank
// after it; 3 and 6, and 7 and 5, differ in the same way.
const TextType kTextTypes[7] = {
    {&kTitle, FontKind::Title, true},     {&kText, FontKind::Text, true},      {&kSign, FontKind::Symbol, true},
    {&kTitle, FontKind::Title, false},    {&kSubtitle, FontKind::Text, false}, {&kSign, FontKind::Symbol, false},
    {&kSubtitle, FontKind::Text, true},
};

// Stored texts may break lines with LF or CR alone; the flow reads CR LF pairs only.
QString WithCrLf(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += QStringLiteral("\r\n");
            // The LF of an existing pair is skipped, so CR LF stays one break, while CR CR or LF
            // LF becomes two.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

// Sections whose texts come from the chart kind's table.
constexpr uint32_t kObjectSections =
    kOptPlanetMeanings | kOptPlanetsInSigns | kOptPlanetsInHouses | kOptAspects | kOptCuspInSign | kOptHouses;
} // namespace

// Both heights come from the printer font and are then scaled by the zoom percentage: the title
// gets 240/60, four times the height, and the text 24/10. With a height of -10 and a zoom of 50
// the title is -20 and the text -12. AddText, PrintTextPages and PrintContents all build their
// fonts here, so lines are wrapped at the size they are printed in.
void CPrint::CreateTextFonts(TextFonts& fonts) const
{
    const int z = ZoomOf(m_nOptions);
    LOGFONT lf = m_lfPrinter;
    lf.lfHeight = MulDiv(MulDiv(m_lfPrinter.lfHeight, 240, 60), z, 100);
    fonts.title.DeleteObject();
    fonts.title.CreateFontIndirect(&lf);
    lf.lfHeight = MulDiv(MulDiv(m_lfPrinter.lfHeight, 24, 10), z, 100);
    fonts.text.DeleteObject();
    fonts.text.CreateFontIndirect(&lf);
    CreateSymbolFont(fonts.symbol);
}

// Turns one text into lines of m_lines: the marker of its type, the text wrapped to the frame
// width, and a blank for the types that ask for one. Nothing is drawn yet; PrintTextPages does
// that. A type outside 1 to 7, or a missing DC, adds nothing.
void CPrint::AddText(int type, const QString& text)
{
    if (type < 1 || type > 7 || !m_pDC)
        return;
    const TextType& kind = kTextTypes[type - 1];
    TextFonts fonts;
    CreateTextFonts(fonts);
    CFont* font = kind.font == FontKind::Title ? &fonts.title : kind.font == FontKind::Text ? &fonts.text : &fonts.symbol;
    // Measured in the page units the lines are drawn in.
    const int savedMode = m_pDC->SetMapMode(MM_LOMETRIC);
    // The fonts are local to this call, so the old font has to be selected again before they are
    // destroyed. The map mode is restored along with it.
    CFont* oldFont = m_pDC->SelectObject(font);
    m_lines << *kind.markup;

    // The added pair ends the last paragraph, so the loop needs no separate step for the last
    // word. "ab cd" becomes "ab cd" CR LF: the blank passes "ab " to fit, the CR passes "cd", and
    // the line is stored.
    const QString s = WithCrLf(text) + QStringLiteral("\r\n");
    const qsizetype n = s.size();
    const int limit = m_rcFrame.right - m_rcFrame.left;
    QString line;
    // Adds a word to the line, storing the line first if the word would take it past the frame.
    // The word carries its trailing blank, which counts in the width. A word wider than the frame
    // is not split.
    const auto fit = [&](const QString& word) {
        if (m_pDC->GetTextExtent(line + word).cx > limit) {
            m_lines << line;
            line.clear();
        }
        line += word;
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == u' ') {
            fit(s.mid(start, i - start + 1));
            start = i + 1;
        } else if (c == u'\r') {
            // After a blank line start already lies beyond the second CR, so i is below start
            // there; the test keeps a negative length from reaching mid().
            fit(i > start ? s.mid(start, i - start) : QString());
            m_lines << line;
            if (i + 3 >= n)
                continue;   // the end of the text
            if (s[i + 2] == u'\r') {
                // A blank line: the paragraph ends with a line's space.
                m_lines << kEnter;
                // Past both pairs: with "a", two CR LF pairs and "b", the CR at 1 moves start to
                // 5, where "b" is.
                start = i + 4;
            } else {
                start = i + 2;
            }
            line.clear();
        }
    }
    if (kind.enterAfter)
        m_lines << kEnter;
    if (oldFont)
        m_pDC->SelectObject(oldFont);
    m_pDC->SetMapMode(savedMode);
}

// The number drawn is the page count plus one. PrintTextPages writes the same expression into the
// contents, so the two must be changed together.
void CPrint::BeginTextPage()
{
    NewPage();
    DrawPageNumber(m_pPages->GetPageCount() + 1);
    m_pDC->SetTextColor(0);
    m_pDC->SetBkMode(TRANSPARENT);
}

// Nothing is closed when there is no DC or when the current DC is m_pSink.
void CPrint::EndTextPage()
{
    if (m_pDC && m_pDC != m_pSink.get())
        m_pPages->EndPage(-1);
}

// Lays the lines AddText gathered out on pages and fills m_contents on the way. Markers change the
// state (font, placement, reserve); other lines are drawn with the state as it stands.
void CPrint::PrintTextPages()
{
    TextFonts fonts;
    CreateTextFonts(fonts);
    BeginTextPage();
    CFont* current = &fonts.title;
    CFont* oldFont = m_pDC->SelectObject(current);
    const int L = m_rcFrame.left;
    const int R = m_rcFrame.right;
    const int T = m_rcFrame.top;
    // Heights are offsets from the top of the frame and grow downwards as negative numbers. A
    // frame from -100 to -2700 gives -2600, and a line of 40 at y = -2580 would reach -2620, so it
    // goes to the next page.
    const int bottom = m_rcFrame.bottom - T;
    enum class Placement { Left, Centred, Title } placement = Placement::Left;
    int y = 0;
    int reserve = 0;
    bool logTitle = true;
    QString titleText;
    const auto select = [&](CFont* font) {
        current = font;
        m_pDC->SelectObject(font);
    };
    // The font is put back in the DC of the finished page and selected again after BeginTextPage,
    // so that oldFont belongs to the DC now in use. The current font carries over, because a page
    // may end in the middle of a text.
    const auto nextPage = [&] {
        if (oldFont)
            m_pDC->SelectObject(oldFont);
        BeginTextPage();
        oldFont = m_pDC->SelectObject(current);
        y = 0;
    };
    for (qsizetype k = 0; k < m_lines.size(); ++k) {
        const QString& line = m_lines[k];
        // Markers are measured too: a blank takes the height of its own marker in the font
        // selected at that moment, so it is larger after a title than after a text.
        const CSize extent = m_pDC->GetTextExtent(line);
        if (line == kEnter) {
            // No space at the top of a page.
            if (y != 0)
                y -= extent.cy;
        } else if (line == kTitle) {
            select(&fonts.title);
            // Measured after the title font is selected; extent above still belongs to the
            // previous font.
            const int lineHeight = m_pDC->GetTextExtent(kTitle).cy;
            placement = Placement::Title;
            QStringList parts;
            // AddText may have wrapped the title over several lines; they are joined again so that
            // the contents list it as one entry.
            for (qsizetype j = k + 1; j < m_lines.size() && !m_lines[j].startsWith(u'<'); ++j)
                parts << m_lines[j];
            titleText = parts.join(u' ');
            // A title only starts where it and three more title lines fit.
            reserve = (int(parts.size()) + 3) * lineHeight;
            logTitle = true;
        } else if (line == kSign) {
            select(&fonts.symbol);
            placement = Placement::Centred;
            reserve = 0;
        } else if (line == kSubtitle) {
            select(&fonts.text);
            placement = Placement::Centred;
            reserve = 0;
        } else if (line == kText) {
            select(&fonts.text);
            placement = Placement::Left;
            reserve = 0;
        } else if (line == kPageBreak) {
            // AddText writes no such marker, as no entry of kTextTypes uses it.
            nextPage();
        } else {
            // A title of two lines of 60 starts with a reserve of 300, so its first line asks for
            // 360 units. The second line stands 60 lower with a reserve of 240, which comes to the
            // same limit, so a title that was started is not split.
            if (y - extent.cy - reserve < bottom)
                nextPage();
            const int x = placement == Placement::Left ? L : L + (R - L) / 2 - extent.cx / 2;
            if (placement == Placement::Title && logTitle) {
                // Stored as a pair, title and page number, which PrintContents reads two at a
                // time. It comes after the page test, so the number is that of the page the title
                // really lands on; later lines of the same title add nothing.
                m_contents << titleText << QString::number(m_pPages->GetPageCount() + 1);
                logTitle = false;
            }
            m_pDC->TextOut(x, T + y, line);
            y -= extent.cy;
            // The reserve counted this line: a title that began on a page ends there.
            if (placement == Placement::Title)
                reserve = std::max(0, reserve - extent.cy);
        }
    }
    if (oldFont)
        m_pDC->SelectObject(oldFont);
    EndTextPage();
}

// Lists the pairs in m_contents, titles on the left and page numbers on the right. PrintTextPages
// has to run first, since it fills them.
void CPrint::PrintContents()
{
    TextFonts fonts;
    CreateTextFonts(fonts);
    BeginTextPage();
    const int L = m_rcFrame.left;
    const int R = m_rcFrame.right;
    const int T = m_rcFrame.top;
    const int bottom = m_rcFrame.bottom - T;
    CFont* oldFont = m_pDC->SelectObject(&fonts.title);
    const QString heading = LoadStringPart(IDS_CONTENTS, 0);
    const CSize headingExtent = m_pDC->GetTextExtent(heading);
    m_pDC->TextOut(L + (R - L) / 2 - headingExtent.cx / 2, T, heading);
    int y = -headingExtent.cy;
    m_pDC->SelectObject(&fonts.text);
    int line = 0;
    // The tallest title sets the height for all rows, so one row height serves for counting and
    // for drawing.
    for (qsizetype k = 0; k + 1 < m_contents.size(); k += 2)
        line = std::max(line, int(m_pDC->GetTextExtent(m_contents[k]).cy));
    // Rows a page holds from `top` down, a row every `step`; the pages the listing takes.
    const auto rowsFrom = [&](int top, int step) {
        // The first row needs its full height and each further one only a step. With 1000 units
        // free and a line of 40, a step of 40 gives 960 / 40 + 1 = 25 rows, and a step of 38 gives
        // 26.
        return top - bottom < line ? 0 : (top - bottom - line) / step + 1;
    };
    const int rows = int(m_contents.size() / 2);
    const auto pagesFor = [&](int step) {
        // The first page starts below the heading at y, the following ones at 0. At least one row
        // a page is assumed, or the loop below would not end.
        const int next = std::max(1, rowsFrom(0, step));
        int pages = 1;
        for (int left = rows - rowsFrom(y, step); left > 0; left -= next)
            ++pages;
        return pages;
    };
    // The listing's last row or two do not get a page of their own: the lines close up a little.
    int step = line;
    if (const int pages = pagesFor(line); pages > 1) {
        // Rows left for the last page after the first page and the full ones between. With 1000
        // units, a heading of 60 and lines of 40, the first page holds 23 rows, so 24 rows leave 1
        // for the second.
        const int last = rows - rowsFrom(y, line) - (pages - 2) * std::max(1, rowsFrom(0, line));
        const int closest = MulDiv(line, kSmallestContentsLinePercent, 100);
        for (int s = line - 1; last <= kContentsStrayRows && s >= closest; --s) {
            // The widest step that saves a page is taken. In that example 39 already does: 900 /
            // 39 + 1 = 24 rows fit on the first page. If no step down to the smallest saves one,
            // the rows keep their full height.
            if (pagesFor(s) < pages) {
                step = s;
                break;
            }
        }
    }
    for (qsizetype k = 0; k + 1 < m_contents.size(); k += 2) {
        // The same condition as in rowsFrom, with the full line height and not the step, so the
        // pages come out as pagesFor counted them.
        if (y - line < bottom) {
            if (oldFont)
                m_pDC->SelectObject(oldFont);
            BeginTextPage();
            oldFont = m_pDC->SelectObject(&fonts.text);
            y = 0;
        }
        m_pDC->SetTextColor(0);
        m_pDC->TextOut(L, T + y, m_contents[k]);
        // With TA_RIGHT the x given is the right edge of the number. The old alignment is restored
        // at once, because the next title is drawn from the left.
        const unsigned align = m_pDC->SetTextAlign(TA_RIGHT);
        m_pDC->TextOut(R, T + y, m_contents[k + 1]);
        m_pDC->SetTextAlign(align);
        y -= step;
    }
    if (oldFont)
        m_pDC->SelectObject(oldFont);
    EndTextPage();
}

// Gives a reader for one text kind and chart kind, or null without a document. The databases in
// m_pTexts are created on the first call and shared by the later ones until PrintTexts drops them.
std::unique_ptr<CDao> CPrint::OpenTexts(int textKind, int chartKind)
{
    if (!m_pDoc)
        return nullptr;
    if (!m_pTexts)
        m_pTexts = std::make_unique<CFactorTexts>(m_pDoc->GetFactorTextDatabases());
    auto texts = std::make_unique<CDao>(*m_pTexts);
    texts->SetTextKind(textKind);
    texts->SetChartKind(chartKind);
    return texts;
}

// A null reader counts as not found, so callers can pass on what OpenTexts returned. On success
// the reader holds the record that AddFoundText then takes its title and body from, so the two
// calls belong together.
bool CPrint::FindText(CDao* texts, const QString& textId)
{
    // A record without a body is no text.
    return texts && texts->FindText(textId) && !texts->GetText().isEmpty();
}

void CPrint::AddFoundText(const CDao& texts, const QString& glyphs)
{
    if (glyphs.isEmpty()) {
        AddText(1, texts.GetTitel());
    } else {
        // With glyphs the title takes the type without a blank and the glyph line the one with it,
        // so the glyphs stand directly under their title.
        AddText(4, texts.GetTitel());
        AddText(3, glyphs);
    }
    AddText(2, texts.GetText());
}

// Gathers the chosen sections in the order they are printed, prologue first and epilogue last.
void CPrint::PrintTexts()
{
    m_pTexts.reset();
    Progress().SetRange(0, kTextProgressSteps);
    if (m_nOptions & kOptPrologue)
        PrintIntroduction();
    PrintObjectSections();
    if (m_nOptions & kOptEpilogue)
        PrintClosing();
    Progress().SetRange(0, 0);
    Progress().SetPos(0);
    // Asked only after all sections, when every database they needed has been tried. If no section
    // opened the texts, m_pTexts is still null and no message appears.
    const QString unreadable = m_pTexts ? m_pTexts->Unreadable() : QString();
    if (!unreadable.isEmpty()) {
        // The pages are printed all the same, with what the other databases gave.
        AfxMessageBox((m_pTexts->AnyText()
                           ? QStringLiteral("No se pueden leer todos los textos de interpretación; se imprime con los "
                                            "de las demás bases de datos.\n%1")
                           : QStringLiteral("No se pueden leer los textos de interpretación; se imprime sin ellos.\n%1"))
                          .arg(unreadable),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    m_pTexts.reset();
}

void CPrint::PrintIntroduction()
{
    std::unique_ptr<CDao> texts = OpenTexts(m_nTextKind);
    if (FindText(texts.get(), MakeTextId(kPrologueNumber, 0, 0)))
        AddFoundText(*texts);
    // Steps whether or not a text was found, so the progress does not depend on the contents of
    // the databases.
    Progress().Step();
}

void CPrint::PrintClosing()
{
    std::unique_ptr<CDao> texts = OpenTexts(m_nTextKind);
    if (FindText(texts.get(), MakeTextId(kEpilogueNumber, 0, 0)))
        AddFoundText(*texts);
    Progress().Step();
}

// The house and cusp sections come first, then for each visible body all its own sections
// together. The reader may be null here; the methods called cope with that, and PrintObjectTexts
// still moves the progress.
void CPrint::PrintObjectSections()
{
    CKVObjects* model = GetObjects();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    if (!calc)
        return;
    std::unique_ptr<CDao> texts;
    // Without a section of the chart's table the database is not even opened.
    if (m_nOptions & kObjectSections)
        texts = OpenTexts(m_nTextKind, model->GetChartKind());
    if (model->GetChartKind() == kVocationalChartKind)
        PrintSelectedSignAndHouseTexts(texts.get());
    else
        PrintSignAndHouseTexts(texts.get());
    for (int body = 0; body < kBodyCount; ++body) {
        CKVPlanet* planet = calc->GetPlanet(body);
        if (planet && planet->IsVisible())
            PrintObjectTexts(texts.get(), body);
    }
}

void CPrint::PrintSignAndHouseTexts(CDao* texts)
{
    AddHouseTexts(texts, false);
}

void CPrint::PrintSelectedSignAndHouseTexts(CDao* texts)
{
    AddHouseTexts(texts, true);
}

// All house meanings come first, then all cusp texts. With selectedOnly, houses whose entry in
// g_VocationOptions is 0 are left out of both.
void CPrint::AddHouseTexts(CDao* texts, bool selectedOnly)
{
    CKVObjects* model = GetObjects();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    CKVHouses* houses = calc ? calc->GetHouses() : nullptr;
    const auto wanted = [&](int house) { return !selectedOnly || g_VocationOptions[std::size_t(house)] != 0; };
    if (m_nOptions & kOptHouses) {
        for (int house = 0; house < kHouseCount; ++house)
            if (wanted(house) && FindText(texts, exportparts::HouseTextId(house)))
                AddFoundText(*texts);
    }
    if ((m_nOptions & kOptCuspInSign) && houses) {
        for (int house = 0; house < kHouseCount; ++house)
            if (wanted(house) && FindText(texts, exportparts::CuspTextId(house, houses->GetAt(house).m_Sign)))
                AddFoundText(*texts);
    }
}

// Fills one list per body from the aspect table, with i as the body and j as the partner. Aspects
// whose type is switched off in the layout, or whose pair value there is not zero, are left out.
// Visibility is not looked at here; PrintObjectTexts does that.
void CPrint::BuildAspectLists()
{
    for (std::vector<AspInfo>& list : m_aspInfo)
        list.clear();
    CKVObjects* model = GetObjects();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    CKVAspects* aspects = calc ? calc->GetAspects() : nullptr;
    CKVAspectLayout* layout = calc ? calc->GetAspectLayout() : nullptr;
    if (!aspects || !layout)
        return;
    const int kind = model->GetChartKind();
    for (int i = 0; i < kBodyCount; ++i) {
        for (int j = 0; j < kBodyCount; ++j) {
            const CKVAspect* aspect = aspects->GetAt(j, i);
            const int type = aspect ? aspect->GetType() : kNoAspect;
            if (type == kNoAspect || !layout->GetSwitch(type) || layout->GetPairValue(i, j))
                continue;
            if (kind == kSynastryChartKind) {
                if (!aspect->IsActive() || !aspect->m_BodyA || !aspect->m_BodyB)
                    continue;
                // For synastry the list is chosen by the aspect's own first body and not by i. The
                // flag of the second chart is removed because the index is used for m_aspInfo and
                // for the key tables.
                const int first = aspect->m_BodyA->m_Index & ~kSecondChartFlag;
                m_aspInfo[std::size_t(first)].push_back({first, type, aspect->m_BodyB->m_Index & ~kSecondChartFlag});
                continue;
            }
            // The one-chart kinds list each aspect once, under the lower index.
            if (kind <= kLastOneChartKind && i >= j)
                continue;
            m_aspInfo[std::size_t(i)].push_back({i, type, j});
        }
    }
}

void CPrint::PrintBodyHouseTexts(CDao* texts, int body)
{
    CKVObjects* model = GetObjects();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    if (!calc)
        return;
    const int kind = model->GetChartKind();
    CKVPlanet* planet = kind > kSynastryChartKind ? calc->GetPlanet2(body) : calc->GetPlanet(body);
    if (!planet || !planet->IsVisible())
        return;
    // The houses of the other chart for synastry and the forecast kinds, else its own.
    const int mode = kind == kSynastryChartKind ? 1 : (kind >= 6 && kind <= 11) ? 2 : 0;
    // Modes 1 and 2 both read m_OtherHouse, and 0 reads m_House. The clamp keeps the index inside
    // g_HouseTextKeys.
    const int house = std::clamp(mode ? planet->m_OtherHouse : planet->m_House, 0, kHouseCount - 1);
    if (FindText(texts, MakeTextId(g_BodyTextKeys[body & ~kSecondChartFlag], g_HouseTextKeys[house], 0)))
        AddFoundText(*texts);
}

// Adds the texts of one body: meaning, sign, house, then aspects. Both ways out step the progress,
// so each call counts once even without a reader.
void CPrint::PrintObjectTexts(CDao* texts, int body)
{
    CKVObjects* model = GetObjects();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    if (!texts || !calc) {
        Progress().Step();
        return;
    }
    const int kind = model->GetChartKind();
    // Kinds of a moving chart read the texts of the second chart's bodies.
    const bool second = kind > kSynastryChartKind;
    CKVPlanet* planet = second ? calc->GetPlanet2(body) : calc->GetPlanet(body);
    const bool shown = planet && planet->IsVisible();
    const int b = body & ~kSecondChartFlag;
    const int n = g_BodyTextKeys[b];
    // Only the low six bits are taken as the sign, then limited to the twelve entries: 0x43 gives
    // 3, and 0x3F gives 11.
    const auto sign = [](const CKVPlanet& p) { return std::clamp(p.m_Sign & 0x3F, 0, 11); };

    if ((m_nOptions & kOptPlanetMeanings) && shown && FindText(texts, MakeTextId(n, 0, 0)))
        AddFoundText(*texts, exportparts::BodyGlyph(*planet));
    if ((m_nOptions & kOptPlanetsInSigns) && shown &&
        FindText(texts, MakeTextId(n, g_SignTextKeys[sign(*planet)], 0)))
        AddFoundText(*texts, exportparts::PositionGlyphs(*calc, *planet));
    if (m_nOptions & kOptPlanetsInHouses)
        PrintBodyHouseTexts(texts, body);
    if (m_nOptions & kOptAspects) {
        // The lists of all bodies are rebuilt on each call, so this method does not rely on an
        // earlier one having filled them.
        BuildAspectLists();
        for (const AspInfo& entry : m_aspInfo[std::size_t(b)]) {
            m_curAspInfo = entry;
            // The order matters: this body's key, the aspect's, then the partner's.
            if (!FindText(texts, MakeTextId(n, g_AspectTextKeys[entry.type], g_BodyTextKeys[entry.partner])))
                continue;
            CKVPlanet* first = kind > kSynastryChartKind ? calc->GetPlanet2(entry.body) : calc->GetPlanet(entry.body);
            // Synastry takes the partner from the second chart and the body from the first; kinds
            // above it do the reverse; kinds below take both from the first.
            CKVPlanet* partner = kind < kSynastryChartKind ? calc->GetPlanet(entry.partner)
                                 : kind == kSynastryChartKind ? calc->GetPlanet2(entry.partner)
                                                              : calc->GetPlanet(entry.partner);
            if (!first || !partner || !first->IsVisible() || !partner->IsVisible())
                continue;
            CKVAspectLayout* layout = calc->GetAspectLayout();
            const uint8_t glyph = layout ? layout->GetSymbolChar(entry.type) : 0;
            AddFoundText(*texts, exportparts::AspectGlyphs(*calc, *first, glyph, *partner));
        }
    }
    Progress().Step();
}
