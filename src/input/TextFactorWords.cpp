/*
 * Turns the Spanish words of a factor into a TextID by comparing them with names from the string
 * table and looking up the keys of the indexes found. ChartFactorTextId tries the shapes in a
 * fixed order, and the first shape that fits decides, even if its parts then prove unknown. The
 * smaller functions read one word or judge one pair for it. Names are lowered but the input is
 * not, so factors must arrive in lower case.
 */
#include "input/TextFactorWords.h"

#include "input/TextKeys.h"
#include "platform/core/StringTable.h"

#include <algorithm>

namespace {

// String-table ids of the first body, sign and aspect name.
constexpr int kStrFirstBody = 0;
// The twelve sign names from 37 on end just before the first aspect name at 49.
constexpr int kStrFirstSign = 37;
constexpr int kStrFirstAspect = 49;
constexpr int kAspectTypeNames = 11;

// The bodies a default chart shows.
constexpr int kTextBodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36};
constexpr int kSun = 0, kMercury = 2, kVenus = 3, kNorthNode = 32, kSouthNode = 33, kAscendant = 35;
constexpr int kConjunction = 0, kOpposition = 1, kSextile = 4, kSemisextile = 5;

// g_BodyTextKeys gives 51 and 52 to indexes 37 and 38 as well; TextFactorBody never returns those,
// so no body read here takes these keys.
constexpr int kPrologueKey = 51;
constexpr int kEpilogueKey = 52;

QString Name(int stringId)
{
    return LoadStringPart(stringId, 0).toLower();
}

} // namespace

int TextFactorBody(const QString& word)
{
    for (int body : kTextBodies)
        if (Name(kStrFirstBody + body) == word)
            return body;
    return -1;
}

int TextFactorSign(const QString& word)
{
    for (int sign = 0; sign < 12; ++sign)
        if (Name(kStrFirstSign + sign) == word)
            return sign;
    return -1;
}

int TextFactorHouseNumber(const QString& digits)
{
    bool ok = false;
    const int n = digits.toInt(&ok);
    // The comparison with the number written back refuses spellings that toInt accepts, such as
    // "07" or "+7".
    if (!ok || n < 1 || n > 12 || digits != QString::number(n))
        return -1;
    return n - 1;
}

int TextFactorHouse(const QString& words)
{
    const QString prefix = QStringLiteral("casa ");
    return words.startsWith(prefix) ? TextFactorHouseNumber(words.mid(prefix.size())) : -1;
}

QString TextFactorAspectName(int type)
{
    return Name(kStrFirstAspect + type);
}

QString TextFactorUnknown(const QString& factor, QString* reason)
{
    *reason = QStringLiteral("unknown factor \"%1\"").arg(factor);
    return {};
}

QString TextFactorImpossible(const QString& factor, QString* reason)
{
    *reason = QStringLiteral("factor \"%1\" cannot occur in a chart").arg(factor);
    return {};
}

bool TextFactorAspectCanOccur(int first, int type, int second)
{
    // Matches only with the lower index first; ChartFactorTextId has refused the other order
    // before it asks.
    const auto pair = [&](int a, int b) { return first == a && second == b; };
    // The nodes stand exactly opposite each other, so the chart shows that one aspect always.
    if (pair(kNorthNode, kSouthNode))
        return type == kOpposition;
    // Mercury and Venus stay close to the Sun and to each other: within the semisextile's orb at most.
    if (pair(kSun, kMercury) || pair(kSun, kVenus))
        return type == kConjunction || type == kSemisextile;
    // Mercury strays at most about 28 degrees from the Sun and Venus about 47, so on opposite
    // sides they can be some 75 apart: enough for a sextile, too little for a square.
    if (pair(kMercury, kVenus))
        return type == kConjunction || type == kSextile || type == kSemisextile;
    return true;
}

// The reason must point to a string, as each failure writes to it. Example: "sol en casa 7" gives
// body key 1 and house key 43, so "001043000".
QString ChartFactorTextId(const QString& factor, const ChartFactorRules& rules, QString* reason)
{
    if (factor == QStringLiteral("prólogo"))
        return MakeTextId(kPrologueKey, 0, 0);
    if (factor == QStringLiteral("epílogo"))
        return MakeTextId(kEpilogueKey, 0, 0);
    if (const int house = TextFactorHouse(factor); house >= 0)
        return MakeTextId(g_HouseTextKeys[house], 0, 0);
    if (const int body = TextFactorBody(factor); body >= 0)
        return MakeTextId(g_BodyTextKeys[body], 0, 0);

    const QString en = QStringLiteral(" en ");
    const QString cusp = QStringLiteral("cúspide ");
    // Tested before the general " en " shape, which would take "cúspide 10" for a body and fail.
    // "cúspide 10 en capricornio" gives "046023000".
    if (factor.startsWith(cusp)) {
        const int at = factor.indexOf(en);
        const int house = at < 0 ? -1 : TextFactorHouseNumber(factor.mid(cusp.size(), at - cusp.size()));
        const int sign = at < 0 ? -1 : TextFactorSign(factor.mid(at + en.size()));
        if (house < 0 || sign < 0)
            return TextFactorUnknown(factor, reason);
        return MakeTextId(g_HouseTextKeys[house], g_SignTextKeys[sign], 0);
    }
    if (const int at = factor.indexOf(en); at > 0) {
        const int body = TextFactorBody(factor.left(at));
        const QString rest = factor.mid(at + en.size());
        if (body < 0)
            return TextFactorUnknown(factor, reason);
        if (const int sign = TextFactorSign(rest); sign >= 0)
            return MakeTextId(g_BodyTextKeys[body], g_SignTextKeys[sign], 0);
        const int house = TextFactorHouse(rest);
        if (house < 0)
            return TextFactorUnknown(factor, reason);
        // The Ascendant is the cusp of the first house, so within its own chart it can stand in no
        // other; a moving one can.
        if (body == kAscendant && house != 0 && !rules.movingFirst)
            return TextFactorImpossible(factor, reason);
        return MakeTextId(g_BodyTextKeys[body], g_HouseTextKeys[house], 0);
    }
    // The cap keeps type inside g_AspectTextKeys whatever the rules say. The blanks around the
    // name prevent a match inside a longer word.
    for (int type = 0; type < std::min(rules.aspectTypes, kAspectTypeNames); ++type) {
        const QString word = u' ' + TextFactorAspectName(type) + u' ';
        const int at = factor.indexOf(word);
        if (at <= 0)
            continue;
        const int first = TextFactorBody(factor.left(at));
        const int second = TextFactorBody(factor.mid(at + word.size()));
        if (first < 0 || second < 0)
            return TextFactorUnknown(factor, reason);
        // Within one chart a pair has a single accepted order and so a single TextID.
        if (!rules.movingFirst && first >= second) {
            *reason = first == second
                          ? QStringLiteral("aspect of a body with itself: \"%1\"").arg(factor)
                          : QStringLiteral("\"%1\": write the body that comes first in the body order first")
                                .arg(factor);
            return QString();
        }
        if (!rules.anyAspect && !rules.movingFirst && !TextFactorAspectCanOccur(first, type, second))
            return TextFactorImpossible(factor, reason);
        return MakeTextId(g_BodyTextKeys[first], g_AspectTextKeys[type], g_BodyTextKeys[second]);
    }
    return TextFactorUnknown(factor, reason);
}
