/*
 * Forks a child that opens the database, begins an exclusive transaction and sends one byte, '1'
 * or '0', through a pipe; the constructor waits for that byte, so the lock is settled when it
 * returns. The destructor closes a second pipe, which ends the child and with it the lock. The
 * file must already exist, as it is opened without the create flag.
 */
#pragma once

// Another process that holds an exclusive lock on a database file for the life of the object, as
// a second program writing to the shared atlas would.
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class LockedDatabase
{
public:
    explicit LockedDatabase(const QString& path)
    {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        const QByteArray name = QFile::encodeName(path);
        m_child = fork();
        if (m_child == 0) {
            close(ready[0]);
            // With its own copy of this end open, the child would never see end of file and
            // waitpid would not return.
            close(release[1]);
            sqlite3* db = nullptr;
            char ok = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                              sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK
                          ? '1'
                          : '0';
            [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
            char done;
            n = read(release[0], &done, 1); // until the parent closes its end
            _exit(0);
        }
        // Lets the read below end if the child dies, or the fork fails, without an answer.
        close(ready[1]);
        close(release[0]);
        m_release = release[1];
        char ok = '0';
        const bool answered = read(ready[0], &ok, 1) == 1;
        close(ready[0]);
        m_locked = m_child > 0 && answered && ok == '1';
        EXPECT_TRUE(m_locked) << "the helper process could not lock " << name.constData();
    }
    ~LockedDatabase()
    {
        if (m_release >= 0)
            close(m_release);
        if (m_child > 0)
            waitpid(m_child, nullptr, 0);
    }
    LockedDatabase(const LockedDatabase&) = delete;
    LockedDatabase& operator=(const LockedDatabase&) = delete;

    bool Locked() const { return m_locked; }

private:
    pid_t m_child = -1;
    int m_release = -1;
    bool m_locked = false;
};
