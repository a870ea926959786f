#pragma once

#include <QString>

#include <cstdint>

// An item of a tree control; 0 is no item.
using HTREEITEM = std::uintptr_t;
// The framework's special insertion handles.
inline constexpr HTREEITEM TVI_ROOT = HTREEITEM(-0x10000);
inline constexpr HTREEITEM TVI_FIRST = HTREEITEM(-0x0FFFF);
inline constexpr HTREEITEM TVI_LAST = HTREEITEM(-0x0FFFE);

// The tree-view requests the chart kinds make when they fill the factor tree. A parent of 0 or
// TVI_ROOT is the invisible root.
class CTreeCtrl {
public:
    virtual ~CTreeCtrl() = default;

    virtual HTREEITEM GetChildItem(HTREEITEM item) const = 0;
    virtual HTREEITEM GetNextSiblingItem(HTREEITEM item) const = 0;
    // 'after' is TVI_FIRST, TVI_LAST or a child of 'parent'; 0 when the item was not inserted.
    virtual HTREEITEM InsertItem(const QString& text, int image, int selectedImage, HTREEITEM parent,
                                 HTREEITEM after) = 0;
    virtual bool SetItemText(HTREEITEM item, const QString& text) = 0;
    virtual QString GetItemText(HTREEITEM item) const = 0;
    virtual bool SetItemData(HTREEITEM item, uint32_t data) = 0;
    virtual uint32_t GetItemData(HTREEITEM item) const = 0;
    virtual bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const = 0;
    // Deletes the item with its children.
    virtual bool DeleteItem(HTREEITEM item) = 0;
    virtual bool DeleteAllItems() = 0;
};
