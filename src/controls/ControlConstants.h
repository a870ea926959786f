#pragma once

#include "platform/gui/GdiObjects.h"

// Gradient bars: at most this many bands across a bar (narrower bars get one per pixel).
inline constexpr int kGradientBandDivisor = 128;
inline constexpr int kGradientFramePen = 3;
inline constexpr COLORREF kGradientShadowDark = 0x808080;
inline constexpr COLORREF kGradientShadowLight = 0xAAAAAA;
