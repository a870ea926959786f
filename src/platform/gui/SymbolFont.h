#pragma once

// The symbol font travels inside the program's resources; the font database must know it before
// any window or printer asks for the face "Sigilla99".
inline constexpr const char* kSymbolFontResource = ":/fonts/Sigilla99.ttf";

// Needs a QGuiApplication. Registers once; later calls only report. Returns whether the family
// "Sigilla99" is available.
bool RegisterSymbolFont();
