#pragma once

#include <QString>

// Text for the symbol font holds one code unit 0x00-0xFF per font byte; the font itself has its
// glyphs at U+F000 + byte, so only text output maps it.
inline constexpr const char* kSymbolFontFace = "Sigilla99";

QString MapSymbolText(const QString& fontBytes);
bool IsSymbolFontFace(const QString& face);
