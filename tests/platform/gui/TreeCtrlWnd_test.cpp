// The tree control window: where items go, what deleting takes with it, the notifications of
// selection, expansion and double click with the control's own chance to take them, the images
// of selected and unselected items, and the drop mark.
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/TreeCtrlWnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <vector>

namespace {

constexpr UINT kTreeId = 1001;

// One notification, copied out as plain values so that a test can compare it after the call has
// returned.
struct Notice
{
    UINT id;
    int code;
    UINT action;
    HTREEITEM itemOld;
    HTREEITEM itemNew;
};

class Parent : public CWnd
{
public:
    bool OnNotify(UINT id, int code, const void* extra, LRESULT* result) override
    {
        // A notice without extra data is recorded with zeros for the action and both items.
        const auto* nm = static_cast<const NMTREEVIEW*>(extra);
        notices.push_back({id, code, nm ? nm->action : 0, nm ? nm->itemOld : 0, nm ? nm->itemNew : 0});
        // A result of 1 forbids the expanding or collapsing. The notice is recorded first, so a
        // refused attempt still shows in the list.
        if (code == TVN_ITEMEXPANDING && refuseExpanding)
            *result = 1;
        return true;
    }
    // Just the codes in order of arrival, for tests where the sequence matters more than the
    // items.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Notice& n : notices)
            codes.push_back(n.code);
        return codes;
    }
    std::vector<Notice> notices;
    bool refuseExpanding = false;
};

// A control that keeps double clicks for itself, as the folder tree does.
class OwnDoubleClick : public CTreeCtrlWnd
{
public:
    int doubleClicks = 0;

protected:
    // The control is asked before its parent. Returning true here takes the double click, so the
    // parent never hears of it and the item is not opened; other codes go the usual way through
    // the base class.
    bool OnReflectedNotify(int code, const void* extra, LRESULT* result) override
    {
        if (code != NM_DBLCLK)
            return CTreeCtrlWnd::OnReflectedNotify(code, extra, result);
        ++doubleClicks;
        *result = 1;
        return true;
    }
};

QPixmap Filled(QColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return pixmap;
}

// Sets up a parent window, a tree and a two-picture image list. The tree type is a parameter so
// that the plain control and the one that takes double clicks are tested on the same items.
template <class Tree>
class TreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(nullptr, 0, QRect(0, 0, 300, 300)));
        ASSERT_TRUE(tree.Create(&parent, kTreeId, QRect(0, 0, 300, 300)));
        images.Create(16, 16);
        images.Add(Filled(Qt::red));
        images.Add(Filled(Qt::blue));
        tree.SetImageList(&images);
        // Casa holds Familia, which holds Nietos, and Trabajo stands beside Casa: four items, all
        // branches closed. Picture 0 (red) is the normal image and 1 (blue) the selected one.
        top = tree.InsertItem("Casa", 0, 1, TVI_ROOT, TVI_LAST);
        child = tree.InsertItem("Familia", 0, 1, top, TVI_LAST);
        tree.InsertItem("Nietos", child, TVI_LAST);
        other = tree.InsertItem("Trabajo", 0, 1, TVI_ROOT, TVI_LAST);
    }

    // Positions of items are only meaningful once the tree is laid out, so tests that click or
    // paint call this first.
    void Show()
    {
        parent.GetWidget()->show();
        QApplication::processEvents();
    }

    // Searches closed branches too and gives null if nothing matches. With equal texts the first
    // match wins, so items looked up here need distinct names.
    QTreeWidgetItem* Item(const QString& text) const
    {
        return tree.GetTree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    }

    // Item views take mouse events on their viewport, so the position is in viewport coordinates.
    // sendEvent delivers at once: the notices are there when it returns.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget* viewport = tree.GetTree()->viewport();
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    // The full sequence Qt delivers for a double click. The first press already selects the item,
    // so a selection notice comes before the double click. The item must not be inside a closed
    // branch, or it has no rectangle to click.
    void DoubleClick(const QString& text)
    {
        const QPoint at = tree.GetTree()->visualItemRect(Item(text)).center();
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    // Goes to the tree itself, not the viewport, and acts on the current item; select one first.
    void Key(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(tree.GetTree(), &press);
    }

    // Declared before the tree, so it is destroyed after it.
    Parent parent;
    Tree tree;
    CImageList images;
    HTREEITEM top = 0, child = 0, other = 0;
};

using TreeCtrlWndTest = TreeFixture<CTreeCtrlWnd>;
using OwnDoubleClickTest = TreeFixture<OwnDoubleClick>;

