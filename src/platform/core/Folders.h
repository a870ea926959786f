#pragma once

#include <QString>

// The program's folders. Every folder text ends in '/'; paths compare exactly.
// ORVANTA_HOME moves the per-user ones (registry, shared folder, temporary files) under one
// folder; ORVANTA_PROGRAM_DIR replaces the folder of the executable.
namespace Folders {

inline constexpr const char* kCommonFilesKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
inline constexpr const char* kCommonFilesValue = "CommonFilesDir";
inline constexpr const char* kSharedFolderName = "Orvanta Shared/";
inline constexpr const char* kEphemerisLinkName = "Ephe";
inline constexpr const char* kEphemerisDataFolder = "/usr/share/libswe/ephe";
inline constexpr const char* kAtlasFileName = "weltatlas.mdb";
// A file holding this table is taken for an atlas when the shared folder is seeded.
inline constexpr const char* kAtlasPlaceTable = "Orte";
inline constexpr const char* kDamagedSuffix = ".damaged";
inline constexpr const char* kChartFolderName = "Horóscopos/";
// The design reads at most this many bytes of "CommonFilesDir".
inline constexpr unsigned kCommonFilesMaxChars = 1024;

QString ProgramFolder();
// The machine value "CommonFilesDir" (no trailing '/'), written on the first start when absent:
// $ORVANTA_HOME/share, else ${XDG_DATA_HOME:-~/.local/share}. Read once per registry file.
QString CommonFilesDir();
QString SharedFolder();
// Where fontconfig finds the user's own fonts: "fonts/" in ${XDG_DATA_HOME:-~/.local/share},
// whether or not ORVANTA_HOME is set.
QString UserFontFolder();
// Creates the shared folder and seeds it: "Ephe" linked to the ephemeris data, the atlas copied
// from the program's or the source tree's data/ folder. Existing entries are left alone, except
// an atlas that is no atlas (not a database, cut short, a folder): it is moved aside to
// "weltatlas.mdb.damaged" and replaced by the program's copy. A locked or unreadable atlas is
// left as it is. A missing program atlas is no error. False when something could not be
// created (a warning says what).
bool EnsureSharedFolder();
// The folder the ephemeris library reads: the shared folder's "Ephe/", or the installed data
// folder itself where that link could not be made (a read-only home).
QString EphemerisFolder();
// The program folder, or ORVANTA_HOME when it is set, so that each home has its own charts.
QString ChartFolderParent();
QString ChartFolder();
// Created on demand, private to the user.
QString TempFolder();
// The folder with a trailing '/' when it is a folder (not a link) of the user's own that no one
// else may enter; empty otherwise. Every file of the temporary folder is written only after this
// check: another user could have made the folder and planted links in it.
QString PrivateTempFolder(const QString& folder);
// Writes a file of the temporary folder: refused unless the folder passes PrivateTempFolder, and
// opened without following a link. False with the Spanish reason in *error.
bool WritePrivateTempFile(const QString& name, const QByteArray& bytes, QString* error = nullptr);
// "C:\a\b.kvd" -> "/a/b.kvd", "\\srv\s\x" -> "//srv/s/x", "a\b" -> "a/b"; a path that
// already starts with '/' is left as it is, since '\' is a valid character in Linux names.
QString FromWindowsPath(const QString& path);

} // namespace Folders
