/*
 * Builds a document and its frame from stored factories and lists the documents it made. Opening
 * runs in a fixed order: document, frame (whose context carries the document and the view
 * factory), content, then the frame's initial update. The list holds raw pointers, and documents
 * still in it are deleted with the template.
 */
#include "platform/gui/DocTemplate.h"

#include "platform/gui/Document.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"

#include <algorithm>

CDocTemplate::CDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument,
                           std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView,
                           const QString& docStrings)
    : m_nIDResource(resourceId),
      m_docStrings(docStrings.split(QLatin1Char('\n'))),
      m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView))
{
}

CDocTemplate::~CDocTemplate()
{
    // Iterates over a copy, so the loop stays valid if deleting a document changes m_documents.
    const auto documents = m_documents;
    for (CDocument* document : documents) {
        document->m_pDocTemplate = nullptr;
        delete document;
    }
}

QString CDocTemplate::GetDocString(DocStringIndex index) const
{
    // A docStrings text with fewer parts than the enum is allowed; the absent ones read as empty.
    return index < m_docStrings.size() ? m_docStrings[index] : QString();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* document = m_newDocument ? m_newDocument() : nullptr;
    if (document)
        AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document)
{
    CFrameWnd* frame = m_newFrame ? m_newFrame() : nullptr;
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_newView = m_newView;
    CWnd* mainWnd = AfxGetMainWnd();
    if (!frame->LoadFrame(m_nIDResource, mainWnd, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible)
{
    frame->InitialUpdateFrame(document, makeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    CFrameWnd* frame = CreateNewFrame(document);
    if (!frame) {
        delete document;
        return nullptr;
    }
    // Discards the window and the document without a message of its own.
    auto discard = [&] {
        // Cleared before the window is destroyed, because the document is deleted explicitly two
        // steps later.
        document->m_bAutoDelete = false;
        frame->DestroyWindow();
        delete document;
    };
    if (path.isEmpty()) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            discard();
            return nullptr;
        }
        // Counted only after OnNewDocument succeeds, so a failed attempt does not use up a number.
        ++m_nUntitledCount;
    } else {
        if (!document->OnOpenDocument(path)) {
            discard();
            return nullptr;
        }
        document->SetPathName(path);
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CDocTemplate::SetDefaultTitle(CDocument* document)
{
    QString name = GetDocString(fileNewName);
    if (name.isEmpty())
        name = GetDocString(docName);
    // The count starts at 0, so a new-file name of "Doc" gives "Doc1", then "Doc2". Numbers are
    // not reused when documents close.
    document->SetTitle(name + QString::number(m_nUntitledCount + 1));
}

void CDocTemplate::AddDocument(CDocument* document)
{
    document->m_pDocTemplate = this;
    // Adding a listed document again leaves one entry, so loops over the list visit it once.
    if (std::find(m_documents.begin(), m_documents.end(), document) == m_documents.end())
        m_documents.push_back(document);
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), document), m_documents.end());
}

bool CDocTemplate::SaveAllModified()
{
    const auto documents = m_documents;
    // Stops at the first document whose SaveModified returns false, leaving later ones unasked;
    // with no documents the result is true.
    return std::all_of(documents.begin(), documents.end(), [](CDocument* d) { return d->SaveModified(); });
}

void CDocTemplate::CloseAllDocuments()
{
    // The copy lets OnCloseDocument shrink m_documents without disturbing this loop.
    const auto documents = m_documents;
    for (CDocument* document : documents)
        document->OnCloseDocument();
}
