/*
 * Checks the way from a place number and a date to a time zone text, and from that text to hours
 * and minutes. The parsing tests need no database, and the lookup rules run on a small one with
 * hand-made change tables, built anew for each test that uses it. Other tests take the generated
 * atlas or the copy in the shared folder, which outlives a test, so they put the file they need
 * there first. Failures are read through a modal hook, and the once-per-run notice is reset before
 * a message is expected.
 */
#include "input/AtlasLookup.h"
#include "input/AtlasPath.h"
#include "input/AtlasService.h"
#include "FixtureAtlas.h"
#include "input/PlaceSearch.h"
#include "platform/core/DaoRecordset.h"
#include "platform/core/Folders.h"
#include "platform/core/Folders.h"
#include "platform/core/DaoRecordset.h"
#include "platform/core/ModalHook.h"
#include "support/LockedDatabase.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

namespace {

// Noon is the default, so a case that gives only a day stays clear of changes made at midnight or
// in the early morning.
COleDateTime Ole(int y, int mo, int d, int h = 12, int mi = 0, int s = 0)
{
    return COleDateTime(y, mo, d, h, mi, s);
}

// The correction is in seconds and is rounded away from zero to whole minutes: -61 counts as -2
// minutes, so -05h 00m becomes -05h 02m. With a correction the code comes back empty. Hours and
// minutes share the sign: -03h 30m is -3 and -30, and -00h 30m keeps its sign in the minutes
// alone.
TEST(ZoneText, ParsesAndCorrects)
{
    struct Case
    {
        const char* text;
        int correction;
        const char* code;
        const char* gmt;
        int hours, minutes, correctedHours, correctedMinutes;
    };
    const Case cases[] = {
        {"MEZ(GMT +01h 00m)", 0, "MEZ", "GMT +01h00m", 1, 0, 1, 0},
        {"MEZ(GMT +01h 00m)", 1800, "", "GMT +01h30m", 1, 0, 1, 30},
        {"X(GMT -00h 30m)", -1800, "", "GMT -01h00m", 0, -30, -1, 0},
        {"NST(GMT -03h 30m)", 0, "NST", "GMT -03h30m", -3, -30, -3, -30},
        {"LMT (GMT - 00h 14m)", 0, "LMT", "GMT -00h14m", 0, -14, 0, -14},
        {"EST(GMT -05h 00m)", 3599, "", "GMT -04h00m", -5, 0, -4, 0},   // 59 min 59 s round up
        {"EST(GMT -05h 00m)", -61, "", "GMT -05h02m", -5, 0, -5, -2},   // and down, away from zero
        {"IST(GMT +05h 30m)", 7200, "", "GMT +07h30m", 5, 30, 7, 30},
    };
    for (const Case& c : cases) {
        // These starting values occur in no row, so an output that was not written shows up.
        QString code = "?", gmt;
        qint32 h = 99, m = 99, ch = 99, cm = 99;
        ParseTimeZoneText(c.text, &code, &gmt, &h, &m, &ch, &cm, c.correction);
        EXPECT_EQ(code, c.code) << c.text << ' ' << c.correction;
        EXPECT_EQ(gmt, c.gmt) << c.text << ' ' << c.correction;
        EXPECT_EQ(h, c.hours) << c.text;
        EXPECT_EQ(m, c.minutes) << c.text;
        EXPECT_EQ(ch, c.correctedHours) << c.text << ' ' << c.correction;
        EXPECT_EQ(cm, c.correctedMinutes) << c.text << ' ' << c.correction;
    }
}

// Without a bracket nothing is written. With one, the code and the bracket's content are, but the
// hours stay at 7 when the content is not in the GMT form. Null stands for an output that the
// caller does not want.
TEST(ZoneText, IncompleteTextsWriteOnlyWhatTheyReach)
{
    QString code = "keep", gmt = "keep";
    qint32 h = 7;
    ParseTimeZoneText("MEZ GMT +01h", &code, &gmt, &h, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(code, "keep");
    EXPECT_EQ(gmt, "keep");
    ParseTimeZoneText("MEZ(UTC+1)", &code, &gmt, &h, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(code, "MEZ");
    EXPECT_EQ(gmt, "UTC+1");
    EXPECT_EQ(h, 7);
    ParseTimeZoneText("", &code, &gmt, &h, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(code, "MEZ");
}

// Coordinates are arc seconds, negative to the west and south: 40N25 is (40 x 60 + 25) x 60 =
// 145500. The letter O means east in stored text but west in shown text, so the two forms must not
// be mixed.
TEST(Coordinates, TextsAndLocalMeanTime)
{
    EXPECT_EQ(ParseCoordinateText("40N25"), 145500);
    EXPECT_EQ(ParseCoordinateText("003W42"), -13320);
    EXPECT_EQ(ParseCoordinateText("33S52"), -(33 * 60 + 52) * 60);
    EXPECT_EQ(ParseCoordinateText("151O12"), (151 * 60 + 12) * 60);
    // Shown to a Spanish reader: east "E", west "O" (Oeste); latitudes as stored.
    EXPECT_EQ(ShownCoordinateText("125O58"), "125E58");
    EXPECT_EQ(ShownCoordinateText("003W42"), "003O42");
    EXPECT_EQ(ShownCoordinateText("40N25"), "40N25");
    QString text;
    // One second of time is 15 arc seconds: -13320 / 15 = -888 seconds is 14 minutes 48 seconds,
    // and the part below a minute is dropped.
    EXPECT_EQ(FormatLocalMeanTime(text, COleDateTime(), -13320), 1);
    EXPECT_EQ(text, "LMT (GMT - 00h 14m)");
    FormatLocalMeanTime(text, COleDateTime(), (151 * 60 + 12) * 60);
    EXPECT_EQ(text, "LMT (GMT + 10h 04m)");
    EXPECT_EQ(ChangeDateTableName(2), "WechselDatum_AMERIKA");
    EXPECT_EQ(ChangeDateTableName(6), "");
}

// A small atlas with hand-made time tables that show each rule of the lookup.
class SmallAtlas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.Create(dir.filePath("wsmall.mdb"));
        db.Execute("CREATE TABLE Kontinent_ESP (KontinentNummer INTEGER PRIMARY KEY, KontinentName TEXT)");
        db.Execute("CREATE TABLE Laender_ESP (LandNummer INTEGER PRIMARY KEY, LandName TEXT, KontNummer INTEGER)");
        db.Execute("CREATE TABLE Orte (OrtsNummer INTEGER PRIMARY KEY, OrtsName TEXT, LandNummer INTEGER, "
                   "TTNummer INTEGER, Breitengrad TEXT, Laengengrad TEXT, Suchname TEXT)");
        // ZUnterschied holds the size of the offset as a time of day on 1899-12-30, the zero day
        // of OLE dates, and PLUSMIN its sign: 08:00:00 with a minus is GMT -08h.
        db.Execute("CREATE TABLE Zeitzonen (ZZonenNummer INTEGER PRIMARY KEY, ZZonenCode TEXT, ZZonenText TEXT, "
                   "PLUSMIN TEXT, ZUnterschied TEXT)");
        // A row names the zone in force from WDatum on, or through TTVerweis another table of the
        // same continent; 0 there means no reference.
        for (const char* t : {"AFRIKA", "AMERIKA", "ASIEN", "EUROPA", "OZEANIEN"})
            db.Execute(QString("CREATE TABLE WechselDatum_%1 (TTNummer INTEGER, WDatum TEXT, ZZonenNummer INTEGER, "
                               "TTVerweis INTEGER)")
                           .arg(t));
        db.Execute("INSERT INTO Kontinent_ESP VALUES (2, 'América'), (4, 'Europa'), (7, 'Antártida')");
        db.Execute("INSERT INTO Laender_ESP VALUES (724, 'España', 4), (840, 'Estados Unidos', 2), (999, 'Nada', 7)");
        db.Execute("INSERT INTO Zeitzonen VALUES (1, 'MEZ', '', '+', '1899-12-30 01:00:00'), "
                   "(2, 'MESZ', '', '+', '1899-12-30 02:00:00'), (3, 'PST', '', '-', '1899-12-30 08:00:00'), "
                   "(4, 'DT', '', '-', '1899-12-30 07:00:00'), (5, 'PDT', '', '-', '1899-12-30 07:00:00'), "
                   "(6, 'ST', '', '-', '1899-12-30 08:00:00'), (7, 'MST', '', '-', '1899-12-30 07:00:00'), "
                   "(8, 'WEZ', '', '+', '1899-12-30 00:00:00')");
        // Europe 1: standard from 1940, summer time until the last change in October 2000.
        Rows("EUROPA", 1, {{"1940-01-01 00:00:00", 1}, {"2000-03-26 03:00:00", 2}, {"2000-10-29 03:00:00", 1}});
        // Europe 2 refers to 1 from 1950; Europe 3 and 4 refer to each other.
        Rows("EUROPA", 2, {{"1900-01-01 00:00:00", 8}, {"1950-01-01 00:00:00", 8, 1}});
        Rows("EUROPA", 3, {{"1900-01-01 00:00:00", 1, 4}});
        Rows("EUROPA", 4, {{"1900-01-01 00:00:00", 1, 3}});
        // Europe 5: summer time from 28 February 2005 (no 29th) to 1 March.
        Rows("EUROPA", 5, {{"1990-01-01 00:00:00", 1}, {"2005-02-28 00:00:00", 2}, {"2005-03-01 00:00:00", 1}});
        // America: own rows PST (or MST) refer to rule table 9, which says DT in summer or a full code.
        Rows("AMERIKA", 1, {{"1900-01-01 00:00:00", 3, 9}});
        Rows("AMERIKA", 2, {{"1900-01-01 00:00:00", 7, 9}});
        // ST and DT are completed with the first letter of the place's own zone: P and DT give
        // PDT, which has a row in Zeitzonen, while M and DT give MDT, which has none. The row of
        // 1995 names MST in full.
        Rows("AMERIKA", 9, {{"1960-01-01 00:00:00", 6}, {"1990-04-01 03:00:00", 4}, {"1990-10-28 02:00:00", 6},
                            {"1995-01-01 00:00:00", 7}});
        struct Place
        {
            int number;
            const char* name;
            int country, timeTable;
        };
        // The places share one pair of coordinates, so wherever no zone is found the text is the
        // same mean time, 14 minutes behind GMT.
        for (const Place& p : {Place{1, "Madrid", 724, 1}, Place{2, "L'Aquila", 724, 2}, Place{3, "Circulo", 724, 3},
                               Place{4, "Bisiesto", 724, 5}, Place{5, "Los Angeles", 840, 1},
                               Place{6, "Denver", 840, 2}, Place{7, "Sin continente", 999, 1}})
            db.Execute("INSERT INTO Orte VALUES (?, ?, ?, ?, '40N25', '003W42', '')",
                       {p.number, p.name, p.country, p.timeTable});
    }

    struct Row
    {
        const char* date;
        int zone;
        int reference = 0;
    };
    // A table name cannot be a bound parameter, so it goes into the statement's text while the
    // values are bound.
    void Rows(const QString& continent, int timeTable, std::initializer_list<Row> rows)
    {
        for (const Row& r : rows)
            db.Execute(QString("INSERT INTO WechselDatum_%1 VALUES (?, ?, ?, ?)").arg(continent),
                       {timeTable, r.date, r.zone, r.reference});
    }

    // The starting text tells a lookup that writes nothing from one that finds no zone and writes
    // the mean time.
    QString Zone(int place, const COleDateTime& date)
    {
        QString zone = "untouched";
        LookupPlace(&db, place, date, &zone, nullptr, nullptr, nullptr, nullptr, nullptr);
        return zone;
    }

    QTemporaryDir dir;
    // Declared after dir, so it is destroyed before the folder with its file is removed.
    CDaoDatabase db;
};

// A date after a table's last change is looked up in the year of that change: July 2030 becomes
// July 2000 and gives MESZ. Where that year lacks the day, 29 February 2008 becomes 28 February
// 2005, already summer time in table 5. A change counts from its exact second. A cycle, a missing
// zone row or an invalid date leads to the mean time of the longitude.
TEST_F(SmallAtlas, ZoneAtDates)
{
    struct Case
    {
        const char* what;
        int place;
        COleDateTime date;
        const char* zone;
    };
    // The date first picks a row in the place's own table, then one in the table it refers to:
    // July 2000 at place 2 reaches the row of 1950, goes on to table 1 and finds the row of March
    // 2000.
    const Case cases[] = {
        {"before the first change: the place's mean time", 1, Ole(1930, 5, 1), "LMT (GMT - 00h 14m)"},
        {"the day of a change, before it", 1, Ole(2000, 3, 26, 2, 59, 59), "MEZ(GMT +01h 00m)"},
        {"the day of a change, at it", 1, Ole(2000, 3, 26, 3, 0, 0), "MESZ(GMT +02h 00m)"},
        {"July after the last change takes July of its year", 1, Ole(2030, 7, 1), "MESZ(GMT +02h 00m)"},
        {"December after the last change", 1, Ole(2030, 12, 1), "MEZ(GMT +01h 00m)"},
        {"own row before the reference", 2, Ole(1945, 1, 1), "WEZ(GMT +00h 00m)"},
        {"a reference takes the referred table's row", 2, Ole(2000, 7, 1), "MESZ(GMT +02h 00m)"},
        {"a reference cycle has no zone", 3, Ole(2000, 7, 1), "LMT (GMT - 00h 14m)"},
        {"29 February in a later year without it", 4, Ole(2008, 2, 29), "MESZ(GMT +02h 00m)"},
        {"1 March after the table", 4, Ole(2008, 3, 1), "MEZ(GMT +01h 00m)"},
        {"America: PST with DT composes PDT", 5, Ole(1990, 7, 1), "PDT(GMT -07h 00m)"},
        {"America: PST with ST composes PST", 5, Ole(1990, 12, 1), "PST(GMT -08h 00m)"},
        {"America: MST with DT, no MDT row: no zone", 6, Ole(1990, 7, 1), "LMT (GMT - 00h 14m)"},
        {"America: a full code is used unchanged", 6, Ole(1999, 7, 1), "MST(GMT -07h 00m)"},
        {"a continent without change table", 7, Ole(2000, 7, 1), "LMT (GMT - 00h 14m)"},
        {"an unknown place writes nothing", 99, Ole(2000, 7, 1), "untouched"},
        {"a date that is not valid has no zone", 1, COleDateTime(2000, 2, 30, 0, 0, 0), "LMT (GMT - 00h 14m)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zone(c.place, c.date), c.zone) << c.what;
}

TEST_F(SmallAtlas, PlaceFieldsAndService)
{
    QString name, country, continent, zone;
    qint32 lon = 1, lat = 1;
    CAtlasService atlas(&db);
    atlas.LookupPlace(2, Ole(2000, 7, 1), &zone, &name, &lon, &lat, &country, &continent);
    EXPECT_EQ(name, "L'Aquila");
    EXPECT_EQ(lon, -13320);
    EXPECT_EQ(lat, 145500);
    EXPECT_EQ(country, "España");
    EXPECT_EQ(continent, "Europa");
    qint32 hours = 0, minutes = 0;
    QString code;
    atlas.ParseTimeZoneText(zone, &code, nullptr, &hours, &minutes, nullptr, nullptr, 0);
    EXPECT_EQ(code, "MESZ");

    EXPECT_EQ(AtlasPathIn(dir.path()), dir.filePath("wsmall.mdb"));
    // The new file takes over from wsmall.mdb although it is empty, so the choice does not rest on
    // the content.
    QFile later(dir.filePath("wz.mdb"));
    ASSERT_TRUE(later.open(QIODevice::WriteOnly));
    later.close();
    EXPECT_EQ(AtlasPathIn(dir.path() + "/"), dir.filePath("wz.mdb"));
    QTemporaryDir empty;
    EXPECT_EQ(AtlasPathIn(empty.path()), empty.path() + "/");
}

// Callers without a database reach the atlas that the first start copies into the shared folder.
TEST(SharedAtlas, OpenedForEachCallWithoutDatabase)
{
    // With the file gone, EnsureSharedFolder has to supply it; a copy left by an earlier test
    // would hide a failure to do so.
    QFile::remove(Folders::SharedFolder() + Folders::kAtlasFileName);
    ASSERT_TRUE(Folders::EnsureSharedFolder());
    CAtlasService atlas;
    QString zone;
    qint32 madrid = 0;
    {
        CDaoDatabase db;
        db.Open(GetAtlasPath());
        // A prefix can match several places, and places in different countries can share a name,
        // so name and country must both fit.
        for (const PlaceMatch& m : FindPlacesByPrefix(db, "madrid", 20))
            if (m.name == "Madrid" && m.country == QString::fromUtf8("España"))
                madrid = m.number;
    }
    ASSERT_NE(madrid, 0);
    QString name, country, continent;
    atlas.LookupPlace(madrid, COleDateTime(2000, 7, 1, 12, 0, 0), &zone, &name, nullptr, nullptr, &country, &continent);
    EXPECT_EQ(zone, "CEST(GMT +02h 00m)");
    EXPECT_EQ(continent, "Europa");
}

// The plan SQLite takes for a place list of one country.
QString CountryPlan(CDaoDatabase& db)
{
    CDaoRecordset plan(&db);
    plan.OpenQuery("EXPLAIN QUERY PLAN SELECT OrtsName, OrtsNummer, Suchname FROM Orte WHERE Orte.LandNummer = ?", {724});
    QString text;
    // Column 3 of SQLite's EXPLAIN QUERY PLAN is the description of a step; joining the steps lets
    // the caller search them all for an index name.
    for (; !plan.IsEOF(); plan.MoveNext())
        text += plan.GetFieldValue(3).toString();
    return text;
}

// The generated atlas answers a country's place list from an index; an atlas made before that
// gets the index when it is opened for writing, and read-only it answers the same by a scan.
TEST(SharedAtlas, PlaceListsOfACountryUseTheCountryIndex)
{
    CDaoDatabase generated;
    generated.Open(QStringLiteral(ORVANTA_SOURCE_DIR "/data/weltatlas.mdb"), false, true);
    EXPECT_TRUE(CountryPlan(generated).contains("Orte_LandNummer")) << qPrintable(CountryPlan(generated));

    TempHome home;
    ASSERT_TRUE(QDir().mkpath(Folders::SharedFolder()));
    CreateFixtureAtlas(Folders::SharedFolder());
    auto countSpain = [](CDaoDatabase& db) {
        CDaoRecordset rs(&db);
        rs.OpenQuery("SELECT COUNT(*) FROM Orte WHERE LandNummer = ?", {724});
        return rs.GetFieldValue(0).toInt();
    };
    {
        // Reading must come before writing: the open for writing adds the index to the file, and
        // the scan could then no longer be seen.
        const auto readOnly = OpenAtlas(AtlasAccess::ReadOnly);
        EXPECT_FALSE(CountryPlan(*readOnly).contains("Orte_LandNummer"));
        EXPECT_EQ(countSpain(*readOnly), 5);
    }
    {
        const auto writable = OpenAtlas(AtlasAccess::ReadWrite);
        EXPECT_TRUE(CountryPlan(*writable).contains("Orte_LandNummer"));
        EXPECT_EQ(countSpain(*writable), 5);
    }
    // Once there, opening for writing again leaves it as it is.
    const auto again = OpenAtlas(AtlasAccess::ReadWrite);
    EXPECT_TRUE(CountryPlan(*again).contains("Orte_LandNummer"));
}

// However the shared atlas is unusable, a lookup through the service throws nothing, writes
// nothing, and says once per run which file failed and why, in Spanish.
TEST(SharedAtlas, AnUnusableAtlasFailsTheLookupWithOneMessage)
{
    const QString atlas = Folders::SharedFolder() + Folders::kAtlasFileName;
    QFile program(QStringLiteral(ORVANTA_SOURCE_DIR "/data/weltatlas.mdb"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    // Half a database still begins with a proper header, so unlike the random bytes it is
    // recognised as one and reported as damaged.
    const QByteArray half = program.read(program.size() / 2);
    // One form leaves a folder at the atlas path, which QFile::remove does not delete, so a file
    // and a folder are both cleared.
    const auto reset = [&] {
        QFile::remove(atlas);
        QDir(atlas).removeRecursively();
        QDir().mkpath(Folders::SharedFolder());
    };
    const auto write = [&](const QByteArray& bytes) {
        QFile f(atlas);
        // An ASSERT inside a lambda ends the lambda alone, not the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // To SQLite an empty file is a valid database without tables, so the reason expected for it is
    // the missing tables and not the format.
    const struct {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } forms[] = {
        {"random bytes", [&] { write(QByteArray(4096, '\x33')); }, "no es una base de datos"},
        {"empty file", [&] { write(QByteArray()); }, "no contiene las tablas"},
        {"half of the atlas", [&] { write(half); }, "dañado o incompleto"},
        {"a folder", [&] { QDir().mkpath(atlas); }, "no existe o no es un archivo"},
        {"missing", [] {}, "no existe o no es un archivo"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        reset();
        f.make();
        // The notice is remembered across service objects, so without the reset only the first
        // form would bring a message.
        CAtlasService::ResetFailureNotice();
        QStringList messages;
        ModalHook::Scope modal([&](const ModalRequest& r) {
            messages << r.text;
            return ModalAnswer(IDOK);
        });
        CAtlasService service;
        QString zone = "sin tocar", name = "sin tocar";
        qint32 longitude = 7, latitude = 8;
        // The second call must fail as quietly as the message count below demands, and neither
        // call may touch the outputs.
        for (int call = 0; call < 2; ++call)
            EXPECT_NO_THROW(service.LookupPlace(1, COleDateTime(2000, 7, 1, 12, 0, 0), &zone, &name, &longitude,
                                                &latitude, nullptr, nullptr));
        EXPECT_EQ(zone, "sin tocar");
        EXPECT_EQ(name, "sin tocar");
        EXPECT_EQ(longitude, 7);
        EXPECT_EQ(latitude, 8);
        ASSERT_EQ(messages.size(), 1) << "one message per run";
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Orvanta Shared"))) << qPrintable(messages[0]);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(f.reason))) << qPrintable(messages[0]);
    }

    // Another program holds the atlas: the lookup gives up after a short wait.
    reset();
    // The read of the first half left the position in the middle, and readAll starts from the
    // current position.
    ASSERT_TRUE(program.seek(0));
    write(program.readAll());
    // The lock lasts until the test ends, so waiting cannot make the lookup succeed; it has to
    // give up by itself.
    LockedDatabase other(atlas);
    ASSERT_TRUE(other.Locked());
    CAtlasService::ResetFailureNotice();
    QStringList messages;
    ModalHook::Scope modal([&](const ModalRequest& r) {
        messages << r.text;
        return ModalAnswer(IDOK);
    });
    QString zone;
    QElapsedTimer timer;
    timer.start();
    EXPECT_NO_THROW(CAtlasService().LookupPlace(1, COleDateTime(2000, 7, 1, 12, 0, 0), &zone, nullptr, nullptr,
                                                nullptr, nullptr, nullptr));
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(zone.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("bloqueado por otro programa"))) << qPrintable(messages[0]);
}

// A place whose atlas coordinates lie off the Earth is a damaged entry: nothing of it is used.
TEST_F(SmallAtlas, APlaceOffTheEarthIsRefused)
{
    // Latitude 99 lies beyond the pole at 90. Country, time table and longitude are valid, so the
    // zone stays untouched only because the whole entry is refused.
    db.Execute("INSERT INTO Orte VALUES (50, 'Nowhere', 724, 1, '99N00', '003W42', 'nowhere')");
    CAtlasService::ResetFailureNotice();
    QStringList messages;
    ModalHook::Scope modal([&](const ModalRequest& r) {
        messages << r.text;
        return ModalAnswer(IDOK);
    });
    QString zone = "sin tocar";
    qint32 latitude = 8;
    CAtlasService(&db).LookupPlace(50, Ole(2000, 7, 1), &zone, nullptr, nullptr, &latitude, nullptr, nullptr);
    EXPECT_EQ(zone, "sin tocar");
    EXPECT_EQ(latitude, 8);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("fuera de rango"))) << qPrintable(messages[0]);
}

// The generated atlas against offsets that Python's zoneinfo gave for the same tzdata.
TEST(GeneratedAtlas, OffsetsAgreeWithZoneinfo)
{
    CDaoDatabase db;
    db.Open(QStringLiteral(ORVANTA_SOURCE_DIR "/data/weltatlas.mdb"), false, true);
    QFile table(QStringLiteral(ORVANTA_FIXTURES "/atlas-offsets.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0, afterTables2037 = 0, dateLineMeanTimes = 0;
    QSet<QString> places;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The columns are name, country code, latitude, longitude, ISO time, and the expected
        // offset in minutes or the word LMT.
        const QStringList f = line.split('\t');
        ASSERT_EQ(f.size(), 6) << qPrintable(line);
        CDaoRecordset rs(&db);
        rs.OpenQuery("SELECT Orte.OrtsNummer FROM Orte INNER JOIN Laender_ESP ON Orte.LandNummer = Laender_ESP.LandNummer "
                     "WHERE OrtsName = ? AND LandCode = ? AND Breitengrad = ? AND Laengengrad = ?",
                     {f[0], f[1], f[2], f[3]});
        ASSERT_FALSE(rs.IsEOF()) << qPrintable(line);
        const COleDateTime ole = COleDateTime::FromIso(f[4]);
        ASSERT_EQ(ole.GetStatus(), COleDateTime::valid) << qPrintable(line);
        QString zone, code, gmt;
        LookupPlace(&db, rs.GetFieldValue(0).toInt(), ole, &zone, nullptr, nullptr, nullptr, nullptr, nullptr);
        qint32 hours = 0, minutes = 0;
        ParseTimeZoneText(zone, &code, &gmt, &hours, &minutes, nullptr, nullptr, 0);
        // For mean time only the code is compared. Otherwise hours and minutes add up because they
        // share the sign: -3 and -30 give -210.
        if (f[5] == "LMT")
            EXPECT_EQ(code, "LMT") << qPrintable(line) << " got " << qPrintable(zone);
        else
            EXPECT_EQ(hours * 60 + minutes, f[5].toInt()) << qPrintable(line) << " got " << qPrintable(zone);
        places.insert(f[0] + f[1]);
        ++checked;
        afterTables2037 += ole.GetYear() > 2037;
        // Before 1946 an offset a day away from the longitude's time is a zone city's mean time
        // across the date line (Apia, Manila, Anchorage, Tonga).
        const qint32 longitudeSeconds = ParseCoordinateText(f[3]) / 15;
        // Adds 1 when the condition holds. For 121O00 the longitude's time is 29040 seconds; an
        // offset of -956 minutes is -57360 seconds, a whole day of 86400 away and so beyond the 12
        // hours.
        dateLineMeanTimes +=
            ole.GetYear() < 1946 && f[5] != "LMT" && std::abs(f[5].toInt() * 60 - longitudeSeconds) > 12 * 3600;
    }
    // The lower bounds make a shortened or empty table fail instead of passing with little or
    // nothing compared.
    EXPECT_GE(places.size(), 30);
    EXPECT_GT(checked, 300);
    // Daylight-saving days long after 2037 and mean times of zones that crossed the date line.
    EXPECT_GT(afterTables2037, 100);
    EXPECT_GE(dateLineMeanTimes, 10);
}

} // namespace
