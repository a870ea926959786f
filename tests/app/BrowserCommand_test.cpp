// Ctrl+B in the running program: the browser starts in the chart folder, the folder it ends in is
// kept, and the charts chosen with OK open one after the other, each from its own file.
#include "RunningApp.h"

#include "input/Browser.h"
#include "input/BrowserListView.h"
#include "model/IO.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/FrameworkIds.h"

#include <QPushButton>

namespace {

class BrowserCommand : public RunningAppFixture
{
protected:
    // Runs 28001 with the browser's loop answered by the step.
    void RunBrowser(const std::function<void(CBrowser&)>& step)
    {
        // The step runs inside SendCommand, while the browser's modal loop would be waiting. Other
        // modal requests, such as message boxes, get the default answer.
        ModalHook::Scope scope([&](const ModalRequest& r) {
            if (r.kind != ModalKind::Loop)
                return ModalHook::Unanswered(r);
            auto* browser = dynamic_cast<CBrowser*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
            EXPECT_NE(browser, nullptr);
            // The main window must be disabled during the loop and enabled again once the command
            // returns.
            EXPECT_FALSE(Frame()->IsWindowEnabled());
            if (browser)
                step(*browser);
            // The answer is the same after OK and Cancel, so each step has to press the button it
            // means.
            return ModalAnswer(1);
        });
        ASSERT_TRUE(Frame()->SendCommand(shell::ID_SEARCH));
        EXPECT_TRUE(Frame()->IsWindowEnabled());
    }
    // Clears the whole selection first, then selects each row whose first column equals a name. A
    // name not in the list selects nothing and raises no error, so a misspelt one shows up only in
    // later checks.
    static void Select(CBrowser& browser, const QStringList& names)
    {
        CAdvancedListCtrl& list = browser.GetListView()->GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (const QString& name : names)
            for (int row = 0; row < list.GetItemCount(); ++row)
                if (list.GetItemText(row, 0) == name)
                    list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Paths in the order of the template's document list, which lets the test compare the opening
    // order as well as the files.
    QStringList OpenPaths() const
    {
        QStringList paths;
        for (CDocument* doc : m_app->m_pChartTemplate->GetDocuments())
            paths << doc->GetPathName();
        return paths;
    }
};

TEST_F(BrowserCommand, ChosenChartsOpenInOrderFromTheirOwnFiles)
{
    StartOnChart();
    // Blanco comes first among the known charts and shares Rubio's person id.
    const QString group = QDir::cleanPath(ChartFolder() + QStringLiteral("grupo"));
    const QString blanco = ChartFolder() + QStringLiteral("Blanco.kvd");
    ASSERT_TRUE(WriteChart(blanco, QStringLiteral("Blanco, David"), CIO::StringCrc16(QStringLiteral("Blanco, David"))));
    g_KnownChartFiles.append(blanco);
    QStringList chosen;
    for (const char* name : {"Rubio, Marta", "Sanz, Eva", "Vidal, Luis"}) {
        // The file takes the part before the comma: "Rubio, Marta" is written to "Rubio.kvd" in
        // the group folder.
        const QString path = group + QStringLiteral("/%1.kvd").arg(QString::fromUtf8(name).section(u',', 0, 0));
        ASSERT_TRUE(WriteChart(path, QString::fromUtf8(name), CIO::StringCrc16(QString::fromUtf8(name))));
        g_KnownChartFiles.append(path);
        chosen << path;
    }
    const QStringList before = OpenPaths();

    RunBrowser([&](CBrowser& browser) {
        EXPECT_EQ(browser.GetFolder(), QDir::cleanPath(ChartFolder()));
        CBrowserListView& view = *browser.GetListView();
        Select(browser, {QStringLiteral("grupo")});
        // Opening the folder's row moves the browser into it, and the list then shows the charts
        // there, ready for the second selection.
        view.OpenRow(view.GetList().GetNextItem(-1, LVNI_SELECTED));
        EXPECT_EQ(browser.GetFolder(), group);
        Select(browser, {QStringLiteral("Rubio, Marta"), QStringLiteral("Sanz, Eva"), QStringLiteral("Vidal, Luis")});
        browser.GetStatusBar().GetOkButton()->click();
    });
    // The stored chart folder ends with a slash, while the browser reports its folder without one.
    EXPECT_EQ(CIO().GetChartFolder(), group + u'/');
    ASSERT_EQ(m_app->BrowserSelection.size(), 3u);
    EXPECT_TRUE(Frame()->IsTimerRunning(shell::TIMER_BROWSER_SELECTION));
    // OK only fills the queue and starts the timer. The charts open later from the event loop, so
    // the test waits until three more documents exist.
    SettleUntil([&] { return OpenPaths().size() == before.size() + 3; });
    EXPECT_EQ(OpenPaths(), before + chosen);

    // Cancel leaves the queue as it was and starts nothing.
    RunBrowser([](CBrowser& browser) { browser.GetStatusBar().GetCancelButton()->click(); });
    // The queue still holds its three entries after they have opened, so its size does not tell
    // whether charts are waiting; the timer does.
    EXPECT_EQ(m_app->BrowserSelection.size(), 3u);
    EXPECT_FALSE(Frame()->IsTimerRunning(shell::TIMER_BROWSER_SELECTION));
}

TEST_F(BrowserCommand, AnOpenChartMovedInTheBrowserIsSavedAtItsNewPlace)
{
    StartOnChart();
    const QString old = ChartFolder() + QStringLiteral("Lopez, Ana.kvd");
    ASSERT_NE(Doc(), nullptr);
    ASSERT_EQ(Doc()->GetPathName(), old);
    const QString group = QDir::cleanPath(ChartFolder() + QStringLiteral("grupo"));
    ASSERT_TRUE(QDir().mkpath(group));
    RunBrowser([&](CBrowser& browser) {
        // The list shows the person's name with its accent, while the file name is written without
        // it.
        Select(browser, {QStringLiteral("López, Ana")});
        browser.GetListView()->MoveSelectedTo(group);
        // Cancel does not undo the move, which took effect while the browser was open.
        browser.GetStatusBar().GetCancelButton()->click();
    });
    const QString moved = group + QStringLiteral("/Lopez, Ana.kvd");
    ASSERT_TRUE(QFileInfo::exists(moved));
    // The open document must follow its file. With the old path kept, the save below would write a
    // second copy at the old place.
    EXPECT_EQ(Doc()->GetPathName(), moved);
    ASSERT_TRUE(Frame()->SendCommand(ID_FILE_SAVE));
    EXPECT_FALSE(QFileInfo::exists(old)) << "one copy only, at the new place";
    EXPECT_TRUE(QFileInfo::exists(moved));
}

}  // namespace
