// Start-up to the first painted chart, as a whole process: the program runs offscreen with a
// chart on the command line and says when its chart view has painted (ORVANTA_SNAPSHOT), then
// saves its window and ends. Timed for first starts (a fresh home each: empty registry and shared
// folder, the finder's first walk) and for later starts in one home, from the process's start
// to the painted chart and to its end; and the chart tool printing a sample chart, as a whole
// process too. Each later start is paired with a start of a bare Qt Widgets window (an
// application, a main window, one painted widget) to its first paint, in turn, so that both see
// the same machine. The last line is the median of the pairs' ratios, later start to the painted
// chart over the bare window to its paint.
#include "../tests/support/MadridChart.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Timing
{
    qint64 painted = 0;
    qint64 ended = 0;
};

QProcessEnvironment ProgramEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVANTA_HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("ORVANTA_PROGRAM_DIR"), home);
    env.insert(QStringLiteral("ORVANTA_SNAPSHOT"), home + QStringLiteral("/shot.png"));
    return env;
}

std::optional<Timing> StartOnce(const QString& program, const QString& home, const QStringList& arguments,
                                const QByteArray& marker = "orvanta: chart painted")
{
    QProcess process;
    process.setProcessEnvironment(ProgramEnvironment(home));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setReadChannel(QProcess::StandardOutput);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    Timing timing;
    QByteArray output;
    while (timing.painted == 0 && process.waitForReadyRead(60000)) {
        output += process.readAllStandardOutput();
        if (output.contains(marker))
            timing.painted = timer.elapsed();
    }
    if (!process.waitForFinished(60000) || process.exitCode() != 0 || timing.painted == 0) {
        std::fprintf(stderr, "startup: %s failed (exit %d)\n", qPrintable(program), process.exitCode());
        return std::nullopt;
    }
    timing.ended = timer.elapsed();
    return timing;
}

qint64 Median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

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
    std::vector<qint64> firstPainted, firstEnded, laterPainted, laterEnded;
    for (int run = 0; run < kRuns; ++run) {
        QTemporaryDir home;
        const auto timing = StartOnce(program, home.path(), {chart});
        if (!timing)
            return 1;
        firstPainted.push_back(timing->painted);
        firstEnded.push_back(timing->ended);
        std::printf("first start %d: painted %lld ms, ended %lld ms\n", run, static_cast<long long>(timing->painted),
                    static_cast<long long>(timing->ended));
    }
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bare-window");
    if (!QFileInfo(bare).isExecutable()) {
        std::fprintf(stderr, "startup: %s not found\n", qPrintable(bare));
        return 1;
    }
    QTemporaryDir home;
    QTemporaryDir bareHome;
    std::vector<qint64> barePainted;
    std::vector<double> ratios;
    for (int run = 0; run <= kRuns; ++run) {
        const auto timing = StartOnce(program, home.path(), {chart});
        if (!timing)
            return 1;
        const auto baseline = StartOnce(bare, bareHome.path(), {}, "bare: painted");
        if (!baseline)
            return 1;
        if (run == 0)   // the home's first start
            continue;
        laterPainted.push_back(timing->painted);
        laterEnded.push_back(timing->ended);
        barePainted.push_back(baseline->painted);
        ratios.push_back(double(timing->painted) / double(std::max<qint64>(baseline->painted, 1)));
        std::printf("later start %d: painted %lld ms, ended %lld ms; bare window painted %lld ms; ratio %.2f\n", run,
                    static_cast<long long>(timing->painted), static_cast<long long>(timing->ended),
                    static_cast<long long>(baseline->painted), ratios.back());
    }
    std::printf("first start: painted %lld ms, ended %lld ms (medians of %d)\n",
                static_cast<long long>(Median(firstPainted)), static_cast<long long>(Median(firstEnded)), kRuns);
    std::printf("later start: painted %lld ms, ended %lld ms (medians of %d)\n",
                static_cast<long long>(Median(laterPainted)), static_cast<long long>(Median(laterEnded)), kRuns);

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
    std::sort(ratios.begin(), ratios.end());
    std::printf("bare window: painted %lld ms (median of %d)\n", static_cast<long long>(Median(barePainted)), kRuns);
    std::printf("startup ms %lld\n", static_cast<long long>(Median(laterPainted)));
    std::printf("startup ratio %.2f\n", ratios[ratios.size() / 2]);
    return 0;
}
