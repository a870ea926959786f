/*
 * Checks the charts that set a moving sky against the birth chart, namely transits (kind 6),
 * progressions (10) and directions (11), and the searches for the moment a transit begins. The
 * fixture pins the clock just while the first transit chart is cast; from then on the
 * second-moment record carries the moment, and the searches start from it. WheelAt and InAspect
 * work out positions and aspects again with a calculator of their own, so that a found moment is
 * not judged by the search that found it. Orbs are set through free functions and outlive a test,
 * so the tests that change them reload the tables.
 */
#include "ChartFixture.h"

#include "model/CalcDrivers.h"
#include "model/ElementCode.h"
#include "model/KVPremier.h"
#include "model/KVSecundar.h"
#include "model/KVTransit.h"
#include "platform/core/Clock.h"
#include "platform/core/MemoryTree.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace fixture;

namespace {

// Person 1 born in Paris 1950; the transits are cast for Paris, 1 March 2024.
class TransitTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        Cast(kCharts[0]);
        SetRecord(model->GetPersonInfo()->GetCurrentTimePlace(), kCharts[0]);
    }
    CKVTimePlace& Second() { return model->GetPersonInfo()->GetSecondTimePlace(); }
    // Must run before WheelAt or InAspect, which read the cast chart. The clock is released on
    // return. ShowChart is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    CKVTransit& Transit()
    {
        // 12:00 on the residence's clock (Paris, one hour east).
        ScopedClock clock(QDateTime(QDate(2024, 3, 1), QTime(11, 0), Qt::UTC));
        EXPECT_EQ(model->ShowChart(6), 1);
        return *static_cast<CKVTransit*>(model->GetCalc());
    }
    // The transiting body's wheel angle at a local moment of the second-moment record.
    double WheelAt(int body, const COleDateTime& t)
    {
        // Takes t as local time in the zone and at the place of the second-moment record, whose
        // coordinates are stored in arc seconds. The result is counted from the Ascendant of the
        // birth chart, as the chart's own longitudes are: a body at 10 degrees with the Ascendant
        // at 200 stands at 170.
        CKosmosEx k;
        k.SetDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
        k.SetTimeZone(Second().GetZoneHours(1));
        k.SetLongitude(Second().m_Longitude / 3600.0);
        k.SetLatitude(Second().m_Latitude / 3600.0);
        k.Calculate();
        return NormalizeAngle(k.GetPlanetValue(body, 1, 0, kCalcFlagsFiles)
                              - model->GetCalc()->GetHouses()->m_Ascendant);
    }
    bool InAspect(int body, int type, int natal, const COleDateTime& t)
    {
        // The wider orb of the two bodies counts, so narrowing an aspect means setting both.
        const double orb = std::max(GetOrb(6, type, natal), GetOrb(6, type, body));
        double s = std::fabs(NormalizeAngle(model->GetCalc()->GetPlanet(natal)->m_Longitude) - WheelAt(body, t));
        // Folds the distance to at most 180 degrees: 350 and 20 differ by 330, which becomes 30.
        // The limits below are strict, so with an orb of 0 no position is in aspect.
        s = s > 180 ? 360 - s : s;
        return kAspectAngles[size_t(type)] - orb < s && s < kAspectAngles[size_t(type)] + orb;
    }
};

TEST_F(TransitTest, ChartTwoIsTheSkyOfTheSecondMomentAndOnlyItsZoneFollowsTheResidence)
{
    CKVTransit& kind = Transit();
    EXPECT_EQ(kind.GetTransitMoment(), COleDateTime(2024, 3, 1, 12, 0, 0));
    EXPECT_TRUE(model->GetPersonInfo()->IsSecondMomentActive());
    EXPECT_NEAR(kind.GetPlanet2(0)->m_Longitude, WheelAt(0, Second().GetDateTime()), 1e-6);
    // Rows of the aspect table are natal bodies and columns transiting ones, each pair rated with
    // the orbs of kind 6.
    for (int i : {0, 1, 5})
        for (int j : {0, 4, 9})
            EXPECT_EQ(kind.GetAspects()->GetAt(i, j)->GetType(),
                      CalcAspectPair(6, i, j, kind.GetPlanet(i)->m_Longitude, kind.GetPlanet2(j)->m_Longitude));
    EXPECT_EQ(kind.MakeAspectText(*kind.GetAspects()->GetAt(0, 0)).isEmpty(),
              kind.GetAspects()->GetAt(0, 0)->GetType() == kNoAspect);

    // No clock is pinned for this second cast. The moment entered by hand must survive it and not
    // be replaced by the present, while the zone is taken over from the residence.
    Second().SetDateTime(COleDateTime(2030, 5, 5, 5, 5, 0));
    model->GetPersonInfo()->GetCurrentTimePlace().SetZoneName(QStringLiteral("CET"));
    model->GetPersonInfo()->GetCurrentTimePlace().m_ExtraSeconds = 3600;
    ASSERT_EQ(model->ShowChart(6), 1);
    EXPECT_EQ(model->GetCalc(), &kind);
    EXPECT_EQ(Second().GetDateTime(), COleDateTime(2030, 5, 5, 5, 5, 0));
    EXPECT_EQ(Second().GetZoneName(), QStringLiteral("CET"));
    EXPECT_EQ(Second().m_ExtraSeconds, 3600);
}

