/*
 * Works out the program's folders from environment variables and the machine registry, seeds the
 * shared folder and writes private temporary files. The shared paths build on CommonFilesDir,
 * which reads or first writes the registry value and caches it under a mutex. EnsureSharedFolder
 * fills that folder, and EphemerisFolder and the atlas rely on what it left there. Temporary files
 * take a chain that must keep its order: TempFolder creates the folder, PrivateTempFolder checks
 * it, and only then WritePrivateTempFile opens a file in it. Other paths are worked out afresh on
 * each call, so a changed environment variable takes effect at once.
 */
#include "platform/core/Folders.h"

#include "platform/core/DaoDatabase.h"
#include "platform/core/Registry.h"
#include "Version.h"
#include "platform/core/Registry.h"
#include "platform/core/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace Folders {
namespace {

// An empty path becomes "/", the file-system root, so callers must not pass an empty folder.
QString WithSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// ${XDG_DATA_HOME:-~/.local/share}, as fontconfig and the desktop read it.
QString UserDataHome()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG base directory rules ask.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QLatin1String("/.local/share");
}

QString DefaultCommonFilesDir()
{
    const QString home = qEnvironmentVariable("ORVANTA_HOME");
    if (!home.isEmpty())
        return home + QLatin1String("/share");
    return UserDataHome();
}

// Returns the stored value when it is readable and not empty, otherwise the default, which is also
// written to the registry if nothing was stored yet.
QString ReadOrWriteCommonFilesDir()
{
    CRegKey key;
    QString value;
    std::uint32_t chars = kCommonFilesMaxChars;
    // rc keeps the error of whichever step failed first, so the branch below handles a missing key
    // like a missing value.
    long rc = key.Open(HKEY_LOCAL_MACHINE, QLatin1String(kCommonFilesKey), KEY_READ);
    if (rc == ERROR_SUCCESS)
        rc = key.QueryStringValue(QLatin1String(kCommonFilesValue), value, &chars);
    if (rc == ERROR_SUCCESS && !value.isEmpty())
        return value;

    const QString fallback = DefaultCommonFilesDir();
    // Only an absent value is written. One that exists but is empty or unreadable stays in the
    // registry and is bypassed for this run.
    if (rc == ERROR_FILE_NOT_FOUND) {
        if (key.Create(HKEY_LOCAL_MACHINE, QLatin1String(kCommonFilesKey)) != ERROR_SUCCESS
            || key.SetStringValue(QLatin1String(kCommonFilesValue), fallback) != ERROR_SUCCESS)
            qWarning("folders: cannot store %s; using %s", kCommonFilesValue, qPrintable(fallback));
    } else {
        // An empty or unreadable value would put the shared folder at the file-system root.
        qWarning("folders: %s is unusable (error %ld); using %s", kCommonFilesValue, rc, qPrintable(fallback));
    }
    return fallback;
}

// Copies through a temporary name so that an interrupted copy never passes for the atlas.
bool CopyWhole(const QString& from, const QString& to)
{
    // The temporary name lies in the target's folder, so the rename stays within one file system.
    // A leftover from an earlier run must go first, because QFile::copy does not overwrite.
    const QString part = to + QLatin1String(".part");
    QFile::remove(part);
    if (QFile::copy(from, part) && QFile::rename(part, to))
        return true;
    QFile::remove(part);
    return false;
}

} // namespace

QString ProgramFolder()
{
    const QString dir = qEnvironmentVariable("ORVANTA_PROGRAM_DIR");
    if (!dir.isEmpty())
        return WithSlash(dir);
    // Resolving the link gives the real executable, so a start through a symbolic link still finds
    // the folder of the program itself.
    return WithSlash(QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath());
}

QString CommonFilesDir()
{
    static std::mutex mutex;
    static QString source; // the machine registry file the cached value came from
    static QString cached;
    // Held during the registry access too, so that simultaneous first calls read or write the
    // value once.
    std::lock_guard lock(mutex);
    const QString file = RegistryFilePath(HKEY_LOCAL_MACHINE);
    // A different registry file forces a new read; a value edited later within the same file is
    // not noticed.
    if (file != source) {
        cached = ReadOrWriteCommonFilesDir();
        source = file;
    }
    return cached;
}

QString UserFontFolder()
{
    // Never under ORVANTA_HOME: the font is there for other programs, which do not look there.
    return UserDataHome() + QLatin1String("/fonts/");
}

QString SharedFolder()
{
    return WithSlash(CommonFilesDir()) + QLatin1String(kSharedFolderName);
}

