#pragma once

#include <QString>

#include <memory>

class CDaoDatabase;

// The atlas file in a folder: the last "w*.mdb" in name order, or the folder alone when none.
QString AtlasPathIn(const QString& folder);
// The atlas of the shared folder (the design's CDialogNew::GetAtlasPath).
QString GetAtlasPath();
// Opens the atlas shared and read-write with the design's connect string; CDaoException when it
// is missing or unreadable.
std::unique_ptr<CDaoDatabase> OpenAtlas();
