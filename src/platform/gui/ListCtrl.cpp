/*
 * Offers a list control on top of Qt's item views. A QTreeWidget holds the rows in both forms: it
 * is shown itself as the report view, or stays hidden behind a QListView that shares its model and
 * selection as the icon view. Item methods therefore work on the tree, while hit testing,
 * scrolling and selection modes go to the visible view. Selection changes arrive through the
 * signals connected in Wire, are compared with the remembered selection and reach the parent
 * through Notify. Inserting and deleting rows must keep that remembered selection in step, or the
 * next comparison would name wrong rows.
 */
#include "platform/gui/ListCtrl.h"

#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ImageList.h"

#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QPalette>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Where a row keeps its image index and its drop-target mark.
constexpr int kImageRole = Qt::UserRole + 1;
// Qt::UserRole itself holds the caller's item data, so the other two roles start above it.
constexpr int kDropRole = Qt::UserRole + 2;

// Only the low two bits choose the alignment; other format bits are ignored, and a value that is
// neither right nor centre gives left.
Qt::Alignment AlignmentOf(int format)
{
    switch (format & 0x3) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The reverse of AlignmentOf, used to read a column's format back from its header. An alignment
// with no horizontal flag counts as left.
int FormatOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return LVCFMT_RIGHT;
    if (alignment & Qt::AlignHCenter)
        return LVCFMT_CENTER;
    return LVCFMT_LEFT;
}

// The selection stays shown in the same colours when the control loses the focus.
void KeepSelectionShown(QWidget* view)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    view->setPalette(palette);
}

// The report view. While no row is selected, the first arrow key selects the row that has the
// focus mark (the first row when none has), as the list control of the system does; Qt would
// move the mark on first.
class ReportView : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        const bool arrow = key == Qt::Key_Down || key == Qt::Key_Up;
        // An arrow with a modifier, or pressed once a row is selected, takes Qt's normal path.
        if (arrow && event->modifiers() == Qt::NoModifier && topLevelItemCount() > 0 &&
            selectionModel()->selectedRows().isEmpty()) {
            QTreeWidgetItem* item = currentItem() ? currentItem() : topLevelItem(0);
            // Mark and selection are set together, and the signal this raises tells the parent.
            // The return below matters: passing the key on would move the selection one row
            // further.
            setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollToItem(item);
            event->accept();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

}  // namespace

// The report view starts without columns; they come from InsertColumn. Returns false, with nothing
// left behind, when the widget cannot be attached.
bool CListCtrl::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    auto* tree = new ReportView(parent ? parent->GetWidget() : nullptr);
    tree->setColumnCount(0);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    // Lets Qt measure one row instead of all, which holds only while every row has the same
    // height.
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSortingEnabled(false);
    tree->header()->setSectionsClickable(false);
    tree->header()->setSectionsMovable(false);
    tree->header()->setStretchLastSection(false);
    KeepSelectionShown(tree);
    if (!rect.isNull())
        tree->setGeometry(rect);
    // Until Attach succeeds the tree still belongs to this method, which has to delete it on
    // failure.
    if (!Attach(tree, id)) {
        delete tree;
        return false;
    }
    m_tree = tree;
    m_selected = -1;
    // Wire gets the tree from GetTree, which needs both the attached widget and m_tree, so it
    // comes after both.
    Wire();
    tree->setVisible(visible);
    return true;
}

