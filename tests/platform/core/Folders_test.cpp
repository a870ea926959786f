#include "platform/core/Folders.h"
#include "platform/core/Registry.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct ProgramDir
{
    explicit ProgramDir(const QString& dir) { qputenv("ORVANTA_PROGRAM_DIR", dir.toUtf8()); }
    ~ProgramDir() { qunsetenv("ORVANTA_PROGRAM_DIR"); }
};

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Folders, FirstStartWritesCommonFilesDir)
{
    TempHome home;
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
        const QByteArray before = ReadFile(RegistryFilePath(HKEY_LOCAL_MACHINE));
        EXPECT_EQ(Folders::SharedFolder(), c.used ? QString("/opt/common/Orvanta Shared/")
                                                  : home.Path() + "/share/Orvanta Shared/");
        EXPECT_EQ(ReadFile(RegistryFilePath(HKEY_LOCAL_MACHINE)), before);
    }
}

TEST(Folders, ProgramAndChartFolders)
{
    EXPECT_EQ(Folders::ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
    ProgramDir dir("/opt/orvanta");
    EXPECT_EQ(Folders::ProgramFolder(), "/opt/orvanta/");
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

TEST(Folders, SharedFolderIsSeededOnceAndKeepsWhatIsThere)
{
    TempHome home;
    ProgramDir dir(home.Path() + "/program");
    WriteFile(home.Path() + "/program/data/weltatlas.mdb", "atlas v1");

    ASSERT_TRUE(Folders::EnsureSharedFolder());
    const QString shared = Folders::SharedFolder();
    const QFileInfo ephe(shared + "Ephe");
    EXPECT_TRUE(ephe.isSymLink());
    EXPECT_EQ(ephe.symLinkTarget(), Folders::kEphemerisDataFolder);
    EXPECT_EQ(ReadFile(shared + "weltatlas.mdb"), "atlas v1");

    WriteFile(shared + "weltatlas.mdb", "user's atlas");
    ASSERT_TRUE(Folders::EnsureSharedFolder());
    EXPECT_EQ(ReadFile(shared + "weltatlas.mdb"), "user's atlas");
    EXPECT_FALSE(QFileInfo::exists(shared + "weltatlas.mdb.part"));
}

TEST(Folders, AnEpheFolderOfTheUserIsNotReplaced)
{
    TempHome home;
    ProgramDir dir(home.Path() + "/program");
    const QString ephe = Folders::SharedFolder() + "Ephe";
    ASSERT_TRUE(QDir().mkpath(ephe));
    EXPECT_TRUE(Folders::EnsureSharedFolder());
    EXPECT_FALSE(QFileInfo(ephe).isSymLink());
}

TEST(Folders, WindowsPathsAreConvertedAtTheEdge)
{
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
