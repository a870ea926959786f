// A whole natal printout, the way the chart window prints it to the PDF printer: cover, chart page
// with its wheel and tables, data sheet, then the text pages and contents from a text database
// holding a 1,500-character text for every TextID a natal printout can ask for. One round records
// every page and writes the PDF file. Prints the pages, the file's size and the best of several
// rounds, last "print_natal ms T". "bench_print_natal FILE.pdf" keeps the printout there.
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

#include "BenchViews.h"
#include "BestMs.h"
#include "GuiBench.h"
#include "graphics/ChartWheelView.h"
#include "graphics/Objects.h"
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/Globals.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/SymbolFont.h"
#include "platform/gui/View.h"
#include "print/PrintDocument.h"
#include "print/PrintObject.h"
#include "print/PrintRadix.h"
#include "print/PrintSettings.h"

namespace {

constexpr int kRounds = 3;
constexpr int kTextLength = 1500;

void FillDatabase(const QString& path)
{
    QString text = bench::RepeatedText(
        QStringLiteral("Texto de prueba con acentos: más allá del horizonte, la carta habla. "), kTextLength - 40);
    text += QStringLiteral("\r\n\r\nUn segundo párrafo breve.");
    bench::FillTextDatabase(path, text);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GuiBench setUp(argc, argv);
    ModalHook::Install([](const ModalRequest&) { return ModalAnswer(IDOK); });
    AfxGetPrinterSettings() = CPrinterSettings();   // the PDF printer, A4
    g_PrinterFont = DefaultPrinterFont();

    CKVObjects model;
    bench::CastSampleChart(model, 0);

    bench::ComposedWheel wheel(model);

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("textos.adb"));
    FillDatabase(database);
    g_PrintOptions[0] = 0x0064FFFF;

    bench::PrintDocument document(&model, &wheel.wheel, database);
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("natal.pdf"));
    bench::PrintJob<CPrintRadix> job(&document, pdf);
    int printed = 0;
    const double ms = bench::BestMs(kRounds, [&] { printed = job.OnFilePrint(true); });
    std::printf("pages recorded %d, printed %d\n", job.pages, printed);
    std::printf("pdf bytes %lld\n", static_cast<long long>(QFileInfo(pdf).size()));
    std::printf("print_natal ms %.0f\n", ms);
    return 0;
}
