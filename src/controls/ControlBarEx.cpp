/*
 * Gives a docked sizing bar its own caption and carries out the commands of its button and menu.
 * Create builds the bar, then the close button inside its client window, then runs the placement
 * once. After that, size changes move or hide the button, and painting draws two gripper lines
 * and, on a vertical bar, the title. Both work from rectangles computed afresh from the current
 * window size, so they agree without shared layout state. Only the title as last painted and its
 * box are kept. A click on the button comes back through OnCommand, which hides the bar and then
 * informs the frame.
 */
#include "controls/ControlBarEx.h"

#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WindowStyles.h"

#include <QDockWidget>

#include <algorithm>

namespace {

constexpr UINT kCloseBitmap = 115;
constexpr int kCloseImageSize = 13;
constexpr int kCloseTooltipString = 840;  // "Terminar"
constexpr int kCaptionFontHeight = 16;
constexpr int kCaptionFontPitch = 48;
// Space between the title and the gripper lines on each side, and below the lines.
constexpr int kCaptionGap = 6;
constexpr int kCaptionBelowLines = 5;

}  // namespace

CControlBarEx::CControlBarEx()
    : m_highlight(GetSysColor(COLOR_BTNHIGHLIGHT)), m_shadow(GetSysColor(COLOR_BTNSHADOW))
{
}

CControlBarEx::~CControlBarEx() = default;

// The base must succeed first, since the button's parent is the bar's client window. If the button
// fails, the window is destroyed again, so a false return leaves no half-built bar.
bool CControlBarEx::Create(CFrameWnd* parent, CSize size, UINT id, const QString& title, unsigned style)
{
    if (!CSizingControlBar::Create(parent, size, id, title, style))
        return false;
    m_title = title;
    if (!m_closeButton.Create(QString(), WS_CHILD | WS_VISIBLE, QRect(), &GetClientWnd(), IDC_BAR_CLOSE)) {
        DestroyWindow();
        return false;
    }
    m_closeButton.DisableHoverLook();
    // Image 0 of the strip, white transparent.
    const QPixmap icon = Resources::StripImage(Resources::LoadBitmap(kCloseBitmap), 0, kCloseImageSize,
                                               kCloseImageSize, qRgb(255, 255, 255));
    m_closeButton.SetIcon(icon, kCloseImageSize, kCloseImageSize);
    m_closeButton.GetWidget()->setToolTip(LoadStringPart(kCloseTooltipString, 0));
    // OnWindowPosChanged skips the button while it has no widget, so the placement is run here
    // with the present size; until then the button has an empty rectangle.
    if (QWidget* window = GetBarWindow())
        OnWindowPosChanged(window->width(), window->height());
    return true;
}

bool CControlBarEx::IsOwnButton(const QWidget* widget) const
{
    return widget == m_closeButton.GetWidget();
}

void CControlBarEx::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler)
{
    CSizingControlBar::OnUpdateCmdUI(target, disableIfNoHandler);
    // Must follow the base call: the button's command is answered by the bar itself, so whatever
    // that pass decided about it is overruled.
    if (QWidget* close = m_closeButton.GetWidget())
        close->setEnabled(true);
}

int CControlBarEx::WindowWidth() const
{
    return GetBarWindow() ? GetBarWindow()->width() : 0;
}

int CControlBarEx::WindowHeight() const
{
    return GetBarWindow() ? GetBarWindow()->height() : 0;
}

// The first of the two lines, three pixels thick. On a vertical bar 200 wide it spans x 4 to 171,
// leaving the right end to the button; on a horizontal bar it starts at y 35, below the button.
CRect CControlBarEx::GetGripperRect() const
{
    const int w = WindowWidth();
    const int h = WindowHeight();
    if (IsHorizontal())
        return CRect(4, 35, 7, h - 11);
    return CRect(4, 7, w - 29, 10);
}

// For a vertical bar this is not yet the final place: OnWindowPosChanged moves it 14 to the right.
// At width 200 it gives 163 to 175, and the button ends up at 177 to 189, clear of the gripper's
// end at 171.
CRect CControlBarEx::GetCloseButtonRect() const
{
    if (IsHorizontal())
        return CRect(2, 5, 14, 17);
    const int w = WindowWidth();
    return CRect(w - 37, 5, w - 25, 17);
}

