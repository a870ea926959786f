/*
 * Checks a date class whose value is a double: the whole part counts days from 30 December 1899,
 * and the size of the fraction is the time of day, even when the number is negative. The tests go
 * from calendar fields to that number and back, then through arithmetic, ISO text, spans, the
 * clock, and formatting and parsing in the user's locale. A status of valid, null or invalid
 * travels with the value and decides what the operations answer. The locale tests share the
 * process-wide Qt default, so they run on a fixture that puts it back afterwards.
 */
#include "platform/core/Clock.h"
#include "platform/core/OleDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pins the process locale for one test and restores it.
class PinnedLocale : public ::testing::Test {
protected:
    // May be called repeatedly within a test, as the table loops do, because it leaves the saved
    // locale alone. Formatting and parsing take no locale argument here, so the Qt default is the
    // way to choose one.
    void Pin(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    // A default-constructed QLocale takes the default in force at that moment. GoogleTest builds a
    // new fixture object for each test before its body runs, so this holds the locale from before
    // the first Pin.
    QLocale m_saved;
};

struct CalendarRow {
    const char* name;
    int year, month, day, hour, minute, second;
    double ole;
    // Counts from 1 for Sunday to 7 for Saturday: the moon landing, a Sunday, has 1, and day zero,
    // a Saturday, has 7.
    int dayOfWeek;
    // Starts at 1 for 1 January, so the last day of the leap year 2000 is 366.
    int dayOfYear;
};

} // namespace

TEST(OleDateTime, CalendarFieldsAgainstKnownDays)
{
    // Below zero the fraction still adds time: -2.75 is day -2, 28 December, plus 0.75 of a day,
    // which is 18:00. The first and last rows with years 100 and 9999 sit on the limits of the
    // supported range.
    const CalendarRow rows[] = {
        {"day zero", 1899, 12, 30, 0, 0, 0, 0.0, 7, 364},
        {"day before zero at 06:00", 1899, 12, 29, 6, 0, 0, -1.25, 6, 363},
        {"two days before at 18:00", 1899, 12, 28, 18, 0, 0, -2.75, 5, 362},
        {"1900-01-01", 1900, 1, 1, 0, 0, 0, 2.0, 2, 1},
        {"1900-03-01, no leap day in 1900", 1900, 3, 1, 12, 0, 0, 61.5, 5, 60},
        {"leap day 2000 at 06:00", 2000, 2, 29, 6, 0, 0, 36585.25, 3, 60},
        {"last day of leap 2000", 2000, 12, 31, 0, 0, 0, 36891.0, 1, 366},
        {"moon landing, Sunday", 1969, 7, 20, 20, 17, 40, 25404.0 + (20 * 3600 + 17 * 60 + 40) / 86400.0, 1, 201},
        {"proleptic 1582-10-04", 1582, 10, 4, 0, 0, 0, -115869.0, 2, 277},
        {"first day of year 100", 100, 1, 1, 0, 0, 0, -657434.0, 6, 1},
        {"last day of 9999", 9999, 12, 31, 23, 59, 59, 2958465.0 + 86399 / 86400.0, 6, 365},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const COleDateTime built(row.year, row.month, row.day, row.hour, row.minute, row.second);
        ASSERT_EQ(built.GetStatus(), COleDateTime::valid);
        // The tolerance is about 0.09 milliseconds. Near the year 9999 neighbouring doubles are
        // already some 4.7e-10 days apart, so a much tighter bound would fail on rounding alone.
        EXPECT_NEAR(built.m_dt, row.ole, 1e-9);
        // Built from the table's number rather than from the first object, so an error in
        // composing the value cannot hide an equal error in splitting it.
        const COleDateTime fromValue(row.ole);
        EXPECT_EQ(fromValue.GetYear(), row.year);
        EXPECT_EQ(fromValue.GetMonth(), row.month);
        EXPECT_EQ(fromValue.GetDay(), row.day);
        EXPECT_EQ(fromValue.GetHour(), row.hour);
        EXPECT_EQ(fromValue.GetMinute(), row.minute);
        EXPECT_EQ(fromValue.GetSecond(), row.second);
        EXPECT_EQ(fromValue.GetDayOfWeek(), row.dayOfWeek);
        EXPECT_EQ(fromValue.GetDayOfYear(), row.dayOfYear);
    }
}

