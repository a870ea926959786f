// The chart-file finder over a generated home of 20,000 folders and 200,000 files, 1,000 of them
// charts (and 1,000 more named like charts without being one). The walk runs as it does without
// a screen: all at once. Prints the generation time, each round's figures and, last, the best
// round.
#include "BenchHome.h"
#include "BestMs.h"
#include "../tests/support/MadridChart.h"

#include "input/Finder.h"
#include "model/Globals.h"
#include "platform/core/ModalHook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTopFolders = 100;
constexpr int kMiddleFolders = 9;  // under each top folder
constexpr int kLeafFolders = 21;   // under each middle folder
constexpr int kChainDepth = 100;   // one deep chain makes the total 20,000
constexpr int kFolders = kTopFolders * (1 + kMiddleFolders * (1 + kLeafFolders)) + kChainDepth;
constexpr int kFilesPerFolder = 10;
constexpr int kChartEvery = 20;    // one chart in every 20th folder
constexpr int kFakeEvery = 20;     // and a ".kvd" without the magic in as many others

bool WriteBytes(const QByteArray& path, const QByteArray& bytes)
{
    // Most files are empty: one call makes each.
    if (bytes.isEmpty())
        return ::mknod(path.constData(), S_IFREG | 0644, 0) == 0;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && ok;
}

// Fills one folder with its ten files; the folder number decides whether one of them is a chart.
bool FillFolder(const QByteArray& folder, int number, const QByteArray& chart, int& charts)
{
    if (::mkdir(folder.constData(), 0755) != 0)
        return false;
    for (int i = 0; i < kFilesPerFolder; ++i) {
        QByteArray name;
        QByteArray bytes;
        if (i == 0 && number % kChartEvery == 0) {
            name = "Carta " + QByteArray::number(number) + ".kvd";
            bytes = chart;
            ++charts;
        } else if (i == 1 && number % kFakeEvery == 1) {
            name = "notas " + QByteArray::number(number) + ".kvd";
            bytes = "no es un horóscopo";
        } else {
            static const char* const kKinds[] = {".txt", ".jpg", ".pdf", ".odt", ".png"};
            name = "archivo" + QByteArray::number(i) + kKinds[i % 5];
        }
        if (!WriteBytes(folder + '/' + name, bytes))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Home home;

    QElapsedTimer generation;
    generation.start();
    QByteArray chart;
    {
        const QString sample = home.Path() + QStringLiteral("/muestra.kvd");
        QFile file(sample);
        if (!WriteMadridChart(sample, QStringLiteral("Muestra"), 1) || !file.open(QIODevice::ReadOnly))
            return 1;
        chart = file.readAll();
        file.remove();
    }
    const QByteArray root = QFile::encodeName(home.Path());
    int folders = 0, charts = 0;
    bool ok = true;
    for (int t = 0; t < kTopFolders && ok; ++t) {
        const QByteArray top = root + "/carpeta" + QByteArray::number(t);
        ok = FillFolder(top, folders++, chart, charts);
        for (int m = 0; m < kMiddleFolders && ok; ++m) {
            const QByteArray middle = top + "/sub" + QByteArray::number(m);
            ok = FillFolder(middle, folders++, chart, charts);
            for (int l = 0; l < kLeafFolders && ok; ++l)
                ok = FillFolder(middle + "/hoja" + QByteArray::number(l), folders++, chart, charts);
        }
    }
    QByteArray deep = root + "/carpeta0";
    for (int d = 0; d < kChainDepth && ok; ++d) {
        deep += "/nivel";
        ok = FillFolder(deep, folders++, chart, charts);
    }
    if (!ok || folders != kFolders) {
        std::fprintf(stderr, "finder: the home could not be generated in %s\n", root.constData());
        return 1;
    }
    std::printf("home: %d folders, %d files, %d charts, made in %lld ms\n", folders, folders * kFilesPerFolder, charts,
                static_cast<long long>(generation.elapsed()));

    // Every duplicate question or message would be a fault here: none is expected.
    int questions = 0;
    ModalHook::Scope modal([&](const ModalRequest& request) {
        if (request.id != int(CFinder::IDD))
            ++questions;
        return ModalHook::Unanswered(request);
    });
    const double best = bench::BestMs(3, [&] {
        CFinder finder;
        finder.DoModal();
    });
    std::printf("found %lld charts, %d questions\n", static_cast<long long>(g_KnownChartFiles.size()), questions);
    if (g_KnownChartFiles.size() != charts || questions != 0)
        return 1;
    std::printf("finder ms %.0f\n", best);
    return 0;
}
