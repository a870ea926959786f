// The folder side of the new-chart dialog: the tree and the drive list it opens with, a drive
// that is not ready, a double click reaching the folder field, the field made read-only again,
// a stored folder that is gone, and a new group with its database and folder.
#include "EditsFixture.h"

#include "input/DialogNew.h"
#include "input/ElidedComboBox.h"
#include "input/GenMDB.h"
#include "model/IO.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Folders.h"
#include "platform/gui/FrameworkIds.h"
#include "support/ScriptedModal.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kAtlas = QStringLiteral(ORVANTA_SOURCE_DIR "/data/weltatlas.mdb");

class DialogFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Folders::SharedFolder()));
        ASSERT_TRUE(QFile::copy(kAtlas, Folders::SharedFolder() + QStringLiteral("weltatlas.mdb")));
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(QDir().mkpath(program.path() + "/Textos"));
        QFile male(program.path() + "/Textos/kv50esp_m.adb");
        ASSERT_TRUE(male.open(QIODevice::WriteOnly));
        qputenv("ORVANTA_PROGRAM_DIR", program.path().toUtf8());
        charts = QDir::cleanPath(Folders::ChartFolder());
        usb = home.Path() + "/media/USB";
        card = home.Path() + "/media/CARD";
        ASSERT_TRUE(QDir().mkpath(usb + "/Cartas"));
        ASSERT_TRUE(QDir().mkpath(charts + "/Familia"));
        volumes = {{home.Path(), QString(), true}, {usb, "FOTOS", true}, {card, QString(), false}, {"/", QString(), true}};
    }
    void TearDown() override { qunsetenv("ORVANTA_PROGRAM_DIR"); }

    // Runs the dialog on the fake volumes; 'inside' acts while it is open.
    void Run(ScriptedModal& script, std::function<void(CDialogNew&)> inside)
    {
        CDialogNew dialog;
        dialog.GetDriveCombo().SetVolumeSource([this] { return volumes; });
        script.Then([&](const ModalRequest&) {
            inside(dialog);
            return ModalAnswer(IDCANCEL);
        });
        dialog.DoModal();
    }

    static QString Field(CDialogNew& d) { return d.GetDlgItemAs<QLineEdit>(CDialogNew::IDC_FOLDER)->text(); }

    static void Choose(CDialogNew& d, int entry)
    {
        QComboBox* combo = d.GetDriveCombo().GetComboBox();
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
    }

    static void DoubleClick(CDialogNew& d, const QString& text)
    {
        QTreeWidget* tree = d.GetDirectoryTree().GetTree();
        QTreeWidgetItem* item = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_NE(item, nullptr);
        // Near the text's start: the column is as wide as the longest text, which may pass the edge.
        const QRect rect = tree->visualItemRect(item);
        const QPoint at(rect.left() + 8, rect.center().y());
        for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                            std::pair{QEvent::MouseButtonRelease, Qt::NoButton},
                                            std::pair{QEvent::MouseButtonDblClick, Qt::LeftButton},
                                            std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent event(type, QPointF(at), QPointF(tree->viewport()->mapToGlobal(at)), Qt::LeftButton,
                              Qt::MouseButtons(buttons), Qt::NoModifier);
            QApplication::sendEvent(tree->viewport(), &event);
        }
    }

    TempHome home;
    QTemporaryDir program;
    LocaleScope locale{"es_ES"};
    QString charts, usb, card;
    std::vector<DriveVolume> volumes;
};

TEST_F(DialogFoldersTest, TheTreeAndTheDrivesFollowTheUser)
{
    const QString workingDirectory = QDir::currentPath();
    ScriptedModal script;
    Run(script, [&](CDialogNew& d) {
        EXPECT_EQ(Field(d), charts);
        EXPECT_EQ(d.GetDirectoryTree().GetPath(), charts);
        EXPECT_EQ(d.GetDriveCombo().GetCurSel(), 0);  // the home holds the chart folder
        EXPECT_EQ(d.GetDlgItemAs<QWidget>(CDialogNew::IDC_NEW_GROUP)->isEnabled(), true);
        d.GetWidget()->show();
        QApplication::processEvents();

        DoubleClick(d, "Familia");
        QApplication::processEvents();
        EXPECT_EQ(Field(d), charts + "/Familia");

        // A volume without a medium: the message, and the home stays chosen.
        script.Then(IDOK);
        Choose(d, 2);
        ASSERT_EQ(script.Asked().size(), 2u);
        EXPECT_EQ(script.Asked()[1].text, "La unidad " + card + " no está preparada.");
        EXPECT_EQ(d.GetDriveCombo().GetCurSel(), 0);
        EXPECT_EQ(Field(d), charts + "/Familia");

        Choose(d, 1);
        EXPECT_EQ(Field(d), usb);
        EXPECT_EQ(d.GetDirectoryTree().GetItemText(d.GetDirectoryTree().GetRootItem()), usb);

        // The field is made read-only again when it loses the focus.
        d.GetFolderEdit().SetReadOnly(false);
        d.GetFolderEdit().SetFocus();
        d.GetDlgItem(CDialogNew::IDC_SURNAME)->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(d.GetFolderEdit().GetLineEdit()->isReadOnly());
    });
    EXPECT_EQ(QDir::currentPath(), workingDirectory);
}

