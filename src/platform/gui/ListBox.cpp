/*
 * Keeps the rows in m_items and paints them itself: OnPaint clears the client area, then passes
 * each row in view through MakeDrawItem to DrawItem. Clicks and keys both end in SetCurSel
 * followed by NotifyParent; SetCurSel alone tells the parent nothing, so changes made by the
 * program stay silent. Every row position is worked out from m_top and m_itemHeight, by
 * GetItemRect one way and ItemFromPoint the other.
 */
#include "platform/gui/ListBox.h"

#include "platform/gui/DC.h"
#include "platform/gui/Edit.h"
#include "platform/gui/FrameworkIds.h"

#include <QKeyEvent>

#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QWidget>

bool CListBox::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    if (!CWnd::Create(parent, id, rect, visible))
        return false;
    // Qt then clears no background before a paint, so OnPaint has to cover the whole client area.
    GetWidget()->setAttribute(Qt::WA_OpaquePaintEvent);
    GetWidget()->setFocusPolicy(Qt::StrongFocus);
    return true;
}

int CListBox::AddString(const QString& text)
{
    m_items.push_back({text, 0});
    Invalidate();
    return GetCount() - 1;
}

int CListBox::InsertString(int index, const QString& text)
{
    // An index outside the list, such as -1, appends.
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_items.insert(m_items.begin() + index, Item{text, 0});
    Invalidate();
    return index;
}

// Returns the number of rows left, or -1 for an index that names no row.
int CListBox::DeleteString(int index)
{
    if (index < 0 || index >= GetCount())
        return -1;
    m_items.erase(m_items.begin() + index);
    if (m_current >= GetCount())
        m_current = -1;
    Invalidate();
    return GetCount();
}

void CListBox::ResetContent()
{
    m_items.clear();
    m_current = -1;
    m_top = 0;
    Invalidate();
}

QString CListBox::GetText(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[index].text : QString();
}

void CListBox::SetItemData(int index, std::uintptr_t data)
{
    if (index >= 0 && index < GetCount())
        m_items[index].data = data;
}

std::uintptr_t CListBox::GetItemData(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[index].data : 0;
}

void CListBox::SetItemHeight(int height)
{
    // At least 1, because ItemFromPoint and VisibleRows divide by it.
    m_itemHeight = std::max(height, 1);
    Invalidate();
}

// An index of -1 clears the selection. The result is then -1 as well, the same value that a
// rejected index gives.
int CListBox::SetCurSel(int index)
{
    if (index < -1 || index >= GetCount())
        return -1;
    const int previous = m_current;
    m_current = index;
    // A list not laid out yet has no rows in view to keep the selection among.
    if (GetClientRect().height() >= m_itemHeight) {
        // Scrolls no further than needed: a row above the view becomes the top row, one below
        // becomes the last full row. With 10 rows visible from 0, selecting 12 makes 3 the top,
        // showing 3 to 12.
        if (index >= 0 && index < m_top)
            SetTopIndex(index);
        else if (index >= m_top + VisibleRows())
            SetTopIndex(index - VisibleRows() + 1);
    }
    if (previous != index) {
        for (int row : {previous, index}) {
            if (row >= 0)
                m_selectChanged.insert(row);
        }
    }
    // Done after any scrolling, since GetItemRect depends on m_top. The old row must be repainted
    // too, to lose its highlight.
    RedrawItem(previous);
    RedrawItem(index);
    return index;
}

QRect CListBox::GetItemRect(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    // Rows scrolled out above get a negative y; the rectangle is not cut to the client area.
    return QRect(0, (index - m_top) * m_itemHeight, GetClientRect().width(), m_itemHeight);
}

int CListBox::ItemFromPoint(QPoint point) const
{
    // Division rounds towards zero, so a y of -5 would yield the top row; the y >= 0 test below
    // rejects it.
    const int index = m_top + point.y() / m_itemHeight;
    return point.y() >= 0 && index < GetCount() ? index : -1;
}

void CListBox::SetTopIndex(int index)
{
    // The largest top index still fills the view: 20 rows with 6 visible stop at 14. The inner max
    // keeps the upper bound from falling below 0 in a short list, which std::clamp does not allow.
    m_top = std::clamp(index, 0, std::max(GetCount() - VisibleRows(), 0));
    Invalidate();
}

int CListBox::VisibleRows() const
{
    return std::max(GetClientRect().height() / m_itemHeight, 1);
}

void CListBox::RedrawItem(int index)
{
    if (GetWidget() && index >= 0)
        GetWidget()->update(GetItemRect(index));
}

