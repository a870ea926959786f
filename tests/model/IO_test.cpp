/*
 * Checks how CIO carries settings between the registry and the g_ globals, plus its checksum and
 * string lookups. The fixture starts from deleted keys and reset globals; a test then plants raw
 * values and loads them, or saves, wipes memory and loads again. That wipe matters, since without
 * it a load that did nothing would still pass. The last test blocks the registry file with a
 * folder and restores its contents afterwards.
 */
#include "model/Globals.h"
#include "model/IO.h"
#include "model/RegistryNames.h"
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class IOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettingsGlobals();
        CRegKey key;
        key.Open(HKEY_CURRENT_USER, CIO::KeyPath({}));
        key.RecurseDeleteKey(QStringLiteral("Settings"));
        key.RecurseDeleteKey(QStringLiteral("Print"));
        key.RecurseDeleteKey(QStringLiteral("BroseInfo"));
    }
    // Globals outlive the fixture, so a suite run later in the same process would otherwise start
    // with this test's values.
    void TearDown() override { ResetSettingsGlobals(); }

    // Create also makes an absent key, so merely calling this brings Settings into existence.
    static CRegKey Settings()
    {
        CRegKey key;
        key.Create(HKEY_CURRENT_USER, CIO::KeyPath(QStringLiteral("Settings")));
        return key;
    }
    // Stores four raw bytes without CIO's own saves, so a test can plant numbers outside the
    // accepted range.
    static void SetRaw(const char* name, uint32_t value)
    {
        Settings().SetBinaryValue(QString::fromLatin1(name), &value, sizeof value);
    }
};

TEST(StringCrc16, KnownValues)
{
    EXPECT_EQ(CIO::StringCrc16(QStringLiteral("abc")), 0x9B30);
    EXPECT_EQ(CIO::StringCrc16(QString()), 0x0020);
    EXPECT_EQ(CIO::StringCrc16(QStringLiteral("123456789")), 0x4AAB);
    // Code-page bytes, not UTF-16 units: "é" is the single byte 0xE9.
    EXPECT_EQ(CIO::StringCrc16(QStringLiteral("é")), CIO::StringCrc16(QString(QChar(0xE9))));
}

TEST(LoadStringPart, SplitsAtTheLineBreakOnly)
{
    CIO io;
    EXPECT_EQ(io.LoadStringPart(0, 0), QStringLiteral("Sol"));
    EXPECT_EQ(io.LoadStringPart(0, 1), QStringLiteral("SO"));
    EXPECT_EQ(io.LoadStringPart(60, 0), QStringLiteral("Placidus"));
    EXPECT_EQ(io.LoadStringPart(60, 1), QStringLiteral("Placidus"));
}

TEST_F(IOTest, ZodTypeBecomesUserOnlyWhenTheKeyExists)
{
    CIO().LoadGeneralSettings();
    EXPECT_TRUE(g_ZodType.isEmpty());
    // What matters is that SetRaw recreates the key SetUp deleted, not the zero it stores.
    SetRaw(kValAutoLoad, 0);
    CIO().LoadGeneralSettings();
    EXPECT_EQ(g_ZodType, QStringLiteral("Usuario"));
}

TEST_F(IOTest, SixteenBitValuesKeepTheLowHalf)
{
    // 0x00010002 loses its upper half and loads as 2; 0xFFFFFFFF gives 65535 and not -1, so the
    // half is not sign-extended.
    SetRaw(kValHouseLimit, 0x00010002);
    SetRaw(kValXSplitter, 0xFFFFFFFF);
    CIO().LoadChartDisplaySettings();
    EXPECT_EQ(g_HouseLimit, 2);
    EXPECT_EQ(g_xSplitterSize, 65535);
}

TEST_F(IOTest, OutOfRangeIndexesLoadAsDefaults)
{
    // 6 and 23 lie one above the highest values accepted below, 5 and 22, and fall back to 0. The
    // chart kind falls back to 6 instead.
    SetRaw(kValHouseSystem, 6);
    SetRaw(kValZodiacMode, 23);
    SetRaw(kValHoroscope, 15);
    CIO io;
    io.LoadChartDisplaySettings();
    io.LoadGeneralSettings();
    EXPECT_EQ(g_HouseSystem, 0);
    EXPECT_EQ(g_ZodiacMode, 0);
    EXPECT_EQ(g_DefaultChartKind, 6);

    SetRaw(kValHouseSystem, 5);
    SetRaw(kValZodiacMode, 22);
    io.LoadChartDisplaySettings();
    EXPECT_EQ(g_HouseSystem, 5);
    EXPECT_EQ(g_ZodiacMode, 22);
}

