/*
 * Sizes the editor's window and reacts to its activation and to the toolbar's drop-down arrows.
 * Focus and activation both lead to OnEditorFocus, which starts the host's timer and has the view
 * refill the selectors. A drop-down notification goes to OnToolbarDropDown, which picks a menu by
 * button and, for the constellations, by the document's text chart kind.
 */
#include "texts/ScribletFrame.h"

#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ToolBar.h"
#include "texts/ExportIds.h"
#include "texts/ScribletDoc.h"
#include "texts/ScribletHost.h"
#include "texts/ScribletView.h"

#include <QMdiSubWindow>

using namespace textids;

CScribletFrame::CScribletFrame()
{
    MapCommand(ID_TEXT_KIND_MENU, [] {});
    MapNotify(TBN_DROPDOWN, IDW_CHARTBAR, [this](UINT, const void* extra, LRESULT* result) {
        if (const auto* info = static_cast<const NMTOOLBAR*>(extra))
            OnToolbarDropDown(info->iItem);
        *result = 0;
    });
}

CScribletFrame::~CScribletFrame() = default;

bool CScribletFrame::OnCreateClient(CCreateContext* context)
{
    // Set before the base class goes on with the creation; without a main frame or a subwindow the
    // geometry is left alone.
    if (CMDIFrameWnd* main = GetMDIFrame(); main && GetSubWindow())
        GetSubWindow()->setGeometry(QRect(QPoint(0, 0), main->GetMdiClientRect().size()));
    return CMDIChildWnd::OnCreateClient(context);
}

void CScribletFrame::OnSetFocus()
{
    CMDIChildWnd::OnSetFocus();
    OnEditorFocus();
}

void CScribletFrame::OnMDIActivate(bool activate)
{
    CMDIChildWnd::OnMDIActivate(activate);
    // Activation by the main window is the focus change of the editor here.
    if (activate)
        OnEditorFocus();
}

void CScribletFrame::OnEditorFocus()
{
    if (IScribletHost* host = GetScribletHost())
        host->StartEditorTimer();
    // A null active view, or one of another class, fails the cast and the selectors stay as they
    // are.
    if (auto* view = dynamic_cast<CScribletView*>(GetActiveView()))
        view->FillSelectors();
}

UINT CScribletFrame::ConstellationMenu(int k)
{
    if (k == kMidpointKind)
        return IDR_SELECT_MIDPOINT_POPUP;
    if (k >= 5 && k <= 11)
        return IDR_SELECT_TRANSIT_POPUP;
    return IDR_SELECT_NATAL_POPUP;
}

void CScribletFrame::OnToolbarDropDown(UINT buttonId)
{
    auto* view = dynamic_cast<CScribletView*>(GetActiveView());
    CScribletDoc* doc = view ? view->GetScribletDoc() : nullptr;
    IScribletHost* host = GetScribletHost();
    // The document gives the chart kind and the host the button's rectangle, so nothing can be
    // opened without both.
    if (!doc || !host)
        return;
    UINT menuId = 0;
    UINT toolBar = 0;
    if (buttonId == ID_TEXT_KIND_MENU) {
        menuId = IDR_TEXT_KIND_POPUP;
        toolBar = IDB_CHART_KINDS;
    } else if (buttonId == ID_SELECT_TEXT) {
        menuId = ConstellationMenu(doc->GetTextChartKind());
        toolBar = IDB_CONSTELLATIONS;
    } else {
        return;
    }
    // Below the button, one pixel under its lower edge.
    const QRect button = host->GetChartBarButtonRect(buttonId);
    // The menu is a member used again for each drop-down, so an earlier one is released before
    // loading.
    m_menu.DestroyMenu();
    if (!m_menu.LoadMenu(menuId))
        return;
    if (toolBar)
        m_menu.LoadToolbar(toolBar);
    if (CMenu* popup = m_menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN, button.left(), button.bottom() + 1, view);
    m_menu.DestroyMenu();
}
