#pragma once

#include <QDateTime>

#include <functional>

// The process-wide source of "now" (local time). Tests install a fixed clock; an empty function
// restores the system clock.
using ClockFunction = std::function<QDateTime()>;

void SetClock(ClockFunction clock);
QDateTime CurrentDateTime();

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
