/*
 * Wraps a QMenu that is either built here from a menu resource and owned, or borrowed as a popup
 * inside another menu. LoadMenu has to succeed before toolbar images, submenus or tracking have
 * something to work on; until then those calls return false, null or 0.
 */
#include "platform/gui/Menu.h"

#include "platform/gui/CommandActions.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ModalRuns.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WinApp.h"
#include "platform/gui/Wnd.h"

#include <QMenu>

CMenu::CMenu() = default;

CMenu::CMenu(QMenu* borrowed) : m_menu(borrowed) {}

CMenu::~CMenu()
{
    DestroyMenu();
}

bool CMenu::LoadMenu(UINT id)
{
    // Emptied before the resource is looked up, so a failed load leaves no menu rather than the
    // former one.
    DestroyMenu();
    CWinApp* app = AfxGetApp();
    const auto resource = Resources::LoadMenu(id);
    if (!app || !resource)
        return false;
    m_menu = app->Commands().NewMenu();
    m_owned = true;
    app->Commands().BuildMenu(m_menu, resource->items);
    return true;
}

bool CMenu::LoadToolbar(UINT toolBar)
{
    CWinApp* app = AfxGetApp();
    return app && m_menu && app->Commands().LoadMenuToolBar(m_menu, toolBar);
}

void CMenu::DestroyMenu()
{
    m_subMenus.clear();
    // A borrowed popup is left to its parent menu. The QPointer reads null if Qt has already
    // deleted an owned menu, and deleting null does nothing.
    if (m_owned)
        delete m_menu.data();
    m_menu = nullptr;
    m_owned = false;
}

int CMenu::GetMenuItemCount() const
{
    return m_menu ? static_cast<int>(m_menu->actions().size()) : 0;
}

CMenu* CMenu::GetSubMenu(int position)
{
    if (!m_menu || position < 0 || position >= GetMenuItemCount())
        return nullptr;
    QMenu* sub = m_menu->actions()[position]->menu();
    if (!sub)
        return nullptr;
    // One wrapper per popup: repeated calls give the same pointer, which this menu owns and which
    // dies in DestroyMenu.
    for (const auto& existing : m_subMenus) {
        if (existing->m_menu == sub)
            return existing.get();
    }
    m_subMenus.push_back(std::unique_ptr<CMenu>(new CMenu(sub)));
    return m_subMenus.back().get();
}

UINT CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* target)
{
    CWinApp* app = AfxGetApp();
    if (!m_menu || !app)
        return 0;
    CCmdTarget* route = target ? static_cast<CCmdTarget*>(target) : app;
    app->Commands().UpdateMenu(m_menu, route);
    // The chosen command goes to this target alone, not along the main window's route.
    app->Commands().SetSuspended(true);
    QAction* chosen = RunPopupMenu(*m_menu, QPoint(x, y));
    app->Commands().SetSuspended(false);
    const UINT id = ActionCommandId(chosen);
    if (id == 0 || (flags & TPM_RETURNCMD))
        return id;
    if (target)
        target->SendCommand(id);
    else
        app->RouteCommand(id);
    return id;
}
