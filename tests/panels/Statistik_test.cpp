// The three statistics views over a fake main frame: their choices from the current chart, the
// shared person list, clicks in the grid, hovering, opening a listed chart, and the lists' scroll
// bars.
#include "panels/StatFixture.h"

#include "model/IChartDocument.h"
#include "model/KVAspectLayout.h"
#include "model/KVLayout.h"
#include "panels/StatIds.h"
#include "panels/StatistikAspekt.h"
#include "panels/StatistikHost.h"
#include "panels/StatistikHouse.h"
#include "platform/gui/DC.h"
#include "platform/gui/MetaFileDC.h"
#include "platform/gui/MetaRecord.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

namespace {

// The views reach the chart through GetObjects, which hands out the fixture's own model, so a test
// that changes document.model changes what the views read next. Recalculate shows kind 0, the same
// chart that SetUp shows.
class ChartDocument : public IChartDocument
{
public:
    CKVObjects* GetObjects() override { return &model; }
    uint32_t GetSelectedElementCode() const override { return 0; }
    QString GetTextDatabasePath() const override { return {}; }
    void ToggleChartKind() override {}
    int Recalculate() override { return model.ShowChart(0); }
    CKVObjects model;
};

// PersonNames and PersonPaths return references, so views given the same host share one result
// list: what one view's search stores there is what another narrows or clears. Opening a chart and
// sending a message are only recorded, for the tests to compare.
class FakeHost : public IStatistikHost
{
public:
    IChartDocument* GetCurrentChartDocument() override { return document; }
    QStringList& PersonNames() override { return names; }
    QStringList& PersonPaths() override { return paths; }
    void OpenChartFile(const QString& path) override { opened << path; }
    void SendToMainFrame(UINT message, WPARAM w, LPARAM l) override { messages.emplace_back(message, w, l); }

    // Not owned; SetUp points it at the fixture's document.
    IChartDocument* document = nullptr;
    // After a search, names and paths run in parallel: the same index in both belongs to the same
    // chart. ListPersons breaks this on purpose, as it fills names only.
    QStringList names;
    QStringList paths;
    QStringList opened;
    // Kept in the order sent. Tests clear it just before a calculation, so front() is that
    // calculation's first message.
    std::vector<StatFixture::Message> messages;
};

class StatistikViewTest : public StatFixture
{
protected:
    void SetUp() override
    {
        // The chart takes the real route through a written file and the loader. ShowChart must
        // follow, since the tests read planets from GetCalc().
        ASSERT_TRUE(CChartFile::Load(WriteChart(QStringLiteral("actual"), QStringLiteral("Actual"), 1980, 3, 15, 10),
                                     document.model)
                        .Ok());
        ASSERT_EQ(document.model.ShowChart(0), 1);
        host.document = &document;
        m_parent.Create(nullptr, 0, QRect(0, 0, 600, 700), false);
    }
    void TearDown() override
    {
        // The views go with their windows.
        m_parent.DestroyWindow();
        // This list is global, so file names left in it would be searched by the next test as
        // well.
        g_KnownChartFiles.clear();
    }

    // Builds a view by calling its start-up handlers directly. The host is set before
    // OnInitialUpdate and UpdateLists, so that both run with a host in place. The caller must not
    // delete the view, as it goes with its window.
    template <class View>
    View* Make()
    {
        auto* view = new View;
        view->Create(&m_parent, 1, nullptr);
        view->SetHost(&host);
        view->OnInitialUpdate();
        view->MoveWindow(0, 0, 600, 700);
        view->OnSize(0, 600, 700);
        view->UpdateLists();
        // Painted once, as when shown: the sizes the view gave its lists are then settled, and
        // a list moved by a test keeps its place when it is painted.
        view->GetWidget()->grab();
        return view;
    }

