// The main window as a new user meets it: its size on a first start, the keys of the chart
// windows, the recent files, the toolbar buttons' state, the title and picture of a maximised
// chart, and what a chart file that cannot be opened tells.
#include "RunningApp.h"

#include "app/AboutDlg.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SplitterWnd.h"
#include "platform/gui/Wnd.h"

#include <QAction>
#include <QDockWidget>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace {

constexpr UINT kPlaceData = 32894;  // "Añadir/Modificar datos lugar…", Ctrl+W

// Adds two helpers to the running program: one reads the "Archivo" menu as text, the other opens a
// chart through the file dialog. The dialog's folder and filters are kept in the fixture for the
// test to compare afterwards.
class MainWindowTest : public RunningAppFixture
{
protected:
    // The entries of the menu bar's "Archivo" menu, as shown after its update.
    QStringList FileMenuEntries()
    {
        // The menu is found by its place, the first in the bar. A missing bar or menu is reported
        // as a failure and gives an empty list instead of a crash.
        QMenuBar* bar = Frame()->GetMainWindow()->menuBar();
        QMenu* file = bar && !bar->actions().isEmpty() ? bar->actions().first()->menu() : nullptr;
        if (!file) {
            ADD_FAILURE() << "no file menu";
            return {};
        }
        // Sends the signal a menu gives before it is shown, so its entries are updated without a
        // popup on the screen.
        emit file->aboutToShow();
        QStringList entries;
        for (QAction* action : file->actions()) {
            // Separators are left out and a disabled entry gets " (off)", so one string comparison
            // covers both text and state.
            if (!action->isSeparator())
                entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        }
        return entries;
    }

    // Answers the file dialog with the given path while the hook is in scope; any other modal
    // window gets the default treatment of ModalHook. The result only tells that the command was
    // handled. Whether a chart opened must be checked through the document or the active frame.
    bool OpenThroughFileOpen(const QString& path)
    {
        ModalHook::Scope pick([&](const ModalRequest& request) {
            if (request.kind == ModalKind::FileDialog) {
                openFolder = request.text;
                openFilters = request.items;
                return ModalAnswer::Files({path});
            }
            return ModalHook::Unanswered(request);
        });
        const bool sent = Frame()->SendCommand(ID_FILE_OPEN);
        SettleFrame();
        return sent;
    }

    // Both keep what the latest file dialog showed and are overwritten by the next one.
    QString openFolder;
    QStringList openFilters;
};

