/*
 * Gives a QTreeWidget the interface and notifications of the classic tree view. Callers hold
 * numeric handles, which m_items maps to the widget's items, while each item carries its handle,
 * data and image indexes in its own roles. Changes by the user arrive as Qt signals through the
 * Watcher and leave as notifications through Notify. The program's own changes raise m_quiet while
 * they run, which silences those signals; where the selection may have moved, SelectionChanged
 * then reports the net result once. Handlers may change the tree, so items are looked up again by
 * handle after each notification.
 */
#include "platform/gui/TreeCtrlWnd.h"

#include "platform/gui/FrameworkIds.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QIconEngine>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

namespace {

// Each item keeps these four values in column 0, beside its text and icon.
constexpr int kHandleRole = Qt::UserRole;
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;
// Room after an item's text, and between its picture and its text, in pixels.
constexpr int kTextEndMargin = 6;
constexpr int kIconGap = 4;

bool IsRoot(HTREEITEM item)
{
    return item == 0 || item == TVI_ROOT;
}

// The tree view's order: by text without regard to case, in the user's locale.
int CompareTexts(const QString& a, const QString& b)
{
    return QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded());
}

// An item's pictures, taken from the image list only when the item is first painted: a tree of
// hundreds of items shows a few dozen at a time. Behaves as the icon made of the two pictures.
class ListIconEngine : public QIconEngine
{
public:
    // The image list is borrowed, not copied: it must stay alive while an icon made from it may
    // still be painted for the first time.
    ListIconEngine(const CImageList* images, int normal, int selected)
        : m_images(images), m_normal(normal), m_selected(selected)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new ListIconEngine(*this); }

private:
    // The icon is created before it is filled, so a missing picture is not looked up again at each
    // paint. A null pixmap is left out, and QIcon then serves that mode from the other picture.
    const QIcon& Icon()
    {
        if (!m_icon) {
            m_icon.emplace();
            const QPixmap normal = m_images->GetImage(m_normal);
            const QPixmap selected = m_images->GetImage(m_selected);
            if (!normal.isNull())
                m_icon->addPixmap(normal, QIcon::Normal);
            if (!selected.isNull())
                m_icon->addPixmap(selected, QIcon::Selected);
        }
        return *m_icon;
    }

    const CImageList* m_images;
    int m_normal;
    int m_selected;
    std::optional<QIcon> m_icon;
};

}  // namespace

// Tells the control how the user is about to change the tree, and sees double clicks on the
// items' area, which the tree widget itself would take for expanding.
class CTreeCtrlWnd::Watcher : public QObject
{
public:
    explicit Watcher(CTreeCtrlWnd* owner) : m_owner(owner) {}

    // Runs before the tree handles the event, so the cause is already noted when the selection
    // signal comes. It returns false in every case and so never keeps an event from the tree.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_owner->m_pendingAction = TVC_BYMOUSE;
            break;
        case QEvent::KeyPress:
            m_owner->m_pendingAction = TVC_BYKEYBOARD;
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_owner->DoubleClicked(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        default:
            break;
        }
        return false;
    }

private:
    CTreeCtrlWnd* m_owner;
};

CTreeCtrlWnd::CTreeCtrlWnd() = default;

// The widget outlives this part of the object for a moment: the watcher goes first and takes
// the connections and filters with it, so nothing calls back.
CTreeCtrlWnd::~CTreeCtrlWnd() = default;

bool CTreeCtrlWnd::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    auto* tree = new QTreeWidget(parent ? parent->GetWidget() : nullptr);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setExpandsOnDoubleClick(false);  // the double click is offered to the program first
    tree->setSortingEnabled(false);
    tree->setUniformRowHeights(true);
    // Deep items scroll sideways instead of losing their texts at the edge.
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The only column is also the last one, and stretching it would override the width taken from
    // its contents.
    tree->header()->setStretchLastSection(false);
    tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tree->setIndentation(16);
    if (!rect.isNull())
        tree->setGeometry(rect);
    // On refusal the widget still belongs to this method.
    if (!Attach(tree, id)) {
        delete tree;
        return false;
    }
    m_items.clear();
    m_caret = m_dropTarget = 0;
    // The watcher is the context of the connections below, so replacing or destroying it ends
    // them.
    m_watcher = std::make_unique<Watcher>(this);
    tree->installEventFilter(m_watcher.get());
    tree->viewport()->installEventFilter(m_watcher.get());
    // The tree widget moves its current item before it selects it: the selection decides, and
    // the signal that finds nothing new is no change.
    const auto changed = [this] {
        // m_quiet is a counter rather than a flag, so quiet sections can nest; signals count as
        // the user's only at zero.
        if (m_quiet == 0)
            SelectionChanged(m_pendingAction);
    };
    QObject::connect(tree, &QTreeWidget::currentItemChanged, m_watcher.get(), changed);
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, m_watcher.get(), changed);
    QObject::connect(tree, &QTreeWidget::itemExpanded, m_watcher.get(),
                     [this](QTreeWidgetItem* item) { UserExpansion(item, true); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, m_watcher.get(),
                     [this](QTreeWidgetItem* item) { UserExpansion(item, false); });
    tree->setVisible(visible);
    return true;
}

