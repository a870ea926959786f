#pragma once

#include "platform/gui/Wnd.h"

#include <memory>

class QPainter;
class CDC;
class CDocument;
class CPrintInfo;
class CPrintPreviewWnd;
class CFrameWnd;
struct CCreateContext;

// A view of a document inside a frame. Commands reach the view first, then its document.
class CView : public CWnd
{
public:
    CView();
    ~CView() override;

    // Creates the view's window as a child of the parent and attaches it to the context's document.
    virtual bool Create(CWnd* parent, UINT id, CCreateContext* context);

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, long hint);
    virtual void OnDraw(QPainter& painter);
    virtual void OnActivateView(bool activate, CView* activated, CView* deactivated);

    bool OnCmdMsg(CmdMsg& msg) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnRButtonDown(UINT flags, QPoint point) override;
    void OnDestroy() override;

    // The framework's print path. Printing (57607, 57608 direct) prepares the job (Qt's print
    // dialog unless direct), begins it on the printer, prints each page and ends it; the preview
    // (57609) prepares and begins the same way and shows the pages in a window of its own until
    // it is closed (0xE300). A view that cannot go on clears m_bContinuePrinting: nothing is
    // then output.
    virtual bool OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // The file offered for the PDF printer: the document's file with ".pdf".
    virtual QString GetPrintFileName() const;
    // The job's name, which a PDF keeps as its title: the document's title.
    virtual QString GetPrintTitle() const;
    bool DoPreparePrinting(CPrintInfo* info);
    // Pages output, or -1 when the job was cancelled or failed.
    int OnFilePrint(bool direct = false);
    void OnFilePrintPreview();
    void ClosePrintPreview();
    CPrintPreviewWnd* GetPrintPreview() const { return m_pPreview; }
    bool IsInPrintPreview() const { return m_pPreview != nullptr; }

protected:
    // The widget the view draws on; a plain widget unless a view needs another.
    virtual QWidget* CreateViewWidget(QWidget* parent);

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
    HWND m_frameHandle = 0;  // the frame found at creation, for when the window is gone
    CPrintPreviewWnd* m_pPreview = nullptr;  // owned through Qt: deleted when it closes
};