// Walks the siblings from the first child until a handle of 0; TVI_ROOT lists the top level.
std::vector<QString> Children(const CTreeCtrlWnd& tree, HTREEITEM parent)
{
    std::vector<QString> texts;
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
        texts.push_back(tree.GetItemText(item));
    return texts;
}

TEST_F(TreeCtrlWndTest, ItemsGoFirstLastSortedOrAfterASibling)
{
    const HTREEITEM folder = tree.InsertItem("Carpetas", TVI_ROOT, TVI_LAST);
    for (const char* text : {"beta", "Delta", "alfa", "Gamma", "delta"})
        ASSERT_NE(tree.InsertItem(text, folder, TVI_SORT), 0u);
    // Sorting ignores case, and equal names keep the order of insertion: "Delta" came before
    // "delta".
    EXPECT_EQ(Children(tree, folder), (std::vector<QString>{"alfa", "beta", "Delta", "delta", "Gamma"}));

    const HTREEITEM list = tree.InsertItem("Lista", TVI_ROOT, TVI_LAST);
    const HTREEITEM b = tree.InsertItem("b", list, TVI_LAST);
    tree.InsertItem("a", list, TVI_FIRST);
    tree.InsertItem("c", list, TVI_LAST);
    // A sibling's handle as the position means directly after it, so b2 lands before the c that is
    // already there.
    tree.InsertItem("b2", list, b);
    tree.InsertItem("fuera", list, child);  // not a child of the list: appended
    EXPECT_EQ(Children(tree, list), (std::vector<QString>{"a", "b", "b2", "c", "fuera"}));
    EXPECT_EQ(Children(tree, TVI_ROOT), (std::vector<QString>{"Casa", "Trabajo", "Carpetas", "Lista"}));

    EXPECT_EQ(tree.GetRootItem(), top);
    EXPECT_EQ(tree.GetParentItem(child), top);
    // The parent of a top-level item is 0, not TVI_ROOT.
    EXPECT_EQ(tree.GetParentItem(top), 0u);
    EXPECT_EQ(tree.GetPrevSiblingItem(other), top);
    EXPECT_EQ(tree.GetPrevSiblingItem(top), 0u);
    EXPECT_TRUE(tree.ItemHasChildren(child));
    // A parent handle the tree does not know gives 0 and inserts nothing. The notices stay empty
    // after all this, since inserting tells the parent nothing.
    EXPECT_EQ(tree.InsertItem("x", HTREEITEM(987654), TVI_LAST), 0u);
    EXPECT_TRUE(parent.notices.empty());
}

TEST_F(TreeCtrlWndTest, DeletingTakesTheChildrenAndRefusesTheirHandlesLater)
{
    // Fetched while the branch exists, since nothing can be asked about it after the deletion.
    const HTREEITEM grandchild = tree.GetChildItem(child);
    tree.SetItemData(grandchild, 77);
    EXPECT_EQ(tree.GetItemData(grandchild), 77u);
    EXPECT_EQ(tree.GetCount(), 4u);
    ASSERT_TRUE(tree.DeleteItem(top));
    EXPECT_EQ(tree.GetCount(), 1u);
    // Deleting the top took its descendants along, so all three handles must be refused by every
    // call without touching the items that are gone.
    for (HTREEITEM gone : {top, child, grandchild}) {
        EXPECT_FALSE(tree.SetItemText(gone, "x"));
        EXPECT_EQ(tree.GetItemText(gone), QString());
        EXPECT_EQ(tree.GetItemData(gone), 0u);
        EXPECT_EQ(tree.InsertItem("x", gone, TVI_LAST), 0u);
        EXPECT_FALSE(tree.DeleteItem(gone));
    }
    EXPECT_EQ(tree.GetRootItem(), other);
    ASSERT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), 0u);
    // Handles are not given again.
    EXPECT_NE(tree.InsertItem("Nuevo", TVI_ROOT, TVI_LAST), other);
}

