// A whole midpoint printout recorded as the chart window's print job records it: cover, chart
// page, the natal table and the listing of aspects to midpoints over its pages, then the text
// pages from a midpoint book holding a 300-character text under every key the printout can ask
// for (the shown bodies, their midpoints in signs and houses, every aspect type of every shown
// body to every midpoint). One round records every page and writes the PDF file, as the user waits
// for it. Prints the pages, the file's size and the best of several rounds, last
// "print_midpoints ms T". "bench_print_midpoints FILE.pdf" keeps the printout there.
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchViews.h"
#include "BestMs.h"
#include "GuiBench.h"
#include "graphics/ChartWheelView.h"
#include "graphics/Objects.h"
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/KVHalbsumme.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/View.h"
#include "print/PrintDocument.h"
#include "print/PrintHalbsumme.h"
#include "print/PrintObject.h"
#include "print/PrintSettings.h"

namespace {

constexpr int kRounds = 3;
constexpr int kTextLength = 300;

void FillMidpointBook(const QString& path)
{
    const QString text = bench::RepeatedText(
        QStringLiteral("Texto de prueba del punto medio, con acentos: más allá del eje. "), kTextLength);
    CDaoDatabase db;
    db.Create(path);
    CreateTextTables(db);
    db.Execute(QStringLiteral("BEGIN"));
    const auto add = [&](uint32_t key) {
        const QString id = MidpointTextId(key);
        db.Execute(QStringLiteral("INSERT OR IGNORE INTO HalbsummeTexte VALUES (?, ?, ?)"),
                   {id, QStringLiteral("Título %1").arg(id), text});
    };
    add(MakeObjectKey(ElementKind::Text, 51, 0, 0));
    add(MakeObjectKey(ElementKind::Text, 52, 0, 0));
    std::vector<uint32_t> shown;
    for (uint32_t b = 0; b < uint32_t(kBodyCount); ++b)
        if (g_MidpointDefaultVisible[b])
            shown.push_back(b);
    bench::ForEachMidpointKey(shown, add);
    db.Execute(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char** argv)
{
    const bench::GuiBench setUp(argc, argv);
    ModalHook::Install([](const ModalRequest&) { return ModalAnswer(IDOK); });
    AfxGetPrinterSettings() = CPrinterSettings();   // the PDF printer, A4
    g_PrinterFont = DefaultPrinterFont();

    CKVObjects model;
    bench::CastSampleChart(model, 12);

    bench::ComposedWheel wheel(model);

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("textos.adb"));
    FillMidpointBook(database);
    g_PrintOptions[0] = 0x0064FFFF;
    bench::PrintDocument document(&model, &wheel.wheel, database);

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
