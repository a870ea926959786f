// The clock a residence keeps: the atlas's history of its place, the rules of the zone it names,
// or its stored offset; and the present and the daily transits read on that clock.
#include "ChartFixture.h"

#include "model/Atlas.h"
#include "model/KVTransit.h"
#include "model/ZoneInForce.h"
#include "platform/core/Clock.h"
#include "support/MachineZone.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace fixture;

namespace {

constexpr qint32 kAtlasPlace = 49064;

// Madrid as an atlas tells it: summer time from April to October.
class SeasonalAtlas : public IAtlas
{
public:
    void LookupPlace(qint32 number, const COleDateTime& date, QString* zoneText, QString*, qint32*, qint32*, QString*,
                     QString*) override
    {
        const bool summer = date.GetMonth() >= 4 && date.GetMonth() <= 10;
        if (number == kAtlasPlace && zoneText)
            *zoneText = summer ? QStringLiteral("CEST(GMT +02h 00m)") : QStringLiteral("CET(GMT +01h 00m)");
    }
    void ParseTimeZoneText(const QString& text, QString* code, QString* gmt, qint32* hours, qint32* minutes,
                           qint32* correctedHours, qint32* correctedMinutes, qint32 extra) const override
    {
        *code = extra ? QString() : text.left(text.indexOf(u'('));
        *hours = *correctedHours = text.contains(QStringLiteral("+02h")) ? 2 : 1;
        *minutes = 0;
        *correctedMinutes = extra / 60;
        *gmt = QStringLiteral("GMT +%1h%2m").arg(*hours, 2, 10, QChar(u'0')).arg(*correctedMinutes, 2, 10, QChar(u'0'));
    }
};

QDateTime Utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

TEST(ZoneInForce, AtlasThenRegionNameThenStoredOffset)
{
    SeasonalAtlas atlas;
    struct Case {
        const char* name;
        qint32 place;
        const char* zoneName;
        int32_t extra;
        IAtlas* atlas;
        QDateTime instant;
        qint64 offset;
        const char* code;
        CZoneInForce::Source source;
    };
    using S = CZoneInForce::Source;
    const QDateTime june = Utc(2026, 6, 20, 22, 36, 34);
    const QDateTime december = Utc(2026, 12, 13, 16, 32, 5);
    const Case cases[] = {
        {"atlas in summer", kAtlasPlace, "Europe/Madrid", 0, &atlas, june, 7200, "CEST", S::Atlas},
        {"atlas in winter", kAtlasPlace, "", 0, &atlas, december, 3600, "CET", S::Atlas},
        {"atlas with extra seconds", kAtlasPlace, "", 90, &atlas, june, 7290, "", S::Atlas},
        {"region in summer", 0, "Europe/Madrid", 0, &atlas, june, 7200, "CEST", S::Region},
        {"region in winter", 0, "Europe/Madrid", 0, nullptr, december, 3600, "CET", S::Region},
        {"place the atlas lacks", 12, "America/New_York", 0, &atlas, june, -4 * 3600, "EDT", S::Region},
        {"region with extra seconds", 0, "Europe/Madrid", 30, nullptr, june, 7230, "CEST", S::Region},
        // An abbreviation is what the record was entered with, not a rule.
        {"abbreviation", 0, "CET", 0, nullptr, june, 3600, "CET", S::Stored},
        {"no name", 0, "", 0, &atlas, june, 3600, "", S::Stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVTimePlace home;
        home.m_PlaceNumber = c.place;
        home.SetZoneName(QString::fromUtf8(c.zoneName));
        home.m_Zone = 1.0;
        home.m_ExtraSeconds = c.extra;
        const CZoneInForce zone(home, c.atlas);
        const CZoneInForce::Reading r = zone.At(c.instant);
        EXPECT_EQ(r.offsetSeconds, c.offset);
        EXPECT_EQ(r.code, QString::fromUtf8(c.code));
        EXPECT_EQ(r.source, c.source);
        // The clock's reading and the instant it stands for agree both ways.
        const COleDateTime local = zone.LocalOf(c.instant);
        EXPECT_EQ(CZoneInForce::UniversalAt(local, zone.AtLocal(local).offsetSeconds), c.instant);
    }
    // Applied to a record: the atlas's code and GMT text, or the region's abbreviation.
    CKVTimePlace fromAtlas;
    fromAtlas.m_PlaceNumber = kAtlasPlace;
    CZoneInForce::Apply(fromAtlas, CZoneInForce(fromAtlas, &atlas).At(june));
    EXPECT_EQ(fromAtlas.GetZoneHours(1), 2.0);
    EXPECT_EQ(fromAtlas.GetZoneName(), "CEST");
    EXPECT_EQ(fromAtlas.GetZoneText(), "GMT +02h00m");
    CKVTimePlace region;
    region.SetZoneName(QStringLiteral("Europe/Madrid"));
    region.SetZoneText(QStringLiteral("CET"));
    CZoneInForce::Apply(region, CZoneInForce(region, nullptr).At(june));
    EXPECT_EQ(region.GetZoneHours(1), 2.0);
    EXPECT_EQ(region.GetZoneName(), "Europe/Madrid");
    EXPECT_EQ(region.GetZoneText(), "CEST");
}

// Born in Paris 1950, living in Madrid with the zone stored as in December.
class PresentTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        Cast(kCharts[0]);
        CKVTimePlace& home = model->GetPersonInfo()->GetCurrentTimePlace();
        SetRecord(home, kCharts[0]);
        home.SetPlaceName(QStringLiteral("Madrid"));
        home.SetZoneName(QStringLiteral("Europe/Madrid"));
        home.SetZoneText(QStringLiteral("CET"));
        home.m_Zone = 1.0;
    }
};

// The present is the machine's instant on the residence's clock, whatever zone the machine's
// clock is set to; the daily transits are cast for that instant.
TEST_F(PresentTest, DailyTransitsForNowReadTheResidencesClock)
{
    struct Case {
        QDateTime instant;
        COleDateTime shown;
        const char* zoneText;
        double zoneHours;
    };
    const Case cases[] = {
        {Utc(2026, 12, 13, 16, 32, 5), COleDateTime(2026, 12, 13, 17, 32, 5), "CET", 1.0},
        {Utc(2026, 7, 1, 10, 0, 0), COleDateTime(2026, 7, 1, 12, 0, 0), "CEST", 2.0},
    };
    for (const char* machine : {"UTC", "Asia/Tokyo"}) {
        const MachineZone zone(machine);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(machine) + " " + c.instant.toString(Qt::ISODate).toStdString());
            // The machine's clock gives its local time, as the system clock does.
            const ScopedClock clock([&c] { return c.instant.toLocalTime(); });
            SetUp();
            const CKVPersonInfo& native = *model->GetPersonInfo();
            EXPECT_EQ(native.GetCurrentTimePlace().GetDateTime(), c.shown);
            ASSERT_EQ(model->ShowChart(6), 1);
            const CKVTimePlace& event = *native.GetActiveTimePlace();
            EXPECT_EQ(event.GetDateTime(), c.shown);
            EXPECT_EQ(event.GetZoneText(), QString::fromUtf8(c.zoneText));
            EXPECT_EQ(event.GetZoneHours(1), c.zoneHours);
            EXPECT_EQ(CZoneInForce::UniversalAt(event.GetDateTime(), qint64(event.GetZoneHours(1) * 3600)), c.instant);
        }
    }
}

} // namespace