TEST_F(TreeCtrlWndTest, SelectionChangesAreToldWithTheItemsAndHow)
{
    Show();
    ASSERT_TRUE(tree.SelectItem(child));
    EXPECT_EQ(tree.GetSelectedItem(), child);
    // Only the bits asked for come back: the item is selected, and its own branch is still closed.
    EXPECT_EQ(tree.GetItemState(child, TVIS_SELECTED | TVIS_EXPANDED), TVIS_SELECTED);
    EXPECT_TRUE(tree.GetItemState(top, TVIS_EXPANDED));  // opened to show the item
    tree.SelectItem(child);                                // no change, no notice
    const QPoint at = tree.GetTree()->visualItemRect(Item("Trabajo")).center();
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(tree.GetSelectedItem(), other);
    // The rows shown are Casa, Familia, Trabajo, because Casa was opened and Familia is closed; Up
    // from Trabajo therefore reaches Familia.
    Key(Qt::Key_Up);
    // Taking the selected item away moves the selection.
    tree.SelectItem(top);
    tree.DeleteItem(top);

    // Opening Casa to show its child adds no expansion notice. In the last entry the old item is
    // the one being deleted: its handle is still reported, and Trabajo takes over the selection.
    const std::vector<Notice> expected = {
        {kTreeId, TVN_SELCHANGED, TVC_UNKNOWN, 0, child},
        {kTreeId, TVN_SELCHANGED, TVC_BYMOUSE, child, other},
        {kTreeId, TVN_SELCHANGED, TVC_BYKEYBOARD, other, child},
        {kTreeId, TVN_SELCHANGED, TVC_UNKNOWN, child, top},
        {kTreeId, TVN_SELCHANGED, TVC_UNKNOWN, top, other},
    };
    // Must stop on a difference, as the loop indexes both lists with one counter.
    ASSERT_EQ(parent.notices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(parent.notices[i].id, expected[i].id) << i;
        EXPECT_EQ(parent.notices[i].code, expected[i].code) << i;
        EXPECT_EQ(parent.notices[i].action, expected[i].action) << i;
        EXPECT_EQ(parent.notices[i].itemOld, expected[i].itemOld) << i;
        EXPECT_EQ(parent.notices[i].itemNew, expected[i].itemNew) << i;
    }
}

