#pragma once

#include "platform/gui/WinTypes.h"

#include <QRgb>

// Numbers of the chart browser: windows, commands, resources and the string-table entries.
namespace BrowserIds {

inline constexpr UINT kTreeId = 800;
inline constexpr UINT kListId = 1142;
inline constexpr int kTreeWidth = 200;
// The status bar's buttons, as distances from the bar's right edge.
inline constexpr int kOkLeft = 175;
inline constexpr int kOkRight = 95;
inline constexpr int kCancelLeft = 95;
inline constexpr int kCancelRight = 15;
inline constexpr int kButtonFontHeight = 8;

// Selects the browser's folder in the tree.
inline constexpr UINT kMsgSyncFolder = 7000;
// The main frame opens the chosen charts this long after the browser closed.
inline constexpr UINT kSelectionDelayMs = 100;

inline constexpr UINT kContextMenu = 141;
inline constexpr UINT ID_DELETE_CHART = 32788;        // "Borrar horóscopo"
inline constexpr UINT ID_ASSIGN_TEXT_DATABASE = 32846; // "Asignar base de datos de texto"

inline constexpr UINT kLargeBitmap = 846;  // 32 x 32: male, female, folder on white
inline constexpr UINT kSmallBitmap = 475;  // 16 x 16: the sex signs
inline constexpr UINT kFolderBitmap = 330; // 16 x 16: the folder of the folder tree, on black
inline constexpr QRgb kFolderMask = 0xFF000000;
inline constexpr int kImageMale = 0;
inline constexpr int kImageFemale = 1;
inline constexpr int kImageFolder = 2;

// Dialog 169.
inline constexpr UINT kOptionsDialog = 169;
inline constexpr UINT kDatabaseCombo = 1018;
inline constexpr UINT kOptionsText = 1140;
inline constexpr UINT kOptionsWarning = 1029;

// String-table entries.
inline constexpr int kStrOk = 146;                  // "Aceptar"
inline constexpr int kStrCancel = 76;               // "Cancelar"
inline constexpr int kStrName = 7235;               // "Nombre"
inline constexpr int kStrDate = 67;                 // "Fecha:"
inline constexpr int kStrTime = 68;                 // "Hora:"
inline constexpr int kStrPlace = 69;                // "Lugar:"
inline constexpr int kStrCountry = 70;              // "País"
inline constexpr int kStrSure = 7097;               // "¿Está seguro?"
inline constexpr int kStrDeleteTitle = 7095;        // "Borrar nombre"
inline constexpr int kStrGroupNotEmpty = 7098;      // "Todavía hay horóscopos almacenados en este grupo."
inline constexpr int kStrOptionsTitle = 9510;       // "Seleccionar base de datos de texto"
inline constexpr int kStrOptionsText = 9509;        // "Seleccione la base de datos de texto, ..."
inline constexpr int kStrOptionsWarning = 9512;     // "Cierre primero todos los horóscopos, ..."
inline constexpr int kStrTextFolder = 7119;         // "Textos"

}  // namespace BrowserIds
