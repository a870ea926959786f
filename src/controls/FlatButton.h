#pragma once

#include "platform/gui/BackBuffer.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Wnd.h"

#include <QPixmap>

// A small owner-drawn push button showing an icon in a double 3-D frame: raised at rest, sunken
// while pressed, the icon one pixel down and right while the mouse is held over it. Its owner
// gets BN_CLICKED on a completed click.
class CFlatButton : public CWnd
{
public:
    CFlatButton();
    ~CFlatButton() override;

    bool Create(const QString& text, unsigned style, const QRect& rect, CWnd* parent, UINT id);
    void DisableHoverLook() { m_hoverLook = false; }
    // The icon and the button's new size; the position stays.
    void SetIcon(const QPixmap& icon, int width, int height);
    bool IsMouseDown() const { return m_mouseDown; }

    void DrawItem(CDC& dc, const CRect& rect, UINT state);

private:
    friend class FlatButtonWidget;
    COLORREF m_highlight;
    COLORREF m_shadow;
    COLORREF m_darkShadow;
    COLORREF m_face;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    QPixmap m_icon;
    CRect m_itemRect;
    UINT m_itemState = 0;
    bool m_mouseDown = false;
    bool m_hoverLook = true;
    CBackBuffer m_buffer;
};
