#pragma once

#include "platform/gui/TreeCtrlWnd.h"

#include <QString>
#include <QStringList>

#include <map>

// Posted to the parent when the tree's path changed (no parameters).
inline constexpr UINT WM_TREE_PATH_CHANGED = 0x0400 + 10;

// The chain of folders from a drive (a place of the drive list) down to the current folder,
// with the current folder's sub-folders beneath it. A double click on a folder makes it the
// current one. The current folder is the owner's: the program's working directory never
// changes.
class CDirectoryTree : public CTreeCtrlWnd
{
public:
    static constexpr int kFolderImage = 0;
    static constexpr int kFolderSelectedImage = 1;
    static constexpr int kChainImage = 2;
    static constexpr int kChainSelectedImage = 3;

    // The places a chain may start at; without any, "/".
    void SetDrives(const QStringList& drives) { m_drives = drives; }
    // A drive chosen in the drive list: the next Refresh starts from it.
    void SetDrive(const QString& drive) { m_chosenDrive = drive; }
    // The drive of the tree's path.
    QString GetDrive() const { return m_drive; }

    // Rebuilds the tree from the folder. After a drive was chosen, the folder becomes the one
    // the tree last showed on that drive, or the drive itself. Returns 1, or 0 when the folder
    // cannot be read.
    int Refresh(QString& currentFolder);
    // Lists the sub-folders of the path under the item, sorted, and opens the item.
    void AddSubFolders(const QString& path, HTREEITEM parent);
    // The path of the item and its ancestors; tells the parent (WM_TREE_PATH_CHANGED).
    void BuildPathFromItem(HTREEITEM item);
    QString GetPath() const { return m_path; }

protected:
    bool OnReflectedNotify(int code, const void* extra, LRESULT* result) override;

private:
    void OnDblClk();

    QString m_path;
    QString m_drive;
    QString m_chosenDrive;  // empty until the user chooses one in the drive list
    QStringList m_drives;
    std::map<QString, QString> m_lastFolderOf;  // per drive, as each drive has its own place
};

// The chart folder to open the new-chart dialog on: the stored one while it exists, else the
// default one (program folder + "Horóscopos"), made when missing.
QString ExistingChartFolder(const QString& stored);
