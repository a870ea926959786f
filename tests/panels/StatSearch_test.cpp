// The search loops of the statistics over chart files made from the samples: what is listed, in
// which order, what is skipped, and the progress messages.
#include "panels/StatFixture.h"

#include "model/ModelConstants.h"

#include <QFile>

#include <array>

namespace {

class StatSearchTest : public StatFixture
{
};

TEST_F(StatSearchTest, FullSearchThenNarrowingKeepsTheChartsMeetingBothCriteria)
{
    const QStringList paths = WriteSeries();
    std::vector<StatPerson> expectedSun;
    std::vector<StatPerson> expectedBoth;
    for (const QString& path : paths) {
        const Oracle o = Calculate(path);
        if (o.house[0] == 0)
            expectedSun.push_back({o.name, path});
        if (o.house[0] == 0 && o.house[1] == 6)
            expectedBoth.push_back({o.name, path});
    }
    ASSERT_FALSE(expectedBoth.empty());
    ASSERT_LT(expectedBoth.size(), expectedSun.size());

    const auto sun = CStatSearch::SearchAll(paths, CStatSearch::HouseTest({{0, 0}}), Sink());
    EXPECT_EQ(sun, expectedSun);
    messages.clear();
    const auto both = CStatSearch::SearchResults(sun, CStatSearch::HouseTest({{1, 6}}), Sink());
    EXPECT_EQ(both, expectedBoth);
    EXPECT_EQ(messages.front(), Message(9998, 0, LPARAM(sun.size())));
    EXPECT_EQ(std::count(messages.begin(), messages.end(), Message(9997, 0, 0)), qsizetype(sun.size()));
}

TEST_F(StatSearchTest, AnAspectIsFoundAlthoughItsTypeIsSwitchedOffInTheChartsOwnFile)
{
    const QString path = WriteChart(QStringLiteral("aspecto"), QStringLiteral("Aspecto, Ana"), 1980, 3, 15, 10);
    const Oracle o = Calculate(path);
    ASSERT_NE(o.aspect, -1);
    // The same chart with that type switched off in its layouts.
    CKVObjects model;
    ASSERT_TRUE(CChartFile::Load(path, model).Ok());
    *model.GetSingleLayout().GetAspectLayout().GetSwitchRef(o.aspect) = 0;
    *model.GetTwoChartLayout().GetAspectLayout().GetSwitchRef(o.aspect) = 0;
    ASSERT_TRUE(CChartFile::Save(path, model).Ok());

    const auto found = CStatSearch::SearchAll({path}, CStatSearch::AspectTest(o.pairA, o.aspect, o.pairB), Sink());
    EXPECT_EQ(found, (std::vector<StatPerson>{{QStringLiteral("Aspecto, Ana"), path}}));
    const int other = (o.aspect + 1) % kAspectTypeCount;
    EXPECT_TRUE(CStatSearch::SearchAll({path}, CStatSearch::AspectTest(o.pairA, other, o.pairB), Sink()).empty());
}

// The search calculates only the bodies it tests (and Sun to Pluto): a hypothetical body in an
// aspect is found in the same charts as in a whole chart, and a body not tested is left out.
TEST_F(StatSearchTest, OnlyTheTestedBodiesAreCalculatedAndAgreeWithTheWholeChart)
{
    const QStringList paths = WriteSeries();
    constexpr int kCupido = 16;
    constexpr int kVulcanus = 29;
    std::array<std::vector<StatPerson>, kAspectTypeCount> expected;
    for (const QString& path : paths) {
        CKVObjects model;
        ASSERT_TRUE(CChartFile::Load(path, model).Ok() && model.ShowChart(0));
        const int type = model.GetCalc()->GetAspects()->GetAt(0, kCupido)->GetType();
        if (type != -1)
            expected[std::size_t(type)].push_back({model.GetPersonInfo()->GetName(), path});
    }
    int types = 0;
    for (int type = 0; type < kAspectTypeCount; ++type) {
        if (expected[std::size_t(type)].empty())
            continue;
        ++types;
        EXPECT_EQ(CStatSearch::SearchAll(paths, CStatSearch::AspectTest(kCupido, type, 0), Sink()),
                  expected[std::size_t(type)]) << "type " << type;
    }
    EXPECT_GE(types, 3);

    CKVObjects whole;
    CKVObjects part;
    ASSERT_TRUE(CChartFile::Load(paths[0], whole).Ok() && whole.ShowChart(0));
    ASSERT_TRUE(CChartFile::Load(paths[0], part).Ok());
    part.SetBodiesToCalculate(CStatSearch::AspectTest(kCupido, 0, 0).bodies);
    ASSERT_TRUE(part.ShowChart(0));
    for (int body : {0, 1, 9, kCupido})
        EXPECT_EQ(part.GetCalc()->GetPlanet(body)->m_Longitude, whole.GetCalc()->GetPlanet(body)->m_Longitude)
            << "body " << body;
    EXPECT_EQ(part.GetCalc()->GetPlanet(kCupido)->m_Retrograde, whole.GetCalc()->GetPlanet(kCupido)->m_Retrograde);
    EXPECT_TRUE(IsFailedValue(part.GetCalc()->GetPlanet(kVulcanus)->m_Longitude));
    EXPECT_TRUE(part.GetUnavailableBodies().empty());
}

// A search calculates without texts and retrograde samples: every sign, house and aspect it can
// test is still the whole calculation's, over the series.
TEST_F(StatSearchTest, ASearchOnlyChartHoldsTheWholeChartsSignsHousesAndAspects)
{
    const QStringList paths = WriteSeries();
    ASSERT_GE(paths.size(), 20);
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        CKVObjects whole;
        CKVObjects search;
        search.SetSearchOnly(true);
        ASSERT_TRUE(CChartFile::Load(path, whole).Ok() && whole.ShowChart(0));
        ASSERT_TRUE(CChartFile::Load(path, search).Ok() && search.ShowChart(0));
        CKVCalc& a = *whole.GetCalc();
        CKVCalc& b = *search.GetCalc();
        for (int i = 0; i < kBodyCount; ++i) {
            const CKVPlanet& p = *a.GetPlanet(i);
            const CKVPlanet& q = *b.GetPlanet(i);
            EXPECT_EQ(q.m_Longitude, p.m_Longitude) << "body " << i;
            EXPECT_EQ(q.m_Sign, p.m_Sign) << "body " << i;
            EXPECT_EQ(q.m_House, p.m_House) << "body " << i;
            EXPECT_EQ(q.m_OtherHouse, p.m_OtherHouse) << "body " << i;
            for (int j = 0; j < kBodyCount; ++j)
                EXPECT_EQ(b.GetAspects()->GetAt(i, j)->GetType(), a.GetAspects()->GetAt(i, j)->GetType())
                    << "bodies " << i << ", " << j;
        }
        EXPECT_TRUE(b.GetPlanet(0)->GetSignPositionText().isEmpty()) << "no texts were made";
    }
}

