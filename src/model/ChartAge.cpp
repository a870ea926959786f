#include "model/ChartAge.h"

#include <QDate>

ChartAge AgeAt(const COleDateTime& birth, const COleDateTime& target, int years)
{
    const QDate born = birth.GetQDate();
    const QDate day = target.GetQDate();
    const int calendarYears = target.GetYear() - birth.GetYear();
    // Whole months by the calendar: the birthday moved on by them (to a month's last day where
    // the month is shorter) must not lie after the target day.
    int months = calendarYears * 12 + target.GetMonth() - birth.GetMonth();
    if (born.addMonths(months) > day)
        --months;
    const int days = int(born.addMonths(months).daysTo(day));
    // The whole years of the caller stand for the calendar's; a borrowed month takes one.
    const int borrowed = calendarYears - (months >= 0 ? months / 12 : -((11 - months) / 12));
    return ChartAge{years - borrowed, ((months % 12) + 12) % 12, days};
}