bool EnsureSharedFolder()
{
    const QString shared = SharedFolder();
    if (!QDir().mkpath(shared)) {
        qWarning("folders: cannot create %s", qPrintable(shared));
        return false;
    }
    bool ok = true;

    const QString ephe = shared + QLatin1String(kEphemerisLinkName);
    const QFileInfo epheInfo(ephe);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to leave
    // such a link alone.
    if (!epheInfo.exists() && !epheInfo.isSymLink()) {
        // Missing data only warns and does not turn the result false, unlike a link that cannot be
        // made.
        if (!QFileInfo(QLatin1String(kEphemerisDataFolder)).isDir())
            qWarning("folders: no ephemeris data in %s", kEphemerisDataFolder);
        else if (!QFile::link(QLatin1String(kEphemerisDataFolder), ephe)) {
            qWarning("folders: cannot link %s", qPrintable(ephe));
            ok = false;
        }
    }

    const QString atlas = shared + QLatin1String(kAtlasFileName);
    if (DaoCheckFile(atlas, QLatin1String(kAtlasPlaceTable)) == DaoFileState::Damaged) {
        const QString aside = atlas + QLatin1String(kDamagedSuffix);
        // The rename below fails if its target exists, so an earlier set-aside atlas is deleted.
        // It may itself be a folder, which needs the recursive removal.
        QFileInfo(aside).isDir() ? QDir(aside).removeRecursively() : QFile::remove(aside);
        if (QDir().rename(atlas, aside))
            qWarning("folders: %s is no atlas; kept as %s", qPrintable(atlas), qPrintable(aside));
        else {
            qWarning("folders: cannot move the damaged %s aside", qPrintable(atlas));
            ok = false;
        }
    }
    // Tested after the move above, so a name just vacated is filled again, while a damaged atlas
    // that could not be moved blocks the copy.
    if (!QFileInfo::exists(atlas) && !QFileInfo(atlas).isSymLink()) {
        for (const QString& dataDir : {ProgramFolder() + QLatin1String("data/"),
                                       QLatin1String(ORVANTA_SOURCE_ROOT) + QLatin1String("/data/")}) {
            const QString source = dataDir + QLatin1String(kAtlasFileName);
            if (!QFileInfo::exists(source))
                continue;
            if (!CopyWhole(source, atlas)) {
                qWarning("folders: cannot copy %s to %s", qPrintable(source), qPrintable(atlas));
                ok = false;
            }
            // The first folder that has an atlas settles the matter, even if copying from it
            // failed.
            break;
        }
    }
    return ok;
}

QString EphemerisFolder()
{
    const QString link = SharedFolder() + QLatin1String(kEphemerisLinkName);
    // The data folder itself is returned only when the link does not lead to a folder and the data
    // is really there; with neither, the result is still the link's path.
    if (QFileInfo(link).isDir() || !QFileInfo(QLatin1String(kEphemerisDataFolder)).isDir())
        return WithSlash(link);
    return WithSlash(QLatin1String(kEphemerisDataFolder));
}

QString ChartFolderParent()
{
    const QString home = qEnvironmentVariable("ORVANTA_HOME");
    return home.isEmpty() ? ProgramFolder() : home + QLatin1Char('/');
}

QString ChartFolder()
{
    // The name contains a letter outside ASCII, which takes two bytes in UTF-8; read as Latin-1 it
    // would become two wrong characters.
    return ChartFolderParent() + QString::fromUtf8(kChartFolderName);
}

QString TempFolder()
{
    const QString home = qEnvironmentVariable("ORVANTA_HOME");
    // The user id keeps users apart in the common temporary folder: id 1000 under /tmp gives
    // "/tmp/orvanta-1000/".
    const QString dir = home.isEmpty() ? QDir::tempPath() + QStringLiteral("/orvanta-%1/").arg(getuid())
                                       : home + QLatin1String("/tmp/");
    // Permissions are set only on a folder created here. One that already exists keeps its mode,
    // and the path is returned even if creation failed, so writers have to check it.
    if (!QFileInfo(dir).isDir()) {
        if (QDir().mkpath(dir))
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        else
            qWarning("folders: cannot create %s", qPrintable(dir));
    }
    return dir;
}

QString PrivateTempFolder(const QString& folder)
{
    QString path = folder;
    // With a trailing slash lstat would follow a link to its folder and the link would go
    // unnoticed. The loop leaves a lone "/" as it is.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    struct stat st {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Any permission bit for group or others refuses the folder: mode 0700 passes, 0750 does not.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return path + u'/';
}

bool WritePrivateTempFile(const QString& name, const QByteArray& bytes, QString* error)
{
    const QString folder = TempFolder();
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Must come before the open, since O_NOFOLLOW covers only the last part of the path and not
    // the folder.
    if (PrivateTempFolder(folder).isEmpty())
        return fail(QStringLiteral("La carpeta temporal %1 no es una carpeta propia cerrada a los demás usuarios; "
                                   "el archivo %2 no se escribe.")
                        .arg(folder, name));
    const QString path = folder + name;
    // A link as the last part fails with ELOOP, which gets its own text below. An existing file is
    // emptied and keeps its mode; the mode given here counts only for a new one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        // Saved at once, because building the message could change errno.
        const int code = errno;
        return fail(QStringLiteral("No se pudo escribir %1: %2")
                        .arg(path, code == ELOOP ? QStringLiteral("es un enlace")
                                                 : SystemErrorReason(code)));
    }
    struct stat st {};
    // Asks the open descriptor rather than the path, so what is checked is exactly what will be
    // written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("No se pudo escribir %1: no es un archivo normal").arg(path));
    }
    qsizetype done = 0;
    // write may take fewer bytes than offered: if it takes 4096 of 10000, the next round starts at
    // offset 4096. Empty content skips the loop and leaves an empty file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so it is reported as a full disk. The partial file is
            // then removed.
            const int code = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
            return fail(QStringLiteral("No se pudo escribir %1: %2").arg(path, SystemErrorReason(code)));
        }
        done += n;
    }
    // Some file systems report a failed write only on close, so its result counts as well.
    if (::close(fd) != 0)
        return fail(QStringLiteral("No se pudo escribir %1: %2").arg(path, SystemErrorReason(errno)));
    return true;
}

QString FromWindowsPath(const QString& path)
{
    if (path.startsWith(QLatin1Char('/')))
        return path;
    QString out = path;
    // Only an ASCII letter counts as a drive, and just the two characters go: "C:a" becomes the
    // relative "a".
    if (out.size() >= 2 && out.at(1) == QLatin1Char(':') && out.at(0).isLetter() && out.at(0).unicode() < 0x80)
        out.remove(0, 2);
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

} // namespace Folders