TEST_F(IOTest, SavesWriteTheExactSizes)
{
    g_AspectSettings[5] = 1;
    ASSERT_TRUE(CIO().SaveChartDisplaySettings());
    ASSERT_TRUE(CIO().SaveGeneralSettings());
    const struct { const char* name; uint32_t bytes; } sizes[] = {
        {kValAspectSettings, 5476}, {kValHouseLimit, 4}, {kValAutoLoad, 2}, {kValAutoCenter, 2},
        {kValHoroscope, 4}, {kValZodGrad, 4}, {kValTransitKalender, 4}};
    CRegKey key = Settings();
    for (const auto& row : sizes) {
        // Zeroed per row so a failed query cannot show the previous row's size; the null buffer
        // asks for the length alone.
        uint32_t bytes = 0;
        EXPECT_EQ(key.QueryBinaryValue(QString::fromLatin1(row.name), nullptr, &bytes), ERROR_SUCCESS) << row.name;
        EXPECT_EQ(bytes, row.bytes) << row.name;
    }
    g_AspectSettings.fill(0);
    CIO().LoadChartDisplaySettings();
    EXPECT_EQ(g_AspectSettings[5], 1);
}

TEST_F(IOTest, RoundTripsOfTablesAndNumbers)
{
    g_UserFortuneSettings.fill(0);
    g_UserFortuneSettings[36] = 1;
    g_UserFortuneSettings[0] = 1;
    g_MidpointOrb = 1.25;
    g_VocationOptions[0] = 1;
    // The upper half 0x0050 is a zoom of 80 and loads unchanged. In the loop below 4660, 19 and 0
    // become 0x0064, which is 100.
    g_PrintOptions = {0x00505678, 0};
    CIO io;
    ASSERT_TRUE(io.SaveUserFortuneSettings());
    ASSERT_TRUE(io.SaveMidpointOrb());
    ASSERT_TRUE(io.SaveVocationOptions());
    ASSERT_TRUE(io.SavePrintOptions());
    const auto fortune = g_UserFortuneSettings;
    ResetSettingsGlobals();
    io.LoadUserFortuneSettings();
    io.LoadMidpointOrb();
    io.LoadVocationOptions();
    io.LoadPrintOptions();
    EXPECT_EQ(g_UserFortuneSettings, fortune);
    EXPECT_EQ(g_MidpointOrb, 1.25);
    EXPECT_EQ(g_VocationOptions[0], 1);
    EXPECT_EQ(g_PrintOptions[0], 0x00505678u);
    EXPECT_EQ(g_PrintOptions[1], 0u);

    // A zoom the options dialogs cannot show loads as 100, the option bits as stored.
    for (const uint32_t stored : {0x12345678u, 0x00135678u, 0x00005678u}) {
        g_PrintOptions = {stored, 0};
        ASSERT_TRUE(io.SavePrintOptions());
        io.LoadPrintOptions();
        EXPECT_EQ(g_PrintOptions[0], 0x00645678u) << std::hex << stored;
    }
}

TEST_F(IOTest, ConstructionKeepsAnUnsavedFortuneEdit)
{
    // Set before the constructor runs, so a constructor that reloaded the table would overwrite
    // the edit.
    g_UserFortuneSettings[3] = 1;
    CIO io;
    EXPECT_EQ(g_UserFortuneSettings[3], 1);
}

TEST_F(IOTest, ChartFolderAndLastId)
{
    CIO io;
    EXPECT_TRUE(io.GetChartFolder().endsWith(QStringLiteral("Horóscopos/")));
    // Saved without a final slash and read back with one; the second path already has it and gains
    // no other.
    ASSERT_TRUE(io.SaveChartFolder(QStringLiteral("/home/ana/cartas")));
    EXPECT_EQ(io.GetChartFolder(), QStringLiteral("/home/ana/cartas/"));
    ASSERT_TRUE(io.SaveChartFolder(QStringLiteral("/home/ana/otras/")));
    EXPECT_EQ(io.GetChartFolder(), QStringLiteral("/home/ana/otras/"));
    EXPECT_EQ(io.GetLastId(), 0);
    // Above 0x7FFF on purpose: read as a signed 16-bit number it would come back as -16657.
    ASSERT_TRUE(io.SaveLastId(0xBEEF));
    EXPECT_EQ(io.GetLastId(), 0xBEEF);
}

TEST_F(IOTest, LastLayoutIsClearedBeforeTheQuery)
{
    CIO io;
    ASSERT_TRUE(io.SaveLastLayout(QStringLiteral("Diseño50.alt")));
    EXPECT_EQ(io.LoadLastLayout(), QStringLiteral("Diseño50.alt"));
    // The same object has just returned the name, so a buffer left over from that call would show
    // up here.
    Settings().DeleteValue(QString::fromLatin1(kValLastLayout));
    EXPECT_EQ(io.LoadLastLayout(), QString());
}

TEST_F(IOTest, ZodiacModeName)
{
    CIO io;
    g_ZodiacMode = 0;
    EXPECT_EQ(io.GetZodiacModeName(), QStringLiteral("Tropical"));
    g_ZodiacMode = 22;
    g_ZodType = QStringLiteral("Mi zodiaco");
    EXPECT_EQ(io.GetZodiacModeName(), QStringLiteral("Mi zodiaco"));
}

TEST_F(IOTest, AFailedSaveIsReported)
{
    // A folder where the registry file should be makes every write fail.
    const QString file = RegistryFilePath(RegRoot::CurrentUser);
    const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    // EXPECT rather than ASSERT, so a failure here still reaches the lines that put the registry
    // file back for later tests.
    EXPECT_FALSE(CIO().SaveMidpointOrb());
    QDir(file).removeRecursively();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before);
}

}
