// A chart made through File New in a group created from the new-chart dialog: the file lands in
// the group's folder and the chart reads the group's own text database.
#include "RunningApp.h"
#include "support/PlaceChoice.h"

#include "input/Dao.h"
#include "input/DialogNew.h"
#include "input/GenMDB.h"
#include "input/PlaceList.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "panels/DataPageTree.h"
#include "panels/DataSheetWithTab.h"
#include "panels/DataView.h"
#include "platform/core/DaoDatabase.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "platform/core/Folders.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ListCtrl.h"
#include "support/ScriptedModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Gives the window behind a request as the class the caller expects, or null when it is of another
// class. This test meets two dialog classes, hence the template.
template <class T>
T* WindowOf(const ModalRequest& r)
{
    return dynamic_cast<T*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
}

class NewGroupTest : public RunningAppFixture
{
protected:
    void SetUp() override
    {
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        // The test writes its databases here before the program starts, so the folder must already
        // exist.
        ASSERT_TRUE(QDir().mkpath(ProgramFolder() + "Textos"));
    }
    void TearDown() override
    {
        // The program shuts down before the locale goes back, so it runs under one locale from
        // start to end.
        RunningAppFixture::TearDown();
        QLocale::setDefault(m_locale);
    }
    QLocale m_locale;
};

// Three dialogs are answered in one command: the new chart, the group opened from it and the place
// choice. After that the test follows the group's name into the chart folder, the database path
// and the text pane.
TEST_F(NewGroupTest, AChartInANewGroupLandsInItsFolderWithItsDatabase)
{
    // The editions, with the Sun's meaning.
    for (const char* name : {"kv50esp_m.adb", "kv50esp_f.adb"}) {
        CDaoDatabase db;
        db.Create(ProgramFolder() + "Textos/" + name);
        CreateTextTables(db);
        // The text carries the name of its own file, so the pane's content later tells which of
        // the two editions was read.
        db.Execute("INSERT INTO AstroTexte VALUES (?, ?, ?)",
                   {MakeTextId(TextIndexFor(0, 0, 4), 0, 0), "El Sol", QString("Edición ") + name});
    }
    StartApp({});
    ASSERT_TRUE(m_started);
    ScriptedModal script;
    script.Then([&](const ModalRequest& r) {
        CDialogNew* dialog = WindowOf<CDialogNew>(r);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return ModalAnswer(IDCANCEL);
        // Opens the group dialog while this answer is still running. Its answer therefore stands
        // second in the script, ahead of the place choice that the birth place brings up.
        dialog->OnNewGroup();
        dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_SURNAME)->setText(QStringLiteral("Ruiz"));
        dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_FIRST_NAME)->setText(QStringLiteral("Eva"));
        dialog->GetDateEdit().SetDate(COleDateTime(1990, 3, 1, 0, 0, 0));
        dialog->GetTimeEdit().SetTime(COleDateTime(1990, 3, 1, 8, 15, 0));
        dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_BIRTH_PLACE)->setText(QStringLiteral("Madrid"));
        dialog->OnKillFocusBirthPlace();
        return ModalAnswer(IDOK);
    });
    script.Then([](const ModalRequest& r) {
        auto* group = WindowOf<CGenMDB>(r);
        EXPECT_NE(group, nullptr);
        if (!group)
            return ModalAnswer(IDCANCEL);
        // Typed key by key, because QLineEdit reports textEdited for typing but not for setText.
        QTest::keyClicks(group->GetDlgItemAs<QLineEdit>(CGenMDB::IDC_NAME), "Amigos de Eva");
        group->GetDlgItemAs<QCheckBox>(CGenMDB::IDC_NEW_DATABASE)->setChecked(true);
        return ModalAnswer(IDOK);
    });
    script.Then(PickMadridSpain);
    ASSERT_TRUE(Frame()->SendCommand(ID_FILE_NEW));
    SettleFrame();

    // The group's spaces become underscores in its folder and its database, "Amigos de Eva" giving
    // "Amigos_de_Eva", while the chart's file name keeps its space.
    const QString path = ChartFolder() + QStringLiteral("Amigos_de_Eva/Ruiz Eva.kvd");
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetTextDatabasePath(), Folders::SharedFolder() + "Textos/Amigos_de_Eva.mdb");
    // The new database belongs in the shared folder; nothing may appear beside the installed
    // editions.
    EXPECT_FALSE(QFileInfo::exists(ProgramFolder() + "Textos/Amigos_de_Eva.mdb"));
    {
        CDaoDatabase db;
        db.Open(Doc()->GetTextDatabasePath());
        EXPECT_TRUE(db.TableExists("AstroTexte"));
    }

    // The group's database has no texts yet: the pane shows the edition's of Eva's sex and says so.
    CDataView* data = Frame()->GetActiveChartFrame()->GetDataView();
    ASSERT_NE(data, nullptr);
    // Selects the factor whose text was written into both editions above. It is set directly on
    // the document, so the page is refreshed by hand before the pane is read.
    Doc()->GetCurrentFactor()->Set(MakeObjectKey(ElementKind::Body1, 0, 0, 0));
    data->SetActivePage(0);
    data->RefreshActivePage(1);
    // Worked out from the sex stored in the chart, so the expected text names the matching edition
    // without fixing the sex here.
    const QString edition = EditionTextDatabase(Doc()->GetObjects()->GetPersonInfo()->m_Sex);
    EXPECT_EQ(data->GetSheet()->TreePage().TextPane()->toPlainText(),
              "Texto de la base de datos instalada " + edition +
                  ": la base de datos Amigos_de_Eva.mdb no tiene texto para este factor.\n\nEl Sol\n\nEdición " +
                  edition);
}

}  // namespace
