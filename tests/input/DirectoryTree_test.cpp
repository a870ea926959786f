// The chart-folder tree and the drive list on a temporary home with a fake mount list: the chain
// of a nested folder and its sub-folders, a double click one level down, a folder under a
// volume, the entries with their labels, and a volume that is not ready.
#include "input/DirectoryTree.h"
#include "input/DriveCombo.h"
#include "platform/gui/FrameworkIds.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <vector>

namespace {

// Counts the tree's notifications and still hands each message on to CWnd, so the counting changes
// nothing in how the window works.
class Parent : public CWnd
{
public:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TREE_PATH_CHANGED)
            ++pathMessages;
        return CWnd::OnMessage(message, wParam, lParam);
    }
    int pathMessages = 0;
};

// Members are destroyed in reverse order: the tree and the drive list go before the parent they
// were created on, and the temporary folder is removed last.
class FolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        home = root.path() + "/home/ana";
        usb = root.path() + "/media/ana/USB";
        card = root.path() + "/media/ana/CARD";
        family = home + QString::fromUtf8("/Horóscopos/Familia");
        // mkpath also makes the folders in between. The names are picked for the listing: "hijos"
        // and "Padres" differ in case to show the sort order, ".oculto" is hidden. The card's
        // folder is left out, so that path does not exist on disk.
        for (const QString& folder : {family + "/Padres", family + "/hijos/nietos", family + "/.oculto",
                                      home + "/Trabajo", usb + "/Cartas"})
            ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(family + "/Ana.kvd");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The position here is the index the tests use in the drive list: 0 home, 1 USB, 2 card, 3
        // the root. The last field says whether the volume is ready.
        volumes = {{home, QString(), true}, {usb, "FOTOS", true}, {card, "TARJETA", false}, {"/", "sistema", true}};

        ASSERT_TRUE(parent.Create(nullptr, 0, QRect(0, 0, 300, 400)));
        ASSERT_TRUE(drives.Create(QRect(0, 0, 300, 24), &parent, 1002));
        // The lambda reads the fixture's list at each call and returns a copy, so the drives of
        // the machine running the test play no part.
        drives.SetVolumeSource([this] { return volumes; });
        ASSERT_TRUE(tree.Create(&parent, 1001, QRect(0, 30, 300, 370)));
    }

    // Gives the tree the same paths the drive list holds; the tests call it before their first
    // Refresh. A failed ASSERT in here leaves only this helper, not the test that called it.
    void Fill(const QString& folder)
    {
        ASSERT_EQ(drives.Fill(folder), 1);
        tree.SetDrives(drives.GetDrivePaths());
    }

    // Follows the first child from the root down while the items carry the chain image. With
    // Familia open, the walk passes home, Horóscopos and Familia and stops at hijos, which has
    // another image.
    std::vector<QString> Chain() const
    {
        std::vector<QString> texts;
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetChildItem(item)) {
            int image = -1, selected = -1;
            tree.GetItemImage(item, image, selected);
            if (image != CDirectoryTree::kChainImage)
                break;  // the first listed sub-folder ends the chain
            texts.push_back(tree.GetItemText(item));
        }
        return texts;
    }

    // Finds the last chain item, then collects its children. The tree must have a root item.
    std::vector<QString> Listed() const
    {
        HTREEITEM last = tree.GetRootItem();
        // Looks at the child's image before stepping to it, so `last` stays on the chain. For a
        // folder without sub-folders the loop ends on that folder and the result is empty.
        while (tree.GetChildItem(last)) {
            int image = -1, selected = -1;
            tree.GetItemImage(tree.GetChildItem(last), image, selected);
            if (image != CDirectoryTree::kChainImage)
                break;
            last = tree.GetChildItem(last);
        }
        std::vector<QString> texts;
        for (HTREEITEM item = tree.GetChildItem(last); item; item = tree.GetNextSiblingItem(item))
            texts.push_back(tree.GetItemText(item));
        return texts;
    }

    void DoubleClick(const QString& text)
    {
        QTreeWidget* widget = tree.GetTree();
        // value(0) yields null when nothing matches, which the next check reports. With several
        // matches the first is taken, so the text should be unique in the tree.
        QTreeWidgetItem* item = widget->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_NE(item, nullptr) << text.toStdString();
        // Near the text's start: the column is as wide as the longest text, which may pass the edge.
        const QRect rect = widget->visualItemRect(item);
        const QPoint at(rect.left() + 8, rect.center().y());
        QWidget* viewport = widget->viewport();
        // A double click in Qt is press, release, double click, release. The buttons of an event
        // are those still held after it, hence none for a release, although the button that caused
        // it is still the left one.
        for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                            std::pair{QEvent::MouseButtonRelease, Qt::NoButton},
                                            std::pair{QEvent::MouseButtonDblClick, Qt::LeftButton},
                                            std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton,
                              Qt::MouseButtons(buttons), Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    }

    QTemporaryDir root;
    QString home, usb, card, family;
    std::vector<DriveVolume> volumes;
    Parent parent;
    CDriveCombo drives;
    CDirectoryTree tree;
};