QTreeWidget* CTreeCtrlWnd::GetTree() const
{
    return qobject_cast<QTreeWidget*>(GetWidget());
}

// Every item gets a new icon, since the old ones hold the previous list's pointer and perhaps its
// pictures. A null list removes the icons.
void CTreeCtrlWnd::SetImageList(const CImageList* images)
{
    m_images = images;
    if (QTreeWidget* tree = GetTree()) {
        if (images)
            tree->setIconSize(images->GetImageSize());
        for (const auto& [handle, item] : m_items)
            ShowImages(item);
    }
}

// Handles are looked up, not turned into pointers, so one kept after its item was deleted finds
// nothing instead of freed memory.
QTreeWidgetItem* CTreeCtrlWnd::ItemOf(HTREEITEM item) const
{
    if (!GetTree())  // the items went with the widget
        return nullptr;
    const auto it = m_items.find(item);
    return it == m_items.end() ? nullptr : it->second;
}

// A null item gives 0, which lets the navigation methods pass on whatever Qt returns without
// checks of their own.
HTREEITEM CTreeCtrlWnd::HandleOf(const QTreeWidgetItem* item) const
{
    return item ? HTREEITEM(item->data(0, kHandleRole).value<quint64>()) : 0;
}

void CTreeCtrlWnd::ShowImages(QTreeWidgetItem* item) const
{
    // The delegate draws the icon's selected mode for the selected item.
    const int normal = item->data(0, kImageRole).toInt();
    const int selected = item->data(0, kSelectedImageRole).toInt();
    // Reads m_images, so the condition below tests that pointer first. In a list of 5 images the
    // indexes 0 to 4 show; one valid index of the two is enough for an icon.
    const auto shown = [this](int index) { return index >= 0 && index < m_images->GetImageCount(); };
    if (m_images && (shown(normal) || shown(selected)))
        item->setIcon(0, QIcon(new ListIconEngine(m_images, normal, selected)));
    else
        item->setIcon(0, QIcon());
}

HTREEITEM CTreeCtrlWnd::GetChildItem(HTREEITEM item) const
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return 0;
    if (IsRoot(item))
        return HandleOf(tree->topLevelItem(0));
    const QTreeWidgetItem* node = ItemOf(item);
    return node ? HandleOf(node->child(0)) : 0;
}

// Past the last sibling Qt returns null and the result is 0: the last of three children has index
// 2, and child(3) does not exist. Top-level items have no parent() and are counted by the tree
// itself.
HTREEITEM CTreeCtrlWnd::GetNextSiblingItem(HTREEITEM item) const
{
    QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return 0;
    if (QTreeWidgetItem* parent = node->parent())
        return HandleOf(parent->child(parent->indexOfChild(node) + 1));
    return HandleOf(GetTree()->topLevelItem(GetTree()->indexOfTopLevelItem(node) + 1));
}

HTREEITEM CTreeCtrlWnd::GetPrevSiblingItem(HTREEITEM item) const
{
    QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return 0;
    if (QTreeWidgetItem* parent = node->parent())
        return HandleOf(parent->child(parent->indexOfChild(node) - 1));
    return HandleOf(GetTree()->topLevelItem(GetTree()->indexOfTopLevelItem(node) - 1));
}

// A top-level item gives 0, not TVI_ROOT.
HTREEITEM CTreeCtrlWnd::GetParentItem(HTREEITEM item) const
{
    const QTreeWidgetItem* node = ItemOf(item);
    return node ? HandleOf(node->parent()) : 0;
}

HTREEITEM CTreeCtrlWnd::GetRootItem() const
{
    return GetChildItem(TVI_ROOT);
}

// Asks for the selected item, not the current one, because the tree widget can have a current item
// that is not selected. An empty selection gives 0.
HTREEITEM CTreeCtrlWnd::GetSelectedItem() const
{
    QTreeWidget* tree = GetTree();
    return tree ? HandleOf(tree->selectedItems().value(0)) : 0;
}

