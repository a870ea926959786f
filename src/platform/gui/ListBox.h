#pragma once

#include "platform/gui/Wnd.h"

#include <QString>

#include <vector>

class QPainter;

// A list box of fixed-height rows that its owner draws (DrawItem), with optional strings and
// item data. A click selects the row and tells the parent (LBN_SELCHANGE).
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

    // Draws one row; the base draws its text.
    virtual void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected);

    void OnPaint() override;
    void OnLButtonDown(UINT flags, QPoint point) override;

private:
    struct Item
    {
        QString text;
        std::uintptr_t data = 0;
    };
    std::vector<Item> m_items;
    int m_itemHeight = 16;
    int m_current = -1;
};
