/*
 * Wraps a QMainWindow as a frame that ties together views, control bars, documents and the
 * application. LoadFrame makes the window and its view; InitialUpdateFrame then chooses the active
 * view, runs the first updates and shows the frame. The active view supplies the document and the
 * title, and is offered commands first. Delayed changes to bars wait for idle time, when
 * RecalcLayout applies them. A close request is posted back to the frame and ends in OnClose,
 * which shuts down the application, the document or just this window.
 */
#include "platform/gui/FrameWnd.h"

#include "platform/core/Profile.h"
#include "platform/core/StringTable.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/ControlBar.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/Document.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ScreenFit.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include <algorithm>

namespace {
// Private to the frame: the close request, run after the window system's close event.
constexpr UINT kMsgDeferredClose = 65500;
}  // namespace

CFrameWnd::CFrameWnd()
{
    // The object goes with its window, so a frame must be made with new; LoadFrame suspends this
    // while it undoes a failed load.
    m_bAutoDelete = true;
}

// Bars find their frame by its handle, so neither needs to outlive the other.
CFrameWnd::~CFrameWnd() = default;

QMainWindow* CFrameWnd::GetMainWindow() const
{
    return qobject_cast<QMainWindow*>(GetWidget());
}

bool CFrameWnd::LoadFrame(UINT resourceId, CWnd* parent, CCreateContext* context)
{
    m_nIDResource = resourceId;
    auto* window = new QMainWindow(parent ? parent->GetWidget() : nullptr);
    // Qt must not delete the widget when it closes; its end comes through DestroyWindow.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!Attach(window, resourceId)) {
        delete window;
        return false;
    }
    // A title set before loading wins over the one from the string table.
    if (m_strTitle.isEmpty())
        m_strTitle = LoadStringPart(static_cast<int>(resourceId), 0);
    // OnCreate runs first, and when it returns -1 no view is made.
    if (OnCreate() == -1 || !OnCreateClient(context)) {
        // A frame that failed to load stays its caller's to delete, as one whose window was never
        // made: the window goes without taking the object with it.
        const bool autoDelete = m_bAutoDelete;
        m_bAutoDelete = false;
        DestroyWindow();
        m_bAutoDelete = autoDelete;
        return false;
    }
    OnUpdateFrameTitle(true);
    return true;
}

int CFrameWnd::OnCreate()
{
    return 0;
}

bool CFrameWnd::OnCreateClient(CCreateContext* context)
{
    // A frame without a view factory still loads; one whose view cannot be made does not.
    if (context && context->m_newView)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return true;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_newView)
        return nullptr;
    CView* view = context->m_newView();
    if (!view || !view->Create(this, id, context)) {
        delete view;
        return nullptr;
    }
    if (QMainWindow* window = GetMainWindow())
        window->setCentralWidget(view->GetWidget());
    return view;
}

