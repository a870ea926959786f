/*
 * Runs a multiple-document main frame on QMdiArea: child frames are sub-windows of the area, and
 * the menu bar, title and command routing follow the active one. Activation, reported by Qt or
 * forced by MDIActivate, ends in OnChildActivated, which stores the child's handle, tells the old
 * and new child, swaps the menu bar and rebuilds the title. OnCreateClient has to create the area
 * before a child's LoadFrame can succeed. Frame and children refer to each other by window handle
 * and look the object up at each use.
 */
#include "platform/gui/MDIFrameWnd.h"

#include "platform/gui/CommandActions.h"
#include "platform/gui/Document.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/WinApp.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <cmath>
#include <iterator>

namespace {

// Marks the entries that list the open windows, made afresh each time the menu opens.
const char* const kWindowListEntry = "orvWindowListEntry";
// The window menu lists this many windows.
constexpr int kListedWindows = 9;
// A window's entry in the window menu is at most this share of the screen's width: a longer
// title is shortened in its middle, as title bars do.
constexpr int kWindowEntryScreenShare = 3;
// A cascade step is never smaller than this, whatever the style's title bar.
constexpr int kMinCascadeStep = 16;
constexpr int kMinClientWidth = 240;

// Goes from Qt's sub-window to the child frame through the widget inside it. The result is null
// for a null window and for one whose content is not a CMDIChildWnd, so callers test it.
CMDIChildWnd* ChildOf(QMdiSubWindow* window)
{
    return window ? dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(window->widget())) : nullptr;
}

// Refreshes the entries at each opening, with the main window as command target, or the
// application while there is none. It recurses into the submenus that exist now, so the menu must
// be filled before this call.
void UpdateBeforeShow(QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        if (CWinApp* app = AfxGetApp()) {
            CWnd* main = app->m_pMainWnd;
            app->Commands().UpdateMenu(menu, main ? static_cast<CCmdTarget*>(main) : app);
            app->UpdateRecentFileMenu(menu);
        }
    });
    for (QAction* action : menu->actions()) {
        if (action->menu())
            UpdateBeforeShow(action->menu());
    }
}

// Qt's system menu of a child window holds keys of its own (Ctrl+W, Ctrl+F4) that belong to the
// program's accelerators, and English texts: the keys go, the entries speak Spanish.
void MakeSystemMenuOwn(QMdiSubWindow* sub)
{
    QMenu* menu = sub ? sub->systemMenu() : nullptr;
    if (!menu)
        return;
    static const char* const kTexts[] = {"&Restaurar", "&Mover", "&Tamaño", "Mi&nimizar", "Ma&ximizar",
                                         "&Siempre visible", "&Cerrar"};
    // Texts are matched by position with separators left out of the count: a separator after the
    // sixth entry still leaves "&Cerrar", index 6, for the seventh. Entries past the table keep
    // their text but lose their keys too.
    int index = 0;
    for (QAction* action : menu->actions()) {
        action->setShortcuts({});
        if (action->isSeparator())
            continue;
        if (index < int(std::size(kTexts)))
            action->setText(QString::fromUtf8(kTexts[index]));
        ++index;
    }
}

}  // namespace

CMDIFrameWnd::CMDIFrameWnd() = default;

// The base class creates the widget, so it goes first. The actions are added to the frame itself
// because ShowMenu replaces the menu bar, and their shortcuts have to work whichever bar is in
// place.
bool CMDIFrameWnd::LoadFrame(UINT resourceId, CWnd* parent, CCreateContext* context)
{
    if (!CFrameWnd::LoadFrame(resourceId, parent, context))
        return false;
    if (CWinApp* app = AfxGetApp())
        GetWidget()->addActions([&] {
            QList<QAction*> actions;
            for (const auto& [id, action] : app->Commands().All())
                actions.append(action);
            return actions;
        }());
    SetDefaultMenu(resourceId);
    return true;
}

bool CMDIFrameWnd::OnCreateClient(CCreateContext*)
{
    m_mdiArea = new QMdiArea(GetWidget());
    // Stepping from window to window follows recent use instead of the order of creation.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // Bars docked beside the client area, however wide they are made, leave room for a window.
    m_mdiArea->setMinimumWidth(kMinClientWidth);
    GetMainWindow()->setCentralWidget(m_mdiArea);
    QObject::connect(m_mdiArea, &QMdiArea::subWindowActivated, m_mdiArea,
                     [this](QMdiSubWindow* window) { OnChildActivated(window); });
    return true;
}

