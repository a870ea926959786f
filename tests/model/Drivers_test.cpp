/*
 * Checks the calculation drivers for aspects, sign starts, houses, second charts, composites,
 * returns, place zones and midpoints against reference ephemeris values and longitudes placed by
 * hand. A chart test casts birth data into the model or writes wheel angles straight into its calc
 * object, runs a driver, and reads the result back from that same object. Wheel angles are
 * ecliptic longitudes less the first chart's ascendant, so tests add the ascendant back before
 * comparing with the reference. In the two-chart tests CalcHouses runs first to supply it, and
 * CalcAspects comes after the bodies are placed. The ephemeris folder and the installed progress
 * object are shared beyond one test, so a test that replaces them puts them back.
 */
#include "ChartFixture.h"

#include "model/Angles.h"
#include "model/Atlas.h"
#include "model/CalcDrivers.h"
#include "model/KVRadix.h"
#include "platform/core/Services.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace fixture;

namespace {

constexpr int kSouthNode = 33;

TEST(AspectTest, SeparationsOrbsAndDeviations)
{
    // A plain TEST does not run the suite setup of ChartTest, so the built-in orbs have to be
    // loaded here for the test to pass when run alone.
    LoadOrbTables(nullptr, -1, 0);
    // Orbs of kind 0: Sun 8 for the major aspects, Mars 8, Chiron 6, Ascendant 4.
    struct { int a, b; double la, lb; int type; double deviation; } cases[] = {
        {0, 4, 359, 3, 0, 4},        // across 0: 4 apart
        {0, 4, 10, 18, -1, 0},       // exactly the orb is no conjunction
        {0, 4, 10, 197, 1, -7},      // 187 folds to 173
        {0, 35, 0, 95, 2, 5},        // square orbs 8 and 4: the larger counts
        {10, 35, 0, 125.9, 3, 5.9},  // trine: Chiron's 6 holds it
        {10, 35, 0, 126, -1, 0},
        {0, 1, 0, 150.5, 6, 0.5},
        {0, 1, 720 + 30, -330 + 180, 1, -0.0},   // whole turns on either side do not matter
    };
    // The deviation is signed: folded separation minus the exact angle of the aspect. Longitudes
    // 10 and 197 are 187 apart, fold to 173, and give 173 - 180 = -7 for the opposition. The orb
    // itself is excluded, so 8 degrees fails where 4 passes.
    for (const auto& c : cases) {
        double deviation = 99;
        EXPECT_EQ(MatchAspect(0, c.a, c.b, c.la, c.lb, &deviation), c.type) << c.la << " " << c.lb;
        if (c.type >= 0) {
            EXPECT_NEAR(deviation, c.deviation, 1e-9) << c.la << " " << c.lb;
        }
        // Swapping both the bodies and their longitudes must give the same type, because neither
        // the fold nor the choice of the larger orb may depend on the order.
        EXPECT_EQ(CalcAspectPair(0, c.b, c.a, c.lb, c.la), c.type);
    }
}

class DriversTest : public ChartTest {
protected:
    // The cast is unchecked. It holds as long as the calc object in the model is a CKVRadix or
    // derives from it, as the kinds adopted further down do.
    CKVRadix& Chart() { return *static_cast<CKVRadix*>(model->GetCalc()); }
};

TEST_F(DriversTest, SouthNodeBeyondTheOppositePointFakesNoConjunction)
{
    // Ascendant 10, north node 250: the south node's wheel angle is 250 + 180 - 10 = 420.
    for (int b = 0; b < kBodyCount; ++b)
        Chart().GetPlanet(b)->m_Longitude = 200.0 + b * 0.37;
    Chart().GetPlanet(32)->m_Longitude = 240.0;
    // Deliberately left above 360: on the wheel this is 60, so separations have to be reduced by
    // whole turns before they are folded.
    Chart().GetPlanet(kSouthNode)->m_Longitude = 420.0;
    Chart().GetPlanet(0)->m_Longitude = 20.0;    // 40 from the south node
    // 420 - 63 = 357 folds to 3, a real conjunction that must survive, while body 0 at 20 is 400 -
    // 360 = 40 away and matches nothing.
    Chart().GetPlanet(1)->m_Longitude = 63.0;    // truly 3 from it
    CalcAspects(*model, 0);
    EXPECT_EQ(Chart().GetAspects()->GetAt(0, kSouthNode)->GetType(), kNoAspect);
    EXPECT_EQ(Chart().GetAspects()->GetAt(kSouthNode, 0)->GetType(), kNoAspect);
    EXPECT_EQ(Chart().GetAspects()->GetAt(1, kSouthNode)->GetType(), 0);
    EXPECT_NEAR(Chart().GetAspects()->GetAt(1, kSouthNode)->m_Deviation, 3, 1e-9);
    // 420 - 240 = 180, so the two nodes form an exact opposition, type 1.
    EXPECT_EQ(Chart().GetAspects()->GetAt(32, kSouthNode)->GetType(), 1);
}

TEST_F(DriversTest, SignStartsAreWheelAnglesOfTheZodiacMode)
{
    Cast(kCharts[0]);
    // Set by hand, without CalcHouses, so the expected starts are plain arithmetic: sign i begins
    // at 30 * i - 15, which gives -15, 15 and, for sign 11, 315. Negative starts are not brought
    // into 0 to 360.
    Chart().GetHouses()->m_Ascendant = 15.0;
    CalcZodiac(*model);
    EXPECT_DOUBLE_EQ(Chart().GetZodiak(0)->m_Start, -15);
    EXPECT_DOUBLE_EQ(Chart().GetZodiak(1)->m_Start, 15);
    EXPECT_DOUBLE_EQ(Chart().GetZodiak(11)->m_Start, 315);

    g_ZodiacMode = kZodiacModeUser;
    // The offset is in arc seconds, 86400 / 3600 = 24. It is taken from the ascendant, and that
    // difference is normalised before the signs are laid out, hence -351 and not 9 for the first
    // sign.
    g_ZodGrad = 86400;   // 24 degrees
    CalcZodiac(*model);
    EXPECT_DOUBLE_EQ(Chart().GetZodiak(0)->m_Start, -351);   // 15 - 24 = -9 -> 351
    EXPECT_DOUBLE_EQ(Chart().GetZodiak(1)->m_Start, -321);
}

TEST_F(DriversTest, CuspsAreRelativeUnreducedOrAbsolute)
{
    const ChartCase& c = kCharts[0];
    const auto& ref = Reference().at(c.name);
    Cast(c);
    CalcHouses(*model, 0);
    const double asc = Chart().GetHouses()->m_Ascendant;
    // Records whether some cusp came out below zero. If the driver normalised its cusps, the range
    // checks would still pass and only this flag would show the change.
    bool negative = false;
    for (int h = 0; h < 12; ++h) {
        const double cusp = Chart().GetHouse(h)->m_Cusp;
        EXPECT_GT(cusp, -360);
        EXPECT_LT(cusp, 360);
        negative |= cusp < 0;
        // Adding the ascendant and normalising turns the relative cusp back into an ecliptic
        // longitude. Reference keys count houses from 1, the model from 0.
        EXPECT_NEAR(NormalizeAngle(cusp + asc), ref.at("cusp" + std::to_string(h + 1)), 2e-3);
    }
    EXPECT_DOUBLE_EQ(Chart().GetHouse(0)->m_Cusp, 0);
    EXPECT_TRUE(negative);
    // With 1 as the last argument the cusps are absolute ecliptic longitudes, so house index 9
    // matches cusp10 without the ascendant.
    CalcHouses(*model, 1);
    EXPECT_NEAR(Chart().GetHouse(9)->m_Cusp, ref.at("cusp10"), 2e-3);
}

// A chart kind with a second chart of its own, as the two-person kinds have.
class TwoChartKind : public CKVRadix {
public:
    CKVPlanets* GetPlanets2() override { return &m_Planets2; }
    CKVPlanet* GetPlanet2(int i) override { return m_Planets2.GetAt(i); }
    CKVHouses* GetHouses2() override { return &m_Houses2; }
    CKVHouse* GetHouse2(int i) override { return &m_Houses2.GetAt(i); }
    CKVPlanets m_Planets2;
    CKVHouses m_Houses2;
};

class TwoChartTest : public DriversTest {
protected:
    // The base setup creates the model, so it comes first. The two-chart calc object must be
    // adopted before Kind() is used, and both birth records must be set before CalcHouses, whose
    // ascendant the tests read as their common zero point.
    void SetUp() override
    {
        DriversTest::SetUp();
        model->SetChartKind(5);
        model->AdoptCalc(std::make_unique<TwoChartKind>());
        model->WireTwoChartLayouts();
        model->ResetElements();
        model->ResetElements2();
        Cast(kCharts[0]);
        SetRecord(model->GetPartnerInfo()->GetBirthTimePlace(), kCharts[4]);
        model->GetPartnerInfo()->SetActiveTimePlace(nullptr);
        CalcHouses(*model, 0);
    }
    TwoChartKind& Kind() { return *static_cast<TwoChartKind*>(model->GetCalc()); }
};

TEST_F(TwoChartTest, SecondChartStandsInTheFirstChartsWheel)
{
    const auto& ref2 = Reference().at(kCharts[4].name);
    const double asc1 = Kind().GetHouses()->m_Ascendant;
    EXPECT_EQ(CalcPlanets2(*model, 1, kCalcFlagsWithSpeed), 1);
    CalcHouses2(*model, 0);
    for (int b : {0, 1, 5, 20}) {
        const CKVPlanet& body = *Kind().GetPlanet2(b);
        EXPECT_GE(body.m_Longitude, 0);
        EXPECT_LT(body.m_Longitude, 360);
        // The partner's bodies are measured from the first chart's ascendant, not their own, so
        // adding asc1 has to give the partner's reference longitude.
        EXPECT_NEAR(NormalizeAngle(body.m_Longitude + asc1), ref2.at("lon" + std::to_string(b)), 1e-6);
    }
    EXPECT_NEAR(NormalizeAngle(Kind().GetHouse2(0)->m_Cusp + asc1), ref2.at("cusp1"), 2e-3);
    EXPECT_FALSE(Kind().GetHouses2()->m_SiderealTimeText.isEmpty());

    // Aspects of this kind pair a body of the first chart with one of the second, so the first
    // chart's bodies are needed as well.
    ASSERT_TRUE(CalcPlanets(*model, kCalcFlagsWithSpeed));
    CalcAspects(*model, 5);
    // The diagonal is a pair of two charts here: the Sun of both charts may meet.
    const double sunGap = AspectSeparation(Kind().GetPlanet(0)->m_Longitude, Kind().GetPlanet2(0)->m_Longitude);
    // Only the separation counts, so a pair placed at 0 and sunGap must give the same type as the
    // two real Suns.
    EXPECT_EQ(Kind().GetAspects()->GetAt(0, 0)->GetType(), CalcAspectPair(5, 0, 0, 0, sunGap));
}

TEST_F(TwoChartTest, FailedBodiesOfTheSecondChartStayFailedAndGetNoAspects)
{
    ChartCase early = kCharts[4];
    // The Swiss Ephemeris covers Chiron only from the year 675, so body 10 fails for this date.
    early.year = 600;
    SetRecord(model->GetPartnerInfo()->GetBirthTimePlace(), early);
    ASSERT_TRUE(CalcPlanets(*model, kCalcFlagsWithSpeed));
    EXPECT_EQ(CalcPlanets2(*model, 1, kCalcFlagsWithSpeed), 0);
    const CKVPlanet& chiron2 = *Kind().GetPlanet2(10);
    // The failure value must stay exactly as it is: subtracting the ascendant or normalising it
    // would make it look like a real longitude.
    EXPECT_EQ(chiron2.m_Longitude, kFailureValue);
    EXPECT_EQ(chiron2.m_Retrograde, 0);
    CalcAspects(*model, 5);
    // The second index is the body of the second chart, so this walks the first chart's bodies
    // against the failed Chiron.
    for (int b = 0; b < kBodyCount; ++b)
        EXPECT_EQ(Kind().GetAspects()->GetAt(b, 10)->GetType(), kNoAspect) << b;

    EXPECT_EQ(CalcCompositePlanets(*model, kCalcFlagsWithSpeed), 0);
    // One failed partner is enough to fail the composite body; averaging a real longitude with the
    // failure value would give a meaningless midpoint.
    EXPECT_EQ(Kind().GetPlanet(10)->m_Longitude, kFailureValue);
}

TEST_F(TwoChartTest, CompositeBodiesAreShorterArcMidpoints)
{
    const auto& ref1 = Reference().at(kCharts[0].name);
    const auto& ref2 = Reference().at(kCharts[4].name);
    const double asc1 = Kind().GetHouses()->m_Ascendant;
    ASSERT_EQ(CalcCompositePlanets(*model, kCalcFlagsWithSpeed), 1);
    for (int b : {0, 6, 9}) {
        const double a1 = ref1.at("lon" + std::to_string(b));
        const double a2 = ref2.at("lon" + std::to_string(b));
        double m = (a1 + a2) / 2;
        // When the bodies are more than 180 apart, the plain mean lies on the longer arc and the
        // opposite point is wanted. For 350 and 20 the mean is 185, which becomes 5; for 340 and
        // 10 it is 175, which becomes 355.
        if (std::fabs(a1 - a2) > 180)
            m += m > 180 ? -180 : 180;
        EXPECT_NEAR(Kind().GetPlanet(b)->m_Longitude, NormalizeAngle(m - asc1), 1e-6) << b;
        EXPECT_EQ(Kind().GetPlanet(b)->m_Retrograde, 0);
    }
}

TEST_F(DriversTest, ReturnsReachTheNatalLongitudeAndFailWithoutEphemeris)
{
    Cast(kCharts[0]);
    CKVTimePlace& here = model->GetPersonInfo()->GetCurrentTimePlace();
    SetRecord(here, kCharts[4]);   // lives in Berlin
    const auto& ref = Reference().at(kCharts[0].name);

    // Recomputes a body's longitude independently of the search. The returned moment is read as
    // local time at the current place, so that place's zone is used and not the birth zone.
    auto longitudeAt = [&](const COleDateTime& t, int body) {
        CKosmosEx k;
        k.SetDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
        k.SetTimeZone(here.GetZoneHours(1));
        k.Calculate();
        return k.GetPlanetValue(body, 1, 0, kCalcFlagsWithSpeed);
    };
    const COleDateTime solar = FindSolarReturn(*model, 2000);
    ASSERT_EQ(solar.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(solar.GetYear(), 2000);
    EXPECT_EQ(solar.GetMonth(), 7);
    // The Sun moves about 0.04 arc seconds per second of time, so 10 arc seconds allow roughly
    // four minutes. The Moon's limit of one arc minute below allows about two.
    EXPECT_NEAR(Gap(longitudeAt(solar, 0), ref.at("lon0")), 0, 10.0 / 3600);

    const COleDateTime lunar = FindLunarReturn(*model, 1, 3, 2001);
    ASSERT_EQ(lunar.GetStatus(), COleDateTime::valid);
    EXPECT_GE(lunar, COleDateTime(2001, 3, 1, 0, 0, 0));
    // The Moon comes back to a longitude in about 27.3 days, so the first return after 1 March
    // must fall within 28 days.
    EXPECT_LT(lunar, COleDateTime(2001, 3, 29, 0, 0, 0));
    EXPECT_NEAR(Gap(longitudeAt(lunar, 1), ref.at("lon1")), 0, 1.0 / 60);

    QTemporaryDir empty;
    CKosmosEx::SetEphemerisFolder(empty.path() + QStringLiteral("/missing/"));
    EXPECT_EQ(FindSolarReturn(*model, 2000).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(FindLunarReturn(*model, 1, 3, 2001).GetStatus(), COleDateTime::invalid);
    // The folder is set once per suite, so later tests need it back. It also ensures that the next
    // call fails because of its date, 31 February, and not for want of an ephemeris.
    CKosmosEx::SetEphemerisFolder(QStringLiteral("/usr/share/libswe/ephe/"));
    EXPECT_EQ(FindLunarReturn(*model, 31, 2, 2001).GetStatus(), COleDateTime::invalid);
}

TEST_F(DriversTest, SolarReturnOfALeapDayBirthStartsOnThe28th)
{
    Cast({"leap", 1996, 2, 29, 12, 0, 0, 1, 48.8566, 2.3522, 0});
    SetRecord(model->GetPersonInfo()->GetCurrentTimePlace(), kCharts[0]);
    const COleDateTime solar = FindSolarReturn(*model, 2001);
    ASSERT_EQ(solar.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(solar.GetYear(), 2001);
    EXPECT_EQ(solar.GetMonth(), 2);
    // 28 February 2001 is 1826 days after the birth and five tropical years are about 1826.2, so
    // the return falls some five hours after noon on the 28th. A search starting on 1 March would
    // miss it.
    EXPECT_GE(solar.GetDay(), 28);
}

// Place 7 is Madrid: Central European Time in the winter, summer time in July.
class FakeAtlas : public IAtlas {
public:
    // Writes only the zone text, and only for places 7 and 8; the other outputs and unknown places
    // are left untouched.
    void LookupPlace(qint32 placeNumber, const COleDateTime& date, QString* zoneText, QString*, qint32*, qint32*, QString*,
                     QString*) override
    {
        if (placeNumber == 7 && zoneText)
            *zoneText = date.GetMonth() == 7 ? QStringLiteral("CEST(GMT +02h 00m)")
                                                               : QStringLiteral("CET(GMT +01h 00m)");
        if (placeNumber == 8 && zoneText)
            *zoneText = QStringLiteral("NST(GMT -03h 30m)");
    }
    void ParseTimeZoneText(const QString& text, QString*, QString*, qint32* hours, qint32* minutes, qint32*,
                           qint32*, qint32) const override
    {
        // The sign goes to hours and minutes alike: "-03h 30m" yields -3 and -30, which together
        // make -3.5. A sign on the hours alone would give -2.5.
        const int sign = text.contains(u'-') ? -1 : 1;
        const int at = text.indexOf(u'h');
        // Two digits must stand before the "h". Without an "h" the index is -1, and the outputs
        // keep what the caller put in them.
        if (at < 2)
            return;
        *hours = sign * text.mid(at - 2, 2).toInt();
        *minutes = sign * text.mid(at + 2, 2).toInt();
    }
};

TEST(LookupPlaceZone, ZoneOfThePlaceAtTheDate)
{
    FakeAtlas atlas;
    QString text;
    EXPECT_DOUBLE_EQ(LookupPlaceZone(atlas, 7, COleDateTime(2020, 7, 1, 0, 0, 0), &text), 2.0);
    EXPECT_EQ(text, QStringLiteral("CEST(GMT +02h 00m)"));
    EXPECT_DOUBLE_EQ(LookupPlaceZone(atlas, 7, COleDateTime(2020, 1, 1, 0, 0, 0), &text), 1.0);
    EXPECT_DOUBLE_EQ(LookupPlaceZone(atlas, 8, COleDateTime(2020, 1, 1, 0, 0, 0), &text), -3.5);
}

// Midpoints of bodies 0 and 1 only; every other one is unused.
class FakeMidpoints : public IMidpointAspects {
public:
    // Midpoints are numbered as a square matrix, row * kBodyCount + column, so 1 is the pair (0,
    // 1) and kBodyCount is (1, 0). The two carry opposite points, 100 and 280; -1 marks an unused
    // cell.
    int GetMidpointKey(int m) const override { return m == 1 || m == kBodyCount ? m : -1; }
    double GetMidpointLongitude(int m) const override { return m == 1 ? 100.0 : 280.0; }
    CKVAspect* GetMidpointAspect(int body, int m) override { return &cells[body * kMidpointCount + m]; }
    // One row of kMidpointCount cells per body; the test's own cell lookup relies on the same
    // indexing.
    std::vector<CKVAspect> cells = std::vector<CKVAspect>(kBodyCount * kMidpointCount);
};

class MidpointKind : public CKVRadix {
public:
    IMidpointAspects* GetMidpointAspects() override { return &midpoints; }
    FakeMidpoints midpoints;
};

class CountingProgress : public IProgress {
public:
    void SetRange(int, int) override {}
    void Step() override { ++steps; }
    void SetPos(int) override {}
    void End() override {}
    int steps = 0;
};

TEST_F(DriversTest, MidpointAspectsUseTheMidpointOrbAndStepTheProgress)
{
    model->SetChartKind(12);
    model->AdoptCalc(std::make_unique<MidpointKind>());
    auto& kind = *static_cast<MidpointKind*>(model->GetCalc());
    for (int b = 0; b < kBodyCount; ++b)
        kind.GetPlanet(b)->m_Longitude = 10.0 + b;
    kind.GetPlanet(5)->m_Longitude = 100.05;   // 0.05 from midpoint (0, 1): within 0.1
    kind.GetPlanet(6)->m_Longitude = 190.2;    // 0.2 from a square: outside
    kind.GetPlanet(7)->m_Longitude = kFailureValue;
    // A stale aspect is planted for the failed body, so the test shows that the driver clears the
    // cell and does not merely skip it.
    kind.midpoints.cells[7 * IMidpointAspects::kMidpointCount + 1].SetType(4);
    CountingProgress progress;
    // The progress object lives on this test's stack, so the previous one must be reinstalled
    // before the test ends.
    IProgress* previous = InstallProgress(&progress);
    CalcMidpointAspects(*model, 12);
    InstallProgress(previous);
    // One step per body, including the failed one, so the progress reaches its end whatever the
    // ephemeris delivered.
    EXPECT_EQ(progress.steps, kBodyCount);
    auto cell = [&](int body, int m) { return kind.midpoints.cells[body * IMidpointAspects::kMidpointCount + m]; };
    EXPECT_EQ(cell(5, 1).GetType(), 0);
    EXPECT_NEAR(cell(5, 1).m_Deviation, 0.05, 1e-9);
    // 280 - 100.05 = 179.95, which is 0.05 short of an opposition and so within the orb of 0.1.
    EXPECT_EQ(cell(5, kBodyCount).GetType(), 1);   // the opposite point at 280
    EXPECT_EQ(cell(6, 1).GetType(), kNoAspect);
    EXPECT_EQ(cell(7, 1).GetType(), kNoAspect);
    EXPECT_EQ(cell(5, 0).GetType(), kNoAspect);    // the diagonal
}

} // namespace
