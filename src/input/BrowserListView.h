#pragma once

#include "platform/gui/ImageList.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/View.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class CBrowser;
class CBrowserListView;

// What a row of the browser's list stands for. Commands act on the row's own path: person ids
// are checksums of names and two people may share one.
struct BrowserRow
{
    enum class Kind { Parent, Folder, Chart };
    Kind kind = Kind::Chart;
    QString path;
    int32_t personId = 0;
};

// The list of the browser's folder: report view, several rows selectable, charts dragged onto
// folder rows or tree items, a context menu to delete and to link text databases.
class CAdvancedListCtrl : public CListCtrl
{
public:
    CAdvancedListCtrl();
    bool CreateList(CBrowserListView* view, const QRect& rect);
    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    int GetCountedColumns() const { return m_columnCount; }

    // Dragging: starts on a chart row, follows the pointer over the list and the tree, and ends
    // with the button (screen coordinates).
    bool BeginDrag(int row);
    void DragOver(const QPoint& globalPos);
    void EndDrag(const QPoint& globalPos);
    int GetDropTarget() const { return m_dropTarget; }
    QPixmap GetDragPixmap() const { return m_dragPixmap; }

    void OnDelete();
    // The question before deleting: it names the selected chart or group, or lists the rows.
    QString DeleteQuestion();
    void OnAssignTextDatabase();
    void ShowContextMenu(const QPoint& globalPos);

private:
    class Watcher;
    CBrowserListView* ListView() const { return m_view; }
    void SetDropTarget(int row);

    CBrowserListView* m_view = nullptr;
    int m_columnCount = 0;
    int m_dragRow = -1;
    int m_dropTarget = -1;
    bool m_inHighlight = false;
    QPixmap m_dragPixmap;
    QPointer<QLabel> m_dragImage;
    std::unique_ptr<Watcher> m_watcher;
};

// The browser's file pane: the folder's sub-folders, its parent and its charts.
class CBrowserListView : public CView
{
public:
    CBrowserListView();
    ~CBrowserListView() override;

    CAdvancedListCtrl& GetList() { return m_list; }
    CBrowser* GetBrowser() const;
    const BrowserRow* RowAt(int row) const;
    int GetFocusedRow() const { return m_focusedRow; }
    // How often the list was filled, for the tests that count refreshes.
    int GetFillCount() const { return m_fillCount; }

    void OnInitialUpdate() override;
    void OnSize(UINT type, int cx, int cy) override;
    bool OnNotify(UINT id, int code, const void* extra, LRESULT* result) override;

    void FillList();
    // 0: the parent folder; -1: the sub-folder of the focused row.
    void ChangeFolder(int which);
    // A double click or Enter on the row.
    void OpenRow(int row);
    // The dragged chart row onto the target row; refreshes the list when asked.
    void MoveOnItem(int dragged, int target, bool refresh);
    // Every selected chart row into the folder (ending in '/'), then the list refreshes.
    void MoveSelectedTo(const QString& folder);
    static int MoveFile(const QString& oldPath, const QString& newPath);
    // After a move: the known-chart list and the host follow the file.
    void ChartFileMoved(const QString& from, const QString& to);

    // The folder above: "/" above "/work" and above itself.
    static QString ParentFolder(const QString& folder);

private:
    void OnItemChanged(const struct NMLISTVIEW& record);

    CAdvancedListCtrl m_list;
    CImageList m_largeImages;
    CImageList m_smallImages;
    std::vector<BrowserRow> m_rows;
    int m_focusedRow = -1;
    int m_fillCount = 0;
};
