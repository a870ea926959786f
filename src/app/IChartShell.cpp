/*
 * Holds the current shell in one pointer that falls back to a null shell.
 */
#include "app/IChartShell.h"

namespace {
CNullChartShell g_nullShell;
IChartShell* g_shell = &g_nullShell;
} // namespace

IChartShell& ChartShell()
{
    return *g_shell;
}

IChartShell* InstallChartShell(IChartShell* shell)
{
    // The null shell is reported as null, so handing the result back to this function restores it.
    IChartShell* previous = g_shell == &g_nullShell ? nullptr : g_shell;
    g_shell = shell ? shell : &g_nullShell;
    return previous;
}