TEST_F(TransitTest, SearchStepsByBody)
{
    // The Moon's step is 15 minutes and the Sun's 6 hours. The last entry shows that the number is
    // taken as given: with 0x40 added, 3 becomes 67 and gets 7 days, so callers pass the plain
    // body number.
    const std::pair<int, double> cases[] = {{0, 0.25}, {1, 15.0 / 1440}, {2, 1}, {4, 1}, {5, 7}, {10, 2},
                                            {12, 2}, {15, 2}, {20, 7}, {36, 7}, {0x40 + 3, 7}};
    for (auto [body, days] : cases)
        EXPECT_NEAR(CKVTransit::GetSearchStep(body).GetTotalDays(), days, 1e-9) << body;
}

TEST_F(TransitTest, AspectSearchFindsTheFirstEntryIntoTheOrb)
{
    CKVTransit& kind = Transit();
    struct Case {
        int body, type, natal;
    };
    // Sun trine Moon, Moon square Sun, Mars conjunct Venus, Saturn opposite Sun: steps too short
    // to pass an orb unseen, so the step before the result lies outside it.
    for (const Case& c : {Case{0, 3, 1}, Case{1, 2, 0}, Case{4, 0, 3}, Case{6, 1, 0}}) {
        SCOPED_TRACE(c.body);
        // The body is passed with 0x40 set, the mark of a chart-2 body, and the search must still
        // treat it as the plain body.
        const COleDateTime found = kind.FindTransitTime(c.body | 0x40, c.type, c.natal);
        ASSERT_EQ(found.GetStatus(), COleDateTime::valid);
        // The search does not begin at the second moment itself but 14 days later for the Moon and
        // 150 days later for the others.
        const COleDateTime start = Second().GetDateTime() + COleDateTimeSpan(c.body == 1 ? 14.0 : 150.0);
        EXPECT_GE(found, start);
        EXPECT_TRUE(InAspect(c.body, c.type, c.natal, found));
        // A result equal to the start means the body was already inside the orb, so the step
        // before it may be inside too and proves nothing.
        if (found != start) {
            EXPECT_FALSE(InAspect(c.body, c.type, c.natal, found - CKVTransit::GetSearchStep(c.body)));
        }
    }

    // Mercury's daily step can carry it over a narrow orb: the search still finds the entry, no
    // earlier moment at a finer look is inside.
    SetOrb(6, 4, 2, 0.2);
    SetOrb(6, 4, 5, 0.2);
    const COleDateTime found = kind.FindTransitTime(2, 4, 5);
    ASSERT_EQ(found.GetStatus(), COleDateTime::valid);
    EXPECT_TRUE(InAspect(2, 4, 5, found));
    const COleDateTime start = Second().GetDateTime() + COleDateTimeSpan(150.0);
    // An hourly look cannot miss the window, since Mercury moves less than 0.1 degree in an hour.
    // It stops 0.1 day, or 2.4 hours, before the result to leave room for the precision of the
    // search.
    for (COleDateTime t = start; t < found - COleDateTimeSpan(0.1); t += COleDateTimeSpan(0, 1, 0, 0))
        ASSERT_FALSE(InAspect(2, 4, 5, t)) << t.FormatIso().toStdString();
    // Reloads the orb tables, so the 0.2 set above does not reach other tests.
    LoadOrbTables(nullptr, -1, 0);
}

