#pragma once

#include <QString>

class QFileDevice;

// Why the system refused, said in Spanish for a message. The one place where error numbers of
// the C library, the texts Qt's file classes carry (the C library's English ones, or Qt's own)
// and SQLite's result codes become words the user reads.

// "el disco está lleno", "el sistema de archivos es de solo lectura"...; 0 gives an empty text.
QString SystemErrorReason(int errorNumber);
// A text a system call or Qt gave ("No space left on device", "Unknown error"), in Spanish.
// Empty when it tells nothing (an unknown error); a text of no known form is kept as it is.
QString SystemTextReason(const QString& text);
// The reason of a file's last error; empty when it has none worth telling.
QString FileErrorReason(const QFileDevice& file);
// "está bloqueado por otro programa"...: an SQLite result code (extended
// codes too); `engineText` is kept only where the code says nothing more.
QString SqliteErrorReason(int resultCode, const QString& engineText = QString());
// A size for a message in decimal units: "2,1 GB", "33,6 MB", "512 kB", "18 bytes".
QString FileSizeText(qint64 bytes);
// The exact size: "33.554.433 bytes", where two sizes would read alike in FileSizeText.
QString ByteCountText(qint64 bytes);
