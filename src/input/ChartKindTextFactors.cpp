/*
 * Turns a written chart factor such as "sol/luna en aries" into the TextID of a chart kind's
 * table. The composite and direction functions pass the factor to ChartFactorTextId with one rule
 * switched on, and the vocational one does so with default rules unless it finds its own ruler
 * form. The midpoint function reads most shapes itself and packs them into a numeric key. Each
 * path ends in Finish, which hands over the id and the reason.
 */
#include "input/ChartKindTextFactors.h"

#include "input/TextFactorWords.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/KVBeruf.h"

#include <algorithm>

namespace {

constexpr int kAscendant = 35;

// The reason has to stay a reference: callers fill the same string while computing the id
// argument, and C++ does not fix the order of arguments, so a copy could be taken too early. It is
// written even when empty, replacing the caller's old text.
QString Finish(const QString& id, const QString& reason, QString* error)
{
    if (error)
        *error = reason;
    return id;
}

// "sol/luna" as the ordered pair key; 0 with a reason when not two bodies lower first.
uint32_t PairKey(const QString& words, const QString& factor, QString* reason)
{
    const int slash = words.indexOf(u'/');
    const int a = slash > 0 ? TextFactorBody(words.left(slash)) : -1;
    const int b = slash > 0 ? TextFactorBody(words.mid(slash + 1)) : -1;
    if (a < 0 || b < 0) {
        TextFactorUnknown(factor, reason);
        return 0;
    }
    // Equal bodies are refused too, so a pair has one spelling and one key: "sol/luna" passes,
    // "luna/sol" and "sol/sol" do not.
    if (a >= b) {
        *reason = QStringLiteral("\"%1\": write a pair of two bodies, the lower body first").arg(factor);
        return 0;
    }
    return MakeShortKey(uint32_t(a), uint32_t(b));
}

// A factor of a chart kind read by the natal forms under that kind's rules.
QString FactorIdUnder(const QString& factor, const ChartFactorRules& rules, QString* error)
{
    // The local string takes the reason, so the caller may pass a null error.
    QString reason;
    const QString id = ChartFactorTextId(factor, rules, &reason);
    return Finish(id, reason, error);
}

QString Decimal(uint32_t key)
{
    return MidpointTextId(key);
}

} // namespace

QString CompositeTextIdForFactor(const QString& factor, QString* error)
{
    ChartFactorRules rules;
    rules.anyAspect = true;
    return FactorIdUnder(factor, rules, error);
}

QString DirectionTextIdForFactor(const QString& factor, QString* error)
{
    ChartFactorRules rules;
    rules.movingFirst = true;
    return FactorIdUnder(factor, rules, error);
}

QString VocationalTextIdForFactor(const QString& factor, QString* error)
{
    QString reason;
    const QString ruler = QStringLiteral(" regente de casa ");
    const QString en = QStringLiteral(" en casa ");
    const int at = factor.indexOf(ruler);
    if (at < 0)
        return Finish(ChartFactorTextId(factor, ChartFactorRules{}, &reason), reason, error);
    const int body = TextFactorBody(factor.left(at));
    // In "marte regente de casa 10 en casa 6" the ruler words start at 5 and are 17 long, so the
    // ruled house starts at 22; " en casa " is found at 24, leaving "10" before it and "6" after
    // it.
    const int split = factor.indexOf(en, at + ruler.size());
    const int ruled = split < 0 ? -1 : TextFactorHouseNumber(factor.mid(at + ruler.size(), split - at - ruler.size()));
    const int house = split < 0 ? -1 : TextFactorHouseNumber(factor.mid(split + en.size()));
    if (body < 0 || ruled < 0 || house < 0)
        return Finish(TextFactorUnknown(factor, &reason), reason, error);
    const auto rulers = DefaultSignRulers();
    // A body outside the default rulers rules no sign, so the factor is readable but impossible,
    // not unknown.
    if (std::find(rulers.begin(), rulers.end(), body) == rulers.end())
        return Finish(TextFactorImpossible(factor, &reason), reason, error);
    return Finish(MakeTextId(g_BodyTextKeys[body], g_HouseTextKeys[ruled], g_HouseTextKeys[house]), reason, error);
}

