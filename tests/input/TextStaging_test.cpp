// Staging of the shipped text databases into a program folder (tools/stage-missing.cmake) and the
// program's one-time word about newer texts that were kept out.
#include "input/Dao.h"
#include "input/NewerTexts.h"
#include "input/UserTextCopy.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    file.write(bytes);
}

QByteArray Hash(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n';
}

// Runs the build's staging step from source to target.
bool Stage(const QString& source, const QString& target)
{
    QProcess cmake;
    cmake.start(QStringLiteral(ORVANTA_CMAKE_COMMAND),
                {"-DSOURCE=" + source, "-DTARGET=" + target, "-P",
                 QStringLiteral(ORVANTA_SOURCE_DIR "/tools/stage-missing.cmake")});
    return cmake.waitForFinished(60000) && cmake.exitStatus() == QProcess::NormalExit && cmake.exitCode() == 0;
}

TEST(TextStaging, NewTextsReplaceUneditedCopiesAndNeverEditedOnes)
{
    QTemporaryDir shipped, program;
    const QString source = shipped.filePath("t.adb"), staged = program.filePath("Textos/t.adb");
    const QString target = program.filePath("Textos");

    Write(source, "uno");
    ASSERT_TRUE(Stage(shipped.path(), target));
    EXPECT_EQ(Read(staged), "uno");
    EXPECT_EQ(Read(staged + ".shipped"), Hash("uno"));

    // New shipped texts reach a copy the user has not touched.
    Write(source, "dos");
    ASSERT_TRUE(Stage(shipped.path(), target));
    EXPECT_EQ(Read(staged), "dos");
    EXPECT_EQ(Read(staged + ".shipped"), Hash("dos"));
    EXPECT_TRUE(TakeNewerTextNotices(target).isEmpty());

    // A copy the user edited is kept; nothing to tell while no newer texts are shipped.
    Write(staged, "dos editado");
    ASSERT_TRUE(Stage(shipped.path(), target));
    EXPECT_EQ(Read(staged), "dos editado");
    EXPECT_FALSE(QFile::exists(staged + ".newer"));

    // Newer texts for an edited copy: kept, and the program says so once.
    Write(source, "tres");
    ASSERT_TRUE(Stage(shipped.path(), target));
    EXPECT_EQ(Read(staged), "dos editado");
    EXPECT_EQ(TakeNewerTextNotices(target), QStringList{"t.adb"});
    EXPECT_TRUE(TakeNewerTextNotices(target).isEmpty());
    ASSERT_TRUE(Stage(shipped.path(), target));
    EXPECT_TRUE(TakeNewerTextNotices(target).isEmpty()) << "told once per shipped version";
    Write(source, "cuatro");
    ASSERT_TRUE(Stage(shipped.path(), target));
    EXPECT_EQ(TakeNewerTextNotices(target), QStringList{"t.adb"});
    EXPECT_EQ(Read(staged), "dos editado");

    // Deleting the edited copy brings the shipped one back.
    QFile::remove(staged);
    ASSERT_TRUE(Stage(shipped.path(), target));
    EXPECT_EQ(Read(staged), "cuatro");
}

// A fresh program folder gets both editions, and the document's path finds the natal texts there.
TEST(TextStaging, AFreshProgramFolderReadsTheSunInPisces)
{
    QTemporaryDir program;
    const QString folder = program.filePath("Textos") + u'/';
    ASSERT_TRUE(Stage(QStringLiteral(ORVANTA_TEXTDB_DIR), program.filePath("Textos")));
    for (int sex : {1, 0}) {
        const QString path = TextDatabasePath(folder, QString(), sex);
        EXPECT_EQ(Read(path), Read(QStringLiteral(ORVANTA_TEXTDB_DIR "/") + QFileInfo(path).fileName()));
        CDao dao(nullptr, path);
        dao.SetChartKind(0);
        dao.SetTextId(2, 1, 25, 0); // the Sun (1) in Pisces (25)
        dao.Open();
        ASSERT_FALSE(dao.IsEOF()) << qPrintable(path);
        EXPECT_TRUE(dao.GetTitel().contains(QStringLiteral("Piscis"))) << qPrintable(dao.GetTitel());
        EXPECT_GT(dao.GetText().size(), 200);
    }
}

// The first save of a shipped text makes the user's own copy, writable even when the shipped file
// is not; later saves find it. A newer shipped file is told once and leaves the copy as it is.
TEST(UserTextCopy, MadeOnceAndNewerShippedTextsToldOnce)
{
    TempHome home;
    QTemporaryDir program;
    qputenv("ORVANTA_PROGRAM_DIR", program.path().toUtf8());
    ASSERT_TRUE(QDir().mkpath(ProgramTextFolder()));
    const QString shipped = ProgramTextFolder() + "t.adb", copy = UserTextFolder() + "t.adb";
    Write(shipped, "uno");
    ASSERT_TRUE(QFile::setPermissions(shipped, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    QString target, error;
    bool made = false;
    ASSERT_TRUE(WritableTextDatabase(shipped, &target, &made, &error)) << qPrintable(error);
    EXPECT_TRUE(made);
    EXPECT_EQ(target, copy);
    EXPECT_EQ(Read(copy), "uno");
    EXPECT_TRUE(QFileInfo(copy).permissions() & QFile::WriteOwner);
    EXPECT_EQ(Read(copy + ".shipped"), Hash("uno"));
    ASSERT_TRUE(WritableTextDatabase(copy, &target, &made, &error));
    EXPECT_FALSE(made);
    EXPECT_EQ(target, copy) << "the user's own databases are written where they are";
    ASSERT_TRUE(WritableTextDatabase(shipped, &target, &made, &error));
    EXPECT_FALSE(made) << "a copy is made once";

    EXPECT_TRUE(TakeNewerEditionNotices(UserTextFolder(), ProgramTextFolder()).isEmpty());
    QFile::setPermissions(shipped, QFile::ReadOwner | QFile::WriteOwner);
    Write(shipped, "dos");
    EXPECT_EQ(TakeNewerEditionNotices(UserTextFolder(), ProgramTextFolder()), QStringList{"t.adb"});
    EXPECT_TRUE(TakeNewerEditionNotices(UserTextFolder(), ProgramTextFolder()).isEmpty());
    EXPECT_EQ(Read(copy), "uno");
    Write(shipped, "tres");
    EXPECT_EQ(TakeNewerEditionNotices(UserTextFolder(), ProgramTextFolder()), QStringList{"t.adb"});

    // A copy that took no text goes again, with its note.
    DiscardUserTextCopy(copy);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(copy + ".shipped"));
    qunsetenv("ORVANTA_PROGRAM_DIR");
}

} // namespace
