/*
 * Checks where the program looks for its folders and how it prepares them. Paths come from a
 * registry value, from environment variables or from defaults, and most tests set up a TempHome
 * first so that they work below its path. ProgramDir then points the program folder to a place
 * where a test can put its own atlas. EnsureSharedFolder is run against a missing, a good, a
 * damaged and a locked atlas, told apart by the edition name in the first row. Temporary files and
 * the conversion of Windows paths are covered as well.
 */
#include "platform/core/Folders.h"
#include "platform/core/Registry.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"
#include "platform/core/Folders.h"
#include "platform/core/Registry.h"
#include "support/LockedDatabase.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Holds the variable for its own lifetime. The destructor removes it and does not bring back an
// earlier value, so two of these should not overlap.
struct ProgramDir
{
    explicit ProgramDir(const QString& dir) { qputenv("ORVANTA_PROGRAM_DIR", dir.toUtf8()); }
    ~ProgramDir() { qunsetenv("ORVANTA_PROGRAM_DIR"); }
};

// A failed ASSERT here returns from this helper alone; the calling test runs on and is marked as
// failed.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing file, an empty one and a folder all give an empty array, so callers that need the
// difference check it separately.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A database with the atlas's place table, its one row naming the copy; the filler rows make it
// span many pages, so that half of it is a file cut short.
void WriteAtlas(const QString& path, const QString& edition)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    CDaoDatabase db;
    db.Create(path);
    db.Execute("CREATE TABLE Orte (OrtsNummer INTEGER PRIMARY KEY, OrtsName TEXT)");
    db.Execute("INSERT INTO Orte (OrtsNummer, OrtsName) VALUES (1, ?)", {edition});
    // 398 rows of 200 letters, nearly 80000 characters.
    for (int i = 2; i < 400; ++i)
        db.Execute("INSERT INTO Orte (OrtsName) VALUES (?)", {QString(200, QChar(u'a' + i % 26))});
}

// Errors come back as text, so a failed comparison prints the reason instead of ending the test
// with an exception.
QString AtlasEdition(const QString& path)
{
    try {
        CDaoDatabase db;
        db.Open(path, false, true);
        CDaoRecordset rs(&db);
        rs.OpenQuery("SELECT OrtsName FROM Orte WHERE OrtsNummer = 1");
        return rs.IsEOF() ? QString() : rs.GetFieldValue(0).toString();
    } catch (const CDaoException& e) {
        return "error: " + e.m_strError;
    }
}

} // namespace

TEST(Folders, FirstStartWritesCommonFilesDir)
{
    TempHome home;
    // This call comes first because asking for the folder is what writes the default into the
    // registry; the key is opened afterwards to find it there.
    EXPECT_EQ(Folders::CommonFilesDir(), home.Path() + "/share");
    EXPECT_EQ(Folders::SharedFolder(), home.Path() + "/share/Orvanta Shared/");
    CRegKey key;
    QString stored;
    ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, Folders::kCommonFilesKey), ERROR_SUCCESS);
    EXPECT_EQ(key.QueryStringValue("CommonFilesDir", stored), ERROR_SUCCESS);
    EXPECT_EQ(stored, home.Path() + "/share");
}

