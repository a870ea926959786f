/*
 * Keeps a document's path, title, modified flag and view list in step while it is created, opened,
 * saved and closed. A save runs from DoFileSave through DoSave to OnSaveDocument, which hands the
 * file to Serialize and clears the modified flag on success. Views register through AddView and
 * RemoveView, and the frames are worked out from them whenever they are needed. Closing can start
 * from a command or from the loss of the last view; m_bClosing and m_bAutoDelete keep the two from
 * running into each other.
 */
#include "platform/gui/Document.h"

#include "platform/core/ModalHook.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {
// The framework's own prompts; the program's string table has no entries for them.
const QString kSaveChanges = QStringLiteral("¿Desea guardar los cambios de %1?");
const QString kFailedToSave = QStringLiteral("No se pudo guardar el documento %1.");
const QString kFailedToOpen = QStringLiteral("No se pudo abrir el documento %1.");
}  // namespace

CDocument::CDocument()
{
    MapCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { DoSave(QString()); });
    MapCommand(ID_FILE_CLOSE, [this] {
        // OnCloseDocument may delete this document, so nothing in the handler may follow it.
        if (SaveModified())
            OnCloseDocument();
    });
}

CDocument::~CDocument()
{
    // The views are not deleted here; clearing their back pointer keeps one that outlives the
    // document from reaching freed memory.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& path)
{
    QFile file(path);
    // The file is opened before the old contents go, so an unreadable path leaves the document as
    // it was.
    if (!file.open(QIODevice::ReadOnly)) {
        AfxMessageBox(kFailedToOpen.arg(path),
                      MB_ICONEXCLAMATION);
        return false;
    }
    DeleteContents();
    if (!Serialize(file, false)) {
        // Drops whatever a failed read had already put in, so no half-loaded data stays behind.
        DeleteContents();
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path)
{
    QSaveFile file(path);
    // The chain stops at the first failure, so commit, which replaces the target, runs only after
    // Serialize has succeeded.
    const bool saved = file.open(QIODevice::WriteOnly) && Serialize(file, true) && file.commit();
    if (!saved) {
        file.cancelWriting();
        AfxMessageBox(kFailedToSave.arg(path),
                      MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    const bool autoDelete = m_bAutoDelete;
    m_bAutoDelete = false;  // destroying the frames must not delete the document under us
    // GetFrames returns a vector of its own, so the loop stays valid while views leave m_views.
    for (CFrameWnd* frame : GetFrames())
        frame->DestroyWindow();
    DeleteContents();
    if (autoDelete)
        delete this;
    else {
        m_bAutoDelete = autoDelete;
        m_bClosing = false;
    }
}

void CDocument::DeleteContents() {}

bool CDocument::Serialize(QIODevice&, bool)
{
    return false;
}

void CDocument::SetPathName(const QString& path, bool addToRecentList)
{
    m_strPathName = path;
    SetTitle(QFileInfo(path).fileName());
    if (addToRecentList && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(path);
}

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    for (CFrameWnd* frame : GetFrames())
        frame->OnUpdateFrameTitle(true);
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    QString name = m_strTitle;
    if (name.isEmpty() && m_pDocTemplate)
        name = m_pDocTemplate->GetDocString(CDocTemplate::docName);
    const int answer =
        AfxMessageBox(kSaveChanges.arg(name), MB_YESNOCANCEL);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        return DoFileSave();
    // The answer No also returns true: the caller goes on and the changes are given up.
    return true;
}

bool CDocument::CanCloseFrame(CFrameWnd* frame)
{
    const auto frames = GetFrames();
    // Another frame keeps the document open; only the last one asks.
    if (std::any_of(frames.begin(), frames.end(), [frame](CFrameWnd* f) { return f != frame; }))
        return true;
    return SaveModified();
}

bool CDocument::DoSave(const QString& path, bool replace)
{
    QString target = path;
    if (target.isEmpty()) {
        // No path to save under yet: nothing chosen means nothing saved.
        return false;
    }
    if (!OnSaveDocument(target))
        return false;
    // The name changes only after a successful write, so a failed save keeps the old path and
    // title.
    if (replace)
        SetPathName(target);
    return true;
}

bool CDocument::DoFileSave()
{
    return DoSave(m_strPathName);
}

void CDocument::AddView(CView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    // The view leaves the list before the test for the last one. Closing may delete this document,
    // so no member may be touched after it.
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    view->m_pDocument = nullptr;
    // A document whose last view went away goes with it.
    if (m_views.empty() && m_bAutoDelete && !m_bClosing)
        OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* sender, long hint)
{
    // Iterates over a copy, because an OnUpdate that adds or removes a view would invalidate
    // iterators of m_views.
    const auto views = m_views;
    for (CView* view : views) {
        if (view != sender)
            view->OnUpdate(sender, hint);
    }
}

// Frames come in the order of their first view: views in frames A, A and B give A, B. Views
// without a parent frame are skipped.
std::vector<CFrameWnd*> CDocument::GetFrames() const
{
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_views) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}
