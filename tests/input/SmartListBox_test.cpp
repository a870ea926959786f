// The paged place list over a country of 20,000 places: which pages a jump loads, the mapping of
// list indexes back to rows, the scroll bar's limits, type-ahead prefixes and an empty result.
#include "FixtureAtlas.h"

#include "input/PlaceSearch.h"
#include "input/SmartListBox.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"
#include "platform/gui/FrameworkIds.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace {

constexpr int kPlaces = 20000;
// The SQL below writes 724 out literally in the DELETE, the INSERT and the ORDER BY query, so
// changing this constant means changing those too.
constexpr int kCountry = 724;

// "Lugar 00000" ... "Lugar 19999" in one country, inserted in shuffled order so that place
// numbers do not follow the names.
class SmartListBoxTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, since filling 20,000 rows before each test would be slow. The
    // tests share the file and only read it, so none depends on another.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_path = CreateFixtureAtlas(s_dir->path());
        CDaoDatabase db;
        db.Open(s_path);
        std::vector<int> order(kPlaces);
        for (int i = 0; i < kPlaces; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        // Clears the fixture's own places of this country, so that row n of the query is exactly
        // the place named with n.
        db.Execute("DELETE FROM Orte WHERE LandNummer = 724");
        // One transaction around all the inserts spares a commit for each row.
        db.Execute("BEGIN");
        for (const int i : order) {
            const QString name = QStringLiteral("Lugar %1").arg(i, 5, 10, QLatin1Char('0'));
            db.Execute("INSERT INTO Orte (OrtsName, LandNummer, TTNummer, Breitengrad, Laengengrad, Suchname) "
                       "VALUES (?, 724, 1, '40N25', '003W42', ?)",
                       {name, FoldPlaceName(name)});
        }
        db.Execute("COMMIT");
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    // The list gets its database and its two partner controls before any Query. Each test opens
    // its own connection to the shared file.
    void SetUp() override
    {
        db.Open(s_path);
        host.Create(nullptr, 0, QRect(0, 0, 300, 300), false);
        edit.Create(QRect(0, 0, 200, 20), &host, 1101);
        list.Create(&host, 1142, QRect(0, 20, 200, 150));
        bar.Create(&host, 1001, QRect(200, 20, 16, 150));
        list.SetDatabase(&db);
        list.SetControls(&edit, &bar);
    }

    std::vector<int> LoadedPages() const
    {
        std::vector<int> pages;
        for (int p = 0; p < list.GetPageCount(); ++p)
            if (list.IsPageLoaded(p))
                pages.push_back(p);
        return pages;
    }
    QString SelectedText() const { return list.GetText(list.GetCurSel()); }
    // The zero padding makes text order equal number order: row 69 is "Lugar 00069" and sorts
    // before "Lugar 00100".
    static QString Name(int row) { return QStringLiteral("Lugar %1").arg(row, 5, 10, QLatin1Char('0')); }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QString s_path;
    // Members are destroyed in reverse order, so the controls go before their host window, and the
    // database outlives the list that points to it.
    CDaoDatabase db;
    CWnd host;
    CSmartEdit edit;
    CSmartListBox list;
    CSmartScrollBar bar;
};

TEST_F(SmartListBoxTest, ATypeAheadJumpLoadsOnlyThePagesAroundTheRow)
{
    // The 1 says that there are rows, not how many; an empty result gives 0.
    ASSERT_EQ(list.Query("Orte.LandNummer = ?", {kCountry}, true), 1);
    EXPECT_EQ(list.GetRowCount(), kPlaces);
    // A page holds 70 rows: 285 full pages make 19,950 rows, and the last page has the other 50.
    EXPECT_EQ(list.GetPageCount(), 286);
    EXPECT_EQ(LoadedPages(), std::vector<int>{0});
    // The scroll bar stands for the whole result.
    int low = 0, high = 0;
    bar.GetScrollRange(&low, &high);
    // The range reaches beyond the last row because the thumb's own length is taken off: 21998 -
    // 2000 + 1 = 19999, the highest position.
    EXPECT_EQ(high, kPlaces + kPlaces / 10 - 2);
    EXPECT_EQ(bar.GetScrollPage(), kPlaces / 10);
    EXPECT_EQ(bar.GetMaxPos(), kPlaces - 1);

    // Setting the text is enough to start the jump. Row 10000 lies in page 142 (rows 9940 to
    // 10009), near its end, so page 143 is loaded as well.
    edit.SetWindowText(Name(10000));
    EXPECT_EQ(LoadedPages(), (std::vector<int>{0, 142, 143}));
    EXPECT_EQ(list.GetCount(), 210);
    // Only loaded rows have an index: the 70 of page 0 come first, then row 10000 is the 60th
    // after 9940, giving 130.
    EXPECT_EQ(list.GetCurSel(), 130);
    EXPECT_EQ(SelectedText(), Name(10000));
    EXPECT_EQ(bar.GetScrollPos(), 10000);
}

