/*
 * Checks how orb tables are loaded, looked up by chart kind, edited and kept in the registry.
 * LoadOrbTables fills either the global g_OrbTables or a caller's buffer from the built-in tables,
 * and its last argument decides whether registry values are laid over them. GetOrb and SetOrb then
 * work on the globals through a chart kind, and SaveOrbTables writes them back. Because globals,
 * registry and resource folder outlive a single test, the fixture resets them before each one.
 */
#include "model/Globals.h"
#include "model/IO.h"
#include "model/OrbTables.h"
#include "model/RegistryNames.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Aspect and body indices into a table. The aspect runs fastest: the first cells of a table are
// the Sun's orbs for aspects 0, 1, 2 and so on.
constexpr int kConjunction = 0, kSextile = 4, kQuincunx = 6;
constexpr int kSun = 0, kMercury = 2, kAscendant = 35, kMidheaven = 36;

QString OrbKey() { return CIO::KeyPath(QString::fromLatin1(kKeyOrbs)); }

class OrbTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Values saved by an earlier test would otherwise override the built-in tables wherever
        // the switch is 1. If the parent key does not open, the deletion is skipped.
        CRegKey key;
        if (key.Open(HKEY_CURRENT_USER, CIO::KeyPath(QString()), KEY_ALL_ACCESS) == ERROR_SUCCESS)
            key.RecurseDeleteKey(QString::fromLatin1(kKeyOrbs));
        SetOrbResourceFolder({});
        // Zeroed tables make an unloaded table recognisable, since its orbs read as 0.
        g_OrbTables = {};
        ResetSettingsGlobals();
    }
    // The folder is global state and must not keep pointing at a temporary directory that is gone
    // after the test.
    void TearDown() override { SetOrbResourceFolder({}); }
};

TEST_F(OrbTablesTest, BuiltInTablesAndKindsThatReadThem)
{
    ASSERT_EQ(LoadOrbTables(nullptr, -1, 1), 0);
    EXPECT_EQ(GetOrb(0, kQuincunx, kSun), 5);
    EXPECT_EQ(GetOrb(0, kQuincunx, kMercury), 4);
    EXPECT_EQ(GetOrb(0, kSextile, kMidheaven), 3);
    EXPECT_EQ(GetOrb(0, kSextile, kAscendant), 4);
    EXPECT_EQ(GetOrb(0, kConjunction, 20), 6);

    // Several kinds share a table: 13 and 14 give the same 6 as kind 0. Kinds 15 and -1 have no
    // table and yield 0 rather than reading out of range.
    struct { int kind; double orb; } kinds[] = {
        {13, 6}, {14, 6}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 1}, {8, 1}, {11, 1}, {15, 0}, {-1, 0},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(GetOrb(k.kind, kConjunction, 20), k.orb) << "kind " << k.kind;
    // Kind 12 takes its orb from this global and not from a table.
    g_MidpointOrb = 0.25;
    EXPECT_EQ(GetOrb(12, kConjunction, 20), 0.25);
}

TEST_F(OrbTablesTest, SetOrbWritesOnlyEditableKinds)
{
    ASSERT_EQ(LoadOrbTables(nullptr, -1, 0), 0);
    SetOrb(7, kConjunction, kSun, 9);   // reads the transit table but is not edited through it
    EXPECT_EQ(GetOrb(7, kConjunction, kSun), 1);
    // The write through kind 12 is dropped, so the table behind kind 0 keeps its 8; the same write
    // through kind 14 does reach it and gives 9.
    SetOrb(12, kConjunction, kSun, 9);
    EXPECT_EQ(GetOrb(0, kConjunction, kSun), 8);
    SetOrb(14, kConjunction, kSun, 9);
    EXPECT_EQ(GetOrb(0, kConjunction, kSun), 9);
    // Kind 6 edits the transit table, and kind 10 sees the change because it reads the same one.
    SetOrb(6, kConjunction, kSun, 2.5);
    EXPECT_EQ(GetOrb(10, kConjunction, kSun), 2.5);
}

