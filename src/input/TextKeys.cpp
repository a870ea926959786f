/*
 * Supplies the number keys from which text identifiers are built. The tables turn body, sign,
 * aspect and house indexes into keys, TextIndexFor picks a table, and MakeTextId joins three keys
 * into one string. Midpoint texts go another way: MidpointTextKey reduces a packed factor to a
 * normal form, whose decimal value is the identifier.
 */
#include "input/TextKeys.h"

#include "model/ElementCode.h"

#include <algorithm>

// Indexed by body order, not by key: the keys stop rising after index 30. Some equal sign or
// aspect keys (14 is also the first sign), so a key alone does not tell its kind.
const std::int32_t g_BodyTextKeys[39] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                         23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 12, 11, 34, 53, 49, 50, 51, 52};
const std::int32_t g_SignTextKeys[12] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
const std::int32_t g_AspectTextKeys[11] = {26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
const std::int32_t g_HouseTextKeys[12] = {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48};

namespace {

template <std::size_t N>
std::int32_t At(const std::int32_t (&table)[N], int index)
{
    // The design indexes unchecked; an index outside the table has no key.
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : 0;
}

} // namespace

// The same selector can mean different tables by position: 2 gives an aspect at position 1, a body
// at position 2 and an aspect again at any other. 0 stands for no key.
std::int32_t TextIndexFor(int index, int position, int selector)
{
    if (position == 1) {
        switch (selector) {
        case 1:
        case 40:
            return At(g_SignTextKeys, index);
        case 2:
            return At(g_AspectTextKeys, index);
        case 6:
            return At(g_HouseTextKeys, index);
        default:
            return 0;
        }
    }
    if (position == 2) {
        switch (selector) {
        case 2:
            return At(g_BodyTextKeys, index);
        case 6:
            return At(g_HouseTextKeys, index);
        default:
            return 0;
        }
    }
    switch (selector) {
    case 1:
        return At(g_SignTextKeys, index);
    case 2:
        return At(g_AspectTextKeys, index);
    case 4:
        return At(g_BodyTextKeys, index);
    case 6:
    case 39:
        return At(g_HouseTextKeys, index);
    default:
        return 0;
    }
}

QString MakeTextId(int first, int second, int third)
{
    // Zero padding gives nine digits for keys of up to three digits: 1, 43, 0 becomes "001043000".
    return QString::asprintf("%03d%03d%03d", first, second, third);
}

QString MakeTextIdFilter(int first, int second, int third)
{
    return MakeTextIdFilterFromString(MakeTextId(first, second, third));
}

QString MakeTextIdFilterFromString(const QString& textId)
{
    // Compared as quoted text, because the leading zeros belong to the identifier.
    return QStringLiteral("TextID = '%1'").arg(textId);
}

// Puts the smaller body first, so that a pair gives the same key whichever way round it was
// written: 5 and 2 become 2 and 5. Only the low eight bits of the high half count.
std::uint32_t OrderedMidpointPair(std::uint32_t pair)
{
    const std::uint32_t a = ShortKeyLow(pair);
    const std::uint32_t b = ShortKeyHigh(pair) & 0xFFu;
    return MakeShortKey(std::min(a, b), std::max(a, b));
}

std::uint32_t MidpointTextKey(std::uint32_t factor)
{
    switch (KeyIndex(factor)) {
    case ElementKind::Midpoint: {
        // The figure's label key holds the pair from bit 8 (below 2^26 for any pair of the 37
        // bodies); a key already formed here holds it in the rest (at least 2^26).
        const std::uint32_t pair = factor >= (1u << 26) ? KeyRest(factor) : factor >> 8;
        // Sub-index and group are set to 0, so both forms of the factor lead to the same text.
        return MakeObjectKey(ElementKind::Midpoint, 0, 0, OrderedMidpointPair(pair));
    }
    case ElementKind::Aspect:
    case ElementKind::MidpointInSign:
    case ElementKind::MidpointInHouse:
        return MakeObjectKey(KeyIndex(factor), KeySubIndex(factor), KeyGroup(factor),
                             OrderedMidpointPair(KeyRest(factor)));
    case ElementKind::BodyInSign:
    case ElementKind::BodyInHouse:
        // The rest is cleared because the text depends only on the kind, sub-index and group.
        return MakeObjectKey(KeyIndex(factor), KeySubIndex(factor), KeyGroup(factor), 0);
    default:
        return factor;
    }
}

QString MidpointTextId(std::uint32_t factor)
{
    // A plain decimal number without padding, unlike the nine digits of MakeTextId.
    return QString::number(MidpointTextKey(factor));
}