// Builds the icon view over a hidden tree. The tree is a child of the view and is destroyed with
// it, so the failure path deletes only the view.
bool CListCtrl::CreateIconView(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    auto* view = new QListView(parent ? parent->GetWidget() : nullptr);
    auto* tree = new QTreeWidget(view);
    tree->hide();
    // The list view shows column 0, so a single column is enough for the item methods to work.
    tree->setColumnCount(1);
    view->setModel(tree->model());
    // One selection for both: the tree's item operations see what the view shows and chooses.
    QItemSelectionModel* own = view->selectionModel();
    // Must follow setModel, which gives the view a selection model of its own. Qt does not delete
    // a replaced selection model, hence the delete below.
    view->setSelectionModel(tree->selectionModel());
    delete own;
    view->setViewMode(QListView::IconMode);
    view->setFlow(QListView::LeftToRight);
    view->setWrapping(true);
    view->setResizeMode(QListView::Adjust);
    view->setMovement(QListView::Static);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KeepSelectionShown(view);
    if (!rect.isNull())
        view->setGeometry(rect);
    if (!Attach(view, id)) {
        delete view;
        return false;
    }
    m_tree = tree;
    m_selected = -1;
    Wire();
    // The hidden tree gets no mouse input, so its itemDoubleClicked signal cannot serve here; the
    // view's own signal is used, with column 0.
    QObject::connect(view, &QAbstractItemView::doubleClicked, view, [this](const QModelIndex& index) {
        NMITEMACTIVATE record{index.row(), 0, {}};
        Notify(NM_DBLCLK, &record);
    });
    // Selects the item under the pointer. Qt can also send entered while a button is held without
    // mouse tracking, so the style is tested here and not just in SetExtendedStyle.
    QObject::connect(view, &QAbstractItemView::entered, view, [this](const QModelIndex& index) {
        if ((m_extendedStyle & LVS_EX_TRACKSELECT) && index.isValid())
            SetItemState(index.row(), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    });
    view->setVisible(visible);
    return true;
}

QTreeWidget* CListCtrl::GetTree() const
{
    return GetWidget() ? m_tree.data() : nullptr;
}

// Null for a report view, which the other methods use to tell the two forms apart.
QListView* CListCtrl::GetIconView() const
{
    return qobject_cast<QListView*>(GetWidget());
}

QAbstractItemView* CListCtrl::View() const
{
    return qobject_cast<QAbstractItemView*>(GetWidget());
}

void CListCtrl::SetIconSpacing(int cx, int cy)
{
    if (QListView* view = GetIconView())
        view->setGridSize(QSize(cx, cy));
}

void CListCtrl::SetExtendedStyle(UINT style)
{
    m_extendedStyle = style;
    // Without mouse tracking Qt reports the pointer entering an item only while a button is down,
    // so hover selection depends on this.
    if (QAbstractItemView* view = View())
        view->setMouseTracking((style & LVS_EX_TRACKSELECT) != 0);
}

// The point is in the coordinates of the view's viewport. Gives -1 where there is no item.
int CListCtrl::HitTest(const QPoint& point) const
{
    const QAbstractItemView* view = View();
    if (!view)
        return -1;
    const QModelIndex index = view->indexAt(point);
    return index.isValid() ? index.row() : -1;
}

// The distances are in scroll bar steps, which are items or pixels depending on the view's scroll
// mode. The scroll bars limit the result to their range.
void CListCtrl::Scroll(int dx, int dy)
{
    if (QAbstractItemView* view = View()) {
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + dx);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + dy);
    }
}

void CListCtrl::SetRedraw(bool redraw)
{
    if (QWidget* widget = GetWidget())
        widget->setUpdatesEnabled(redraw);
}

void CListCtrl::Wire()
{
    QTreeWidget* tree = GetTree();
    // The tree is the context object, so the connection ends with it; the lambda uses this
    // control, which must live as long as signals can arrive.
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [this] {
        if (m_multiple) {
            NotifySelectionChanges();
            return;
        }
        QTreeWidget* t = GetTree();
        const int now = GetNextItem(-1, LVNI_SELECTED);
        // The signal may come without a change of row, for instance when the same row is selected
        // anew; nothing is reported then.
        if (!t || now == m_selected)
            return;
        const int before = m_selected;
        // Stored before the parent is told, so that a parent changing the selection in its handler
        // starts from the current state. Going from row 2 to row 5 sends two records: row 2 with
        // LVIS_SELECTED as the old state, then row 5 with it as the new state.
        m_selected = now;
        if (before >= 0 && before < GetItemCount()) {
            NMLISTVIEW left{before, 0, 0, LVIS_SELECTED, LVIF_STATE, {}, GetItemData(before)};
            Notify(LVN_ITEMCHANGED, &left);
        }
        if (now >= 0) {
            NMLISTVIEW chosen{now, 0, LVIS_SELECTED, 0, LVIF_STATE, {}, GetItemData(now)};
            Notify(LVN_ITEMCHANGED, &chosen);
        }
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this](QTreeWidgetItem* item, int column) {
        QTreeWidget* t = GetTree();
        if (!t)
            return;
        NMITEMACTIVATE record{t->indexOfTopLevelItem(item), column, {}};
        Notify(NM_DBLCLK, &record);
    });
}