// Asks Qt first and falls back on the handle stored by OnChildActivated, which covers moments when
// the area reports no current sub-window. Null when neither leads to a child frame.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    if (!m_mdiArea)
        return nullptr;
    if (CMDIChildWnd* child = ChildOf(m_mdiArea->currentSubWindow()))
        return child;
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(m_activeChild));
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child)
{
    if (!m_mdiArea || !child || !child->GetSubWindow())
        return;
    // When Qt reports the change, OnChildActivated has run by the time this returns and the stored
    // handle already matches; the comparison has to come after it, or the child would be activated
    // twice.
    m_mdiArea->setActiveSubWindow(child->GetSubWindow());
    // Without an active application window Qt may not report the change.
    if (m_activeChild != child->GetSafeHwnd())
        OnChildActivated(child->GetSubWindow());
}

// Creation order keeps the numbers in the window menu steady while the activation changes, and
// lets NewChildRect take the last entry as the newest child.
std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildren() const
{
    std::vector<CMDIChildWnd*> children;
    if (!m_mdiArea)
        return children;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (CMDIChildWnd* child = ChildOf(window))
            children.push_back(child);
    }
    return children;
}

QRect CMDIFrameWnd::GetMdiClientRect() const
{
    return m_mdiArea ? m_mdiArea->viewport()->rect() : QRect();
}

namespace {

// Tiling asks for creation order, so windows keep their cells from one call to the next; cascading
// asks for stacking order, which runs from the bottom window to the top one.
std::vector<QMdiSubWindow*> ShownWindows(const QMdiArea& area, QMdiArea::WindowOrder order)
{
    // Hidden and minimised windows keep their places out of an arrangement.
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(order)) {
        if (window->isVisible() && !window->isMinimized())
            windows.push_back(window);
    }
    return windows;
}

} // namespace

void CMDIFrameWnd::MDITileVertical()
{
    if (!m_mdiArea)
        return;
    const std::vector<QMdiSubWindow*> windows = ShownWindows(*m_mdiArea, QMdiArea::CreationOrder);
    const int n = static_cast<int>(windows.size());
    // Also keeps the row calculation below from dividing by zero columns.
    if (n == 0)
        return;
    const QRect area = GetMdiClientRect();
    // Up to three windows stand side by side; more form a near-square grid filled column by
    // column. Five windows give 3 columns and 2 rows: windows 0 and 1, then 2 and 3, then window 4
    // alone at full height.
    const int columns = n <= 3 ? n : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        const int column = i / rows;
        const int row = i % rows;
        // The last column may hold fewer windows: they share its height.
        const int inColumn = std::min(rows, n - column * rows);
        // Both edges are computed from the full width, so neighbours meet exactly and the rounding
        // leaves no gap. A width of 1000 in 3 columns gives edges 0, 333, 666 and 1000.
        const int x0 = area.width() * column / columns;
        const int x1 = area.width() * (column + 1) / columns;
        const int y0 = area.height() * row / inColumn;
        const int y1 = area.height() * (row + 1) / inColumn;
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(x0, y0, x1 - x0, y1 - y0);
    }
}

// Shared by MDICascade and NewChildRect, so new windows line up with cascaded ones. The lower
// bound also keeps the division by the step valid for a style that reports no title bar height.
int CMDIFrameWnd::CascadeStep() const
{
    QStyle* style = m_mdiArea ? m_mdiArea->style() : QApplication::style();
    return std::max(style->pixelMetric(QStyle::PM_TitleBarHeight), kMinCascadeStep);
}

void CMDIFrameWnd::MDICascade()
{
    if (!m_mdiArea)
        return;
    const std::vector<QMdiSubWindow*> windows = ShownWindows(*m_mdiArea, QMdiArea::StackingOrder);
    const int n = static_cast<int>(windows.size());
    if (n == 0)
        return;
    const QRect area = GetMdiClientRect();
    // As many steps as leave each window at least half the client; then the steps start over.
    const int step = CascadeStep();
    // With a client of 1000 by 600 and a step of 30, room is 10. Four windows take 3 steps and
    // measure 910 by 510; twelve take 10 steps and measure 700 by 300, the eleventh at offset 300
    // and the twelfth back at 0.
    const int room = std::max(1, std::min(area.width(), area.height()) / 2 / step);
    const int steps = std::min(n - 1, room);
    const QSize size(std::max(area.width() - steps * step, 1), std::max(area.height() - steps * step, 1));
    for (int i = 0; i < n; ++i) {
        const int offset = (i % (room + 1)) * step;
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(QRect(QPoint(offset, offset), size));
        // Raising from bottom to top keeps the stacking order, so the last window ends on top and
        // is the one activated below.
        windows[i]->raise();
    }
    m_mdiArea->setActiveSubWindow(windows.back());
}

