#pragma once

#include "app/MainBar.h"
#include "app/MyListCtrl.h"
#include "app/PBStatusBar.h"
#include "app/PlanetBar.h"
#include "app/RadixBar.h"
#include "app/TimeBar.h"
#include "controls/TabCtrlBar.h"
#include "platform/gui/ControlBar.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/ToolBar.h"

#include <QString>
#include <QStringList>

#include <memory>

class CChildFrame;
class COrvantaDoc;
class FrameProgress;
class FrameShell;

// The program's multiple-document main window: its bars, the one-shot timers that finish work
// started elsewhere, the progress messages, the window placement and the ordered close.
class CMainFrame : public CMDIFrameWnd
{
public:
    // The person list of the statistics searches.
    struct PersonList
    {
        QString title;
        QStringList names;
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

    int OnCreate() override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;

    bool IsBarShown(const CControlBar& bar) const;
    // The MDI client area after the frame's pending layout has run.
    QRect GetLaidOutClientRect() const;

private:
    bool CreateChartKindBar();
    bool CreateTabBar(CTabCtrlBar& bar, UINT id, int titleId, const std::vector<int>& tabs);
    void DockBars(bool firstStart);
    bool m_bFirstStart = false;
    void MapHandlers();
    void ToggleBar(CControlBar& bar);
    void OnChartChangedTimer();
    void OnBrowserSelectionTimer();
    // Message 7000 of the time bar: the active chart takes the bar's moment by its kind.
    LRESULT OnTimeChanged(WPARAM sender, LPARAM code);
    // The chart toolbar's share of a time change, on its controls by id.
    void SelectDateComboEntry(int index);
    void SelectDateComboText(const QString& text);
    void SyncTransitDate(const COleDateTime& moment);

    std::unique_ptr<FrameProgress> m_progress;
    std::unique_ptr<FrameShell> m_shell;
};
