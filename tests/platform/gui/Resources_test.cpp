/*
 * Checks the text forms that menus, accelerators, toolbars and window placements are read from,
 * along with the bitmap loader and the recent file list. The menu, toolbar and placement parsers
 * give no result for malformed text, whereas the accelerator parser skips lines it cannot read.
 * Placement and file list are also written out and read back, to show that nothing is lost on the
 * way.
 */
#include "platform/core/Profile.h"
#include "platform/core/RecentFileList.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Resources, MenuNestsByIndentation)
{
    // Indentation sets the nesting, four spaces a level; a dash is a separator, "#" starts a
    // comment, and a written "\t" becomes a real tab.
    const auto menu = Resources::ParseMenu(902, QStringLiteral("# chart\n"
                                                               "popup &Archivo\n"
                                                               "    57600 &Nuevo\\tCtrl+U\n"
                                                               "    -\n"
                                                               "    popup Tránsitos\n"
                                                               "        32706 Diario\n"
                                                               "    57665 &Salir\n"
                                                               "popup &Ventana\n"));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    const auto& file = menu->items[0];
    ASSERT_EQ(file.items.size(), 4u);
    EXPECT_EQ(file.items[0].id, 57600u);
    EXPECT_EQ(file.items[0].text, QStringLiteral("&Nuevo\tCtrl+U"));
    EXPECT_TRUE(file.items[1].separator);
    EXPECT_EQ(file.items[2].items.at(0).id, 32706u);
    EXPECT_EQ(file.items[3].id, 57665u);
    // A popup with nothing under it is still a popup, not a plain entry.
    EXPECT_TRUE(menu->items[1].popup);
    EXPECT_TRUE(menu->items[1].items.empty());

    // The first text indents an entry beneath one that is not a popup; the second has a word where
    // the id belongs.
    for (const QString& bad : {QStringLiteral("popup A\n    1 x\n      2 y\n"), QStringLiteral("popup A\n    x Text\n")}) {
        QString error;
        EXPECT_FALSE(Resources::ParseMenu(1, bad, &error)) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(Resources, AcceleratorsAndToolbarDescriptions)
{
    // The comment and the last line add nothing, and the two lines for 32896 collect under one id,
    // which leaves two ids.
    const auto keys = Resources::ParseAccelerators(QStringLiteral("57600 Ctrl+U\n# c\n32896 F2\n32896 Shift+F2\nnonsense\n"));
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys.at(57600), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_U)});
    EXPECT_EQ(keys.at(32896).size(), 2);

    const auto bar = Resources::ParseToolBar(146, QStringLiteral("bitmap 146\nhot 146\nsize 16 15\nmask 808000\nbuttons 32700 32701\n"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->imageHeight, 15);
    // Only the low 24 bits are compared, leaving the top byte of the colour out of the check.
    EXPECT_EQ(bar->maskColour & 0xFFFFFF, 0x808000u);
    EXPECT_EQ(bar->buttons, (std::vector<UINT>{32700, 32701}));
    EXPECT_FALSE(Resources::ParseToolBar(146, QStringLiteral("colour red\n")));
}

// The splash picture is decoded on another thread while the program starts; the splash then
// takes that same picture, and a picture that is not there stays missing.
TEST(Resources, BitmapsAreDecodedOnceForEveryThread)
{
    QImage early;
    // Joined at once, so the picture is complete and can be read here without a race.
    std::thread([&] { early = Resources::LoadBitmap(299); }).join();
    const QImage later = Resources::LoadBitmap(299);
    ASSERT_FALSE(later.isNull());
    // Equal cache keys mean that both images share the same pixel data, so the second call did not
    // decode again.
    EXPECT_EQ(early.cacheKey(), later.cacheKey());
    EXPECT_EQ(later.size(), QSize(402, 270));
    EXPECT_TRUE(Resources::LoadBitmap(99999).isNull());
    EXPECT_TRUE(Resources::LoadBitmap(99999).isNull());
}

TEST(WindowPlacement, TextOfTenNumbers)
{
    WindowPlacement placement;
    placement.flags = 2;
    placement.showCmd = 3;
    placement.SetNormalRect(QRect(10, 20, 800, 600));
    const QString text = placement.ToText();
    // The four -1 values are those of a fresh placement. The rectangle is written as left, top,
    // right and bottom with exclusive ends: 10 + 800 = 810 and 20 + 600 = 620.
    EXPECT_EQ(text, QStringLiteral("2,3,-1,-1,-1,-1,10,20,810,620"));
    const auto back = WindowPlacement::FromText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NormalRect(), QRect(10, 20, 800, 600));
    EXPECT_EQ(back->flags, 2u);

    // Refused in turn: empty text, too few numbers, a last field that is no number, and negative
    // flags.
    for (const char* bad : {"", "1,2,3", "0,1,-1,-1,-1,-1,10,20,30,x", "-1,1,-1,-1,-1,-1,10,20,30,40"})
        EXPECT_FALSE(WindowPlacement::FromText(QString::fromLatin1(bad))) << bad;
}

TEST(RecentFileList, FourNewestFirstKeptInTheProfile)
{
    CRecentFileList list(4);
    // The fifth path pushes out "/a.kvd", leaving e, d, c, b; adding "/c.kvd" again moves it to
    // the front instead of listing it twice.
    for (const char* path : {"/a.kvd", "/b.kvd", "/c.kvd", "/d.kvd", "/e.kvd", "/c.kvd"})
        list.Add(QString::fromLatin1(path));
    EXPECT_EQ(list.Entries(), (QStringList{"/c.kvd", "/e.kvd", "/d.kvd", "/b.kvd"}));
    list.Add(QStringLiteral("/C.kvd"));
    EXPECT_EQ(list[0], QStringLiteral("/C.kvd")) << "file names are case-sensitive";

    CRegistryProfile profile(QStringLiteral("Orvanta"), QStringLiteral("Orvanta50esp"));
    list.WriteList(profile);
    // Stored names count from 1, so "File2" holds the second entry, which is "/c.kvd" after
    // "/C.kvd" went in front.
    EXPECT_EQ(profile.GetString(QStringLiteral("Recent File List"), QStringLiteral("File2"), QString()), QStringLiteral("/c.kvd"));
    CRecentFileList reread(4);
    reread.ReadList(profile);
    EXPECT_EQ(reread.Entries(), list.Entries());
}
