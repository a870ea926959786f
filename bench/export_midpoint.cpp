// The midpoint export as the user waits for it: the program started offscreen on the sample
// "Ejemplo Lucía" with the edition's own text databases, the chart switched to midpoints, then
// the export command from the menu (options dialog answered OK, every section, sorted by body)
// until the pane with the text is shown and painted. Prints the pane's size, the size of its RTF
// save and the best of a few rounds, last line "export_midpoint ms T". With a file name as its
// argument it keeps the RTF there.
#include "BenchHome.h"
#include "BestMs.h"

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaView.h"
#include "app/ShellIds.h"
#include "controls/RichConnect.h"
#include "model/Globals.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/SymbolFont.h"
#include "texts/RichView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRounds = 3;
constexpr unsigned kNatalCommand = 32700;
constexpr unsigned kMidpointCommand = 32712;
const char* const kSample = ORVANTA_SOURCE_DIR "/samples/Ejemplo Lucia.kvd";

struct Offscreen
{
    Offscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
};

// Runs the event loop until the condition holds or ten seconds have passed.
template <typename Condition>
void Settle(Condition done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    const Offscreen offscreen;
    const bench::Home home;
    QApplication qt(argc, argv);
    // As the program's start does, before any window asks for the face.
    RegisterSymbolFont();
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The program folder of this build: its Textos/ holds the staged edition databases.
    qputenv("ORVANTA_PROGRAM_DIR", QDir::cleanPath(QApplication::applicationDirPath() + "/..").toUtf8());
    ModalHook::Install([](const ModalRequest&) { return ModalAnswer(IDOK); });

    Folders::EnsureSharedFolder();
    const QString chart = Folders::ChartFolder() + QStringLiteral("Ejemplo Lucia.kvd");
    QDir().mkpath(QFileInfo(chart).absolutePath());
    QFile::remove(chart);
    if (!QFile::copy(QString::fromUtf8(kSample), chart)) {
        std::fprintf(stderr, "export_midpoint: cannot copy the sample chart\n");
        return 1;
    }
    auto app = std::make_unique<COrvantaApp>(QStringList{chart});
    if (!app->InitInstance()) {
        std::fprintf(stderr, "export_midpoint: the program did not start\n");
        return 1;
    }
    CMainFrame* frame = app->GetOrvantaMainFrame();
    const auto view = [&]() -> COrvantaView* {
        CChildFrame* child = frame ? frame->GetActiveChartFrame() : nullptr;
        return child ? child->GetChartView() : nullptr;
    };
    Settle([&] { return view() != nullptr; });
    if (!view()) {
        std::fprintf(stderr, "export_midpoint: no chart window\n");
        return 1;
    }
    g_ShowPrintSettings = 1;
    g_PrintOptions[0] = 0x0064BFFF;
    g_PrintSort = 1;

    const auto paneShown = [&] {
        CRichView* pane = view()->IsExportPaneOpen() ? view()->GetRichView() : nullptr;
        return pane && pane->GetWidget()->isVisible();
    };
    const double ms = bench::BestMs(
        kRounds,
        [&] {
            // A fresh midpoint chart without a pane: a change of kind closes it.
            frame->SendCommand(kNatalCommand);
            frame->SendCommand(kMidpointCommand);
            Settle([&] { return !view()->IsExportPaneOpen(); });
        },
        [&] {
            frame->SendCommand(shell::ID_EXPORT_TEXT);
            Settle(paneShown);
            if (paneShown())
                view()->GetRichView()->GetWidget()->repaint();
        });
    if (!paneShown()) {
        std::fprintf(stderr, "export_midpoint: no export pane\n");
        return 1;
    }
    CRichView* pane = view()->GetRichView();
    const QString rtf = home.Path() + QStringLiteral("/lectura.rtf");
    CRichConnect().StreamOutToFile(*pane, SF_RTF, rtf);
    std::printf("pane characters %ld, RTF bytes %lld\n", pane->GetTextLength(), QFileInfo(rtf).size());
    // bench_export_midpoint FILE keeps the save for a look in another program.
    if (QApplication::arguments().size() > 1)
        QFile::copy(rtf, QApplication::arguments().at(1));
    frame->OnClose();
    app.reset();
    std::printf("export_midpoint ms %.0f\n", ms);
    return 0;
}
