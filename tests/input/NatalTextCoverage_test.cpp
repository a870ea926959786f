// Every text a natal chart asks for is in both edition databases: the TextIDs of the factor tree's
// items and of the export and print order (prologue, houses and their cusps, each shown body's
// meaning, sign, house and aspects, epilogue), for the example charts and for random charts, with
// the semisextile and the quincunx switched on.
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ChartFile.h"
#include "model/ChartFixture.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVHouse.h"
#include "model/KVPlanet.h"
#include "model/KVRadix.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"
#include "platform/core/MemoryTree.h"

#include <QDir>

#include <map>
#include <random>
#include <set>

namespace {

using Wanted = std::map<QString, QString>; // TextID -> the chart and factor that first asked for it

constexpr int kPrologue = 51, kEpilogue = 52;
// The twelve house keys follow each other from 37 to 48, so the house counted h from 0 has key 37
// + h; the tenth house has 46.
constexpr int kFirstHouseKey = 37;

// The factor tree's lookup for a chart of kind 0; empty for element kinds without a text.
QString TreeTextId(uint32_t key)
{
    const uint32_t flag = 0x40;
    const uint32_t sub = KeySubIndex(key), group = KeyGroup(key), rest = KeyRest(key);
    // The 0x40 bit may be set on the sub index and the rest of a key and plays no part in the text
    // lookup: 0x43 and 3 ask for the same text. The group is used as it stands.
    const int s = int(sub & ~flag), r = int(rest & ~flag), g = int(group);
    switch (KeyIndex(key)) {
    case 0:
        return MakeTextId(kPrologue, 0, 0);
    case 1:
        return MakeTextId(TextIndexFor(s, 0, 4), TextIndexFor(g, 1, 1), 0);
    case 2: {
        // The pair is put in ascending order because the table stores one orientation: sub 4 with
        // rest 1 asks for the text of 1 with 4.
        int first = TextIndexFor(s, 0, 4), third = TextIndexFor(r, 0, 4);
        if (sub > rest)
            std::swap(first, third);
        return MakeTextId(first, TextIndexFor(g, 1, 2), third);
    }
    case 4:
    case 8:
        return MakeTextId(TextIndexFor(s, 0, 4), 0, 0);
    case 6:
    case 10:
        return MakeTextId(TextIndexFor(s, 0, 4), TextIndexFor(g, 1, 6), 0);
    // Same lookup as for the cusps in CollectWanted: the house gives the first part, its sign the
    // second.
    case 9:
    case 40:
        return MakeTextId(TextIndexFor(s, 0, 6), TextIndexFor(g, 0, 1), 0);
    case 39:
        return MakeTextId(TextIndexFor(s, 0, 6), 0, 0);
    // The empty result tells WalkTree to ask for nothing here, but it still descends into the
    // item's children.
    default:
        return {};
    }
}

// Depth first, with parent 0 standing for the root. emplace leaves an existing entry alone, so a
// TextID keeps the label of the first chart and item that asked for it.
void WalkTree(const CMemoryTree& tree, HTREEITEM parent, const QString& chart, Wanted& wanted)
{
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
        const QString id = TreeTextId(tree.GetItemData(item));
        if (!id.isEmpty())
            wanted.emplace(id, chart + ": tree item " + tree.GetItemText(item));
        WalkTree(tree, item, chart, wanted);
    }
}

// What the tree, the export and the printout of the current natal chart look up.
void CollectWanted(CKVObjects& model, const QString& chart, Wanted& wanted)
{
    auto* calc = static_cast<CKVRadix*>(model.GetCalc());
    // A failed ASSERT returns from this function alone; the test is marked as failed, but the
    // caller goes on with its next chart.
    ASSERT_NE(calc, nullptr);
    // The semisextile and the quincunx, as the orbs window switches them on.
    calc->GetAspects()->SetTypeSwitch(5, 1);
    // Both switches have to be set before FillTree, or the tree would be built without these
    // aspects.
    calc->GetAspects()->SetTypeSwitch(6, 1);
    CMemoryTree tree;
    calc->FillTree(tree);
    ASSERT_GT(tree.GetCount(), 0u) << qPrintable(chart);
    WalkTree(tree, 0, chart, wanted);

    const auto want = [&](int a, int b, int c, const QString& what) { wanted.emplace(MakeTextId(a, b, c), chart + ": " + what); };
    want(kPrologue, 0, 0, "prologue");
    want(kEpilogue, 0, 0, "epilogue");
    for (int h = 0; h < 12; ++h) {
        want(kFirstHouseKey + h, 0, 0, QStringLiteral("house %1").arg(h + 1));
        // The sign is stored with the same 0x40 bit as in the tree keys, so it is cleared before
        // the lookup.
        want(TextIndexFor(h, 0, 6), TextIndexFor(calc->GetHouse(h)->m_Sign & ~0x40, 0, 1), 0,
             QStringLiteral("cusp %1").arg(h + 1));
    }
    int shown = 0;
    for (int b = 0; b < kBodyCount; ++b) {
        const CKVPlanet* body = calc->GetPlanet(b);
        if (!body || !body->IsVisible())
            continue;
        ++shown;
        const int key = g_BodyTextKeys[b];
        const QString name = body->GetName();
        want(key, 0, 0, name);
        want(key, g_SignTextKeys[body->m_Sign], 0, name + " in sign");
        // m_House picks the house object, and that object's m_Index picks the text key.
        want(key, g_HouseTextKeys[calc->GetHouse(body->m_House)->m_Index], 0, name + " in house");
        for (int j = 0; j < kBodyCount; ++j) {
            // Both loops run over all bodies, so a pair can turn up from either side; the ordered
            // key folds the two into one entry. The kNoAspect test must come before the type is
            // used as an index into g_AspectTextKeys.
            const CKVAspect* aspect = calc->GetAspects()->GetAt(b, j);
            if (!aspect || aspect->GetType() == kNoAspect || !aspect->IsActive() || !calc->GetPlanet(j)->IsVisible())
                continue;
            // One orientation is stored: the lower body index first.
            want(g_BodyTextKeys[std::min(b, j)], g_AspectTextKeys[aspect->GetType()], g_BodyTextKeys[std::max(b, j)],
                 name + " aspect " + calc->GetPlanet(j)->GetName());
        }
    }
    // 11 bodies from 0 to 10 and 6 from 31 to 36 make 17. The count guards against a chart that
    // hides bodies and so quietly asks for fewer texts.
    EXPECT_EQ(shown, 17) << qPrintable(chart) << ": the default chart shows bodies 0-10 and 31-36";
}