void CFrameWnd::SetActiveView(CView* view, bool notify)
{
    CView* previous = m_pActiveView;
    if (view == previous)
        return;
    // Set before the notifications, so that a handler asking the frame already finds the new view.
    // The old view is told first, then the new one. With notify false only the pointer changes and
    // the focus stays where it is.
    m_pActiveView = view;
    if (!notify)
        return;
    if (previous)
        previous->OnActivateView(false, view, previous);
    if (view) {
        view->OnActivateView(true, view, previous);
        if (QWidget* widget = view->GetWidget(); widget && !widget->hasFocus())
            widget->setFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    // With -1 a visible frame keeps its state, and a hidden one is shown at its normal size.
    if (showCommand == -1)
        showCommand = IsWindowVisible() ? SW_SHOW : SW_SHOWNORMAL;
    ShowWindow(showCommand);
    if (QWidget* widget = GetWidget()) {
        widget->raise();
        widget->activateWindow();
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, bool makeVisible)
{
    // The first of the document's views inside this frame becomes active, without notification,
    // before any OnInitialUpdate runs, so those handlers can already rely on an active view.
    if (!m_pActiveView && document) {
        for (CView* view : document->GetViews()) {
            if (view->GetParentFrame() == this) {
                SetActiveView(view, false);
                break;
            }
        }
    }
    if (document) {
        // A copy, because OnInitialUpdate may add or remove views.
        const auto views = document->GetViews();
        for (CView* view : views) {
            if (view->GetParentFrame() == this)
                view->OnInitialUpdate();
        }
    }
    OnUpdateFrameTitle(true);
    if (makeVisible)
        ActivateFrame();
}

void CFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    CDocument* document = GetActiveDocument();
    // Without an active document, or with addToTitle false, the frame's own title is shown; if
    // that is empty too, the window text stays.
    if (addToTitle && document)
        SetWindowText(document->GetTitle());
    else if (!m_strTitle.isEmpty())
        SetWindowText(m_strTitle);
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    if (std::find(m_bars.begin(), m_bars.end(), bar) != m_bars.end())
        return;
    // The bar is registered even when there is no window yet, so it still takes part in updates
    // and lookups.
    m_bars.push_back(bar);
    QMainWindow* window = GetMainWindow();
    if (!window)
        return;
    // The kind of widget decides the first place: tool bars at the top, docks at the right, a
    // status bar in its own slot. LoadBarState may move them later.
    if (auto* toolBar = qobject_cast<QToolBar*>(bar->GetWidget())) {
        window->addToolBar(Qt::TopToolBarArea, toolBar);
    } else if (auto* dock = qobject_cast<QDockWidget*>(bar->GetWidget())) {
        window->addDockWidget(Qt::RightDockWidgetArea, dock);
    } else if (auto* status = qobject_cast<QStatusBar*>(bar->GetWidget())) {
        window->setStatusBar(status);
    }
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
    // SetMessageText and OnEvent use this pointer, so it must not outlive the bar.
    if (m_pStatusBar == bar)
        m_pStatusBar = nullptr;
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    for (CControlBar* bar : m_bars) {
        if (bar->GetBarId() == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show, bool delay)
{
    if (!bar || !bar->IsWindow())
        return;
    if (delay) {
        bar->DelayShow(show);
        m_bLayoutPending = true;
        return;
    }
    // Storing the request and taking it at once replaces an earlier delayed one, which
    // RecalcLayout would otherwise apply later and undo this call.
    bar->DelayShow(show);
    bar->TakePendingShow();
    // isVisibleTo tells whether the bar would show inside the frame, so the test also holds while
    // the frame itself is hidden.
    if (bar->GetWidget()->isVisibleTo(GetWidget()) != show)
        bar->GetWidget()->setVisible(show);
}

void CFrameWnd::RecalcLayout()
{
    // Cleared first, so a delayed request made while bars are being shown or hidden waits for the
    // next idle pass instead of being lost.
    m_bLayoutPending = false;
    for (CControlBar* bar : m_bars) {
        // An empty optional means no request, which differs from a request to hide.
        if (const auto show = bar->TakePendingShow(); show && bar->IsWindow()) {
            if (bar->GetWidget()->isVisibleTo(GetWidget()) != *show)
                bar->GetWidget()->setVisible(*show);
        }
    }
}

void CFrameWnd::SaveBarState(const QString& profileName) const
{
    if (QMainWindow* window = GetMainWindow(); window && AfxGetApp()) {
        // The docking state of all bars goes under one section, "Bars-Summary" for the profile
        // name "Bars"; each bar then saves its own part.
        AfxGetApp()->WriteProfileBinary(profileName + QStringLiteral("-Summary"), QStringLiteral("State"), window->saveState());
        for (const CControlBar* bar : m_bars)
            bar->SaveState(profileName);
    }
}

bool CFrameWnd::LoadBarState(const QString& profileName)
{
    QMainWindow* window = GetMainWindow();
    if (!window || !AfxGetApp())
        return false;
    const QByteArray state = AfxGetApp()->GetProfileBinary(profileName + QStringLiteral("-Summary"), QStringLiteral("State"));
    // The result tells only about the docking state; the bars load their own settings even when it
    // is absent or refused.
    const bool restored = !state.isEmpty() && window->restoreState(state);
    // After the docking state: a bar's own sizes apply to the place the state gave it.
    for (CControlBar* bar : m_bars)
        bar->LoadState(profileName);
    return restored;
}

std::optional<WindowPlacement> CFrameWnd::GetWindowPlacement() const
{
    QWidget* widget = GetWidget();
    if (!widget)
        return std::nullopt;
    WindowPlacement placement;
    // Maximised is tested first, so a window that is both maximised and minimised is stored as
    // maximised.
    placement.showCmd = widget->isMaximized() ? SW_SHOWMAXIMIZED : widget->isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    // The framework's normal rectangle is the window's with its frame, as the window manager
    // places it. A window restored maximised and never shown in its normal size keeps the
    // rectangle it was given: its frame was only guessed when that was set.
    const QRect normal = widget->normalGeometry().isValid() ? widget->normalGeometry() : widget->geometry();
    // While the normal geometry is still what SetWindowPlacement produced, the stored frame goes
    // back unchanged, so saving and restoring over and over cannot make the window creep. A move
    // or resize makes the two differ, and the current frame margins are added instead.
    if (m_restoredFrame.isValid() && normal == m_restoredClient)
        placement.SetNormalRect(m_restoredFrame);
    else
        placement.SetNormalRect(normal.marginsAdded(CScreenFit::FrameOf(widget)));
    return placement;
}

// A stored rectangle (damaged, or from a larger screen) kept on the screen it is shown on, so
// that the window can neither vanish nor outgrow it.
QRect CFrameWnd::FitToScreen(const QRect& stored, const QWidget* widget)
{
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return stored;
    const QRect area = screen->availableGeometry();
    QRect rect = stored.normalized();
    // The inner min lowers the minimum size on a very small screen, because clamp requires its
    // lower bound not to exceed its upper one.
    rect.setWidth(std::clamp(rect.width(), std::min(kMinPlacementSize.width(), area.width()), area.width()));
    rect.setHeight(std::clamp(rect.height(), std::min(kMinPlacementSize.height(), area.height()), area.height()));
    // The size is fitted first, so the rectangle has room to move. QRect's right is left + width -
    // 1, hence the + 1. On an area of 1920 x 1040 at 0,0, a rectangle of 800 x 600 at 1800,900
    // moves to 1120,440, if the minimum size is no larger than that.
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() + 1 - rect.height()));
    return rect;
}

void CFrameWnd::SetWindowPlacement(const WindowPlacement& placement)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    // The frame goes where it was; the window's own area follows once its frame is known.
    m_restoredFrame = FitToScreen(placement.NormalRect(), widget);
    CScreenFit::PlaceFrame(widget, m_restoredFrame);
    // Read after PlaceFrame, since GetWindowPlacement compares against the geometry that it
    // produced.
    m_restoredClient = widget->geometry();
    // The state follows the normal geometry, so leaving it returns to the restored rectangle. A
    // window minimised from maximised opens maximised.
    if (placement.showCmd == SW_SHOWMAXIMIZED || (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED)))
        widget->setWindowState(widget->windowState() | Qt::WindowMaximized);
    else if (placement.showCmd == SW_SHOWMINIMIZED)
        widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
}

