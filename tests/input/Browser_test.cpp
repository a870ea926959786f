// The chart browser on small folder trees: what the panes list, how charts move, what delete and
// the text-database link touch, and what OK hands to the host.
#include "input/Browser.h"
#include "input/BrowserIds.h"
#include "input/BrowserListView.h"
#include "input/DirTreeCtrl.h"
#include "model/ChartFile.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVObjects.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "support/MadridChart.h"
#include "support/ScriptedModal.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// A file that cannot be opened gives an empty array, the same result as an empty file. Tests call
// it before and after a command and compare the bytes, which shows a file was not rewritten at
// all.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A whole chart file (the model reads it back) for a person of the given name and sex.
void WriteFullChart(const QString& path, const QString& name, int sex = 1)
{
    // The fixture chart supplies everything except the name, id and sex set below. A failed ASSERT
    // here leaves only this helper, not the test that called it, so the test runs on and fails at
    // its own checks.
    CKVObjects model;
    ASSERT_TRUE(CChartFile::Load(QStringLiteral(ORVANTA_FIXTURES "/charts/Einstein Albert.kvd"), model).Ok());
    CKVPersonInfo* person = model.GetPersonInfo();
    person->SetName(name);
    // The id is derived from the name alone, so two names with equal CRC-16 values give two charts
    // with the same person id. The collision test depends on this.
    person->m_PersonId = CIO::StringCrc16(name);
    person->m_Sex = sex;
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(CChartFile::Save(path, model).Ok());
}

// Records what the browser reports so that tests can check it afterwards. The counters add up over
// the life of the fixture, while the choices are those of the latest call only.
class Host : public IBrowserHost
{
public:
    void QueueBrowserCharts(const std::vector<BrowserChoice>& choices) override
    {
        ++queued;
        chosen = choices;
    }
    void BrowserClosed() override { ++closed; }
    // Both paths go into one string, "from>to", so a single contains() checks that the right
    // source was paired with the right target.
    void ChartFileMoved(const QString& from, const QString& to) override { moved << from + u'>' + to; }

    QStringList moved;
    int queued = 0;
    int closed = 0;
    std::vector<BrowserChoice> chosen;
};

// Each test builds its folders and charts under the temporary root first and calls Open last,
// because the browser reads the disk as it fills its panes. The list of known charts and the
// default locale are process-wide, so they are set up and put back around every test.
class Browser : public ::testing::Test
{
protected:
    Browser()
    {
        // A default-constructed QLocale is the current default, so this keeps the old one for the
        // destructor to restore.
        m_locale = QLocale();
        // The tests compare Spanish captions, questions and dates, so the locale is set before any
        // of them creates a browser.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        g_KnownChartFiles.clear();
        // Path() joins strings onto this root and the results are compared as text with the
        // browser's own paths, so the root must hold no doubled separators or dot segments.
        m_root = QDir::cleanPath(m_home.Path() + QStringLiteral("/raiz"));
        QDir().mkpath(m_root);
    }
    ~Browser() override
    {
        // The pointer is still null if a test ended before Open. Otherwise the window is destroyed
        // first, while the object that owns it and the host it reports to still exist.
        if (m_browser)
            m_browser->DestroyWindow();
        m_browser.reset();
        g_KnownChartFiles.clear();
        QLocale::setDefault(m_locale);
    }

    QString Path(const QString& relative) const { return m_root + u'/' + relative; }
    // Only the list entry is added; the file itself has to be written separately.
    void Known(const QString& relative) { g_KnownChartFiles.append(Path(relative)); }

    // The browser on a folder of the fixture, the fixture's root as its only drive entry.
    void Open(const QString& relative)
    {
        m_browser = std::make_unique<CBrowser>();
        // The folder goes in with a trailing slash, yet the tests expect the title and GetFolder
        // without one. Folder and drive source are both set before CreateBrowser, which needs them
        // for the first fill.
        m_browser->SetFolder(Path(relative) + u'/');
        // A local copy lets the lambda hold the string by value instead of reaching back into the
        // fixture.
        const QString root = m_root;
        m_browser->SetDriveSource([root] { return QStringList{root}; });
        ASSERT_TRUE(m_browser->CreateBrowser(nullptr, &m_host, QRect(0, 0, 1000, 600)));
        m_browser->GetWidget()->show();
        // Pending show and layout events are handled here, so the row and item rectangles that the
        // drag tests turn into screen points are real.
        QApplication::processEvents();
    }

