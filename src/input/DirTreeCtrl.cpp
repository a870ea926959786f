/*
 * Shows the disk's folders as a tree whose items hold only names, so a path is rebuilt by joining
 * an item's text to those of its ancestors. A closed folder with something to show carries one
 * empty placeholder child, which makes it expandable; opening it swaps the placeholder for a fresh
 * read of the disk, and closing it puts a placeholder back. A counter silences selection notices
 * while the code itself changes the tree. The view fills the tree and selects the browser's folder
 * first, and only then lets selection changes through to the browser and its list.
 */
#include "input/DirTreeCtrl.h"

#include "input/Browser.h"
#include "input/BrowserListView.h"
#include "input/BrowserIds.h"
#include "input/DriveCombo.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Resources.h"
#include "platform/core/Services.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QTreeWidget>

namespace {

QString Joined(const QString& folder, const QString& name)
{
    // The root already ends with a slash, so "/" and "etc" give "/etc" and not "//etc".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString WithoutTrailingSlash(QString path)
{
    // The length test keeps the root: "/home//" becomes "/home", but "/" stays "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Whether the top item's path leads the path, by whole names.
bool Leads(const QString& top, const QString& path)
{
    if (top == QLatin1String("/"))
        return path.startsWith(u'/');
    // The slash test makes "/home" lead "/home/ann" but not "/homework". Reading that position is
    // in range, because a path that starts with top and differs from it must be longer.
    return path == top || (path.startsWith(top) && path.at(top.size()) == u'/');
}

QStringList DefaultDrives()
{
    QStringList drives;
    for (const DriveVolume& volume : CDriveCombo::SystemVolumes())
        if (volume.ready)
            drives << volume.path;
    return drives;
}

}  // namespace

void CSortStringArray::Sort()
{
    if (size() < 2)
        return;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (qsizetype i = 0; i + 1 < size(); ++i) {
            // Only a strictly greater name is swapped. Names equal but for case keep their order;
            // swapping them too would set the flag on every pass and the loop would never end.
            if ((*this)[i].compare((*this)[i + 1], Qt::CaseInsensitive) > 0) {
                swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }
}

CDirTreeCtrl::CDirTreeCtrl() : m_drives(&DefaultDrives) {}

int CDirTreeCtrl::IconIndex(const QIcon& icon, bool open)
{
    // Doubling leaves the lowest bit for the open state, so one icon has two separate entries:
    // cache key 7 gives 14 closed and 15 open.
    const qint64 key = icon.cacheKey() * 2 + (open ? 1 : 0);
    if (const auto it = m_iconIndex.find(key); it != m_iconIndex.end())
        return it->second;
    const QSize size = m_images.GetImageSize();
    const QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(size, QIcon::Normal, open ? QIcon::On : QIcon::Off);
    // Without an icon theme the folder tree's own pictures stand in.
    const int index = !pixmap.isNull() ? m_images.Add(pixmap)
                                       : m_images.Add(Resources::LoadBitmap(open ? BrowserIds::kFolderBitmap + 2
                                                                                 : BrowserIds::kFolderBitmap),
                                                      BrowserIds::kFolderMask);
    // A failed add is not remembered, so the next request for the same icon tries again.
    if (index >= 0)
        m_iconIndex[key] = index;
    return index;
}

int CDirTreeCtrl::DisplayTree(const QString& root, bool showFiles)
{
    m_error.clear();
    m_showFiles = showFiles;
    m_root = root;
    ++m_walking;
    DeleteAllItems();
    --m_walking;
    // The tree lets go of the image list before that list is replaced. The remembered indexes are
    // cleared as well, since they point into the old list.
    SetImageList(nullptr);
    m_images = CImageList();
    m_iconIndex.clear();
    if (!m_images.Create(16, 16)) {
        m_error = QStringLiteral("Cannot retrieve the Handle of SystemImageList!");
        return 0;
    }
    SetImageList(&m_images);
    if (!root.isEmpty()) {
        if (HTREEITEM item = AddItem(TVI_ROOT, root))
            FillFolder(item, root);
        return 1;
    }
    const QStringList drives = m_drives ? m_drives() : QStringList();
    if (drives.isEmpty()) {
        m_error = QStringLiteral("Error Getting Logical DriveStrings!");
        return 0;
    }
    for (const QString& drive : drives) {
        // Drive entries are not read here beyond the test for content; their folders are listed
        // when the entry is opened.
        const HTREEITEM item = AddItem(TVI_ROOT, drive);
        if (item && HasSubFolders(drive))
            InsertItem(QString(), 0, 0, item, TVI_LAST);
    }
    return 1;
}

HTREEITEM CDirTreeCtrl::AddItem(HTREEITEM parent, const QString& path)
{
    const QFileInfo info(path);
    static const QFileIconProvider provider;
    const QIcon icon = info.isDir() ? provider.icon(QFileIconProvider::Folder) : provider.icon(info);
    const int image = IconIndex(icon, false);
    const int open = IconIndex(icon, true);
    // The closed picture is required, while a missing open one is replaced by the closed one
    // below.
    if (image < 0) {
        m_error = QStringLiteral("Error Gettting SystemFileInfo!");
        return 0;
    }
    // A top item keeps its whole path, which is where GetFullPath starts; items below it need only
    // their own name.
    const QString text = parent == TVI_ROOT ? WithoutTrailingSlash(path) : info.fileName();
    return InsertItem(text, image, open < 0 ? image : open, parent, TVI_LAST);
}

// Only appends, so an item that already has children, even just the placeholder, must go through
// DeleteChildren first.
void CDirTreeCtrl::FillFolder(HTREEITEM item, const QString& path)
{
    CWaitCursor wait;
    QWidget* widget = GetWidget();
    if (widget)
        widget->setUpdatesEnabled(false);
    // Hidden folders stay out, as the finder skips them.
    CSortStringArray folders(QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort));
    CSortStringArray files;
    if (m_showFiles)
        files = CSortStringArray(QDir(path).entryList(QDir::Files, QDir::NoSort));
    // Folders and files are sorted apart, so all folders come before the first file.
    folders.Sort();
    files.Sort();
    for (const QString& name : std::as_const(folders)) {
        const QString full = Joined(path, name);
        const HTREEITEM child = AddItem(item, full);
        if (child && HasSubFolders(full))
            InsertItem(QString(), 0, 0, child, TVI_LAST);
    }
    for (const QString& name : std::as_const(files))
        AddItem(item, Joined(path, name));
    if (widget)
        widget->setUpdatesEnabled(true);
}

bool CDirTreeCtrl::HasSubFolders(const QString& path) const
{
    const QDir dir(path);
    if (!dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        return true;
    return m_showFiles && !dir.entryList(QDir::Files).isEmpty();
}

void CDirTreeCtrl::DeleteChildren(HTREEITEM item)
{
    // A count rather than a flag, because the calls nest: SetSelPath raises it, then ExpandFresh,
    // then this. The inner decrement must not end the outer silence.
    ++m_walking;
    // The first child is asked for anew on each pass, as the handle just deleted can't be used to
    // step on.
    for (HTREEITEM child = GetChildItem(item); child; child = GetChildItem(item))
        DeleteItem(child);
    --m_walking;
}

void CDirTreeCtrl::ExpandFresh(HTREEITEM item)
{
    DeleteChildren(item);
    ++m_walking;
    FillFolder(item, GetFullPath(item));
    Expand(item, TVE_EXPAND);
    --m_walking;
}

QString CDirTreeCtrl::GetFullPath(HTREEITEM item) const
{
    QStringList pieces;
    // For "Old" under "Charts" under the top item "/home/ann", the pieces end up in top-down order
    // and join to "/home/ann/Charts/Old".
    for (HTREEITEM up = item; up; up = GetParentItem(up))
        pieces.prepend(GetItemText(up));
    QString path;
    for (const QString& piece : std::as_const(pieces))
        path = path.isEmpty() ? piece : Joined(path, piece);
    return WithoutTrailingSlash(path);
}

QStringList CDirTreeCtrl::GetTopPaths() const
{
    QStringList tops;
    for (HTREEITEM top = GetRootItem(); top; top = GetNextSiblingItem(top))
        tops << GetItemText(top);
    return tops;
}

HTREEITEM CDirTreeCtrl::FindChild(HTREEITEM parent, const QString& text) const
{
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child))
        if (GetItemText(child) == text)
            return child;
    return 0;
}

bool CDirTreeCtrl::SetSelPath(const QString& path)
{
    // Cleaning comes first because items are matched by exact text: "/home/ann/../bob/" becomes
    // "/home/bob".
    const QString wanted = WithoutTrailingSlash(QDir::cleanPath(path));
    // The top item that leads the path longest: the home folder rather than "/".
    HTREEITEM top = 0;
    for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item)) {
        const QString text = GetItemText(item);
        if (Leads(text, wanted) && (!top || text.size() > GetItemText(top).size()))
            top = item;
    }
    if (!top || !QFileInfo(wanted).isDir())
        return false;
    const QString topText = GetItemText(top);
    // With top "/home/ann" and wanted "/home/ann/Charts/Old" this leaves "Charts" and "Old". When
    // the path is the top item itself the list is empty, and only that item is opened.
    const QStringList pieces = wanted.mid(topText == QLatin1String("/") ? 0 : topText.size()).split(u'/', Qt::SkipEmptyParts);

    // Each folder on the way is read afresh; nothing is announced until the last one is chosen.
    ++m_walking;
    const HTREEITEM before = GetSelectedItem();
    // With nothing selected during the walk, the final SelectItem is a change even if the same
    // folder was selected before.
    SelectItem(0);
    HTREEITEM item = top;
    bool found = true;
    for (const QString& piece : pieces) {
        ExpandFresh(item);
        const HTREEITEM child = FindChild(item, piece);
        // A folder can exist and still not be found here, for example a hidden one, which
        // FillFolder doesn't list.
        if (!child) {
            found = false;
            break;
        }
        item = child;
    }
    if (found)
        ExpandFresh(item);
    else if (before)
        SelectItem(before);  // still there unless the walk re-read its folder
    --m_walking;
    if (!found)
        return false;
    // Comes after the counter has been lowered, so this one selection is announced.
    SelectItem(item);
    EnsureVisible(item);
    return true;
}

