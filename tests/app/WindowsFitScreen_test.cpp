// Every window and dialog the program opens fits the screen's available area with its frame. The
// test runs once per screen size (1280x800 and 1024x768, given to the offscreen platform); the
// test platform's frame is thin, so each window must also leave room for a window manager's
// title bar.
#include "RunningApp.h"

#include "app/CommandIds.h"
#include "graphics/FullScrOptions.h"
#include "input/Finder.h"
#include "input/GenMDB.h"
#include "input/TimeZoneCorrection.h"
#include "panels/GewOptions.h"
#include "print/PrintTemplateDlg.h"
#include "texts/FindReplaceDlg.h"
#include "controls/ControlConstants.h"
#include "graphics/IOLayout.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ScreenFit.h"
#include "platform/gui/TitleFit.h"
#include "platform/gui/WindowPlacement.h"
#include "texts/ExportTemplateDlg.h"

#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

// Holds copies, not pointers: a dialog is gone by the time ExpectAllFit reads the list, since
// those built by the test are destroyed right after DoModal returns.
struct Seen
{
    QString what;
    QString title;
    QRect frame;
    // Only the minimum set explicitly on the widget; Qt reports 0 for a side that has none.
    QSize minimum;
    QMargins expectedFrame;
    // Windows without a frame are judged by their shown rectangle alone; ExpectAllFit skips the
    // minimum size and the title for them.
    bool frameless = false;
    int width = 0;
    int titleWidth = 0;
    bool dialog = false;
};

class WindowsFitScreenTest : public RunningAppFixture
{
protected:
    QRect Available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The window as the real run shows it, noted, then closed.
    void Look(QWidget* window)
    {
        // Qt knows a window's frame only once it is shown, so the window is shown and the event
        // loop runs for 10 ms before Note reads the geometry.
        window->show();
        QTest::qWait(10);
        Note(window);
        window->hide();
    }
    void Note(const QWidget* window)
    {
        // The values follow the member order of Seen, so a new member needs its value at the same
        // place here. width() excludes the frame, which is why the title check later subtracts the
        // frame margins from the screen.
        m_seen.push_back({m_doing, window->windowTitle(), window->frameGeometry(), window->minimumSize(),
                          CScreenFit::ExpectedFrame(window), window->windowFlags().testFlag(Qt::FramelessWindowHint),
                          window->width(), TitleWidth(*window), qobject_cast<const QDialog*>(window) != nullptr});
    }
    ModalAnswer Answer(const ModalRequest& request)
    {
        // A request whose object is null or not a widget is answered without being noted.
        if (auto* window = qobject_cast<QWidget*>(request.object))
            Look(window);
        return ModalHook::Unanswered(request);
    }
    void Open(const char* what, UINT command)
    {
        // Set before the command is sent, because the modal hook runs inside SendCommand and Note
        // copies this label.
        m_doing = QString::fromUtf8(what);
        // Growth of the list is the sign that a window opened; one command may add more than one
        // entry.
        const std::size_t before = m_seen.size();
        Frame()->SendCommand(command);
        SettleFrame();
        EXPECT_GT(m_seen.size(), before) << what << ": no window opened";
    }
    // A docked bar's window, then the bar floating.
    void LookAtBar(const char* what, CTabCtrlBar& bar)
    {
        m_doing = QString::fromUtf8(what);
        QDockWidget* dock = bar.GetDock();
        // A failed ASSERT leaves only this helper, so the test still goes on to the next bar.
        ASSERT_TRUE(dock->isVisible()) << what;
        for (int tab = 0; tab < bar.GetTabCount(); ++tab) {
            const QWidget* view = bar.GetView(tab)->GetWidget();
            EXPECT_GE(view->width(), view->minimumWidth()) << what << " tab " << tab << ": a view is cut";
        }
        // Floating makes the dock a window of its own, whose frame can be compared with the
        // screen. It is noted after a short wait and then docked again.
        dock->setFloating(true);
        QTest::qWait(20);
        Note(dock);
        dock->setFloating(false);
    }