    CBrowserListView& View() { return *m_browser->GetListView(); }
    CAdvancedListCtrl& List() { return View().GetList(); }
    CDirTreeCtrl& Tree() { return m_browser->GetTreeView()->GetTree(); }

    // Finds the first row whose first column equals the text exactly. For charts that column holds
    // the person's name, not the file name: "Zeta" finds ZETA.KVD.
    int RowOf(const QString& text)
    {
        for (int row = 0; row < List().GetItemCount(); ++row)
            if (List().GetItemText(row, 0) == text)
                return row;
        // ADD_FAILURE marks the test failed without stopping it, so the caller goes on with -1 as
        // its row.
        ADD_FAILURE() << "no row " << text.toStdString();
        return -1;
    }
    QStringList Column(int column)
    {
        QStringList texts;
        for (int row = 0; row < List().GetItemCount(); ++row)
            texts << List().GetItemText(row, column);
        return texts;
    }
    // Replaces the whole selection: every row is cleared before the named ones are set, so an
    // empty list leaves nothing selected. The order of the names has no effect, since selection is
    // a state of each row.
    void Select(const QStringList& names)
    {
        for (int row = 0; row < List().GetItemCount(); ++row)
            List().SetItemState(row, 0, LVIS_SELECTED);
        for (const QString& name : names)
            List().SetItemState(RowOf(name), LVIS_SELECTED, LVIS_SELECTED);
    }
    QPoint RowCentre(int row)
    {
        // Item rectangles are relative to the viewport, while the drag and menu calls are given
        // screen positions, hence the mapping.
        return List().GetTree()->viewport()->mapToGlobal(List().GetItemRect(row).center());
    }
    HTREEITEM TreeItem(const QString& path)
    {
        // Goes down one path piece at a time from the root item: "Cartas/alpha" looks up "Cartas",
        // then "alpha" beneath it. Once a piece is not found the item stays 0, and an empty path
        // returns the root item itself.
        HTREEITEM item = Tree().GetRootItem();
        for (const QString& piece : path.split(u'/', Qt::SkipEmptyParts))
            item = item ? Tree().FindChild(item, piece) : 0;
        return item;
    }

    // Members are destroyed in reverse order, so the temporary folder, declared first, outlasts
    // everything that may still use files in it.
    TempHome m_home;
    QString m_root;
    QLocale m_locale;
    Host m_host;
    std::unique_ptr<CBrowser> m_browser;
};

