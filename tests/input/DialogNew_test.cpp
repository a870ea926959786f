// The new-chart dialog over the generated atlas: a user entering a birth, the zone of the birth
// moment, the values OK hands on, edit mode with a zone correction, and a missing atlas.
#include "EditsFixture.h"

#include "input/AtlasLookup.h"
#include "input/DialogAddNewPlace.h"
#include "input/DialogNew.h"
#include "input/PlaceList.h"
#include "input/PlaceSearch.h"
#include "input/TimeZoneCorrection.h"
#include "model/IO.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ListCtrl.h"
#include "support/ScriptedModal.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Drives the new-chart dialog from typed input to the values it hands on. Leaving a place field
// opens a chooser; the picked row gives coordinates and a place number, and the zone is looked up
// for the typed birth moment. OK then copies the controls into the members the tests read. Some
// tests run the dialog modally with scripted answers, where a nested chooser takes the next answer
// in the queue; others create it without a modal run and call the handlers themselves. The atlas
// and the text databases live in temporary folders that must be set up before a dialog is made.
const QString kAtlas = QStringLiteral(ORVANTA_SOURCE_DIR "/data/weltatlas.mdb");

// A fresh home with the generated atlas in its shared folder and a program folder whose "Textos"
// holds three databases and a file that is none.
class DialogNewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Folders::SharedFolder()));
        ASSERT_TRUE(QFile::copy(kAtlas, Folders::SharedFolder() + QStringLiteral("weltatlas.mdb")));
        ASSERT_TRUE(program.isValid());
        const QString texts = program.path() + QStringLiteral("/Textos/");
        ASSERT_TRUE(QDir().mkpath(texts));
        // Empty files are enough, as the tests look at the names alone. The mixed case of
        // Grupo.MDB checks that the extension is matched without regard to case, and notas.txt
        // must stay out of the list.
        for (const char* name : {"kv50esp_m.adb", "kv50esp_f.adb", "Grupo.MDB", "notas.txt"}) {
            QFile file(texts + QString::fromLatin1(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Has to be set before a dialog is created, so that the box is filled from this folder.
        qputenv("ORVANTA_PROGRAM_DIR", program.path().toUtf8());
    }
    // The environment belongs to the whole process; left set, it would point later tests to a
    // temporary folder that has been removed.
    void TearDown() override { qunsetenv("ORVANTA_PROGRAM_DIR"); }

    TempHome home;
    QTemporaryDir program;
    // Fixes the day-month-year order in which the tests type and read dates.
    LocaleScope locale{"es_ES"};
};

QLineEdit* Line(CDialogNew& d, UINT id)
{
    return d.GetDlgItemAs<QLineEdit>(id);
}
// Reads labels and edits alike. The label cast comes first, and a null result means that the
// control is taken as an edit.
QString Text(CDialogNew& d, UINT id)
{
    if (auto* label = d.GetDlgItemAs<QLabel>(id))
        return label->text();
    return Line(d, id)->text();
}

// Shows the dialog as the modal run would and makes it the active window.
void Show(CDialogNew& d)
{
    // Focus changes reach a widget properly once its window is active, so tests that move the
    // focus or check it call this first.
    QWidget* w = d.GetWidget();
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Types text key by key, letters outside ASCII included.
void TypeText(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        // For letters, the key codes of Qt follow the upper-case Latin-1 value: é is sent with the
        // code of É, 0xC9, while the event's text keeps the small letter. The text is what a line
        // edit inserts.
        const int key = c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// Moves the focus on to a field as Tab would, and lets the queued place resolution run.
void FocusTo(QWidget* field)
{
    field->setFocus(Qt::TabFocusReason);
    // The second pass picks up work that was queued while the first one ran.
    QApplication::processEvents();
    QApplication::processEvents();
}

// A chooser answer: the row of that name whose longitude and latitude texts are the given ones.
ModalAnswer PickRow(const ModalRequest& r, const QString& name, const QString& longitude, const QString& latitude)
{
    // The request carries the dialog as a plain object, so it is mapped back to its window class
    // before the list can be read. The function returns a value, which rules out ASSERT; it
    // records the failure and cancels instead.
    auto* list = dynamic_cast<CPlaceList*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
    EXPECT_NE(list, nullptr);
    if (!list)
        return ModalAnswer(IDCANCEL);
    CListCtrl& rows = list->GetList();
    for (int i = 0; i < rows.GetItemCount(); ++i) {
        // The atlas's own texts, as the list shows them.
        if (rows.GetItemText(i, 0) == name && rows.GetItemText(i, 2) == ShownCoordinateText(longitude) &&
            rows.GetItemText(i, 3) == latitude) {
            // The row is selected before OK is answered, since the chooser hands on its selected
            // row.
            rows.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
            return ModalAnswer(IDOK);
        }
    }
    // Cancelling after a miss lets the dialog under test carry on to its end, so the failure is
    // reported with the wanted coordinates.
    ADD_FAILURE() << "no row " << longitude.toStdString() << " " << latitude.toStdString();
    return ModalAnswer(IDCANCEL);
}

// The name Madrid gives six rows in the chooser, so the coordinates decide which one is meant. A
// change in the number of rows fails here, before a wrong row could be taken.
ModalAnswer PickMadridSpain(const ModalRequest& r)
{
    EXPECT_EQ(r.id, int(CPlaceList::IDD));
    EXPECT_EQ(dynamic_cast<CPlaceList*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)))->GetList().GetItemCount(), 6);
    return PickRow(r, QStringLiteral("Madrid"), QStringLiteral("003W42"), QStringLiteral("40N25"));
}