// The function is tested with made-up screens, so no display of these sizes is needed. For the
// second case the client is (4, 52) with 1592 x 944: the panel's 24 plus the title's 28 above, and
// 4 at each other side.
TEST(FirstStartGeometry, TheFrameAndItsTitleStayInsideTheAvailableArea)
{
    struct Case
    {
        const char* name;
        QRect available;
        QMargins frame;
    };
    const Case cases[] = {
        {"1280x720", QRect(0, 0, 1280, 720), QMargins(0, 24, 0, 0)},
        {"1600x1000 under a panel", QRect(0, 24, 1600, 976), QMargins(4, 28, 4, 4)},
        {"small second screen", QRect(1920, 0, 800, 600), QMargins(1, 20, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect client = CMainFrame::FirstStartGeometry(c.available, c.frame);
        // Adding the frame's margins must give back the available area exactly, with nothing lost
        // and nothing outside. The third case also shows that the offset of a second screen is
        // kept.
        EXPECT_EQ(client.marginsAdded(c.frame), c.available);
    }
}

TEST_F(MainWindowTest, FirstStartFitsTheScreenAndFileOpenStartsInTheChartFolder)
{
    // Set before StartApp, so that the program starts without a chart.
    g_AutoLoad = 0;
    StartApp({});
    ASSERT_TRUE(m_started);
    QWidget* window = Frame()->GetWidget();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry() includes the title bar and borders; geometry(), used below, is the client
    // area alone.
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    EXPECT_LT(window->geometry().height(), available.height() + 1);

    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    ASSERT_TRUE(OpenThroughFileOpen(chart));
    // The dialog's folder comes without a closing slash while ChartFolder() ends in one.
    EXPECT_EQ(openFolder + u'/', ChartFolder());
    EXPECT_EQ(openFilters, (QStringList{QStringLiteral("Documento Orvanta (*.kvd)"), QStringLiteral("Todos los documentos (*)")}));
}

TEST_F(MainWindowTest, CtrlWReachesThePlaceDataCommandOnly)
{
    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    StartApp({chart});
    ASSERT_TRUE(m_started);
    CChildFrame* child = Frame()->GetActiveChartFrame();
    ASSERT_NE(child, nullptr);
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    QAction* framework = m_app->Commands().Find(kPlaceData);
    ASSERT_NE(framework, nullptr);
    EXPECT_TRUE(framework->shortcuts().contains(ctrlW));
    // Qt treats a key held by two actions as ambiguous and triggers neither, so the key must
    // belong to this one action in the whole window.
    for (QAction* action : Frame()->GetWidget()->findChildren<QAction*>()) {
        if (action != framework && action->shortcuts().contains(ctrlW))
            ADD_FAILURE() << "Ctrl+W held by " << action->text().toStdString();
    }
    // Keys can also be held by QShortcut objects, which a search for actions does not find.
    for (QShortcut* shortcut : Frame()->GetWidget()->findChildren<QShortcut*>())
        EXPECT_NE(shortcut->key(), ctrlW);
    // The chart window's own menu speaks Spanish and holds no key.
    QMdiSubWindow* sub = child->GetSubWindow();
    ASSERT_NE(sub, nullptr);
    QStringList entries;
    // Qt gives the system menu of an MDI window a close entry with a key of its own, on many
    // platforms Ctrl+W, which would compete with the command.
    for (QAction* action : sub->systemMenu()->actions()) {
        EXPECT_TRUE(action->shortcuts().isEmpty()) << action->text().toStdString();
        if (!action->isSeparator())
            entries << action->text();
    }
    EXPECT_TRUE(entries.contains(QStringLiteral("&Cerrar"))) << entries.join(u',').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("&Restaurar")));
}

TEST_F(MainWindowTest, OpenedChartsAreListedAsRecentFilesAcrossRuns)
{
    g_AutoLoad = 0;
    StartApp({});
    ASSERT_TRUE(m_started);
    const QStringList empty = FileMenuEntries();
    // With nothing opened yet, the menu holds a disabled placeholder in place of the list.
    EXPECT_TRUE(empty.contains(QStringLiteral("Archivo reciente (off)"))) << empty.join(u',').toStdString();

    // The ampersand in the name is deliberate: in a menu it would mark the access key, so the
    // entry has to double it to show it.
    const QString ana = ChartFolder() + QStringLiteral("Ana & Eva.kvd");
    const QString juan = ChartFolder() + QStringLiteral("Juan.kvd");
    ASSERT_TRUE(WriteChart(ana, QStringLiteral("Ana"), 11));
    ASSERT_TRUE(WriteChart(juan, QStringLiteral("Juan"), 12));
    ASSERT_TRUE(OpenThroughFileOpen(ana));
    ASSERT_TRUE(OpenThroughFileOpen(juan));
    // The latest file comes first, and the number is the entry's access key.
    const QStringList expected{QStringLiteral("&1 Juan.kvd"), QStringLiteral("&2 Ana && Eva.kvd")};
    QStringList entries = FileMenuEntries();
    // The pattern keeps the entries that start with an access digit, which are the recent files.
    EXPECT_EQ(entries.filter(QRegularExpression(QStringLiteral("^&\\d "))), expected) << entries.join(u',').toStdString();
    EXPECT_FALSE(entries.contains(QStringLiteral("Archivo reciente (off)")));

    // Another run, without ExitInstance of the first: the list was kept when it changed.
    Frame()->OnClose();
    // Destroys the first program object, so the second start can know the list only from what was
    // stored.
    m_app.reset();
    StartApp({});
    ASSERT_TRUE(m_started);
    entries = FileMenuEntries();
    // The same order is expected, so the first run's list was stored as a whole.
    EXPECT_EQ(entries.filter(QRegularExpression(QStringLiteral("^&\\d "))), expected) << entries.join(u',').toStdString();
    // Choosing one opens it.
    m_app->Commands().Find(ID_FILE_MRU_FILE1 + 1)->trigger();
    SettleFrame();
    ASSERT_NE(Doc(), nullptr);
    // The second entry is the chart opened first, which also shows that the stored path kept its
    // ampersand undoubled.
    EXPECT_EQ(Doc()->GetPathName(), ana);
}

