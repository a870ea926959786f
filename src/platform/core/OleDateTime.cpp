/*
 * Implements moments and spans as day counts held in doubles, with day 0 at 1899-12-30. Arithmetic
 * takes the stored form to a plain time line with LinearFromOle, works there and comes back
 * through OleFromLinear. Reading goes through Split, which rounds to whole seconds and checks the
 * range, so the date, the time and the formatted text agree with each other. A status of valid,
 * invalid or null travels beside the number, and Combine merges it when two values meet. Text is
 * read and written either in the locale's patterns or in a fixed ISO form.
 */
#include "platform/core/OleDateTime.h"

#include "platform/core/Clock.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kJulianDayOfZero = 2415019; // 1899-12-30
const QString kInvalidDateTimeText = QStringLiteral("Invalid DateTime");

// The stored form keeps the fraction positive before day 0; arithmetic and ordering need the
// plain time line, where -1.25 (day -1, 06:00) is -0.75.
double LinearFromOle(double oleDate)
{
    if (oleDate >= 0.0)
        return oleDate;
    // For -1.25 the whole part is -1 and the rest -0.25, giving -1 + 0.25. A value between -1 and
    // 0 has whole part 0, so -0.25 reads as 06:00 of day 0, just like 0.25.
    const double whole = std::ceil(oleDate);
    return whole - (oleDate - whole);
}

// The inverse of LinearFromOle: -0.75 has the floor -1, and -1 + (-1 + 0.75) gives -1.25. Results
// below zero are therefore -1 or less.
double OleFromLinear(double linear)
{
    if (linear >= 0.0)
        return linear;
    const double whole = std::floor(linear);
    return whole + (whole - linear);
}

// The day may be negative, but the second always counts forward from midnight, from 0 to 86399.
struct DayAndSecond {
    qint64 day = 0;
    int second = 0;
};

// Splits a moment into its day number and second of the day, rounded to the nearest second;
// empty when it lies outside the years 100 to 9999 or is not a number.
std::optional<DayAndSecond> Split(double oleDate)
{
    const double linear = LinearFromOle(oleDate);
    // A coarse check with a day to spare on either side, so that the conversion to an integer
    // below cannot overflow. NaN is caught here too.
    if (!std::isfinite(linear) || linear < kOleDateMin - 1.0 || linear > kOleDateEnd + 1.0)
        return std::nullopt;
    // Rounding happens before the split, so it can carry into the next day: 0.999999 is 86399.91
    // seconds and becomes day 1, second 0.
    const auto total = static_cast<qint64>(std::floor(linear * kSecondsPerDay + 0.5));
    qint64 day = total / kSecondsPerDay;
    qint64 second = total % kSecondsPerDay;
    // Integer division truncates towards zero, so earlier days need a correction: -0.75 is -64800
    // seconds, which first gives day 0 and second -64800, then day -1 and second 21600, that is
    // 06:00.
    if (second < 0) {
        second += kSecondsPerDay;
        --day;
    }
    // The exact check, made after rounding, so a moment that rounds up to the end of the range is
    // refused.
    if (day < qint64(kOleDateMin) || day >= qint64(kOleDateEnd))
        return std::nullopt;
    return DayAndSecond {day, int(second)};
}

// Day -1 with second 21600 gives -0.75 on the plain line and -1.25 as stored.
double OleFromParts(qint64 day, qint64 secondOfDay)
{
    return OleFromLinear(double(day) + double(secondOfDay) / double(kSecondsPerDay));
}

bool InRange(double oleDate)
{
    return Split(oleDate).has_value();
}

// Null outranks invalid, and valid needs both sides valid. The template serves the status types of
// moments and spans alike.
template <typename Status>
Status Combine(Status a, Status b)
{
    if (a == Status::null || b == Status::null)
        return Status::null;
    if (a == Status::invalid || b == Status::invalid)
        return Status::invalid;
    return Status::valid;
}

