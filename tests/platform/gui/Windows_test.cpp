/*
 * Exercises the window layer against a live Qt event loop: timers, tooltips, messages, a progress
 * bar, documents and MDI frames. Timer ticks, posted messages and the end of a closed document
 * arrive only when a test pumps the loop, so those tests check the state around a call to
 * processEvents. Sent messages run their handler at once and need no pump. The ShellTest cases
 * work on the fixture's application and main frame, while the plain ones create the windows they
 * need.
 */
#include "ShellFixture.h"

#include "platform/core/ModalHook.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/StatusBar.h"
#include "platform/gui/ToolTipCtrl.h"

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTemporaryDir>

#include <map>

namespace {

class TimerWnd : public CWnd
{
public:
    std::vector<UINT_PTR> ticks;
    // Killing the id inside its own tick limits each SetTimer to one entry in ticks, which lets
    // the test compare the whole vector exactly.
    void OnTimer(UINT_PTR id) override
    {
        ticks.push_back(id);
        KillTimer(id);  // one-shot, as the main frame's timers are
    }
};

// Polls the condition between short runs of the event loop until it holds or ms have passed. The
// condition is called many times, so it must be cheap and free of side effects. The final call
// also counts a condition that came true during the last run.
bool WaitFor(const std::function<bool()>& done, int ms = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

}  // namespace

TEST(Timers, KeepTheirIdsAndRestartWhenSetAgain)
{
    TimerWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, 0, QRect(), false));
    // 5000 ms is longer than the wait below, so a tick from 600 can only come from the second call
    // with 1 ms.
    EXPECT_EQ(wnd.SetTimer(600, 5000), 600u);
    EXPECT_EQ(wnd.SetTimer(600, 1), 600u) << "setting a running id restarts it with the new time";
    EXPECT_EQ(wnd.SetTimer(28004, 1), 28004u);
    EXPECT_EQ(wnd.SetTimer(1, 1), 1u);
    // Killed before the loop has run, so id 1 must not show up in ticks. The second kill finds
    // nothing and returns false.
    EXPECT_TRUE(wnd.KillTimer(1));
    EXPECT_FALSE(wnd.KillTimer(1));
    ASSERT_TRUE(WaitFor([&] { return wnd.ticks.size() >= 2; }, 1000));
    // The wait stops at two ticks; this extra pump gives an unwanted third one a chance to show.
    QCoreApplication::processEvents();
    // Two timers of 1 ms may fire in either order, so the ids are sorted before the comparison.
    std::sort(wnd.ticks.begin(), wnd.ticks.end());
    EXPECT_EQ(wnd.ticks, (std::vector<UINT_PTR>{600, 28004}));
    EXPECT_FALSE(wnd.IsTimerRunning(600));

    // Without a call to Create there is no window behind the object, and SetTimer answers 0
    // instead of the id.
    CWnd noWindow;
    EXPECT_EQ(noWindow.SetTimer(1, 10), 0u) << "a timer needs a window";
}

TEST(ToolTips, AShownToolIsMadeOnceThenMovesWithItsText)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, 0, QRect(0, 0, 200, 100), false));
    CToolTipCtrl tip;
    tip.ShowTool(&wnd, 1, QRect(0, 0, 10, 10), QStringLiteral("primero"));
    // Create is not called on tip: the first ShowTool has to make its window.
    ASSERT_TRUE(tip.IsWindow());
    EXPECT_EQ(tip.TextAt(QPoint(5, 5)), "primero");
    tip.ShowTool(&wnd, 1, QRect(50, 50, 10, 10), QStringLiteral("segundo"));
    // The same window and id 1 address the existing tool, so its rectangle and text are replaced
    // and the count stays at 1. The old place then answers with no text.
    EXPECT_EQ(tip.GetToolCount(), 1);
    EXPECT_EQ(tip.TextAt(QPoint(55, 55)), "segundo");
    EXPECT_TRUE(tip.TextAt(QPoint(5, 5)).isEmpty());
}

