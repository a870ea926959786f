#pragma once

#include "platform/gui/CmdTarget.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CDocument;
class CFrameWnd;
class CView;

// What a frame needs to build its client: the document and how to make its view.
struct CCreateContext
{
    CDocument* m_pCurrentDoc = nullptr;
    class CDocTemplate* m_pNewDocTemplate = nullptr;
    std::function<CView*()> m_newView;
};

// A document type: the resource id of its menu and strings, and how to make its document,
// frame and view. The document strings are the resource's string-table entry:
// "window title\ndocument name\nnew-file name\nfilter name\nfilter extension\nfile type id\nfile type name".
class CDocTemplate : public CCmdTarget
{
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument, std::function<CFrameWnd*()> newFrame,
                 std::function<CView*()> newView, const QString& docStrings);
    ~CDocTemplate() override;

    UINT GetResourceId() const { return m_nIDResource; }
    QString GetDocString(DocStringIndex index) const;
    void SetContainerInfo(UINT resourceId) { m_nIDContainer = resourceId; }
    UINT GetContainerInfo() const { return m_nIDContainer; }

    // An empty path creates a new document. A document that fails to open or to be created is
    // discarded with its window; the result is then null.
    virtual CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);
    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* document);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible = true);

    void AddDocument(CDocument* document);
    void RemoveDocument(CDocument* document);
    const std::vector<CDocument*>& GetDocuments() const { return m_documents; }
    bool SaveAllModified();
    void CloseAllDocuments();

private:
    void SetDefaultTitle(CDocument* document);

    UINT m_nIDResource;
    UINT m_nIDContainer = 0;
    QStringList m_docStrings;
    std::function<CDocument*()> m_newDocument;
    std::function<CFrameWnd*()> m_newFrame;
    std::function<CView*()> m_newView;
    std::vector<CDocument*> m_documents;
    int m_nUntitledCount = 0;
};
