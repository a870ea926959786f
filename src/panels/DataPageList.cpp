/*
 * Gives the owner-drawn lists their common drawing and input: row faces, small font, tooltip with
 * hand cursor, key releases and scroll bar. ShowTip raises m_bHandCursor and OnSetCursor reads it,
 * so the pointer keeps its shape while the mouse moves on. RowWidth subtracts the scroll bar,
 * which OnEvent attaches on the first show.
 */
#include "panels/DataPageList.h"

#include "panels/DataPageIds.h"
#include "platform/gui/DC.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GdiConstants.h"

#include <QCursor>
#include <QKeyEvent>

using namespace DataPageIds;

bool CDataPageList::OnSetCursor()
{
    SetCursor(QCursor(m_bHandCursor ? Qt::PointingHandCursor : Qt::ArrowCursor));
    return true;
}

QString CDataPageList::GetTipTextAt(QPoint point) const
{
    return m_ToolTip.IsWindow() ? m_ToolTip.TextAt(point) : QString();
}

void CDataPageList::SelectItemWithData(uint32_t key)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (uint32_t(GetItemData(i)) == key) {
            SetCurSel(i);
            return;
        }
    }
}

bool CDataPageList::OnEvent(QEvent* event)
{
    // The bar comes with the list's first showing, when its window stands.
    if (event->type() == QEvent::Show && !m_Scroll.Bar()) {
        m_Scroll.Attach(this);
        m_Scroll.Sync();
    }
    // Both a real release and an auto-repeat one return false here and skip CListBox::OnEvent;
    // OnKeyUp gets just the real one.
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            OnKeyUp(CEdit::VirtualKey(key->key()));
        return false;
    }
    return CListBox::OnEvent(event);
}

int CDataPageList::RowWidth() const
{
    return GetClientRect().width() - m_Scroll.Width();
}

void CDataPageList::ShowTip(QPoint point, const QString& text)
{
    m_ToolTip.FollowPoint(this, kToolId, point, kToolHalf, text);
    if (!m_bHandCursor) {
        m_bHandCursor = true;
        SetCursor(QCursor(Qt::PointingHandCursor));
    }
}

// False does not mean unselected: a selected row whose action is neither a full draw nor a
// selection change is left as it stands and also gives false.
bool CDataPageList::DrawRowFace(LPDRAWITEMSTRUCT dis)
{
    CDC& dc = *dis->pDC;
    if (dis->itemAction & ODA_DRAWENTIRE)
        dc.FillSolidRect(dis->rcItem, GetSysColor(COLOR_WINDOW));
    if (dis->itemState & ODS_SELECTED) {
        if (!(dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
            return false;
        dc.FillSolidRect(dis->rcItem, GetSysColor(COLOR_BTNFACE));
        return true;
    }
    if (dis->itemAction & ODA_SELECT)
        dc.FillSolidRect(dis->rcItem, GetSysColor(COLOR_WINDOW));
    return false;
}

void CDataPageList::CreateSmallFont(CFont& font)
{
    font.CreateFont(kSmallFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, kGlyphPitchAndFamily,
                    QStringLiteral("Ms Sans Serif"));
}

// The caller owns the font, since it must outlive its selection in the context.
void CDataPageList::SelectSmallText(CDC& dc, CFont& font)
{
    CreateSmallFont(font);
    dc.SelectObject(&font);
    dc.SetTextColor(0);
}
