#pragma once

#include "platform/gui/FrameWnd.h"
#include "platform/gui/Resources.h"

#include <map>
#include <optional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class CMDIChildWnd;

// The multiple-document main window: a QMainWindow whose client is a QMdiArea. Commands reach the
// active child frame (its view and document first), then this frame, then the application.
class CMDIFrameWnd : public CFrameWnd
{
public:
    CMDIFrameWnd();

    bool LoadFrame(UINT resourceId, CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    bool OnCreateClient(CCreateContext* context) override;

    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd* child);
    std::vector<CMDIChildWnd*> GetChildren() const;
    // Side by side in columns (more than three children: a grid of near-square cells), by our
    // own geometry over the client area; minimised children stay where they are.
    void MDITileVertical();
    // Each window one title bar lower and to the right of the one before, the last one reaching
    // the client's lower right corner.
    void MDICascade();
    QRect GetMdiClientRect() const;
    // Where a new child opens: over the whole client area, or one title bar below and right of
    // the active child while that one stands normal and leaves room for it.
    QRect NewChildRect(const CMDIChildWnd* newChild) const;
    // The menu that lists the open windows: the popup holding a window-arrangement command.
    // Its list ("&1 title", ...) follows a separator after the menu's own items, the active
    // window checked; choosing one activates it.
    void FillWindowMenu(QMenu* menu);
    static bool IsWindowMenu(const QMenu* menu);

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() const override;
    bool OnCmdMsg(CmdMsg& msg) override;
    void OnUpdateFrameTitle(bool addToTitle) override;

    // The menu shown while no child (or a child without a menu of its own) is active.
    void SetDefaultMenu(UINT menuId);
    void ShowMenu(UINT menuId);
    // The toolbars whose images the drop-downs of a menu resource show, in loading order.
    void SetMenuToolBars(UINT menuId, std::vector<UINT> toolBars) { m_menuToolBars[menuId] = std::move(toolBars); }
    UINT GetShownMenu() const { return m_shownMenu; }

protected:
    // Keeps the title given last: Qt writes its own bracketed form over it while a child is
    // maximised.
    bool OnEvent(QEvent* event) override;

private:
    void OnChildActivated(QMdiSubWindow* window);
    int CascadeStep() const;
    void SetFrameTitle(const QString& title);

    QMdiArea* m_mdiArea = nullptr;
    UINT m_defaultMenu = 0;
    std::map<UINT, std::vector<UINT>> m_menuToolBars;
    UINT m_shownMenu = 0;
    HWND m_activeChild = 0;
    QString m_frameTitle;
};

// A child frame inside the main window's QMdiArea.
class CMDIChildWnd : public CFrameWnd
{
public:
    bool LoadFrame(UINT resourceId, CWnd* parent = nullptr, CCreateContext* context = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const;
    QMdiSubWindow* GetSubWindow() const;
    void MDIActivate();
    bool IsMaximized() const;
    void ActivateFrame(int showCommand = -1) override;
    void OnUpdateFrameTitle(bool addToTitle) override;
    // The menu of the main window while this child is active (0: the main window's default).
    void SetSharedMenu(UINT menuId) { m_sharedMenu = menuId; }
    UINT GetSharedMenu() const { return m_sharedMenu; }
    void OnDestroy() override;
    void DestroyWindow() override;

    // Activation by the main window; the base gives the child the focus handling of the frame.
    virtual void OnMDIActivate(bool activate);

protected:
    bool RoutesToApplication() const override { return false; }

private:
    HWND m_mdiFrame = 0;
    UINT m_sharedMenu = 0;
};
