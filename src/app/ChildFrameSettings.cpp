/*
 * Runs the preferences sheet and brings charts up to date afterwards. The house limit is copied
 * into the sheet before it opens and taken back and saved only on OK.
 */
#include "app/ChildFrame.h"

#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/SettingsSheet.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "panels/IDataView.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/core/Registry.h"

namespace {
constexpr int IDS_SETTINGS_TITLE = 114;
}  // namespace

void CChildFrame::OnSettings(int startPage)
{
    CSettingsSheet sheet(LoadStringPart(IDS_SETTINGS_TITLE, 0), this, startPage);
    sheet.m_Page2.m_nValue = g_HouseLimit;
    if (sheet.DoModal() == IDOK) {
        g_HouseLimit = sheet.m_Page2.m_nValue;
        // A failed save only shows a message; the new limit stays in force in memory.
        if (!CIO().SaveChartDisplaySettings())
            AfxMessageBox(RegistryFailureMessage(QStringLiteral("No se ha podido guardar la configuración.")),
                          MB_OK | MB_ICONEXCLAMATION);
    }
    // Changes that take effect at once (default kind, date picker) stand even after Cancel.
    if (startPage == 0) {
        // The page the sheet was opened on decides the reach: page 0 recalculates every chart, the
        // other only this window's.
        if (COrvantaApp* app = OrvantaApp())
            app->RecalcAllCharts();
        return;
    }
    if (m_pChartDoc) {
        m_pChartDoc->Recalculate();
        if (IDataView* data = m_pChartDoc->GetDataView())
            data->RefreshActivePage(0);
    }
}