TEST_F(ShellTest, PostedChangeNoticeReachesItsHandler)
{
    CWnd timeBar;
    ASSERT_TRUE(timeBar.Create(main, 804, QRect(), false));
    std::vector<std::pair<UINT, LPARAM>> notices;
    // wParam carries the sender's handle. Turning it back into a window and its control id, 804,
    // shows that the handle survived the trip through the queue.
    main->MapMessage(WM_ORV_CHANGED, [&](WPARAM wParam, LPARAM lParam) {
        CWnd* sender = CWnd::FromHandle(wParam);
        notices.push_back({sender ? sender->GetDlgCtrlID() : 0, lParam});
        return LRESULT(1);
    });

    EXPECT_TRUE(main->PostMessage(WM_ORV_CHANGED, timeBar.GetSafeHwnd(), 0));
    EXPECT_TRUE(notices.empty()) << "posted: runs when the loop gets to it";
    QCoreApplication::processEvents();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], (std::pair<UINT, LPARAM>{804, 0}));

    // Sending bypasses the queue: the handler's return value of 1 comes straight back and the
    // second notice is there without a pump.
    EXPECT_EQ(main->SendMessage(WM_ORV_CHANGED, timeBar.GetSafeHwnd(), 0), 1);
    EXPECT_EQ(notices.size(), 2u);

    // A message posted to a window that goes before it arrives is dropped.
    CWnd* shortLived = new CWnd;
    ASSERT_TRUE(shortLived->Create(main, 805, QRect(), false));
    shortLived->MapMessage(WM_ORV_CHANGED, [&](WPARAM, LPARAM) { ADD_FAILURE() << "dead window answered"; return LRESULT(0); });
    shortLived->PostMessage(WM_ORV_CHANGED);
    // The handle has to be read while the window lives; after the delete it must no longer lead to
    // an object.
    const HWND handle = shortLived->GetSafeHwnd();
    delete shortLived;
    QCoreApplication::processEvents();
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

TEST_F(ShellTest, ProgressMessagesDriveTheStatusBarProgress)
{
    CStatusBar status;
    ASSERT_TRUE(status.Create(main));
    ASSERT_TRUE(status.SetIndicators({ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}));
    // Declared after status, so it is destroyed before the bar that is its parent.
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(&status, 1000, QRect(0, 0, 100, 16)));
    main->MapMessage(WM_ORV_PROGRESS_RANGE, [&](WPARAM lo, LPARAM hi) {
        progress.SetStep(1);
        progress.SetRange(static_cast<int>(lo), static_cast<int>(hi));
        return LRESULT(0);
    });
    main->MapMessage(WM_ORV_PROGRESS_STEP, [&](WPARAM, LPARAM) { progress.StepIt(); return LRESULT(0); });
    main->MapMessage(WM_ORV_PROGRESS_POS, [&](WPARAM pos, LPARAM) { progress.SetPos(static_cast<int>(pos)); return LRESULT(0); });

    // With the range 0 to 3 and a step of 1, two steps from 0 give 2, and two more give 1 instead
    // of 4.
    main->SendMessage(WM_ORV_PROGRESS_RANGE, 0, 3);
    main->SendMessage(WM_ORV_PROGRESS_STEP);
    main->SendMessage(WM_ORV_PROGRESS_STEP);
    EXPECT_EQ(progress.GetPos(), 2);
    main->SendMessage(WM_ORV_PROGRESS_STEP);
    main->SendMessage(WM_ORV_PROGRESS_STEP);
    EXPECT_EQ(progress.GetPos(), 1) << "a step past the end starts again from the beginning";
    main->SendMessage(WM_ORV_PROGRESS_POS, 0);
    EXPECT_EQ(progress.GetPos(), 0);
}

