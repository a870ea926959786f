/*
 * Ties a window to a document and a frame, and runs the print jobs of that window. Create attaches
 * the widget, remembers the frame and joins the document; OnDestroy undoes this in the order
 * preview, frame, document. OnFilePrint and OnFilePrintPreview share one sequence:
 * OnPreparePrinting sets up the printer, OnBeginPrinting opens the job and OnEndPrinting closes
 * it. Printing does this within one call, while a preview stays open between calls, with
 * m_pPreview as the mark that keeps a second job out.
 */
#include "platform/gui/View.h"

#include "platform/gui/DocTemplate.h"
#include "platform/gui/Document.h"
#include "platform/gui/FrameWnd.h"

#include "platform/core/ModalHook.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemReason.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ModalRuns.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/PrintPreview.h"
#include "platform/gui/WinApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

CView::CView()
{
    m_bAutoDelete = true;
}

CView::~CView()
{
    // Covers a view that still has its document when deleted, for example one that did not pass
    // through OnDestroy.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

QWidget* CView::CreateViewWidget(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background of an opaque widget before painting, so OnDraw has to cover
    // the whole area itself.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    return widget;
}

bool CView::Create(CWnd* parent, UINT id, CCreateContext* context)
{
    QWidget* widget = CreateViewWidget(parent ? parent->GetWidget() : nullptr);
    if (!Attach(widget, id)) {
        delete widget;
        return false;
    }
    // Must follow Attach: GetParentFrame walks the parents only while the window exists, and
    // otherwise falls back on the handle being set here.
    if (CFrameWnd* frame = GetParentFrame())
        m_frameHandle = frame->GetSafeHwnd();
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return true;
}

CFrameWnd* CView::GetParentFrame() const
{
    // Without a window there is no parent chain to walk, so the frame is looked up by the handle
    // kept since Create.
    if (!IsWindow())
        return dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_frameHandle));
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(wnd))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CView*, long)
{
    Invalidate();
}

void CView::OnDraw(QPainter&) {}

void CView::OnActivateView(bool, CView*, CView*) {}

bool CView::OnCmdMsg(CmdMsg& msg)
{
    return CWnd::OnCmdMsg(msg) || (m_pDocument && m_pDocument->OnCmdMsg(msg));
}

void CView::OnPaint()
{
    QPainter painter(GetWidget());
    OnDraw(painter);
}

void CView::OnLButtonDown(UINT flags, QPoint point)
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    CWnd::OnLButtonDown(flags, point);
}

void CView::OnRButtonDown(UINT flags, QPoint point)
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    CWnd::OnRButtonDown(flags, point);
}

void CView::OnDestroy()
{
    // The preview goes first because closing it calls OnEndPrinting, which may still need the
    // document that is left below.
    ClosePrintPreview();
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, false);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

bool CView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

QString CView::GetPrintFileName() const
{
    if (m_pDocument && !m_pDocument->GetPathName().isEmpty()) {
        const QFileInfo file(m_pDocument->GetPathName());
        // Only the last suffix is replaced: "plan.v2.kvd" gives "plan.v2.pdf" in the same folder.
        return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
    }
    const QString title = m_pDocument ? m_pDocument->GetTitle() : QString();
    return QDir::home().filePath((title.isEmpty() ? QStringLiteral("Documento") : title) + QStringLiteral(".pdf"));
}

QString CView::GetPrintTitle() const
{
    return m_pDocument ? m_pDocument->GetTitle() : QString();
}

bool CView::DoPreparePrinting(CPrintInfo* info)
{
    if (!info || !info->m_pPrinter)
        return false;
    QPrinter& printer = *info->m_pPrinter;
    PreparePrinter(printer, AfxGetPrinterSettings(), GetPrintFileName());
    printer.setDocName(GetPrintTitle());
    printer.setCreator(QCoreApplication::applicationName());
    // Previews and direct jobs keep the settings made above and ask the user nothing.
    if (info->m_bPreview || info->m_bDirect)
        return true;
    QPrintDialog dialog(&printer, GetWidget() ? GetWidget()->window() : nullptr);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (RunDialog(dialog, int(ID_FILE_PRINT)) != IDOK)
        return false;
    // The dialog may have chosen another printer or paper, never another resolution or origin.
    printer.setResolution(300);
    printer.setFullPage(true);
    return true;
}

