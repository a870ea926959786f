#include "platform/core/Services.h"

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
    T* previous = current == &null ? nullptr : current;
    current = next ? next : &null;
    return previous;
}

} // namespace

IProgress& Progress()
{
    return *g_progress;
}

IProgress* InstallProgress(IProgress* progress)
{
    return Swap<IProgress>(g_progress, progress, g_nullProgress);
}

IWaitCursor& WaitCursor()
{
    return *g_waitCursor;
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
