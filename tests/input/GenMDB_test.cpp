// The new-group dialog: the name as typed, the database option for the program's own groups,
// names that would leave the folders, and the group text database it makes, which the text
// recordset then reads.
#include "input/Dao.h"
#include "input/GenMDB.h"
#include "platform/core/Folders.h"
#include "platform/gui/FrameworkIds.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test gets an empty program folder with a Textos folder in it, named to the program through
// an environment variable. The variable is unset in TearDown, before the temporary folder is
// deleted, so that no later test is pointed at a folder that is gone.
class GroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(QDir(program.path()).mkpath("Textos"));
        qputenv("ORVANTA_PROGRAM_DIR", program.path().toUtf8());
    }
    void TearDown() override { qunsetenv("ORVANTA_PROGRAM_DIR"); }

    // A group's database belongs to the user's data.
    QString Textos(const QString& file) const { return Folders::SharedFolder() + "Textos/" + file; }

    static QLineEdit* Edit(CGenMDB& dialog) { return dialog.GetDlgItemAs<QLineEdit>(CGenMDB::IDC_NAME); }

    QTemporaryDir program;
};

TEST_F(GroupTest, ANewGroupGetsItsTextDatabaseWhichTheTextRecordsetReads)
{
    // The dialog is declared before the script because the answer reaches into its controls while
    // DoModal is running.
    CGenMDB dialog;
    ScriptedModal script;
    script.Then([&](const ModalRequest& r) {
        EXPECT_EQ(r.id, int(CGenMDB::IDD));
        EXPECT_EQ(r.caption, "Nuevo grupo");
        EXPECT_EQ(dialog.GetDlgItemAs<QLabel>(CGenMDB::IDC_NAME_LABEL)->text(), "Nombre de grupo:");
        EXPECT_EQ(dialog.GetDlgItemAs<QCheckBox>(CGenMDB::IDC_NEW_DATABASE)->text(), "Nueva base de datos de textos");
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled());
        // The blank turns into an underscore as it is typed. The caret must end at 8, the length
        // of "my_group": had the replacement moved it, the letters after the blank would have
        // landed elsewhere.
        QTest::keyClicks(Edit(dialog), "my group");
        EXPECT_EQ(Edit(dialog)->text(), "my_group");
        EXPECT_EQ(Edit(dialog)->cursorPosition(), 8);
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->isEnabled());
        dialog.GetDlgItemAs<QCheckBox>(CGenMDB::IDC_NEW_DATABASE)->setChecked(true);
        return ModalAnswer(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(g_GroupName, "my_group");
    EXPECT_EQ(dialog.m_bCreateDatabase, 1);

    const QString path = Textos("my_group.mdb");
    ASSERT_TRUE(QFile::exists(path));
    // The file is opened through a second connection, so the tables are checked as stored on disk
    // and not as the dialog left them in memory.
    CDaoDatabase db;
    db.Open(path);
    for (const QString& table : CGenMDB::TableNames())
        EXPECT_TRUE(db.TableExists(table)) << table.toStdString();
    EXPECT_EQ(CGenMDB::TableNames().size(), 12);
    // Every text kind opens and searches, and finds nothing.
    for (int kind = 0; kind <= 11; ++kind) {
        CDao dao(&db, QString());
        dao.SetTextId(kind, 1, 14, 0);
        ASSERT_NO_THROW(dao.Open()) << kind;
        EXPECT_TRUE(dao.IsEOF()) << kind;
    }
    // The insert names three columns of AstroObjekte, so it checks more of that table than its
    // existence.
    db.Execute("INSERT INTO AstroObjekte (ObjectID, Bezeichnung, Typus) VALUES ('1', 'Sol', 'P')");
}

TEST_F(GroupTest, TheProgramsOwnGroupsGetNoDatabaseOption)
{
    // Only the exact spelling is reserved: "Root" loses the option while "root" keeps it, and
    // "VIPs" gets it back once the "s" is typed.
    const std::pair<const char*, bool> cases[] = {
        {"Root", false}, {"Orvanta", false}, {"Kinder", false}, {"VIP", false},
        {"root", true},  {"VIPs", true},     {"kinder", true},
    };
    for (const auto& [name, offered] : cases) {
        CGenMDB dialog;
        ScriptedModal script;
        // The name is copied into a capture of its own because C++17 lambdas cannot capture a
        // structured binding directly.
        script.Then([&, name = name](const ModalRequest&) {
            auto* box = dialog.GetDlgItemAs<QCheckBox>(CGenMDB::IDC_NEW_DATABASE);
            // Ticked before any typing, so that a reserved name has a tick to clear.
            box->setChecked(true);
            QTest::keyClicks(Edit(dialog), name);
            // A reserved name on the way ("VIP" of "VIPs") cleared the box; it stays cleared.
            return ModalAnswer(box->isEnabled() == offered && (offered || !box->isChecked()) ? IDCANCEL : IDABORT);
        });
        // IDABORT is the answer's way of reporting a wrong box state, so anything but IDCANCEL
        // fails for that name.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << name;
    }
}

TEST_F(GroupTest, NamesLeavingOrHidingTheGroupKeepOkDisabled)
{
    for (const char* name : {"../x", "a/b", ".x", "..", "/"}) {
        CGenMDB dialog;
        ScriptedModal script;
        // Starts as true so that the check below also fails if the answer never runs.
        bool enabled = true;
        script.Then([&, name = name](const ModalRequest&) {
            QTest::keyClicks(Edit(dialog), name);
            enabled = dialog.GetDlgItem(IDOK)->isEnabled();
            return ModalAnswer(IDOK);  // even when pressed somehow, nothing is made
        });
        // The group name is a global that an accepted dialog sets, so it is emptied before
        // checking that a refused one leaves it alone.
        g_GroupName.clear();
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << name;
        EXPECT_FALSE(enabled) << name;
        EXPECT_TRUE(g_GroupName.isEmpty()) << name;
    }
    EXPECT_EQ(QDir(program.path() + "/Textos").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
    // Taken from Textos, "../x" would end up here, one level above.
    EXPECT_FALSE(QFile::exists(program.path() + "/x.mdb"));
}

TEST_F(GroupTest, AnExistingDatabaseIsLeftAsItIsWithAMessage)
{
    ASSERT_TRUE(QDir().mkpath(Folders::SharedFolder() + "Textos"));
    {
        // The block closes the database before its bytes are read for the later comparison.
        CDaoDatabase db;
        db.Create(Textos("Familia.mdb"));
        db.Execute("CREATE TABLE Otra (x TEXT)");
    }
    const QByteArray before = [&] {
        QFile file(Textos("Familia.mdb"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    CGenMDB dialog;
    ScriptedModal script;
    script.Then([&](const ModalRequest&) {
        QTest::keyClicks(Edit(dialog), "Familia");
        dialog.GetDlgItemAs<QCheckBox>(CGenMDB::IDC_NEW_DATABASE)->setChecked(true);
        return ModalAnswer(IDOK);
    });
    script.Then(IDOK);  // the message, inside the dialog's OK
    // The dialog still ends with OK, so that the group folder is made.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(g_GroupName, "Familia");
    EXPECT_EQ(dialog.m_bCreateDatabase, 1);
    // The size is asserted first because the next line indexes the second request. The first is
    // the dialog itself.
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].text, "Esta base de datos ya existe.");
    QFile file(Textos("Familia.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(GroupTest, AFolderThatCannotHoldTheDatabaseGetsTheSameMessage)
{
    // A file where the user's text folder should be.
    ASSERT_TRUE(QDir().mkpath(Folders::SharedFolder()));
    // A file cannot be created where a folder of that name stands, so one left by an earlier test
    // is removed first.
    QDir(Folders::SharedFolder() + "Textos").removeRecursively();
    QFile blocker(Folders::SharedFolder() + "Textos");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CGenMDB dialog;
    ScriptedModal script;
    script.Then(IDOK);  // the message
    // CreateDatabase is called directly, without DoModal, so the message is the only request and
    // has index 0.
    EXPECT_FALSE(dialog.CreateDatabase(CGenMDB::DatabasePath("Nuevo")));
    // Removed ahead of the assertion, which could end the test early and leave the file in the way
    // of later ones.
    blocker.remove();
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, "Esta base de datos ya existe.");
}

}  // namespace
