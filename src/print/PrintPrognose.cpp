/*
 * Prints a forecast over a period: cover, chart page, the dated tables of house stays, sign stays
 * and aspects, and the texts for the moving bodies. DrawDataSheetPage builds the three lists and
 * runs the tables in turn; each describes its shape and cell writer in a PeriodTable, and
 * DrawPeriodTable lays out one page of it. The row and done arguments carry the position between
 * pages. PrintObjectTexts reads the same lists and builds one only if it is empty, so an order
 * already chosen holds for the texts as well.
 */
#include "print/PrintPrognose.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/IO.h"
#include "model/KVAspectLayout.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVPrognose.h"
#include "model/KVTimePlace.h"
#include "model/KVZodiakLayout.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/Services.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "print/AdvancedGridCtrl.h"
#include "print/PrintConstants.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace print;

namespace {
const QString kSymbolFace = QStringLiteral("Sigilla99");
constexpr uint32_t kCentredWithLines = 7700;

QString FirstLetter(int id)
{
    return LoadStringPart(id, 0).left(1);
}

QString TurnedName(CKVObjects* model)
{
    return model ? CIO::NameFirstLast(model->GetPersonInfo()->GetName()) : QString();
}

QString WholeDay(const COleDateTime& moment)
{
    // Dropping the time of day first makes the standard form print the date alone.
    return DayOfMoment(moment).Format(0);
}

bool AtMidnight(const COleDateTime& moment)
{
    return moment.GetHour() == 0 && moment.GetMinute() == 0 && moment.GetSecond() == 0;
}
} // namespace

QString FormatPeriodTableMoment(const COleDateTime& moment)
{
    QString text = moment.Format(0);
    // The standard form drops the time at midnight; a table cell keeps its column of times.
    if (AtMidnight(moment))
        text += u' ' + COleDateTime(0.0).Format(0);
    return text;
}

QString FormatPeriodTextMoment(const COleDateTime& moment)
{
    // No time is added at midnight here: the moment stands in a line of text, where no column has
    // to line up.
    return moment.Format(0);
}

// One of the three dated tables: its shape and how an entry fills a half.
struct CPrintPrognose::PeriodTable {
    int title;
    // Both halves and the spacer column between them: 4 + 1 + 4 = 9 for house stays, 5 + 1 + 5 =
    // 11 for aspects.
    int columns;
    int secondHalf;       // first column of the second half
    int spacerWidth;
    QStringList headers;  // of a half
    // Entries in the whole list, not on one page; 0 keeps entry from being called.
    int count;
    // Writes entry i into row r of the half that starts at column c.
    std::function<void(CAdvancedGridCtrl& grid, int i, int c, int r)> entry;
};

CPrintPrognose::CPrintPrognose(int titleId) : m_titleId(titleId) {}
CPrintPrognose::~CPrintPrognose() = default;

CKVPrognose* CPrintPrognose::GetPrognose() const
{
    CKVObjects* model = GetObjects();
    // Null without a model or when its calculation is not a forecast; the tables then count 0
    // entries.
    return model ? dynamic_cast<CKVPrognose*>(model->GetCalc()) : nullptr;
}

int CPrintPrognose::CentreX() const
{
    // Half of the frame's 60 units.
    return m_rcFrame.left + 30 * m_nUnit;
}

int CPrintPrognose::StartNextPage()
{
    // The returned y, two units below the frame's top, is where drawing goes on; callers have to
    // take it over, as their old y belongs to the finished page.
    NewPage();
    DrawPageBorder();
    return m_rcFrame.top - 2 * m_nUnit;
}

void CPrintPrognose::DrawCoverPage()
{
    CKVPrognose* chart = GetPrognose();
    if (!GetObjects() || !chart) {
        DrawPageBorder();
        return;
    }
    const auto after = [](int id, const QString& value) { return LoadStringPart(id, 0) + u' ' + value; };
    // One turn to first-name-first order: a second turn would move a suffix to the front.
    DrawMovingCover(LoadStringPart(m_titleId, 0), TurnedName(GetObjects()),
                    {after(6508, WholeDay(chart->GetPeriodStart())), after(184, WholeDay(chart->GetPeriodEnd()))},
                    3 * m_nTextHeight, CentreX());
}

