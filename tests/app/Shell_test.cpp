// The program as a whole, offscreen: start-up with and without a chart on the command line, the
// kind commands by number, the window title, the chart view, the status-bar progress, the known
// chart list at start and the ordered close.
#include "RunningApp.h"

#include "app/ChildFrame.h"
#include "app/CommandLineInfo.h"
#include "app/IChartShell.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/OrvantaView.h"
#include "app/ShellIds.h"
#include "graphics/GraphicsIds.h"
#include "model/ElementCode.h"
#include "model/IO.h"
#include "graphics/ChartSources.h"
#include "graphics/Objects.h"
#include "model/KVCalc.h"
#include "model/KVHalbsumme.h"
#include "model/KVTimePlace.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/core/Registry.h"
#include "platform/core/Services.h"
#include "platform/gui/FrameworkIds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>

#include "support/Settle.h"

#include <cmath>
#include <set>

namespace {

class ShellStart : public RunningAppFixture
{
protected:
    void StartWith(const QStringList& arguments) { StartApp(arguments); }
    CChildFrame* Child() const { return Frame() ? Frame()->GetActiveChartFrame() : nullptr; }
};

TEST_F(ShellStart, ChartFromTheCommandLineTakesTheKindCommandsByNumber)
{
    const QString chart = ChartFolder() + QStringLiteral("Lopez, Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("López, Ana"), 4242));
    StartWith({chart});
    ASSERT_TRUE(m_started);
    ASSERT_NE(Child(), nullptr);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetPathName(), chart);
    COrvantaView* view = Child()->GetChartView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetChartDocument(), Doc());
    EXPECT_EQ(Frame()->ChartCloseRequested, 0);
    // Fitted at the end of start-up: the frame over the client area, the chart column as wide
    // as that area is high.
    const QRect client = Frame()->GetMdiClientRect();
    int column = 0, minimum = 0;
    Child()->GetSplitter()->GetColumnInfo(0, column, minimum);
    auto* splitter = qobject_cast<QSplitter*>(Child()->GetSplitter()->GetWidget());
    ASSERT_NE(splitter, nullptr);
    // The data column keeps room for the aspect list's glyphs and both its numbers.
    const int room = splitter->width() - splitter->handleWidth() - 240;
    EXPECT_EQ(column, std::min(client.height(), room));
    EXPECT_GT(column, 100);

    struct Row
    {
        unsigned command;
        int kind;
        const char* title;
    };
    const Row rows[] = {{32701, 1, "Solar"}, {32706, 6, "Tránsitos diarios"}, {32700, 0, "Natal"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_TRUE(Frame()->SendCommand(row.command));
        SettleUntil([this] { return !Frame()->IsTimerRunning(shell::TIMER_CHART_CHANGED); });
        EXPECT_EQ(Doc()->GetObjects()->GetChartKind(), row.kind);
        EXPECT_FALSE(Doc()->GetObjects()->IsCalculationFailed());
        EXPECT_TRUE(Doc()->GetTitle().contains(QString::fromUtf8(row.title))) << Doc()->GetTitle().toStdString();
        EXPECT_TRUE(Doc()->GetTitle().contains(QStringLiteral("Ana López")));
        // The wheel of the kind: the Sun of chart 1, and of chart 2 only where the kind has one.
        EXPECT_GE(view->FindElementByKey(MakeObjectKey(ElementKind::Body1, 0, 0, 0)), 0);
        EXPECT_EQ(view->FindElementByKey(MakeObjectKey(ElementKind::Body2, 0, 0, 0)) >= 0, row.kind == 6);
        // Timer 1 has put the chart buttons on the main toolbar and shown the chart toolbar.
        EXPECT_FALSE(Frame()->IsTimerRunning(shell::TIMER_CHART_CHANGED));
        EXPECT_EQ(Frame()->m_wndMainBar.GetItemID(4), shell::ID_CHART_DESIGNER);
        EXPECT_TRUE(Frame()->IsBarShown(Frame()->m_wndChartBar));
    }
    EXPECT_TRUE(Frame()->GetWindowText().contains(Doc()->GetTitle()));

    // The notepad's timer swaps the chart buttons for the editing ones; timer 1 brings them back.
    Frame()->SetTimer(shell::TIMER_SCRIBLET, 1);
    SettleUntil([this] { return !Frame()->IsTimerRunning(shell::TIMER_SCRIBLET); });
    const UINT textSet[] = {57600, 57601, 1003, 0, 57635, 57634, 57637, 0, 57607, 0, 57664, 57669};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Frame()->m_wndMainBar.GetItemID(i), textSet[i]) << i;
    Frame()->SetTimer(shell::TIMER_CHART_CHANGED, 1);
    SettleUntil([this] { return !Frame()->IsTimerRunning(shell::TIMER_CHART_CHANGED); });
    const UINT chartSet[] = {57600, 57601, 1003, 0, 7076, 32839, 0, 32814, 10007, 0, 57664, 57669};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Frame()->m_wndMainBar.GetItemID(i), chartSet[i]) << i;
}

