/*
 * Steers typing in a ten-character date mask and turns its text into a date and back. OnChar hands
 * each key to InsertChar, which works on a plain string by caret position and returns the new
 * caret. GetDate parses the text with SplitDate and DateOf and, when repairing, writes the outcome
 * back through SetDate, which also keeps it in m_lastGood. GetDate raises a low year but does not
 * look at the upper limit, so Settle and OnSpin run ClampYear before it.
 */
#include "input/EditDate.h"

#include "input/InputIds.h"
#include "input/MaskedText.h"
#include "platform/gui/FrameworkIds.h"

#include <QLineEdit>

using namespace InputIds;

namespace {

// Month lengths while typing: February always 29.
constexpr int kTypingMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

using MaskedText::At;
using MaskedText::Put;

// A slice that is no number also gives 0; ok tells it apart from a typed 0.
int Number(const QString& text, int at, int length, bool* ok = nullptr)
{
    return text.mid(at, length).toInt(ok);
}

// Day-first only: the day no longer than the typed month allows.
void LowerDayToMonth(QString& text)
{
    bool dayOk = false;
    bool monthOk = false;
    const int day = Number(text, 0, 2, &dayOk);
    const int month = Number(text, 3, 2, &monthOk);
    // Day 31 with month 04 becomes 30. The range test on the month also keeps the table index
    // between 0 and 11.
    if (dayOk && monthOk && month >= 1 && month <= 12 && day > kTypingMonthDays[month - 1])
        text.replace(0, 2, QString::number(kTypingMonthDays[month - 1]));
}

void LowerFebruaryDay(QString& text)
{
    bool ok[3] = {};
    const int day = Number(text, 0, 2, &ok[0]);
    const int month = Number(text, 3, 2, &ok[1]);
    const int year = Number(text, 6, 4, &ok[2]);
    if (!ok[0] || !ok[1] || !ok[2] || month != 2)
        return;
    // Needs the complete year, so it runs after the last year digit: 29 February stays in 2024 and
    // becomes 28 in 2023.
    const int last = year % 4 == 0 ? 29 : 28;
    if (day > last)
        text.replace(0, 2, QString::number(last));
}

}  // namespace

CEditDate::CEditDate() : CMaskedSpinEdit(kDateSpinId, 3, kDateEditDigits) {}

QString CEditDate::FormatDate(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return {};
    const QChar sep = QLatin1Char(CDateTime::GetDateSeparator());
    // The padding to 2, 2 and 4 digits puts the separators at positions 2 and 5, which InsertChar
    // counts on.
    const QString day = QStringLiteral("%1").arg(date.GetDay(), 2, 10, QLatin1Char('0'));
    const QString month = QStringLiteral("%1").arg(date.GetMonth(), 2, 10, QLatin1Char('0'));
    const QString year = QStringLiteral("%1").arg(date.GetYear(), 4, 10, QLatin1Char('0'));
    return CDateTime::IsMonthFirst() ? month + sep + day + sep + year : day + sep + month + sep + year;
}

void CEditDate::SetDate(const COleDateTime& date)
{
    // An invalid date changes neither the text nor m_lastGood, so a later repair still has its
    // fallback.
    if (date.GetStatus() != COleDateTime::valid)
        return;
    // Built from year, month and day alone, which drops the time of day from m_lastGood.
    COleDateTime day;
    day.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    m_lastGood = day;
    SetWindowText(FormatDate(day));
}

namespace {

// The three numbers of a mask text in the edit's order; nullopt when it is no date at all.
bool SplitDate(const QString& text, int& day, int& month, int& year)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(CDateTime::GetDateSeparator()));
    if (parts.size() != 3)
        return false;
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts[i];
        // The limit of four digits also keeps toInt from overflowing.
        if (part.isEmpty() || part.size() > 4)
            return false;
        for (const QChar c : part) {
            if (!c.isDigit())
                return false;
        }
        values[i] = part.toInt();
    }
    const bool monthFirst = CDateTime::IsMonthFirst();
    // With "/" as separator, "03/04/2000" is 4 March when the month comes first and 3 April
    // otherwise.
    day = monthFirst ? values[1] : values[0];
    month = monthFirst ? values[0] : values[1];
    year = values[2];
    return true;
}

