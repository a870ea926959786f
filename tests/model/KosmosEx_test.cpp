#include "ChartFixture.h"
#include "model/KosmosEx.h"

#include "model/ModelConstants.h"
#include "platform/core/Folders.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <string>

namespace {

constexpr double kArcSecond = 1.0 / 3600.0;

using fixture::ChartCase;
using fixture::kCharts;

class KosmosExTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(Folders::EnsureSharedFolder());
        CKosmosEx::SetEphemerisFolder({});
    }
    void TearDown() override { CKosmosEx::SetEphemerisFolder({}); }
};

void Prepare(CKosmosEx& k, const ChartCase& c)
{
    k.SetHouseSystem(kHouseSystemLetters[c.houseSystem]);
    k.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
    k.SetTimeZone(c.zone);
    k.SetLongitude(c.longitude);
    k.SetLatitude(c.latitude);
    k.Calculate();
}

TEST_F(KosmosExTest, MatchesLibraryReferenceForEveryBodyAndCusp)
{
    ASSERT_EQ(fixture::Reference().size(), std::size(kCharts)) << "fixture missing or incomplete";
    for (const ChartCase& c : kCharts) {
        SCOPED_TRACE(c.name);
        const auto& ref = fixture::Reference().at(c.name);
        CKosmosEx k;
        Prepare(k, c);
        EXPECT_NEAR(k.GetJulianDayUT(), ref.at("jd_ut"), 1e-8);
        EXPECT_EQ(k.HousesFellBackToPorphyry(), ref.at("houses_rc") < 0);

        const double asc = ref.at("asc");
        EXPECT_NEAR(k.GetAscendant(), asc, kArcSecond);
        EXPECT_NEAR(k.GetMidheaven(), ref.at("mc"), kArcSecond);
        EXPECT_NEAR(k.GetArmc(), ref.at("armc"), kArcSecond);
        for (int i = 1; i <= 12; ++i) {
            const double cusp = ref.at("cusp" + std::to_string(i));
            EXPECT_NEAR(k.GetHouseCusp(i, 0), cusp, kArcSecond) << "cusp " << i;
            EXPECT_NEAR(k.GetHouseCusp(i, 1), cusp - asc, kArcSecond) << "relative cusp " << i;
        }
        for (int b = 0; b < Body::Count; ++b) {
            const std::string n = std::to_string(b);
            const double lon = ref.at("lon" + n);
            EXPECT_NEAR(k.GetPlanetValue(b, 1, 0, kCalcFlagsWithSpeed), lon, kArcSecond) << "body " << b;
            EXPECT_NEAR(k.GetPlanetValue(b, 0, 0, kCalcFlagsWithSpeed), lon - asc, kArcSecond) << "wheel " << b;
            if (b > Body::SouthNode)
                continue;
            EXPECT_NEAR(k.GetPlanetValue(b, 1, 1, kCalcFlagsWithSpeed), ref.at("lat" + n), kArcSecond) << "body " << b;
            EXPECT_NEAR(k.GetPlanetValue(b, 1, 2, kCalcFlagsWithSpeed), ref.at("dist" + n), 1e-7) << "body " << b;
            EXPECT_NEAR(k.GetPlanetValue(b, 1, 3, kCalcFlagsWithSpeed), ref.at("speed" + n), kArcSecond) << "body " << b;
        }
    }
}

TEST_F(KosmosExTest, UniversalTimeReplacesLocalMoment)
{
    const struct
    {
        const char* name;
        CKVDateTime local;
        double zone;
        CKVDateTime universal;
        double julianDayUT;
    } cases[] = {
        // The calendar changes with 1582-10-15: the day before is a Julian date ten days later.
        {"last Julian day", {1582, 10, 14, 0, 0, 0}, 0, {1582, 10, 14, 0, 0, 0}, 2299169.5},
        {"first Gregorian day", {1582, 10, 15, 0, 0, 0}, 0, {1582, 10, 15, 0, 0, 0}, 2299160.5},
        {"previous day", {1999, 1, 1, 0, 30, 0}, 1, {1998, 12, 31, 23, 30, 0}, 2451179.4791666667},
        {"half second rounds up", {2001, 5, 6, 10, 59, 59}, -0.6 / 3600, {2001, 5, 6, 11, 0, 0}, NAN},
        {"below half second stays", {2001, 5, 6, 10, 59, 59}, -0.4 / 3600, {2001, 5, 6, 10, 59, 59}, NAN},
        {"half second before midnight", {2001, 5, 6, 23, 59, 59}, -0.6 / 3600, {2001, 5, 7, 0, 0, 0}, NAN},
        {"hour beyond 24 goes on", {2001, 12, 31, 22, 0, 0}, -3, {2002, 1, 1, 1, 0, 0}, NAN},
    };
    for (const auto& c : cases) {
        CKosmosEx k;
        k.SetDateTime(c.local.year, c.local.month, c.local.day, c.local.hour, c.local.minute, c.local.second);
        k.SetTimeZone(c.zone);
        k.Calculate();
        EXPECT_EQ(k.GetDateTime(), c.universal) << c.name;
        if (!std::isnan(c.julianDayUT)) {
            EXPECT_NEAR(k.GetJulianDayUT(), c.julianDayUT, 1e-9) << c.name;
        }
        EXPECT_GT(k.GetJulianDayET(), k.GetJulianDayUT()) << c.name; // delta T is positive in these eras
    }
}