TEST(Folders, StoredCommonFilesDirIsUsedAndAnUnusableOneIsLeftAlone)
{
    struct Case
    {
        const char* name;
        std::function<void(CRegKey&)> store;
        bool used;
    };
    // The usable value ends in a slash, and the result must not contain two. The long one has 1 +
    // 1023 = 1024 characters, and the last has the right name but a number for its type.
    const Case cases[] = {
        {"text", [](CRegKey& k) { k.SetStringValue("CommonFilesDir", "/opt/common/"); }, true},
        {"empty text", [](CRegKey& k) { k.SetStringValue("CommonFilesDir", ""); }, false},
        {"too long", [](CRegKey& k) { k.SetStringValue("CommonFilesDir", "/" + QString(1023, 'a')); }, false},
        {"dword", [](CRegKey& k) { k.SetDWORDValue("CommonFilesDir", 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        CRegKey key;
        ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, Folders::kCommonFilesKey), ERROR_SUCCESS);
        c.store(key);
        // The registry file is compared byte by byte: the default is used for an unusable value
        // but not written over it.
        const QByteArray before = ReadFile(RegistryFilePath(HKEY_LOCAL_MACHINE));
        EXPECT_EQ(Folders::SharedFolder(), c.used ? QString("/opt/common/Orvanta Shared/")
                                                  : home.Path() + "/share/Orvanta Shared/");
        EXPECT_EQ(ReadFile(RegistryFilePath(HKEY_LOCAL_MACHINE)), before);
    }
}

TEST(Folders, ProgramAndChartFolders)
{
    // Asked before ProgramDir exists, so the answer is the folder of the running executable.
    EXPECT_EQ(Folders::ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
    ProgramDir dir("/opt/orvanta");
    EXPECT_EQ(Folders::ProgramFolder(), "/opt/orvanta/");
    // Kept so that it can be put back below. Without the variable the chart folder lies under the
    // program folder, and with it under the home folder.
    const QByteArray home = qgetenv("ORVANTA_HOME");
    qunsetenv("ORVANTA_HOME");
    EXPECT_EQ(Folders::ChartFolder(), QString::fromUtf8("/opt/orvanta/Horóscopos/"));
    qputenv("ORVANTA_HOME", home);
    EXPECT_EQ(Folders::ChartFolder(), QString::fromUtf8(home) + QString::fromUtf8("/Horóscopos/"));
}

TEST(Folders, TempFolderExistsUnderHome)
{
    TempHome home;
    EXPECT_EQ(Folders::TempFolder(), home.Path() + "/tmp/");
    EXPECT_TRUE(QFileInfo(home.Path() + "/tmp").isDir());
}

// A temporary folder someone else could have made: open to others, or holding a planted link.
// Nothing is written through the link, and the file it points at keeps its bytes.
TEST(Folders, TempFilesGoOnlyIntoAPrivateFolderAndNeverThroughALink)
{
    struct Case
    {
        const char* what;
        QFileDevice::Permissions mode;
        bool link;
        bool written;
    };
    // These are modes 0700 and 0777.
    const QFileDevice::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFileDevice::Permissions open = own | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const Case cases[] = {
        {"open folder with a link", open, true, false},
        {"open folder", open, false, false},
        {"private folder with a link", own, true, false},
        {"private folder", own, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        const QString temp = home.Path() + "/tmp/";
        // The folder is made in advance, so the code meets one with the given mode instead of
        // creating its own.
        ASSERT_TRUE(QDir().mkpath(temp));
        ASSERT_TRUE(QFile::setPermissions(temp, c.mode));
        const QString victim = home.Path() + "/victim.kvd";
        WriteFile(victim, "carta");
        if (c.link) {
            // The link has the very name about to be written; a plain open for writing would
            // follow it and overwrite the target.
            ASSERT_TRUE(QFile::link(victim, temp + "temp.bmp"));
        }
        QString error;
        EXPECT_EQ(Folders::WritePrivateTempFile("temp.bmp", "BM bitmap", &error), c.written);
        EXPECT_EQ(ReadFile(victim), "carta");
        if (c.written) {
            EXPECT_EQ(ReadFile(temp + "temp.bmp"), "BM bitmap");
            EXPECT_TRUE(error.isEmpty());
        } else {
            // The message must name the folder. Either reason will do, since the first case has
            // both an open folder and a link.
            EXPECT_TRUE(error.contains(temp)) << error.toStdString();
            EXPECT_TRUE(error.contains("no es una carpeta propia") || error.contains("es un enlace"))
                << error.toStdString();
        }
    }
}

TEST(Folders, SharedFolderIsSeededOnceAndKeepsWhatIsThere)
{
    TempHome home;
    ProgramDir dir(home.Path() + "/program");
    WriteAtlas(home.Path() + "/program/data/weltatlas.mdb", "atlas v1");

    // The first run finds no shared folder contents: it links Ephe to the ephemeris data and
    // copies the program's atlas.
    ASSERT_TRUE(Folders::EnsureSharedFolder());
    const QString shared = Folders::SharedFolder();
    const QFileInfo ephe(shared + "Ephe");
    EXPECT_TRUE(ephe.isSymLink());
    EXPECT_EQ(ephe.symLinkTarget(), Folders::kEphemerisDataFolder);
    EXPECT_EQ(AtlasEdition(shared + "weltatlas.mdb"), "atlas v1");

    // A valid atlas with another edition name replaces the copy. If the second run copied again,
    // the name would change back to the program's.
    QFile::remove(shared + "weltatlas.mdb");
    WriteAtlas(shared + "weltatlas.mdb", "user's atlas");
    ASSERT_TRUE(Folders::EnsureSharedFolder());
    EXPECT_EQ(AtlasEdition(shared + "weltatlas.mdb"), "user's atlas");
    // Neither an unfinished copy nor an atlas set aside may be left over, since nothing had to be
    // replaced.
    EXPECT_FALSE(QFileInfo::exists(shared + "weltatlas.mdb.part"));
    EXPECT_FALSE(QFileInfo::exists(shared + "weltatlas.mdb.damaged"));
}

// A shared atlas that is no atlas is moved aside and replaced by the program's copy at the next
// start; one that another program has locked is only busy, and stays.
TEST(Folders, AnAtlasThatIsNoAtlasIsReplacedAndKeptAside)
{
    TempHome home;
    ProgramDir dir(home.Path() + "/program");
    WriteAtlas(home.Path() + "/program/data/weltatlas.mdb", "program");
    const QByteArray whole = ReadFile(home.Path() + "/program/data/weltatlas.mdb");
    const QString atlas = Folders::SharedFolder() + "weltatlas.mdb";
    const QString aside = atlas + Folders::kDamagedSuffix;
    // The last two rows carry no bytes because the loop builds them by name: a real database that
    // lacks the place table, and a folder.
    const struct {
        const char* name;
        QByteArray bytes;  // a folder when null
    } forms[] = {
        {"random bytes", QByteArray(5000, '\x5A')},
        {"empty file", QByteArray("")},
        {"half of an atlas", whole.left(whole.size() / 2)},
        {"a database without places", QByteArray()},
        {"a folder", QByteArray()},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        // Either path may hold a file or a folder from the round before, so both ways of removing
        // are tried; the one that does not fit does nothing.
        QDir(aside).removeRecursively();
        QFile::remove(aside);
        QFile::remove(atlas);
        QDir(atlas).removeRecursively();
        if (QByteArray(f.name) == "a folder") {
            // The inner folder serves as a mark, for a folder has no bytes to compare once it has
            // been moved aside.
            ASSERT_TRUE(QDir().mkpath(atlas + "/inside"));
        } else if (QByteArray(f.name) == "a database without places") {
            QDir().mkpath(Folders::SharedFolder());
            CDaoDatabase db;
            db.Create(atlas);
            db.Execute("CREATE TABLE Otra (x)");
        } else {
            WriteFile(atlas, f.bytes);
        }
        // Taken before the run, so that the copy set aside can be shown to be the damaged file,
        // unchanged.
        const QByteArray before = ReadFile(atlas);
        EXPECT_TRUE(Folders::EnsureSharedFolder());
        EXPECT_EQ(AtlasEdition(atlas), "program");
        ASSERT_TRUE(QFileInfo::exists(aside));
        if (QByteArray(f.name) == "a folder")
            EXPECT_TRUE(QFileInfo(aside + "/inside").isDir());
        else
            EXPECT_EQ(ReadFile(aside), before);
    }

    QFile::remove(atlas);
    WriteAtlas(atlas, "in use");
    {
        // The lock lasts until the end of this block, so the edition is read after it has been
        // released. A busy atlas cannot be examined, and treating that as damage would push a good
        // file aside.
        LockedDatabase other(atlas);
        ASSERT_TRUE(other.Locked());
        // Clears what the last round set aside, so that anything found there afterwards comes from
        // this call.
        QDir(aside).removeRecursively();
        EXPECT_TRUE(Folders::EnsureSharedFolder());
        EXPECT_FALSE(QFileInfo::exists(aside));
    }
    EXPECT_EQ(AtlasEdition(atlas), "in use");
}

TEST(Folders, AnEpheFolderOfTheUserIsNotReplaced)
{
    TempHome home;
    ProgramDir dir(home.Path() + "/program");
    const QString ephe = Folders::SharedFolder() + "Ephe";
    // A real folder stands where the link would go. The call must still succeed and leave it as a
    // folder.
    ASSERT_TRUE(QDir().mkpath(ephe));
    EXPECT_TRUE(Folders::EnsureSharedFolder());
    EXPECT_FALSE(QFileInfo(ephe).isSymLink());
}

TEST(Folders, WindowsPathsAreConvertedAtTheEdge)
{
    // The drive letter goes and backslashes become slashes, while a server path keeps its double
    // start. A path that already begins with a slash stays as it is, because on Linux a backslash
    // can be part of a file name.
    const std::pair<QString, QString> cases[] = {
        {"C:\\Orvanta\\Horóscopos\\", "/Orvanta/Horóscopos/"},
        {"d:\\a\\b.kvd", "/a/b.kvd"},
        {"\\\\server\\share\\x.kvd", "//server/share/x.kvd"},
        {"Textos\\de.adb", "Textos/de.adb"},
        {"/home/u/a\\b", "/home/u/a\\b"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Folders::FromWindowsPath(in), out) << in.toStdString();
}
