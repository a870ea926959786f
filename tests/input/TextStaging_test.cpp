// Staging of the shipped text databases into a program folder (tools/stage-missing.cmake) and the
// program's one-time word about newer texts that were kept out.
#include "input/Dao.h"
#include "input/NewerTexts.h"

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

} // namespace
