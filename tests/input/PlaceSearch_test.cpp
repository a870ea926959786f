#include "input/PlaceSearch.h"
#include "platform/core/DaoDatabase.h"

#include <gtest/gtest.h>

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
}

} // namespace
