#pragma once

#include <QString>

// Text for the symbol font holds one code unit 0x00-0xFF per font byte; the font itself has its
// glyphs at U+F000 + byte, so only text output maps it.
inline constexpr const char* kSymbolFontFace = "Sigilla99";

QString MapSymbolText(const QString& fontBytes);
bool IsSymbolFontFace(const QString& face);
// What a glyph of the symbol font shows, as Unicode text for programs without the font: the
// astrological symbol, degree or minute sign, digit or bracket it draws; the glyphs drawn for
// this font alone become their letters (AC, MC, Q). Empty for a byte without a glyph.
QString SymbolGlyphUnicode(unsigned char byte);
