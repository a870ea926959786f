// The table of the combined and the composite chart read as a whole: every text stands beside both
// kinds (a real sky cast for the mean moment and place, and the midpoints of two births), so what it
// claims must hold in both; and the shapes that once made its aspect texts read as a form are
// counted in the built table, so that a shape that comes back fails.
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "input/TextTableChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace {

using texttable::AspectId;
using texttable::kEditions;
constexpr int kCoupleTexts = 7;
enum Bodies { kSun = 0, kMoon = 1, kMercury = 2, kVenus = 3, kJupiter = 5, kPluto = 9, kChiron = 10, kLilith = 31,
              kNorthNode = 32, kSouthNode = 33, kFortune = 34, kAscendant = 35, kMidheaven = 36 };
enum Aspects { kConjunction, kOpposition, kSquare, kTrine, kSextile, kSemisextile, kQuincunx, kTextAspects };

bool IsAspectId(const QString& id)
{
    return std::find(std::begin(g_AspectTextKeys), std::end(g_AspectTextKeys), id.mid(3, 3).toInt())
           != std::end(g_AspectTextKeys);
}

// Keys neither chart gives: Mercury stays within some 28° of the Sun and Venus within 48° in the
// sky, and the composite folds both back to the Sun's side; Mercury and Venus are then never 90°
// apart; the Midheaven stands above the horizon, in houses 7 to 12 (house 1 only in Vehlow's
// houses). Each says that it cannot occur, and none claims that the composite shows it.
TEST(CoupleTextForms, KeysThatNeitherChartGivesSaySo)
{
    std::vector<QString> ids;
    for (int aspect : {kOpposition, kSquare, kTrine, kSextile})
        ids.push_back(AspectId(kSun, aspect, kMercury));
    for (int aspect : {kOpposition, kSquare, kTrine, kSextile, kQuincunx})
        ids.push_back(AspectId(kSun, aspect, kVenus));
    ids.push_back(AspectId(kMercury, kSquare, kVenus));
    for (int house = 1; house <= 5; ++house)
        ids.push_back(MakeTextId(g_BodyTextKeys[kMidheaven], g_HouseTextKeys[house], 0));
    static const QRegularExpression cannot(QStringLiteral(
        "no (aparece|se da|se forma|cae|muestra|forman)|[Nn]ingun[oa]?\\b|[Nn]ingún|imposible|[Nn]i la carta"));
    static const QRegularExpression compositeShows(
        QStringLiteral("compuesta[^.:;]*(aparece|surge|produce|presenta|ofrece|puede mostrar)"));
    for (int edition : {0, 1}) {
        const std::map<QString, QString> texts = texttable::ShippedTexts(edition, kCoupleTexts);
        QStringList wrong;
        for (const QString& id : ids) {
            const auto it = texts.find(id);
            ASSERT_NE(it, texts.end()) << qPrintable(id);
            if (!cannot.match(it->second).hasMatch() || compositeShows.match(it->second).hasMatch())
                wrong << id + ": " + it->second.left(160);
        }
        EXPECT_TRUE(wrong.isEmpty()) << kEditions[edition] << ": " << wrong.size()
                                     << " keys that cannot occur do not say so:\n" << qPrintable(wrong.join(u'\n'));
    }
}

