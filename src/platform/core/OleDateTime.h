#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

// Flags of COleDateTime::Format and ParseDateTime, with the automation library's values.
inline constexpr unsigned long VAR_TIMEVALUEONLY = 0x1;
inline constexpr unsigned long VAR_DATEVALUEONLY = 0x2;

// What the Get... accessors answer for a moment that is not valid.
inline constexpr int AFX_OLE_DATETIME_ERROR = -1;

// Day numbers of 0100-01-01 and the day after 9999-12-31, the range of valid moments.
inline constexpr double kOleDateMin = -657434.0;
inline constexpr double kOleDateEnd = 2958466.0;

// A duration in days. Unlike a moment it is a plain signed number: no day/fraction split.
class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days); // NOLINT: implicit as in the framework
    COleDateTimeSpan(int days, int hours, int minutes, int seconds);

    void SetDateTimeSpan(int days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const;
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;
    // Components of the span rounded to the second; days truncate toward zero and the other
    // parts carry the span's sign.
    int GetDays() const;
    int GetHours() const;
    int GetMinutes() const;
    int GetSeconds() const;

    // %D total days, %H hours, %M minutes, %S seconds, %% a percent sign.
    QString Format(const QString& pattern) const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other);
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other);

    bool operator==(const COleDateTimeSpan& other) const;
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

// Days since 1899-12-30 00:00 in the proleptic Gregorian calendar. Before that day the whole part
// counts back while the fraction still counts forward from the day's start: -1.25 is
// 1899-12-29 06:00.
class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(double oleDate); // NOLINT: implicit as in the framework
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    // Local time from the installed clock, to the whole second.
    static COleDateTime GetCurrentTime();
    static COleDateTime FromQDateTime(const QDateTime& dateTime);
    static COleDateTime FromQDate(const QDate& date);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Each returns the new status: invalid for a field out of range (31 February, hour 24...).
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);
    int SetTime(int hour, int minute, int second);

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 Sunday ... 7 Saturday
    int GetDayOfYear() const; // 1 ... 366

    // Null or invalid QDate/QTime when the moment is not valid.
    QDate GetQDate() const;
    QTime GetQTime() const;
    QDateTime ToQDateTime() const;

    // Without a pattern: the locale's date and time, the date alone at midnight, the time alone
    // on day 0. Four-digit years always.
    QString Format(unsigned long flags = 0, const QLocale& locale = QLocale()) const;
    // strftime codes: %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y %z %Z %%,
    // '#' after '%' drops leading zeros (and makes %c and %x long).
    QString Format(const QString& pattern, const QLocale& locale = QLocale()) const;
    bool ParseDateTime(const QString& text, unsigned long flags = 0, const QLocale& locale = QLocale());

    // "YYYY-MM-DD HH:MM:SS" with a four-digit year, which sorts as text also before 1899;
    // empty for a moment that is not valid.
    QString FormatIso() const;
    // Accepts that form or the date alone; invalid status otherwise.
    static COleDateTime FromIso(const QString& text);

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    // Equality compares status and value; ordering compares the moments on the time line.
    bool operator==(const COleDateTime& other) const;
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

// The date pattern (four-digit year) and time pattern (with seconds) used for a locale, in
// QLocale's pattern letters.
QString OleDatePattern(const QLocale& locale);
QString OleTimePattern(const QLocale& locale);
