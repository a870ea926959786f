/*
 * Tells whether a path names a regular file and opens such a file for reading, with a Spanish
 * reason for a refusal. NotRegularFileReason only looks, using stat on the path;
 * OpenRegularFileForReading opens first and then examines the descriptor, so the file checked is
 * the very file read. Both describe a wrong kind of file through KindReason.
 */
#include "platform/core/RegularFile.h"
#include "platform/core/SystemReason.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Callers have already ruled out regular files: such a mode would fall through to the last choice.
QString KindReason(mode_t mode)
{
    const char* kind = S_ISFIFO(mode)   ? "una FIFO"
                       : S_ISDIR(mode)  ? "una carpeta"
                       : S_ISCHR(mode)  ? "un dispositivo"
                       : S_ISBLK(mode)  ? "un dispositivo"
                       : S_ISSOCK(mode) ? "un socket"
                                        : "un archivo especial";
    return QStringLiteral("no es un archivo normal (es %1)").arg(QString::fromUtf8(kind));
}

QString ErrnoReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("el archivo no existe");
    case EACCES:
    case EPERM:
        return QStringLiteral("no hay permiso para leerlo");
    case ELOOP:
        return QStringLiteral("los enlaces forman un ciclo");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    default:
        return SystemErrorReason(error);
    }
}

} // namespace

QString NotRegularFileReason(const QString& path)
{
    struct stat st {};
    // A failed stat gives no reason either, so a path that cannot be examined passes here and is
    // left for the open to report.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return S_ISREG(st.st_mode) ? QString() : KindReason(st.st_mode);
}

bool OpenRegularFileForReading(QFile& file, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // O_NONBLOCK makes the open of a FIFO return at once; fstat then tells what was opened.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(ErrnoReason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // The second fstat tells a failed call from a wrong kind of file. The reason is built
        // before close, which may change errno.
        const QString reason = ::fstat(fd, &st) != 0 ? ErrnoReason(errno) : KindReason(st.st_mode);
        ::close(fd);
        return fail(reason);
    }
    // Non-blocking mode was wanted for the open alone, so the other flags are kept and this one is
    // cleared before reading.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // After success the QFile owns the descriptor and closes it; after a failure it is still ours
    // to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(FileErrorReason(file));
    }
    return true;
}
