#pragma once

#include "print/Print.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

class CAdvancedGridCtrl;
class CKVAspect;
class CKVHouses;
class CKVPersonInfo;
class CKVPlanet;
class CKVPlanetLayout;
class CKVTimePlace;

// The printout of a natal chart, and the base of the other chart kinds' layouts: cover, chart page
// with header, foot tables and aspect triangle, and the data sheet.
class CPrintRadix : public CPrint
{
public:
    CPrintRadix();
    ~CPrintRadix() override;

    void Prepare() override;
    void DrawDataSheetPage() override;
    void DrawChartPage() override;
    void DrawCoverPage() override;

    // Sections: y in page units; they draw down from y and return their bottom edge, except the
    // distribution, which stands on y and returns its top. measureOnly draws nothing.
    virtual int DrawChartDataHeader(int y);
    virtual int DrawDistribution(int y, int measureOnly);
    virtual int DrawAspectList(int y, int measureOnly);
    virtual int DrawHousesAndSigns(int y, int measureOnly);
    virtual void DrawAspectGrid();
    virtual void DrawChartTables();
    virtual void DrawChartHeader();

    // Which house of a body a table shows: the one among its own chart's cusps, or among the
    // other chart's (the two-chart kinds).
    enum class HouseRule { Own, Other };

    // The nine sums of the chart page: cardinal, fixed, mutable, fire, earth, air, water,
    // masculine, feminine, over the shown bodies of a chart (1 or 2) with the job's weights.
    std::array<int, 9> QualitySums(int chart = 1) const;
    // Where the aspect triangle was drawn last, in page units (tests).
    const CRect& LastAspectGrid() const { return m_rcAspectGrid; }
    // A one-cell bold heading of the data sheet, 16 by 2 units, not yet placed.
    void SetUpHeading(CAdvancedGridCtrl& heading, const QString& text) const;

    // An aspect of the lists: body a of chart 1, body b of chart 2 (of chart 1 in the one-chart kinds).
    struct ListEntry {
        int a = 0;
        int b = 0;
        const CKVAspect* aspect = nullptr;
    };

protected:
    // The parts of the chart-kind object the tables read. Chart 2 is the outer circle of the
    // two-chart kinds; in the others it is chart 1.
    CKVPlanet* Body(int chart, int body) const;
    bool IsShown(int chart, int body) const;
    CKVPlanetLayout* BodyLayout(int chart) const;
    CKVHouses* HousesOf(int chart) const;
    static int HouseOf(const CKVPlanet& planet, HouseRule rule);
    // A string-table text with its "%s" and "%d" fields filled in order.
    static QString FillFields(QString text, std::initializer_list<QString> values);
    // A vertical line of the page, a whole number of units right of the frame's left edge.
    int UnitsFromLeft(int units) const { return m_rcFrame.left + units * m_nUnit; }

    // Covers. A one-person cover: the table of rows, the first bold, centred on cx.
    void DrawCoverTable(const QStringList& rows, uint32_t formats, int cx);
    // Cuts the longest texts of a one-column table with an ellipsis until it is no wider than
    // room: a chart's name or place may be longer than the page is wide.
    void FitTableToWidth(CAdvancedGridCtrl& grid, int room) const;
    // The natal rows under a title: name, birth date, place and time.
    QStringList NatalCoverRows(const QString& title) const;
    // The chart page's data header: one bold column holding rows.
    void BuildDataHeader(CAdvancedGridCtrl& grid, const QStringList& rows) const;
    // A listing's one-cell title in the text height, centred between lines.
    void BuildListTitle(CAdvancedGridCtrl& title, const QString& text) const;
    // A two-person cover: the title, then both persons' birth data, centred on cx.
    void DrawTwoPersonCover(const QString& title, int cx);
    // A cover's framed title: one bold row three text heights high.
    void BuildCoverHead(CAdvancedGridCtrl& head, const QString& title) const;

