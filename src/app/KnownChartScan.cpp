#include "app/KnownChartScan.h"

#include "Version.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVPersonInfo.h"
#include "platform/core/Archive.h"
#include "platform/core/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace KnownChartScan {

QString SamplesFolder()
{
    for (const QString& folder :
         {Folders::ProgramFolder() + QStringLiteral("samples/"), QStringLiteral(ORVANTA_SOURCE_ROOT "/samples/")}) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return {};
}

bool SeedChartFolder(const QString& chartFolder)
{
    if (QFileInfo(chartFolder).isDir())
        return false;
    if (!QDir().mkpath(chartFolder))
        return false;
    const QString samples = SamplesFolder();
    if (samples.isEmpty())
        return true;
    const QDir source(samples);
    for (const QString& name : source.entryList({QStringLiteral("*.kvd")}, QDir::Files, QDir::Name))
        QFile::copy(source.filePath(name), QDir(chartFolder).filePath(name));
    return true;
}

QStringList FindChartFiles(const QString& folder)
{
    QStringList found;
    if (folder.isEmpty() || folder == QStringLiteral("/"))
        return found;
    QDirIterator it(folder, {QStringLiteral("*.kvd")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (CIO::IsChartFile(path))
            found.append(path);
    }
    found.sort();
    return found;
}

bool Rebuild()
{
    CIO io;
    const QString chartFolder = io.GetChartFolder();
    SeedChartFolder(chartFolder);
    g_KnownChartFiles = FindChartFiles(chartFolder);
    const bool saved = CIO::SaveUsersList();
    if (io.GetLastId() == 0) {
        for (const QString& path : std::as_const(g_KnownChartFiles)) {
            CKVPersonInfo person;
            CArchive ar(path, CArchive::load);
            try {
                if (ar.IsOpen() && CIO::ReadChartHeader(ar, person) && person.m_PersonId != 0) {
                    io.SaveLastId(uint16_t(person.m_PersonId));
                    break;
                }
            } catch (const CArchiveException&) {
                // A damaged header only means this chart is not the one to reopen.
            }
        }
    }
    return saved;
}

}  // namespace KnownChartScan
