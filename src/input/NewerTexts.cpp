/*
 * Finds text databases with newer shipped texts and hands back their names, using small hash files
 * beside the databases as memory. One pass turns waiting notices into told records; the other
 * hashes the shipped file now and compares it with the recorded hashes. In both, a name is
 * returned only once its told record is written.
 */
#include "input/NewerTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A missing or unreadable file gives the same empty result as an empty one.
QByteArray ReadSmallFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the word that the hash was told; false when it cannot be kept, so it is said again.
bool WriteTold(const QString& path, const QByteArray& hash)
{
    QFile told(path);
    return told.open(QIODevice::WriteOnly | QIODevice::Truncate) && told.write(hash) == hash.size();
}

} // namespace

QStringList TakeNewerTextNotices(const QString& textFolder)
{
    const QString suffix = QStringLiteral(".newer");
    const QDir dir(textFolder);
    QStringList names;
    for (const QString& notice : dir.entryList({u'*' + suffix}, QDir::Files, QDir::Name)) {
        const QString name = notice.chopped(suffix.size());
        QFile file(dir.filePath(notice));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray hash = file.readAll();
        file.close();
        // Reported only when the word can be kept; otherwise the next start says it again.
        if (!WriteTold(dir.filePath(name + QStringLiteral(".told")), hash))
            continue;
        file.remove();
        names << name;
    }
    return names;
}

QStringList TakeNewerEditionNotices(const QString& userFolder, const QString& programFolder)
{
    const QString suffix = QStringLiteral(".shipped");
    const QDir user(userFolder);
    QStringList names;
    for (const QString& note : user.entryList({u'*' + suffix}, QDir::Files, QDir::Name)) {
        const QString name = note.chopped(suffix.size());
        const QString shipped = QDir(programFolder).filePath(name);
        // Both files must exist: without the user's copy or a shipped file there is nothing to
        // compare.
        if (!QFileInfo::exists(user.filePath(name)) || !QFileInfo(shipped).isFile())
            continue;
        const QByteArray current = ShippedFileHash(shipped);
        const QString told = user.filePath(name + QStringLiteral(".told"));
        // With A in the note and B shipped now, the first call reports the name and records B;
        // later calls match B and stay silent until C is shipped. An unreadable shipped file is
        // skipped, while an unreadable note matches no hash and so does not hold back the report.
        if (current.isEmpty() || current == ReadSmallFile(user.filePath(note)) || current == ReadSmallFile(told))
            continue;
        if (WriteTold(told, current))
            names << name;
    }
    return names;
}

QByteArray ShippedFileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    // The line end is part of the value, since callers compare whole file contents byte for byte.
    return hash.result().toHex() + '\n';
}
