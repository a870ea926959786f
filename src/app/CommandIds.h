#pragma once

// Numbers of the application shell: command ids of the chart window, timers of the main frame
// and the controls of the chart toolbar and time bar.

// Chart-kind commands (menu "&Tipo de horóscopo", popup 132, toolbar 146).
inline constexpr unsigned ID_CHART_NATAL = 32700;
inline constexpr unsigned ID_CHART_SOLAR = 32701;
inline constexpr unsigned ID_CHART_LUNAR = 32702;
inline constexpr unsigned ID_CHART_COMBINED = 32703;
inline constexpr unsigned ID_CHART_COMPOSITE = 32704;
inline constexpr unsigned ID_CHART_SYNASTRY = 32705;
inline constexpr unsigned ID_CHART_DAILY_TRANSITS = 32706;
inline constexpr unsigned ID_CHART_TRANSIT_CIRCLE = 32707;
inline constexpr unsigned ID_CHART_TRANSIT_LINEAR = 32708;
inline constexpr unsigned ID_CHART_TRANSIT_ASPECTS = 32709;
inline constexpr unsigned ID_CHART_PROGRESSIONS = 32710;
inline constexpr unsigned ID_CHART_SOLAR_ARC = 32711;
inline constexpr unsigned ID_CHART_MIDPOINTS = 32712;
inline constexpr unsigned ID_CHART_SHORT_INTERPRETATION = 32810;
inline constexpr unsigned ID_CHART_VOCATION = 32811;

// The command of a chart kind 0..14, and the kind of a command (-1 for another command).
inline constexpr unsigned kChartKindCommands[15] = {
    ID_CHART_NATAL,         ID_CHART_SOLAR,           ID_CHART_LUNAR,           ID_CHART_COMBINED,
    ID_CHART_COMPOSITE,     ID_CHART_SYNASTRY,        ID_CHART_DAILY_TRANSITS,  ID_CHART_TRANSIT_CIRCLE,
    ID_CHART_TRANSIT_LINEAR, ID_CHART_TRANSIT_ASPECTS, ID_CHART_PROGRESSIONS,   ID_CHART_SOLAR_ARC,
    ID_CHART_MIDPOINTS,     ID_CHART_SHORT_INTERPRETATION, ID_CHART_VOCATION,
};
constexpr int ChartKindOfCommand(unsigned id)
{
    for (int kind = 0; kind < 15; ++kind)
        if (kChartKindCommands[kind] == id)
            return kind;
    return -1;
}

// Document commands.
inline constexpr unsigned ID_EDIT_PERSON_DATA = 28024;   // "&Modificar datos persona...\tCtrl+S"
inline constexpr unsigned ID_STATISTICS = 32887;         // "&Estadística\tCtrl+K"
inline constexpr unsigned ID_SHOW_ALL = 32892;           // "Mostrar todo"
inline constexpr unsigned ID_DATA_TABLE_FIRST = 141;     // "&Planetas", "&Cúspide de casas",
inline constexpr unsigned ID_DATA_TABLE_LAST = 143;      // "&Velocidades y distancias"
inline constexpr unsigned ID_SHOW_NATIVE = 32796;        // "Nativo"
inline constexpr unsigned ID_SHOW_PARTNER = 32797;       // "Pareja"
inline constexpr unsigned ID_EDIT_PLACE_DATA = 32894;    // "&Añadir/Modificar datos lugar...\tCtrl+W"
inline constexpr unsigned ID_FULL_SCREEN = 32872;        // "&Pantalla completa \tCtrl+Q"

