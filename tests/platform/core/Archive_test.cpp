/*
 * Pins down the byte format and the error behaviour of CArchive, in memory and on disk. The memory
 * tests store values through a callback, compare the bytes with hex written out by hand, and load
 * them back through a second archive. The file tests use a fixture with a temporary folder and
 * check that stored data reaches its path through a successful Close, while an abandoned, aborted
 * or failed store leaves an older file as it was. Reading past the data ends in a
 * CArchiveException, while a file that cannot be opened shows in IsOpen and ErrorString.
 */
#include "platform/core/Archive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// Runs the writes against an archive in memory and returns what they produced; no file and no
// Close are involved.
QByteArray Stored(const std::function<void(CArchive&)>& write)
{
    CArchive ar(CArchive::store);
    write(ar);
    return ar.GetBuffer();
}

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

QByteArray StoredString(const QString& text)
{
    return Stored([&](CArchive& ar) { ar << text; });
}

// The AtEnd check catches a length prefix that was read too small: the text would come back short
// and leave bytes behind.
QString LoadedString(const QByteArray& bytes)
{
    CArchive ar(CArchive::load, bytes);
    QString text;
    ar >> text;
    EXPECT_TRUE(ar.AtEnd());
    return text;
}

} // namespace

TEST(Archive, PrimitivesAreLittleEndianAndRoundTrip)
{
    // A null date still carries its number: the status 2 is written in front of the same -1.25, so
    // the two dates differ in their first four bytes alone.
    COleDateTime nullDate(-1.25);
    nullDate.SetStatus(COleDateTime::null);
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ar << qint8(-2) << quint8(0xAB) << qint16(-2) << quint16(0x1234) << qint32(-2) << quint32(0x01000107)
           << qint64(-2) << quint64(0x0102030405060708ULL) << 1.5f << -2.0 << true << false << COleDateTime(-1.25)
           << nullDate << COleDateTimeSpan(0.5);
    });
    // One literal per value, in the order written. Negative numbers are two's complement, so -2 in
    // 16 bits is FE FF. Dates and spans take 12 bytes, a 32-bit status and then a double.
    const QByteArray expected = Hex("fe" "ab" "feff" "3412" "feffffff" "07010001"
                                    "feffffffffffffff" "0807060504030201"
                                    "0000c03f" "00000000000000c0" "01" "00"
                                    "00000000" "000000000000f4bf"
                                    "02000000" "000000000000f4bf"
                                    "00000000" "000000000000e03f");
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    CArchive ar(CArchive::load, bytes);
    // The bytes hold no type tags, so the reads must use the same types in the same order as the
    // writes; one wrong width would shift everything after it.
    qint8 i8; quint8 u8; qint16 i16; quint16 u16; qint32 i32; quint32 u32; qint64 i64; quint64 u64;
    float f; double d; bool yes; bool no; COleDateTime date; COleDateTime nullRead; COleDateTimeSpan span;
    ar >> i8 >> u8 >> i16 >> u16 >> i32 >> u32 >> i64 >> u64 >> f >> d >> yes >> no >> date >> nullRead >> span;
    EXPECT_EQ(i8, -2); EXPECT_EQ(u8, 0xAB); EXPECT_EQ(i16, -2); EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -2); EXPECT_EQ(u32, 0x01000107u); EXPECT_EQ(i64, -2); EXPECT_EQ(u64, 0x0102030405060708ULL);
    EXPECT_EQ(f, 1.5f); EXPECT_EQ(d, -2.0); EXPECT_TRUE(yes); EXPECT_FALSE(no);
    EXPECT_EQ(date, COleDateTime(-1.25));
    EXPECT_EQ(nullRead.GetStatus(), COleDateTime::null);
    EXPECT_EQ(span, COleDateTimeSpan(0.5));
    EXPECT_TRUE(ar.AtEnd());
}

