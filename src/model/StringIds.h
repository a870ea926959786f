#pragma once

// String-table entries the model reads.
inline constexpr int IDS_BODY_FIRST = 0;          // 0..36 "Sol\nSO"...
inline constexpr int IDS_SIGN_FIRST = 37;         // 37..48
inline constexpr int IDS_ASPECT_FIRST = 49;       // 49..59
inline constexpr int IDS_HOUSE_SYSTEM_FIRST = 60; // 60..65
inline constexpr int IDS_CHART_FOLDER = 120;      // "Horóscopos"
inline constexpr int IDS_USER_ZODIAC = 180;       // "Usuario"
inline constexpr int IDS_HOUSE = 187;             // "Casa"
inline constexpr int IDS_BODY_GLYPH_FIRST = 199;  // 199..235 symbol-font characters
inline constexpr int IDS_ASPECT_GLYPH_FIRST = 617; // 617..627
inline constexpr int IDS_CHART_KIND_FIRST = 662;   // 662..676 "Natal"...
inline constexpr int IDS_CANNOT_DELETE = 908;      // "¡Este archivo no se puede borrar!"
inline constexpr int IDS_DEFAULT_PROJECT = 920;    // "Diseño50.alt"
inline constexpr int IDS_ZODIAC_MODE_FIRST = 959; // 959 + mode
inline constexpr int IDS_FORECAST_PERIOD_INVERTED = 9980;   // the period's end before its start
inline constexpr int IDS_PORPHYRY = 9981;                   // "Porfirio"
inline constexpr int IDS_HOUSES_FELL_BACK = 9982;           // %1 the chosen system
inline constexpr int IDS_HOUSES2_FELL_BACK = 9983;          // the same for chart 2
inline constexpr int IDS_BODY_UNAVAILABLE = 9984;           // "no disponible"
inline constexpr int IDS_BODY_LEFT_OUT = 9985;              // %1 body, %2 reason
inline constexpr int IDS_BODY2_LEFT_OUT = 9986;             // the same for chart 2
inline constexpr int IDS_DATE_OUT_OF_RANGE = 9987;          // a date the chart cannot hold
inline constexpr int IDS_STORED_DATE_OUT_OF_RANGE = 9988;   // the same read from a file
inline constexpr int IDS_DATE_OUTSIDE_EPHEMERIS = 40500;    // %1 first, %2 last year installed
inline constexpr int IDS_CHART_NOT_CALCULATED = 40501;      // %1 the reason
inline constexpr int IDS_PROJECT_FORGOTTEN = 40505;         // %1 why the project was not loaded
inline constexpr int IDS_REGISTRY_ROOT = 1007;    // "Software\Orvanta\Orvanta50esp\"
