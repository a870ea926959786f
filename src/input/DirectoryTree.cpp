/*
 * Shows one folder as a chain of open items from its drive down, with its sub-folders listed under
 * the last. Refresh builds the chain from a given folder or from a drive chosen beforehand, while
 * a double-click makes the selected item the new end of the chain and notifies the parent window.
 * Both record the folder under its drive, so that choosing the drive again returns to it.
 */
#include "input/DirectoryTree.h"

#include "input/DriveCombo.h"
#include "platform/core/Folders.h"
#include "platform/gui/FrameworkIds.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Joined(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

}  // namespace

int CDirectoryTree::Refresh(QString& currentFolder)
{
    // A chosen drive overrides the caller's folder and is used once. The caller's string is
    // changed too: to the drive's last folder if that still exists, else to the drive itself.
    if (!m_chosenDrive.isEmpty()) {
        const auto last = m_lastFolderOf.find(m_chosenDrive);
        currentFolder = last != m_lastFolderOf.end() && QFileInfo(last->second).isDir() ? last->second : m_chosenDrive;
        m_chosenDrive.clear();
        DeleteAllItems();
    }
    const QFileInfo info(currentFolder);
    if (currentFolder.isEmpty() || !info.isDir() || !info.isReadable())
        return 0;
    const QString folder = QDir::cleanPath(info.absoluteFilePath());
    const QStringList drives = m_drives.isEmpty() ? QStringList{QStringLiteral("/")} : m_drives;
    const int driveIndex = CDriveCombo::DriveOf(drives, folder);
    const QString drive = driveIndex >= 0 ? drives[driveIndex] : QStringLiteral("/");
    m_path = folder;
    m_drive = drive;
    m_lastFolderOf[drive] = folder;

    // The drive first, then each folder below it.
    QStringList chain{drive};
    // With drive "/media/usb" and folder "/media/usb/Charts/Old" the chain is "/media/usb",
    // "Charts", "Old".
    chain += folder.mid(drive.size()).split(u'/', Qt::SkipEmptyParts);
    DeleteAllItems();
    HTREEITEM item = TVI_ROOT;
    for (const QString& piece : chain)
        item = InsertItem(piece, kChainImage, kChainSelectedImage, item, TVI_LAST);
    // Following first children is enough while each chain item has just one, so this runs before
    // AddSubFolders.
    for (HTREEITEM open = GetRootItem(); open; open = GetChildItem(open))
        Expand(open, TVE_EXPAND);
    SelectItem(item);
    AddSubFolders(folder, item);
    return 1;
}

void CDirectoryTree::AddSubFolders(const QString& path, HTREEITEM parent)
{
    // Hidden folders stay out, as in the chart browser and the finder.
    const QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& name : names)
        InsertItem(name, kFolderImage, kFolderSelectedImage, parent, TVI_SORT);
    Expand(parent, TVE_EXPAND);
}

void CDirectoryTree::BuildPathFromItem(HTREEITEM item)
{
    QStringList pieces;
    for (HTREEITEM up = item; up; up = GetParentItem(up))
        pieces.prepend(GetItemText(up));
    QString path;
    for (const QString& piece : pieces)
        path = path.isEmpty() ? piece : Joined(path, piece);
    m_path = path;
    m_lastFolderOf[m_drive] = path;
    // Posted rather than sent, so the parent handles it after the double-click has finished and
    // the sub-folders are listed.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_TREE_PATH_CHANGED);
}

bool CDirectoryTree::OnReflectedNotify(int code, const void* extra, LRESULT* result)
{
    if (code != NM_DBLCLK)
        return CTreeCtrlWnd::OnReflectedNotify(code, extra, result);
    OnDblClk();
    *result = 1;
    return true;
}

void CDirectoryTree::OnDblClk()
{
    const HTREEITEM item = GetSelectedItem();
    if (!item)
        return;
    SetItemImage(item, kChainImage, kChainSelectedImage);
    // Only the chosen folder stays on its level, as the chain has one item per level.
    for (HTREEITEM sibling = GetPrevSiblingItem(item); sibling; sibling = GetPrevSiblingItem(item))
        DeleteItem(sibling);
    for (HTREEITEM sibling = GetNextSiblingItem(item); sibling; sibling = GetNextSiblingItem(item))
        DeleteItem(sibling);
    // A folder of the chain loses the rest of the chain, so that its sub-folders are not listed
    // twice.
    for (HTREEITEM child = GetChildItem(item); child; child = GetChildItem(item))
        DeleteItem(child);
    // Sets m_path, which the next call reads, so the order matters.
    BuildPathFromItem(item);
    AddSubFolders(m_path, item);
}

QString ExistingChartFolder(const QString& stored)
{
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return QDir::cleanPath(stored);
    const QString fallback = Folders::ChartFolderParent() + QString::fromUtf8(Folders::kChartFolderName);
    // Creates missing parent folders as well, and does nothing to a folder that already exists.
    QDir().mkpath(fallback);
    return QDir::cleanPath(fallback);
}
