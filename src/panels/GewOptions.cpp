/*
 * Lets the user set a weight for each row of a list with a single spin button that moves to the
 * selected row. The dialog owns the rows and the list draws them by index through m_pDialog, so
 * m_Rows must be filled before the dialog starts. Selecting a row loads its weight into the spin,
 * and a spin step writes the new weight straight into m_Rows. The caller therefore has to look at
 * the dialog's result before it takes the weights over.
 */
#include "panels/GewOptions.h"

#include "panels/PanelIds.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/WindowStyles.h"

#include <QPushButton>
#include <QWidget>

using namespace PanelIds;

namespace {

constexpr int kStrTitle = 145;
constexpr int kStrAccept = 146;
constexpr int kStrCancel = 76;
constexpr int kGlyphLeft = 5;
constexpr int kNameLeft = 30;
constexpr int kTextDown = 2;
constexpr int kWeightGap = 20;
constexpr int kGlyphHeight = -16;
constexpr int kNameHeight = -8;
constexpr int kNameWeight = 800;
constexpr int kPitchAndFamily = 0x20;
constexpr unsigned kSpinStyle = WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_HORZ;

} // namespace

CListGewOptions::CListGewOptions() = default;

CListGewOptions::~CListGewOptions()
{
    // The spin is a child of the list's window: it goes first.
    m_pSpin.reset();
}

bool CListGewOptions::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    if (!CListBox::Create(parent, id, rect, visible))
        return false;
    SetItemHeight(kItemHeight);
    // Attached only once the list has its window.
    m_Scroll.Attach(this);
    return true;
}

void CListGewOptions::OnPaint()
{
    // The scroll bar is brought up to date first, because DrawItem subtracts its width from each
    // row.
    m_Scroll.Sync();
    CListBox::OnPaint();
}

void CListGewOptions::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = dis->pDC;
    const int index = int(dis->itemID);
    // The rows end where the scroll bar begins.
    CRect rect = dis->rcItem;
    // For a row from 0 to 200 and a bar 15 wide, the right edge becomes 185, the background ends
    // at 145 and the spin takes 145 to 185.
    rect.right -= m_Scroll.Width();
    // The spin button's place at the right is left to the spin.
    CRect background = rect;
    background.right -= kSpinWidth;
    if (dis->itemAction & ODA_DRAWENTIRE)
        dc->FillSolidRect(background, GetSysColor(COLOR_WINDOW));
    if (dis->itemState & ODS_SELECTED) {
        if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
            dc->FillSolidRect(background, GetSysColor(COLOR_BTNFACE));
    } else if (dis->itemAction & ODA_SELECT) {
        dc->FillSolidRect(background, GetSysColor(COLOR_WINDOW));
    }
    // An index outside m_Rows, such as -1 for an empty list, gets its background but no text.
    if (!m_pDialog || index < 0 || index >= int(m_pDialog->m_Rows.size()))
        return;
    const CGewOptions::PlanetInfo& row = m_pDialog->m_Rows[std::size_t(index)];
    m_pDialog->m_Current = row;
    // The first valid row drawn makes the spin, with an empty rectangle; later rows share it.
    if (!m_pSpin) {
        m_pSpin = std::make_unique<CSpinButtonCtrl>();
        m_pSpin->Create(kSpinStyle, QRect(), this, kWeightSpin);
        m_pSpin->SetRange(kLowest, kHighest);
        m_pSpin->SetPos(int16_t(row.weight & 0xFFFF));
    }
    // Only the selected row moves the spin, into the strip its background left free.
    if (index == GetCurSel())
        m_pSpin->MoveWindow(rect.right - kSpinWidth, rect.top, kSpinWidth, rect.Height());

    // The fonts below are local, so RestoreDC must take them out of the device context before they
    // are destroyed at the end of the method.
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    CFont glyph;
    glyph.CreateFont(kGlyphHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, kPitchAndFamily, QStringLiteral("Sigilla99"));
    dc->SelectObject(&glyph);
    dc->SetTextColor(row.colour);
    dc->TextOut(kGlyphLeft, rect.top, row.glyph);

    CFont name;
    name.CreateFont(kNameHeight, 0, 0, 0, kNameWeight, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Ms Sans Serif"));
    dc->SelectObject(&name);
    dc->SetTextColor(0x000000);
    dc->TextOut(kNameLeft, rect.top + kTextDown, row.name);
    // With the right edge at 185 and a spin 40 wide, the weight is written at 125.
    const int spinWidth = m_pSpin->GetClientRect().width();
    dc->TextOut(rect.right - spinWidth - kWeightGap, rect.top + kTextDown, QString::number(row.weight));
    dc->RestoreDC(saved);
}

void CListGewOptions::OnHScroll(UINT, int, CWnd*)
{
    const int selected = GetCurSel();
    if (!m_pDialog || !m_pSpin || selected < 0 || selected >= int(m_pDialog->m_Rows.size()))
        return;
    CGewOptions::PlanetInfo& row = m_pDialog->m_Rows[std::size_t(selected)];
    // Only the low 16 bits count, read as a signed number: 20 stays 20.
    row.weight = int16_t(m_pSpin->GetPos() & 0xFFFF);
    // m_Current is a copy, so it has to be set again to carry the new weight.
    m_pDialog->m_Current = row;
    SetCurSel(selected);
}

CGewOptions::CGewOptions(CWnd* parent) : CDialog(kWeightDialog, parent)
{
    m_List.m_pDialog = this;
    SetDialogSize(QSize(133, 217));
}

void CGewOptions::CreateControls()
{
    // The list is created with a pixel rectangle, so its dialog units are converted first.
    m_List.Create(this, kWeightList, MapDialogRect(QRect(0, 0, 133, 193)));
    auto* ok = new QPushButton;
    ok->setDefault(true);
    AddControl(IDOK, ok, QRect(15, 196, 50, 14));
    AddControl(IDCANCEL, new QPushButton, QRect(67, 196, 50, 14));
}

bool CGewOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_List.ResetContent();
    // The entries carry no text: entry i stands for m_Rows[i], which DrawItem reads, so both must
    // keep the same count and order.
    for (std::size_t i = 0; i < m_Rows.size(); ++i)
        m_List.AddString();
    SetWindowText(LoadStringPart(kStrTitle, 0));
    if (auto* ok = GetDlgItemAs<QPushButton>(IDOK))
        ok->setText(LoadStringPart(kStrAccept, 0));
    if (auto* cancel = GetDlgItemAs<QPushButton>(IDCANCEL))
        cancel->setText(LoadStringPart(kStrCancel, 0));
    // Starting with a selected row gives the spin a place as soon as that row is drawn.
    m_List.SetCurSel(0);
    return true;
}

bool CGewOptions::OnCommand(UINT id, int code)
{
    if (id == kWeightList && code == LBN_SELCHANGE) {
        OnSelChangeList();
        return true;
    }
    return CDialog::OnCommand(id, code);
}

void CGewOptions::OnSelChangeList()
{
    const int selected = m_List.GetCurSel();
    if (selected < 0 || selected >= int(m_Rows.size()))
        return;
    m_Current = m_Rows[std::size_t(selected)];
    // The spin must take over the new row's weight, or its next step would go on from the old one:
    // moving from a row with 12 to one with 3, a step up would give 13 instead of 4. Before the
    // first drawing there is no spin to set.
    if (CSpinButtonCtrl* spin = m_List.Spin())
        spin->SetPos(int16_t(m_Current.weight & 0xFFFF));
}
