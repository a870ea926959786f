// Every text the other chart kinds ask for is in both edition databases: the TextIDs of the factor
// tree's items (through the page's own lookup) and of the export and print order (prologue and
// epilogue, houses and cusps, each shown body's meaning, sign and house, the midpoints' pairs), for
// the example charts, each with another example as partner, and for 200 random charts with a random
// partner and a random second moment.
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextTableChecks.h"
#include "model/ChartFile.h"
#include "model/ChartFixture.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVHalbsumme.h"
#include "model/KVHouse.h"
#include "model/KVPlanet.h"
#include "model/KVRadix.h"
#include "panels/DataPageTree.h"
#include "platform/core/MemoryTree.h"
#include "ExportedKeys.h"

#include <QDir>

#include <map>
#include <random>
#include <set>

namespace {

using Wanted = std::map<QString, QString>; // TextID -> the chart and factor that first asked for it

// First part of a TextID, and also the number inside an object key for the printed midpoint texts.
constexpr int kPrologue = 51, kEpilogue = 52;
constexpr int kMidpointKind = 12, kVocationalKind = 14, kProgressionKind = 10, kDirectionKind = 11;

// A chart kind and the database table that must hold its texts; two kinds may share one table.
struct KindCase
{
    int chartKind;
    const char* table;
};

// Visits the items below parent depth first and notes the TextID each one leads to; parent 0
// starts at the root. The map keeps the first chart that asked for an ID, since emplace leaves an
// existing entry alone.
void WalkTree(const CMemoryTree& tree, HTREEITEM parent, int chartKind, const QString& chart, Wanted& wanted)
{
    // Used here just to turn the chart kind into its text kind, so it is given no database.
    CDao dao(nullptr, QString());
    dao.SetChartKind(chartKind);
    const int ownTextKind = dao.GetTextKind();
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
        const uint32_t key = tree.GetItemData(item);
        QString id;
        int textKind = 0, numbers[3];
        // Midpoint items have a lookup of their own. For the other kinds numbers is filled by
        // FactorTextId and read only after it has returned true; an item whose text belongs to
        // another text kind is passed over, as this test compares with one table.
        if (chartKind == kMidpointKind)
            id = MidpointTextId(key);
        else if (CDataPageTree::FactorTextId(key, chartKind, chartKind == kVocationalKind, textKind, numbers) &&
                 textKind == ownTextKind)
            id = MakeTextId(numbers[0], numbers[1], numbers[2]);
        if (!id.isEmpty())
            wanted.emplace(id, chart + ": tree item " + tree.GetItemText(item));
        // Goes down even when the item itself has no text, so that texts below a plain heading are
        // found.
        WalkTree(tree, item, chartKind, chart, wanted);
    }
}