TEST_F(TreeCtrlWndTest, TheUserExpandsWithNoticesTheProgramWithout)
{
    Show();
    // Expand called by the program changes the state silently, for opening and for toggling back.
    ASSERT_TRUE(tree.Expand(top, TVE_EXPAND));
    EXPECT_TRUE(tree.GetItemState(top, TVIS_EXPANDED));
    ASSERT_TRUE(tree.Expand(top, TVE_TOGGLE));
    EXPECT_FALSE(tree.GetItemState(top, TVIS_EXPANDED));
    EXPECT_TRUE(parent.notices.empty());

    tree.SelectItem(top);
    tree.Expand(top, TVE_COLLAPSE);
    // Drops the selection notice from SelectItem, leaving only what the key causes.
    parent.notices.clear();
    Key(Qt::Key_Right);
    EXPECT_TRUE(tree.GetItemState(top, TVIS_EXPANDED));
    // The first notice asks and can be refused, the second reports what was done.
    ASSERT_EQ(parent.Codes(), (std::vector<int>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_EQ(parent.notices[0].action, TVE_EXPAND);
    EXPECT_EQ(parent.notices[0].itemNew, top);

    // A refusal keeps the item as it was.
    parent.notices.clear();
    // Collapsing asks through the same TVN_ITEMEXPANDING, told apart by its action. Once refused,
    // no TVN_ITEMEXPANDED follows.
    parent.refuseExpanding = true;
    Key(Qt::Key_Left);
    EXPECT_TRUE(tree.GetItemState(top, TVIS_EXPANDED));
    ASSERT_EQ(parent.Codes(), (std::vector<int>{TVN_ITEMEXPANDING}));
    EXPECT_EQ(parent.notices[0].action, TVE_COLLAPSE);
}

TEST_F(TreeCtrlWndTest, AnUnhandledDoubleClickReachesTheParentAndOpensTheItem)
{
    Show();
    DoubleClick("Casa");
    EXPECT_EQ(tree.GetSelectedItem(), top);
    // The parent hears of the double click before the item opens. That opening counts as the
    // user's, so it brings the expansion notices which Expand does not send.
    EXPECT_EQ(parent.Codes(), (std::vector<int>{TVN_SELCHANGED, NM_DBLCLK, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_TRUE(tree.GetItemState(top, TVIS_EXPANDED));
}

TEST_F(OwnDoubleClickTest, ADoubleClickTheControlTakesStaysWithIt)
{
    Show();
    DoubleClick("Casa");
    EXPECT_EQ(tree.doubleClicks, 1);
    EXPECT_EQ(parent.Codes(), (std::vector<int>{TVN_SELCHANGED}));
    EXPECT_FALSE(tree.GetItemState(top, TVIS_EXPANDED));
}

TEST_F(TreeCtrlWndTest, ItemsShowTheirSelectedImageWhenSelected)
{
    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(child, image, selected));
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selected, 1);
    // Reads the middle pixel of the item's icon as drawn in the given mode; the filled pictures
    // make one pixel enough to tell them apart.
    const auto colour = [&](const char* text, QIcon::Mode mode) {
        return Item(text)->icon(0).pixmap(16, 16, mode).toImage().pixelColor(8, 8);
    };
    EXPECT_EQ(colour("Familia", QIcon::Normal), QColor(Qt::red));
    EXPECT_EQ(colour("Familia", QIcon::Selected), QColor(Qt::blue));
    ASSERT_TRUE(tree.SetItemImage(child, 1, 0));
    EXPECT_EQ(colour("Familia", QIcon::Normal), QColor(Qt::blue));
    EXPECT_EQ(colour("Familia", QIcon::Selected), QColor(Qt::red));

    // A strip with black as its mask colour, as the owners give it.
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(Qt::black);
    // The strip is cut into pictures 16 wide, so x 20 is column 20 - 16 = 4 of the second one.
    // Everything black becomes transparent.
    strip.setPixelColor(20, 5, Qt::green);
    CImageList fromStrip;
    fromStrip.Create(16, 16);
    EXPECT_EQ(fromStrip.Add(strip, qRgb(0, 0, 0)), 0);
    ASSERT_EQ(fromStrip.GetImageCount(), 2);
    const QImage second = fromStrip.GetImage(1).toImage();
    EXPECT_EQ(second.pixelColor(3, 5).alpha(), 0);
    EXPECT_EQ(second.pixelColor(4, 5), QColor(Qt::green));

    // Drawn pictures follow the strip's, each painted once, when first asked for.
    std::vector<int> painted;
    // Returns the index of the first new picture, 2, after the two from the strip. The function is
    // called with a number counted from its own group: image 3 asks for picture 3 - 2 = 1, which
    // puts the red dot at x 1.
    EXPECT_EQ(fromStrip.AddDrawn(
                  3,
                  [&painted](int i) {
                      painted.push_back(i);
                      QImage picture(16, 16, QImage::Format_RGB32);
                      picture.fill(Qt::black);
                      picture.setPixelColor(i, 0, Qt::red);
                      return picture;
                  },
                  qRgb(0, 0, 0)),
              2);
    ASSERT_EQ(fromStrip.GetImageCount(), 5);
    EXPECT_TRUE(painted.empty());
    const QImage drawn = fromStrip.GetImage(3).toImage();
    EXPECT_EQ(drawn.pixelColor(1, 0), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(0, 0).alpha(), 0);
    // Asked again, the picture comes from the earlier drawing, so the list below still holds a
    // single 1.
    fromStrip.GetImage(3);
    EXPECT_EQ(painted, std::vector<int>{1});
    // Five pictures end at index 4; one past the end gives a null pixmap.
    EXPECT_TRUE(fromStrip.GetImage(5).isNull());
}

TEST_F(TreeCtrlWndTest, PicturesAreDrawnForTheItemsShownOnly)
{
    // A long collapsed branch: only its parent is painted, so only its picture is drawn.
    std::vector<int> painted;
    CImageList drawn;
    drawn.Create(16, 16);
    drawn.AddDrawn(
        100,
        [&painted](int i) {
            painted.push_back(i);
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(Qt::green);
            return picture;
        },
        qRgb(0, 0, 0));
    const HTREEITEM branch = tree.InsertItem("Rama", 50, 50, TVI_ROOT, TVI_LAST);
    for (int i = 0; i < 40; ++i)
        tree.InsertItem(QString::number(i), i, i, branch, TVI_LAST);
    // Items keep only picture numbers, so those inserted before the change now take their images
    // from this list.
    tree.SetImageList(&drawn);
    Show();
    tree.GetWidget()->repaint();
    // Casa and Trabajo need 0 and 1, Rama needs 50 for both its states but draws it once. The
    // pictures 2 to 39 of its hidden children are not drawn.
    EXPECT_EQ(painted, (std::vector<int>{0, 1, 50}));
    EXPECT_EQ(Item("Rama")->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
}

TEST_F(TreeCtrlWndTest, OneItemAtATimeCarriesTheDropMark)
{
    Show();
    // The mark is visible as a background set on the item; an unmarked item has none at all.
    const auto marked = [&](const char* text) { return Item(text)->data(0, Qt::BackgroundRole).isValid(); };
    ASSERT_TRUE(tree.SelectDropTarget(top));
    EXPECT_EQ(tree.GetDropHilightItem(), top);
    EXPECT_EQ(tree.GetItemState(top, TVIS_DROPHILITED), TVIS_DROPHILITED);
    EXPECT_TRUE(marked("Casa"));
    ASSERT_TRUE(tree.SelectDropTarget(other));
    EXPECT_FALSE(marked("Casa"));
    EXPECT_TRUE(marked("Trabajo"));
    EXPECT_EQ(tree.GetItemState(top, TVIS_DROPHILITED), 0u);
    // Where a drag is over.
    const QPoint at = tree.GetTree()->viewport()->mapTo(tree.GetTree(),
                                                        tree.GetTree()->visualItemRect(Item("Casa")).center());
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(at, &flags), top);
    EXPECT_EQ(flags, TVHT_ONITEM);
    // Near the bottom of the 300 pixel window, well below the last row.
    EXPECT_EQ(tree.HitTest(QPoint(5, 290), &flags), 0u);
    EXPECT_EQ(flags, TVHT_NOWHERE);
    // Deleting the marked item clears the mark. Its old handle is then refused as a target,
    // whereas 0 is accepted as "no target".
    tree.DeleteItem(other);
    EXPECT_EQ(tree.GetDropHilightItem(), 0u);
    EXPECT_FALSE(tree.SelectDropTarget(other));
    EXPECT_TRUE(tree.SelectDropTarget(0));
}

TEST_F(TreeCtrlWndTest, AWidgetGoneWithItsParentLeavesNoItemsBehind)
{
    // Qt deletes child widgets with their parent, so the tree's widget goes while the tree object
    // lives on. Its calls must notice this and refuse instead of reaching for deleted items.
    delete parent.GetWidget();
    EXPECT_FALSE(tree.IsWindow());
    EXPECT_FALSE(tree.SetItemText(child, "x"));
    EXPECT_EQ(tree.GetItemText(top), QString());
    EXPECT_EQ(tree.InsertItem("x", TVI_ROOT, TVI_LAST), 0u);
}

// A deep item is brought into view without losing more of the levels above it than it must:
// the tree moves sideways only so far that the item's whole name shows, and a name wider than
// the tree shows from its start.
TEST_F(TreeCtrlWndTest, EnsureVisibleMovesSidewaysOnlyAsFarAsNeeded)
{
    tree.GetWidget()->resize(150, 200);
    Show();
    QTreeWidget* widget = tree.GetTree();
    HTREEITEM item = top;
    std::vector<HTREEITEM> chain;
    // Each item goes inside the one before, so every level starts further right. Long and short
    // names alternate to reach all three cases below.
    for (int depth = 0; depth < 14; ++depth) {
        item = tree.InsertItem(depth % 2 ? QStringLiteral("Horóscopos") : QStringLiteral("Carpeta con un nombre largo %1").arg(depth),
                               item, TVI_LAST);
        chain.push_back(item);
    }
    // The scroll position carries over from one target to the next, so the tree must also move
    // back when a name needs less scrolling.
    for (const HTREEITEM target : chain) {
        tree.SelectItem(target);
        tree.EnsureVisible(target);
        QApplication::processEvents();
        QTreeWidgetItem* node = widget->currentItem();
        ASSERT_NE(node, nullptr);
        const int value = widget->horizontalScrollBar()->value();
        const QRect rect = widget->visualItemRect(node);
        // The rectangle is already shifted by the scrolling; adding the value back gives a
        // position that does not depend on it.
        const int start = rect.left() + value;  // from the tree's left edge
        const int text = widget->fontMetrics().horizontalAdvance(node->text(0));
        const int width = widget->viewport()->width();
        SCOPED_TRACE(node->text(0).toStdString() + " at " + std::to_string(start));
        // The name fits without scrolling, so the tree must stand at its left end.
        if (start + text < width) {
            EXPECT_EQ(value, 0);
        } else if (text < width) {
            // The whole name, its end near the right edge.
            EXPECT_GE(rect.left(), 0);
            EXPECT_LE(rect.left() + text, width);
            // Guards against moving too far. With a viewport of 140, an indentation of 20 and a
            // name of 80 starting at 100, the end 180 - value must lie above 80 and at most at
            // 140, so the value is from 40 to 99.
            EXPECT_GT(rect.left() + text, width - 3 * widget->indentation());
        } else {
            // The name is wider than the view, so its end cannot show as well; its start must sit
            // exactly at the left edge.
            EXPECT_EQ(rect.left(), 0);
        }
    }
}

}  // namespace
