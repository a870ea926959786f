/*
 * Turns a QMenu into an owner-drawn menu with classic metrics, toolbar pictures and its own letter
 * shortcuts. The actions are mirrored into records of the same order, and measuring, painting and
 * the letter search read those records. A change marks the menu dirty, and SyncItems rebuilds the
 * records at the next use. For layout, initStyleOption notes the action and the shared style then
 * asks the menu for that action's size. Pictures are kept by command in the menu that holds the
 * command, so toolbars have to be loaded after the items.
 */
#include "controls/LumoMenu.h"

#include "platform/gui/CommandActions.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/WinApp.h"

#include <QActionEvent>
#include <QApplication>
#include <QHash>
#include <QActionGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

const int g_MenuOsLevel = 3;

namespace {

bool Version4()
{
    // With the level fixed at 3 this is true, which gives check boxes a sunken edge and item
    // pictures a 3-D frame.
    return g_MenuOsLevel == 1 || g_MenuOsLevel == 3;
}

// The menu font of the classic non-client metrics.
void CreateMenuFont(CFont& font)
{
    font.CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Ms Sans Serif"));
}

QString LabelOf(const QString& text)
{
    // "Open\tCtrl+O" gives "Open"; a text without a tab comes back whole.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

// A scratch context for measuring, with the menu font selected.
class MeasureDC
{
public:
    // One pixel is enough, because only font metrics are asked for. The image is declared before
    // the context that paints on it, so it also outlives it.
    MeasureDC() : m_image(1, 1, QImage::Format_RGB32), m_dc(m_image)
    {
        CreateMenuFont(m_font);
        m_old = m_dc.SelectObject(&m_font);
    }
    // Members die in reverse order, the font before the context, so the font has to be deselected
    // here first.
    ~MeasureDC() { m_dc.SelectObject(m_old); }
    CDC& dc() { return m_dc; }

private:
    QImage m_image;
    CImageDC m_dc;
    CFont m_font;
    CFont* m_old = nullptr;
};

// Width of a text in the menu font. The font is fixed for the run, and every menu measures its
// items again whenever Qt lays it out: widths are kept.
int MenuTextWidth(const QString& text)
{
    // The key is the complete string, including ampersands and padding blanks. Entries stay until
    // the program ends.
    static QHash<QString, int> widths;
    const auto it = widths.constFind(text);
    if (it != widths.constEnd())
        return *it;
    MeasureDC measure;
    const int width = measure.dc().GetTextExtent(text).cx;
    widths.insert(text, width);
    return width;
}

}  // namespace

// Sizes the items from their records; the painting is the menu's own.
class LumoMenuStyle : public QProxyStyle
{
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        // Measuring may rebuild the records, hence the cast from const. For a widget that is not a
        // LumoMenu the result is null and the base style answers.
        auto* menu = const_cast<LumoMenu*>(dynamic_cast<const LumoMenu*>(widget));
        if (type == CT_MenuItem && menu && menu->m_styledAction) {
            // The style option carries no pointer to its action, so the size depends on
            // initStyleOption having run for this same item just before.
            const CSize measured = menu->MeasureAction(menu->m_styledAction);
            int width = measured.cx;
            // The menu adds the widest accelerator to every item's width itself.
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                // If the item measures 200 and its accelerator takes 40 in the option's font, 160
                // is returned, and the accelerator column added later is not counted twice.
                const QString text = menu->m_styledAction->text();
                const qsizetype tab = text.indexOf(QLatin1Char('\t'));
                if (tab >= 0)
                    width -= item->fontMetrics.horizontalAdvance(text.mid(tab + 1));
            }
            // An empty size would hide the item: a separator gets the menu's width like the rest.
            return QSize(std::max(width, 1), measured.cy);
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        // Leaves room for the raised edge that paintEvent draws around the menu; the margins add
        // one more pixel inside it.
        case PM_MenuPanelWidth: return GetSystemMetrics(SM_CXEDGE);
        case PM_MenuHMargin:
        case PM_MenuVMargin: return 1;
        case PM_MenuDesktopFrameWidth: return 0;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        // Typed letters are the menu's own business.
        if (hint == SH_Menu_KeyboardSearch)
            return 0;
        // A greyed item can stand under the mouse like any other, and its status prompt (which
        // may say why it is greyed) shows.
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

namespace {

LumoMenuStyle* SharedStyle()
{
    // The application object owns the style. The QPointer turns null when the style is deleted
    // with it, so a later call makes a new one instead of using a dead pointer.
    static QPointer<LumoMenuStyle> style;
    if (!style) {
        style = new LumoMenuStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

LumoMenu::LumoMenu(QWidget* parent) : QMenu(parent)
{
    // setStyle does not take ownership, which is why one style can serve many menus.
    setStyle(SharedStyle());
}

LumoMenu::~LumoMenu() = default;

void LumoMenu::Install(CCommandActions& commands)
{
    // The first hook makes the menus the command code builds LumoMenus, which the dynamic casts in
    // GetSubMenu, IsMenu and FindMenuHolding depend on. The second reports false for another kind
    // of menu.
    commands.SetMenuHooks({[](QWidget* parent) -> QMenu* { return new LumoMenu(parent); },
                           [](QMenu* menu, UINT toolBar) {
                               auto* lumo = dynamic_cast<LumoMenu*>(menu);
                               return lumo && lumo->LoadToolbar(toolBar);
                           }});
}

bool LumoMenu::LoadMenu(UINT id)
{
    CWinApp* app = AfxGetApp();
    // Only an empty menu can be loaded; a filled one needs DestroyMenu first.
    if (!actions().isEmpty() || !app)
        return false;
    const auto resource = Resources::LoadMenu(id);
    if (!resource)
        return false;
    app->Commands().BuildMenu(this, resource->items);
    m_dirty = true;
    return true;
}

LumoMenu* LumoMenu::GetSubMenu(int position) const
{
    // Positions count separators and hidden actions too, as the action list does. The result is
    // null if the position is out of range or has no LumoMenu below it.
    const QList<QAction*> list = actions();
    if (position < 0 || position >= list.size())
        return nullptr;
    return dynamic_cast<LumoMenu*>(list[position]->menu());
}

bool LumoMenu::IsMenu(const QMenu* menu) const
{
    for (QAction* action : actions()) {
        auto* sub = dynamic_cast<LumoMenu*>(action->menu());
        // Searches submenus at every depth; the menu it is called on does not count as its own
        // submenu.
        if (sub && (sub == menu || sub->IsMenu(menu)))
            return true;
    }
    return false;
}

void LumoMenu::DestroyMenu()
{
    // Submenus go before clear(), while their actions still lead to them. The loop runs over a
    // copy of the list, so it is not disturbed when a deleted submenu takes its action out. A
    // submenu with another parent is left to that parent.
    for (QAction* action : actions()) {
        if (QMenu* sub = action->menu(); sub && sub->parent() == this)
            delete sub;
    }
    clear();
    m_items.clear();
    m_images.clear();
    m_dirty = true;
}

LumoMenu* LumoMenu::FindMenuHolding(UINT command)
{
    // Depth first in menu order, so the first menu with the command wins. An entry that opens a
    // LumoMenu is searched, not matched itself.
    for (QAction* action : actions()) {
        if (auto* sub = dynamic_cast<LumoMenu*>(action->menu())) {
            if (LumoMenu* found = sub->FindMenuHolding(command))
                return found;
        } else if (!action->isSeparator() && ActionCommandId(action) == command) {
            return this;
        }
    }
    return nullptr;
}

bool LumoMenu::LoadToolbar(UINT toolBar)
{
    const auto bar = Resources::LoadToolBar(toolBar);
    if (!bar)
        return false;
    // Button face shows through; a missing bitmap leaves the items without pictures.
    QImage strip = Resources::LoadBitmap(bar->bitmap).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < strip.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            // Compares colour only, ignoring alpha. A pixel in the mask colour becomes 0, which is
            // fully transparent in ARGB32.
            if ((row[x] & 0xFFFFFF) == (bar->maskColour & 0xFFFFFF))
                row[x] = 0;
        }
    }
    for (std::size_t i = 0; i < bar->buttons.size(); ++i) {
        if (bar->buttons[i] != 0)
            SetItemImage(bar->buttons[i], toolBar, static_cast<int>(i), strip);
    }
    // Success means the toolbar resource was found. Buttons whose command is not in this menu tree
    // are passed over without an error.
    return true;
}

bool LumoMenu::LoadToolbars(const UINT* toolBars, int count)
{
    bool all = true;
    // The call stands left of the &&, so the remaining toolbars are still loaded after one has
    // failed.
    for (int i = 0; i < count; ++i)
        all = LoadToolbar(toolBars[i]) && all;
    return all;
}

bool LumoMenu::SetItemImage(UINT command, UINT toolBar, int index, const QImage& strip)
{
    LumoMenu* holder = FindMenuHolding(command);
    if (!holder)
        return false;
    // Stored with the holder, which may be a submenu, because SyncItems looks only in its own
    // menu's map. A later toolbar with the same command replaces the picture.
    holder->m_images[command] = Image{static_cast<int>(toolBar), index, strip};
    holder->m_dirty = true;
    holder->update();
    return true;
}

void LumoMenu::ApplyImage(LumoMenuData& item) const
{
    // Command 0 stands for separators and submenus, which take no picture.
    const auto it = item.command ? m_images.find(item.command) : m_images.end();
    if (it == m_images.end()) {
        // Records are reused, so an earlier picture must be cleared. DrawItem takes a source of -1
        // as "no picture".
        item.imageSource = item.imageIndex = -1;
        item.strip = QImage();
        return;
    }
    item.imageSource = it->second.source;
    item.imageIndex = it->second.index;
    item.strip = it->second.strip;
}

void LumoMenu::actionEvent(QActionEvent* event)
{
    // Marked before the base class runs, since its handling may lay the menu out again and ask for
    // sizes.
    m_dirty = true;
    QMenu::actionEvent(event);
}

void LumoMenu::SyncItems()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    for (auto& item : m_items)
        item->matched = false;
    std::vector<std::unique_ptr<LumoMenuData>> next;
    for (QAction* action : actions()) {
        const bool separator = action->isSeparator();
        QMenu* sub = action->menu();
        const UINT command = separator || sub ? 0 : ActionCommandId(action);
        std::unique_ptr<LumoMenuData> record;
        for (auto& candidate : m_items) {
            // An old record is reused when submenu, command and separator kind all agree. Records
            // already moved to the new list leave null pointers behind, hence the first test.
            if (candidate && !candidate->matched && candidate->submenu == sub && candidate->command == command &&
                ((candidate->flags & MF_SEPARATOR) != 0) == separator) {
                record = std::move(candidate);
                break;
            }
        }
        if (!record)
            record = std::make_unique<LumoMenuData>();
        record->matched = true;
        record->submenu = sub;
        record->command = command;
        record->flags = MF_BYPOSITION | MF_OWNERDRAW | (separator ? MF_SEPARATOR : 0) | (sub ? MF_POPUP : 0);
        // Taken fresh from the action at each rebuild, which also drops the blanks added by the
        // last padding.
        record->text = separator ? QString() : (sub ? sub->title() : action->text());
        // Members of an exclusive group show a dot instead of a tick when checked.
        record->radio = action->actionGroup() && action->actionGroup()->isExclusive();
        ApplyImage(*record);
        // One record per action, hidden ones included: painting and shortcuts rely on record i
        // belonging to action i.
        next.push_back(std::move(record));
    }
    // Records without a matching action are freed here, so a pointer from Record must not be kept
    // across a rebuild.
    m_items = std::move(next);
    // Comes last, since the widest label is known only when all texts are in place.
    PadAccelerators();
}

void LumoMenu::PadAccelerators()
{
    int widest = 0;
    // Labels without an accelerator count towards the widest as well, though only those with one
    // are padded.
    for (const auto& item : m_items)
        widest = std::max(widest, MenuTextWidth(LabelOf(item->text) + QLatin1Char(' ')));
    // At least 1, because the width is used as a divisor below.
    const int blank = std::max(1, MenuTextWidth(QStringLiteral(" ")));
    for (auto& item : m_items) {
        const qsizetype tab = item->text.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        QString label = item->text.left(tab);
        // Blanks added a few short of the width at once, then one at a time as measured.
        const int shortBy = widest - MenuTextWidth(label);
        // With blanks 4 wide, a label of 50 and a target of 84, 34 / 4 - 1 gives 7 blanks at once.
        // That makes 78, and the loop below adds two more to reach 86. The target is a minimum, so
        // columns can differ by part of a blank.
        if (const int ahead = shortBy / blank - 1; ahead > 0) {
            const QString padded = label + QString(ahead, QLatin1Char(' '));
            if (MenuTextWidth(padded) < widest)
                label = padded;
        }
        while (MenuTextWidth(label) < widest)
            label += QLatin1Char(' ');
        item->text = label + item->text.mid(tab);
    }
}

const LumoMenuData* LumoMenu::Record(int position)
{
    SyncItems();
    return position >= 0 && position < static_cast<int>(m_items.size()) ? m_items[position].get() : nullptr;
}

CSize LumoMenu::MeasureItem(const LumoMenuData& item) const
{
    // A separator asks for no width, and the style raises that to 1. Its height is half a menu
    // row, rounded down.
    if (item.flags & MF_SEPARATOR)
        return CSize(0, GetSystemMetrics(SM_CYMENU) >> 1);
    int width = MenuTextWidth(item.text);
    if (g_MenuOsLevel == 0 && !item.text.isEmpty()) {
        MeasureDC measure;
        CRect box(0, 0, 0, 0);
        measure.dc().DrawText(item.text, &box, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        width = box.Width() + 3;
        width += 3 * (width / static_cast<int>(item.text.size()));
    }
    if (item.flags & MF_POPUP)
        width += kSubmenuArrowRoom;
    // The left icon width holds the picture, the right one is the margin DrawItem keeps beside the
    // accelerator. The height leaves two pixels above and below the picture for its frame.
    return CSize(width + 2 * kIconWidth + 1, std::max(GetSystemMetrics(SM_CYMENU), kIconHeight + 4));
}

CSize LumoMenu::MeasureAction(const QAction* action)
{
    // An action that is not in this menu has position -1, for which Record returns null and the
    // size is zero.
    SyncItems();
    const int position = static_cast<int>(actions().indexOf(const_cast<QAction*>(action)));
    const LumoMenuData* item = Record(position);
    return item ? MeasureItem(*item) : CSize(0, 0);
}

void LumoMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    // The style's measuring that follows asks for this action.
    m_styledAction = action;
}

UINT LumoMenu::StateOf(const QAction* action) const
{
    UINT state = 0;
    // Selected and greyed can occur together, because the style lets a disabled item become
    // active. DrawItem has its own text colour for that pair.
    if (action == activeAction())
        state |= ODS_SELECTED;
    if (!action->isEnabled())
        state |= ODS_GRAYED;
    if (action->isCheckable() && action->isChecked())
        state |= ODS_CHECKED;
    return state;
}

void LumoMenu::paintEvent(QPaintEvent*)
{
    SyncItems();
    QPainter painter(this);
    m_buffer.Paint(painter, CRect::FromQRect(rect()), GetSysColor(COLOR_MENU), [this](CDC* dc) {
        CRect frame = CRect::FromQRect(rect());
        dc->DrawEdge(&frame, EDGE_RAISED, BF_RECT);
        const QList<QAction*> list = actions();
        // Hidden actions are skipped inside the loop and not removed from the list, which keeps
        // the shared index right.
        for (int i = 0; i < list.size() && i < static_cast<int>(m_items.size()); ++i) {
            const QRect geometry = actionGeometry(list[i]);
            if (list[i]->isVisible() && !geometry.isEmpty())
                DrawItem(*dc, CRect::FromQRect(geometry), StateOf(list[i]), *m_items[i]);
        }
    });
}

void LumoMenu::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Shift is not excluded, so capital letters work as well. Arrows, Enter, blanks and key
    // combinations go to QMenu.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && typed.at(0).isPrint() && !typed.at(0).isSpace()) {
        const LRESULT found = FindKeyboardShortcut(typed.at(0), MF_POPUP, this);
        if (found) {
            const QList<QAction*> list = actions();
            const int position = static_cast<int>(found & 0xFFFF);
            if (position < list.size()) {
                // The item is made active and a Return key handed to QMenu, which then opens the
                // submenu or triggers the action as if the user had pressed it.
                setActiveAction(list[position]);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QMenu::keyPressEvent(&enter);
            }
        }
        // A letter without a match is used up here too and does not travel on to another widget.
        event->accept();
        return;
    }
    QMenu::keyPressEvent(event);
}

