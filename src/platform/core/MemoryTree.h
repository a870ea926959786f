/*
 * Stores a tree's items in memory behind the CTreeCtrl interface, with handles as the links
 * between parents and children.
 */
#pragma once

#include "platform/core/TreeCtrl.h"

#include <map>
#include <vector>

// A tree control without a window: the chart kinds' tree code runs against it in tests and
// wherever a tree is filled without being shown.
class CMemoryTree : public CTreeCtrl {
public:
    HTREEITEM GetChildItem(HTREEITEM item) const override;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const override;
    HTREEITEM InsertItem(const QString& text, int image, int selectedImage, HTREEITEM parent,
                         HTREEITEM after) override;
    bool SetItemText(HTREEITEM item, const QString& text) override;
    QString GetItemText(HTREEITEM item) const override;
    bool SetItemData(HTREEITEM item, uint32_t data) override;
    uint32_t GetItemData(HTREEITEM item) const override;
    bool GetItemImage(HTREEITEM item, int& image, int& selectedImage) const override;
    bool DeleteItem(HTREEITEM item) override;
    bool DeleteAllItems() override;

    std::size_t GetCount() const { return m_Items.size(); }
    HTREEITEM GetParentItem(HTREEITEM item) const;

private:
    // One node; its place among its siblings is recorded only in the parent's list, or in m_Roots.
    struct Item {
        QString text;
        int image = 0;
        int selectedImage = 0;
        uint32_t data = 0;
        // 0 for a top-level item.
        HTREEITEM parent = 0;
        // Handles in display order; each must also be a key of m_Items.
        std::vector<HTREEITEM> children;
    };
    const std::vector<HTREEITEM>& ChildrenOf(HTREEITEM parent) const;
    std::vector<HTREEITEM>* MutableChildrenOf(HTREEITEM parent);

    // Holds the items of all levels, so GetCount includes nested ones.
    std::map<HTREEITEM, Item> m_Items;
    std::vector<HTREEITEM> m_Roots;
    // Starts at 1 because 0 means no item.
    HTREEITEM m_Next = 1;
};
