// The chart-data and aspect pages of the data sheet: tables by kind and person, the parts of a
// clicked row and the texts they show, aspect rows and grid cells, and what the row painters
// record.
#include "panels/DataPageIds.h"
#include "panels/DataViewFixture.h"
#include "support/TempHome.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/CalcDrivers.h"
#include "model/Degrees.h"
#include "model/IChartDocument.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "panels/DataPageAsp.h"
#include "panels/DataPageChatrtDaten.h"
#include "panels/DataSheetWithTab.h"
#include "panels/DataView.h"
#include "panels/IChartPane.h"
#include "platform/core/DaoDatabase.h"
#include "platform/gui/Document.h"
#include "platform/gui/Edit.h"
#include "platform/gui/MetaFileDC.h"
#include "texts/HTMLPrepare.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

// A chart pane whose drawing, selection and panel actions do nothing, so a click on a data page
// can be followed through the document without a real wheel. It reports a closed text panel and no
// time bar moment.
class QuietChartPane : public CView, public IChartPane
{
public:
    QuietChartPane() : html([](const QString&) {}) {}
    void SelectCurrentElement() override {}
    void Repaint() override {}
    bool IsTextPanelOpen() const override { return false; }
    void ToggleTextPanel() override {}
    CHTMLPrepare* GetHtmlPrepare() override { return &html; }
    void DrawThumbnail(CDC*, const QRect&) override {}
    std::optional<COleDateTime> GetTimeBarMoment() const override { return std::nullopt; }
    // Lives inside the pane because GetHtmlPrepare() hands out its address. The callback given to
    // it in the constructor drops whatever string it receives.
    CHTMLPrepare html;
};

QString TextId(int a, int b, int c)
{
    return MakeTextId(a, b, c);
}

// Runs the data view on a cast chart with a partner. The tests switch kind and page with Show(),
// then read the rows the page built or send mouse events to its list and compare the text pane and
// the document's factor.
class DataPagesTest : public DataViewFixture<QuietChartPane>
{
protected:
    // The order matters: a chart is shown and the text tables are opened and filled before the
    // views appear. The sheet is checked last because Daten() and Asp() dereference it without a
    // test of their own.
    void SetUp() override
    {
        DataViewFixture::SetUp();
        CastWithPartner();
        ASSERT_EQ(model->ShowChart(0), 1);
        ASSERT_NO_FATAL_FAILURE(OpenTexts(db));
        Text("AstroTexte", TextId(51, 0, 0), "Introducción");
        // All twelve signs get the same title, so the tests on Mars hold wherever Mars stands in
        // the cast chart.
        for (int s = 0; s < 12; ++s)
            Text("AstroTexte", TextId(5, g_SignTextKeys[s], 0), "Marte en su signo");
        Text("TransitTexte", TextId(1, 0, 0), "Sol en tránsito");
        ASSERT_NO_FATAL_FAILURE(ShowViews());
        data.OnInitialUpdate();
        ASSERT_NE(data.GetSheet(), nullptr);
    }
    // Adds one text row with the fixed body 'x'. The three arguments are filled in by a single
    // arg() call, so a percent sign in a title is not taken for a further placeholder. Titles are
    // read as UTF-8 because of their accents.
    void Text(const char* table, const QString& id, const char* title)
    {
        db.Execute(QStringLiteral("INSERT INTO %1 VALUES ('%2', '%3', 'x')").arg(QLatin1String(table), id,
                                                                                  QString::fromUtf8(title)));
    }
    CDataPageChatrtDaten& Daten() { return *data.GetSheet()->ChartDataPage(); }
    CDataPageAsp& Asp() { return *data.GetSheet()->AspectPage(); }
    // Only the first line of the pane, which is where the tests expect the title. An empty pane
    // gives an empty string.
    QString Pane(QPlainTextEdit* edit) { return edit->toPlainText().section(u'\n', 0, 0); }
    // Changes the chart before choosing the page and refreshes last, so the rows belong to the new
    // kind. A failed assertion leaves only this helper; the calling test runs on.
    void Show(int kind, int page)
    {
        ASSERT_EQ(model->ShowChart(kind), 1);
        data.SetActivePage(page);
        data.RefreshActivePage(1);
    }
    // Finds the index in m_Planets of a body, with 0x40 added for a body of chart 2. This is also
    // the list row in the planets and speeds tables, but not in the houses table, which has one
    // row per house. A body that is not listed gives -1, which must not reach a std::size_t index.
    int RowOf(int body)
    {
        const auto& rows = Daten().List().m_Planets;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].body == body)
                return int(i);
        return -1;
    }
    // Presses and releases at the same point, halfway down the row, so x alone decides which part
    // of the row is hit. The row must already exist, since its rectangle supplies the height.
    void Click(CListBox& list, int row, int x)
    {
        const QPoint p(x, list.GetItemRect(row).center().y());
        list.OnLButtonDown(0, p);
        list.OnLButtonUp(0, p);
    }

    // Opened by OpenTexts() in SetUp(); Text() adds rows to it, also in the middle of a test.
    CDaoDatabase db;
};

