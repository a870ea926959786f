#pragma once

// Numbers of the chart designer, its item list and the project dialog: control ids, commands,
// resources, string entries and the geometry of their layout.

namespace designer {

// Controls of the designer view.
inline constexpr unsigned IDC_COLOUR_PICKER = 800;
inline constexpr unsigned IDC_PART_COMBO = 844;
inline constexpr unsigned IDC_SLIDER1 = 846;
inline constexpr unsigned IDC_SLIDER2 = 847;
inline constexpr unsigned IDC_SUBPART_COMBO = 848;
inline constexpr unsigned IDC_ITEM_LIST = 1142;

// Commands: the part groups in group order, then the project and bar commands.
inline constexpr unsigned kGroupCommands[7] = {141, 32783, 32806, 1279, 32807, 32808, 32809};
inline constexpr unsigned ID_STANDARD_DESIGN = 9502;
inline constexpr unsigned ID_SAVE_INTO_CHART = 32845;
inline constexpr unsigned ID_SAVE_PROJECT = 1116;
inline constexpr unsigned ID_OPEN_PROJECT = 32848;
inline constexpr unsigned ID_CLOSE_DESIGNER = 7076;

// Resources: the designer's popup menu and the toolbar strip whose images it shows; the boxes,
// the pressed and released "Estándar" button and the project file picture.
inline constexpr unsigned IDR_TAB_POPUP = 138;
inline constexpr unsigned IDR_TAB_POPUP_IMAGES = 153;
inline constexpr unsigned IDB_BOX_ON = 429;
inline constexpr unsigned IDB_BOX_OFF = 430;
inline constexpr unsigned IDB_BUTTON_UP = 907;
inline constexpr unsigned IDB_BUTTON_DOWN = 908;
inline constexpr unsigned IDB_PROJECT_FILE = 910;

// Part groups, the index in the part-group combo.
inline constexpr int kGroupBodies = 0;
inline constexpr int kGroupAspects = 1;
inline constexpr int kGroupZodiac = 2;
inline constexpr int kGroupHouses = 3;
inline constexpr int kGroupScale = 4;
inline constexpr int kGroupGraphic = 5;
inline constexpr int kGroupCentre = 6;
inline constexpr int kGroupCount = 7;

// String entries.
inline constexpr int IDS_RADIUS = 155;
inline constexpr int IDS_SIZE = 156;
inline constexpr int IDS_COLOURS = 157;
inline constexpr int IDS_STANDARD = 158;
inline constexpr int IDS_LINE_WIDTH = 159;
inline constexpr int IDS_LINE_STYLE = 160;
inline constexpr int IDS_CENTRAL_CIRCLE = 198;
inline constexpr int IDS_ZODIAC = 7231;
inline constexpr int IDS_HOUSES = 32824;
inline constexpr int IDS_SCALE = 9005;
inline constexpr int IDS_GRAPHIC = 7232;
inline constexpr int IDS_BACKGROUND = 9008;
inline constexpr int kGroupStrings[7] = {7229, 7230, 7231, 32824, 9005, 7232, 198};
inline constexpr int IDS_SCALE_OUTER = 882;
inline constexpr int IDS_SCALE_INNER = 881;
inline constexpr int IDS_PREVIEW = 9511;
inline constexpr int IDS_DELETE = 112;
inline constexpr int IDS_OK = 146;
inline constexpr int IDS_CANCEL = 76;
inline constexpr int IDS_SURE = 7088;
inline constexpr int IDS_CANNOT_DELETE = 908;
inline constexpr int IDS_SAVE_TITLE = 1116;
inline constexpr int IDS_OPEN_TITLE = 32848;

// Layout of the view (pixels).
inline constexpr int kPickerWidth = 150;
inline constexpr int kPickerHeight = 24;
inline constexpr int kComboDropHeight = 200;
inline constexpr int kPartComboMinWidth = 140;
inline constexpr int kSliderHeight = 20;
inline constexpr int kCaptionBelow = 12;

// Ranges of the sliders that no layout field bounds.
inline constexpr int kGlyphSizeMin = 4;
inline constexpr int kBodyGlyphSizeMax = 24;
inline constexpr int kRingGlyphSizeMax = 64;
inline constexpr int kHouseNumeralSizeMaxOnGroupChange = 26;
inline constexpr int kBodyRadiusMin = 4;
inline constexpr int kLineStyleMax = 4;
inline constexpr int kLineWidthMax = 5;
inline constexpr int kRingLineWidthMax = 4;

// The position lines follow a moved degree scale a little inside (and outside) the ring.
inline constexpr double kLineShrink = 0.97;
inline constexpr double kLineGrow = 1.02;

// The default entry of the palette and the centre disc's default fill (pure red).
inline constexpr unsigned kPaletteDefault = 0xFF000000u;
inline constexpr unsigned kCentreDefaultFill = 255;

// Item list: row height, box column, glyph and name columns.
inline constexpr int kListRowHeight = 18;
inline constexpr int kBoxColumn = 14;
inline constexpr int kGlyphX = 22;
inline constexpr int kNameX = 50;
inline constexpr int kOptionLabelX = 20;
inline constexpr int kMiddleLabelOffset = 20;

// Project dialog (dialog units).
inline constexpr unsigned IDD_PROJECT = 170;
inline constexpr unsigned IDC_PROJECT_NAME = 1012;
inline constexpr unsigned IDC_PROJECT_PREVIEW = 5;
inline constexpr unsigned IDC_PROJECT_STANDARD = 1027;
inline constexpr unsigned IDC_PROJECT_DELETE = 4;
inline constexpr int kProjectRowHeight = 16;

} // namespace designer
