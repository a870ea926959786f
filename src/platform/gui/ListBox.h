#pragma once

#include "platform/gui/Geometry.h"
#include "platform/gui/Wnd.h"

#include <QString>

#include <functional>

#include <set>
#include <vector>

class CDC;
class QPainter;

// Owner-draw control type, actions and item states of a draw request.
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;

// One draw request for an owner-drawn row: the context to draw with (a widget paint, an image or a
// recording), the row, what to draw and the row's rectangle in client coordinates.
struct DRAWITEMSTRUCT {
    UINT CtlType = ODT_LISTBOX;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = ODA_DRAWENTIRE;
    UINT itemState = 0;
    CWnd* hwndItem = nullptr;
    CDC* pDC = nullptr;
    CRect rcItem;
    std::uintptr_t itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// A list box of fixed-height rows that its owner draws (DrawItem, one draw request per row), with
// optional strings and item data. A repaint caused only by a change of selection asks the rows
// concerned with ODA_SELECT; every other paint with ODA_DRAWENTIRE. A click selects the row and tells the parent (LBN_SELCHANGE), a double click tells
// it LBN_DBLCLK. Keys arrive as OnKeyDown: the arrows, Home, End and the page keys move the
// selection. The rows shown start at the top index; a selection is scrolled into view.
class CListBox : public CWnd
{
public:
    bool Create(CWnd* parent, UINT id, const QRect& rect, bool visible = true);

    int AddString(const QString& text = QString());
    int InsertString(int index, const QString& text = QString());
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    QString GetText(int index) const;
    void SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;
    void SetItemHeight(int height);
    int GetItemHeight() const { return m_itemHeight; }
    int SetCurSel(int index);
    int GetCurSel() const { return m_current; }
    QRect GetItemRect(int index) const;
    int ItemFromPoint(QPoint point) const;
    void RedrawItem(int index);
    int GetTopIndex() const { return m_top; }
    void SetTopIndex(int index);
    // Rows that fit in the client area (at least one).
    int VisibleRows() const;

    virtual void OnKeyDown(UINT vk, UINT repeatCount, UINT flags);

    // Draws one row; the base draws its text.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Fills a draw request for row index drawn on dc.
    DRAWITEMSTRUCT MakeDrawItem(CDC& dc, int index, UINT action) const;

    void OnPaint() override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnLButtonDblClk(UINT flags, QPoint point) override;
    bool OnMouseWheel(UINT flags, short delta, QPoint point) override;
    bool OnEvent(QEvent* event) override;

protected:
    // Tells the parent LBN_SELCHANGE or LBN_DBLCLK; a derived list may act on it first.
    virtual void NotifyParent(int code);

    // For rows drawn on the screen only, straight on the paint's painter: draw gets the painter,
    // saved before and restored after. With fromDefaults the row starts from the painter's own
    // defaults and the list's font rather than what the context selected. Without a painter
    // nothing is drawn.
    enum class RowPainter { AsSelected, FromDefaults };
    void DrawOnPainter(const DRAWITEMSTRUCT& dis, RowPainter start, const std::function<void(QPainter&)>& draw);

private:
    struct Item
    {
        QString text;
        std::uintptr_t data = 0;
    };
    std::vector<Item> m_items;
    int m_itemHeight = 16;
    int m_current = -1;
    int m_top = 0;
    // Rows whose selection changed since the last paint.
    std::set<int> m_selectChanged;
};
