// The owner-drawn menu: its records, sizes, typed letters and what it paints.
#include "controls/LumoMenu.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WinApp.h"

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// A new fixture is built for each test, and its CWinApp exists before SetUp hands the command
// table to LumoMenu. Fill takes its actions from that same table.
class LumoMenuTest : public ::testing::Test
{
protected:
    void SetUp() override { LumoMenu::Install(app.Commands()); }

    // A menu of plain actions with the given texts ("-" a separator).
    void Fill(LumoMenu& menu, const QStringList& texts)
    {
        // Ids advance for actions and not for separators, so positions in the menu and ids drift
        // apart after a separator. Each call starts again at 40000, so a second call in one test
        // would ask for the same ids.
        UINT id = 40000;
        for (const QString& text : texts) {
            if (text == QLatin1String("-"))
                menu.addSeparator();
            else {
                QAction* action = app.Commands().Action(id++);
                action->setText(text);
                menu.addAction(action);
            }
        }
    }

    QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    CWinApp app;
};

TEST_F(LumoMenuTest, ItemsAreAtLeastAMenuBarHighAndSeparatorsHalfOfIt)
{
    LumoMenu menu;
    // The flag alone makes the record a separator. It asks for no width, and its height is the
    // item height of 19 halved and rounded down to 9.
    LumoMenuData separator;
    separator.flags = MF_SEPARATOR;
    EXPECT_EQ(menu.MeasureItem(separator), CSize(0, 9));

    LumoMenuData item;
    item.text = QStringLiteral("&Abrir...\tCtrl+A");
    const CSize size = menu.MeasureItem(item);
    EXPECT_EQ(size.cy, 19);
    EXPECT_GT(size.cx, 2 * LumoMenu::kIconWidth + 1);

    // The menu lays its items out with these heights.
    Fill(menu, {QStringLiteral("&Uno"), QStringLiteral("-"), QStringLiteral("&Dos")});
    // Forces the layout, so that actionGeometry() has current rectangles to report.
    menu.adjustSize();
    const QList<QAction*> actions = menu.actions();
    EXPECT_EQ(menu.actionGeometry(actions[0]).height(), 19);
    EXPECT_EQ(menu.actionGeometry(actions[1]).height(), 9);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 means the items touch
    // without a gap.
    EXPECT_EQ(menu.actionGeometry(actions[2]).top(), menu.actionGeometry(actions[1]).bottom() + 1);
}

TEST_F(LumoMenuTest, LoadedMenuPadsLabelsAndTakesToolbarImages)
{
    // The program reads its accelerator table before it builds a menu: an item shows the
    // shortcut its command has.
    app.Commands().ApplyAccelerators(Resources::LoadAccelerators());
    LumoMenu menu;
    ASSERT_TRUE(menu.LoadMenu(902));
    EXPECT_FALSE(menu.LoadMenu(902));  // only an empty menu loads
    const UINT toolBars[] = {901, 166};
    EXPECT_TRUE(menu.LoadToolbars(toolBars, 2));
    EXPECT_FALSE(menu.LoadToolbar(9999));

    LumoMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(menu.IsMenu(file));
    EXPECT_FALSE(menu.IsMenu(&menu));

    // The one-pixel image only provides a device context for measuring text; nothing is drawn on
    // it. The widths compare correctly only in the font the labels were padded for.
    QImage scratch(1, 1, QImage::Format_RGB32);
    CImageDC dc(scratch);
    CFont font;
    font.CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Ms Sans Serif"));
    dc.SelectObject(&font);
    int widest = 0;
    std::vector<QString> padded;
    // First pass: labels without a shortcut give their width plus one space at once. Those with a
    // tab are already padded, so they are set aside and measured bare in the next loop. Record()
    // returns null past the last item, which ends the loop.
    for (int i = 0; const LumoMenuData* item = file->Record(i); ++i) {
        const QString label = item->text.section(QLatin1Char('\t'), 0, 0);
        if (item->text.contains(QLatin1Char('\t')))
            padded.push_back(label);
        else
            widest = std::max(widest, dc.GetTextExtent(label + QLatin1Char(' ')).cx);
        // Two toolbars were loaded; this command must have its picture from 901, not from 166.
        if (item->command == 57601) {
            EXPECT_EQ(item->imageSource, 901);
            EXPECT_EQ(item->imageIndex, 1);
        }
    }
    // Keeps the two loops below from passing on an empty or nearly empty list.
    ASSERT_GE(padded.size(), 3u);
    for (const QString& label : padded) {
        // Trimming takes the padding off again, so the label counts with its natural width plus
        // one space, as the others did.
        widest = std::max(widest, dc.GetTextExtent(label.trimmed() + QLatin1Char(' ')).cx);
    }
    for (const QString& label : padded) {
        SCOPED_TRACE(label.toStdString());
        EXPECT_TRUE(label.endsWith(QLatin1Char(' ')));
        // The padding is the smallest that reaches the widest label. With a widest of 60, a label
        // of 52 and a space of 3, three spaces give 61, which is enough, while two give 58, which
        // is not.
        EXPECT_GE(dc.GetTextExtent(label).cx, widest);
        EXPECT_LT(dc.GetTextExtent(label.chopped(1)).cx, widest);
    }

    // Destroying the menu empties it, which is what lets the same resource load a second time.
    menu.DestroyMenu();
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
    EXPECT_TRUE(menu.LoadMenu(902));
}

