// The program as a whole process on a first start: an empty home, a chart on the command line and
// the snapshot that ends the process once the chart has painted. The shared folder is set up on a
// worker beside Qt's own start; a start that lost Qt's main thread to it never paints.
#include "platform/core/Folders.h"
#include "support/MadridChart.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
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