// Places a new window one step down and right of the active one, reaching to the client's lower
// right corner. With a client of 1000 by 600, a step of 30 and the previous window at (30, 30), it
// gets (60, 60) and 940 by 540. Without a normally shown previous window it gets the whole client.
QRect CMDIFrameWnd::NewChildRect(const CMDIChildWnd* newChild) const
{
    const QRect client(QPoint(0, 0), GetMdiClientRect().size());
    CMDIChildWnd* previous = MDIGetActive();
    // The new child may already be the active one; it must not be placed relative to itself, so
    // the newest of the others stands in.
    if (!previous || previous == newChild) {
        previous = nullptr;
        for (CMDIChildWnd* child : GetChildren()) {
            if (child != newChild)
                previous = child;
        }
    }
    QMdiSubWindow* sub = previous ? previous->GetSubWindow() : nullptr;
    if (!sub || sub->isHidden() || sub->isMaximized() || sub->isMinimized())
        return client;
    const int step = CascadeStep();
    QPoint at = sub->geometry().topLeft() + QPoint(step, step);
    // A window off the client (one kept out of sight) or one that would leave less than half
    // the client starts the row over.
    if (at.x() < step || at.y() < step || at.x() > client.width() / 2 || at.y() > client.height() / 2)
        at = QPoint(0, 0);
    return QRect(at, QSize(std::max(client.width() - at.x(), 1), std::max(client.height() - at.y(), 1)));
}

// Recognises the menu by its commands, not its title: one direct entry with an identifier in the
// window range, both ends included, is enough. Submenus are not searched.
bool CMDIFrameWnd::IsWindowMenu(const QMenu* menu)
{
    if (!menu)
        return false;
    for (QAction* action : menu->actions()) {
        const UINT id = ActionCommandId(action);
        if (id >= ID_WINDOW_FIRST && id <= ID_WINDOW_LAST)
            return true;
    }
    return false;
}

void CMDIFrameWnd::FillWindowMenu(QMenu* menu)
{
    if (!menu)
        return;
    // Only marked entries go, so the menu's own commands stay. The loop runs over a copy of the
    // action list, which allows deleting along the way.
    for (QAction* action : menu->actions()) {
        if (action->property(kWindowListEntry).toBool())
            delete action;
    }
    int number = 0;
    CMDIChildWnd* active = MDIGetActive();
    for (CMDIChildWnd* child : GetChildren()) {
        QMdiSubWindow* sub = child->GetSubWindow();
        if (!sub || sub->isHidden() || number == kListedWindows)
            continue;
        // The separator comes with the first listed window, so a menu without windows does not end
        // in a bare line.
        if (number == 0) {
            QAction* separator = menu->addSeparator();
            separator->setProperty(kWindowListEntry, true);
        }
        ++number;
        QString title = sub->windowTitle();
        if (const QScreen* screen = menu->screen())
            title = menu->fontMetrics().elidedText(title, Qt::ElideMiddle,
                                                   screen->availableGeometry().width() / kWindowEntryScreenShare);
        // Doubling makes Qt show the character instead of taking it as a mnemonic: "R&D" becomes
        // "R&&D". It follows the shortening, which could otherwise cut a pair in half.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The title is filled in last, so a "%1" inside it is not taken for a placeholder. The
        // number serves as the mnemonic, which suits the limit of nine.
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(number).arg(title));
        entry->setProperty(kWindowListEntry, true);
        entry->setCheckable(true);
        entry->setChecked(child == active);
        // The handle is looked up when the entry is chosen, so the entry holds no pointer to a
        // child that may be gone by then.
        const HWND handle = child->GetSafeHwnd();
        QObject::connect(entry, &QAction::triggered, entry, [this, handle] {
            if (auto* chosen = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(handle))) {
                if (QMdiSubWindow* window = chosen->GetSubWindow(); window && window->isMinimized())
                    window->showNormal();
                MDIActivate(chosen);
            }
        });
    }
}

