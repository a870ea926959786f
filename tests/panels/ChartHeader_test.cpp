/*
 * Builds the header text of a chart for several chart kinds and compares it line by line, then
 * paints it to see that long names keep off the pane's edges. The fixture casts a birth chart,
 * names both persons and gives the partner a birth record of their own. The text follows the
 * model's current kind, so a test sets that first, by ShowChart or SetChartKind, and reads the
 * lines afterwards. The coordinate formatter is called directly, with no chart behind it.
 */
#include "model/ChartFixture.h"

#include "model/KVPersonInfo.h"
#include "model/KVPremier.h"
#include "panels/ChartHeader.h"
#include "panels/StatTitle.h"
#include "platform/gui/DC.h"

#include <QImage>

namespace {

class ChartHeaderTest : public fixture::ChartTest
{
protected:
    void SetUp() override
    {
        fixture::ChartTest::SetUp();
        Cast(fixture::kCharts[0]);
        CKVPersonInfo& native = *model->GetPersonInfo();
        // Names are stored surname first; the header turns them round at the comma, so "Pérez,
        // Ana" is expected as "Ana Pérez".
        native.SetName(QStringLiteral("Pérez, Ana"));
        native.GetBirthTimePlace().SetPlaceName(QStringLiteral("París"));
        native.GetBirthTimePlace().SetCountry(QStringLiteral("Francia"));
        model->GetPartnerInfo()->SetName(QStringLiteral("Ruiz, Luis"));
        fixture::SetRecord(model->GetPartnerInfo()->GetBirthTimePlace(), fixture::kCharts[4]);
    }
    QStringList Lines(const std::optional<COleDateTime>& timeBar = std::nullopt)
    {
        return ChartHeaderText(*model, timeBar).split(u'\n');
    }
};

TEST_F(ChartHeaderTest, NatalLinesNameFirstAndSiderealTime)
{
    ASSERT_EQ(model->ShowChart(0), 1);
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Ana Pérez");
    // Date and time are formatted apart and joined by a space. 30 December 1899 is day zero of the
    // OLE date, so the second value holds nothing but the time 15:30.
    EXPECT_EQ(lines[1], COleDateTime(1950, 7, 15, 0, 0, 0).Format(0) + ' ' +
                            COleDateTime(1899, 12, 30, 15, 30, 0).Format(0));
    EXPECT_EQ(lines[2], "París, Francia");
    EXPECT_EQ(lines[3], "Hora sideral: " + model->GetPersonInfo()->GetSiderealTimeText());
    EXPECT_FALSE(model->GetPersonInfo()->GetSiderealTimeText().isEmpty());

    // Changing the kind without casting again is enough to change the header.
    model->SetChartKind(12);
    EXPECT_EQ(Lines(), QStringList({"Ana Pérez", "Puntos medios"}));
    model->SetChartKind(15);
    // Compared unsplit: splitting an empty text would still give a list of one empty line.
    EXPECT_EQ(ChartHeaderText(*model), QString());
}

// A name of 200 characters and more, as one word or as many, stays inside the header pane: the
// pane shortens it rather than cut it at its sides, or at its top and bottom.
TEST_F(ChartHeaderTest, ALongNameStaysInsideThePane)
{
    ASSERT_EQ(model->ShowChart(0), 1);
    const QString word = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff").repeated(6);
    const QString words = QStringLiteral("Ana María de los Dolores ").repeated(9);
    for (const QString& name : {word, words}) {
        model->GetPersonInfo()->SetName(name.trimmed());
        for (const QSize size : {QSize(240, 70), QSize(360, 70)}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(name.size()).arg(size.width()).toStdString());
            // The inner block ends the DC's life before the pixels are read.
            QImage image(size, QImage::Format_RGB32);
            {
                CImageDC dc(image);
                CStatTitle::PaintHeader(&dc, size.width(), size.height(), ChartHeaderText(*model, std::nullopt));
            }
            // The corner pixel stands for the background; whatever differs from it widens the ink
            // rectangle.
            const QRgb face = image.pixel(0, 0);
            QRect ink;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != face)
                        ink |= QRect(x, y, 1, 1);
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_GT(ink.left(), 0);
            // QRect::right() is the last inked column itself, so at width 240 the ink may reach
            // column 238 and column 239 stays clear.
            EXPECT_LT(ink.right(), size.width() - 1);
            EXPECT_GT(ink.top(), 0);
            EXPECT_LT(ink.bottom(), size.height() - 1);
        }
    }
}