TEST_F(ShellStart, ClickedBodyLightsItsAspectsAndSigns)
{
    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    StartWith({chart});
    ASSERT_TRUE(m_started);
    COrvantaView* view = Child()->GetChartView();
    CKVCalc* calc = Doc()->GetObjects()->GetCalc();
    ASSERT_NE(calc, nullptr);
    const auto K = [](uint32_t kind, uint32_t index, uint32_t rest = 0) { return MakeObjectKey(kind, index, 0, rest); };
    const auto sign = [&](int body) { return K(ElementKind::BodyInSign, uint32_t(calc->GetPlanet(body)->m_Sign)); };
    view->ClearFigure();
    // A small figure: Sun, Moon and Mars with their lines, two signs, a Sun-Moon and a Moon-Mars aspect.
    const auto add = [&](uint32_t key, bool locked) {
        CVElement e;
        e.m_Type = VElementType::Line;
        e.m_ElementCode = key;
        e.m_Locked = locked ? 1 : 0;
        view->AddElement(e, 0);
    };
    for (uint32_t body : {0u, 1u, 4u}) {
        add(K(ElementKind::Body1, body), true);
        add(K(ElementKind::BodyLine1, body), true);
    }
    add(sign(0), true);
    add(sign(1), true);
    add(K(ElementKind::Aspect, 0, 1), false);
    add(K(ElementKind::Aspect, 1, 4), false);

    ASSERT_EQ(view->HighlightElement(view->GetElement(view->FindElementByKey(K(ElementKind::Body1, 0)))), 1);
    std::set<uint32_t> lit;
    for (CVElement* e : view->GetHighlightList())
        lit.insert(e->m_ElementCode);
    const std::set<uint32_t> expected = {K(ElementKind::Body1, 0), K(ElementKind::BodyLine1, 0), sign(0), sign(1),
                                         K(ElementKind::Aspect, 0, 1), K(ElementKind::Body1, 1), K(ElementKind::BodyLine1, 1)};
    EXPECT_EQ(lit, expected);

    view->SelectAll();
    EXPECT_TRUE(view->GetHighlightList().empty());
    EXPECT_EQ(Doc()->GetSelectedElementCode(), MakeObjectKey(0, 37, 0, 0));

    // A drag through the very centre of the wheel has no angle: the step leaves the scale alone.
    add(K(ElementKind::DegreeScale1, 0), true);
    view->ScaleDragging = 1;
    view->ScaleStartAngle = 12.0;
    view->SetTransform(1.0, 100.0, 50.0);
    const double angle = view->TrackScale(100, 50, ElementKind::DegreeScale1);
    EXPECT_TRUE(std::isfinite(angle));
    EXPECT_TRUE(std::isfinite(view->GetElement(view->FindElementByKey(K(ElementKind::DegreeScale1, 0)))->m_Angle1));
    view->ScaleDragging = 0;
}

