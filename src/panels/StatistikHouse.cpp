/*
 * Shows a grid with one row per visible body and one column per house or sign, in which the user
 * marks where each body should stand, and turns the marks into a search criterion. FillGrid builds
 * the rows and a parallel vector of choices from the current chart; painting, clicks and tips all
 * read that vector. Row 0 is the header and column 0 holds the body's glyph, so grid row r belongs
 * to entry r - 1 and column c to house or sign c - 1. The sign view reuses the house view with
 * another grid object, and IsSignGrid and IsSignView select what differs.
 */
#include "panels/StatistikHouse.h"

#include "model/Globals.h"
#include "model/KVCalc.h"
#include "model/KVHouseLayout.h"
#include "model/KVLayout.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVZodiakLayout.h"
#include "panels/StatIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QWidget>

using namespace StatIds;

namespace {

constexpr int kColumnCount = 12;   // one per house or sign

// With a width of 30, column 2 runs from 60 to 91 and column 3 starts at 90, so the right line of
// one falls on the left line of the next.
CRect CellRect(const QRect& row, int width, int column)
{
    // Neighbouring cells share their border lines.
    return CRect(column * width, row.top(), (column + 1) * width + 1, row.top() + row.height() + 1);
}

// A glyph centred in its cell at the row's height, or smaller where the cell is narrower than
// the glyph, and never past the cell: a narrow bar draws no glyph across its neighbour.
void DrawCellGlyph(CDC& dc, const CRect& cell, const QString& glyph, int height)
{
    // In a cell 31 pixels wide the room is 29; a glyph 40 wide at height 20 is drawn again at 20 *
    // 29 / 40 = 14. The lower bound of 1 keeps the division from yielding a height of zero.
    const int room = cell.Width() - 2 * StatIds::kGlyphCellMargin;
    CFont font;
    StatDraw::SelectSymbolFont(dc, font, height);
    const int width = dc.GetTextExtent(glyph).cx;
    CFont smaller;
    if (width > room && room > 0) {
        StatDraw::SelectSymbolFont(dc, smaller, std::max(1, height * room / width));
    }
    // The clip region is narrowed for this one glyph and must be restored, or whatever is drawn
    // next in the row would be cut to this cell.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(cell.left, cell.top, cell.right, cell.bottom);
    CRect box = cell;
    dc.DrawText(glyph, &box, StatIds::kCellTextFlags);
    dc.RestoreDC(saved);
    dc.SelectStockObject(SYSTEM_FONT);
}

} // namespace

// ---- grid ----

CStatHouseList::CStatHouseList() = default;
CStatHouseList::~CStatHouseList() = default;

CStatistikHouse* CStatHouseList::View() const
{
    return dynamic_cast<CStatistikHouse*>(GetParent());
}

void CStatHouseList::FillGrid()
{
    QWidget* widget = GetWidget();
    // Painting is held back while rows and choices are out of step. Each way out of the method has
    // to switch it on again, or the grid would stay frozen.
    if (widget)
        widget->setUpdatesEnabled(false);
    ResetContent();
    // The empty row for the header. It has no entry in m_Info, hence the row - 1 wherever a row is
    // looked up there.
    AddString();
    m_Info.clear();
    CStatistikHouse* view = View();
    CKVObjects* model = view ? view->GetCurrentModel() : nullptr;
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    CKVPlanets* bodies = calc ? calc->GetPlanets() : nullptr;
    if (!bodies) {
        // Without a current chart the grid and its choices are emptied.
        ResetContent();
        if (widget)
            widget->setUpdatesEnabled(true);
        return;
    }
    for (int i = 0; i < kBodyCount; ++i) {
        CKVPlanet* body = bodies->GetAt(i);
        if (!body || !body->IsVisible())
            continue;
        AddString(body->GetName());
        // The choice starts as the body's own place in the current chart, so the first criterion
        // describes that chart. An m_Sign of 3 marks column 4; a choice of -1 means that nothing
        // is marked.
        m_Info.push_back({i, IsSignGrid() ? body->m_Sign : body->m_House});
    }
    SetCurSel(0);
    if (widget)
        widget->setUpdatesEnabled(true);
}

// Fails only when no row lies under the point. A column width of 30 puts x = 95 in column 3; a
// width of zero gives column 0, which the callers pass over because they ask for at least 1.
bool CStatHouseList::CellAt(QPoint point, int& row, int& column) const
{
    row = ItemFromPoint(point);
    if (row < 0)
        return false;
    const int width = ColumnWidth();
    column = width > 0 ? point.x() / width : 0;
    return true;
}

// Has to agree with the width DrawRow takes from the right edge of its row, or clicks and tips
// would go to a neighbour of the painted cell.
int CStatHouseList::ColumnWidth() const
{
    return RowsRight() / kGridColumns;
}

