#pragma once

#include <QString>

class QFile;

// Files named by users (charts, lists, projects, settings) are read only when they are regular
// files: opening a FIFO for reading blocks until a writer appears, and a device or a folder is
// no file to read either.

// Empty when the path is a regular file (links followed) or does not exist; otherwise the
// Spanish reason, e.g. "no es un archivo normal (es una FIFO)".
QString NotRegularFileReason(const QString& path);
// Opens the file for reading without ever blocking: a path that is not a regular file is refused
// before the open can wait. False with the Spanish reason in *error when it cannot be read.
bool OpenRegularFileForReading(QFile& file, QString* error = nullptr);
