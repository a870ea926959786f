// The midpoint export with every section, g_PrintSort set (each pair's meaning written once under
// every body) and a 300-character text for every midpoint key. Last line "export_midpoint ms T".
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "BenchViews.h"
#include "BestMs.h"
#include "GuiBench.h"
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/IChartDocument.h"
#include "model/KVObjects.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/ModalHook.h"
#include "texts/Export.h"
#include "texts/IExportView.h"
#include "texts/RichView.h"

namespace {

constexpr int kRounds = 2;
constexpr int kTextLength = 300;

// Every key the midpoint export asks for: bodies, their signs and houses, every pair, its signs
// and houses, every aspect of every body to every pair.
void FillDatabase(const QString& path)
{
    const QString text =
        bench::RepeatedText(QStringLiteral("Texto de prueba con acentos: más allá del horizonte. "), kTextLength);
    CDaoDatabase db;
    db.Create(path);
    CreateTextTables(db);
    db.Execute(QStringLiteral("BEGIN"));
    const auto add = [&](uint32_t key) {
        db.Execute(QStringLiteral("INSERT INTO HalbsummeTexte VALUES (?, ?, ?)"),
                   {MidpointTextId(key), QStringLiteral("Título %1").arg(key), text});
    };
    std::vector<uint32_t> bodies;
    for (uint32_t b = 0; b < uint32_t(kBodyCount); ++b)
        bodies.push_back(b);
    bench::ForEachMidpointKey(bodies, add);
    db.Execute(QStringLiteral("COMMIT"));
}

}  // namespace

int main(int argc, char** argv)
{
    const bench::GuiBench setUp(argc, argv);
    ModalHook::Install([](const ModalRequest&) { return ModalAnswer(IDOK); });

    CKVObjects model;
    bench::CastSampleChart(model, 12);

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("textos.adb"));
    FillDatabase(database);
    g_PrintOptions[0] = 0x0064BFFF;
    g_PrintSort = 1;

    bench::ExportView view(&model, database);
    const double ms = bench::BestMs(kRounds, [&] {
        view.Open();
        CExport(&view).Export();
    });
    std::printf("pane characters %ld\n", view.GetRichView()->GetTextLength());
    std::printf("export_midpoint ms %.0f\n", ms);
    return 0;
}