TEST_F(TransitTest, SearchesThatCannotSucceedEndWithoutAResult)
{
    CKVTransit& kind = Transit();
    QElapsedTimer timer;
    timer.start();
    // Both orbs must be 0 for the wider one to be 0. No position can then qualify, and the search
    // has to end by itself.
    SetOrb(6, 0, 9, 0);
    SetOrb(6, 0, 0, 0);
    EXPECT_EQ(kind.FindTransitTime(9, 0, 0).GetStatus(), COleDateTime::invalid);   // zero orb
    LoadOrbTables(nullptr, -1, 0);
    EXPECT_EQ(kind.FindTransitTime(0, 11, 1).GetStatus(), COleDateTime::invalid);
    // Houses are numbered from 0 to 11, so 12 is one past the last.
    EXPECT_EQ(kind.FindTransitTime2(0, 12).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(kind.FindTransitTime3(40, 1).GetStatus(), COleDateTime::invalid);
    // Chiron has no positions in the year 600: the search stops at once.
    Second().SetDateTime(COleDateTime(600, 1, 1, 0, 0, 0));
    EXPECT_EQ(kind.FindTransitTime(10, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(kind.FindTransitTime3(10, 0).GetStatus(), COleDateTime::invalid);
    // A slow body far from its target within its cycle: Pluto is searched for at most a lifetime.
    Second().SetDateTime(COleDateTime(2024, 3, 1, 12, 0, 0));
    // Pluto takes about 248 years to come back to its natal place, so either outcome is accepted;
    // a result just has to lie before 2300.
    const COleDateTime pluto = kind.FindTransitTime(9, 0, 9);
    if (pluto.GetStatus() == COleDateTime::valid) {
        EXPECT_LT(pluto, COleDateTime(2300, 1, 1, 0, 0, 0));
    }
    // The timer has run since the first search, so a search that goes on without a bound fails
    // here.
    EXPECT_LT(timer.elapsed(), 60000);
}

TEST_F(TransitTest, HouseAndSignSearchesLandInTheirTarget)
{
    CKVTransit& kind = Transit();
    const CKVHouses& houses = *kind.GetHouses();
    for (int body : {0, 1, 4}) {
        for (int house : {0, 6}) {
            SCOPED_TRACE(body * 100 + house);
            const COleDateTime found = kind.FindTransitTime2(body, house);
            ASSERT_EQ(found.GetStatus(), COleDateTime::valid);
            // The margin g_HouseLimit is added before the lookup, so a body that close before a
            // cusp already counts in the house that follows.
            EXPECT_EQ(houses.HouseOfLongitude(WheelAt(body, found) + g_HouseLimit), house);
        }
        const COleDateTime found = kind.FindTransitTime3(body, 5);
        ASSERT_EQ(found.GetStatus(), COleDateTime::valid);
        const double longitude = NormalizeAngle(WheelAt(body, found) - kind.GetZodiak(0)->m_Start);
        // Signs are counted from 0, and a body exactly on a boundary belongs to the sign before:
        // 150 gives 5 - 1 = 4, 150.1 gives 6 - 1 = 5, and 180 still gives 5.
        EXPECT_EQ(int(std::ceil(longitude / 30.0)) - 1, 5) << longitude;
        // One step earlier the body must be in another sign, which shows that the result is the
        // entry and not some later moment in the sign.
        EXPECT_NE(int(std::ceil(NormalizeAngle(WheelAt(body, found - CKVTransit::GetSearchStep(body))
                                               - kind.GetZodiak(0)->m_Start) / 30.0)) - 1, 5);
    }
}

TEST_F(TransitTest, ProgressionsTakeADayForAYear)
{
    const COleDateTime birth = model->GetPersonInfo()->GetBirthTimePlace().GetDateTime();
    // These are 30 years of about 365.2423 days, so at a day for a year the progressed sky is that
    // of 30 days after birth.
    const COleDateTime target = birth + COleDateTimeSpan(10957.27);
    Second().SetDateTime(target);
    ASSERT_EQ(model->ShowChart(10), 1);
    auto& kind = *static_cast<CKVSecundar*>(model->GetCalc());
    EXPECT_NEAR(kind.m_ProgressionOffset, 30 * kProgressionDaysPerDay, 1e-6);
    EXPECT_EQ(Second().GetDateTime(), target);
    EXPECT_TRUE(model->GetPersonInfo()->IsSecondMomentActive());
    EXPECT_EQ(Second().m_Longitude, model->GetPersonInfo()->GetBirthTimePlace().m_Longitude);
    // Chart-2 bodies: the sky 30 days after birth at the birth place.
    Second().SetDateTime(birth + COleDateTimeSpan(30.0));
    const double sun30 = WheelAt(0, Second().GetDateTime());
    // The record was borrowed to get the time 30 days after birth; the progressed moment goes back
    // in.
    Second().SetDateTime(target);
    EXPECT_NEAR(Gap(kind.GetPlanet2(0)->m_Longitude, sun30), 0, 1e-3);
    // The progressed Ascendant stands on the progressed first cusp of Placidus houses.
    EXPECT_NEAR(Gap(kind.GetPlanet2(35)->m_Longitude + kind.GetHouses()->m_Ascendant, kind.GetHouses2()->m_Ascendant),
                0, 1e-9);

    struct Case {
        COleDateTime birth, moment, birthday;
    };
    // In a year without 29 February the birthday is the 28th. On 29 February 2004 at 11:00 the
    // birth hour of noon has not come, so the birthday of 2003 still counts. A moment equal to the
    // birthday counts as reached.
    const Case cases[] = {
        {COleDateTime(1996, 2, 29, 12, 0, 0), COleDateTime(2001, 6, 1, 0, 0, 0), COleDateTime(2001, 2, 28, 12, 0, 0)},
        {COleDateTime(1996, 2, 29, 12, 0, 0), COleDateTime(2004, 2, 29, 11, 0, 0), COleDateTime(2003, 2, 28, 12, 0, 0)},
        {COleDateTime(1950, 7, 15, 15, 30, 0), COleDateTime(2000, 7, 15, 15, 30, 0), COleDateTime(2000, 7, 15, 15, 30, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LastBirthday(c.birth, c.moment), c.birthday) << c.moment.FormatIso().toStdString();
}

TEST_F(TransitTest, DirectionsTurnTheNatalChartByTheSolarArc)
{
    const COleDateTime birth(1950, 7, 15, 15, 30, 0);
    // From the 40th birthday, 15 July 1990 15:30, to the given moment are 1 month, 2 days and 3
    // hours. Years turn into days, months into hours, days into minutes and hours into seconds,
    // which gives 40 days 1:02:03 after birth.
    EXPECT_EQ(CKVPremier::DirectionKey(birth, COleDateTime(1990, 8, 17, 18, 30, 0), 40),
              birth + COleDateTimeSpan(40, 1, 2, 3));

    Second().SetDateTime(COleDateTime(2080, 2, 29, 10, 0, 0));   // 130 years on
    SetRecord(Second(), kCharts[4]);
    // SetRecord replaced the date along with the place, so the date is set again. The Berlin place
    // stays in the record to show that the cast puts the birth place there.
    Second().SetDateTime(COleDateTime(2080, 2, 29, 10, 0, 0));
    ASSERT_EQ(model->ShowChart(11), 1);
    auto& kind = *static_cast<CKVPremier*>(model->GetCalc());
    // The age stops at 119, so the direction is taken for 1950 + 119 = 2069, where 29 February
    // becomes the 28th. The second moment itself keeps the date that was entered.
    EXPECT_EQ(kind.m_Age, 119);
    EXPECT_EQ(kind.m_DirectionDate, COleDateTime(2069, 2, 28, 10, 0, 0));
    EXPECT_EQ(Second().GetDateTime(), COleDateTime(2080, 2, 29, 10, 0, 0));
    EXPECT_EQ(Second().m_Longitude, model->GetPersonInfo()->GetBirthTimePlace().m_Longitude);
    // The Sun moves about 1 degree a day, so 119 days after birth give an arc a little under 119
    // degrees.
    EXPECT_GT(kind.m_SolarArc, 100);
    EXPECT_LT(kind.m_SolarArc, 130);
    for (int b : {1, 9, 35})
        EXPECT_NEAR(Gap(kind.GetPlanet2(b)->m_Longitude, kind.GetPlanet(b)->m_Longitude + kind.m_SolarArc), 0, 1e-9);
    // Compared without Gap: the turned cusp is the plain sum and is not brought back below 360.
    EXPECT_NEAR(kind.GetHouse2(3)->m_Cusp, kind.GetHouse(3)->m_Cusp + kind.m_SolarArc, 1e-9);
}

TEST_F(TransitTest, TransitTreeDescribesTheTransitingBodies)
{
    CKVTransit& kind = Transit();
    CMemoryTree tree;
    kind.FillTree(tree);
    // The second fill must replace the first; if it added to it, the count of bodies at the end
    // would be twice the visible ones.
    kind.FillTree(tree);
    int bodies = 0;
    for (HTREEITEM item = tree.GetChildItem(0); item; item = tree.GetNextSiblingItem(item)) {
        const uint32_t key = tree.GetItemData(item);
        EXPECT_EQ(KeyIndex(key), ElementKind::Body2);
        EXPECT_NE(KeySubIndex(key) & kChart2BodyFlag, 0u);
        ++bodies;
        const int b = int(KeySubIndex(key) & 63);
        for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) {
            const uint32_t k = tree.GetItemData(child);
            if (KeyIndex(k) == ElementKind::Aspect) {
                // The child's key holds the natal body and the type of aspect; the transiting body
                // is that of the parent item, its flag removed by the mask 63.
                EXPECT_EQ(kind.GetAspects()->GetAt(int(KeySubIndex(k)), b)->GetType(), int(KeyGroup(k)));
            }
            if (KeyIndex(k) == ElementKind::BodyInHouse) {
                EXPECT_EQ(int(KeyGroup(k)), kind.GetPlanet2(b)->m_OtherHouse);
            }
        }
    }
    int visible = 0;
    for (int b = 0; b < kBodyCount; ++b)
        visible += kind.GetPlanet2(b)->IsVisible() ? 1 : 0;
    // Hidden bodies get no item of their own.
    EXPECT_EQ(bodies, visible);
}

} // namespace
