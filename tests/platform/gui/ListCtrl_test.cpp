// The report-view list: columns, rows with texts and item data, the selected row, and the
// selection and double-click notices its parent gets.
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ListCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <vector>

namespace {

constexpr UINT kListId = 1011;

// One notice as the parent got it, copied by value because the structure behind the pointer need
// not outlive the call.
struct Notice
{
    UINT id;
    int code;
    int item;
    UINT newState;
    UINT oldState;
    std::uintptr_t data;
};

// Keeps the two kinds of notice the tests look at and still passes every notice to the base, whose
// result is returned.
class Parent : public CWnd
{
public:
    bool OnNotify(UINT id, int code, const void* extra, LRESULT* result) override
    {
        // The code decides what the untyped pointer refers to, so it must be tested before the
        // cast.
        if (code == LVN_ITEMCHANGED) {
            const auto* nm = static_cast<const NMLISTVIEW*>(extra);
            notices.push_back({id, code, nm->iItem, nm->uNewState, nm->uOldState, nm->lParam});
        } else if (code == NM_DBLCLK) {
            // A double click is kept with its row only; the states and the data are filled with 0.
            notices.push_back({id, code, static_cast<const NMITEMACTIVATE*>(extra)->iItem, 0, 0, 0});
        }
        return CWnd::OnNotify(id, code, extra, result);
    }
    std::vector<Notice> notices;
};

// Gives each test a fresh parent and a report list with three columns and three rows. The tests
// rely on the row order Madrid, Ávila, L'Aquila and on their item data.
class ListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parent must exist before the list is created on it. A failed assertion here also
        // keeps the test body from running.
        ASSERT_TRUE(parent.Create(nullptr, 0, QRect(0, 0, 400, 300)));
        ASSERT_TRUE(list.Create(&parent, kListId, QRect(0, 0, 400, 300)));
        list.InsertColumn(0, "Lugar:", LVCFMT_LEFT, 200);
        list.InsertColumn(1, "Longitud:", LVCFMT_RIGHT, 60);
        // Inserting at 1 pushes "Longitud:" to index 2. The rows are added afterwards, so their
        // texts use the final indices: 1 for the country, 2 for the longitude.
        list.InsertColumn(1, QString::fromUtf8("País"), LVCFMT_CENTER, 100);  // between the two
        // Each std::tuple deduces const char* for its texts, whatever their length, so the three
        // have one type and can share an initializer list.
        for (const auto& [name, country, longitude, data] :
             {std::tuple{"Madrid", "España", "003W42", 49064}, std::tuple{"Ávila", "España", "004W42", 46150},
              std::tuple{"L'Aquila", "Italia", "013O24", 88699}}) {
            // Inserting at the current count appends; the index returned is the one the following
            // calls must use.
            const int row = list.InsertItem(list.GetItemCount(), QString::fromUtf8(name));
            list.SetItemText(row, 1, QString::fromUtf8(country));
            list.SetItemText(row, 2, longitude);
            list.SetItemData(row, std::uintptr_t(data));
        }
    }

    // Sends the four events of a real double click: press, release, double click, release. The
    // first pair is an ordinary click and selects the row.
    void DoubleClickRow(int row)
    {
        QTreeWidget* tree = list.GetTree();
        QWidget* viewport = tree->viewport();
        // visualItemRect() answers in viewport coordinates, which is why the events go to the
        // viewport and not to the tree.
        const QPoint at = tree->visualItemRect(tree->topLevelItem(row)).center();
        // The buttons argument is the state after the event: left while held down, none on a
        // release.
        const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }

    // Declared before the list, so the list is destroyed first, while its parent still exists.
    Parent parent;
    CListCtrl list;
};

TEST_F(ListCtrlTest, ColumnsRowsAndItemData)
{
    ASSERT_EQ(list.GetColumnCount(), 3);
    const std::tuple<const char*, int, int> columns[] = {
        {"Lugar:", 200, LVCFMT_LEFT}, {"País", 100, LVCFMT_CENTER}, {"Longitud:", 60, LVCFMT_RIGHT}};
    for (int c = 0; c < 3; ++c) {
        const auto& [heading, width, format] = columns[c];
        EXPECT_EQ(list.GetColumnHeading(c), QString::fromUtf8(heading)) << c;
        EXPECT_EQ(list.GetColumnWidth(c), width) << c;
        EXPECT_EQ(list.GetColumnFormat(c), format) << c;
    }
    EXPECT_FALSE(list.GetTree()->header()->sectionsClickable());
    ASSERT_EQ(list.GetItemCount(), 3);
    // The column inserted in the middle moved the longitude texts along with their heading.
    EXPECT_EQ(list.GetItemText(1, 0), QString::fromUtf8("Ávila"));
    EXPECT_EQ(list.GetItemText(1, 1), QString::fromUtf8("España"));
    EXPECT_EQ(list.GetItemText(1, 2), "004W42");
    EXPECT_EQ(list.GetItemData(2), 88699u);
    // An index past the end appends: with three rows, 99 becomes 3.
    EXPECT_EQ(list.InsertItem(99, "Ceuta"), 3);
    // Inserting at the front moves the others down, so L'Aquila goes from row 2 to row 3 and takes
    // its data along.
    EXPECT_EQ(list.InsertItem(0, "Banana"), 0);
    EXPECT_EQ(list.GetItemData(3), 88699u);
    // A row that was never given data answers 0, the same as the invalid row -1 below.
    EXPECT_EQ(list.GetItemData(0), 0u);
    // There are five rows and three columns now, so row 9 and column 3 are both out of range and
    // refused.
    EXPECT_FALSE(list.SetItemText(9, 0, "x"));
    EXPECT_FALSE(list.SetItemText(0, 3, "x"));
    EXPECT_EQ(list.GetItemData(-1), 0u);
}

