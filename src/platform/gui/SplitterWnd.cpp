#include "platform/gui/SplitterWnd.h"

#include "platform/gui/DocTemplate.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/View.h"

#include <QMainWindow>
#include <QSplitter>

bool CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, UINT id)
{
    // One row or one column: the program's splitters never need a grid.
    if (rows < 1 || columns < 1 || (rows > 1 && columns > 1))
        return false;
    auto* splitter = new QSplitter(rows == 1 ? Qt::Horizontal : Qt::Vertical, parent ? parent->GetWidget() : nullptr);
    splitter->setChildrenCollapsible(false);
    if (!Attach(splitter, id)) {
        delete splitter;
        return false;
    }
    m_rows = rows;
    m_columns = columns;
    const int panes = rows * columns;
    m_panes.assign(panes, 0);
    m_ideal.assign(panes, 0);
    m_minimum.assign(panes, 0);
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent); frame && frame->GetMainWindow())
        frame->GetMainWindow()->setCentralWidget(splitter);
    return true;
}

QSplitter* CSplitterWnd::Splitter() const
{
    return qobject_cast<QSplitter*>(GetWidget());
}

bool CSplitterWnd::CreateView(int row, int column, const std::function<CView*()>& newView, QSize initialSize,
                              CCreateContext* context)
{
    const int index = Index(row, column);
    if (!Splitter() || index < 0 || index >= static_cast<int>(m_panes.size()) || !newView)
        return false;
    CView* view = newView();
    const UINT paneId = GetDlgCtrlID() + static_cast<UINT>(row * 16 + column);
    if (!view || !view->Create(this, paneId, context)) {
        delete view;
        return false;
    }
    Splitter()->insertWidget(index, view->GetWidget());
    m_panes[index] = view->GetSafeHwnd();
    m_ideal[index] = m_rows == 1 ? initialSize.width() : initialSize.height();
    SetLocked(m_locked);
    if (CFrameWnd* frame = view->GetParentFrame(); frame && !frame->GetActiveView())
        frame->SetActiveView(view, false);
    return true;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const
{
    const int index = Index(row, column);
    return index >= 0 && index < static_cast<int>(m_panes.size()) ? CWnd::FromHandle(m_panes[index]) : nullptr;
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    if (m_rows != 1 || column < 0 || column >= m_columns)
        return;
    m_ideal[column] = ideal;
    m_minimum[column] = minimum;
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const
{
    current = minimum = 0;
    if (m_rows != 1 || column < 0 || column >= m_columns || !Splitter())
        return;
    const QList<int> sizes = Splitter()->sizes();
    current = column < sizes.size() ? sizes[column] : 0;
    minimum = m_minimum[column];
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    if (m_columns != 1 || row < 0 || row >= m_rows)
        return;
    m_ideal[row] = ideal;
    m_minimum[row] = minimum;
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    current = minimum = 0;
    if (m_columns != 1 || row < 0 || row >= m_rows || !Splitter())
        return;
    const QList<int> sizes = Splitter()->sizes();
    current = row < sizes.size() ? sizes[row] : 0;
    minimum = m_minimum[row];
}

void CSplitterWnd::RecalcLayout()
{
    QSplitter* splitter = Splitter();
    if (!splitter)
        return;
    const int total = (m_rows == 1 ? splitter->width() : splitter->height()) -
                      splitter->handleWidth() * std::max(splitter->count() - 1, 0);
    QList<int> sizes;
    int used = 0;
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        QWidget* pane = splitter->widget(static_cast<int>(i));
        if (pane) {
            if (m_rows == 1)
                pane->setMinimumWidth(m_minimum[i]);
            else
                pane->setMinimumHeight(m_minimum[i]);
        }
        // The last pane takes what the others leave, as the framework lays panes out.
        const int size = i + 1 == m_panes.size() ? std::max(total - used, m_minimum[i]) : m_ideal[i];
        sizes.append(size);
        used += size;
    }
    splitter->setSizes(sizes);
}

void CSplitterWnd::SetActivePane(int row, int column)
{
    auto* view = dynamic_cast<CView*>(GetPane(row, column));
    if (!view)
        return;
    if (CFrameWnd* frame = view->GetParentFrame())
        frame->SetActiveView(view);
}

void CSplitterWnd::SetLocked(bool locked)
{
    m_locked = locked;
    if (QSplitter* splitter = Splitter()) {
        for (int i = 1; i < splitter->count(); ++i)
            splitter->handle(i)->setEnabled(!locked);
    }
}
