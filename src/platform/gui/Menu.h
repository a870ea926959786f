#pragma once

#include "platform/gui/WinTypes.h"

#include <QMenu>
#include <QPointer>

#include <memory>
#include <vector>

class QMenu;
class CCmdTarget;
class CWnd;

// A menu from a menu resource, made of the shared command actions. Its entries take their
// state from the target's update handlers before it opens.
class CMenu
{
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    bool LoadMenu(UINT id);
    // Gives the items the images of the toolbar's buttons with the same command ids; the later
    // toolbar wins.
    bool LoadToolbar(UINT toolBar);
    void DestroyMenu();
    bool IsLoaded() const { return !m_menu.isNull(); }
    QMenu* GetQMenu() const { return m_menu; }
    int GetMenuItemCount() const;
    // The popup at the position, or null.
    CMenu* GetSubMenu(int position);

    // Shows the menu at the screen point through the modal hook. The chosen command goes to the
    // target (through its route), or with TPM_RETURNCMD is only returned; 0 when nothing was chosen.
    UINT TrackPopupMenu(UINT flags, int x, int y, CWnd* target);

private:
    explicit CMenu(QMenu* borrowed);
    QPointer<QMenu> m_menu;
    bool m_owned = false;
    std::vector<std::unique_ptr<CMenu>> m_subMenus;
};
