#include "input/UserTextCopy.h"

#include "input/Dao.h"
#include "input/InputIds.h"
#include "input/NewerTexts.h"
#include "platform/core/FileMove.h"
#include "platform/core/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kShippedSuffix = QStringLiteral(".shipped");

} // namespace

bool WritableTextDatabase(const QString& database, QString* target, bool* made, QString* error)
{
    *made = false;
    *target = database;
    if (!IsProgramTextDatabase(database))
        return true;
    const QString name = QFileInfo(database).fileName();
    const QString folder = UserTextFolder();
    *target = folder + name;
    // The chart found no readable copy; one that is there but unreadable is not replaced.
    if (QFileInfo::exists(*target) || QFileInfo(*target).isSymLink())
        return true;
    if (!QDir().mkpath(folder)) {
        *error = LoadString(InputIds::kStrFolderNotMade).arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const QByteArray hash = ShippedFileHash(database);
    if (!CopyFileSafely(database, *target, error))
        return false;
    // Without the note a newer shipped edition goes untold; the copy itself is whole.
    QSaveFile note(*target + kShippedSuffix);
    if (!hash.isEmpty() && note.open(QIODevice::WriteOnly) && note.write(hash) == hash.size())
        note.commit();
    *made = true;
    return true;
}

void DiscardUserTextCopy(const QString& copy)
{
    QFile::remove(copy);
    QFile::remove(copy + kShippedSuffix);
}