// What one factor tells of another holds in one kind only: the combined chart's Fortune lies from
// its Ascendant as far as its Moon from its Sun, the composite's is the midpoint of two natal
// Fortunes. A text that reads the Sun and Moon off the Fortune names the combined chart; a body's
// meaning that calls the body composite names the combined chart too, since both kinds print it.
TEST(CoupleTextForms, WhatHoldsInOneKindNamesThatKind)
{
    static const QRegularExpression sunAndMoon(QStringLiteral("el Sol y la Luna"));
    static const QRegularExpression composite(QStringLiteral("\\bcompuest[oa]\\b"));
    const std::map<QString, QString> texts = texttable::ShippedTexts(0, kCoupleTexts);
    QStringList wrong;
    for (int aspect = 0; aspect < kTextAspects; ++aspect) {
        const QString& text = texts.at(AspectId(kFortune, aspect, kAscendant));
        if (sunAndMoon.match(text).hasMatch() && !text.contains(QStringLiteral("carta combinada")))
            wrong << AspectId(kFortune, aspect, kAscendant) + ": " + text.left(160);
    }
    for (int body = kSun; body <= kMidheaven; ++body) {
        if (body > kChiron && body < kLilith)
            continue;
        const QString& text = texts.at(MakeTextId(g_BodyTextKeys[body], 0, 0));
        if (composite.match(text).hasMatch() && !text.contains(QStringLiteral("combinada")))
            wrong << MakeTextId(g_BodyTextKeys[body], 0, 0) + ": " + composite.match(text).captured();
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " texts tell of one kind as if of both:\n"
                                 << qPrintable(wrong.join(u'\n'));
}

// The slow bodies of the relationship's chart are a generation's only when the two are of an age
// (partners born in 1879 and 1990 get a Uranus in Scorpio that neither has). The meaning of Uranus
// says so once; no sign of a slow body, and no aspect between two of them, calls itself the mark
// of a generation.
TEST(CoupleTextForms, SlowBodiesAreNotCalledAGenerationsInTheirSignsAndAspects)
{
    std::vector<int> slow;
    for (int body = kJupiter; body <= kChiron; ++body)
        slow.push_back(body);
    for (int body : {kLilith, kNorthNode, kSouthNode})
        slow.push_back(body);
    std::vector<QString> ids;
    for (int body : slow) {
        for (int sign = 0; sign < 12; ++sign)
            ids.push_back(MakeTextId(g_BodyTextKeys[body], g_SignTextKeys[sign], 0));
        for (int other = kJupiter; other <= kPluto; ++other)
            for (int aspect = 0; aspect < kTextAspects; ++aspect)
                if (body < other)
                    ids.push_back(AspectId(body, aspect, other));
    }
    static const QRegularExpression ofAnAge(
        QStringLiteral("generaci|cohorte|nacid[oa]s|nacieron|\\b(de|a) (la|su) misma edad|"
                       "edad(es)? (muy )?(parecida|cercana|similar|próxima)s?|rasgo de época"),
        QRegularExpression::CaseInsensitiveOption);
    const std::map<QString, QString> texts = texttable::ShippedTexts(0, kCoupleTexts);
    QStringList wrong;
    for (const QString& id : ids) {
        const auto it = texts.find(id);
        if (it == texts.end())
            continue; // aspects of the nodes' axis to itself and the like are not in the table
        if (const QRegularExpressionMatch m = ofAnAge.match(it->second); m.hasMatch())
            wrong << id + ": " + m.captured();
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " texts call a slow body's place a generation's:\n"
                                 << qPrintable(wrong.mid(0, 20).join(u'\n'));
    EXPECT_TRUE(texts.at(MakeTextId(g_BodyTextKeys[7], 0, 0)).contains(QStringLiteral("edades cercanas")));
}

// "El sextil ofrece…", "La cuadratura pide…": the aspect as the subject of a sentence once opened
// the advice of 434 of the 952 aspect texts. At most a third of them keep the build.
TEST(CoupleTextForms, FewAspectTextsMakeTheAspectTheSubject)
{
    static const QRegularExpression aspectSubject(QStringLiteral(
        "(^|[.!?:;]\\s+)(El|La|Este|Esta|Ese|Esa|Un|Una) "
        "(conjunción|oposición|cuadratura|trígono|sextil|semisextil|quincuncio|aspecto|figura)\\b"));
    int aspects = 0, shaped = 0;
    for (const texttable::Row& row : texttable::ReadShipped(0, TextTableName(kCoupleTexts))) {
        if (!IsAspectId(row.id))
            continue;
        ++aspects;
        shaped += aspectSubject.match(row.text).hasMatch();
    }
    ASSERT_GT(aspects, 900);
    EXPECT_LE(shaped * 3, aspects) << shaped << " of " << aspects << " aspect texts make the aspect the subject";
}

} // namespace