TEST_F(MainWindowTest, ToolbarButtonsAreEnabledAsTheirCommandsAre)
{
    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    // Each pass starts the program anew, first without and then with a chart.
    for (const bool withChart : {false, true}) {
        SCOPED_TRACE(withChart ? "with a chart" : "without a chart");
        g_AutoLoad = 0;
        StartApp(withChart ? QStringList{chart} : QStringList{});
        ASSERT_TRUE(m_started);
        // The buttons take their state in idle time, so one idle round must run before they are
        // compared.
        m_app->OnIdle();
        int checked = 0;
        int off = 0;
        for (QToolButton* button : Frame()->GetWidget()->findChildren<QToolButton*>()) {
            // Buttons without a command id, or hidden within the frame, are not tied to a
            // command's state and are passed over.
            const UINT id = CWnd::ControlId(button);
            if (id == 0 || !button->isVisibleTo(Frame()->GetWidget()))
                continue;
            // Asks the frame's command routing afresh, independent of what the button shows. The
            // true argument has a command without a handler count as disabled.
            CCmdUI state(id);
            state.DoUpdate(Frame(), true);
            ASSERT_TRUE(state.m_enabled.has_value());
            EXPECT_EQ(button->isEnabled(), *state.m_enabled) << id;
            ++checked;
            off += *state.m_enabled ? 0 : 1;
        }
        // Guards against a loop that skipped nearly all the buttons and therefore compared
        // nothing.
        EXPECT_GT(checked, 10);
        // Without a chart the chart commands are off; with one, each button's command is there.
        if (!withChart) {
            EXPECT_GT(off, 0);
        }
        // Commands without a handler yet: context help.
        for (const UINT id : {57669u}) {
            for (QToolButton* button : Frame()->GetWidget()->findChildren<QToolButton*>()) {
                if (CWnd::ControlId(button) == id && button->isVisibleTo(Frame()->GetWidget())) {
                    EXPECT_FALSE(button->isEnabled()) << id;
                    // And it looks off: no line of its image stays dark.
                    const QImage image = button->icon().pixmap(button->iconSize(), QIcon::Disabled).toImage();
                    // Looks for the darkest pixel that is more than half opaque; fainter ones are
                    // ignored as background or soft edges.
                    int darkest = 255;
                    for (int y = 0; y < image.height(); ++y)
                        for (int x = 0; x < image.width(); ++x)
                            if (qAlpha(image.pixel(x, y)) > 128)
                                darkest = std::min(darkest, qGray(image.pixel(x, y)));
                    EXPECT_GE(darkest, 140) << id;
                }
            }
        }
        // Ends this pass so the next can start the program again. The test framework calls it once
        // more after the test, so TearDown has to bear being called twice.
        TearDown();
    }
}

