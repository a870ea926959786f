// The chart-file finder on small homes: what it lists and leaves out, where it does not go, and
// how the question about two files of the same name is answered.
#include "input/ExistingFile.h"
#include "input/Finder.h"
#include "input/InputIds.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Wnd.h"
#include "support/MadridChart.h"
#include "support/ScriptedModal.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each row holds a pattern, a name and whether they match. "*" takes any run, even an empty one,
// so "*" matches "" and "*.kvd" matches ".kvd", while "?" needs exactly one character. In
// "my.chart.kvd" the star of "*.kvd" cannot stop at the first dot: ".c" breaks the match there, so
// it must be extended to "my.chart". The end of the name counts too, hence "a.kvdx" fails.
TEST(MatchWildcard, StarBacktracksAndCaseIsIgnored)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.kvd", "Ana.kvd", true},
        {"*.kvd", "ANA.KVD", true},
        {"*.KVD", "ana.kvd", true},
        {"*.kvd", "my.chart.kvd", true},
        {"*.kvd", "Pérez Ana M..kvd", true},
        {"*.kvd", ".kvd", true},
        {"*.kvd", "kvd", false},
        {"*.kvd", "a.kv", false},
        {"*.kvd", "a.kvd.bak", false},
        {"*.kvd", "a.kvdx", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"?", "", false},
        {"*", "", true},
        {"*", "cualquiera.txt", true},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"", "", true},
        {"", "a", false},
    };
    // The literals are decoded as UTF-8 because one name holds an accent. A failing row is told by
    // its pattern and name, since the loop goes on after a failure.
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcard(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)), c.match)
            << c.pattern << " / " << c.name;
}

// Gives each test a home of its own and an empty known-chart list. The list is a global that the
// finder fills, so it is cleared on both sides of a test: entries left behind would reach the next
// test in the same process.
class Finder : public ::testing::Test
{
protected:
    Finder() { g_KnownChartFiles.clear(); }
    ~Finder() override { g_KnownChartFiles.clear(); }

