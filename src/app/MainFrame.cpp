/*
 * Runs the main window: it builds and docks the bars, routes commands, timers and messages, and
 * opens, fits and closes chart windows. Small adapter classes pass requests from the designer, the
 * statistics views, the chart documents and long computations on to the frame, which keeps the
 * adapters and installs three of them as program-wide services. OnCreate builds the bars before
 * handlers and services can reach them, and the destructor withdraws the services. Which bars and
 * modes are shown follows the active MDI child, looked up afresh at each use.
 */
#include "app/MainFrame.h"

#include "app/ChildFrame.h"
#include "app/FrameScribletHost.h"
#include "app/OrvantaView.h"
#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/IChartView.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/Popup.h"
#include "app/ShellIds.h"
#include "input/BrowserIds.h"
#include "input/DirectoryTree.h"
#include "graphics/ChartDesigner.h"
#include "graphics/ChartDesignerHost.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVObjects.h"
#include "panels/IDataView.h"
#include "panels/StatistikAspekt.h"
#include "panels/StatistikHost.h"
#include "panels/StatistikHouse.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Services.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/OverrideWaitCursor.h"
#include "platform/gui/SplitterWnd.h"
#include "platform/gui/View.h"
#include "platform/gui/WindowPlacement.h"
#include "platform/gui/WindowStyles.h"
#include "print/Print.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace {
constexpr const char* kBarState = "General";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kPlacementEntry = "WindowPos";
constexpr QRgb kMask = qRgb(0xC0, 0xC0, 0xC0);
// The tab bars: their size in every state and the pictures of their tabs.
constexpr int kTabBarSize = 200;
constexpr UINT kDesignerTabImages = 136;
constexpr UINT kStatisticsTabImages = 557;
}  // namespace

// The progress service of the program: long computations step the status-bar progress
// through the frame's own messages, as the other windows do.
class FrameProgress : public IProgress
{
public:
    explicit FrameProgress(CMainFrame* frame) : m_frame(frame) {}
    // The low end travels in wParam and the high end in lParam; the handler in MapHandlers unpacks
    // them in the same order.
    void SetRange(int lo, int hi) override { m_frame->SendMessage(WM_ORV_PROGRESS_RANGE, WPARAM(lo), LPARAM(hi)); }
    void Step() override { m_frame->SendMessage(WM_ORV_PROGRESS_STEP); }
    void SetPos(int pos) override { m_frame->SendMessage(WM_ORV_PROGRESS_POS, WPARAM(pos)); }
    // The end of a computation has no message of its own: it is sent as the range 0 to 0.
    void End() override { m_frame->SendMessage(WM_ORV_PROGRESS_RANGE, 0, 0); }

private:
    CMainFrame* m_frame;
};

// What the chart designer asks of the main frame.
class DesignerHost : public IChartDesignerHost
{
public:
    explicit DesignerHost(CMainFrame* frame) : m_frame(frame) {}
    IDesignerDocument* ActiveChartDocument() override
    {
        // The chart view sits in row 0, column 0 of a chart window's splitter; other windows
        // (the text editor, the HTML viewer) name no document.
        COrvantaDoc* document = m_frame->GetActiveChartDocument();
        // Null when the active window is not a chart window, so callers have to expect no
        // document.
        return document;
    }
    bool IsDesignerBarVisible() const override { return m_frame->IsBarShown(m_frame->m_wndDesignerBar); }

private:
    CMainFrame* m_frame;
};

