#pragma once

#include "platform/gui/CmdTarget.h"

#include <QString>

#include <vector>

class QIODevice;
class CDocTemplate;
class CFrameWnd;
class CView;

// A document: its data, path, title and views, and the open, save and close life cycle.
class CDocument : public CCmdTarget
{
public:
    CDocument();
    ~CDocument() override;

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    // Writes to a temporary file beside the target and renames it over the old one, so that a
    // failed save keeps the previous file; the failure is reported to the user.
    virtual bool OnSaveDocument(const QString& path);
    // Destroys the document's frames (and so its views), then the document itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    // The document's data to and from a file; the base reads and writes nothing and fails.
    virtual bool Serialize(QIODevice& file, bool storing);

    virtual void SetPathName(const QString& path, bool addToRecentList = true);
    const QString& GetPathName() const { return m_strPathName; }
    virtual void SetTitle(const QString& title);
    const QString& GetTitle() const { return m_strTitle; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    bool IsModified() const { return m_bModified; }

    // Asks whether to save a modified document; false when the user cancels or saving fails.
    virtual bool SaveModified();
    virtual bool CanCloseFrame(CFrameWnd* frame);
    // Saves under the path, or asks for one when it is empty; replace sets the new path name.
    bool DoSave(const QString& path, bool replace = true);
    bool DoFileSave();

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    void UpdateAllViews(CView* sender, long hint = 0);
    // Distinct frames of the document's views.
    std::vector<CFrameWnd*> GetFrames() const;

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

protected:
    bool m_bAutoDelete = true;

private:
    friend class CDocTemplate;
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    bool m_bClosing = false;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
};
