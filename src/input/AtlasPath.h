#pragma once

#include <QString>

#include <memory>

class CDaoDatabase;

// The atlas file in a folder: the last "w*.mdb" in name order, or the folder alone when none.
QString AtlasPathIn(const QString& folder);
// The atlas of the shared folder (the design's CDialogNew::GetAtlasPath).
QString GetAtlasPath();
enum class AtlasAccess { ReadOnly, ReadWrite };
// Opens the atlas shared with the design's connect string; CDaoException when it is missing or
// unusable. Only the place editor writes to it: everyone else opens it read-only, so that a
// lookup can never change or lock the shared file. Opened for writing, an older atlas gets the
// index of places by country that the generated one has.
std::unique_ptr<CDaoDatabase> OpenAtlas(AtlasAccess access = AtlasAccess::ReadOnly);
