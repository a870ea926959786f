#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Windows-1252, the code page of chart files and checksums. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 controls of the same value, so every
// byte string survives a decode and encode unchanged.

QString DecodeCp1252(QByteArrayView bytes);

// Empty when a character has no byte in the code page: callers choose another form instead of
// letting a name silently become '?'.
std::optional<QByteArray> EncodeCp1252(const QString& text);

bool IsCp1252Encodable(const QString& text);

// The bytes a person-id checksum runs over: the code-page bytes, or UTF-8 when the name holds a
// character outside the code page.
QByteArray ChecksumBytes(const QString& text);
