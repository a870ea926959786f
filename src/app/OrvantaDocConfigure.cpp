// The settings command of the chart window (32779): what it opens depends on the chart kind.
#include "app/OrvantaDoc.h"

#include "app/BerufsOptions.h"
#include "app/CheckAspect.h"
#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/IChartView.h"
#include "app/ShellIds.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVBeruf.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/core/Registry.h"

namespace {
constexpr int kMidpointKind = 12;
constexpr int kVocationKind = 14;
}  // namespace

void COrvantaDoc::MapConfigureHandlers()
{
    // One command id serves all kinds; OnConfigure decides at the time of the call which window it
    // means.
    MapCommand(ID_ORBS_ASPECTS, [this] { OnConfigure(); });
    MapUpdate(ID_ORBS_ASPECTS, [this](CCmdUI* ui) { OnUpdateConfigure(ui); });
}

void COrvantaDoc::OnUpdateConfigure(CCmdUI* cmdUI)
{
    const IChartView* view = GetChartView();
    // A missing view leaves the command enabled; only an open text panel greys it.
    cmdUI->Enable(!(view && view->IsTextPanelOpen()));
}

void COrvantaDoc::OnConfigure()
{
    switch (m_pObjects->GetChartKind()) {
    case 7:
    case 8:
    case 9:
        OnTransitSettings();
        break;
    case kMidpointKind:
        // Sent through the shell as a command rather than called directly, so whatever handles the
        // preferences there answers it.
        ChartShell().SendCommand(shell::ID_PREFERENCES);
        break;
    case kVocationKind:
        OnVocationOptions();
        break;
    default:
        OnOrbsAndAspects();
        break;
    }
}

void COrvantaDoc::OnOrbsAndAspects()
{
    const int kind = m_pObjects->GetChartKind();
    // OnConfigure already sends kind 12 elsewhere, so this guard matters for calls that come here
    // directly.
    if (kind == kMidpointKind)
        return;
    CCheckAspect window(m_pObjects.get(), CCheckAspect::PageOfKind(kind));
    // Any result but 1 leaves settings and chart as they are.
    if (window.Run() != 1)
        return;
    if (CKVCalc* calc = m_pObjects->GetCalc()) {
        if (CKVAspects* aspects = calc->GetAspects()) {
            // The matrix holds 0 for a shown pair, the stored settings 1.
            for (int i = 0; i < kBodyCount; ++i)
                for (int j = 0; j < kBodyCount; ++j)
                    g_AspectSettings[std::size_t(i * kBodyCount + j)] = aspects->GetAt(i, j)->IsPairHidden() ? 0 : 1;
            CIO().SaveChartDisplaySettings();
            // Comes after the copy, so what the type switches change in the matrix does not reach
            // the pair settings just stored.
            aspects->ApplyTypeSwitches();
        }
    }
    // Also runs when there was no calculation to copy from, because Recalculate builds the chart
    // anew.
    Recalculate();
    Repaint();
    RefreshData();
}

int COrvantaDoc::OnVocationOptions()
{
    CBerufsOptions dialog(ChartShell().GetMainWindow(), this);
    const int result = dialog.DoModal();
    if (result != IDOK)
        return result;
    // The globals are set before saving. If the save fails, the message appears but the new
    // options still apply to the chart shown below.
    g_SignRulers = dialog.m_SignRulers;
    g_VocationOptions = dialog.m_List.m_Switches;
    if (!CIO().SaveVocationOptions())
        AfxMessageBox(RegistryFailureMessage(QStringLiteral("No se ha podido guardar la configuración.")),
                      MB_OK | MB_ICONEXCLAMATION);
    // Shows the chart again, repaints the view and refills the data view's active page.
    ShowVocation();
    return result;
}