TEST_F(MainWindowTest, MaximisedChartShowsItsTitleOnce)
{
    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    StartApp({chart});
    ASSERT_TRUE(m_started);
    CChildFrame* child = Frame()->GetActiveChartFrame();
    ASSERT_NE(child, nullptr);
    // The chart window shows the program's picture, not the toolkit's logo.
    const QImage icon = child->GetSubWindow()->windowIcon().pixmap(16, 16).toImage();
    // Both sides are brought to one format because QImage compares the format as well as the
    // pixels.
    EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32),
              Resources::StripImage(Resources::LoadBitmap(shell::IDB_CHARTKINDBAR), 0, 16, 16, 0xFFC0C0C0)
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32));
    child->GetSubWindow()->showMaximized();
    SettleFrame();
    const QString title = Frame()->GetWidget()->windowTitle();
    const QString document = Doc()->GetTitle();
    // Qt itself adds a maximised window's title to the main window's, which would show the
    // document twice if the program also put it there.
    EXPECT_EQ(title.count(document), 1) << title.toStdString();
    EXPECT_TRUE(title.startsWith(QStringLiteral("Orvanta"))) << title.toStdString();
    // The chart's title brings its own bracket: none is added around it.
    EXPECT_EQ(title, QStringLiteral("Orvanta - ") + document);
    child->GetSubWindow()->showNormal();
    SettleFrame();
    // Checked again after restoring, as the title is composed anew when the window leaves the
    // maximised state.
    EXPECT_EQ(Frame()->GetWidget()->windowTitle().count(document), 1) << Frame()->GetWidget()->windowTitle().toStdString();
}

// A chart of a name of 200 characters and more: "Ventana" lists it shortened in the middle, as
// the title bar shows it, never as wide as the screen.
TEST_F(MainWindowTest, WindowMenuShortensALongName)
{
    // Six times 35 letters make 210, more than any menu could show in full.
    const QString name = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff").repeated(6);
    const QString chart = ChartFolder() + QStringLiteral("Largo.kvd");
    ASSERT_TRUE(WriteChart(chart, name, 12));
    StartApp({chart});
    ASSERT_TRUE(m_started);
    QMenu* menu = nullptr;
    for (QAction* top : Frame()->GetMainWindow()->menuBar()->actions())
        if (CMDIFrameWnd::IsWindowMenu(top->menu()))
            menu = top->menu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    // The open windows stand at the end of the menu, so the only chart is its last entry.
    const QAction* entry = menu->actions().isEmpty() ? nullptr : menu->actions().last();
    ASSERT_NE(entry, nullptr);
    const QString text = entry->text();
    // The character is the ellipsis. Together with the checks of the start and the end it shows
    // that the cut is in the middle and that both ends remain readable.
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("&1 [Placidus"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("dorff"))) << text.toStdString();
    EXPECT_LE(menu->sizeHint().width(), menu->screen()->availableGeometry().width() / 2);
}

