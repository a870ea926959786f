// The three statistics views over a fake main frame: their choices from the current chart, the
// shared person list, clicks in the grid, hovering, and opening a listed chart.
#include "panels/StatFixture.h"

#include "model/IChartDocument.h"
#include "model/KVAspectLayout.h"
#include "model/KVLayout.h"
#include "panels/StatIds.h"
#include "panels/StatistikAspekt.h"
#include "panels/StatistikHost.h"
#include "panels/StatistikHouse.h"

#include <QWidget>

namespace {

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

class FakeHost : public IStatistikHost
{
public:
    IChartDocument* GetCurrentChartDocument() override { return document; }
    QStringList& PersonNames() override { return names; }
    QStringList& PersonPaths() override { return paths; }
    void OpenChartFile(const QString& path) override { opened << path; }
    void SendToMainFrame(UINT message, WPARAM w, LPARAM l) override { messages.emplace_back(message, w, l); }

    IChartDocument* document = nullptr;
    QStringList names;
    QStringList paths;
    QStringList opened;
    std::vector<StatFixture::Message> messages;
};

class StatistikViewTest : public StatFixture
{
protected:
    void SetUp() override
    {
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
        g_KnownChartFiles.clear();
    }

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
        return view;
    }

    // The middle of a grid cell as the grid's client sees it.
    static QPoint Cell(CStatHouseList& grid, int visibleRow, int column)
    {
        const QRect row = grid.GetItemRect(grid.GetTopIndex());
        const int width = (row.x() + row.width()) / StatIds::kGridColumns;
        return QPoint(column * width + width / 2, visibleRow * grid.GetItemHeight() + grid.GetItemHeight() / 2);
    }
    static int RowOf(CStatHouseList& grid, int body)
    {
        const auto& info = grid.GetInfo();
        const auto at = std::find_if(info.begin(), info.end(), [body](const auto& i) { return i.body == body; });
        return at == info.end() ? -1 : int(at - info.begin()) + 1;
    }
    static void Choose(CStatistikHouse& view, const std::vector<std::pair<int, int>>& choices)
    {
        view.OnNewSelection();
        CStatHouseList& grid = view.GetGrid();
        for (const auto& [body, column] : choices)
            grid.OnLButtonUp(0, Cell(grid, RowOf(grid, body), column + 1));
    }

    ChartDocument document;
    FakeHost host;
    CWnd m_parent;
};

TEST_F(StatistikViewTest, ASearchInOneViewIsNarrowedInAnotherAndClearingStartsAfresh)
{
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

    // No choice at all: every chart that can be loaded.
    Choose(*signs, {});
    signs->GetGrid().OnLButtonUp(0, Cell(signs->GetGrid(), 1, 1));
    signs->GetGrid().OnLButtonUp(0, Cell(signs->GetGrid(), 1, 1));
    ASSERT_TRUE(signs->GetCalcButton().IsWindowEnabled());
    signs->OnCalcular();
    EXPECT_EQ(host.names, everyone);
    EXPECT_EQ(host.paths, paths);

    houses->OnActivateView(true, houses, signs);
    EXPECT_EQ(houses->GetResultList().GetCount(), int(paths.size()));
    Choose(*houses, {{0, 0}, {1, 6}});
    host.messages.clear();
    houses->OnCalcular();
    EXPECT_EQ(host.names, sunAndMoon);
    EXPECT_EQ(host.messages.front(), Message(9998, 0, LPARAM(paths.size())));

    houses->OnClearPersons();
    EXPECT_TRUE(host.names.isEmpty());
    EXPECT_TRUE(host.paths.isEmpty());
    Choose(*houses, {{1, 6}});
    host.messages.clear();
    houses->OnCalcular();
    EXPECT_EQ(host.names, moon);
    EXPECT_EQ(host.messages.front(), Message(9998, 0, LPARAM(paths.size())));
}

TEST_F(StatistikViewTest, TheGridStartsAtTheCurrentChartAndAClickAfterScrollingMovesTheClickedBody)
{
    auto* houses = Make<CStatistikHouse>();
    CStatHouseList& grid = houses->GetGrid();
    const std::vector<CStatHouseList::Info> start = grid.GetInfo();
    ASSERT_GT(start.size(), 8u);
    for (const auto& info : start)
        EXPECT_EQ(info.choice, document.model.GetCalc()->GetPlanet(info.body)->m_House);

    // Five rows in view, scrolled down by four.
    grid.MoveWindow(0, StatIds::kBandHeight, 600, 5 * grid.GetItemHeight());
    grid.SetTopIndex(4);
    ASSERT_EQ(grid.GetTopIndex(), 4);
    const int column = (start[4].choice + 3) % 12;
    grid.OnLButtonUp(0, Cell(grid, 1, column + 1));   // row 5: body 4 of the grid
    std::vector<CStatHouseList::Info> expected = start;
    expected[4].choice = column;
    EXPECT_EQ(grid.GetInfo(), expected);
    // The chosen cell again clears it; the header and the glyph column change nothing.
    grid.OnLButtonUp(0, Cell(grid, 1, column + 1));
    grid.OnLButtonUp(0, Cell(grid, 2, 0));
    grid.SetTopIndex(0);
    grid.OnLButtonUp(0, Cell(grid, 0, 3));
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
    for (int t = 0; t < kAspectTypeCount; ++t)
        *layout.GetSwitchRef(t) = t == 3 ? 1 : 0;
    aspects->UpdateLists();
    ASSERT_EQ(aspects->GetAspectTypeList().GetCount(), 1);
    EXPECT_EQ(aspects->GetAspectTypeList().GetItemData(0), 3u);
    EXPECT_TRUE(aspects->GetCalcButton().IsWindowEnabled());
    *layout.GetSwitchRef(3) = 0;
    aspects->UpdateLists();
    EXPECT_FALSE(aspects->GetCalcButton().IsWindowEnabled());
    EXPECT_FALSE(bodyA.IsWindowEnabled());
}

TEST_F(StatistikViewTest, ADoubleClickOpensTheChartTheNameWasFoundIn)
{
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

} // namespace
