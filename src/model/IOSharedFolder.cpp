/*
 * Keeps the list of known chart files in memory and in the shared folder, answers searches over it
 * by reading chart headers, and cuts paths into parts. Every operation on the list works on the
 * global g_KnownChartFiles, so LoadUsersList has to fill it before lookups or changes make sense.
 * Adding, renaming and deleting change the global first and then rewrite the whole file through
 * SaveUsersList. The searches keep no index: they open the listed files one after another through
 * ReadHeaderOf.
 */
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVPersonInfo.h"
#include "model/Markers.h"
#include "model/StringIds.h"
#include "platform/core/Archive.h"
#include "platform/core/Folders.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Archive.h"
#include "platform/core/Folders.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr const char* kUsersFile = "Users.dat";
const QString kNotAFileText = QStringLiteral("No se puede leer %1: %2.\nLa lista de horóscopos se creará de nuevo.");

QString UsersPath() { return CIO::GetSharedFolder() + QLatin1String(kUsersFile); }

// Reads the header of a chart file into the person; false when it cannot be read.
bool ReadHeaderOf(const QString& path, CKVPersonInfo& person)
{
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen())
        return false;
    // ReadChartHeader guards only the magic itself; an archive exception from the person block
    // arrives here and becomes false.
    try {
        return CIO::ReadChartHeader(ar, person) != 0;
    } catch (const CArchiveException&) {
        return false;
    }
}
}

QString CIO::GetSharedFolder()
{
    return Folders::SharedFolder();
}

int CIO::UsersFileExists()
{
    // Tests by opening, so a file that is there but cannot be opened counts as absent.
    QFile file(UsersPath());
    return OpenRegularFileForReading(file) ? 1 : 0;
}

void CIO::SerializeUsersList(CArchive& ar)
{
    // Stored form: a 32-bit count, then that many paths. Both branches must change together.
    if (ar.IsStoring()) {
        ar << quint32(g_KnownChartFiles.size());
        for (const QString& path : g_KnownChartFiles)
            ar << path;
        return;
    }
    // Loading replaces the global at once. If a read throws halfway, the entries read so far stay
    // in it, and LoadUsersList clears them.
    g_KnownChartFiles.clear();
    quint32 count = 0;
    ar >> count;
    for (quint32 i = 0; i < count; ++i) {
        QString path;
        ar >> path;
        g_KnownChartFiles.append(path);
    }
}

int CIO::LoadUsersList()
{
    if (const QString reason = NotRegularFileReason(UsersPath()); !reason.isEmpty()) {
        AfxMessageBox(kNotAFileText.arg(QDir::toNativeSeparators(UsersPath()), reason), MB_ICONEXCLAMATION);
        g_KnownChartFiles.clear();
        return 0;
    }
    {
        // The inner block closes the archive before the listed files are opened. An archive that
        // does not open is no failure here: the check below goes on with the list as it stands in
        // memory.
        CArchive ar(UsersPath(), CArchive::load);
        if (ar.IsOpen()) {
            try {
                SerializeUsersList(ar);
            } catch (const CArchiveException&) {
                // A damaged list is rebuilt by the caller; nothing of it is trusted.
                g_KnownChartFiles.clear();
                return 0;
            }
        }
    }
    // Stops at the first listed file that fails. Unlike the failures above, this 0 leaves the
    // loaded list in memory.
    for (const QString& path : std::as_const(g_KnownChartFiles)) {
        // Checked before the open: a listed FIFO would block the start for good.
        if (const QString reason = NotRegularFileReason(path); !reason.isEmpty()) {
            AfxMessageBox(kNotAFileText.arg(QDir::toNativeSeparators(path), reason), MB_ICONEXCLAMATION);
            return 0;
        }
        QFile file(path);
        if (!OpenRegularFileForReading(file))
            return 0;
    }
    return 1;
}

bool CIO::SaveUsersList()
{
    // The store needs its folder, which may not exist yet.
    QDir().mkpath(GetSharedFolder());
    CArchive ar(UsersPath(), CArchive::store);
    if (!ar.IsOpen())
        return false;
    try {
        SerializeUsersList(ar);
    } catch (const CArchiveException&) {
        // Abort drops the half-written output, so the previous list survives a failed write.
        ar.Abort();
        return false;
    }
    // Close reports whether the write was completed, so its result must reach the caller.
    return ar.Close();
}

bool CIO::AddUsersEntry(const QString& path)
{
    // The entry stays in memory even when saving fails; duplicates are not filtered, so callers
    // can ask IsKnownChartFile first.
    g_KnownChartFiles.append(path);
    return SaveUsersList();
}

