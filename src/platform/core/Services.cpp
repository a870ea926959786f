/*
 * Keeps the current progress, wait-cursor and help services behind plain pointers that start at
 * do-nothing objects and return to them when null is installed. Nothing here deletes an installed
 * service, so whoever installs one must keep it alive until it is replaced.
 */
#include "platform/core/Services.h"

#include <QCoreApplication>
#include <QThread>

namespace {

class NullProgress : public IProgress
{
public:
    void SetRange(int, int) override {}
    void Step() override {}
    void SetPos(int) override {}
    void End() override {}
};

class NullWaitCursor : public IWaitCursor
{
public:
    void BeginWait() override {}
    void EndWait() override {}
};

class NullHelp : public IHelp
{
public:
    void ShowHelp(unsigned, unsigned) override {}
};

NullProgress g_nullProgress;
NullWaitCursor g_nullWaitCursor;
NullHelp g_nullHelp;
IProgress* g_progress = &g_nullProgress;
IWaitCursor* g_waitCursor = &g_nullWaitCursor;
IHelp* g_help = &g_nullHelp;

template <typename T, typename Null>
T* Swap(T*& current, T* next, Null& null)
{
    // The null service is reported as nullptr, so the result can be handed back to the same
    // Install function later to restore the earlier state, even when nothing had been installed.
    T* previous = current == &null ? nullptr : current;
    current = next ? next : &null;
    return previous;
}

// The services speak to the user-interface thread's windows. Calculations that run on worker
// threads (the statistics searches) call them as well; there they do nothing.
bool OnWorkerThread()
{
    // Before an application object exists there is no thread to compare with, and the caller
    // counts as the user-interface thread.
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() != app->thread();
}

} // namespace

IProgress& Progress()
{
    return OnWorkerThread() ? g_nullProgress : *g_progress;
}

IProgress* InstallProgress(IProgress* progress)
{
    return Swap<IProgress>(g_progress, progress, g_nullProgress);
}

IWaitCursor& WaitCursor()
{
    return OnWorkerThread() ? g_nullWaitCursor : *g_waitCursor;
}

IWaitCursor* InstallWaitCursor(IWaitCursor* cursor)
{
    return Swap<IWaitCursor>(g_waitCursor, cursor, g_nullWaitCursor);
}

IHelp& Help()
{
    return *g_help;
}

IHelp* InstallHelp(IHelp* help)
{
    return Swap<IHelp>(g_help, help, g_nullHelp);
}
