#pragma once

#include "platform/gui/Wnd.h"

class QPainter;
class CDocument;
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

protected:
    // The widget the view draws on; a plain widget unless a view needs another.
    virtual QWidget* CreateViewWidget(QWidget* parent);

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
    HWND m_frameHandle = 0;  // the frame found at creation, for when the window is gone
};
