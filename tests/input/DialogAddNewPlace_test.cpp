// The atlas place editor: the radius box and its bounds, the search against a scan of the same
// box, and editing a copy of the generated atlas (add, change, delete, continents, a read-only
// atlas, and the chooser finding what was added).
#include "input/AtlasLookup.h"
#include "input/AtlasPath.h"
#include "input/DialogAddNewPlace.h"
#include "input/PlaceSearch.h"
#include "platform/core/Clock.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"
#include "platform/core/Folders.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/gui/FrameworkIds.h"
#include "support/ScriptedModal.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <set>

namespace {

// Checks the place editor and the radius search behind it. The first two tests compare box bounds
// with worked values, then compare the SQL built from such boxes with a scan that parses the
// coordinates itself. The fixture tests work on a copied atlas: a country is chosen in the tree, a
// name is typed to show a row, fields are changed, and a handler such as save, delete or search is
// called directly. Results are read from the controls or queried back from the atlas. The country
// comes first because the name field is disabled without one.
const QString kAtlas = QStringLiteral(ORVANTA_SOURCE_DIR "/data/weltatlas.mdb");
constexpr int kSpain = 724;
constexpr int kMorocco = 504;
constexpr int kEcuador = 218;
constexpr int kUnitedKingdom = 826;
// An OrtsNummer, unlike the country constants above, which are matched against LandNummer. The
// name alone does not identify the place, since other countries have a Madrid too.
constexpr qint32 kMadridSpain = 49064;

// Either part may carry the sign, because zero degrees cannot: Seconds(0, -14) is -840.
// Seconds(-3, -42) adds the absolute parts first and then negates, -(10800 + 2520) = -13320.
qint32 Seconds(int degrees, int minutes)
{
    return degrees < 0 || minutes < 0 ? -(std::abs(degrees) * 3600 + std::abs(minutes) * 60)
                                      : degrees * 3600 + minutes * 60;
}

TEST(PlaceRadius, SpansAndBoundsAsTheAtlasWritesThem)
{
    // This is the full width of the box, not the distance from centre to edge. Integer halving
    // turns 4233 into 2116.
    EXPECT_EQ(RadiusSpan(100, Seconds(40, 0)), 4233);
    const auto north = RadiusBoxes(Seconds(40, 0), Seconds(-3, -42), 4233);
    ASSERT_EQ(north.size(), 1u);
    // Half spans of 2,116 seconds (35'16''); the written bounds drop the seconds.
    EXPECT_EQ(north[0].latitudeNear, "39N24");
    // Near and far are counted from zero, not from the centre. 144000 - 2116 = 141884 seconds is
    // 39°24'44'', written 39N24; 144000 + 2116 = 146116 is 40°35'16'', written 40N35. West
    // longitudes do the same on their absolute value: -13320 + 2116 = -11204 gives the near bound
    // 003W06.
    EXPECT_EQ(north[0].latitudeFar, "40N35");
    EXPECT_EQ(north[0].longitudeNear, "003W06");
    EXPECT_EQ(north[0].longitudeFar, "004W17");

    // In the south the near bound is the northern edge of the box, 33S27, because it is closer to
    // the equator than 34S32.
    const auto south = RadiusBoxes(Seconds(-34, 0), Seconds(18, 0), RadiusSpan(100, Seconds(-34, 0)));
    ASSERT_EQ(south.size(), 1u);
    EXPECT_EQ(south[0].latitudeNear, "33S27");
    EXPECT_EQ(south[0].latitudeFar, "34S32");

    // Any count of digits: the span stops at a full circle, every longitude, both hemispheres
    // up to the poles.
    EXPECT_EQ(RadiusSpan(99999999.0, 0), PlaceEditor::kFullCircle);
    // 1e30 does not fit a 64-bit integer, and converting such a double is undefined in C++, so the
    // cap has to act before the span becomes a whole number.
    EXPECT_EQ(RadiusSpan(1e30, Seconds(89, 0)), PlaceEditor::kFullCircle);
    const auto all = RadiusBoxes(Seconds(10, 0), Seconds(10, 0), RadiusSpan(99999999.0, Seconds(10, 0)));
    // A bound carries one hemisphere letter and counts away from zero, so a box over the equator
    // is split in two, the southern part first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].latitudeNear, "00S00");
    EXPECT_EQ(all[0].latitudeFar, "90S00");
    EXPECT_EQ(all[1].latitudeFar, "90N00");
    // Empty longitude texts stand for no limit in longitude.
    EXPECT_TRUE(all[0].longitudeNear.isEmpty());

    // Crossing 180 degrees: one box each side of the date line.
    const auto dateLine = RadiusBoxes(Seconds(-17, 0), Seconds(179, 50), 3600);
    ASSERT_EQ(dateLine.size(), 2u);
    // 179°50' is 647400 seconds. Adding the half span of 1800 gives 649200, or 180°20', which
    // wraps to 179°40' west. The other edge, 645600, stays at 179°20' on the O side.
    EXPECT_EQ(dateLine[0].longitudeNear, "179W40");
    EXPECT_EQ(dateLine[0].longitudeFar, "180W00");
    EXPECT_EQ(dateLine[1].longitudeNear, "179O20");
    EXPECT_EQ(dateLine[1].longitudeFar, "180O00");
}

// Arc seconds truncated toward zero to whole minutes, as the written bounds are.
std::int64_t Minutes(std::int64_t seconds)
{
    // Integer division drops the remainder for both signs: -11204 / 60 is -186, so the result is
    // -11160. Flooring would give -11220 and move the western bounds by a minute.
    return seconds / 60 * 60;
}

// Runs the search condition, which compares coordinates as the atlas writes them, and an
// independent scan that parses the texts to seconds. Madrid's box stays in one quadrant, Quito's
// reaches over the equator and Greenwich's over the prime meridian, so split boxes are covered as
// well.
TEST(PlaceRadius, TheSearchFindsWhatAScanOfTheBoxFinds)
{
    CDaoDatabase db;
    // The generated atlas itself is opened here, not a copy, so this test must keep to SELECT
    // statements.
    db.Open(kAtlas, false, true);
    struct Case
    {
        const char* where;
        int country;
        qint32 latitude, longitude;
        int km;
    };
    const Case cases[] = {
        {"Madrid", kSpain, Seconds(40, 25), Seconds(-3, -42), 100},
        {"Quito", kEcuador, Seconds(0, -14), Seconds(-78, -31), 150},
        {"Greenwich", kUnitedKingdom, Seconds(51, 29), Seconds(0, -1), 80},
    };
    for (const Case& c : cases) {
        const std::int64_t span = RadiusSpan(c.km, c.latitude);
        QVariantList params;
        // The values for the condition's placeholders arrive in params, so the text and the list
        // have to go into the same query together.
        const QString condition = RadiusCondition(c.country, RadiusBoxes(c.latitude, c.longitude, span), &params);
        std::set<int> found;
        CDaoRecordset rs(&db);
        rs.OpenQuery("SELECT OrtsNummer FROM Orte WHERE " + condition, params);
        for (; !rs.IsEOF(); rs.MoveNext())
            found.insert(rs.GetFieldValue(0).toInt());

        // Halved as an integer, so that an odd span loses the same second as in the boxes: 4233
        // gives 2116.
        const std::int64_t half = span / 2;
        std::set<int> scanned;
        CDaoRecordset all(&db);
        all.OpenQuery("SELECT OrtsNummer, Breitengrad, Laengengrad FROM Orte WHERE LandNummer = ?", {c.country});
        for (; !all.IsEOF(); all.MoveNext()) {
            const std::int64_t lat = ParseCoordinateText(all.GetFieldValue(1).toString());
            const std::int64_t lon = ParseCoordinateText(all.GetFieldValue(2).toString());
            // Bounds are inclusive and cut to whole minutes before comparing, since a place lying
            // exactly on a written bound belongs to the result. No case comes near 180 degrees, so
            // the scan needs no wrapping.
            if (lat >= Minutes(c.latitude - half) && lat <= Minutes(c.latitude + half) &&
                lon >= Minutes(c.longitude - half) && lon <= Minutes(c.longitude + half))
                scanned.insert(all.GetFieldValue(0).toInt());
        }
        // Two empty sets would compare equal and prove nothing.
        EXPECT_FALSE(scanned.empty()) << c.where;
        EXPECT_EQ(found, scanned) << c.where;
    }
}

// A copy of the generated atlas in a fresh home, the editor open on it at a fixed moment.
class PlaceEditorTest : public ::testing::Test
{
protected:
    // The order matters: QFile::copy does not create folders, so the shared folder is made first,
    // and the copy must be there before OpenAtlas looks for it. A failed assertion here keeps the
    // test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Folders::SharedFolder()));
        ASSERT_TRUE(QFile::copy(kAtlas, Folders::SharedFolder() + QStringLiteral("weltatlas.mdb")));
        atlas = OpenAtlas(AtlasAccess::ReadWrite);
        // A static member outlives the dialog, so a value left by an earlier test would carry over
        // into this one.
        CDialogAddNewPlace::s_bNewPlace = 0;
        dialog.SetDatabase(atlas.get());
        dialog.GetPlaceList().SetDatabase(atlas.get());
        ASSERT_TRUE(dialog.Create(nullptr));
    }