// A dialog made without a modal run, its controls filled, for driving the handlers directly.
struct OpenDialog
{
    // The surname is filled in because the place field stays disabled while the dialog has no
    // name. The date and time are left as the dialog sets them until Birth is called.
    OpenDialog()
    {
        dialog.Create(nullptr);
        Line(dialog, CDialogNew::IDC_SURNAME)->setText(QStringLiteral("Pérez"));
    }
    void Birth(const COleDateTime& moment)
    {
        dialog.GetDateEdit().SetDate(moment);
        dialog.GetTimeEdit().SetTime(moment);
    }
    CDialogNew dialog;
};

// Plays a whole entry with real focus changes and key events. The first answer acts inside the
// open dialog, and the second is used up while the first is still running, when leaving the place
// field opens the chooser. After DoModal returns, the members are checked against what was typed.
TEST_F(DialogNewTest, AUserEntersABirthInMadridAndOkHandsItOn)
{
    CDialogNew dialog;
    ScriptedModal script;
    script.Then([&](const ModalRequest& r) {
        EXPECT_EQ(r.id, int(CDialogNew::IDD));
        EXPECT_EQ(r.caption, "Nuevo");
        Show(dialog);
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled());
        EXPECT_EQ(dialog.GetZoneButton(true).GetWindowText(), "Zona horaria:");
        EXPECT_EQ(Text(dialog, CDialogNew::IDC_FOLDER), QDir::cleanPath(CIO().GetChartFolder()));
        auto* texts = dialog.GetDlgItemAs<QComboBox>(CDialogNew::IDC_TEXT_DATABASE);
        // Three of the four files are listed, with Grupo.MDB sorted before the kv50 names.
        EXPECT_EQ(texts->count(), 3);
        EXPECT_EQ(texts->itemText(0), "Grupo.MDB");
        EXPECT_EQ(dialog.GetSexBox().GetCurSel(), 1);
        EXPECT_EQ(dialog.GetSexBox().GetText(0), "Femenino:");
        // Female shows the red sign (the middle third of the picture), male the blue one.
        auto tint = [](const QImage& image) {
            // Counts clearly coloured pixels: mostly transparent ones are skipped, and a lead of
            // more than 60 between red and blue keeps greys and soft edges out. A tie gives a dash
            // and fails either comparison.
            int red = 0, blue = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    red += c.alpha() > 128 && c.red() > c.blue() + 60;
                    blue += c.alpha() > 128 && c.blue() > c.red() + 60;
                }
            return red > blue ? 'r' : blue > red ? 'b' : '-';
        };
        EXPECT_EQ(tint(dialog.GetSexBox().ItemImage(0)), 'r');
        EXPECT_EQ(tint(dialog.GetSexBox().ItemImage(1)), 'b');

        FocusTo(Line(dialog, CDialogNew::IDC_SURNAME));
        TypeText(Line(dialog, CDialogNew::IDC_SURNAME), QStringLiteral("Pérez"));
        FocusTo(Line(dialog, CDialogNew::IDC_FIRST_NAME));
        TypeText(Line(dialog, CDialogNew::IDC_FIRST_NAME), QStringLiteral("Ana"));
        // The place before the date: resolved for today first.
        FocusTo(Line(dialog, CDialogNew::IDC_BIRTH_PLACE));
        TypeText(Line(dialog, CDialogNew::IDC_BIRTH_PLACE), QStringLiteral("Madrid"));
        // Moving on to the date field makes the place field lose the focus, and that starts the
        // resolution and the chooser.
        FocusTo(dialog.GetDateEdit().GetWidget());
        EXPECT_TRUE(dialog.IsBirthPlaceResolved());
        EXPECT_EQ(Text(dialog, CDialogNew::IDC_BIRTH_LONGITUDE), QString::fromUtf8("003°42'"));
        EXPECT_EQ(Text(dialog, CDialogNew::IDC_BIRTH_LONGITUDE_WORD), "Oeste");
        EXPECT_EQ(Text(dialog, CDialogNew::IDC_BIRTH_LATITUDE), QString::fromUtf8("40°25'"));
        EXPECT_EQ(Text(dialog, CDialogNew::IDC_BIRTH_LATITUDE_WORD), "Norte");
        // The caret goes to the start so that the digits overwrite the date already shown. The
        // separators are not typed: 15071985 becomes 15/07/1985.
        dialog.GetDateEdit().SetSel(0, 0);
        Type(dialog.GetDateEdit().GetWidget(), QStringLiteral("15071985"));
        FocusTo(dialog.GetTimeEdit().GetWidget());
        dialog.GetTimeEdit().SetSel(0, 0);
        Type(dialog.GetTimeEdit().GetWidget(), QStringLiteral("1030"));
        // Takes the focus off the time field, so the typed time is complete before OK is checked.
        FocusTo(Line(dialog, CDialogNew::IDC_BIRTH_PLACE));
        EXPECT_EQ(dialog.GetDateEdit().GetWindowText(), "15/07/1985");
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->isEnabled());
        return ModalAnswer(IDOK);
    });
    script.Then(PickMadridSpain);
    ASSERT_EQ(dialog.DoModal(), IDOK);

    EXPECT_EQ(dialog.GetFullName(), "Pérez, Ana");
    EXPECT_EQ(dialog.GetFileName(), "Pérez Ana.kvd");
    // The number is derived from the full name as it is joined here, comma included, so a change
    // in how the name is put together changes the number as well.
    EXPECT_EQ(dialog.m_PersonId, CIO::StringCrc16(QStringLiteral("Pérez, Ana")));
    EXPECT_EQ(dialog.GetFolder(), QDir::cleanPath(CIO().GetChartFolder()));
    EXPECT_EQ(dialog.GetBirthDateTime(), COleDateTime(1985, 7, 15, 10, 30, 0));
    EXPECT_EQ(dialog.GetBirthPlace(), "Madrid");
    EXPECT_EQ(dialog.GetBirthCountry(), "España");
    EXPECT_EQ(dialog.m_BirthPlaceNumber, 49064);
    // The July birth is in summer time although the place was resolved in December.
    EXPECT_DOUBLE_EQ(dialog.GetBirthTimeZone(), 2.0);
    EXPECT_EQ(dialog.m_BirthZoneText, "GMT +02h00m");
    EXPECT_EQ(dialog.GetTimeZoneLabel(), dialog.m_BirthZoneName + " (GMT +02h00m)");
    EXPECT_FALSE(dialog.m_BirthZoneName.isEmpty());
    // West is negative: 3°42' is 10800 + 2520 = 13320 arc seconds.
    EXPECT_EQ(dialog.GetBirthLongitude(), -(3 * 3600 + 42 * 60));
    EXPECT_EQ(dialog.GetBirthLatitude(), 40 * 3600 + 25 * 60);
    // No residence: the birth place's values.
    EXPECT_EQ(dialog.GetResidencePlace(), "Madrid");
    EXPECT_EQ(dialog.m_ResidencePlaceNumber, 49064);
    EXPECT_EQ(dialog.GetResidenceCountry(), "España");
    EXPECT_EQ(dialog.GetResidenceLongitude(), dialog.GetBirthLongitude());
    EXPECT_EQ(dialog.GetResidenceLatitude(), dialog.GetBirthLatitude());
    EXPECT_DOUBLE_EQ(dialog.GetResidenceTimeZone(), 2.0);
    EXPECT_EQ(dialog.GetSex(), 1);
    EXPECT_EQ(dialog.GetTextDatabase(), "kv50esp_m.adb") << "the edition of the chosen sex";
    EXPECT_EQ(dialog.GetReservedFlag(), 0);
}

