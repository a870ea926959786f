#pragma once

// Window, button and edit styles controls are created with.
inline constexpr unsigned WS_CHILD = 0x40000000;
inline constexpr unsigned WS_VISIBLE = 0x10000000;
inline constexpr unsigned WS_DISABLED = 0x08000000;
inline constexpr unsigned WS_VSCROLL = 0x00200000;
inline constexpr unsigned BS_OWNERDRAW = 0x0000000B;
inline constexpr unsigned ES_MULTILINE = 0x0004;
inline constexpr unsigned ES_AUTOVSCROLL = 0x0040;
inline constexpr unsigned ES_WANTRETURN = 0x1000;
