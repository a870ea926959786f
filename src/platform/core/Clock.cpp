/*
 * Supplies the current time from one process-wide, replaceable function. The readers below call
 * the installed function when there is one and otherwise ask the system. ScopedClock swaps that
 * function for the length of a scope. Nothing here locks, so a clock must not be installed while
 * another thread reads the time.
 */
#include "platform/core/Clock.h"

#include <ctime>
#include <utility>

namespace {

ClockFunction& InstalledClock()
{
    static ClockFunction clock;
    return clock;
}

} // namespace

void SetClock(ClockFunction clock)
{
    InstalledClock() = std::move(clock);
}

QDateTime CurrentDateTime()
{
    const ClockFunction& clock = InstalledClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

LocalTimeFields CurrentLocalTime()
{
    if (const ClockFunction& clock = InstalledClock()) {
        const QDateTime now = clock().toLocalTime();
        const QDate date = now.date();
        const QTime time = now.time();
        return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
    }
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        const QDateTime now = QDateTime::currentDateTime();
        return {now.date().year(), now.date().month(), now.date().day(),
                now.time().hour(), now.time().minute(), now.time().second()};
    }
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

QDateTime CurrentUniversalTime()
{
    const ClockFunction& clock = InstalledClock();
    return clock ? clock().toUTC() : QDateTime::currentDateTimeUtc();
}

// The previous clock is copied before SetClock replaces it, so nested scopes must end in reverse
// order of their creation.
ScopedClock::ScopedClock(ClockFunction clock)
    : m_previous(InstalledClock())
{
    SetClock(std::move(clock));
}

ScopedClock::ScopedClock(const QDateTime& fixedNow)
    : ScopedClock(ClockFunction([fixedNow] { return fixedNow; }))
{
}

ScopedClock::~ScopedClock()
{
    SetClock(std::move(m_previous));
}