// What a chart document asks of the main frame.
class FrameShell : public CNullChartShell
{
public:
    explicit FrameShell(CMainFrame* frame) : m_frame(frame) {}
    bool IsChartCloseRequested() const override { return m_frame->ChartCloseRequested != 0; }
    void SetChartCloseRequested(bool requested) override
    {
        // Once a chart could not be calculated the flag stays, as start-up relies on it.
        if (requested)
            m_frame->ChartCloseRequested = 1;
    }
    CWnd* GetMainWindow() override { return m_frame; }
    void ClearChartToolbarCombos() override { m_frame->m_wndChartBar.ClearSearchCombos(); }
    void SelectChartToolbarEntry(int index) override { m_frame->m_wndChartBar.SelectFirstComboEntry(index); }
    void SetChartToolbarRelayout() override { m_frame->m_wndChartBar.SetRelayout(); }
    void ShowChartToolbarMode() override { m_frame->m_wndChartBar.ShowChartMode(); }
    CRadixBar* GetChartToolbar() override { return &m_frame->m_wndChartBar; }
    int GetChartToolbarSelection() const override { return m_frame->m_wndChartBar.GetComboSelection(IDC_CHART_COMBO_1); }
    bool TimeBarExists() const override { return m_frame->m_wndTimeBar.IsWindow(); }
    bool IsTimeBarVisible() const override
    {
        return m_frame->m_wndTimeBar.IsWindow() && !m_frame->m_wndTimeBar.GetWidget()->isHidden();
    }
    QRect GetChartToolbarButtonRect(UINT id) const override
    {
        const CRadixBar& bar = m_frame->m_wndChartBar;
        const QRect button = bar.GetItemRect(bar.CommandToIndex(id));
        if (button.isEmpty() || !bar.GetWidget())
            return {};
        // The bar reports the button in its own coordinates, while callers get screen coordinates.
        // Only the corner needs mapping, as the size stays the same; an empty rectangle means that
        // there is no such button.
        return QRect(bar.GetWidget()->mapToGlobal(button.topLeft()), button.size());
    }
    CMyListCtrl* GetPopupList() override { return &m_frame->m_wndPopupList; }
    void ShowStatisticsBar() override { m_frame->ShowControlBar(&m_frame->m_wndStatisticsBar, true, false); }
    void ClearPersonList() override
    {
        m_frame->m_pPersonList->names.clear();
        m_frame->m_pPersonList->paths.clear();
    }
    void RefreshStatisticsLists() override { m_frame->UpdateStatisticsLists(); }
    // The window is destroyed, not just hidden, so OpenTimeBar has to build it again.
    void HideTimeBar() override { m_frame->m_wndTimeBar.DestroyWindow(); }
    bool OpenTimeBar() override
    {
        // CreateBar reports success with 1. After any other result the window is destroyed, so
        // that TimeBarExists does not report a half-built bar.
        if (m_frame->m_wndTimeBar.CreateBar(m_frame) != 1) {
            m_frame->m_wndTimeBar.DestroyWindow();
            return false;
        }
        m_frame->m_wndTimeBar.ShowWindow(SW_SHOW);
        return true;
    }
    void StopTimeBarStepping() override { m_frame->m_wndTimeBar.StopStepping(); }
    void SetTimeBarStartMoment(const COleDateTime& moment) override { m_frame->m_wndTimeBar.SetStartMoment(moment); }
    void SetTimeBarDateTime(const COleDateTime& moment) override { m_frame->m_wndTimeBar.SetDateTime(moment); }
    COleDateTime GetTimeBarDateTime() const override { return m_frame->m_wndTimeBar.GetDateTime(); }
    bool IsStatisticsBarVisible() const override { return m_frame->IsBarShown(m_frame->m_wndStatisticsBar); }
    void HideStatisticsBar() override { m_frame->ShowControlBar(&m_frame->m_wndStatisticsBar, false, false); }
    void TileWindowsVertically() override { m_frame->MDITileVertical(); }
    bool IsDesignerBarVisible() const override { return m_frame->IsBarShown(m_frame->m_wndDesignerBar); }
    void HideDesignerBar() override { m_frame->ShowControlBar(&m_frame->m_wndDesignerBar, false, false); }
    void SetAsideChartBars() override { m_frame->SetAsideChartBars(); }
    void ShowDesignerBar() override
    {
        m_frame->ShowControlBar(&m_frame->m_wndDesignerBar, true, false);
        if (QWidget* bar = m_frame->m_wndDesignerBar.GetWidget())
            bar->update();
    }
    CChartDesigner* GetDesigner() override { return m_frame->GetDesigner(); }
    void RefreshDesignerBar(COrvantaDoc& document) override
    {
        if (CChartDesigner* designer = m_frame->GetDesigner()) {
            // The document has to be set before the update, or the designer would refresh for the
            // one it had before.
            designer->SetActiveDocument(&document);
            designer->OnUpdate(nullptr, 0);
        }
    }
    void RebuildSelectionBar(COrvantaDoc& document) override
    {
        m_frame->m_wndSelectionBar.SetChartDocument(&document);
        // Setting the mode that is already requested looks idle, but it runs the bar's mode setup
        // again with the document just handed over.
        m_frame->m_wndSelectionBar.SetMode(m_frame->m_wndSelectionBar.GetRequestedGroup());
    }
    void ForgetChartDocument(const COrvantaDoc& document) override
    {
        // RebuildSelectionBar and RefreshDesignerBar give out the document's address; this call
        // takes it back from both, so it has to come before the document is deleted.
        m_frame->m_wndSelectionBar.ForgetChartDocument(&document);
        if (CChartDesigner* designer = m_frame->GetDesigner())
            designer->ForgetDocument(&document);
    }
    QPoint SelectionBarToScreen(const QPoint& point) const override
    {
        const QWidget* bar = m_frame->m_wndSelectionBar.GetWidget();
        // Without a widget the point comes back unmapped, still in bar coordinates.
        return bar ? bar->mapToGlobal(point) : point;
    }
    void ShowStatusMessage(const QString& text) override { m_frame->SetMessageText(text); }
    void StartTimer(UINT id, UINT elapseMs) override { m_frame->SetTimer(id, elapseMs); }
    void SendCommand(UINT id) override { m_frame->SendCommand(id); }
    void SwitchToGraphicMode() override
    {
        if (auto* child = dynamic_cast<CChildFrame*>(m_frame->MDIGetActive()))
            child->OnTextGraphicMode();
    }

private:
    CMainFrame* m_frame;
};

