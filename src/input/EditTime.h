#pragma once

#include "input/DateTime.h"
#include "platform/gui/Edit.h"
#include "platform/gui/SpinButtonCtrl.h"

// Masked time edit with a spin button: "hh<sep>mm" on a 24-hour clock, "hh<sep>mm AM" on a
// 12-hour one. It keeps a stored moment: its whole days stay as set, its time of day is the
// edited time. The parent hears message 7000 (the control, 0) after every change the edit makes
// itself (a step, Enter, leaving the field).
class CEditTime : public CEdit
{
public:
    CEditTime();
    ~CEditTime() override;

    // After the window exists: spin button 850 at the right edge, font, the current time.
    void Initialize();
    void SetTime(const COleDateTime& moment);
    COleDateTime GetTime() const { return m_value; }
    // Of the text: the hour on the 24-hour clock and the minute.
    int GetHour() const;
    int GetMinute() const;
    int GetField() const { return m_field; }

    static QString FormatTime(const COleDateTime& moment);
    // Typing c at caret pos: text is overwritten in place; returns the new caret.
    static int InsertChar(QString& text, QChar c, int pos);

    void OnChar(UINT ch, UINT repeatCount, UINT flags) override;
    void OnKeyDown(UINT vk, UINT repeatCount, UINT flags) override;
    void OnKeyUp(UINT vk, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnVScroll(UINT sbCode, int pos, CWnd* scrollBar) override;

private:
    void Step(int field, int step);
    void SelectField(int field);
    void ReadText();
    void Notify();

    CSpinButtonCtrl m_spin;
    int m_field = 0;
    COleDateTime m_value;
};