TEST_F(Browser, ListsParentSortedFoldersAndChartsWithTheirData)
{
    for (const char* folder : {"Cartas/Beta", "Cartas/alpha", "Cartas/.oculta", "Cartas/gamma"})
        QDir().mkpath(Path(QString::fromUtf8(folder)));
    // The numbers are padded to three digits so that text order equals numeric order, 000 to 148,
    // which makes "Persona 000" the first chart row.
    for (int i = 0; i < 149; ++i)
        ASSERT_TRUE(WriteMadridChart(Path(QStringLiteral("Cartas/p%1.kvd").arg(i, 3, 10, QLatin1Char('0'))),
                                     QStringLiteral("Persona %1").arg(i, 3, 10, QLatin1Char('0')), i + 1,
                                     QStringLiteral("España")));
    // The upper-case extension checks that charts are recognised whatever the case of their
    // suffix.
    ASSERT_TRUE(WriteMadridChart(Path(QStringLiteral("Cartas/ZETA.KVD")), QStringLiteral("Zeta"), 7));
    QFile damaged(Path(QStringLiteral("Cartas/roto.kvd")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("no es un horóscopo");
    damaged.close();
    ASSERT_TRUE(WriteMadridChart(Path(QStringLiteral("Cartas/notas.txt")), QStringLiteral("Texto"), 9));

    Open(QStringLiteral("Cartas"));
    EXPECT_EQ(m_browser->GetWidget()->windowTitle(), Path(QStringLiteral("Cartas")));
    EXPECT_EQ(Column(0).mid(0, 4), (QStringList{"..", "alpha", "Beta", "gamma"}));
    // Four rows come from "..", alpha, Beta and gamma, and 150 from the 149 numbered charts plus
    // ZETA.KVD. The damaged chart, the .txt file and the hidden folder add none.
    ASSERT_EQ(List().GetItemCount(), 4 + 150);
    EXPECT_EQ(List().GetColumnCount(), 5);
    EXPECT_EQ(List().GetItemData(0), 0u);
    EXPECT_EQ(List().GetItemImage(1), BrowserIds::kImageFolder);
    const int first = RowOf(QStringLiteral("Persona 000"));
    EXPECT_EQ(first, 4);
    EXPECT_EQ(List().GetItemText(first, 1), QStringLiteral("15/03/1980"));
    EXPECT_EQ(List().GetItemText(first, 2), QStringLiteral("10:30:00"));
    EXPECT_EQ(List().GetItemText(first, 3), QStringLiteral("Madrid"));
    EXPECT_EQ(List().GetItemText(first, 4), QStringLiteral("España"));
    EXPECT_TRUE(Column(0).contains(QStringLiteral("Zeta")));
    EXPECT_FALSE(Column(0).contains(QStringLiteral("Texto")));

    // The tree shows the folder selected, its sub-folders in the same order, hidden ones left out.
    const HTREEITEM cartas = TreeItem(QStringLiteral("Cartas"));
    ASSERT_NE(cartas, 0u);
    EXPECT_EQ(Tree().GetSelectedItem(), cartas);
    QStringList children;
    for (HTREEITEM child = Tree().GetChildItem(cartas); child; child = Tree().GetNextSiblingItem(child))
        children << Tree().GetItemText(child);
    EXPECT_EQ(children, (QStringList{"alpha", "Beta", "gamma"}));

    // A folder made meanwhile shows once the folder is closed and opened again.
    QDir().mkpath(Path(QStringLiteral("Cartas/nueva")));
    QTreeWidgetItem* node = Tree().GetTree()->findItems(QStringLiteral("Cartas"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(node, nullptr);
    // Expanding is what reads the sub-folders again, and a node already open has to be collapsed
    // first for the expansion to happen.
    Tree().GetTree()->collapseItem(node);
    Tree().GetTree()->expandItem(node);
    // The parent is looked up afresh, so the check does not rely on the earlier handle still being
    // valid after the re-read.
    EXPECT_NE(Tree().FindChild(TreeItem(QStringLiteral("Cartas")), QStringLiteral("nueva")), 0u);
}

TEST_F(Browser, WalksIntoFoldersAndBackWithoutAParentAtTheDriveRoot)
{
    QDir().mkpath(Path(QStringLiteral("Cartas/alpha")));
    ASSERT_TRUE(WriteMadridChart(Path(QStringLiteral("Cartas/alpha/a.kvd")), QStringLiteral("Ana"), 1));
    Open(QStringLiteral("Cartas"));

    View().OpenRow(RowOf(QStringLiteral("alpha")));
    EXPECT_EQ(m_browser->GetFolder(), Path(QStringLiteral("Cartas/alpha")));
    EXPECT_EQ(m_browser->GetWindowText(), Path(QStringLiteral("Cartas/alpha")));
    EXPECT_EQ(Column(0), (QStringList{"..", "Ana"}));
    EXPECT_EQ(Tree().GetSelectedItem(), TreeItem(QStringLiteral("Cartas/alpha")));

    // Row 0 is ".." both times: the first call goes from alpha to Cartas, the second from Cartas
    // to the root. There the list starts with "Cartas", as the drive entry has no parent row.
    View().OpenRow(0);
    View().OpenRow(0);
    EXPECT_EQ(m_browser->GetFolder(), m_root);
    EXPECT_EQ(Column(0), (QStringList{"Cartas"}));

    const struct
    {
        const char* folder;
        // A trailing slash is ignored, so "/a/b/" gives "/a" and not "/a/b". The parent of "/" is
        // "/" itself, so going up can never leave the file system root.
        const char* parent;
    } cases[] = {{"/work", "/"}, {"/", "/"}, {"/a/b", "/a"}, {"/a/b/", "/a"}};
    for (const auto& c : cases)
        EXPECT_EQ(CBrowserListView::ParentFolder(QString::fromUtf8(c.folder)), QString::fromUtf8(c.parent)) << c.folder;
}

TEST_F(Browser, DraggedChartsMoveOntoAFolderRowOrATreeItemAndNotOntoACharts)
{
    QDir().mkpath(Path(QStringLiteral("Cartas/grupo")));
    QDir().mkpath(Path(QStringLiteral("otro")));
    for (const char* name : {"Ana", "Bea", "Carla", "Dora"}) {
        ASSERT_TRUE(WriteMadridChart(Path(QStringLiteral("Cartas/%1.kvd").arg(QString::fromUtf8(name))),
                                     QString::fromUtf8(name), 1));
        Known(QStringLiteral("Cartas/%1.kvd").arg(QString::fromUtf8(name)));
    }
    Open(QStringLiteral("Cartas"));

    // Onto another chart: nothing moves.
    Select({QStringLiteral("Ana")});
    ASSERT_TRUE(List().BeginDrag(RowOf(QStringLiteral("Ana"))));
    // The drop lands on a chart row, which is no valid target, so the file must stay where it is.
    List().EndDrag(RowCentre(RowOf(QStringLiteral("Bea"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("Cartas/Ana.kvd"))));

    // Two charts onto a folder row: both move, both known entries follow, one refresh.
    Select({QStringLiteral("Ana"), QStringLiteral("Bea")});
    // The fill count is taken just before the drag, so the difference afterwards shows how often
    // the list was rebuilt: once for the whole drop, not once per chart.
    const int fills = View().GetFillCount();
    ASSERT_TRUE(List().BeginDrag(RowOf(QStringLiteral("Ana"))));
    // Hovering alone must highlight the target row; files move only in EndDrag.
    List().DragOver(RowCentre(RowOf(QStringLiteral("grupo"))));
    EXPECT_EQ(List().GetItemState(RowOf(QStringLiteral("grupo")), LVIS_DROPHILITED), LVIS_DROPHILITED);
    List().EndDrag(RowCentre(RowOf(QStringLiteral("grupo"))));
    EXPECT_EQ(View().GetFillCount(), fills + 1);
    for (const char* name : {"Ana", "Bea"}) {
        const QString moved = Path(QStringLiteral("Cartas/grupo/%1.kvd").arg(QString::fromUtf8(name)));
        EXPECT_TRUE(QFile::exists(moved)) << name;
        EXPECT_TRUE(g_KnownChartFiles.contains(moved)) << name;
        // The host hears of it, for a window that has the chart open.
        EXPECT_TRUE(m_host.moved.contains(Path(QStringLiteral("Cartas/%1.kvd").arg(QString::fromUtf8(name))) + u'>' + moved))
            << name;
    }
    // Exactly two reports in all also proves that the earlier drop onto Bea told the host nothing.
    EXPECT_EQ(m_host.moved.size(), 2);
    EXPECT_EQ(Column(0), (QStringList{"..", "grupo", "Carla", "Dora"}));

    // Two charts onto a tree item.
    Select({QStringLiteral("Carla"), QStringLiteral("Dora")});
    const HTREEITEM otro = TreeItem(QStringLiteral("otro"));
    ASSERT_NE(otro, 0u);
    // The item must be scrolled into view and its parents open, otherwise visualItemRect gives no
    // usable point to drop on.
    Tree().EnsureVisible(otro);
    QTreeWidget* tree = Tree().GetTree();
    // The same item is fetched again as a Qt item, because the geometry calls need that and not an
    // HTREEITEM.
    QTreeWidgetItem* node = tree->findItems(QStringLiteral("otro"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(node, nullptr);
    const QPoint onTree = tree->viewport()->mapToGlobal(tree->visualItemRect(node).center());
    const int before = View().GetFillCount();
    ASSERT_TRUE(List().BeginDrag(RowOf(QStringLiteral("Carla"))));
    List().DragOver(onTree);
    EXPECT_EQ(Tree().GetDropHilightItem(), otro);
    List().EndDrag(onTree);
    // The highlight has to be gone after the drop, or the tree would go on marking a target with
    // no drag under way.
    EXPECT_EQ(Tree().GetDropHilightItem(), 0u);
    EXPECT_EQ(View().GetFillCount(), before + 1);
    for (const char* name : {"Carla", "Dora"}) {
        const QString moved = Path(QStringLiteral("otro/%1.kvd").arg(QString::fromUtf8(name)));
        EXPECT_TRUE(QFile::exists(moved)) << name;
        EXPECT_TRUE(g_KnownChartFiles.contains(moved)) << name;
    }
    EXPECT_FALSE(m_browser->IsDragging());
}

TEST_F(Browser, DeleteRemovesChartsAndEmptyGroupsButStopsAtAFullGroup)
{
    QDir().mkpath(Path(QStringLiteral("Cartas/lleno")));
    QDir().mkpath(Path(QStringLiteral("Cartas/vacio")));
    ASSERT_TRUE(WriteMadridChart(Path(QStringLiteral("Cartas/lleno/x.kvd")), QStringLiteral("Xia"), 3));
    for (const char* name : {"Ana", "Bea", "Carla"}) {
        ASSERT_TRUE(WriteMadridChart(Path(QStringLiteral("Cartas/%1.kvd").arg(QString::fromUtf8(name))),
                                     QString::fromUtf8(name), 1));
        Known(QStringLiteral("Cartas/%1.kvd").arg(QString::fromUtf8(name)));
    }
    Open(QStringLiteral("Cartas"));

    {
        ScriptedModal modal;
        // Yes answers the delete question and OK closes the message that a group is not empty.
        modal.Then(IDYES).Then(IDOK);
        // Folder rows stand above charts, so "lleno" is handled before Ana. The refusal there ends
        // the whole command, which is why Ana's file survives although the answer was Yes.
        Select({QStringLiteral("lleno"), QStringLiteral("Ana")});
        List().OnDelete();
        ASSERT_EQ(modal.Asked().size(), 2u);
        EXPECT_EQ(modal.Asked()[0].caption, LoadString(BrowserIds::kStrDeleteTitle));
        EXPECT_EQ(modal.Asked()[0].text, QString::fromUtf8("¿Está seguro de que desea borrar estos 2 elementos:\n«lleno», «Ana»?"));
        EXPECT_EQ(modal.Asked()[1].text, LoadString(BrowserIds::kStrGroupNotEmpty));
    }
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("Cartas/Ana.kvd"))));

    // The Delete key asks as the menu's command does, naming the one chart; "No" keeps it.
    {
        ScriptedModal modal;
        modal.Then(IDNO);
        Select({QStringLiteral("Ana")});
        QTest::keyClick(List().GetTree(), Qt::Key_Delete);
        ASSERT_EQ(modal.Asked().size(), 1u);
        EXPECT_EQ(modal.Asked()[0].text, QString::fromUtf8("¿Está seguro de que desea borrar el horóscopo «Ana»?"));
    }
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("Cartas/Ana.kvd"))));
    // With ".." among the rows the key does nothing, as the menu's command is disabled then.
    {
        ScriptedModal modal;
        Select({QStringLiteral(".."), QStringLiteral("Ana")});
        QTest::keyClick(List().GetTree(), Qt::Key_Delete);
        // No answer is scripted because no question may appear; an empty record shows the key was
        // ignored before anything was asked.
        EXPECT_TRUE(modal.Asked().empty());
    }

    {
        ScriptedModal modal;
        modal.Then(IDYES);
        Select({QStringLiteral("vacio"), QStringLiteral("Ana"), QStringLiteral("Carla")});
        List().OnDelete();
    }
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Cartas/vacio"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Cartas/Ana.kvd"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Cartas/Carla.kvd"))));
    // The entries of both deleted charts have left the list of known charts. Bea's, which was not
    // selected, is the only one remaining.
    EXPECT_EQ(g_KnownChartFiles, QStringList{Path(QStringLiteral("Cartas/Bea.kvd"))});
    EXPECT_EQ(Column(0), (QStringList{"..", "lleno", "Bea"}));
}

// "Blanco, David" and "Rubio, Marta" have the same person id: every command must keep to the
// file of the row it was given.
TEST_F(Browser, CommandsActOnTheRowsOwnFileWhenIdsCollide)
{
    const QString blanco = QStringLiteral("Blanco, David");
    const QString rubio = QStringLiteral("Rubio, Marta");
    // Guards the premise of the test: if these two names stopped sharing an id, the checks below
    // would pass without proving anything.
    ASSERT_EQ(CIO::StringCrc16(blanco), CIO::StringCrc16(rubio));
    WriteFullChart(Path(QStringLiteral("uno/Blanco.kvd")), blanco);
    WriteFullChart(Path(QStringLiteral("dos/Rubio.kvd")), rubio, 0);
    WriteFullChart(Path(QStringLiteral("dos/Sanz.kvd")), QStringLiteral("Sanz, Eva"), 0);
    Known(QStringLiteral("uno/Blanco.kvd"));
    Known(QStringLiteral("dos/Rubio.kvd"));
    Known(QStringLiteral("dos/Sanz.kvd"));
    // Blanco's file is kept byte for byte, so any write that reached it through the shared id
    // would show up.
    const QByteArray blancoBytes = ReadAll(Path(QStringLiteral("uno/Blanco.kvd")));
    const QString programDir = m_home.Path() + QStringLiteral("/programa");
    QDir().mkpath(programDir + QStringLiteral("/Textos"));
    // Opening for writing creates each empty file, and the temporary QFile closes it at the end of
    // the statement. The names mix both accepted suffixes, different cases, and two files the
    // dialog must leave out.
    for (const char* name : {"z.mdb", "a.ADB", "Grupo.mdb", "notas.txt", "b.adbx"})
        QFile(programDir + QStringLiteral("/Textos/") + QString::fromUtf8(name)).open(QIODevice::WriteOnly);
    // The variable belongs to the whole process, so it is removed as soon as the dialog has been
    // used.
    qputenv("ORVANTA_PROGRAM_DIR", programDir.toUtf8());

    Open(QStringLiteral("dos"));
    Select({rubio});
    {
        ScriptedModal modal;
        modal.Then([](const ModalRequest& r) {
            EXPECT_EQ(r.id, int(BrowserIds::kOptionsDialog));
            EXPECT_EQ(r.caption, LoadString(BrowserIds::kStrOptionsTitle));
            auto* combo = r.object->findChild<QComboBox*>();
            QStringList items;
            for (int i = 0; combo && i < combo->count(); ++i)
                items << combo->itemText(i);
            // Only .mdb and .adb files are offered, with case ignored both in the suffix and in
            // the order. "b.adbx" shows that the suffix must match in full.
            EXPECT_EQ(items, (QStringList{"a.ADB", "Grupo.mdb", "z.mdb"}));
            // Index 1 is "Grupo.mdb", the name the reloaded chart must carry below. It is neither
            // the first nor the last entry, so the choice itself has to be what was stored.
            combo->setCurrentIndex(1);
            return ModalAnswer(IDOK);
        });
        List().OnAssignTextDatabase();
    }
    qunsetenv("ORVANTA_PROGRAM_DIR");
    CKVObjects model;
    ASSERT_TRUE(CChartFile::Load(Path(QStringLiteral("dos/Rubio.kvd")), model).Ok());
    EXPECT_EQ(model.GetPersonInfo()->GetTextDatabase(), QStringLiteral("Grupo.mdb"));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("uno/Blanco.kvd"))), blancoBytes);

    // OK hands over the rows' own files, in order; the collision does not reach Blanco.
    Select({rubio, QStringLiteral("Sanz, Eva")});
    EXPECT_TRUE(m_browser->GetStatusBar().GetOkButton()->isEnabled());
    m_browser->GetStatusBar().GetOkButton()->click();
    ASSERT_EQ(m_host.queued, 1);
    // Both rows arrive in one call, in list order: Rubio, then Sanz. The first choice has an id
    // that Blanco shares, so its path is what tells the two apart.
    ASSERT_EQ(m_host.chosen.size(), 2u);
    EXPECT_EQ(m_host.chosen[0].path, Path(QStringLiteral("dos/Rubio.kvd")));
    EXPECT_EQ(m_host.chosen[0].personId, int(CIO::StringCrc16(rubio)));
    EXPECT_EQ(m_host.chosen[1].path, Path(QStringLiteral("dos/Sanz.kvd")));
    EXPECT_EQ(m_host.closed, 1);
    EXPECT_EQ(m_browser->GetOkFlag(), 1);

    // Delete takes Rubio's file only.
    {
        ScriptedModal modal;
        modal.Then(IDYES);
        Select({rubio});
        List().OnDelete();
    }
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("dos/Rubio.kvd"))));
    EXPECT_EQ(ReadAll(Path(QStringLiteral("uno/Blanco.kvd"))), blancoBytes);
}

