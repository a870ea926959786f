#pragma once

#include "platform/gui/WinTypes.h"

// Numbers of the chart-data and aspect pages of the data sheet.
namespace DataPageIds {

// Controls shared by both pages.
inline constexpr UINT kList = 1005;
inline constexpr UINT kSplitterBar = 1002;
inline constexpr UINT kTextPane = 1003;
inline constexpr UINT kCaption = 1057;
inline constexpr UINT kThumbnail = 1058;
inline constexpr UINT kAspectGrid = 1059;

// The pointing-hand cursor over a part that answers a click.
inline constexpr UINT kCellCursor = 774;

// Aspect page: caption strip height, strings of the caption and the transit tooltip, its popup.
inline constexpr int kAspectCaptionHeight = 26;
inline constexpr int kStrAspects = 6505;
inline constexpr int kStrAspectarian = 6504;
inline constexpr int kStrDailyTransits = 668;
inline constexpr UINT kAspectPopupMenu = 533;
inline constexpr UINT kAspectPopupToolbar = 155;
// The data-pane modes the child frame checks: 4 aspectarian, 5 aspect list.
inline constexpr int kPaneModeAspectarian = 4;

// Midpoint list: one column for the heading glyph and one per aspect type.
inline constexpr int kMidpointColumns = 12;
inline constexpr int kMidpointGlyphHeight = -14;
inline constexpr int kMidpointGlyphOffset = 8;
// The symbol font's character between a pair's two glyphs.
inline constexpr char16_t kMidpointSeparator = u'r';

// Aspect rows: glyph columns, right edges of the orb and the angle, the small font.
inline constexpr int kAspectLeftGlyphX = 5;
inline constexpr int kAspectGlyphX = 30;
inline constexpr int kAspectRightGlyphX = 50;
inline constexpr int kOrbRight = 150;
inline constexpr int kAngleRight = 230;
// Room kept right of the angle in a list narrower than the angle's place.
inline constexpr int kNumberInset = 4;
// Small row text at 8 points (the face of old had no smaller size, so -8 never drew smaller).
inline constexpr int kSmallFontHeight = -11;
inline constexpr unsigned kRightTextFormat = 0x856;
inline constexpr int kGlyphPitchAndFamily = 0x20;

// Tooltip tool and its half size around the mouse.
inline constexpr UINT kToolId = 1;
inline constexpr int kToolHalf = 5;

// A body key table with 39 entries: indices beyond have no text number.
inline constexpr int kBodyTextKeyCount = 39;

} // namespace DataPageIds

namespace DataPageIds {

// Chart-data page: caption strip, strings of the captions and of "Casa".
inline constexpr int kDataCaptionHeight = 20;
inline constexpr int kStrPlanets = 141;
inline constexpr int kStrPlanetsPane = 6501;
inline constexpr int kStrHouses = 142;
inline constexpr int kStrSpeeds = 143;
inline constexpr int kStrHouseRow = 843;
inline constexpr int kStrHouse = 187;
// Popups of the list: tables, synastry with the persons, transit periods without tables.
inline constexpr UINT kTablePopupMenu = 532;
inline constexpr UINT kSynastryPopupMenu = 1824;
inline constexpr UINT kPeriodPopupMenu = 28008;
inline constexpr UINT kTablePopupToolbar = 153;

// Chart-data rows: glyph font, the last items drawn, and the columns of the three painters.
inline constexpr int kRowGlyphHeight = -16;
inline constexpr int kLastPlanetItem = 1369;
inline constexpr int kLastHouseItem = 12;
inline constexpr int kLastSpeedItem = 37;
inline constexpr int kPlanetGlyphX = 20;
inline constexpr int kPlanetGlyph2X = 5;
inline constexpr int kPlanetSignX = 110;
inline constexpr int kPlanetSignTextX = 50;
inline constexpr int kPlanetHouseTextX = 150;
inline constexpr int kPlanetHouseNameX = 215;
inline constexpr int kHouseNameRight = 20;
inline constexpr int kHouseCuspX = 40;
inline constexpr int kHouseSignX = 100;
inline constexpr int kHouseBodiesX = 150;
inline constexpr int kHouseBodiesStep = 20;
inline constexpr int kSpeedGlyphX = 5;
inline constexpr int kSpeedTextX = 30;
inline constexpr int kSpeedDistanceLeft = 100;
inline constexpr int kSpeedDistanceRight = 200;
// Room after a glyph before the next glyph or text, and the small text's drop to the glyphs' line.
inline constexpr int kGlyphGap = 4;
inline constexpr int kSmallTextDrop = 2;
// Parts of the selected row: tooltip and click ranges.
inline constexpr int kGlyphTipRight = 35;
inline constexpr int kGlyphClickRight = 40;
inline constexpr int kSignLeft = 40;
inline constexpr int kSignRight = 130;
inline constexpr int kHouseLeft = 150;

} // namespace DataPageIds