bool CDirTreeCtrl::OnReflectedNotify(int code, const void* extra, LRESULT* result)
{
    if (code == TVN_SELCHANGED && m_walking > 0)
        return true;
    if (code == TVN_ITEMEXPANDED && extra) {
        const auto* record = static_cast<const NMTREEVIEW*>(extra);
        const HTREEITEM item = record->itemNew;
        if (record->action == TVE_EXPAND) {
            DeleteChildren(item);
            ++m_walking;
            FillFolder(item, GetFullPath(item));
            --m_walking;
        } else {
            // The listed children are dropped and a placeholder takes their place, so the folder
            // can be opened again and is then read anew.
            DeleteChildren(item);
            ++m_walking;
            InsertItem(QString(), 0, 0, item, TVI_LAST);
            --m_walking;
        }
        *result = 0;
        return true;
    }
    return CTreeCtrlWnd::OnReflectedNotify(code, extra, result);
}

void CBrowserTreeView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (!m_tree.IsWindow())
        m_tree.Create(this, BrowserIds::kTreeId, GetClientRect());
    auto* browser = dynamic_cast<CBrowser*>(GetParentFrame());
    // The source has to be set before DisplayTree, which asks it for the top items.
    if (browser && browser->GetDriveSource())
        m_tree.SetDriveSource(browser->GetDriveSource());
    m_tree.DisplayTree(QString(), false);
    if (browser) {
        // This selection is announced while the panes are not yet ready, so OnNotify ignores it
        // and the browser's folder isn't set again from the tree. SetPanesReady must therefore
        // stay after it.
        m_tree.SetSelPath(browser->GetFolder());
        browser->SetPanesReady();
    }
}

