/*
 * Builds the icon list and steers it while a pop-up has it on loan. Pressing the mouse selects the
 * item under the pointer, and releasing it over an item, or pressing Enter, asks for a normal
 * close. The hide step then reads the selection and hands its item data to the document as a year.
 * An aborted close changes nothing.
 */
#include "app/MyListCtrl.h"

#include "app/OrvantaDoc.h"
#include "app/ShellIds.h"
#include "model/KVObjects.h"
#include "platform/gui/Edit.h"

#include <QFrame>
#include <QListView>

namespace {
constexpr QRect kListRect(0, 0, 195, 125);
constexpr int kIconSpacingX = 40;
constexpr int kIconSpacingY = 20;
constexpr int kShownScroll = 20;
}  // namespace

bool CMyListCtrl::CreateList(CWnd* parent)
{
    if (!CreateIconView(parent, shell::IDC_POPUPLIST, kListRect, false))
        return false;
    SetIconSpacing(kIconSpacingX, kIconSpacingY);
    SetExtendedStyle(LVS_EX_TRACKSELECT);
    return true;
}

bool CMyListCtrl::XPopupCtrlEvent::OnInit()
{
    if (QListView* view = m_list.GetIconView()) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setFrameStyle(QFrame::Box | QFrame::Plain);
        view->setLineWidth(1);
        view->update();
    }
    return true;
}

void CMyListCtrl::XPopupCtrlEvent::OnShow()
{
    // The list needs the focus for its keys, Enter among them, to arrive.
    m_list.SetFocus();
    m_list.Scroll(kShownScroll, 0);
}

int CMyListCtrl::XPopupCtrlEvent::OnKeyDown(UINT key, UINT, UINT)
{
    return key == VK_RETURN ? CloseNormally : NotHandled;
}

int CMyListCtrl::XPopupCtrlEvent::OnLButtonDown(UINT, const QPoint& point)
{
    const int item = m_list.HitTest(point);
    if (item >= 0)
        m_list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return Handled;
}

int CMyListCtrl::XPopupCtrlEvent::OnLButtonUp(UINT, const QPoint& point)
{
    // Releasing the button between items does not close the pop-up from here, so a missed click
    // applies no year.
    return m_list.HitTest(point) >= 0 ? CloseNormally : NotHandled;
}

void CMyListCtrl::XPopupCtrlEvent::OnHide(bool abort)
{
    if (abort)
        return;
    // The document is asked for only now, so the year goes to the chart active at closing.
    COrvantaDoc* document = m_list.m_documentSource ? m_list.m_documentSource() : nullptr;
    if (!document)
        return;
    // Enter without a chosen year applies nothing.
    const int item = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (item < 0)
        return;
    const int kind = document->GetObjects()->GetChartKind();
    if (kind == 1 || kind == 2)
        document->ApplyReturnYear(int(m_list.GetItemData(item)));
}
