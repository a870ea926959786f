// The settings command of the chart window and the orbs and aspects window it opens.
#include "app/OrvantaDoc.h"

#include "app/CheckAspect.h"
#include "app/CommandIds.h"
#include "app/IChartView.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "platform/CmdTarget.h"

void COrvantaDoc::MapConfigureHandlers()
{
    MapCommand(ID_ORBS_ASPECTS, [this] { OnConfigure(); });
    MapUpdate(ID_ORBS_ASPECTS, [this](CCmdUI* ui) {
        const IChartView* view = GetChartView();
        ui->Enable(!(view && view->IsTextPanelOpen()));
    });
}

void COrvantaDoc::OnConfigure()
{
    switch (m_pObjects->GetChartKind()) {
    // The forecast settings, the preferences and the vocational options have windows of their
    // own that this command does not open yet.
    case 7: case 8: case 9: case 12: case 14: return;
    default: OnOrbsAndAspects();
    }
}

void COrvantaDoc::OnOrbsAndAspects()
{
    const int kind = m_pObjects->GetChartKind();
    if (kind == 12)
        return;
    CCheckAspect window(m_pObjects.get(), CCheckAspect::PageOfKind(kind));
    if (window.Run() != 1)
        return;
    if (CKVCalc* calc = m_pObjects->GetCalc()) {
        if (CKVAspects* aspects = calc->GetAspects()) {
            // The matrix holds 0 for a shown pair, the stored settings 1.
            for (int i = 0; i < kBodyCount; ++i)
                for (int j = 0; j < kBodyCount; ++j)
                    g_AspectSettings[std::size_t(i * kBodyCount + j)] = aspects->GetAt(i, j)->IsPairHidden() ? 0 : 1;
            CIO().SaveChartDisplaySettings();
            aspects->ApplyTypeSwitches();
        }
    }
    Recalculate();
    Repaint();
    RefreshData();
}