    void ChooseCountry(int country)
    {
        // Zero means the country is not in the tree. A failed ASSERT leaves this helper but not
        // the calling test, which goes on with its next statement.
        const HTREEITEM item = dialog.FindCountryItem(country);
        ASSERT_NE(item, 0u);
        dialog.GetTree().SelectItem(item);
        ASSERT_EQ(dialog.GetCountry(), country);
    }
    // Types the name into the type-ahead edit and shows the row it lands on.
    void Show(const QString& name)
    {
        dialog.GetTypeAhead().SetWindowText(name);
        dialog.ShowSelectedPlace();
    }
    QString Text(UINT id) { return dialog.GetDlgItemAs<QLineEdit>(id)->text(); }
    void Type(UINT id, const QString& text) { dialog.GetDlgItemAs<QLineEdit>(id)->setText(text); }
    bool Enabled(UINT id) { return dialog.GetDlgItem(id)->isEnabled(); }
    int Count(const QString& name, int country)
    {
        CDaoRecordset rs(atlas.get());
        rs.OpenQuery("SELECT COUNT(*) FROM Orte WHERE OrtsName = ? AND LandNummer = ?", {name, country});
        // COUNT(*) yields one row even when nothing matches, so the field is read without an end
        // check.
        return rs.GetFieldValue(0).toInt();
    }

