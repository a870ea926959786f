#include "app/OrvantaApp.h"
#include "app/OrvantaView.h"
#include "platform/core/Folders.h"
#include "platform/core/QtTranslations.h"
#include "platform/gui/SymbolFont.h"
#include "platform/gui/Wnd.h"
#include "platform/core/Folders.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/gui/SymbolFont.h"
#include "platform/gui/Wnd.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// ORVANTA_SNAPSHOT=FILE.png: once the first chart view has painted, the main window is saved to
// the file and the program ends (exit code 0; 2 when no chart painted within ten seconds). Used
// to look at the program without a screen and to time the start-up as a whole process.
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
        if (CWnd* main = AfxGetMainWnd(); main && main->GetWidget())
            main->GetWidget()->grab().save(m_path);
        QApplication::exit(code);
    }

    QString m_path;
    bool m_done = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    InstallQtTranslations();
    RegisterSymbolFont();
    IgnoreFileSizeSignal();
    Folders::EnsureSharedFolder();
    std::unique_ptr<SnapshotProbe> probe;
    if (const QString snapshot = qEnvironmentVariable("ORVANTA_SNAPSHOT"); !snapshot.isEmpty())
        probe = std::make_unique<SnapshotProbe>(snapshot);
    // Qt has taken its own options out of the arguments already.
    COrvantaApp app(QApplication::arguments().mid(1));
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