TEST_F(OrbTablesTest, StoredTablesOverrideOnlyWithTheSwitchAndRoundTrip)
{
    ASSERT_EQ(LoadOrbTables(nullptr, -1, 1), 0);
    SetOrb(5, kConjunction, kSun, 7.5);
    SetOrb(2, kQuincunx, kMidheaven, 0.5);
    ASSERT_TRUE(SaveOrbTables());

    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, OrbKey(), KEY_READ), ERROR_SUCCESS);
    // Saving writes all five tables at full length, including those that were not edited.
    for (const char* name : {"RadixOrben", "KompositOrben", "SynastryOrben", "TransitOrben", "SolarOrben"}) {
        QByteArray value;
        ASSERT_EQ(key.QueryBinaryValue(QString::fromLatin1(name), value), ERROR_SUCCESS) << name;
        EXPECT_EQ(value.size(), kOrbTableBytes) << name;
    }

    // Clearing the globals proves that 7.5 comes back from the registry and not from memory. With
    // the switch at 0 the built-in 4 appears although 7.5 is stored.
    g_OrbTables = {};
    ASSERT_EQ(LoadOrbTables(nullptr, -1, 0), 0);
    EXPECT_EQ(GetOrb(5, kConjunction, kSun), 4);
    ASSERT_EQ(LoadOrbTables(nullptr, -1, 1), 0);
    EXPECT_EQ(GetOrb(5, kConjunction, kSun), 7.5);
    // Written through kind 2 and read through kind 1, which share a table.
    EXPECT_EQ(GetOrb(1, kQuincunx, kMidheaven), 0.5);
}

TEST_F(OrbTablesTest, ShortStoredValueReplacesItsOwnLengthOverTheDefaults)
{
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, OrbKey()), ERROR_SUCCESS);
    // Two doubles cover just the first two cells, the Sun's aspects 0 and 1; cell 2 onwards must
    // still show the built-in values.
    const double firstCells[2] = {1.5, 2.5};
    ASSERT_EQ(key.SetBinaryValue(QStringLiteral("RadixOrben"), firstCells, sizeof firstCells), ERROR_SUCCESS);
    // A value longer than a table is not read at all.
    const QByteArray tooLong(kOrbTableBytes + 8, '\x01');
    ASSERT_EQ(key.SetBinaryValue(QStringLiteral("TransitOrben"), tooLong), ERROR_SUCCESS);

    ASSERT_EQ(LoadOrbTables(nullptr, -1, 1), 0);
    EXPECT_EQ(GetOrb(0, 0, kSun), 1.5);
    EXPECT_EQ(GetOrb(0, 1, kSun), 2.5);
    EXPECT_EQ(GetOrb(0, 2, kSun), 8);   // the rest keeps the built-in table, not stale cells
    EXPECT_EQ(GetOrb(6, 0, kSun), 1);
}

TEST_F(OrbTablesTest, OneTableOrADestinationBuffer)
{
    // Naming one table leaves the others as SetUp zeroed them, hence the 0 for kind 0.
    ASSERT_EQ(LoadOrbTables(nullptr, kOrbSynastrie, 1), 0);
    EXPECT_EQ(GetOrb(5, kConjunction, kSun), 4);
    EXPECT_EQ(GetOrb(0, kConjunction, kSun), 0);

    // Filled with -1 so that a cell left unwritten cannot pass for a loaded orb. The tables lie
    // back to back, table t starting at t * kOrbTableCells.
    std::vector<double> all(kOrbTableCount * kOrbTableCells, -1.0);
    ASSERT_EQ(LoadOrbTables(all.data(), -1, 1), 0);
    EXPECT_EQ(all[kQuincunx], 5);
    EXPECT_EQ(all[kOrbTransit * kOrbTableCells], 1);
    EXPECT_EQ(GetOrb(0, kConjunction, kSun), 0);   // the globals stay as they were
}

TEST_F(OrbTablesTest, MissingOrDamagedBuiltInTableStopsWithAnErrorBox)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // Only two tables are copied, so loading all of them runs into one that is absent. It must
    // stop there: one box appears, not one for each absent table.
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/orbs/RADIX.bin"), folder + "RADIX.bin"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/orbs/KOMBINKOMPOSIT.bin"), folder + "KOMBINKOMPOSIT.bin"));
    SetOrbResourceFolder(folder);

    std::vector<ModalRequest> boxes;
    // The hook records each box and answers it with OK, so no real dialog waits for a user.
    ModalHook::Scope hook([&](const ModalRequest& r) {
        boxes.push_back(r);
        return ModalAnswer(IDOK);
    });
    EXPECT_NE(LoadOrbTables(nullptr, -1, 1), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Can't open resource"));
    EXPECT_EQ(GetOrb(0, kConjunction, kSun), 8);   // tables before the failing one are loaded
    EXPECT_EQ(GetOrb(5, kConjunction, kSun), 0);

    QFile truncated(folder + "SYNASTRIE.bin");
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // The file now opens but holds only 100 bytes, less than a table. That is reported with a
    // different text, and none of it reaches the globals.
    truncated.write(QByteArray(100, '\0'));
    truncated.close();
    boxes.clear();
    EXPECT_NE(LoadOrbTables(nullptr, kOrbSynastrie, 1), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Can't load resource"));
    EXPECT_EQ(GetOrb(5, kConjunction, kSun), 0);
}

} // namespace
