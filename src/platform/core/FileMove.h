#pragma once

#include <QString>

// Moves a file without ever leaving half of it behind. Within one file system the file is
// renamed; across file systems it is copied to a temporary name beside the target, the copy is
// compared with the source, renamed to the target, and only then is the source removed. Any
// failure removes the partial copy, keeps the source and gives the Spanish reason in *error.
// An existing target is never replaced.
bool MoveFileSafely(const QString& from, const QString& to, QString* error = nullptr);
// The copying half of the above, also used when the rename reports another file system.
bool MoveFileByCopy(const QString& from, const QString& to, QString* error = nullptr);
// Copies a file to a name that does not exist yet, never leaving half a copy under that name: the
// copy is made beside it, compared with the source and then named. The copy is writable by its
// owner even when the source is not (a file of a read-only program folder).
bool CopyFileSafely(const QString& from, const QString& to, QString* error = nullptr);
