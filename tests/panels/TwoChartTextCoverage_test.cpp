// Every text a transit or synastry chart asks for is in both edition databases: the TextIDs of the
// factor tree's items (through the tree page's own lookup) and of the export and print order
// (prologue, houses and their cusps, each shown body's meaning, sign, house and aspects, epilogue),
// for the example charts against each other and at fixed moments, and for random charts, partners
// and transit moments; and the texts of a forecast's house, sign and aspect periods.
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextTableChecks.h"
#include "model/ChartFile.h"
#include "model/ChartFixture.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVHouse.h"
#include "model/KVPlanet.h"
#include "model/KVPrognose.h"
#include "model/KVPrognoseInfo.h"
#include "model/KVSynastrie.h"
#include "panels/DataPageTree.h"
#include "platform/core/MemoryTree.h"
#include "ExportedKeys.h"

#include <QDir>

#include <map>
#include <random>
#include <set>

namespace {

using Wanted = std::map<QString, QString>; // TextID -> the chart and factor that first asked for it

constexpr int kSynastryKind = 5, kTransitKind = 6;
constexpr int kSynastryTexts = 6, kTransitTexts = 5;
constexpr int kPrologue = 51, kEpilogue = 52;
constexpr int kChart2 = 0x40;

void WalkTree(const CMemoryTree& tree, HTREEITEM parent, int chartKind, int table, const QString& chart, Wanted& wanted)
{
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
        int textKind = -1;
        int n[3];
        // Items whose text comes from another table (the natal bodies of a transit chart) are not ours.
        if (CDataPageTree::FactorTextId(tree.GetItemData(item), chartKind, false, textKind, n) && textKind == table)
            wanted.emplace(MakeTextId(n[0], n[1], n[2]), chart + ": tree item " + tree.GetItemText(item));
        WalkTree(tree, item, chartKind, table, chart, wanted);
    }
}

// What the tree, the export and the printout of the model's two-chart kind look up. In a synastry
// the bodies are person 1's, in the other person's houses, and an aspect names person 1's body
// first; in a transit chart they are the moving bodies, in natal houses, and an aspect names the
// moving body first.
void CollectWanted(CKVObjects& model, int chartKind, const QString& chart, Wanted& wanted)
{
    ASSERT_EQ(model.ShowChart(chartKind), 1) << qPrintable(chart);
    auto* calc = static_cast<CKVSynastrie*>(model.GetCalc());
    ASSERT_NE(calc, nullptr);
    const bool transit = chartKind == kTransitKind;
    CMemoryTree tree;
    calc->FillTree(tree);
    ASSERT_GT(tree.GetCount(), 0u) << qPrintable(chart);
    Wanted fromTree, inOrder;
    WalkTree(tree, 0, chartKind, transit ? kTransitTexts : kSynastryTexts, chart, fromTree);

    const auto want = [&](int a, int b, int c, const QString& what) { inOrder.emplace(MakeTextId(a, b, c), chart + ": " + what); };
    want(kPrologue, 0, 0, "prologue");
    want(kEpilogue, 0, 0, "epilogue");
    for (int h = 0; h < 12; ++h) {
        want(g_HouseTextKeys[h], 0, 0, QStringLiteral("house %1").arg(h + 1));
        want(g_HouseTextKeys[h], g_SignTextKeys[calc->GetHouse(h)->m_Sign & ~kChart2], 0, QStringLiteral("cusp %1").arg(h + 1));
    }
    int shown = 0;
    for (int b = 0; b < kBodyCount; ++b) {
        const CKVPlanet* body = transit ? calc->GetPlanet2(b) : calc->GetPlanet(b);
        if (!body || !body->IsVisible())
            continue;
        ++shown;
        const int key = g_BodyTextKeys[b];
        const QString name = body->GetName();
        want(key, 0, 0, name);
        want(key, g_SignTextKeys[body->m_Sign & 0x3F], 0, name + " in sign");
        want(key, g_HouseTextKeys[calc->GetHouse(body->m_OtherHouse)->m_Index], 0, name + " in the other chart's house");
        for (int j = 0; j < kBodyCount; ++j) {
            // The matrix runs from chart 1 to chart 2: person 1's body to the partner's, the natal
            // body to the moving one.
            const CKVAspect* aspect = transit ? calc->GetAspects()->GetAt(j, b) : calc->GetAspects()->GetAt(b, j);
            const CKVPlanet* other = transit ? calc->GetPlanet(j) : calc->GetPlanet2(j);
            if (!aspect || aspect->GetType() == kNoAspect || !aspect->IsActive() || !other || !other->IsVisible())
                continue;
            want(key, g_AspectTextKeys[aspect->GetType()], g_BodyTextKeys[j], name + " aspect " + other->GetName());
        }
    }
    EXPECT_EQ(shown, 17) << qPrintable(chart) << ": the default chart shows bodies 0-10 and 31-36";
    // The tree asks for an aspect in the order the export and the printout use: person 1's body
    // or the moving body first. The tables hold both orders, so only this comparison tells.
    for (const auto& [id, where] : fromTree) {
        if (id.mid(6) != QStringLiteral("000")) {
            EXPECT_TRUE(inOrder.count(id)) << qPrintable(where) << " asks for " << qPrintable(id);
        }
    }
    wanted.insert(fromTree.begin(), fromTree.end());
    wanted.insert(inOrder.begin(), inOrder.end());
}