TEST_F(FolderTest, ANestedFolderShowsItsChainAndItsSubFolders)
{
    // Refresh can write to its argument, as the drive test shows, so a copy keeps `family` usable
    // as the expected value.
    QString folder = family;
    Fill(folder);
    // The folder lies under both home (0) and "/" (3); the longer path wins.
    EXPECT_EQ(drives.GetCurSel(), 0);
    ASSERT_EQ(tree.Refresh(folder), 1);
    // The root item shows the drive's whole path, the items below it just their own names.
    EXPECT_EQ(Chain(), (std::vector<QString>{home, QString::fromUtf8("Horóscopos"), "Familia"}));
    // Sorted without regard to case; no files, no hidden folders.
    EXPECT_EQ(Listed(), (std::vector<QString>{"hijos", "Padres"}));
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "Familia");
    EXPECT_EQ(tree.GetPath(), family);
    EXPECT_EQ(tree.GetDrive(), home);

    // A folder on a volume starts at the volume, however deep the home lies.
    folder = usb + "/Cartas";
    Fill(folder);
    EXPECT_EQ(drives.GetCurSel(), 1);
    ASSERT_EQ(tree.Refresh(folder), 1);
    EXPECT_EQ(Chain(), (std::vector<QString>{usb, "Cartas"}));
    EXPECT_TRUE(Listed().empty());

    QString gone = home + "/nada";
    EXPECT_EQ(tree.Refresh(gone), 0);
}

TEST_F(FolderTest, ADoubleClickGoesOneLevelDownAndTellsTheParentOnce)
{
    const QString workingDirectory = QDir::currentPath();
    QString folder = family;
    Fill(folder);
    tree.Refresh(folder);
    // The items need a laid-out, visible widget before their rectangles can be used for clicks.
    parent.GetWidget()->show();
    QApplication::processEvents();
    // Drops whatever the first Refresh may have sent, so that only the clicks are counted.
    parent.pathMessages = 0;

    DoubleClick("hijos");
    // Runs the queue before the count is read, so a posted or a repeated notification would show
    // up.
    QApplication::processEvents();
    EXPECT_EQ(parent.pathMessages, 1);
    EXPECT_EQ(tree.GetPath(), family + "/hijos");
    EXPECT_EQ(Chain(), (std::vector<QString>{home, QString::fromUtf8("Horóscopos"), "Familia", "hijos"}));
    EXPECT_EQ(Listed(), (std::vector<QString>{"nietos"}));
    // Once hijos joins the chain its sibling is gone from the whole tree, not merely from the
    // listed level.
    EXPECT_EQ(tree.GetTree()->findItems("Padres", Qt::MatchExactly | Qt::MatchRecursive).size(), 0);

    // Back up the chain: the folder's rest of the chain goes, its sub-folders come once.
    DoubleClick(QString::fromUtf8("Horóscopos"));
    QApplication::processEvents();
    EXPECT_EQ(parent.pathMessages, 2);
    EXPECT_EQ(tree.GetPath(), home + QString::fromUtf8("/Horóscopos"));
    EXPECT_EQ(Listed(), (std::vector<QString>{"Familia"}));
    EXPECT_EQ(QDir::currentPath(), workingDirectory);
}

TEST_F(FolderTest, TheDriveListShowsLabelsAndRefusesAVolumeThatIsNotReady)
{
    Fill(family);
    ASSERT_EQ(drives.GetCount(), 4);
    // A label appears in brackets only for a ready volume that has one: home's is empty, and the
    // card's TARJETA is not shown because the card is not ready.
    const std::vector<QString> entries = {home, usb + " (FOTOS)", card, "/ (sistema)"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(drives.GetLBText(i), entries[i]) << i;

    ScriptedModal script;
    // The answer is queued before the call that opens the message box.
    script.Then(IDOK);
    EXPECT_EQ(drives.IsDriveReady(2), 0);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, "La unidad " + card + " no está preparada.");
    EXPECT_EQ(script.Asked()[0].caption, "Error");
    EXPECT_EQ(script.Asked()[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(drives.IsDriveReady(1), 1);
    // Gone since the list was filled.
    QDir(usb).removeRecursively();
    script.Then(IDOK);
    // The fake list still marks the USB volume as ready, so the 0 comes from a look at the folder
    // itself.
    EXPECT_EQ(drives.IsDriveReady(1), 0);

    // A chosen drive: the tree starts there, and comes back to where it was on the home.
    QString folder = family;
    tree.Refresh(folder);
    tree.SetDrive("/");
    // The chosen drive outranks the folder passed in: `folder` goes in as the family folder and
    // comes back as "/".
    ASSERT_EQ(tree.Refresh(folder), 1);
    EXPECT_EQ(folder, "/");
    EXPECT_EQ(Chain(), (std::vector<QString>{"/"}));
    tree.SetDrive(home);
    // `folder` still holds "/" here; the tree replaces it with the last path it had on home.
    ASSERT_EQ(tree.Refresh(folder), 1);
    EXPECT_EQ(folder, family);
}

// The result is an index into the list, or -1 when no drive leads to the folder. "/home/anabel"
// starts with the letters of "/home/ana" but is another name, so it falls to "/", index 2.
TEST(DriveOf, TheLongestLeadingPathWithWholeNames)
{
    const QStringList drives = {"/home/ana", "/media/ana/USB", "/"};
    const std::pair<const char*, int> cases[] = {
        {"/home/ana", 0}, {"/home/ana/Horóscopos/Familia", 0}, {"/home/anabel", 2},
        {"/media/ana/USB/x", 1}, {"/media/ana/USB2", 2}, {"/etc", 2}, {"/", 2}};
    for (const auto& [folder, drive] : cases)
        EXPECT_EQ(CDriveCombo::DriveOf(drives, QString::fromUtf8(folder)), drive) << folder;
    EXPECT_EQ(CDriveCombo::DriveOf({"/home/ana"}, "/etc"), -1);
}

}  // namespace
