#pragma once

#include "platform/gui/BackBuffer.h"
#include "platform/gui/ControlBar.h"
#include "platform/gui/Geometry.h"

#include <QPointer>

class QDockWidget;
class QWidget;

// The frame's dock bars: the side a bar sits on.
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 59419;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 59420;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 59421;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 59422;

inline constexpr unsigned CBRS_BORDER_LEFT = 0x0100;
inline constexpr unsigned CBRS_BORDER_TOP = 0x0200;
inline constexpr unsigned CBRS_BORDER_RIGHT = 0x0400;
inline constexpr unsigned CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr unsigned CBRS_BORDER_ANY = 0x0F00;
inline constexpr unsigned CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr unsigned CBRS_HIDE_INPLACE = 0x0008;
inline constexpr unsigned CBRS_FLOAT_MULTI = 0x0040;

// A bar that docks at a side of its frame or floats, with its own thickness when docked. Docked,
// it has a sizing edge on the side facing the frame's client area: a press there starts a
// tracker that follows the mouse along the sizing axis; the release sets the new thickness.
//
// Its window (the dock widget's content) holds the client window, deflated by the borders and
// the edge; the bar's controls are children of the client window.
class CSizingControlBar : public CControlBar
{
public:
    static constexpr int kEdgeWidth = 5;

    CSizingControlBar();
    ~CSizingControlBar() override;

    virtual bool Create(CFrameWnd* parent, CSize size, UINT id, const QString& title, unsigned style);

    CSize GetHorzSize() const { return m_szHorz; }
    CSize GetVertSize() const { return m_szVert; }
    CSize GetFloatSize() const { return m_szFloat; }
    CSize GetMinSize() const { return m_szMin; }
    // The size of the bar's window in a floating frame, never below the minimum; a floating bar
    // takes it at once. The user's resizing of the floating frame is followed.
    void SetFloatSize(CSize size);
    // The least thickness of the bar docked at the left or right: the sizing edge, the frame's
    // separator and a stored size keep to it, and a thinner bar grows to it.
    void SetMinVertThickness(int cx);
    // The horizontal, vertical and floating sizes, under "<profile>-Bar<id>"; a stored size below
    // the minimum comes back raised to it.
    void SaveState(const QString& profileName) const override;
    void LoadState(const QString& profileName) override;
    UINT GetDockBarId() const { return m_nDockBarID; }
    bool IsHorizontal() const { return m_nDockBarID == AFX_IDW_DOCKBAR_TOP || m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM; }
    bool IsDocked() const;
    bool IsTracking() const { return m_bTracking; }
    CRect GetEdgeRect() const { return m_rectEdge; }
    // The client window's place in the bar's window.
    CRect GetClientArea() const { return m_rectClient; }

    QDockWidget* GetDock() const;
    QWidget* GetBarWindow() const { return m_window; }
    CWnd& GetClientWnd() { return *m_client; }

    void ToggleDocking();

    // Mouse on the bar's window, in its coordinates.
    void OnEdgeButtonDown(QPoint point);
    void OnEdgeMouseMove(QPoint point);
    void OnEdgeButtonUp(QPoint point);
    // Another window took the mouse: a running tracker ends without effect.
    void OnCaptureChanged(CWnd* newCapture);

    // After the window was moved or sized: the side it sits on, the client area, the children.
    virtual void OnWindowPosChanged(int cx, int cy);
    // Painting of the client window and its context menu (screen point, or (-1, -1) from the
    // keyboard).
    virtual void OnPaintClient(CDC& dc);
    virtual void OnContextMenu(QPoint screen);

protected:
    void StopTracking(bool accept);
    void DrawTracker();
    void ApplyThickness();
    // Gives a floating frame the floating size (nothing while docked or hidden), once the frame
    // has settled; ApplyFloatSize does it now.
    void RequestFloatSize();
    void ApplyFloatSize();
    CSize BoundedBelow(CSize size) const;

    CSize m_szHorz{200, 200};
    CSize m_szVert{200, 200};
    CSize m_szFloat{200, 200};
    CSize m_szMin{32, 32};
    CRect m_rectEdge;
    CRect m_rectClient;
    CRect m_rectTracker;
    CPoint m_ptStart;
    UINT m_nDockBarID = 0;
    bool m_bTracking = false;
    int m_cxEdge = kEdgeWidth;
    // The floating frame has its size: later sizes are the user's and are followed.
    bool m_bFollowFloat = false;
    bool m_bFloatSizeQueued = false;

private:
    friend class SizingBarWindow;
    void PaintNonClient(CDC& dc, const CRect& window);

    QPointer<QWidget> m_window;
    std::unique_ptr<CWnd> m_client;
    QPointer<QWidget> m_tracker;
    CBackBuffer m_windowBuffer;
    CBackBuffer m_clientBuffer;
};