TEST_F(KosmosExTest, OleDateInput)
{
    const struct
    {
        double ole;
        CKVDateTime parts;
    } cases[] = {
        {0, {1899, 12, 30, 0, 0, 0}},
        {36526.5, {2000, 1, 1, 12, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0}}, // the fraction counts forward also before day 0
        {18000.0 + 59.9999 / 86400, {1949, 4, 12, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        CKosmosEx k;
        k.SetDate(c.ole);
        EXPECT_EQ(k.GetDateTime(), c.parts) << c.ole;
        EXPECT_NEAR(k.GetOleDate(), c.ole, 0.5 / 86400) << c.ole;
    }
}

TEST_F(KosmosExTest, CuspIndicesWrapAndSignStarts)
{
    CKosmosEx k;
    Prepare(k, kCharts[0]);
    const double asc = k.GetAscendant();
    EXPECT_EQ(k.GetHouseCusp(0, 0), k.GetHouseCusp(12, 0));
    EXPECT_EQ(k.GetHouseCusp(13, 0), k.GetHouseCusp(1, 0));
    EXPECT_EQ(k.GetHouseCusp(40, 1), k.GetHouseCusp(1, 1));
    EXPECT_EQ(k.GetHouseCusp(1, 1), 0.0);
    EXPECT_DOUBLE_EQ(k.GetHouseCusp(10, 1), k.GetMidheaven() - asc); // not reduced: negative here
    EXPECT_LT(k.GetHouseCusp(10, 1), 0);

    EXPECT_EQ(k.GetSignStart(0, 0), 0.0);
    EXPECT_EQ(k.GetSignStart(11, 0), 330.0);
    EXPECT_DOUBLE_EQ(k.GetSignStart(0, 1), -asc);
    EXPECT_EQ(k.GetSignStart(12, 0), 0.0);
    EXPECT_EQ(k.GetSignStart(-1, 0), 0.0);
}

TEST_F(KosmosExTest, DerivedBodiesAndSiderealTime)
{
    CKosmosEx k;
    Prepare(k, kCharts[1]); // mean node at 186: the south node exceeds 360
    const int f = kCalcFlagsWithSpeed;
    EXPECT_DOUBLE_EQ(k.GetPlanetValue(Body::SouthNode, 1, 0, f), k.GetPlanetValue(Body::NorthNode, 1, 0, f) + 180);
    EXPECT_GT(k.GetPlanetValue(Body::SouthNode, 1, 0, f), 360);
    for (int coordinate = 1; coordinate < 6; ++coordinate)
        EXPECT_EQ(k.GetPlanetValue(Body::SouthNode, 1, coordinate, f), k.GetPlanetValue(Body::NorthNode, 1, coordinate, f));

    // The derived points have a longitude and nothing else: no latitude, speed or distance.
    for (int point : {Body::Fortune, Body::Ascendant, Body::Midheaven})
        for (int coordinate = 1; coordinate < 4; ++coordinate)
            EXPECT_EQ(k.GetPlanetValue(point, 1, coordinate, f), 0.0) << point << " " << coordinate;
    EXPECT_EQ(k.GetPlanetValue(Body::Ascendant, 1, 0, f), k.GetAscendant());
    EXPECT_EQ(k.GetPlanetValue(Body::Midheaven, 1, 0, f), k.GetMidheaven());
    EXPECT_EQ(k.GetPlanetValue(Body::Ascendant, 0, 0, f), 0.0);

    // With the context's own flag word body 0 is the heliocentric Earth, opposite the Sun.
    const double sun = k.GetPlanetValue(Body::Sun, 1, 0, f);
    EXPECT_NEAR(std::fmod(k.GetPlanetValue(Body::Sun, 1, 0, kCalcFlagsHeliocentric) + 180, 360), sun, 0.01);

    const double degree = k.GetDegreeInSign(Body::Sun);
    EXPECT_EQ(k.GetSignOfBody(Body::Sun), 11); // Pisces
    EXPECT_NEAR(degree, sun - 330, 1e-9);

    // ARMC 15 degrees is one hour of sidereal time; seconds are truncated.
    const double armc = k.GetArmc();
    const int seconds = static_cast<int>(armc / 15 * 3600);
    EXPECT_EQ(std::lround(k.GetSiderealTime() * 86400), seconds);
    EXPECT_LT(k.GetSiderealTime(), 1.0);
}

TEST(PartOfFortune, DayAndNightFormula)
{
    const struct
    {
        double ascendant;
        double expected;
    } cases[] = {{0, -90}, {300, 210}, {200, 110}, {180, 270}, {190, 100} /* exactly 180 apart */};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PartOfFortune(10, 100, c.ascendant), c.expected) << c.ascendant;
}

TEST_F(KosmosExTest, PolarHousesKeepTheLibrarysCuspsAndSayItFellBack)
{
    CKosmosEx k;
    Prepare(k, kCharts[6]);
    EXPECT_TRUE(k.HousesFellBackToPorphyry());
    // Porphyry: the angles stay exact cusps, the quadrants are split in three.
    EXPECT_NEAR(k.GetHouseCusp(1, 0), k.GetAscendant(), 1e-9);
    EXPECT_NEAR(k.GetHouseCusp(10, 0), k.GetMidheaven(), 1e-9);

    k.SetHouseSystem('R'); // Regiomontanus works there
    Prepare(k, {"", 1980, 12, 21, 12, 0, 0, 1, 69.6492, 18.9553, 2});
    EXPECT_FALSE(k.HousesFellBackToPorphyry());
}

// A date outside the files and failures of the folder all give exactly 5000, also as wheel angles.
TEST_F(KosmosExTest, FailureValuePassesThrough)
{
    // Asked three times: the library answers a repeat from its cache, without its message.
    auto failed = [](CKosmosEx& k, int body) {
        return k.GetPlanetValue(body, 1, 0, kCalcFlagsWithSpeed) == kFailureValue
            && k.GetPlanetValue(body, 0, 0, kCalcFlagsWithSpeed) == kFailureValue
            && k.GetPlanetValue(body, 1, 3, kCalcFlagsWithSpeed) == kFailureValue;
    };
    {
        CKosmosEx k;
        Prepare(k, {"", 6000, 1, 1, 0, 0, 0, 0, 10, 10, 0});
        EXPECT_TRUE(failed(k, Body::Sun));
        EXPECT_FALSE(k.LastError().isEmpty());
        EXPECT_TRUE(failed(k, Body::Chiron));
        EXPECT_TRUE(failed(k, Body::Fortune));
        EXPECT_EQ(k.GetSignOfBody(Body::Sun), -1);
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A context that delivered a body before the folder changed asks the library again.
    CKosmosEx before;
    Prepare(before, kCharts[0]);
    ASSERT_FALSE(failed(before, Body::Sun));
    // A missing folder: the library must not find the installed files on its own.
    CKosmosEx::SetEphemerisFolder(dir.path() + "/missing/");
    {
        CKosmosEx k;
        Prepare(k, kCharts[0]);
        EXPECT_TRUE(CKosmosEx::EphemerisFolderProblem().isEmpty());
        EXPECT_TRUE(failed(k, Body::Sun));
        EXPECT_TRUE(failed(k, Body::Chiron));
        EXPECT_TRUE(failed(k, Body::FirstUranian));
        EXPECT_TRUE(k.LastError().contains("missing")) << k.LastError().toStdString();
        EXPECT_TRUE(failed(before, Body::Sun));
    }

    // Every file but the orbital elements of the hypothetical bodies.
    const QString noElements = dir.path() + "/no-elements/";
    QDir().mkpath(noElements);
    const QString ephe = Folders::SharedFolder() + "Ephe/";
    for (const QString& name : QDir(ephe).entryList(QDir::Files))
        if (name != "seorbel.txt") {
            ASSERT_TRUE(QFile::link(ephe + name, noElements + name));
        }
    CKosmosEx::SetEphemerisFolder(noElements);
    {
        CKosmosEx k;
        Prepare(k, kCharts[0]);
        EXPECT_FALSE(failed(k, Body::Sun));
        EXPECT_FALSE(failed(k, Body::Chiron));
        for (int b = Body::FirstUranian; b <= Body::LastHypothetical; ++b)
            EXPECT_TRUE(failed(k, b)) << "body " << b;
    }
}

TEST_F(KosmosExTest, FailuresAreExplainedInSpanish)
{
    const struct {
        const char* message;
        const char* reason;
    } rows[] = {
        // Chiron's range starts in the Julian calendar; Pholus's starts before the year 1.
        {"Chiron's ephemeris is restricted to JD 1967601.5 - JD 3419437.5",
         "sus efemérides solo abarcan del año 675 al 4650"},
        {"Pholus's ephemeris is restricted to JD 640648.5 - JD 4390617.5",
         "sus efemérides solo abarcan del año 2959 a. C. al 7309"},
        {"SwissEph file 'seas_18.se1' not found in PATH '/nada/'", "falta el archivo de efemérides «seas_18.se1»"},
        // Planet files beyond the installed ones: the date is out of range, no file is missing.
        {"SwissEph file 'sepl_54.se1' not found in PATH '/nada/'",
         "la fecha queda fuera de las efemérides instaladas, que abarcan del año 5401 a. C. al 5399"},
        {"SwissEph file 'semom60.se1' not found in PATH '/nada/'",
         "la fecha queda fuera de las efemérides instaladas, que abarcan del año 5401 a. C. al 5399"},
        {"something else", "las efemérides no dan su posición para esta fecha (something else)"},
        {"", "las efemérides no dan su posición para esta fecha"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(EphemerisFailureReason(QString::fromUtf8(r.message)), QString::fromUtf8(r.reason)) << r.message;

    // What the library says for the year 500 comes out the same way.
    CKosmosEx k;
    Prepare(k, {"", 500, 6, 1, 12, 0, 0, 1, 48.8566, 2.3522, 0});
    ASSERT_EQ(k.GetPlanetValue(Body::Chiron, 1, 0, kCalcFlagsWithSpeed), kFailureValue);
    EXPECT_EQ(k.LastErrorReason(), QStringLiteral("sus efemérides solo abarcan del año 675 al 4650"));
}

TEST_F(KosmosExTest, RefusesFoldersTheLibraryWouldMisread)
{
    // The installed files stand behind each of these names; the library would cut or ignore
    // them and read elsewhere, so the context refuses them and says why.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ephe = Folders::SharedFolder() + "Ephe";
    QString longName = dir.path() + "/";
    while (QFile::encodeName(longName).size() < 250)
        longName += "ephemeris-";
    const QString cases[] = {dir.path() + "/a:b", dir.path() + "/a;b", longName};
    for (const QString& folder : cases) {
        ASSERT_TRUE(QFile::link(ephe, folder)) << folder.toStdString();
        CKosmosEx::SetEphemerisFolder(folder);
        CKosmosEx k;
        Prepare(k, kCharts[0]);
        EXPECT_FALSE(CKosmosEx::EphemerisFolderProblem().isEmpty()) << folder.toStdString();
        EXPECT_EQ(k.GetPlanetValue(Body::Sun, 1, 0, kCalcFlagsWithSpeed), kFailureValue) << folder.toStdString();
        EXPECT_EQ(k.LastError(), CKosmosEx::EphemerisFolderProblem().toUtf8().left(255));
    }

    // The environment variable would override the path given: it is cleared.
    qputenv("SE_EPHE_PATH", (dir.path() + "/nowhere/").toUtf8());
    CKosmosEx::SetEphemerisFolder(ephe);
    CKosmosEx k;
    Prepare(k, kCharts[0]);
    EXPECT_NE(k.GetPlanetValue(Body::Sun, 1, 0, kCalcFlagsWithSpeed), kFailureValue);
    EXPECT_FALSE(qEnvironmentVariableIsSet("SE_EPHE_PATH"));
}

TEST_F(KosmosExTest, ReadsTheSharedFoldersEphemerisOrTheInstalledOneWithoutIt)
{
    EXPECT_EQ(CKosmosEx::EphemerisFolder(), Folders::SharedFolder() + "Ephe/");
    EXPECT_TRUE(CKosmosEx::EphemerisFolderProblem().isEmpty());

    // A home where the link could not be made (read-only): the installed folder itself.
    TempHome home;
    CKosmosEx::SetEphemerisFolder({});
    ASSERT_FALSE(QFileInfo::exists(Folders::SharedFolder() + "Ephe"));
    EXPECT_EQ(CKosmosEx::EphemerisFolder(), QString(Folders::kEphemerisDataFolder) + "/");
    CKosmosEx k;
    Prepare(k, kCharts[0]);
    EXPECT_NE(k.GetPlanetValue(Body::Sun, 1, 0, kCalcFlagsWithSpeed), kFailureValue) << k.LastError().toStdString();
}

} // namespace
