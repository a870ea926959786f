#pragma once

#include <cstdint>

// Numbers of printing: option bits, page geometry, dialog and control ids.
namespace print {

// Print options word, low word.
inline constexpr uint32_t kOptChartPage = 0x1;
inline constexpr uint32_t kOptDataSheet = 0x2;
inline constexpr uint32_t kOptContents = 0x4;
inline constexpr uint32_t kOptPrologue = 0x8;
inline constexpr uint32_t kOptMonochrome = 0x10;
inline constexpr uint32_t kOptPlanetMeanings = 0x20;
inline constexpr uint32_t kOptPlanetsInSigns = 0x40;
inline constexpr uint32_t kOptPlanetsInHouses = 0x80;
inline constexpr uint32_t kOptAspects = 0x100;
inline constexpr uint32_t kOptEpilogue = 0x200;
inline constexpr uint32_t kOptCoverPage = 0x400;
inline constexpr uint32_t kOptBorder = 0x800;
inline constexpr uint32_t kOptCuspInSign = 0x1000;
inline constexpr uint32_t kOptHouses = 0x2000;
inline constexpr uint32_t kOptChartData = 0x4000;
inline constexpr uint32_t kOptExportSunGlyph = 0x8000;

// Text numbers of the prologue and the epilogue; steps of the status-bar progress while the
// texts are read (prologue, 37 bodies, epilogue).
inline constexpr int kPrologueNumber = 51;
inline constexpr int kEpilogueNumber = 52;
inline constexpr int kTextProgressSteps = 39;

// Chart kinds the text sections tell apart.
inline constexpr int kLastOneChartKind = 4;
inline constexpr int kSynastryChartKind = 5;
inline constexpr int kVocationalChartKind = 14;

inline constexpr int kZoomMin = 20;
inline constexpr int kZoomMax = 100;
inline constexpr int kZoomTick = 10;
inline constexpr int kZoomPage = 20;

// Page geometry in layout units u: the frame is 60 u wide and 88 u high.
inline constexpr int kFrameWidthUnits = 60;
inline constexpr int kFrameHeightUnits = 88;
inline constexpr int kFrameLeftOfCentre = 31;
inline constexpr int kFrameAboveMiddle = 45;
// The frame may come no nearer the paper edge than this many units.
inline constexpr int kUnitsToPaperEdge = 32;
inline constexpr int kInitialUnit = 30;
inline constexpr int kInitialTextHeight = 50;
inline constexpr int kInitialHalfUnit = 15;
inline constexpr int kInitialCellMargin = 20;

// Second options word: the forecast lists run by date.
inline constexpr uint32_t kOpt2ByDate = 0x1;

// The period tables: rows of a table page, and the room in units below which the next table
// starts on a new page.
inline constexpr int kPeriodTableRows = 72;
inline constexpr int kPeriodTableRoomUnits = 10;

// A short aspect list of a two-chart data sheet stays on the sheet's page, the grid's cells
// shrinking in these steps (percent of their size) down to the smallest, rather than going to a
// page of its own for a row or two.
inline constexpr int kGridPercentStep = 5;
inline constexpr int kSmallestGridPercent = 75;
// The midpoint listing is made as small as this percent of its size where that keeps its last
// rows off a page of their own.
inline constexpr int kSmallestListPercent = 80;
// The contents close up their lines, down to this percent of the text face's line, where that
// keeps their last rows (this many or fewer) off a page of their own.
inline constexpr int kContentsStrayRows = 2;
inline constexpr int kSmallestContentsLinePercent = 90;

// Paper margins, 0.01 mm.
inline constexpr int kDefaultMargin = 1500;

// Device colours below which everything prints black.
inline constexpr int kMinPrintColours = 3;

// Dialogs.
inline constexpr unsigned IDD_PRINT_TEMPLATE = 167;
inline constexpr unsigned IDD_PRINT_TEMPLATE_HZ = 9505;
inline constexpr unsigned IDD_PRINT_TEMPLATE_PROGNOSE = 9506;
inline constexpr unsigned IDD_PRINTER_FONT = 32855;
inline constexpr unsigned IDD_PAGE_SETUP = 32856;

// Controls of the options dialogs.
inline constexpr unsigned IDC_GROUP_CHARTS = 1006;
inline constexpr unsigned IDC_GROUP_FORMAT = 1007;
inline constexpr unsigned IDC_ZOOM_LABEL = 1009;
inline constexpr unsigned IDC_SORT = 1010;
inline constexpr unsigned IDC_ZOOM_LABEL_HZ = 1014;
inline constexpr unsigned IDC_COVER_PAGE = 1022;
inline constexpr unsigned IDC_CHART_GRAPHIC = 1023;
inline constexpr unsigned IDC_CHART_DATA = 1024;
inline constexpr unsigned IDC_DATA_SHEET = 1025;
inline constexpr unsigned IDC_PROLOGUE = 1026;
inline constexpr unsigned IDC_CONTENTS = 1027;
inline constexpr unsigned IDC_PLANET_MEANINGS = 1028;
inline constexpr unsigned IDC_PLANETS_IN_SIGNS = 1029;
inline constexpr unsigned IDC_PLANETS_IN_HOUSES = 1030;
inline constexpr unsigned IDC_SHOW_SETTINGS = 1031;
inline constexpr unsigned IDC_ALL = 1032;
inline constexpr unsigned IDC_ASPECTS = 1033;
inline constexpr unsigned IDC_HOUSES = 1034;
inline constexpr unsigned IDC_CUSP_IN_SIGN = 1035;
inline constexpr unsigned IDC_EPILOGUE = 1036;
inline constexpr unsigned IDC_ZOOM = 1080;
inline constexpr unsigned IDC_MONOCHROME = 1099;
inline constexpr unsigned IDC_BORDER = 1250;

// Controls of the page setup dialog.
inline constexpr unsigned IDC_PAPER = 1137;
inline constexpr unsigned IDC_MARGIN_LEFT = 1155;
inline constexpr unsigned IDC_MARGIN_TOP = 1156;
inline constexpr unsigned IDC_MARGIN_RIGHT = 1157;
inline constexpr unsigned IDC_MARGIN_BOTTOM = 1158;
inline constexpr unsigned IDC_PORTRAIT = 1056;

// String-table entries.
inline constexpr int IDS_PRINT = 117;
inline constexpr int IDS_CHARTS = 120;
inline constexpr int IDS_OK = 146;
inline constexpr int IDS_CANCEL = 76;
inline constexpr int IDS_KIND_NAME_FIRST = 662;
inline constexpr int IDS_FORMAT = 7184;
inline constexpr int IDS_ALL = 32790;
inline constexpr int IDS_PREVIEW = 32814;
inline constexpr int IDS_LIST = 59410;
inline constexpr int IDS_SORT_BY_DATE = 9504;
inline constexpr int IDS_SORT_UNSORTED = 9505;
inline constexpr int IDS_MIDPOINT_SORT = 9026;
inline constexpr int IDS_SHOW_SETTINGS = 846;
inline constexpr int IDS_PAGE_DESCRIPTION = 9503;
inline constexpr int IDS_CONTENTS = 887;
inline constexpr int IDS_LONGITUDE = 80;
inline constexpr int IDS_LATITUDE = 82;
inline constexpr int IDS_EAST = 87;
inline constexpr int IDS_WEST = 88;
inline constexpr int IDS_NORTH = 89;
inline constexpr int IDS_SOUTH = 90;

} // namespace print
