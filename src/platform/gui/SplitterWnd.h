#pragma once

#include "platform/gui/Wnd.h"

#include <QSize>

#include <functional>
#include <memory>
#include <vector>

class QSplitter;
class CView;
struct CCreateContext;

// A static splitter of one row or one column of panes over QSplitter. The lock flag keeps the
// user from dragging its bars.
class CSplitterWnd : public CWnd
{
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    bool CreateStatic(CWnd* parent, int rows, int columns, UINT id = 59648);
    bool CreateView(int row, int column, const std::function<CView*()>& newView, QSize initialSize,
                    CCreateContext* context);
    CWnd* GetPane(int row, int column) const;
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }

    void SetColumnInfo(int column, int ideal, int minimum);
    void GetColumnInfo(int column, int& current, int& minimum) const;
    void SetRowInfo(int row, int ideal, int minimum);
    void GetRowInfo(int row, int& current, int& minimum) const;
    void RecalcLayout();
    void SetActivePane(int row, int column);

    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }

    // Moving the first bar from the keyboard: the arrow keys move it, the mouse drags it along,
    // Enter or a click leaves it there, Escape puts it back. False when there is no bar to move.
    bool DoKeyboardSplit();
    bool IsTracking() const { return m_tracker != nullptr; }

    // Told each time the user has moved a bar, with the mouse or from the keyboard; layouts the
    // program makes (a new window, a tiled or maximised one) are not the user's choice.
    void SetUserMoveSink(std::function<void()> sink) { m_userMoved = std::move(sink); }

private:
    class KeyboardTracker;
    void EndKeyboardSplit(bool keep);

    int Index(int row, int column) const { return m_rows == 1 ? column : row; }
    QSplitter* Splitter() const;

    int m_rows = 0;
    int m_columns = 0;
    bool m_locked = false;
    std::vector<HWND> m_panes;
    std::vector<int> m_ideal;
    std::vector<int> m_minimum;
    std::unique_ptr<KeyboardTracker> m_tracker;
    std::function<void()> m_userMoved;
};
