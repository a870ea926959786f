#pragma once

#include "platform/gui/WinTypes.h"

// Numbers of the statistics views in the main frame's statistics bar.
namespace StatIds {

// Controls.
inline constexpr UINT kResultList = 2000;
inline constexpr UINT kBodyAList = 1142;     // the aspect view's body A; the grid of the others
inline constexpr UINT kGrid = 1142;
inline constexpr UINT kAspectTypeList = 807;
inline constexpr UINT kBodyBList = 808;
inline constexpr UINT kSplitterBar = 803;
inline constexpr UINT kSplitterBinding = 1002;
inline constexpr UINT kCalcular = 804;
inline constexpr UINT kClearPersons = 806;
inline constexpr UINT kNewSelection = 801;

// Captions.
inline constexpr int kStrCalcular = 907;
inline constexpr int kStrClearPersons = 909;
inline constexpr int kStrNewSelection = 906;
inline constexpr int kStrResultFace = 904;   // "Ms Sans Serif"
inline constexpr int kStrHouse = 187;        // "Casa"
inline constexpr int kStrOnePerson = 40300;  // "1 persona": the count of the listed persons
inline constexpr int kStrPersons = 40301;    // "%d personas"
// Tab texts, in tab order.
inline constexpr int kStrTabZodiak = 7231;
inline constexpr int kStrTabHouse = 9004;
inline constexpr int kStrTabAspekt = 7230;

// Button pictures: normal, hot, disabled.
inline constexpr UINT kBmpPersons = 554;
inline constexpr UINT kBmpPersonsHot = 909;
inline constexpr UINT kBmpCalcular = 844;
inline constexpr UINT kBmpCalcularHot = 260;
inline constexpr UINT kBmpCalcularDisabled = 913;
inline constexpr UINT kBmpNewSelection = 845;
inline constexpr UINT kBmpNewSelectionHot = 261;

// The pointing hand over a chosen cell.
inline constexpr int kHotCursor = 774;

// Layout, in pixels.
inline constexpr int kBandHeight = 30;
inline constexpr int kButtonTop = 2;
inline constexpr int kCalcularX = 2;
inline constexpr int kClearPersonsX = 30;
inline constexpr int kNewSelectionX = 56;
inline constexpr int kButtonWidth = 24;
inline constexpr int kButtonHeight = 26;
inline constexpr int kListRows = 19;   // the lists are this many rows high
inline constexpr int kSplitterHeight = 6;
inline constexpr int kSplitterMin = 30;
inline constexpr int kGridColumns = 13;
inline constexpr int kResultFontHeight = -12;
inline constexpr int kCountLeft = 84;        // the count of the listed persons, right of the buttons
inline constexpr int kCountMargin = 6;
// Choice-list rows: glyph and name.
inline constexpr int kGlyphX = 3;
inline constexpr int kNameX = 20;
inline constexpr int kNameHeight = 8;
inline constexpr int kGlyphCellMargin = 1;   // pixels a glyph keeps from its cell's sides
inline constexpr int kHeaderWeight = 800;
inline constexpr unsigned kCellTextFlags = 0x855;   // centre, vertical centre, word break, tabs, no prefix
inline constexpr int kTipSize = 10;
inline constexpr UINT kTipId = 1;

} // namespace StatIds
