/*
 * Chooses the export writer from the document's chart kind and runs it on the view. A writer is
 * built, run and destroyed within one Run call, so nothing of it is left when Export returns. A
 * database exception from a writer is caught here, reported, and followed by ToggleChartKind on
 * the document.
 */
#include "texts/Export.h"

#include "model/IChartDocument.h"
#include "model/KVObjects.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/ModalHook.h"
#include "texts/ExportBeruf.h"
#include "texts/ExportHalbsumme.h"
#include "texts/ExportPrognose.h"
#include "texts/ExportRadix.h"
#include "texts/ExportSynastrie.h"
#include "texts/ExportTransit.h"
#include "texts/IExportView.h"

namespace {

// Fits a class that can be built from the view and has an Export method; the writer is destroyed
// before a thrown exception reaches the catch below.
template <class Writer>
void Run(IExportView* view)
{
    Writer writer(view);
    writer.Export();
}

}  // namespace

bool CExport::HasWriter(int chartKind)
{
    // Must stay in step with the switch in Export, where a kind outside 0 to 14 falls to the
    // default and writes nothing, without a message.
    return chartKind >= 0 && chartKind <= 14;
}

void CExport::Export()
{
    IChartDocument* document = m_pView->GetExportDocument();
    if (!document)
        return;
    try {
        switch (document->GetObjects()->GetChartKind()) {
        case 0: Run<CExportRadix>(m_pView); break;
        case 1: Run<CExportSolar>(m_pView); break;
        case 2: Run<CExportLunar>(m_pView); break;
        case 3: Run<CExportKombin>(m_pView); break;
        case 4: Run<CExportKomposit>(m_pView); break;
        case 5: Run<CExportSynastrie>(m_pView); break;
        case 6: Run<CExportTransit>(m_pView); break;
        case 7:
        case 8:
        case 9: Run<CExportPrognose>(m_pView); break;
        case 10: Run<CExportSecondar>(m_pView); break;
        case 11: Run<CExportPremier>(m_pView); break;
        case 12: Run<CExportHalbsumme>(m_pView); break;
        case 13: Run<CExportFortuna>(m_pView); break;
        case 14: Run<CExportBeruf>(m_pView); break;
        default: break;
        }
    } catch (const CDaoException& error) {
        // A text database that cannot be read ends the export; a half-written pane is not kept.
        AfxMessageBox(QStringLiteral("No se pudo leer la base de datos de textos %1: %2.")
                          .arg(document->GetTextDatabasePath(), DaoReasonText(error)),
                      MB_OK | MB_ICONEXCLAMATION);
        document->ToggleChartKind();
    }
}
