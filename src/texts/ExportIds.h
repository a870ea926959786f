#pragma once

#include <QString>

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
inline constexpr int kPassHeadingTwips = 640;
inline constexpr int kTitleTwips = 300;
inline constexpr int kTextTwips = 210;

// Columns of the exported tables, each as wide as so many type heights of its table: the widths of
// the printout's columns of the same tables (a position six units, a glyph one unit and their
// margins), enough for the longest entry of each ("29°59'59''", "-9°59'59''", three glyphs of an
// aspect). A double tab in a glyph row passes a narrow empty column. The stops are set on the
// table's paragraphs, so that a shorter value no longer pulls its row's later columns left.
// Bodies: glyph with its retrograde mark, position, (empty), sign, house position; then the house.
inline constexpr double kBodyGlyphColumns[] = {2.5, 6.5, 1.0, 2.5, 6.5};
// Bodies: abbreviation, position, sign, house position, "Casa"; then the number.
inline constexpr double kBodyNameColumns[] = {4.2, 7.2, 3.0, 7.2, 3.6};
// Aspects: the two bodies with the aspect's glyph, deviation, (empty); then the angle.
inline constexpr double kAspectGlyphColumns[] = {4.5, 6.5, 1.0};
// Aspects: the two abbreviations with the type's, deviation; then the angle.
inline constexpr double kAspectNameColumns[] = {7.8, 7.2};
// Midpoints: the pair, position, sign, house position, house; then the opposition's mark.
inline constexpr double kMidpointGlyphColumns[] = {2.5, 6.5, 2.5, 6.5, 2.5};
inline constexpr double kMidpointNameColumns[] = {6.0, 7.2, 3.0, 7.2, 3.6, 2.4};

// Line breaks of the pane: CR LF each.
inline const QString kBreak = QStringLiteral("\r\n");
inline const QString kTwoBreaks = QStringLiteral("\r\n\r\n");

// Text kind of the natal texts and the first numbers of prologue and epilogue.
inline constexpr int kNatalTextKind = 2;
inline constexpr int kPrologueId = 51;
inline constexpr int kEpilogueId = 52;
inline constexpr int kHouseTextBase = 37;
inline constexpr int kVocationalKind = 14;

// Every title block is formatted past its two leading line breaks (CR LF each): formatted from
// the caret, its centring would reach the paragraph the caret ends, the text before the title.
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
inline constexpr int IDS_AND = 876;
inline constexpr int IDS_SYNASTRY_TITLE = 880;
inline constexpr int IDS_CHART_DATA_HEADING = 863;
inline constexpr int IDS_TRANSIT_TITLE = 911;
inline constexpr int IDS_FOR_THE = 912;
inline constexpr int IDS_PROGRESSION_TITLE = 672;
inline constexpr int IDS_DIRECTION_TITLE = 673;
inline constexpr int IDS_CURRENT_YEAR = 189;
inline constexpr int IDS_YEARS = 1004;
inline constexpr int IDS_MONTHS = 1005;
inline constexpr int IDS_DAYS = 1006;
inline constexpr int IDS_FORECAST_TITLE = 924;
// "desde:" and "hasta:", each with its colon, as the forecast window labels them.
inline constexpr int IDS_FROM = 183;
inline constexpr int IDS_UNTIL = 184;
inline constexpr int IDS_HOUSES_LIST = 32822;
inline constexpr int IDS_SIGNS_LIST = 32823;
inline constexpr int IDS_VOCATION_TITLE = 676;
inline constexpr int IDS_MIDPOINT_TITLE = 674;
inline constexpr int IDS_MIDPOINT_HEADING = 32841;
inline constexpr int IDS_MIDPOINT_PASS = 40000;
inline constexpr int IDS_MIDPOINT_OPPOSITE = 40001;
inline constexpr int IDS_EXPORT = 32815;
inline constexpr int IDS_KIND_NAME = 662;
inline constexpr int IDS_LIST = 59410;
inline constexpr int IDS_SORT_BY_DATE = 9504;
inline constexpr int IDS_SORT_UNSORTED = 9505;

// The export options dialog and its boxes.
inline constexpr unsigned IDD_EXPORT_TEMPLATE = 9504;
inline constexpr unsigned IDC_EXPORT_SORT = 1011;
inline constexpr unsigned IDC_EXPORT_GLYPHS = 1010;
inline constexpr unsigned IDC_EXPORT_COVER = 1022;
inline constexpr unsigned IDC_EXPORT_DATA = 1025;
inline constexpr unsigned IDC_EXPORT_PROLOGUE = 1026;
inline constexpr unsigned IDC_EXPORT_MEANINGS = 1028;
inline constexpr unsigned IDC_EXPORT_SIGNS = 1029;
inline constexpr unsigned IDC_EXPORT_BODY_HOUSES = 1030;
inline constexpr unsigned IDC_EXPORT_SHOW = 1031;
inline constexpr unsigned IDC_EXPORT_ASPECTS = 1033;
inline constexpr unsigned IDC_EXPORT_HOUSES = 1034;
inline constexpr unsigned IDC_EXPORT_CUSPS = 1035;
inline constexpr unsigned IDC_EXPORT_EPILOGUE = 1036;
inline constexpr unsigned IDC_EXPORT_LINE = 1037;

}  // namespace exportids

