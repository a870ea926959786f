// A full aspect search of the statistics over 10,000 chart files made here from the sample chart
// with birth moments spread over two centuries, as the program runs it on every core and on one
// thread. Last line: statistics ms T, the search on one thread.
#include "BenchHome.h"
#include "BestMs.h"
#include "model/ChartFile.h"
#include "model/KVObjects.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"
#include "panels/StatSearch.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    bench::Home home;
    QCoreApplication app(argc, argv);
    CKosmosEx::SetEphemerisFolder(QStringLiteral("/usr/share/libswe/ephe/"));
    LoadOrbTables(nullptr, -1, 0);

    constexpr int kCharts = 10000;
    const QString folder = home.Path() + QStringLiteral("/cartas/");
    QDir().mkpath(folder);
    CKVObjects model;
    if (!CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Einstein Albert.kvd"), model).Ok()) {
        std::fprintf(stderr, "statistics: the sample chart cannot be read\n");
        return 1;
    }
    QStringList paths;
    for (int i = 0; i < kCharts; ++i) {
        model.GetPersonInfo()->SetName(QStringLiteral("Persona %1").arg(i));
        model.GetPersonInfo()->GetBirthTimePlace().SetDateTime(
            COleDateTime(1850 + i % 200, 1 + i % 12, 1 + i % 28, i % 24, (i * 7) % 60, 0));
        const QString path = folder + QStringLiteral("p%1.kvd").arg(i);
        if (!CChartFile::Save(path, model).Ok()) {
            std::fprintf(stderr, "statistics: cannot write %s\n", qPrintable(path));
            return 1;
        }
        paths << path;
    }

    std::size_t found = 0;
    int steps = 0;
    const StatMessageSink sink = [&steps](UINT message, WPARAM, LPARAM) { steps += message == 9997; };
    // Sun and Moon in conjunction.
    const StatCriterion test = CStatSearch::AspectTest(0, 0, 1);
    const double ms = bench::BestMs(3, [&] { found = CStatSearch::SearchAll(paths, test, sink).size(); });
    const double single = bench::BestMs(3, [&] { found = CStatSearch::SearchAll(paths, test, sink, 1).size(); });
    std::printf("charts %d, found %zu, progress steps %d\n", kCharts, found, steps / 6);
    std::printf("threads %u: %.0f ms\n", std::max(1u, std::thread::hardware_concurrency()), ms);
    std::printf("one thread: %.0f ms (%.3f ms a chart)\n", single, single / kCharts);
    std::printf("statistics ms %.0f\n", single);
    return 0;
}
