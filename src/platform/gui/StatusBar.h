#pragma once

#include "platform/gui/ControlBar.h"

#include <QRect>

#include <vector>

class QLabel;

// A status bar of panes: pane 0 (ID_SEPARATOR) holds the messages and stretches, the others are
// indicators as wide as their string-table text.
class CStatusBar : public CControlBar
{
public:
    bool Create(CFrameWnd* parent, UINT id = 59393);
    bool SetIndicators(const std::vector<UINT>& ids);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    void SetPaneText(int index, const QString& text);
    QString GetPaneText(int index) const;
    // In bar coordinates; an indicator without text has no width.
    QRect GetItemRect(int index) const;

private:
    std::vector<UINT> m_ids;
    std::vector<QLabel*> m_panes;
};

// A progress control with the common control's stepping: a step past the upper end starts again
// from the lower end.
class CProgressCtrl : public CWnd
{
public:
    bool Create(CWnd* parent, UINT id, const QRect& rect, bool visible = true);
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
    int SetStep(int step);
    int StepIt();
    int OffsetPos(int delta);

private:
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 10;
    int m_pos = 0;
};
