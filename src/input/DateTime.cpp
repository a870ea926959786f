/*
 * Learns how the user's locale writes dates and times by formatting two sample values and looking
 * at the result. Constructors and accessors probe on first need and then share the globals until
 * ResetLocaleProbe; code reading the globals directly sees the defaults before that. Two calendar
 * helpers stand apart from this.
 */
#include "input/DateTime.h"

int g_LocaleProbed = 0;
int g_MonthFirst = 0;
int g_Is12HourClock = 0;
char g_DateSeparator = '/';
char g_TimeSeparator = ':';

namespace {

char FirstNonDigit(const QString& text, char fallback)
{
    for (const QChar c : text) {
        // A separator outside ASCII does not fit the char result, so the fallback replaces it.
        if (!c.isDigit())
            return c.unicode() < 128 ? char(c.unicode()) : fallback;
    }
    return fallback;
}

void EnsureProbed()
{
    if (!g_LocaleProbed)
        CDateTime::ProbeLocale();
}

}  // namespace

CDateTime::CDateTime()
{
    EnsureProbed();
}

CDateTime::CDateTime(const COleDateTime& other) : COleDateTime(other)
{
    EnsureProbed();
}

CDateTime::~CDateTime() = default;

void CDateTime::ProbeLocale()
{
    const QString date = COleDateTime(1998, 1, 31, 0, 0, 0).Format(VAR_DATEVALUEONLY);
    // Day 31 is telling because no month number begins with 3.
    g_MonthFirst = !date.startsWith(QLatin1Char('3'));
    g_DateSeparator = FirstNonDigit(date, '/');
    // 23/24 of a day is 23:00, which a 12-hour clock writes as 11.
    const QString time = COleDateTime(23.0 / 24.0).Format(VAR_TIMEVALUEONLY);
    g_Is12HourClock = !time.startsWith(QLatin1Char('2'));
    g_TimeSeparator = FirstNonDigit(time, ':');
    g_LocaleProbed = 1;
}

void CDateTime::ResetLocaleProbe()
{
    g_LocaleProbed = 0;
}

char CDateTime::GetDateSeparator()
{
    EnsureProbed();
    return g_DateSeparator;
}

char CDateTime::GetTimeSeparator()
{
    EnsureProbed();
    return g_TimeSeparator;
}

bool CDateTime::IsMonthFirst()
{
    EnsureProbed();
    return g_MonthFirst != 0;
}

bool CDateTime::Is12HourClock()
{
    EnsureProbed();
    return g_Is12HourClock != 0;
}

int CDateTime::GetDaysInMonth(const COleDateTime& date)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.GetStatus() != COleDateTime::valid)
        return 0;
    const int month = date.GetMonth();
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(date.GetYear()) ? 29 : kDays[month - 1];
}

bool CDateTime::IsLeapYear(int year)
{
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
