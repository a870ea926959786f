#include "input/MaskedSpinEdit.h"

#include "input/InputIds.h"
#include "input/MaskedText.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"

#include <QWidget>

#include <algorithm>

using namespace InputIds;

QFont MaskedEditFont()
{
    // The face as the drawing code resolves it: fontconfig alone would pick a wider one, and
    // the date would run under the spin button.
    QFont font(ResolveFontFamily(QString::fromLatin1(kEditFontFace)));
    font.setPixelSize(-kEditFontHeight);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    font.setFixedPitch(false);
    return font;
}

CMaskedSpinEdit::CMaskedSpinEdit(UINT spinId, int steppedFields, int wholeDigits)
    : m_spinId(spinId), m_steppedFields(steppedFields), m_wholeDigits(wholeDigits)
{
}

CMaskedSpinEdit::~CMaskedSpinEdit() = default;

void CMaskedSpinEdit::Initialize()
{
    if (!IsWindow())
        return;
    if (!m_spin.IsWindow())
        m_spin.Create(UDS_ALIGNRIGHT | UDS_ARROWKEYS, QRect(), this, m_spinId);
    SetRightMargin(CSpinButtonCtrl::DefaultWidth());
    SetFont(MaskedEditFont());
    m_field = 0;
    m_spin.SetRange(-1, 1);
    m_spin.SetPos(0);
    Show(COleDateTime::GetCurrentTime());
}

void CMaskedSpinEdit::Overwrite(QChar c, int (*insert)(QString& text, QChar c, int pos))
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    QString text = GetWindowText();
    // A caret moved since the last character (a click, an arrow, a spin step) starts a new run.
    if (m_runStart < 0 || start != m_runCaret) {
        m_runStart = start;
        m_runBase = text;
        m_runTyped.clear();
    }
    m_runTyped += c;
    int caret = insert(text, c, start);
    const auto digits = std::count_if(m_runTyped.begin(), m_runTyped.end(), [](QChar typed) { return typed.isDigit(); });
    if (m_runStart > 0 && digits == m_wholeDigits) {
        text = m_runBase;
        caret = 0;
        for (const QChar typed : m_runTyped)
            caret = insert(text, typed, caret);
        m_runStart = 0;
    }
    SetWindowText(text);
    SetSel(caret, caret);
    m_runCaret = caret;
}

int CMaskedSpinEdit::PutPair(QString& text, int at, QChar first, QChar second)
{
    MaskedText::Put(text, at, first);
    MaskedText::Put(text, at + 1, second);
    return at + 2;
}

void CMaskedSpinEdit::OnKeyDown(UINT vk, UINT repeatCount, UINT flags)
{
    if (vk == VK_DELETE)
        return;  // characters are only overwritten
    CEdit::OnKeyDown(vk, repeatCount, flags);
}

void CMaskedSpinEdit::OnKeyUp(UINT vk, UINT, UINT)
{
    int caret = 0;
    int end = 0;
    GetSel(caret, end);
    switch (vk) {
    case VK_DOWN:
        // The caret has already moved one to the right.
        Step(Reachable(caret < 4 ? 0 : caret < 7 ? 1 : 2), -1);
        break;
    case VK_UP:
        // The caret has already moved one to the left.
        Step(Reachable(caret < 3 ? 0 : caret < 5 ? 1 : 2), +1);
        break;
    case VK_SPACE:
        SelectField((m_field + 1) % 3);
        break;
    default:
        OnOtherKeyUp(vk);
        break;
    }
}

int CMaskedSpinEdit::FieldAt(int pos)
{
    return pos <= 2 ? 0 : pos <= 4 ? 1 : 2;
}

int CMaskedSpinEdit::Reachable(int field) const
{
    return std::min(field, m_steppedFields - 1);
}

void CMaskedSpinEdit::OnLButtonDown(UINT, QPoint point)
{
    // The clicked field is the one the spin steps; the caret goes to the start with the whole
    // value selected, since typing overwrites from the caret and a whole date or time typed
    // after a click anywhere must come out as typed.
    m_runStart = -1;
    m_field = Reachable(FieldAt(CharFromPos(point)));
    if (QWidget* box = GetWidget()) {
        if (!box->hasFocus())
            box->setFocus(Qt::MouseFocusReason);
    }
    SetSel(0, -1);
}

void CMaskedSpinEdit::OnSetFocus()
{
    m_runStart = -1;
    SetSel(0, 2);
}

void CMaskedSpinEdit::OnKillFocus()
{
    Settle();
    Notify();
}

void CMaskedSpinEdit::OnVScroll(UINT sbCode, int pos, CWnd* scrollBar)
{
    if (scrollBar != &m_spin || sbCode != SB_THUMBPOSITION)
        return;
    m_spin.SetPos(0);
    if (!OnSpin() && pos != 0)
        Step(Reachable(m_field), pos > 0 ? 1 : -1);
}

void CMaskedSpinEdit::Step(int field, int step)
{
    m_runStart = -1;
    m_field = field;
    const COleDateTime next = Stepped(field, step);
    if (next.GetStatus() == COleDateTime::valid)
        Show(next);
    Notify();
    SelectField(field);
}

void CMaskedSpinEdit::SelectField(int field)
{
    m_field = field;
    static constexpr int kStart[3] = {0, 3, 6};
    static constexpr int kEnd[3] = {2, 5, 10};
    SetSel(kStart[field], kEnd[field]);
}

void CMaskedSpinEdit::Notify()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_ORV_CHANGED, GetSafeHwnd(), 0);
}