TEST_F(LumoMenuTest, TypedLetterFindsTheFirstTextWithAmpersandAndLetter)
{
    LumoMenu menu;
    // The separator takes position 2, so the texts sit at 0, 1, 3 and 4. The letter A could match
    // both 1 and 3, and the lower position wins.
    Fill(menu, {QStringLiteral("&Nuevo"), QStringLiteral("Sol && &amigo"), QStringLiteral("-"),
                QStringLiteral("&Abrir"), QStringLiteral("Casa &&b")});
    struct Case
    {
        QChar typed;
        UINT flags;
        LRESULT expected;
    };
    // A hit has the item's position in the low word and MNC_EXECUTE in the high word, so a hit at
    // position 0 still differs from the plain 0 of a miss. Letters match in either case: n finds
    // "&Nuevo" and A finds "&amigo". Without MF_POPUP in the flags even a matching letter gives 0.
    const Case cases[] = {
        {QLatin1Char('n'), MF_POPUP, 0 | (MNC_EXECUTE << 16)},
        {QLatin1Char('A'), MF_POPUP, 1 | (MNC_EXECUTE << 16)},
        {QLatin1Char('b'), MF_POPUP, 4 | (MNC_EXECUTE << 16)},  // "&&b" holds "&b"
        {QLatin1Char('x'), MF_POPUP, 0},
        {QLatin1Char('n'), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.typed).toStdString());
        EXPECT_EQ(LumoMenu::FindKeyboardShortcut(c.typed, c.flags, &menu), c.expected);
    }
    QMenu plain;
    plain.addAction(QStringLiteral("&Nuevo"));
    // The text would match, but a QMenu that is not a LumoMenu gives no hit.
    EXPECT_EQ(LumoMenu::FindKeyboardShortcut(QLatin1Char('n'), MF_POPUP, &plain), 0);

    // An item added later is found too.
    QAction* later = app.Commands().Action(40100);
    // The id 40100 stays clear of the 40000 to 40003 that Fill used. The new item follows the five
    // existing ones, hence position 5.
    later->setText(QStringLiteral("&Zodiaco"));
    menu.addAction(later);
    EXPECT_EQ(LumoMenu::FindKeyboardShortcut(QLatin1Char('z'), MF_POPUP, &menu), 5 | (MNC_EXECUTE << 16));
}

