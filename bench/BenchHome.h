#pragma once

// A fresh home for a benchmark run: its registry, shared folder and user fonts are those of a
// first start, never the user's.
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
        // The program installs its symbol font for the user, in the XDG data folder.
        qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8());
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace bench
