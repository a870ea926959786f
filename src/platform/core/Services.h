#pragma once

// Small services the main frame provides to the rest of the program: the status-bar progress,
// the wait cursor and help. Until one is installed the null service does nothing.

inline constexpr unsigned HELP_CONTEXT = 0x0001;
inline constexpr unsigned HELP_QUIT = 0x0002;
inline constexpr unsigned HELP_CONTENTS = 0x0003;
inline constexpr unsigned HELP_FINDER = 0x000B;

class IProgress
{
public:
    virtual ~IProgress() = default;
    virtual void SetRange(int lo, int hi) = 0;
    virtual void Step() = 0;
    virtual void SetPos(int pos) = 0;
    virtual void End() = 0;
};

class IWaitCursor
{
public:
    virtual ~IWaitCursor() = default;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    // Shows the wait cursor again after something (a message box) replaced it.
    virtual void RestoreWait() {}
};

class IHelp
{
public:
    virtual ~IHelp() = default;
    virtual void ShowHelp(unsigned contextId, unsigned command = HELP_CONTEXT) = 0;
};

// The current services, never null. Install returns the previous one; null restores the null service.
IProgress& Progress();
IProgress* InstallProgress(IProgress* progress);
IWaitCursor& WaitCursor();
IWaitCursor* InstallWaitCursor(IWaitCursor* cursor);
IHelp& Help();
IHelp* InstallHelp(IHelp* help);

// Shows the wait cursor for its lifetime.
class CWaitCursor
{
public:
    CWaitCursor() { WaitCursor().BeginWait(); }
    ~CWaitCursor() { WaitCursor().EndWait(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { WaitCursor().RestoreWait(); }
};