// Steps one to three change the sex and expect the matching edition; after the user's own choice
// in step four, a change of sex must leave the box alone. The steps share one dialog, so their
// order matters.
TEST_F(DialogNewTest, TheTextDatabaseFollowsTheSexUntilTheUserChoosesOne)
{
    OpenDialog d;
    auto* texts = d.dialog.GetDlgItemAs<QComboBox>(CDialogNew::IDC_TEXT_DATABASE);
    struct Step {
        int sex;
        const char* chosen;    // the user's own choice in the box, or none
        const char* expected;
    };
    const Step steps[] = {
        {1, nullptr, "kv50esp_m.adb"},
        {0, nullptr, "kv50esp_f.adb"},
        {1, nullptr, "kv50esp_m.adb"},
        {1, "Grupo.MDB", "Grupo.MDB"},
        {0, nullptr, "Grupo.MDB"},   // chosen once, kept
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        d.dialog.GetSexBox().SetCurSel(step.sex);
        if (step.chosen) {
            const int index = texts->findText(QString::fromLatin1(step.chosen));
            texts->setCurrentIndex(index);
            // Setting the index from code does not emit activated, the signal a combo box sends
            // for a choice made by the user. It is emitted by hand so that the dialog takes this
            // as the user's choice.
            emit texts->activated(index);
        }
        EXPECT_EQ(texts->currentText(), step.expected);
    }
}