    // Members are destroyed in reverse order: the dialog goes before the atlas it holds a pointer
    // to, and the temporary home goes last. Keep the dialog declared after the atlas.
    TempHome home;
    ScopedClock clock{QDateTime(QDate(2026, 1, 15), QTime(12, 0))};
    std::unique_ptr<CDaoDatabase> atlas;
    CDialogAddNewPlace dialog;
};

TEST_F(PlaceEditorTest, ShowingAPlaceFillsItsFieldsAndItsPresentZone)
{
    EXPECT_EQ(dialog.GetDialog()->windowTitle(), "Nuevo lugar");
    EXPECT_FALSE(Enabled(CDialogAddNewPlace::IDC_NAME));
    ChooseCountry(kSpain);
    EXPECT_TRUE(Enabled(CDialogAddNewPlace::IDC_NAME));
    Show("Madrid");
    EXPECT_EQ(dialog.GetShownPlace(), kMadridSpain);
    EXPECT_EQ(Text(CDialogAddNewPlace::IDC_NAME), "Madrid");
    EXPECT_EQ(Text(CDialogAddNewPlace::IDC_LATITUDE), QString::fromUtf8("40°25'"));
    EXPECT_EQ(Text(CDialogAddNewPlace::IDC_LONGITUDE), QString::fromUtf8("003°42'"));
    // The edit shows the longitude without a sign; west is kept in m_nSign and mirrored by the
    // West button.
    EXPECT_EQ(dialog.GetLongitudeEdit().m_nSign, -1);
    EXPECT_TRUE(dialog.GetDlgItemAs<QAbstractButton>(CDialogAddNewPlace::IDC_WEST)->isChecked());
    EXPECT_FALSE(Text(CDialogAddNewPlace::IDC_ZONE).isEmpty());
    EXPECT_TRUE(Enabled(CDialogAddNewPlace::IDC_SAVE));
    EXPECT_TRUE(Enabled(CDialogAddNewPlace::IDC_DELETE));
}