TEST_F(DataPagesTest, TablesByKindCommandAndPerson)
{
    // The first three fields are input: chart kind, the person for ShowTable() and the command for
    // OnDataTable(). The rest is what the page must then show.
    struct Case {
        int kind;
        int person;
        UINT command;
        int table;
        bool chart2Bodies;
        const char* caption;
    };
    // The bodies and the houses table can draw on different charts. In kind 6, command 141 lists
    // the bodies of chart 2, while 142 lists those of chart 1. In kind 5 with person 0 it is the
    // other way round.
    const Case cases[] = {
        {0, 0, 141, 0, false, "Planetas"},
        {6, 0, 141, 0, true, "Planetas"},
        {6, 0, 142, 1, false, "Cúspide de casas y planetas en casas"},
        {5, 1, 141, 0, true, "Planetas"},
        {5, 0, 141, 0, false, "Planetas"},
        {5, 0, 142, 1, true, "Cúspide de casas y planetas en casas"},
        {0, 0, 143, 2, false, "Velocidades (arcos diarios) y distancias (UA)"},
    };
    for (const Case& c : cases) {
        Show(c.kind, 1);
        data.ShowTable(c.person);
        // Sent after ShowTable(), so that the command has the last word on which table is shown.
        data.OnDataTable(c.command);
        const auto& rows = Daten().List().m_Planets;
        // With no rows the loop below would check nothing and still pass.
        ASSERT_FALSE(rows.empty()) << c.kind;
        EXPECT_EQ(Daten().GetTable(), c.table);
        EXPECT_EQ(Daten().Caption().GetWindowText(), QString::fromUtf8(c.caption));
        // Bit 0x40 in the body number marks a body of chart 2.
        for (const auto& row : rows)
            EXPECT_EQ((row.body & 0x40) != 0, c.chart2Bodies) << "kind " << c.kind << " command " << c.command;
        // The houses table has 12 list rows however many bodies there are; its m_Planets still
        // holds the bodies to be drawn into those rows. The other tables have one list row per
        // body.
        EXPECT_EQ(Daten().List().GetCount(), c.table == 1 ? 12 : int(rows.size()));
    }
    // Transit houses: the houses table shows chart 2's cusps.
    Show(6, 1);
    data.OnDataTable(142);
    EXPECT_EQ(Daten().List().m_Houses[0].cusp, model->GetCalc()->GetHouse2(0)->GetPositionText());
    // The transit periods always come back to the planets table.
    Show(7, 1);
    // The houses table was chosen just before with command 142, so a 0 here shows that the change
    // of kind reset the table from 1.
    EXPECT_EQ(Daten().GetTable(), 0);
}