// What the tree, the export and the printout of the current chart look up.
void CollectWanted(CKVObjects& model, int chartKind, const QString& chart, Wanted& wanted)
{
    // A failed ASSERT leaves this function only; the calling test goes on with its next step.
    CKVCalc* calc = model.GetCalc();
    ASSERT_NE(calc, nullptr);
    CMemoryTree tree;
    calc->FillTree(tree);
    // An empty tree would ask for nothing and let the test pass without having checked its items.
    ASSERT_GT(tree.GetCount(), 0u) << qPrintable(chart);
    WalkTree(tree, 0, chartKind, chart, wanted);

    const auto want = [&](const QString& id, const QString& what) { wanted.emplace(id, chart + ": " + what); };
    const auto want3 = [&](int a, int b, int c, const QString& what) { want(MakeTextId(a, b, c), what); };
    want3(kPrologue, 0, 0, "prologue");
    want3(kEpilogue, 0, 0, "epilogue");
    for (int h = 0; h < 12; ++h) {
        want3(g_HouseTextKeys[h], 0, 0, QStringLiteral("house %1").arg(h + 1));
        // Bit 0x40 of a cusp's sign is a flag and is cleared before the sign serves as an index:
        // 0x43 reads entry 3.
        want3(g_HouseTextKeys[h], g_SignTextKeys[calc->GetHouse(h)->m_Sign & ~0x40], 0,
              QStringLiteral("cusp %1").arg(h + 1));
    }
    const bool moving = chartKind == kProgressionKind || chartKind == kDirectionKind;
    for (int b = 0; b < kBodyCount; ++b) {
        const CKVPlanet* body = calc->GetPlanet(b);
        if (!body || !body->IsVisible())
            continue;
        const QString name = body->GetName();
        // In the midpoint chart the bodies' texts go by object key instead of the three text keys,
        // so the rest of the loop body does not apply.
        if (chartKind == kMidpointKind) {
            want(MidpointTextId(MakeObjectKey(ElementKind::Body1, b, 0, 0)), name);
            want(MidpointTextId(MakeObjectKey(ElementKind::BodyInSign, b, body->m_Sign, 0)), name + " in sign");
            want(MidpointTextId(MakeObjectKey(ElementKind::BodyInHouse, b, calc->GetHouse(body->m_House)->m_Index, 0)),
                 name + " in house");
            continue;
        }
        const int key = g_BodyTextKeys[b];
        want3(key, 0, 0, name);
        // Progressions and directions read the moving body's sign and the natal house it stands in.
        const CKVPlanet* shown = moving ? calc->GetPlanet2(b) : body;
        want3(key, g_SignTextKeys[shown->m_Sign], 0, name + " in sign");
        const int house = moving ? shown->m_OtherHouse : body->m_House;
        want3(key, g_HouseTextKeys[calc->GetHouse(house)->m_Index], 0, name + " in house");
    }
    if (chartKind != kMidpointKind)
        return;
    // The prologue and epilogue are wanted twice for midpoints: under the TextID noted above and
    // under the decimal object key used in print.
    want(QString::number(MakeObjectKey(ElementKind::Text, kPrologue, 0, 0)), "printed prologue");
    want(QString::number(MakeObjectKey(ElementKind::Text, kEpilogue, 0, 0)), "printed epilogue");
    // The cast is unchecked and relies on the return above, which lets only the midpoint kind
    // through.
    auto& midpoints = static_cast<CKVHalbsumme&>(*calc);
    // Both orders of a pair are visited. They come to the same pair code once ordered, and the map
    // drops an ID it already has.
    for (int i = 0; i < kBodyCount; ++i)
        for (int j = 0; j < kBodyCount; ++j) {
            const CKVHalbsummePlanet& element = midpoints.m_Midpoints.GetMidpoint(MidpointIndex(j, i));
            if (i == j || !element.IsVisible())
                continue;
            // Callers hold a pair lower body first: a code with the Sun second reads as a wheel label.
            const uint32_t pair = OrderedMidpointPair(MakeShortKey(i, j));
            const QString name = element.GetName();
            want(MidpointTextId(MakeObjectKey(ElementKind::Midpoint, 0, 0, pair)), name);
            want(MidpointTextId(MakeObjectKey(ElementKind::MidpointInSign, 0, element.m_Sign, pair)), name + " in sign");
            want(MidpointTextId(MakeObjectKey(ElementKind::MidpointInHouse, 0, calc->GetHouse(element.m_House)->m_Index,
                                              pair)),
                 name + " in house");
        }
}

// What the export of the current chart looks up in its own table, all text sections on and sorted
// by body, over an empty text database.
void CollectExported(CKVObjects& model, int chartKind, const QString& chart, const QString& database, Wanted& wanted)
{
    CDao dao(nullptr, QString());
    dao.SetChartKind(chartKind);
    const int ownTextKind = dao.GetTextKind();
    // The callback sees each key the export asks for, with its text kind; keys of another kind are
    // left out, as in the tree.
    ForEachExportedKey(model, database, [&](int textKind, const QString& id) {
        if (textKind == ownTextKind)
            wanted.emplace(id, chart + ": export");
    });
}

// The export asks for an aspect's text under both bodies, body first; the tables hold each pair
// once, and the text is written under the body whose order is stored.
QString ReversedAspectId(const QString& id)
{
    // A TextID of nine digits is three parts of three, and the middle part tells an aspect by
    // lying between the first and the eleventh aspect key. AAABBBCCC then becomes CCCBBBAAA; other
    // IDs give an empty string.
    if (id.size() != 9 || id.mid(3, 3).toInt() < g_AspectTextKeys[0] || id.mid(3, 3).toInt() > g_AspectTextKeys[10])
        return QString();
    return id.mid(6, 3) + id.mid(3, 3) + id.left(3);
}

class ChartKindTextCoverage : public fixture::ChartTest, public ::testing::WithParamInterface<KindCase>
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        QDir().mkpath(CIO::GetSharedFolder());
        ASSERT_TRUE(dir.isValid());
        // The database has the text tables but no rows. It lies in the fixture's temporary
        // directory, which is removed with the fixture, so it lasts for the whole test.
        database = dir.filePath("vacia.adb");
        CDaoDatabase db;
        db.Create(database);
        CreateTextTables(db);
    }
    QTemporaryDir dir;
    QString database;
};

