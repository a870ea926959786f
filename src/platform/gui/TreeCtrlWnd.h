#pragma once

#include "platform/core/TreeCtrl.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/Wnd.h"

#include <QPoint>

#include <memory>
#include <unordered_map>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// Insertion in the order of the texts (without regard to case), after equal texts.
inline constexpr HTREEITEM TVI_SORT = HTREEITEM(-0x0FFFD);

// Expand requests, also the action of the expand notifications.
inline constexpr UINT TVE_COLLAPSE = 0x0001;
inline constexpr UINT TVE_EXPAND = 0x0002;
inline constexpr UINT TVE_TOGGLE = 0x0003;

// Item states.
inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_DROPHILITED = 0x0008;
inline constexpr UINT TVIS_EXPANDED = 0x0020;

// How a selection changed.
inline constexpr UINT TVC_UNKNOWN = 0x0000;
inline constexpr UINT TVC_BYMOUSE = 0x0001;
inline constexpr UINT TVC_BYKEYBOARD = 0x0002;

// Notification codes of the tree control.
inline constexpr int TVN_SELCHANGED = -402;
inline constexpr int TVN_ITEMEXPANDING = -405;
inline constexpr int TVN_ITEMEXPANDED = -406;

// What HitTest found at a point.
inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEM = 0x0046;

// Record of the tree notifications: the item left and the item chosen (TVN_SELCHANGED), or the
// item that opens or closes with TVE_EXPAND or TVE_COLLAPSE as the action (TVN_ITEMEXPANDING,
// TVN_ITEMEXPANDED). A non-zero result of TVN_ITEMEXPANDING keeps the item as it was.
struct NMTREEVIEW
{
    UINT action = 0;
    HTREEITEM itemOld = 0;
    HTREEITEM itemNew = 0;
    uint32_t lParamOld = 0;
    uint32_t lParamNew = 0;
    QPoint ptDrag;
};

// A tree control window over a Qt tree widget. Items are numbers that stay unique for the
// window's life, so a handle of a deleted item is refused rather than followed.
// Selection changes (TVN_SELCHANGED), expansions by the user (TVN_ITEMEXPANDING, then
// TVN_ITEMEXPANDED) and double clicks (NM_DBLCLK) are notifications; each is first offered to
// the control itself (OnReflectedNotify) and goes to the parent when the control leaves it.
// An unhandled double click on an item with children opens or closes it. Expand() called by the
// program sends no notification.
class CTreeCtrlWnd : public CWnd, public CTreeCtrl
{
public:
    CTreeCtrlWnd();
    ~CTreeCtrlWnd() override;

    bool Create(CWnd* parent, UINT id, const QRect& rect, bool visible = true);
    QTreeWidget* GetTree() const;

    // The list is the owner's and must outlive its use here.
    void SetImageList(const CImageList* images);
    const CImageList* GetImageList() const { return m_images; }

    HTREEITEM GetChildItem(HTREEITEM item) const override;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const override;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetDropHilightItem() const { return m_dropTarget; }
    bool ItemHasChildren(HTREEITEM item) const;
    unsigned GetCount() const { return static_cast<unsigned>(m_items.size()); }

    // 'after' is TVI_FIRST, TVI_LAST, TVI_SORT or a child of 'parent' (any other item appends).
    HTREEITEM InsertItem(const QString& text, int image, int selectedImage, HTREEITEM parent,
                         HTREEITEM after) override;
    HTREEITEM InsertItem(const QString& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST)
    {
        return InsertItem(text, 0, 0, parent, after);
    }
    bool SetItemText(HTREEITEM item, const QString& text) override;
    QString GetItemText(HTREEITEM item) const override;
    bool SetItemData(HTREEITEM item, uint32_t data) override;
    uint32_t GetItemData(HTREEITEM item) const override;
    bool SetItemImage(HTREEITEM item, int image, int selectedImage);
    bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const override;
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    bool DeleteItem(HTREEITEM item) override;
    bool DeleteAllItems() override;

    // TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE; no notification.
    bool Expand(HTREEITEM item, UINT code);
    // Selects the item (0 clears the selection); a change is notified as TVC_UNKNOWN.
    bool SelectItem(HTREEITEM item);
    // Marks the item as the target of a drag (0 removes the mark).
    bool SelectDropTarget(HTREEITEM item);
    bool EnsureVisible(HTREEITEM item);
    // The item at a point of the client area, 0 when there is none.
    HTREEITEM HitTest(QPoint point, UINT* flags = nullptr) const;

protected:
    // A notification of this control before the parent sees it; true keeps it from the parent.
    virtual bool OnReflectedNotify(int code, const void* extra, LRESULT* result);

private:
    class Watcher;
    QTreeWidgetItem* ItemOf(HTREEITEM item) const;
    HTREEITEM HandleOf(const QTreeWidgetItem* item) const;
    void ShowImages(QTreeWidgetItem* item) const;
    void Forget(QTreeWidgetItem* item);
    void MarkDropTarget(HTREEITEM item, bool on);
    LRESULT Notify(int code, const void* extra);
    void SelectionChanged(UINT action);
    void UserExpansion(QTreeWidgetItem* item, bool expanded);
    void DoubleClicked(QPoint point);

    const CImageList* m_images = nullptr;
    std::unordered_map<HTREEITEM, QTreeWidgetItem*> m_items;
    HTREEITEM m_next = 1;
    HTREEITEM m_caret = 0;
    HTREEITEM m_dropTarget = 0;
    int m_quiet = 0;  // while the program itself changes the tree
    UINT m_pendingAction = TVC_UNKNOWN;
    std::unique_ptr<Watcher> m_watcher;
};
