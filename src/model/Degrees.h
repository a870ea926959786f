#pragma once

#include <QString>

// Degrees, minutes and seconds of an angle, truncated, never rounded: "12°05'09''". With the
// symbol font the degree sign is the font's own degree glyph (byte 0x9D).
QString FormatDegrees(double angle, int symbolFont);