TEST_F(PlaceEditorTest, NewThenSaveAddsUnderANewNumberAndTheChooserFindsIt)
{
    ChooseCountry(kSpain);
    Show("Madrid");
    // OnNew drops the country as well, so it has to be chosen again before a place can be shown or
    // named.
    dialog.OnNew();
    EXPECT_EQ(dialog.GetCountry(), -1);
    ChooseCountry(kSpain);
    // A neighbour lends its time table; the new place keeps the typed data.
    Show("Madrid");
    Type(CDialogAddNewPlace::IDC_NAME, QString::fromUtf8("Villaorvanta de Arriba"));
    dialog.OnSave();
    EXPECT_EQ(Count(QString::fromUtf8("Villaorvanta de Arriba"), kSpain), 1);
    EXPECT_EQ(Count("Madrid", kSpain), 1);
    EXPECT_EQ(Text(CDialogAddNewPlace::IDC_NAME), "");
    EXPECT_EQ(dialog.GetShownPlace(), -1);

    const auto matches = FindPlacesByPrefix(*atlas, "villaorvanta", 5);
    ASSERT_EQ(matches.size(), 1u);
    const PlaceNameSearch chooser = SearchPlaceName(*atlas, QString::fromUtf8("Villaorvanta de Arriba"));
    ASSERT_EQ(chooser.rows.size(), 1u);
    EXPECT_EQ(chooser.rows[0].number, matches[0].number);
    EXPECT_FALSE(chooser.widened);
    EXPECT_GT(matches[0].number, 171075);
    CDaoRecordset rs(atlas.get());
    rs.OpenQuery("SELECT TTNummer, Breitengrad, Laengengrad, Suchname FROM Orte WHERE OrtsNummer = ?",
                 {matches[0].number});
    EXPECT_EQ(rs.GetFieldValue(0).toInt(), 53);
    // No coordinates were typed in this test; they came from Madrid's row together with the time
    // table.
    EXPECT_EQ(rs.GetFieldValue(1).toString(), "40N25");
    EXPECT_EQ(rs.GetFieldValue(2).toString(), "003W42");
    EXPECT_EQ(rs.GetFieldValue(3).toString(), "villaorvanta de arriba");

    // Deleted and added again, it takes another number.
    Show(QString::fromUtf8("Villaorvanta"));
    ASSERT_EQ(dialog.GetShownPlace(), matches[0].number);
    {
        ScriptedModal script;
        script.Then(ModalAnswer(IDYES));
        // The handler asks its question while it runs, so the answer must be queued beforehand.
        dialog.OnDelete();
        EXPECT_EQ(script.Asked()[0].text, QString::fromUtf8("¿Está seguro?"));
    }
    EXPECT_TRUE(FindPlacesByPrefix(*atlas, "villaorvanta", 5).empty());
    Show("Madrid");
    dialog.OnNew();
    ChooseCountry(kSpain);
    Show("Madrid");
    Type(CDialogAddNewPlace::IDC_NAME, QString::fromUtf8("Villaorvanta de Arriba"));
    dialog.OnSave();
    const auto again = FindPlacesByPrefix(*atlas, "villaorvanta", 5);
    ASSERT_EQ(again.size(), 1u);
    // A rule of highest number plus one would give the same number out again if the deleted place
    // had been the highest. This expectation excludes such reuse.
    EXPECT_NE(again[0].number, matches[0].number);
}