    // The middle of a grid cell as the grid's client sees it.
    static QPoint Cell(CStatHouseList& grid, int visibleRow, int column)
    {
        // The row counts from the top of the visible area, so with the grid scrolled to 4, row 1
        // here is list row 5. Column 0 holds the body glyphs, which puts house or sign n (from 0)
        // in column n + 1. With a width of 40, column 3 gives x = 3 * 40 + 20 = 140.
        const int width = grid.ColumnWidth();
        return QPoint(column * width + width / 2, visibleRow * grid.GetItemHeight() + grid.GetItemHeight() / 2);
    }
    // Turns a body code into its list row: the index in GetInfo plus one, because row 0 is the
    // header. The body at index 4 is in row 5. An unlisted body gives -1, which is no row to
    // click. The result suits Cell only while the grid is not scrolled.
    static int RowOf(CStatHouseList& grid, int body)
    {
        const auto& info = grid.GetInfo();
        const auto at = std::find_if(info.begin(), info.end(), [body](const auto& i) { return i.body == body; });
        return at == info.end() ? -1 : int(at - info.begin()) + 1;
    }
    // Clears the grid first, then makes each choice by a click, so nothing remains of the current
    // chart's positions. An empty list of choices just clears. The pair {1, 6} clicks column 7 in
    // the row of body 1. The grid must be scrolled to the top.
    static void Choose(CStatistikHouse& view, const std::vector<std::pair<int, int>>& choices)
    {
        view.OnNewSelection();
        CStatHouseList& grid = view.GetGrid();
        for (const auto& [body, column] : choices)
            grid.OnLButtonUp(0, Cell(grid, RowOf(grid, body), column + 1));
    }

    // The list as it is painted, which is when its bar follows it.
    static QScrollBar& Painted(CStatList& list)
    {
        // Grabbing the widget renders it, which makes the list paint itself. The reference
        // returned is to the live bar, so a test may keep it and read it again after later
        // changes.
        list.GetWidget()->grab();
        return *list.GetScrollBar().Bar();
    }
    // Puts invented names straight into the shared list, without a search, to get an exact number
    // of rows. The paths stay empty because these rows are never opened.
    void ListPersons(CStatistikView& view, int count)
    {
        host.names.clear();
        for (int i = 0; i < count; ++i)
            host.names << QStringLiteral("Persona %1").arg(i);
        host.paths.clear();
        view.FillResultList();
    }

