// The didactic pages and the menus of the text windows.
#include "platform/core/StringTable.h"
#include "platform/gui/Resources.h"
#include "texts/VorantheDoc.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {
const QString kHtml = QStringLiteral(ORVANTA_SOURCE_DIR "/data/html/");

// The file names of a folder, as the file system spells them.
bool ExistsExactly(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().entryList(QDir::Files).contains(info.fileName());
}
}  // namespace

// Every link and picture of the didactic pages names a file that is there, letter case included,
// and every page can be reached from the start page.
TEST(DidacticPages, LinksAndPicturesNameExistingFiles)
{
    const QUrl start = CVorantheExView::StartPage(kHtml.chopped(QStringLiteral("html/").size()));
    ASSERT_TRUE(start.isLocalFile());
    ASSERT_TRUE(ExistsExactly(start.toLocalFile())) << qPrintable(start.toLocalFile());
    const QRegularExpression reference(QStringLiteral("(HREF|SRC)=\"([^\"]*)\""),
                                       QRegularExpression::CaseInsensitiveOption);
    QSet<QString> reached{start.toLocalFile()};
    QStringList queue{start.toLocalFile()};
    int links = 0, pictures = 0;
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(page);
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("charset=utf-8"))) << qPrintable(page);
        for (const auto& match : reference.globalMatch(html)) {
            const QString target = QDir::cleanPath(QFileInfo(page).dir().filePath(match.captured(2)));
            EXPECT_TRUE(ExistsExactly(target)) << qPrintable(page) << " -> " << qPrintable(match.captured(2));
            if (match.captured(1).compare(QStringLiteral("SRC"), Qt::CaseInsensitive) == 0) {
                ++pictures;
            } else {
                ++links;
                if (!reached.contains(target) && ExistsExactly(target)) {
                    reached.insert(target);
                    queue << target;
                }
            }
        }
    }
    const QStringList pages = QDir(QFileInfo(start.toLocalFile()).dir()).entryList({QStringLiteral("*.htm")});
    EXPECT_EQ(reached.size(), pages.size());
    EXPECT_GE(pages.size(), 6);
    EXPECT_GT(links, 30);
    EXPECT_GT(pictures, 40);
}

TEST(DidacticPages, StartPageDropsOneTrailingSeparator)
{
    const QUrl expected = QUrl::fromLocalFile(QStringLiteral("/opt/orvanta/html/esp/index.htm"));
    EXPECT_EQ(CVorantheExView::StartPage(QStringLiteral("/opt/orvanta/")), expected);
    EXPECT_EQ(CVorantheExView::StartPage(QStringLiteral("/opt/orvanta")), expected);
    EXPECT_EQ(expected.toString(), QStringLiteral("file:///opt/orvanta/html/esp/index.htm"));
}

// The menus and popups of the editor and the viewer load, and each command has its entry in
// the string table (status prompt and tool tip).
TEST(TextWindowMenus, EveryEntryHasItsString)
{
    const std::pair<UINT, int> menus[] = {{28004, 20}, {530, 14}, {236, 3},  {28005, 11},
                                          {181, 8},    {28009, 7}, {28007, 8}};
    for (const auto& [id, commands] : menus) {
        SCOPED_TRACE(id);
        const std::optional<MenuResource> menu = Resources::LoadMenu(id);
        ASSERT_TRUE(menu.has_value());
        int count = 0;
        std::function<void(const std::vector<MenuItemResource>&)> walk = [&](const auto& items) {
            for (const MenuItemResource& item : items) {
                if (item.popup) {
                    walk(item.items);
                } else if (!item.separator) {
                    ++count;
                    EXPECT_FALSE(LoadString(int(item.id)).isEmpty()) << item.id << " " << qPrintable(item.text);
                }
            }
        };
        walk(menu->items);
        EXPECT_EQ(count, commands);
    }
}
