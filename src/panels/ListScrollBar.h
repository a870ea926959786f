#pragma once

#include <QPointer>

class CListBox;
class QScrollBar;

// The vertical scroll bar of an owner-drawn list whose rows may not all fit: shown at the
// list's right edge only while they overflow, moving the list's top row and following it.
class CListScrollBar
{
public:
    // After the list's window exists.
    void Attach(CListBox* list);
    // Range, position and place after the rows or the size changed; the width the bar takes
    // from the rows, 0 while it is hidden.
    int Sync();
    int Width() const;

private:
    CListBox* m_pList = nullptr;
    QPointer<QScrollBar> m_pBar;
    bool m_bSyncing = false;
};