TEST_F(Browser, AssignmentLeavesADamagedChartAloneAndNamesIt)
{
    // A header the list can read, but a chart cut short that the model cannot load.
    WriteFullChart(Path(QStringLiteral("Cartas/corta.kvd")), QStringLiteral("Corta"));
    QFile cut(Path(QStringLiteral("Cartas/corta.kvd")));
    // Cutting ten bytes off the end keeps the start of the file intact, so the row still appears
    // under the name "Corta".
    ASSERT_TRUE(cut.resize(cut.size() - 10));
    WriteFullChart(Path(QStringLiteral("Cartas/entera.kvd")), QStringLiteral("Entera"));
    const QByteArray before = ReadAll(Path(QStringLiteral("Cartas/corta.kvd")));
    const QString programDir = m_home.Path() + QStringLiteral("/programa");
    QDir().mkpath(programDir + QStringLiteral("/Textos"));
    // This is the only database in the folder. The script accepts the dialog without touching the
    // combo box, so the entry already selected is the one assigned.
    QFile(programDir + QStringLiteral("/Textos/kv50esp_m.adb")).open(QIODevice::WriteOnly);
    qputenv("ORVANTA_PROGRAM_DIR", programDir.toUtf8());
    Open(QStringLiteral("Cartas"));
    Select({QStringLiteral("Corta"), QStringLiteral("Entera")});
    {
        ScriptedModal modal;
        // The first OK accepts the options dialog, the second closes the message about the chart
        // that failed. The damaged chart comes first in the list, so Entera's new database also
        // shows that a failure does not stop the rest.
        modal.Then(IDOK).Then(IDOK);
        List().OnAssignTextDatabase();
        ASSERT_EQ(modal.Asked().size(), 2u);
        EXPECT_TRUE(modal.Asked()[1].text.contains(QStringLiteral("corta.kvd"))) << modal.Asked()[1].text.toStdString();
        EXPECT_FALSE(modal.Asked()[1].text.contains(QStringLiteral("entera.kvd")));
    }
    qunsetenv("ORVANTA_PROGRAM_DIR");
    EXPECT_EQ(ReadAll(Path(QStringLiteral("Cartas/corta.kvd"))), before);
    CKVObjects model;
    ASSERT_TRUE(CChartFile::Load(Path(QStringLiteral("Cartas/entera.kvd")), model).Ok());
    EXPECT_EQ(model.GetPersonInfo()->GetTextDatabase(), QStringLiteral("kv50esp_m.adb"));
}

