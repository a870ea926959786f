#pragma once

#include <QDateTime>

#include <functional>

// The process-wide source of "now" (local time). Tests install a fixed clock; an empty function
// restores the system clock.
using ClockFunction = std::function<QDateTime()>;

void SetClock(ClockFunction clock);
QDateTime CurrentDateTime();

// The local calendar date and time of now, to the second, from the same clock. Without a clock
// installed it is read from the system directly: every chart record starts at "now", and Qt
// checks the zone files anew each time it is asked for the local time.
struct LocalTimeFields
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
LocalTimeFields CurrentLocalTime();

// The instant of now in universal time, from the same clock: a fixed clock given in local time
// is read in the machine's zone.
QDateTime CurrentUniversalTime();

// Installs a clock for one scope and puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(ClockFunction clock);
    explicit ScopedClock(const QDateTime& fixedNow);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    ClockFunction m_previous;
};
