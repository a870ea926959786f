#pragma once

#include "platform/core/OleDateTime.h"

// Facts of the user locale that the date and time edits follow, probed once per run.
extern int g_LocaleProbed;
extern int g_MonthFirst;      // non-zero when the month comes before the day
extern int g_Is12HourClock;   // non-zero for a clock with AM/PM
extern char g_DateSeparator;
extern char g_TimeSeparator;

// An OLE date that makes sure the locale has been probed; a new one is 0 (1899-12-30 0:00).
class CDateTime : public COleDateTime
{
public:
    CDateTime();
    CDateTime(const COleDateTime& other);  // NOLINT: converts like its base
    virtual ~CDateTime();

    // Formats 1998-01-31 and 23:00 of day 0 in the default locale (QLocale::setDefault):
    // a date text not beginning with "3" means month first (a year-first locale counts so too),
    // a time text not beginning with "2" a 12-hour clock; the first non-digit of each is its
    // separator.
    static void ProbeLocale();
    // Lets the next accessor probe again (tests switch locales).
    static void ResetLocaleProbe();

    static char GetDateSeparator();
    static char GetTimeSeparator();
    static bool IsMonthFirst();
    static bool Is12HourClock();

    // Days of the date's month on the Gregorian calendar; 0 for a moment that is not valid.
    static int GetDaysInMonth(const COleDateTime& date);
    static bool IsLeapYear(int year);
};
