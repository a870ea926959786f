#include "app/OrvantaView.h"

#include "app/OrvantaDoc.h"
#include "model/KVObjects.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/PrintInfo.h"
#include "print/Print.h"
#include "print/PrintConstants.h"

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

bool COrvantaView::CanPrint() const
{
    CKVObjects* model = Model();
    return model && HasPrintLayout(model->GetChartKind()) && !m_pPrintLayout && !IsInPrintPreview();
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
    m_pPrintLayout = doc ? CreatePrintLayout(doc->GetObjects()->GetChartKind()) : nullptr;
    if (!m_pPrintLayout) {
        info->m_bContinuePrinting = false;
        return;
    }
    m_pPrintLayout->SetDocument(doc);
    info->m_strPageDesc = LoadString(print::IDS_PAGE_DESCRIPTION);
    m_pPrintLayout->BuildPages(info, dc);
}

void COrvantaView::OnPrint(CDC* dc, CPrintInfo* info)
{
    if (!m_pPrintLayout)
        return;
    const int saved = dc->SetMapMode(MM_LOMETRIC);
    m_pPrintLayout->PrintPage(info, dc);
    dc->SetMapMode(saved);
}

void COrvantaView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_pPrintLayout.reset();
    SetDoubleBuffer(1);
    SetOutputRect(nullptr);
    FitToExtents();
    CenterView();
    Repaint();
}
