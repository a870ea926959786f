#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/WinTypes.h"

#include <cstdint>

// Gradient bars: at most this many bands across a bar (narrower bars get one per pixel).
inline constexpr int kGradientBandDivisor = 128;
inline constexpr int kGradientFramePen = 3;
inline constexpr COLORREF kGradientShadowDark = 0x808080;
inline constexpr COLORREF kGradientShadowLight = 0xAAAAAA;

// Bitmap files: "BM", the 14-byte file header, 96 dots per inch as pixels per metre.
inline constexpr std::uint16_t kBitmapFileType = 0x4D42;
inline constexpr int kBitmapFileHeaderSize = 14;
inline constexpr int kBitmapInfoHeaderSize = 40;
inline constexpr int kBitmapPixelsPerMetre = 3779;
inline constexpr std::uint32_t kBitmapBitfields = 3;

// Splash window: picture 299, a timer that only keeps it company, the version line's box.
inline constexpr UINT kSplashBitmap = 299;
inline constexpr UINT_PTR kSplashTimer = 1;
inline constexpr UINT kSplashTimerMs = 5000;
inline constexpr int kSplashVersionLeft = 27;
inline constexpr int kSplashVersionTop = 0;
inline constexpr int kSplashVersionRight = 200;
inline constexpr int kSplashVersionBottom = 110;
inline constexpr int kVersionTextInset = 7;
inline constexpr int kVersionFontHeight = -12;
inline constexpr int kVersionFontWeight = 700;
inline constexpr int kVersionPitchAndFamily = 48;

// Scrolling credits: the step timer, the string holding the step limit, the key colour of a
// transparent work image over a background picture.
inline constexpr UINT_PTR kCreditsTimer = 150;
inline constexpr UINT kCreditsStepLimitString = 7267;
inline constexpr int kCreditsDefaultStepLimit = 440;
inline constexpr COLORREF kCreditsKeyColour = 0xC0C0C0;
inline constexpr int kCreditsSpeedCount = 3;

// Raised-look buttons: the box's size and the label's offset, the more button's shade step,
// extra width and intermediate frame.
inline constexpr int kMacBoxSize = 12;
inline constexpr int kMacBoxWidth = 14;
inline constexpr int kMacLabelLeft = 17;
// A check box's glyph: its em height and the room after it.
inline constexpr int kMacGlyphHeight = 12;
inline constexpr int kMacGlyphGap = 3;
inline constexpr int kMacShadeStep = 51;
inline constexpr int kMacMoreExtraWidth = 12;
inline constexpr int kMacMoreTextIndent = 16;
inline constexpr int kMacAnimationMs = 50;

// Colour picker: the messages to its owner (WM_USER + 1001 to 1005), the default entry's
// colour, the popup's cells and box size.
inline constexpr UINT WM_COLOURPICK_SELCHANGE = 2025;
inline constexpr UINT WM_COLOURPICK_DROPDOWN = 2026;
inline constexpr UINT WM_COLOURPICK_CLOSEUP = 2027;
inline constexpr UINT WM_COLOURPICK_SELENDOK = 2028;
inline constexpr UINT WM_COLOURPICK_SELENDCANCEL = 2029;
inline constexpr COLORREF kDefaultColour = 0xFF000000;
inline constexpr int kPopupColourCount = 40;
inline constexpr int kPopupColumns = 8;
inline constexpr int kPopupBoxSize = 18;
inline constexpr int kPopupDefaultEntry = -3;
inline constexpr int kPopupCustomEntry = -2;
inline constexpr int kPopupNoEntry = -1;
inline constexpr int kPickerDefaultTextString = 158;
inline constexpr int kPickerCustomTextString = 157;

// Aspect grid: the chart-2 mark cleared from body keys, the glyph font's pitch and family
// (FF_SWISS) and the format of every glyph (no prefix, expanded tabs, word break, vertical centre).
inline constexpr int kAspectariumChart2Mark = 0x40;
inline constexpr int kAspectariumPitchAndFamily = 32;
inline constexpr unsigned kAspectariumTextFormat = 0x854;
// Aspect glyphs: centred on one line, no prefix, clipped to the cell; drawn this much below the cell size.
inline constexpr unsigned kAspectGlyphFormat = 0x825;
inline constexpr int kAspectGlyphInset = 3;

// Label: the longest face name its font record holds.
inline constexpr int kLabelFaceNameLength = 31;

// Tab bars docked at the left or right: their views are the bar's window less this much width.
inline constexpr int kTabBarSideViewInset = 23;

// The export pane and the editor take files of at most this size (a chart's whole export is
// well below a megabyte); a larger file is refused before it is read.
inline constexpr std::int64_t kMaxPaneFileBytes = 32 * 1024 * 1024;
inline constexpr int kStrPaneFileTooLarge = 40502;   // %1 file, %2 its size, %3 the limit
inline constexpr int kStrPaneFileUnreadable = 40503; // %1 file, %2 the reason
inline constexpr int kStrPaneFileNotText = 40504;    // %1 file
inline constexpr int kStrPaneLinesBroken = 40507;    // %1 file, %2 the longest line the pane shows
