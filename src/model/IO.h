#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class CArchive;
class CKVPersonInfo;

// The settings store: moves the process-wide settings between their globals and the per-user
// registry, and offers the string-table and checksum helpers. Used as a short-lived local object.
// Loads keep a global unchanged when its value is absent or unusable; saves report failure.
class CIO {
public:
    CIO() = default;
    virtual ~CIO() = default;

    void LoadGeneralSettings();
    bool SaveGeneralSettings();
    void LoadMidpointOrb();
    bool SaveMidpointOrb();
    void LoadAspectBars();
    bool SaveAspectBars();
    void LoadChartDisplaySettings();
    bool SaveChartDisplaySettings();
    void LoadRunOptions();
    bool SaveRunOptions();
    void LoadUserFortuneSettings();
    bool SaveUserFortuneSettings();
    void LoadVocationOptions();
    bool SaveVocationOptions();
    void LoadPrintSettings();
    bool SavePrintSettings();
    void LoadPrintOptions();
    bool SavePrintOptions();
    QString LoadLastLayout();
    bool SaveLastLayout(const QString& fileName);

    QString GetChartFolder();
    bool SaveChartFolder(const QString& folder);
    uint16_t GetLastId();
    bool SaveLastId(uint16_t id);

    QString LoadStringPart(int id, int part) const;
    QString LoadString(int id) const;
    // Entries first to first + count - 1 whole and as LoadStringPart cuts them (parts 0 and 1),
    // read once for the process (the table never changes while the program runs): every chart
    // object starts its layouts from them, and a statistics search makes one a file.
    struct StringRun {
        std::vector<QString> whole;
        std::vector<QString> part0;
        std::vector<QString> part1;
    };
    static const StringRun& LoadStringRun(int first, int count);
    static uint16_t StringCrc16(const QString& text);
    QString GetZodiacModeName() const;

    // Shared folder and the known-chart list "Users.dat" in it.
    static QString GetSharedFolder();
    static int UsersFileExists();
    static int LoadUsersList();          // 0 when a listed file cannot be opened or the list is damaged
    static bool SaveUsersList();         // false when the list could not be written; the old file stays
    static void SerializeUsersList(CArchive& ar);
    static bool AddUsersEntry(const QString& path);
    static bool RenameUsersEntry(const QString& oldPath, const QString& newPath);
    static bool DeleteChartFile(const QString& path);
    static int IsKnownChartFile(const QString& path);
    static QString FindChartFileById(int32_t id);
    static QString FindChartFileByName(const QString& name);

    // Chart-file headers: the magic and person 1, read without opening a document.
    static QString ReadChartMagic(CArchive& ar);
    static int ReadChartHeader(CArchive& ar, CKVPersonInfo& person);
    static QString ReadChartFileName(const QString& path);
    static int IsChartFile(const QString& path);

    static int FolderHasEntries(const QString& folder);
    // The shared folder's "Ephe/"; 0 when it is missing, so that callers do not retry forever.
    static int FindEphemerisFolder();
    static int CountLayoutFiles();

    static QString GetFolderOfPath(const QString& path);
    static QString GetFileNameOfPath(const QString& path);
    static QString GetExtensionOfPath(const QString& path);
    static QString GetFileTitleOfPath(const QString& path);
    static QString NameFirstLast(const QString& name);

    // The registry key of one settings group: the root text of the string table plus the subkey.
    static QString KeyPath(const QString& subKey);
};
