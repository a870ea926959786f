#pragma once

#include "input/DateTime.h"
#include "platform/gui/Edit.h"
#include "platform/gui/SpinButtonCtrl.h"

#include <QFont>

// The face of the masked edits.
QFont MaskedEditFont();

// An edit of a fixed mask with a spin button at the right edge, as the date and time edits are:
// fields at characters 0-1, 3-4 and 6-9, typing only overwrites (Delete is ignored), the arrows
// step the field under the caret on release, Space makes the next field active, and the parent
// hears message 7000 (the control, 0) after every change the edit makes itself.
class CMaskedSpinEdit : public CEdit
{
public:
    ~CMaskedSpinEdit() override;

    // After the window exists: the spin button, font, field 0 and the present moment shown.
    void Initialize();
    int GetField() const { return m_field; }

    void OnKeyDown(UINT vk, UINT repeatCount, UINT flags) override;
    void OnKeyUp(UINT vk, UINT repeatCount, UINT flags) override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnVScroll(UINT sbCode, int pos, CWnd* scrollBar) override;

protected:
    // steppedFields: how many fields, from field 0, the arrows, clicks and the spin reach;
    // wholeDigits: how many digits make a whole value.
    CMaskedSpinEdit(UINT spinId, int steppedFields, int wholeDigits);

    // The value one step of field on, read from the text first; an invalid one is not shown.
    virtual COleDateTime Stepped(int field, int step) = 0;
    virtual void Show(const COleDateTime& value) = 0;
    // Puts the text right on leaving the edit.
    virtual void Settle() = 0;
    // A key released other than the arrows and Space.
    virtual void OnOtherKeyUp(UINT vk) = 0;
    // Before a spin step: true when the click was dealt with and no step is to be made.
    virtual bool OnSpin() { return false; }

    // Typing c at the caret: insert overwrites the text and gives the new caret. Characters
    // typed one after the other from a caret inside the text (a spin arrow leaves its field
    // selected) make a whole value once they hold all its digits: they are then typed again
    // from the start over the text as it was before them.
    void Overwrite(QChar c, int (*insert)(QString& text, QChar c, int pos));
    // The field of a character position: up to 2, 3-4, beyond.
    static int FieldAt(int pos);
    void Step(int field, int step);
    void SelectField(int field);
    void Notify();

    // Writes first and second at at and after it; returns the position past them.
    static int PutPair(QString& text, int at, QChar first, QChar second);

    int m_field = 0;

private:
    // The field, or the last one the steps reach when it lies beyond.
    int Reachable(int field) const;

    CSpinButtonCtrl m_spin;
    UINT m_spinId;
    int m_steppedFields;
    int m_wholeDigits;
    // The characters typed one after the other: where they started, the text before them and
    // where the caret stood after the last one (-1: no run).
    int m_runStart = -1;
    int m_runCaret = -1;
    QString m_runBase;
    QString m_runTyped;
};
