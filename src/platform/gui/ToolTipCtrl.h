#pragma once

#include "platform/gui/WinTypes.h"

#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class CWnd;
class ToolTipFilter;

// Tool tips as rectangles of a window, each with its text.
class CToolTipCtrl
{
public:
    CToolTipCtrl();
    ~CToolTipCtrl();

    bool Create(CWnd* owner);
    bool IsWindow() const;
    void DestroyWindow();

    bool AddTool(CWnd* owner, const QString& text, const QRect& rect, UINT toolId);
    void DelTool(CWnd* owner, UINT toolId);
    void SetToolRect(CWnd* owner, UINT toolId, const QRect& rect);
    void UpdateTipText(const QString& text, CWnd* owner, UINT toolId);
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    // The text of the last added tool whose rectangle holds the point; empty when none.
    QString TextAt(QPoint point) const;
    // One tool following the mouse: a square of half-width half around point with the text. The
    // first call only creates the window; the text shows from the next.
    void FollowPoint(CWnd* owner, UINT toolId, QPoint point, int half, const QString& text);
    // The owner's one tool over rect with the text: the first call creates the window with it,
    // later calls move it and change its text.
    void ShowTool(CWnd* owner, UINT toolId, const QRect& rect, const QString& text);

private:
    struct Tool
    {
        UINT id;
        QRect rect;
        QString text;
    };
    Tool* Find(UINT toolId);
    std::unique_ptr<ToolTipFilter> m_filter;
    std::vector<Tool> m_tools;
};