// Display and calculation switches (menu "&Ver" and the selection bar): each range is a base
// plus the index of the body, aspect type, house system or zodiac mode it switches.
inline constexpr unsigned ID_BODY_FIRST = 3900;          // 3900..3936 body on/off
inline constexpr unsigned ID_BODY_LAST = 3936;
inline constexpr unsigned ID_ASPECT_FIRST = 4078;        // 4078..4088 aspect type on/off
inline constexpr unsigned ID_ASPECT_LAST = 4088;
inline constexpr unsigned ID_HOUSE_SYSTEM_FIRST = 790;   // 790..795 "PKRCEV"
inline constexpr unsigned ID_HOUSE_SYSTEM_LAST = 795;
inline constexpr unsigned ID_ZODIAC_FIRST = 959;         // 959 tropical .. 981 the user's ayanamsa
inline constexpr unsigned ID_ZODIAC_LAST = 981;
inline constexpr unsigned ID_ALL_MAIN_BODIES = 32790;    // "Todo"
inline constexpr unsigned ID_ALL_GROUP_BODIES = 32805;   // bodies 16..30
inline constexpr unsigned ID_RING_MENU = 32776;          // "Planetas interior/exterior", a drop-down only
inline constexpr unsigned ID_RING_INNER = 32905;
inline constexpr unsigned ID_RING_OUTER = 32906;
// Buttons of the selection bar whose drop-down opens the group menu.
inline constexpr unsigned ID_ORBS_ASPECTS = 32779;
inline constexpr unsigned ID_CUSP_ORB_BUTTON = 32896;
inline constexpr unsigned IDR_GROUP_POPUP = 1822;        // "PLASP_POPUP"
inline constexpr unsigned IDR_GROUP_POPUP_IMAGES = 144;

// Main frame commands.
inline constexpr unsigned ID_WINDOW_TILE_VERTICAL = 32802;   // "Mosaico vertical"

// One-shot timers of the main frame.
inline constexpr unsigned kTimerChartToolbar = 1;     // re-sets the chart toolbar after a chart change
inline constexpr unsigned kTimerBrowserCharts = 600;  // opens the charts chosen in the browser
inline constexpr unsigned kTimerNotepad = 28004;      // notepad toolbar
inline constexpr unsigned kChartToolbarDelayMs = 1;   // after a kind change
inline constexpr unsigned kExportClosedDelayMs = 100; // after the export pane closed

// Controls of the chart toolbar and the time bar.
inline constexpr unsigned IDC_CHART_COMBO_1 = 801;
inline constexpr unsigned IDC_CHART_COMBO_2 = 802;
inline constexpr unsigned IDC_CHART_COMBO_3 = 803;
inline constexpr unsigned IDC_TIME_BAR = 804;
// The rich-text export pane over the chart view.
inline constexpr unsigned IDC_EXPORT_PANE = 800;

// String-table entries the shell reads.
inline constexpr int IDS_CHART_KIND_NAME_FIRST = 662;   // 662..676 "Natal" ...
inline constexpr int IDS_CHART_EXISTS = 888;            // "El horóscopo ya existe"

// Document strings of the chart template (902).
inline constexpr unsigned IDR_CHART_TEMPLATE = 902;
inline constexpr const char* kChartFileExtension = ".kvd";

// The chart toolbar: its fourth combo box (known charts, partners), the transit date picker, the
// commands of its buttons and its strings.
inline constexpr unsigned IDC_CHART_COMBO_4 = 804;
inline constexpr unsigned IDC_TRANSIT_DATE = 820;
inline constexpr unsigned ID_TIME_BAR_TOGGLE = 32784;   // "Temporizador"
inline constexpr unsigned ID_SEARCH_ASPECT = 32786;     // "Buscar aspecto"
inline constexpr unsigned ID_SEARCH_HOUSE = 32836;      // "Buscar casa"
inline constexpr unsigned ID_SEARCH_SIGN = 32787;       // "Buscar planeta en signo"
inline constexpr unsigned ID_SEARCH_BACK = 32834;       // "Volver"
inline constexpr unsigned ID_SEARCH_START = 32835;      // "Iniciar"
inline constexpr unsigned ID_TRANSITS = 32904;          // "Tránsitos"
inline constexpr unsigned ID_TRANSIT_SETTINGS = 32799;  // "Configuración tránsitos"
inline constexpr unsigned ID_SELECT_TEXT = 32817;       // "Seleccionar" (notepad)
inline constexpr int IDS_CHARTBAR_TITLE = 175;          // "Horóscopo - Barra de herramientas"
inline constexpr int IDS_CURRENT_YEAR = 189;            // "(año en curso)"
inline constexpr int IDS_ORB = 192;                     // "Orbe"
inline constexpr int IDS_CHARTBAR_FONT = 904;           // "Ms Sans Serif"
// Item data of the second search list: aspect type + 11, sign + 23, house as it is.
inline constexpr int kAspectDataOffset = 11;
inline constexpr int kSignDataOffset = 23;
