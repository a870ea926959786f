#pragma once

// Numbers of the application shell: resources, bars, timers and the commands that the
// application object and the frames handle themselves. The chart document's own commands live
// with the document.
namespace shell {

// Resources.
inline constexpr unsigned IDR_MAINFRAME = 901;       // frame menu, main toolbar
inline constexpr unsigned IDR_CHARTTYPE = 902;       // chart template, chart menu
inline constexpr unsigned IDR_VORANTHE = 530;        // didactic HTML template
inline constexpr unsigned IDR_SCRIBLET = 28004;      // notepad template
inline constexpr unsigned IDR_VORANTHE_CONTAINER = 1101;
inline constexpr unsigned IDR_SCRIBLET_CONTAINER = 1102;
inline constexpr unsigned IDR_CHARTKIND_POPUP = 132; // "POPUP_USERMENU"
inline constexpr unsigned IDR_STATISTICS_POPUP = 142;
inline constexpr unsigned IDB_MAINBAR = 903;
inline constexpr unsigned IDB_MAINBAR_HOT = 901;
inline constexpr unsigned IDB_CHARTKINDBAR = 146;
inline constexpr unsigned IDB_CHARTBAR = 902;
inline constexpr unsigned IDB_CHARTBAR_HOT = 166;
inline constexpr unsigned IDB_SELECTIONBAR = 905;
inline constexpr unsigned IDB_SELECTIONBAR_HOT = 134;

// Control bars of the main frame.
inline constexpr unsigned IDW_MAINBAR = 901;
inline constexpr unsigned IDW_CHARTBAR = 166;
inline constexpr unsigned IDW_SELECTIONBAR = 134;
inline constexpr unsigned IDW_CHARTKINDBAR = 146;
inline constexpr unsigned IDW_DESIGNERBAR = 7004;
inline constexpr unsigned IDW_STATISTICSBAR = 7005;
inline constexpr unsigned IDC_PROGRESS = 1000;
inline constexpr unsigned IDC_POPUPLIST = 2;
inline constexpr unsigned IDC_TIMEBAR_CONTROL = 804;  // the time bar's sender id of message 7000
inline constexpr unsigned IDC_DATE_COMBO = 801;

// Child windows of the chart view.
inline constexpr unsigned IDC_FORECAST_CHILD = 700;
inline constexpr unsigned IDC_TEXT_PANEL = 51;
inline constexpr unsigned IDC_EXPORT_PANE = 800;
// The wheel's picture that earlier versions saved in the per-user temporary folder at every text
// export; closing the pane still removes one left there.
inline constexpr const char* kExportBitmapFile = "temp.bmp";

// One-shot timers of the main frame.
inline constexpr unsigned TIMER_CHART_CHANGED = 1;
inline constexpr unsigned TIMER_BROWSER_SELECTION = 600;
inline constexpr unsigned TIMER_SCRIBLET = 28004;

// The About box: dialog 900 with the credits control 1002 below the logo 425, its backgrounds
// swapped by timer 150.
inline constexpr unsigned IDD_ABOUTBOX = 900;
inline constexpr unsigned IDC_CREDITS = 1002;
inline constexpr unsigned IDB_ABOUT_LOGO = 425;
inline constexpr unsigned IDB_CREDITS_BACKGROUND = 162;
inline constexpr unsigned TIMER_ABOUT_BACKGROUND = 150;
inline constexpr unsigned kAboutBackgroundMs = 1000;
inline constexpr unsigned kAboutFillColour = 0x00520000;
inline constexpr unsigned kCreditsBlue = 0x00FF0000;

// Strings.
inline constexpr int IDS_OLE_INIT_FAILED = 900;
inline constexpr int IDS_CHART_FOLDER = 120;
inline constexpr int IDS_MAINBAR_TITLE = 158;
inline constexpr int IDS_CHARTKINDBAR_TITLE = 910;
inline constexpr int IDS_SELECTIONBAR_TITLE = 905;
inline constexpr int IDS_CREDITS = 7265;
inline constexpr int IDS_OPEN_FILTER = 1010;
inline constexpr int IDS_STATISTICS_TITLE = 845;
inline constexpr int IDS_DESIGNER_TITLE = 7076;
inline constexpr int IDS_SETTINGS_TITLE = 114;
// Why Archivo, Exportar, Texto is greyed in the two forecast diagrams.
inline constexpr int IDS_NO_TEXT_TO_EXPORT = 40200;

// Commands of the application object.
inline constexpr unsigned ID_PRAXILUNE = 7140;

// Commands of the main frame.
inline constexpr unsigned ID_SEARCH = 28001;
inline constexpr unsigned ID_BAR_ASPECTS = 9000;
inline constexpr unsigned ID_BAR_BODIES = 32780;
inline constexpr unsigned ID_BAR_ASTEROIDS = 9002;
inline constexpr unsigned ID_BAR_URANIAN = 9003;
inline constexpr unsigned ID_BAR_HOUSES = 9004;
inline constexpr unsigned ID_BAR_ZODIAC = 32900;
inline constexpr unsigned ID_VIEW_CHARTBAR = 32853;
inline constexpr unsigned ID_VIEW_SELECTIONBAR = 32791;
inline constexpr unsigned ID_VIEW_CHARTKINDBAR = 32798;
inline constexpr unsigned ID_WINDOW_TILE_VERTICAL = 32802;
inline constexpr unsigned ID_WINDOW_CASCADE_ITEM = 57651;  // "Cascada"
inline constexpr unsigned ID_WINDOW_SPLIT_ITEM = 57653;    // "Dividir"
inline constexpr unsigned ID_FIT_ACTIVE_CHILD = 11117;
inline constexpr unsigned ID_PRINTER_FONT = 32855;
inline constexpr unsigned ID_PAGE_SETUP = 32856;

// Commands of the chart window frame.
inline constexpr unsigned ID_TEXT_GRAPHIC_MODE = 32000;
inline constexpr unsigned ID_SAVE = 1003;
inline constexpr unsigned ID_DATA_TREE = 6500;
inline constexpr unsigned ID_DATA_DISTRIBUTION = 6506;
inline constexpr unsigned ID_EXPORT_TEXT = 32812;
inline constexpr unsigned ID_EXPORT_GRAPHIC = 32813;
inline constexpr unsigned ID_PRINT_PREVIEW = 32814;
inline constexpr unsigned ID_PRINT = 10007;
inline constexpr unsigned ID_CHART_KIND_MENU = 32831;
inline constexpr unsigned ID_PREFERENCES = 32854;
inline constexpr unsigned ID_CUSP_ORB = 32896;

// Buttons of the main toolbar that are document commands.
inline constexpr unsigned ID_CHART_DESIGNER = 7076;
inline constexpr unsigned ID_SCRIBLET = 32839;

// The chart-kind commands, in kind order 0..14.
inline constexpr unsigned kChartKindCommands[15] = {32700, 32701, 32702, 32703, 32704, 32705, 32706, 32707,
                                                    32708, 32709, 32710, 32711, 32712, 32810, 32811};

// Window style of the main frame: overlapped window with the add-to-title style.
inline constexpr unsigned kMainFrameStyle = 0x00CF8000;

}  // namespace shell
