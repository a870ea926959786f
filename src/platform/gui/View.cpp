#include "platform/gui/View.h"

#include "platform/gui/DocTemplate.h"
#include "platform/gui/Document.h"
#include "platform/gui/FrameWnd.h"

#include <QPainter>
#include <QWidget>

CView::CView()
{
    m_bAutoDelete = true;
}

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

QWidget* CView::CreateViewWidget(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setFocusPolicy(Qt::StrongFocus);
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
    if (CFrameWnd* frame = GetParentFrame())
        m_frameHandle = frame->GetSafeHwnd();
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return true;
}

CFrameWnd* CView::GetParentFrame() const
{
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
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, false);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}