COleDateTime DateOf(int day, int month, int year)
{
    COleDateTime date;
    if (year < kEditYearMin) {
        year = kEditYearMin;
        // 29 February of a year that is no leap year after the raise: the month's last day.
        if (month == 2 && day == 29 && !CDateTime::IsLeapYear(year))
            day = 28;
    }
    // A day the calendar lacks, such as 31 April, fails the QDate test before SetDate is tried.
    // Either failure ends in the one invalid status GetDate tests.
    if (!QDate(year, month, day).isValid() || date.SetDate(year, month, day) != COleDateTime::valid)
        date.SetStatus(COleDateTime::invalid);
    return date;
}

}  // namespace

// Without repair this only reads. With repair it changes the window text and m_lastGood, so a
// caller that wants the typed text left alone must pass false.
COleDateTime CEditDate::GetDate(bool repair)
{
    int day = 0;
    int month = 0;
    int year = 0;
    const bool numbers = SplitDate(GetWindowText(), day, month, year);
    COleDateTime date = numbers ? DateOf(day, month, year) : COleDateTime();
    if (!numbers)
        date.SetStatus(COleDateTime::invalid);
    if (!repair)
        return date;
    // Lower the day until the date exists, never below 01.
    while (numbers && date.GetStatus() != COleDateTime::valid && day > 1)
        date = DateOf(--day, month, year);
    if (date.GetStatus() != COleDateTime::valid)
        date = m_lastGood.GetStatus() == COleDateTime::valid ? m_lastGood : COleDateTime(1000, 1, 1, 0, 0, 0);
    int start = 0;
    int end = 0;
    // Read before SetDate rewrites the text and put back afterwards, so a repair does not move the
    // caret.
    GetSel(start, end);
    SetDate(date);
    SetSel(start, end);
    return date;
}

// A digit that cannot stand at pos is not lost where a later field can use it: the current field
// is completed and the function calls itself further right. The position grows with each such
// call, so the recursion ends.
int CEditDate::InsertChar(QString& text, QChar c, int pos)
{
    const QChar sep = QLatin1Char(CDateTime::GetDateSeparator());
    const bool monthFirst = CDateTime::IsMonthFirst();
    if (c == sep) {
        if (pos == 2 || pos == 5) {
            Put(text, pos, sep);
            return pos + 1;
        }
        return pos;
    }
    if (!c.isDigit())
        return pos;
    const int d = c.digitValue();
    switch (pos) {
    case 0:
        if (!monthFirst) {
            // No day starts with 4 or more, so the digit is taken as the units: 7 gives 07 and
            // completes the field.
            if (d >= 4)
                return PutPair(text, 0, QLatin1Char('0'), c);
            // Typing 3 over 25 would give 35, so the second digit is lowered first and the day
            // reads 31.
            if (d == 3 && At(text, 1) >= QLatin1Char('2'))
                text[1] = QLatin1Char('1');
        } else {
            if (d >= 2)
                return PutPair(text, 0, QLatin1Char('0'), c);
            if (d == 1 && At(text, 1) > QLatin1Char('2'))
                text[1] = QLatin1Char('2');
        }
        Put(text, 0, c);
        return 1;
    case 1: {
        const QChar first = At(text, 0);
        // After 3, a 5 closes the day as 31 and goes on to the month, where it becomes 05.
        if (!monthFirst && first == QLatin1Char('3') && d >= 2)
            return InsertChar(text, c, PutPair(text, 1, QLatin1Char('1'), sep));
        if (monthFirst && first == QLatin1Char('1') && d >= 3)
            return InsertChar(text, c, PutPair(text, 1, QLatin1Char('2'), sep));
        // There is no day or month 00, so it becomes 01. With the month first the second 0 also
        // starts the day; with the day first it is used up.
        if (first == QLatin1Char('0') && d == 0) {
            const int next = PutPair(text, 1, QLatin1Char('1'), sep);
            return monthFirst ? InsertChar(text, c, next) : next;
        }
        return PutPair(text, 1, c, sep);
    }
    case 2:
        Put(text, 2, sep);
        return InsertChar(text, c, 3);
    case 3:
        if (!monthFirst) {
            // The digit is offered again at position 4 instead of being written here, so that the
            // day is checked against the new month there.
            if (d >= 2) {
                Put(text, 3, QLatin1Char('0'));
                return InsertChar(text, c, 4);
            }
            if (d == 1 && At(text, 4) > QLatin1Char('2'))
                text[4] = QLatin1Char('2');
        } else {
            if (d >= 4) {
                Put(text, 3, QLatin1Char('0'));
                return InsertChar(text, c, 4);
            }
            if (d == 3 && At(text, 4) > QLatin1Char('1'))
                text[4] = QLatin1Char('1');
        }
        Put(text, 3, c);
        return 4;
    case 4: {
        const QChar first = At(text, 3);
        if (!monthFirst) {
            QChar digit = c;
            bool onToYear = false;
            if (first == QLatin1Char('0') && d == 0) {
                digit = QLatin1Char('1');
            } else if (first == QLatin1Char('1') && d >= 3) {
                digit = QLatin1Char('2');
                onToYear = true;
            }
            const int next = PutPair(text, 4, digit, sep);
            // Has to wait until both month digits are in: 31 with month 02 drops to 29 here, and
            // position 9 settles whether 29 may stay.
            LowerDayToMonth(text);
            return onToYear ? InsertChar(text, c, next) : next;
        }
        // Day 31 from 3 and a higher digit, day 01 from 0 and 0: the digit goes on to the year.
        if ((first == QLatin1Char('3') && d >= 2) || (first == QLatin1Char('0') && d == 0))
            return InsertChar(text, c, PutPair(text, 4, QLatin1Char('1'), sep));
        return PutPair(text, 4, c, sep);
    }
    case 5:
        Put(text, 5, sep);
        return InsertChar(text, c, 6);
    case 6:
        // These digits are taken as the decade of a 19xx year: 8 gives 198 with the caret on the
        // last digit. Digits 1 to 4 start a year typed in full.
        if (d >= 5 || d == 0) {
            PutPair(text, 6, QLatin1Char('1'), QLatin1Char('9'));
            Put(text, 8, c);
            return 9;
        }
        Put(text, 6, c);
        return 7;
    case 7:
    case 8:
        Put(text, pos, c);
        return pos + 1;
    case 9:
        Put(text, 9, c);
        // With the month first the day is not lowered while typing; GetDate(true) does it later.
        if (!monthFirst)
            LowerFebruaryDay(text);
        return 10;
    default:
        return pos;
    }
}