// With width 2, 7 gives "07", or "7" when zeros are dropped.
QString Padded(int value, int width, bool dropZeros)
{
    return dropZeros ? QString::number(value) : QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Drops dots and blanks so that "a. m.", "a.m." and "AM" compare alike.
QString NormalisedDesignator(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c != QLatin1Char('.') && !c.isSpace())
            out += c.toLower();
    }
    return out;
}

// Returns the second of the day, or nothing if the text is not a time: "3:05 pm" gives 15 * 3600 +
// 5 * 60 = 54300.
std::optional<int> ParseTimeOfDay(const QString& text, const QLocale& locale)
{
    // Seconds and designator are optional. The designator may hold neither digits nor colons, so a
    // stray number after the time makes the match fail.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([^\\d\\s:][^\\d:]*)?$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    const QString designator = NormalisedDesignator(match.captured(4));
    if (!designator.isEmpty()) {
        const bool am = designator == QLatin1String("am") || designator == NormalisedDesignator(locale.amText());
        const bool pm = designator == QLatin1String("pm") || designator == NormalisedDesignator(locale.pmText());
        // With a designator the hour must be on the 12-hour clock, so "15:00 pm" is refused. The
        // English forms are accepted in every locale.
        if ((!am && !pm) || hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder makes 12 am hour 0 and 12 pm hour 12.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return hour * 3600 + minute * 60 + second;
}

// Numeric date in the order of the locale's pattern, any of '/', '-' or '.' between the fields;
// the year must have four digits so that no century is guessed.
QDate ParseDate(const QString& text, const QLocale& locale)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[/.\\-]")));
    if (parts.size() != 3)
        return {};
    const QString order = OleDatePattern(locale);
    const qsizetype dayAt = order.indexOf(QLatin1Char('d'));
    const qsizetype monthAt = order.indexOf(QLatin1Char('M'));
    const qsizetype yearAt = order.indexOf(QLatin1Char('y'));
    // Counts the fields that start earlier in the pattern, which is the field's index in the split
    // text. In "M/d/yyyy" the month starts at 0, the day at 2 and the year at 5, giving 0, 1 and
    // 2.
    auto rank = [&](qsizetype at) { return int((at > dayAt) + (at > monthAt) + (at > yearAt)); };
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        // toInt would accept a leading plus sign, so it is excluded here; a minus sign has already
        // been used up as a separator.
        if (!ok || parts[i].isEmpty() || parts[i].size() > 4 || parts[i].front() == QLatin1Char('+'))
            return {};
    }
    // Also refuses a different field order: "2024/5/3" fails where the year is expected last.
    if (parts[rank(yearAt)].size() != 4 || parts[rank(dayAt)].size() > 2 || parts[rank(monthAt)].size() > 2)
        return {};
    const int year = values[rank(yearAt)];
    if (year < 100)
        return {};
    // An impossible day such as 31 February gives an invalid date, which the caller has to check.
    return QDate(year, values[rank(monthAt)], values[rank(dayAt)]);
}

} // namespace

// Spanish and US English use fixed patterns that do not depend on the locale data. For others the
// short format's year is widened, so "dd.MM.yy" becomes "dd.MM.yyyy", because ParseDate insists on
// four digits.
QString OleDatePattern(const QLocale& locale)
{
    if (locale.language() == QLocale::Spanish)
        return QStringLiteral("dd/MM/yyyy");
    if (locale.language() == QLocale::English && locale.territory() == QLocale::UnitedStates)
        return QStringLiteral("M/d/yyyy");
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return pattern;
}

QString OleTimePattern(const QLocale& locale)
{
    if (locale.language() == QLocale::Spanish)
        return QStringLiteral("H:mm:ss");
    if (locale.language() == QLocale::English && locale.territory() == QLocale::UnitedStates)
        return QStringLiteral("h:mm:ss AP");
    QString pattern = locale.timeFormat(QLocale::ShortFormat);
    // A short format without seconds gets them after the minutes: "HH:mm" becomes "HH:mm:ss".
    if (!pattern.contains(QLatin1Char('s')))
        pattern.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return pattern;
}

