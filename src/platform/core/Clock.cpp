#include "platform/core/Clock.h"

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