    // Uses EXPECT throughout, so one run names each window that is too large instead of stopping
    // at the first. The shown rectangle is checked first, then the smallest size the window could
    // take inside a real frame.
    void ExpectAllFit() const
    {
        const QRect available = Available();
        for (const Seen& s : m_seen) {
            SCOPED_TRACE((s.what + QStringLiteral(" «") + s.title + QStringLiteral("»")).toStdString());
            EXPECT_TRUE(available.contains(s.frame))
                << s.frame.x() << "," << s.frame.y() << " " << s.frame.width() << "x" << s.frame.height() << " on "
                << available.width() << "x" << available.height();
            if (s.frameless)
                continue;
            // Negative sides become 0 before the margins are added. A minimum of 1000x700 with
            // margins of 4 left, right and below and 30 above would need 1008x734.
            const QSize least = s.minimum.expandedTo(QSize(0, 0)).grownBy(s.expectedFrame);
            EXPECT_LE(least.width(), available.width()) << "at least " << least.width() << " wide";
            EXPECT_LE(least.height(), available.height()) << "at least " << least.height() << " high";
            // A title bar cuts a dialog's title longer than the dialog is wide.
            if (s.dialog) {
                // A title wider than the screen can never show whole, so the demand is capped.
                // With 1024 available and side margins of 4, a title of 1200 asks for a dialog
                // 1016 wide, while a title of 300 asks for 300.
                EXPECT_GE(s.width, std::min(s.titleWidth, available.width() - s.expectedFrame.left() - s.expectedFrame.right()))
                    << "the title needs " << s.titleWidth;
            }
        }
    }

    std::vector<Seen> m_seen;
    QString m_doing;
    // Declared last on purpose of order: the list and the label exist before the hook can be
    // called, and the hook is removed before they are destroyed.
    ModalHook::Scope m_looking{[this](const ModalRequest& request) { return Answer(request); }};
};