    ChartDocument document;
    FakeHost host;
    CWnd m_parent;
};

TEST_F(StatistikViewTest, ASearchInOneViewIsNarrowedInAnotherAndClearingStartsAfresh)
{
    // The expected names are worked out chart by chart in the order of the paths, so the
    // comparisons below check the order of the results too. Houses count from 0: house 6 is the
    // seventh.
    const QStringList paths = WriteSeries();
    g_KnownChartFiles = paths;
    QStringList everyone;
    QStringList sunAndMoon;
    QStringList moon;
    for (const QString& path : paths) {
        const Oracle o = Calculate(path);
        everyone << o.name;
        if (o.house[0] == 0 && o.house[1] == 6)
            sunAndMoon << o.name;
        if (o.house[1] == 6)
            moon << o.name;
    }
    auto* signs = Make<CStatistikZodiak>();
    auto* houses = Make<CStatistikHouse>();
    EXPECT_EQ(signs->CountText(), QString());

    // No choice at all: every chart that can be loaded.
    Choose(*signs, {});
    // The first click chooses a cell and the second clears it again. That leaves the grid without
    // a choice but the button enabled, whereas after OnNewSelection alone it would be disabled.
    signs->GetGrid().OnLButtonUp(0, Cell(signs->GetGrid(), 1, 1));
    signs->GetGrid().OnLButtonUp(0, Cell(signs->GetGrid(), 1, 1));
    ASSERT_TRUE(signs->GetCalcButton().IsWindowEnabled());
    signs->OnCalcular();
    EXPECT_EQ(host.names, everyone);
    EXPECT_EQ(host.paths, paths);
    EXPECT_EQ(signs->CountText(), QStringLiteral("%1 personas").arg(everyone.size()));

    // Activating the second view makes it show what the first one found, since both use the host's
    // list.
    houses->OnActivateView(true, houses, signs);
    EXPECT_EQ(houses->GetResultList().GetCount(), int(paths.size()));
    Choose(*houses, {{0, 0}, {1, 6}});
    host.messages.clear();
    houses->OnCalcular();
    EXPECT_EQ(host.names, sunAndMoon);
    // The last value is the number of charts to go through. The earlier search without choices had
    // kept every chart, so narrowing starts from all of them.
    EXPECT_EQ(host.messages.front(), Message(9998, 0, LPARAM(paths.size())));
    // The band says how many the list holds, also when none was found.
    EXPECT_EQ(houses->CountText(), sunAndMoon.size() == 1 ? QStringLiteral("1 persona")
                                                          : QStringLiteral("%1 personas").arg(sunAndMoon.size()));

    houses->OnClearPersons();
    EXPECT_TRUE(host.names.isEmpty());
    EXPECT_TRUE(host.paths.isEmpty());
    // An empty text means that there is no search result at all, unlike a search that found
    // nobody, which reads "0 personas".
    EXPECT_EQ(houses->CountText(), QString());
    Choose(*houses, {{1, 6}});
    host.messages.clear();
    houses->OnCalcular();
    // The charts found now need only the moon's house, so they may include some that the narrowed
    // list had dropped. This shows that the search went back to g_KnownChartFiles.
    EXPECT_EQ(host.names, moon);
    EXPECT_EQ(host.messages.front(), Message(9998, 0, LPARAM(paths.size())));
}

TEST_F(StatistikViewTest, TheGridStartsAtTheCurrentChartAndAClickAfterScrollingMovesTheClickedBody)
{
    auto* houses = Make<CStatistikHouse>();
    CStatHouseList& grid = houses->GetGrid();
    const std::vector<CStatHouseList::Info> start = grid.GetInfo();
    // With the header there are then at least ten rows, enough to scroll a window of five rows
    // down by four.
    ASSERT_GT(start.size(), 8u);
    for (const auto& info : start)
        EXPECT_EQ(info.choice, document.model.GetCalc()->GetPlanet(info.body)->m_House);

    // Five rows in view, scrolled down by four.
    grid.MoveWindow(0, StatIds::kBandHeight, 600, 5 * grid.GetItemHeight());
    grid.SetTopIndex(4);
    ASSERT_EQ(grid.GetTopIndex(), 4);
    // Three houses further on, wrapping at twelve, is never the current choice, so the click must
    // set a house and cannot clear one. A choice of 10 gives 13 % 12 = 1.
    const int column = (start[4].choice + 3) % 12;
    grid.OnLButtonUp(0, Cell(grid, 1, column + 1));   // row 5: body 4 of the grid
    std::vector<CStatHouseList::Info> expected = start;
    expected[4].choice = column;
    EXPECT_EQ(grid.GetInfo(), expected);
    // The chosen cell again clears it; the header and the glyph column change nothing.
    grid.OnLButtonUp(0, Cell(grid, 1, column + 1));
    grid.OnLButtonUp(0, Cell(grid, 2, 0));
    // The header can be clicked only when it is in view, so the grid goes back to the top first.
    grid.SetTopIndex(0);
    grid.OnLButtonUp(0, Cell(grid, 0, 3));
    // -1 stands for a body without a choice. Comparing the whole vector also shows that no other
    // row changed.
    expected[4].choice = -1;
    EXPECT_EQ(grid.GetInfo(), expected);

    houses->OnNewSelection();
    EXPECT_FALSE(houses->GetCalcButton().IsWindowEnabled());
    EXPECT_TRUE(std::all_of(grid.GetInfo().begin(), grid.GetInfo().end(), [](const auto& i) { return i.choice == -1; }));
}

TEST_F(StatistikViewTest, HoveringAChosenCellNamesItWithAPointingHand)
{
    auto* houses = Make<CStatistikHouse>();
    auto* signs = Make<CStatistikZodiak>();
    const CKVPlanet& sun = *document.model.GetCalc()->GetPlanet(0);
    CKVLayout& layout = document.model.GetActiveLayout();
    // Both views fit one pointer type because the sign view derives from the house view. The
    // chosen cells are those the grids take from the current chart at the start.
    struct Case {
        CStatistikHouse* view;
        int chosen;
        QString tip;
    } cases[] = {
        {houses, sun.m_House,
         QStringLiteral("Sol %1. Casa").arg(layout.GetHouseLayout().GetNumeral(sun.m_House))},
        {signs, sun.m_Sign, QStringLiteral("Sol %1").arg(layout.GetZodiakLayout().GetSignName(sun.m_Sign))},
    };
    for (const Case& c : cases) {
        CStatHouseList& grid = c.view->GetGrid();
        const int row = RowOf(grid, 0);
        grid.OnMouseMove(0, Cell(grid, row, c.chosen + 1));   // the first hover makes the tooltip
        grid.OnMouseMove(0, Cell(grid, row, c.chosen + 1));
        EXPECT_TRUE(grid.HasTip());
        EXPECT_EQ(grid.GetTipText(), c.tip);
        EXPECT_TRUE(grid.IsHandCursor());
        // The neighbouring cell, wrapping from the twelfth to the first: a choice of 11 gives (11
        // + 1) % 12 + 1 = column 1. A body has one choice at most, so this cell is not chosen and
        // the hand must go.
        grid.OnMouseMove(0, Cell(grid, row, (c.chosen + 1) % 12 + 1));
        EXPECT_FALSE(grid.IsHandCursor());
    }
}

TEST_F(StatistikViewTest, TheAspectListsOfferEachPairOnceAndNeedRowsToCalculate)
{
    auto* aspects = Make<CStatistikAspekt>();
    CListPl1& bodyA = aspects->GetBodyAList();
    CListPl2& bodyB = aspects->GetBodyBList();
    ASSERT_GT(bodyA.GetCount(), 3);
    EXPECT_EQ(bodyA.GetItemData(0), 0u);
    // The first row, one further down and the last. SetCurSel only moves the selection; the button
    // handler is called after it so that the second list is refilled for the new body. Partners
    // need a higher code, so the pair 2 and 5 is offered under 2 and not again under 5.
    for (int row : {0, 2, bodyA.GetCount() - 1}) {
        bodyA.SetCurSel(row);
        bodyA.OnLButtonUp(0, QPoint(2, 2));
        for (int b = 0; b < bodyB.GetCount(); ++b)
            EXPECT_GT(bodyB.GetItemData(b), bodyA.GetItemData(row));
    }
    // The last body has no partner with a higher code.
    EXPECT_EQ(bodyB.GetCount(), 0);
    EXPECT_FALSE(aspects->GetCalcButton().IsWindowEnabled());

    // Types follow the switches of the current chart.
    CKVAspectLayout& layout = document.model.GetActiveLayout().GetAspectLayout();
    // Leaves only type 3 switched on. The single row must then carry 3 as its data, which shows
    // that the data is the type's code and not the row number.
    for (int t = 0; t < kAspectTypeCount; ++t)
        *layout.GetSwitchRef(t) = t == 3 ? 1 : 0;
    aspects->UpdateLists();
    ASSERT_EQ(aspects->GetAspectTypeList().GetCount(), 1);
    EXPECT_EQ(aspects->GetAspectTypeList().GetItemData(0), 3u);
    EXPECT_TRUE(aspects->GetCalcButton().IsWindowEnabled());
    *layout.GetSwitchRef(3) = 0;
    // With no type switched on there is nothing to calculate, so the body list is disabled along
    // with the button.
    aspects->UpdateLists();
    EXPECT_FALSE(aspects->GetCalcButton().IsWindowEnabled());
    EXPECT_FALSE(bodyA.IsWindowEnabled());
}

TEST_F(StatistikViewTest, ADoubleClickOpensTheChartTheNameWasFoundIn)
{
    // Both charts bear the same name, so the name cannot tell which one to open; only the path at
    // the selected row can. Row 1 is the second file because results keep the order of the known
    // files.
    const QString name = QStringLiteral("García, Ana");
    const QString first = WriteChart(QStringLiteral("ana1"), name, 1980, 3, 15, 4);
    const QString second = WriteChart(QStringLiteral("ana2"), name, 1981, 7, 2, 16);
    g_KnownChartFiles = {first, second};
    auto* signs = Make<CStatistikZodiak>();
    Choose(*signs, {});
    signs->OnCalcular();
    ASSERT_EQ(signs->GetResultList().GetCount(), 2);
    signs->GetResultList().SetCurSel(1);
    signs->OnOpenPerson();
    EXPECT_EQ(host.opened, QStringList{second});
}

TEST_F(StatistikViewTest, AListShowsItsScrollBarOnlyWhileItsRowsOverflow)
{
    auto* aspects = Make<CStatistikAspekt>();
    CStatResultList& results = aspects->GetResultList();
    const int row = results.GetItemHeight();
    // The range is the number of names less the rows in view: 37 - 10 = 27, 37 - 5 = 32. It is the
    // highest top row, not the last row. The cases 10 in 10 and 37 in 37 fit exactly and must show
    // no bar.
    struct Case {
        int names;
        int rows;   // the list's height in rows
        int range;  // -1: no bar
    } cases[] = {{0, 10, -1}, {10, 10, -1}, {11, 10, 1}, {37, 10, 27}, {37, 37, -1}, {37, 5, 32}};
    for (const Case& c : cases) {
        ListPersons(*aspects, c.names);
        results.MoveWindow(0, 0, 300, c.rows * row);
        const QScrollBar& bar = Painted(results);
        SCOPED_TRACE(testing::Message() << c.names << " names in " << c.rows << " rows");
        EXPECT_EQ(bar.isHidden(), c.range < 0);
        // Rows give up just the bar's width while it shows, and get the full 300 back when it is
        // hidden.
        EXPECT_EQ(results.RowsRight(), bar.isHidden() ? 300 : 300 - bar.width());
        if (c.range >= 0) {
            EXPECT_EQ(bar.maximum(), c.range);
            EXPECT_EQ(bar.pageStep(), c.rows);
            EXPECT_EQ(bar.geometry(), QRect(300 - bar.width(), 0, bar.width(), c.rows * row));
        }
    }
    // The aspect types fit in the nineteen rows of the choice lists.
    EXPECT_TRUE(Painted(aspects->GetAspectTypeList()).isHidden());
}

TEST_F(StatistikViewTest, TheScrollBarAndTheTopRowFollowEachOther)
{
    auto* aspects = Make<CStatistikAspekt>();
    CStatResultList& results = aspects->GetResultList();
    ListPersons(*aspects, 37);
    results.MoveWindow(0, 0, 300, 10 * results.GetItemHeight());
    QScrollBar& bar = Painted(results);
    ASSERT_FALSE(bar.isHidden());

    // Moving the bar scrolls the list at once, with no painting in between. The other way round,
    // the bar catches up when the list is painted, hence the calls of Painted below.
    bar.setValue(5);
    EXPECT_EQ(results.GetTopIndex(), 5);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QCoreApplication::sendEvent(results.GetWidget(), &end);
    // With 37 rows and 10 in view, the last page starts at 37 - 10 = 27.
    EXPECT_EQ(results.GetTopIndex(), 27);
    EXPECT_EQ(Painted(results).value(), 27);
    // Row 3 lies above the visible rows 27 to 36, so selecting it scrolls up until it is the top
    // row.
    results.SetCurSel(3);
    EXPECT_EQ(Painted(results).value(), 3);
    // A delta of -120 is one wheel notch towards the user, which scrolls down. How many rows that
    // makes is left open; the bar only has to agree with the list.
    results.OnMouseWheel(0, -120, QPoint());
    EXPECT_EQ(Painted(results).value(), results.GetTopIndex());
    EXPECT_GT(results.GetTopIndex(), 3);

    // Made taller, the list brings its last rows up instead of leaving them out of reach.
    bar.setValue(27);
    // With 30 rows in view the highest top row is 37 - 30 = 7, so the old position 27 has to drop
    // to 7.
    results.MoveWindow(0, 0, 300, 30 * results.GetItemHeight());
    EXPECT_EQ(Painted(results).value(), 7);
    EXPECT_EQ(results.GetTopIndex(), 7);
    // A refill starts at the top; rows that all fit take the bar away.
    ListPersons(*aspects, 37);
    EXPECT_EQ(Painted(results).value(), 0);
    ListPersons(*aspects, 4);
    EXPECT_TRUE(Painted(results).isHidden());
}

TEST_F(StatistikViewTest, TheGridsCellsEndLeftOfItsScrollBar)
{
    auto* houses = Make<CStatistikHouse>();
    CStatHouseList& grid = houses->GetGrid();
    ASSERT_GT(grid.GetCount(), 6);
    grid.MoveWindow(0, StatIds::kBandHeight, 600, 5 * grid.GetItemHeight());
    const QScrollBar& bar = Painted(grid);
    ASSERT_FALSE(bar.isHidden());
    const int right = grid.RowsRight();
    EXPECT_EQ(right, 600 - bar.width());
    // The division rounds down, so the cells may end a few pixels short of the bar. With 13
    // columns and 587 pixels, each is 45 wide and the last ends at 585.
    EXPECT_EQ(grid.ColumnWidth(), right / StatIds::kGridColumns);

    // Every row drawn on a marked image: the marks under the bar stay, the last cell's frame
    // is drawn left of it.
    QImage image(600, 5 * grid.GetItemHeight(), QImage::Format_RGB32);
    const QRgb mark = qRgb(255, 0, 255);
    image.fill(mark);
    {
        QPainter painter(&image);
        CDC dc;
        dc.AttachPainter(&painter, DeviceInfo::ForImage(image));
        for (int i = 0; i < grid.GetCount(); ++i) {
            DRAWITEMSTRUCT dis = grid.MakeDrawItem(dc, i, ODA_DRAWENTIRE);
            grid.DrawItem(&dis);
        }
        // The device context lets go of the painter before the painter ends with this block. Only
        // then are the pixels read.
        dc.DetachPainter();
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = right; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), mark) << x << "," << y;
    const int lastLine = StatIds::kGridColumns * grid.ColumnWidth();
    // The closing frame line has to lie left of the bar, or the pixel test below would look in the
    // area that must stay unpainted.
    ASSERT_LT(lastLine, right);
    EXPECT_EQ(image.pixel(lastLine, grid.GetItemHeight() + grid.GetItemHeight() / 2), qRgb(0, 0, 0));