void CPrintPrognose::DrawChartPage()
{
    DrawPageBorder();
    DrawChartWheel();
    if (g_PrintOptions[0] & kOptChartData)
        DrawChartHeader();
}

void CPrintPrognose::DrawChartHeader()
{
    CKVObjects* model = GetObjects();
    CKVPrognose* chart = GetPrognose();
    if (!model || !m_pDC)
        return;
    const QString face = m_lfPrinter.FaceName();
    const int t = m_nTextHeight;
    CAdvancedGridCtrl header(m_pDC);
    header.SetCols(1);
    header.SetRows(2);
    header.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    header.SetFrameWidth(m_nHalfUnit);
    header.SetStyle(CAdvancedGridCtrl::kStyleWiden | CAdvancedGridCtrl::kStyleHeighten);
    header.SetFont(face, t, 700);
    header.SetAllFormats(0x14);
    header.SetAllColumnWidths(0);
    header.SetAllRowHeights(0);
    header.SetCellText(0, 0, QStringLiteral("%1 %2 %3").arg(LoadStringPart(m_titleId, 0), LoadStringPart(854, 0), TurnedName(model)));
    header.SetCurrentCell(0, 1);
    header.SetCellFont(face, t, 400, 0);
    header.SetAlignCenter();
    // Without a forecast the second row stays empty and the title is still drawn.
    if (chart)
        header.SetText(QStringLiteral("%1 - %2").arg(WholeDay(chart->GetPeriodStart()), WholeDay(chart->GetPeriodEnd())));
    // The width is asked for after the texts are set, because the cells start at width 0 and widen
    // to fit.
    header.SetOrigin(CentreX() - header.GetColumnsWidth(true) / 2, m_rcFrame.top - m_nUnit);
    header.DrawOnOwnDC();
}

void CPrintPrognose::DrawDataSheetPage()
{
    CKVPrognose* chart = GetPrognose();
    const int byDate = (g_PrintOptions[1] & kOpt2ByDate) ? 1 : 0;
    // The lists are built before the option test, so texts printed afterwards find them in the
    // chosen order even when the data sheet is switched off.
    if (chart) {
        chart->BuildHouseList(byDate);
        chart->BuildSignList(byDate);
        chart->BuildAspectList(byDate);
    }
    int y = m_rcFrame.top - 2 * m_nUnit;
    if (!(m_nOptions & kOptDataSheet) || !m_pDC)
        return;
    DrawPageBorder();
    using Table = int (CPrintPrognose::*)(int, int&, bool&);
    const Table tables[] = {&CPrintPrognose::DrawHouseTransits, &CPrintPrognose::DrawSignTransits,
                            &CPrintPrognose::DrawAspectTransits};
    bool first = true;
    for (const Table table : tables) {
        // The room test is skipped for the first table, which starts on the page just begun.
        if (!first && y < m_rcFrame.bottom + kPeriodTableRoomUnits * m_nUnit)
            y = StartNextPage();
        first = false;
        int row = 0;
        bool done = false;
        bool freshPage = false;
        for (;;) {
            // Comparing row before and after shows whether the call took an entry. A table with no
            // room on a shared page gets one new page; if that takes nothing either, the table is
            // given up.
            const int before = row;
            y = (this->*table)(y, row, done);
            // A page of its own that takes not one entry would never end.
            if (done || (freshPage && row == before) || PageFailed())
                break;
            y = StartNextPage();
            freshPage = true;
        }
    }
}

