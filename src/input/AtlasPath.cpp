#include "input/AtlasPath.h"

#include "input/InputIds.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Folders.h"

#include <QDir>

QString AtlasPathIn(const QString& folder)
{
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(u'/'))
        base += u'/';
    const QStringList names = QDir(base).entryList({QStringLiteral("w*.mdb")}, QDir::Files, QDir::Name);
    return names.isEmpty() ? base : base + names.last();
}

QString GetAtlasPath()
{
    return AtlasPathIn(Folders::SharedFolder());
}

std::unique_ptr<CDaoDatabase> OpenAtlas(AtlasAccess access)
{
    auto db = std::make_unique<CDaoDatabase>();
    db->Open(GetAtlasPath(), false, access == AtlasAccess::ReadOnly,
             QStringLiteral(";PWD=%1").arg(InputIds::kAtlasPassword));
    if (access == AtlasAccess::ReadWrite) {
        // An atlas generated before the place lists were indexed by country gets the index here
        // once. One that cannot take it (a write-protected file) answers the same, by a scan.
        try {
            db->Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS Orte_LandNummer ON Orte (LandNummer)"));
        } catch (const CDaoException&) {
        }
    }
    return db;
}