// ---- COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(double days)
    : m_span(days)
{
}

COleDateTimeSpan::COleDateTimeSpan(int days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

// The parts are simply added with no limits, so 36 hours gives 1.5 days and negative parts
// subtract.
void COleDateTimeSpan::SetDateTimeSpan(int days, int hours, int minutes, int seconds)
{
    m_span = days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
    m_status = valid;
}

// The total getters give the whole span in one unit, fractions included: 1.5 days is 36 hours,
// whereas GetHours gives the 12 left beside the full day.
double COleDateTimeSpan::GetTotalDays() const { return m_span; }
double COleDateTimeSpan::GetTotalHours() const { return m_span * 24.0; }
double COleDateTimeSpan::GetTotalMinutes() const { return m_span * 1440.0; }
double COleDateTimeSpan::GetTotalSeconds() const { return m_span * 86400.0; }

namespace {
qint64 RoundedSeconds(double days)
{
    const double seconds = days * kSecondsPerDay;
    // NaN, infinity and values too large to convert count as 0 seconds.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 9.0e15)
        return 0;
    return std::llround(seconds);
}
} // namespace

int COleDateTimeSpan::GetDays() const { return int(RoundedSeconds(m_span) / kSecondsPerDay); }
int COleDateTimeSpan::GetHours() const { return int(RoundedSeconds(m_span) / 3600 % 24); }
int COleDateTimeSpan::GetMinutes() const { return int(RoundedSeconds(m_span) / 60 % 60); }
int COleDateTimeSpan::GetSeconds() const { return int(RoundedSeconds(m_span) % 60); }

QString COleDateTimeSpan::Format(const QString& pattern) const
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A percent sign at the very end has no code after it and is copied as text.
        if (c != QLatin1Char('%') || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const QChar code = pattern.at(++i);
        switch (code.unicode()) {
        case 'D': out += QString::number(GetDays()); break;
        case 'H': out += Padded(GetHours(), 2, false); break;
        case 'M': out += Padded(GetMinutes(), 2, false); break;
        case 'S': out += Padded(GetSeconds(), 2, false); break;
        case '%': out += QLatin1Char('%'); break;
        // An unknown code is put out unchanged with its percent sign.
        default: out += QLatin1Char('%'); out += code; break;
        }
    }
    return out;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span + other.m_span);
    result.m_status = Combine(m_status, other.m_status);
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    // Going through the negated span leaves the status handling to operator+ alone.
    return *this + (-other);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}

COleDateTimeSpan& COleDateTimeSpan::operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
COleDateTimeSpan& COleDateTimeSpan::operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }

// Compares the doubles exactly, so two spans that show the same seconds may still differ.
bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const
{
    return m_status == other.m_status && m_span == other.m_span;
}

// ---- COleDateTime

COleDateTime::COleDateTime(double oleDate)
    : m_dt(oleDate)
{
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    // Takes whole seconds of local time; SetDateTime, called by the constructor, checks the
    // fields.
    const LocalTimeFields now = CurrentLocalTime();
    return COleDateTime(now.year, now.month, now.day, now.hour, now.minute, now.second);
}

COleDateTime COleDateTime::FromQDateTime(const QDateTime& dateTime)
{
    // Building the date first applies the year check and sets the status; the time is added only
    // after that.
    COleDateTime result = FromQDate(dateTime.date());
    if (result.m_status != valid || !dateTime.time().isValid()) {
        result.m_status = invalid;
        return result;
    }
    const qint64 day = dateTime.date().toJulianDay() - kJulianDayOfZero;
    // Uses milliseconds, so fractions of a second survive here, unlike in SetDateTime.
    result.m_dt = OleFromLinear(double(day) + dateTime.time().msecsSinceStartOfDay() / 86400000.0);
    return result;
}