// The texts of a forecast's period lists, as its export and printout look them up: each shown
// moving body in the natal houses and the signs it passes through, and its aspects to the shown
// natal bodies, the moving body first.
void CollectForecast(CKVObjects& model, int mode, const COleDateTime& start, double days, const QString& chart,
                     Wanted& wanted)
{
    CKVPrognoseInfo& info = model.GetInfo()->GetPrognoseInfo();
    info.SetMode(mode);
    info.SetStart(start);
    info.SetEnd(start + COleDateTimeSpan(days));
    info.SetDate(start);
    ASSERT_EQ(model.ShowChart(7), 1) << qPrintable(chart);
    auto* forecast = dynamic_cast<CKVPrognose*>(model.GetCalc());
    ASSERT_NE(forecast, nullptr);
    forecast->BuildHouseList(1);
    forecast->BuildSignList(1);
    forecast->BuildAspectList(1);
    const auto moving = [&](int b) { return b >= 0 && forecast->GetPlanet2(b) && forecast->GetPlanet2(b)->IsVisible(); };
    const auto want = [&](int a, int b, int c, const QString& what) { wanted.emplace(MakeTextId(a, b, c), chart + ": " + what); };
    int entries = 0;
    for (const auto& e : forecast->m_HouseList)
        if (moving(e.body) && e.house >= 1 && e.house <= 12 && ++entries)
            want(g_BodyTextKeys[e.body], g_HouseTextKeys[e.house - 1], 0, QStringLiteral("forecast house %1 of body %2").arg(e.house).arg(e.body));
    for (const auto& e : forecast->m_SignList)
        if (moving(e.body) && e.sign >= 0 && e.sign < 12 && ++entries)
            want(g_BodyTextKeys[e.body], g_SignTextKeys[e.sign], 0, QStringLiteral("forecast sign %1 of body %2").arg(e.sign).arg(e.body));
    for (const auto& e : forecast->m_AspectList)
        if (moving(e.transitBody) && e.type >= 0 && forecast->GetPlanet(e.natalBody)->IsVisible() && ++entries)
            want(g_BodyTextKeys[e.transitBody], g_AspectTextKeys[e.type], g_BodyTextKeys[e.natalBody],
                 QStringLiteral("forecast aspect %1 of body %2 to %3").arg(e.type).arg(e.transitBody).arg(e.natalBody));
    EXPECT_GT(entries, 0) << qPrintable(chart);
}

// What the export of the model's current chart looks up in the table, all text sections on and
// sorted by body, over an empty text database.
void CollectExported(CKVObjects& model, int table, const QString& chart, const QString& database, Wanted& wanted)
{
    // The transit export also writes transits to natal bodies that are not shown; the transit
    // table holds texts for the aspects to the shown ones only, so those asks are left out here.
    std::set<int> hidden;
    for (int b = 0; b < kBodyCount; ++b)
        if (const CKVPlanet* body = model.GetCalc()->GetPlanet(b); table == kTransitTexts && body && !body->IsVisible())
            hidden.insert(g_BodyTextKeys[b]);
    ForEachExportedKey(model, database, [&](int textKind, const QString& id) {
        const bool aspect = id.size() == 9 && id.mid(3, 3).toInt() >= g_AspectTextKeys[0];
        if (textKind == table && !(aspect && hidden.count(id.mid(6, 3).toInt())))
            wanted.emplace(id, chart + ": export");
    });
}

class TwoChartTextCoverage : public fixture::ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        QDir().mkpath(CIO::GetSharedFolder());
        ASSERT_TRUE(dir.isValid());
        database = dir.filePath("vacia.adb");
        CDaoDatabase db;
        db.Create(database);
        CreateTextTables(db);
    }
    QTemporaryDir dir;
    QString database;
    // The transit moment goes into both moment records that a transit chart may start from.
    void SetTransitMoment(const fixture::ChartCase& moment)
    {
        fixture::SetRecord(model->GetPersonInfo()->GetCurrentTimePlace(), moment);
        fixture::SetRecord(model->GetPersonInfo()->GetSecondTimePlace(), moment);
    }
    void ExpectStored(const Wanted& wanted, int textKind)
    {
        for (int edition : {0, 1}) {
            const QStringList missing = texttable::MissingTexts(wanted, edition, TextTableName(textKind));
            EXPECT_TRUE(missing.isEmpty()) << texttable::kEditions[edition] << " " << qPrintable(TextTableName(textKind)) << ": "
                                           << missing.size() << " of " << wanted.size() << " texts missing, first ones:\n"
                                           << qPrintable(missing.mid(0, 30).join(u'\n'));
        }
    }
};