TEST_F(ShellTest, DocumentsOpenSaveAndCloseWithTheirWindows)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.kvd"));
    const QString bad = dir.filePath(QStringLiteral("bad.kvd"));
    // Both files really exist, so opening bad.kvd cannot fail merely for want of a file. Each
    // QFile closes at the end of its turn, which puts the text on disk before it is loaded.
    for (const auto& [path, text] : std::map<QString, QByteArray>{{good, "chart"}, {bad, "bad"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A document that fails to load leaves neither a window nor a document behind.
    EXPECT_EQ(app->OpenDocumentFile(bad), nullptr);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(main->GetChildren().empty());

    auto* doc = static_cast<TestDoc*>(app->OpenDocumentFile(good));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("good.kvd"));
    EXPECT_EQ(doc->GetViews().size(), 2u) << "one view per splitter pane";
    EXPECT_EQ(app->OpenDocumentFile(good), doc) << "the same path is activated, not opened twice";
    EXPECT_EQ((*app->GetRecentFileList())[0], good);

    // A save that cannot be written says so and keeps the previous file.
    std::vector<QString> boxes;
    // Answers message boxes with IDOK while in scope, so the test does not wait for a user, and
    // keeps their texts to be counted.
    ModalHook::Scope answers([&](const ModalRequest& r) {
        boxes.push_back(r.text);
        return ModalAnswer(IDOK);
    });
    doc->content = "new";
    // The directory "missing" does not exist, so the file cannot be created there.
    EXPECT_FALSE(doc->OnSaveDocument(dir.filePath(QStringLiteral("missing/x.kvd"))));
    EXPECT_EQ(boxes.size(), 1u);
    // A plain save still writes to good.kvd, so the failed save to another path must not have
    // changed where the document belongs.
    EXPECT_TRUE(doc->DoFileSave());
    QFile saved(good);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("new"));

    // Closing the child frame from the window system closes its document after the event.
    main->MDIGetActive()->GetWidget()->close();
    EXPECT_EQ(Documents().size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(main->GetChildren().empty());
}

TEST_F(ShellTest, ChildFramesSplitAndTileVertically)
{
    NewDocument();
    NewDocument();
    const auto children = main->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(main->MDIGetActive(), children[1]);
    EXPECT_EQ(main->GetShownMenu(), 902u) << "a chart child shows its template's menu";

    main->MDITileVertical();
    // The halves must cover the area without a gap even when its width is odd. At 801 pixels the
    // left child takes 0 to 399 and the right one 400 to 800; QRect::right() is the last pixel
    // inside, hence the -1.
    const QRect area = main->GetMdiClientRect();
    const QRect left = children[0]->GetSubWindow()->geometry();
    const QRect right = children[1]->GetSubWindow()->geometry();
    EXPECT_EQ(left, QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(right.left(), area.width() / 2);
    EXPECT_EQ(right.right(), area.width() - 1);

    auto& splitter = static_cast<TestChild*>(children[0])->splitter;
    // Two columns of 250 do not fit in 400 pixels. The first must still report 250; for the second
    // only the minimum is checked.
    splitter.GetWidget()->resize(400, 200);
    splitter.SetColumnInfo(0, 250, 0);
    splitter.SetColumnInfo(1, 250, 100);
    splitter.RecalcLayout();
    int width = 0;
    int minimum = 0;
    splitter.GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 250);
    splitter.GetColumnInfo(1, width, minimum);
    EXPECT_EQ(minimum, 100);
    splitter.SetLocked(false);
    // QSplitter keeps handle 0 hidden; handle 1 is the one between the first two panes.
    EXPECT_TRUE(static_cast<QSplitter*>(splitter.GetWidget())->handle(1)->isEnabled());
    splitter.SetLocked(true);
    EXPECT_FALSE(static_cast<QSplitter*>(splitter.GetWidget())->handle(1)->isEnabled());

    // The second child was active until now, so this checks a real change.
    main->MDIActivate(children[0]);
    EXPECT_EQ(main->MDIGetActive(), children[0]);
}

namespace {
// A frame whose creation fails, as a main frame does when a bar cannot be made.
class FailingFrame : public CFrameWnd
{
public:
    // By the Windows convention, -1 from the creation handler abandons the window.
    int OnCreate() override { return -1; }
};
}

TEST(Frames, AFrameThatFailsToLoadStaysTheCallersToDelete)
{
    // On the heap because ownership is the point: if LoadFrame deleted the frame on failure, both
    // IsWindow and the delete below would touch freed memory.
    auto* frame = new FailingFrame;
    EXPECT_FALSE(frame->LoadFrame(901));
    EXPECT_FALSE(frame->IsWindow());
    delete frame;   // the sanitizer reports a second deletion here
}