COleDateTime COleDateTime::FromQDate(const QDate& date)
{
    COleDateTime result;
    if (!date.isValid()) {
        result.m_status = invalid;
        return result;
    }
    result.SetDate(date.year(), date.month(), date.day());
    return result;
}

// Returns the new status. Fields out of range are refused rather than carried over, so hour 24
// makes the moment invalid and resets the number to 0.
int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const bool ok = date.isValid() && year >= 100 && year <= 9999 && hour >= 0 && hour <= 23 && minute >= 0 &&
                    minute <= 59 && second >= 0 && second <= 59;
    if (!ok) {
        m_dt = 0.0;
        m_status = invalid;
        return m_status;
    }
    // 1899-12-31 at 06:00 is day 1 and gives 1.25; 1899-12-29 at 06:00 is day -1 and gives -1.25.
    m_dt = OleFromParts(date.toJulianDay() - kJulianDayOfZero, hour * 3600 + minute * 60 + second);
    m_status = valid;
    return m_status;
}

int COleDateTime::SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
// Places the time on day 0, so 06:00 is stored as 0.25. Any date held before is lost.
int COleDateTime::SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

QDate COleDateTime::GetQDate() const
{
    if (m_status != valid)
        return {};
    // The rounding in Split can move the last half second of a day to the next date; GetQTime does
    // the same, so the two stay consistent.
    const auto parts = Split(m_dt);
    return parts ? QDate::fromJulianDay(parts->day + kJulianDayOfZero) : QDate();
}

QTime COleDateTime::GetQTime() const
{
    if (m_status != valid)
        return {};
    const auto parts = Split(m_dt);
    return parts ? QTime::fromMSecsSinceStartOfDay(parts->second * 1000) : QTime();
}

QDateTime COleDateTime::ToQDateTime() const
{
    const QDate date = GetQDate();
    return date.isValid() ? QDateTime(date, GetQTime()) : QDateTime();
}

