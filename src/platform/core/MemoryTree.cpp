/*
 * Keeps a tree as a map from handle to item, where each item holds its parent and the ordered
 * handles of its children. Lookups go through ChildrenOf and changes through MutableChildrenOf, so
 * the top level, named by 0 or TVI_ROOT, is told apart from ordinary parents there. Inserting and
 * deleting must change both the map and the parent's list. Unknown handles are answered with 0, an
 * empty text or false.
 */
#include "platform/core/MemoryTree.h"

#include <algorithm>

namespace {
bool IsRoot(HTREEITEM item) { return item == 0 || item == TVI_ROOT; }
// Gives ChildrenOf something to refer to when the handle is unknown.
const std::vector<HTREEITEM> kNone;
}

const std::vector<HTREEITEM>& CMemoryTree::ChildrenOf(HTREEITEM parent) const
{
    if (IsRoot(parent))
        return m_Roots;
    const auto it = m_Items.find(parent);
    return it == m_Items.end() ? kNone : it->second.children;
}

// Null means an unknown parent, which differs from a known one without children.
std::vector<HTREEITEM>* CMemoryTree::MutableChildrenOf(HTREEITEM parent)
{
    if (IsRoot(parent))
        return &m_Roots;
    const auto it = m_Items.find(parent);
    return it == m_Items.end() ? nullptr : &it->second.children;
}

HTREEITEM CMemoryTree::GetChildItem(HTREEITEM item) const
{
    const auto& children = ChildrenOf(item);
    return children.empty() ? 0 : children.front();
}

HTREEITEM CMemoryTree::GetNextSiblingItem(HTREEITEM item) const
{
    const auto it = m_Items.find(item);
    if (it == m_Items.end())
        return 0;
    const auto& siblings = ChildrenOf(it->second.parent);
    const auto pos = std::find(siblings.begin(), siblings.end(), item);
    return pos == siblings.end() || pos + 1 == siblings.end() ? 0 : *(pos + 1);
}

HTREEITEM CMemoryTree::GetParentItem(HTREEITEM item) const
{
    const auto it = m_Items.find(item);
    return it == m_Items.end() ? 0 : it->second.parent;
}

// An unknown parent inserts nothing and returns 0.
HTREEITEM CMemoryTree::InsertItem(const QString& text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    std::vector<HTREEITEM>* children = MutableChildrenOf(parent);
    if (!children)
        return 0;
    auto pos = children->end();
    if (after == TVI_FIRST) {
        pos = children->begin();
    } else if (after != TVI_LAST) {
        // With children 3 and 5, inserting after 3 puts the new handle between them.
        const auto found = std::find(children->begin(), children->end(), after);
        // The tree view appends when the item to follow is not a child of the parent.
        pos = found == children->end() ? children->end() : found + 1;
    }
    // The counter is not reset, even by DeleteAllItems, so a stale handle does not come to mean a
    // newer item.
    const HTREEITEM item = m_Next++;
    children->insert(pos, item);
    // A top-level item stores 0 as its parent, so GetParentItem does not return TVI_ROOT.
    m_Items[item] = Item{text, image, selectedImage, 0, IsRoot(parent) ? 0 : parent, {}};
    return item;
}

bool CMemoryTree::SetItemText(HTREEITEM item, const QString& text)
{
    const auto it = m_Items.find(item);
    if (it == m_Items.end())
        return false;
    it->second.text = text;
    return true;
}

QString CMemoryTree::GetItemText(HTREEITEM item) const
{
    const auto it = m_Items.find(item);
    return it == m_Items.end() ? QString() : it->second.text;
}

bool CMemoryTree::SetItemData(HTREEITEM item, uint32_t data)
{
    const auto it = m_Items.find(item);
    if (it == m_Items.end())
        return false;
    it->second.data = data;
    return true;
}

uint32_t CMemoryTree::GetItemData(HTREEITEM item) const
{
    const auto it = m_Items.find(item);
    return it == m_Items.end() ? 0 : it->second.data;
}

bool CMemoryTree::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    const auto it = m_Items.find(item);
    if (it == m_Items.end())
        return false;
    image = it->second.image;
    selectedImage = it->second.selectedImage;
    return true;
}

bool CMemoryTree::DeleteItem(HTREEITEM item)
{
    if (IsRoot(item))
        return DeleteAllItems();
    const auto it = m_Items.find(item);
    if (it == m_Items.end())
        return false;
    // Copied because each nested DeleteItem removes the child from the very list being walked. The
    // iterator stays valid, since erasing other map entries does not affect it.
    const std::vector<HTREEITEM> children = it->second.children;
    for (HTREEITEM child : children)
        DeleteItem(child);
    std::vector<HTREEITEM>* siblings = MutableChildrenOf(it->second.parent);
    if (siblings)
        siblings->erase(std::remove(siblings->begin(), siblings->end(), item), siblings->end());
    m_Items.erase(item);
    return true;
}

bool CMemoryTree::DeleteAllItems()
{
    m_Items.clear();
    m_Roots.clear();
    return true;
}
