// The program as a whole process on a first start: an empty home, a chart on the command line and
// the snapshot that ends the process once the chart has painted. The shared folder is set up on a
// worker beside Qt's own start; a start that lost Qt's main thread to it never paints. A plain
// first start, as `make run` gives it, reaches its sample chart without asking anything.
#include "platform/core/Folders.h"
#include "support/MadridChart.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../orvanta");
}

}  // namespace

TEST(FirstStart, SetsUpTheSharedFolderAndPaintsTheChart)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../orvanta");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << qPrintable(program);
    QTemporaryDir work;
    const QString chart = work.filePath(QStringLiteral("Ana.kvd"));
    ASSERT_TRUE(WriteMadridChart(chart, QStringLiteral("López, Ana"), 4242));
    const QByteArray atlas = ReadAll(QStringLiteral(ORVANTA_SOURCE_DIR "/data/") + Folders::kAtlasFileName);
    ASSERT_FALSE(atlas.isEmpty());

    // A few starts: the worker and Qt's start race differently each time.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        QTemporaryDir home;
        const QString shared = home.path() + QStringLiteral("/share");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ORVANTA_HOME"), home.path());
        env.insert(QStringLiteral("ORVANTA_PROGRAM_DIR"), home.path());
        env.insert(QStringLiteral("ORVANTA_SNAPSHOT"), home.filePath(QStringLiteral("shot.png")));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {chart});
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);

        EXPECT_TRUE(ReadAll(home.filePath(QStringLiteral("config/registry-machine.ini")))
                        .contains(QStringLiteral("\"%1\"=sz:\"%2\"").arg(Folders::kCommonFilesValue, shared).toUtf8()));
        EXPECT_TRUE(ReadAll(shared + u'/' + Folders::kSharedFolderName + Folders::kAtlasFileName) == atlas);
        const QImage shot(home.filePath(QStringLiteral("shot.png")));
        EXPECT_FALSE(shot.isNull());
    }
}

// A clone of the sources in the home (its samples and fixtures hold charts of the very names the
// first start copies) and nothing else: the first start writes the known-chart list with its
// copies, so no walk meets the clone and no question comes before the chart; the next start keeps
// the list. Any modal run ends the program with status 3.
TEST(FirstStart, PlainStartPaintsASampleWithoutAskingAnything)
{
    ASSERT_TRUE(QFileInfo(Program()).isExecutable()) << qPrintable(Program());
    QTemporaryDir home;
    const QDir samples(QStringLiteral(ORVANTA_SOURCE_DIR "/samples"));
    const QStringList names = samples.entryList({QStringLiteral("*.kvd")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& copy : {QStringLiteral("orvanta/samples/"), QStringLiteral("orvanta/tests/fixtures/")}) {
        ASSERT_TRUE(QDir().mkpath(home.filePath(copy)));
        for (const QString& name : names)
            ASSERT_TRUE(QFile::copy(samples.filePath(name), home.filePath(copy + name)));
    }
    const QString programDir = home.filePath(QStringLiteral("orvanta/build-run"));
    ASSERT_TRUE(QDir().mkpath(programDir));
    const QString users = home.filePath(QStringLiteral("share/") + Folders::kSharedFolderName + QStringLiteral("Users.dat"));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ORVANTA_HOME"), home.path());
        env.insert(QStringLiteral("ORVANTA_PROGRAM_DIR"), programDir);
        env.insert(QStringLiteral("ORVANTA_SNAPSHOT"), home.filePath(QStringLiteral("shot.png")));
        env.insert(QStringLiteral("ORVANTA_FAIL_ON_MODAL"), QStringLiteral("1"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(Program(), {});
        ASSERT_TRUE(process.waitForFinished(120000));
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
        EXPECT_TRUE(out.contains("orvanta: chart painted")) << out.toStdString() << err.toStdString();
        EXPECT_FALSE(err.contains("would ask the user")) << err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(users));
    }
    // The clone is untouched, and the charts listed are the copies in the chart folder.
    for (const QString& name : names)
        EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("orvanta/samples/") + name)));
    const QByteArray list = ReadAll(users);
    EXPECT_FALSE(list.contains("orvanta/samples")) << "the walk never ran";
    EXPECT_TRUE(list.contains(QDir(home.path()).dirName().toUtf8()));
}