// The text editor and the didactic viewer.
namespace textids {

// Templates and their menus.
inline constexpr unsigned IDR_SCRIBLET = 28004;
inline constexpr unsigned IDR_VORANTHE = 530;
// Popups: chart kinds, constellations by text chart kind, the viewer's three commands.
inline constexpr unsigned IDR_TEXT_KIND_POPUP = 28005;
inline constexpr unsigned IDR_SELECT_NATAL_POPUP = 181;
inline constexpr unsigned IDR_SELECT_TRANSIT_POPUP = 28009;
inline constexpr unsigned IDR_SELECT_MIDPOINT_POPUP = 28007;
inline constexpr unsigned IDR_VORANTHE_POPUP = 236;
// Toolbars whose pictures the popups show.
inline constexpr unsigned IDB_CHART_KINDS = 146;
inline constexpr unsigned IDB_EDIT = 901;
inline constexpr unsigned IDB_CONSTELLATIONS = 163;
inline constexpr unsigned IDB_VORANTHE = 136;
// The chart toolbar, its drop-down buttons and its three selectors.
inline constexpr unsigned IDW_CHARTBAR = 166;
inline constexpr unsigned ID_TEXT_KIND_MENU = 32831;
inline constexpr unsigned ID_SELECT_TEXT = 32817;
inline constexpr unsigned IDC_SELECTOR_1 = 801;
inline constexpr unsigned IDC_SELECTOR_2 = 802;
inline constexpr unsigned IDC_SELECTOR_3 = 803;
// The main frame's timer that switches its bars to the editor.
inline constexpr unsigned TIMER_SCRIBLET = 28004;
inline constexpr unsigned kTimerMs = 100;

// Constellation commands in constellation order (0-10).
inline constexpr unsigned kConstellationCommands[11] = {32820, 32821, 32822, 32823, 32824, 32825,
                                                        32826, 32827, 32841, 32843, 32844};
inline constexpr int kConstellationCount = 11;
inline constexpr int kAdditionalTexts = 7;
// Chart-kind commands and the text chart kind each selects.
struct KindCommand
{
    unsigned id;
    int kind;
};
inline constexpr KindCommand kKindCommands[] = {{32700, 0}, {32701, 1},  {32702, 2},  {32703, 3},
                                                {32705, 5}, {32706, 6},  {32710, 10}, {32711, 11},
                                                {32712, 12}, {32810, 13}, {32811, 14}};
inline constexpr int kMidpointKind = 12;
inline constexpr int kVocationalKind = 14;

// The viewer's commands.
inline constexpr unsigned ID_START_PAGE = 32897;
inline constexpr unsigned ID_BACK = 779;
inline constexpr unsigned ID_FORWARD = 778;
inline constexpr unsigned ID_SAVE = 1003;
inline constexpr unsigned ID_EDIT_FIND = 57636;
inline constexpr unsigned ID_EDIT_REPEAT = 57640;
inline constexpr unsigned ID_EDIT_REPLACE = 57641;
inline constexpr unsigned ID_EDIT_SELECT_ALL = 57642;
inline constexpr unsigned ID_EDIT_UNDO = 57643;

// String-table entries.
inline constexpr int IDS_BODY_NAMES = 0;     // 0-36: "long name\nabbreviation"
inline constexpr int IDS_SIGN_NAMES = 37;    // 37-48
inline constexpr int IDS_ASPECT_NAMES = 49;  // 49-59
inline constexpr int IDS_TEXT_FACE = 162;
inline constexpr int IDS_HOUSE = 187;
inline constexpr int IDS_CHART_KIND_NAMES = 662;  // + text chart kind
inline constexpr int IDS_SAVE_CHANGES = 677;
inline constexpr int IDS_INSERT_FILTER = 921;
inline constexpr int IDS_PROLOGUE = 1008;
inline constexpr int IDS_EPILOGUE = 1009;
inline constexpr int IDS_PRAXILUNE = 7140;
inline constexpr int IDS_START_PAGE = 8006;
inline constexpr int IDS_NEEDS_TITLE_AND_BODY = 28010;
inline constexpr int IDS_TEXT_NOT_SAVED = 28011;
inline constexpr int IDS_FIND = 28012;
inline constexpr int IDS_REPLACE = 28013;
inline constexpr int IDS_NOT_FOUND = 28014;
inline constexpr int IDS_WINDOW_NOT_OPENED = 28015;

inline constexpr int kTextTwips = 250;
inline constexpr int kInsertTextFilter = 2;

}  // namespace textids