// The field getters return AFX_OLE_DATETIME_ERROR for a null, invalid or out-of-range moment.
int COleDateTime::GetYear() const { const QDate d = GetQDate(); return d.isValid() ? d.year() : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetMonth() const { const QDate d = GetQDate(); return d.isValid() ? d.month() : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetDay() const { const QDate d = GetQDate(); return d.isValid() ? d.day() : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetHour() const { const QTime t = GetQTime(); return t.isValid() ? t.hour() : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetMinute() const { const QTime t = GetQTime(); return t.isValid() ? t.minute() : AFX_OLE_DATETIME_ERROR; }
int COleDateTime::GetSecond() const { const QTime t = GetQTime(); return t.isValid() ? t.second() : AFX_OLE_DATETIME_ERROR; }

int COleDateTime::GetDayOfWeek() const
{
    const QDate d = GetQDate();
    // Qt counts Monday as 1 and Sunday as 7; the result runs from 1 for Sunday to 7 for Saturday.
    return d.isValid() ? d.dayOfWeek() % 7 + 1 : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::GetDayOfYear() const
{
    const QDate d = GetQDate();
    return d.isValid() ? d.dayOfYear() : AFX_OLE_DATETIME_ERROR;
}

QString COleDateTime::Format(unsigned long flags, const QLocale& locale) const
{
    if (m_status == null)
        return {};
    // A valid status alone is not enough, because the constructor from a double takes the number
    // unchecked.
    const auto parts = m_status == valid ? Split(m_dt) : std::nullopt;
    if (!parts)
        return kInvalidDateTimeText;
    const QDate date = QDate::fromJulianDay(parts->day + kJulianDayOfZero);
    const QTime time = QTime::fromMSecsSinceStartOfDay(parts->second * 1000);
    const QString dateText = locale.toString(date, OleDatePattern(locale));
    const QString timeText = locale.toString(time, OleTimePattern(locale));
    // Tested first, so it wins if both flags are set.
    if (flags & VAR_DATEVALUEONLY)
        return dateText;
    if (flags & VAR_TIMEVALUEONLY)
        return timeText;
    // Day 0 stands for a time without a date, and midnight for a date without a time. In Spanish
    // 0.25 gives "6:00:00" and 1.0 gives "31/12/1899". The order matters for 0.0, which shows as a
    // time.
    if (parts->day == 0)
        return timeText;
    if (parts->second == 0)
        return dateText;
    return dateText + QLatin1Char(' ') + timeText;
}

// Expands percent codes in the style of strftime. Null gives an empty text, and an invalid or
// out-of-range moment the fixed error text, whatever the pattern says.
QString COleDateTime::Format(const QString& pattern, const QLocale& locale) const
{
    if (m_status == null)
        return {};
    const auto parts = m_status == valid ? Split(m_dt) : std::nullopt;
    if (!parts)
        return kInvalidDateTimeText;
    const QDate date = QDate::fromJulianDay(parts->day + kJulianDayOfZero);
    const QTime time = QTime::fromMSecsSinceStartOfDay(parts->second * 1000);
    const int weekday = date.dayOfWeek() % 7; // 0 Sunday
    const int yearDay = date.dayOfYear() - 1;

    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%') || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        bool alternate = false;
        // A '#' before the code drops leading zeros, or picks the long date for %c and %x. It
        // needs a code after it: "%#" at the end is copied as it stands.
        if (pattern.at(i + 1) == QLatin1Char('#') && i + 2 < pattern.size()) {
            alternate = true;
            ++i;
        }
        const QChar code = pattern.at(++i);
        switch (code.unicode()) {
        case 'a': out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat); break;
        case 'A': out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat); break;
        case 'b': out += locale.monthName(date.month(), QLocale::ShortFormat); break;
        case 'B': out += locale.monthName(date.month(), QLocale::LongFormat); break;
        case 'c':
            out += (alternate ? locale.toString(date, QLocale::LongFormat) : locale.toString(date, OleDatePattern(locale)))
                   + QLatin1Char(' ') + locale.toString(time, OleTimePattern(locale));
            break;
        case 'x':
            out += alternate ? locale.toString(date, QLocale::LongFormat) : locale.toString(date, OleDatePattern(locale));
            break;
        case 'X': out += locale.toString(time, OleTimePattern(locale)); break;
        case 'd': out += Padded(date.day(), 2, alternate); break;
        case 'H': out += Padded(time.hour(), 2, alternate); break;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        case 'I': out += Padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, 2, alternate); break;
        case 'j': out += Padded(yearDay + 1, 3, alternate); break;
        case 'm': out += Padded(date.month(), 2, alternate); break;
        case 'M': out += Padded(time.minute(), 2, alternate); break;
        case 'p': out += time.hour() < 12 ? locale.amText() : locale.pmText(); break;
        case 'S': out += Padded(time.second(), 2, alternate); break;
        // Weeks start on Sunday, and days before the year's first Sunday are week 0. If 1 January
        // is a Monday, it gives (0 + 7 - 1) / 7 = 0, and Sunday the 7th gives (6 + 7 - 0) / 7 = 1.
        case 'U': out += Padded((yearDay + 7 - weekday) / 7, 2, alternate); break;
        case 'w': out += QString::number(weekday); break;
        // The same count with weeks starting on Monday: (weekday + 6) % 7 turns Monday into 0 and
        // Sunday into 6.
        case 'W': out += Padded((yearDay + 7 - (weekday + 6) % 7) / 7, 2, alternate); break;
        case 'y': out += Padded(date.year() % 100, 2, alternate); break;
        case 'Y': out += Padded(date.year(), 1, true); break;
        case 'z':
        case 'Z': break; // moments carry no zone
        case '%': out += QLatin1Char('%'); break;
        default:
            out += QLatin1Char('%');
            out += code;
            break;
        }
    }
    return out;
}

// Tries the whole text as a time first, then as a date with an optional time after the first
// blank. Failure, including on blank text, leaves the moment invalid with the number 0.
bool COleDateTime::ParseDateTime(const QString& text, unsigned long flags, const QLocale& locale)
{
    const QString trimmed = text.simplified();
    std::optional<int> second;
    QDate date(1899, 12, 30);
    if (!trimmed.isEmpty()) {
        second = ParseTimeOfDay(trimmed, locale);
        if (!second) {
            const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
            // Without a blank the index is -1, and left(-1) returns the whole text.
            date = ParseDate(trimmed.left(blank), locale);
            const QString rest = blank < 0 ? QString() : trimmed.mid(blank + 1);
            second = rest.isEmpty() ? std::optional<int>(0) : ParseTimeOfDay(rest, locale);
        }
    }
    // Blank text ends up here because no time was ever set.
    if (!second || !date.isValid() || date.year() < 100 || date.year() > 9999) {
        m_dt = 0.0;
        m_status = invalid;
        return false;
    }
    // The flags act only after both parts were accepted, so a bad time is refused even when just
    // the date is wanted.
    if (flags & VAR_DATEVALUEONLY)
        second = 0;
    if (flags & VAR_TIMEVALUEONLY)
        date = QDate(1899, 12, 30);
    m_dt = OleFromParts(date.toJulianDay() - kJulianDayOfZero, *second);
    m_status = valid;
    return true;
}

// Does not depend on the locale and includes the time even at midnight. Null and invalid moments
// both give an empty text, which FromIso reads back as invalid.
QString COleDateTime::FormatIso() const
{
    const QDate date = GetQDate();
    if (!date.isValid())
        return {};
    return QStringLiteral("%1-%2-%3 %4")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(GetQTime().toString(QStringLiteral("HH:mm:ss")));
}

COleDateTime COleDateTime::FromIso(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2}):(\\d{2}))?$"));
    const auto match = pattern.match(text.trimmed());
    COleDateTime result;
    if (!match.hasMatch()) {
        result.m_status = invalid;
        return result;
    }
    auto field = [&](int i) { return match.captured(i).toInt(); };
    // Missing time fields are captured as empty texts and convert to 0, so a bare date means
    // midnight. SetDateTime refuses what only looks right, such as "2024-02-30".
    result.SetDateTime(field(1), field(2), field(3), field(4), field(5), field(6));
    return result;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    result.m_status = Combine(m_status, DateTimeStatus(span.m_status));
    if (result.m_status != valid)
        return result;
    // Adding to the stored number would go wrong before day 0. Half a day after -1.25 is -0.75 +
    // 0.5 = -0.25 on the plain line, stored as -1.75, day -1 at 18:00; a direct sum of -0.75 would
    // read as 18:00 on day 0.
    result.m_dt = OleFromLinear(LinearFromOle(m_dt) + span.m_span);
    if (!InRange(result.m_dt))
        result.m_status = invalid;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }
COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan result(LinearFromOle(m_dt) - LinearFromOle(other.m_dt));
    result.m_status = COleDateTimeSpan::DateTimeSpanStatus(Combine(m_status, other.m_status));
    // Two valid statuses may still carry numbers outside the supported years, so both are checked
    // before the difference counts.
    if (result.m_status == COleDateTimeSpan::valid && (!InRange(m_dt) || !InRange(other.m_dt)))
        result.m_status = COleDateTimeSpan::invalid;
    if (result.m_status != COleDateTimeSpan::valid)
        result.m_span = 0.0;
    return result;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    // Compares the stored doubles exactly, with no rounding to seconds.
    return m_status == other.m_status && m_dt == other.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    // Before day 0 the stored numbers do not sort by time: -1.25 is 06:00 and -1.75 is 18:00 of
    // the same day. The status is not considered.
    return LinearFromOle(m_dt) < LinearFromOle(other.m_dt);
}
