#pragma once

#include "platform/gui/Wnd.h"

#include <optional>

class CFrameWnd;

// Docking sides of a bar, as the framework numbers them.
inline constexpr unsigned CBRS_ALIGN_LEFT = 0x1000;
inline constexpr unsigned CBRS_ALIGN_TOP = 0x2000;
inline constexpr unsigned CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr unsigned CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr unsigned CBRS_ALIGN_ANY = 0xF000;
inline constexpr unsigned CBRS_TOOLTIPS = 0x0010;
inline constexpr unsigned CBRS_FLYBY = 0x0020;
inline constexpr unsigned CBRS_SIZE_FIXED = 0x0002;

// A bar of a frame. Its controls' notifications go to the frame, so that they travel the
// frame's command route; the update pass enables its controls by their ids.
class CControlBar : public CWnd
{
public:
    CControlBar();
    ~CControlBar() override;

    CFrameWnd* GetOwnerFrame() const;
    void SetOwnerFrame(CFrameWnd* frame);
    UINT GetBarId() const { return GetDlgCtrlID(); }

    void SetBarStyle(unsigned style) { m_barStyle = style; }
    unsigned GetBarStyle() const { return m_barStyle; }
    void EnableDocking(unsigned sides) { m_dockSides = sides; }
    unsigned GetDockSides() const { return m_dockSides; }
    bool IsFloating() const;

    // A show or hide asked for with delay waits for the frame's next layout pass.
    void DelayShow(bool show) { m_pendingShow = show; }
    std::optional<bool> TakePendingShow();

    virtual void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler);
    // What a bar keeps beside the frame's docking state (its own sizes), under the profile name
    // of the bar state; the frame saves and loads them with that state.
    virtual void SaveState(const QString& profileName) const { (void)profileName; }
    virtual void LoadState(const QString& profileName) { (void)profileName; }

    bool OnCommand(UINT id, int code) override;
    bool OnNotify(UINT id, int code, const void* extra, LRESULT* result) override;

protected:
    // Controls that the update pass leaves to the bar itself (its own buttons).
    virtual bool IsOwnButton(const QWidget*) const { return false; }

private:
    HWND m_ownerHandle = 0;
    unsigned m_barStyle = 0;
    unsigned m_dockSides = 0;
    std::optional<bool> m_pendingShow;
};

// A sizing bar that docks beside the frame's client and may float, holding one content widget.
class CDockBar : public CControlBar
{
public:
    bool Create(CFrameWnd* parent, UINT id, const QString& title, QWidget* content = nullptr);
    void SetContent(QWidget* content);
    QWidget* GetContent() const;
};

Qt::ToolBarAreas ToolBarAreasOf(unsigned sides);
Qt::DockWidgetAreas DockAreasOf(unsigned sides);
