#pragma once

#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/Menu.h"

// The text editor's child window. It fills the main window's client area, tells the main frame
// to show the editor's bars whenever it gets the focus, and opens the chart toolbar's drop-down
// menus (text chart kinds, constellations) while it is active.
class CScribletFrame : public CMDIChildWnd
{
public:
    CScribletFrame();
    ~CScribletFrame() override;

    bool OnCreateClient(CCreateContext* context) override;
    void OnSetFocus() override;
    void OnMDIActivate(bool activate) override;

    // The drop-down arrow of a button of the chart toolbar (166).
    void OnToolbarDropDown(UINT buttonId);
    // The constellation menu of a text chart kind.
    static UINT ConstellationMenu(int textChartKind);

private:
    void OnEditorFocus();

    CMenu m_menu;
};
