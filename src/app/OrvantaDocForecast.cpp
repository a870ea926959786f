/*
 * Lets the user edit the forecast settings and brings the chart up to date with them. The command
 * is enabled for kinds 7 to 9 while no text panel is open. OnTransitSettings fills the dialog from
 * the model's forecast record, and the dialog works on its own values until OK. Then everything is
 * copied back, committed and followed by a recalculation, in that order.
 */
#include "app/CommandIds.h"
#include "app/IChartView.h"
#include "app/OrvantaDoc.h"
#include "app/WarningPorgnose.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVPrognoseInfo.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/gui/CmdTarget.h"

void COrvantaDoc::MapForecastCommands()
{
    MapCommand(ID_TRANSIT_SETTINGS, [this] { OnTransitSettings(); });
    MapUpdate(ID_TRANSIT_SETTINGS, [this](CCmdUI* ui) { OnUpdateTransitSettings(ui); });
}

void COrvantaDoc::OnUpdateTransitSettings(CCmdUI* cmdUI)
{
    const int kind = m_pObjects->GetChartKind();
    const IChartView* view = GetChartView();
    cmdUI->Enable(kind >= 7 && kind <= 9 && !(view && view->IsTextPanelOpen()));
}

void COrvantaDoc::OnTransitSettings()
{
    CKVPrognoseInfo& settings = m_pObjects->GetInfo()->GetPrognoseInfo();
    CWarningPorgnose dialog;
    dialog.SetStart(settings.GetPeriodStart());
    dialog.SetCurrent(settings.GetBaseDate());
    dialog.SetEnd(settings.GetPeriodEnd());
    dialog.SetMode(settings.GetMode());
    CKVCalc* calc = m_pObjects->GetCalc();
    // Without a calculation the bodies get no name or glyph, but their switches are still filled
    // in, so the copy back after OK does not lose them.
    for (int body = 0; body < kBodyCount; ++body) {
        // Glyph and colour come from the body's own layout, looked up without the chart-2 flag.
        if (const CKVPlanet* planet = calc ? calc->GetPlanet(body) : nullptr) {
            // The mask reduces the index to the body code that the layout is asked with; the
            // dialog gets the full index as its last argument.
            const int index = planet->m_Index & kBodyCodeMask;
            const CKVPlanetLayout* layout = planet->m_Layout;
            dialog.SetBody(body, layout ? layout->GetGlyph(index) : uint8_t(0), planet->GetName(),
                           layout ? COLORREF(layout->GetColour(index)) : COLORREF(0), planet->m_Index);
        }
        for (int mode = 0; mode < CKVPrognoseInfo::kModeRows; ++mode)
            dialog.SetSwitch(mode, body, settings.GetFlag(mode, body));
    }
    if (dialog.DoModal() != IDOK)
        return;
    for (int body = 0; body < kBodyCount; ++body)
        for (int mode = 0; mode < CKVPrognoseInfo::kModeRows; ++mode)
            settings.SetFlag(mode, body, dialog.GetSwitch(mode, body));
    settings.SetMode(dialog.GetMode());
    settings.SetStart(dialog.GetStart());
    settings.SetEnd(dialog.GetEnd());
    settings.SetDate(dialog.GetCurrent());
    // Commit only after every switch, the mode and the three dates are in the record, and before
    // the recalculation that uses them.
    settings.CommitSettings(0);
    Recalculate();
}
