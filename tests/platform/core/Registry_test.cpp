/*
 * Exercises a registry kept in text files, one for the user root and one for the machine root,
 * whose folder is taken from the environment. Keys opened through CRegKey read and change a tree
 * that is saved to its file at once, or at the end of the outermost CRegistryBatch. Some tests
 * copy the files to a second home to prove that what was written can be read afresh; others alter
 * the file directly or put something unreadable in its place. A temporary home must exist before a
 * key is touched, because it decides which files are used.
 */
#include "platform/core/Registry.h"
#include "platform/core/RegistryText.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

#include <sys/stat.h>

namespace {

const QString kSettings = QStringLiteral("Software\\Orvanta\\Orvanta50esp\\Settings");

// Gives empty bytes both for an empty file and for one that cannot be opened, so callers cannot
// tell the two apart.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the missing parent folders and replaces earlier content. It returns void because
// ASSERT_TRUE needs that; a failed assertion leaves this helper but does not stop the calling
// test.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A second program start: the files are copied into another home, which the store reads afresh.
struct Restart
{
    // The home member is already built when this body runs, although it is declared below. The
    // source home must still exist, since its files are read here.
    explicit Restart(const TempHome& from)
    {
        // RegistryFilePath looks at the environment on each call, so the variable is switched to
        // the old home for reading and to the new one for writing. The loop ends on the new home,
        // which is where later key operations go.
        for (RegRoot root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            qputenv("ORVANTA_HOME", from.Path().toUtf8());
            const QByteArray bytes = ReadAll(RegistryFilePath(root));
            qputenv("ORVANTA_HOME", home.Path().toUtf8());
            if (!bytes.isEmpty())
                WriteAll(RegistryFilePath(root), bytes);
        }
    }
    // Belongs to this object, so a Restart has to be a named local that lives as long as the test
    // reads from the new home.
    TempHome home;
};

} // namespace

TEST(Registry, FilesFollowOrvantaHomeElseXdg)
{
    TempHome home;
    EXPECT_EQ(RegistryFilePath(HKEY_CURRENT_USER), home.Path() + "/config/registry-user.ini");
    EXPECT_EQ(RegistryFilePath(HKEY_LOCAL_MACHINE), home.Path() + "/config/registry-machine.ini");

    // Without the home variable the XDG configuration folder is used. Other programs share that
    // folder, so the files go into a subfolder there.
    qunsetenv("ORVANTA_HOME");
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/somewhere/cfg");
    EXPECT_EQ(RegistryFilePath(HKEY_CURRENT_USER), "/somewhere/cfg/orvanta/registry-user.ini");
    qputenv("XDG_CONFIG_HOME", oldXdg);
}