LRESULT LumoMenu::FindKeyboardShortcut(QChar typed, UINT flags, QMenu* menu)
{
    auto* lumo = dynamic_cast<LumoMenu*>(menu);
    if (!lumo || !(flags & MF_POPUP))
        return 0;
    // Lower case on both sides: typing X or x finds "E&xit". If several items share a letter, the
    // first one wins.
    const QString key = (QStringLiteral("&") + typed).toLower();
    lumo->SyncItems();
    for (std::size_t i = 0; i < lumo->m_items.size(); ++i) {
        if (lumo->m_items[i]->text.toLower().contains(key))
            return static_cast<LRESULT>(i | (MNC_EXECUTE << 16));
    }
    return 0;
}

// ---- drawing ----

void DrawMenuCheckBox(CDC& dc, const CRect& box, bool selected, bool radio)
{
    // A selected box takes the menu colour, an unselected one the lighter 3-D shade.
    dc.FillSolidRect(box, GetSysColor(selected || !Version4() ? COLOR_MENU : COLOR_3DLIGHT));
    if (Version4()) {
        CRect edge = box;
        dc.DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT);
    }
    const COLORREF ink = GetSysColor(COLOR_MENUTEXT);
    if (radio) {
        CBrush brush(ink);
        CPen pen(PS_SOLID, 1, ink);
        CBrush* oldBrush = dc.SelectObject(&brush);
        CPen* oldPen = dc.SelectObject(&pen);
        dc.Ellipse(box.left + 5, box.top + 4, box.left + 11, box.top + 10);
        // Brush and pen are locals, so the former objects must be selected again before they are
        // destroyed.
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
        return;
    }
    // Seven columns of three pixels: down two, then up four.
    static constexpr int kTops[7] = {2, 3, 4, 3, 2, 1, 0};
    const int x = box.left + 4;
    const int y = box.top + 4;
    // Column 0 covers rows 2 to 4, column 2 is lowest with rows 4 to 6, and column 6 ends at rows
    // 0 to 2, so the tick fills a 7 by 7 square.
    for (int column = 0; column < 7; ++column)
        dc.FillSolidRect(x + column, y + kTops[column], 1, 3, ink);
}