TEST_F(PlaceEditorTest, SaveChangesTheShownPlaceAndNoKeepsIt)
{
    ChooseCountry(kSpain);
    Show("Ceuta");
    // Kept before the rename, because the row is later looked up by number: the same row must
    // change, with no second one added.
    const qint32 ceuta = dialog.GetShownPlace();
    {
        ScriptedModal script;
        script.Then(ModalAnswer(IDNO));
        dialog.OnDelete();
    }
    EXPECT_EQ(Count("Ceuta", kSpain), 1);
    Type(CDialogAddNewPlace::IDC_NAME, "Ceuta Vieja");
    dialog.OnSave();
    CDaoRecordset rs(atlas.get());
    rs.OpenQuery("SELECT OrtsName, Suchname FROM Orte WHERE OrtsNummer = ?", {ceuta});
    EXPECT_EQ(rs.GetFieldValue(0).toString(), "Ceuta Vieja");
    EXPECT_EQ(rs.GetFieldValue(1).toString(), "ceuta vieja");
}

TEST_F(PlaceEditorTest, MovingAPlaceToAnotherContinentClearsItsTimeTable)
{
    ChooseCountry(kSpain);
    Show("Ceuta");
    ASSERT_EQ(dialog.GetTimeTable(), 1);
    ChooseCountry(kMorocco);
    EXPECT_EQ(dialog.GetTimeTable(), -1);
    EXPECT_EQ(Text(CDialogAddNewPlace::IDC_ZONE), "");
    EXPECT_FALSE(Enabled(CDialogAddNewPlace::IDC_SAVE));
    // Within the same continent the table stays.
    ChooseCountry(kSpain);
    // The previous step cleared the table, so the place is shown afresh to start again from table
    // 1.
    Show("Ceuta");
    ChooseCountry(620);
    EXPECT_EQ(dialog.GetTimeTable(), 1);
}

TEST_F(PlaceEditorTest, ARadiusSearchFillsTheListOrSaysNothingWasFound)
{
    ChooseCountry(kSpain);
    dialog.GetLatitudeEdit().SetValue(Seconds(40, 25));
    dialog.GetLongitudeEdit().SetValue(Seconds(-3, -42));
    dialog.OnSearch();
    EXPECT_GT(dialog.GetPlaceList().GetRowCount(), 10);
    // The longitude and the country stay, and the latitude moves to 10 degrees north, where the
    // atlas is expected to have no Spanish place. The rows of the first search must disappear too.
    dialog.GetLatitudeEdit().SetValue(Seconds(10, 0));
    ScriptedModal script;
    script.Then(ModalAnswer(IDOK));
    dialog.OnSearch();
    EXPECT_EQ(dialog.GetPlaceList().GetRowCount(), 0);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.Asked()[0].text.startsWith(QString::fromUtf8("No se ha encontrado ningún lugar.")));
}

// Stands outside the fixture because that opens the atlas for writing. After the failed save, the
// typed name, the enabled button and the shown place must all remain, so the user loses no input.
TEST(PlaceEditorReadOnly, AFailedSaveIsReportedAndTheDialogStays)
{
    TempHome home;
    ASSERT_TRUE(QDir().mkpath(Folders::SharedFolder()));
    ASSERT_TRUE(QFile::copy(kAtlas, Folders::SharedFolder() + QStringLiteral("weltatlas.mdb")));
    auto atlas = OpenAtlas(AtlasAccess::ReadOnly);
    CDialogAddNewPlace dialog;
    dialog.SetDatabase(atlas.get());
    dialog.GetPlaceList().SetDatabase(atlas.get());
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.GetTree().SelectItem(dialog.FindCountryItem(kSpain));
    dialog.GetTypeAhead().SetWindowText("Madrid");
    dialog.ShowSelectedPlace();
    dialog.GetDlgItemAs<QLineEdit>(CDialogAddNewPlace::IDC_NAME)->setText("Madrid Nuevo");
    ScriptedModal script;
    script.Then(ModalAnswer(IDOK));
    dialog.OnSave();
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.Asked()[0].text.startsWith("No se puede usar el atlas de lugares")) << qPrintable(script.Asked()[0].text);
    EXPECT_EQ(dialog.GetDlgItemAs<QLineEdit>(CDialogAddNewPlace::IDC_NAME)->text(), "Madrid Nuevo");
    EXPECT_TRUE(dialog.GetDlgItem(CDialogAddNewPlace::IDC_SAVE)->isEnabled());
    EXPECT_EQ(dialog.GetShownPlace(), kMadridSpain);
}

}  // namespace