// One long session in which windows are only noted along the way and judged at the end. Modal
// windows arrive through the hook; the main window, the time bar, the preview and the docked bars
// are noted directly.
TEST_F(WindowsFitScreenTest, EveryWindowFitsTheAvailableScreen)
{
    StartOnChart();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_TRUE(screen.width() == 1280 || screen.width() == 1024) << "run with a screen size given";
    m_doing = QStringLiteral("ventana principal");
    Note(Frame()->GetWidget());

    // Each command here has to raise a modal request with a widget, since Open fails when the hook
    // has noted nothing.
    const struct
    {
        const char* what;
        UINT command;
    } commands[] = {
        {"orbes y aspectos", ID_ORBS_ASPECTS},
        {"buscador", shell::ID_SEARCH},
        {"preferencias", shell::ID_PREFERENCES},
        {"nuevo horóscopo", ID_FILE_NEW},
        {"datos persona", ID_EDIT_PERSON_DATA},
        {"datos lugar", ID_EDIT_PLACE_DATA},
        {"abrir", ID_FILE_OPEN},
        {"acerca de", ID_APP_ABOUT},
        {"opciones de impresión", shell::ID_PRINT},
        {"opciones de exportación", shell::ID_EXPORT_TEXT},
        {"exportar gráfico", shell::ID_EXPORT_GRAPHIC},
        {"fuente de impresora", shell::ID_PRINTER_FONT},
        {"pantalla completa", ID_FULL_SCREEN},
    };
    for (const auto& c : commands)
        Open(c.what, c.command);

    // The windows that are not modal: the time bar and the print preview.
    m_doing = QStringLiteral("ventana de fecha");
    ASSERT_TRUE(Frame()->SendCommand(ID_TIME_BAR_TOGGLE));
    SettleFrame();
    ASSERT_TRUE(Frame()->m_wndTimeBar.IsWindow());
    Note(Frame()->m_wndTimeBar.GetWidget()->window());
    Frame()->SendCommand(ID_TIME_BAR_TOGGLE);

    g_ShowPrintSettings = 0;
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
    SettleFrame();
    m_doing = QStringLiteral("vista preliminar");
    // Takes the visible top-level windows other than the main one. The flag test also passes over
    // tool windows and tooltips, because their type values contain the bits of Qt::Popup.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != Frame()->GetWidget() && !window->windowFlags().testFlag(Qt::Popup))
            Note(window);
    ChartView()->ClosePrintPreview();

    // The settings command opens the forecast and vocational options in their chart kinds.
    ASSERT_TRUE(Frame()->SendCommand(shell::kChartKindCommands[7]));
    Open("opciones de tránsitos", ID_ORBS_ASPECTS);
    ASSERT_TRUE(Frame()->SendCommand(shell::kChartKindCommands[14]));
    Open("opciones profesionales", ID_ORBS_ASPECTS);
    ASSERT_TRUE(Frame()->SendCommand(shell::kChartKindCommands[0]));

    // Dialogs opened from within other dialogs and pages.
    const std::pair<const char*, std::function<std::unique_ptr<CDialog>()>> dialogs[] = {
        {"corrección de zona", [] { return std::make_unique<CTimeZoneCorrection>(); }},
        {"nuevo grupo", [] { return std::make_unique<CGenMDB>(); }},
        {"puntos de ponderación", [] { return std::make_unique<CGewOptions>(); }},
        {"buscar horóscopos", [] { return std::make_unique<CFinder>(); }},
        {"aspectario", [] { return std::make_unique<CFullScrOptions>(); }},
        {"buscar texto", [] { return std::make_unique<CFindReplaceDlg>(true, QString(), QString(), nullptr); }},
        {"opciones de impresión de pronósticos", [] { return std::make_unique<CPrintTemplatePrognose>(); }},
        {"opciones de exportación de pronósticos",
         [] {
             auto dialog = std::make_unique<CExportTemplateDlg>();
             dialog->m_nChartKind = 7;
             return dialog;
         }},
        {"guardar proyecto",
         [] {
             // Has to be set before DoModal, where the hook looks at the dialog. The next entry
             // shows the same class with its default mode.
             auto dialog = std::make_unique<CIOLayout>(nullptr);
             dialog->m_bSaveMode = 1;
             return dialog;
         }},
        {"abrir proyecto", [] { return std::make_unique<CIOLayout>(nullptr); }},
    };
    for (const auto& [what, make] : dialogs) {
        m_doing = QString::fromUtf8(what);
        // The dialog is built only when its turn comes and lives until the end of this statement;
        // the hook notes it during DoModal.
        make()->DoModal();
    }

    ASSERT_TRUE(Frame()->SendCommand(shell::ID_CHART_DESIGNER));
    SettleFrame();
    LookAtBar("diseñador", Frame()->m_wndDesignerBar);
    ASSERT_TRUE(Frame()->SendCommand(ID_STATISTICS));
    SettleFrame();
    LookAtBar("estadística", Frame()->m_wndStatisticsBar);

    ExpectAllFit();
}

// The main window's placement names its frame, title bar included: the window comes back at the
// next starts exactly where it was, neither lower nor smaller.
TEST_F(WindowsFitScreenTest, TheMainWindowComesBackWhereItWas)
{
    StartOnChart();
    const QRect area = Available();
    // Leaves room on all sides, so a drift is not hidden by the screen's edge. An available area
    // of 1280x800 at the origin gives 1220x760 at 20,10, with 40 pixels free on the right and 30
    // below.
    const QRect frame(area.left() + 20, area.top() + 10, area.width() - 60, area.height() - 40);
    WindowPlacement placement;
    placement.SetNormalRect(frame);
    Frame()->SetWindowPlacement(placement);
    QTest::qWait(300);
    EXPECT_EQ(Frame()->GetWidget()->frameGeometry(), frame);
    // Two restarts, because an error of one title bar per save and restore would add up from start
    // to start.
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(start);
        Frame()->OnClose();
        // Destroys the running program, so the next StartOnChart has to place the window from what
        // was stored.
        m_app.reset();
        StartOnChart();
        QTest::qWait(300);
        const QRect shown = Frame()->GetWidget()->frameGeometry();
        EXPECT_EQ(shown, frame) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    }
}

}  // namespace
