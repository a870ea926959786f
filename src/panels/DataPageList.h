#pragma once

#include "panels/ListScrollBar.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ToolTipCtrl.h"

#include <QString>

#include <cstdint>

class CDC;

// What the owner-drawn lists of the aspect and chart-data pages share: the row faces, the small
// font, the tooltip that follows the mouse, the hand cursor over a part with a tooltip, key
// releases handed to OnKeyUp, and the vertical scroll bar of rows that do not all fit.
class CDataPageList : public CListBox
{
public:
    bool OnSetCursor() override;
    // The real release of a key (auto-repeat sends none).
    virtual void OnKeyUp(UINT vk) = 0;
    QString GetTipTextAt(QPoint point) const;
    // Selects the first item whose data is the key; others leave the selection.
    void SelectItemWithData(uint32_t key);
    QScrollBar* GetScrollBar() const { return m_Scroll.Bar(); }

protected:
    bool OnEvent(QEvent* event) override;
    // The tooltip at the mouse, and the hand cursor.
    void ShowTip(QPoint point, const QString& text);
    // Paints a row's face; true when it painted the selected row's.
    static bool DrawRowFace(LPDRAWITEMSTRUCT dis);
    static void CreateSmallFont(CFont& font);
    // The small font, selected into the context with black text.
    static void SelectSmallText(CDC& dc, CFont& font);
    // The width the rows have beside the scroll bar.
    int RowWidth() const;

    CToolTipCtrl m_ToolTip;
    bool m_bHandCursor = false;
    CListScrollBar m_Scroll;
};
