/*
 * Points file descriptor 2 at a temporary file, so writes that bypass stdio are caught too; the
 * first Text() ends the capture, and later calls return the same content.
 */
#pragma once

// What the program writes on standard error while the object lives, read back with Text().
#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>

class StandardError
{
public:
    StandardError()
    {
        m_file.open();
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardError() { Restore(); }
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;

    QString Text()
    {
        Restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void Restore()
    {
        if (m_saved < 0)
            return;
        // Flushed before the switch back, so text still buffered lands in the file.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};