TEST_F(StatSearchTest, UnreadableAndUncalculableChartsAreLeftOutWithTheirProgressSteps)
{
    const QString good1 = WriteChart(QStringLiteral("uno"), QStringLiteral("Uno"), 1970, 1, 1, 12);
    const QString missing = Folder() + QStringLiteral("no-existe.kvd");
    const QString damaged = Folder() + QStringLiteral("danado.kvd");
    {
        QFile cut(damaged);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        QFile whole(good1);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        cut.write(whole.readAll().left(40));
    }
    // The planets' files end in 5400: such a chart has no positions to test.
    const QString far = WriteChart(QStringLiteral("lejos"), QStringLiteral("Lejos"), 7000, 6, 1, 12);
    const QString good2 = WriteChart(QStringLiteral("dos"), QStringLiteral("Dos"), 1990, 5, 5, 5);

    const auto found =
        CStatSearch::SearchAll({good1, missing, damaged, far, good2}, CStatSearch::HouseTest({}), Sink());
    EXPECT_EQ(found, (std::vector<StatPerson>{{QStringLiteral("Uno"), good1}, {QStringLiteral("Dos"), good2}}));
    // No step for the damaged file; one for the missing one and the one that failed to calculate.
    const std::vector<Message> expected = {Message(9998, 0, 5), Message(9997, 0, 0), Message(9997, 0, 0),
                                           Message(9997, 0, 0), Message(9997, 0, 0), Message(9998, 0, 0),
                                           Message(9999, 0, 0)};
    EXPECT_EQ(messages, expected);
}

TEST_F(StatSearchTest, ANarrowingSearchNeverTestsAFailedChartWithThePreviousPositions)
{
    const QString good = WriteChart(QStringLiteral("bueno"), QStringLiteral("Bueno"), 1980, 3, 15, 10);
    const QString far = WriteChart(QStringLiteral("lejos"), QStringLiteral("Lejos"), 7000, 6, 1, 12);
    const Oracle o = Calculate(good);
    const std::vector<StatPerson> listed = {{QStringLiteral("Bueno"), good}, {QStringLiteral("Lejos"), far}};
    // One thread: one model reads both files, the failed one right after the good one.
    const auto kept = CStatSearch::SearchResults(listed, CStatSearch::HouseTest({{0, o.house[0]}, {1, o.house[1]}}),
                                                 Sink(), 1);
    EXPECT_EQ(kept, (std::vector<StatPerson>{listed[0]}));
}

TEST_F(StatSearchTest, NamesakesAreEachTestedOnTheirOwnChartAndADeletedOneIsDropped)
{
    const QString name = QStringLiteral("García, Ana");
    const QString first = WriteChart(QStringLiteral("ana1"), name, 1980, 3, 15, 4);
    const QString second = WriteChart(QStringLiteral("ana2"), name, 1980, 3, 15, 16);
    const Oracle o1 = Calculate(first);
    const Oracle o2 = Calculate(second);
    ASSERT_NE(o1.house[0], o2.house[0]);

    const auto both = CStatSearch::SearchAll({first, second}, CStatSearch::HouseTest({}), Sink());
    ASSERT_EQ(both, (std::vector<StatPerson>{{name, first}, {name, second}}));
    // Only the second one's Sun stands in that house: by name, both rows would test the first.
    const auto kept = CStatSearch::SearchResults(both, CStatSearch::HouseTest({{0, o2.house[0]}}), Sink());
    EXPECT_EQ(kept, (std::vector<StatPerson>{{name, second}}));

    ASSERT_TRUE(QFile::remove(second));
    messages.clear();
    const auto left = CStatSearch::SearchResults(both, CStatSearch::HouseTest({}), Sink());
    EXPECT_EQ(left, (std::vector<StatPerson>{{name, first}}));
    EXPECT_EQ(std::count(messages.begin(), messages.end(), Message(9997, 0, 0)), 2);
}

} // namespace
