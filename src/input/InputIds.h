#pragma once

// Numbers of the chart-input subsystem: string-table entries and database configuration.
namespace InputIds {

// String-table entries.
inline constexpr int kStrMaleTextDatabase = 150;   // "kv50esp_m.adb"
inline constexpr int kStrFemaleTextDatabase = 151; // "kv50esp_f.adb"
inline constexpr int kStrLanguageCode = 7082;      // "ESP"
inline constexpr int kStrTextFolder = 7119;        // "Textos"
inline constexpr int kStrNewerTexts = 6603;        // "Hay textos de interpretación más recientes para %1..."
// The user's own copies of shipped text databases and where a factor's text came from.
inline constexpr int kStrUserCopyMade = 40400;            // "Sus cambios se han guardado en su propia copia..."
inline constexpr int kStrNewerEdition = 40401;            // "La edición instalada trae textos más..."
inline constexpr int kStrTextFromOther = 40402;           // "Texto de %1: %2 no tiene texto para este factor."
inline constexpr int kStrTextFromOtherUnreadable = 40403; // "Texto de %1: %2 no se puede leer (%3)."
inline constexpr int kStrTextDatabaseUnreadable = 40404;  // "%1 no se puede leer (%2)."
inline constexpr int kStrUserCopyLabel = 40405;           // "su copia de %1"
inline constexpr int kStrShippedDatabaseLabel = 40406;    // "la base de datos instalada %1"
inline constexpr int kStrDatabaseLabel = 40407;           // "la base de datos %1"
inline constexpr int kStrFolderNotMade = 40408;           // "No se pudo crear la carpeta %1."
inline constexpr int kStrPlace = 69;               // "Lugar:"
inline constexpr int kStrCountry = 70;             // "País"
inline constexpr int kStrCancel = 76;              // "Cancelar"
inline constexpr int kStrLongitude = 80;           // "Longitud:"
inline constexpr int kStrLatitude = 82;            // "Latitud:"
inline constexpr int kStrZoneCorrectionTitle = 84; // "Corrección de zona horaria"
inline constexpr int kStrPlaceNotFound = 91;       // "Este lugar no está en la base de datos. ..."
inline constexpr int kStrChoosePlaceTitle = 92;    // "Seleccionar lugar"
inline constexpr int kStrOk = 146;                 // "Aceptar"
inline constexpr int kStrNewTextDatabase = 191;    // "Nueva base de datos de textos"
inline constexpr int kStrDatabaseExists = 844;     // "Esta base de datos ya existe."
inline constexpr int kStrGroupName = 10006;        // "Nombre de grupo:"
inline constexpr int kStrHours = 10009;            // "Horas"
inline constexpr int kStrMinutes = 10010;          // "Minutos"
// The new-chart dialog.
inline constexpr int kStrSurname = 66;             // "Apellido:"
inline constexpr int kStrTime = 68;                // "Hora:"
inline constexpr int kStrNewTitle = 71;            // "Nuevo"
inline constexpr int kStrNewGroup = 72;            // "Nuevo grupo"
inline constexpr int kStrMale = 73;                // "Masculino:"
inline constexpr int kStrFemale = 74;              // "Femenino:"
inline constexpr int kStrAddPlace = 75;            // "Añadir lugar"
inline constexpr int kStrFirstName = 77;           // "Nombre:"
inline constexpr int kStrDate = 78;                // "Fecha:"
inline constexpr int kStrBirthPlace = 79;          // "Lugar de nacimiento:"
inline constexpr int kStrZone = 81;                // "Zona horaria:"
inline constexpr int kStrResidence = 83;           // "Lugar de residencia:"
inline constexpr int kStrNoZone = 85;              // "Zona horaria:", the zone buttons before a place
inline constexpr int kStrEditTitle = 86;           // "Cambiar"
inline constexpr int kStrEast = 87;                // "Este"
inline constexpr int kStrWest = 88;                // "Oeste"
inline constexpr int kStrNorth = 89;               // "Norte"
inline constexpr int kStrSouth = 90;               // "Sur"

inline constexpr int kStrDelete = 112;             // "Borrar"
inline constexpr int kStrChartExists = 888;        // "El horóscopo ya existe"
inline constexpr int kStrWarning = 931;            // "Advertencia"
inline constexpr int kStrIgnore = 932;             // "Ignorar"
inline constexpr int kStrIgnoreAll = 933;          // "Ignorar todo"
inline constexpr int kStrUpdatingFiles = 59412;    // "Actualizando información sobre archivos"
inline constexpr int kStrUnnamedChart = 40506;     // the file name of a chart whose name gives none
// The longest file name (bytes) the usual Linux file systems take.
inline constexpr int kMaxFileNameBytes = 255;

// Database passwords of the design's connect strings (";PWD=<number>"). SQLite files carry no
// password; the numbers only keep the connect strings the design forms.
inline constexpr int kAtlasPassword = 4711;
inline constexpr int kEditionTextPassword = 5050;
inline constexpr int kGroupTextPassword = 5051;

// Masked date, time and coordinate edits.
inline constexpr unsigned kDateSpinId = 851;
inline constexpr unsigned kTimeSpinId = 850;
// Digits of a whole value typed into the date (ddmmyyyy) and time (hhmm) edits.
inline constexpr int kDateEditDigits = 8;
inline constexpr int kTimeEditDigits = 4;
inline constexpr int kEditYearMin = 1000;      // a read year below it reads as this
inline constexpr int kEditYearMax = 4500;      // cut to this on leaving, Enter and a spin step
inline constexpr int kEditFontHeight = -12;    // logical units, "Ms Sans Serif"
inline constexpr const char* kEditFontFace = "Ms Sans Serif";
inline constexpr int kLatitudeMaxSeconds = 90 * 3600;

} // namespace InputIds
