#pragma once

#include "platform/gui/WindowPlacement.h"
#include "platform/gui/Wnd.h"

#include <optional>
#include <vector>

class QMainWindow;
class CControlBar;
class CDocument;
class CStatusBar;
class CView;
struct CCreateContext;

// A frame: a QMainWindow with a client (a view or a splitter), control bars and a status bar.
// Commands reach the active view (and its document) first, then the frame, then the
// application (for the main frame).
class CFrameWnd : public CWnd
{
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame window as a child of the parent (or top level) and builds its client.
    virtual bool LoadFrame(UINT resourceId, CWnd* parent = nullptr, CCreateContext* context = nullptr);
    QMainWindow* GetMainWindow() const;

    virtual int OnCreate();
    virtual bool OnCreateClient(CCreateContext* context);
    // Makes a view from the context as the frame's client.
    CView* CreateView(CCreateContext* context, UINT id);

    CView* GetActiveView() const { return m_pActiveView; }
    virtual void SetActiveView(CView* view, bool notify = true);
    virtual CDocument* GetActiveDocument() const;
    // The frame whose view has the focus: the frame itself, or the active MDI child.
    virtual CFrameWnd* GetActiveFrame();
    virtual void ActivateFrame(int showCommand = -1);
    void InitialUpdateFrame(CDocument* document, bool makeVisible);
    virtual void OnUpdateFrameTitle(bool addToTitle);
    void SetTitle(const QString& title) { m_strTitle = title; }
    const QString& GetTitle() const { return m_strTitle; }

    // Control bars. Hiding or showing with delay waits for the next layout pass.
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);
    CControlBar* GetControlBar(UINT id) const;
    const std::vector<CControlBar*>& GetControlBars() const { return m_bars; }
    void ShowControlBar(CControlBar* bar, bool show, bool delay);
    virtual void RecalcLayout();
    // The bars' docking state, kept in the profile as binary value "<profile>-State".
    void SaveBarState(const QString& profileName) const;
    bool LoadBarState(const QString& profileName);

    // The normal rectangle is the window's frame rectangle (title bar and borders included).
    std::optional<WindowPlacement> GetWindowPlacement() const;
    // The stored normal rectangle is first fitted to the screen (FitToScreen); the frame is then
    // placed over it.
    void SetWindowPlacement(const WindowPlacement& placement);
    static QRect FitToScreen(const QRect& stored, const QWidget* widget);
    static constexpr QSize kMinPlacementSize{320, 240};

    void SetMessageText(const QString& text);
    CStatusBar* GetMessageBar() const { return m_pStatusBar; }
    void SetMessageBar(CStatusBar* bar) { m_pStatusBar = bar; }

    bool OnCmdMsg(CmdMsg& msg) override;
    // Updates the frame's commands and bars from their update handlers.
    virtual void OnIdleUpdateCmdUI();
    void OnClose() override;
    void OnDestroy() override;

protected:
    // The window of a close request is still inside its own event: the close runs afterwards.
    void OnCloseRequest() override;
    // True for frames whose commands continue in another frame (MDI children).
    virtual bool RoutesToApplication() const { return true; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Prompts of menus and buttons go to the message pane.
    bool OnEvent(QEvent* event) override;

    CView* m_pActiveView = nullptr;
    QString m_strTitle;
    UINT m_nIDResource = 0;

private:
    std::vector<CControlBar*> m_bars;
    CStatusBar* m_pStatusBar = nullptr;
    bool m_bLayoutPending = false;
    // The frame rectangle the last placement gave, and the window area it was given for then.
    QRect m_restoredFrame;
    QRect m_restoredClient;
};
