/*
 * Builds the main toolbar and exchanges its buttons between two sets. Create runs first, as it
 * stores the frame and loads the image strip that the button numbers point into; both sets then
 * pass through Install, which leaves the bar shown or hidden as it was.
 */
#include "app/MainBar.h"

#include "app/ShellIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"

#include <QWidget>

namespace {
constexpr QRgb kMask = qRgb(0xC0, 0xC0, 0xC0);
}

int CMainBar::Create(CFrameWnd* parent)
{
    m_pParentFrame = parent;
    if (!CreateEx(parent, shell::IDW_MAINBAR, CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED))
        return 0;
    if (!SetImageStrip(shell::IDB_MAINBAR, shell::IDB_MAINBAR_HOT, 16, 16, kMask))
        return 0;
    SetWindowText(LoadStringPart(shell::IDS_MAINBAR_TITLE, 0));
    SetButtons();
    return 1;
}

void CMainBar::SetButtons()
{
    // The second number picks a picture from the strip, not a position: separators use up a place
    // but no picture, so the print button has picture 6 at position 8, counted from 0.
    Install({ToolButton::Button(ID_FILE_NEW, 0), ToolButton::Button(ID_FILE_OPEN, 1),
             ToolButton::Button(shell::ID_SAVE, 2), ToolButton::Separator(),
             ToolButton::DropDown(shell::ID_CHART_DESIGNER, 3), ToolButton::Button(shell::ID_SCRIBLET, 4),
             ToolButton::Separator(), ToolButton::Button(shell::ID_PRINT_PREVIEW, 5),
             ToolButton::Button(shell::ID_PRINT, 6), ToolButton::Separator(), ToolButton::Button(ID_APP_ABOUT, 7),
             ToolButton::Button(ID_CONTEXT_HELP, 8)});
}

void CMainBar::SetTextButtons()
{
    Install({ToolButton::Button(ID_FILE_NEW, 0), ToolButton::Button(ID_FILE_OPEN, 1),
             ToolButton::Button(shell::ID_SAVE, 2), ToolButton::Separator(), ToolButton::Button(ID_EDIT_CUT, 9),
             ToolButton::Button(ID_EDIT_COPY, 10), ToolButton::Button(ID_EDIT_PASTE, 11), ToolButton::Separator(),
             ToolButton::Button(ID_FILE_PRINT, 6), ToolButton::Separator(), ToolButton::Button(ID_APP_ABOUT, 7),
             ToolButton::Button(ID_CONTEXT_HELP, 8)});
}

void CMainBar::Install(const std::vector<ToolButton>& buttons)
{
    // Read before the buttons are replaced. isHidden() is used because a bar inside a frame not
    // yet on screen is not visible, though nobody has hidden it.
    const bool visible = GetWidget() && !GetWidget()->isHidden();
    CToolBar::SetButtons(buttons);
    // The frame lays its bars out again when the bar keeps its own visibility.
    if (m_pParentFrame)
        m_pParentFrame->ShowControlBar(this, visible, false);
}
