// File New and the person-data command of the running program with the real new-chart dialog:
// the chart file, the known-chart list, the chart tool's reading of it, and an edit that is
// cancelled.
#include "RunningApp.h"
#include "support/PlaceChoice.h"

#include "app/ChartFileAccess.h"
#include "app/CommandIds.h"
#include "input/DialogAddNewPlace.h"
#include "input/DialogNew.h"
#include "input/PlaceList.h"
#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ListCtrl.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedModal.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>

#include <optional>

namespace {

// Finds the dialog behind a scripted request by going from its QObject to the widget and from
// there to the window object. The dynamic_cast gives null when another kind of window asked, so
// each caller checks the pointer before it touches a control.
CDialogNew* DialogOf(const ModalRequest& r)
{
    return dynamic_cast<CDialogNew*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
}

// Runs its tests under a Spanish default locale. The default belongs to the whole process, so the
// former one is kept and put back for the tests that follow.
class NewChartTest : public RunningAppFixture
{
protected:
    void SetUp() override
    {
        // A default-constructed QLocale takes the current default, so it has to be read before
        // setDefault replaces it.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    }
    void TearDown() override
    {
        // The base closes the frame and destroys the program first, so the shutdown still runs
        // under the Spanish locale.
        RunningAppFixture::TearDown();
        QLocale::setDefault(m_locale);
    }
    QLocale m_locale;
};

// The answers are queued before the command is sent, because the dialogs run inside SendCommand.
// The checks then go from the file on disk to the stored list, the chart data and the output of a
// separate process.
TEST_F(NewChartTest, FileNewSavesTheChartInTheChartFolderAndListsIt)
{
    StartApp({});
    ASSERT_TRUE(m_started);
    ScriptedModal script;
    script.Then([](const ModalRequest& r) {
        CDialogNew* dialog = DialogOf(r);
        // EXPECT with a return by hand: ASSERT_NE expands to a plain return, which does not
        // compile in a lambda that must give back a ModalAnswer.
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return ModalAnswer(IDCANCEL);
        dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_SURNAME)->setText(QStringLiteral("Pérez"));
        dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_FIRST_NAME)->setText(QStringLiteral("Ana"));
        dialog->GetDateEdit().SetDate(COleDateTime(1985, 7, 15, 0, 0, 0));
        dialog->GetTimeEdit().SetTime(COleDateTime(1985, 7, 15, 10, 30, 0));
        dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_BIRTH_PLACE)->setText(QStringLiteral("Madrid"));
        // setText moves no focus, so the handler for leaving the place field is called directly.
        dialog->OnKillFocusBirthPlace();
        return ModalAnswer(IDOK);
    });
    script.Then(PickMadridSpain);
    ASSERT_TRUE(Frame()->SendCommand(ID_FILE_NEW));
    SettleFrame();

    // The file name drops the comma that the name inside the chart keeps: "Pérez Ana.kvd" holds
    // "Pérez, Ana".
    const QString path = ChartFolder() + QStringLiteral("Pérez Ana.kvd");
    ASSERT_TRUE(QFileInfo::exists(path));
    // Emptied so that the entry must come from the stored list; one left in memory would make the
    // check below pass without it.
    g_KnownChartFiles.clear();
    ASSERT_TRUE(CIO::LoadUsersList());
    EXPECT_TRUE(CIO::IsKnownChartFile(path));
    ASSERT_NE(ChartView(), nullptr);

    CKVObjects model;
    ASSERT_TRUE(ReadChartFile(path, model).Ok());
    const CKVTimePlace& birth = model.GetPersonInfo()->GetBirthTimePlace();
    EXPECT_EQ(model.GetPersonInfo()->GetName(), "Pérez, Ana");
    EXPECT_EQ(birth.GetPlaceName(), "Madrid");
    // Madrid in July 1985: one hour ahead of Greenwich plus one hour of summer time.
    EXPECT_DOUBLE_EQ(birth.m_Zone, 2.0);
    EXPECT_EQ(birth.m_PlaceNumber, 49064);

    // The chart tool reads the file: the Sun of 15 July stands in Cancer.
    QProcess dump;
    dump.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../chart-dump"), {path});
    ASSERT_TRUE(dump.waitForFinished(30000));
    EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(dump.readAllStandardOutput()).split(u'\n');
    // The fields are separated by tabs. The tab after the 0 keeps out lines whose second field
    // merely begins with 0.
    const auto sun = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("body\t0\t"); });
    ASSERT_NE(sun, lines.end());
    // The fifth column is the sign counted from Aries as 0, so Cancer is 3. value() gives an empty
    // string for a missing column, so a short line fails the check without an access out of range.
    EXPECT_EQ(sun->split(u'\t').value(4), "3") << sun->toStdString();

    // The person data of the open chart: its own folder and the old data; Cancel keeps them.
    script.Then([&](const ModalRequest& r) {
        CDialogNew* dialog = DialogOf(r);
        EXPECT_EQ(r.caption, "Cambiar");
        if (dialog) {
            // ChartFolder() ends in a slash and the dialog shows the folder without it; cleanPath
            // takes it off.
            EXPECT_EQ(dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_FOLDER)->text(), QDir::cleanPath(ChartFolder()));
            EXPECT_EQ(dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_SURNAME)->text(), "Pérez");
        }
        return ModalAnswer(IDCANCEL);
    });
    // Read before the command is sent, and closed again when the lambda returns. A failed open
    // gives an empty array, which cannot equal the chart's bytes below.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(Frame()->SendCommand(ID_EDIT_PERSON_DATA));
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// A name longer than any file name: the file gets a name the system takes, the chart its full
// name. A save the system refuses says why in Spanish and brings the dialog back as it was typed.
TEST_F(NewChartTest, ALongNameGetsASafeFileAndARefusedSaveKeepsTheDialog)
{
    StartApp({});
    ASSERT_TRUE(m_started);
    // 10 letters times 30 make 300 characters, and 330 bytes in UTF-8 because each í takes two.
    const QString surname = QStringLiteral("Larguísimo").repeated(30);
    // Set only after the start, so the program's own start-up writes are not limited. The optional
    // lets a scripted answer lift the limit while the command is still running.
    std::optional<FileSizeLimit> full(std::in_place, 16);
    QString told;
    ScriptedModal script;
    script.Then([&](const ModalRequest& r) {
        CDialogNew* dialog = DialogOf(r);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return ModalAnswer(IDCANCEL);
        dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_SURNAME)->setText(surname);
        dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_FIRST_NAME)->setText(QStringLiteral("Ana"));
        dialog->GetDateEdit().SetDate(COleDateTime(1985, 7, 15, 0, 0, 0));
        dialog->GetTimeEdit().SetTime(COleDateTime(1985, 7, 15, 10, 30, 0));
        dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_BIRTH_PLACE)->setText(QStringLiteral("Madrid"));
        dialog->OnKillFocusBirthPlace();
        return ModalAnswer(IDOK);
    });
    script.Then(PickMadridSpain);
    script.Then([&](const ModalRequest& r) {
        told = r.text;
        // Lifted before the message is answered, so that the second OK can save.
        full.reset();
        return ModalAnswer(IDOK);
    });
    script.Then([&](const ModalRequest& r) {
        CDialogNew* dialog = DialogOf(r);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return ModalAnswer(IDCANCEL);
        // "Cambiar" is the caption of the person-data command, as the test above shows.
        EXPECT_NE(r.caption, "Cambiar") << "still a new chart";
        EXPECT_EQ(dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_SURNAME)->text(), surname);
        EXPECT_EQ(dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_FIRST_NAME)->text(), "Ana");
        EXPECT_EQ(dialog->GetDlgItemAs<QLineEdit>(CDialogNew::IDC_BIRTH_PLACE)->text(), "Madrid");
        EXPECT_EQ(dialog->GetDateEdit().GetDate(false).GetYear(), 1985);
        // Confirms without typing anything again, so the saved chart comes from what the dialog
        // kept.
        return ModalAnswer(IDOK);
    });
    ASSERT_TRUE(Frame()->SendCommand(ID_FILE_NEW));
    SettleFrame();

    EXPECT_TRUE(told.contains(QStringLiteral("El sistema no aceptó todos los datos"))) << qPrintable(told);
    // Rules out the system's own English wording and an "unknown error" text in either language.
    for (const char* english : {"File too large", "desconocido", "Unknown"})
        EXPECT_FALSE(told.contains(QString::fromLatin1(english))) << qPrintable(told);
    const QStringList files = QDir(ChartFolder()).entryList({QStringLiteral("Larg*.kvd")}, QDir::Files);
    // Exactly one file: the refused save left no second chart behind under this prefix.
    ASSERT_EQ(files.size(), 1) << qPrintable(files.join(", "));
    // Counted in bytes after encoding, since the usual limit of 255 is for bytes and an accented
    // letter takes more than one.
    EXPECT_LE(QFile::encodeName(files[0]).size(), 255);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("Larguísimo"))) << qPrintable(files[0]);
    CKVObjects model;
    ASSERT_TRUE(ReadChartFile(ChartFolder() + files[0], model).Ok());
    EXPECT_EQ(model.GetPersonInfo()->GetName(), surname + QStringLiteral(", Ana"));
}

// Sends the command itself, without a key press, and looks at the place editor while it is open.
TEST_F(NewChartTest, CtrlWRunsThePlaceEditorOnTheSharedAtlas)
{
    StartOnChart();
    ScriptedModal script;
    script.Then([&](const ModalRequest& r) {
        EXPECT_EQ(r.id, int(CDialogAddNewPlace::IDD));
        EXPECT_EQ(r.caption, "Nuevo lugar");
        auto* editor = dynamic_cast<CDialogAddNewPlace*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
        EXPECT_NE(editor, nullptr);
        if (editor) {
            // Selecting the country in the tree is what fills the place list, so the rows are
            // counted only afterwards.
            editor->GetTree().SelectItem(editor->FindCountryItem(724));
            EXPECT_GT(editor->GetPlaceList().GetRowCount(), 1000);
        }
        return ModalAnswer(IDOK);
    });
    ASSERT_TRUE(Frame()->SendCommand(ID_EDIT_PLACE_DATA));
    // One question in all: confirming the editor with nothing changed asks nothing more.
    EXPECT_EQ(script.Asked().size(), 1u);
}

}  // namespace
