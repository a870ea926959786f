/*
 * Checks the packing of 32-bit element keys, the colour parser and the holder that stores one key.
 * Tables feed values to the pack functions and read them back through the Key and ShortKey
 * readers, which pins both bit layouts. The last test follows one key through Set, Take and a
 * copy.
 */
#include "model/ElementCode.h"

#include <gtest/gtest.h>

namespace {

TEST(ElementCode, FieldsRoundTripAndAreMaskedToTheirWidths)
{
    struct Case
    {
        const char* name;
        uint32_t kind, sub, group, rest;
        uint32_t key;
        // Expected read-back values stand apart from the inputs because a field loses the bits
        // beyond its width: group 16 reads as 0.
        uint32_t readKind, readSub, readGroup, readRest;
    };
    const Case cases[] = {
        {"aspect", 2, 0, 3, 1, 2 + 3 * 16384 + 262144, 2, 0, 3, 1},
        {"chart-2 body", 8, 0x41, 0, 0, 8 + (0x41 << 6), 8, 0x41, 0, 0},
        {"group 16 drops", 6, 5, 16, 0, 6 + (5 << 6), 6, 5, 0, 0},
        {"kind and sub masked", 0x7F, 0x1FF, 2, 0, 0x3F + (0xFF << 6) + (2 << 14), 0x3F, 0xFF, 2, 0},
        {"rest keeps 14 bits", 41, 1, 2, 0x7FFF, 41 + (1 << 6) + (2 << 14) + (0x3FFFu << 18), 41, 1, 2, 0x3FFF},
    };
    for (const auto& c : cases) {
        const uint32_t key = MakeObjectKey(c.kind, c.sub, c.group, c.rest);
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(KeyIndex(key), c.readKind) << c.name;
        EXPECT_EQ(KeySubIndex(key), c.readSub) << c.name;
        EXPECT_EQ(KeyGroup(key), c.readGroup) << c.name;
        EXPECT_EQ(KeyRest(key), c.readRest) << c.name;
    }
}

TEST(ElementCode, ShortKeysAndTheKindsThatCarryThem)
{
    const uint32_t pair = MakeShortKey(5, 9);
    EXPECT_EQ(pair, 0x905u);
    EXPECT_EQ(ShortKeyLow(pair), 5u);
    EXPECT_EQ(ShortKeyHigh(pair), 9u);
    EXPECT_EQ(MakeShortKey(0x1FF, 1), 0x1FFu); // low byte masked, high added on top

    // A midpoint label puts the pair key above bit 8; the four readers see it spread out.
    const uint32_t label = MakeShortKey(ElementKind::Midpoint, pair);
    EXPECT_EQ(label, 37u + 256u * pair);
    EXPECT_EQ(KeyIndex(label), 37u);
    // The pair starts at bit 8, two bits above the sub field's start, hence the factor 4: 4 *
    // 0x905 is 0x2414, of which the sub field keeps 0x14.
    EXPECT_EQ(KeySubIndex(label), (4 * pair) & 0xFF);
    EXPECT_EQ(KeyGroup(label), (pair >> 6) & 0x0F);
    EXPECT_EQ(KeyRest(label), pair >> 10);
    EXPECT_EQ(ShortKeyHigh(label), pair);
}

TEST(ElementCode, ParseHexColour)
{
    const struct
    {
        // Digits fill from the top nibble down, so a short text leaves zeros below; a character
        // that is no hex digit counts as 0 but keeps its place.
        const char* text;
        uint32_t value;
    } cases[] = {
        {"00ff00ff", 0x00FF00FFu}, {"00FF00FF", 0x00FF00FFu}, {"FF", 0xFF000000u},
        {"zz", 0u},                {"", 0u},                  {"12g45678", 0x12045678u},
        {"FFFFFFFF", 0xFFFFFFFFu}, {"000000001", 0x10000000u}, // a ninth digit wraps to the top
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHexColour(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ElementCode, SetAndTakeKeepTheCode)
{
    CElementCode e;
    EXPECT_FALSE(e.IsSet());
    EXPECT_EQ(e.Code(), 0u);
    const uint32_t x = MakeObjectKey(ElementKind::BodyInHouse, 3, 7, 0);
    EXPECT_EQ(e.Set(x), x);
    EXPECT_TRUE(e.IsSet());
    EXPECT_EQ(e.GetKeySubIndex(), 3u);
    EXPECT_EQ(e.GetKeyGroup(), 7u);
    EXPECT_EQ(e.Take(), x);
    EXPECT_FALSE(e.IsSet());
    // Take clears only the set state; the code stays, so a second Take returns it again.
    EXPECT_EQ(e.Take(), x);

    CElementCode copy = e; // handed to another document as a whole
    EXPECT_EQ(copy, e);
}

} // namespace