void CStatHouseList::DrawRow(LPDRAWITEMSTRUCT dis)
{
    CStatistikHouse* view = View();
    CKVObjects* model = view ? view->GetCurrentModel() : nullptr;
    if (!model)
        return;
    CDC& dc = *dis->pDC;
    const CRect& row = dis->rcItem;
    const QRect rect = row.ToQRect();
    const int index = int(dis->itemID);
    dc.FillSolidRect(row, GetSysColor(COLOR_WINDOW));
    CKVLayout& layout = model->GetActiveLayout();
    const int height = GetItemHeight();
    // From the right edge of the rows, left of the scroll bar.
    const int width = row.right / kGridColumns;
    dc.SetBkMode(TRANSPARENT);
    CFont font;
    if (index == 0) {
        if (IsSignGrid()) {
            const CKVZodiakLayout& signs = layout.GetZodiakLayout();
            for (int c = 1; c <= kColumnCount; ++c) {
                dc.SetTextColor(COLORREF(signs.m_GlyphColours[std::size_t(c - 1)]));
                DrawCellGlyph(dc, CellRect(rect, width, c), signs.GetGlyphText(c - 1), height);
            }
        } else {
            StatDraw::SelectLabelFont(dc, font, height / 2, kHeaderWeight);
            const CKVHouseLayout& houses = layout.GetHouseLayout();
            dc.SetTextColor(COLORREF(houses.m_NumeralPenColour));
            for (int c = 1; c <= kColumnCount; ++c) {
                CRect cell = CellRect(rect, width, c);
                dc.DrawText(houses.GetNumeral(c - 1), &cell, kCellTextFlags);
            }
        }
        dc.SelectStockObject(SYSTEM_FONT);
        return;
    }
    if (index - 1 >= int(m_Info.size()))
        return;
    const Info& info = m_Info[std::size_t(index - 1)];
    const CKVPlanetLayout& bodies = layout.GetPlanetLayout();
    const QString glyph = StatDraw::Glyph(bodies.GetGlyph(info.body));
    // The default black pen and a hollow brush frame each cell.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(NULL_BRUSH);
    dc.SetTextColor(COLORREF(bodies.GetColour(info.body)));
    for (int c = 1; c <= kColumnCount; ++c) {
        CRect cell = CellRect(rect, width, c);
        // Fill first, frame second: the fill covers the border line shared with the cell on the
        // left, and Rectangle draws that line again. The hollow brush keeps the fill visible.
        dc.FillSolidRect(cell, GetSysColor(COLOR_INFOBK));
        dc.Rectangle(cell);
        if (info.choice == c - 1)
            DrawCellGlyph(dc, cell, glyph, height);
    }
    // The row's body in its own column, left of the first house or sign.
    DrawCellGlyph(dc, CellRect(rect, width, 0), glyph, height);
}

void CStatHouseList::OnLButtonUp(UINT flags, QPoint point)
{
    int row = 0;
    int column = 0;
    if (CellAt(point, row, column) && column >= 1 && row >= 1 && row - 1 < int(m_Info.size())) {
        Info& info = m_Info[std::size_t(row - 1)];
        // One choice per row: clicking column 5 sets 4 and thereby replaces an earlier mark, and
        // clicking it again sets -1.
        info.choice = info.choice == column - 1 ? -1 : column - 1;
        // The tip may name the cell that has just lost its mark.
        m_ToolTip.DestroyWindow();
        RedrawItem(row);
        if (CStatistikHouse* view = View())
            view->GetCalcButton().EnableWindow(true);
    }
    CStatList::OnLButtonUp(flags, point);
}

void CStatHouseList::OnLButtonDblClk(UINT flags, QPoint point)
{
    CStatList::OnLButtonDblClk(flags, point);
    if (CStatistikHouse* view = View())
        view->OnOpenPerson();
}

void CStatHouseList::ShowCellTip(QPoint point, const QString& text)
{
    m_TipText = text;
    if (!m_ToolTip.IsWindow()) {
        // The first call only creates the tip window; the text and its 10-pixel square around the
        // pointer are set from the next mouse move on. The same happens after a click has
        // destroyed the tip.
        m_ToolTip.Create(this);
        return;
    }
    const QRect tool(point.x() - kTipSize / 2, point.y() - kTipSize / 2, kTipSize, kTipSize);
    m_ToolTip.SetToolRect(this, kTipId, tool);
    m_ToolTip.AddTool(this, text, tool, kTipId);
    m_ToolTip.UpdateTipText(text, this, kTipId);
}

