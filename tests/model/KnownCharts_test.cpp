/*
 * Exercises the list of known chart files, the searches that read chart headers, deletion, and the
 * path and ephemeris folder helpers. The list lives twice, in g_KnownChartFiles and in Users.dat
 * in the shared folder, so the fixture clears both before a test. Small charts are written to a
 * temporary folder, and the searches open them in the order of the global list.
 */
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVPersonInfo.h"
#include "platform/core/Archive.h"
#include "platform/core/Folders.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class KnownCharts : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_KnownChartFiles.clear();
        QDir().mkpath(CIO::GetSharedFolder());
        QFile::remove(CIO::GetSharedFolder() + "Users.dat");
    }

    // Writes the marker first and the person after it, the order a chart header is read in;
    // another magic yields a file that is not a chart. EXPECT is used because ASSERT cannot return
    // from a function with a result.
    QString WriteChart(const QString& name, const QString& personName, int32_t id, const QString& magic = "KVD50")
    {
        const QString path = dir.filePath(name);
        CArchive ar(path, CArchive::store);
        CKVPersonInfo person;
        person.m_Name = personName;
        person.m_PersonId = id;
        ar << magic;
        person.Serialize(ar);
        EXPECT_TRUE(ar.Close());
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(KnownCharts, ListRoundTripAndMissingFiles)
{
    const QString a = WriteChart("a.kvd", "Pérez, Ana", 1);
    const QString gone = dir.filePath("borrado.kvd");
    ASSERT_TRUE(CIO::AddUsersEntry(a));
    // This file was never created: an entry is kept whether or not its chart exists, and the
    // reload below returns it too.
    ASSERT_TRUE(CIO::AddUsersEntry(gone));
    EXPECT_EQ(CIO::UsersFileExists(), 1);
    g_KnownChartFiles.clear();
    EXPECT_EQ(CIO::LoadUsersList(), 0);
    EXPECT_EQ(g_KnownChartFiles, QStringList({a, gone}));

    const QByteArray before = [] { QFile f(CIO::GetSharedFolder() + "Users.dat"); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Renaming a path that is not listed counts as success and must leave Users.dat byte for byte
    // as it was.
    EXPECT_TRUE(CIO::RenameUsersEntry(dir.filePath("otro.kvd"), dir.filePath("nuevo.kvd")));
    QFile after(CIO::GetSharedFolder() + "Users.dat");
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(CIO::IsKnownChartFile(a.toUpper()), a == a.toUpper() ? 1 : 0);   // exact comparison
}

TEST_F(KnownCharts, DamagedListIsRebuiltNotTrusted)
{
    QFile file(CIO::GetSharedFolder() + "Users.dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four raw bytes and eight characters of text; the explicit 12 leaves out the terminating
    // zero.
    file.write("\xFF\xFF\xFF\x7F garbage", 12);
    file.close();
    g_KnownChartFiles = {QStringLiteral("/antes.kvd")};
    // The result is 0 for a good list as well, so only the emptied global, which held a stale
    // entry, shows that the damage was noticed.
    EXPECT_EQ(CIO::LoadUsersList(), 0);
    EXPECT_TRUE(g_KnownChartFiles.isEmpty());
}

TEST_F(KnownCharts, HeadersAndSearches)
{
    const QString first = WriteChart("uno.kvd", "López, Eva", 77);
    const QString second = WriteChart("dos.kvd", "Otra, Eva", 77);
    const QString lower = WriteChart("minus.kvd", "X", 5, "kvd50");
    // The absent file at the front must be skipped, not end the search. Both charts carry id 77,
    // so the earlier one wins; the name search ignores case.
    g_KnownChartFiles = {dir.filePath("falta.kvd"), first, second};
    EXPECT_EQ(CIO::FindChartFileById(77), first);
    EXPECT_EQ(CIO::FindChartFileById(78), QString());
    EXPECT_EQ(CIO::FindChartFileByName("otra, EVA"), second);
    // Returns the person's name stored inside the chart, not the name of the file.
    EXPECT_EQ(CIO::ReadChartFileName(first), QStringLiteral("López, Eva"));

    EXPECT_EQ(CIO::IsChartFile(first), 1);
    EXPECT_EQ(CIO::IsChartFile(lower), 0);
    QFile tiny(dir.filePath("tiny.kvd"));
    ASSERT_TRUE(tiny.open(QIODevice::WriteOnly));
    // Four bytes cannot hold the five letters of the marker, so the check has to cope with a read
    // that runs out.
    tiny.write("\x05KVD", 4);
    tiny.close();
    EXPECT_EQ(CIO::IsChartFile(tiny.fileName()), 0);
    EXPECT_EQ(CIO::IsChartFile(dir.filePath("no.kvd")), 0);
}

TEST_F(KnownCharts, AHeaderWithoutItsPersonBlockTakesNothingFromTheFileBefore)
{
    // A chart cut inside its birth record, then a damaged one whose person block has a foreign
    // marker: the second reads "successfully" but holds no person of its own.
    const QString cut = WriteChart("cortada.kvd", "López, Eva", 77);
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(file.resize(bytes.size() - 20));
    file.close();

    CKVTimePlace place;
    CArchive ar(dir.filePath("ajena.kvd"), CArchive::store);
    ar << QStringLiteral("KVD50") << quint32(0x01000199);
    place.Serialize(ar);
    place.Serialize(ar);
    ASSERT_TRUE(ar.Close());

    // The order is the point: the cut chart, written with the id and name searched for, is read
    // just before the one without a person. Data carried over between files would make the second
    // one match.
    g_KnownChartFiles = {cut, dir.filePath("ajena.kvd")};
    EXPECT_EQ(CIO::FindChartFileById(77), QString());
    EXPECT_EQ(CIO::FindChartFileByName(QStringLiteral("López, Eva")), QString());
}

TEST_F(KnownCharts, DeleteThatFailsSaysSo)
{
    ScriptedModal modal;
    modal.Then(ModalAnswer(IDOK));
    g_KnownChartFiles = {dir.filePath("nada.kvd")};
    // The file does not exist, so removal fails: the user gets one message and the entry stays
    // listed. Below, a successful delete drops both entry and file.
    EXPECT_FALSE(CIO::DeleteChartFile(dir.filePath("nada.kvd")));
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_EQ(modal.Asked()[0].text, QStringLiteral("¡Este archivo no se puede borrar!"));
    EXPECT_EQ(g_KnownChartFiles.size(), 1);

    const QString real = WriteChart("real.kvd", "A", 1);
    g_KnownChartFiles = {real};
    EXPECT_TRUE(CIO::DeleteChartFile(real));
    EXPECT_TRUE(g_KnownChartFiles.isEmpty());
    EXPECT_FALSE(QFile::exists(real));
}

TEST(Paths, NameAndPathHelpers)
{
    // Without a comma the name is unchanged. "Doe," has nothing after the comma, yet the joining
    // space remains, giving " Doe".
    const struct { const char* in; const char* out; } names[] = {
        {"Doe, John", "John Doe"}, {"Doe,John", "John Doe"}, {"Madonna", "Madonna"}, {"Doe,", " Doe"}};
    for (const auto& n : names)
        EXPECT_EQ(CIO::NameFirstLast(QString::fromUtf8(n.in)), QString::fromUtf8(n.out)) << n.in;
    const QString path = QStringLiteral("/home/ana.lopez/cartas/Pérez.kvd");
    EXPECT_EQ(CIO::GetFolderOfPath(path), QStringLiteral("/home/ana.lopez/cartas/"));
    EXPECT_EQ(CIO::GetFileNameOfPath(path), QStringLiteral("Pérez.kvd"));
    EXPECT_EQ(CIO::GetExtensionOfPath(path), QStringLiteral(".kvd"));
    EXPECT_EQ(CIO::GetFileTitleOfPath(path), QStringLiteral("Pérez"));
    // The dot in ana.lopez belongs to a folder. Searching the whole path for the last dot would
    // give ".lopez/cartas/sin" instead of nothing.
    EXPECT_EQ(CIO::GetExtensionOfPath(QStringLiteral("/home/ana.lopez/cartas/sin")), QString());
}

TEST(Ephemeris, FolderIsTheSharedEpheAndMayBeMissing)
{
    QDir(CIO::GetSharedFolder() + "Ephe").removeRecursively();
    QFile::remove(CIO::GetSharedFolder() + "Ephe");
    EXPECT_EQ(CIO::FindEphemerisFolder(), 0);
    EXPECT_EQ(g_EphemerisOnCd, 0);
    // An empty folder is enough for the result to turn from 0 to 1; the stored path has no final
    // slash.
    ASSERT_TRUE(QDir().mkpath(CIO::GetSharedFolder() + "Ephe"));
    EXPECT_EQ(CIO::FindEphemerisFolder(), 1);
    EXPECT_EQ(g_EphemerisPath, CIO::GetSharedFolder() + "Ephe");
}

}
