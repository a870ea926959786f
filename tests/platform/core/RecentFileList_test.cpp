#include "platform/core/RecentFileList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// A chart named on the command line relative to the folder the program started in is kept by
// its absolute path, so that it opens from anywhere later.
TEST(RecentFileList, RelativePathsAreKeptAbsolute)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    CRecentFileList list;
    list.Add(QStringLiteral("cartas/Lopez, Ana.kvd"));
    list.Add(QStringLiteral("/otra/carta.kvd"));
    list.Add(QStringLiteral("./cartas/../cartas/Lopez, Ana.kvd"));
    QDir::setCurrent(before);
    EXPECT_EQ(list.Entries(),
              (QStringList{QDir(dir.path()).filePath(QStringLiteral("cartas/Lopez, Ana.kvd")), QStringLiteral("/otra/carta.kvd")}));
}

} // namespace
