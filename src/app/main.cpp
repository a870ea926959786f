#include "app/CommandLineInfo.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaView.h"
#include "controls/ControlConstants.h"
#include "platform/core/Folders.h"
#include "platform/core/HeapWarmup.h"
#include "platform/core/ModalHook.h"
#include "platform/core/QtTranslations.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SymbolFont.h"
#include "platform/gui/Wnd.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <thread>

namespace {

// Qt's PNG writer maps this quality to the fastest deflate level: the snapshot ends every timed
// start, and the default level takes longer than the saving of a few more kilobytes.
constexpr int kSnapshotQuality = 80;
constexpr int kImageHeapLimit = 64 << 20;
constexpr int kHeapKeep = 256 << 20;
// Somewhat more than the start touches of the heap before its chart has painted (about 9 MB).
constexpr std::size_t kStartHeapWarmup = 16 << 20;
constexpr int kModalFailureExit = 3;

// ORVANTA_SNAPSHOT=FILE.png: once the first chart view has painted, the main window is saved to
// the file and the program ends (exit code 0; 2 when no chart painted within ten seconds). Used
// to look at the program without a screen and to time the start-up as a whole process: the line
// "orvanta: chart painted" on standard output marks the moment. The file is written while the
// program closes its windows, and is complete when the probe is gone.
class SnapshotProbe : public QObject
{
public:
    explicit SnapshotProbe(QString path) : m_path(std::move(path))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(10000, this, [this] { Finish(2); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType()) {
            if (dynamic_cast<COrvantaView*>(CWnd::FromWidget(static_cast<QWidget*>(watched)))) {
                m_done = true;
                QTimer::singleShot(0, this, [this] { Finish(0); });
            }
        }
        return false;
    }

private:
    void Finish(int code)
    {
        if (m_saving.joinable())
            return;
        if (code == 0) {
            std::fputs("orvanta: chart painted\n", stdout);
            std::fflush(stdout);
        }
        if (CWnd* main = AfxGetMainWnd(); main && main->GetWidget()) {
            m_saving = std::jthread([image = main->GetWidget()->grab().toImage(), path = m_path] {
                if (!image.save(path, nullptr, kSnapshotQuality))
                    qWarning("snapshot: cannot write %s", qPrintable(path));
            });
        }
        QApplication::exit(code);
    }

    QString m_path;
    bool m_done = false;
    std::jthread m_saving;
};

// ORVANTA_FAIL_ON_MODAL=1: any question the program would put to the user (a message box, a
// dialog, a menu, a file dialog) ends it at once with status 3 and names the question on standard
// error. Used to check that a start reaches its chart without asking anything.
void FailOnModalRuns()
{
    ModalHook::Install([](const ModalRequest& request) -> ModalAnswer {
        static const char* const kinds[] = {"message box", "dialog", "popup menu", "file dialog", "modal loop"};
        const QString what = request.text.isEmpty() ? request.caption : request.text;
        std::fprintf(stderr, "orvanta: %s \"%s\" (%d) would ask the user\n", kinds[int(request.kind)],
                     qPrintable(what.simplified()), request.id);
        std::fflush(stderr);
        std::fflush(stdout);
        std::_Exit(kModalFailureExit);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // Window images of a few megabytes come and go while the program starts and repaints: kept
    // in the heap, their memory is reused instead of being mapped and faulted in afresh each time.
    mallopt(M_MMAP_THRESHOLD, kImageHeapLimit);
    mallopt(M_TRIM_THRESHOLD, kHeapKeep);
    CHeapWarmup heapWarmup(kStartHeapWarmup);
    {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        ChooseScreenlessPlatformForPrinting(arguments);
    }
    QApplication qtApp(argc, argv);
    IgnoreFileSizeSignal();
    // A first start writes the machine settings and copies the atlas, mostly waiting for the
    // disk: that runs while the fonts and the application are set up, and ends before anything
    // reads the shared folder. Only after the QApplication: Qt takes the first thread that
    // makes a Qt object for its main thread.
    std::jthread sharedFolder([] { Folders::EnsureSharedFolder(); });
    // The splash picture, the largest, is decoded meanwhile too; the splash finds it ready.
    std::jthread splashPicture([] { Resources::LoadBitmap(kSplashBitmap); });
    InstallQtTranslations();
    // Without a configured locale (C or POSIX) dates and month names follow the program's language.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    RegisterSymbolFont();
    if (qEnvironmentVariableIntValue("ORVANTA_FAIL_ON_MODAL") != 0)
        FailOnModalRuns();
    std::unique_ptr<SnapshotProbe> probe;
    if (const QString snapshot = qEnvironmentVariable("ORVANTA_SNAPSHOT"); !snapshot.isEmpty())
        probe = std::make_unique<SnapshotProbe>(snapshot);
    // Qt has taken its own options out of the arguments already.
    COrvantaApp app(QApplication::arguments().mid(1));
    sharedFolder.join();
    splashPicture.join();
    // The windows and pictures come next: they take the warmed pages.
    heapWarmup.Release();
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    if (app.PrintModeExit() >= 0) {
        app.ExitInstance();
        return app.PrintModeExit();
    }
    return app.Run();
}