// In the midpoint chart a clicked midpoint lights its line, its sign and its aspects with their
// bodies and signs; a clicked body its midpoints' signs as well. In the period wheel a click on a
// date circle moves the chart to that date and lights nothing.
TEST_F(ShellStart, MidpointAndDateCircleClicksFollowTheirRules)
{
    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    StartWith({chart});
    ASSERT_TRUE(m_started);
    COrvantaView* view = Child()->GetChartView();
    const auto K = [](uint32_t kind, uint32_t index) { return MakeObjectKey(kind, index, 0, 0); };
    const auto lit = [&] {
        std::set<uint32_t> out;
        for (CVElement* e : view->GetHighlightList())
            out.insert(e->m_ElementCode);
        return out;
    };

    EXPECT_TRUE(Frame()->SendCommand(32712));
    SettleFrame();
    ASSERT_EQ(Doc()->GetObjects()->GetChartKind(), 12);
    auto* midpoints = dynamic_cast<CKVHalbsumme*>(Doc()->GetObjects()->GetCalc());
    ASSERT_NE(midpoints, nullptr);
    // A midpoint with an aspect drawn to it.
    CVElement* aspect = nullptr;
    for (int i = 0; i < view->GetElementCount() && !aspect; ++i) {
        CVElement* e = view->GetElement(i);
        if (KeyIndex(e->m_ElementCode) == ElementKind::Aspect && e->IsVisible() && !e->m_Locked &&
            view->FindElementByKey(MakeShortKey(ElementKind::Midpoint, KeyRest(e->m_ElementCode))) >= 0 &&
            view->FindElementByKey(MakeShortKey(ElementKind::MidpointLine, KeyRest(e->m_ElementCode))) >= 0)
            aspect = e;
    }
    ASSERT_NE(aspect, nullptr);
    const uint32_t n = KeyRest(aspect->m_ElementCode);
    const uint32_t a = KeySubIndex(aspect->m_ElementCode);
    const uint32_t midpointSign = K(ElementKind::BodyInSign, uint32_t(midpoints->GetMidpoint(int(n))->m_Sign));
    const uint32_t bodySign = K(ElementKind::BodyInSign, uint32_t(midpoints->GetPlanet(int(a))->m_Sign));
    ASSERT_EQ(view->HighlightElement(view->GetElement(view->FindElementByKey(MakeShortKey(ElementKind::Midpoint, n)))), 1);
    std::set<uint32_t> got = lit();
    for (const uint32_t key : {MakeShortKey(ElementKind::Midpoint, n), MakeShortKey(ElementKind::MidpointLine, n), midpointSign,
                               aspect->m_ElementCode, K(ElementKind::Body1, a), K(ElementKind::BodyLine1, a), bodySign})
        EXPECT_EQ(got.count(key), 1u) << "key " << key;
    ASSERT_EQ(view->HighlightElement(view->GetElement(view->FindElementByKey(K(ElementKind::Body1, a)))), 1);
    got = lit();
    for (const uint32_t key : {K(ElementKind::BodyLine1, a), bodySign, midpointSign, aspect->m_ElementCode,
                               MakeShortKey(ElementKind::Midpoint, n), MakeShortKey(ElementKind::MidpointLine, n)})
        EXPECT_EQ(got.count(key), 1u) << "key " << key;

    EXPECT_TRUE(Frame()->SendCommand(32707));
    SettleFrame();
    ASSERT_EQ(Doc()->GetObjects()->GetChartKind(), 7);
    CTransitPeriod period;
    ASSERT_TRUE(ReadTransitPeriod(Doc()->GetObjects()->GetCalc(), period));
    int circle = -1;
    for (int i = 0; i < view->GetElementCount() && circle < 0; ++i) {
        const CVElement* e = view->GetElement(i);
        if ((e->m_ElementCode & 0xFFu) == ElementKind::PeriodCircle && (e->m_ElementCode >> 8) > 0 &&
            e->m_Type == VElementType::Circle)
            circle = i;
    }
    ASSERT_GE(circle, 0);
    const uint32_t step = view->GetElement(circle)->m_ElementCode >> 8;
    // A transit moment with its place, as a chart with a residence has it (one without takes
    // the present moment at every calculation).
    Doc()->GetObjects()->GetPersonInfo()->GetSecondTimePlace().SetPlaceName(QStringLiteral("Madrid"));
    EXPECT_EQ(view->HighlightElement(view->GetElement(circle)), 1);
    SettleFrame();
    EXPECT_TRUE(view->GetHighlightList().empty());
    const CKVTimePlace& moment = Doc()->GetObjects()->GetPersonInfo()->GetSecondTimePlace();
    EXPECT_NEAR(moment.GetDateTime().m_dt, period.start.m_dt + step * CObjects::PeriodStepDays(period), 1e-6);
}

