#pragma once

// Numbers of the forecast options dialog: its template, controls and string-table texts.
namespace fcopts {

inline constexpr unsigned IDD_FORECAST_OPTIONS = 908;

inline constexpr unsigned IDC_BODY_FIRST = 300;  // body i at 300 + i
inline constexpr unsigned IDC_BODY_LAST = 336;
inline constexpr unsigned IDC_MORE = 982;
inline constexpr unsigned IDC_START = 1012;
inline constexpr unsigned IDC_END = 1013;
inline constexpr unsigned IDC_CURRENT = 1014;
inline constexpr unsigned IDC_ALL_MAIN = 1022;
inline constexpr unsigned IDC_START_LABEL = 1024;
inline constexpr unsigned IDC_END_LABEL = 1025;
inline constexpr unsigned IDC_PERIOD = 1027;
inline constexpr unsigned IDC_CURRENT_LABEL = 1028;
inline constexpr unsigned IDC_GROUP = 1048;
inline constexpr unsigned IDC_PERIOD_LABEL = 1049;
inline constexpr unsigned IDC_MONTH_START = 1115;

inline constexpr int IDS_CAPTION = 114;
inline constexpr int IDS_OK = 146;
inline constexpr int IDS_CANCEL = 76;
inline constexpr int IDS_MORE = 144;
inline constexpr int IDS_ALL = 154;
inline constexpr int IDS_MODE_FIRST = 177;  // "1 semana", "1 mes", "1 año", "Usuario"
inline constexpr int IDS_PERIOD = 181;
inline constexpr int IDS_GROUP = 182;
inline constexpr int IDS_FROM = 183;
inline constexpr int IDS_TO = 184;
inline constexpr int IDS_CURRENT = 185;
inline constexpr int IDS_MONTH_START = 186;

inline constexpr int kModeWeek = 0;
inline constexpr int kModeMonth = 1;
inline constexpr int kModeYear = 2;
inline constexpr int kModeUser = 3;
inline constexpr int kModeCount = 4;

inline constexpr int kBodyFortuna = 34;  // 34-36 (Fortuna, ASC, MC) never take part here
inline constexpr unsigned kMoreFaceColour = 0x008000;  // COLORREF, 0x00BBGGRR

}  // namespace fcopts