bool CControlBarEx::OnCommand(UINT id, int code)
{
    if (id == IDC_BAR_CLOSE && code == BN_CLICKED) {
        OnCloseBar();
        return true;
    }
    // Code 0 is what a menu choice carries, so the toggle is taken from the context menu and not
    // from a control's notification.
    if (id == IDC_BAR_TOGGLE_DOCKING && code == 0) {
        OnToggleDocking();
        return true;
    }
    return CSizingControlBar::OnCommand(id, code);
}

void CControlBarEx::OnCloseBar()
{
    CFrameWnd* frame = GetOwnerFrame();
    if (!frame)
        return;
    // The bar is hidden before the frame gets its command, so the frame's handler already finds it
    // closed. Without an owner frame the bar stays as it is.
    frame->ShowControlBar(this, false, false);
    frame->OnCommand(ID_BAR_CLOSED, 0);
}

void CControlBarEx::OnToggleDocking()
{
    ToggleDocking();
}

void CControlBarEx::OnWindowPosChanged(int cx, int cy)
{
    CSizingControlBar::OnWindowPosChanged(cx, cy);
    QWidget* close = m_closeButton.GetWidget();
    if (!close)
        return;
    if (!IsDocked()) {
        close->hide();
        return;
    }
    CRect rect = GetCloseButtonRect();
    if (!IsHorizontal())
        rect.OffsetRect(14, 0);
    close->setGeometry(rect.ToQRect());
    close->show();
    // The lines and the centred title depend on the width, so the client is repainted whenever the
    // bar is placed.
    if (QWidget* client = GetClientWnd().GetWidget())
        client->update();
}

void CControlBarEx::OnPaintClient(CDC& dc)
{
    // Cleared before the early returns, so a floating or horizontal bar reports no caption instead
    // of the one from an earlier paint.
    m_captionText.clear();
    m_captionRect.SetRectEmpty();
    if (!IsDocked())
        return;
    CRect gripper = GetGripperRect();
    dc.Draw3dRect(gripper, m_highlight, m_shadow);
    if (IsHorizontal())
        gripper.OffsetRect(4, 0);
    else
        gripper.OffsetRect(0, 4);
    dc.Draw3dRect(gripper, m_highlight, m_shadow);
    // A bar docked at the top or bottom has no room for its title beside the upright lines.
    if (IsHorizontal())
        return;

    CFont font;
    font.CreateFont(kCaptionFontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, kCaptionFontPitch, QStringLiteral("Ms Sans Serif"));
    CFont* oldFont = dc.SelectObject(&font);
    // The title stands on the lines, centred and dark on the bar's face, which the lines give way
    // to; a bar too narrow for it shows as much of it as fits, ending in an ellipsis.
    const int room = gripper.Width() - 2 * kCaptionGap;
    if (room > 0) {
        QString text = m_title;
        if (dc.GetTextExtent(text).cx > room) {
            const QString ellipsis(QChar(0x2026));
            // Characters go one at a time until the rest fits together with the ellipsis. The text
            // may run out, leaving the ellipsis alone; the minimum below then keeps the box within
            // the room.
            while (!text.isEmpty() && dc.GetTextExtent(text + ellipsis).cx > room)
                text.chop(1);
            text = text.trimmed() + ellipsis;
        }
        // With a gripper from 4 to 171 and a title 60 wide, the box is 72 wide and starts at 4 +
        // (167 - 72) / 2 = 51. It reaches from the top edge to 5 below the second line, so it
        // covers both lines.
        const int width = std::min(dc.GetTextExtent(text).cx, room) + 2 * kCaptionGap;
        const int left = gripper.left + (gripper.Width() - width) / 2;
        const CRect box(left, 0, left + width, gripper.bottom + kCaptionBelowLines);
        dc.FillSolidRect(box, GetSysColor(COLOR_BTNFACE));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        CRect textRect = box;
        dc.DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        m_captionText = text;
        m_captionRect = box;
    }
    // The old font goes back before the local one is destroyed at the end of the function.
    dc.SelectObject(oldFont);
}

void CControlBarEx::OnContextMenu(QPoint screen)
{
    if (m_nContextMenuId == -1)
        return;
    // A point of (-1, -1) means the menu was asked for by keyboard, so it opens near the client's
    // top left corner.
    if (screen == QPoint(-1, -1))
        screen = GetClientWnd().ClientToScreen(QPoint(5, 5));
    CMenu menu;
    if (!menu.LoadMenu(static_cast<UINT>(m_nContextMenuId)))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        CWnd* owner = GetOwnerFrame();
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x(), screen.y(), owner);
    }
    menu.DestroyMenu();
}