TEST_F(DataPagesTest, SpeedsCarryOneSignAndDistancesNineDecimals)
{
    Show(0, 1);
    CKVCalc* calc = model->GetCalc();
    // Set by hand before ShowSpeeds() fills the rows, so one body surely runs backwards and
    // another forwards, whatever the cast chart holds.
    calc->GetPlanet(2)->m_Speed = -1.25;
    calc->GetPlanet(0)->m_Speed = 0.9856;
    Daten().ShowSpeeds();
    const auto& rows = Daten().List().m_Planets;
    const auto& mercury = rows[std::size_t(RowOf(2))];
    EXPECT_TRUE(mercury.speed.startsWith(QStringLiteral("-1")));
    // A minus sign may stand only in front of the whole value. For -1.25 the degrees carry it, and
    // the fraction that follows must not repeat it.
    EXPECT_EQ(mercury.speed.count(u'-'), 1);
    // A forward speed has a no-break space where the minus sign would stand.
    EXPECT_EQ(rows[std::size_t(RowOf(0))].speed.at(0), QChar(0xA0));
    EXPECT_EQ(mercury.distance, QString::asprintf("%.9f", calc->GetPlanet(2)->m_Distance));
}

TEST_F(DataPagesTest, PointsWithoutMotionShowEmptySpeedAndDistance)
{
    Show(0, 1);
    CKVCalc* calc = model->GetCalc();
    // Made visible before the table is built, because the checks below need a row for each of
    // these points.
    calc->GetPlanet(34)->SetVisible(1);
    calc->GetPlanet(35)->SetVisible(1);
    calc->GetPlanet(36)->SetVisible(1);
    calc->GetPlanet(32)->SetVisible(1);
    Daten().ShowSpeeds();
    const auto& rows = Daten().List().m_Planets;
    for (int point : {34, 35, 36}) {
        SCOPED_TRACE(point);
        ASSERT_GE(RowOf(point), 0);
        EXPECT_EQ(calc->GetPlanet(point)->m_Speed, 0.0) << "no longitude taken for a speed";
        EXPECT_EQ(calc->GetPlanet(point)->m_Distance, 0.0);
        // The text must be empty, not a formatted zero, although the stored speed and distance are
        // exactly 0.
        EXPECT_EQ(rows[std::size_t(RowOf(point))].speed, QString());
        EXPECT_EQ(rows[std::size_t(RowOf(point))].distance, QString());
    }
    // The Moon's node has its motion.
    ASSERT_GE(RowOf(32), 0);
    EXPECT_FALSE(rows[std::size_t(RowOf(32))].speed.isEmpty());
}

TEST_F(DataPagesTest, ClickPartsSetTheirKeysAndTexts)
{
    Show(0, 1);
    CChartList& list = Daten().List();
    const int mars = RowOf(4);
    ASSERT_GE(mars, 0);
    // The sign part shows Mars in its sign; the wheel selects Mars.
    Click(list, mars, 60);
    EXPECT_EQ(Pane(Daten().TextPane()), "Marte en su signo");
    // The last two fields are 0: the document's factor names the body alone, although the page
    // showed a text that depends on its sign.
    EXPECT_EQ(document.factor.Code(), MakeObjectKey(4, 4, 0, 0));
    // Between the sign and the house parts: the introduction, the wheel keeps the body.
    Click(list, mars, 140);
    EXPECT_EQ(Pane(Daten().TextPane()), "Introducción");
    EXPECT_EQ(document.factor.Code(), MakeObjectKey(4, 4, 0, 0));
    // Tooltip parts only on the selected row.
    const QPoint sign(60, list.GetItemRect(mars).center().y());
    EXPECT_FALSE(list.TipTextAt(sign).isEmpty());
    // Any row but the selected one will do: row 0, or row 1 if Mars itself stands in row 0.
    const int other = mars == 0 ? 1 : 0;
    EXPECT_TRUE(list.TipTextAt(QPoint(60, list.GetItemRect(other).center().y())).isEmpty());

    // A transiting body shows its transit text, not the natal one.
    Show(6, 1);
    // Chart 2's Sun is body 0 with the chart 2 bit, hence 0x40.
    const int sun = RowOf(0x40);
    ASSERT_GE(sun, 0);
    Click(Daten().List(), sun, 10);
    EXPECT_EQ(Pane(Daten().TextPane()), "Sol en tránsito");
    // A transiting body is keyed with 8 in the first field, where the natal body above has 4, and
    // keeps its 0x40 bit.
    EXPECT_EQ(document.factor.Code(), MakeObjectKey(8, 0x40, 0, 0));
}