    // The last column, scrolled down, is still the twelfth house of the clicked body.
    houses->OnNewSelection();
    // From top row 2, visible row 1 is list row 3, and without the header that is index 2. The
    // last column is 12, which stands for choice 11.
    grid.SetTopIndex(2);
    grid.OnLButtonUp(0, Cell(grid, 1, StatIds::kGridColumns - 1));
    EXPECT_EQ(grid.GetInfo()[2].choice, 11);
}

} // namespace

// A bar narrower than the glyphs: every glyph stands inside its own cell, the row's body in the
// first column and its choice in Aries beside it.
TEST_F(StatistikViewTest, ANarrowGridKeepsEachGlyphInItsCell)
{
    auto* signs = Make<CStatistikZodiak>();
    CStatHouseList& grid = signs->GetGrid();
    grid.MoveWindow(0, StatIds::kBandHeight, 175, 8 * grid.GetItemHeight());
    Painted(grid);
    signs->OnNewSelection();
    grid.OnLButtonUp(0, Cell(grid, 1, 1));
    ASSERT_EQ(grid.GetInfo()[0].choice, 0);
    const int width = grid.ColumnWidth();
    // The case matters only while a cell is narrower than a row is high; a wider column would let
    // the glyphs fit without any care.
    ASSERT_LT(width, grid.GetItemHeight());

    QImage image(175, grid.GetItemHeight(), QImage::Format_RGB32);
    // Serves as the reference device of the recording and for measuring text; the rows themselves
    // are not drawn on it.
    CImageDC screen(image);
    int glyphs = 0;
    // The header, the body with the choice and one body without.
    for (int row = 0; row < 3; ++row) {
        // Records the drawing calls instead of painting them, so the position, text and font of
        // each glyph can be read back.
        CMetaFileDC dc;
        dc.SetAttribDC(&screen);
        dc.Create();
        DRAWITEMSTRUCT dis = grid.MakeDrawItem(dc, row, ODA_DRAWENTIRE);
        grid.DrawItem(&dis);
        // Text records do not name their font; the one selected last applies. It starts empty for
        // each row, and text before any font is skipped.
        std::shared_ptr<const FontData> font;
        for (const MetaRecord& r : dc.Records()) {
            if (r.op == MetaOp::SelectFont)
                font = r.font;
            if (r.op != MetaOp::TextOut || !font)
                continue;
            CFont face;
            face.CreateFontIndirect(&font->lf);
            screen.SelectObject(&face);
            const int left = r.args.at(0), right = left + screen.GetTextExtent(r.text).cx;
            // The font made for this record is destroyed at the end of the turn, so it must not
            // stay selected in the screen context.
            screen.SelectStockObject(SYSTEM_FONT);
            // The cell is the one where the glyph's left edge falls. A negative edge counts as
            // cell 0 and then fails the next check, rather than being rounded into a cell of its
            // own.
            const int cell = std::max(0, left) / width;
            EXPECT_GE(left, cell * width) << row;
            EXPECT_LE(right, (cell + 1) * width + 1) << row << " column " << cell;
            ++glyphs;
        }
    }
    // Twelve signs in the header, two bodies and one choice. Without this count the test would
    // also pass if nothing had been drawn or recorded.
    EXPECT_EQ(glyphs, 12 + 2 + 1);
}
