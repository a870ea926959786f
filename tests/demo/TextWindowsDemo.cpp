// Demonstration of the text editor and the didactic pages for screenshots:
// "text_windows_demo CHART.kvd OUT_DIR" opens the chart, selects its Moon, opens the editor on
// that text (editor.png), presses the arrow of "Seleccionar" and shows the screen with its menu
// open (seleccionar.png), chooses the aspects there (aspecto.png: the Sun and the Moon), then
// opens the didactic pages (praxilune.png), and ends. The program folder is that of
// ORVANTA_PROGRAM_DIR (the build folder, with its texts and pages).
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/ShellIds.h"
#include "platform/gui/Wnd.h"
#include "texts/ExportIds.h"
#include "model/ElementCode.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/SymbolFont.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {
// Lets the windows settle, then runs the idle pass that a waiting event loop would run, so that
// the bars show the enabled state of their commands.
void Settle(COrvantaApp& app, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    app.OnIdle();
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
    frame->GetWidget()->move(0, 0);
    frame->GetWidget()->resize(1280, 800);
    Settle(app, 800);
    COrvantaDoc* chart = frame->GetActiveChartDocument();
    if (!chart)
        return 4;
    chart->GetCurrentFactor()->Set(MakeObjectKey(ElementKind::Body1, 1, 0, 0));
    frame->SendCommand(shell::ID_SCRIBLET);
    Settle(app, 800);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    bool ok = frame->GetWidget()->grab().save(out.filePath(QStringLiteral("editor.png")));

    // The real menu of the arrow: the screen is taken while it is open, then its aspect entry is
    // chosen with the keyboard.
    QToolButton* select = nullptr;
    for (QToolButton* button : frame->m_wndChartBar.GetWidget()->findChildren<QToolButton*>())
        if (CWnd::ControlId(button) == textids::ID_SELECT_TEXT && button->isVisible())
            select = button;
    if (!select)
        return 5;
    const ModalAnswerer scripted = ModalHook::Install(ModalAnswerer());
    QTimer::singleShot(800, [&] {
        ok = QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("seleccionar.png"))) && ok;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ok = false;
            return;
        }
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Planetas/&aspectos"))
                menu->setActiveAction(action);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    const QPointF arrow(select->width() - 3, select->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, arrow, select->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(select, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, arrow, select->mapToGlobal(arrow), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(select, &release);
    ModalHook::Install(scripted);
    Settle(app, 800);
    ok = frame->GetWidget()->grab().save(out.filePath(QStringLiteral("aspecto.png"))) && ok;
    frame->SendCommand(shell::ID_PRAXILUNE);
    Settle(app, 800);
    ok = frame->GetWidget()->grab().save(out.filePath(QStringLiteral("praxilune.png"))) && ok;
    frame->OnClose();
    return ok ? 0 : 1;
}
