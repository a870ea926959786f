#include "app/OrvantaDoc.h"

#include "app/BerufsOptions.h"
#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/IChartView.h"
#include "app/ShellIds.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVBeruf.h"
#include "model/KVObjects.h"
#include "platform/CmdTarget.h"
#include "platform/FrameworkIds.h"
#include "platform/ModalHook.h"

namespace {
constexpr int kMidpointKind = 12;
constexpr int kVocationKind = 14;
}  // namespace

void COrvantaDoc::MapConfigureHandlers()
{
    MapCommand(ID_ORBS_ASPECTS, [this] { OnConfigure(); });
    MapUpdate(ID_ORBS_ASPECTS, [this](CCmdUI* ui) { OnUpdateConfigure(ui); });
}

void COrvantaDoc::OnUpdateConfigure(CCmdUI* cmdUI)
{
    const IChartView* view = GetChartView();
    const int kind = m_pObjects->GetChartKind();
    // The orb and aspect window and the forecast settings of the other kinds come with their own
    // windows; until then the command offers only what it can open.
    cmdUI->Enable(!(view && view->IsTextPanelOpen()) && (kind == kMidpointKind || kind == kVocationKind));
}

void COrvantaDoc::OnConfigure()
{
    switch (m_pObjects->GetChartKind()) {
    case kVocationKind:
        OnVocationOptions();
        break;
    case kMidpointKind:
        ChartShell().SendCommand(shell::ID_PREFERENCES);
        break;
    default:
        break;
    }
}

int COrvantaDoc::OnVocationOptions()
{
    CBerufsOptions dialog(ChartShell().GetMainWindow(), this);
    const int result = dialog.DoModal();
    if (result != IDOK)
        return result;
    g_SignRulers = dialog.m_SignRulers;
    g_VocationOptions = dialog.m_List.m_Switches;
    if (!CIO().SaveVocationOptions())
        AfxMessageBox(QStringLiteral("No se ha podido guardar la configuración."), MB_OK | MB_ICONEXCLAMATION);
    // Shows the chart again, repaints the view and refills the data view's active page.
    ShowVocation();
    return result;
}
