/*
 * Draws the cover, chart page and data sheet for two charts side by side: chart 1 belongs to the
 * person, chart 2 to the partner. The data sheet drives the most work: its drawing methods take a
 * y and return the y where the next piece may start, and with measureOnly set they compute the
 * same y without drawing, so the page can be planned first. Y grows upwards, so moving down the
 * page means subtracting. What derived layouts vary in the grid and list is read from
 * GetCrossRule. The grid scale and the list floor are members set only around single calls and
 * then put back.
 */
#include "print/PrintSynastrie.h"

#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "print/AdvancedGridCtrl.h"
#include "print/MulDiv.h"
#include "print/PrintConstants.h"
#include "print/PrintSettings.h"

#include <algorithm>

namespace {
const QString kSymbolFace = QStringLiteral("Sigilla99");
// Bodies are numbered 0 to 36; the aspect list's resume point relies on 36 being the last one.
constexpr int kBodies = 37;
constexpr int kCentreUnits = 31;
constexpr int kTitle = 880;
// Blocks of entries standing side by side in the aspect list, each five grid columns wide, so the
// list has 35 columns.
constexpr int kBlocks = 7;
// Rows of the page the aspect list leaves free below it.
constexpr int kFreeListRows = 6;
// How often a list too wide for the frame is made again in a smaller type.
constexpr int kListShrinkAttempts = 4;
// The first kind whose chart 2 moves over a natal chart: its chart-1 bodies stand in their own houses.
constexpr int kFirstForecastKind = 6;

// The distribution's columns of chart 1 by quality bit, then the quadrants; chart 2's stand two
// columns right. The elements read fire, earth, air, water from left to right.
constexpr int kDistributionBars[13] = {1, 7, 13, 20, 26, 38, 32, 45, 51, 58, 64, 70, 76};
// Drawing order of the bars and the labels: left to right.
constexpr int kDistributionOrder[13] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12};
// The text under a pair of bars: its grid row, 39 or 40, and its string id. The entries run
// parallel to kDistributionBars, so index i must mean the same group in both tables.
struct DistributionLabel {
    int row;
    int id;
};
constexpr DistributionLabel kDistributionLabels[13] = {{39, 128}, {40, 129}, {39, 130}, {39, 131}, {40, 136},
                                                       {40, 134}, {39, 133}, {39, 73},  {40, 74},  {39, 137},
                                                       {40, 138}, {39, 139}, {40, 140}};
} // namespace

CPrintSynastrie::CPrintSynastrie() = default;
CPrintSynastrie::~CPrintSynastrie() = default;

// Kind 5, the synastry, gives Other; kinds from 6 on give Own. Without a model it falls back to
// Other.
CPrintRadix::HouseRule CPrintSynastrie::Chart1FootRule() const
{
    CKVObjects* model = GetObjects();
    return model && model->GetChartKind() >= kFirstForecastKind ? HouseRule::Own : HouseRule::Other;
}

void CPrintSynastrie::DrawCoverPage()
{
    DrawPageBorder();
    if (!GetObjects() || !m_pDC)
        return;
    DrawTwoPersonCover(LoadStringPart(kTitle, 0), UnitsFromLeft(kCentreUnits));
    DrawHeading();
}

// The wheel is drawn in any case; the person blocks and the foot tables depend on the chart-data
// option. Derived layouts can replace these two pieces without touching the page order.
void CPrintSynastrie::DrawChartPage()
{
    DrawPageBorder();
    DrawChartWheel();
    if (g_PrintOptions[0] & print::kOptChartData) {
        DrawChartHeader();
        DrawChartTables();
    }
}

void CPrintSynastrie::DrawChartHeader()
{
    CKVObjects* model = GetObjects();
    if (!model || !m_pDC)
        return;
    const int u = m_nUnit;
    const int cx = UnitsFromLeft(kCentreUnits);
    // Each person's birth data get two more rows at the end: the text that tells which circle is
    // theirs, and an empty one.
    std::vector<QString> inner = BirthData(model->GetPersonInfo());
    inner.insert(inner.end(), {LoadStringPart(881, 0), QString()});
    std::vector<QString> outer = BirthData(model->GetPartnerInfo());
    outer.insert(outer.end(), {LoadStringPart(882, 0), QString()});
    DrawPersonBlock(model->GetPersonInfo(), inner, cx - 30 * u, false);
    // The value returned for the right-hand block sets how far down the chart name goes; the one
    // for the left-hand block is not used.
    const int right = DrawPersonBlock(model->GetPartnerInfo(), outer, cx + 29 * u, true);
    DrawChartNameTable(model->GetChartKindName(), cx - 30 * u, m_rcFrame.top - u - right, u, 700,
                       CAdvancedGridCtrl::kLeft);
}

// Chart 1's tables start 30 units left of the centre and chart 2's end of the page is reached from
// 29 units right of it, the same offsets the person blocks of the header use.
void CPrintSynastrie::DrawChartTables()
{
    if (!GetObjects() || !m_pDC)
        return;
    const int cx = UnitsFromLeft(kCentreUnits);
    DrawFootTables(1, Chart1FootRule(), cx - 30 * m_nUnit, false);
    DrawFootTables(2, HouseRule::Other, cx + 29 * m_nUnit, true);
}

// Sets up two tables next to each other, each person's bodies in the other's houses. Both are
// built even when only measuring, because their heights are known only once they are filled.
int CPrintSynastrie::DrawHousesAndSigns(int y, int measureOnly)
{
    CKVObjects* model = GetObjects();
    if (!model)
        return y;
    const int u = m_nUnit;
    const int cx = UnitsFromLeft(kCentreUnits);
    const QString name1 = CIO::NameFirstLast(model->GetPersonInfo()->GetName());
    const QString name2 = CIO::NameFirstLast(model->GetPartnerInfo()->GetName());
    const QString of = LoadStringPart(883, 0);
    const QString in = LoadStringPart(884, 0);
    CAdvancedGridCtrl first(m_pDC);
    BuildBodyTable(first, 1, HouseRule::Other, 0, QStringLiteral("%1 %2").arg(of, name1), FillFields(in, {name2}));
    CAdvancedGridCtrl second(m_pDC);
    BuildBodyTable(second, 2, HouseRule::Other, 0, QStringLiteral("%1 %2").arg(of, name2), FillFields(in, {name1}));
    const int h1 = first.GetTotalHeight(true);
    const int h2 = second.GetTotalHeight(true);
    if (!measureOnly) {
        // Wide texts widen the tables: they keep inside the frame rather than half a unit off the centre.
        first.SetOrigin(std::max(cx - u / 2 - first.GetColumnsWidth(false), int(m_rcFrame.left)), y);
        first.Draw(m_pDC);
        second.SetOrigin(std::min(cx + u / 2, int(m_rcFrame.right) - second.GetTotalWidth(false)), y);
        second.Draw(m_pDC);
    }
    // The lower of the two bottom edges counts, which is the smaller y: from y 2000 with heights
    // 600 and 700 the result is 1300.
    return std::min(y - h1, y - h2);
}

// Unlike the other pieces, this one is placed from below: y is the bottom and the grid's top is
// worked out as y plus three units plus its height. The result comes from the title drawn at that
// top, and the data sheet uses it as the limit for what stands above.
int CPrintSynastrie::DrawDistribution(int y, int measureOnly)
{
    CKVObjects* model = GetObjects();
    const int u = m_nUnit;
    const int cx = UnitsFromLeft(kCentreUnits);
    CAdvancedGridCtrl grid(m_pDC);
    SetUpDistribution(grid, 81, print::MulDiv(u / 2, 20, 50) + u / 2);
    DistributionColumns charts[2];
    // Each bar takes two columns and chart 2's pair follows chart 1's directly. For the last group
    // chart 1 has columns 76 and 77 and chart 2 has 78 and 79, which still fits the grid's 81.
    for (int chart = 0; chart < 2; ++chart)
        for (std::size_t i = 0; i < 13; ++i)
            charts[chart][i] = {kDistributionBars[i] + 2 * chart, kDistributionBars[i] + 2 * chart + 1};
    CollectDistribution(grid, 1, HouseRule::Other, charts[0]);
    CollectDistribution(grid, 2, HouseRule::Other, charts[1]);
    // One maximum over both charts goes into the collapse, so the rows suit the larger count of
    // either chart.
    int highest = 0;
    for (const DistributionColumns& columns : charts)
        for (const DistributionColumn& c : columns)
            highest = std::max(highest, c.count);
    CollapseDistribution(grid, highest);
    if (!measureOnly)
        for (int i : kDistributionOrder)
            for (const DistributionColumns& columns : charts)
                DrawCountBar(grid, columns[std::size_t(i)].bar, columns[std::size_t(i)].count, columns[std::size_t(i)].sum);
    for (int i : kDistributionOrder)
        grid.SetCellText(kDistributionBars[i], kDistributionLabels[i].row, LoadStringPart(kDistributionLabels[i].id, 0));
    if (model) {
        // The legend: the second text starts right of the columns the first one covers.
        grid.SetCurrentCell(1, 0);
        grid.SetCellFormat(0x6000);
        grid.SetText(FillFields(LoadStringPart(885, 0), {CIO::NameFirstLast(model->GetPersonInfo()->GetName())}));
        const int span = grid.GetTextColumnSpan(true);
        grid.SetCurrentCell(1 + span, 0);
        grid.SetCellFormat(0x6000);
        grid.SetText(FillFields(LoadStringPart(886, 0), {CIO::NameFirstLast(model->GetPartnerInfo()->GetName())}));
    }
    // The row height has to be set before the total height is taken, since the grid's top is
    // derived from that total.
    grid.SetRowHeight(38, u + u / 2);
    const int height = grid.GetTotalHeight(true);
    const int top = y + 3 * u + height;
    if (!measureOnly) {
        grid.SetOrigin(cx - grid.GetTotalWidth(false) / 2, top);
        grid.Draw(m_pDC);
    }
    return DrawDistributionTitle(top, cx, measureOnly);
}

// Makes the cells smaller as the columns increase: up to 17 bodies keep the full text height, 18
// to 27 get two thirds and more get 10/21. A text height of 42 gives 42, 28 and 20.
int CPrintSynastrie::CrossGridCellSize(int chart1Bodies) const
{
    const int divisor = chart1Bodies <= 17 ? 10 : chart1Bodies <= 27 ? 15 : 21;
    return print::MulDiv(m_nTextHeight, 10, divisor);
}

// The synastry's own values; fields not set here keep the defaults of CrossRule. The labels stay
// empty without a model.
CPrintSynastrie::CrossRule CPrintSynastrie::GetCrossRule() const
{
    CKVObjects* model = GetObjects();
    CrossRule rule;
    rule.boxText = QStringLiteral("   ");
    rule.freeRows = kFreeListRows;
    if (model) {
        rule.rowsLabel = CIO::NameFirstLast(model->GetPartnerInfo()->GetName());
        rule.columnsLabel = CIO::NameFirstLast(model->GetPersonInfo()->GetName());
    }
    return rule;
}

// Places chart 2's glyphs down the left side and chart 1's along the bottom, with the aspect
// symbol where a column and a row meet. The blank box above the grid counts towards the result
// even when there is no calculation to show.
int CPrintSynastrie::DrawCrossAspectGrid(int y, int measureOnly)
{
    CKVObjects* model = GetObjects();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    const int cx = UnitsFromLeft(kCentreUnits);
    const CrossRule rule = GetCrossRule();
    int y2 = y;
    if (rule.box) {
        CAdvancedGridCtrl spacer(m_pDC);
        SetUpHeading(spacer, rule.boxText);
        if (!measureOnly) {
            spacer.SetOrigin(cx - spacer.GetColumnsWidth(true) / 2, y);
            spacer.DrawOnOwnDC();
        }
        y2 = y - spacer.GetRowsHeight(true);
    }
    if (!calc)
        return y2;
    // Only shown bodies get a column or row, so a grid position has to be translated back to a
    // body number through these lists.
    std::vector<int> shown1;
    std::vector<int> shown2;
    for (int body = 0; body < kBodies; ++body) {
        if (IsShown(1, body))
            shown1.push_back(body);
        if (IsShown(2, body))
            shown2.push_back(body);
    }
    const int n1 = int(shown1.size());
    const int n2 = int(shown2.size());
    // The data sheet lowers m_GridPercent to win room for the list. Type and cells both use s, so
    // they shrink together.
    const int s = print::MulDiv(CrossGridCellSize(n1), m_GridPercent, 100);
    CKVPlanetLayout* bodies1 = BodyLayout(1);
    CKVPlanetLayout* bodies2 = BodyLayout(2);
    CKVAspects* aspects = calc->GetAspects();
    CAdvancedGridCtrl grid(m_pDC);
    grid.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    grid.SetFrameWidth(m_nUnit / 2);
    // Besides the bodies there is a glyph column on the left and a spare one on the right, a label
    // row on top, and a glyph row and a label row below. With 12 and 14 bodies that makes 14
    // columns and 17 rows: aspects in rows 1 to 14, glyphs in row 15, the label in row 16.
    grid.SetCols(n1 + 2);
    grid.SetRows(n2 + 3);
    grid.SetStyle(CAdvancedGridCtrl::kStyleCellLines);
    grid.SetFont(kSymbolFace, s, 400);
    grid.SetAllFormats(0x14);
    grid.SetAllSizes(s, s);
    const auto glyph = [&](int column, int row, CKVPlanetLayout* layout, int body) {
        grid.SetCurrentCell(column, row);
        grid.SetText(layout ? layout->GetGlyphText(body) : QString());
        grid.SetCellTextColor(grid.GetPrintColor(GetPrintColor(layout ? COLORREF(layout->GetColour(body)) : 0)));
    };
    for (int r = 0; r < n2; ++r)
        glyph(0, r + 1, bodies2, shown2[std::size_t(r)]);
    for (int c = 0; c < n1; ++c)
        glyph(c + 1, n2 + 1, bodies1, shown1[std::size_t(c)]);
    for (int c = 0; c < n1; ++c) {
        for (int r = 0; r < n2; ++r) {
            grid.SetCurrentCell(c + 1, r + 1);
            // The format is added before the aspect is looked up, so crossings without an aspect
            // get it as well.
            grid.AddCellFormat(0x1E00);
            // Chart 1's body is the first index and chart 2's the second; a missing, typeless (-1)
            // or inactive aspect leaves the cell blank.
            const CKVAspect* aspect = aspects ? aspects->GetAt(shown1[std::size_t(c)], shown2[std::size_t(r)]) : nullptr;
            if (!aspect || aspect->GetType() == -1 || !aspect->IsActive())
                continue;
            grid.SetText(QString(QChar(aspect->GetSymbolChar())));
            grid.SetCellTextColor(
                grid.GetPrintColor(GetPrintColor(aspect->m_ColourRef ? COLORREF(*aspect->m_ColourRef) : 0)));
        }
    }
    // The grid's default font is the symbol face, so the two cells holding names need the
    // printer's text face set explicitly.
    const QString face = m_lfPrinter.FaceName();
    grid.SetCurrentCell(0, 0);
    grid.SetAlignLeft();
    grid.SetCellFont(face, s, 400, 0);
    grid.SetText(rule.rowsLabel);
    grid.SetCurrentCell(n1 + 1, n2 + 2);
    grid.SetAlignRight();
    grid.SetCellFont(face, s, 400, 0);
    grid.SetText(rule.columnsLabel);
    const int height = grid.GetTotalHeight(true);
    if (!measureOnly) {
        grid.SetOrigin(cx - grid.GetTotalWidth(false) / 2, y2);
        grid.Draw(m_pDC);
    }
    return y2 - height;
}

// Collects the aspects in list order, starting at the resume point. The inner start applies to the
// first outer body only: from (3, 5) body 3 begins at 5, and body 4 begins again at 0. Both bodies
// must be shown and the aspect active.
std::vector<CPrintRadix::ListEntry> CPrintSynastrie::CrossAspects(int outer, int inner) const
{
    std::vector<ListEntry> entries;
    CKVObjects* model = GetObjects();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    CKVAspects* aspects = calc ? calc->GetAspects() : nullptr;
    // The outer index runs over the leading chart's bodies; an entry keeps chart 1's body first.
    const int lead = GetCrossRule().leadingChart;
    const int other = lead == 1 ? 2 : 1;
    for (int o = std::max(outer, 0); o < kBodies && aspects; ++o) {
        if (!IsShown(lead, o))
            continue;
        for (int k = o == outer ? std::max(inner, 0) : 0; k < kBodies; ++k) {
            const int a = lead == 1 ? o : k;
            const int b = lead == 1 ? k : o;
            const CKVAspect* aspect = aspects->GetAt(a, b);
            if (aspect && aspect->GetType() != -1 && aspect->IsActive() && IsShown(other, k))
                entries.push_back({a, b, aspect});
        }
    }
    return entries;
}

// Rounds up to whole rows of seven, so 50 entries need 8 rows, and cuts that to what fits. It only
// ever clears done, so the caller must set it to 1 first. The result can be zero or negative when
// there is no room.
int CPrintSynastrie::AspectListRows(int y, int entries, int& done) const
{
    const int h = m_nUnit + m_nUnit / 5;
    // With a list floor the rows may go down to it and no rows are kept free. Otherwise, with 500
    // above the frame's bottom, a row height of 24 and 6 free rows, 500 / 24 gives 20, less 6 is
    // 14.
    const int fit = m_ListFloor ? (y - m_ListFloor) / h : (y - m_rcFrame.bottom) / h - GetCrossRule().freeRows;
    int rows = (entries + kBlocks - 1) / kBlocks;
    if (rows > fit) {
        rows = fit;
        done = 0;
    }
    return rows;
}

int CPrintSynastrie::DrawAspectListPaged(int y, int& outer, int& inner, int& done)
{
    done = 1;
    const int u = m_nUnit;
    const int cx = UnitsFromLeft(kCentreUnits);
    const CrossRule rule = GetCrossRule();
    const std::vector<ListEntry> entries = CrossAspects(outer, inner);
    const int n = int(entries.size());
    CAdvancedGridCtrl title(m_pDC);
    SetUpHeading(title, LoadString(869));
    // Only the start of the list has a title. A continued list never resumes at (0, 0), because
    // the point always moves past the last entry written.
    const bool first = outer == 0 && inner == 0;
    const int top = first ? y - u - title.GetRowsHeight(true) : y;
    if (n == 0 && !rule.emptyTable) {
        if (first) {
            title.SetOrigin(cx - title.GetColumnsWidth(false) / 2, y);
            title.DrawOnOwnDC();
        }
        return top;
    }
    int rows = AspectListRows(top, n, done);
    // Not one row fits: nothing is drawn and the list goes on from the same entry.
    if (rows < 1 && n > 0) {
        done = 0;
        return y;
    }
    rows = std::max(rows, 0);
    // The title waits until at least one row is known to fit; drawn earlier, it would appear again
    // on the next page, where the list starts over from (0, 0).
    if (first) {
        title.SetOrigin(cx - title.GetColumnsWidth(false) / 2, y);
        title.DrawOnOwnDC();
    }
    const int h = u + u / 5;
    const int width = m_rcFrame.right - m_rcFrame.left;
    int size = u;
    std::unique_ptr<CAdvancedGridCtrl> list;
    int written = 0;
    // Seven blocks of long orbs can be wider than the frame: the list is made again in a smaller type.
    for (int attempt = 0; attempt < kListShrinkAttempts; ++attempt) {
        list = std::make_unique<CAdvancedGridCtrl>(m_pDC);
        list->SetCols(kBlocks * 5);
        list->SetRows(rows);
        list->SetStyle(3);
        list->SetFrameWidth(u / 2);
        list->SetMargins(m_nCellMargin / 2, 0);
        list->SetFont(kSymbolFace, size, 400);
        list->SetAllFormats(rule.listFormat);
        list->SetAllSizes(0, h);
        // The count written comes from the attempt that is finally drawn, so the resume point
        // matches what is on the page.
        written = FillAspectBlocks(*list, entries, 0, rows, size, rule.leadingChart == 2, rule.gapDivisor);
        const int w = list->GetTotalWidth(true);
        if (w <= width || size <= 1)
            break;
        // The type shrinks in proportion to the excess and by one more: size 20, a frame of 1800
        // and a list of 2000 give 18 - 1 = 17. The row height stays the same, so the number of
        // rows remains valid. After the last attempt the list is drawn as it is.
        size = std::max(1, print::MulDiv(size, width, w) - 1);
    }
    // The next call starts at the pair after the last one written, in terms of the leading chart:
    // (4, 10) leads to (4, 11), while (4, 36) has no further inner body and leads to (5, 0).
    if (written < n && written > 0) {
        const ListEntry& last = entries[std::size_t(written - 1)];
        const int o = rule.leadingChart == 1 ? last.a : last.b;
        const int k = rule.leadingChart == 1 ? last.b : last.a;
        outer = k == kBodies - 1 ? o + 1 : o;
        inner = k == kBodies - 1 ? 0 : k + 1;
    }
    list->SetOrigin(cx - list->GetTotalWidth(false) / 2, top);
    list->Draw(m_pDC);
    return top - list->GetTotalHeight(false);
}

// Repeats the spacing of DrawAspectListPaged: a unit, the title and rows of 1.2 units. A change to
// the row height or the title gap there must be made here too, or the data sheet misjudges whether
// the list fits.
int CPrintSynastrie::AspectListHeight() const
{
    const CrossRule rule = GetCrossRule();
    const int n = int(CrossAspects(0, 0).size());
    CAdvancedGridCtrl title(m_pDC);
    SetUpHeading(title, LoadString(869));
    const int rows = n == 0 && !rule.emptyTable ? 0 : (n + kBlocks - 1) / kBlocks;
    return m_nUnit + title.GetRowsHeight(true) + rows * (m_nUnit + m_nUnit / 5);
}

void CPrintSynastrie::DrawDataSheetPage()
{
    // All the y arithmetic below needs a mode in which y grows upwards; the previous mode is put
    // back at the end.
    const int saved = m_pDC->SetMapMode(MM_LOMETRIC);
    DrawPageBorder();
    const int u = m_nUnit;
    const int top = m_rcFrame.top - 2 * u;
    const int y1 = DrawHousesAndSigns(top, 0);
    // The distribution is drawn from the page's bottom before the grid, so its upper edge b is
    // known when deciding what fits in between.
    const int b = DrawDistribution(m_rcFrame.bottom - 2 * u, 0);
    int y = top;
    if (DrawCrossAspectGrid(y1, 1) > b) {
        // A list that fits between the grid and the distribution, a unit above it, stays here,
        // the grid's cells giving it room if need be.
        const int list = AspectListHeight();
        const int floor = b + u;
        bool listHere = false;
        // Tries smaller cells step by step until grid and list fit together. With the grid ending
        // at 900, a list of 300 and a floor of 520, the list would end at 600 and stays here. If
        // no step is enough, the grid goes back to full size and the list moves to a new page.
        for (int percent = 100; percent >= print::kSmallestGridPercent && !listHere; percent -= print::kGridPercentStep) {
            m_GridPercent = percent;
            listHere = DrawCrossAspectGrid(y1, 1) - list >= floor;
        }
        if (!listHere)
            m_GridPercent = 100;
        y = DrawCrossAspectGrid(y1, 0);
        // The scale is meant for this one grid only; later measurements expect 100.
        m_GridPercent = 100;
        if (listHere) {
            m_ListFloor = floor;
        } else {
            NewPage();
            DrawPageBorder();
            y = top;
        }
    } else {
        NewPage();
        DrawPageBorder();
        // The grid has a page without a distribution here, so the list may follow below it, down
        // to the frame's bottom.
        y = DrawCrossAspectGrid(top, 0);
    }
    int outer = 0;
    int inner = 0;
    int done = 0;
    for (;;) {
        const int fromOuter = outer;
        const int fromInner = inner;
        DrawAspectListPaged(y, outer, inner, done);
        // The floor guards the distribution on the sheet's first page; following pages have none,
        // so it is dropped after the first call.
        m_ListFloor = 0;
        if (done || PageFailed())
            break;
        // A call at the top of a fresh page that made no progress would make no more on the next.
        if (y == top && outer == fromOuter && inner == fromInner) {
            AfxMessageBox(QStringLiteral("La lista de aspectos no cabe en una página; la hoja de datos termina sin ella."),
                          MB_OK | MB_ICONEXCLAMATION);
            break;
        }
        NewPage();
        DrawPageBorder();
        y = top;
    }
    m_pDC->SetMapMode(saved);
}