QString MidpointTextIdForFactor(const QString& factor, QString* error)
{
    QString reason;
    const QString id = [&]() -> QString {
        const QString exportWords = QStringLiteral(" de exportación");
        if (factor == QStringLiteral("prólogo"))
            return Decimal(MakeObjectKey(ElementKind::Text, kTextPrologue, 0, 0));
        if (factor == QStringLiteral("epílogo"))
            return Decimal(MakeObjectKey(ElementKind::Text, kTextEpilogue, 0, 0));
        if (factor.endsWith(exportWords)) {
            const QString section = factor.chopped(exportWords.size());
            if (section == QStringLiteral("prólogo") || section == QStringLiteral("epílogo"))
                return ChartFactorTextId(section, ChartFactorRules{}, &reason);
            return TextFactorUnknown(factor, &reason);
        }
        // This comes before the split at " en ", which would otherwise take "cúspide 7" of
        // "cúspide 7 en aries" for a body.
        if (TextFactorHouse(factor) >= 0 || factor.startsWith(QStringLiteral("cúspide ")))
            return ChartFactorTextId(factor, ChartFactorRules{}, &reason);
        if (const int body = TextFactorBody(factor); body >= 0)
            return Decimal(MakeObjectKey(ElementKind::Body1, uint32_t(body), 0, 0));

        const QString en = QStringLiteral(" en ");
        const int at = factor.indexOf(en);
        const QString subject = at > 0 ? factor.left(at) : factor;
        const QString rest = at > 0 ? factor.mid(at + en.size()) : QString();
        const int sign = TextFactorSign(rest), house = TextFactorHouse(rest);
        // Past this check a negative sign means that the house is valid, which the choices between
        // sign and house below rely on.
        if (at > 0 && sign < 0 && house < 0)
            return TextFactorUnknown(factor, &reason);
        if (at > 0 && subject.contains(u'/')) {
            const uint32_t pair = PairKey(subject, factor, &reason);
            if (!pair)
                return QString();
            return Decimal(sign >= 0 ? MakeObjectKey(ElementKind::MidpointInSign, 0, uint32_t(sign), pair)
                                     : MakeObjectKey(ElementKind::MidpointInHouse, 0, uint32_t(house), pair));
        }
        if (at > 0) {
            const int body = TextFactorBody(subject);
            if (body < 0)
                return TextFactorUnknown(factor, &reason);
            if (house > 0 && body == kAscendant)
                return TextFactorImpossible(factor, &reason);
            return Decimal(sign >= 0 ? MakeObjectKey(ElementKind::BodyInSign, uint32_t(body), uint32_t(sign), 0)
                                     : MakeObjectKey(ElementKind::BodyInHouse, uint32_t(body), uint32_t(house), 0));
        }
        // The first aspect name found with text before it decides; a bad body or pair then fails
        // at once. In "marte cuadratura sol/luna" the spaced word starts at 5 and is 12 long, so
        // the pair is read from 17.
        for (int type = 0; type < kTextFactorAspectTypes; ++type) {
            const QString word = u' ' + TextFactorAspectName(type) + u' ';
            const int w = factor.indexOf(word);
            if (w <= 0)
                continue;
            const int body = TextFactorBody(factor.left(w));
            if (body < 0)
                return TextFactorUnknown(factor, &reason);
            const uint32_t pair = PairKey(factor.mid(w + word.size()), factor, &reason);
            if (!pair)
                return QString();
            return Decimal(MakeObjectKey(ElementKind::Aspect, uint32_t(body), uint32_t(type), pair));
        }
        // Bare pairs come last because the aspect shape contains a slash as well.
        if (factor.contains(u'/')) {
            const uint32_t pair = PairKey(factor, factor, &reason);
            return pair ? Decimal(MakeObjectKey(ElementKind::Midpoint, 0, 0, pair)) : QString();
        }
        return TextFactorUnknown(factor, &reason);
    }();
    return Finish(id, reason, error);
}
