/*
 * Edits the hour and minute of a moment while keeping its day. m_value holds the whole moment:
 * SetTime stores and shows it, ReadText puts the shown time back into it, and Stepped calls
 * ReadText first so that typed digits count. InsertChar corrects each key by caret position for a
 * 12-hour or 24-hour clock. Return is handled when the key goes down, where the time is read and
 * the parent told; OnOtherKeyUp only reads.
 */
#include "input/EditTime.h"

#include "input/InputIds.h"
#include "input/MaskedText.h"
#include "platform/gui/FrameworkIds.h"

#include <cmath>

using namespace InputIds;

namespace {

using MaskedText::At;
using MaskedText::Put;

// The leading number of text from position at (0 when there is none).
int LeadingNumber(const QString& text, qsizetype at)
{
    int value = 0;
    for (; at < text.size() && text.at(at).isDigit(); ++at)
        value = value * 10 + text.at(at).digitValue();
    return value;
}

}  // namespace

CEditTime::CEditTime() : CMaskedSpinEdit(kTimeSpinId, 2, kTimeEditDigits) {}

QString CEditTime::FormatTime(const COleDateTime& moment)
{
    if (moment.GetStatus() != COleDateTime::valid)
        return {};
    // Formats hour and minute alone, so neither the date nor the seconds of the moment can get
    // into the text.
    const COleDateTime time(moment.GetHour() / 24.0 + moment.GetMinute() / 1440.0);
    const QString text = time.Format(VAR_TIMEVALUEONLY);
    QString designator;
    // Both AM and PM contain an M, and the last two characters are then the designator.
    if (text.contains(QLatin1Char('M')))
        designator = text.right(2);
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isDigit())
        ++at;
    const int hour = LeadingNumber(text, 0);
    const QChar sep = at < text.size() ? text.at(at) : QLatin1Char(CDateTime::GetTimeSeparator());
    // The hour is padded, so "9:05:00 PM" becomes "09:05 PM" and the mask keeps its fixed
    // positions.
    QString out = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')) + sep +
                  QStringLiteral("%1").arg(moment.GetMinute(), 2, 10, QLatin1Char('0'));
    if (!designator.isEmpty())
        out += QLatin1Char(' ') + designator;
    return out;
}

void CEditTime::SetTime(const COleDateTime& moment)
{
    if (moment.GetStatus() != COleDateTime::valid)
        return;
    m_value = moment;
    SetWindowText(FormatTime(moment));
}

int CEditTime::GetHour() const
{
    const QString text = GetWindowText();
    int hour = LeadingNumber(text, 0);
    if (CDateTime::Is12HourClock()) {
        // 12 counts as 0 before the PM half is added: 12:30 AM gives hour 0, 12:30 PM gives 12 and
        // 07:30 PM gives 19.
        if (hour == 12)
            hour = 0;
        if (text.contains(QLatin1String("PM")))
            hour += 12;
    }
    return hour;
}

int CEditTime::GetMinute() const
{
    const QString text = GetWindowText();
    const qsizetype at = text.indexOf(QLatin1Char(CDateTime::GetTimeSeparator()));
    return at < 0 ? 0 : LeadingNumber(text, at + 1);
}

