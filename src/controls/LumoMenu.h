#pragma once

#include "platform/gui/BackBuffer.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/WinTypes.h"

#include <QImage>
#include <QMenu>

#include <map>
#include <memory>
#include <vector>

class CCommandActions;
class CDC;

// The system generation that the menus draw for: 3 is the NT family, version 4 or later, which
// gets the 3-D frames and the 3-D light fill.
extern const int g_MenuOsLevel;

inline constexpr UINT MF_STRING = 0x0;
inline constexpr UINT MF_POPUP = 0x10;
inline constexpr UINT MF_OWNERDRAW = 0x100;
inline constexpr UINT MF_BYPOSITION = 0x400;
inline constexpr UINT MF_SEPARATOR = 0x800;
inline constexpr UINT MNC_EXECUTE = 2;
inline constexpr UINT ODS_SELECTED = 0x1;
inline constexpr UINT ODS_GRAYED = 0x2;
inline constexpr UINT ODS_CHECKED = 0x8;

// The record of one item: what it shows beside the shared action's state.
struct LumoMenuData
{
    QString text;  // label, optionally a tab and the accelerator; empty for separators
    int imageIndex = -1;
    int imageSource = -1;  // the toolbar that gave the image, -1 for none
    UINT flags = 0;
    UINT command = 0;  // 0 for separators and submenus
    QMenu* submenu = nullptr;
    bool matched = false;
    bool radio = false;
    QImage strip;  // the toolbar's whole image strip, button face already transparent
};

// A drop-down or context menu that paints its own items: the image of the toolbar button with
// the same command in a column on the left (raised under the mouse, sunken when checked,
// embossed when disabled) or a check box, the label left and the accelerator right.
class LumoMenu : public QMenu
{
public:
    static constexpr int kIconWidth = 16;
    static constexpr int kIconHeight = 15;
    // Room at an item's right for the arrow of its submenu, which is drawn this far in from the
    // item's right edge; the label ends before it.
    static constexpr int kSubmenuArrowRoom = 14;

    explicit LumoMenu(QWidget* parent = nullptr);
    ~LumoMenu() override;

    // Makes every menu that the shared actions build a LumoMenu.
    static void Install(CCommandActions& commands);

    // Loads a menu resource through the shared actions; the menu must be empty.
    bool LoadMenu(UINT id);
    bool LoadToolbar(UINT toolBar);
    bool LoadToolbars(const UINT* toolBars, int count);
    // True for a submenu of this menu's tree.
    bool IsMenu(const QMenu* menu) const;
    // The popup at the position, or null.
    LumoMenu* GetSubMenu(int position) const;
    void DestroyMenu();

    // The answer to a typed letter: the position in the low word and MNC_EXECUTE in the high
    // word, or 0 when no item's text holds '&' and the letter.
    static LRESULT FindKeyboardShortcut(QChar typed, UINT flags, QMenu* menu);

    CSize MeasureItem(const LumoMenuData& item) const;
    void DrawItem(CDC& dc, const CRect& rect, UINT state, const LumoMenuData& item) const;
    // The record of the item at a position (after bringing the records up to date), or null.
    const LumoMenuData* Record(int position);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    friend class LumoMenuStyle;
    struct Image
    {
        int source = -1;
        int index = -1;
        QImage strip;
    };

    void SyncItems();
    void PadAccelerators();
    bool SetItemImage(UINT command, UINT toolBar, int index, const QImage& strip);
    LumoMenu* FindMenuHolding(UINT command);
    void ApplyImage(LumoMenuData& item) const;
    UINT StateOf(const QAction* action) const;
    CSize MeasureAction(const QAction* action);

    std::vector<std::unique_ptr<LumoMenuData>> m_items;
    std::map<UINT, Image> m_images;
    bool m_dirty = true;
    mutable const QAction* m_styledAction = nullptr;
    CBackBuffer m_buffer;
};

// Drawing helpers of the items, apart so that their pixels can be checked.
void DrawMenuCheckBox(CDC& dc, const CRect& box, bool selected, bool radio);
void DrawMenuDisabledImage(CDC& dc, int x, int y, int width, int height, const QImage& strip, int sourceX, int sourceY);