// The rows come in ascending order, which the binary search in NotifySelectionChanges relies on.
std::vector<int> CListCtrl::SelectedRows() const
{
    std::vector<int> rows;
    if (QTreeWidget* tree = GetTree())
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            if (tree->topLevelItem(row)->isSelected())
                rows.push_back(row);
    return rows;
}

// Reports the difference between the remembered and the present selection, one record per row,
// rows that left first. From {1, 3} to {3, 4} it reports row 1 as deselected and row 4 as
// selected, and says nothing of row 3.
void CListCtrl::NotifySelectionChanges()
{
    const std::vector<int> before = m_selectedRows;
    const std::vector<int> now = SelectedRows();
    // Updated before any notification, and the loops run over local copies, so a handler may
    // change the selection meanwhile. As it may also delete rows, each row is checked against the
    // count again.
    m_selectedRows = now;
    const auto contains = [](const std::vector<int>& rows, int row) {
        return std::binary_search(rows.begin(), rows.end(), row);
    };
    for (int row : before) {
        if (!contains(now, row) && row < GetItemCount()) {
            NMLISTVIEW left{row, 0, 0, LVIS_SELECTED, LVIF_STATE, {}, GetItemData(row)};
            Notify(LVN_ITEMCHANGED, &left);
        }
    }
    for (int row : now) {
        if (!contains(before, row) && row < GetItemCount()) {
            NMLISTVIEW chosen{row, 0, LVIS_SELECTED, 0, LVIF_STATE, {}, GetItemData(row)};
            Notify(LVN_ITEMCHANGED, &chosen);
        }
    }
}

void CListCtrl::SetMultipleSelection(bool multiple)
{
    m_multiple = multiple;
    // Rows already selected become the starting point, so the next change does not report them as
    // newly selected.
    m_selectedRows = SelectedRows();
    if (QAbstractItemView* view = View())
        view->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int CListCtrl::GetSelectedCount() const
{
    return int(SelectedRows().size());
}

// Only the pointer is kept, so the image list must outlive its use here. Null removes the icons,
// but each row keeps its image index and shows it again with the next list.
void CListCtrl::SetImageList(const CImageList* images, int which)
{
    (which == LVSIL_NORMAL ? m_largeImages : m_smallImages) = images;
    if (QTreeWidget* tree = GetTree()) {
        if (m_smallImages)
            tree->setIconSize(m_smallImages->GetImageSize());
        if (QListView* icons = GetIconView(); icons && m_largeImages)
            icons->setIconSize(m_largeImages->GetImageSize());
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            ShowImage(row);
    }
}

void CListCtrl::ShowImage(int item) const
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return;
    QTreeWidgetItem* row = tree->topLevelItem(item);
    // An unset role would convert to 0 and show the first image, so a row that never had one is
    // given -1.
    const int image = row->data(0, kImageRole).isValid() ? row->data(0, kImageRole).toInt() : -1;
    const CImageList* images = GetIconView() ? m_largeImages : m_smallImages;
    // The icon is taken now. An index beyond the list's end shows nothing until ShowImage runs
    // again for that row.
    row->setIcon(0, images && image >= 0 && image < images->GetImageCount() ? QIcon(images->GetImage(image)) : QIcon());
}

bool CListCtrl::SetItemImage(int item, int image)
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return false;
    // Stored even when no image list is set or the index is out of range; ShowImage decides what
    // can be shown.
    tree->topLevelItem(item)->setData(0, kImageRole, image);
    ShowImage(item);
    return true;
}

int CListCtrl::GetItemImage(int item) const
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return -1;
    const QVariant image = tree->topLevelItem(item)->data(0, kImageRole);
    return image.isValid() ? image.toInt() : -1;
}

// The rectangle is in viewport coordinates, so it moves as the view scrolls.
QRect CListCtrl::GetItemRect(int item) const
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return {};
    if (QListView* view = GetIconView())
        return view->visualRect(view->model()->index(item, 0));
    QRect rect = tree->visualItemRect(tree->topLevelItem(item));
    // The whole row, over every column.
    rect.setLeft(0);
    // The header's length is the sum of the column widths and its offset is how far it is
    // scrolled. With 500 and 40 the right edge is 459, the -1 being there because QRect's right
    // edge is inclusive.
    rect.setRight(std::max(rect.right(), tree->header()->length() - 1 - tree->header()->offset()));
    return rect;
}