bool CTreeCtrlWnd::ItemHasChildren(HTREEITEM item) const
{
    const QTreeWidgetItem* node = ItemOf(item);
    return node && node->childCount() > 0;
}

// Returns the new handle, or 0 without a tree or when the parent is unknown. The position is
// worked out first, with the end of the parent's children as the default.
HTREEITEM CTreeCtrlWnd::InsertItem(const QString& text, int image, int selectedImage, HTREEITEM parent,
                                   HTREEITEM after)
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return 0;
    QTreeWidgetItem* parentNode = IsRoot(parent) ? tree->invisibleRootItem() : ItemOf(parent);
    if (!parentNode)
        return 0;
    int index = parentNode->childCount();
    if (after == TVI_FIRST) {
        index = 0;
    } else if (after == TVI_SORT) {
        // Stops at the first child that sorts after the text, which presumes the children are
        // already in order. Equal texts keep their order of insertion: "b" put into a, b, c stops
        // at c and gets index 2.
        for (index = 0; index < parentNode->childCount(); ++index) {
            if (CompareTexts(parentNode->child(index)->text(0), text) > 0)
                break;
        }
    } else if (after != TVI_LAST) {
        // The tree view appends when the item to follow is not a child of the parent.
        QTreeWidgetItem* previous = ItemOf(after);
        // parent() is null for a top-level item, although its siblings are reached through the
        // invisible root, hence the separate comparison.
        if (previous && previous->parent() == (IsRoot(parent) ? nullptr : parentNode))
            index = parentNode->indexOfChild(previous) + 1;
    }
    // The counter only goes up and Create does not reset it, so a deleted item's handle is not
    // given to the next one.
    const HTREEITEM handle = m_next++;
    auto* node = new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, kHandleRole, QVariant::fromValue<quint64>(handle));
    node->setData(0, kDataRole, QVariant::fromValue<quint32>(0));
    node->setData(0, kImageRole, image);
    node->setData(0, kSelectedImageRole, selectedImage);
    ShowImages(node);
    // Entered in the map before the insertion, so a lookup made while the tree takes the item in
    // already finds it.
    m_items[handle] = node;
    ++m_quiet;
    parentNode->insertChild(index, node);
    --m_quiet;
    return handle;
}

bool CTreeCtrlWnd::SetItemText(HTREEITEM item, const QString& text)
{
    QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return false;
    node->setText(0, text);
    return true;
}

QString CTreeCtrlWnd::GetItemText(HTREEITEM item) const
{
    const QTreeWidgetItem* node = ItemOf(item);
    return node ? node->text(0) : QString();
}

bool CTreeCtrlWnd::SetItemData(HTREEITEM item, uint32_t data)
{
    QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return false;
    node->setData(0, kDataRole, QVariant::fromValue<quint32>(data));
    return true;
}

// An unknown item gives 0, the same as an item whose data was never set.
uint32_t CTreeCtrlWnd::GetItemData(HTREEITEM item) const
{
    const QTreeWidgetItem* node = ItemOf(item);
    return node ? node->data(0, kDataRole).value<quint32>() : 0;
}

bool CTreeCtrlWnd::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return false;
    node->setData(0, kImageRole, image);
    node->setData(0, kSelectedImageRole, selectedImage);
    // The icon holds its own copy of the two indexes and must be made anew.
    ShowImages(node);
    return true;
}

bool CTreeCtrlWnd::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    const QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return false;
    image = node->data(0, kImageRole).toInt();
    selectedImage = node->data(0, kSelectedImageRole).toInt();
    return true;
}

// Selection and expansion are read from the widget, the drop mark from m_dropTarget; bits outside
// the mask are dropped.
UINT CTreeCtrlWnd::GetItemState(HTREEITEM item, UINT mask) const
{
    const QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return 0;
    UINT state = 0;
    if (item == GetSelectedItem())
        state |= TVIS_SELECTED;
    if (item == m_dropTarget)
        state |= TVIS_DROPHILITED;
    if (node->isExpanded())
        state |= TVIS_EXPANDED;
    return state & mask;
}

// Takes the whole subtree out of m_items, because deleting an item deletes its children too and
// their entries would dangle. It reads the handles from the items and so must run before the
// deletion. m_caret stays as it is, so that SelectionChanged can still name the old item.
void CTreeCtrlWnd::Forget(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        Forget(item->child(i));
    const HTREEITEM handle = HandleOf(item);
    m_items.erase(handle);
    if (m_dropTarget == handle)
        m_dropTarget = 0;
}

