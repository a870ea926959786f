#pragma once

#include "platform/gui/ImageList.h"
#include "platform/gui/TreeCtrlWnd.h"
#include "platform/gui/View.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

// Strings sorted in place without regard to case.
class CSortStringArray : public QStringList
{
public:
    using QStringList::QStringList;
    CSortStringArray() = default;
    explicit CSortStringArray(const QStringList& strings) : QStringList(strings) {}
    void Sort();
};

// A tree of the disk's folders. The top items are the drive entries (the home folder, the
// mounted volumes, "/"), named by their paths; below them each folder by its own name. A folder
// is read afresh whenever it opens, so folders made meanwhile show; hidden ones stay out.
class CDirTreeCtrl : public CTreeCtrlWnd
{
public:
    using DriveSource = std::function<QStringList()>;

    CDirTreeCtrl();
    // Tests give fixed drive entries.
    void SetDriveSource(DriveSource source) { m_drives = std::move(source); }

    // Rebuilds the tree: the root alone, or every drive entry without one. 1, or 0 with the
    // error text set.
    int DisplayTree(const QString& root = QString(), bool showFiles = false);
    // The item's path: its text and its ancestors' texts joined with '/'.
    QString GetFullPath(HTREEITEM item) const;
    // Opens the tree along the path, reading each folder afresh, and selects the folder; false
    // when the path is under no top item or does not exist, and the selection stays.
    bool SetSelPath(const QString& path);
    QString GetLastError() const { return m_error; }
    QStringList GetTopPaths() const;
    HTREEITEM FindChild(HTREEITEM parent, const QString& text) const;

protected:
    bool OnReflectedNotify(int code, const void* extra, LRESULT* result) override;

private:
    HTREEITEM AddItem(HTREEITEM parent, const QString& path);
    void FillFolder(HTREEITEM item, const QString& path);
    bool HasSubFolders(const QString& path) const;
    void DeleteChildren(HTREEITEM item);
    // Children read from the disk and the item opened, without notifications.
    void ExpandFresh(HTREEITEM item);
    int IconIndex(const QIcon& icon, bool open);

    QString m_error;
    CImageList m_images;
    std::map<qint64, int> m_iconIndex;  // icon cache key (and open state) -> image
    bool m_showFiles = false;
    QString m_root;
    DriveSource m_drives;
    int m_walking = 0;  // the program itself is changing the tree: no selection notifications
};

// The browser's folder pane.
class CBrowserTreeView : public CView
{
public:
    CDirTreeCtrl& GetTree() { return m_tree; }
    void OnInitialUpdate() override;
    void OnSize(UINT type, int cx, int cy) override;
    bool OnNotify(UINT id, int code, const void* extra, LRESULT* result) override;
    // The charts selected in the list move into the folder of the item.
    void DropOnItem(HTREEITEM item);

private:
    CDirTreeCtrl m_tree;
};
