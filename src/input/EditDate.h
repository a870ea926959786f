#pragma once

#include "input/MaskedSpinEdit.h"

// Masked date edit with a spin button (851): ten characters, two fields of two digits and a
// four-digit year, in the locale's order (day first, else month first; a year-first locale writes
// month, day, year) with its separator. Typing overwrites; arrows and the spin step the active
// field. Initialize shows today's date.
class CEditDate : public CMaskedSpinEdit
{
public:
    CEditDate();

    void SetDate(const COleDateTime& date);
    // The date of the text at 0:00, a year below 1000 as 1000. Without repair, a text that is no
    // date gives an invalid moment. With repair the day is lowered (not below 01) until the date
    // exists; a text still no date shows the last good date again; the result is shown.
    COleDateTime GetDate(bool repair);

    // The date in the mask.
    static QString FormatDate(const COleDateTime& date);
    // Typing c at caret pos: text is overwritten in place; returns the new caret.
    static int InsertChar(QString& text, QChar c, int pos);

    void OnChar(UINT ch, UINT repeatCount, UINT flags) override;
    void OnLButtonDblClk(UINT flags, QPoint point) override;

protected:
    COleDateTime Stepped(int field, int step) override;
    void Show(const COleDateTime& value) override { SetDate(value); }
    void Settle() override;
    void OnOtherKeyUp(UINT vk) override;
    bool OnSpin() override;

private:
    // Cuts a year above the last one the edit takes; true when it did.
    bool ClampYear();

    COleDateTime m_lastGood;
};