    // A table of the chart header whose columns and rows fit their texts.
    void SetUpHeaderTable(CAdvancedGridCtrl& grid, int cols, int rows, uint32_t style, int height, int weight) const;
    // The coordinates and the date of a record, with the time cell given: rows 0 and 1 of a
    // header's data table.
    void FillPlaceData(CAdvancedGridCtrl& data, const CKVTimePlace& record, const QString& date,
                       const QString& time) const;
    // Name, then place and data tables right-aligned on rightEdge, then the chart table under the
    // name: the one-person headers.
    struct OnePersonHeader {
        QString name;
        QString place;
        std::vector<QString> data; // two cells a row
        int nameX = 0;
        int rightEdge = 0;
        QString chartKind;
        // The chart table's left edge and horizontal margin, when not under the name with m.
        std::optional<int> chartX;
        std::optional<int> chartMargin;
    };
    void DrawOnePersonHeader(const OnePersonHeader& header);
    // A two-person header's block of a person: its name and place, and its data table of rows
    // (two cells each), at x (left edge) or ending at x; returns the total height.
    int DrawPersonBlock(CKVPersonInfo* person, const std::vector<QString>& data, int x, bool endsAtX);
    // The natal header's data cells: coordinates, "Fecha" and "Hora" with the zone (and its text),
    // sidereal time.
    std::vector<QString> NatalHeaderData(bool zoneText) const;
    // The birth data rows of a person's block: coordinates, date, time with the zone.
    std::vector<QString> BirthData(CKVPersonInfo* person) const;
    // The three names of the chart: kind, house system, zodiac mode.
    void DrawChartNameTable(const QString& kind, int x, int y, int rowHeight, int weight, uint32_t formats,
                            std::optional<int> marginX = std::nullopt);

    // Positions, cusps and sums of a chart along the frame's bottom, from edge leftwards or
    // rightwards.
    void DrawFootTables(int chart, HouseRule rule, int edge, bool leftwards);

    // The seven-column table of a chart's shown bodies with their signs and houses, the captions
    // in rows 0 and 1.
    void BuildBodyTable(CAdvancedGridCtrl& table, int chart, HouseRule rule, uint32_t style,
                        const QString& caption0, const QString& caption1) const;

    // The table of the twelve cusps with their signs, the caption in row 1.
    void BuildCuspTable(CAdvancedGridCtrl& cusps, uint32_t style) const;

    // The aspect list's table: seven blocks of five columns (glyph, aspect, glyph, orb, gap).
    // Writes entries from first on, perBlock rows a block, and returns the index after the last
    // one written; every block but the last gets its gap when it fills.
    // The entry's chart-2 body leads its row when chart2First is set; the gap is u / gapDivisor.
    int FillAspectBlocks(CAdvancedGridCtrl& list, const std::vector<ListEntry>& entries, std::size_t first,
                         int perBlock, int orbHeight, bool chart2First = false, int gapDivisor = 2) const;

    // The distribution's columns: a bar and its glyph column, by quality bit (0-8), then the four
    // quadrants (9-12).
    struct DistributionColumn {
        int bar = 0;
        int glyph = 0;
        int next = 37;
        int count = 0;
        int sum = 0;
    };
    using DistributionColumns = std::array<DistributionColumn, 13>;
    // Sets a table up for the distribution: 41 rows of bars, sums and labels.
    void SetUpDistribution(CAdvancedGridCtrl& grid, int cols, int columnWidth) const;
    // Adds every shown, weighted body of a chart: its quadrant by the house rule (not the
    // angles), then each of its sign's qualities.
    void CollectDistribution(CAdvancedGridCtrl& grid, int chart, HouseRule rule, DistributionColumns& columns) const;
    // The natal distribution of a chart's bodies, quadrants by the house rule, centred on cx and
    // standing on y; returns its top.
    int DrawChartDistribution(int y, int measureOnly, int chart, HouseRule rule, int cx);
    // Collapses the rows above the highest bar.
    static void CollapseDistribution(CAdvancedGridCtrl& grid, int highest);
    // The title box on top of a distribution whose table ends at top; returns the box's top.
    int DrawDistributionTitle(int top, int cx, int measureOnly);

private:
    CRect m_rcAspectGrid;
};