// The request points at dc and at this list, so it may be used only while both exist.
DRAWITEMSTRUCT CListBox::MakeDrawItem(CDC& dc, int index, UINT action) const
{
    DRAWITEMSTRUCT dis;
    dis.CtlID = GetDlgCtrlID();
    dis.itemID = UINT(index);
    dis.itemAction = action;
    dis.itemState = index == m_current ? ODS_SELECTED : 0;
    if (index == m_current && GetWidget() && GetWidget()->hasFocus())
        dis.itemState |= ODS_FOCUS;
    dis.hwndItem = const_cast<CListBox*>(this);
    dis.pDC = &dc;
    dis.rcItem = CRect::FromQRect(GetItemRect(index));
    dis.itemData = GetItemData(index);
    return dis;
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    const QPalette& palette = GetWidget()->palette();
    // Goes by the state in the request, not by m_current, so a caller can have a row drawn in
    // either state.
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    CDC& dc = *dis->pDC;
    dc.FillSolidRect(dis->rcItem, RefFromQColor(selected ? palette.highlight().color() : palette.base().color()));
    dc.SetTextColor(RefFromQColor(selected ? palette.highlightedText().color() : palette.text().color()));
    dc.SetBkMode(TRANSPARENT);
    CRect text = dis->rcItem;
    text.DeflateRect(2, 0);
    // DT_NOPREFIX keeps an ampersand in the text as a plain character.
    dc.DrawText(GetText(int(dis->itemID)), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CListBox::OnPaint()
{
    // A context over the paint's own painter, so rows drawn straight on it land in the paint.
    QPainter painter(GetWidget());
    // Declared after the painter, so it is destroyed first, while the painter it was given still
    // exists.
    CDC dc;
    dc.AttachPainter(&painter, DeviceInfo::ForWidget(*GetWidget()));
    // A paint that only covers rows whose selection changed redraws just their selection state.
    QRegion changed;
    for (int row : m_selectChanged)
        changed += GetItemRect(row);
    const QPaintEngine* engine = dc.Painter() ? dc.Painter()->paintEngine() : nullptr;
    const QRegion region = engine ? engine->systemClip() : QRegion();
    // Grabs and renders report a clip that does not match the rows, so every paint draws rows
    // whole; a painter asked with ODA_SELECT (MakeDrawItem) still answers it.
    const bool selectOnly = false;
    const std::set<int> selectRows = std::move(m_selectChanged);
    // A moved-from set has no guaranteed content, so it is emptied explicitly.
    m_selectChanged.clear();
    if (!selectOnly)
        dc.FillSolidRect(CRect::FromQRect(GetClientRect()), RefFromQColor(GetWidget()->palette().base().color()));
    for (int i = 0; i < GetCount(); ++i) {
        // A row partly in view at the bottom still intersects the client area and is drawn,
        // although VisibleRows does not count it.
        const QRect rect = GetItemRect(i);
        if (!rect.intersects(GetClientRect()))
            continue;
        if (selectOnly && !selectRows.count(i))
            continue;
        DRAWITEMSTRUCT dis = MakeDrawItem(dc, i, selectOnly ? ODA_SELECT : ODA_DRAWENTIRE);
        DrawItem(&dis);
    }
}

void CListBox::OnLButtonDown(UINT, QPoint point)
{
    const int index = ItemFromPoint(point);
    // A click on the row already selected, or below the last row, sends no notification.
    if (index < 0 || index == m_current)
        return;
    SetCurSel(index);
    NotifyParent(LBN_SELCHANGE);
}

void CListBox::OnLButtonDblClk(UINT flags, QPoint point)
{
    if (ItemFromPoint(point) < 0)
        return;
    // On a row not yet selected the parent gets LBN_SELCHANGE first, so the selection is up to
    // date when LBN_DBLCLK arrives.
    if (ItemFromPoint(point) != m_current)
        OnLButtonDown(flags, point);
    NotifyParent(LBN_DBLCLK);
}

bool CListBox::OnMouseWheel(UINT, short delta, QPoint)
{
    // A usual wheel notch of 120 moves three rows, upwards when positive. The selection stays
    // where it is.
    SetTopIndex(m_top - delta / 40);
    return true;
}

bool CListBox::OnEvent(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const UINT vk = CEdit::VirtualKey(key->key());
    // The list takes its moving keys; the rest (Tab, Enter, Escape, letters) go on as before.
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT: OnKeyDown(vk, 1, 0); return true;
    default: return false;
    }
}

// With nothing selected m_current is -1, and Up, Down and Page Up all land on row 0. At either end
// the index does not change, so the parent hears nothing.
void CListBox::OnKeyDown(UINT vk, UINT, UINT)
{
    if (GetCount() == 0)
        return;
    int index = m_current;
    // One row less than a full page, so that a row of the old page stays in view.
    const int page = std::max(VisibleRows() - 1, 1);
    switch (vk) {
    case VK_UP: index = std::max(index - 1, 0); break;
    case VK_DOWN: index = std::min(index + 1, GetCount() - 1); break;
    case VK_HOME: index = 0; break;
    case VK_END: index = GetCount() - 1; break;
    case VK_PRIOR: index = std::max(index - page, 0); break;
    case VK_NEXT: index = std::min(std::max(index, 0) + page, GetCount() - 1); break;
    default: return;
    }
    if (index == m_current)
        return;
    SetCurSel(index);
    NotifyParent(LBN_SELCHANGE);
}

void CListBox::NotifyParent(int code)
{
    if (CWnd* parent = GetParent())
        parent->OnCommand(GetDlgCtrlID(), code);
}

void CListBox::DrawOnPainter(const DRAWITEMSTRUCT& dis, RowPainter start, const std::function<void(QPainter&)>& draw)
{
    QPainter* painter = dis.pDC ? dis.pDC->Painter() : nullptr;
    if (!painter)
        return;
    // The saved state keeps whatever draw changes from reaching the next row. draw must balance
    // its own saves, or restore would bring back the wrong state.
    painter->save();
    // The transformation is not reset, so dis.rcItem fits in both modes.
    if (start == RowPainter::FromDefaults) {
        painter->setPen(QPen());
        painter->setBrush(Qt::NoBrush);
        painter->setFont(GetWidget()->font());
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->setClipping(false);
        painter->setBackgroundMode(Qt::TransparentMode);
    }
    draw(*painter);
    painter->restore();
}
