/*
 * Turns errors from the system, Qt's file classes and SQLite into texts of the string table, and
 * writes byte counts in Spanish form. System errors go through one list of errno values:
 * SystemErrorReason searches it by number, while SystemTextReason works back from the message to
 * the number. An empty result means that there is nothing useful to say, which lets a caller leave
 * the detail out.
 */
#include "platform/core/SystemReason.h"

#include "platform/core/PlatformStringIds.h"
#include "platform/core/StringTable.h"

#include <QFileDevice>
#include <QLocale>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Both searches take the first entry that matches, so order would matter if one message were the
// ending of another.
constexpr std::pair<int, int> kErrnoReasons[] = {
    {ENOSPC, platformids::IDS_REASON_DISK_FULL},
    {EDQUOT, platformids::IDS_REASON_QUOTA},
    {EFBIG, platformids::IDS_REASON_FILE_TOO_BIG},
    {EROFS, platformids::IDS_REASON_READ_ONLY},
    {ENAMETOOLONG, platformids::IDS_REASON_NAME_TOO_LONG},
    {EACCES, platformids::IDS_REASON_NO_PERMISSION},
    {EPERM, platformids::IDS_REASON_NO_PERMISSION},
    {ENOENT, platformids::IDS_REASON_NOT_FOUND},
    {ENOTDIR, platformids::IDS_REASON_NOT_A_FOLDER},
    {EISDIR, platformids::IDS_REASON_IS_A_FOLDER},
    {EEXIST, platformids::IDS_REASON_EXISTS},
    {ELOOP, platformids::IDS_REASON_LINK_LOOP},
    {EIO, platformids::IDS_REASON_IO},
    {EMFILE, platformids::IDS_REASON_TOO_MANY_OPEN},
    {ENFILE, platformids::IDS_REASON_TOO_MANY_OPEN},
    {EBUSY, platformids::IDS_REASON_BUSY},
    {ETXTBSY, platformids::IDS_REASON_BUSY},
    {EXDEV, platformids::IDS_REASON_OTHER_DEVICE},
    {ENOTEMPTY, platformids::IDS_REASON_NOT_EMPTY},
    {ENOMEM, platformids::IDS_REASON_NO_MEMORY},
    {EINVAL, platformids::IDS_REASON_INVALID},
};

// What the C library and Qt say when they know nothing more.
bool SaysNothing(const QString& text)
{
    static const QString unknown[] = {
        QString::fromLocal8Bit(std::strerror(0)),      // "Success"
        QStringLiteral("Unknown error"),
        QStringLiteral("Error desconocido"),           // Qt's own, translated
    };
    // The whole text must match: "Unknown error" is dropped, but one followed by a number still
    // tells something and is kept.
    const QString trimmed = text.trimmed();
    for (const QString& u : unknown)
        if (trimmed.compare(u, Qt::CaseInsensitive) == 0)
            return true;
    return trimmed.isEmpty();
}

} // namespace

QString SystemErrorReason(int errorNumber)
{
    // Zero means that no error was recorded, as after a write the system merely cut short.
    if (errorNumber == 0)
        return {};
    for (const auto& [number, id] : kErrnoReasons)
        if (number == errorNumber)
            return LoadString(id);
    return LoadString(platformids::IDS_REASON_SYSTEM_ERROR).arg(errorNumber);
}

QString SystemTextReason(const QString& text)
{
    if (SaysNothing(text))
        return {};
    // Qt's file classes carry the C library's text for the error number (the C locale's):
    // find the number that gives it.
    const QString trimmed = text.trimmed();
    for (const auto& [number, id] : kErrnoReasons) {
        const QString library = QString::fromLocal8Bit(std::strerror(number));
        // Accepting the ending as well finds the reason when a file name or other words come
        // before the library's message.
        if (trimmed.compare(library, Qt::CaseInsensitive) == 0 || trimmed.endsWith(library, Qt::CaseInsensitive))
            return LoadString(id);
    }
    // A message that matches no entry is shown as it came rather than lost.
    return trimmed;
}

QString FileErrorReason(const QFileDevice& file)
{
    // The error code decides, because errorString can hold a text even when nothing failed.
    if (file.error() == QFileDevice::NoError)
        return {};
    return SystemTextReason(file.errorString());
}

QString SqliteErrorReason(int resultCode, const QString& engineText)
{
    // The low byte is SQLite's primary result code; extended codes add detail above it.
    // SQLITE_IOERR_READ is 266, and 266 & 0xff gives 10, SQLITE_IOERR.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return LoadString(platformids::IDS_REASON_DATABASE_LOCKED);
    case SQLITE_READONLY:
        return LoadString(platformids::IDS_REASON_DATABASE_READ_ONLY);
    case SQLITE_FULL:
        return LoadString(platformids::IDS_REASON_DISK_FULL);
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return LoadString(platformids::IDS_REASON_NO_PERMISSION);
    case SQLITE_CANTOPEN:
        return LoadString(platformids::IDS_REASON_DATABASE_CANNOT_OPEN);
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return LoadString(platformids::IDS_REASON_NOT_A_DATABASE);
    case SQLITE_CORRUPT:
        return LoadString(platformids::IDS_REASON_DATABASE_DAMAGED);
    case SQLITE_IOERR:
        return LoadString(platformids::IDS_REASON_IO);
    case SQLITE_NOMEM:
        return LoadString(platformids::IDS_REASON_NO_MEMORY);
    // This code covers many unrelated failures, so only the engine's wording can single out a
    // missing table; the rest get the general text.
    case SQLITE_ERROR:
        if (engineText.contains(QLatin1String("no such table")))
            return LoadString(platformids::IDS_REASON_DATABASE_NO_TABLES);
        break;
    default:
        break;
    }
    // The unmasked code is passed on, so an extended code keeps its detail.
    return LoadString(platformids::IDS_REASON_DATABASE_ERROR).arg(resultCode);
}

QString FileSizeText(qint64 bytes)
{
    // Decimal units, as file managers show sizes: 32 MiB is "33,6 MB", never "32,0 MB".
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    constexpr qint64 kKilo = 1000;
    if (bytes >= kKilo * kKilo * kKilo)
        return QStringLiteral("%1 GB").arg(spanish.toString(double(bytes) / double(kKilo * kKilo * kKilo), 'f', 1));
    if (bytes >= kKilo * kKilo)
        return QStringLiteral("%1 MB").arg(spanish.toString(double(bytes) / double(kKilo * kKilo), 'f', 1));
    // Whole kilobytes are cut, not rounded: 1999 bytes give "1 kB", while the larger units are
    // rounded to one decimal.
    if (bytes >= kKilo)
        return QStringLiteral("%1 kB").arg(bytes / kKilo);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString ByteCountText(qint64 bytes)
{
    // Gives the exact count with the locale's digit grouping, where FileSizeText shortens it.
    return QStringLiteral("%1 bytes").arg(QLocale(QLocale::Spanish, QLocale::Spain).toString(bytes));
}