TEST_F(SmartListBoxTest, AClickedIndexBehindAGapMeansItsRowAndItsPlace)
{
    list.Query("Orte.LandNummer = ?", {kCountry}, true);
    // Leaves page 1 out, so index 70 is the first row of page 2, which is row 140.
    list.LoadPage(2);
    ASSERT_EQ(list.GetCount(), 140);
    EXPECT_EQ(list.RowOfIndex(70), 140);
    EXPECT_EQ(list.GetText(70), Name(140));

    // Selecting index 70 scrolls to row 140, which loads page 1 around it: the index moves on,
    // the row and its place stay.
    list.SetCurSel(70);
    // Read before OnSelChange, because afterwards index 70 belongs to row 70 of the newly loaded
    // page 1.
    const qint32 place = list.GetPlaceAt(70);
    list.OnSelChange();
    EXPECT_EQ(bar.GetScrollPos(), 140);
    EXPECT_EQ(SelectedText(), Name(140));
    EXPECT_EQ(list.GetPlaceAt(list.GetCurSel()), place);

    // Every index shows the place of its row in the query's order.
    CDaoRecordset rs(&db);
    rs.OpenQuery("SELECT OrtsNummer FROM Orte WHERE LandNummer = 724 ORDER BY Suchname, OrtsNummer");
    // Pages 0 to 2 are now loaded without a gap, so for these 210 rows the index equals the row.
    for (int row = 0; !rs.IsEOF() && row < 210; rs.MoveNext(), ++row)
        EXPECT_EQ(list.GetPlaceAt(row), rs.GetFieldValue(0).toInt()) << row;
}

TEST_F(SmartListBoxTest, ScrollCodesStopAtTheEnds)
{
    list.Query("Orte.LandNummer = ?", {kCountry}, true);
    const int n = kPlaces;
    struct Case
    {
        int from;
        UINT code;
        int to;
    };
    // A page step moves seven rows: 100 goes to 107 and 9 to 2, while 5 - 7 stops at 0 and n - 3 +
    // 7 at n - 1.
    const Case cases[] = {
        {n - 3, SB_PAGEDOWN, n - 1}, {n - 1, SB_LINEDOWN, n - 1}, {5, SB_PAGEUP, 0}, {0, SB_LINEUP, 0},
        {100, SB_PAGEDOWN, 107},     {100, SB_BOTTOM, n - 1},     {100, SB_TOP, 0},  {9, SB_PAGEUP, 2},
    };
    for (const Case& c : cases) {
        // Puts the bar at a known row first, so a case does not depend on where the one before it
        // ended.
        bar.VScroll(SB_THUMBPOSITION, c.from);
        bar.VScroll(c.code, 0);
        EXPECT_EQ(bar.GetScrollPos(), c.to) << c.from << " code " << c.code;
        EXPECT_EQ(SelectedText(), Name(c.to)) << c.from << " code " << c.code;
    }
    // Keys in the list go through the scroll bar.
    bar.VScroll(SB_THUMBPOSITION, 500);
    list.OnKeyDown(VK_NEXT, 1, 0);
    EXPECT_EQ(SelectedText(), Name(507));
}

TEST_F(SmartListBoxTest, PrefixesShortenUntilANameStartsWithThem)
{
    list.Query("Orte.LandNummer = ?", {kCountry}, true);
    // "lúgar 1999x" folds to "lugar 1999x", matches nothing, loses its last letter and finds
    // 19990. No number starts with 2, so "Lugar 2" shrinks to "lugar " and gives row 0, as does a
    // text with no match at all.
    const std::pair<const char*, int> cases[] = {
        {"Lugar 10000", 10000}, {"LUGAR 00069", 69}, {"lúgar 1999x", 19990}, {"Lugar 2", 0},
        {"Zeta", 0},            {"", 0},
    };
    for (const auto& [text, row] : cases)
        EXPECT_EQ(list.FindPrefix(QString::fromUtf8(text)), row) << text;
    edit.SetWindowText("Zzz");
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(SelectedText(), Name(0));
}

TEST_F(SmartListBoxTest, AnEmptyResultLeavesEverythingStill)
{
    // Text is typed beforehand to show that a new Query clears the edit field.
    edit.SetWindowText("Lug");
    EXPECT_EQ(list.Query("Orte.LandNummer = ?", {4711}, true), 0);
    EXPECT_EQ(edit.GetWindowText(), "");
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(bar.GetMaxPos(), 0);
    EXPECT_FALSE(bar.IsScrollBarEnabled());
    // With no rows the answer is -1, unlike the fallback to row 0 when rows exist but none
    // matches.
    EXPECT_EQ(list.FindPrefix("Lugar"), -1);
    edit.SetWindowText("Lugar 1");
    list.OnKeyDown(VK_NEXT, 1, 0);
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_EQ(bar.GetScrollPos(), 0);
}

TEST(SmartListBoxOrder, RowsFollowTheFoldedNamesThenTheNumbers)
{
    QTemporaryDir dir;
    CDaoDatabase db;
    db.Open(CreateFixtureAtlas(dir.path()));
    // Without a column list the values must follow the table's column order. The folded name
    // equals that of Madrid, number 1, so only the place number can decide between the two.
    db.Execute("INSERT INTO Orte VALUES (40, 'madrid', 724, 1, '40N25', '003W42', 'madrid')");
    CWnd host;
    host.Create(nullptr, 0, QRect(0, 0, 300, 300), false);
    // This list has no edit field or scroll bar attached; Query and FindPrefix work without them.
    CSmartListBox list;
    list.Create(&host, 1142, QRect(0, 0, 200, 150));
    list.SetDatabase(&db);
    ASSERT_EQ(list.Query("Orte.LandNummer = ?", {kCountry}, true), 1);
    QStringList names;
    std::vector<qint32> places;
    for (int i = 0; i < list.GetCount(); ++i) {
        names << list.GetText(i);
        places.push_back(list.GetPlaceAt(i));
    }
    // Ávila comes first because it sorts as "avila", and "madrid centro" precedes "madridejos"
    // because a space sorts before a letter.
    EXPECT_EQ(names, QStringList({"Ávila", "Ceuta", "Madrid", "madrid", "Madrid Centro", "Madridejos"}));
    EXPECT_EQ(places, (std::vector<qint32>{5, 7, 1, 40, 2, 3}));
    EXPECT_EQ(list.FindPrefix("MADRIDE"), 5);
    EXPECT_EQ(list.FindPrefix("avi"), 0);
}

}  // namespace