// Falls back on the frame itself, so the result is never null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

// The active child gets each command first; the frame's own handling sees only what the child
// leaves unhandled.
bool CMDIFrameWnd::OnCmdMsg(CmdMsg& msg)
{
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(msg))
        return true;
    return CFrameWnd::OnCmdMsg(msg);
}

void CMDIFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    // A maximised child's title goes in brackets after the frame's, once: Qt adds it itself
    // unless the frame's title holds it already. A child title that opens with a bracket of its
    // own is not bracketed again.
    if (CMDIChildWnd* child = MDIGetActive(); addToTitle && child && child->IsMaximized() && !m_strTitle.isEmpty()) {
        // IsMaximized has already established that the sub-window exists. Frame title "App" and
        // child title "Doc" give "App - [Doc]"; an empty child title falls through to the
        // document's title, without brackets.
        const QString childTitle = child->GetSubWindow()->windowTitle();
        if (!childTitle.isEmpty()) {
            const bool bracketed = childTitle.startsWith(QLatin1Char('['));
            SetFrameTitle(m_strTitle + QStringLiteral(" - ") +
                          (bracketed ? childTitle : QLatin1Char('[') + childTitle + QLatin1Char(']')));
            return;
        }
    }
    CDocument* document = GetActiveDocument();
    if (addToTitle && document && !m_strTitle.isEmpty())
        SetFrameTitle(m_strTitle + QStringLiteral(" - ") + document->GetTitle());
    else
        SetFrameTitle(m_strTitle);
}

void CMDIFrameWnd::SetFrameTitle(const QString& title)
{
    // Stored before the window text is set: the change raises a title event, and OnEvent would put
    // the old title back if it still found that one here.
    m_frameTitle = title;
    SetWindowText(title);
}

// Setting the title here raises the same event again; the comparison ends that round, because the
// titles then agree.
bool CMDIFrameWnd::OnEvent(QEvent* event)
{
    // Qt's maximised child appends "- [child title]" to the frame's title whenever it changes;
    // the frame's own form, which shows the child's title once, is put back.
    if (event->type() == QEvent::WindowTitleChange && !m_frameTitle.isEmpty() && GetWidget() &&
        GetWidget()->windowTitle() != m_frameTitle)
        GetWidget()->setWindowTitle(m_frameTitle);
    return CFrameWnd::OnEvent(event);
}

// While a child is active its menu stays; the default one then appears when OnChildActivated finds
// no child or one without a menu of its own.
void CMDIFrameWnd::SetDefaultMenu(UINT menuId)
{
    m_defaultMenu = menuId;
    if (!MDIGetActive())
        ShowMenu(menuId);
}

void CMDIFrameWnd::ShowMenu(UINT menuId)
{
    QMainWindow* window = GetMainWindow();
    CWinApp* app = AfxGetApp();
    // Switching between children that share a menu keeps the bar instead of rebuilding it.
    if (!window || !app || menuId == m_shownMenu)
        return;
    m_shownMenu = menuId;
    auto* bar = new QMenuBar(window);
    if (const auto menu = Resources::LoadMenu(menuId)) {
        for (const MenuItemResource& item : menu->items) {
            if (item.popup) {
                QMenu* popup = app->Commands().NewMenu(bar);
                popup->setTitle(item.text);
                bar->addMenu(popup);
                app->Commands().BuildMenu(popup, item.items);
                if (const auto it = m_menuToolBars.find(menuId); it != m_menuToolBars.end()) {
                    for (UINT toolBar : it->second)
                        app->Commands().LoadMenuToolBar(popup, toolBar);
                }
                // Follows BuildMenu so that submenus are reached. It also connects before
                // FillWindowMenu, and Qt calls slots in that order, so the command update runs
                // before the fresh window entries are added.
                UpdateBeforeShow(popup);
                if (IsWindowMenu(popup))
                    QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] { FillWindowMenu(popup); });
            } else if (item.id) {
                bar->addAction(app->Commands().Action(item.id));
            }
        }
    }
    window->setMenuBar(bar);  // deletes the previous bar
}

