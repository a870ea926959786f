#pragma once

#include <QString>

#include <cstdint>

// Key numbers of the interpretation texts: a TextID is three of them, "%03d" each.
extern const std::int32_t g_BodyTextKeys[39]; // by body 0-36; 37 prologue (51), 38 epilogue (52)
extern const std::int32_t g_SignTextKeys[12];
extern const std::int32_t g_AspectTextKeys[11];
extern const std::int32_t g_HouseTextKeys[12];

// Key number for a TextID position (0-2) from the table that the selector (an element kind)
// names; 0 when that position has no such table. The index is used as it comes.
std::int32_t TextIndexFor(int index, int position, int selector);

// (1, 14, 0) -> "001014000".
QString MakeTextId(int first, int second, int third);
// "TextID = '001014000'": for callers that open a table once and position with FindFirst.
QString MakeTextIdFilter(int first, int second, int third);
QString MakeTextIdFilterFromString(const QString& textId);

// The midpoint table keys its texts by a packed element code, written "%u". Every reader and
// writer forms it here from the factor, so that a text saved for a pair is found again whichever
// of its two midpoints or key forms the factor came in: a pair is held lower body first, a
// midpoint as MakeObjectKey(37, 0, 0, pair) (the figure labels carry 37 + 256 x pair), a body
// in a sign or house, a midpoint in a sign or house and an aspect to a midpoint as their keys
// with the pair so ordered.
std::uint32_t MidpointTextKey(std::uint32_t factor);
QString MidpointTextId(std::uint32_t factor);
// The two bodies of a midpoint pair, lower first.
std::uint32_t OrderedMidpointPair(std::uint32_t pair);
