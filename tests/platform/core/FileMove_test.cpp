/*
 * Checks that moving a file either delivers all its bytes and removes the source, or fails with a
 * reason and leaves the source alone. One test moves between two real file systems; the other
 * forces the copy to fail in a child process.
 */
#include "platform/core/FileMove.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The pattern repeats after 251 bytes, which fits no power-of-two block size, so a lost or swapped
// block shows up.
QByteArray Chart()
{
    QByteArray bytes;
    for (int i = 0; i < 64510; ++i)
        bytes += char(i * 7 % 251);
    return bytes;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(falta)");
}

// Also false when either path cannot be examined, in which case the test is skipped.
bool OtherFileSystem(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev != sb.st_dev;
}

// Into another file system (shared memory), whole; a name taken keeps both files.
TEST(FileMove, AcrossFileSystemsTheWholeFileArrivesAndTheSourceGoes)
{
    QTemporaryDir here;
    QTemporaryDir there(QStringLiteral("/dev/shm/orvanta-move-XXXXXX"));
    if (!there.isValid() || !OtherFileSystem(here.path(), there.path()))
        GTEST_SKIP() << "no second file system";
    const QString from = here.filePath("Lopez, Ana.kvd");
    const QString to = there.filePath("Lopez, Ana.kvd");
    Write(from, Chart());
    QString error;
    ASSERT_TRUE(MoveFileSafely(from, to, &error)) << error.toStdString();
    EXPECT_EQ(Read(to), Chart());
    EXPECT_FALSE(QFile::exists(from));
    // Hidden files are listed too, so a temporary copy left behind would be seen.
    EXPECT_EQ(QDir(there.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Lopez, Ana.kvd"});

    Write(from, "otra");
    EXPECT_FALSE(MoveFileSafely(from, to, &error));
    EXPECT_TRUE(error.contains("ya hay un archivo")) << error.toStdString();
    EXPECT_EQ(Read(from), "otra");
    EXPECT_EQ(Read(to), Chart());
}

// A copy the system cuts short (a full disk, here a file-size limit): no partial file at the
// target or beside it, the source intact, and the reason given.
TEST(FileMove, ACopyCutShortLeavesNothingAtTheTarget)
{
    QTemporaryDir dir;
    const QString from = dir.filePath("origen/Lopez, Ana.kvd");
    const QString to = dir.filePath("destino/Lopez, Ana.kvd");
    QDir().mkpath(dir.filePath("origen"));
    QDir().mkpath(dir.filePath("destino"));
    Write(from, Chart());
    // Signal handling and size limits belong to the whole process, and a lowered hard limit cannot
    // normally be raised again. The child takes both with it when it ends.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // About half of the 64510 bytes fit, so the copy breaks off in the middle.
        rlimit limit{32768, 32768};
        setrlimit(RLIMIT_FSIZE, &limit);
        QString error;
        const bool moved = MoveFileByCopy(from, to, &error);
        // _exit skips destructors; otherwise the child would delete the temporary folder that the
        // parent still has to inspect. Status 0 means refused with the right message, 1 moved
        // after all, 2 wrong message.
        _exit(moved ? 1 : error.contains("No se pudo mover") && error.contains(to) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(from), Chart());
    EXPECT_TRUE(QDir(dir.filePath("destino")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