void CFrameWnd::SetMessageText(const QString& text)
{
    // An empty text brings back the idle message, as when a status tip is cleared.
    if (m_pStatusBar)
        m_pStatusBar->SetPaneText(0, text.isEmpty() ? LoadString(AFX_IDS_IDLEMESSAGE) : text);
}

bool CFrameWnd::OnCmdMsg(CmdMsg& msg)
{
    // The first receiver that returns true ends the route: active view, then the frame itself,
    // then the application if RoutesToApplication allows it.
    if (m_pActiveView && m_pActiveView->OnCmdMsg(msg))
        return true;
    if (CWnd::OnCmdMsg(msg))
        return true;
    return RoutesToApplication() && AfxGetApp() && AfxGetApp()->OnCmdMsg(msg);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (m_bLayoutPending)
        RecalcLayout();
    CFrameWnd* target = this;
    // The application's commands are updated from the main frame alone; each frame updates its own
    // bars.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->Commands().UpdateAll(target);
    for (CControlBar* bar : m_bars)
        bar->OnUpdateCmdUI(target, true);
}

void CFrameWnd::OnCloseRequest()
{
    // OnClose can destroy this frame, so the close event must have returned before it runs.
    PostMessage(kMsgDeferredClose);
}

LRESULT CFrameWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kMsgDeferredClose) {
        // The frame may be gone after this call, so only a constant is returned.
        OnClose();
        return 0;
    }
    return CWnd::OnMessage(message, wParam, lParam);
}

bool CFrameWnd::OnEvent(QEvent* event)
{
    if (event->type() != QEvent::StatusTip || !m_pStatusBar)
        return false;
    SetMessageText(static_cast<QStatusTipEvent*>(event)->tip());
    // Reporting the tip as handled keeps the main window from showing it a second time.
    return true;
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Every modified document is asked about before any is closed, so a cancel here leaves all
        // of them open.
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments();
        // Cleared before the window goes, so code that runs during destruction finds no main
        // window.
        app->m_pMainWnd = nullptr;
        DestroyWindow();
        QCoreApplication::quit();
        return;
    }
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this))
        return;
    // The document's only frame takes the document with it: OnCloseDocument destroys this frame
    // too, and neither may be used afterwards. Otherwise just the window goes and the document
    // lives on in its other frames.
    if (document && document->GetFrames().size() == 1) {
        document->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // Covers a main frame destroyed by some way other than OnClose, which would leave the
    // application with a dangling pointer.
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}