TEST_F(DataPagesTest, SaturnRulingTheTenthCuspShowsTheRulerText)
{
    Show(14, 1);
    CKVCalc* calc = model->GetCalc();
    // Capricorn on the tenth cusp, ruled by Saturn; the sixth cusp in Aries.
    calc->GetHouse(9)->m_Sign = 9;
    calc->GetHouse(5)->m_Sign = 0;
    const int own = calc->GetPlanet(6)->m_House;
    // The text id includes the house Saturn itself stands in, so that house is read from the chart
    // rather than assumed.
    Text("BerufsTexte", TextId(7, 46, g_HouseTextKeys[own]), "Saturno rige la décima");
    Daten().ShowPlanets();
    const int saturn = RowOf(6);
    ASSERT_GE(saturn, 0);
    // An x of 160 falls in the house part of the row; 140 would still be in the gap before it.
    Click(Daten().List(), saturn, 160);
    EXPECT_EQ(Pane(Daten().TextPane()), "Saturno rige la décima");
    // A body ruling no optioned cusp gets the plain body-in-house text.
    calc->GetHouse(9)->m_Sign = 0;
    // The factor is set directly, without a click, so GetRulerKey() is asked about the changed
    // cusps. With Aries on both the tenth and the sixth cusp Saturn rules neither, and 0 stands
    // for no ruler text.
    Daten().Factor()->Set(MakeObjectKey(6, 6, 0, uint32_t(own)));
    EXPECT_EQ(Daten().GetRulerKey(), 0u);
}

TEST_F(DataPagesTest, PopupMenusByKind)
{
    // Kinds 7 and 9 share a menu, and 0 means that the kind has none.
    const std::pair<int, UINT> cases[] = {{0, 532}, {5, 1824}, {7, 28008}, {9, 28008}, {6, 532}, {12, 0}};
    for (auto [kind, menu] : cases)
        EXPECT_EQ(CChartList::PopupMenuFor(kind), menu) << kind;
}

// The text calls of one drawn row, in order: x and text.
std::vector<std::pair<int, QString>> RowTexts(CChartList& list, int item, std::vector<int>* widths = nullptr)
{
    // The row is drawn into a recording, so its text calls can be read back with their positions
    // instead of comparing pixels.
    CMetaFileDC meta;
    meta.Create();
    DRAWITEMSTRUCT dis = list.MakeDrawItem(meta, item, ODA_DRAWENTIRE);
    list.DrawItem(&dis);
    std::vector<std::pair<int, QString>> out;
    CFont glyphs;
    glyphs.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0x20, QStringLiteral("Sigilla99"));
    // Selected only after the row is drawn, so it serves the measuring alone. Each width is taken
    // in this glyph font, whichever font drew the text, and is therefore meaningful only for glyph
    // texts.
    meta.SelectObject(&glyphs);
    for (const MetaRecord& r : meta.Records())
        if (r.op == MetaOp::TextOut) {
            out.emplace_back(r.args[0], r.text);
            if (widths)
                widths->push_back(int(meta.GetTextExtent(r.text).cx));
        }
    return out;
}

