#pragma once

#include <cstdint>

namespace exportids {

// Section bits of the low word of the print and export option word.
inline constexpr uint32_t kChartData = 0x0002;
inline constexpr uint32_t kPrologue = 0x0008;
inline constexpr uint32_t kBodyMeaning = 0x0020;
inline constexpr uint32_t kBodyInSign = 0x0040;
inline constexpr uint32_t kBodyInHouse = 0x0080;
inline constexpr uint32_t kAspects = 0x0100;
inline constexpr uint32_t kEpilogue = 0x0200;
inline constexpr uint32_t kCover = 0x0400;
inline constexpr uint32_t kCuspInSign = 0x1000;
inline constexpr uint32_t kHouseMeaning = 0x2000;
inline constexpr uint32_t kGlyphs = 0x8000;

// Heights in twips.
inline constexpr int kCoverGlyphTwips = 1600;
inline constexpr int kHouseTitleTwips = 480;
inline constexpr int kTitleTwips = 300;
inline constexpr int kTextTwips = 210;

// Text kind of the natal texts and the first numbers of prologue and epilogue.
inline constexpr int kNatalTextKind = 2;
inline constexpr int kPrologueId = 51;
inline constexpr int kEpilogueId = 52;
inline constexpr int kHouseTextBase = 37;
inline constexpr int kVocationalKind = 14;

// The title of a body text is formatted past its two leading line breaks (CR LF each).
inline constexpr long kTitleFormatSkip = 4;

// Bytes around a position in a glyph line.
inline constexpr char16_t kGlyphOpen = 0x8A;
inline constexpr char16_t kGlyphClose = 0x8B;
inline constexpr char16_t kHouseMark = u't';

// String-table entries.
inline constexpr int IDS_NATAL_TITLE = 853;
inline constexpr int IDS_FOR = 854;
inline constexpr int IDS_COVER_GAP_1 = 855;
inline constexpr int IDS_COVER_GAP_2 = 856;
inline constexpr int IDS_COVER_GAP_3 = 857;
inline constexpr int IDS_BODIES_HEADING = 861;
inline constexpr int IDS_ASPECTS_HEADING = 869;
inline constexpr int IDS_HOUSE = 187;
inline constexpr int IDS_NO_TEXT = 6602;

}  // namespace exportids