TEST_F(ListCtrlTest, SelectionIsSingleAndToldToTheParent)
{
    // Starting from -1 searches from the first row; a result of -1 means that no row matches.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // Selecting row 2 has to drop row 1, as the list holds a single selection by default.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    // The search begins after the row given, so row 2 does not find itself.
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetNextItem(0, LVNI_ALL), 1);
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), 0u);
    // The mask names the bits to change and the state their new value, so 0 under this mask
    // deselects.
    list.SetItemState(2, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);

    // Row, new state, old state and item data, in order of arrival: the row that loses the
    // selection is told before the one that gains it.
    const std::vector<std::tuple<int, UINT, UINT, std::uintptr_t>> expected = {
        {1, LVIS_SELECTED, 0, 46150},  // row 1 chosen
        {1, 0, LVIS_SELECTED, 46150},  // left for row 2
        {2, LVIS_SELECTED, 0, 88699},
        {2, 0, LVIS_SELECTED, 88699},  // and cleared
    };
    ASSERT_EQ(parent.notices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [item, newState, oldState, data] = expected[i];
        const Notice& n = parent.notices[i];
        EXPECT_EQ(n.id, kListId);
        EXPECT_EQ(n.code, LVN_ITEMCHANGED);
        EXPECT_EQ(n.item, item) << i;
        EXPECT_EQ(n.newState, newState) << i;
        EXPECT_EQ(n.oldState, oldState) << i;
        EXPECT_EQ(n.data, data) << i;
    }

    // Emptying the list is no change of selection.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Forgets the notice of the selection just made, so that anything left afterwards comes from
    // DeleteAllItems().
    parent.notices.clear();
    list.DeleteAllItems();
    EXPECT_TRUE(parent.notices.empty());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(ListCtrlTest, ClickAndDoubleClickReachTheParent)
{
    parent.GetWidget()->show();
    DoubleClickRow(2);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    // The first click selects row 2 and gives one notice; the second finds it already selected and
    // adds only the double click.
    ASSERT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(parent.notices[0].code, LVN_ITEMCHANGED);
    EXPECT_EQ(parent.notices[0].item, 2);
    EXPECT_EQ(parent.notices[1].code, NM_DBLCLK);
    EXPECT_EQ(parent.notices[1].item, 2);
}

}  // namespace

TEST(ListCtrlIconView, ShowsTheRowsInCellsAndSelectsTheOneUnderThePointer)
{
    Parent parent;
    ASSERT_TRUE(parent.Create(nullptr, 0, QRect(0, 0, 300, 200)));
    CListCtrl list;
    ASSERT_TRUE(list.CreateIconView(&parent, kListId, QRect(0, 0, 195, 125)));
    list.SetIconSpacing(40, 20);
    list.SetExtendedStyle(LVS_EX_TRACKSELECT);
    parent.GetWidget()->show();
    // Row and data are tied by the year: row 3 holds 1983.
    for (int year = 1980; year < 2000; ++year)
        list.SetItemData(list.InsertItem(year - 1980, QString::number(year)), std::uintptr_t(year));
    QListView* view = list.GetIconView();
    ASSERT_NE(view, nullptr);
    // Lets the pending layout run before cell positions are read.
    QApplication::processEvents();

    // Rows flow left to right in cells of the spacing.
    const QRect first = view->visualRect(view->model()->index(0, 0));
    const QRect second = view->visualRect(view->model()->index(1, 0));
    EXPECT_EQ(second.left() - first.left(), 40);
    EXPECT_EQ(list.HitTest(second.center()), 1);
    // A width of 195 holds four whole cells of 40, and twenty items then fill five lines of 20, or
    // 100 of the 125 in height. The bottom right corner is therefore empty and hits no row.
    EXPECT_EQ(list.HitTest(QPoint(view->viewport()->width() - 1, view->viewport()->height() - 1)), -1);

    // The item under the pointer becomes the selected one, and the parent hears of it.
    emit view->entered(view->model()->index(3, 0));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    ASSERT_FALSE(parent.notices.empty());
    EXPECT_EQ(parent.notices.back().data, 1983u);
    EXPECT_EQ(list.GetItemText(3, 0), QStringLiteral("1983"));
}

namespace {

// With multiple selection rows join the selection one by one; a click that keeps one row tells
// the parent of each row that left, then of the row that stays chosen.
TEST_F(ListCtrlTest, MultipleSelectionTellsEachRowThatChanges)
{
    list.SetMultipleSelection(true);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // Row 0 stays selected when row 2 joins, so there are two notices and none for a row leaving.
    EXPECT_EQ(list.GetSelectedCount(), 2);
    ASSERT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(parent.notices[1].item, 2);
    EXPECT_EQ(parent.notices[1].newState, LVIS_SELECTED);

    parent.notices.clear();
    // Rows 0 and 2 are selected at this point. Taking out 0 and adding 1 leaves 1 and 2, which the
    // searches below find in turn.
    list.SetItemState(0, 0, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(parent.notices[0].item, 0);
    EXPECT_EQ(parent.notices[0].oldState, LVIS_SELECTED);
    EXPECT_EQ(parent.notices[1].item, 1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 2);

    // The drop mark stays apart from the selection.
    list.SetItemState(0, LVIS_DROPHILITED, LVIS_DROPHILITED);
    // Both bits are asked for, but row 0 was deselected above, so the drop mark comes back alone.
    EXPECT_EQ(list.GetItemState(0, LVIS_DROPHILITED | LVIS_SELECTED), LVIS_DROPHILITED);
    list.SetItemState(0, 0, LVIS_DROPHILITED);
    EXPECT_EQ(list.GetItemState(0, LVIS_DROPHILITED), 0u);
}

}  // namespace
