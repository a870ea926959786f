#pragma once

#include <QString>

// Rewrites digits and the degree, minute and second marks of a position text into the symbol
// font's own figure bytes (one code unit per font byte), in place; other characters stay.
void ConvertToSymbolFont(QString& text);