bool CIO::RenameUsersEntry(const QString& oldPath, const QString& newPath)
{
    // An unlisted old path counts as success and writes nothing. Only the first matching entry is
    // renamed.
    const qsizetype at = g_KnownChartFiles.indexOf(oldPath);
    if (at < 0)
        return true;
    g_KnownChartFiles[at] = newPath;
    return SaveUsersList();
}

bool CIO::DeleteChartFile(const QString& path)
{
    // The file goes first: if it cannot be removed, the list keeps its entry. A false from the
    // save below therefore means that the chart is gone but the stored list is not updated.
    if (!QFile::remove(path)) {
        AfxMessageBox(IDS_CANNOT_DELETE);
        return false;
    }
    g_KnownChartFiles.removeOne(path);
    return SaveUsersList();
}

int CIO::IsKnownChartFile(const QString& path)
{
    // Compares the exact text, including case; the same file written as another path is not found.
    return g_KnownChartFiles.contains(path) ? 1 : 0;
}

// Each header is read into a person of its own: a header whose person block is skipped or cut
// must not answer with what the file before it held.
QString CIO::FindChartFileById(int32_t id)
{
    // The first match in list order wins, and files with unreadable headers are passed over. A
    // miss costs one open per listed file.
    for (const QString& path : std::as_const(g_KnownChartFiles)) {
        CKVPersonInfo person;
        if (ReadHeaderOf(path, person) && person.m_PersonId == id)
            return path;
    }
    return {};
}

QString CIO::FindChartFileByName(const QString& name)
{
    for (const QString& path : std::as_const(g_KnownChartFiles)) {
        CKVPersonInfo person;
        // The whole stored name must match apart from case: "doe, john" finds "Doe, John", but
        // "John Doe" does not.
        if (ReadHeaderOf(path, person) && person.m_Name.compare(name, Qt::CaseInsensitive) == 0)
            return path;
    }
    return {};
}

QString CIO::ReadChartMagic(CArchive& ar)
{
    try {
        QString magic;
        ar >> magic;
        return magic;
    } catch (const CArchiveException&) {
        return {};
    }
}

int CIO::ReadChartHeader(CArchive& ar, CKVPersonInfo& person)
{
    try {
        // The magic is read only to move the archive on to the person block; IsChartFile is the
        // one that compares it.
        QString magic;
        ar >> magic;
    } catch (const CArchiveException&) {
        return 0;
    }
    person.Serialize(ar);
    return 1;
}

QString CIO::ReadChartFileName(const QString& path)
{
    // Gives the person's name stored in the header, not a name taken from the path; empty when the
    // header cannot be read.
    CKVPersonInfo person;
    return ReadHeaderOf(path, person) ? person.m_Name : QString();
}

int CIO::IsChartFile(const QString& path)
{
    // Declared before the archive that reads from it, so it is destroyed after it.
    QFile file(path);
    if (!OpenRegularFileForReading(file) || file.size() < 5)
        return 0;
    CArchive ar(&file, CArchive::load);
    return ReadChartMagic(ar) == QLatin1String(kChartMagic) ? 1 : 0;
}

int CIO::FolderHasEntries(const QString& folder)
{
    const QDir dir(folder);
    // Only subfolders count; a folder holding nothing but files gives 0.
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty() ? 0 : 1;
}

int CIO::FindEphemerisFolder()
{
    g_EphemerisOnCd = 0;
    // The global path is set even when the folder is missing; only the return value tells. A link
    // to a folder passes isDir too.
    g_EphemerisPath = GetSharedFolder() + QLatin1String(Folders::kEphemerisLinkName);
    return QFileInfo(g_EphemerisPath).isDir() ? 1 : 0;
}

int CIO::CountLayoutFiles()
{
    return int(QDir(GetSharedFolder()).entryList({QStringLiteral("*.alt")}, QDir::Files).size());
}

QString CIO::GetFolderOfPath(const QString& path)
{
    // Keeps the closing slash, so a file name can be appended directly: "a/b/c.alt" gives "a/b/".
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString CIO::GetFileNameOfPath(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and returns the whole text.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString CIO::GetExtensionOfPath(const QString& path)
{
    // Searches the file name only, so the dot in "dir.x/file" is not taken for an extension. The
    // result includes the dot.
    const QString name = GetFileNameOfPath(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString CIO::GetFileTitleOfPath(const QString& path)
{
    const QString name = GetFileNameOfPath(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString CIO::NameFirstLast(const QString& name)
{
    const qsizetype comma = name.indexOf(u',');
    if (comma < 0)
        return name;
    // Skip the blank after the comma only when there is one: "Doe,John" keeps its J.
    qsizetype first = comma + 1;
    if (first < name.size() && name.at(first) == u' ')
        ++first;
    // "Doe, John": the comma is at 3, first moves from 4 past the blank to 5, giving "John Doe".
    return name.mid(first) + u' ' + name.left(comma);
}