TEST_F(ChartHeaderTest, CoordinatesTruncatedWithTheirSignsLetter)
{
    struct Case
    {
        int32_t arcSeconds;
        int positive, negative;
        const char* text;
    };
    // Seconds are dropped, not rounded: 647999 is 179°59'59" and reads 179°59'. -13320 is 3.7
    // degrees west, 003°42'. -1 shows no degrees or minutes but still takes the negative letter.
    const Case cases[] = {
        {0, 89, 90, "000°00' N"}, {-1, 89, 90, "000°00' S"}, {-13320, 87, 88, "003°42' O"},
        {648000 - 1, 87, 88, "179°59' E"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeaderCoordinateText(c.arcSeconds, c.positive, c.negative), QString::fromUtf8(c.text)) << c.text;

}

// The combination names the moment and place it is cast for, the mean of Paris 1950 and Berlin
// 1999: the mean of both clock times with the mean of both zones, which the calculation takes;
// person 1's birth stays as stored.
TEST_F(ChartHeaderTest, CombinationMomentWithTheZoneItIsCastIn)
{
    struct Case
    {
        double zone;
        int32_t extraSeconds;
        double partnerZone;
        const char* offset;
    };
    // Extra seconds count towards the zone before the mean is taken: 0 h + 2396 s and 2 h give
    // (2396 + 7200) / 2 = 4798 s, or 1h19m58s. -5 h and 1 h give -2 h.
    const Case cases[] = {
        {1, 0, 1, "GMT +01h00m"},
        {0, 2396, 2, "GMT +01h19m58s"},   // a local mean time and a summer time
        {-5, 0, 1, "GMT -02h00m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        CKVTimePlace& birth = model->GetPersonInfo()->GetBirthTimePlace();
        birth.m_Zone = c.zone;
        birth.m_ExtraSeconds = c.extraSeconds;
        model->GetPartnerInfo()->GetBirthTimePlace().m_Zone = c.partnerZone;
        ASSERT_EQ(model->ShowChart(3), 1);
        const QStringList lines = Lines();
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[1], "Luis Ruiz");
        EXPECT_EQ(lines[2], QString::fromUtf8("007°52' E, 050°41' N"));
        // The clock time is the same in all three cases, because the zones are averaged apart from
        // it.
        EXPECT_EQ(lines[3], COleDateTime(1974, 10, 8, 8, 0, 0).Format(0) + ' ' + c.offset);
        // Date and longitude are set once in SetUp, so a cast that altered them would also spoil
        // the cases after it.
        EXPECT_EQ(birth.GetDateTime(), COleDateTime(1950, 7, 15, 15, 30, 0));
        EXPECT_EQ(birth.m_Longitude, 8468);
        EXPECT_EQ(birth.m_ExtraSeconds, c.extraSeconds);
    }
}

TEST_F(ChartHeaderTest, AgeOfProgressionsAndDirections)
{
    model->GetPersonInfo()->GetBirthTimePlace().SetDateTime(COleDateTime(1970, 5, 20, 8, 0, 0));
    // Born 20 May 1970, 10 March 2001 gives 31 years, -2 months, -10 days. Borrowing 28 days
    // leaves 18 days and -3 months; borrowing a year leaves 9 months and 30 years.
    model->ShowChart(10);
    // 20 February to 10 March 2001: 18 days of a 28-day February.
    EXPECT_EQ(Lines(COleDateTime(2001, 3, 10, 12, 0, 0)).value(1), "30 años  9 meses  18 días");
    EXPECT_EQ(Lines(COleDateTime(2001, 5, 20, 12, 0, 0)).value(1), "31 años  0 meses  0 días");

    model->ShowChart(11);
    auto* direction = dynamic_cast<CKVPremier*>(model->GetCalc());
    ASSERT_NE(direction, nullptr);
    // The directions bring their whole years; a month difference below zero still takes one.
    direction->m_Age = 40;
    EXPECT_EQ(Lines(COleDateTime(2001, 3, 10, 12, 0, 0)).value(1), "39 años  9 meses  18 días");
}

} // namespace