// What the statistics views ask of the main frame.
class FrameStatistikHost : public IStatistikHost
{
public:
    explicit FrameStatistikHost(CMainFrame* frame) : m_frame(frame) {}
    IChartDocument* GetCurrentChartDocument() override { return m_frame->GetActiveChartDocument(); }
    QStringList& PersonNames() override { return m_frame->m_pPersonList->names; }
    QStringList& PersonPaths() override { return m_frame->m_pPersonList->paths; }
    void OpenChartFile(const QString& path) override
    {
        if (COrvantaApp* app = OrvantaApp())
            app->OpenChartFile(path);
    }
    void SendToMainFrame(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_frame->SendMessage(message, wParam, lParam);
    }

private:
    CMainFrame* m_frame;
};

CMainFrame::CMainFrame() : m_pPersonList(std::make_unique<PersonList>())
{
    InstallTimeBarPresent();
}

// Each service is withdrawn only while it is still the one this frame installed, so a replacement
// set by someone else stays. This happens in the destructor body because the members, and with
// them the installed objects, are destroyed after it.
CMainFrame::~CMainFrame()
{
    if (m_shell && &ChartShell() == m_shell.get())
        InstallChartShell(nullptr);
    if (m_scribletHost && GetScribletHost() == m_scribletHost.get())
        SetScribletHost(nullptr);
    if (m_progress && &Progress() == m_progress.get())
        InstallProgress(nullptr);
    if (&WaitCursor() == &OverrideWaitCursor())
        InstallWaitCursor(nullptr);
}

UINT CMainFrame::LoadChartMenu()
{
    SetMenuToolBars(shell::IDR_CHARTTYPE, {shell::IDR_MAINFRAME, shell::IDW_CHARTBAR});
    return shell::IDR_CHARTTYPE;
}

UINT CMainFrame::LoadFrameMenu()
{
    SetMenuToolBars(shell::IDR_MAINFRAME, {shell::IDR_MAINFRAME});
    // Called for its side effect: it registers the toolbars of the chart menu along with those of
    // the frame menu. Its return value is dropped, since the frame starts with its own menu.
    LoadChartMenu();
    return shell::IDR_MAINFRAME;
}

// A result of -1 gives up the creation of the window. The steps depend on each other: bars come
// first, then the hosts, the views that use them and the docking, and last the handlers and
// services that reach into all of these.
int CMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_wndMainBar.Create(this))
        return -1;
    // The bar gets a function instead of a document, so each call finds the chart window active at
    // that moment.
    m_wndChartBar.SetDocumentSource([this] { return GetActiveChartDocument(); });
    if (!m_wndChartBar.CreateBar(this))
        return -1;
    if (!m_wndSelectionBar.CreateBar(this))
        return -1;
    if (!CreateChartKindBar())
        return -1;
    if (!m_wndStatusBar.Create(this))
        return -1;

    for (CControlBar* bar : {static_cast<CControlBar*>(&m_wndMainBar), static_cast<CControlBar*>(&m_wndChartBar),
                             static_cast<CControlBar*>(&m_wndSelectionBar)}) {
        bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED);
        bar->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    }
    m_wndChartKindBar.EnableDocking(CBRS_ALIGN_ANY);

    // Both hosts must exist before the tab bars are built, because the view factories below pass
    // their raw addresses to the views. The frame keeps ownership.
    m_designerHost = std::make_unique<DesignerHost>(this);
    m_statHost = std::make_unique<FrameStatistikHost>(this);
    const auto designer = [this]() -> CView* {
        auto* view = new CChartDesigner;
        view->SetHost(m_designerHost.get());
        return view;
    };
    const auto statistics = [this](CStatistikView* view) -> CView* {
        view->SetHost(m_statHost.get());
        return view;
    };
    // The statistics bar is not attempted when the designer bar fails; either failure ends in the
    // same message and stops the start.
    if (!CreateTabBar(m_wndDesignerBar, shell::IDW_DESIGNERBAR, shell::IDS_DESIGNER_TITLE,
                      {{shell::IDS_DESIGNER_TITLE, designer}}) ||
        !CreateTabBar(m_wndStatisticsBar, shell::IDW_STATISTICSBAR, shell::IDS_STATISTICS_TITLE,
                      {{7231, [statistics] { return statistics(new CStatistikZodiak); }},
                       {9004, [statistics] { return statistics(new CStatistikHouse); }},
                       {7230, [statistics] { return statistics(new CStatistikAspekt); }}})) {
        AfxMessageBox(QStringLiteral("No se ha podido crear una barra de la ventana.\n"));
        return -1;
    }
    for (CTabCtrlBar* bar : {&m_wndDesignerBar, &m_wndStatisticsBar}) {
        // The views were created through AddView and get their initial update here, before
        // FitToViews is asked to fit the bar to them.
        for (int tab = 0; tab < bar->GetTabCount(); ++tab)
            bar->GetView(tab)->OnInitialUpdate();
        bar->FitToViews();
    }
    m_wndDesignerBar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    m_wndStatisticsBar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);

    // OnClose writes this entry, so an empty text means that no placement has been stored yet.
    const bool firstStart = AfxGetApp() && AfxGetApp()->GetProfileString(QString::fromLatin1(kSettingsSection),
                                                                         QString::fromLatin1(kPlacementEntry)).isEmpty();
    DockBars(firstStart);

    if (!m_wndPopupList.CreateList(this))
        return -1;
    m_wndPopupList.SetDocumentSource([this]() -> COrvantaDoc* {
        // Only a chart window whose chart or data view is active takes a year.
        CChildFrame* child = GetActiveChartFrame();
        CView* view = child ? child->GetActiveView() : nullptr;
        if (!view || !(dynamic_cast<IChartView*>(view) || dynamic_cast<IDataView*>(view)))
            return nullptr;
        // The cast gives null for a view whose document is of another type, which has the same
        // effect as having no chart window.
        return dynamic_cast<COrvantaDoc*>(view->GetDocument());
    });

    MapHandlers();
    // The same pattern holds for the progress, shell and scriblet services: a unique_ptr member
    // owns the object and the global slot gets its bare address, which the destructor clears
    // again.
    m_progress = std::make_unique<FrameProgress>(this);
    InstallProgress(m_progress.get());
    m_shell = std::make_unique<FrameShell>(this);
    InstallChartShell(m_shell.get());
    m_scribletHost = std::make_unique<FrameScribletHost>(this);
    SetScribletHost(m_scribletHost.get());
    // This cursor object is shared and not owned by the frame, so there is no member for it.
    InstallWaitCursor(&OverrideWaitCursor());
    return 0;
}