TEST_F(ShellStart, StatusBarProgressFollowsTheMessages)
{
    StartWith({});
    ASSERT_TRUE(m_started);
    CMainFrame* frame = Frame();
    CProgressCtrl& progress = frame->m_wndStatusBar.Progress();
    frame->SendMessage(WM_ORV_PROGRESS_RANGE, 10, 20);
    for (int i = 0; i < 3; ++i)
        frame->SendMessage(WM_ORV_PROGRESS_STEP);
    EXPECT_EQ(progress.GetPos(), 13);
    frame->SendMessage(WM_ORV_PROGRESS_POS, 18);
    EXPECT_EQ(progress.GetPos(), 18);
    // The model's progress service reaches the same control.
    Progress().Step();
    EXPECT_EQ(progress.GetPos(), 19);
    // (0, 0) ends a progress: an empty bar, never the busy animation of an empty range.
    frame->SendMessage(WM_ORV_PROGRESS_RANGE, 0, 0);
    auto* bar = qobject_cast<QProgressBar*>(progress.GetWidget());
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->minimum(), bar->maximum());
    EXPECT_EQ(bar->value(), bar->minimum());

    // A chart's calculation notice goes to the first pane; an empty one brings the idle text back.
    ChartShell().ShowStatusMessage(QStringLiteral("Quirón no se muestra."));
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), QStringLiteral("Quirón no se muestra."));
    ChartShell().ShowStatusMessage(QString());
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), QStringLiteral("Listo"));

    // Placed just left of the first indicator, 100 pixels wide.
    frame->m_wndStatusBar.PlaceProgress();
    const QRect pane = frame->m_wndStatusBar.GetItemRect(1);
    if (pane.width() > 0) {
        EXPECT_EQ(progress.GetWidget()->geometry(), QRect(pane.left() - 103, pane.top(), 100, pane.height()));
    }
}

// A later start without "Users.dat": the finder rebuilds the list from the whole home, and the
// last chart, kept outside the chart folder, still opens.
TEST_F(ShellStart, MissingListIsRebuiltByTheFinderAndTheLastChartOpens)
{
    const QString chart = m_home.Path() + QStringLiteral("/otros/Perez, Juan.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Pérez, Juan"), 777));
    ASSERT_TRUE(WriteChart(ChartFolder() + QStringLiteral("Ana.kvd"), QStringLiteral("Ana"), 11));  // not a first start
    ASSERT_TRUE(CIO().SaveLastId(777));
    std::vector<int> dialogs;
    ModalHook::Scope record([&](const ModalRequest& request) {
        if (request.kind == ModalKind::Dialog)
            dialogs.push_back(request.id);
        return ModalHook::Unanswered(request);
    });
    StartWith({});
    ASSERT_TRUE(m_started);
    EXPECT_EQ(dialogs, std::vector<int>{158});
    EXPECT_TRUE(g_KnownChartFiles.contains(chart));
    EXPECT_TRUE(QFile::exists(UsersFile()));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetPathName(), chart);
}

// A first start with nothing at all: the samples are copied, the known-chart list is written
// with the copies without a walk or a question, and one of them opens.
TEST_F(ShellStart, FirstStartOpensASample)
{
    // A chart of a sample's name elsewhere in the home would have raised a question in a walk.
    ASSERT_TRUE(WriteChart(m_home.Path() + QStringLiteral("/clon/samples/Einstein Albert.kvd"), QStringLiteral("Albert"), 5));
    std::vector<ModalRequest> asked;
    ModalHook::Scope record([&](const ModalRequest& request) {
        asked.push_back(request);
        return ModalHook::Unanswered(request);
    });
    StartWith({});
    ASSERT_TRUE(m_started);
    EXPECT_TRUE(asked.empty()) << asked.front().caption.toStdString();
    QStringList copies;
    for (const QString& name : QDir(ChartFolder()).entryList({QStringLiteral("*.kvd")}, QDir::Files, QDir::Name))
        copies << ChartFolder() + name;
    EXPECT_FALSE(copies.isEmpty());
    EXPECT_EQ(g_KnownChartFiles, copies);
    g_KnownChartFiles.clear();
    EXPECT_EQ(CIO::LoadUsersList(), 1);
    EXPECT_EQ(g_KnownChartFiles, copies);
    EXPECT_FALSE(g_KnownChartFiles.isEmpty());
    EXPECT_NE(CIO().GetLastId(), 0);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(Doc()->GetPathName().startsWith(ChartFolder())) << qPrintable(Doc()->GetPathName());
}

