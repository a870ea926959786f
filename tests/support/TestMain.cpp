// Every test program runs offscreen, with its own temporary ORVANTA_HOME so that no test
// touches the user's registry, shared folder or charts.
#include <gtest/gtest.h>

#ifdef ORVANTA_TEST_WINDOWS
#include "platform/gui/ModalRuns.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    // An offscreen platform given with options (a screen of a chosen size) is kept.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("ORVANTA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    TestApplication app(argc, argv);
#ifdef ORVANTA_TEST_WINDOWS
    InstallWindowModalRuns();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
