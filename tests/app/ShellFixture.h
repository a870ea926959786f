#pragma once

// A fresh program home for each test: ORVANTA_HOME and the program folder in temporary folders,
// the shared folder seeded, the settings back to their first-start values and every modal run
// answered as if closed. WriteChart makes small chart files of the format the document reads.
#include "model/Globals.h"
#include "model/KVPersonInfo.h"
#include "model/KosmosEx.h"
#include "model/Markers.h"
#include "model/Record.h"
#include "platform/core/Archive.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "support/MadridChart.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

class ShellFixture : public ::testing::Test
{
protected:
    ShellFixture()
    {
        qputenv("ORVANTA_PROGRAM_DIR", m_program.path().toUtf8());
        ResetSettingsGlobals();
        g_KnownChartFiles.clear();
        Folders::EnsureSharedFolder();
        CKosmosEx::SetEphemerisFolder(QString());
    }
    ~ShellFixture() override
    {
        qunsetenv("ORVANTA_PROGRAM_DIR");
        g_KnownChartFiles.clear();
    }

    QString ProgramFolder() const { return m_program.path() + QLatin1Char('/'); }
    QString ChartFolder() const { return Folders::ChartFolder(); }
    QString UsersFile() const { return Folders::SharedFolder() + QStringLiteral("Users.dat"); }

    // A chart of one person born in Madrid on 15 March 1980 at 10:30 (UTC+1).
    static bool WriteChart(const QString& path, const QString& name, int32_t personId)
    {
        return WriteMadridChart(path, name, personId, QString::fromUtf8("España"));
    }

    TempHome m_home;
    QTemporaryDir m_program;
    ModalHook::Scope m_modal{[](const ModalRequest& request) { return ModalHook::Unanswered(request); }};
};
