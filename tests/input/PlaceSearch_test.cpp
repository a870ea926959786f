#include "FixtureAtlas.h"

#include "input/PlaceSearch.h"
#include "platform/core/DaoDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(PlaceSearch, FoldsCaseAndAccents)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Ávila", "avila"}, {"ÁVILA", "avila"}, {"L'Aquila", "l'aquila"}, {"Łódź", "lodz"},
        {"Straße", "strasse"}, {"Ærø", "aero"}, {"İstanbul", "istanbul"}, {"São Paulo", "sao paulo"},
    };
    for (const auto& [name, folded] : cases)
        EXPECT_EQ(FoldPlaceName(QString::fromUtf8(name)), QString::fromUtf8(folded)) << name;
}

// The generated atlas stores the same folding, so accents and case do not matter to a search.
TEST(PlaceSearch, FindsByPrefixInTheGeneratedAtlas)
{
    CDaoDatabase db;
    db.Open(QStringLiteral(ORVANTA_SOURCE_DIR "/data/weltatlas.mdb"), false, true);
    const auto has = [](const std::vector<PlaceMatch>& found, const QString& name, const QString& country) {
        return std::any_of(found.begin(), found.end(),
                           [&](const PlaceMatch& m) { return m.name == name && m.country == country; });
    };
    EXPECT_TRUE(has(FindPlacesByPrefix(db, "ávila", 50), QString::fromUtf8("Ávila"), QString::fromUtf8("España")));
    EXPECT_TRUE(has(FindPlacesByPrefix(db, "AVIL", 50), QString::fromUtf8("Ávila"), QString::fromUtf8("España")));
    EXPECT_TRUE(has(FindPlacesByPrefix(db, "n'dja", 10), "N'Djamena", "Chad"));
    const auto many = FindPlacesByPrefix(db, "san", 25);
    ASSERT_EQ(many.size(), 25u);
    for (const PlaceMatch& m : many)
        EXPECT_TRUE(FoldPlaceName(m.name).startsWith("san")) << qPrintable(m.name);
    EXPECT_TRUE(FindPlacesByPrefix(db, "zzzzqx", 10).empty());

    // "Sevilla La Nueva" (004W02) lies east of the city (005W58): the places named as typed come
    // first, so Down and Enter take the city.
    const PlaceNameSearch sevilla = SearchPlaceName(db, "Sevilla");
    QStringList names;
    for (const PlaceRow& row : sevilla.rows)
        names << row.name;
    EXPECT_EQ(names, QStringList({"Sevilla", "Sevilla", "Sevilla", "Sevilla", "Sevilla La Nueva", "Sevilla Don Bosco"}));
    ASSERT_FALSE(sevilla.rows.empty());
    EXPECT_EQ(sevilla.rows.front().country, QString::fromUtf8("España"));
}

} // namespace

namespace {

// The chooser's search on the fixture: what each typed name tries and finds.
TEST(PlaceSearch, SearchesByNameAndWidensFromThreeLetters)
{
    QTemporaryDir dir;
    CDaoDatabase db;
    db.Open(CreateFixtureAtlas(dir.path()));
    struct Case
    {
        const char* typed;
        QStringList tried;
        bool widened;
        std::vector<int> places;  // in longitude-text order
    };
    using namespace FixturePlace;
    const Case cases[] = {
        // The name alone, then followed by more words, each by longitude: Colombia's 074W16 sorts
        // after 003W42 and before the longer name.
        {"Madrid", {"Madrid"}, false, {kMadridSpain, kMadridColombia, kMadridCentro}},
        {"Madri", {"Madri", "Madri*"}, true, {kMadridejos, kMadridSpain, kMadridCentro, kMadridColombia}},
        {"Madrid  ", {"Madrid"}, false, {kMadridSpain, kMadridColombia, kMadridCentro}},
        {"madride", {"madride", "madride*"}, true, {kMadridejos}},
        {"ávila", {"ávila"}, false, {kAvila, kAvilaBeach}},
        {"AVILA BEACH", {"AVILA BEACH"}, false, {kAvilaBeach}},
        {"L'Aquila", {"L'Aquila"}, false, {kAquila}},
        {"l'aq", {"l'aq", "l'aq*"}, true, {kAquila}},
        {"Ceu", {"Ceu", "Ceu*"}, true, {kCeuta}},
        // One or two letters are searched only as typed.
        {"Ma", {"Ma"}, false, {}},
        {"", {""}, false, {}},
        // Nothing typed acts as a wildcard.
        {"50%", {"50%", "50%*"}, true, {}},
        {"Ma_rid", {"Ma_rid", "Ma_rid*", "Ma_ri*", "Ma_r*", "Ma_*"}, true, {}},
        {"Mad*", {"Mad*", "Mad**", "Mad*"}, true,
         {kMadridejos, kMadridSpain, kMadridCentro, kMadeira, kMadridColombia}},
    };
    for (const Case& c : cases) {
        const PlaceNameSearch found = SearchPlaceName(db, QString::fromUtf8(c.typed));
        EXPECT_EQ(found.tried, c.tried) << c.typed;
        EXPECT_EQ(found.widened, c.widened) << c.typed;
        std::vector<int> numbers;
        for (const PlaceRow& row : found.rows)
            numbers.push_back(row.number);
        EXPECT_EQ(numbers, c.places) << c.typed;
    }
    // Without any "madr..." the widening goes down to three letters.
    db.Execute("DELETE FROM Orte WHERE Suchname LIKE 'madr%'");
    const PlaceNameSearch madri = SearchPlaceName(db, "Madri");
    EXPECT_EQ(madri.tried, QStringList({"Madri", "Madri*", "Madr*", "Mad*"}));
    ASSERT_EQ(madri.rows.size(), 1u);
    EXPECT_EQ(madri.rows[0].number, kMadeira);
    const PlaceNameSearch spain = SearchPlaceName(db, QString::fromUtf8("Ávila"));
    ASSERT_EQ(spain.rows.size(), 2u);
    EXPECT_EQ(spain.rows[0].name, QString::fromUtf8("Ávila"));
    EXPECT_EQ(spain.rows[0].country, QString::fromUtf8("España"));
    EXPECT_EQ(spain.rows[0].longitude, "004W42");
    EXPECT_EQ(spain.rows[0].latitude, "40N39");
}

} // namespace