TEST_F(Browser, CancelAndEscQueueNothingAndTheLoopRunsThroughTheHook)
{
    ASSERT_TRUE(WriteMadridChart(Path(QStringLiteral("Cartas/a.kvd")), QStringLiteral("Ana"), 1));
    Open(QStringLiteral("Cartas"));
    // Only a chart row enables OK.
    Select({QStringLiteral("..")});
    EXPECT_FALSE(m_browser->GetStatusBar().GetOkButton()->isEnabled());
    Select({QStringLiteral("Ana")});
    EXPECT_TRUE(m_browser->GetStatusBar().GetOkButton()->isEnabled());

    // The hook stands in for the blocking loop: RunModalLoop calls this handler, which sends
    // Escape as the user would, and goes on when it returns. Without it the test would wait for
    // input that never comes.
    ModalHook::Scope scope([this](const ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::Loop);
        EXPECT_EQ(r.object, m_browser->GetWidget());
        QWidget* list = List().GetTree();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key at once and does not take ownership, so the event can live on
        // the stack.
        QApplication::sendEvent(list, &press);
        QApplication::processEvents();
        // The handler answers 1, yet the flag checked below must be 0: the outcome comes from how
        // the browser was closed and not from the value of the loop.
        return ModalAnswer(1);
    });
    m_browser->RunModalLoop();
    EXPECT_EQ(m_host.queued, 0);
    EXPECT_EQ(m_host.closed, 1);
    EXPECT_EQ(m_browser->GetOkFlag(), 0);
    EXPECT_TRUE(m_browser->GetChosenFile().isEmpty());
}

