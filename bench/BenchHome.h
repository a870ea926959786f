#pragma once

// A fresh home for a benchmark run: its registry and shared folder are those of a first start,
// never the user's.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace bench {

class Home
{
public:
    Home()
    {
        qputenv("ORVANTA_HOME", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace bench