TEST_F(LumoMenuTest, CheckedItemsShowBoxDotOrSunkenImage)
{
    LumoMenu menu;
    ASSERT_TRUE(menu.LoadMenu(902));
    ASSERT_TRUE(menu.LoadToolbar(901));
    const LumoMenuData* withImage = menu.GetSubMenu(0)->Record(1);  // "&Abrir..." with image 1
    ASSERT_NE(withImage, nullptr);
    ASSERT_EQ(withImage->imageSource, 901);

    LumoMenuData plain;
    plain.text = QStringLiteral("&Estándar");
    LumoMenuData radio = plain;
    radio.radio = true;

    // Four item rows of 19 pixels, one for each drawing below. Magenta is none of the colours
    // expected later, so a pixel left unpainted fails its check.
    QImage image(200, 19 * 4, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        // The context lives only inside this block, so painting on the image has ended before its
        // pixels are read.
        CImageDC dc(image);
        menu.DrawItem(dc, CRect(0, 0, 200, 19), ODS_CHECKED, plain);
        menu.DrawItem(dc, CRect(0, 19, 200, 38), ODS_CHECKED, radio);
        menu.DrawItem(dc, CRect(0, 38, 200, 57), ODS_CHECKED, *withImage);
        menu.DrawItem(dc, CRect(0, 57, 200, 76), ODS_GRAYED, *withImage);
    }
    const QColor black(Qt::black);
    const QColor light = QColorFromRef(GetSysColor(COLOR_3DLIGHT));
    const QColor shadow = QColorFromRef(GetSysColor(COLOR_BTNSHADOW));
    // Check mark: box (1, 2); the glyph's first column starts at (5, 6 + 2), its lowest at x 7.
    EXPECT_EQ(Pixel(image, 5, 8), black);
    EXPECT_EQ(Pixel(image, 7, 10), black);
    EXPECT_EQ(Pixel(image, 11, 6), black);
    EXPECT_EQ(Pixel(image, 3, 2), shadow);  // the box's sunken edge
    // Radio dot centred in the 6 x 6 square at (6, 19 + 6).
    EXPECT_EQ(Pixel(image, 8, 19 + 8), black);
    EXPECT_NE(Pixel(image, 5, 19 + 8), black);
    // With image: no box, a sunken frame around the 3-D light cell.
    EXPECT_EQ(Pixel(image, 0, 38), shadow);
    // The third row covers y 38 to 56, so this is the lower right corner of the frame. Shadow at
    // the upper left and white here make the cell look pressed in.
    EXPECT_EQ(Pixel(image, 19, 38 + 18), QColor(Qt::white));
    EXPECT_EQ(Pixel(image, 1, 38 + 1), light);
    // Disabled: the picture embossed, in shadow and highlight only.
    bool sawShadow = false;
    // Stays inside the picture's cell, clear of its border. The menu colour is allowed as the
    // background, so a blank cell would pass this loop; sawShadow is what proves that a picture
    // was drawn.
    for (int y = 57 + 2; y < 57 + 17; ++y) {
        for (int x = 2; x < 18; ++x) {
            const QColor c = Pixel(image, x, y);
            EXPECT_TRUE(c == shadow || c == QColor(Qt::white) || c == QColorFromRef(GetSysColor(COLOR_MENU)))
                << x << "," << y;
            sawShadow = sawShadow || c == shadow;
        }
    }
    EXPECT_TRUE(sawShadow);
}

TEST_F(LumoMenuTest, SelectedGreyedItemShowsItsLabelInTheMenuColourOnTheHighlight)
{
    LumoMenu menu;
    LumoMenuData item;
    item.text = QStringLiteral("Imprimir");
    QImage image(200, 19, QImage::Format_RGB32);
    CImageDC dc(image);
    menu.DrawItem(dc, CRect(0, 0, 200, 19), ODS_SELECTED | ODS_GRAYED, item);
    const QColor highlight = QColorFromRef(GetSysColor(COLOR_HIGHLIGHT));
    const QColor menuColour = QColorFromRef(GetSysColor(COLOR_MENU));
    // The row has 200 x 19 = 3800 pixels. More than 3000 must be exactly the highlight colour,
    // which shows that the bar fills the item and leaves the rest for the label.
    int highlightPixels = 0;
    // Counts greyish pixels by equal red and green. The lower limit on red keeps out a dark blue
    // such as (0, 0, 128), where red and green are equal too.
    int textPixels = 0;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 200; ++x) {
            const QColor c = image.pixelColor(x, y);
            highlightPixels += c == highlight;
            // The label's ink: the menu grey, softened at the glyphs' edges.
            textPixels += c.red() == c.green() && c.red() > menuColour.red() / 2;
        }
    }
    EXPECT_GT(highlightPixels, 3000);
    EXPECT_GT(textPixels, 10);
}

TEST_F(LumoMenuTest, PlatformMenusAreOwnerDrawn)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(1822));
    // The cast gives null for an ordinary QMenu, so this proves the type behind the platform
    // wrapper, for the menu itself and below for its submenu.
    EXPECT_NE(dynamic_cast<LumoMenu*>(menu.GetQMenu()), nullptr);
    ASSERT_NE(menu.GetSubMenu(0), nullptr);
    EXPECT_NE(dynamic_cast<LumoMenu*>(menu.GetSubMenu(0)->GetQMenu()), nullptr);
    // The toolbar is loaded on the outer menu, yet the record checked below belongs to the
    // submenu: the pictures must reach nested items.
    EXPECT_TRUE(menu.LoadToolbar(144));
    const LumoMenuData* aspects = dynamic_cast<LumoMenu*>(menu.GetSubMenu(0)->GetQMenu())->Record(0);
    ASSERT_NE(aspects, nullptr);
    EXPECT_EQ(aspects->command, 9000u);
    EXPECT_EQ(aspects->imageSource, 144);
}