void CEditDate::OnChar(UINT ch, UINT, UINT)
{
    const QChar c(ch);
    if (ch == VK_RETURN)
        return;  // taken here; the release reads the date and tells the parent
    if (c.isDigit() || c == QLatin1Char(CDateTime::GetDateSeparator()))
        Overwrite(c, &CEditDate::InsertChar);
}

void CEditDate::OnOtherKeyUp(UINT vk)
{
    if (vk != VK_RETURN)
        return;
    // The text is repaired before the parent is told, so a parent that reads the date then gets a
    // real one.
    Settle();
    Notify();
    SelectField(2);
}

void CEditDate::OnLButtonDblClk(UINT, QPoint point)
{
    SelectField(FieldAt(CharFromPos(point)));
}

void CEditDate::Settle()
{
    ClampYear();
    GetDate(true);
}

bool CEditDate::OnSpin()
{
    // The spin looks at the year first: one above the last is cut and no step is made.
    if (!ClampYear())
        return false;
    // No step follows the cut, so the date is repaired, reported and its field selected here.
    GetDate(true);
    Notify();
    SelectField(m_field);
    return true;
}

bool CEditDate::ClampYear()
{
    int day = 0;
    int month = 0;
    int year = 0;
    QString text = GetWindowText();
    // Text that is not three numbers is left for GetDate to repair.
    if (!SplitDate(text, day, month, year) || year <= kEditYearMax)
        return false;
    const qsizetype at = text.lastIndexOf(QLatin1Char(CDateTime::GetDateSeparator()));
    // The year is the last field in both orders, so replacing what follows the last separator is
    // enough.
    text = text.left(at + 1) + QString::number(kEditYearMax);
    SetWindowText(text);
    return true;
}

COleDateTime CEditDate::Stepped(int field, int step)
{
    // The repair comes first so that the step starts from an existing date, even from half-typed
    // text.
    const COleDateTime date = GetDate(true);
    // Field meaning: with the month first, field 0 is the month and field 1 the day.
    const bool monthFirst = CDateTime::IsMonthFirst();
    const bool dayField = field == (monthFirst ? 1 : 0);
    const bool monthField = field == (monthFirst ? 0 : 1);
    double days = step;
    if (monthField)
        days = step * CDateTime::GetDaysInMonth(date);
    else if (!dayField)
        days = step * (CDateTime::IsLeapYear(date.GetYear() + step) ? 366 : 365);
    return date + COleDateTimeSpan(days);
}
