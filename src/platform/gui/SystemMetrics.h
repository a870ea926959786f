#pragma once

// System metrics from the classic fixed table at 96 dots per inch; the screen's size from the
// primary screen.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;

int GetSystemMetrics(int index);
