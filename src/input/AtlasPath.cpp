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

std::unique_ptr<CDaoDatabase> OpenAtlas()
{
    auto db = std::make_unique<CDaoDatabase>();
    db->Open(GetAtlasPath(), false, false, QStringLiteral(";PWD=%1").arg(InputIds::kAtlasPassword));
    return db;
}
