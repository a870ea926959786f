#pragma once

#include <QPointer>

class CListBox;
class QObject;
class QScrollBar;

// The vertical scroll bar of an owner-drawn list whose rows may not all fit: shown at the
// list's right edge only while they overflow, moving the list's top row and following it.
// Every resize, show and paint of the list syncs it, so it follows keys, the wheel, a new
// selection or new rows by itself before they are seen.
class CListScrollBar
{
public:
    CListScrollBar() = default;
    CListScrollBar(const CListScrollBar&) = delete;
    CListScrollBar& operator=(const CListScrollBar&) = delete;
    ~CListScrollBar();

    // After the list's window exists.
    void Attach(CListBox* list);
    // Range, position and place after the rows or the size changed; the width the bar takes
    // from the rows, 0 while it is hidden.
    int Sync();
    int Width() const;
    QScrollBar* Bar() const;

private:
    CListBox* m_pList = nullptr;
    QPointer<QScrollBar> m_pBar;
    QPointer<QObject> m_pFollower;
    bool m_bSyncing = false;
};