// A greyed item under the mouse becomes the active one and shows its status prompt, which may
// say why it is greyed.
TEST_F(LumoMenuTest, AGreyedItemShowsItsPrompt)
{
    QMainWindow window;
    // QMainWindow creates its status bar on the first call, so there is one to receive the prompt.
    window.statusBar();
    auto* menu = new LumoMenu(&window);
    menu->setTitle(QStringLiteral("Exportar"));
    Fill(*menu, {QStringLiteral("Texto"), QStringLiteral("Gráfico")});
    window.menuBar()->addMenu(menu);
    QAction* greyed = menu->actions().at(0);
    greyed->setStatusTip(QStringLiteral("No hay texto que exportar."));
    greyed->setEnabled(false);
    window.show();
    // Opened from the menu bar, as the program's menus are: prompts reach the window's status bar.
    window.menuBar()->setActiveAction(menu->menuAction());
    menu->setActiveAction(greyed);
    EXPECT_EQ(menu->activeAction(), greyed);
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("No hay texto que exportar."));
    // Closes the menu before the window that owns it is destroyed.
    menu->hide();
}

}  // namespace

// The label of an item that opens a submenu ends before the submenu's arrow, also on the
// menu's widest item.
TEST_F(LumoMenuTest, SubmenuLabelEndsBeforeItsArrow)
{
    LumoMenu menu;
    ASSERT_TRUE(menu.LoadMenu(902));
    LumoMenu* view = menu.GetSubMenu(1);
    ASSERT_NE(view, nullptr);
    // Lays the menu out at its natural width, where the widest item has no spare room to hide an
    // overlap.
    view->adjustSize();
    QImage scratch(1, 1, QImage::Format_RGB32);
    CImageDC dc(scratch);
    CFont font;
    font.CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Ms Sans Serif"));
    dc.SelectObject(&font);
    int submenus = 0;
    const QList<QAction*> actions = view->actions();
    for (int i = 0; i < actions.size(); ++i) {
        // Records and actions share their positions, so one index serves for both the text and the
        // rectangle.
        const LumoMenuData* item = view->Record(i);
        if (!item || !item->submenu)
            continue;
        ++submenus;
        SCOPED_TRACE(item->text.toStdString());
        const QRect box = view->actionGeometry(actions[i]);
        // The label starts 9 pixels after the icon column, and adding its width gives the first
        // column past the text. The limit is the item's exclusive right edge less the arrow's
        // room, with 2 pixels of tolerance.
        const int labelRight = box.left() + LumoMenu::kIconWidth + 9 + dc.GetTextExtent(item->text).cx;
        EXPECT_LT(labelRight, box.right() + 1 - LumoMenu::kSubmenuArrowRoom + 2);
    }
    // Without this count the test would pass on a menu that has no submenus at all.
    EXPECT_GE(submenus, 6);
}

// The context menus of the data pages and of the designer show a picture beside every entry.
TEST_F(LumoMenuTest, ContextMenusOfThePagesShowAPictureForEveryEntry)
{
    // Each pair is a menu resource and the toolbar resource that must supply its pictures.
    const std::pair<UINT, UINT> menus[] = {{448, 153}, {532, 153}, {1824, 153}, {28008, 153},
                                           {536, 153}, {138, 153}, {533, 155}};
    for (const auto& [menuId, toolBar] : menus) {
        SCOPED_TRACE(menuId);
        LumoMenu menu;
        ASSERT_TRUE(menu.LoadMenu(menuId));
        ASSERT_TRUE(menu.LoadToolbar(toolBar));
        LumoMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        for (int i = 0; const LumoMenuData* item = popup->Record(i); ++i) {
            if (item->flags & MF_SEPARATOR)
                continue;
            SCOPED_TRACE(item->text.toStdString());
            ASSERT_EQ(item->imageSource, int(toolBar));
            // Something drawn in the picture's cell.
            int inked = 0;
            // The strip holds the pictures side by side, so picture n starts at x = n *
            // kIconWidth; index 2 begins two icon widths in. Any pixel that is not fully
            // transparent counts as ink, and more than 10 are required so that a stray dot does
            // not pass for a picture.
            for (int y = 0; y < LumoMenu::kIconHeight; ++y)
                for (int x = 0; x < LumoMenu::kIconWidth; ++x)
                    inked += qAlpha(item->strip.pixel(item->imageIndex * LumoMenu::kIconWidth + x, y)) > 0 ? 1 : 0;
            EXPECT_GT(inked, 10);
        }
    }
}