TEST_F(TwoChartTextCoverage, EveryTextATransitOrSynastryChartAsksForIsInBothEditions)
{
    Wanted transits, synastries;
    const char* const samples[] = {"Einstein Albert.kvd", "Ejemplo Lucia.kvd", "Muestra Sofia.kvd"};
    const auto load = [](const char* file, CKVObjects& into) {
        const ChartFileResult loaded =
            CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/") + QString::fromUtf8(file), into);
        EXPECT_TRUE(loaded.Ok()) << file << ": " << qPrintable(loaded.message);
    };
    const fixture::ChartCase moments[] = {{"moment", 2026, 12, 13, 12, 0, 0, 1, 40.4, -3.7, 0},
                                          {"moment", 1989, 11, 9, 20, 30, 0, 1, 52.5, 13.4, 0},
                                          {"moment", 2040, 6, 21, 6, 0, 0, -5, 40.7, -74.0, 0}};
    for (const char* person : samples) {
        for (const char* partner : samples) {
            auto other = std::make_unique<CKVObjects>();
            load(partner, *other);
            model = std::make_unique<CKVObjects>();
            load(person, *model);
            model->GetPartnerInfo()->GetBirthTimePlace() = other->GetPersonInfo()->GetBirthTimePlace();
            CollectWanted(*model, kSynastryKind, QStringLiteral("%1 with %2").arg(person, partner), synastries);
            CollectExported(*model, kSynastryTexts, QStringLiteral("%1 with %2").arg(person, partner), database, synastries);
        }
        // A month's and a year's forecast from the first moment.
        for (const auto& [mode, days] : {std::pair{kForecastMonth, 31.0}, std::pair{kForecastYear, 365.0}}) {
            model = std::make_unique<CKVObjects>();
            load(person, *model);
            SetTransitMoment(moments[0]);
            CollectForecast(*model, mode, COleDateTime(2026, 12, 1, 0, 0, 0), days,
                            QStringLiteral("%1, forecast of %2 days").arg(person).arg(days), transits);
        }
        for (const fixture::ChartCase& moment : moments) {
            model = std::make_unique<CKVObjects>();
            load(person, *model);
            SetTransitMoment(moment);
            CollectWanted(*model, kTransitKind, QStringLiteral("%1 on %2-%3-%4").arg(person).arg(moment.year).arg(moment.month).arg(moment.day),
                          transits);
            CollectExported(*model, kTransitTexts, QStringLiteral("%1 on %2-%3-%4").arg(person).arg(moment.year).arg(moment.month).arg(moment.day),
                            database, transits);
        }
    }

    std::mt19937 random(20261213);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const auto integer = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto chartCase = [&](int n) {
        const double longitude = uniform(-180, 180);
        return fixture::ChartCase{"random", integer(1900, 2050), integer(1, 12), integer(1, 28), integer(0, 23),
                                  integer(0, 59), integer(0, 59), std::round(longitude / 15),
                                  uniform(-60, 60), longitude, n % 6};
    };
    for (int n = 0; n < 200; ++n) {
        const fixture::ChartCase person = chartCase(n), partner = chartCase(n + 1), moment = chartCase(n);
        const QString label = QStringLiteral("chart %1 (%2-%3-%4, %5)")
                                  .arg(n)
                                  .arg(person.year)
                                  .arg(person.month)
                                  .arg(person.day)
                                  .arg(QChar::fromLatin1(kHouseSystemLetters[person.houseSystem]));
        model = std::make_unique<CKVObjects>();
        Cast(person);
        fixture::SetRecord(model->GetPartnerInfo()->GetBirthTimePlace(), partner);
        CollectWanted(*model, kSynastryKind, label + QStringLiteral(" with a partner of %1").arg(partner.year), synastries);
        model = std::make_unique<CKVObjects>();
        Cast(person);
        SetTransitMoment(moment);
        CollectWanted(*model, kTransitKind, label + QStringLiteral(" on %1-%2-%3").arg(moment.year).arg(moment.month).arg(moment.day),
                      transits);
    }

    ExpectStored(synastries, kSynastryTexts);
    ExpectStored(transits, kTransitTexts);
}

} // namespace