// Offsets of the birth zone against those Python's zoneinfo gave for the same places and moments.
TEST_F(DialogNewTest, BirthZoneOffsetsAgreeWithZoneinfo)
{
    // Tab-separated rows. The test uses the place name in column 0, latitude and longitude texts
    // in 2 and 3, the moment in 4, and in 5 the offset in minutes or the mark LMT.
    QFile table(QStringLiteral(ORVANTA_FIXTURES "/atlas-offsets.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList wanted = {
        "Kathmandu\t1975-01-15",  // +5:30
        "Kathmandu\t2000-07-01",  // +5:45
        "Tehran\t1975-01-15",     // +3:30
        "Madrid\t1975-01-15",     // +1
        "Madrid\t2000-07-01",     // +2
        "Madrid\t1840-06-15",     // before the first change: local mean time, west
        "Kathmandu\t1880-06-15",  // local mean time, east
    };
    int checked = 0;
    while (!table.atEnd()) {
        const QStringList f = QString::fromUtf8(table.readLine()).trimmed().split(u'\t');
        // Place and date together form the key, with the time of day cut off. Rows with another
        // number of columns are passed over.
        if (f.size() != 6 || !wanted.contains(f[0] + u'\t' + f[4].left(10)))
            continue;
        SCOPED_TRACE((f[0] + u' ' + f[4]).toStdString());
        OpenDialog d;
        // The moment is set before the place is resolved, so the first lookup already uses it.
        d.Birth(COleDateTime::FromIso(f[4]));
        ModalHook::Scope chooser([&](const ModalRequest& r) { return PickRow(r, f[0], f[3], f[2]); });
        Line(d.dialog, CDialogNew::IDC_BIRTH_PLACE)->setText(f[0]);
        d.dialog.OnKillFocusBirthPlace();
        ASSERT_TRUE(d.dialog.IsBirthPlaceResolved());
        const double zone = d.dialog.GetBirthAtlasZone();
        const QString code = Text(d.dialog, CDialogNew::IDC_BIRTH_ZONE_CODE);
        if (f[5] == "LMT") {
            EXPECT_EQ(code, "LMT");
            // The longitude's own time, in whole minutes toward zero.
            const int lmtMinutes = int(ParseCoordinateText(f[3]) / 15 / 60);
            EXPECT_DOUBLE_EQ(zone, lmtMinutes / 60.0);
        } else {
            EXPECT_NE(code, "LMT");
            // The table has minutes and the dialog has hours: 345 / 60 = 5.75.
            EXPECT_DOUBLE_EQ(zone, f[5].toInt() / 60.0);
        }
        ++checked;
    }
    // Without this count, a row that is not in the table would simply go untested.
    EXPECT_EQ(checked, wanted.size());
}

// The place resolved while the date was another season's: OK looks the zone up again for the
// typed moment, and only then.
TEST_F(DialogNewTest, OkTakesTheZoneOfTheTypedMoment)
{
    struct Case
    {
        COleDateTime resolvedFor, typed;
        double zone;
        const char* gmt;
    };
    // The first case goes from winter to summer time and the second from summer to winter. In the
    // third the moment does not change, so the zone must stay as it was.
    const Case cases[] = {
        {COleDateTime(2026, 12, 12, 18, 0, 0), COleDateTime(1985, 7, 15, 10, 30, 0), 2.0, "GMT +02h00m"},
        {COleDateTime(1985, 7, 15, 10, 30, 0), COleDateTime(1985, 1, 15, 10, 30, 0), 1.0, "GMT +01h00m"},
        {COleDateTime(1985, 1, 15, 10, 30, 0), COleDateTime(1985, 1, 15, 10, 30, 0), 1.0, "GMT +01h00m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.Format().toStdString());
        OpenDialog d;
        d.Birth(c.resolvedFor);
        {
            ScriptedModal script;
            script.Then(PickMadridSpain);
            Line(d.dialog, CDialogNew::IDC_BIRTH_PLACE)->setText(QStringLiteral("Madrid"));
            d.dialog.OnKillFocusBirthPlace();
        }
        d.Birth(c.typed);
        // From here on, a modal request fails the test: the place was already chosen, so OK must
        // look the zone up by its number and not ask for the row again. The script above ends with
        // its block before this hook is installed.
        ModalHook::Scope none([](const ModalRequest& r) {
            ADD_FAILURE() << "no chooser at OK: " << r.caption.toStdString();
            return ModalAnswer(IDCANCEL);
        });
        d.dialog.OnOK();
        EXPECT_DOUBLE_EQ(d.dialog.GetBirthTimeZone(), c.zone);
        EXPECT_EQ(d.dialog.m_BirthZoneText, c.gmt);
        EXPECT_EQ(d.dialog.m_BirthPlaceNumber, 49064);
    }
}

// Once the birth place is resolved the zone shown follows the typed date and time, before OK; a
// place name typed and not yet left keeps its text.
TEST_F(DialogNewTest, TheZoneShownFollowsTheTypedMoment)
{
    OpenDialog d;
    d.Birth(COleDateTime(1985, 7, 15, 10, 30, 0));
    {
        ScriptedModal script;
        script.Then(PickMadridSpain);
        Line(d.dialog, CDialogNew::IDC_BIRTH_PLACE)->setText(QStringLiteral("Madrid"));
        d.dialog.OnKillFocusBirthPlace();
    }
    // Joins the zone code and the button text, so that one comparison catches either of them
    // lagging behind.
    const auto shown = [&] {
        return Text(d.dialog, CDialogNew::IDC_BIRTH_ZONE_CODE) + u' ' + d.dialog.GetZoneButton(true).GetWindowText();
    };
    EXPECT_EQ(shown(), "CEST GMT +02h00m");
    ModalHook::Scope none([](const ModalRequest& r) {
        ADD_FAILURE() << "nothing is asked: " << r.caption.toStdString();
        return ModalAnswer(IDCANCEL);
    });
    struct Case
    {
        COleDateTime typed;
        const char* zone;
        double hours;
    };
    const Case cases[] = {
        {COleDateTime(1985, 1, 15, 10, 30, 0), "CET GMT +01h00m", 1.0},
        {COleDateTime(1985, 3, 31, 1, 30, 0), "CET GMT +01h00m", 1.0},
        {COleDateTime(1985, 3, 31, 3, 30, 0), "CEST GMT +02h00m", 2.0},  // the time alone crosses the switch
    };
    for (const Case& c : cases) {
        // No focus change and no OK happen here; setting the date and time must be enough to
        // refresh the zone. The second and third cases share their date, so between them the time
        // alone decides.
        d.Birth(c.typed);
        EXPECT_EQ(shown(), c.zone) << c.typed.Format().toStdString();
        EXPECT_DOUBLE_EQ(d.dialog.GetBirthAtlasZone(), c.hours);
    }

    // The name is typed but the field has not been left, so the resolved place is still Madrid.
    // Refreshing the zone for a new moment must neither write Madrid back into the field nor open
    // a chooser, which the hook above would report.
    Line(d.dialog, CDialogNew::IDC_BIRTH_PLACE)->setText(QStringLiteral("Barcelona"));
    d.Birth(COleDateTime(1985, 1, 15, 10, 30, 0));
    EXPECT_EQ(Line(d.dialog, CDialogNew::IDC_BIRTH_PLACE)->text(), "Barcelona");
}

// Enter in a place field resolves the place as leaving the field does, and never closes the
// dialog, also once OK is enabled.
TEST_F(DialogNewTest, EnterInThePlaceFieldResolvesItAndKeepsTheDialog)
{
    OpenDialog d;
    d.Birth(COleDateTime(1985, 1, 15, 10, 30, 0));
    // The dialog must be active, or the check that the place field keeps the focus would mean
    // nothing.
    Show(d.dialog);
    QLineEdit* place = Line(d.dialog, CDialogNew::IDC_BIRTH_PLACE);
    FocusTo(place);
    TypeText(place, QStringLiteral("Madrid"));
    {
        ScriptedModal script;
        script.Then(PickMadridSpain);
        // Return on the main keys is tried first and Enter on the keypad below, as Qt reports them
        // as two different keys.
        QTest::keyClick(place, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_TRUE(d.dialog.IsBirthPlaceResolved());
    EXPECT_EQ(Text(d.dialog, CDialogNew::IDC_BIRTH_ZONE_CODE), "CET");
    EXPECT_TRUE(d.dialog.GetDlgItem(IDOK)->isEnabled());
    EXPECT_TRUE(d.dialog.GetWidget()->isVisible());
    EXPECT_TRUE(place->hasFocus());

    // OK is enabled by now, so Enter could reach it as the default button. The second round shows
    // that the key still goes to the place lookup.
    place->setText(QStringLiteral("Sevilla"));
    {
        ScriptedModal script;
        script.Then([](const ModalRequest& r) {
            return PickRow(r, QStringLiteral("Sevilla"), QStringLiteral("005W58"), QStringLiteral("37N23"));
        });
        QTest::keyClick(place, Qt::Key_Enter);
        QApplication::processEvents();
    }
    EXPECT_EQ(d.dialog.GetBirthPlaceNumber(), 51244);
    EXPECT_TRUE(d.dialog.GetWidget()->isVisible());
}

TEST_F(DialogNewTest, FileNamesOfFullNames)
{
    // The comma between surname and first name goes away when a blank follows it, as in Pérez,
    // Ana; without the blank it stays part of the name. A slash inside a name turns into a hyphen,
    // while dots, hyphens and separators at the start of a part are dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"Pérez, Ana", "Pérez Ana.kvd"},
        {"Ana", "Ana.kvd"},
        {"Pérez/Gómez, Ana", "Pérez-Gómez Ana.kvd"},
        {"Pérez,Ana", "Pérez,Ana.kvd"},
        // No hidden file, no option-like name, no folder parts, and a name for a name made of dots.
        {".Oculta", "Oculta.kvd"},
        {"..\\Otra", "Otra.kvd"},
        {"-Guion, Ana", "Guion Ana.kvd"},
        {"/, -Ana", "Ana.kvd"},
        {"Pérez-Gómez, Ana", "Pérez-Gómez Ana.kvd"},
        {"...", "Horóscopo.kvd"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(CDialogNew::FileNameOf(QString::fromUtf8(name)), QString::fromUtf8(file)) << name;
    // A long name is cut to what the file system takes, never inside a character; a long part of
    // it loses its end, and the other part stays beside it.
    for (const QString& part : {QStringLiteral("a"), QStringLiteral("ñ"), QStringLiteral("\U0001D11E")}) {
        for (const bool longSurname : {false, true}) {
            // The three sample characters take one, two and four bytes in UTF-8, so 300 of them
            // exceed the limit in each round. The long part is tried as surname and as first name.
            const QString full = longSurname ? part.repeated(300) + ", Ana" : "Larga, " + part.repeated(300);
            const QString file = CDialogNew::FileNameOf(full);
            SCOPED_TRACE(file.toStdString());
            EXPECT_LE(QFile::encodeName(file).size(), 255);
            // The lower bound shows that no more is cut than needed. With four-byte characters and
            // Ana as the other part, 255 - 8 leaves 247 bytes, room for 61 characters or 244
            // bytes, and the name ends up with 252.
            EXPECT_GE(QFile::encodeName(file).size(), 250);
            EXPECT_TRUE(file.startsWith(longSurname ? part.repeated(3) : "Larga " + part));
            EXPECT_TRUE(file.endsWith(longSurname ? part + " Ana.kvd" : part + ".kvd"));
        }
    }
    // Two long parts keep some of each.
    const QString both = CDialogNew::FileNameOf(QString(300, u'p') + ", " + QString(300, u'n'));
    // 255 bytes less 4 for the extension and 1 for the blank leave 250, shared equally as 125 and
    // 125.
    EXPECT_EQ(both, QString(125, u'p') + ' ' + QString(125, u'n') + ".kvd");

    // The first name alone.
    OpenDialog d;
    // A surname of blanks counts as none, so the full name has no comma, and the first name loses
    // its outer blanks.
    Line(d.dialog, CDialogNew::IDC_SURNAME)->setText(QStringLiteral("  "));
    Line(d.dialog, CDialogNew::IDC_FIRST_NAME)->setText(QStringLiteral(" Ana  "));
    ModalHook::Scope chooser(PickMadridSpain);
    Line(d.dialog, CDialogNew::IDC_BIRTH_PLACE)->setText(QStringLiteral("Madrid"));
    d.dialog.OnKillFocusBirthPlace();
    d.dialog.OnOK();
    EXPECT_EQ(d.dialog.GetFullName(), "Ana");
    EXPECT_EQ(d.dialog.GetFileName(), "Ana.kvd");
}

TEST_F(DialogNewTest, ResidenceFallsBackToTheBirthValues)
{
    OpenDialog d;
    d.Birth(COleDateTime(1985, 7, 15, 10, 30, 0));
    // Answers place choosers with the Spanish Madrid and other requests with OK. Kathmandu
    // therefore has to resolve without a chooser, since this hook would search its rows for Madrid
    // and fail.
    ModalHook::Scope chooser([](const ModalRequest& r) {
        return r.id == int(CPlaceList::IDD) && r.kind == ModalKind::Dialog
                   ? PickRow(r, QStringLiteral("Madrid"), QStringLiteral("003W42"), QStringLiteral("40N25"))
                   : ModalAnswer(IDOK);
    });
    Line(d.dialog, CDialogNew::IDC_BIRTH_PLACE)->setText(QStringLiteral("Madrid"));
    d.dialog.OnKillFocusBirthPlace();
    // Kathmandu as residence, resolved for today (+5:45); without its zone code the birth offset
    // is handed on, with it its own.
    Line(d.dialog, CDialogNew::IDC_RESIDENCE)->setText(QStringLiteral("Kathmandu"));
    d.dialog.OnKillFocusResidence();
    EXPECT_EQ(Text(d.dialog, CDialogNew::IDC_RESIDENCE_LONGITUDE_WORD), "Este");
    // 5.75 hours is 5:45.
    EXPECT_DOUBLE_EQ(d.dialog.GetResidenceAtlasZone(), 5.75);
    d.dialog.OnOK();
    EXPECT_DOUBLE_EQ(d.dialog.GetResidenceTimeZone(), 5.75);
    EXPECT_EQ(d.dialog.GetResidenceCountry(), "Nepal");
    EXPECT_EQ(d.dialog.m_ResidencePlaceNumber, 115264);
    // An empty zone code makes OK hand on the birth offset, 2.0 for July in Madrid. Without a
    // modal run, OnOK can be called again on the same dialog to show this.
    Line(d.dialog, CDialogNew::IDC_RESIDENCE_ZONE_CODE)->clear();
    d.dialog.OnOK();
    EXPECT_DOUBLE_EQ(d.dialog.GetResidenceTimeZone(), 2.0);

    // Leaving an emptied residence takes the birth place's text and resolves it.
    Line(d.dialog, CDialogNew::IDC_RESIDENCE)->clear();
    d.dialog.OnKillFocusResidence();
    EXPECT_EQ(Text(d.dialog, CDialogNew::IDC_RESIDENCE), "Madrid");
    EXPECT_EQ(d.dialog.GetResidencePlaceNumber(), 49064);
}

// All three answers belong to one modal run. The first is the user's work in the dialog; inside
// it, leaving the place field takes the second, and the first OK takes the third, the question
// about replacing the file. The IDOK returned at the end is a second OK.
TEST_F(DialogNewTest, NoToReplacingAnExistingChartReturnsToTheDialogWithEverythingKept)
{
    const QString folder = QDir::cleanPath(CIO().GetChartFolder());
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile existing(folder + QStringLiteral("/Pérez Ana.kvd"));
    // An empty file will do, because its being there is what raises the question.
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    CDialogNew dialog;
    ScriptedModal script;
    script.Then([&](const ModalRequest&) {
        Line(dialog, CDialogNew::IDC_SURNAME)->setText(QStringLiteral("Pérez"));
        Line(dialog, CDialogNew::IDC_FIRST_NAME)->setText(QStringLiteral("Ana"));
        dialog.GetDateEdit().SetDate(COleDateTime(1985, 7, 15, 0, 0, 0));
        dialog.GetTimeEdit().SetTime(COleDateTime(1985, 7, 15, 10, 30, 0));
        Line(dialog, CDialogNew::IDC_BIRTH_PLACE)->setText(QStringLiteral("Madrid"));
        dialog.OnKillFocusBirthPlace();
        dialog.OnOK();  // "No" to the question
        EXPECT_EQ(Line(dialog, CDialogNew::IDC_SURNAME)->text(), "Pérez");
        EXPECT_EQ(dialog.GetDateEdit().GetWindowText(), "15/07/1985");
        EXPECT_EQ(Line(dialog, CDialogNew::IDC_BIRTH_PLACE)->text(), "Madrid");
        EXPECT_FALSE(dialog.m_bReplaceAgreed);
        // Under the new first name the file would be Pérez Eva.kvd, which does not exist, so the
        // second OK goes through without a question.
        Line(dialog, CDialogNew::IDC_FIRST_NAME)->setText(QStringLiteral("Eva"));
        return ModalAnswer(IDOK);
    });
    script.Then(PickMadridSpain);
    script.Then([&](const ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::MessageBox);
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("El horóscopo ya existe\n"))) << r.text.toStdString();
        EXPECT_TRUE(r.text.endsWith(QStringLiteral("¿Desea reemplazarlo?")));
        return ModalAnswer(IDNO);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFullName(), "Pérez, Eva");
    EXPECT_FALSE(dialog.m_bReplaceAgreed);
}

TEST_F(DialogNewTest, DataIsCompleteWithANameADateAndATime)
{
    // Replaces the fixture's Spanish locale for this test, so that times may end in AM or PM. It
    // is set before the dialog is made.
    LocaleScope english("en_US");
    OpenDialog d;
    auto* time = d.dialog.GetTimeEdit().GetLineEdit();
    QWidget* place = d.dialog.GetDlgItem(CDialogNew::IDC_BIRTH_PLACE);
    // An empty time counts as complete, and so does one without its AM or PM mark. A time broken
    // off halfway, such as 10:3 or 10:30 P, does not. The enabled state of the place field shows
    // the outcome.
    const std::pair<const char*, bool> cases[] = {
        {"10:30 PM", true}, {"10:30 P", false}, {"10:30", true}, {"", true}, {"10:3", false}, {"10:30 PX", false},
    };
    for (const auto& [text, complete] : cases) {
        time->setText(QString::fromLatin1(text));
        EXPECT_EQ(place->isEnabled(), complete) << text;
    }
    // Puts a complete time back, so that the missing name is the one thing left to disable the
    // field.
    time->setText(QStringLiteral("10:30 PM"));
    Line(d.dialog, CDialogNew::IDC_SURNAME)->clear();
    EXPECT_FALSE(place->isEnabled());
    // Blanks are no name either.
    Line(d.dialog, CDialogNew::IDC_SURNAME)->setText(QStringLiteral("   "));
    Line(d.dialog, CDialogNew::IDC_FIRST_NAME)->setText(QStringLiteral(" "));
    EXPECT_FALSE(place->isEnabled());
    EXPECT_FALSE(d.dialog.GetDlgItem(IDOK)->isEnabled());
}

TEST_F(DialogNewTest, EditModeKeepsAHalfHourCorrectionThroughARefresh)
{
    CDialogNew dialog;
    // Edit mode is set up by filling the members before the dialog opens, among them the person
    // number and the path of the chart.
    dialog.m_PersonId = 4242;
    // The chart's folder exists: a folder that is gone would give way to the default one.
    ASSERT_TRUE(QDir().mkpath(home.Path() + QStringLiteral("/propios")));
    dialog.m_ChartPath = home.Path() + QStringLiteral("/propios/Pérez Ana.kvd");
    dialog.m_Name = QStringLiteral("Pérez, Ana");
    dialog.m_BirthDateTime = COleDateTime(1985, 7, 15, 10, 30, 0);
    dialog.m_BirthPlace = QStringLiteral("Madrid");
    dialog.m_BirthPlaceNumber = 49064;
    // Half an hour in seconds, kept apart from the atlas zone: 2.0 hours plus 1800 seconds is
    // shown as GMT +02h30m, while GetBirthTimeZone still gives 2.0.
    dialog.m_BirthExtraSeconds = 1800;
    dialog.m_Sex = 0;
    // Stored in capitals, yet it must select kv50esp_f.adb, so the name is compared without regard
    // to case.
    dialog.m_TextDatabase = QStringLiteral("KV50ESP_F.ADB");
    ScriptedModal script;
    script.Then(PickMadridSpain);  // while opening, the empty residence is resolved on the birth place's name
    script.Then([&](const ModalRequest& r) {
        EXPECT_EQ(r.caption, "Cambiar");
        EXPECT_EQ(Text(dialog, CDialogNew::IDC_FOLDER), home.Path() + QStringLiteral("/propios"));
        EXPECT_EQ(Text(dialog, CDialogNew::IDC_SURNAME), "Pérez");
        EXPECT_EQ(Text(dialog, CDialogNew::IDC_FIRST_NAME), "Ana");
        // With a correction in force the code stays empty, as the shown offset is no longer that
        // of a named zone.
        EXPECT_EQ(Text(dialog, CDialogNew::IDC_BIRTH_ZONE_CODE), "");
        EXPECT_EQ(dialog.GetZoneButton(true).GetWindowText(), "GMT +02h30m");
        EXPECT_EQ(dialog.GetSexBox().GetCurSel(), 0);
        EXPECT_EQ(dialog.GetDlgItemAs<QComboBox>(CDialogNew::IDC_TEXT_DATABASE)->currentText(), "kv50esp_f.adb");
        // The residence was empty: it took the birth place.
        EXPECT_EQ(Text(dialog, CDialogNew::IDC_RESIDENCE), "Madrid");
        // A later birth time refreshes the zone at OK, correction kept.
        dialog.GetTimeEdit().SetTime(COleDateTime(1985, 7, 15, 23, 15, 0));
        return ModalAnswer(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.GetBirthTimeZone(), 2.0);
    EXPECT_EQ(dialog.m_BirthExtraSeconds, 1800);
    EXPECT_EQ(dialog.m_BirthZoneName, "");
    EXPECT_EQ(dialog.m_BirthZoneText, "GMT +02h30m");
    EXPECT_EQ(dialog.GetBirthDateTime(), COleDateTime(1985, 7, 15, 23, 15, 0));
    EXPECT_EQ(dialog.GetSex(), 0);
}

// Covers three things in turn: OK in the zone dialog stores a correction, Cancel there leaves the
// stored one alone, and Cancel of the whole dialog leaves the given members untouched.
TEST_F(DialogNewTest, ZoneButtonSetsACorrectionAndCancelChangesNothing)
{
    OpenDialog d;
    d.Birth(COleDateTime(1985, 1, 15, 10, 30, 0));
    {
        ModalHook::Scope chooser(PickMadridSpain);
        Line(d.dialog, CDialogNew::IDC_BIRTH_PLACE)->setText(QStringLiteral("Madrid"));
        d.dialog.OnKillFocusBirthPlace();
    }
    ASSERT_EQ(d.dialog.GetZoneButton(true).GetWindowText(), "GMT +01h00m");
    {
        ScriptedModal script;
        script.Then([](const ModalRequest& r) {
            EXPECT_EQ(r.id, int(CTimeZoneCorrection::IDD));
            auto* dialog = dynamic_cast<CTimeZoneCorrection*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
            EXPECT_EQ(dialog->GetDlgItemAs<QLineEdit>(CTimeZoneCorrection::IDC_HOURS)->text(), "1");
            // The zone dialog opens with the atlas offset of 1 hour. Entering 30 minutes makes
            // 1:30, so the stored correction is the difference, 1800 seconds, and the atlas zone
            // itself stays 1.0.
            dialog->GetDlgItemAs<QLineEdit>(CTimeZoneCorrection::IDC_MINUTES)->setText(QStringLiteral("30"));
            return ModalAnswer(IDOK);
        });
        d.dialog.OnBirthZone();
    }
    EXPECT_EQ(d.dialog.GetBirthCorrection(), 1800);
    EXPECT_EQ(Text(d.dialog, CDialogNew::IDC_BIRTH_ZONE_CODE), "");
    EXPECT_EQ(d.dialog.GetZoneButton(true).GetWindowText(), "GMT +01h30m");
    EXPECT_DOUBLE_EQ(d.dialog.GetBirthAtlasZone(), 1.0);

    // Cancel of the zone dialog keeps the correction it found; OK hands on what the button shows.
    {
        ScriptedModal script;
        script.Then([](const ModalRequest& r) {
            auto* dialog = dynamic_cast<CTimeZoneCorrection*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
            EXPECT_EQ(dialog->GetDlgItemAs<QLineEdit>(CTimeZoneCorrection::IDC_MINUTES)->text(), "30");
            // Typed and then cancelled: had the 5 been taken over, the button would no longer show
            // GMT +01h30m.
            dialog->GetDlgItemAs<QLineEdit>(CTimeZoneCorrection::IDC_HOURS)->setText(QStringLiteral("5"));
            return ModalAnswer(IDCANCEL);
        });
        d.dialog.OnBirthZone();
    }
    EXPECT_EQ(d.dialog.GetBirthCorrection(), 1800);
    EXPECT_EQ(d.dialog.GetZoneButton(true).GetWindowText(), "GMT +01h30m");
    d.dialog.OnOK();
    EXPECT_EQ(d.dialog.m_BirthExtraSeconds, 1800);
    EXPECT_EQ(d.dialog.m_BirthZoneText, "GMT +01h30m");

    // Cancel of the whole dialog: the values given stay as they were.
    CDialogNew dialog;
    dialog.m_Name = QStringLiteral("sin tocar");
    dialog.m_BirthZone = 7.0;
    ScriptedModal script;
    script.Then(ModalAnswer(IDCANCEL));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetFullName(), "sin tocar");
    EXPECT_DOUBLE_EQ(dialog.GetBirthTimeZone(), 7.0);
    // No number was set before, and a cancelled run must not derive one from the name.
    EXPECT_EQ(dialog.m_PersonId, -1);
}

TEST_F(DialogNewTest, AMissingAtlasIsSaidWithItsPathAndGivesNoDialog)
{
    // A second home on top of the fixture's one, without an atlas in its shared folder.
    TempHome empty;
    InstallDialogNew();
    ScriptedModal script;
    script.Then(ModalAnswer(IDOK));
    EXPECT_EQ(CreateDialogNew(nullptr), nullptr);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.Asked()[0].text.startsWith("No se puede abrir el atlas de lugares"));
    // SharedFolder ends in a separator, as the paths built from it show; it is cut off so that the
    // check does not depend on how the message joins the path.
    EXPECT_TRUE(script.Asked()[0].text.contains(Folders::SharedFolder().chopped(1))) << qPrintable(script.Asked()[0].text);
    // The installed factory is global and would otherwise stay in place for later tests.
    InstallDialogNewFactory(nullptr);
}

TEST_F(DialogNewTest, AddPlaceLendsTheAtlasToThePlaceEditorForWriting)
{
    CDialogNew dialog;
    ScriptedModal script;
    script.Then([&](const ModalRequest&) {
        auto* add = dialog.GetDlgItemAs<QPushButton>(CDialogNew::IDC_ADD_PLACE);
        EXPECT_TRUE(add->isEnabled());
        // The click runs the place editor modally within this answer, so the second queued answer
        // is used before the first returns.
        add->click();
        return ModalAnswer(IDCANCEL);
    });
    script.Then([&](const ModalRequest& r) {
        EXPECT_EQ(r.id, int(CDialogAddNewPlace::IDD));
        EXPECT_EQ(r.caption, "Nuevo lugar");
        auto* editor = dynamic_cast<CDialogAddNewPlace*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
        if (!editor) {
            ADD_FAILURE() << "no place editor";
            return ModalAnswer(IDOK);
        }
        editor->GetTree().SelectItem(editor->FindCountryItem(724));
        editor->GetTypeAhead().SetWindowText("Madrid");
        editor->ShowSelectedPlace();
        // Same course as in the editor's own test: OnNew clears the country, which is chosen
        // again, and showing Madrid once more lends the new place its time table and coordinates
        // before the name is replaced.
        editor->OnNew();
        editor->GetTree().SelectItem(editor->FindCountryItem(724));
        editor->GetTypeAhead().SetWindowText("Madrid");
        editor->ShowSelectedPlace();
        editor->GetDlgItemAs<QLineEdit>(CDialogAddNewPlace::IDC_NAME)->setText("Orvantilla");
        editor->OnSave();
        return ModalAnswer(IDOK);
    });
    dialog.DoModal();
    // Written to the shared atlas, and the chooser's read-only atlas is back.
    CDaoDatabase atlas;
    // A separate connection reads the file itself, so the row must have been written and not
    // merely be known to the dialog. That the dialog ended with Cancel does not undo the added
    // place.
    atlas.Open(Folders::SharedFolder() + QStringLiteral("weltatlas.mdb"), false, true);
    EXPECT_EQ(FindPlacesByPrefix(atlas, "orvantilla", 3).size(), 1u);
    EXPECT_TRUE(dialog.GetAtlas().IsOpen());
    EXPECT_EQ(FindPlacesByPrefix(dialog.GetAtlas(), "orvantilla", 3).size(), 1u);
}

}  // namespace
