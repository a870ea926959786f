#pragma once

#include "platform/gui/Resources.h"
#include "platform/gui/WinTypes.h"

#include <QObject>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QWidget;
class CCmdTarget;

// How menus are made: the custom controls install an owner-drawn menu and its toolbar images;
// without hooks the menus are plain QMenus.
struct MenuHooks
{
    std::function<QMenu*(QWidget* parent)> create;
    // Gives the menu's items the images of a toolbar's buttons; false when the toolbar is missing.
    std::function<bool(QMenu* menu, UINT toolBar)> loadToolBar;
};

// One QAction per command id, shared by menus, toolbars and popups: its text comes from the menu
// resources, its status prompt and tool tip from the command's string-table entry (the part
// before the line break and the part after it), its shortcut from the accelerator table and its
// image from the toolbar strips.
class CCommandActions : public QObject
{
public:
    CCommandActions();
    ~CCommandActions() override;

    QAction* Action(UINT id);
    QAction* Find(UINT id) const;
    const std::map<UINT, QAction*>& All() const { return m_actions; }

    void ApplyMenuTexts(const MenuResource& menu);
    void ApplyAccelerators(const std::map<UINT, QList<QKeySequence>>& table);
    void ApplyToolBarImages(const ToolBarResource& bar);
    // Reads the accelerator table and the named toolbars from the resource root.
    void LoadResources(const std::vector<UINT>& toolBars);

    // Fills a menu from a resource, with the shared actions; submenus are made by NewMenu. The
    // menu keeps its own texts and puts them on the actions whenever it opens.
    void BuildMenu(QMenu* menu, const std::vector<MenuItemResource>& items);
    // Gives a built menu's actions its own texts, each with the shortcut its command really has.
    static void ShowOwnTexts(QMenu* menu);
    void SetMenuHooks(MenuHooks hooks) { m_menuHooks = std::move(hooks); }
    QMenu* NewMenu(QWidget* parent = nullptr) const;
    bool LoadMenuToolBar(QMenu* menu, UINT toolBar) const;

    // The update pass: every action takes the state its update handler gives along the route.
    void UpdateAll(CCmdTarget* route);
    void UpdateMenu(QMenu* menu, CCmdTarget* route);

    // Where a triggered action goes; set by the application.
    void SetTriggerHandler(std::function<void(UINT)> handler) { m_onTrigger = std::move(handler); }
    // Suppresses trigger routing while a popup is tracked for a given target.
    void SetSuspended(bool suspended) { m_suspended = suspended; }

private:
    std::map<UINT, QAction*> m_actions;
    std::function<void(UINT)> m_onTrigger;
    bool m_suspended = false;
    MenuHooks m_menuHooks;
};

// Id of the command an action stands for (0 for none).
UINT ActionCommandId(const QAction* action);
