/*
 * Ties a bar to the frame that owns it: commands and notifications from its controls go to that
 * frame, and the update pass brings their enabled state back. A dock bar wraps a QDockWidget,
 * which must be attached before it can take content or be registered with the frame. Two helpers
 * turn side flags into Qt's area sets.
 */
#include "platform/gui/ControlBar.h"

#include "platform/gui/CommandActions.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/WinApp.h"

#include <QDockWidget>
#include <QToolBar>

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    if (CFrameWnd* frame = GetOwnerFrame())
        frame->RemoveControlBar(this);
}

CFrameWnd* CControlBar::GetOwnerFrame() const
{
    // The frame is looked up by handle at each call rather than held by pointer. The result is
    // null when the handle gives no window or one that is not a frame, so callers test it.
    return dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_ownerHandle));
}

void CControlBar::SetOwnerFrame(CFrameWnd* frame)
{
    m_ownerHandle = frame ? frame->GetSafeHwnd() : 0;
}

bool CControlBar::IsFloating() const
{
    if (auto* dock = qobject_cast<QDockWidget*>(GetWidget()))
        return dock->isFloating();
    if (auto* bar = qobject_cast<QToolBar*>(GetWidget()))
        return bar->isFloating();
    return false;
}

std::optional<bool> CControlBar::TakePendingShow()
{
    // Reading clears the request, so it is acted on once; an empty result means none was waiting.
    auto pending = m_pendingShow;
    m_pendingShow.reset();
    return pending;
}

void CControlBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler)
{
    QWidget* bar = GetWidget();
    if (!bar)
        return;
    // Without an application object no id counts as a command, and no button is disabled for want
    // of a handler.
    const CCommandActions* commands = AfxGetApp() ? &AfxGetApp()->Commands() : nullptr;
    // The search is recursive and also reaches controls nested deep in the bar's content.
    for (QWidget* child : bar->findChildren<QWidget*>()) {
        const UINT id = ControlId(child);
        if (id == 0 || IsOwnButton(child))
            continue;
        // A dialog the bar's view opened is a window of its own, with its own buttons.
        if (child->window() != bar->window())
            continue;
        CCmdUI state(id);
        // Only push buttons that stand for a command of the program are disabled for want of a
        // handler; other buttons (a colour picker) keep their own state.
        const bool command = commands && commands->Find(id);
        state.DoUpdate(target, disableIfNoHandler && command && child->inherits("QPushButton"));
        state.ApplyTo(child);
    }
}

// The frame's handling replaces the base class's, which serves only a bar without an owner; the
// two never both run.
bool CControlBar::OnCommand(UINT id, int code)
{
    CFrameWnd* frame = GetOwnerFrame();
    return frame ? frame->OnCommand(id, code) : CWnd::OnCommand(id, code);
}

bool CControlBar::OnNotify(UINT id, int code, const void* extra, LRESULT* result)
{
    CFrameWnd* frame = GetOwnerFrame();
    return frame ? frame->OnNotify(id, code, extra, result) : CWnd::OnNotify(id, code, extra, result);
}

bool CDockBar::Create(CFrameWnd* parent, UINT id, const QString& title, QWidget* content)
{
    auto* dock = new QDockWidget(title, parent ? parent->GetWidget() : nullptr);
    // Qt's saveState and restoreState match docks by object name, so the name must stay the same
    // between runs: id 300 gives "Bar-300".
    dock->setObjectName(QStringLiteral("Bar-%1").arg(id));
    // If attaching fails, the dock is deleted here and the content, not yet placed in it, stays
    // with the caller.
    if (!Attach(dock, id)) {
        delete dock;
        return false;
    }
    if (content)
        SetContent(content);
    if (parent) {
        // The owner is set first, so GetOwnerFrame can already answer during AddControlBar.
        SetOwnerFrame(parent);
        parent->AddControlBar(this);
    }
    return true;
}

void CDockBar::SetContent(QWidget* content)
{
    // The dock becomes the content's parent and deletes it along with itself.
    if (auto* dock = qobject_cast<QDockWidget*>(GetWidget()))
        dock->setWidget(content);
}

QWidget* CDockBar::GetContent() const
{
    auto* dock = qobject_cast<QDockWidget*>(GetWidget());
    return dock ? dock->widget() : nullptr;
}

// Flags add up: left and top together allow both areas, and no flag gives the empty set, not every
// side.
Qt::ToolBarAreas ToolBarAreasOf(unsigned sides)
{
    Qt::ToolBarAreas areas;
    if (sides & CBRS_ALIGN_LEFT)
        areas |= Qt::LeftToolBarArea;
    if (sides & CBRS_ALIGN_TOP)
        areas |= Qt::TopToolBarArea;
    if (sides & CBRS_ALIGN_RIGHT)
        areas |= Qt::RightToolBarArea;
    if (sides & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomToolBarArea;
    return areas;
}

Qt::DockWidgetAreas DockAreasOf(unsigned sides)
{
    Qt::DockWidgetAreas areas;
    if (sides & CBRS_ALIGN_LEFT)
        areas |= Qt::LeftDockWidgetArea;
    if (sides & CBRS_ALIGN_TOP)
        areas |= Qt::TopDockWidgetArea;
    if (sides & CBRS_ALIGN_RIGHT)
        areas |= Qt::RightDockWidgetArea;
    if (sides & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomDockWidgetArea;
    return areas;
}