TEST_F(Browser, ContextMenuEnablesItsCommandsBySelection)
{
    QDir().mkpath(Path(QStringLiteral("Cartas/alpha")));
    ASSERT_TRUE(WriteMadridChart(Path(QStringLiteral("Cartas/a.kvd")), QStringLiteral("Ana"), 1));
    Open(QStringLiteral("Cartas"));
    // Delete needs a selection without ".."; assigning a text database also needs every selected
    // row to be a chart. So "alpha" with "Ana" can be deleted but not assigned.
    const struct
    {
        QStringList rows;
        bool remove;
        bool assign;
    } cases[] = {
        {{}, false, false},
        {{".."}, false, false},
        {{"..", "Ana"}, false, false},
        {{"alpha"}, true, false},
        {{"alpha", "Ana"}, true, false},
        {{"Ana"}, true, true},
    };
    for (const auto& c : cases) {
        Select(c.rows);
        ScriptedModal modal;
        modal.Then([&](const ModalRequest& r) {
            EXPECT_EQ(r.kind, ModalKind::PopupMenu);
            EXPECT_EQ(r.items, (QStringList{"Borrar horóscopo", "Asignar base de datos de texto"}));
            QStringList enabled;
            // Separators are actions too in a QMenu, so they are skipped before the enabled texts
            // are collected.
            for (QAction* action : static_cast<QMenu*>(r.object)->actions())
                if (!action->isSeparator() && action->isEnabled())
                    enabled << action->text();
            EXPECT_EQ(enabled.contains(QStringLiteral("Borrar horóscopo")), c.remove) << c.rows.join(u',').toStdString();
            EXPECT_EQ(enabled.contains(QStringLiteral("Asignar base de datos de texto")), c.assign)
                << c.rows.join(u',').toStdString();
            // Delete is picked only where it should be enabled; the empty text picks no command.
            return ModalAnswer::Choose(c.remove ? QStringLiteral("Borrar horóscopo") : QString());
        });
        // Picking delete brings up its question, and No keeps folder and chart in place for the
        // cases that follow.
        if (c.remove)
            modal.Then(IDNO);
        // The menu is opened over the ".." row in every case, so the expected states must come
        // from the selection and not from the row under the pointer.
        List().ShowContextMenu(RowCentre(0));
    }
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("Cartas/a.kvd"))));
}

TEST(SortStringArray, SortsWithoutRegardToCase)
{
    // "beta" and "BETA" are equal when case is ignored and are expected in the order they went in.
    // "Alpha" precedes "alpha2" because it is a prefix of it.
    CSortStringArray names{QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("alpha2"), QStringLiteral("Gamma"), QStringLiteral("BETA")};
    names.Sort();
    EXPECT_EQ(names, (QStringList{"Alpha", "alpha2", "beta", "BETA", "Gamma"}));
}

}  // namespace