// Rows with an empty text are left out, so a TextID that exists without a text is reported as
// missing.
std::set<QString> StoredIds(const QString& name)
{
    CDaoDatabase db;
    db.Open(QStringLiteral(ORVANTA_TEXTDB_DIR "/") + name, false, true);
    CDaoRecordset rs(&db);
    rs.OpenQuery(QStringLiteral("SELECT TextID FROM AstroTexte WHERE Text <> ''"));
    std::set<QString> ids;
    for (; !rs.IsEOF(); rs.MoveNext())
        ids.insert(rs.GetFieldValue(0).toString());
    return ids;
}

class NatalTextCoverage : public fixture::ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        QDir().mkpath(CIO::GetSharedFolder());
    }
};

TEST_F(NatalTextCoverage, EveryTextANatalChartAsksForIsInBothEditions)
{
    // One map gathers the wishes of all charts, so each edition is read once and compared with the
    // union.
    Wanted wanted;
    for (const char* file : {"Einstein Albert.kvd", "Ejemplo Lucia.kvd", "Muestra Sofia.kvd"}) {
        model = std::make_unique<CKVObjects>();
        const ChartFileResult loaded =
            CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/") + QString::fromUtf8(file), *model);
        ASSERT_TRUE(loaded.Ok()) << file << ": " << qPrintable(loaded.message);
        ASSERT_EQ(model->ShowChart(0), 1) << file;
        CollectWanted(*model, QString::fromUtf8(file), wanted);
    }

    // The fixed seed repeats the same charts on each run with one standard library; the
    // distributions may give other values with another.
    std::mt19937 random(20261212);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const auto integer = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int n = 0; n < 200; ++n) {
        const double longitude = uniform(-180, 180);
        // Braces evaluate their arguments from left to right, which fixes the order of the draws.
        // Days stop at 28 to be valid in any month, latitudes at 60 degrees to stay outside the
        // polar circles. The offset follows the longitude: -70 / 15 rounds to -5. n % 6 takes the
        // house systems in turn.
        const fixture::ChartCase chart{"random", integer(1900, 2050), integer(1, 12), integer(1, 28), integer(0, 23),
                                       integer(0, 59), integer(0, 59), std::round(longitude / 15),
                                       uniform(-60, 60), longitude, n % 6};
        model = std::make_unique<CKVObjects>();
        Cast(chart);
        ASSERT_EQ(model->ShowChart(0), 1) << n;
        CollectWanted(*model,
                      QStringLiteral("chart %1 (%2-%3-%4, %5)")
                          .arg(n)
                          .arg(chart.year)
                          .arg(chart.month)
                          .arg(chart.day)
                          .arg(QChar::fromLatin1(kHouseSystemLetters[chart.houseSystem])),
                      wanted);
    }

    for (const char* edition : {"kv50esp_m.adb", "kv50esp_f.adb"}) {
        const std::set<QString> stored = StoredIds(QString::fromLatin1(edition));
        QStringList missing;
        // The map is sorted, so the missing texts are listed in TextID order and the message shows
        // the 30 lowest.
        for (const auto& [id, where] : wanted)
            if (!stored.count(id))
                missing << id + " (" + where + ")";
        EXPECT_TRUE(missing.isEmpty()) << edition << ": " << missing.size() << " of " << wanted.size()
                                       << " texts missing, first ones:\n"
                                       << qPrintable(missing.mid(0, 30).join(u'\n'));
    }
}

} // namespace