void DrawMenuDisabledImage(CDC& dc, int x, int y, int width, int height, const QImage& strip, int sourceX, int sourceY)
{
    QPainter* painter = dc.Painter();
    if (!painter || strip.isNull())
        return;
    // Only the item's own cell is cut out. A part outside the strip is copied as transparent and
    // leaves no mark.
    const QImage source = strip.copy(sourceX, sourceY, width, height).convertToFormat(QImage::Format_ARGB32);
    const QRgb face = QColorFromRef(GetSysColor(COLOR_BTNFACE)).rgb();
    const QRgb light = QColorFromRef(GetSysColor(COLOR_BTNHIGHLIGHT)).rgb();
    // The mask: every pixel that is neither button face, button highlight nor transparent.
    auto silhouette = [&](COLORREF colour) {
        QImage out(width, height, QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        const QRgb ink = QColorFromRef(colour).rgb();
        for (int row = 0; row < source.height(); ++row) {
            for (int column = 0; column < source.width(); ++column) {
                const QRgb pixel = source.pixel(column, row);
                // Alpha is forced to opaque for the comparison, because the two system colours are
                // opaque values.
                if (qAlpha(pixel) != 0 && (pixel | 0xFF000000) != face && (pixel | 0xFF000000) != light)
                    out.setPixel(column, row, ink);
            }
        }
        return out;
    };
    const QPoint origin = QPoint(x, y);
    // The light copy lies one pixel down and right and must come first; the shadow copy on top
    // leaves only its rim visible, which looks engraved.
    painter->drawImage(origin + QPoint(1, 1), silhouette(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter->drawImage(origin, silhouette(GetSysColor(COLOR_BTNSHADOW)));
}

void LumoMenu::DrawItem(CDC& dc, const CRect& rect, UINT state, const LumoMenuData& item) const
{
    if (item.flags & MF_SEPARATOR) {
        // Only the top edge of the rectangle is drawn, so it has to start at half height: a
        // separator from 10 to 20 gets its line at 15.
        CRect line(rect.left, rect.top + (rect.bottom - rect.top) / 2, rect.right, rect.bottom);
        dc.DrawEdge(&line, EDGE_ETCHED, BF_TOP);
        return;
    }
    const COLORREF menu = GetSysColor(COLOR_MENU);
    const COLORREF light3d = GetSysColor(COLOR_3DLIGHT);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);

    const bool selected = state & ODS_SELECTED;
    const bool greyed = state & ODS_GRAYED;
    const bool checked = state & ODS_CHECKED;
    const bool hasImage = item.imageSource != -1;
    // Greyed wins over selected and checked, so a disabled picture gets neither a raised nor a
    // sunken frame.
    const bool hotImage = hasImage && selected && !greyed;
    const bool greyImage = hasImage && greyed;

    COLORREF textColour = GetSysColor(COLOR_MENUTEXT);
    if (!selected) {
        dc.FillSolidRect(rect, menu);
    } else {
        CRect bar = rect;
        // The bar starts one pixel right of the picture's frame, so the highlight does not run
        // behind a picture or tick.
        if (hasImage || checked)
            bar.left = rect.left + kIconWidth + 5;
        dc.FillSolidRect(bar, GetSysColor(COLOR_HIGHLIGHT));
        textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }

    // Frame, cell and picture nest one pixel apart. For a row 24 high and an icon 16 high, dy is
    // 2: the frame runs from 2 to 22 and the picture starts at 4. A row too low for the frame
    // gives 0, not a negative shift.
    const int dy = std::max((rect.bottom - rect.top - kIconHeight - 4) / 2, 0);
    const CRect cell(rect.left + 1, rect.top + dy + 1, rect.left + kIconWidth + 3, rect.top + dy + kIconHeight + 3);
    const CRect frame(rect.left, rect.top + dy, rect.left + kIconWidth + 4, rect.top + dy + kIconHeight + 4);
    const int imageX = rect.left + 2;
    const int imageY = rect.top + dy + 2;
    CBrush menuBrush(menu);
    auto drawImage = [&] {
        // The strip can be null although the item has a picture index, when the toolbar's bitmap
        // was missing.
        if (QPainter* painter = dc.Painter(); painter && !item.strip.isNull())
            painter->drawImage(QPoint(imageX, imageY), item.strip,
                               QRect(item.imageIndex * kIconWidth, 0, kIconWidth, kIconHeight));
    };
    if (hasImage)
        dc.FrameRect(cell, &menuBrush);

    if (greyImage) {
        dc.FrameRect(frame, &menuBrush);
        DrawMenuDisabledImage(dc, imageX, imageY, kIconWidth, kIconHeight, item.strip, item.imageIndex * kIconWidth, 0);
    } else if (hotImage) {
        dc.FillSolidRect(cell, menu);
        // Under the mouse the picture stands raised, or sunken if the item is checked.
        if (Version4()) {
            if (checked)
                dc.Draw3dRect(frame, shadow, highlight);
            else
                dc.Draw3dRect(frame, highlight, shadow);
        }
        drawImage();
    } else if (hasImage) {
        // Away from the mouse a checked picture keeps its sunken frame and a lighter cell; an
        // unchecked one has its frame painted in the menu colour, so none shows.
        if (checked) {
            dc.FillSolidRect(cell, light3d);
            if (Version4())
                dc.Draw3dRect(frame, shadow, highlight);
        } else {
            dc.FillSolidRect(cell, menu);
            dc.FrameRect(frame, &menuBrush);
        }
        drawImage();
    } else if (checked) {
        DrawMenuCheckBox(dc, CRect(rect.left + 1, rect.top + dy + 2, rect.left + kIconWidth + 1, rect.top + dy + kIconHeight + 2),
                         selected, item.radio);
    }

    // Label left, accelerator right, both in the menu font.
    CRect text(rect.left + kIconWidth + 9, rect.top - 1, rect.right, rect.bottom - 1);
    QString label = item.text;
    QString accelerator;
    if (const qsizetype tab = item.text.indexOf(QLatin1Char('\t')); tab >= 0) {
        // The label still carries its padding blanks. They count for the measured width but leave
        // no mark.
        label = item.text.left(tab);
        accelerator = item.text.mid(item.text.lastIndexOf(QLatin1Char('\t')) + 1);
        text.right -= kIconWidth;
    }
    CFont font;
    CreateMenuFont(font);
    CFont* oldFont = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.GetTextColor();
    // Takes box and colour as arguments because a greyed item is drawn twice.
    auto drawTexts = [&](CRect box, COLORREF colour) {
        dc.SetTextColor(colour);
        CRect left = box;
        dc.DrawText(label, &left, DT_SINGLELINE | DT_VCENTER);
        // The mnemonic letter underlined.
        for (qsizetype i = 0; i + 1 < label.size(); ++i) {
            if (label.at(i) != QLatin1Char('&'))
                continue;
            // A doubled ampersand is a literal one, so both are stepped over.
            if (label.at(i + 1) == QLatin1Char('&')) {
                ++i;
                continue;
            }
            // For "Save && E&xit" the measured part is "Save & E", the text as shown, so the line
            // starts exactly under the x.
            QString before = label.left(i);
            before.replace(QStringLiteral("&&"), QStringLiteral("&"));
            TEXTMETRIC tm;
            dc.GetTextMetrics(&tm);
            const int x = box.left + dc.GetTextExtent(before).cx;
            const int w = dc.GetTextExtent(QString(label.at(i + 1))).cx;
            // One pixel below the baseline of the centred text: box height 20, font height 13 and
            // ascent 11 give 3 + 11 + 1 = 15.
            const int y = box.top + (box.Height() - tm.tmHeight) / 2 + tm.tmAscent + 1;
            dc.FillSolidRect(x, y, w, 1, colour);
            break;
        }
        if (!accelerator.isEmpty()) {
            CRect right = box;
            dc.DrawText(accelerator, &right, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
    };
    // An item that opens a submenu points to it at its right edge.
    if (item.submenu) {
        const COLORREF arrowColour = greyed ? GetSysColor(COLOR_GRAYTEXT) : textColour;
        const int midY = (rect.top + rect.bottom) / 2;
        const int left = rect.right - kSubmenuArrowRoom + 2;
        // Columns of 7, 5, 3 and 1 pixels around the middle row form a triangle pointing right.
        for (int i = 0; i < 4; ++i)
            dc.FillSolidRect(left + i, midY - 3 + i, 1, 7 - 2 * i, arrowColour);
    }
    if (!greyed) {
        drawTexts(text, textColour);
    } else if (selected) {
        // On the highlight bar the grey text is drawn once in the menu colour, without the
        // engraved copy.
        drawTexts(text, menu);
    } else {
        CRect moved = text;
        moved.OffsetRect(1, 1);
        // The light copy goes first, so that the grey text covers it except at the lower right
        // rim.
        drawTexts(moved, highlight);
        drawTexts(text, GetSysColor(COLOR_GRAYTEXT));
    }
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    // The menu font is a local object and must be out of the context before it is destroyed on
    // return.
    dc.SelectObject(oldFont);
}