int CEditTime::InsertChar(QString& text, QChar c, int pos)
{
    const QChar sep = QLatin1Char(CDateTime::GetTimeSeparator());
    const bool twelve = CDateTime::Is12HourClock();
    if (c == sep) {
        if (pos == 2) {
            Put(text, 2, sep);
            return 3;
        }
        return pos;
    }
    if (!c.isDigit()) {
        // A letter typed on the place of the space writes the space and is tried again behind it.
        if (twelve && pos == 5) {
            Put(text, 5, QLatin1Char(' '));
            return InsertChar(text, c, 6);
        }
        if (twelve && pos == 6 && (c == QLatin1Char('A') || c == QLatin1Char('P'))) {
            Put(text, 6, c);
            return 7;
        }
        if (twelve && pos == 7 && c == QLatin1Char('M')) {
            Put(text, 7, c);
            return 8;
        }
        return pos;
    }
    const int d = c.digitValue();
    switch (pos) {
    case 0:
        // A digit too high for the tens becomes the units: 7 gives 07.
        if (d >= (twelve ? 2 : 3))
            return PutPair(text, 0, QLatin1Char('0'), c);
        // The hour stays below 24 (13 on a 12-hour clock): its second digit is lowered first.
        if (!twelve && d == 2 && At(text, 1) >= QLatin1Char('4'))
            text[1] = QLatin1Char('3');
        if (twelve && d == 1 && At(text, 1) >= QLatin1Char('3'))
            text[1] = QLatin1Char('2');
        Put(text, 0, c);
        return 1;
    case 1: {
        const QChar first = At(text, 0);
        // After 2, a 7 closes the hour as 23 and goes on to the minutes, which become 07.
        if (!twelve && first == QLatin1Char('2') && d >= 4)
            return InsertChar(text, c, PutPair(text, 1, QLatin1Char('3'), sep));
        if (twelve && first == QLatin1Char('1') && d >= 3)
            return InsertChar(text, c, PutPair(text, 1, QLatin1Char('2'), sep));
        // A 12-hour clock has no hour 00, so it turns into 12, which means the first tens digit
        // changes too.
        if (twelve && first == QLatin1Char('0') && d == 0) {
            text[0] = QLatin1Char('1');
            return PutPair(text, 1, QLatin1Char('2'), sep);
        }
        return PutPair(text, 1, c, sep);
    }
    case 2:
        Put(text, 2, sep);
        return InsertChar(text, c, 3);
    case 3:
        if (d >= 6) {
            Put(text, 3, QLatin1Char('0'));
            return InsertChar(text, c, 4);
        }
        Put(text, 3, c);
        return 4;
    case 4:
        // Also writes the space, so that the next key typed is the designator's first letter.
        if (twelve)
            return PutPair(text, 4, c, QLatin1Char(' '));
        Put(text, 4, c);
        return 5;
    default:
        return pos;
    }
}

void CEditTime::OnChar(UINT ch, UINT, UINT)
{
    QChar c(ch);
    if (ch == VK_RETURN)
        return;  // taken on the key's way down
    if (ch == VK_BACK) {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        const int left = std::max(0, start - 1);
        SetSel(left, left);
        return;
    }
    // Raised to upper case because InsertChar compares with capital A, P and M only.
    c = c.toUpper();
    const bool letter = c == QLatin1Char('A') || c == QLatin1Char('M') || c == QLatin1Char('P');
    if (c.isDigit() || letter || c == QLatin1Char(CDateTime::GetTimeSeparator()))
        Overwrite(c, &CEditTime::InsertChar);
}

void CEditTime::OnKeyDown(UINT vk, UINT repeatCount, UINT flags)
{
    if (vk == VK_RETURN) {
        // Read before Notify, so that the parent finds the typed time in the moment.
        ReadText();
        Notify();
        return;
    }
    CMaskedSpinEdit::OnKeyDown(vk, repeatCount, flags);
}

void CEditTime::OnOtherKeyUp(UINT)
{
    ReadText();
}

void CEditTime::ReadText()
{
    // Without a valid moment there is no day to put the time on.
    if (m_value.GetStatus() != COleDateTime::valid)
        return;
    const int hour = GetHour();
    const int minute = GetMinute();
    if (hour > 23 || minute > 59)
        return;  // half-typed; the stored moment stays
    const double time = hour / 24.0 + minute / 1440.0;
    // Whole days count back before day 0 while the time still counts forward.
    const double days = std::trunc(m_value.m_dt);
    // At 18:00 (0.75), 2.25 becomes 2.75 and -2.25 becomes -2.75, both on their old day. Between
    // -1 and 0 the whole day is 0, so the time is added. Seconds of the old moment are dropped.
    m_value.m_dt = m_value.m_dt < 0 && days < 0 ? days - time : days + time;
}

COleDateTime CEditTime::Stepped(int field, int step)
{
    ReadText();
    // The span is added to the whole moment, so a minute after 23:59 is 0:00 of the next day.
    // m_value itself is not changed by the addition.
    const COleDateTimeSpan span = field == 0 ? COleDateTimeSpan(0, step, 0, 0) : COleDateTimeSpan(0, 0, step, 0);
    return m_value + span;
}
