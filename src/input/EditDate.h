#pragma once

#include "input/DateTime.h"
#include "platform/gui/Edit.h"
#include "platform/gui/SpinButtonCtrl.h"

#include <QFont>

// The face of the masked edits.
QFont MaskedEditFont();

// Masked date edit with a spin button: ten characters, two fields of two digits and a four-digit
// year, in the locale's order (day first, else month first; a year-first locale writes month,
// day, year) with its separator. Typing overwrites; arrows and the spin step the active field.
// The parent hears message 7000 (the control, 0) after every change the edit makes itself.
class CEditDate : public CEdit
{
public:
    CEditDate();
    ~CEditDate() override;

    // After the window exists: spin button 851 at the right edge, font, today's date.
    void Initialize();
    void SetDate(const COleDateTime& date);
    // The date of the text at 0:00, a year below 1000 as 1000. Without repair, a text that is no
    // date gives an invalid moment. With repair the day is lowered (not below 01) until the date
    // exists; a text still no date shows the last good date again; the result is shown.
    COleDateTime GetDate(bool repair);
    int GetField() const { return m_field; }

    // The date in the mask.
    static QString FormatDate(const COleDateTime& date);
    // Typing c at caret pos: text is overwritten in place; returns the new caret.
    static int InsertChar(QString& text, QChar c, int pos);

    void OnChar(UINT ch, UINT repeatCount, UINT flags) override;
    void OnKeyDown(UINT vk, UINT repeatCount, UINT flags) override;
    void OnKeyUp(UINT vk, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnLButtonDblClk(UINT flags, QPoint point) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnVScroll(UINT sbCode, int pos, CWnd* scrollBar) override;

private:
    void Step(int field, int step);
    void SelectField(int field);
    void ClampYear();
    void Notify();

    CSpinButtonCtrl m_spin;
    int m_field = 0;
    COleDateTime m_lastGood;
};