// The callers' records are local variables, so the parent may use the record only during the call.
// The result it sets is dropped, so it cannot refuse a change.
void CListCtrl::Notify(int code, const void* record)
{
    if (CWnd* parent = GetParent()) {
        LRESULT result = 0;
        parent->OnNotify(GetDlgCtrlID(), code, record, &result);
    }
}

int CListCtrl::InsertColumn(int column, const QString& heading, int format, int width)
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return -1;
    // The tree can only gain columns at its end, so one is added there and the contents are
    // shifted to open a gap. Text, alignment and width move; the image index, item data and drop
    // mark stay in column 0. Inserting at 1 among three columns copies 2 to 3, then 1 to 2, right
    // to left so that nothing is overwritten before it is read.
    const int count = tree->columnCount();
    column = std::clamp(column, 0, count);
    tree->setColumnCount(count + 1);
    QTreeWidgetItem* header = tree->headerItem();
    // Later columns and their cells move one place to the right.
    for (int c = count; c > column; --c) {
        header->setText(c, header->text(c - 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c - 1)));
        tree->setColumnWidth(c, tree->columnWidth(c - 1));
        for (int row = 0; row < tree->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = tree->topLevelItem(row);
            item->setText(c, item->text(c - 1));
            item->setTextAlignment(c, Qt::Alignment(item->textAlignment(c - 1)));
        }
    }
    header->setText(column, heading);
    header->setTextAlignment(column, AlignmentOf(format));
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        tree->topLevelItem(row)->setText(column, QString());
        tree->topLevelItem(row)->setTextAlignment(column, AlignmentOf(format));
    }
    // A negative width leaves the place with the width it already had.
    if (width >= 0)
        tree->setColumnWidth(column, width);
    return column;
}

int CListCtrl::GetColumnCount() const
{
    return GetTree() ? GetTree()->columnCount() : 0;
}

int CListCtrl::GetColumnWidth(int column) const
{
    // GetColumnCount is 0 without a tree, so the range test also guards the GetTree call that
    // follows.
    return column >= 0 && column < GetColumnCount() ? GetTree()->columnWidth(column) : 0;
}

int CListCtrl::GetColumnFormat(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return LVCFMT_LEFT;
    return FormatOf(Qt::Alignment(GetTree()->headerItem()->textAlignment(column)));
}

QString CListCtrl::GetColumnHeading(int column) const
{
    return column >= 0 && column < GetColumnCount() ? GetTree()->headerItem()->text(column) : QString();
}

int CListCtrl::InsertItem(int item, const QString& text)
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return -1;
    // An index outside the list appends the row; the return value tells where it went.
    if (item < 0 || item > tree->topLevelItemCount())
        item = tree->topLevelItemCount();
    auto* row = new QTreeWidgetItem;
    // Cells do not take the header's alignment by themselves, so each new row copies it.
    for (int c = 0; c < tree->columnCount(); ++c)
        row->setTextAlignment(c, Qt::Alignment(tree->headerItem()->textAlignment(c)));
    row->setText(0, text);
    row->setData(0, Qt::UserRole, QVariant::fromValue<quint64>(0));
    tree->insertTopLevelItem(item, row);
    // Qt sends no selection signal for the shift, so it is followed by hand: with row 4 selected,
    // inserting at 2 makes it 5.
    if (m_selected >= item)
        ++m_selected;
    if (m_multiple)
        m_selectedRows = SelectedRows();
    return item;
}

bool CListCtrl::SetItemText(int item, int subItem, const QString& text)
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount() || subItem < 0 || subItem >= tree->columnCount())
        return false;
    tree->topLevelItem(item)->setText(subItem, text);
    return true;
}

// A column without text gives an empty string, so only the row is checked.
QString CListCtrl::GetItemText(int item, int subItem) const
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return {};
    return tree->topLevelItem(item)->text(subItem);
}