// A house's bodies start at 150, 20 apart or further where a retrograde mark widens a glyph,
// so that none runs into the next; in the speeds the value starts after the glyph and its mark.
TEST_F(DataPagesTest, HouseAndSpeedRowsKeepGlyphsApartFromWhatFollows)
{
    Show(0, 1);
    Daten().ShowHouses();
    CChartList& list = Daten().List();
    // Two plain glyphs, then three with the retrograde mark, all in the first house.
    auto plain = std::find_if(list.m_Planets.begin(), list.m_Planets.end(), [](const auto& r) { return r.glyph.size() == 1; });
    auto marked = std::find_if(list.m_Planets.begin(), list.m_Planets.end(), [](const auto& r) { return r.glyph.size() > 1; });
    ASSERT_NE(plain, list.m_Planets.end());
    ASSERT_NE(marked, list.m_Planets.end()) << "the nodes run backwards";
    std::vector<CChartList::PlanetInfo> rows{*plain, *plain, *marked, *marked, *marked};
    for (auto& row : rows)
        row.houseA = 1;
    list.m_Planets = rows;
    std::vector<int> widths;
    const auto texts = RowTexts(list, 0, &widths);
    std::vector<std::size_t> bodies;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].first >= 150)
            bodies.push_back(i);
    ASSERT_EQ(bodies.size(), rows.size());
    EXPECT_EQ(texts[bodies[0]].first, 150);
    // A plain glyph fits in the smallest step, so the second body stands at 150 + 20 = 170.
    EXPECT_EQ(texts[bodies[1]].first, 170);
    for (std::size_t k = 1; k < bodies.size(); ++k) {
        EXPECT_GE(texts[bodies[k]].first, texts[bodies[k - 1]].first + 20);
        // The step of 20 is only a minimum. If a marked glyph at 190 measured 26, the next body
        // would have to start beyond 216, not at 210.
        EXPECT_GT(texts[bodies[k]].first, texts[bodies[k - 1]].first + widths[bodies[k - 1]]) << "body " << k;
    }

    Daten().ShowSpeeds();
    list.m_Planets = {*marked};
    // RowTexts() appends, so widths left from the houses row would no longer match the indices of
    // the new texts.
    widths.clear();
    const auto speed = RowTexts(list, 0, &widths);
    ASSERT_GE(speed.size(), 2u);
    EXPECT_EQ(speed[0].second, marked->glyph);
    EXPECT_GT(speed[1].first, speed[0].first + widths[0]) << "the value after the glyph and its mark";
}

TEST_F(DataPagesTest, AspectRowsByKindAndTheGridClickKey)
{
    Show(0, 2);
    CKVCalc* calc = model->GetCalc();
    // An active aspect between two shown bodies i < e.
    int i = -1, e = -1;
    // Both loop conditions test i, so the search ends at the first match. Starting b at a + 1
    // makes i the smaller number, the order in which the list keys name a natal pair.
    for (int a = 0; a < 37 && i < 0; ++a)
        for (int b = a + 1; b < 37 && i < 0; ++b)
            if (calc->GetPlanet(a)->IsVisible() && calc->GetPlanet(b)->IsVisible() &&
                calc->GetAspects()->GetAt(a, b)->IsActive())
                i = a, e = b;
    ASSERT_GE(i, 0);
    const uint32_t type = uint32_t(calc->GetAspects()->GetAt(i, e)->GetType());
    const uint32_t key = MakeObjectKey(2, uint32_t(i), type, uint32_t(e));
    data.ShowAspectMode(true);
    CAspectListe& list = Asp().List();
    int listed = 0;
    for (int r = 0; r < list.RowCount(); ++r) {
        // Counts matches instead of stopping at the first, so a pair listed twice would show up as
        // 2.
        listed += list.Row(r).key == key;
        EXPECT_LT(KeySubIndex(list.Row(r).key), KeyRest(list.Row(r).key));
    }
    EXPECT_EQ(listed, 1);

    // The same key from a click on its grid cell.
    data.ShowAspectMode(false);
    EXPECT_EQ(Asp().Caption().GetWindowText(), QStringLiteral("Aspectario"));
    CAspectarium& grid = Asp().Grid();
    // Forces the grid to paint now; its cell size and cells are read only after this.
    grid.GetWidget()->grab();
    ASSERT_GT(grid.m_nCellSize, 0);
    const auto cell = std::find_if(grid.m_Aspects.begin(), grid.m_Aspects.end(),
                                   [&](const auto& a) { return a.key1 == i && a.key2 == e; });
    ASSERT_NE(cell, grid.m_Aspects.end());
    const int c = grid.m_nCellSize;
    // One header column and one header row precede the cells, hence the + 1, and half a cell leads
    // to the middle. With a cell size of 20, column 2 and row 3 give (70, 90). The widget's
    // position is added because the page, not the grid, receives the mouse events.
    const QPoint p = grid.GetWidget()->pos() + QPoint((cell->column + 1) * c + c / 2, (cell->row + 1) * c + c / 2);
    // Cleared first, so the key found afterwards can only come from the click.
    document.factor.Set(0);
    Asp().OnMouseMove(0, p);
    EXPECT_TRUE(Asp().IsCellCursor());
    Asp().OnLButtonUp(0, p);
    EXPECT_EQ(document.factor.Code(), key);

    // Synastry lists a body with its own partner body; the transit family puts chart 2 left.
    Show(5, 2);
    calc = model->GetCalc();
    CKVAspect* same = calc->GetAspects()->GetAt(3, 3);
    // Switched on by hand, so the pair is there whatever the two cast charts hold. Type 0
    // reappears as the third field of the key searched for below.
    same->m_Type = 0;
    same->m_Active = 1;
    data.ShowAspectMode(true);
    bool found = false;
    for (int r = 0; r < list.RowCount(); ++r)
        found = found || list.Row(r).key == MakeObjectKey(2, 3, 0, 0x43);
    EXPECT_TRUE(found);
    Show(6, 2);
    data.ShowAspectMode(true);
    ASSERT_GT(list.RowCount(), 0);
    CKVPlanetLayout* layout2 = model->GetCalc()->GetPlanetLayout2();
    for (int r = 0; r < list.RowCount(); ++r)
        EXPECT_EQ(list.Row(r).leftColour, COLORREF(layout2->GetColour(int(KeyRest(list.Row(r).key) & 0x3F))));
}