int CPrintPrognose::DrawPeriodTable(const PeriodTable& table, int y, int& row, bool& done)
{
    // Assumed finished until shown otherwise: done turns false when no entry fits or when both
    // halves are full with entries left, and row then tells where to resume.
    done = true;
    const QString face = m_lfPrinter.FaceName();
    const int u = m_nUnit;
    const int cx = CentreX();
    if (row == 0) {
        CAdvancedGridCtrl title(m_pDC);
        BuildListTitle(title, LoadStringPart(table.title, 0));
        title.SetOrigin(cx - title.GetColumnsWidth(true) / 2, y);
        title.Draw(m_pDC);
        y -= title.GetTotalHeight(true);
    }
    const int h = u + u / 5;
    CAdvancedGridCtrl grid(m_pDC);
    grid.SetCols(table.columns);
    grid.SetRows(kPeriodTableRows);
    grid.SetStyle(CAdvancedGridCtrl::kStyleWiden);
    grid.SetFrameWidth(m_nHalfUnit);
    grid.SetMargins(m_nCellMargin / 2, 0);
    grid.SetFont(face, u, 400);
    grid.SetAllFormats(kCentredWithLines);
    grid.SetAllColumnWidths(0);
    grid.SetAllRowHeights(h);

    const int remaining = table.count - row;
    // Rounded up so that the left half takes the odd entry: 25 entries give 13 on the left and 12
    // on the right.
    const int perHalf = int(std::ceil(remaining * 0.5));
    // Whole rows of height h between y and the frame bottom; a table page has at most 72 rows.
    const int n = std::min({perHalf + 1, -((m_rcFrame.bottom - y) / h), kPeriodTableRows});
    // An empty list passes this test with n = 1 at most and prints its headers alone.
    if (remaining > 0 && n < 2) {
        // No room for an entry: the list resumes on the next page where it stands.
        done = false;
        return y;
    }
    for (const int c : {0, table.secondHalf})
        for (int k = 0; k < int(table.headers.size()); ++k)
            grid.SetCellText(c + k, 0, table.headers[k]);

    int c = 0;
    int r = 1;
    for (int i = row; i < table.count; ++i) {
        // Entries run down the left half, then down the right; rows 1 to n - 1 hold them, as row 0
        // has the headers.
        table.entry(grid, i, c, r);
        if (++r < n)
            continue;
        if (c == 0) {
            grid.SetColumnWidth(table.secondHalf - 1, table.spacerWidth);
            c = table.secondHalf;
            r = 1;
        } else {
            // When the very last entry fills the right half, done stays true. Otherwise row moves
            // on: a first page with n = 72 ends at i = 141 and leaves row = 142.
            if (i < table.count - 1) {
                done = false;
                row = i + 1;
            }
            break;
        }
    }
    // The grid was made with 72 rows; on the list's last page the unused ones are closed up, so
    // the height returned ends at the last used row and the next table can follow.
    if (done)
        for (int k = n; k < kPeriodTableRows; ++k)
            grid.SetRowHeight(k, 0);
    grid.SetOrigin(cx - grid.GetColumnsWidth(true) / 2, y);
    grid.Draw(m_pDC);
    return y - grid.GetTotalHeight(true);
}

// A body's or sign's glyph in the symbol face, in its print colour.
void CPrintPrognose::GlyphCell(CAdvancedGridCtrl& grid, int c, int r, const QString& text, COLORREF colour)
{
    grid.SetCurrentCell(c, r);
    grid.SetCellFont(kSymbolFace, m_nUnit, 400, 0);
    grid.SetText(text);
    grid.SetCellTextColor(grid.GetPrintColor(GetPrintColor(colour)));
}

namespace {

// An entry's period: from and to, left-aligned in the cells c and c + 1.
void PeriodCells(CAdvancedGridCtrl& grid, int c, int r, const COleDateTime& from, const COleDateTime& to)
{
    grid.SetCurrentCell(c, r);
    grid.SetAlignLeft();
    grid.SetText(FormatPeriodTableMoment(from));
    grid.SetCurrentCell(c + 1, r);
    grid.SetAlignLeft();
    grid.SetText(FormatPeriodTableMoment(to));
}

} // namespace

int CPrintPrognose::DrawHouseTransits(int y, int& row, bool& done)
{
    CKVPrognose* chart = GetPrognose();
    CKVPlanetLayout* bodies = chart ? chart->GetPlanetLayout() : nullptr;
    const int u = m_nUnit;
    // Each half shows body, house, start and end; column 4 is the spacer.
    PeriodTable table{32822,
                      9,
                      5,
                      u / 2,
                      {FirstLetter(7229), FirstLetter(6502), LoadStringPart(6508, 0), LoadStringPart(184, 0)},
                      chart ? int(chart->m_HouseList.size()) : 0,
                      {}};
    // The lambda uses chart unchecked, which holds because a null chart gives a count of 0. Its
    // captured references stay valid, as DrawPeriodTable calls it before this method returns.
    table.entry = [&](CAdvancedGridCtrl& grid, int i, int c, int r) {
        const CKVPrognose::CKVHouseList e = chart->m_HouseList[std::size_t(i)];
        GlyphCell(grid, c, r, bodies ? bodies->GetGlyphText(e.body) : QString(),
                  bodies ? COLORREF(bodies->GetColour(e.body)) : 0);
        grid.SetCellText(c + 1, r, QString::number(e.house));
        PeriodCells(grid, c + 2, r, e.from, e.to);
    };
    return DrawPeriodTable(table, y, row, done);
}

