// The natal export of a chart against a text database that holds a 1,500-character text for
// every TextID the natal export can ask for, with every section and the glyphs on. Prints the
// pane's size and the best of several rounds, last "export ms T".
#include <QApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

#include "BenchViews.h"
#include "BestMs.h"
#include "GuiBench.h"
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/Globals.h"
#include "model/IChartDocument.h"
#include "model/KVObjects.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/SymbolFont.h"
#include "texts/Export.h"
#include "texts/IExportView.h"
#include "texts/RichView.h"

namespace {

constexpr int kRounds = 3;
constexpr int kTextLength = 1500;

void FillDatabase(const QString& path)
{
    const QString text =
        bench::RepeatedText(QStringLiteral("Texto de prueba con acentos: más allá del horizonte. "), kTextLength);
    bench::FillTextDatabase(path, text);
}

}  // namespace

int main(int argc, char** argv)
{
    const bench::GuiBench setUp(argc, argv);
    ModalHook::Install([](const ModalRequest&) { return ModalAnswer(IDOK); });

    CKVObjects model;
    bench::CastSampleChart(model, 0);

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("textos.adb"));
    FillDatabase(database);
    g_PrintOptions[0] = 0x0064BFFF;

    bench::ExportView view(&model, database);
    const double ms = bench::BestMs(kRounds, [&] {
        view.Open();
        CExport(&view).Export();
    });
    std::printf("pane characters %ld\n", view.GetRichView()->GetTextLength());
    std::printf("export ms %.0f\n", ms);
    return 0;
}