TEST_F(DataPagesTest, AspectRowsShowTheBodiesSeparation)
{
    // Natal pairs of one chart, and synastry pairs across the two.
    for (int kind : {0, 5}) {
        SCOPED_TRACE(kind);
        Show(kind, 2);
        data.ShowAspectMode(true);
        CKVCalc* calc = model->GetCalc();
        const CAspectListe& list = Asp().List();
        ASSERT_GT(list.RowCount(), 0);
        int deviating = 0;
        for (int r = 0; r < list.RowCount(); ++r) {
            const uint32_t key = list.Row(r).key;
            const double a = calc->GetPlanet(int(KeySubIndex(key)))->m_Longitude;
            // The mask removes the chart 2 bit that synastry keys carry and leaves natal keys as
            // they are, so one expression serves both kinds.
            const double b = calc->GetPlanet2(int(KeyRest(key) & 0x3F))->m_Longitude;
            const double separation = AspectSeparation(a, b);
            EXPECT_EQ(list.Row(r).angleText, FormatDegrees(separation, 0)) << "row " << r;
            // Counts separations more than 0.02 degrees from a whole degree. At 117.78 the
            // difference is 0.22 and the row counts; at 120.01 it does not. Without such rows the
            // test could not tell the real separation from the nominal angle of the aspect.
            deviating += std::fabs(separation - std::round(separation)) > 0.02;
        }
        EXPECT_GT(deviating, 0) << "rows whose separation is not a whole aspect angle";
    }
}

TEST_F(DataPagesTest, CellToolTipsOfTransitKinds)
{
    Show(6, 2);
    CAspectarium::CAspectInfo cell;
    cell.aspectName = QStringLiteral("Trígono");
    cell.name1 = QStringLiteral("Sol");
    cell.name2 = QStringLiteral("Luna");
    cell.angleText = QStringLiteral("1°");
    // Replaces the grid's cells with a single known one, so index 0 is valid and index 1 is past
    // the end.
    Asp().Grid().m_Aspects = {cell};
    EXPECT_EQ(Asp().CellToolTipText(0), QStringLiteral("Trígono Tránsitos diarios Luna - Sol (1°)"));
    // Only the model changes kind here. The page is not refreshed, so the handmade cell stays in
    // the grid and the difference in the text comes from the kind alone.
    ASSERT_EQ(model->ShowChart(8), 1);
    // Here the names keep their stored order, where kind 6 puts the second one first. The kind's
    // name is empty, which leaves two spaces.
    EXPECT_EQ(Asp().CellToolTipText(0), QStringLiteral("Trígono  Sol - Luna (1°)"));
    EXPECT_EQ(Asp().CellToolTipText(1), QString());
}