TEST(Archive, SpecialDoublesKeepTheirBits)
{
    for (double value : {std::numeric_limits<double>::infinity(), -0.0, std::numeric_limits<double>::denorm_min(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        CArchive ar(CArchive::load, Stored([&](CArchive& out) { out << value; }));
        double read;
        ar >> read;
        // Compared as bytes because == cannot do it: NaN is unequal to itself, and -0.0 equals 0.0
        // even when the sign was lost.
        EXPECT_EQ(std::memcmp(&read, &value, sizeof value), 0) << value;
    }
}

TEST(Archive, StringLengthPrefixesAroundTheMarkers)
{
    // The length takes one byte up to 254, then FF and 16 bits, then FF FF FF and 32 bits. 300 is
    // 0x012C, hence FF 2C 01. The 16-bit form stops at 65533, since 65534 would be written FF FE
    // FF, the marker that opens a Unicode string, and 65535 would look like the step to 32 bits.
    const struct {
        int length;
        const char* prefix;
    } rows[] = {
        {0, "00"},
        {5, "05"},
        {254, "fe"},
        {255, "ffff00"},
        {300, "ff2c01"},
        {65533, "fffdff"},
        {65534, "fffffffeff0000"},
        {65535, "ffffffffff0000"},
        {70000, "ffffff70110100"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.length);
        const QString text(row.length, QLatin1Char('x'));
        const QByteArray bytes = StoredString(text);
        const QByteArray prefix = Hex(row.prefix);
        EXPECT_EQ(bytes.left(prefix.size()).toHex(), prefix.toHex());
        EXPECT_EQ(bytes.size(), prefix.size() + row.length);
        EXPECT_EQ(LoadedString(bytes), text);
    }
    EXPECT_EQ(StoredString(QStringLiteral("KVD50")).toHex(), QByteArray("054b56443530"));
    // A plain C string must give the same bytes as the QString above it.
    EXPECT_EQ(Stored([](CArchive& ar) { ar << "KVD50"; }).toHex(), QByteArray("054b56443530"));
}

TEST(Archive, TextOutsideTheCodePageUsesTheUnicodeForm)
{
    // FF FE FF marks the Unicode form; then come the length, 4, and the UTF-16 units with the low
    // byte first, so Ł (U+0141) is 41 01.
    EXPECT_EQ(StoredString(QStringLiteral("Łódź")).toHex(), Hex("fffeff04" "4101f30064007a01").toHex());
    // Code-page text stays in single bytes, é as 0xE9.
    EXPECT_EQ(StoredString(QStringLiteral("José")).toHex(), Hex("044a6f73e9").toHex());

    // The length behind the marker grows by the same steps as for single-byte text: 50 times 6
    // characters is 300, written FF 2C 01. With the marker that makes 6 bytes, followed by two
    // bytes per character.
    const QString longGreek = QString(QStringLiteral("Ελένη ")).repeated(50);
    const QByteArray longBytes = StoredString(longGreek);
    EXPECT_EQ(longBytes.left(6).toHex(), Hex("fffeffff2c01").toHex());
    EXPECT_EQ(longBytes.size(), 6 + 2 * 300);

    // The emoji takes two UTF-16 units, so a length counted in characters would cut that text
    // short. The 70000 letters need the 32-bit length behind the Unicode marker.
    for (const QString& text : {QStringLiteral("Łódź"), QStringLiteral("Ελένη"), longGreek,
                                QStringLiteral("Zoë 😀 €"), QString(70000, QChar(0x0141))}) {
        EXPECT_EQ(LoadedString(StoredString(text)), text);
    }
}

TEST(Archive, UndefinedCodePageBytesRoundTrip)
{
    // Windows-1252 assigns no character to these five bytes. They load as the control characters
    // with the same numbers and must go back to single bytes, not push the text into the Unicode
    // form.
    const QByteArray stored = Hex("05818d8f909d");
    const QString text = LoadedString(stored);
    EXPECT_EQ(text, QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d"));
    EXPECT_EQ(StoredString(text).toHex(), stored.toHex());
}

TEST(Archive, ShortOrDamagedDataRaisesTheException)
{
    // Each row ends before the value it promises. The huge lengths claim far more than follows:
    // EEEEEEEE is about four billion characters with one byte behind it, and the 64-bit row holds
    // the largest signed value. They must end in the same exception as a plain short read, not in
    // an attempt to fetch that much.
    const struct {
        const char* name;
        const char* hex;
        std::function<void(CArchive&)> read;
    } rows[] = {
        {"empty int32", "", [](CArchive& ar) { qint32 v; ar >> v; }},
        {"three bytes of an int32", "010203", [](CArchive& ar) { qint32 v; ar >> v; }},
        {"half a double", "00000000", [](CArchive& ar) { double v; ar >> v; }},
        {"date without its double", "00000000", [](CArchive& ar) { COleDateTime v; ar >> v; }},
        {"empty string", "", [](CArchive& ar) { QString v; ar >> v; }},
        {"string cut short", "056162", [](CArchive& ar) { QString v; ar >> v; }},
        {"16-bit length cut", "ff01", [](CArchive& ar) { QString v; ar >> v; }},
        {"huge 32-bit length", "ffffffeeeeeeee41", [](CArchive& ar) { QString v; ar >> v; }},
        {"huge 64-bit length", "ff" "ffff" "ffffffff" "ffffffffffffff7f", [](CArchive& ar) { QString v; ar >> v; }},
        {"unicode length beyond data", "fffeff034100", [](CArchive& ar) { QString v; ar >> v; }},
        {"unicode marker only", "fffe", [](CArchive& ar) { QString v; ar >> v; }},
        {"raw block", "0102", [](CArchive& ar) { ar.ReadBytes(3); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CArchive ar(CArchive::load, Hex(row.hex));
        try {
            row.read(ar);
            // Reached when the read returned normally, which would mean that short data passed as
            // a value.
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            EXPECT_FALSE(e.GetErrorMessage().isEmpty());
        }
    }
}

TEST(Archive, RawReadReportsShortCountAndWrongDirectionRaises)
{
    CArchive loading(CArchive::load, Hex("0102"));
    char block[4] = {};
    // Read hands over what there is and returns the count, here 2 of 4, whereas ReadBytes in the
    // table above throws when it falls short.
    EXPECT_EQ(loading.Read(block, 4), 2);
    EXPECT_TRUE(loading.AtEnd());
    // Caught by hand instead of with EXPECT_THROW, because the cause has to be checked too.
    try {
        loading << qint32(1);
        ADD_FAILURE() << "wrote into a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    CArchive storing(CArchive::store);
    qint32 value;
    EXPECT_THROW(storing >> value, CArchiveException);
}

TEST(Archive, StreamWithoutKnownSizeStillRejectsLengthBeyondData)
{
    // A sequential device cannot tell how much is left, so a length cannot be checked against a
    // file size beforehand. This one serves bytes from an array, drops what it has handed out, and
    // returns 0 once it is empty.
    struct Stream : QIODevice {
        QByteArray data;
        bool isSequential() const override { return true; }
        qint64 readData(char* out, qint64 max) override
        {
            const qint64 n = std::min<qint64>(max, data.size());
            std::memcpy(out, data.constData(), size_t(n));
            data.remove(0, n);
            return n;
        }
        qint64 writeData(const char*, qint64) override { return -1; }
    };
    Stream stream;
    // First a good string, 03 and "abc", to show that the stream works. Then a 32-bit length of
    // 7FFFFFFF, about two billion, with three bytes behind it.
    stream.data = Hex("03616263" "ffffffffffff7f616263");
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    CArchive ar(&stream, CArchive::load);
    QString text;
    ar >> text;
    EXPECT_EQ(text, QStringLiteral("abc"));
    EXPECT_THROW(ar >> text, CArchiveException);
}

// GoogleTest builds a new fixture object for each test, so no test sees another's files, and the
// folder goes when the object does.
class ArchiveFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    // The marker text keeps a file that cannot be opened apart from one that is empty.
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // A complete file that a failed store must leave as it is; its bytes, empty when it could
    // not be written.
    static QByteArray StoreOld(const QString& path)
    {
        CArchive ar(path, CArchive::store);
        ar << QStringLiteral("old");
        return ar.Close() ? Contents(path) : QByteArray();
    }
};

TEST_F(ArchiveFile, StoreThenLoad)
{
    // The accented file name also takes the path through the conversion to the system's file name
    // encoding.
    const QString path = Path(QStringLiteral("Ñandú.kvd"));
    {
        CArchive ar(path, CArchive::store);
        ASSERT_TRUE(ar.IsOpen()) << ar.ErrorString().toStdString();
        ar << QStringLiteral("KVD50") << qint32(0x01000107) << QStringLiteral("Ελένη") << COleDateTime(2000, 1, 1, 12, 0, 0);
        ASSERT_TRUE(ar.Close());
    }
    CArchive ar(path, CArchive::load);
    ASSERT_TRUE(ar.IsOpen());
    QString magic, name;
    qint32 marker;
    COleDateTime date;
    ar >> magic >> marker >> name >> date;
    EXPECT_EQ(magic, QStringLiteral("KVD50"));
    EXPECT_EQ(marker, 0x01000107);
    EXPECT_EQ(name, QStringLiteral("Ελένη"));
    EXPECT_EQ(date, COleDateTime(2000, 1, 1, 12, 0, 0));
    EXPECT_TRUE(ar.AtEnd());
    // One byte more than was stored: the read must throw, not deliver a zero.
    qint8 past;
    EXPECT_THROW(ar >> past, CArchiveException);
}

// A load reads the file into memory; a reader that takes the device in between (a bitmap inside
// a record) continues where the archive stood, and the archive where the reader stopped.
TEST_F(ArchiveFile, ALoadLendsItsDeviceAtItsOwnPosition)
{
    const QString path = Path(QStringLiteral("prestado.kvd"));
    {
        CArchive ar(path, CArchive::store);
        // Twelve bytes in all: a number, the two letters that a foreign reader will take, then two
        // more numbers for the archive.
        ar << qint32(7) << quint8('B') << quint8('M') << qint32(9) << qint16(-3);
        ASSERT_TRUE(ar.Close());
    }
    CArchive ar(path, CArchive::load);
    ASSERT_TRUE(ar.IsOpen());
    qint32 first = 0;
    ar >> first;
    EXPECT_EQ(first, 7);
    // The device reports the size of the whole file, not what remains after the first read.
    EXPECT_EQ(ar.GetFile()->size(), 4 + 2 + 4 + 2);
    EXPECT_EQ(ar.GetFile()->read(2), QByteArray("BM"));
    qint32 after = 0;
    ar >> after;
    EXPECT_EQ(after, 9);
    EXPECT_FALSE(ar.AtEnd());
    // The archive's own read has moved the device as well: 4 + 2 + 4 = 10, with the last two bytes
    // still to come.
    EXPECT_EQ(ar.GetFile()->pos(), 4 + 2 + 4);
    qint16 last = 0;
    ar >> last;
    EXPECT_EQ(last, -3);
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_THROW(ar >> last, CArchiveException);
}

TEST_F(ArchiveFile, UnfinishedStoreLeavesTheOldFile)
{
    const QString path = Path(QStringLiteral("chart.kvd"));
    const QByteArray old = StoreOld(path);
    ASSERT_FALSE(old.isEmpty());
    {
        // Leaving the block destroys the archive without Close. The destructor must then discard
        // the new data; committing it would replace a good file with a half-written one.
        CArchive ar(path, CArchive::store);
        ar << QStringLiteral("new, never closed");
    }
    EXPECT_EQ(Contents(path), old);
    {
        CArchive ar(path, CArchive::store);
        ar << QStringLiteral("new, aborted");
        ar.Abort();
        EXPECT_FALSE(ar.IsOpen());
    }
    EXPECT_EQ(Contents(path), old);
    // The listing shows that neither attempt left a second visible file beside the chart.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("chart.kvd")});
}

TEST_F(ArchiveFile, FailuresAreReported)
{
    // The constructor does not throw on a missing file. The failure stays in the object, and a
    // caller who skips IsOpen meets it as an exception at the first read.
    CArchive missing(Path(QStringLiteral("none.kvd")), CArchive::load);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.ErrorString().isEmpty());
    QString text;
    EXPECT_THROW(missing >> text, CArchiveException);

    CArchive noFolder(Path(QStringLiteral("no/such/folder.kvd")), CArchive::store);
    EXPECT_FALSE(noFolder.IsOpen());
    EXPECT_FALSE(noFolder.ErrorString().isEmpty());

    // The folder vanishes before the close: the rename cannot happen and Close says so.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString path = Path(QStringLiteral("sub/chart.kvd"));
    CArchive ar(path, CArchive::store);
    ASSERT_TRUE(ar.IsOpen());
    ar << QStringLiteral("data");
    // Linux lets a folder be removed while a file in it is open, so the archive is still usable
    // here and the trouble first shows at Close.
    ASSERT_TRUE(QDir(Path(QStringLiteral("sub"))).removeRecursively());
    EXPECT_FALSE(ar.Close());
    EXPECT_FALSE(ar.ErrorString().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ArchiveFile, WriteTheSystemCutsShortKeepsTheOldFile)
{
    const QString path = Path(QStringLiteral("chart.kvd"));
    const QByteArray old = StoreOld(path);
    ASSERT_FALSE(old.isEmpty());
    // A file-size limit refuses the bytes past it as a full disk would, without an error on the
    // first, partial write.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error instead,
    // so this has to come before the limit is lowered.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Just the soft limit drops, which is what allows raising it again below. The text needs 1 +
    // 200 bytes, well over 16.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Starts as true so that the check below depends on what Close really returned. Both results
    // are copied out because the archive is destroyed at the end of the block, still under the
    // limit.
    bool closed = true;
    QString error;
    {
        CArchive ar(path, CArchive::store);
        ar << QString(200, u'x');
        closed = ar.Close();
        error = ar.ErrorString();
    }
    // Put back before the checks, so that neither their output nor later tests run under a 16-byte
    // limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("chart.kvd")});
}
