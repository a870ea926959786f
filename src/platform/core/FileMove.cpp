/*
 * Moves or copies one file to a new name, refusing a name found taken. A move tries a plain rename
 * and falls back to copy and delete when the paths lie on different file systems. Copying writes a
 * temporary file beside the target, syncs it, compares it with the source and only then gives it
 * the final name. Failures come back as false, with a Spanish message if the caller passed an
 * error string.
 */
#include "platform/core/FileMove.h"

#include "platform/core/RegularFile.h"
#include "platform/core/SystemReason.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;

QString SystemReason(int code)
{
    return SystemErrorReason(code);
}

bool Fail(QString* error, const QString& from, const QString& to, const QString& reason, bool copy = false)
{
    if (error)
        *error = (copy ? QStringLiteral("No se pudo copiar %1 a %2: %3.") : QStringLiteral("No se pudo mover %1 a %2: %3."))
                     .arg(from, to, reason);
    return false;
}

bool WriteAll(int fd, const char* data, qint64 size, int& code)
{
    // write() may take fewer bytes than offered or be interrupted by a signal, so the loop goes on
    // from where it stopped.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so a full disk is reported in its place.
            code = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Whether the file at fd holds exactly what the source holds.
bool SameBytes(int fd, QFile& source)
{
    // Copying has left both files at their end, so both are rewound first.
    if (::lseek(fd, 0, SEEK_SET) != 0 || !source.seek(0))
        return false;
    QByteArray copy(kChunkBytes, '\0');
    for (;;) {
        const QByteArray original = source.read(kChunkBytes);
        if (source.error() != QFileDevice::NoError)
            return false;
        qint64 got = 0;
        // read() may return less than asked, so the chunk is filled before comparing; a copy that
        // ends too early fails here.
        while (got < original.size()) {
            const ssize_t n = ::read(fd, copy.data() + got, size_t(original.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            got += n;
        }
        if (std::memcmp(copy.constData(), original.constData(), size_t(original.size())) != 0)
            return false;
        // The source is at its end; one more byte in the copy would mean that it is longer.
        if (original.isEmpty()) {
            char extra = 0;
            return ::read(fd, &extra, 1) == 0;
        }
    }
}

} // namespace

bool MoveFileSafely(const QString& from, const QString& to, QString* error)
{
    // exists() follows links and is false for a dangling one, so a link is asked for separately.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return Fail(error, from, to, QStringLiteral("ya hay un archivo con ese nombre"));
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return Fail(error, from, to, SystemReason(errno));
    return MoveFileByCopy(from, to, error);
}

namespace {

// Copies from to a temporary name beside to, compares the copy, then gives it the name to, which
// must not exist. The copy keeps the source's permissions, plus writing for its owner when asked.
bool CopyToNewName(const QString& from, const QString& to, QString* error, bool copy, bool writable)
{
    QFile source(from);
    QString reason;
    if (!OpenRegularFileForReading(source, &reason))
        return Fail(error, from, to, reason, copy);
    const QFileInfo target(to);
    // The temporary file lies in the target's directory because neither link() nor rename() works
    // across file systems.
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(error, from, to, SystemReason(errno), copy);
    // The reason is passed in as finished text, so close and unlink cannot change the errno it
    // came from.
    const auto abandon = [&](const QString& why) {
        ::close(fd);
        ::unlink(pattern.constData());
        return Fail(error, from, to, why, copy);
    };
    // mkostemp creates the file for its owner only, so the source's mode is set here. With
    // writable, a read-only 0444 becomes 0644.
    struct stat st {};
    if (::fstat(source.handle(), &st) == 0)
        ::fchmod(fd, (st.st_mode & 07777) | (writable ? S_IWUSR | S_IRUSR : 0));
    for (;;) {
        const QByteArray chunk = source.read(kChunkBytes);
        if (source.error() != QFileDevice::NoError)
            return abandon(FileErrorReason(source));
        if (chunk.isEmpty())
            break;
        int code = 0;
        if (!WriteAll(fd, chunk.constData(), chunk.size(), code))
            return abandon(SystemReason(code));
    }
    // Synced before the file gets its final name, so that late write errors still count as a
    // failed copy.
    if (::fsync(fd) != 0)
        return abandon(SystemReason(errno));
    if (!SameBytes(fd, source))
        return abandon(QStringLiteral("la copia no coincide con el original"));
    // Not left to abandon, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(pattern.constData());
        return Fail(error, from, to, SystemReason(code), copy);
    }
    const QByteArray targetName = QFile::encodeName(to);
    // link() refuses an existing name, so a file that appeared meanwhile is never replaced; on a
    // file system without hard links the name is checked just before a rename instead.
    bool placed = ::link(pattern.constData(), targetName.constData()) == 0;
    // Kept now because the unlink below may overwrite errno. After a successful link that unlink
    // removes the second name; after a rename it finds nothing.
    int code = placed ? 0 : errno;
    if (!placed && (code == EPERM || code == ENOTSUP) && !QFileInfo::exists(to)) {
        placed = ::rename(pattern.constData(), targetName.constData()) == 0;
        code = placed ? 0 : errno;
    }
    ::unlink(pattern.constData());
    if (!placed)
        return Fail(error, from, to,
                    code == EEXIST ? QStringLiteral("ya hay un archivo con ese nombre") : SystemReason(code), copy);
    return true;
}

} // namespace

bool MoveFileByCopy(const QString& from, const QString& to, QString* error)
{
    if (!CopyToNewName(from, to, error, false, false))
        return false;
    if (::unlink(QFile::encodeName(from).constData()) != 0) {
        // Not removed, not moved: the copy goes again so that the chart is in one place only.
        const int removeCode = errno;
        ::unlink(QFile::encodeName(to).constData());
        return Fail(error, from, to, SystemReason(removeCode));
    }
    return true;
}

bool CopyFileSafely(const QString& from, const QString& to, QString* error)
{
    // Checked early to spare copying a whole file; link() in CopyToNewName still refuses a name
    // taken in the meantime.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return Fail(error, from, to, QStringLiteral("ya hay un archivo con ese nombre"), true);
    return CopyToNewName(from, to, error, true, true);
}
