#include "texts/Export.h"

#include "model/IChartDocument.h"
#include "model/KVObjects.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/ModalHook.h"
#include "texts/ExportRadix.h"
#include "texts/IExportView.h"

bool CExport::HasWriter(int chartKind)
{
    return chartKind == 0;
}

void CExport::Export()
{
    IChartDocument* document = m_pView->GetExportDocument();
    if (!document)
        return;
    try {
        switch (document->GetObjects()->GetChartKind()) {
        case 0: {
            CExportRadix writer(m_pView);
            writer.Export();
            break;
        }
        default:
            // The writers of the other kinds come with their own chart kinds.
            break;
        }
    } catch (const CDaoException& error) {
        // A text database that cannot be read ends the export; a half-written pane is not kept.
        AfxMessageBox(QStringLiteral("No se pudo leer la base de datos de textos %1: %2.")
                          .arg(document->GetTextDatabasePath(), DaoReasonText(error)),
                      MB_OK | MB_ICONEXCLAMATION);
        document->ToggleChartKind();
    }
}
