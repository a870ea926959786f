#pragma once

#include "platform/gui/Wnd.h"

#include <QPointer>

class QLineEdit;

// A spin button with its buddy edit, for the zone-correction dialog only: it sits at the right
// edge of the edit (which narrows by its width), reads its position from the edit's integer text,
// steps within its range without wrapping (arrow buttons, or Up and Down in the edit) and writes
// each new position into the edit as "%d".
class CZoneSpin : public CWnd
{
public:
    ~CZoneSpin() override;

    bool Create(CWnd* parent, UINT id, const QRect& rect, QLineEdit* buddy);
    QLineEdit* GetBuddy() const { return m_buddy; }

    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;
    // Clamped into the range; written into the edit.
    int SetPos32(int pos);
    // The edit's number; error set (and the last position returned) when the text is no integer
    // within the range.
    int GetPos32(bool* error = nullptr) const;
    // One step up (+1) or down (-1) from the edit's number, stopping at the ends of the range.
    void Step(int delta);

private:
    bool FilterBuddyKey(int key);

    QPointer<QLineEdit> m_buddy;
    QObject* m_keyFilter = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
};