TEST(Registry, TypedValuesSurviveARestartInTheirOwnRoot)
{
    TempHome home;
    // Mixes what a line-based text format finds hard: quotes, backslashes, line breaks, control
    // characters and a lone surrogate. UTF-8 has no valid form for a lone surrogate, so it
    // survives only if the writer escapes it.
    const QString text = QString::fromUtf8("Łódź \"Ελένη\" a\\b\n\r\tend %") + QChar(0x01) + QChar(0xD800) + QChar(0x7F)
        + QString::fromUtf8("😀");
    QByteArray bytes;
    // Covers the 256 possible byte values, so no byte may be treated as a terminator or separator.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    {
        CRegKey key;
        ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
        EXPECT_EQ(key.SetStringValue("ZodType", text), ERROR_SUCCESS);
        EXPECT_EQ(key.SetDWORDValue("PrintOptions", 0x0064BFFF), ERROR_SUCCESS);
        EXPECT_EQ(key.SetBinaryValue("Bytes", bytes), ERROR_SUCCESS);
        // An empty value is still a value: after the restart it must be found with zero bytes, not
        // reported as missing.
        EXPECT_EQ(key.SetBinaryValue("Empty", QByteArray()), ERROR_SUCCESS);
        const char multi[] = {'a', 0, 0};
        // Stores raw bytes under a bare type number. Both the number and the odd length of 3 must
        // come back, so the data may not be cut or padded to whole UTF-16 units.
        EXPECT_EQ(key.SetValue("Multi", 7, multi, 3), ERROR_SUCCESS);
        CRegKey odd;
        // The name holds the brackets that delimit a key line, a line break and a lone surrogate,
        // so it can be read back only if key names are escaped too.
        ASSERT_EQ(odd.Create(key, QStringLiteral("50% ]x[") + QChar(0x0A) + QChar(0xDC00)), ERROR_SUCCESS);
        // An empty name addresses the key's unnamed value.
        EXPECT_EQ(odd.SetStringValue(QString(), "default"), ERROR_SUCCESS);
        CRegKey machine;
        ASSERT_EQ(machine.Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft"), ERROR_SUCCESS);
        EXPECT_EQ(machine.SetStringValue("Only", "machine"), ERROR_SUCCESS);
    }

    Restart again(home);
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    QString s;
    std::uint32_t dw = 0;
    QByteArray b;
    std::uint32_t type = 0, size = 0;
    EXPECT_EQ(key.QueryStringValue("ZodType", s), ERROR_SUCCESS);
    EXPECT_EQ(s, text);
    EXPECT_EQ(key.QueryDWORDValue("PrintOptions", dw), ERROR_SUCCESS);
    EXPECT_EQ(dw, 0x0064BFFFu);
    EXPECT_EQ(key.QueryBinaryValue("Bytes", b), ERROR_SUCCESS);
    EXPECT_EQ(b, bytes);
    EXPECT_EQ(key.QueryBinaryValue("Empty", b), ERROR_SUCCESS);
    EXPECT_TRUE(b.isEmpty());
    // With no buffer the call reports type and size without copying data.
    EXPECT_EQ(key.QueryValue("Multi", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, 7u);
    EXPECT_EQ(size, 3u);
    CRegKey odd;
    // Opened with a capital X although it was created with a small one, so names still match
    // without regard to case after being read from the file.
    ASSERT_EQ(odd.Open(key, QStringLiteral("50% ]X[") + QChar(0x0A) + QChar(0xDC00)), ERROR_SUCCESS);
    EXPECT_EQ(odd.QueryStringValue(QString(), s), ERROR_SUCCESS);
    EXPECT_EQ(s, "default");

    CRegKey machine;
    // The key was created under the machine root, and the two roots must not leak into each other.
    EXPECT_EQ(machine.Open(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft"), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(machine.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft"), ERROR_SUCCESS);
    EXPECT_EQ(machine.QueryStringValue("Only", s), ERROR_SUCCESS);
    EXPECT_EQ(s, "machine");

    // The text stays readable: the dword and a key line stand as written.
    const QByteArray file = ReadAll(RegistryFilePath(HKEY_CURRENT_USER));
    EXPECT_TRUE(file.contains("[Software\\Orvanta\\Orvanta50esp\\Settings]\n"));
    EXPECT_TRUE(file.contains("\"PrintOptions\"=dword:0064bfff\n"));
    // Letters beyond ASCII are written as plain UTF-8, not as escapes.
    EXPECT_TRUE(file.contains(QString::fromUtf8("Łódź").toUtf8()));
}

TEST(Registry, BinaryValuesAsHexText)
{
    RegNode root;
    RegNode& key = root.AddChild(QStringLiteral("K"));
    // The length is given because the data begins with a zero byte; without it the array would be
    // built as an empty string.
    key.values.push_back({QStringLiteral("b"), REG_BINARY, {}, QByteArray("\x00\xab\x0f\xff", 4)});
    key.values.push_back({QStringLiteral("e"), REG_BINARY, {}, {}});
    const QByteArray text = FormatRegistryText(root, QStringLiteral("T"));
    EXPECT_TRUE(text.contains("\"b\"=hex:00,ab,0f,ff\n")) << text.constData();
    EXPECT_TRUE(text.contains("\"e\"=hex:\n")) << text.constData();
    RegNode read;
    ASSERT_TRUE(ParseRegistryText(text, read, nullptr));
    EXPECT_EQ(read.Child(QStringLiteral("K"))->values, key.values);

    struct Case
    {
        const char* hex;
        bool ok;
        QByteArray bytes;
    };
    // Spaces, capitals and single digits are accepted, so "A" reads as 0x0a. An empty item, a
    // number above ff such as 100 and a digit outside hex are refused.
    for (const Case& c : {Case{" 0f , A,ff", true, QByteArray("\x0f\x0a\xff", 3)}, Case{"1,,2", false, {}},
                          Case{"100", false, {}}, Case{"1,2g", false, {}}}) {
        RegNode parsed;
        const QByteArray file = QByteArray("[K]\n\"v\"=hex:") + c.hex + "\n";
        const bool ok = ParseRegistryText(file, parsed, nullptr);
        const RegNode* k = parsed.Child(QStringLiteral("K"));
        // A refusal may show as a failed parse or as a missing value; the test accepts both. The
        // order of the conditions keeps a null key from being followed.
        EXPECT_EQ(ok && k && !k->values.empty(), c.ok) << c.hex;
        if (c.ok && k && !k->values.empty()) {
            EXPECT_EQ(k->values[0].data, c.bytes) << c.hex;
        }
    }
}

TEST(Registry, BufferRulesOfBinaryAndStringQueries)
{
    TempHome home;
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    const std::array<unsigned char, 4> stored = {1, 2, 3, 4};
    ASSERT_EQ(key.SetBinaryValue("Four", stored.data(), 4), ERROR_SUCCESS);

    // Smaller buffer: fails, reports the size, buffer untouched.
    std::array<unsigned char, 8> buf;
    // A filler that differs from the stored bytes, so that a write past the stored length, or a
    // write in a failed call, shows up.
    buf.fill(0xEE);
    // The size goes both ways: the room in the buffer on entry, the stored length on return. With
    // 3 for 4 bytes the call fails but still tells the caller what to allocate.
    std::uint32_t size = 3;
    EXPECT_EQ(key.QueryBinaryValue("Four", buf.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(buf[0], 0xEE);

    // Larger buffer: only the stored length is filled.
    size = 8;
    EXPECT_EQ(key.QueryBinaryValue("Four", buf.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ((std::array<unsigned char, 8>{1, 2, 3, 4, 0xEE, 0xEE, 0xEE, 0xEE}), buf);

    // No buffer: the size alone.
    size = 0;
    EXPECT_EQ(key.QueryBinaryValue("Four", nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    // Without a size the room in the buffer is unknown, so the call is refused.
    EXPECT_EQ(key.QueryBinaryValue("Four", buf.data(), nullptr), ERROR_INVALID_PARAMETER);

    ASSERT_EQ(key.SetStringValue("Text", "abc"), ERROR_SUCCESS);
    QString s = "unchanged";
    // The count is in characters and includes the terminator, so "abc" needs 4 and a limit of 3 is
    // too small.
    std::uint32_t chars = 3;
    EXPECT_EQ(key.QueryStringValue("Text", s, &chars), ERROR_MORE_DATA);
    EXPECT_EQ(chars, 4u);
    EXPECT_EQ(s, "unchanged");
    chars = 1024;
    EXPECT_EQ(key.QueryStringValue("Text", s, &chars), ERROR_SUCCESS);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(chars, 4u);

    // Untyped query: REG_SZ as UTF-16LE with its terminator.
    std::uint32_t type = 0;
    std::array<unsigned char, 8> raw{};
    // Here the size is in bytes: three characters and the terminator, at two bytes each, fill
    // exactly 8.
    size = 8;
    EXPECT_EQ(key.QueryValue("Text", &type, raw.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ((std::array<unsigned char, 8>{'a', 0, 'b', 0, 'c', 0, 0, 0}), raw);
    size = 3;
    EXPECT_EQ(key.QueryValue("Four", &type, raw.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
}

TEST(Registry, WrongTypeMissingValueAndBadHandleFail)
{
    TempHome home;
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
    key.SetStringValue("Sz", "x");
    key.SetDWORDValue("Dword", 5);
    // Four bytes, as long as a dword, so the later dword query has to be refused for its type and
    // not for its length.
    key.SetBinaryValue("Bin", QByteArray(4, 'a'));

    QString s;
    // Room for 8 bytes is ample for the value "x", so the failing binary query cannot be blamed on
    // a short buffer.
    std::uint32_t dw = 0, size = 8;
    QByteArray b;
    char buf[8];
    EXPECT_EQ(key.QueryStringValue("Dword", s), ERROR_INVALID_DATA);
    EXPECT_EQ(key.QueryDWORDValue("Bin", dw), ERROR_INVALID_DATA);
    EXPECT_EQ(key.QueryBinaryValue("Sz", buf, &size), ERROR_INVALID_DATA);
    EXPECT_EQ(key.QueryBinaryValue("Dword", b), ERROR_INVALID_DATA);
    EXPECT_EQ(key.QueryStringValue("Absent", s), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.DeleteValue("Absent"), ERROR_FILE_NOT_FOUND);
    // A dword must have exactly four bytes. The refused call leaves the stored 5 in place, as the
    // last check shows.
    EXPECT_EQ(key.SetValue("Dword", REG_DWORD, buf, 2), ERROR_INVALID_PARAMETER);

    CRegKey closed;
    EXPECT_EQ(closed.SetDWORDValue("x", 1), ERROR_INVALID_HANDLE);
    // A parent that was not opened gives the same error as writing through such a key.
    EXPECT_EQ(closed.Open(closed, "x"), ERROR_INVALID_HANDLE);

    CRegKey readOnly;
    ASSERT_EQ(readOnly.Open(HKEY_CURRENT_USER, kSettings, KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(readOnly.SetDWORDValue("Dword", 6), ERROR_ACCESS_DENIED);
    // The access chosen on opening limits writes through this key but not reads, and the refused
    // write has changed nothing.
    EXPECT_EQ(readOnly.QueryDWORDValue("Dword", dw), ERROR_SUCCESS);
    EXPECT_EQ(dw, 5u);
}

TEST(Registry, NamesCompareWithoutCaseAndKeepTheirSpelling)
{
    TempHome home;
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Orvanta"), ERROR_SUCCESS);
    CRegKey sub;
    // The fourth name equals the second apart from case, so Create opens the existing key, and the
    // first spelling stays.
    for (const char* name : {"beta", "Alpha", "gamma", "ALPHA"})
        ASSERT_EQ(sub.Create(key, name), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("Zeta", 1), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("ZETA", 2), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("alpha", 3), ERROR_SUCCESS);

    QStringList keys, values;
    QString name;
    for (std::uint32_t i = 0; key.EnumKey(i, name) == ERROR_SUCCESS; ++i)
        keys << name;
    for (std::uint32_t i = 0; key.EnumValue(i, name) == ERROR_SUCCESS; ++i)
        values << name;
    // Subkeys are listed in alphabetical order regardless of case, values in the order they were
    // first set. Setting "ZETA" changed the number of "Zeta" but neither its place nor its
    // spelling.
    EXPECT_EQ(keys, QStringList({"Alpha", "beta", "gamma"}));
    EXPECT_EQ(values, QStringList({"Zeta", "alpha"}));

    CRegKey other;
    ASSERT_EQ(other.Open(HKEY_CURRENT_USER, "SOFTWARE\\ORVANTA\\GAMMA"), ERROR_SUCCESS);
    // The path shows the stored spelling, not the one used to open the key.
    EXPECT_EQ(other.Path(), "Software\\Orvanta\\gamma");
    std::uint32_t dw = 0;
    EXPECT_EQ(key.QueryDWORDValue("zeta", dw), ERROR_SUCCESS);
    EXPECT_EQ(dw, 2u);
}

TEST(Registry, DeletingKeysAndValues)
{
    TempHome home;
    CRegKey root, child, grandchild;
    ASSERT_EQ(root.Create(HKEY_CURRENT_USER, "Software\\Orvanta"), ERROR_SUCCESS);
    ASSERT_EQ(child.Create(root, "A"), ERROR_SUCCESS);
    ASSERT_EQ(grandchild.Create(root, "A\\B"), ERROR_SUCCESS);
    ASSERT_EQ(grandchild.SetDWORDValue("v", 1), ERROR_SUCCESS);

    // A key that still has a subkey is not removed by DeleteSubKey; RecurseDeleteKey below takes
    // the whole branch.
    EXPECT_EQ(root.DeleteSubKey("A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(root.DeleteSubKey("Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(root.DeleteSubKey("a\\b"), ERROR_SUCCESS);
    std::uint32_t dw = 0;
    // The object still refers to the deleted key and gets an error of its own, distinct from a
    // missing value. It can be used again with Create, as the next step does, which also brings
    // back the missing level B.
    EXPECT_EQ(grandchild.QueryDWORDValue("v", dw), ERROR_KEY_DELETED);
    EXPECT_EQ(grandchild.Create(root, "A\\B\\C"), ERROR_SUCCESS);
    EXPECT_EQ(root.RecurseDeleteKey("A"), ERROR_SUCCESS);
    CRegKey probe;
    EXPECT_EQ(probe.Open(HKEY_CURRENT_USER, "Software\\Orvanta\\A"), ERROR_FILE_NOT_FOUND);

    ASSERT_EQ(root.SetDWORDValue("gone", 1), ERROR_SUCCESS);
    EXPECT_EQ(root.DeleteValue("GONE"), ERROR_SUCCESS);
    // Reading from a copied file proves that the deletions were saved and not just made in memory.
    Restart again(home);
    ASSERT_EQ(probe.Open(HKEY_CURRENT_USER, "Software\\Orvanta"), ERROR_SUCCESS);
    QString name;
    EXPECT_EQ(probe.EnumKey(0, name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(probe.EnumValue(0, name), ERROR_NO_MORE_ITEMS);
}

TEST(Registry, AChangeByAnotherProcessIsSeen)
{
    TempHome home;
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("v", 1), ERROR_SUCCESS);
    // Written behind the store's back while the key is open. The next query has to notice the new
    // file instead of answering 1 from memory.
    WriteAll(RegistryFilePath(HKEY_CURRENT_USER), "[K]\n\"v\"=dword:00000002\n\"w\"=sz:\"new\"\n");
    std::uint32_t dw = 0;
    EXPECT_EQ(key.QueryDWORDValue("v", dw), ERROR_SUCCESS);
    EXPECT_EQ(dw, 2u);
}

TEST(Registry, ABatchKeepsChangesInMemoryAndWritesThemOnceWhenTheLastEnds)
{
    TempHome home;
    const QString path = RegistryFilePath(HKEY_CURRENT_USER);
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("v", 1), ERROR_SUCCESS);
    // The file as it stood before the batch; comparing with it later shows that nothing was
    // written early.
    const QByteArray before = ReadAll(path);
    {
        CRegistryBatch batch;
        {
            // Ends before the outer batch does, and that must not trigger a save: the file is
            // compared again while the outer one is still open.
            CRegistryBatch nested;
            ASSERT_EQ(key.SetDWORDValue("v", 2), ERROR_SUCCESS);
        }
        CRegKey sub;
        ASSERT_EQ(sub.Create(HKEY_CURRENT_USER, "K\\Sub"), ERROR_SUCCESS);
        ASSERT_EQ(sub.SetStringValue("s", "x"), ERROR_SUCCESS);
        std::uint32_t dw = 0;
        // Inside a batch, reads must see the changes that are not yet in the file.
        EXPECT_EQ(key.QueryDWORDValue("v", dw), ERROR_SUCCESS);
        EXPECT_EQ(dw, 2u);
        EXPECT_EQ(ReadAll(path), before);
    }
    Restart restart(home);
    CRegKey again;
    ASSERT_EQ(again.Open(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    std::uint32_t dw = 0;
    EXPECT_EQ(again.QueryDWORDValue("v", dw), ERROR_SUCCESS);
    EXPECT_EQ(dw, 2u);
    CRegKey sub;
    ASSERT_EQ(sub.Open(HKEY_CURRENT_USER, "K\\Sub"), ERROR_SUCCESS);
    QString text;
    EXPECT_EQ(sub.QueryStringValue("s", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "x");
}

TEST(Registry, ABatchThatSetsValuesBackWritesNothing)
{
    TempHome home;
    const QString path = RegistryFilePath(HKEY_CURRENT_USER);
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("v", 1), ERROR_SUCCESS);
    // Gives the file's inode number, or 0 if stat fails. A save puts a new file in place, so a
    // changed number reveals a save even when the content is the same.
    const auto inode = [&path] {
        struct stat st{};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t before = inode();
    {
        CRegistryBatch batch;
        ASSERT_EQ(key.SetDWORDValue("v", 2), ERROR_SUCCESS);
        // Setting 2 and then 1 again leaves the tree equal to what was saved, so the end of the
        // batch has nothing to write.
        ASSERT_EQ(key.SetDWORDValue("v", 1), ERROR_SUCCESS);
    }
    EXPECT_EQ(inode(), before);  // a save replaces the file
    {
        CRegistryBatch batch;
        // The counterpart with a real change: it shows that the inode does reveal a save, without
        // which the check above would prove little.
        ASSERT_EQ(key.SetDWORDValue("v", 3), ERROR_SUCCESS);
    }
    EXPECT_NE(inode(), before);
}

TEST(Registry, AFailedWriteReportsAndChangesNothing)
{
    TempHome home;
    // A plain file takes the folder's name, so the folder for the settings cannot be created and
    // saving must fail.
    WriteAll(home.Path() + "/config", "a file where the folder should be");
    CRegKey key;
    EXPECT_EQ(key.Create(HKEY_CURRENT_USER, "K"), ERROR_CANTWRITE);
    // The failed Create must be undone in memory as well; otherwise the key would seem to exist
    // until the program ends.
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "K"), ERROR_FILE_NOT_FOUND);
    // The settings' message names the file and says why, in Spanish.
    EXPECT_EQ(RegistryFailureMessage("No se ha podido guardar la configuración."),
              "No se ha podido guardar la configuración.\n" + RegistryFilePath(HKEY_CURRENT_USER) +
                  ": una parte de la ruta no es una carpeta.");
}

// A FIFO in the settings file's place: read as empty, never waited on, and left as it is.
TEST(Registry, AFifoInPlaceOfTheFileIsNeitherReadNorWritten)
{
    TempHome home;
    const QString path = RegistryFilePath(HKEY_CURRENT_USER);
    // mkfifo does not create parent folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    CRegKey key;
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "K"), ERROR_FILE_NOT_FOUND);
    // Creating the key succeeds although the file cannot take it; the failure is reported when a
    // value is set.
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    EXPECT_EQ(key.SetDWORDValue("v", 7), ERROR_CANTWRITE);
    EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    // Something that is not a regular file must not be set aside as a damaged settings file
    // either.
    EXPECT_FALSE(QFile::exists(path + ".damaged"));
}

struct DamagedCase
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    QByteArray bytes;
};

class RegistryDamaged : public testing::TestWithParam<DamagedCase>
{
};

TEST_P(RegistryDamaged, ReadsEmptyAndIsKeptUntilAValueIsWritten)
{
    TempHome home;
    const QString path = RegistryFilePath(HKEY_CURRENT_USER);
    WriteAll(path, GetParam().bytes);

    CRegKey key;
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "K"), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    // Neither opening nor creating a key may touch the unreadable file, so its content can still
    // be rescued at this point.
    EXPECT_EQ(ReadAll(path), GetParam().bytes);

    ASSERT_EQ(key.SetDWORDValue("v", 7), ERROR_SUCCESS);
    // The first value written puts a new file in place, and the old bytes must be kept beside it
    // unchanged.
    EXPECT_EQ(ReadAll(path + ".damaged"), GetParam().bytes);
    RegNode tree;
    EXPECT_TRUE(ParseRegistryText(ReadAll(path), tree, nullptr));
    ASSERT_NE(tree.Child("K"), nullptr);
    EXPECT_NE(tree.Child("K")->Value("v"), nullptr);
}

// The cases break the format at different levels: encoding, line order, type names, number syntax,
// quoting and key paths. The length 7 in ZeroBytes counts the four characters of the key line and
// three zeros, which a plain string constructor would drop.
INSTANTIATE_TEST_SUITE_P(
    Files, RegistryDamaged,
    testing::Values(DamagedCase{"InvalidUtf8", QByteArray("[K]\n\"v\"=sz:\"\xff\xfe\"\n")},
                    DamagedCase{"ZeroBytes", QByteArray("[K]\n\0\0\0", 7)},
                    DamagedCase{"ValueBeforeAnyKey", QByteArray("\"v\"=dword:1\n")},
                    DamagedCase{"UnknownType", QByteArray("[K]\n\"v\"=float:1.5\n")},
                    DamagedCase{"OddHex", QByteArray("[K]\n\"v\"=hex:1,2g\n")},
                    DamagedCase{"UnclosedString", QByteArray("[K]\n\"v\"=sz:\"abc\n")},
                    DamagedCase{"BadEscape", QByteArray("[K]\n\"v\"=sz:\"\\q\"\n")},
                    DamagedCase{"EmptyKeyName", QByteArray("[K\\\\L]\n")}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });
