/*
 * Lays out and draws the printed pages of a radix chart: cover, chart page with header and tables,
 * and data sheet. Each drawing step builds a CAdvancedGridCtrl, measures it and uses the size to
 * place both that table and its neighbours. Model data is reached through small accessors that
 * take a chart number, so the same table builders serve a first and a second chart. Heights fall
 * down the page: subtracting from y moves down, and a table's origin is its upper edge. Prepare
 * must run before the tables that add up weights, because they read the shared WeightPoints.
 * Blocks of the data sheet return the y at which they end, and the page is composed from those
 * values.
 */
#include "print/PrintRadix.h"

#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVTimePlace.h"
#include "model/KVZodiak.h"
#include "model/KVZodiakLayout.h"
#include "panels/WeightPoints.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "print/AdvancedGridCtrl.h"
#include "print/PrintConstants.h"
#include "print/PrintObject.h"
#include "print/PrintSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Face for cells that hold glyphs of bodies, signs and aspects; cells with plain text take the
// printer font's face instead, so a table mixing both sets the font cell by cell.
const QString kSymbolFace = QStringLiteral("Sigilla99");
// Bodies are numbered 0 to 36, and the same number indexes WeightPoints, so the weights and this
// count must grow together.
constexpr int kBodies = 37;
// Bodies of the chart page's positions table: Sun to Chiron, Lilith, the nodes, Fortuna, the angles.
constexpr int kPositionBodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36};
// Row of each sum and the quality it counts; the labels' string ids.
constexpr uint32_t kSumQualities[9] = {quality::kCardinal, quality::kFixed, quality::kMutable,
                                       quality::kFire,     quality::kEarth, quality::kAir,
                                       quality::kWater,    quality::kMasculine, quality::kFeminine};
// Runs parallel to kSumQualities: entry r labels the sum that entry r counts. Reordering one list
// without the other puts wrong names beside the numbers.
constexpr int kSumLabels[9] = {128, 129, 130, 131, 136, 133, 134, 73, 74};

// Scales a by b / c, rounding to the nearest whole number with halves away from zero. The product
// is formed as a double, so it cannot overflow an int. A divisor of 0 gives -1. MulDiv(25, 10, 12)
// is 20.83 and gives 21.
int MulDiv(int a, int b, int c)
{
    return c == 0 ? -1 : int(std::lround(double(a) * b / c));
}

// Accepts a null model and passes the null on, so callers need one test for both a missing model
// and a missing calculation.
CKVCalc* CalcOf(CKVObjects* model)
{
    return model ? model->GetCalc() : nullptr;
}
} // namespace

CPrintRadix::CPrintRadix() = default;
CPrintRadix::~CPrintRadix() = default;

// The weights are filled here and not in the tables themselves; QualitySums and
// CollectDistribution then add up the same numbers on each page of the job.
void CPrintRadix::Prepare()
{
    CPrint::Prepare();
    // One weighting for the whole job: every table of the printout reads the saved weights.
    ResetWeightPoints();
    // Must follow the reset, which would otherwise wipe the saved weights just read.
    LoadWeightPoints();
}

// Chart 2 selects the second set of bodies; any other number means the first. The result is null
// without a calculation.
CKVPlanet* CPrintRadix::Body(int chart, int body) const
{
    CKVCalc* calc = CalcOf(GetObjects());
    if (!calc)
        return nullptr;
    return chart == 2 ? calc->GetPlanet2(body) : calc->GetPlanet(body);
}

// A true result also proves that Body returns a planet for the same arguments. The loops below
// rely on this and use Body's pointer untested once a body has passed here.
bool CPrintRadix::IsShown(int chart, int body) const
{
    CKVPlanet* planet = Body(chart, body);
    return planet && planet->IsVisible();
}

// May be null, in which case the tables fall back to empty glyph texts and colour 0 instead of
// failing.
CKVPlanetLayout* CPrintRadix::BodyLayout(int chart) const
{
    CKVCalc* calc = CalcOf(GetObjects());
    if (!calc)
        return nullptr;
    return chart == 2 ? calc->GetPlanetLayout2() : calc->GetPlanetLayout();
}

// Null without a calculation; the callers test the result before they index it with a house from 0
// to 11.
CKVHouses* CPrintRadix::HousesOf(int chart) const
{
    CKVCalc* calc = CalcOf(GetObjects());
    if (!calc)
        return nullptr;
    return chart == 2 ? calc->GetHouses2() : calc->GetHouses();
}

// Puts the values into the text's %s and %d marks from left to right, whichever kind comes next:
// "%s: %d" with "A" and "3" becomes "A: 3". Values left over are ignored, and marks left over stay
// in the text.
QString CPrintRadix::FillFields(QString text, std::initializer_list<QString> values)
{
    for (const QString& value : values) {
        const qsizetype s = text.indexOf(QStringLiteral("%s"));
        const qsizetype d = text.indexOf(QStringLiteral("%d"));
        // The nearer of the two marks. When one kind is absent the other's position counts, and
        // when both are absent this is -1, which ends the loop.
        const qsizetype at = s < 0 ? d : d < 0 ? s : std::min(s, d);
        if (at < 0)
            break;
        text.replace(at, 2, value);
    }
    return text;
}

// The house index of a body by the chosen rule. The clamp to 0 to 11 lets callers pass the result
// straight to GetAt, even when the stored house lies outside the twelve.
int CPrintRadix::HouseOf(const CKVPlanet& planet, HouseRule rule)
{
    return std::clamp(rule == HouseRule::Other ? planet.m_OtherHouse : planet.m_House, 0, 11);
}

// Ten rows, captions and values in turn below the title, with an empty row to close the table. The
// model is used untested, so a caller has to check it first, as DrawCoverPage does.
QStringList CPrintRadix::NatalCoverRows(const QString& title) const
{
    CKVObjects* model = GetObjects();
    CKVPersonInfo* person = model->GetPersonInfo();
    const CKVTimePlace& birth = person->GetBirthTimePlace();
    const COleDateTime moment = birth.GetDateTime();
    return {title,
            LoadString(854),
            CIO::NameFirstLast(person->GetName()),
            LoadString(855),
            DayOfMoment(moment).Format(0),
            LoadString(856),
            birth.GetPlaceName(),
            LoadString(857),
            TimeOfMoment(moment).Format(0),
            QString()};
}

// Draws a one-column table centred on cx, its first row bold and the others in normal weight. The
// column widens to its longest text, and FitTableToWidth steps in when that would cross the frame.
void CPrintRadix::DrawCoverTable(const QStringList& rows, uint32_t formats, int cx)
{
    const int t = m_nTextHeight;
    CAdvancedGridCtrl grid(m_pDC);
    grid.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    grid.SetFrameWidth(m_nUnit / 2);
    grid.SetCols(1);
    grid.SetRows(int(rows.size()));
    grid.SetStyle(CAdvancedGridCtrl::kStyleWiden);
    grid.SetAllRowHeights(3 * t);
    grid.SetFont(m_lfPrinter.FaceName(), 2 * t, 400);
    grid.SetAllFormats(formats);
    // The cell font call works on the current cell, so this selection is what limits the bold face
    // to the title row.
    grid.SetCurrentCell(0, 0);
    grid.SetCellFont(m_lfPrinter.FaceName(), 2 * t, 700, 0);
    for (int r = 0; r < int(rows.size()); ++r)
        grid.SetCellText(0, r, rows[r]);
    // Centred on cx, the table stays inside the frame on both sides. One that fits is measured
    // once, as it always was.
    const int base = grid.GetColumnWidth(0);
    // Twice the distance from cx to the nearer side of the frame, since a centred table grows
    // equally both ways. With a frame from 0 to 1800 and cx at 1000 the nearer side is 800 away
    // and the room is 1600.
    const int room = 2 * std::min(cx - m_rcFrame.left, m_rcFrame.right - cx);
    int width = grid.GetTotalWidth(true);
    if (room > 0 && width > room)
        width = FitTableToWidth(grid, base, room);
    grid.SetOrigin(cx - width / 2, m_rcFrame.top - 3 * t);
    grid.DrawOnOwnDC();
}

// Shortens the texts of the first column until the table is no wider than room, and returns the
// resulting width. Short rows are restored untouched where they fit, so the cuts fall on the long
// ones.
int CPrintRadix::FitTableToWidth(CAdvancedGridCtrl& grid, int base, int room) const
{
    // Widths only grow with their texts: each measure starts again from the table's own.
    const auto width = [&grid, base] {
        grid.SetAllColumnWidths(base);
        return grid.GetTotalWidth(true);
    };
    // The rows come back shortest first; a row that makes the table too wide is the one to cut,
    // to the longest start that still fits, with an ellipsis.
    std::vector<std::pair<int, QString>> texts;
    // The cells are emptied while their texts are kept aside, so that each later measure shows the
    // effect of the rows put back so far.
    for (int r = 0; r < grid.GetRows(); ++r) {
        texts.emplace_back(r, grid.GetCellText(0, r));
        grid.SetCellText(0, r, QString());
    }
    // The stable sort keeps rows of equal length in table order, which makes the choice of the row
    // to cut repeatable.
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    for (const auto& [row, text] : texts) {
        grid.SetCellText(0, row, text);
        if (width() <= room)
            continue;
        // Trimming removes a blank at the cut, so the ellipsis follows the last word directly.
        const auto cut = [&text](qsizetype n) { return text.left(n).trimmed() + QChar(0x2026); };
        qsizetype fits = 0;
        // Binary search for the longest start that fits. The full text has just failed, so the
        // search ends at size - 1. For ten characters it tries 5 first; if that fits it goes on
        // with 6 to 9, otherwise with 1 to 4.
        for (qsizetype low = 1, high = text.size() - 1; low <= high;) {
            const qsizetype middle = (low + high) / 2;
            grid.SetCellText(0, row, cut(middle));
            if (width() <= room) {
                fits = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        // The last length tried may have been one that was too wide, so the cell is written again
        // with the best one. If not even one character fitted, fits is still 0 and the cell holds
        // just the ellipsis.
        grid.SetCellText(0, row, cut(fits));
    }
    // Measured once more because the column still has the width of the last trial.
    return width();
}

// Fills the title table but does not place or draw it: the cover needs its width for centring and
// its height for the table that follows below.
void CPrintRadix::BuildCoverHead(CAdvancedGridCtrl& head, const QString& title) const
{
    const int t = m_nTextHeight;
    head.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    head.SetFrameWidth(m_nUnit / 2);
    head.SetCols(1);
    head.SetRows(1);
    head.SetStyle(CAdvancedGridCtrl::kStyleWiden);
    head.SetAllRowHeights(3 * t);
    head.SetFont(m_lfPrinter.FaceName(), 2 * t, 700);
    head.SetAllFormats(0x1E14);
    head.SetCellText(0, 0, title);
}

// A title table with one table for both persons beneath it, each centred on cx. The model, the
// native and the partner are used untested, so the caller must make sure that they exist.
void CPrintRadix::DrawTwoPersonCover(const QString& title, int cx)
{
    CKVObjects* model = GetObjects();
    const QString face = m_lfPrinter.FaceName();
    const int t = m_nTextHeight;
    CAdvancedGridCtrl head(m_pDC);
    BuildCoverHead(head, title);

    CAdvancedGridCtrl persons(m_pDC);
    persons.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    persons.SetFrameWidth(m_nUnit / 2);
    persons.SetCols(1);
    persons.SetRows(15);
    persons.SetStyle(CAdvancedGridCtrl::kStyleWiden);
    // Row height and font size are scaled from the text height in eighths with whole-number
    // division: a text height of 40 gives rows of 125 and a font of 75.
    persons.SetAllRowHeights(25 * t / 8);
    persons.SetAllColumnWidths(0);
    persons.SetFont(face, 15 * t / 8, 600);
    persons.SetAllFormats(0x201E10);
    // Writes four consecutive rows starting at the given one: name, date, place and time. The
    // calls below must leave that much space between them.
    const auto fill = [&](int row, CKVPersonInfo* person) {
        const CKVTimePlace& birth = person->GetBirthTimePlace();
        const COleDateTime moment = birth.GetDateTime();
        persons.SetCellText(0, row, CIO::NameFirstLast(person->GetName()));
        persons.SetCellText(0, row + 1, QStringLiteral("%1 %2").arg(LoadString(855), DayOfMoment(moment).Format(0)));
        persons.SetCellText(0, row + 2, QStringLiteral("%1 %2").arg(LoadString(856), birth.GetPlaceName()));
        persons.SetCellText(0, row + 3, QStringLiteral("%1 %2").arg(LoadString(857), TimeOfMoment(moment).Format(0)));
    };
    // Row 0 heads the native's rows 1 to 4, and row 5 heads the partner's rows 6 to 9. The
    // remaining rows up to 14 stay empty.
    persons.SetCellText(0, 0, LoadStringPart(854, 0));
    fill(1, model->GetPersonInfo());
    // A long native's name runs over the frame of the table rather than widening it.
    persons.SetCurrentCell(0, 1);
    persons.AddCellFormat(CAdvancedGridCtrl::kNoWiden);
    persons.SetCellText(0, 5, LoadStringPart(876, 0));
    fill(6, model->GetPartnerInfo());

    // Both tables hang from this edge: the title starts here, and the persons' table starts lower
    // by the title's measured height.
    const int top = m_rcFrame.top - 3 * t;
    head.SetOrigin(cx - head.GetTotalWidth(true) / 2, top);
    head.DrawOnOwnDC();
    persons.SetOrigin(cx - persons.GetTotalWidth(true) / 2, top - head.GetTotalHeight(true));
    persons.DrawOnOwnDC();
}

// The border is drawn even without a model or a device context to fill the page from; the table
// and the heading need both.
void CPrintRadix::DrawCoverPage()
{
    DrawPageBorder();
    if (!GetObjects() || !m_pDC)
        return;
    DrawCoverTable(NatalCoverRows(LoadString(853)), 0x14, UnitsFromLeft(30));
    DrawHeading();
}

// Border and wheel are printed whatever the options say. The header, the foot tables and the
// aspect triangle depend together on the chart data option.
void CPrintRadix::DrawChartPage()
{
    DrawPageBorder();
    DrawChartWheel();
    // The global word at drawing time decides, as the options dialog last stored it.
    if (g_PrintOptions[0] & print::kOptChartData) {
        DrawChartHeader();
        DrawChartTables();
        DrawAspectGrid();
    }
}

// Common settings of the header tables. Column widths and row heights start at 0, so the sizes
// come from the contents as far as the style allows. Callers that want fixed rows must set them
// after this call, which would otherwise reset them.
void CPrintRadix::SetUpHeaderTable(CAdvancedGridCtrl& grid, int cols, int rows, uint32_t style, int height,
                                   int weight) const
{
    grid.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    grid.SetFrameWidth(m_nUnit / 2);
    grid.SetCols(cols);
    grid.SetRows(rows);
    grid.SetStyle(style);
    grid.SetAllColumnWidths(0);
    grid.SetAllRowHeights(0);
    grid.SetFont(m_lfPrinter.FaceName(), height, weight);
}

// Fills two columns by two rows: longitude and latitude on top, date and time below. The caller
// must have given the grid at least that size.
void CPrintRadix::FillPlaceData(CAdvancedGridCtrl& data, const CKVTimePlace& record, const QString& date,
                                const QString& time) const
{
    data.SetCellText(0, 0, FormatLongitude(record.m_Longitude));
    data.SetCellText(1, 0, FormatLatitude(record.m_Latitude));
    data.SetCellText(0, 1, date);
    data.SetCellText(1, 1, time);
}

// Prints the kind of chart, the house system and the zodiac mode under each other. A formats value
// of 0 keeps the grid's own formats, and without marginX the usual cell margin applies.
void CPrintRadix::DrawChartNameTable(const QString& kind, int x, int y, int rowHeight, int weight, uint32_t formats,
                                     std::optional<int> marginX)
{
    CAdvancedGridCtrl chart(m_pDC);
    SetUpHeaderTable(chart, 1, 3, CAdvancedGridCtrl::kStyleWiden, rowHeight, weight);
    // Has to come after SetUpHeaderTable, which sets the standard margins and would undo this one.
    if (marginX)
        chart.SetMargins(*marginX, m_nCellMargin / 2);
    chart.SetAllRowHeights(rowHeight);
    if (formats)
        chart.SetAllFormats(formats);
    chart.SetCellText(0, 0, kind);
    chart.SetCellText(0, 1, GetObjects()->GetHouseSystemName());
    chart.SetCellText(0, 2, CIO().GetZodiacModeName());
    chart.SetOrigin(x, y);
    chart.DrawOnOwnDC();
}

// Draws a person's name at the left, the place with the data below it at the right edge, and the
// chart's name table level with the data.
void CPrintRadix::DrawOnePersonHeader(const OnePersonHeader& header)
{
    const int u = m_nUnit;
    const int t = m_nTextHeight;
    CAdvancedGridCtrl name(m_pDC);
    SetUpHeaderTable(name, 1, 1, 3, t, 700);
    name.SetCellText(0, 0, header.name);
    name.SetOrigin(header.nameX, m_rcFrame.top - u);
    name.DrawOnOwnDC();

    CAdvancedGridCtrl place(m_pDC);
    SetUpHeaderTable(place, 1, 1, 3, t, 400);
    place.SetCellText(0, 0, header.place);

    // Two values share a row, rounded up: five values need three rows, and the last cell of the
    // third stays empty.
    const int dataRows = int(header.data.size() + 1) / 2;
    CAdvancedGridCtrl data(m_pDC);
    SetUpHeaderTable(data, 2, dataRows, 1, u, 400);
    data.SetAllRowHeights(u);
    // Fills row by row: value 3 goes to column 1 of row 1. The order of header.data therefore
    // decides which values stand side by side.
    for (std::size_t i = 0; i < header.data.size(); ++i)
        data.SetCellText(int(i % 2), int(i / 2), header.data[i]);

    // Place and data share the wider of their two widths. That gives them a common left edge and
    // keeps the wider one from passing rightEdge.
    const int width = std::max(place.GetTotalWidth(true), data.GetTotalWidth(true));
    const int placeHeight = place.GetTotalHeight(true);
    place.SetOrigin(header.rightEdge - width, m_rcFrame.top - u);
    place.DrawOnOwnDC();
    data.SetOrigin(header.rightEdge - width, m_rcFrame.top - u - placeHeight);
    data.DrawOnOwnDC();

    // Starts lower by the place table's height, which puts it on one line with the data. Without a
    // chartX of its own it stands under the name.
    DrawChartNameTable(header.chartKind, header.chartX.value_or(header.nameX), m_rcFrame.top - u - placeHeight, t, 400, 0,
                       header.chartMargin);
}

// The order matters because the header prints the values in pairs: longitude with latitude, date
// with time, and the sidereal time alone in the third row. zoneText adds the zone's text in
// brackets after its name.
std::vector<QString> CPrintRadix::NatalHeaderData(bool zoneText) const
{
    CKVPersonInfo* person = GetObjects()->GetPersonInfo();
    const CKVTimePlace& birth = person->GetBirthTimePlace();
    const COleDateTime moment = birth.GetDateTime();
    const QString time = moment.Format(LoadStringPart(859, 0));
    return {FormatLongitude(birth.m_Longitude),
            FormatLatitude(birth.m_Latitude),
            moment.Format(LoadStringPart(858, 0)),
            zoneText ? QStringLiteral("%1 %2 (%3)").arg(time, birth.GetZoneName(), birth.GetZoneText())
                     : QStringLiteral("%1 %2").arg(time, birth.GetZoneName()),
            LoadStringPart(860, 0) + QStringLiteral(": ") + person->GetSiderealTimeText()};
}

// Four values, thus two full rows of pairs in DrawPersonBlock. Unlike NatalHeaderData it formats
// date and time through DayOfMoment and TimeOfMoment, and it includes the zone text in each case.
std::vector<QString> CPrintRadix::BirthData(CKVPersonInfo* person) const
{
    const CKVTimePlace& birth = person->GetBirthTimePlace();
    const COleDateTime moment = birth.GetDateTime();
    return {FormatLongitude(birth.m_Longitude), FormatLatitude(birth.m_Latitude), DayOfMoment(moment).Format(0),
            QStringLiteral("%1 %2 (%3)").arg(TimeOfMoment(moment).Format(0), birth.GetZoneName(), birth.GetZoneText())};
}

// Draws a person's name and birthplace with the paired data below. x is the left edge, or the
// right edge when endsAtX is set. Returns the height of both tables together, so that a caller can
// place something underneath.
int CPrintRadix::DrawPersonBlock(CKVPersonInfo* person, const std::vector<QString>& data, int x, bool endsAtX)
{
    const int u = m_nUnit;
    const int t = m_nTextHeight;
    CAdvancedGridCtrl name(m_pDC);
    SetUpHeaderTable(name, 1, 2, CAdvancedGridCtrl::kStyleWiden, t, 700);
    name.SetAllRowHeights(t);
    name.SetCellText(0, 0, CIO::NameFirstLast(person->GetName()));
    // Font and text below apply to the current cell, so the place is printed in normal weight
    // under the bold name.
    name.SetCurrentCell(0, 1);
    name.SetCellFont(m_lfPrinter.FaceName(), t, 400, 0);
    name.SetText(person->GetBirthTimePlace().GetPlaceName());

    CAdvancedGridCtrl table(m_pDC);
    SetUpHeaderTable(table, 2, int(data.size() + 1) / 2, CAdvancedGridCtrl::kStyleWiden, u, 400);
    table.SetAllRowHeights(u);
    for (std::size_t i = 0; i < data.size(); ++i)
        table.SetCellText(int(i % 2), int(i / 2), data[i]);

    // A block at the right edge aligns to the wider of its name and its data.
    const int width = std::max(name.GetTotalWidth(true), table.GetTotalWidth(true));
    // With x at 1900 and a width of 500 a block that ends at x starts at 1400; name and data both
    // start there.
    const int left = endsAtX ? x - width : x;
    const int nameHeight = name.GetTotalHeight(true);
    name.SetOrigin(left, m_rcFrame.top - u);
    name.DrawOnOwnDC();
    table.SetOrigin(left, m_rcFrame.top - u - nameHeight);
    table.DrawOnOwnDC();
    return nameHeight + table.GetTotalHeight(true);
}

// Collects the native's header for DrawOnePersonHeader. The right edge is drawn in by one unit
// from the frame, the same edge that DrawChartTables uses at the foot of the page.
void CPrintRadix::DrawChartHeader()
{
    CKVObjects* model = GetObjects();
    if (!model || !m_pDC)
        return;
    CKVPersonInfo* person = model->GetPersonInfo();
    OnePersonHeader header;
    header.name = CIO::NameFirstLast(person->GetName());
    header.place = person->GetBirthTimePlace().GetPlaceName();
    header.data = NatalHeaderData(true);
    header.nameX = m_rcFrame.left;
    header.rightEdge = m_rcFrame.right - m_nUnit;
    header.chartKind = LoadStringPart(878, 0);
    DrawOnePersonHeader(header);
}

// Adds up the weights of the visible bodies for each quality. A body counts in each row whose bit
// its sign carries: with weight 3 in a sign flagged cardinal, fire and masculine it adds 3 to rows
// 0, 3 and 7.
std::array<int, 9> CPrintRadix::QualitySums(int chart) const
{
    std::array<int, 9> sums{};
    for (int body = 0; body < kBodies; ++body) {
        if (!IsShown(chart, body))
            continue;
        // The mask keeps the low six bits of the sign, so 0x45 becomes 5; the clamp then keeps the
        // index inside the twelve signs.
        const uint32_t flags = SignQualityFlags[std::size_t(std::clamp(Body(chart, body)->m_Sign & 0x3F, 0, 11))];
        for (int row = 0; row < 9; ++row)
            if (flags & kSumQualities[row])
                sums[std::size_t(row)] += WeightPoints[std::size_t(body)];
    }
    return sums;
}

void CPrintRadix::DrawChartTables()
{
    if (!CalcOf(GetObjects()) || !m_pDC)
        return;
    DrawFootTables(1, HouseRule::Own, m_rcFrame.right - m_nUnit, true);
}

// Prints positions, cusps and quality sums side by side, standing on the frame's lower edge. They
// line up from edge to the left or to the right: leftwards from 1900 with widths 300, 250 and 200
// they start at 1600, 1350 and 1150.
void CPrintRadix::DrawFootTables(int chart, HouseRule rule, int edge, bool leftwards)
{
    CKVCalc* calc = CalcOf(GetObjects());
    if (!calc || !m_pDC)
        return;
    CKVPlanetLayout* bodies = BodyLayout(chart);
    CKVZodiakLayout* signs = calc->GetZodiakLayout();
    CKVHouses* houses = HousesOf(chart);
    // The positions table names its houses from the first chart whichever chart is drawn, whereas
    // the cusps table lists the houses of the drawn chart.
    CKVHouses* houseNames = HousesOf(1);
    const QString face = m_lfPrinter.FaceName();
    const int u = m_nUnit;
    const auto setup = [&](CAdvancedGridCtrl& grid, int cols, int rows) {
        grid.SetMargins(m_nCellMargin, m_nCellMargin / 2);
        grid.SetFrameWidth(u / 2);
        grid.SetCols(cols);
        grid.SetRows(rows);
        grid.SetStyle(0);
        grid.SetAllRowHeights(u + u / 2);
        grid.SetFont(face, u, 400);
    };
    // Colours the current cell. The colour goes through the plain GetPrintColor first and through
    // the grid's own second.
    const auto colour = [&](CAdvancedGridCtrl& grid, COLORREF c) {
        grid.SetCellTextColor(grid.GetPrintColor(GetPrintColor(c)));
    };
    // The sign is used as an index without a test here, so callers pass one already clamped to 0
    // to 11.
    const auto signColour = [&](int sign) { return signs ? COLORREF(signs->m_GlyphColours[std::size_t(sign)]) : 0; };
    const auto signGlyph = [&](int sign) { return signs ? signs->GetGlyphText(sign) : QString(); };

    std::vector<int> shown;
    for (int body : kPositionBodies)
        if (IsShown(chart, body))
            shown.push_back(body);
    CAdvancedGridCtrl positions(m_pDC);
    // The set-up gets at least one row; when no body is visible the table is cut back to none
    // right after it.
    setup(positions, 4, std::max<int>(int(shown.size()), 1));
    if (shown.empty())
        positions.SetRows(0);
    for (const int width : {0, 1, 2, 3})
        positions.SetColumnWidth(width, width == 1 ? 4 * u : u);
    for (std::size_t r = 0; r < shown.size(); ++r) {
        CKVPlanet* planet = Body(chart, shown[r]);
        const int row = int(r);
        const int sign = std::clamp(planet->m_Sign & 0x3F, 0, 11);
        positions.SetCurrentCell(0, row);
        positions.SetCellFont(kSymbolFace, u, 400, 0);
        positions.SetAlignCenter();
        positions.SetText(planet->GetSymbolText());
        // The mask clears bit 0x40 and leaves the body numbers used here, 0 to 36, as they are.
        colour(positions, bodies ? COLORREF(bodies->GetColour(shown[r] & ~0x40)) : 0);
        positions.SetCurrentCell(1, row);
        positions.SetAlignCenter();
        positions.SetText(planet->GetSignPositionText());
        colour(positions, 0);
        positions.SetCurrentCell(2, row);
        positions.SetCellFont(kSymbolFace, u, 400, 0);
        positions.SetAlignCenter();
        positions.SetText(signGlyph(sign));
        colour(positions, signColour(sign));
        positions.SetCurrentCell(3, row);
        positions.SetAlignCenter();
        positions.SetText(houseNames ? houseNames->GetAt(HouseOf(*planet, rule)).GetName() : QString());
        colour(positions, 0);
    }
    const int wp = positions.GetTotalWidth(true);
    // The origin is the upper edge, so adding the table's own height to the frame's bottom makes
    // it stand on that line, however many rows it has.
    positions.SetOrigin(leftwards ? edge - wp : edge, m_rcFrame.bottom + positions.GetTotalHeight(true));
    positions.Draw(m_pDC);

    CAdvancedGridCtrl cusps(m_pDC);
    setup(cusps, 3, 12);
    cusps.SetColumnWidth(0, u);
    cusps.SetColumnWidth(1, 4 * u);
    cusps.SetColumnWidth(2, u);
    for (int house = 0; house < 12; ++house) {
        // Without houses the name and position cells are left blank, but the table keeps its
        // twelve rows and its place in the line.
        const CKVHouse* cusp = houses ? &houses->GetAt(house) : nullptr;
        const int sign = cusp ? std::clamp(cusp->m_Sign & 0x3F, 0, 11) : 0;
        cusps.SetCurrentCell(0, house);
        cusps.SetAlignCenter();
        cusps.SetText(cusp ? cusp->GetName() : QString());
        colour(cusps, 0);
        cusps.SetCurrentCell(1, house);
        cusps.SetAlignCenter();
        cusps.SetText(cusp ? cusp->GetPositionText() : QString());
        colour(cusps, 0);
        cusps.SetCurrentCell(2, house);
        cusps.SetCellFont(kSymbolFace, u, 400, 0);
        cusps.SetAlignCenter();
        cusps.SetText(signGlyph(sign));
        cusps.SetCellTextColor(cusps.GetPrintColor(signColour(sign)));
    }
    const int wc = cusps.GetTotalWidth(true);
    cusps.SetOrigin(leftwards ? edge - wp - wc : edge + wp, m_rcFrame.bottom + cusps.GetTotalHeight(true));
    cusps.Draw(m_pDC);

    CAdvancedGridCtrl sums(m_pDC);
    setup(sums, 2, 9);
    sums.SetColumnWidth(0, 5 * u);
    sums.SetColumnWidth(1, u);
    sums.SetAllFormats(8);
    const std::array<int, 9> values = QualitySums(chart);
    for (int row = 0; row < 9; ++row) {
        sums.SetCellText(0, row, LoadStringPart(kSumLabels[row], 0));
        sums.SetCellText(1, row, QString::number(values[std::size_t(row)]));
        // A gap below the modalities and below the elements.
        if (row == 2 || row == 6) {
            sums.SetCurrentCell(0, row);
            sums.SetCurrentRowHeight(sums.GetCurrentRowHeight(true) + u / 2);
        }
    }
    // Runs after the two gaps have been added, so that the width and height read next to place the
    // table take them in.
    sums.RecalcLayout(m_pDC);
    const int ws = sums.GetTotalWidth(false);
    sums.SetOrigin(leftwards ? edge - wp - wc - ws : edge + wp + wc, m_rcFrame.bottom + sums.GetTotalHeight(false));
    sums.Draw(m_pDC);
}

// Draws a triangular table at the lower left: the visible bodies' glyphs on the diagonal, and the
// aspect of each pair to the right of it, in the row of the lower body number. Column n gets no
// text.
void CPrintRadix::DrawAspectGrid()
{
    CKVCalc* calc = CalcOf(GetObjects());
    if (!calc || !m_pDC)
        return;
    std::vector<int> shown;
    for (int body = 0; body < kBodies; ++body)
        if (IsShown(1, body))
            shown.push_back(body);
    const int n = int(shown.size());
    if (n == 0)
        return;
    // Cells get smaller in steps as bodies are added. With a text height of 40 they measure 40 up
    // to 17 bodies, 27 up to 27 bodies and 19 beyond that.
    const int scale = n <= 17 ? 10 : n <= 27 ? 15 : 21;
    int c = MulDiv(m_nTextHeight, 10, scale);
    CKVPlanetLayout* bodies = calc->GetPlanetLayout();
    CKVAspects* aspects = calc->GetAspects();
    CAdvancedGridCtrl grid(m_pDC);
    grid.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    grid.SetFrameWidth(m_nUnit / 2);
    grid.SetCols(n + 1);
    grid.SetRows(n);
    grid.SetStyle(CAdvancedGridCtrl::kStyleCellLines);
    grid.SetFont(kSymbolFace, c, 400);
    grid.SetAllFormats(0x14);
    grid.SetAllColumnWidths(c);
    grid.SetAllRowHeights(c);
    for (int k = 0; k < n; ++k) {
        grid.SetCurrentCell(k, k);
        grid.SetText(bodies ? bodies->GetGlyphText(shown[std::size_t(k)]) : QString());
        grid.SetCellTextColor(
            grid.GetPrintColor(GetPrintColor(bodies ? COLORREF(bodies->GetColour(shown[std::size_t(k)])) : 0)));
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            grid.SetCurrentCell(j, i);
            // Set before the test for an aspect, so cells of pairs without one carry the same
            // format as the filled ones.
            grid.AddCellFormat(0x1E00);
            const CKVAspect* aspect = aspects ? aspects->GetAt(shown[std::size_t(i)], shown[std::size_t(j)]) : nullptr;
            if (!aspect || aspect->GetType() == -1 || !aspect->IsActive())
                continue;
            grid.SetText(QString(QChar(aspect->GetSymbolChar())));
            // The aspect refers to its colour by pointer; without one the symbol is printed in
            // colour 0.
            const COLORREF colour = aspect->m_ColourRef ? COLORREF(*aspect->m_ColourRef) : 0;
            grid.SetCellTextColor(grid.GetPrintColor(GetPrintColor(colour)));
        }
    }
    // Many bodies would reach into the wheel: the triangle then shrinks to the room below it.
    const int room = ChartWheelBottom() - m_rcFrame.bottom;
    for (int height = grid.GetTotalHeight(true); height > room && c > 1; height = grid.GetTotalHeight(true)) {
        // Shrinks in proportion to the room but by at least 1, so the loop must end: a size of 40
        // at height 900 with room for 600 becomes 27. The measured height need not follow the cell
        // size exactly, hence the repeated measuring.
        c = std::min(c - 1, MulDiv(c, room, height));
        // A room of zero or less would give a size below 1; held at 1, the loop stops there even
        // if the table is still too high.
        c = std::max(c, 1);
        grid.SetFont(kSymbolFace, c, 400);
        grid.SetAllColumnWidths(c);
        grid.SetAllRowHeights(c);
    }
    const int height = grid.GetTotalHeight(true);
    grid.SetOrigin(m_rcFrame.left + m_nUnit, m_rcFrame.bottom + height);
    // Keeps the rectangle the triangle takes on the page. Its top is the larger value, as y grows
    // upwards here.
    m_rcAspectGrid = CRect(m_rcFrame.left + m_nUnit, m_rcFrame.bottom + height,
                           m_rcFrame.left + m_nUnit + grid.GetColumnsWidth(false), m_rcFrame.bottom);
    grid.Draw(m_pDC);
}

// One bold row per text in cells of fixed size, 16 units wide and 2 high. The caller places and
// draws the grid.
void CPrintRadix::BuildDataHeader(CAdvancedGridCtrl& grid, const QStringList& rows) const
{
    const int u = m_nUnit;
    grid.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    grid.SetFrameWidth(u / 2);
    grid.SetCols(1);
    grid.SetRows(int(rows.size()));
    grid.SetAllFormats(0x6014);
    grid.SetAllSizes(16 * u, 2 * u);
    grid.SetFont(m_lfPrinter.FaceName(), m_nTextHeight, 700);
    for (int r = 0; r < int(rows.size()); ++r)
        grid.SetCellText(0, r, rows[r]);
}

// A single cell without a frame that widens and heightens to its text; the caller places and draws
// it.
void CPrintRadix::BuildListTitle(CAdvancedGridCtrl& title, const QString& text) const
{
    title.SetCols(1);
    title.SetRows(1);
    title.SetStyle(CAdvancedGridCtrl::kStyleWiden | CAdvancedGridCtrl::kStyleHeighten);
    title.SetFrameWidth(0);
    title.SetMargins(m_nCellMargin / 2, 0);
    title.SetFont(m_lfPrinter.FaceName(), m_nTextHeight, 400);
    title.SetAllFormats(0x1E14);
    title.SetCellText(0, 0, text);
}

// Prints the sheet's title rows centred, with the native's name last, or an empty row without a
// model. Returns the y just below, where the next block starts.
int CPrintRadix::DrawChartDataHeader(int y)
{
    CKVObjects* model = GetObjects();
    CAdvancedGridCtrl grid(m_pDC);
    BuildDataHeader(grid,
                    {LoadStringPart(914, 0), LoadStringPart(872, 0),
                     model ? CIO::NameFirstLast(model->GetPersonInfo()->GetName()) : QString()});
    const int cx = UnitsFromLeft(30);
    grid.SetOrigin(cx - grid.GetColumnsWidth(true) / 2, y);
    grid.DrawOnOwnDC();
    return y - grid.GetTotalHeight(false);
}

// Fills the table of visible bodies without placing it: glyph, name, position, sign glyph, sign
// name, a fixed word and the house. A missing layout, sign list or house list leaves the cells
// concerned empty.
void CPrintRadix::BuildBodyTable(CAdvancedGridCtrl& table, int chart, HouseRule rule, uint32_t style,
                                 const QString& caption0, const QString& caption1) const
{
    CKVCalc* calc = CalcOf(GetObjects());
    CKVPlanetLayout* bodies = BodyLayout(chart);
    CKVZodiakLayout* signs = calc ? calc->GetZodiakLayout() : nullptr;
    CKVZodiaks* zodiaks = calc ? calc->GetZodiaks() : nullptr;
    CKVHouses* houses = HousesOf(1);
    const QString face = m_lfPrinter.FaceName();
    const int u = m_nUnit;
    const auto colour = [&](COLORREF c) { table.SetCellTextColor(table.GetPrintColor(GetPrintColor(c))); };
    const auto signColour = [&](int sign) { return signs ? COLORREF(signs->m_GlyphColours[std::size_t(sign)]) : 0; };

    std::vector<int> shown;
    for (int body = 0; body < kBodies; ++body)
        if (IsShown(chart, body))
            shown.push_back(body);
    table.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    table.SetFrameWidth(u / 2);
    table.SetStyle(style);
    table.SetCols(7);
    // Two caption rows stand above the bodies and one empty row below: 15 visible bodies make 18
    // rows and fill rows 2 to 16.
    table.SetRows(int(shown.size()) + 3);
    table.SetFont(face, u, 400);
    table.SetAllFormats(0x14);
    const int widths[7] = {u, 6 * u, 6 * u, u, 6 * u, 3 * u, u};
    for (int c = 0; c < 7; ++c)
        table.SetColumnWidth(c, widths[c]);
    // A quarter is added by halving twice in whole numbers: a unit of 25 gives 12, then 6, and a
    // row height of 31. Row 1 is raised afterwards, since this call sets every row.
    table.SetAllRowHeights(u + (u / 2) / 2);
    table.SetRowHeight(1, u + u / 2);
    // An empty caption leaves its row without text or format, but the row stays, so the bodies
    // start at row 2 in either case.
    const auto caption = [&](int row, const QString& text) {
        if (text.isEmpty())
            return;
        table.SetCurrentCell(0, row);
        table.SetCellFormat(0x2009);
        table.SetCellFont(face, u, 400, 0);
        table.SetText(text);
    };
    caption(0, caption0);
    caption(1, caption1);
    for (std::size_t r = 0; r < shown.size(); ++r) {
        const int body = shown[r];
        CKVPlanet* planet = Body(chart, body);
        const int row = int(r) + 2;
        const int sign = std::clamp(planet->m_Sign & 0x3F, 0, 11);
        table.SetCurrentCell(0, row);
        table.SetCellFont(kSymbolFace, u, 400, 0);
        table.SetText(planet->GetSymbolText());
        colour(bodies ? COLORREF(bodies->GetColour(body & ~0x40)) : 0);
        table.SetCurrentCell(1, row);
        table.SetAlignLeft();
        table.SetText(planet->GetName());
        colour(0);
        table.SetCurrentCell(2, row);
        table.SetText(planet->GetSignPositionText());
        colour(0);
        table.SetCurrentCell(3, row);
        table.SetCellFont(kSymbolFace, u, 400, 0);
        table.SetText(signs ? signs->GetGlyphText(sign) : QString());
        colour(signColour(sign));
        table.SetCurrentCell(4, row);
        table.SetAlignLeft();
        table.SetText(zodiaks ? zodiaks->GetAt(sign).GetName() : QString());
        colour(0);
        table.SetCurrentCell(5, row);
        table.SetAlignLeft();
        table.SetText(LoadStringPart(862, 0));
        colour(0);
        table.SetCurrentCell(6, row);
        // House names come from the first chart, as in the foot tables; rule decides which of the
        // body's two stored houses is looked up.
        table.SetText(houses ? houses->GetAt(HouseOf(*planet, rule)).GetName() : QString());
        colour(0);
    }
}

// Row 0 stays empty, row 1 carries the heading and rows 2 to 13 the twelve cusps, which matches
// the body table beside it. Without houses just the heading is filled. The heading reads the model
// untested, so the caller must have one.
void CPrintRadix::BuildCuspTable(CAdvancedGridCtrl& cusps, uint32_t style) const
{
    CKVCalc* calc = CalcOf(GetObjects());
    CKVZodiakLayout* signs = calc ? calc->GetZodiakLayout() : nullptr;
    CKVZodiaks* zodiaks = calc ? calc->GetZodiaks() : nullptr;
    CKVHouses* houses = calc ? calc->GetHouses() : nullptr;
    const QString face = m_lfPrinter.FaceName();
    const int u = m_nUnit;
    cusps.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    cusps.SetFrameWidth(u / 2);
    cusps.SetStyle(style);
    cusps.SetCols(4);
    cusps.SetRows(14);
    cusps.SetFont(face, u, 400);
    cusps.SetAllFormats(4);
    const int cuspWidths[4] = {u, 5 * u, u, 6 * u};
    for (int c = 0; c < 4; ++c)
        cusps.SetColumnWidth(c, cuspWidths[c]);
    cusps.SetAllRowHeights(u + (u / 2) / 2);
    cusps.SetRowHeight(1, u + u / 2);
    cusps.SetCurrentCell(0, 1);
    // The heading runs over the row; it must not widen the narrow first column.
    cusps.SetCellFormat(CAdvancedGridCtrl::kLeft | CAdvancedGridCtrl::kTop | CAdvancedGridCtrl::kNoWiden);
    cusps.SetText(QStringLiteral("%1 (%2)").arg(LoadStringPart(32824, 0), GetObjects()->GetHouseSystemName()));
    for (int house = 0; house < 12 && houses; ++house) {
        const CKVHouse& cusp = houses->GetAt(house);
        const int sign = std::clamp(cusp.m_Sign & 0x3F, 0, 11);
        const int row = house + 2;
        cusps.SetCellText(0, row, cusp.GetName());
        cusps.SetCellText(1, row, cusp.GetPositionText());
        cusps.SetCurrentCell(2, row);
        cusps.SetCellFont(kSymbolFace, u, 400, 0);
        cusps.SetText(signs ? signs->GetGlyphText(sign) : QString());
        cusps.SetCellTextColor(cusps.GetPrintColor(GetPrintColor(signs ? COLORREF(signs->m_GlyphColours[std::size_t(sign)]) : 0)));
        cusps.SetCurrentCell(3, row);
        cusps.SetAlignLeft();
        cusps.SetText(zodiaks ? zodiaks->GetAt(sign).GetName() : QString());
    }
}

// Puts the body table left and the cusp table right of the page's centre line. Returns the y for
// the next block, taken from the body table's height alone and never higher than -1025: an end at
// -900 gives -1025, one at -1200 stays.
int CPrintRadix::DrawHousesAndSigns(int y, int measureOnly)
{
    y = DrawChartDataHeader(y);
    CKVCalc* calc = CalcOf(GetObjects());
    if (!calc)
        return std::min(y, -1025);
    const int u = m_nUnit;
    const int cx = UnitsFromLeft(30);
    const uint32_t style = 31 & ~CAdvancedGridCtrl::kStyleCellLines;
    CAdvancedGridCtrl table(m_pDC);
    BuildBodyTable(table, 1, HouseRule::Own, style, QString(), LoadStringPart(861, 0));

    CAdvancedGridCtrl cusps(m_pDC);
    BuildCuspTable(cusps, style);
    const int wb = table.GetTotalWidth(true);
    const int hb = table.GetTotalHeight(false);
    if (!measureOnly) {
        // The table ends at the centre line unless it would then start left of the frame: with the
        // centre at 900, a width of 1000 and the frame at 50 it starts at 50 and runs past the
        // centre.
        table.SetOrigin(std::max(cx - wb, int(m_rcFrame.left)), y);
        table.Draw(m_pDC);
        // Wide texts widen the columns: the table moves left rather than over the border.
        const int wc = cusps.GetTotalWidth(true);
        cusps.SetOrigin(std::min(cx + 10 * u, int(m_rcFrame.right) - wc), y);
        cusps.Draw(m_pDC);
    }
    return std::min(y - hb, -1025);
}

// A one-cell heading of fixed size, 16 units by 2, with bold text. The aspect list and the
// distribution both use it, which keeps their headings alike.
void CPrintRadix::SetUpHeading(CAdvancedGridCtrl& heading, const QString& text) const
{
    const int u = m_nUnit;
    heading.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    heading.SetFrameWidth(u / 2);
    heading.SetCols(1);
    heading.SetRows(1);
    heading.SetStyle(CAdvancedGridCtrl::kStyleCellLines);
    heading.SetAllFormats(0x14);
    heading.SetCurrentCell(0, 0);
    heading.SetCellFont(m_lfPrinter.FaceName(), m_nTextHeight, 700, 0);
    heading.SetText(text);
    heading.SetAllSizes(16 * u, 2 * u);
}

// Writes aspects from entry first on into groups of four columns: leading glyph, aspect, partner
// glyph and angle. Returns the index of the first entry not placed, from which a caller can
// continue: with 10 per group and 75 entries, a start at 0 returns 70.
int CPrintRadix::FillAspectBlocks(CAdvancedGridCtrl& list, const std::vector<ListEntry>& entries, std::size_t first,
                                  int perBlock, int orbHeight, bool chart2First, int gapDivisor) const
{
    // First column of the seventh group. Groups start at 0, 5, 10 and so on to 30, so the grid
    // needs 35 columns, with column 34 as the last gap.
    constexpr int kLastBlock = 30;
    CKVPlanetLayout* bodies1 = BodyLayout(1);
    CKVPlanetLayout* bodies2 = BodyLayout(2);
    const QString face = m_lfPrinter.FaceName();
    const int u = m_nUnit;
    const auto bodyColour = [&](CKVPlanetLayout* bodies, int body) {
        return list.GetPrintColor(GetPrintColor(bodies ? COLORREF(bodies->GetColour(body & ~0x40)) : 0));
    };
    int g = 0;
    int k = 0;
    std::size_t i = first;
    while (i < entries.size() && perBlock > 0) {
        const ListEntry& p = entries[i++];
        // chart2First swaps the sides: b of each entry, with the second chart's glyph and colour,
        // then stands before the aspect and a behind it.
        CKVPlanetLayout* leading = chart2First ? bodies2 : bodies1;
        CKVPlanetLayout* partner = chart2First ? bodies1 : bodies2;
        const int lead = chart2First ? p.b : p.a;
        const int other = chart2First ? p.a : p.b;
        list.SetCurrentCell(g, k);
        list.SetText(leading ? leading->GetGlyphText(lead) : QString());
        list.SetCellTextColor(bodyColour(leading, lead));
        list.SetCurrentCell(g + 1, k);
        list.SetText(QString(QChar(p.aspect->GetSymbolChar())));
        list.SetCellTextColor(
            list.GetPrintColor(GetPrintColor(p.aspect->m_ColourRef ? COLORREF(*p.aspect->m_ColourRef) : 0)));
        list.SetCurrentCell(g + 2, k);
        list.SetText(partner ? partner->GetGlyphText(other) : QString());
        list.SetCellTextColor(bodyColour(partner, other));
        list.SetCurrentCell(g + 3, k);
        // The angle is plain text and needs the text face; the grid's default font in
        // DrawAspectList is the symbol face.
        list.SetCellFont(face, orbHeight, 400, 0);
        list.SetAlignLeft();
        list.SetText(p.aspect->GetAngleText());
        if (++k < perBlock)
            continue;
        // The last group is full: the loop stops before its gap is set, and the entries that
        // remain are left to the caller.
        if (g >= kLastBlock)
            break;
        list.SetColumnWidth(g + 4, u / gapDivisor);
        k = 0;
        g += 5;
    }
    return int(i);
}

// Prints the heading and below it the active aspects between visible bodies, in groups side by
// side. With measureOnly the same tables are built and measured but not drawn, so the returned
// lower end is the one that a real drawing would reach.
int CPrintRadix::DrawAspectList(int y, int measureOnly)
{
    const QString face = m_lfPrinter.FaceName();
    const int u = m_nUnit;
    const int cx = UnitsFromLeft(30);
    CAdvancedGridCtrl heading(m_pDC);
    SetUpHeading(heading, LoadStringPart(869, 0));
    if (!measureOnly) {
        heading.SetOrigin(cx - heading.GetColumnsWidth(true) / 2, y);
        heading.DrawOnOwnDC();
    }
    // The list starts one unit below the heading.
    const int ya = y - u - heading.GetRowsHeight(true);

    CKVCalc* calc = CalcOf(GetObjects());
    CKVAspects* aspects = calc ? calc->GetAspects() : nullptr;
    std::vector<ListEntry> pairs;
    for (int i = 0; i < kBodies && aspects; ++i) {
        if (!IsShown(1, i))
            continue;
        // Starting at i + 1 takes each pair once and never pairs a body with itself.
        for (int j = i + 1; j < kBodies; ++j) {
            const CKVAspect* aspect = aspects->GetAt(i, j);
            if (aspect && aspect->IsActive() && IsShown(1, j))
                pairs.push_back({i, j, aspect});
        }
    }
    // Seven groups side by side; when they are wider than the frame, longer groups and fewer of them.
    const auto fill = [&](CAdvancedGridCtrl& list, int n) {
        // Many aspects get more rows rather than cells outside the table.
        const int rows = std::max(57, n + 1);
        list.SetMargins(m_nCellMargin / 2, 0);
        list.SetFrameWidth(u / 2);
        list.SetCols(35);
        list.SetRows(rows);
        list.SetStyle(3);
        list.SetFont(kSymbolFace, u, 400);
        list.SetAllFormats(0x14);
        list.SetAllColumnWidths(0);
        list.SetAllRowHeights(u + u / 5);
        // Each group's gap follows it, the last group's too.
        if (FillAspectBlocks(list, pairs, 0, n + 1, u) == 7 * (n + 1))
            list.SetColumnWidth(34, u / 2);
        // Rows without an aspect take no room: their empty cells must not grow them to a text height.
        for (int row = n; row < rows; ++row) {
            list.SetRowHeight(row, 0);
            for (int column = 0; column < 35; ++column) {
                // Row n can still hold the last aspects of a group. Those cells keep their right
                // to heighten the row again from 0; the empty cells around them lose it.
                if (!list.GetCellText(column, row).isEmpty())
                    continue;
                list.SetCurrentCell(column, row);
                list.AddCellFormat(CAdvancedGridCtrl::kNoHeighten);
            }
        }
    };
    const int count = int(pairs.size());
    // Groups hold n + 1 aspects, so seven of them have room for every pair: 50 aspects give n = 7,
    // groups of 8 and 56 places.
    int n = count / 7;
    auto list = std::make_unique<CAdvancedGridCtrl>(m_pDC);
    fill(*list, n);
    // The quotient is the number of groups, rounded up. 50 aspects in groups of 8 make 7 groups,
    // in groups of 9 they make 6. With a single group left nothing more can be saved, so the loop
    // stops even if the table is too wide.
    while (list->GetTotalWidth(true) > m_rcFrame.right - m_rcFrame.left && (count + n) / (n + 1) > 1) {
        // Each attempt starts with a new grid, because the columns of the old one have already
        // widened to their texts.
        list = std::make_unique<CAdvancedGridCtrl>(m_pDC);
        fill(*list, ++n);
    }
    const int wl = list->GetTotalWidth(true);
    const int hl = list->GetTotalHeight(false);
    if (!measureOnly) {
        list->SetOrigin(cx - wl / 2, ya);
        list->Draw(m_pDC);
    }
    // A table without texts that adds its two rows below the list; its height is part of the
    // returned end in both modes.
    CAdvancedGridCtrl spacer(m_pDC);
    spacer.SetMargins(m_nCellMargin, m_nCellMargin / 4);
    spacer.SetFrameWidth(u / 2);
    spacer.SetCols(12);
    spacer.SetRows(2);
    spacer.SetStyle(3);
    spacer.SetAllColumnWidths(0);
    spacer.SetAllRowHeights(u);
    spacer.SetFont(face, m_nTextHeight, 400);
    spacer.SetAllFormats(0x14);
    const int hs = spacer.GetTotalHeight(true);
    if (!measureOnly) {
        spacer.SetOrigin(cx - spacer.GetTotalWidth(false) / 2, ya - hl);
        spacer.Draw(m_pDC);
    }
    return ya - hl - hs;
}

// Row 0 is for the group headings and rows 39 and 40 for the labels, with the stacked glyphs
// between them. Rows are ten twelfths of a unit high: a unit of 25 gives 21.
void CPrintRadix::SetUpDistribution(CAdvancedGridCtrl& grid, int cols, int columnWidth) const
{
    grid.SetCols(cols);
    grid.SetRows(41);
    grid.SetStyle(CAdvancedGridCtrl::kStyleCellLines);
    grid.SetMargins(m_nCellMargin, 0);
    grid.SetFrameWidth(m_nUnit / 2);
    grid.SetFont(m_lfPrinter.FaceName(), m_nUnit, 400);
    grid.SetAllFormats(0x100000);
    grid.SetAllColors(0);
    grid.SetAllSizes(columnWidth, MulDiv(m_nUnit, 10, 12));
}

// Stacks each visible body's glyph in the columns of its sign's qualities and of its quadrant, and
// keeps count and weight sum for each column. One body can thus appear in several columns.
void CPrintRadix::CollectDistribution(CAdvancedGridCtrl& grid, int chart, HouseRule rule,
                                      DistributionColumns& columns) const
{
    CKVPlanetLayout* bodies = BodyLayout(chart);
    const int u = m_nUnit;
    const auto add = [&](DistributionColumn& c, int body) {
        // next moves up one row with each glyph. Once it is below 0 the column takes no more, and
        // count and sum stay in step with the glyphs actually placed.
        if (c.next < 0)
            return;
        grid.SetCurrentCell(c.glyph, c.next);
        grid.SetCellFont(kSymbolFace, u, 400, 0);
        grid.SetAlignRight();
        grid.SetText(bodies ? bodies->GetGlyphText(body) : QString());
        grid.SetCellTextColor(grid.GetPrintColor(GetPrintColor(bodies ? COLORREF(bodies->GetColour(body)) : 0)));
        --c.next;
        ++c.count;
        c.sum += WeightPoints[std::size_t(body)];
    };
    for (int body = 0; body < kBodies; ++body) {
        // A body without weight would add nothing to the sums, so it gets no glyph and is not
        // counted either.
        if (!IsShown(chart, body) || WeightPoints[std::size_t(body)] == 0)
            continue;
        CKVPlanet* planet = Body(chart, body);
        // 35 and 36 are the angles. They are counted by sign but belong to no quadrant.
        if (body != 35 && body != 36) {
            const int quadrant = HouseToQuadrant(rule == HouseRule::Other ? planet->m_OtherHouse : planet->m_House);
            // Quadrants 1 to 4 use columns 9 to 12, behind the nine quality columns; a result of 0
            // or less means that the body has none.
            if (quadrant > 0)
                add(columns[std::size_t(8 + quadrant)], body);
        }
        const uint32_t flags = SignQualityFlags[std::size_t(std::clamp(planet->m_Sign & 0x3F, 0, 11))];
        // Bit number and column index are the same for the nine qualities, so the order of the
        // columns in DrawChartDistribution must follow the bits.
        for (int bit = 0; bit < 9; ++bit)
            if (flags & (1u << bit))
                add(columns[std::size_t(bit)], body);
    }
}

// Closes the rows that no column reaches, as the stacks grow from the bottom up. With 6 bodies in
// the tallest column rows 1 to 27 vanish; from 33 on none do. Row 0 keeps its height for the
// headings.
void CPrintRadix::CollapseDistribution(CAdvancedGridCtrl& grid, int highest)
{
    for (int row = 1; row <= 33 - highest; ++row)
        grid.SetRowHeight(row, 0);
}

// Puts the title on top of the table: its lower edge is at top. Returns the title's upper edge,
// which is the end of the whole block.
int CPrintRadix::DrawDistributionTitle(int top, int cx, int measureOnly)
{
    CAdvancedGridCtrl title(m_pDC);
    SetUpHeading(title, LoadStringPart(6507, 0));
    const int hr = title.GetRowsHeight(true);
    if (!measureOnly) {
        title.SetOrigin(cx - title.GetColumnsWidth(false) / 2, top + hr);
        title.DrawOnOwnDC();
    }
    return top + hr;
}

int CPrintRadix::DrawDistribution(int y, int measureOnly)
{
    return DrawChartDistribution(y, measureOnly, 1, HouseRule::Own, UnitsFromLeft(30));
}

// Builds the distribution upwards from y, so y is its lower edge and the return value the upper
// edge of its title. Measuring without drawing still collects the bodies, because the tallest
// column decides the height.
int CPrintRadix::DrawChartDistribution(int y, int measureOnly, int chart, HouseRule rule, int cx)
{
    // The weights were reset and loaded once as the job began (Prepare): every table of the
    // printout reads the same weighting.
    const QString face = m_lfPrinter.FaceName();
    const int u = m_nUnit;
    CAdvancedGridCtrl grid(m_pDC);
    SetUpDistribution(grid, 38, u + u / 2);
    // Modalities, elements, polarities by their quality bit order; then the quadrants.
    DistributionColumns columns = {{{1, 2}, {3, 4}, {5, 6}, {10, 11}, {12, 13}, {16, 17}, {14, 15}, {21, 22},
                                    {23, 24}, {28, 29}, {30, 31}, {32, 33}, {34, 35}}};
    // Row and string of a label. Neighbouring columns alternate between rows 39 and 40, so that
    // long words do not run into each other.
    struct Label {
        int row, id;
    };
    // A quadrant's bars stand two columns apart: "Cuadrante 1:" would run into the label two
    // bars on in its row, so the quadrants are named short ("Cuad. 1:") under their heading.
    constexpr int kFirstQuadrantLabel = 9;
    // In the order of the quality bits, like the columns. Entries 5 and 6 stand on the page in
    // reverse, at columns 16 and 14, and their label rows are swapped to match, which keeps the
    // rows alternating from left to right.
    constexpr Label kLabels[13] = {{39, 128}, {40, 129}, {39, 130}, {39, 131}, {40, 136}, {40, 134}, {39, 133},
                                   {39, 73},  {40, 74},  {39, 135}, {40, 135}, {39, 135}, {40, 135}};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Entry 9 is quadrant 1 and entry 12 quadrant 4. The entries before give 0 or less and
        // take their label as it is, without a number.
        const int quadrant = int(i) - kFirstQuadrantLabel + 1;
        grid.SetCellText(columns[i].bar, kLabels[i].row,
                         quadrant >= 1 ? QStringLiteral("%1 %2:").arg(LoadStringPart(kLabels[i].id, 0)).arg(quadrant)
                                       : LoadStringPart(kLabels[i].id, 0));
    }
    CollectDistribution(grid, chart, rule, columns);
    int h = 0;
    for (const DistributionColumn& c : columns)
        h = std::max(h, c.count);
    // Needs the counts of the finished collection, and must come before the height is measured.
    CollapseDistribution(grid, h);
    if (!measureOnly)
        for (const DistributionColumn& c : columns)
            DrawCountBar(grid, c.bar, c.count, c.sum);
    const std::pair<int, int> headings[] = {{2, 865}, {12, 866}, {21, 867}, {29, 868}};
    for (const auto& [column, id] : headings) {
        grid.SetCurrentCell(column, 0);
        grid.SetCellFont(face, m_nTextHeight, 400, 0);
        grid.SetText(LoadString(id));
    }
    // The columns between the four groups are narrowed to half a unit; they carry neither bars nor
    // glyphs.
    for (int column : {8, 9, 19, 20, 26, 27})
        grid.SetColumnWidth(column, u / 2);
    grid.SetRowHeight(38, u + u / 2);
    const int height = grid.GetTotalHeight(true);
    if (!measureOnly) {
        // The origin is the upper edge, so the table's lower edge comes to rest on y.
        grid.SetOrigin(cx - grid.GetTotalWidth(false) / 2, y + height);
        grid.Draw(m_pDC);
    }
    return DrawDistributionTitle(y + height, cx, measureOnly);
}

// Fills the sheet from both ends: houses, signs and aspects from the top down, the distribution
// from the bottom up. The aspect list is measured first and moves to another page when the two
// would meet.
void CPrintRadix::DrawDataSheetPage()
{
    // In this mode a unit is a tenth of a millimetre and y grows upwards, which the signs of the
    // offsets here depend on. The previous mode is put back at the end.
    const int saved = m_pDC->SetMapMode(MM_LOMETRIC);
    DrawPageBorder();
    const int u = m_nUnit;
    const int y1 = DrawHousesAndSigns(m_rcFrame.top - 2 * u, 0);
    const int yd = DrawDistribution(m_rcFrame.bottom, 0);
    const int ya = DrawAspectList(y1, 1);
    // y falls down the page, so the list fits when its end is still above the distribution: with
    // the distribution's top at -2000 an end at -1900 fits and one at -2100 does not.
    if (ya > yd) {
        DrawAspectList(y1, 0);
    } else {
        // The aspect list is not split: it goes whole onto a page of its own.
        NewPage();
        DrawPageBorder();
        DrawAspectList(m_rcFrame.top - 2 * u, 0);
    }
    m_pDC->SetMapMode(saved);
}
