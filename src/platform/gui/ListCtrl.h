#pragma once

#include "platform/gui/Wnd.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class CImageList;
class QAbstractItemView;
class QListView;
class QTreeWidget;

// Column alignment, item states and the flags of GetNextItem.
inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_DROPHILITED = 0x0008;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr int LVNI_ALL = 0x0000;
inline constexpr int LVNI_FOCUSED = 0x0001;
inline constexpr int LVNI_SELECTED = 0x0002;
// Which image list: the icon view's large images or the report view's small ones.
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
// Extended style: the item under the pointer becomes the selected one.
inline constexpr UINT LVS_EX_TRACKSELECT = 0x0008;

// Record of LVN_ITEMCHANGED: one row whose state changed.
struct NMLISTVIEW
{
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    QPoint ptAction;
    std::uintptr_t lParam = 0;  // the row's item data
};

// Record of NM_DBLCLK: the row under the pointer, -1 below the last row.
struct NMITEMACTIVATE
{
    int iItem = -1;
    int iSubItem = 0;
    QPoint ptAction;
};

// A list control in report view over a Qt item view: columns with heading, width and alignment,
// rows of texts with a number of item data each, single selection that stays shown when the
// control loses the focus. Selection changes (LVN_ITEMCHANGED, once for the row left and once for
// the row chosen) and double clicks (NM_DBLCLK) go to the parent window as notifications.
class CListCtrl : public CWnd
{
public:
    bool Create(CWnd* parent, UINT id, const QRect& rect, bool visible = true);
    // The same list in icon view: the items' texts flow left to right in cells of the icon
    // spacing and wrap at the right edge. The rows stay in a hidden tree that the view shows, so
    // every operation below works in both views.
    bool CreateIconView(CWnd* parent, UINT id, const QRect& rect, bool visible = true);
    QTreeWidget* GetTree() const;
    // The icon view, null in report view.
    QListView* GetIconView() const;

    // Distance between the left and top edges of neighbouring items in icon view.
    void SetIconSpacing(int cx, int cy);
    // LVS_EX_* bits; only LVS_EX_TRACKSELECT has an effect.
    void SetExtendedStyle(UINT style);
    UINT GetExtendedStyle() const { return m_extendedStyle; }
    // The row at a point of the view's client area (its viewport), -1 on empty space.
    int HitTest(const QPoint& point) const;
    // Moves the visible part by the given pixels.
    void Scroll(int dx, int dy);
    void SetRedraw(bool redraw);

    // Several rows may be selected (Ctrl and Shift extend the selection); LVN_ITEMCHANGED then
    // comes for each row that left the selection, then for each row that joined it, and
    // SetItemState adds a row to the selection instead of replacing it.
    void SetMultipleSelection(bool multiple);
    bool HasMultipleSelection() const { return m_multiple; }
    int GetSelectedCount() const;
    // The lists are the owner's and must outlive their use here; report view shows the small one.
    void SetImageList(const CImageList* images, int which);
    const CImageList* GetImageList(int which) const { return which == LVSIL_NORMAL ? m_largeImages : m_smallImages; }
    bool SetItemImage(int item, int image);
    int GetItemImage(int item) const;
    // The row's rectangle in the view's client area (its viewport); empty for no row.
    QRect GetItemRect(int item) const;

    // Returns the column's index, -1 without a window.
    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    int GetColumnFormat(int column) const;
    QString GetColumnHeading(int column) const;

    // Inserts a row at the index (at the end when beyond it) with the text of column 0; returns
    // its index, -1 without a window.
    int InsertItem(int item, const QString& text);
    bool SetItemText(int item, int subItem, const QString& text);
    QString GetItemText(int item, int subItem) const;
    bool SetItemData(int item, std::uintptr_t data);
    std::uintptr_t GetItemData(int item) const;
    int GetItemCount() const;
    bool DeleteItem(int item);
    bool DeleteAllItems();

    // The next row after start (from the first row when start is -1) that has the flags' states.
    int GetNextItem(int start, int flags) const;
    // Only LVIS_SELECTED, LVIS_FOCUSED and LVIS_DROPHILITED are kept; a selection replaces the
    // previous one unless the list has multiple selection.
    bool SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    bool EnsureVisible(int item, bool partialOk);

private:
    void Wire();
    void Notify(int code, const void* record);
    void NotifySelectionChanges();
    std::vector<int> SelectedRows() const;
    void ShowImage(int item) const;
    QAbstractItemView* View() const;
    int m_selected = -1;
    bool m_multiple = false;
    std::vector<int> m_selectedRows;  // multiple selection: the rows last reported as selected
    const CImageList* m_largeImages = nullptr;
    const CImageList* m_smallImages = nullptr;
    QPointer<QTreeWidget> m_tree;
    UINT m_extendedStyle = 0;
};