// Gathers the IDs from all charts into one map and compares them with the stored ones at the end,
// once for each edition.
TEST_P(ChartKindTextCoverage, EveryTextTheKindAsksForIsInBothEditions)
{
    const int kind = GetParam().chartKind;
    Wanted wanted;
    const char* samples[] = {"Einstein Albert.kvd", "Ejemplo Lucia.kvd", "Muestra Sofia.kvd"};
    const auto load = [](const char* file, CKVObjects& into) {
        const ChartFileResult loaded =
            CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/") + QString::fromUtf8(file), into);
        ASSERT_TRUE(loaded.Ok()) << file << ": " << qPrintable(loaded.message);
    };
    for (int n = 0; n < 3; ++n) {
        CKVObjects partner;
        // The next sample in the ring is the partner; for the last one, (2 + 1) % 3 leads back to
        // the first.
        load(samples[(n + 1) % 3], partner);
        // A fresh model for each chart keeps settings and results of the previous one out.
        model = std::make_unique<CKVObjects>();
        load(samples[n], *model);
        model->GetPartnerInfo()->GetBirthTimePlace() = partner.GetPersonInfo()->GetBirthTimePlace();
        ASSERT_EQ(model->ShowChart(kind), 1) << samples[n];
        CollectWanted(*model, kind, QString::fromUtf8(samples[n]), wanted);
        CollectExported(*model, kind, QString::fromUtf8(samples[n]), database, wanted);
    }

    // The fixed seed repeats the same charts on each run, with a separate sequence for each kind.
    // The distributions are left to the standard library, so another library may draw other charts
    // from the same seed.
    std::mt19937 random(20261213 + kind);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const auto integer = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto moment = [&](int from, int to) {
        // Drawn first because two fields need it: the zone is the longitude in steps of 15
        // degrees, rounded, so 100 degrees gives zone 7. Days stop at 28 to be valid in any month.
        const double longitude = uniform(-180, 180);
        return fixture::ChartCase{"random", integer(from, to), integer(1, 12), integer(1, 28), integer(0, 23),
                                  integer(0, 59), integer(0, 59), std::round(longitude / 15),
                                  uniform(-60, 60), longitude, integer(0, 5)};
    };
    for (int n = 0; n < 200; ++n) {
        const fixture::ChartCase chart = moment(1900, 2030);
        model = std::make_unique<CKVObjects>();
        Cast(chart);
        fixture::SetRecord(model->GetPartnerInfo()->GetBirthTimePlace(), moment(1900, 2030));
        // The second moment lies in a calendar year 1 to 90 years after the birth year, so it
        // never precedes the birth.
        fixture::SetRecord(model->GetPersonInfo()->GetSecondTimePlace(), moment(chart.year + 1, chart.year + 90));
        ASSERT_EQ(model->ShowChart(kind), 1) << n;
        // Random charts go through the tree and the body loops but not through the export, which
        // is run for the samples alone.
        CollectWanted(*model, kind, QStringLiteral("chart %1 (%2-%3-%4)").arg(n).arg(chart.year).arg(chart.month).arg(chart.day),
                      wanted);
    }

    for (int edition : {0, 1}) {
        const std::set<QString> stored = texttable::StoredIds(edition, QString::fromLatin1(GetParam().table));
        QStringList missing;
        // A text is missing only if neither the ID nor its reversed aspect form is stored. The
        // note kept with the ID names the chart and factor to look at.
        for (const auto& [id, where] : wanted)
            if (!stored.count(id) && !stored.count(ReversedAspectId(id)))
                missing << id + " (" + where + ")";
        EXPECT_TRUE(missing.isEmpty()) << texttable::kEditions[edition] << ": " << missing.size() << " of " << wanted.size()
                                       << " texts missing, first ones:\n"
                                       << qPrintable(missing.mid(0, 30).join(u'\n'));
    }
}

// The chart kind becomes the test's name suffix, and gtest needs these to be unique, so a kind can
// be listed only once. Kinds 3 and 4 are checked against the same table.
INSTANTIATE_TEST_SUITE_P(Kinds, ChartKindTextCoverage,
                         ::testing::Values(KindCase{13, "KurzdeutungTexte"}, KindCase{1, "SolarTexte"},
                                           KindCase{2, "LunarTexte"}, KindCase{3, "Komposit_&_KombinTexte"},
                                           KindCase{4, "Komposit_&_KombinTexte"}, KindCase{10, "SekDirectionTexte"},
                                           KindCase{11, "SonnenbogenTexte"}, KindCase{14, "BerufsTexte"},
                                           KindCase{12, "HalbsummeTexte"}),
                         [](const auto& info) { return std::to_string(info.param.chartKind); });

} // namespace