TEST_F(DataPagesTest, MidpointListAndFactorsWithoutBodyTexts)
{
    Show(12, 2);
    CAspectListe& list = Asp().List();
    EXPECT_EQ(Asp().GetListMode(), 1);
    int pair = -1;
    for (int r = 0; r < list.RowCount() && pair < 0; ++r)
        if (list.Row(r).headingBody == -1)
            pair = r;
    ASSERT_GE(pair, 0);
    const uint32_t key = uint32_t(list.GetItemData(pair));
    // Inserted only now because the text id is derived from the key of the row that was found.
    Text("HalbsummeTexte", MidpointTextId(key), "Aspecto al punto medio");
    list.SetCurSel(pair);
    // The row is selected by code, and the key release makes the page show the text for the
    // current selection.
    list.OnKeyUp(VK_DOWN);
    EXPECT_EQ(Pane(Asp().TextPane()), "Aspecto al punto medio");
    // No menu and the arrow in the midpoint chart.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // False means that the page leaves the right click unhandled.
    EXPECT_FALSE(Asp().PreTranslateMessage(Asp().GetWidget(), &right));
    EXPECT_EQ(CChartList::PopupMenuFor(12), 0u);

    // A factor left over from the midpoint chart names no body: no text.
    Show(0, 2);
    document.factor.Set(MakeObjectKey(2, 45, 0, 3));
    Asp().ShowAspectText();
    EXPECT_EQ(Asp().TextPane()->toPlainText(), QString());
}

TEST(AspectListe, OrbAndAngleEndAtTheirColumnsAndPairsStandInTheirTypeColumn)
{
    std::vector<int> orbX;
    // Two list widths show that the orb and angle columns are fixed in pixels and do not stretch
    // with the list.
    for (int width : {300, 600}) {
        CAspectListe list;
        ASSERT_TRUE(list.Create(nullptr, 1005, QRect(0, 0, width, 100)));
        CAspectListe::CAspectInfo row;
        row.orbText = QStringLiteral("-2°13'");
        row.angleText = QStringLiteral("117°47'");
        row.key = MakeObjectKey(2, 0, 3, 1);
        list.AddRow(row);
        // AddRow() stores the row's data and AddString() creates the list item that is drawn. Both
        // are needed, and in step, so that item 0 finds row 0.
        list.SetItemData(list.AddString(), row.key);
        CMetaFileDC meta;
        meta.Create();
        DRAWITEMSTRUCT dis = list.MakeDrawItem(meta, 0, ODA_DRAWENTIRE);
        list.DrawItem(&dis);
        // Measured in the rows' small font.
        CFont small;
        small.CreateFont(DataPageIds::kSmallFontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, QStringLiteral("Ms Sans Serif"));
        // The right edge is computed as start plus text width, so the font used for measuring must
        // match the one the row was drawn in.
        meta.SelectObject(&small);
        for (const MetaRecord& r : meta.Records()) {
            if (r.op != MetaOp::TextOut && r.op != MetaOp::ExtTextOut)
                continue;
            const int right = r.args[0] + meta.GetTextExtent(r.text).cx;
            if (r.text == row.orbText) {
                orbX.push_back(r.args[0]);
                EXPECT_NEAR(right, 150, 2);
            } else if (r.text == row.angleText) {
                EXPECT_NEAR(right, 230, 2);
            }
        }
    }
    // Exactly one orb text per width; without this check a row that drew no orb would pass
    // unnoticed.
    ASSERT_EQ(orbX.size(), 2u);
    EXPECT_EQ(orbX[0], orbX[1]);

    CAspectListe list;
    ASSERT_TRUE(list.Create(nullptr, 1005, QRect(0, 0, 240, 100)));
    list.SetChartKind(12);
    for (int c = 0; c < 12; ++c)
        list.AddHeader({0, QString(), c == 0 ? 0 : c - 1});
    CAspectListe::CAspectInfo trine;
    trine.headingBody = -1;
    trine.aspectType = 3;
    list.AddRow(trine);
    list.SetItemData(list.AddString(), 1);
    CMetaFileDC meta;
    meta.Create();
    DRAWITEMSTRUCT dis = list.MakeDrawItem(meta, 0, ODA_DRAWENTIRE);
    list.DrawItem(&dis);
    bool separator = false;
    for (const MetaRecord& r : meta.Records())
        if (r.op == MetaOp::TextOut && r.text == QStringLiteral("r"))
            separator = r.args[0] == 4 * (240 / 12);
    EXPECT_TRUE(separator);
}

} // namespace