int CView::OnFilePrint(bool direct)
{
    // An open preview is a job already begun on this view; a second one would call OnBeginPrinting
    // again before the first OnEndPrinting.
    if (m_pPreview)
        return -1;
    QPrinter printer(QPrinter::HighResolution);
    CPrintInfo info;
    info.m_bDirect = direct;
    info.m_pPrinter = &printer;
    if (!OnPreparePrinting(&info))
        return -1;
    // Read only after the preparation, since the dialog can change both the output format and the
    // file.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const QString file = printer.outputFileName();
    const auto refuse = [&](const QString& reason) {
        const QString text = toFile ? QStringLiteral("No se pudo escribir el archivo «%1».").arg(file)
                                    : QStringLiteral("No se pudo imprimir en «%1».").arg(printer.printerName());
        AfxMessageBox(reason.isEmpty() ? text : text + u' ' + reason, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    };
    // A PDF is written beside its file under another name and takes the name only when whole,
    // so a failed job leaves an older printout as it was.
    std::optional<QTemporaryFile> partial;
    if (toFile) {
        // Qt replaces the X's with a unique ending, so the partial file lies in the target's
        // folder and the later rename stays within one file system.
        partial.emplace(file + QStringLiteral(".XXXXXX"));
        if (!partial->open()) {
            const QString folder = QFileInfo(file).absolutePath();
            const QString reason = FileErrorReason(*partial);
            return refuse(reason.isEmpty() ? QStringLiteral("No se puede escribir en la carpeta «%1».").arg(folder)
                                           : QStringLiteral("No se puede escribir en la carpeta «%1»: %2.").arg(folder, reason));
        }
        // Closing keeps the file and its name; the printer then writes to it by that name. Until
        // setAutoRemove(false), each way out of this method deletes it.
        partial->close();
        printer.setOutputFileName(partial->fileName());
    }
    int printed = 0;
    bool written = false;
    {
        CPrinterDC dc(printer, true);
        OnBeginPrinting(&dc, &info);
        bool failed = false;
        // The range and the flag are read again before each page, so what OnBeginPrinting or
        // OnPrint changes in them takes effect at once. For pages 2 to 4 the loop prints three
        // pages.
        for (unsigned page = info.GetFromPage(); info.m_bContinuePrinting && page <= info.GetToPage(); ++page) {
            info.m_nCurPage = page;
            if (!dc.StartPage()) {
                failed = true;
                break;
            }
            OnPrint(&dc, &info);
            dc.EndPage();
            ++printed;
        }
        const bool ended = dc.EndDoc();
        written = dc.PagesStarted() > 0;
        // Runs before the failure test so that each OnBeginPrinting gets its OnEndPrinting, on a
        // failed job too.
        OnEndPrinting(&dc, &info);
        if (failed || !ended) {
            // The PDF writer tells no reason for what it could not write: the system's answer
            // to a trial write at the end of the partial file gives it (a full disk, a size limit).
            const int refusal = toFile ? FileGrowthRefusal(partial->fileName()) : 0;
            if (refusal != 0)
                return refuse(CSafeFileWriter::RefusedDataText(SystemErrorReason(refusal)));
            return refuse(toFile && !failed ? CSafeFileWriter::RefusedDataText() : QString());
        }
    }
    // A job without a started page, or one stopped by the view, does not reach the rename: its
    // partial file is deleted and an older printout stays.
    if (toFile && written && info.m_bContinuePrinting) {
        // Temporary files are created for their owner alone, so the mode is set before the file
        // takes its final name.
        SetNewFileMode(partial->fileName());
        if (std::rename(QFile::encodeName(partial->fileName()).constData(), QFile::encodeName(file).constData()) != 0)
            return refuse(SystemErrorReason(errno) + u'.');
        partial->setAutoRemove(false);
        // The user is told where the printout went.
        if (CFrameWnd* frame = AfxGetApp() ? AfxGetApp()->GetMainFrame() : nullptr)
            frame->SetMessageText(QStringLiteral("Impreso en el archivo «%1».").arg(QDir::toNativeSeparators(file)));
    }
    // Three printed pages give 3 and an empty range gives 0, but a job the view stops on its third
    // page gives -1.
    return info.m_bContinuePrinting ? printed : -1;
}

void CView::OnFilePrintPreview()
{
    if (m_pPreview)
        return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = true;
    info->m_pPrinter = printer.get();
    if (!OnPreparePrinting(info.get()))
        return;
    auto dc = std::make_unique<CPrinterDC>(*printer, true);
    OnBeginPrinting(dc.get(), info.get());
    // The view may give up while beginning; the job is still ended, and no window is made.
    if (!info->m_bContinuePrinting) {
        OnEndPrinting(dc.get(), info.get());
        return;
    }
    // The window takes over printer, DC and info together. Moving the pointers leaves the objects
    // in place, so the printer address held by info and the DC's reference stay valid.
    m_pPreview = new CPrintPreviewWnd(this, std::move(printer), std::move(dc), std::move(info),
                                      GetWidget() ? GetWidget()->window() : nullptr);
    m_pPreview->show();
}

void CView::ClosePrintPreview()
{
    CPrintPreviewWnd* preview = m_pPreview;
    if (!preview)
        return;
    // Cleared first, so a nested call made while the preview closes returns at the test above.
    // OnEndPrinting comes before Detach and the deletion because the DC and info it receives come
    // from the preview.
    m_pPreview = nullptr;
    OnEndPrinting(preview->AttribDC(), preview->Info());
    preview->Detach();
    preview->hide();
    // Deletion waits for the event loop, since this call may come from one of the preview's own
    // event handlers.
    preview->deleteLater();
}
