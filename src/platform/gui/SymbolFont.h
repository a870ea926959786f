#pragma once

#include <QByteArray>
#include <QString>

// The symbol font travels inside the program's resources; the font database must know it before
// any window or printer asks for the face "Sigilla99".
inline constexpr const char* kSymbolFontResource = ":/fonts/Sigilla99.ttf";

// Needs a QGuiApplication. Registers once; later calls only report. Returns whether the family
// "Sigilla99" is available.
bool RegisterSymbolFont();

// Other programs (a word processor opening an exported RTF) find the symbol face among the user's
// fonts: the program's copy is put into Folders::UserFontFolder() when none is there or the one
// there is of an older revision. Silent when it works; false with the reason otherwise.
bool InstallSymbolFontForUser(QString* error = nullptr);
// The revision in a TrueType file's head table (16.16 fixed point); -1 when it is no such file.
qint64 FontRevision(const QByteArray& font);
