// The whole midpoint printout of the sample "Ejemplo Lucía", recorded as the chart window's print
// job records it: cover, chart page, the natal table and the listing of aspects to midpoints over
// its pages, then the text pages from the edition's own midpoint book. One round records every
// page and writes the PDF file, as the user waits for it. Prints the pages, the file's size and
// the best of several rounds, last "print_midpoints ms T". "bench_print_midpoints FILE.pdf" keeps
// the printout there.
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchViews.h"
#include "BestMs.h"
#include "GuiBench.h"
#include "input/Dao.h"
#include "model/ChartFile.h"
#include "model/Globals.h"
#include "model/KVHalbsumme.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/DC.h"
#include "platform/gui/PrintInfo.h"
#include "print/PrintDocument.h"
#include "print/PrintHalbsumme.h"
#include "print/PrintObject.h"
#include "print/PrintSettings.h"

namespace {

constexpr int kRounds = 3;
const char* const kSample = ORVANTA_SOURCE_DIR "/samples/Ejemplo Lucia.kvd";

} // namespace

int main(int argc, char** argv)
{
    const bench::GuiBench setUp(argc, argv);
    ModalHook::Install([](const ModalRequest&) { return ModalAnswer(IDOK); });
    AfxGetPrinterSettings() = CPrinterSettings();   // the PDF printer, A4
    g_PrinterFont = DefaultPrinterFont();

    CKVObjects model;
    if (!CChartFile::Load(QString::fromUtf8(kSample), model).Ok() || model.ShowChart(12) != 1) {
        std::fprintf(stderr, "print_midpoints: the sample chart did not load\n");
        return 1;
    }
    const CKVPersonInfo& native = *model.GetPersonInfo();
    const QString database = QStringLiteral(ORVANTA_TEXTDB_DIR "/") +
                             QFileInfo(FindTextDatabase(native.GetTextDatabase(), native.m_Sex)).fileName();
    if (!QFileInfo::exists(database)) {
        std::fprintf(stderr, "print_midpoints: no text database %s\n", qPrintable(database));
        return 1;
    }

    bench::ComposedWheel wheel(model);
    g_PrintOptions[0] = 0x0064FFFF;
    bench::PrintDocument document(&model, &wheel.wheel, database);

    QTemporaryDir dir;
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("midpoints.pdf"));
    bench::PrintJob<CPrintHalbsumme> job(&document, pdf);
    int printed = 0;
    const double ms = bench::BestMs(kRounds, [&] { printed = job.OnFilePrint(true); });
    std::printf("pages recorded %d, printed %d, listing rows %d\n", job.pages, printed,
                dynamic_cast<CKVHalbsumme*>(model.GetCalc())->GetTreeHeight());
    std::printf("pdf bytes %lld\n", static_cast<long long>(QFileInfo(pdf).size()));
    std::printf("print_midpoints ms %.0f\n", ms);
    return 0;
}
