#pragma once

#include "controls/AdvancedSplitterWnd.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/StatusBar.h"

#include <QFont>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QEventLoop;
class CBrowserListView;
class CBrowserTreeView;

// A chart chosen with OK: the person id of its row (low 16 bits), the row, and the file itself,
// which is what gets opened: two people may share an id.
struct BrowserChoice
{
    int32_t personId = 0;
    int32_t row = 0;
    QString path;
};

// The window that runs the browser and opens what was chosen there.
class IBrowserHost
{
public:
    virtual ~IBrowserHost() = default;
    // Replaces the queue of charts to open and opens them shortly after the browser closed.
    virtual void QueueBrowserCharts(const std::vector<BrowserChoice>& choices) = 0;
    // The browser closed: the host's window takes input again.
    virtual void BrowserClosed() = 0;
    // A chart file was moved: a window that has it open goes on with it at its new place.
    virtual void ChartFileMoved(const QString& from, const QString& to)
    {
        (void)from;
        (void)to;
    }
};

// OK and Cancel at fixed distances from the bar's right edge.
class CBrowserStatusBar : public CStatusBar
{
public:
    bool Create(CFrameWnd* parent);
    QPushButton* GetOkButton() const { return m_ok; }
    QPushButton* GetCancelButton() const { return m_cancel; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

protected:
    bool IsOwnButton(const QWidget* widget) const override;

private:
    void PlaceButtons();
    QPointer<QPushButton> m_ok;
    QPointer<QPushButton> m_cancel;
    QFont m_font;
};

// The chart browser: folders on the left, the folder's sub-folders and charts on the right. It
// runs in a modal loop over its host's window; OK queues the selected charts with the host.
class CBrowser : public CFrameWnd
{
public:
    CBrowser();
    ~CBrowser() override;

    // Before creation; the path without its trailing '/' ("/" stays).
    void SetFolder(const QString& folder);
    QString GetFolder() const { return m_folder; }

    // The tree's top entries; by default the home folder, the mounted volumes and "/".
    void SetDriveSource(std::function<QStringList()> source) { m_driveSource = std::move(source); }
    const std::function<QStringList()>& GetDriveSource() const { return m_driveSource; }

    // Creates the window over the rectangle (screen coordinates), owned by the host's window.
    bool CreateBrowser(CWnd* owner, IBrowserHost* host, const QRect& rect);
    // Shows the window and runs until it closes; returns 1.
    int RunModalLoop();

    CBrowserTreeView* GetTreeView() const;
    CBrowserListView* GetListView() const;
    CBrowserStatusBar& GetStatusBar() { return m_wndStatusBar; }
    QStringList GetDriveRoots() const;

    // Enables OK while a chart row is selected.
    void EnableOk(bool enable);
    // OK (1) or Cancel (0), then closes; double click and Enter on a chart close with 1.
    void CloseWith(int ok);
    // Esc: Cancel once the key's own handling is over.
    void PostCancel();
    int GetOkFlag() const { return m_ok; }
    void SetOkFlag(int ok) { m_ok = ok; }
    QString GetChosenFile() const { return m_chosenFile; }
    bool ArePanesReady() const { return m_panesReady; }
    void SetPanesReady() { m_panesReady = true; }
    bool IsDragging() const { return m_dragging; }
    void SetDragging(bool dragging) { m_dragging = dragging; }

    // Tells the host that a chart file moved.
    void TellChartFileMoved(const QString& from, const QString& to);

    // Selects the current folder in the tree.
    void OnSyncFolder();
    void OnClose() override;

    int OnCreate() override;
    bool OnCreateClient(CCreateContext* context) override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;

private:
    CBrowserStatusBar m_wndStatusBar;
    CAdvancedSplitterWnd m_wndSplitter;
    IBrowserHost* m_host = nullptr;
    std::function<QStringList()> m_driveSource;
    QString m_folder;
    QString m_chosenFile;
    int m_ok = 0;
    bool m_panesReady = false;
    bool m_dragging = false;
    bool m_closed = false;
    QEventLoop* m_loop = nullptr;
};