bool CTreeCtrlWnd::DeleteItem(HTREEITEM item)
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return false;
    if (item == TVI_ROOT)
        return DeleteAllItems();
    QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return false;
    Forget(node);
    ++m_quiet;
    delete node;
    // The tree widget moves its current item without selecting it; the tree view selects it.
    if (QTreeWidgetItem* current = tree->currentItem(); current && !current->isSelected())
        current->setSelected(true);
    --m_quiet;
    // Reports only if the selected item was in the deleted subtree; GetItemData then no longer
    // finds it, so lParamOld is 0.
    SelectionChanged(TVC_UNKNOWN);
    return true;
}

bool CTreeCtrlWnd::DeleteAllItems()
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return false;
    ++m_quiet;
    tree->clear();
    --m_quiet;
    // The map is emptied before SelectionChanged, so that a handler finds no deleted items in it.
    m_items.clear();
    m_dropTarget = 0;
    SelectionChanged(TVC_UNKNOWN);
    return true;
}

bool CTreeCtrlWnd::Expand(HTREEITEM item, UINT code)
{
    QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return false;
    bool open = node->isExpanded();
    // TVE_TOGGLE has the bits of both TVE_EXPAND and TVE_COLLAPSE, so it serves as the mask and
    // strips other flags. A code with neither bit is refused.
    switch (code & TVE_TOGGLE) {
    case TVE_EXPAND: open = true; break;
    case TVE_COLLAPSE: open = false; break;
    case TVE_TOGGLE: open = !open; break;
    default: return false;
    }
    // Expansion by the program sends no notifications, since UserExpansion returns while m_quiet
    // is raised.
    ++m_quiet;
    node->setExpanded(open);
    --m_quiet;
    return true;
}

// Item 0 clears the selection; an unknown handle changes nothing and returns false.
bool CTreeCtrlWnd::SelectItem(HTREEITEM item)
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return false;
    QTreeWidgetItem* node = item ? ItemOf(item) : nullptr;
    if (item && !node)
        return false;
    ++m_quiet;
    if (node) {
        tree->setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
        // The chosen item shows, as in the tree view: its ancestors open.
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
        ShowSideways(item);
    } else {
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
    }
    --m_quiet;
    // Called after m_quiet is lowered, so a handler can change the tree in turn. The cause is
    // passed as unknown, whatever key or mouse press is still noted in m_pendingAction.
    SelectionChanged(TVC_UNKNOWN);
    return true;
}

// Handle 0 and deleted items are ignored, so SelectDropTarget can call this without checks.
void CTreeCtrlWnd::MarkDropTarget(HTREEITEM item, bool on)
{
    QTreeWidgetItem* node = ItemOf(item);
    QTreeWidget* tree = GetTree();
    if (!node || !tree)
        return;
    if (on) {
        node->setBackground(0, tree->palette().brush(QPalette::Active, QPalette::Highlight));
        node->setForeground(0, tree->palette().brush(QPalette::Active, QPalette::HighlightedText));
    } else {
        // An empty value removes the role, and the item returns to the tree's own colours.
        node->setData(0, Qt::BackgroundRole, QVariant());
        node->setData(0, Qt::ForegroundRole, QVariant());
    }
}

bool CTreeCtrlWnd::SelectDropTarget(HTREEITEM item)
{
    if (item && !ItemOf(item))
        return false;
    if (item == m_dropTarget)
        return true;
    MarkDropTarget(m_dropTarget, false);
    m_dropTarget = item;
    MarkDropTarget(m_dropTarget, true);
    return true;
}

// Opens the ancestors first, because an item inside a closed branch has no rectangle to scroll to.
bool CTreeCtrlWnd::EnsureVisible(HTREEITEM item)
{
    QTreeWidgetItem* node = ItemOf(item);
    if (!node)
        return false;
    ++m_quiet;
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    --m_quiet;
    ShowSideways(item);
    return true;
}