int CPrintPrognose::DrawSignTransits(int y, int& row, bool& done)
{
    CKVPrognose* chart = GetPrognose();
    CKVPlanetLayout* bodies = chart ? chart->GetPlanetLayout() : nullptr;
    CKVZodiakLayout* signs = chart ? chart->GetZodiakLayout() : nullptr;
    const int u = m_nUnit;
    PeriodTable table{32823,
                      9,
                      5,
                      u / 2,
                      {FirstLetter(7229), FirstLetter(7231), LoadStringPart(6508, 0), LoadStringPart(184, 0)},
                      chart ? int(chart->m_SignList.size()) : 0,
                      {}};
    table.entry = [&](CAdvancedGridCtrl& grid, int i, int c, int r) {
        const CKVPrognose::CKVZodiakList e = chart->m_SignList[std::size_t(i)];
        // The clamp keeps the sign within the 12 entries that the glyph and colour lookups are
        // indexed with.
        const int sign = std::clamp(e.sign, 0, 11);
        GlyphCell(grid, c, r, bodies ? bodies->GetGlyphText(e.body) : QString(),
                  bodies ? COLORREF(bodies->GetColour(e.body)) : 0);
        GlyphCell(grid, c + 1, r, signs ? signs->GetGlyphText(sign) : QString(),
                  signs ? COLORREF(signs->m_GlyphColours[std::size_t(sign)]) : 0);
        PeriodCells(grid, c + 2, r, e.from, e.to);
    };
    return DrawPeriodTable(table, y, row, done);
}

int CPrintPrognose::DrawAspectTransits(int y, int& row, bool& done)
{
    CKVPrognose* chart = GetPrognose();
    CKVPlanetLayout* bodies = chart ? chart->GetPlanetLayout() : nullptr;
    CKVAspectLayout* aspects = chart ? chart->GetAspectLayout() : nullptr;
    const int u = m_nUnit;
    // An aspect needs three glyph cells, so a half has five columns and the spacer is a narrower u
    // / 8.
    PeriodTable table{869,
                      11,
                      6,
                      u / 8,
                      {FirstLetter(668), FirstLetter(869), FirstLetter(662), LoadStringPart(6508, 0),
                       LoadStringPart(184, 0)},
                      chart ? int(chart->m_AspectList.size()) : 0,
                      {}};
    table.entry = [&](CAdvancedGridCtrl& grid, int i, int c, int r) {
        const CKVPrognose::CKVAspectList e = chart->m_AspectList[std::size_t(i)];
        const auto bodyColour = [&](int body) { return bodies ? COLORREF(bodies->GetColour(body)) : COLORREF(0); };
        // Both bodies are looked up in the natal collection; the entry tells the mover's motion.
        QString mover = bodies ? bodies->GetGlyphText(e.transitBody) : QString();
        // The motion mark shares the mover's cell and so its symbol face and colour.
        if (e.transitRetrograde)
            mover += u'K';
        GlyphCell(grid, c, r, mover, bodyColour(e.transitBody));
        const uint8_t glyph = aspects ? aspects->GetSymbolChar(e.type) : 0;
        GlyphCell(grid, c + 1, r, glyph ? QString(QChar(glyph)) : QString(),
                  aspects ? COLORREF(aspects->GetColour(e.type)) : 0);
        CKVPlanet* natal = chart->GetPlanet(e.natalBody);
        GlyphCell(grid, c + 2, r, natal ? natal->GetSymbolText() : QString(), bodyColour(e.natalBody));
        PeriodCells(grid, c + 3, r, e.from, e.to);
    };
    return DrawPeriodTable(table, y, row, done);
}

