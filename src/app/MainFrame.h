#pragma once

#include "app/MainBar.h"
#include "app/MyListCtrl.h"
#include "app/PBStatusBar.h"
#include "app/PlanetBar.h"
#include "app/RadixBar.h"
#include "app/TimeBar.h"
#include "controls/TabCtrlBar.h"
#include "input/Browser.h"
#include "platform/gui/ControlBar.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/ToolBar.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CChartDesigner;
class CChildFrame;
class COrvantaDoc;
class CStatistikView;
class DesignerHost;
class FrameScribletHost;
class FrameProgress;
class FrameShell;
class FrameStatistikHost;

// The program's multiple-document main window: its bars, the one-shot timers that finish work
// started elsewhere, the progress messages, the window placement and the ordered close.
class CMainFrame : public CMDIFrameWnd, public IBrowserHost
{
public:
    // The person list of the statistics searches.
    struct PersonList
    {
        QString title;
        QStringList names;
        // Beside each name, the chart file it was found in.
        QStringList paths;
    };

    CMainFrame();
    ~CMainFrame() override;

    UINT LoadChartMenu();
    UINT LoadFrameMenu();

    // The chart document of the active chart window, or null.
    COrvantaDoc* GetActiveChartDocument() const;
    CChildFrame* GetActiveChartFrame() const;

    // Start-up steps of the application.
    void RestoreWindowPlacement();
    int OpenStartupDocument();
    void FitActiveChartFrame();
    void FitActiveChildToClient();
    // The window (client) rectangle of a first start: the frame around it, title included, fills
    // the available area of the screen and stays inside it.
    static QRect FirstStartGeometry(const QRect& available, const QMargins& frame);
    // On a first start (no stored placement), fits the frame to the screen; again once shown.
    void FitFirstStartToScreen();
    // Hides the shown statistics and designer bars until a chart window is active again, after
    // another kind of window was.
    void SetAsideChartBars();

    // Set when a chart cannot be calculated for want of ephemeris files; never cleared.
    int ChartCloseRequested = 0;
    std::unique_ptr<PersonList> m_pPersonList;

    CUserTimer m_wndTimeBar;
    CMainBar m_wndMainBar;
    CRadixBar m_wndChartBar;
    CPlanetBar m_wndSelectionBar;
    CToolBar m_wndChartKindBar;
    CTabCtrlBar m_wndDesignerBar;
    CTabCtrlBar m_wndStatisticsBar;
    CPBStatusBar m_wndStatusBar;
    CMyListCtrl m_wndPopupList;
    // The view of the designer bar; it goes with its window, so it is asked for only while that
    // window exists.
    CChartDesigner* GetDesigner() const;

    int OnCreate() override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;
    // After the usual route, the designer's own commands (projects, part groups) reach it while
    // its bar is shown, wherever the focus is: the accelerators Ctrl+D and Ctrl+F, the menu.
    bool OnCmdMsg(CmdMsg& msg) override;

    // The chart browser (28001): runs it from the chart folder and keeps the folder it ended in.
    void OnSearch();
    void QueueBrowserCharts(const std::vector<BrowserChoice>& choices) override;
    void BrowserClosed() override;
    void ChartFileMoved(const QString& from, const QString& to) override;

    bool IsBarShown(const CControlBar& bar) const;
    // The statistics bar's views in tab order (signs, houses, aspects); null once gone.
    CStatistikView* GetStatisticsView(int tab) const;
    // Refills the choices and result lists of the statistics views that exist.
    void UpdateStatisticsLists();
    // The MDI client area after the frame's pending layout has run.
    QRect GetLaidOutClientRect() const;

private:
    std::vector<CTabCtrlBar*> m_setAsideBars;
    bool m_bOutsideChart = false;
    bool CreateChartKindBar();
    // A tab's label (string id) and the view it hosts.
    using TabView = std::pair<int, std::function<CView*()>>;
    bool CreateTabBar(CTabCtrlBar& bar, UINT id, int titleId, const std::vector<TabView>& tabs);
    void DockBars(bool firstStart);
    bool m_bFirstStart = false;
    void MapHandlers();
    void ToggleBar(CControlBar& bar);
    void OnChartChangedTimer();
    void OnBrowserSelectionTimer();
    // Message 7000 of the time bar: the active chart takes the bar's moment by its kind.
    LRESULT OnTimeChanged(WPARAM sender, LPARAM code);
    // The time bar's "now": the clock of the active chart's residence.
    void InstallTimeBarPresent();
    // The chart toolbar's share of a time change, on its controls by id.
    void SelectDateComboText(const QString& text);
    void SyncTransitDate(const COleDateTime& moment);

    std::unique_ptr<FrameProgress> m_progress;
    std::unique_ptr<FrameShell> m_shell;
    std::unique_ptr<FrameStatistikHost> m_statHost;
    std::unique_ptr<DesignerHost> m_designerHost;
    std::unique_ptr<FrameScribletHost> m_scribletHost;
};