    QString Home(const QString& relative) const { return m_home.Path() + u'/' + relative; }
    // A failed ASSERT leaves only this helper, not the test that called it. The test goes on
    // without the chart and fails again at its list comparison.
    static void Chart(const QString& path) { ASSERT_TRUE(WriteMadridChart(path, QStringLiteral("Ana"), 1)); }
    static void Plain(const QString& path, const QByteArray& bytes)
    {
        // The parent folders are made first, as opening a QFile for writing does not create them.
        // The bytes are on disk once the helper returns, because the local QFile closes itself.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static void Link(const QString& target, const QString& link)
    {
        // The target is stored in the link as given, so callers pass absolute paths. The folder
        // that holds the link must exist already, which is why links are made after the charts
        // that create their folders.
        ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    }
    static QStringList Sorted(QStringList list)
    {
        list.sort();
        return list;
    }
    // The finder as the start runs it; its own window is answered like a closed one.
    static void RunFinder(ScriptedModal& modal)
    {
        // The answer for the finder's window is queued here, ahead of the run. The window never
        // enters an event loop, yet IsFinished must hold afterwards: DoModal has to complete the
        // walk even when its window is closed at once.
        modal.Then([](const ModalRequest& r) {
            EXPECT_EQ(r.id, int(CFinder::IDD));
            EXPECT_EQ(r.caption, LoadString(InputIds::kStrUpdatingFiles)) << "the window names itself";
            return ModalHook::Unanswered(r);
        });
        CFinder finder;
        finder.DoModal();
        EXPECT_TRUE(finder.IsFinished());
    }
    static QPushButton* Button(const ModalRequest& r, UINT id)
    {
        // Buttons are found by control id, so the tests do not depend on their captions. A missing
        // one is recorded as a failure and gives null, which Press checks before clicking.
        for (QPushButton* button : r.object->findChildren<QPushButton*>())
            if (CWnd::ControlId(button) == id)
                return button;
        ADD_FAILURE() << "no button " << id;
        return nullptr;
    }
    static QStringList Rows(const ModalRequest& r)
    {
        // Also checks that the request is the duplicate question, by id and caption, so every
        // answer that reads the rows confirms which dialog it is facing.
        EXPECT_EQ(r.id, int(CExistingFile::IDD));
        EXPECT_EQ(r.caption, LoadString(931));
        QStringList rows;
        if (auto* list = r.object->findChild<QListWidget*>())
            for (int i = 0; i < list->count(); ++i)
                rows << list->item(i)->text();
        return rows;
    }
    // A duplicate question answered with a button.
    static ModalAnswerer Press(UINT id)
    {
        // The returned value is IDCANCEL whatever the button, so the difference between answers
        // comes from the click, which runs the dialog's own handler.
        return [id](const ModalRequest& r) {
            if (QPushButton* button = Button(r, id))
                button->click();
            return ModalAnswer(IDCANCEL);
        };
    }
    // A duplicate question answered by choosing one of its two paths and "Borrar".
    static ModalAnswerer Delete(const QString& path)
    {
        // The path is captured by value because the answer runs later, from inside DoModal. The
        // row is chosen before the press, as "Borrar" is disabled until something is chosen. A
        // path that is not offered gives row -1 and a failure.
        return [path](const ModalRequest& r) {
            const qsizetype row = Rows(r).indexOf(path);
            EXPECT_GE(row, 0);
            r.object->findChild<QListWidget*>()->setCurrentRow(int(row));
            return Press(IDOK)(r);
        };
    }

    TempHome m_home;
};

TEST_F(Finder, ListsChartsOfTheWholeHomeAndNothingElse)
{
    // The names cover a second dot, an accent, a blank and an upper-case extension. "a/Recycled"
    // is listed although "Recycled" directly under the home is not: the name is skipped only at
    // the top.
    const QStringList found = {Home("Horóscopos/Ana.kvd"), Home("a/b/c/Hondo.kvd"), Home("a/my.chart.kvd"),
                               Home("a/Pérez Ana M..kvd"), Home("a/MAYUS.KVD"), Home("a/Recycled/aqui.kvd")};
    for (const QString& path : found)
        Chart(path);
    // Charts where the walk must not go, and files that only look like charts.
    for (const char* hidden : {"Recycled/x.kvd", "RECYCLER/y.kvd", ".local/share/Trash/files/z.kvd", "a/.oculto/h.kvd"})
        Chart(Home(QString::fromUtf8(hidden)));
    // The first two have the right extension but not a chart's contents, one being just two bytes
    // long. Ana.txt is the reverse, a real chart under another extension.
    Plain(Home("a/falso.kvd"), "no soy un horóscopo");
    Plain(Home("a/corto.kvd"), "KV");
    Chart(Home("a/b/Ana.txt"));
    // Opening a FIFO to read blocks until a writer appears, so a finder that opened this one to
    // check its contents would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(Home("a/tubo.kvd")).constData(), 0600), 0);
    // A link to the root and a link back up would widen the walk or never end it.
    Link(QStringLiteral("/"), Home("raiz"));
    Link(m_home.Path(), Home("a/b/vuelta"));
    // A link to a chart that is listed already: following it would list the chart a second time.
    Link(Home("a/my.chart.kvd"), Home("enlace.kvd"));

    ScriptedModal modal;
    RunFinder(modal);
    EXPECT_EQ(Sorted(g_KnownChartFiles), Sorted(found));
    EXPECT_EQ(modal.Asked().size(), 1u) << "no duplicate question";
    // Saved once, as the list it built.
    const QStringList built = g_KnownChartFiles;
    // The list is emptied before loading, so its contents can only come from what the finder
    // saved. This comparison is unsorted, so the saved order counts as well.
    g_KnownChartFiles.clear();
    EXPECT_EQ(CIO::LoadUsersList(), 1);
    EXPECT_EQ(g_KnownChartFiles, built);
}

// The program's own home bounds the walk: a chart folder inside it that the home walk skips (a
// hidden folder) is walked as well; one stored outside it is not, so no file there is listed or
// offered for deletion, even beside a chart of the same name in the home.
TEST_F(Finder, ChartFolderIsWalkedOnlyInsideTheProgramsHome)
{
    QTemporaryDir elsewhere;
    struct Case
    {
        QString folder;
        bool walked;
    };
    const Case cases[] = {{Home(".orvanta/cartas/"), true}, {elsewhere.path() + QStringLiteral("/cartas/"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.folder));
        // The folder is stored before the finder is made, so the walk finds the setting in place.
        ASSERT_TRUE(CIO().SaveChartFolder(c.folder));
        Chart(c.folder + QStringLiteral("Luis.kvd"));
        Chart(c.folder + QStringLiteral("Eva.kvd"));
        // Shares its name with Eva.kvd in the chart folder. That makes one question when the
        // folder is walked and none when it is not, which is why the second answer is queued only
        // for the walked case.
        Chart(Home(QStringLiteral("casa/Eva.kvd")));
        ScriptedModal modal;
        modal.Then([](const ModalRequest& r) { return ModalHook::Unanswered(r); });
        if (c.walked)
            modal.Then(Press(CExistingFile::IDC_IGNORE_ALL));
        CFinder finder;
        finder.DoModal();
        // The home comes first and the chart folder after it, in name order: Eva before Luis,
        // though Luis was written first. The global list is not cleared between the cases, so the
        // second one also needs the finder to drop the first one's entries.
        const QStringList expected = c.walked ? QStringList({Home("casa/Eva.kvd"), c.folder + QStringLiteral("Eva.kvd"),
                                                             c.folder + QStringLiteral("Luis.kvd")})
                                              : QStringList({Home("casa/Eva.kvd")});
        EXPECT_EQ(g_KnownChartFiles, expected);
        EXPECT_EQ(modal.Asked().size(), c.walked ? 2u : 1u) << "a question only about files walked";
        EXPECT_TRUE(QFile::exists(c.folder + QStringLiteral("Eva.kvd")));
        QDir(c.folder).removeRecursively();
    }
}

// The two names differ in case, a.kvd and A.kvd, so the question must come from a comparison that
// ignores it.
TEST_F(Finder, TwoFilesOfOneNameAreAnsweredEachWay)
{
    const QString known = Home("x/a.kvd");
    const QString found = Home("y/A.kvd");
    struct Case
    {
        const char* name;
        ModalAnswerer answer;
        QStringList listed;
        bool knownStays, foundStays;
    };
    // The listed paths are in walk order, x before y. Ignoring and closing the question have the
    // same effect: both files stay on disk and in the list.
    const Case cases[] = {
        {"ignore", Press(IDCANCEL), {known, found}, true, true},
        {"escape", [](const ModalRequest& r) { return ModalHook::Unanswered(r); }, {known, found}, true, true},
        {"delete the new one", Delete(found), {known}, true, false},
        {"delete the known one", Delete(known), {found}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both charts are written anew in each round, because the round before removed them.
        Chart(known);
        Chart(found);
        QStringList shown;
        {
            ScriptedModal modal;
            modal.Then([](const ModalRequest& r) { return ModalHook::Unanswered(r); });
            modal.Then([&](const ModalRequest& r) {
                shown = Rows(r);
                EXPECT_FALSE(Button(r, IDOK)->isEnabled()) << "nothing chosen yet";
                return c.answer(r);
            });
            CFinder finder;
            finder.DoModal();
        }
        // The rows are compared as shown, without sorting them, so the dialog itself must offer
        // the two paths in order.
        EXPECT_EQ(shown, Sorted({known, found}));
        EXPECT_EQ(g_KnownChartFiles, c.listed);
        EXPECT_EQ(QFile::exists(known), c.knownStays);
        EXPECT_EQ(QFile::exists(found), c.foundStays);
        QFile::remove(known);
        QFile::remove(found);
    }
}

TEST_F(Finder, AFileThatCannotBeDeletedIsReportedAndStaysListed)
{
    const QString known = Home("x/a.kvd");
    const QString found = Home("y/a.kvd");
    Chart(known);
    Chart(found);
    {
        ScriptedModal modal;
        modal.Then([](const ModalRequest& r) { return ModalHook::Unanswered(r); });
        // Something undeletable stands at the path by the time "Borrar" is pressed.
        modal.Then([&, remove = Delete(found)](const ModalRequest& r) {
            // The chart must be real while the walk reads it, or no question would come, so the
            // swap waits until the question is open. A folder with something in it then takes its
            // place, which QFile::remove cannot delete.
            QFile::remove(found);
            QDir().mkpath(found + QStringLiteral("/dentro"));
            return remove(r);
        });
        // The third request is the message box that follows the failed deletion.
        modal.Then([](const ModalRequest& r) {
            EXPECT_EQ(r.kind, ModalKind::MessageBox);
            EXPECT_EQ(r.text, LoadString(IDS_CANNOT_DELETE));
            return ModalAnswer(IDOK);
        });
        CFinder finder;
        finder.DoModal();
    }
    EXPECT_EQ(g_KnownChartFiles, QStringList({known, found}));
}

TEST_F(Finder, IgnoreAllSilencesTheRestAndListsEveryCopy)
{
    // The question comes at 2/a.kvd, the second "a". Without the silence 3/a.kvd would ask again,
    // and so would 5/B.kvd, which matches 4/b.kvd apart from case. One answer is queued for all of
    // them, and all five paths end up listed.
    const QStringList copies = {Home("1/a.kvd"), Home("2/a.kvd"), Home("3/a.kvd"), Home("4/b.kvd"), Home("5/B.kvd")};
    for (const QString& path : copies)
        Chart(path);
    ScriptedModal modal;
    modal.Then([](const ModalRequest& r) { return ModalHook::Unanswered(r); });
    modal.Then(Press(CExistingFile::IDC_IGNORE_ALL));
    CFinder finder;
    finder.DoModal();
    EXPECT_EQ(g_KnownChartFiles, copies);
}

// Shown for real, the window waits for its timer, walks from the event loop (asking its question
// on the way), shows the folder it searched and closes itself.
TEST_F(Finder, ShownWindowWalksFromItsTimerAndClosesItself)
{
    Chart(Home("x/a.kvd"));
    Chart(Home("y/a.kvd"));
    CFinder finder;
    QString folderAtQuestion, folderShown;
    qint64 shownFor = 0;
    ScriptedModal modal;
    // This answer really runs the window: exec holds an event loop until the window closes itself.
    // The duplicate question arises inside that exec and takes the next queued answer, so the two
    // answers are nested, not consecutive.
    modal.Then([&](const ModalRequest& r) {
        // The animation shows each picture whole, inside the window's edge.
        const QWidget* animation = finder.GetDlgItem(CFinder::IDC_ANIMATION);
        const QWidget* window = finder.GetWidget();
        EXPECT_TRUE(window->rect().adjusted(1, 1, -1, -1).contains(animation->mapTo(window, animation->rect().topLeft())));
        EXPECT_TRUE(window->rect().adjusted(1, 1, -1, -1).contains(animation->mapTo(window, animation->rect().bottomRight())));
        const QPixmap picture = qobject_cast<const QLabel*>(animation)->pixmap();
        EXPECT_GE(animation->width(), picture.width());
        EXPECT_GE(animation->height(), picture.height());
        QElapsedTimer shown;
        shown.start();
        const int result = qobject_cast<QDialog*>(r.object)->exec();
        shownFor = shown.elapsed();
        // Read after exec has returned, so it is the last folder the window showed.
        folderShown = finder.GetDlgItemAs<QLabel>(CFinder::IDC_FOLDER)->text();
        return ModalAnswer(result);
    });
    modal.Then([&](const ModalRequest& r) {
        folderAtQuestion = finder.CurrentFolder();
        return Press(CExistingFile::IDC_IGNORE_ALL)(r);
    });
    // The answer passes on the result of exec, so IDOK here is what the window gave when it closed
    // itself.
    EXPECT_EQ(finder.DoModal(), IDOK);
    // Qt's coarse timers may fire up to 5% early.
    EXPECT_GE(shownFor, qint64(CFinder::kStartDelayMs) * 9 / 10);
    // x is walked before y, so the clash is noticed only at the second a.kvd, when the current
    // folder is y.
    EXPECT_EQ(folderAtQuestion, Home("y"));
    EXPECT_EQ(folderShown, QDir::toNativeSeparators(Home("y")));
    EXPECT_EQ(g_KnownChartFiles, QStringList({Home("x/a.kvd"), Home("y/a.kvd")}));
}

} // namespace
