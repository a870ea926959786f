/*
 * Shows texts for rectangles of one widget through Qt's tool-tip event. CToolTipCtrl keeps the
 * rectangles and texts; its ToolTipFilter catches the event on the owner widget, asks TextAt for
 * the text under the pointer and shows or hides the tip. Create must succeed before AddTool
 * accepts anything. The remaining calls find a tool by its id and ignore an unknown one.
 */
#include "platform/gui/ToolTipCtrl.h"

#include "platform/gui/Wnd.h"

#include <QHelpEvent>
#include <QToolTip>

class ToolTipFilter : public QObject
{
public:
    ToolTipFilter(CToolTipCtrl* tips, QWidget* owner) : m_tips(tips), m_owner(owner) { owner->installEventFilter(this); }

    // Returning true consumes the event, so the owner's own tool tip does not appear, even where
    // no rectangle matches.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_owner || event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = m_tips->TextAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, m_owner);
        return true;
    }

    QWidget* Owner() const { return m_owner; }

private:
    CToolTipCtrl* m_tips;
    QPointer<QWidget> m_owner;
};

CToolTipCtrl::CToolTipCtrl() = default;
CToolTipCtrl::~CToolTipCtrl() = default;

bool CToolTipCtrl::Create(CWnd* owner)
{
    if (!owner || !owner->GetWidget())
        return false;
    m_filter = std::make_unique<ToolTipFilter>(this, owner->GetWidget());
    return true;
}

bool CToolTipCtrl::IsWindow() const
{
    // The filter holds its owner in a QPointer, so this turns false by itself once the widget is
    // destroyed.
    return m_filter && m_filter->Owner();
}

void CToolTipCtrl::DestroyWindow()
{
    m_filter.reset();
    m_tools.clear();
    QToolTip::hideText();
}

CToolTipCtrl::Tool* CToolTipCtrl::Find(UINT toolId)
{
    for (Tool& tool : m_tools) {
        if (tool.id == toolId)
            return &tool;
    }
    return nullptr;
}

bool CToolTipCtrl::AddTool(CWnd*, const QString& text, const QRect& rect, UINT toolId)
{
    if (!IsWindow())
        return false;
    if (Tool* tool = Find(toolId))
        *tool = {toolId, rect, text};
    else
        m_tools.push_back({toolId, rect, text});
    return true;
}

void CToolTipCtrl::DelTool(CWnd*, UINT toolId)
{
    std::erase_if(m_tools, [toolId](const Tool& t) { return t.id == toolId; });
}

void CToolTipCtrl::SetToolRect(CWnd*, UINT toolId, const QRect& rect)
{
    if (Tool* tool = Find(toolId))
        tool->rect = rect;
}

void CToolTipCtrl::UpdateTipText(const QString& text, CWnd*, UINT toolId)
{
    if (Tool* tool = Find(toolId))
        tool->text = text;
}

QString CToolTipCtrl::TextAt(QPoint point) const
{
    // Searches backwards so that later tools lie on top where rectangles overlap.
    for (auto it = m_tools.rbegin(); it != m_tools.rend(); ++it) {
        if (it->rect.contains(point))
            return it->text;
    }
    return {};
}

void CToolTipCtrl::ShowTool(CWnd* owner, UINT toolId, const QRect& rect, const QString& text)
{
    if (!IsWindow()) {
        Create(owner);
        AddTool(owner, text, rect, toolId);
        return;
    }
    SetToolRect(owner, toolId, rect);
    UpdateTipText(text, owner, toolId);
}

void CToolTipCtrl::FollowPoint(CWnd* owner, UINT toolId, QPoint point, int half, const QString& text)
{
    // Both corners belong to the rectangle: half 3 around (10, 10) covers 7 to 13, seven pixels
    // each way.
    const QRect rect(point - QPoint(half, half), point + QPoint(half, half));
    if (!IsWindow()) {
        Create(owner);
        return;
    }
    // A tool is added only to an empty list, so the caller must keep to one toolId; the two calls
    // below would not find another.
    if (GetToolCount() == 0)
        AddTool(owner, text, rect, toolId);
    SetToolRect(owner, toolId, rect);
    UpdateTipText(text, owner, toolId);
}