// Tiles and maximised windows lay the chart column out for themselves; only the width the user
// drags the splitter to is what later windows, also after a restart, open with.
TEST_F(ShellStart, ChartWidthIsRememberedOnlyFromTheUsersDrag)
{
    const QStringList names = {QStringLiteral("Pérez, Juan"), QStringLiteral("Roe, Jane"), QStringLiteral("Ruiz, Eva")};
    QStringList paths;
    for (int i = 0; i < int(names.size()); ++i) {
        paths << ChartFolder() + QStringLiteral("chart%1.kvd").arg(i);
        ASSERT_TRUE(WriteChart(paths.back(), names[i], 500 + i));
    }
    const auto column = [this](CChildFrame* child) {
        int width = 0, minimum = 0;
        child->GetSplitter()->GetColumnInfo(0, width, minimum);
        return width;
    };
    const auto share = [this] {
        const int width = Frame()->GetMdiClientRect().width();
        return width / 8 + width / 2;
    };
    StartWith({});
    ASSERT_NE(Child(), nullptr);
    for (const QString& path : paths.mid(1))
        m_app->OpenChartFile(path);
    SettleFrame();
    ASSERT_EQ(Frame()->GetChildren().size(), 3u);
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_WINDOW_TILE_VERTICAL));
    Settle();
    EXPECT_LT(column(Child()), share() / 2);

    // A tile maximised gives the wheel its normal share.
    Child()->GetSubWindow()->showMaximized();
    Settle();
    EXPECT_EQ(column(Child()), share());

    // After the tiled session the next start opens as the first one did.
    Child()->GetSubWindow()->showNormal();
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_WINDOW_TILE_VERTICAL));
    Settle();
    Frame()->OnClose();
    Settle();
    m_app.reset();
    StartWith({});
    ASSERT_NE(Child(), nullptr);
    EXPECT_EQ(column(Child()), share());

    // The user's drag is remembered: the next window opens with that width.
    auto* splitter = qobject_cast<QSplitter*>(Child()->GetSplitter()->GetWidget());
    ASSERT_NE(splitter, nullptr);
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip - QPoint(150, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(150, 0));
    const int dragged = column(Child());
    ASSERT_LT(dragged, share() - 100);
    m_app->OpenChartFile(paths[1]);
    SettleFrame();
    EXPECT_EQ(column(Child()), dragged);
}

TEST_F(ShellStart, PlainStartOpensTheLastChartAndRemembersItsPlaceAtClose)
{
    // First start: the known-chart list comes from the chart folder, and its chart is the last one.
    ASSERT_TRUE(WriteChart(ChartFolder() + QStringLiteral("Perez, Juan.kvd"), QStringLiteral("Pérez, Juan"), 777));
    StartWith({});
    ASSERT_TRUE(m_started);
    EXPECT_TRUE(QFile::exists(UsersFile()));
    EXPECT_EQ(g_KnownChartFiles, QStringList{ChartFolder() + QStringLiteral("Perez, Juan.kvd")});
    EXPECT_EQ(CIO().GetLastId(), 777);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(Doc()->GetTitle().contains(QStringLiteral("Juan Pérez")));
    // Not fitted: the chart column takes five eighths of the client width.
    int column = 0, minimum = 0;
    Child()->GetSplitter()->GetColumnInfo(0, column, minimum);
    const int width = Frame()->GetMdiClientRect().width();
    EXPECT_EQ(column, width / 8 + width / 2);

    // A maximised frame is stored to come back maximised.
    Frame()->ShowWindow(SW_SHOWMAXIMIZED);
    Settle();
    Frame()->OnClose();
    Settle();
    const QString placement = m_app->GetProfileString(QStringLiteral("Settings"), QStringLiteral("WindowPos"));
    EXPECT_EQ(placement.count(u','), 9) << placement.toStdString();
    EXPECT_TRUE(placement.startsWith(QStringLiteral("2,3,"))) << placement.toStdString();
    EXPECT_TRUE(m_app->GetAllDocuments().empty());
}

TEST_F(ShellStart, OpeningAChartComparesPathsExactly)
{
    const QString upper = ChartFolder() + QStringLiteral("Ana.kvd");
    const QString lower = ChartFolder() + QStringLiteral("ana.kvd");
    ASSERT_TRUE(WriteChart(upper, QStringLiteral("Ana"), 11));
    ASSERT_TRUE(WriteChart(lower, QStringLiteral("ana"), 12));
    g_AutoLoad = 0;
    StartWith({upper});
    ASSERT_TRUE(m_started);
    m_app->OpenChartFile(upper);
    Settle();
    EXPECT_EQ(m_app->GetAllDocuments().size(), 1u);
    m_app->OpenChartFile(lower);
    Settle();
    EXPECT_EQ(m_app->GetAllDocuments().size(), 2u);
}

TEST_F(ShellStart, ChartsArriveByFileOpenAndByTheBrowserQueue)
{
    const QString ana = ChartFolder() + QStringLiteral("Ana.kvd");
    const QString eva = ChartFolder() + QStringLiteral("sub/Eva.kvd");
    ASSERT_TRUE(WriteChart(ana, QStringLiteral("Ana"), 11));
    ASSERT_TRUE(WriteChart(eva, QStringLiteral("Eva"), 22));
    g_AutoLoad = 0;
    StartWith({});
    ASSERT_TRUE(m_started);
    EXPECT_TRUE(m_app->GetAllDocuments().empty());

    // File Open: the chosen chart opens and its folder becomes the chart folder.
    {
        ModalHook::Scope pick([&](const ModalRequest& request) {
            return request.kind == ModalKind::FileDialog ? ModalAnswer::Files({eva}) : ModalHook::Unanswered(request);
        });
        EXPECT_TRUE(Frame()->SendCommand(ID_FILE_OPEN));
        Settle();
    }
    ASSERT_EQ(m_app->GetAllDocuments().size(), 1u);
    EXPECT_EQ(CIO().GetChartFolder(), ChartFolder() + QStringLiteral("sub/"));

    // The browser's picks open in order; one already open is only activated.
    m_app->BrowserSelection = {{22, 0}, {11, 1}};
    Frame()->SetTimer(shell::TIMER_BROWSER_SELECTION, 1);
    Settle();
    QStringList paths;
    for (CDocument* document : m_app->GetAllDocuments())
        paths << document->GetPathName();
    EXPECT_EQ(paths, (QStringList{eva, ana}));
    EXPECT_EQ(m_app->CurrentSelection.personId, 11);
}

TEST_F(ShellStart, ChartWithoutEphemerisEndsTheStart)
{
    // With an Ephe/ that holds no data files the first layout gives up instead of retrying for
    // ever. (A missing link is no longer such a case: the installed folder is read directly.)
    const QString ephe = Folders::SharedFolder() + QStringLiteral("Ephe");
    QFile::remove(ephe);
    ASSERT_TRUE(QDir().mkpath(ephe));
    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    QStringList boxes;
    ModalHook::Scope modal([&](const ModalRequest& request) {
        if (request.kind == ModalKind::MessageBox)
            boxes << request.text;
        return ModalHook::Unanswered(request);
    });
    StartWith({chart});
    EXPECT_FALSE(m_started);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Frame()->ChartCloseRequested, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QString::fromUtf8("efemérides")));
}

// The last chart cannot be calculated (beyond the installed ephemeris): the start that opens it
// says why and leaves no word of it in the status bar, and the next start does not open it again
// but asks for a chart.
TEST_F(ShellStart, ALastChartThatCannotBeCalculatedIsNotReopened)
{
    const QString chart = ChartFolder() + QStringLiteral("Futuro.kvd");
    ASSERT_TRUE(WriteMadridChart(chart, QStringLiteral("Futuro"), 77, QString(), COleDateTime(6000, 6, 1, 12, 0, 0)));
    g_KnownChartFiles = {chart};
    ASSERT_TRUE(CIO::SaveUsersList());
    ASSERT_TRUE(CIO().SaveLastId(77));
    QStringList boxes;
    int fileDialogs = 0;
    ModalHook::Scope modal([&](const ModalRequest& request) {
        if (request.kind == ModalKind::MessageBox)
            boxes << request.text;
        if (request.kind == ModalKind::FileDialog)
            ++fileDialogs;
        return ModalHook::Unanswered(request);
    });
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        boxes.clear();
        fileDialogs = 0;
        StartWith({});
        ASSERT_TRUE(m_started);
        Settle();
        EXPECT_TRUE(m_app->GetAllDocuments().empty());
        EXPECT_EQ(boxes.size(), start == 0 ? 1 : 0) << boxes.join(u'|').toStdString();
        EXPECT_EQ(fileDialogs, start == 0 ? 0 : 1);
        EXPECT_EQ(CIO().GetLastId(), 0);
        EXPECT_FALSE(Frame()->m_wndStatusBar.GetPaneText(0).contains(QStringLiteral("no se muestra")))
            << Frame()->m_wndStatusBar.GetPaneText(0).toStdString();
        Frame()->OnClose();
        m_app.reset();
    }
}

class KnownChartList : public ShellFixture
{
};

TEST_F(KnownChartList, MissingOrUnreadableListIsRebuiltFromTheChartFolder)
{
    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    struct Case
    {
        const char* name;
        QByteArray content;  // empty: no file
    };
    // A count of three paths followed by nothing, and bytes that are no list at all.
    const Case cases[] = {{"missing", {}},
                          {"truncated", QByteArray::fromHex("03000000")},
                          {"garbage", QByteArray(64, '\xFF')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(UsersFile());
        if (!c.content.isEmpty()) {
            QFile file(UsersFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        g_KnownChartFiles = {QStringLiteral("stale")};
        COrvantaApp app;
        EXPECT_TRUE(app.CheckUserList());
        EXPECT_EQ(g_KnownChartFiles, QStringList{chart});
        g_KnownChartFiles.clear();
        EXPECT_EQ(CIO::LoadUsersList(), 1);
        EXPECT_EQ(g_KnownChartFiles, QStringList{chart});
    }
}

TEST(CommandLine, OnlyTheKnownSwitchesAreSwitches)
{
    struct Row
    {
        QStringList arguments;
        CCommandLineInfo::ShellCommand command;
        const char* file;
        bool splash;
    };
    const Row rows[] = {
        {{}, CCommandLineInfo::FileNew, "", true},
        {{"/home/ana.lopez/Ana.kvd"}, CCommandLineInfo::FileOpen, "/home/ana.lopez/Ana.kvd", true},
        {{"/p", "/c/Ana.kvd"}, CCommandLineInfo::FilePrint, "/c/Ana.kvd", false},
        {{"-PT", "/c/Ana.kvd", "Printer"}, CCommandLineInfo::FilePrintTo, "/c/Ana.kvd", false},
        {{"/Embedding"}, CCommandLineInfo::FileNew, "", false},
        {{"/dde"}, CCommandLineInfo::FileDDE, "", true},
        {{"/p"}, CCommandLineInfo::FilePrint, "", false},
        {{"/pdf"}, CCommandLineInfo::FileOpen, "/pdf", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        CCommandLineInfo info;
        info.Parse(row.arguments);
        EXPECT_EQ(info.m_nShellCommand, row.command);
        EXPECT_EQ(info.m_strFileName, QString::fromLatin1(row.file));
        EXPECT_EQ(info.m_bShowSplash, row.splash);
    }
}

TEST(Help, ContextsAreMappedBeforeTheHelpCall)
{
    struct Row
    {
        unsigned context, command, mappedContext, mappedCommand;
    };
    const Row rows[] = {{0, 1, 0, HELP_FINDER},
                        {0x1802C, 1, 0x00C1809E, 1},
                        {0x20214, 1, 0x808303E9, 1},
                        {0x20386, 1, 0x20386, HELP_QUIT},
                        {0x12345, 1, 0x12345, 1}};
    for (const Row& row : rows) {
        unsigned context = row.context, command = row.command;
        COrvantaApp::MapHelp(context, command);
        EXPECT_EQ(context, row.mappedContext);
        EXPECT_EQ(command, row.mappedCommand);
    }
}

}  // namespace

namespace {

TEST(GraphicExport, GifIsAddedOnlyToANameWithoutExtension)
{
    EXPECT_EQ(GifExportPath(QStringLiteral("/home/ana.lopez/carta")), QStringLiteral("/home/ana.lopez/carta.gif"));
    EXPECT_EQ(GifExportPath(QStringLiteral("/home/ana/carta.png")), QStringLiteral("/home/ana/carta.png"));
    EXPECT_EQ(GifExportPath(QStringLiteral("carta")), QStringLiteral("carta.gif"));
}

}  // namespace
