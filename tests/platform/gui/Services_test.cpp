/*
 * Checks that progress, wait cursor and help calls go to the installed service, and to the null
 * ones once it is gone. The first test keeps a recording service alive for one block and compares
 * its list of calls, in order; the second works on the application's real override cursor.
 */
#include "platform/gui/OverrideWaitCursor.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

TEST(Services, CallsReachTheInstalledServiceAndTheNullOneAfterwards)
{
    {
        RecordingServices services;
        Progress().SetRange(0, 10);
        Progress().Step();
        Progress().SetPos(5);
        {
            CWaitCursor wait;
            wait.Restore();
            Help().ShowHelp(123);
        }
        Progress().End();
        // The 1 after "help 123" is the command ShowHelp passes when the caller names none.
        // "unwait" precedes "end" because the wait cursor dies with the inner block.
        EXPECT_EQ(services.calls, QStringList({"range 0 10", "step", "pos 5", "wait", "restore", "help 123 1", "unwait",
                                               "end"}));
    }
    // Back to the null services: nothing recorded, nothing crashes.
    CWaitCursor wait;
    Progress().Step();
    Help().ShowHelp(1, HELP_FINDER);
    EXPECT_EQ(InstallProgress(nullptr), nullptr);
}

TEST(Services, OverrideWaitCursorNests)
{
    IWaitCursor& cursor = OverrideWaitCursor();
    cursor.BeginWait();
    cursor.BeginWait();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Two begins need two ends, so the cursor must survive this one.
    cursor.EndWait();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    cursor.EndWait();
    cursor.EndWait(); // one too many changes nothing
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