TEST(OleDateTime, NegativeFractionCountsForwardFromTheDayStart)
{
    // -0.25 lies in day 0 (the whole part is zero), six hours after its start, like +0.25.
    EXPECT_EQ(COleDateTime(-0.25).GetDay(), 30);
    EXPECT_EQ(COleDateTime(-0.25).GetHour(), 6);
    // 29 Dec 06:00 comes before 29 Dec 12:00 although -1.25 > -1.5.
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.5));
    // Ordering has to follow the moment, not the raw double. On a straight time line -1.25 is -1 +
    // 0.25 = -0.75 and -1.5 is -1 + 0.5 = -0.5, which gives the right order.
    EXPECT_LT(COleDateTime(-1.5), COleDateTime(0.0));
    const QDateTime qtMorning(QDate(1899, 12, 29), QTime(6, 0));
    // The same convention must hold when converting from and to Qt: 29 December is day -1, and six
    // hours add 0.25 to its size, giving -1.25 instead of -0.75.
    EXPECT_DOUBLE_EQ(COleDateTime::FromQDateTime(qtMorning).m_dt, -1.25);
    EXPECT_EQ(COleDateTime(-1.25).ToQDateTime(), qtMorning);
    // Rounding to the second may not roll a negative date into the wrong day.
    EXPECT_EQ(COleDateTime(-1.0 - 86399.9 / 86400.0).GetDay(), 30);
}