void CBrowserTreeView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size can arrive before OnInitialUpdate has created the tree.
    if (m_tree.IsWindow())
        m_tree.MoveWindow(0, 0, cx, cy);
}

bool CBrowserTreeView::OnNotify(UINT id, int code, const void* extra, LRESULT* result)
{
    if (id != BrowserIds::kTreeId || code != TVN_SELCHANGED || !extra)
        return CView::OnNotify(id, code, extra, result);
    auto* browser = dynamic_cast<CBrowser*>(GetParentFrame());
    const auto* record = static_cast<const NMTREEVIEW*>(extra);
    if (!browser || !browser->ArePanesReady() || !record->itemNew)
        return true;
    const QString folder = m_tree.GetFullPath(record->itemNew);
    browser->SetFolder(folder);
    browser->SetWindowText(browser->GetFolder());
    if (CBrowserListView* list = browser->GetListView())
        list->FillList();
    return true;
}

void CBrowserTreeView::DropOnItem(HTREEITEM item)
{
    auto* browser = dynamic_cast<CBrowser*>(GetParentFrame());
    if (!browser || !item)
        return;
    QString folder = m_tree.GetFullPath(item);
    // MoveSelectedTo is given a folder ending in a slash; the root has one already.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (CBrowserListView* list = browser->GetListView())
        list->MoveSelectedTo(folder);
}