// Can arrive twice for one change, from Qt's signal and from MDIActivate, so a repeat for the same
// child ends early. A null window means no child is active: the previous one is told, and the
// default menu and plain title return.
void CMDIFrameWnd::OnChildActivated(QMdiSubWindow* window)
{
    CMDIChildWnd* child = ChildOf(window);
    CMDIChildWnd* previous = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(m_activeChild));
    if (child == previous && child)
        return;
    // Set before the children are notified, so code they run that asks for the active child does
    // not fall back on the old one.
    m_activeChild = child ? child->GetSafeHwnd() : 0;
    if (previous)
        previous->OnMDIActivate(false);
    if (child)
        child->OnMDIActivate(true);
    ShowMenu(child && child->GetSharedMenu() ? child->GetSharedMenu() : m_defaultMenu);
    OnUpdateFrameTitle(true);
}

// Needs an MDI frame, the parent or else the main window, whose client area already exists. The
// window enters its sub-window before Attach and OnCreate, so GetSubWindow already works in the
// creation handlers.
bool CMDIChildWnd::LoadFrame(UINT resourceId, CWnd* parent, CCreateContext* context)
{
    auto* mdiFrame = dynamic_cast<CMDIFrameWnd*>(parent ? parent : AfxGetMainWnd());
    if (!mdiFrame || !mdiFrame->GetMdiArea())
        return false;
    m_mdiFrame = mdiFrame->GetSafeHwnd();
    m_nIDResource = resourceId;
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QMdiSubWindow* sub = mdiFrame->GetMdiArea()->addSubWindow(window);
    // QMdiArea sets this attribute on sub-windows it creates. With it cleared, closing does not
    // delete the widgets; DestroyWindow does.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    MakeSystemMenuOwn(sub);
    // After Qt's own title change on maximising and restoring.
    QObject::connect(
        sub, &QMdiSubWindow::windowStateChanged, sub,
        [this] {
            if (CMDIFrameWnd* frame = GetMDIFrame(); frame && frame->MDIGetActive() == this)
                frame->OnUpdateFrameTitle(true);
        },
        Qt::QueuedConnection);
    if (!Attach(window, resourceId)) {
        delete sub;
        return false;
    }
    // Kept only if a menu exists under this identifier; otherwise the frame shows its default menu
    // for this child.
    if (Resources::LoadMenu(resourceId))
        m_sharedMenu = resourceId;
    if (OnCreate() == -1 || !OnCreateClient(context)) {
        DestroyWindow();
        return false;
    }
    return true;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(m_mdiFrame));
}

// Relies on the child's window being the direct content of its sub-window; null before the widget
// is attached or when its parent is something else.
QMdiSubWindow* CMDIChildWnd::GetSubWindow() const
{
    return GetWidget() ? qobject_cast<QMdiSubWindow*>(GetWidget()->parentWidget()) : nullptr;
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->MDIActivate(this);
}

bool CMDIChildWnd::IsMaximized() const
{
    QMdiSubWindow* sub = GetSubWindow();
    return sub && sub->isMaximized();
}

void CMDIChildWnd::ActivateFrame(int showCommand)
{
    QMdiSubWindow* sub = GetSubWindow();
    if (!sub)
        return;
    // The inner window has a hidden state of its own, and showing the sub-window does not undo an
    // explicit hide of it.
    if (GetWidget()->isHidden())
        GetWidget()->show();
    if (showCommand == SW_SHOWMAXIMIZED)
        sub->showMaximized();
    else if (showCommand == SW_SHOWMINIMIZED)
        sub->showMinimized();
    else if (sub->isHidden() || showCommand == SW_SHOWNORMAL || showCommand == SW_RESTORE)
        sub->show();
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(bool addToTitle)
{
    // The child's own title is set first because the main frame may copy it from the sub-window.
    // An inactive child leaves the main title alone.
    CFrameWnd::OnUpdateFrameTitle(addToTitle);
    if (CMDIFrameWnd* frame = GetMDIFrame(); frame && frame->MDIGetActive() == this)
        frame->OnUpdateFrameTitle(true);
}

void CMDIChildWnd::DestroyWindow()
{
    QMdiSubWindow* sub = GetSubWindow();
    if (sub)
        delete sub;  // takes the frame's window with it
    else
        CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
}

// Becoming the active child counts as gaining the focus; losing that place needs no action here.
void CMDIChildWnd::OnMDIActivate(bool activate)
{
    if (activate)
        OnSetFocus();
}