void CPrintPrognose::PrintObjectTexts(CDao* texts, int body)
{
    CKVPrognose* chart = GetPrognose();
    const int b = body & ~kSecondChartFlag;
    CKVPlanet* mover = chart ? chart->GetPlanet2(b) : nullptr;
    // A body that is hidden or out of range has no texts but still counts as a progress step.
    if (!texts || !mover || !mover->IsVisible() || b < 0 || b >= kBodyCount) {
        Progress().Step();
        return;
    }
    const int byDate = (g_PrintOptions[1] & kOpt2ByDate) ? 1 : 0;
    const int key = g_BodyTextKeys[b];
    const auto glyphOf = [](CKVPlanet* planet, int index) {
        // A missing planet or layout yields a space, which keeps the glyph line's shape.
        return planet && planet->m_Layout ? QChar(planet->m_Layout->GetGlyph(index)) : QChar(u' ');
    };
    const auto period = [](const COleDateTime& from, const COleDateTime& to) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(LoadStringPart(6508, 0), FormatPeriodTextMoment(from), LoadStringPart(184, 0), FormatPeriodTextMoment(to));
    };
    // A stay's text under its periods: title, a line a period, a blank line, the text.
    const auto addStay = [&](const QStringList& lines, const QString& textId) {
        // Without a stay in the period the text is not even looked up. The lookup has to come
        // before GetTitel and GetText, which read the record it found.
        if (lines.isEmpty() || !FindText(texts, textId))
            return;
        AddText(4, texts->GetTitel());
        for (const QString& line : lines)
            AddText(5, line);
        AddText(3, QString());
        AddText(2, texts->GetText());
    };

    if ((m_nOptions & kOptPlanetMeanings) && FindText(texts, MakeTextId(key, 0, 0))) {
        AddText(4, texts->GetTitel());
        AddText(3, QString(glyphOf(mover, b)));
        AddText(2, texts->GetText());
    }
    // The list is kept on the chart and shared with later calls for other bodies; it is built here
    // when it is still empty.
    if (chart->m_SignList.empty())
        chart->BuildSignList(byDate);
    if (m_nOptions & kOptPlanetsInSigns) {
        for (int s = 0; s < 12; ++s) {
            // The body's stays in one sign are gathered first, so a sign entered twice gets one
            // text with two period lines.
            QStringList lines;
            for (const CKVPrognose::CKVZodiakList& e : chart->m_SignList)
                if (e.body == b && e.sign == s)
                    lines << period(e.from, e.to);
            addStay(lines, MakeTextId(key, g_SignTextKeys[s], 0));
        }
    }
    if (chart->m_HouseList.empty())
        chart->BuildHouseList(byDate);
    if (m_nOptions & kOptPlanetsInHouses) {
        for (int h = 0; h < kHouseCount; ++h) {
            QStringList lines;
            // h counts from 0 and the list's houses from 1: h = 0 collects the stays in house 1.
            for (const CKVPrognose::CKVHouseList& e : chart->m_HouseList)
                if (e.body == b && e.house == h + 1)
                    lines << period(e.from, e.to);
            addStay(lines, MakeTextId(key, g_HouseTextKeys[h], 0));
        }
    }
    if (chart->m_AspectList.empty())
        chart->BuildAspectList(byDate);
    if (m_nOptions & kOptAspects) {
        CKVAspectLayout* layout = chart->GetAspectLayout();
        for (int n = 0; n < kBodyCount; ++n) {
            CKVPlanet* natal = chart->GetPlanet(n);
            // Natal bodies that are hidden get no aspect texts, whatever the list holds.
            if (!natal || !natal->IsVisible())
                continue;
            for (int a = 0; a < kAspectTypeCount; ++a) {
                // Repeated passes of the same aspect between the same two bodies share one text,
                // with one line a period.
                QStringList lines;
                for (const CKVPrognose::CKVAspectList& e : chart->m_AspectList)
                    if (e.transitBody == b && e.natalBody == n && e.type == a)
                        lines << period(e.from, e.to);
                if (lines.isEmpty() ||
                    !FindText(texts, MakeTextId(key, g_AspectTextKeys[a], g_BodyTextKeys[n])))
                    continue;
                AddText(4, texts->GetTitel());
                const QChar aspect(layout ? layout->GetSymbolChar(a) : uint8_t(' '));
                AddText(6, QStringLiteral("%1 %2 %3").arg(glyphOf(mover, b)).arg(aspect).arg(glyphOf(natal, n)));
                for (const QString& line : lines)
                    AddText(5, line);
                AddText(7, QString());
                AddText(2, texts->GetText());
            }
        }
    }
    Progress().Step();
}