void CStatHouseList::OnMouseMove(UINT flags, QPoint point)
{
    CStatistikHouse* view = View();
    CKVObjects* model = view ? view->GetCurrentModel() : nullptr;
    if (model) {
        int row = 0;
        int column = 0;
        const QCursor before = m_CurrentCursor;
        if (CellAt(point, row, column) && row >= 1 && row - 1 < int(m_Info.size()) && column >= 1
            && m_Info[std::size_t(row - 1)].choice == column - 1) {
            const Info& info = m_Info[std::size_t(row - 1)];
            CKVLayout& layout = model->GetActiveLayout();
            const QString body = layout.GetPlanetLayout().GetName(info.body);
            const QString text =
                IsSignGrid() ? QStringLiteral("%1 %2").arg(body, layout.GetZodiakLayout().GetSignName(column - 1))
                             : QStringLiteral("%1 %2. %3")
                                   .arg(body, layout.GetHouseLayout().GetNumeral(column - 1),
                                        LoadStringPart(kStrHouse, 0));
            ShowCellTip(point, text);
            m_CurrentCursor = m_HotCursor;
        } else {
            m_CurrentCursor = m_NormalCursor;
        }
        // The cursor is set only when its shape changes, not on each move; OnSetCursor applies the
        // one remembered here.
        if (m_CurrentCursor.shape() != before.shape())
            SetCursor(m_CurrentCursor);
    }
    CStatList::OnMouseMove(flags, point);
}

bool CStatHouseList::OnSetCursor()
{
    SetCursor(m_CurrentCursor);
    return true;
}

// ---- house view ----

CStatistikHouse::CStatistikHouse() : m_pGrid(std::make_unique<CStatHouseList>()) {}
// Takes ownership of the grid a derived view supplies. The object exists from here on but its
// window only from CreateChoices, so the other methods test IsWindow before using it.
CStatistikHouse::CStatistikHouse(std::unique_ptr<CStatHouseList> grid) : m_pGrid(std::move(grid)) {}
CStatistikHouse::~CStatistikHouse() = default;

void CStatistikHouse::CreateChoices()
{
    m_pGrid->Create(this, kGrid, QRect(0, 0, 8, 8));
    CreateButton(m_NewSelection, kStrNewSelection, kNewSelection, kBmpNewSelection, kBmpNewSelectionHot,
                 kBmpNewSelection);
    CreateButton(m_Calcular, kStrCalcular, kCalcular, kBmpCalcular, kBmpCalcularHot, kBmpCalcularDisabled);
    m_Splitter.AttachAsAbovePane(kGrid);
    MapCommand(kNewSelection, [this] { OnNewSelection(); });
}

void CStatistikHouse::OnSize(UINT type, int cx, int cy)
{
    CStatistikView::OnSize(type, cx, cy);
    if (!m_pGrid->IsWindow())
        return;
    const int height = kListRows * m_pGrid->GetItemHeight();
    m_NewSelection.MoveWindow(kNewSelectionX, kButtonTop, kButtonWidth, kButtonHeight);
    m_pGrid->MoveWindow(0, kBandHeight, cx, height);
    PlaceCommon(cx, cy, height);
}

void CStatistikHouse::UpdateLists()
{
    // Refilling the grid discards the user's marks and starts again from the places in the current
    // chart.
    if (!m_pGrid->IsWindow())
        return;
    m_pGrid->FillGrid();
    FillResultList();
}

void CStatistikHouse::OnNewSelection()
{
    // With all marks cleared the button stays off until a click in a cell enables it again. The
    // rows themselves remain, so the grid only needs repainting.
    m_Calcular.EnableWindow(false);
    for (CStatHouseList::Info& info : m_pGrid->GetInfo())
        info.choice = -1;
    m_pGrid->DestroyTip();
    m_pGrid->Invalidate();
}

void CStatistikHouse::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    if (activate && m_pGrid->IsWindow()) {
        if (!IsSignView() || GetCurrentModel())
            FillResultList();
        // The marks survive a change of view, since the grid is not refilled here; only the
        // selection returns to the header row.
        m_pGrid->SetCurSel(0);
        m_Calcular.Invalidate();
        m_ClearPersons.Invalidate();
        m_NewSelection.Invalidate();
    }
    CStatistikView::OnActivateView(activate, activated, deactivated);
}

StatCriterion CStatistikHouse::MakeCriterion()
{
    // Bodies without a mark are left out and so put no condition on a chart, while the marked ones
    // must all fit. With no marks the criterion matches any calculated chart. The test keeps its
    // own copy of the pairs, so later clicks do not alter it.
    std::vector<std::pair<int, int>> choices;
    for (const CStatHouseList::Info& info : m_pGrid->GetInfo())
        if (info.choice != -1)
            choices.emplace_back(info.body, info.choice);
    return IsSignView() ? CStatSearch::SignTest(choices) : CStatSearch::HouseTest(choices);
}

// ---- sign view ----

CStatistikZodiak::CStatistikZodiak() : CStatistikHouse(std::make_unique<CStatZodakList>()) {}

void CStatistikZodiak::UpdateLists()
{
    if (!GetGrid().IsWindow())
        return;
    GetGrid().FillGrid();
    // Unlike the house view, the sign view leaves its result list as it is while no chart is
    // current; OnActivateView follows the same rule.
    if (GetCurrentModel())
        FillResultList();
}
