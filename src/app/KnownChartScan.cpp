/*
 * Fills the known-chart list, either with sample charts copied into a new or empty chart folder or
 * through the modal finder. Rebuild drives it: it seeds the folder, takes the copies as the list
 * and saves that, or runs the finder when nothing was copied, and finally looks for a last chart
 * if the stored id is 0. A failed seeding goes to the log and to a message box, which a file-wide
 * flag holds back after its first showing until the flag is reset.
 */
#include "app/KnownChartScan.h"

#include "Version.h"
#include "input/Finder.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVPersonInfo.h"
#include "platform/core/Archive.h"
#include "platform/core/Folders.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace KnownChartScan {

QString SamplesFolder()
{
    for (const QString& folder :
         {Folders::ProgramFolder() + QStringLiteral("samples/"), QStringLiteral(ORVANTA_SOURCE_ROOT "/samples/")}) {
        // isDir() is false for a missing path as well as for a plain file. The program folder wins
        // when both folders exist, and an empty result tells the caller that there is nothing to
        // copy.
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return {};
}

namespace {
bool g_seedFailureReported = false;

// The error that keeps anything from being written into an existing folder, 0 when nothing
// does: a read-only disk is told as such, not as a missing permission.
int WriteRefusal(const QString& folder)
{
    // access() asks the system itself, so a read-only mount shows up as EROFS, which the
    // permission bits would not reveal. errno must be read straight after the failing call.
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0 ? 0 : errno;
}

bool IsPermission(int error)
{
    return error == EACCES || error == EPERM;
}

// Why a folder could not be made: the nearest existing folder above it decides.
QString CreateFailureReason(const QString& folder)
{
    // cleanPath() drops a trailing slash, so that absolutePath() yields the parent. For "/a/b/c/"
    // with only "/a" existing, the walk starts at "/a/b" and stops at "/a"; the root ends it at
    // the latest.
    QFileInfo above(QFileInfo(QDir::cleanPath(folder)).absolutePath());
    while (!above.exists() && !above.isRoot())
        above = QFileInfo(above.absolutePath());
    const QString aboveName = QDir::toNativeSeparators(above.absoluteFilePath());
    if (!above.isDir())
        return QStringLiteral("%1 no es una carpeta").arg(aboveName);
    if (const int error = WriteRefusal(above.absoluteFilePath()))
        return IsPermission(error) ? QStringLiteral("no hay permiso para escribir en %1").arg(aboveName)
                                   : QStringLiteral("no se puede escribir en %1 (%2)").arg(aboveName, SystemErrorReason(error));
    return QStringLiteral("no se pudo crear la carpeta");
}

void ReportSeedFailure(const QString& chartFolder, const QString& reason)
{
    qWarning("charts: samples not copied to %s: %s", qPrintable(chartFolder), qPrintable(reason));
    if (g_seedFailureReported)
        return;
    g_seedFailureReported = true;
    AfxMessageBox(QStringLiteral("No se pudieron copiar los horóscopos de ejemplo a %1: %2.")
                      .arg(QDir::toNativeSeparators(chartFolder), reason),
                  MB_ICONEXCLAMATION);
}
} // namespace

QStringList SeedChartFolder(const QString& chartFolder)
{
    // An empty folder made beforehand (an installer, an administrator) is seeded as well.
    const QFileInfo info(chartFolder);
    // A subfolder or an unrelated file counts as content too, so such a folder is left as it is.
    if (info.isDir() && !QDir(chartFolder).isEmpty())
        return {};
    if (!info.isDir() && !QDir().mkpath(chartFolder)) {
        ReportSeedFailure(chartFolder, CreateFailureReason(chartFolder));
        return {};
    }
    const QString samples = SamplesFolder();
    if (samples.isEmpty())
        return {};
    const QDir source(samples);
    QStringList copies;
    for (const QString& name : source.entryList({QStringLiteral("*.kvd")}, QDir::Files, QDir::Name)) {
        QFile sample(source.filePath(name));
        const QString copy = QDir(chartFolder).filePath(name);
        // QFile::copy() does not overwrite an existing file. Copies made before a failure are
        // kept: if the second of three samples fails, the result holds one path.
        if (sample.copy(copy)) {
            copies.append(copy);
        } else {
            // One message for the folder: the other samples would fail for the same reason.
            const int error = WriteRefusal(chartFolder);
            QString reason = QStringLiteral("error al escribir (%1)").arg(FileErrorReason(sample));
            if (IsPermission(error))
                reason = QStringLiteral("no hay permiso para escribir en la carpeta");
            else if (error != 0)
                reason = SystemErrorReason(error);
            ReportSeedFailure(chartFolder, reason);
            break;
        }
    }
    return copies;
}

void ResetSeedFailureNotice()
{
    g_seedFailureReported = false;
}

void Rebuild()
{
    CIO io;
    // A partly seeded folder counts as seeded: one copy is enough to skip the finder.
    if (const QStringList copies = SeedChartFolder(io.GetChartFolder()); !copies.isEmpty()) {
        g_KnownChartFiles = copies;
        if (!CIO::SaveUsersList())
            qWarning("charts: the known-chart list could not be saved in %s", qPrintable(CIO::GetSharedFolder()));
    } else {
        CFinder finder;
        finder.DoModal();
    }
    if (io.GetLastId() == 0) {
        for (const QString& path : std::as_const(g_KnownChartFiles)) {
            CKVPersonInfo person;
            CArchive ar(path, CArchive::load);
            try {
                // Id 0 counts as no id, so with ids 0, 12 and 15 in list order 12 is saved. The
                // try block sits inside the loop so that a chart that throws does not end the
                // search.
                if (ar.IsOpen() && CIO::ReadChartHeader(ar, person) && person.m_PersonId != 0) {
                    io.SaveLastId(uint16_t(person.m_PersonId));
                    break;
                }
            } catch (const CArchiveException&) {
                // A damaged header only means this chart is not the one to reopen.
            }
        }
    }
}

}  // namespace KnownChartScan
