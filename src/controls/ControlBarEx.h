#pragma once

#include "controls/FlatButton.h"
#include "controls/SizingControlBar.h"

#include <QString>

// Commands of the captioned bar: its close button and the docking toggle; the frame's command
// that fits the active chart window after a bar closed.
inline constexpr UINT IDC_BAR_CLOSE = 1005;
inline constexpr UINT IDC_BAR_TOGGLE_DOCKING = 1006;
inline constexpr UINT ID_BAR_CLOSED = 11117;

// A sizing bar with a caption of its own while docked: two gripper lines, the title and a small
// close button. Closing hides the bar and tells the frame. A context menu resource may be set.
class CControlBarEx : public CSizingControlBar
{
public:
    CControlBarEx();
    ~CControlBarEx() override;

    bool Create(CFrameWnd* parent, CSize size, UINT id, const QString& title, unsigned style) override;

    // Menu resource whose first submenu is the bar's context menu; -1 for none.
    int m_nContextMenuId = -1;

    CRect GetGripperRect() const;
    CRect GetCloseButtonRect() const;
    CFlatButton& GetCloseButton() { return m_closeButton; }
    const QString& GetTitle() const { return m_title; }
    // The title as the last paint showed it (cut to the room there was) and its box.
    const QString& GetCaptionText() const { return m_captionText; }
    CRect GetCaptionRect() const { return m_captionRect; }

    bool OnCommand(UINT id, int code) override;
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;
    void OnWindowPosChanged(int cx, int cy) override;
    void OnPaintClient(CDC& dc) override;
    void OnContextMenu(QPoint screen) override;

    void OnCloseBar();
    void OnToggleDocking();

protected:
    bool IsOwnButton(const QWidget* widget) const override;
    int WindowWidth() const;
    int WindowHeight() const;

private:
    CFlatButton m_closeButton;
    QString m_title;
    QString m_captionText;
    CRect m_captionRect;
    COLORREF m_highlight;
    COLORREF m_shadow;
};
