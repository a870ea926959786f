/*
 * Checks the Spanish reasons given for system error numbers, library error texts and SQLite codes,
 * and the size texts used in messages. The reason functions return an empty text when there is
 * nothing to say, as for number 0, an unknown-error text or a file without an error. A cause
 * without wording of its own is not lost: its number or its original text appears in the result.
 */
#include "platform/core/SystemReason.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(SystemReason, ErrorNumbersAndTheLibrarysTextsBecomeSpanish)
{
    const struct {
        int number;
        const char* reason;
    } rows[] = {
        {ENOSPC, "el disco está lleno"},
        {EROFS, "el sistema de archivos es de solo lectura"},
        {ENAMETOOLONG, "el nombre del archivo es demasiado largo"},
        {EACCES, "no hay permiso para hacerlo"},
        {EFBIG, "el archivo supera el tamaño que el sistema permite"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.reason);
        EXPECT_EQ(SystemErrorReason(r.number), QString::fromUtf8(r.reason));
        // Qt's file classes carry the C library's English text of the number.
        EXPECT_EQ(SystemTextReason(QString::fromLocal8Bit(std::strerror(r.number))), QString::fromUtf8(r.reason));
    }
    EXPECT_EQ(SystemErrorReason(0), QString());
    EXPECT_EQ(SystemErrorReason(4242), QStringLiteral("error del sistema número 4242"));
    // What says nothing is left out rather than shown as an unknown error.
    for (const char* nothing : {"Unknown error", "Error desconocido", ""})
        EXPECT_EQ(SystemTextReason(QString::fromUtf8(nothing)), QString()) << nothing;
    EXPECT_EQ(SystemTextReason(QStringLiteral("otra cosa")), QStringLiteral("otra cosa"));
}

TEST(SystemReason, AFileTheSystemRefusesSaysWhyInSpanish)
{
    QTemporaryDir dir;
    // 300 characters exceed the 255 bytes that common Linux file systems allow for a name, so the
    // open fails with ENAMETOOLONG.
    QFile file(dir.filePath(QString(300, u'n')));
    ASSERT_FALSE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(FileErrorReason(file), QStringLiteral("el nombre del archivo es demasiado largo"));
    QFile fine(dir.filePath(QStringLiteral("bien")));
    EXPECT_EQ(FileErrorReason(fine), QString());
}

TEST(SystemReason, DatabaseCodesIncludingExtendedOnes)
{
    // An extended code carries its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xFF is 5, SQLITE_BUSY. Code 20 has no wording of its own and shows its number.
    const struct {
        int code;
        const char* reason;
    } rows[] = {
        {SQLITE_BUSY, "está bloqueado por otro programa"},
        {SQLITE_BUSY_SNAPSHOT, "está bloqueado por otro programa"},
        {SQLITE_READONLY, "la base de datos es de solo lectura"},
        {SQLITE_FULL, "el disco está lleno"},
        {SQLITE_NOTADB, "no es una base de datos válida"},
        {SQLITE_MISMATCH, "la base de datos respondió con el error 20"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(SqliteErrorReason(r.code, QStringLiteral("engine text")), QString::fromUtf8(r.reason)) << r.code;
    // SQLITE_ERROR is a general code, so here the engine's message decides the reason.
    EXPECT_EQ(SqliteErrorReason(SQLITE_ERROR, QStringLiteral("no such table: Orte")),
              QStringLiteral("no contiene las tablas esperadas"));
}

TEST(SystemReason, SizesForMessages)
{
    // Decimal units: 32 MiB is 33,6 MB.
    EXPECT_EQ(FileSizeText(40LL << 30), QStringLiteral("42,9 GB"));
    EXPECT_EQ(FileSizeText(32LL << 20), QStringLiteral("33,6 MB"));
    EXPECT_EQ(FileSizeText(1000000), QStringLiteral("1,0 MB"));
    EXPECT_EQ(FileSizeText(2048), QStringLiteral("2 kB"));
    EXPECT_EQ(FileSizeText(999), QStringLiteral("999 bytes"));
    // One byte above 32 MiB: FileSizeText would give 33,6 MB for both, while the exact count shows
    // the difference.
    EXPECT_EQ(ByteCountText((32LL << 20) + 1), QStringLiteral("33.554.433 bytes"));
}

} // namespace