bool CMainFrame::CreateChartKindBar()
{
    if (!m_wndChartKindBar.CreateEx(this, shell::IDW_CHARTKINDBAR,
                                    CBRS_ALIGN_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY))
        return false;
    if (!m_wndChartKindBar.SetImageStrip(shell::IDB_CHARTKINDBAR, shell::IDB_CHARTKINDBAR, 16, 16, kMask))
        return false;
    // Pictures are numbered from left to right, but the commands do not follow the table order:
    // k[5], k[4] and k[3] take pictures 3, 4 and 5. Changing one number without the other puts a
    // wrong picture on a button.
    const auto& k = shell::kChartKindCommands;
    m_wndChartKindBar.SetButtons({ToolButton::Button(k[0], 0), ToolButton::Button(k[1], 1), ToolButton::Button(k[2], 2),
                                  ToolButton::Separator(), ToolButton::Button(k[5], 3), ToolButton::Button(k[4], 4),
                                  ToolButton::Button(k[3], 5), ToolButton::Separator(), ToolButton::Button(k[6], 6),
                                  ToolButton::Button(k[7], 7), ToolButton::Button(k[8], 8), ToolButton::Button(k[9], 9),
                                  ToolButton::Separator(), ToolButton::Button(k[10], 10), ToolButton::Button(k[11], 11),
                                  ToolButton::Separator(), ToolButton::Button(k[12], 12), ToolButton::Separator(),
                                  ToolButton::Button(k[13], 13), ToolButton::Button(k[14], 14)});
    // Shown only when the frame already is; a first start keeps it hidden until asked for.
    if (!IsWindowVisible())
        m_wndChartKindBar.ShowWindow(SW_HIDE);
    m_wndChartKindBar.SetWindowText(LoadStringPart(shell::IDS_CHARTKINDBAR_TITLE, 0));
    return true;
}

// Builds one tab bar and fills it from label and factory pairs in the given order, which fixes the
// tab indexes: GetDesigner relies on the designer being tab 0. A false result can leave the bar
// partly filled; OnCreate then gives up the window.
bool CMainFrame::CreateTabBar(CTabCtrlBar& bar, UINT id, int titleId, const std::vector<TabView>& tabs)
{
    if (!bar.Create(this, CSize(kTabBarSize, kTabBarSize), id, LoadStringPart(titleId, 0),
                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT))
        return false;
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    bar.SetImageList(id == shell::IDW_STATISTICSBAR ? kStatisticsTabImages : kDesignerTabImages, 16, kMask);
    for (const auto& [label, view] : tabs) {
        if (!bar.AddView(LoadStringPart(label, 0), view))
            return false;
    }
    // The predicate accepts whatever view it is asked about, so no particular tab is preferred.
    bar.SetActiveView([](CView*) { return true; });
    if (id == shell::IDW_STATISTICSBAR)
        bar.m_nContextMenuId = static_cast<int>(shell::IDR_STATISTICS_POPUP);
    return true;
}

// Null for an index outside the tabs, so with three tabs 0 to 2 are valid, and also for a view of
// another type.
CStatistikView* CMainFrame::GetStatisticsView(int tab) const
{
    return tab >= 0 && tab < m_wndStatisticsBar.GetTabCount()
               ? dynamic_cast<CStatistikView*>(m_wndStatisticsBar.GetView(tab))
               : nullptr;
}

bool CMainFrame::OnCmdMsg(CmdMsg& msg)
{
    // The normal route comes first, so the designer gets just what nobody else has handled. A
    // hidden designer bar takes no commands.
    if (CMDIFrameWnd::OnCmdMsg(msg))
        return true;
    CChartDesigner* designer = IsBarShown(m_wndDesignerBar) ? GetDesigner() : nullptr;
    return designer && designer->OnCmdMsg(msg);
}

CChartDesigner* CMainFrame::GetDesigner() const
{
    // The tab count is checked first because this can be called while the bar has no view yet.
    return m_wndDesignerBar.GetTabCount() > 0 ? dynamic_cast<CChartDesigner*>(m_wndDesignerBar.GetView(0)) : nullptr;
}

void CMainFrame::UpdateStatisticsLists()
{
    for (int tab = 0; tab < m_wndStatisticsBar.GetTabCount(); ++tab)
        if (CStatistikView* view = GetStatisticsView(tab))
            view->UpdateLists();
}

void CMainFrame::DockBars(bool firstStart)
{
    QMainWindow* window = GetMainWindow();
    auto* main = qobject_cast<QToolBar*>(m_wndMainBar.GetWidget());
    auto* chart = qobject_cast<QToolBar*>(m_wndChartBar.GetWidget());
    auto* selection = qobject_cast<QToolBar*>(m_wndSelectionBar.GetWidget());
    auto* kinds = qobject_cast<QToolBar*>(m_wndChartKindBar.GetWidget());
    for (QToolBar* bar : {main, chart, selection})
        bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // Qt appends a toolbar to its area, so the order of these calls is the order on screen: main
    // before chart at the top, selection before kinds at the bottom.
    window->addToolBar(Qt::TopToolBarArea, main);
    window->addToolBar(Qt::TopToolBarArea, chart);
    window->addToolBar(Qt::BottomToolBarArea, selection);
    window->addToolBar(Qt::BottomToolBarArea, kinds);
    for (CTabCtrlBar* bar : {&m_wndDesignerBar, &m_wndStatisticsBar}) {
        auto* dock = qobject_cast<QDockWidget*>(bar->GetWidget());
        dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        window->addDockWidget(Qt::RightDockWidgetArea, dock);
    }
    // Kept in a member because the fit can be repeated after the window is shown, and by then the
    // stored entry is no longer at hand.
    m_bFirstStart = firstStart;
    if (firstStart)
        FitFirstStartToScreen();
}

void CMainFrame::FitFirstStartToScreen()
{
    // First start: the whole available area of the screen, title bar and borders included.
    // Before the window is shown the window manager's frame is unknown; the style's title
    // height stands for it, and the fit is made again once the frame is known.
    if (!m_bFirstStart)
        return;
    // A widget may have no screen of its own; the primary one then stands in, and without any
    // screen the size is left alone.
    QScreen* screen = GetWidget()->screen() ? GetWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QWidget* window = GetWidget();
    QMargins frame(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
    // Equal outer and inner rectangles mean that the window manager has not reported a frame, so
    // the title height estimated from the style is kept.
    if (window->isVisible() && window->frameGeometry() != window->geometry()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        // Margins are the gaps between the two rectangles. With an outer left edge at 0 and an
        // inner one at 4 the left margin is 4; right and bottom are subtracted the other way round
        // so that they come out positive too.
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    MoveWindow(FirstStartGeometry(screen->availableGeometry(), frame));
}

QRect CMainFrame::FirstStartGeometry(const QRect& available, const QMargins& frame)
{
    // MoveWindow gets the inner rectangle, so the frame is taken off first. An area of 1920 by
    // 1040 at (0, 0) with a title of 30 gives 1920 by 1010 at (0, 30). The checks below keep a
    // frame larger than the area from producing an empty or negative size.
    QRect client = available.marginsRemoved(frame);
    if (client.width() < 1)
        client.setWidth(1);
    if (client.height() < 1)
        client.setHeight(1);
    return client;
}

// Connects ids to actions. The lambdas hold the frame's address, and update handlers compute their
// state when asked, so no menu state has to be kept in step by hand.
void CMainFrame::MapHandlers()
{
    MapCommand(shell::ID_SEARCH, [this] { OnSearch(); });

    const UINT groups[] = {shell::ID_BAR_ASPECTS, shell::ID_BAR_BODIES, shell::ID_BAR_ASTEROIDS,
                           shell::ID_BAR_URANIAN, shell::ID_BAR_HOUSES, shell::ID_BAR_ZODIAC};
    // The id is captured by value, since the loop variable is gone when the command runs. The mode
    // is set before the bar is shown, so it appears with the right group.
    for (UINT id : groups) {
        MapCommand(id, [this, id] {
            m_wndSelectionBar.SetMode(int(id));
            ShowControlBar(&m_wndSelectionBar, true, true);
            g_SelectionBarMode = int(id);
        });
        // The check mark follows the requested group, so at most one of the six entries is marked.
        MapUpdate(id, [this, id](CCmdUI* ui) { ui->SetCheck(m_wndSelectionBar.GetRequestedGroup() == int(id) ? 1 : 0); });
    }

    const std::pair<UINT, CControlBar*> toggles[] = {{ID_VIEW_TOOLBAR, &m_wndMainBar},
                                                     {shell::ID_VIEW_CHARTBAR, &m_wndChartBar},
                                                     {shell::ID_VIEW_SELECTIONBAR, &m_wndSelectionBar},
                                                     {shell::ID_VIEW_CHARTKINDBAR, &m_wndChartKindBar},
                                                     {ID_VIEW_STATUS_BAR, &m_wndStatusBar}};
    for (const auto& [id, bar] : toggles) {
        // The pointer is copied through "bar = bar" because a structured binding could not be
        // captured by its plain name before C++20.
        MapCommand(id, [this, bar = bar] { ToggleBar(*bar); });
        MapUpdate(id, [this, bar = bar](CCmdUI* ui) { ui->SetCheck(IsBarShown(*bar) ? 1 : 0); });
    }

    // The chart toolbar's lists are enabled while they hold entries.
    MapUpdateRange(IDC_CHART_COMBO_1, IDC_CHART_COMBO_4, [this](CCmdUI* ui) { m_wndChartBar.OnUpdateCombo(ui); });

    MapCommand(shell::ID_WINDOW_TILE_VERTICAL, [this] { MDITileVertical(); });
    MapCommand(shell::ID_WINDOW_CASCADE_ITEM, [this] { MDICascade(); });
    MapCommand(shell::ID_WINDOW_SPLIT_ITEM, [this] {
        // Tested again here, although the update handler below disables the entry, because a
        // command can also be sent without passing through the menu.
        if (CChildFrame* child = GetActiveChartFrame(); child && child->GetSplitter())
            child->GetSplitter()->DoKeyboardSplit();
    });
    const auto anyWindow = [this](CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); };
    MapUpdate(shell::ID_WINDOW_TILE_VERTICAL, anyWindow);
    MapUpdate(shell::ID_WINDOW_CASCADE_ITEM, anyWindow);
    MapUpdate(shell::ID_WINDOW_SPLIT_ITEM, [this](CCmdUI* ui) {
        CChildFrame* child = GetActiveChartFrame();
        // Three conditions enable the entry: an active chart window, a splitter in it, and a
        // splitter that is not locked.
        ui->Enable(child && child->GetSplitter() && !child->GetSplitter()->IsLocked());
    });
    MapCommand(shell::ID_FIT_ACTIVE_CHILD, [this] { FitActiveChildToClient(); });

    const auto printerSetup = [](CCmdUI* ui) {
        const auto* app = dynamic_cast<COrvantaApp*>(AfxGetApp());
        ui->Enable(app && app->HasDefaultPrinter != 0);
    };
    MapUpdate(shell::ID_PRINTER_FONT, printerSetup);
    MapUpdate(shell::ID_PAGE_SETUP, printerSetup);
    MapCommand(shell::ID_PRINTER_FONT, [] { CPrint::OnFontSetup(); });

    MapMessage(WM_ORV_CHANGED, [this](WPARAM sender, LPARAM code) { return OnTimeChanged(sender, code); });
    // Receives what FrameProgress and other senders pass in; the casts bring the message
    // parameters back to int, so negative bounds survive the trip.
    MapMessage(WM_ORV_PROGRESS_RANGE, [this](WPARAM lo, LPARAM hi) {
        m_wndStatusBar.SetProgressRange(int(lo), int(hi));
        return LRESULT(0);
    });
    MapMessage(WM_ORV_PROGRESS_POS, [this](WPARAM pos, LPARAM) {
        m_wndStatusBar.SetProgressPos(int(pos));
        return LRESULT(0);
    });
    MapMessage(WM_ORV_PROGRESS_STEP, [this](WPARAM, LPARAM) {
        m_wndStatusBar.StepProgress();
        return LRESULT(0);
    });
}

bool CMainFrame::IsBarShown(const CControlBar& bar) const
{
    // isHidden() tells whether the bar itself was hidden, not whether it can be seen now: a bar in
    // a minimized frame still counts as shown, so toggling and saving do not depend on the state
    // of the frame.
    return bar.GetWidget() && !bar.GetWidget()->isHidden();
}

void CMainFrame::ToggleBar(CControlBar& bar)
{
    ShowControlBar(&bar, !IsBarShown(bar), false);
    RecalcLayout();
}

QRect CMainFrame::GetLaidOutClientRect() const
{
    // Qt postpones layout work to the event loop. Activating the layout now makes the client area
    // reflect bars that were just shown or hidden.
    if (QWidget* window = GetWidget(); window && window->layout())
        window->layout()->activate();
    return GetMdiClientRect();
}

CChildFrame* CMainFrame::GetActiveChartFrame() const
{
    // The cast gives null both without an active child and for a child of another type, such as an
    // editor window. Callers use this as their test for being in a chart window.
    return dynamic_cast<CChildFrame*>(MDIGetActive());
}

COrvantaDoc* CMainFrame::GetActiveChartDocument() const
{
    CChildFrame* child = GetActiveChartFrame();
    return child ? child->m_pChartDoc : nullptr;
}

void CMainFrame::RestoreWindowPlacement()
{
    // Restoring the bars comes before the placement, and the two tab bars are hidden last, so a
    // start shows neither of them even if the stored state had them open.
    LoadBarState(QString::fromLatin1(kBarState));
    if (CWinApp* app = AfxGetApp()) {
        const auto placement = WindowPlacement::FromText(
            app->GetProfileString(QString::fromLatin1(kSettingsSection), QString::fromLatin1(kPlacementEntry)));
        // Text that cannot be read as a placement gives no value, and the window then stays where
        // it is.
        if (placement)
            SetWindowPlacement(*placement);
    }
    ShowControlBar(&m_wndDesignerBar, false, false);
    ShowControlBar(&m_wndStatisticsBar, false, false);
}

// The result 1 says that a file for the last id was found, not that it opened; 0 leaves the caller
// without a start-up chart.
int CMainFrame::OpenStartupDocument()
{
    CIO io;
    const QString path = CIO::FindChartFileById(io.GetLastId());
    if (path.isEmpty())
        return 0;
    if (auto* app = dynamic_cast<COrvantaApp*>(AfxGetApp()))
        app->OpenChartFile(path);
    // Opening the chart can raise this flag through the shell when the chart could not be
    // calculated, so it is tested after the open call.
    if (ChartCloseRequested && AfxGetApp())
        AfxGetApp()->CloseAllDocuments();
    return 1;
}

void CMainFrame::FitActiveChartFrame()
{
    if (CChildFrame* child = GetActiveChartFrame())
        child->FitToClient();
}

void CMainFrame::FitActiveChildToClient()
{
    CChildFrame* child = GetActiveChartFrame();
    // A maximized child already fills the area and is skipped. The size alone is taken from the
    // client rectangle, since a child's position counts from the corner of the MDI area, not from
    // the frame.
    if (child && !child->IsMaximized())
        child->MoveFrame(QRect(QPoint(0, 0), GetLaidOutClientRect().size()));
}

// These timers are used as one-shot delays, but a timer repeats until it is killed. It is killed
// before the work starts because that work may run the event loop, where the timer could fire
// again.
void CMainFrame::OnTimer(UINT_PTR id)
{
    switch (id) {
    case shell::TIMER_CHART_CHANGED:
        KillTimer(id);
        OnChartChangedTimer();
        return;
    case shell::TIMER_BROWSER_SELECTION:
        KillTimer(id);
        OnBrowserSelectionTimer();
        return;
    // Switches both toolbars to the notepad: the text buttons first, then the chart bar, which is
    // told to lay itself out again before its editor mode is shown.
    case shell::TIMER_SCRIBLET:
        KillTimer(id);
        m_wndMainBar.SetTextButtons();
        m_wndChartBar.SetRelayout();
        m_wndChartBar.ShowEditorMode();
        return;
    default:
        CMDIFrameWnd::OnTimer(id);
    }
}

void CMainFrame::OnChartChangedTimer()
{
    CChildFrame* child = GetActiveChartFrame();
    if (!child || !child->m_pChartDoc)
        return;
    // The export pane is tested before the close flag, so with both set the bar goes to text mode
    // and the window stays open.
    if (child->IsExportPaneShown()) {
        m_wndChartBar.ShowTextMode();
        return;
    }
    if (ChartCloseRequested) {
        // Sent as a command so that closing takes the same route as the menu entry.
        SendCommand(ID_FILE_CLOSE);
        return;
    }
    m_wndMainBar.SetButtons();
    // The kind picks the mode of the chart bar: 6 gives transit, 7 to 9 give forecast, and
    // anything else, such as 3 or 10, gives the plain chart mode. Transit is the one branch that
    // does not ask for a new layout.
    const int kind = child->m_pChartDoc->GetObjects()->GetChartKind();
    if (kind == 6) {
        m_wndChartBar.ShowTransitMode();
    } else if (kind >= 7 && kind <= 9) {
        m_wndChartBar.SetRelayout();
        m_wndChartBar.ShowForecastMode();
    } else {
        m_wndChartBar.SetRelayout();
        m_wndChartBar.ShowChartMode();
    }
    ShowControlBar(&m_wndChartBar, true, false);
}

void CMainFrame::OnBrowserSelectionTimer()
{
    auto* app = dynamic_cast<COrvantaApp*>(AfxGetApp());
    if (!app)
        return;
    // A copy: opening a chart may run the event loop, and the browser refills the queue.
    const std::vector<COrvantaApp::PInfo> queue = app->BrowserSelection;
    for (const COrvantaApp::PInfo& entry : queue) {
        // Set before the chart is opened, so that code running during the open finds the entry
        // that belongs to it. An entry without a path is looked up by its person id, and one that
        // cannot be found is skipped without ending the loop.
        app->CurrentSelection = entry;
        const QString path = entry.path.isEmpty() ? CIO::FindChartFileById(entry.personId) : entry.path;
        if (!path.isEmpty())
            app->OpenChartFile(path);
    }
}

void CMainFrame::OnSearch()
{
    CIO io;
    CBrowser browser;
    // The stored folder may have vanished since the last search, so it goes through
    // ExistingChartFolder before the browser gets it.
    browser.SetFolder(ExistingChartFolder(io.GetChartFolder()));
    if (!browser.CreateBrowser(this, this, GetWidget() ? GetWidget()->frameGeometry() : QRect()))
        return;
    // Disabled only after the browser exists: a failed creation returns above and leaves the main
    // window usable.
    EnableWindow(false);
    browser.RunModalLoop();
    // Closed some other way than its buttons: the main window must not stay disabled.
    if (!IsWindowEnabled())
        EnableWindow(true);
    // The folder is saved whether or not a chart was chosen, so the next search starts where this
    // one ended.
    io.SaveChartFolder(browser.GetFolder());
    if (browser.GetOkFlag() && !browser.GetChosenFile().isEmpty()) {
        if (auto* app = dynamic_cast<COrvantaApp*>(AfxGetApp()))
            app->OpenChartFile(browser.GetChosenFile());
    }
    // Comes last because the folder, the flag and the chosen file are read from the browser after
    // its loop has ended.
    browser.DestroyWindow();
}

void CMainFrame::QueueBrowserCharts(const std::vector<BrowserChoice>& choices)
{
    auto* app = dynamic_cast<COrvantaApp*>(AfxGetApp());
    if (!app)
        return;
    // A new choice replaces the old queue instead of adding to it. The charts are not opened here
    // but when the timer fires, so the browser's call can return first.
    app->BrowserSelection.clear();
    for (const BrowserChoice& choice : choices)
        app->BrowserSelection.push_back({choice.personId, choice.row, choice.path});
    SetTimer(shell::TIMER_BROWSER_SELECTION, BrowserIds::kSelectionDelayMs);
}

void CMainFrame::BrowserClosed()
{
    // The frame is enabled here when the browser reports its end; OnSearch repeats the step just
    // for the case that this report did not come.
    EnableWindow(true);
}

void CMainFrame::ChartFileMoved(const QString& from, const QString& to)
{
    if (auto* app = dynamic_cast<COrvantaApp*>(AfxGetApp()))
        app->FollowMovedChartFile(from, to);
}

void CMainFrame::SetAsideChartBars()
{
    for (CTabCtrlBar* bar : {&m_wndDesignerBar, &m_wndStatisticsBar}) {
        // Bars that are already hidden are not recorded, so a bar the user closed does not come
        // back later. The search keeps a bar from being listed twice if it was shown again in the
        // meantime.
        if (IsBarShown(*bar)) {
            ShowControlBar(bar, false, false);
            if (std::find(m_setAsideBars.begin(), m_setAsideBars.end(), bar) == m_setAsideBars.end())
                m_setAsideBars.push_back(bar);
        }
    }
}

// Passing events are used to notice a change of the active window, so this code runs very often
// and has to stay harmless when repeated. The event itself always goes on to the base class.
bool CMainFrame::PreTranslateMessage(QObject* target, QEvent* event)
{
    // Outside a chart window the chart-only bars go and the transit date cannot be changed.
    if (!GetActiveChartDocument()) {
        SetAsideChartBars();
        m_bOutsideChart = true;
        m_wndChartBar.EnableDatePicker(false);
        // Later: the event may be the time bar's own.
        if (m_wndTimeBar.IsWindow() && m_wndTimeBar.IsWindowVisible())
            m_wndTimeBar.DestroyWindowLater();
    } else if (CChildFrame* child = GetActiveChartFrame()) {
        // Back in a chart window: the bars that other windows put aside return.
        if (std::exchange(m_bOutsideChart, false) && !m_setAsideBars.empty()) {
            // The list is emptied before the bars are shown: showing them can cause new events
            // that come back here, and those must not find the same list again.
            const std::vector<CTabCtrlBar*> bars = std::exchange(m_setAsideBars, {});
            for (CTabCtrlBar* bar : bars)
                ShowControlBar(bar, true, false);
        }
        // m_pChartDoc needs no test, because the branch above has already handled the case without
        // a chart document.
        const IChartView* view = child->m_pChartDoc->GetChartView();
        // The date can be changed unless the text panel is open; a document without a chart view
        // leaves the picker enabled.
        m_wndChartBar.EnableDatePicker(!(view && view->IsTextPanelOpen()));
    }
    return CMDIFrameWnd::PreTranslateMessage(target, event);
}

// Takes things down from the outside in: popup, preview and time bar go first, then the settings
// are written while the bars and the window still exist, then the documents close, and the base
// class ends the window last.
void CMainFrame::OnClose()
{
    // A year list still open goes first: it holds the frame's own list.
    if (CPopup* popup = CPopup::HostOf(m_wndPopupList))
        popup->Close(true);
    // A preview holds the chart it shows: it ends before the charts close.
    if (CChildFrame* child = GetActiveChartFrame())
        if (COrvantaView* view = child->GetChartView(); view && view->IsInPrintPreview())
            child->SendCommand(ID_PREVIEW_CLOSE);
    if (m_wndTimeBar.IsWindow())
        m_wndTimeBar.DestroyWindow();
    CIO().SaveAspectBars();
    // Saved before the documents close, so the stored state is that of the working window and not
    // of one already being emptied.
    SaveBarState(QString::fromLatin1(kBarState));
    if (auto placement = GetWindowPlacement()) {
        // The flag is set from the widget itself, so a maximized window is stored together with
        // the wish to be maximized again, while any other state clears it.
        placement->flags = GetWidget()->isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString(QString::fromLatin1(kSettingsSection), QString::fromLatin1(kPlacementEntry),
                                    placement->ToText());
    }
    // Without a save prompt: chart input is written when it changes, never at close.
    if (CWinApp* app = AfxGetApp())
        app->CloseAllDocuments();
    CMDIFrameWnd::OnClose();
}