void CTreeCtrlWnd::ShowSideways(HTREEITEM item)
{
    // The tree widget scrolls only up and down to an item. Sideways the tree moves only so far
    // that the item's whole name shows, keeping as much of the levels above it as it can; a name
    // wider than the tree shows from its start. Once the widget has been laid out too, which may
    // be later.
    const auto show = [this, item] {
        // Both are looked up at each run, since the item may be deleted before the delayed one.
        QTreeWidget* tree = GetTree();
        QTreeWidgetItem* node = ItemOf(item);
        if (!tree || !node)
            return;
        tree->scrollToItem(node);
        QScrollBar* bar = tree->horizontalScrollBar();
        // The rectangle is relative to the visible part; adding the scroll position makes it
        // independent of the current scrolling.
        const QRect rect = tree->visualItemRect(node).translated(bar->value(), 0);
        if (!rect.isValid())
            return;
        const int picture = node->icon(0).isNull() ? 0 : tree->iconSize().width() + kIconGap;
        const int end = rect.left() + picture + tree->fontMetrics().horizontalAdvance(node->text(0)) + kTextEndMargin;
        // With a viewport of 200, an item starting at 32, a picture of 16 + 4, a text of 150 and
        // the margin of 6, end is 208 and the tree scrolls by 8. A text of 300 would ask for 158
        // but is held at 32, where the item starts.
        bar->setValue(std::clamp(end - tree->viewport()->width(), 0, std::max(0, rect.left())));
    };
    show();
    // Runs again from the event loop, after pending layout; with the watcher as context it is
    // dropped if the control goes first.
    QTimer::singleShot(0, m_watcher.get(), show);
}

HTREEITEM CTreeCtrlWnd::HitTest(QPoint point, UINT* flags) const
{
    QTreeWidget* tree = GetTree();
    // The point comes in the tree's coordinates, while itemAt expects the viewport's, which lie
    // inside the frame.
    QTreeWidgetItem* node = tree ? tree->itemAt(tree->viewport()->mapFrom(tree, point)) : nullptr;
    if (flags)
        *flags = node ? TVHT_ONITEM : TVHT_NOWHERE;
    return HandleOf(node);
}

bool CTreeCtrlWnd::OnReflectedNotify(int, const void*, LRESULT*)
{
    return false;
}

// The control itself is asked first through OnReflectedNotify, and true there ends the matter with
// its result. Otherwise the parent may set the result; it stays 0 without one.
LRESULT CTreeCtrlWnd::Notify(int code, const void* extra)
{
    LRESULT result = 0;
    if (OnReflectedNotify(code, extra, &result))
        return result;
    if (CWnd* parent = GetParent())
        parent->OnNotify(GetDlgCtrlID(), code, extra, &result);
    return result;
}

void CTreeCtrlWnd::SelectionChanged(UINT action)
{
    const HTREEITEM now = GetSelectedItem();
    // Qt sends up to two signals for one change, so comparing with the last reported item drops
    // the one that brings nothing new.
    if (now == m_caret)
        return;
    m_pendingAction = TVC_UNKNOWN;
    NMTREEVIEW record;
    record.action = action;
    record.itemOld = m_caret;
    record.lParamOld = GetItemData(m_caret);
    record.itemNew = now;
    record.lParamNew = GetItemData(now);
    // Stored before the notification, so a handler that selects another item starts from the new
    // state and is reported in its own right.
    m_caret = now;
    Notify(TVN_SELCHANGED, &record);
}

// The receiver is asked with TVN_ITEMEXPANDING, where a result other than 0 refuses, and told with
// TVN_ITEMEXPANDED afterwards.
void CTreeCtrlWnd::UserExpansion(QTreeWidgetItem* item, bool expanded)
{
    if (m_quiet != 0)
        return;
    NMTREEVIEW record;
    record.action = expanded ? TVE_EXPAND : TVE_COLLAPSE;
    record.itemNew = HandleOf(item);
    record.lParamNew = GetItemData(record.itemNew);
    // The tree widget has already changed the item: a refusal puts it back.
    if (Notify(TVN_ITEMEXPANDING, &record) != 0) {
        // The handler may have deleted the item, so the pointer is used only if its handle still
        // leads to it. m_quiet keeps the way back from being reported as another expansion.
        if (ItemOf(record.itemNew) == item) {
            ++m_quiet;
            item->setExpanded(!expanded);
            --m_quiet;
        }
        return;
    }
    if (ItemOf(record.itemNew))
        Notify(TVN_ITEMEXPANDED, &record);
}

void CTreeCtrlWnd::DoubleClicked(QPoint point)
{
    QTreeWidget* tree = GetTree();
    // Kept as a handle, not a pointer, because the handler may delete the item.
    const HTREEITEM hit = HandleOf(tree->itemAt(point));
    // A result other than 0 means the program dealt with the double click, and the handler may
    // also have destroyed the window. The change below runs without m_quiet, so it sends the same
    // notifications as a click on the expander.
    if (Notify(NM_DBLCLK, nullptr) != 0 || !IsWindow())
        return;
    // Not handled: the item under the pointer opens or closes, as the user asked.
    if (QTreeWidgetItem* node = ItemOf(hit); node && node->childCount() > 0)
        node->setExpanded(!node->isExpanded());
}
