/*
 * Maps the chart window's print, preview and setup commands and sets when they are enabled. Print
 * and preview share one method that hides the time bar, may ask for options and then hands the
 * framework's own command to the chart view. The handlers look up view and document each time they
 * run, because the constructor maps them before either exists.
 */
#include "app/ChildFrame.h"

#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/OrvantaView.h"
#include "app/ShellIds.h"
#include "model/Globals.h"
#include "model/KVObjects.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/WinApp.h"
#include "print/Print.h"
#include "print/PrintTemplateDlg.h"

namespace {
bool HasPrinter()
{
    // An application object of another class, or none, counts as having no printer.
    const auto* app = dynamic_cast<COrvantaApp*>(AfxGetApp());
    return app && app->HasDefaultPrinter != 0;
}
}  // namespace

void CChildFrame::MapPrintHandlers()
{
    MapCommand(shell::ID_PRINT, [this] { OnPrintCommand(ID_FILE_PRINT); });
    MapCommand(shell::ID_PRINT_PREVIEW, [this] { OnPrintCommand(ID_FILE_PRINT_PREVIEW); });
    // A chart kind without a layout cannot be printed or previewed.
    const auto printable = [this](CCmdUI* ui) {
        COrvantaView* view = GetChartView();
        ui->Enable(HasPrinter() && view && view->CanPrint());
        // The reason is given only for a kind without a layout; a missing printer or view disables
        // the command with an empty reason.
        const bool noLayout = m_pChartDoc && !HasPrintLayout(m_pChartDoc->GetObjects()->GetChartKind());
        ui->SetReason(noLayout ? QStringLiteral("Esta clase de horóscopo no se puede imprimir.") : QString());
    };
    for (UINT id : {shell::ID_PRINT, shell::ID_PRINT_PREVIEW, ID_FILE_PRINT})
        MapUpdate(id, printable);
    MapUpdate(ID_FILE_PRINT_SETUP, [](CCmdUI* ui) { ui->Enable(HasPrinter()); });
    MapCommand(shell::ID_PAGE_SETUP, [this] {
        if (COrvantaView* view = GetChartView())
            SetActiveView(view);
        CPrint::OnPageSetup();
    });
    MapCommand(ID_PREVIEW_CLOSE, [this] {
        if (COrvantaView* view = GetChartView())
            view->ClosePrintPreview();
    });
}

void CChildFrame::OnPrintCommand(UINT viewCommand)
{
    COrvantaView* view = GetChartView();
    if (!view || !m_pChartDoc)
        return;
    // The floating time bar would stand over the preview and change the chart while it prints.
    if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); main && main->m_wndTimeBar.IsWindow())
        main->m_wndTimeBar.ShowWindow(SW_HIDE);
    if (g_ShowPrintSettings) {
        std::unique_ptr<CPrintTemplateDlg> dialog = MakePrintTemplateDlg(m_pChartDoc->GetObjects()->GetChartKind());
        // Cancelling the options drops the whole command, so nothing reaches the view.
        if (dialog->DoModal() != IDOK)
            return;
    }
    view->SendCommand(viewCommand);
}
