// Start-up to the first painted chart, as a whole process: the program runs offscreen with a
// fresh home and a chart on the command line, saves its window once the chart view has painted
// (ORVANTA_SNAPSHOT) and ends; and the chart tool printing a sample chart, as a whole process
// too. Prints each run, the tool's median and, last, the program's median.
#include "../tests/support/MadridChart.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../orvanta");
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "startup: %s not found\n", qPrintable(program));
        return 1;
    }
    QTemporaryDir work;
    const QString chart = work.path() + QStringLiteral("/Ana.kvd");
    if (!WriteMadridChart(chart, QStringLiteral("López, Ana"), 4242))
        return 1;

    constexpr int kRuns = 7;
    std::vector<qint64> times;
    for (int run = 0; run < kRuns; ++run) {
        // Every run a first start: empty registry and shared folder.
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ORVANTA_HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("ORVANTA_PROGRAM_DIR"), home.path());
        env.insert(QStringLiteral("ORVANTA_SNAPSHOT"), home.path() + QStringLiteral("/shot.png"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(program, {chart});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::fprintf(stderr, "startup: run %d failed (exit %d)\n", run, process.exitCode());
            return 1;
        }
        times.push_back(timer.elapsed());
        std::printf("run %d: %lld ms\n", run, static_cast<long long>(times.back()));
    }
    std::sort(times.begin(), times.end());

    // The chart tool with the home of a later start: its first run sets up the registry.
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../chart-dump");
    if (QFileInfo(tool).isExecutable()) {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANTA_HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        std::vector<qint64> dumps;
        for (int run = 0; run <= kRuns; ++run) {
            QProcess process;
            process.setProcessEnvironment(env);
            QElapsedTimer timer;
            timer.start();
            process.start(tool, {chart});
            if (!process.waitForFinished(60000) || process.exitCode() != 0) {
                std::fprintf(stderr, "startup: chart-dump run %d failed (exit %d)\n", run, process.exitCode());
                return 1;
            }
            if (run > 0)   // the first run is the home's first start
                dumps.push_back(timer.elapsed());
        }
        std::sort(dumps.begin(), dumps.end());
        std::printf("chart-dump of a sample ms %lld (median of %d processes)\n",
                    static_cast<long long>(dumps[dumps.size() / 2]), kRuns);
    }
    std::printf("startup ms %lld\n", static_cast<long long>(times[times.size() / 2]));
    return 0;
}
