// Texts loaded into the export pane that its layout must not let freeze the window: one line of
// 4 MB, one line of 33 MB and 33 MB of ordinary lines. For each it prints the load's time, then,
// while the pane lays the text out in the background, how long a menu takes from its popup to its
// first painting over the pane ("menu ms", at once and a second later) and the longest wait of
// the event loop between two turns during the load and in the following seconds. The last line,
// "pane_load ms T", is the longest of those waits over all texts.
//   bench_pane_load [NAME...]   only the texts named, e.g. linea-4MB.txt
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "GuiBench.h"
#include "controls/RichConnect.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/Wnd.h"
#include "texts/RichView.h"

namespace {

constexpr int kWatchMs = 5000;

bool WriteText(const QString& path, qint64 bytes, int lineLength)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray words = QByteArrayLiteral("palabra de prueba ");
    QByteArray chunk;
    int column = 0;
    while (chunk.size() < (1 << 20)) {
        if (lineLength > 0 && column + words.size() > lineLength) {
            chunk += '\n';
            column = 0;
        }
        chunk += words;
        column += int(words.size());
    }
    for (qint64 written = 0; written < bytes; written += chunk.size())
        if (file.write(chunk.constData(), std::min<qint64>(chunk.size(), bytes - written)) < 0)
            return false;
    return true;
}

// From the popup to the end of the menu's first painting.
double MenuMs()
{
    QMenu menu;
    for (const char* text : {"Nuevo", "Abrir...", "Cerrar", "Guardar", "Imprimir...", "Salir"})
        menu.addAction(QString::fromUtf8(text));
    bool painted = false;
    class PaintWatch : public QObject
    {
    public:
        explicit PaintWatch(bool* painted) : m_painted(painted) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                *m_painted = true;
            return false;
        }

    private:
        bool* m_painted;
    } watch(&painted);
    menu.installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    menu.popup(QPoint(20, 20));
    while (!painted && timer.elapsed() < 600000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    menu.close();
    QApplication::processEvents();
    return ms;
}

// The longest time between two turns of the event loop over the next milliseconds.
double LongestWaitMs(int watchMs)
{
    QElapsedTimer all, gap;
    all.start();
    gap.start();
    double longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, double(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    });
    tick.start();
    while (all.elapsed() < watchMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return longest;
}

}  // namespace

int main(int argc, char** argv)
{
    const bench::GuiBench setUp(argc, argv);
    QStringList only;
    for (int i = 1; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    ModalHook::Install([](const ModalRequest&) { return ModalAnswer(IDOK); });
    QTemporaryDir dir;
    struct Text
    {
        const char* name;
        qint64 bytes;
        int lineLength;
    };
    const Text texts[] = {
        {"linea-4MB.txt", 4'000'000, 0},
        {"linea-33MB.txt", 33'000'000, 0},
        {"lineas-33MB.txt", 33'000'000, 80},
    };
    double worst = 0;
    for (const Text& text : texts) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(text.name)))
            continue;
        const QString path = dir.filePath(QString::fromLatin1(text.name));
        if (!WriteText(path, text.bytes, text.lineLength)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        CWnd parent;
        parent.Create(nullptr, 0, QRect(0, 0, 900, 700), false);
        parent.GetWidget()->show();
        CRichView pane;
        pane.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, QRect(0, 0, 900, 700), &parent,
                    800);
        pane.AppendText(QStringLiteral("Texto exportado."));
        QApplication::processEvents();

        // The longest wait of the event loop while the load runs: it serves the loop between parts.
        QElapsedTimer load, gap;
        double loadWait = 0;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            loadWait = std::max(loadWait, double(gap.nsecsElapsed()) / 1e6);
            gap.restart();
        });
        tick.start();
        load.start();
        gap.start();
        const int32_t read = CRichConnect().StreamInFromFile(pane, SF_TEXT, path);
        const double loadMs = double(load.nsecsElapsed()) / 1e6;
        loadWait = std::max(loadWait, double(gap.nsecsElapsed()) / 1e6);
        tick.stop();
        const double menuAtOnce = MenuMs();
        const double firstWait = LongestWaitMs(1000);
        const double menuLater = MenuMs();
        const double laterWait = LongestWaitMs(kWatchMs);
        std::printf("%s: read %d bytes, %ld characters in the pane, lines broken: %s\n", text.name, read,
                    pane.GetTextLength(), pane.GetLastStreamBreaks() > 0 ? "yes" : "no");
        std::printf("%s: load ms %.0f, longest wait during the load ms %.0f, menu ms %.0f at once, %.0f a second "
                    "later, longest wait after ms %.0f\n",
                    text.name, loadMs, loadWait, menuAtOnce, menuLater, std::max(firstWait, laterWait));
        std::fflush(stdout);
        worst = std::max({worst, loadWait, firstWait, laterWait});
    }
    // The longest the window went without answering, over every text.
    std::printf("pane_load ms %.0f\n", worst);
    return 0;
}
