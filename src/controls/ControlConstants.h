#pragma once

#include "platform/gui/GdiObjects.h"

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
