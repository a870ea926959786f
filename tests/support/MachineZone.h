/*
 * Sets TZ and calls tzset so the C library's time functions follow it, then puts the old setting
 * back on destruction.
 */
#pragma once

// The machine's clock zone (TZ), for one scope.
#include <QByteArray>
#include <QtGlobal>

#include <ctime>

class MachineZone
{
public:
    explicit MachineZone(const char* zone) : m_previous(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~MachineZone()
    {
        // An empty TZ means UTC, an unset one the system's own zone.
        if (m_had)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    MachineZone(const MachineZone&) = delete;
    MachineZone& operator=(const MachineZone&) = delete;

private:
    QByteArray m_previous;
    bool m_had;
};
