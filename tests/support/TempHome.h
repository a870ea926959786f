#pragma once

// Points ORVANTA_HOME at a fresh empty folder for the life of the object, then restores it,
// so a test sees a first start: empty registry, no shared folder.
#include <QByteArray>
#include <QTemporaryDir>

class TempHome
{
public:
    TempHome() : m_old(qgetenv("ORVANTA_HOME")), m_hadOld(qEnvironmentVariableIsSet("ORVANTA_HOME"))
    {
        qputenv("ORVANTA_HOME", m_dir.path().toUtf8());
    }
    ~TempHome()
    {
        if (m_hadOld)
            qputenv("ORVANTA_HOME", m_old);
        else
            qunsetenv("ORVANTA_HOME");
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString Path() const { return m_dir.path(); }

private:
    QByteArray m_old;
    bool m_hadOld;
    QTemporaryDir m_dir;
};
