#include "platform/core/SafeFileWriter.h"
#include "platform/core/SystemReason.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

bool SetNewFileMode(const QString& path)
{
    // The process mask, read back at once: there is no call that reads it without setting it.
    const mode_t mask = umask(0);
    umask(mask);
    return chmod(QFile::encodeName(path).constData(), 0666 & ~mask) == 0;
}

int FileGrowthRefusal(const QString& path)
{
    constexpr size_t kTrialBytes = 64 * 1024;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    struct stat info{};
    int refusal = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? 0 : EINVAL;
    if (refusal == 0) {
        // A file-size limit answers EFBIG here rather than ending the program.
        struct sigaction ignore{}, previous{};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previous);
        static const char zeros[kTrialBytes] = {};
        size_t done = 0;
        while (done < kTrialBytes) {
            const ssize_t n = ::pwrite(fd, zeros + done, kTrialBytes - done, info.st_size + off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                refusal = n < 0 ? errno : ENOSPC;
                break;
            }
            done += size_t(n);
        }
        sigaction(SIGXFSZ, &previous, nullptr);
        if (::ftruncate(fd, info.st_size) != 0 && refusal == 0)
            refusal = errno;
    }
    ::close(fd);
    return refusal;
}

QString CSafeFileWriter::RefusedDataText(const QString& systemReason)
{
    const QString text = QStringLiteral("El sistema no aceptó todos los datos (disco lleno o límite de tamaño)");
    return systemReason.isEmpty() ? text + u'.' : QStringLiteral("%1: %2.").arg(text, systemReason);
}

CSafeFileWriter::CSafeFileWriter(const QString& path)
    : m_path(path)
    , m_file(std::make_unique<QSaveFile>(path))
{
}

CSafeFileWriter::~CSafeFileWriter() = default;

bool CSafeFileWriter::Open()
{
    if (m_file->isOpen())
        return true;
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = FileErrorReason(*m_file);
        return false;
    }
    return true;
}

bool CSafeFileWriter::IsOpen() const
{
    return m_file->isOpen();
}

QIODevice* CSafeFileWriter::Device() const
{
    return m_file.get();
}

bool CSafeFileWriter::Write(const char* data, qint64 size)
{
    if (!m_file->isOpen()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("el archivo no está abierto para escribir");
        return false;
    }
    errno = 0;
    if (m_file->write(data, size) == size)
        return true;
    // The device's own text is empty or "unknown" when the system only cut the write short.
    const int code = errno;
    if (m_error.isEmpty())
        m_error = RefusedDataText(SystemErrorReason(code));
    return false;
}

bool CSafeFileWriter::Commit()
{
    if (!m_file->isOpen()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("el archivo no está abierto para escribir");
        return false;
    }
    // The buffered device can take a write that the system then cuts short (a full disk, a file
    // size limit) without an error: what reached the file must be all that was written.
    errno = 0;
    if (!m_error.isEmpty() || !m_file->flush() || m_file->size() != m_file->pos()) {
        const int code = errno;
        if (m_error.isEmpty())
            m_error = RefusedDataText(SystemErrorReason(code));
        Abandon();
        return false;
    }
    if (!m_file->commit()) {
        m_error = FileErrorReason(*m_file);
        return false;
    }
    return true;
}

void CSafeFileWriter::Abandon()
{
    if (m_file->isOpen()) {
        m_file->cancelWriting();
        m_file->commit(); // closes and discards the temporary file
    }
}

QString CSafeFileWriter::ErrorString() const
{
    return m_error;
}
