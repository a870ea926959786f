/*
 * Installs itself as the progress, wait-cursor and help service at once and puts the earlier ones
 * back when destroyed, so objects that overlap must die in reverse order of creation. Calls to the
 * three services go into one list, which shows their order across services too.
 */
#pragma once

// Records every progress, wait-cursor and help call as a line of text while it lives, e.g.
// "range 0 10", "step", "pos 5", "end", "wait", "unwait", "restore", "help 123 1".
#include "platform/core/Services.h"

#include <QString>
#include <QStringList>

class RecordingServices : public IProgress, public IWaitCursor, public IHelp
{
public:
    RecordingServices()
        : m_progress(InstallProgress(this)), m_cursor(InstallWaitCursor(this)), m_help(InstallHelp(this))
    {
    }
    ~RecordingServices() override
    {
        InstallProgress(m_progress);
        InstallWaitCursor(m_cursor);
        InstallHelp(m_help);
    }
    // A copy would restore the services a second time.
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    void SetRange(int lo, int hi) override { calls << QStringLiteral("range %1 %2").arg(lo).arg(hi); }
    void Step() override { calls << QStringLiteral("step"); }
    void SetPos(int pos) override { calls << QStringLiteral("pos %1").arg(pos); }
    void End() override { calls << QStringLiteral("end"); }
    void BeginWait() override { calls << QStringLiteral("wait"); }
    void EndWait() override { calls << QStringLiteral("unwait"); }
    void RestoreWait() override { calls << QStringLiteral("restore"); }
    void ShowHelp(unsigned contextId, unsigned command) override
    {
        calls << QStringLiteral("help %1 %2").arg(contextId).arg(command);
    }

    // Declared before the saved pointers, so it is already constructed when their initialisers
    // install this object.
    QStringList calls;

private:
    IProgress* m_progress;
    IWaitCursor* m_cursor;
    IHelp* m_help;
};
