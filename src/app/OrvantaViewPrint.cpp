/*
 * Runs one print job of the chart view at a time. CanPrint gates the menu commands and the
 * preparation, OnBeginPrinting creates the print bridge, OnPrint hands it each page request, and
 * OnEndPrinting destroys it and restores the screen view. The bridge pointer also serves as the
 * mark of a running job, so a second one is refused until it is reset.
 */
#include "app/OrvantaView.h"

#include "app/OrvantaDoc.h"
#include "app/OrvantaPrint.h"
#include "model/KVObjects.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/PrintInfo.h"
#include "print/Print.h"

void COrvantaView::MapPrintCommands()
{
    MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(false); });
    MapCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(true); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    const auto canPrint = [this](CCmdUI* ui) { ui->Enable(CanPrint()); };
    MapUpdate(ID_FILE_PRINT, canPrint);
    MapUpdate(ID_FILE_PRINT_DIRECT, canPrint);
    MapUpdate(ID_FILE_PRINT_PREVIEW, canPrint);
}

QString COrvantaView::GetPrintFileName() const
{
    return m_printFileName.isEmpty() ? CView::GetPrintFileName() : m_printFileName;
}

QString COrvantaView::GetPrintTitle() const
{
    const auto* document = dynamic_cast<const COrvantaDoc*>(GetDocument());
    return document ? document->GetPrintTitle() : CView::GetPrintTitle();
}

bool COrvantaView::CanPrint() const
{
    CKVObjects* model = Model();
    return model && HasPrintLayout(model->GetChartKind()) && !m_pPrint && !IsInPrintPreview();
}

bool COrvantaView::OnPreparePrinting(CPrintInfo* info)
{
    // One job at a time: a preview still open keeps its layout.
    if (!CanPrint())
        return false;
    return DoPreparePrinting(info);
}

void COrvantaView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    SetDoubleBuffer(0);
    COrvantaDoc* doc = GetChartDocument();
    m_pPrint = std::make_unique<COrvantaPrint>();
    if (!doc || !m_pPrint->BeginPrinting(doc, doc->GetObjects()->GetChartKind(), dc, info)) {
        // Without the bridge OnPrint draws nothing and this job no longer blocks the next; the
        // cleared flag ends the framework's page loop.
        m_pPrint.reset();
        info->m_bContinuePrinting = false;
    }
}

void COrvantaView::OnPrint(CDC* dc, CPrintInfo* info)
{
    if (m_pPrint)
        m_pPrint->PrintPage(dc, info);
}

void COrvantaView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_pPrint.reset();
    SetDoubleBuffer(1);
    // The output rectangle goes first, so that fitting and centring no longer work with one left
    // by the pages.
    SetOutputRect(nullptr);
    FitToExtents();
    CenterView();
    Repaint();
}

CPrint* COrvantaView::GetPrintLayout() const
{
    return m_pPrint ? m_pPrint->GetLayout() : nullptr;
}