TEST(OleDateTime, BadFieldsGiveInvalidStatus)
{
    // Each row breaks one rule of the calendar or clock. 1900 is divisible by 100 but not by 400,
    // so it has no 29 February.
    const struct {
        const char* name;
        int y, mo, d, h, mi, s;
    } rows[] = {
        {"31 February", 2021, 2, 31, 0, 0, 0}, {"29 February 1900", 1900, 2, 29, 0, 0, 0},
        {"month 13", 2021, 13, 1, 0, 0, 0},    {"day 0", 2021, 1, 0, 0, 0, 0},
        {"hour 24", 2021, 1, 1, 24, 0, 0},     {"minute 60", 2021, 1, 1, 0, 60, 0},
        {"second -1", 2021, 1, 1, 0, 0, -1},   {"year 99", 99, 12, 31, 0, 0, 0},
        {"year 10000", 10000, 1, 1, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts from a valid date so that the test proves a failed set replaces the old status,
        // and that the getters then answer the error value instead of the former fields.
        COleDateTime date(2000, 1, 1, 0, 0, 0);
        EXPECT_EQ(date.SetDateTime(row.y, row.mo, row.d, row.h, row.mi, row.s), COleDateTime::invalid);
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(date.GetYear(), AFX_OLE_DATETIME_ERROR);
        EXPECT_EQ(date.GetDayOfWeek(), AFX_OLE_DATETIME_ERROR);
    }
    COleDateTime date;
    EXPECT_EQ(date.SetDate(2021, 2, 30), COleDateTime::invalid);
    // A failed SetDate does not stick: the next successful set makes the object valid again. Time
    // alone lands on day zero, so 12:30 is 0.5 + 30/1440.
    EXPECT_EQ(date.SetTime(12, 30, 0), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(date.m_dt, 0.5 + 30.0 / 1440.0);
    // A value outside the years 100 to 9999, or not a number, answers the error value.
    for (double outside : {-657435.0, 2958466.0, std::nan("")}) {
        // The two numbers are one day beyond each limit: -657434 is 1 January 100 and 2958465 is
        // 31 December 9999.
        EXPECT_EQ(COleDateTime(outside).GetYear(), AFX_OLE_DATETIME_ERROR);
    }
}

TEST(OleDateTime, ArithmeticAcrossDayZeroAndStatusPropagation)
{
    const COleDateTime morning(-1.25); // 1899-12-29 06:00
    // Sums must run on the straight time line and be converted back. Here -1.25 becomes -0.75, and
    // adding 1 gives 0.25; adding to the stored number directly would give -0.25.
    EXPECT_DOUBLE_EQ((morning + COleDateTimeSpan(1.0)).m_dt, 0.25);
    // -0.75 + 0.5 = -0.25 on the time line, which is day -1 plus 0.75, stored as -1.75: 29
    // December at 18:00.
    EXPECT_DOUBLE_EQ((morning + COleDateTimeSpan(0, 12, 0, 0)).m_dt, -1.75);
    EXPECT_DOUBLE_EQ((COleDateTime(0.25) - COleDateTimeSpan(0.5)).m_dt, -1.75);
    EXPECT_DOUBLE_EQ((COleDateTime(0.25) - morning).GetTotalDays(), 1.0);
    // Differences need the same conversion: -0.75 - (-1.25) = 0.5 days, while subtracting the
    // stored numbers would give 1.5.
    EXPECT_DOUBLE_EQ((morning - COleDateTime(-2.75)).GetTotalDays(), 0.5);

    COleDateTime date(2020, 1, 31, 0, 0, 0);
    // February 2020 has 29 days, so 30 days after 31 January is 1 March.
    date += COleDateTimeSpan(30, 0, 0, 0);
    EXPECT_EQ(date, COleDateTime(2020, 3, 1, 0, 0, 0));

    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    COleDateTime invalidDate;
    invalidDate.SetStatus(COleDateTime::invalid);
    COleDateTimeSpan nullSpan;
    nullSpan.SetStatus(COleDateTimeSpan::null);
    // A null or invalid operand on either side passes its status to the result, whether that
    // result is a date or a span.
    EXPECT_EQ((nullDate + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
    EXPECT_EQ((invalidDate + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((date + nullSpan).GetStatus(), COleDateTime::null);
    EXPECT_EQ((date - invalidDate).GetStatus(), COleDateTimeSpan::invalid);
    // A sum of two valid operands can still leave the range; the day after the last one is
    // invalid.
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    // Equal moments with different status are not equal.
    EXPECT_FALSE(COleDateTime(0.0) == nullDate);
}

TEST(OleDateTime, IsoTextSortsAndRoundTrips)
{
    const COleDateTime early(812, 7, 1, 9, 5, 3);
    // The year is padded to four digits so that text order matches time order. Without the zero,
    // "812" would sort after "1899".
    EXPECT_EQ(early.FormatIso(), QStringLiteral("0812-07-01 09:05:03"));
    EXPECT_EQ(COleDateTime(-1.25).FormatIso(), QStringLiteral("1899-12-29 06:00:00"));
    EXPECT_LT(early.FormatIso(), COleDateTime(-1.25).FormatIso());
    for (const COleDateTime& moment : {early, COleDateTime(-1.25), COleDateTime(2024, 2, 29, 23, 59, 59)})
        EXPECT_EQ(COleDateTime::FromIso(moment.FormatIso()), moment);
    EXPECT_EQ(COleDateTime::FromIso(QStringLiteral("2024-02-29")), COleDateTime(2024, 2, 29, 0, 0, 0));
    // ISO text is read strictly: real days, two-digit months and year first. Empty text is
    // invalid, so a null date, which is written as empty text, does not come back as null.
    for (const char* bad : {"2023-02-29", "2024-2-29", "29/02/2024", ""})
        EXPECT_EQ(COleDateTime::FromIso(QString::fromLatin1(bad)).GetStatus(), COleDateTime::invalid) << bad;
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    EXPECT_EQ(nullDate.FormatIso(), QString());
}

TEST(OleDateTime, SpanComponents)
{
    const COleDateTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.Format(QStringLiteral("%D días %H:%M:%S")), QStringLiteral("1 días 02:03:04"));
    const COleDateTimeSpan back(-1.5);
    // A negative span gives negative parts, each cut towards zero: -1.5 days is -1 day and -12
    // hours, while the total is -36 hours.
    EXPECT_EQ(back.GetDays(), -1);
    EXPECT_EQ(back.GetHours(), -12);
    EXPECT_DOUBLE_EQ(back.GetTotalHours(), -36.0);
    // 2.9 days truncate to 2 whole days.
    EXPECT_EQ(COleDateTimeSpan(2.9).GetDays(), 2);
    EXPECT_EQ((COleDateTimeSpan(1.0) - COleDateTimeSpan(0, 6, 0, 0)).GetHours(), 18);
}

TEST(OleDateTime, CurrentTimeComesFromTheInstalledClock)
{
    {
        // The replacement clock lasts until the end of this block, so the reading further down
        // comes from the system. The 750 milliseconds must be dropped, not rounded up to second
        // 16.
        const ScopedClock clock(QDateTime(QDate(2024, 6, 20), QTime(14, 30, 15, 750)));
        const COleDateTime now = COleDateTime::GetCurrentTime();
        EXPECT_EQ(now, COleDateTime(2024, 6, 20, 14, 30, 15));
    }
    const COleDateTime real = COleDateTime::GetCurrentTime();
    EXPECT_EQ(real.GetStatus(), COleDateTime::valid);
    EXPECT_GE(real.GetYear(), 2024);
    // Read from the system directly, it is the local time Qt gives (a minute of slack for a
    // slow machine).
    const QDateTime qtNow = QDateTime::currentDateTime();
    const COleDateTime qt(qtNow.date().year(), qtNow.date().month(), qtNow.date().day(), qtNow.time().hour(),
                          qtNow.time().minute(), qtNow.time().second());
    EXPECT_LT(std::fabs((qt - real).GetTotalMinutes()), 1.0);
}

TEST_F(PinnedLocale, FormatWithoutPatternPicksDateTimeOrBoth)
{
    // Midnight leaves the time out and day zero leaves the date out. When both apply, as for 0.0,
    // the time is shown, so the text is not empty.
    const struct {
        const char* locale;
        COleDateTime moment;
        const char* expected;
    } rows[] = {
        {"es_ES", COleDateTime(1950, 3, 5, 14, 7, 9), "05/03/1950 14:07:09"},
        {"es_ES", COleDateTime(1950, 3, 5, 0, 0, 0), "05/03/1950"},
        {"es_ES", COleDateTime(1899, 12, 30, 9, 5, 0), "9:05:00"},
        {"es_ES", COleDateTime(0.0), "0:00:00"},
        {"es_ES", COleDateTime(1899, 12, 29, 6, 0, 0), "29/12/1899 6:00:00"},
        {"es_ES", COleDateTime(812, 7, 1, 0, 0, 0), "01/07/0812"},
        {"en_US", COleDateTime(1950, 3, 5, 14, 7, 9), "3/5/1950 2:07:09 PM"},
        {"en_US", COleDateTime(1950, 3, 5, 0, 0, 0), "3/5/1950"},
        {"en_US", COleDateTime(1899, 12, 30, 0, 30, 0), "12:30:00 AM"},
        {"en_US", COleDateTime(2024, 12, 31, 12, 0, 1), "12/31/2024 12:00:01 PM"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        Pin(row.locale);
        EXPECT_EQ(row.moment.Format(), QString::fromUtf8(row.expected));
    }
    Pin("es_ES");
    const COleDateTime both(1950, 3, 5, 14, 7, 9);
    EXPECT_EQ(both.Format(VAR_DATEVALUEONLY), QStringLiteral("05/03/1950"));
    EXPECT_EQ(both.Format(VAR_TIMEVALUEONLY), QStringLiteral("14:07:09"));
    COleDateTime status;
    status.SetStatus(COleDateTime::null);
    EXPECT_EQ(status.Format(), QString());
    status.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(status.Format(), QStringLiteral("Invalid DateTime"));
}

TEST_F(PinnedLocale, FormatWithPattern)
{
    Pin("es_ES");
    const COleDateTime moment(1850, 3, 5, 14, 7, 9); // a Tuesday
    // The # flag drops the leading zero, so %#d gives 5 where %d gives 05. An unknown code such as
    // %q stays in the text as written.
    const struct {
        const char* pattern;
        const char* expected;
    } rows[] = {
        {"Fecha: %d.%m.%Y", "Fecha: 05.03.1850"},
        {"Hora: %H:%M", "Hora: 14:07"},
        {"%m/%d/%Y %H:%M:%S", "03/05/1850 14:07:09"},
        {"%A %#d de %B de %Y", "martes 5 de marzo de 1850"},
        {"%a %b %y %j %I", "mar mar 50 064 02"},
        {"%w %U %W", "2 09 09"},
        {"%x|%X|%%|%q", "05/03/1850|14:07:09|%|%q"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pattern);
        EXPECT_EQ(moment.Format(QString::fromUtf8(row.pattern)), QString::fromUtf8(row.expected));
    }
    Pin("en_US");
    EXPECT_EQ(moment.Format(QStringLiteral("%A, %B %#d, %Y")), QStringLiteral("Tuesday, March 5, 1850"));
    EXPECT_EQ(moment.Format(QStringLiteral("%I:%M %p")), QStringLiteral("02:07 PM"));
    EXPECT_EQ(COleDateTime(-1.25).Format(QStringLiteral("%Y-%m-%d %H:%M")), QStringLiteral("1899-12-29 06:00"));
}

TEST_F(PinnedLocale, ParseInTheUserLocale)
{
    // The locale decides the order of day and month, so 31/12/2024 fails in en_US, where 31 would
    // be the month. Two-digit years are refused, and a time without a date falls on day zero.
    const struct {
        const char* locale;
        const char* text;
        bool ok;
        COleDateTime expected;
    } rows[] = {
        {"es_ES", "05/03/1850 14:07:09", true, COleDateTime(1850, 3, 5, 14, 7, 9)},
        {"es_ES", "5/3/1850", true, COleDateTime(1850, 3, 5, 0, 0, 0)},
        {"es_ES", " 29-12-1899  6:00 ", true, COleDateTime(-1.25)},
        {"es_ES", "14:07", true, COleDateTime(1899, 12, 30, 14, 7, 0)},
        {"es_ES", "31/02/2020", false, {}},
        {"es_ES", "05/03/50", false, {}},
        {"es_ES", "05/03/1850 25:00", false, {}},
        {"es_ES", "mañana", false, {}},
        {"es_ES", "", false, {}},
        {"en_US", "3/5/1850 2:07:09 PM", true, COleDateTime(1850, 3, 5, 14, 7, 9)},
        {"en_US", "12/31/2024 12:00:01 am", true, COleDateTime(2024, 12, 31, 0, 0, 1)},
        {"en_US", "12:15 PM", true, COleDateTime(1899, 12, 30, 12, 15, 0)},
        {"en_US", "13:15 PM", false, {}},
        {"en_US", "31/12/2024", false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.text);
        Pin(row.locale);
        // Begins with a valid value so that a failed parse has to change the status to be noticed.
        COleDateTime parsed(123.0);
        EXPECT_EQ(parsed.ParseDateTime(QString::fromUtf8(row.text)), row.ok);
        if (row.ok)
            EXPECT_EQ(parsed, row.expected);
        else
            EXPECT_EQ(parsed.GetStatus(), COleDateTime::invalid);
    }
    Pin("es_ES");
    COleDateTime parsed;
    ASSERT_TRUE(parsed.ParseDateTime(QStringLiteral("05/03/1850 14:07:09"), VAR_DATEVALUEONLY));
    EXPECT_EQ(parsed, COleDateTime(1850, 3, 5, 0, 0, 0));
    // The flag drops the date that was read, leaving the time on day zero.
    ASSERT_TRUE(parsed.ParseDateTime(QStringLiteral("05/03/1850 14:07:09"), VAR_TIMEVALUEONLY));
    EXPECT_EQ(parsed, COleDateTime(1899, 12, 30, 14, 7, 9));
}

TEST_F(PinnedLocale, FormatThenParseRoundTrips)
{
    for (const char* locale : {"es_ES", "en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        Pin(locale);
        // The moments cover the three shapes Format can choose: both parts, date alone and time
        // alone. The last, -2.75, adds a negative value with a time.
        for (const COleDateTime& moment : {COleDateTime(1850, 3, 5, 14, 7, 9), COleDateTime(2024, 12, 31, 0, 0, 0),
                                           COleDateTime(1899, 12, 30, 23, 59, 59), COleDateTime(-2.75)}) {
            COleDateTime parsed;
            EXPECT_TRUE(parsed.ParseDateTime(moment.Format())) << moment.Format().toStdString();
            EXPECT_EQ(parsed, moment) << moment.Format().toStdString();
        }
    }
}
