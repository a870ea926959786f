// Demonstration of the text editor and the didactic pages for screenshots:
// "text_windows_demo CHART.kvd OUT_DIR" opens the chart, selects its Moon, opens the editor on
// that text (editor.png), then the didactic pages (praxilune.png), and ends. The program folder
// is that of ORVANTA_PROGRAM_DIR (the build folder, with its texts and pages).
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/ShellIds.h"
#include "model/ElementCode.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/SymbolFont.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

namespace {
void Settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    if (argc < 3)
        return 2;
    RegisterSymbolFont();
    Folders::EnsureSharedFolder();
    ModalHook::Install([](const ModalRequest& request) { return ModalHook::Unanswered(request); });
    COrvantaApp app({QString::fromLocal8Bit(argv[1])});
    if (!app.InitInstance())
        return 3;
    CMainFrame* frame = app.GetOrvantaMainFrame();
    frame->GetWidget()->resize(1280, 800);
    Settle(800);
    COrvantaDoc* chart = frame->GetActiveChartDocument();
    if (!chart)
        return 4;
    chart->GetCurrentFactor()->Set(MakeObjectKey(ElementKind::Body1, 1, 0, 0));
    frame->SendCommand(shell::ID_SCRIBLET);
    Settle(800);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    bool ok = frame->GetWidget()->grab().save(out.filePath(QStringLiteral("editor.png")));
    frame->SendCommand(shell::ID_PRAXILUNE);
    Settle(800);
    ok = frame->GetWidget()->grab().save(out.filePath(QStringLiteral("praxilune.png"))) && ok;
    frame->OnClose();
    return ok ? 0 : 1;
}
