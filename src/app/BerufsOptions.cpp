/*
 * Runs a dialog with one row per house, where a click switches the house on or off. OnInitDialog
 * copies g_VocationOptions into the list's m_Switches, and both drawing and clicks work on that
 * copy. Nothing here writes the globals: the choice leaves the dialog through the public
 * m_List.m_Switches and m_SignRulers.
 */
#include "app/BerufsOptions.h"

#include "model/IChartDocument.h"
#include "model/KVBeruf.h"
#include "model/KVObjects.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Resources.h"

#include <QPainter>
#include <QPushButton>

namespace {
constexpr int IDS_SETTINGS_TITLE = 114;
constexpr int IDS_CANCEL = 76;
constexpr int IDS_OK = 146;
constexpr int IDS_HOUSE = 187;
constexpr UINT IDB_HOUSE_CHOSEN = 429;
constexpr UINT IDB_HOUSE_NOT_CHOSEN = 430;
}  // namespace

void CBerusList::DrawItem(LPDRAWITEMSTRUCT dis)
{
    DrawOnPainter(*dis, RowPainter::FromDefaults, [&](QPainter& painter) {
        DrawRow(painter, int(dis->itemID), dis->rcItem.ToQRect());
    });
}

void CBerusList::DrawRow(QPainter& painter, int index, const QRect& rect)
{
    // By the Win32 convention itemID can be -1 for an empty list, which must not index m_Switches.
    if (index < 0 || index >= kHouseCount)
        return;
    const bool chosen = m_Switches[std::size_t(index)] != 0;
    painter.fillRect(rect, QColorFromRef(GetSysColor(chosen ? COLOR_3DLIGHT : COLOR_WINDOW)));
    // The chosen picture sets the target size for both pictures, so the box keeps its place and
    // size when a row is toggled.
    const QImage chosenPicture = Resources::LoadBitmap(IDB_HOUSE_CHOSEN);
    const QImage picture = chosen ? chosenPicture : Resources::LoadBitmap(IDB_HOUSE_NOT_CHOSEN);
    painter.drawImage(QRect(rect.left() + 2, rect.top() + 2, chosenPicture.width(), chosenPicture.height()), picture);

    // Without a document the label is the plain number, 1 for index 0; with one, the chart's house
    // layout supplies the numeral.
    QString label = QString::number(index + 1);
    if (m_pDocument && m_pDocument->GetObjects())
        label = m_pDocument->GetObjects()->GetActiveLayout().GetHouseLayout().GetNumeral(index);
    // "MS Sans Serif" is drawn with Liberation Sans here.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(8);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(rect.left() + 30, rect.top(), rect.width() - 30, rect.height()), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("%1 %2").arg(LoadStringPart(IDS_HOUSE, 0), label));
}

void CBerusList::OnLButtonUp(UINT flags, QPoint point)
{
    // A point above the first row would divide to row 0 as well.
    const int row = point.y() >= 0 && GetItemHeight() > 0 ? point.y() / GetItemHeight() : -1;
    // With a row height of 17, y 40 gives 40 / 17 = row 2. A click below the last row divides to a
    // larger number, which the bounds turn away.
    if (row >= 0 && row < kHouseCount && row < GetCount()) {
        m_Switches[std::size_t(row)] = m_Switches[std::size_t(row)] ? 0 : 1;
        RedrawItem(row);
    }
    CListBox::OnLButtonUp(flags, point);
}

CBerufsOptions::CBerufsOptions(CWnd* parent, IChartDocument* document) : CDialog(IDD, parent)
{
    // The list keeps the bare pointer and reads it whenever a row is drawn, so the document must
    // outlive that use.
    m_List.m_pDocument = document;
    SetDialogSize(QSize(140, 186));
}

void CBerufsOptions::CreateControls()
{
    AddControl(IDCANCEL, new QPushButton, QRect(76, 166, 56, 14));
    AddControl(IDOK, new QPushButton, QRect(8, 166, 56, 14));
    m_List.Create(this, IDC_HOUSE_LIST, MapDialogRect(QRect(8, 8, 124, 152)));
    m_List.SetItemHeight(CBerusList::kItemHeight);
}

bool CBerufsOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadStringPart(IDS_SETTINGS_TITLE, 0));
    GetDlgItemAs<QPushButton>(IDCANCEL)->setText(LoadStringPart(IDS_CANCEL, 0));
    GetDlgItemAs<QPushButton>(IDOK)->setText(LoadStringPart(IDS_OK, 0));
    // Rows are added in house order because drawing and clicks use the row number itself as the
    // index into m_Switches.
    m_List.ResetContent();
    for (int house = 0; house < kHouseCount; ++house)
        m_List.SetItemData(m_List.AddString(), std::uintptr_t(house));
    m_List.m_Switches = g_VocationOptions;
    m_SignRulers = g_SignRulers;
    return true;
}
