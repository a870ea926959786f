// Demonstration of the framework layer: an MDI main window with two chart-like child frames,
// each split in two panes, a toolbar with a drop-down button and a combo box, and a status-bar
// progress. With a file name argument it saves a screenshot there and ends.
#include "platform/gui/CommandActions.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/Document.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SplitterWnd.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/ToolBar.h"
#include "platform/gui/View.h"
#include "platform/gui/WinApp.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QTimer>

namespace {

// Draws either a wheel or a page of text, by the flag given at construction, so one class fills
// both panes.
class WheelView : public CView
{
public:
    explicit WheelView(bool wheel) : m_wheel(wheel) {}
    void OnDraw(QPainter& painter) override
    {
        const QRect r = GetClientRect();
        painter.fillRect(r, m_wheel ? QColor(255, 255, 255) : QColor(236, 240, 248));
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_wheel) {
            // The smaller side less 20 leaves a margin of 10: a pane of 260 by 300 gives a
            // diameter of 240.
            const int d = std::min(r.width(), r.height()) - 20;
            const QRect circle(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
            painter.setPen(QPen(QColor(0, 0, 128), 2));
            painter.drawEllipse(circle);
            painter.drawEllipse(circle.adjusted(d / 8, d / 8, -d / 8, -d / 8));
            for (int i = 0; i < 12; ++i) {
                // Without save and restore the shift and the turn would add up from one spoke to
                // the next.
                painter.save();
                painter.translate(circle.center());
                painter.rotate(i * 30);
                // The inner circle is inset by d / 8, so its radius is 3d / 8: with d at 240 a
                // spoke runs from 90 to 120, just across the ring.
                painter.drawLine(d * 3 / 8, 0, d / 2, 0);
                painter.restore();
            }
        } else {
            painter.setPen(Qt::black);
            painter.drawText(r.adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop,
                             GetDocument() ? GetDocument()->GetTitle() + QStringLiteral("\nSol 12°34'\nLuna 3°07'") : QString());
        }
    }

private:
    bool m_wheel;
};

class ChartDoc : public CDocument
{
};

class ChartFrame : public CMDIChildWnd
{
public:
    CSplitterWnd splitter;
    bool OnCreateClient(CCreateContext* context) override
    {
        // The splitter needs its one row and two columns before views can go in; && stops at the
        // first failure and returns it to the caller.
        return splitter.CreateStatic(this, 1, 2) &&
               splitter.CreateView(0, 0, [] { return new WheelView(true); }, QSize(260, 300), context) &&
               splitter.CreateView(0, 1, [] { return new WheelView(false); }, QSize(120, 300), context);
    }
};

class MainFrame : public CMDIFrameWnd
{
public:
    CToolBar toolBar;
    CStatusBar statusBar;
    CProgressCtrl progress;
    QComboBox* combo = nullptr;

    int OnCreate() override
    {
        // Returning -1 reports failure and abandons the window, as in Win32; 0 lets creation go
        // on.
        if (!toolBar.CreateEx(this, 901))
            return -1;
        toolBar.SetImageStrip(903, 0, 16, 16, qRgb(0xC0, 0xC0, 0xC0));
        toolBar.SetButtons({ToolButton::Button(ID_FILE_NEW, 0), ToolButton::Button(ID_FILE_OPEN, 1),
                            ToolButton::Button(1003, 2), ToolButton::Separator(), ToolButton::DropDown(32831, 0),
                            ToolButton::Separator(160)});
        combo = new QComboBox;
        combo->addItems({QStringLiteral("Ana López"), QStringLiteral("Juan Pérez")});
        WireControl(combo, 804);
        // Item 5, counted from 0, is the separator of 160 left free for this box.
        toolBar.PlaceControl(5, combo, 4, 150);
        if (!statusBar.Create(this) || !statusBar.SetIndicators({ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM}))
            return -1;
        // The rectangle is provisional: PlaceProgress sets the real one once the status bar has
        // its layout.
        progress.Create(&statusBar, 1000, QRect(0, 0, 100, 16));
        statusBar.SetPaneText(0, QStringLiteral("Calculando tránsitos..."));
        MapMessage(WM_ORV_PROGRESS_RANGE, [this](WPARAM lo, LPARAM hi) {
            // With a step of 1 and the range of 0 to 10 sent by main, six step messages bring the
            // bar to 6 of 10.
            progress.SetStep(1);
            progress.SetRange(int(lo), int(hi));
            return LRESULT(0);
        });
        MapMessage(WM_ORV_PROGRESS_STEP, [this](WPARAM, LPARAM) { progress.StepIt(); return LRESULT(0); });
        MapCommand(32831, [] {});
        MapCommand(1003, [] {});
        return 0;
    }

    void PlaceProgress()
    {
        // At the right end of the message pane, 3 pixels before the first indicator.
        QRect pane = statusBar.GetItemRect(1);
        // With the first indicator starting at 700 the bar covers 597 to 697.
        progress.MoveWindow(pane.left() - 103, pane.top(), 100, pane.height());
        progress.ShowWindow(5);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    CWinApp app(QStringLiteral("Orvanta50esp"));
    // The root must be known before the command resources and the frame are loaded.
    Resources::SetRoot(QStringLiteral(ORVANTA_FIXTURES "/shell"));
    app.Commands().LoadResources({901});
    app.AddDocTemplate(new CDocTemplate(
        902, [] { return new ChartDoc; }, [] { return new ChartFrame; }, [] { return new WheelView(true); },
        QStringLiteral("\nOrvant\nKV\nOrvanta Document\n.kvd\nOrvanta.Document\nOrvant Document\n")));

    auto* frame = new MainFrame;
    frame->SetTitle(QStringLiteral("Orvanta"));
    if (!frame->LoadFrame(901))
        return 1;
    app.m_pMainWnd = frame;
    frame->GetWidget()->resize(900, 560);
    frame->ShowWindow(SW_SHOW);
    // Two new documents, hence two child frames to tile side by side.
    app.RouteCommand(ID_FILE_NEW);
    app.RouteCommand(ID_FILE_NEW);
    frame->MDITileVertical();
    frame->SendMessage(WM_ORV_PROGRESS_RANGE, 0, 10);
    for (int i = 0; i < 6; ++i)
        frame->SendMessage(WM_ORV_PROGRESS_STEP);

    const QString shot = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // By the time this fires the event loop has laid out the window; the status bar pane is
    // measured just then, since its place depends on the window's width. The references stay valid
    // because Run() is called from this same function.
    QTimer::singleShot(600, [&] {
        frame->PlaceProgress();
        frame->MDITileVertical();
        // Without a file name the window stays open until the user closes it.
        if (!shot.isEmpty()) {
            QApplication::processEvents();
            frame->GetWidget()->grab().save(shot);
            QApplication::quit();
        }
    });
    return app.Run();
}
