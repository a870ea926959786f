#include "platform/gui/ListBox.h"

#include "platform/gui/FrameworkIds.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

bool CListBox::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    if (!CWnd::Create(parent, id, rect, visible))
        return false;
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
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_items.insert(m_items.begin() + index, Item{text, 0});
    Invalidate();
    return index;
}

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
    m_itemHeight = std::max(height, 1);
    Invalidate();
}

int CListBox::SetCurSel(int index)
{
    if (index < -1 || index >= GetCount())
        return -1;
    const int previous = m_current;
    m_current = index;
    RedrawItem(previous);
    RedrawItem(index);
    return index;
}

QRect CListBox::GetItemRect(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return QRect(0, index * m_itemHeight, GetClientRect().width(), m_itemHeight);
}

int CListBox::ItemFromPoint(QPoint point) const
{
    const int index = point.y() / m_itemHeight;
    return point.y() >= 0 && index < GetCount() ? index : -1;
}

void CListBox::RedrawItem(int index)
{
    if (GetWidget() && index >= 0)
        GetWidget()->update(GetItemRect(index));
}

void CListBox::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected)
{
    const QPalette& palette = GetWidget()->palette();
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, GetText(index));
}

void CListBox::OnPaint()
{
    QPainter painter(GetWidget());
    painter.fillRect(GetClientRect(), GetWidget()->palette().base());
    for (int i = 0; i < GetCount(); ++i) {
        const QRect rect = GetItemRect(i);
        if (rect.intersects(GetClientRect()))
            DrawItem(painter, i, rect, i == m_current);
    }
}

void CListBox::OnLButtonDown(UINT, QPoint point)
{
    const int index = ItemFromPoint(point);
    if (index < 0 || index == m_current)
        return;
    SetCurSel(index);
    if (CWnd* parent = GetParent())
        parent->OnCommand(GetDlgCtrlID(), LBN_SELCHANGE);
}