TEST_F(MainWindowTest, ChartThatCannotBeOpenedSaysWhichAndWhy)
{
    QDir().mkpath(ChartFolder());
    QFile bad(ChartFolder() + QStringLiteral("Roto.kvd"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Plain text, so the file exists and can be read but is no chart. That sets it apart from the
    // missing file and the folder.
    bad.write("esto no es un horóscopo");
    bad.close();
    struct Case
    {
        const char* name;
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {"missing", ChartFolder() + QStringLiteral("Nadie.kvd"), QStringLiteral("no existe")},
        {"not a chart", bad.fileName(), QStringLiteral("no es un archivo de carta")},
        {"a folder", ChartFolder(), QStringLiteral("carpeta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList boxes;
        // Collects the texts of message boxes and leaves the answer to the hook's default, so the
        // start runs on as it would without the test.
        ModalHook::Scope modal([&](const ModalRequest& request) {
            if (request.kind == ModalKind::MessageBox)
                boxes << request.text;
            return ModalHook::Unanswered(request);
        });
        StartApp({c.path});
        EXPECT_FALSE(m_started);
        // Exactly one box: a second would report the same failure twice, and with none the reads
        // of boxes[0] below would be out of range.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(QFileInfo(c.path).fileName())) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(c.reason)) << boxes[0].toStdString();
        TearDown();
    }
    // The failed start must leave the user's file in its place.
    EXPECT_TRUE(QFile::exists(bad.fileName()));
}

// Two runs, the second restoring the bars the first one kept: Qt has nothing to warn about the
// windows' sizes, and message boxes carry the program's name.
TEST_F(MainWindowTest, BarsAreRestoredAndClosedWithoutQtWarnings)
{
    // Static because Qt's message handler is a plain function pointer: the lambda may not capture
    // anything, but it can reach a static variable. It outlives the test, hence the clear() after
    // it.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Keeps only warnings and worse that come from QWidget itself; other messages say nothing
        // about the windows' sizes.
        if (type != QtDebugMsg && type != QtInfoMsg && text.startsWith(QStringLiteral("QWidget::")))
            warnings << text;
    });
    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    // The first run stores the bars when its frame closes, the second starts from what was stored.
    for (int run = 0; run < 2; ++run) {
        StartApp({chart});
        ASSERT_TRUE(m_started);
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Orvanta"));
        Frame()->OnClose();
        m_app.reset();
    }
    // The previous handler is put back before the result is examined, so later tests report their
    // messages as usual.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// Five charts: each opens set off from the one before, "Ventana" lists them and activates the
// one chosen, and its arrangements are enabled; "Dividir" moves the splitter bar from the keyboard.
TEST_F(MainWindowTest, WindowMenuListsTheChartsAndArrangesThem)
{
    g_AutoLoad = 0;
    StartApp({});
    ASSERT_TRUE(m_started);
    // The menu is recognised by what it is and not by its title. The pointer is null when the menu
    // bar has none.
    auto windowMenu = [this]() -> QMenu* {
        for (QAction* top : Frame()->GetMainWindow()->menuBar()->actions())
            if (CMDIFrameWnd::IsWindowMenu(top->menu()))
                return top->menu();
        return nullptr;
    };
    // Lists the entries as text with their state: " (off)" for disabled and " (on)" for checked.
    // The signal has the menu filled first, as on opening it.
    auto entries = [&](QMenu* menu) {
        emit menu->aboutToShow();
        QStringList list;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                list << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")) +
                            (action->isChecked() ? QStringLiteral(" (on)") : QString());
        return list;
    };
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bea"), QStringLiteral("Carla"),
                            QStringLiteral("Dora"), QStringLiteral("Eva")};
    std::vector<QRect> opened;
    for (int i = 0; i < names.size(); ++i) {
        const QString chart = ChartFolder() + names[i] + QStringLiteral(".kvd");
        ASSERT_TRUE(WriteChart(chart, names[i], 21 + i));
        ASSERT_TRUE(OpenThroughFileOpen(chart));
        ASSERT_NE(Frame()->GetActiveChartFrame(), nullptr);
        // Read directly after each opening, while the new chart is still the active one.
        opened.push_back(Frame()->GetActiveChartFrame()->GetSubWindow()->geometry());
    }
    // The window geometries are relative to the MDI area, so the client rectangle is moved to the
    // origin before the comparison.
    const QRect client(QPoint(0, 0), Frame()->GetMdiClientRect().size());
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_TRUE(client.contains(opened[i])) << i;
        if (i > 0) {
            // Strictly greater in both directions, so each title bar stays visible beside the one
            // before it.
            EXPECT_GT(opened[i].left(), opened[i - 1].left()) << i;
            EXPECT_GT(opened[i].top(), opened[i - 1].top()) << i;
        }
    }

    QMenu* menu = windowMenu();
    ASSERT_NE(menu, nullptr);
    QStringList list = entries(menu);
    for (const char* arrangement : {"&Cascada", "Mosaico &vertical", "&Dividir"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(arrangement))) << list.join(u',').toStdString();
    const QStringList windows = list.filter(QRegularExpression(QStringLiteral("^&\\d ")));
    ASSERT_EQ(windows.size(), 5) << list.join(u',').toStdString();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(windows[i].startsWith(QStringLiteral("&%1 ").arg(i + 1)));
        EXPECT_TRUE(windows[i].contains(names[i])) << windows[i].toStdString();
        // The chart opened last is the active one, so only the fifth entry carries the mark.
        EXPECT_EQ(windows[i].endsWith(QStringLiteral(" (on)")), i == 4) << windows[i].toStdString();
    }
    // Opening the menu again lists them once.
    EXPECT_EQ(entries(menu).filter(QRegularExpression(QStringLiteral("^&\\d "))).size(), 5);

    // Choosing the second window activates it.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("&2 ")))
            action->trigger();
    SettleFrame();
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(Doc()->GetPathName().endsWith(QStringLiteral("Bea.kvd"))) << Doc()->GetPathName().toStdString();

    // Cascade: every window inside the client, each one a step lower and further right.
    ASSERT_TRUE(Frame()->SendCommand(57651));
    std::vector<QRect> cascaded;
    for (CMDIChildWnd* child : Frame()->GetChildren())
        cascaded.push_back(child->GetSubWindow()->geometry());
    // Sorted from top to bottom, so the comparison does not depend on the order in which
    // GetChildren() returns the windows.
    std::sort(cascaded.begin(), cascaded.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    for (std::size_t i = 0; i < cascaded.size(); ++i) {
        EXPECT_TRUE(client.contains(cascaded[i])) << i;
        if (i > 0) {
            // The sum of left and top has to grow from one window to the next; for 10,10 and 30,30
            // it goes from 20 to 60.
            EXPECT_GT(cascaded[i].topLeft().manhattanLength(), cascaded[i - 1].topLeft().manhattanLength()) << i;
        }
    }

    // Split: the arrow keys move the bar, Escape puts it back, Enter keeps it.
    CChildFrame* child = Frame()->GetActiveChartFrame();
    ASSERT_NE(child, nullptr);
    CSplitterWnd* splitter = child->GetSplitter();
    QWidget* pane = splitter->GetWidget();
    // The width of the first pane stands for the bar's position; both the cancelled and the
    // accepted move are measured against it.
    const int before = qobject_cast<QSplitter*>(pane)->sizes().value(0);
    ASSERT_TRUE(Frame()->SendCommand(57653));
    // The command only starts the tracking. The keys below are sent to the splitter's widget,
    // which handles them while it lasts.
    ASSERT_TRUE(splitter->IsTracking());
    QTest::keyClick(pane, Qt::Key_Left);
    QTest::keyClick(pane, Qt::Key_Left);
    EXPECT_LT(qobject_cast<QSplitter*>(pane)->sizes().value(0), before);
    QTest::keyClick(pane, Qt::Key_Escape);
    EXPECT_FALSE(splitter->IsTracking());
    EXPECT_EQ(qobject_cast<QSplitter*>(pane)->sizes().value(0), before);
    // Starts again from the old position, as Escape had restored it.
    ASSERT_TRUE(Frame()->SendCommand(57653));
    QTest::keyClick(pane, Qt::Key_Left);
    QTest::keyClick(pane, Qt::Key_Return);
    EXPECT_FALSE(splitter->IsTracking());
    EXPECT_LT(qobject_cast<QSplitter*>(pane)->sizes().value(0), before);
}

TEST(AboutBox, LogoOverScrollingCreditsWithTheVersionLine)
{
    CAboutDlg about(QStringLiteral("Orvanta\t||Equipo|425^||"));
    int runs = 0;
    // The hook is called from within DoModal, while the dialog exists, so its controls can be
    // measured and its picture taken there.
    ModalHook::Scope hook([&](const ModalRequest& request) {
        EXPECT_EQ(request.kind, ModalKind::Dialog);
        EXPECT_EQ(request.id, 900);
        ++runs;
        // As wide as the logo, the credits below it to the bottom, scrolling at the selected speed.
        QWidget* dialog = about.GetWidget();
        const QWidget* credits = about.GetDlgItem(1002);
        EXPECT_EQ(dialog->width(), 410);
        // The credits begin at 118 and fill the full width down to the lower edge, whatever the
        // dialog's height is.
        EXPECT_EQ(credits->geometry(), QRect(0, 118, 410, dialog->height() - 118));
        EXPECT_EQ(about.Credits().Lines().size(), 6);
        EXPECT_TRUE(about.Credits().IsTimerRunning(150));
        const QImage shown = dialog->grab().toImage();
        // A pixel near the corner of the grabbed dialog equals the same pixel of the bitmap, so
        // the logo is drawn at the origin and unscaled.
        EXPECT_EQ(shown.pixel(2, 2), Resources::LoadBitmap(425).pixel(2, 2));
        // The version line in white at the logo's lower left.
        bool white = false;
        // Searches a small area for one pure white pixel, which does not tie the test to the shape
        // of the letters. The search ends at the first one found.
        for (int y = 80; y < 103 && !white; ++y)
            for (int x = 57; x < 120 && !white; ++x)
                white = shown.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_TRUE(white);
        return ModalAnswer(IDOK);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    // If the hook had not run, none of the checks inside it would have been made and the test
    // would pass on the return value alone.
    EXPECT_EQ(runs, 1);
}

}  // namespace

// A floating designer bar takes the size the user gives its frame, and comes back at that size in
// the next run; a stored size below the bar's minimum comes back raised to it.
TEST_F(MainWindowTest, FloatingDesignerBarKeepsItsSizeAcrossRuns)
{
    // Shows the bar, takes it out of its dock area and lets the layout settle, since the sizes are
    // only final after that. It returns the bar of the current frame, so it has to be called anew
    // after each restart.
    const auto showFloating = [this]() -> CTabCtrlBar& {
        CTabCtrlBar& bar = Frame()->m_wndDesignerBar;
        Frame()->ShowControlBar(&bar, true, false);
        bar.GetDock()->setFloating(true);
        SettleFrame();
        return bar;
    };
    StartOnChart();
    // The bar is never narrower than its views need, floating too: every control stays whole.
    const int least = Frame()->m_wndDesignerBar.GetMinSize().cx;
    // The second run below stores a width of 250, which is only below the minimum if the minimum
    // is greater.
    ASSERT_GT(least, 250);
    {
        CTabCtrlBar& bar = showFloating();
        // The first floating size is the least width by 200, and the window inside the frame has
        // that size as well.
        EXPECT_EQ(bar.GetFloatSize(), CSize(least, 200));
        EXPECT_EQ(bar.GetBarWindow()->size(), QSize(least, 200));
        // The user drags the floating frame's border.
        QDockWidget* dock = bar.GetDock();
        // The dock is enlarged by a difference because its own size may include a frame; the bar
        // inside grows by the same amount, from 200 to 290 in height.
        dock->resize(dock->size() + QSize(130, 90));
        SettleFrame();
        EXPECT_EQ(bar.GetFloatSize(), CSize(least + 130, 290));
    }
    struct Run
    {
        const char* name;
        CSize stored;  // written over the saved size before the start; (0, 0) keeps it
        CSize expected;
    };
    // The first row reads back what the drag left. The second is too small in both directions and
    // comes back as the least width by 32.
    const Run runs[] = {{"as the user left it", CSize(0, 0), CSize(least + 130, 290)},
                        {"below the minimum", CSize(250, 10), CSize(least, 32)}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        // Closing the frame stores the bars' state. The sizes are overwritten only afterwards, or
        // closing would replace them again.
        Frame()->OnClose();
        if (run.stored.cx > 0) {
            const QString section = QStringLiteral("General-Bar%1").arg(shell::IDW_DESIGNERBAR);
            m_app->WriteProfileInt(section, QStringLiteral("FloatCX"), run.stored.cx);
            m_app->WriteProfileInt(section, QStringLiteral("FloatCY"), run.stored.cy);
        }
        // The settings are written through the program object, so it can go only after that; the
        // next start then reads them afresh.
        m_app.reset();
        StartOnChart();
        CTabCtrlBar& bar = showFloating();
        EXPECT_EQ(bar.GetFloatSize(), run.expected);
        EXPECT_EQ(bar.GetBarWindow()->size(), QSize(run.expected.cx, run.expected.cy));
    }
}
