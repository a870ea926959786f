#pragma once

#include "input/MaskedSpinEdit.h"

// Masked time edit with a spin button (850): "hh<sep>mm" on a 24-hour clock, "hh<sep>mm AM" on a
// 12-hour one. It keeps a stored moment: its whole days stay as set, its time of day is the
// edited time. Initialize shows the current time.
class CEditTime : public CMaskedSpinEdit
{
public:
    CEditTime();

    void SetTime(const COleDateTime& moment);
    COleDateTime GetTime() const { return m_value; }
    // Of the text: the hour on the 24-hour clock and the minute.
    int GetHour() const;
    int GetMinute() const;

    static QString FormatTime(const COleDateTime& moment);
    // Typing c at caret pos: text is overwritten in place; returns the new caret.
    static int InsertChar(QString& text, QChar c, int pos);

    void OnChar(UINT ch, UINT repeatCount, UINT flags) override;
    void OnKeyDown(UINT vk, UINT repeatCount, UINT flags) override;

protected:
    COleDateTime Stepped(int field, int step) override;
    void Show(const COleDateTime& value) override { SetTime(value); }
    void Settle() override { SetTime(m_value); }
    void OnOtherKeyUp(UINT vk) override;

private:
    void ReadText();

    COleDateTime m_value;
};