bool CListCtrl::SetItemData(int item, std::uintptr_t data)
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return false;
    // Stored as quint64, a type QVariant knows and wide enough for a pointer, so GetItemData gets
    // the same value back.
    tree->topLevelItem(item)->setData(0, Qt::UserRole, QVariant::fromValue<quint64>(data));
    return true;
}

std::uintptr_t CListCtrl::GetItemData(int item) const
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return 0;
    return std::uintptr_t(tree->topLevelItem(item)->data(0, Qt::UserRole).value<quint64>());
}

int CListCtrl::GetItemCount() const
{
    return GetTree() ? GetTree()->topLevelItemCount() : 0;
}

bool CListCtrl::DeleteItem(int item)
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return false;
    // Deleting is no change of selection to report.
    const QSignalBlocker quiet(tree);
    // takeTopLevelItem hands the row over to the caller, which must delete it.
    delete tree->takeTopLevelItem(item);
    // Rows below the deleted one move up: with row 5 remembered, deleting row 2 makes it 4.
    if (m_selected == item)
        m_selected = -1;
    else if (m_selected > item)
        --m_selected;
    if (m_multiple)
        m_selectedRows = SelectedRows();
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return false;
    // Blocks only the tree's own signals. The model's still go out, so an icon view sharing it
    // stays in step.
    const QSignalBlocker quiet(tree);
    // Removes the rows but keeps the columns and their headings.
    tree->clear();
    m_selected = -1;
    m_selectedRows.clear();
    return true;
}

// Searches after start, so -1 covers the whole list and passing each result back in walks through
// all matches. When both flags are given a row must meet both; with neither, the next row is
// returned.
int CListCtrl::GetNextItem(int start, int flags) const
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return -1;
    for (int row = std::max(start + 1, 0); row < tree->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = tree->topLevelItem(row);
        if ((flags & LVNI_SELECTED) && !item->isSelected())
            continue;
        if ((flags & LVNI_FOCUSED) && tree->currentItem() != item)
            continue;
        return row;
    }
    return -1;
}

// mask names the states to change and state gives their new values. A selection changed here
// raises the same signal as one made by the user, so the parent is notified.
bool CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return false;
    QTreeWidgetItem* row = tree->topLevelItem(item);
    // NoUpdate moves the focus mark without touching the selection.
    if (mask & LVIS_FOCUSED)
        tree->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    // With multiple selection the row is added to those selected; otherwise it replaces them and
    // takes the focus mark as well.
    if (mask & LVIS_SELECTED) {
        if (!(state & LVIS_SELECTED))
            row->setSelected(false);
        else if (m_multiple)
            row->setSelected(true);
        else
            tree->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    if (mask & LVIS_DROPHILITED) {
        const bool on = (state & LVIS_DROPHILITED) != 0;
        // Kept apart from the selection, so marking a drop target sends no notification and
        // GetItemState can read it back.
        row->setData(0, kDropRole, on ? QVariant(true) : QVariant());
        // Drawn as a selected row, as long as the mark lasts.
        for (int c = 0; c < tree->columnCount(); ++c) {
            // An invalid QVariant takes the colour off again and returns the cell to the view's
            // normal drawing.
            row->setData(c, Qt::BackgroundRole, on ? QVariant(tree->palette().brush(QPalette::Active, QPalette::Highlight)) : QVariant());
            row->setData(c, Qt::ForegroundRole,
                         on ? QVariant(tree->palette().brush(QPalette::Active, QPalette::HighlightedText)) : QVariant());
        }
    }
    return true;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return 0;
    QTreeWidgetItem* row = tree->topLevelItem(item);
    UINT state = 0;
    if (row->isSelected())
        state |= LVIS_SELECTED;
    if (tree->currentItem() == row)
        state |= LVIS_FOCUSED;
    if (row->data(0, kDropRole).toBool())
        state |= LVIS_DROPHILITED;
    return state & mask;
}

bool CListCtrl::EnsureVisible(int item, bool)
{
    QTreeWidget* tree = GetTree();
    if (!tree || item < 0 || item >= tree->topLevelItemCount())
        return false;
    // The hidden tree cannot scroll what the user sees, so an icon view is scrolled through its
    // own index for the row.
    if (QListView* view = GetIconView())
        view->scrollTo(view->model()->index(item, 0));
    else
        tree->scrollToItem(tree->topLevelItem(item));
    return true;
}