TEST_F(DialogFoldersTest, AStoredFolderThatIsGoneFallsBackToTheDefault)
{
    ASSERT_TRUE(QDir(charts).removeRecursively());
    ASSERT_TRUE(CIO().SaveChartFolder(home.Path() + "/borrada"));
    ScriptedModal script;
    Run(script, [&](CDialogNew& d) { EXPECT_EQ(Field(d), charts); });
    EXPECT_TRUE(QFileInfo(charts).isDir());
}

// A text database with a long name shows whole in the box's open list and as the box's tip; the
// box itself shortens it in the middle, keeping its start and its extension.
TEST_F(DialogFoldersTest, LongTextDatabaseNamesShowWhole)
{
    const QString name = QString::fromUtf8("Familia Fernández de la Vega.adb");
    QFile database(program.path() + "/Textos/" + name);
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();
    ScriptedModal script;
    Run(script, [&](CDialogNew& d) {
        auto* combo = d.GetDlgItemAs<QComboBox>(CDialogNew::IDC_TEXT_DATABASE);
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 2);
        const int longest = combo->view()->fontMetrics().horizontalAdvance(name);
        EXPECT_GT(longest, combo->width()) << "the box alone would cut it";
        EXPECT_GE(combo->view()->minimumWidth(), longest);
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            EXPECT_EQ(combo->toolTip(), combo->itemText(i));
        }
        auto* shown = dynamic_cast<CElidedComboBox*>(combo);
        ASSERT_NE(shown, nullptr);
        combo->setCurrentIndex(combo->findText(name));
        const QString text = shown->ShownText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Fam")) && text.endsWith(QStringLiteral(".adb"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QChar(0x2026)));
        EXPECT_LT(combo->fontMetrics().horizontalAdvance(text), combo->width());
        combo->setCurrentIndex(combo->findText(QStringLiteral("kv50esp_m.adb")));
        EXPECT_EQ(shown->ShownText(), QStringLiteral("kv50esp_m.adb"));
    });
}

TEST_F(DialogFoldersTest, ANewGroupGetsItsFolderAndItsDatabase)
{
    ScriptedModal script;
    Run(script, [&](CDialogNew& d) {
        d.GetWidget()->show();
        QApplication::processEvents();
        DoubleClick(d, "Familia");
        QApplication::processEvents();
        script.Then([&](const ModalRequest& r) {
            auto* group = dynamic_cast<CGenMDB*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
            EXPECT_NE(group, nullptr);
            if (!group)
                return ModalAnswer(IDCANCEL);
            QTest::keyClicks(group->GetDlgItemAs<QLineEdit>(CGenMDB::IDC_NAME), "los primos");
            group->GetDlgItemAs<QCheckBox>(CGenMDB::IDC_NEW_DATABASE)->setChecked(true);
            return ModalAnswer(IDOK);
        });
        d.OnNewGroup();
        const QString folder = charts + "/Familia/los_primos";
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(Field(d), folder);
        EXPECT_EQ(d.GetCurrentFolder(), folder);
        EXPECT_EQ(d.GetDirectoryTree().GetItemText(d.GetDirectoryTree().GetSelectedItem()), "los_primos");
        EXPECT_EQ(d.GetDlgItemAs<QComboBox>(CDialogNew::IDC_TEXT_DATABASE)->currentText(), "los_primos.mdb");
        // Under the user's data, not in the program folder.
        EXPECT_TRUE(QFile::exists(Folders::SharedFolder() + "Textos/los_primos.mdb"));
        EXPECT_FALSE(QFile::exists(program.path() + "/Textos/los_primos.mdb"));
        // A chart in another folder gets the edition of its sex, not the group's database.
        DoubleClick(d, "Familia");
        QApplication::processEvents();
        EXPECT_EQ(Field(d), charts + "/Familia");
        EXPECT_EQ(d.GetDlgItemAs<QComboBox>(CDialogNew::IDC_TEXT_DATABASE)->currentText(), "kv50esp_m.adb");
        DoubleClick(d, "los_primos");
        QApplication::processEvents();
        EXPECT_EQ(d.GetDlgItemAs<QComboBox>(CDialogNew::IDC_TEXT_DATABASE)->currentText(), "los_primos.mdb");

        // Cancel changes nothing.
        script.Then(IDCANCEL);
        d.OnNewGroup();
        EXPECT_EQ(Field(d), folder);
    });
}

}  // namespace
