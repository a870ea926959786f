/*
 * Lets the user pick two bodies and an aspect type in three owner-drawn lists and turns the picks
 * into the criterion of a chart search. UpdateLists fills the lists from the current chart; each
 * row carries its body or type code as item data, because hidden entries are skipped and row
 * numbers need not equal codes. The choice in body A decides what body B offers, so A has to be
 * filled and selected before B is refilled, and a click in A repeats that step. MakeCriterion
 * reads the selected codes back for the search.
 */
#include "panels/StatistikAspekt.h"

#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspectLayout.h"
#include "model/KVCalc.h"
#include "model/KVLayout.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/StringIds.h"
#include "panels/StatIds.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QWidget>

using namespace StatIds;

namespace {

constexpr int kAspectRows = 12;   // rows 0..11 of the aspect types get a glyph
constexpr int kBodyRows = 38;     // rows 0..37 of the bodies

// Gives the code stored with the selected row, or -1 when no row is selected. As a body code, -1
// makes AspectTest match no chart, and in Refill it lets all visible bodies through.
int SelectedData(const CListBox& list)
{
    const int row = list.GetCurSel();
    return row < 0 ? -1 : int(list.GetItemData(row));
}

// Pixels a name keeps from the list's scroll bar.
constexpr int kNameMargin = 4;

// The width a choice list needs to show its longest name whole beside its scroll bar: the names
// of every body and aspect type the lists can hold.
int ChoiceListWidth()
{
    // A one-pixel image is enough to get a context for measuring. The font is the one DrawRow uses
    // for the names, so the widths agree with what is painted.
    QImage probe(1, 1, QImage::Format_RGB32);
    CImageDC dc(probe);
    CFont label;
    StatDraw::SelectLabelFont(dc, label, kNameHeight, FW_NORMAL);
    int widest = 0;
    for (const auto& [first, count] : {std::pair{IDS_BODY_FIRST, kBodyCount}, std::pair{IDS_ASPECT_FIRST, kAspectTypeCount}})
        for (const QString& name : CIO::LoadStringRun(first, count).part0)
            widest = std::max(widest, dc.GetTextExtent(name).cx);
    // The label font is destroyed before the context, being declared after it, so a stock font
    // must take its place first.
    dc.SelectStockObject(SYSTEM_FONT);
    return kNameX + widest + kNameMargin + QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace

// ---- choice lists ----

CStatistikAspekt* CStatChoiceList::View() const
{
    // Null when the parent is not an aspect view, which is why the callers check the result.
    return dynamic_cast<CStatistikAspekt*>(GetParent());
}

void CStatChoiceList::DrawRow(LPDRAWITEMSTRUCT dis)
{
    CDC& dc = *dis->pDC;
    const CRect& row = dis->rcItem;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    // The selected row in the button face, not the highlight.
    if (dis->itemAction & ODA_DRAWENTIRE)
        dc.FillSolidRect(row, GetSysColor(COLOR_WINDOW));
    // A full draw of a selected row paints the window colour first and the button face over it; a
    // mere change of selection repaints just the background that now applies. Glyph and name are
    // then drawn again on top.
    if (selected && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        dc.FillSolidRect(row, GetSysColor(COLOR_BTNFACE));
    else if (!selected && (dis->itemAction & ODA_SELECT))
        dc.FillSolidRect(row, GetSysColor(COLOR_WINDOW));
    CStatistikAspekt* view = View();
    CKVObjects* model = view ? view->GetCurrentModel() : nullptr;
    const int index = int(dis->itemID);
    if (!model || index >= (m_bAspectTypes ? kAspectRows : kBodyRows))
        return;
    const int code = int(dis->itemData);
    CKVLayout& layout = model->GetActiveLayout();
    dc.SetBkMode(TRANSPARENT);
    QString name;
    CFont symbol;
    StatDraw::SelectSymbolFont(dc, symbol, GetItemHeight());
    if (m_bAspectTypes) {
        const CKVAspectLayout& aspects = layout.GetAspectLayout();
        dc.SetTextColor(COLORREF(aspects.GetColour(code)));
        dc.TextOut(kGlyphX, row.top, StatDraw::Glyph(aspects.GetSymbolChar(code)));
        name = aspects.GetName(code);
    } else {
        const CKVPlanetLayout& bodies = layout.GetPlanetLayout();
        dc.SetTextColor(COLORREF(bodies.GetColour(code)));
        dc.TextOut(kGlyphX, row.top, StatDraw::Glyph(bodies.GetGlyph(code)));
        name = bodies.GetName(code);
    }
    CFont label;
    StatDraw::SelectLabelFont(dc, label, kNameHeight, FW_NORMAL);
    dc.SetTextColor(0x000000);
    dc.TextOut(kNameX, row.top, name);
    dc.SelectStockObject(SYSTEM_FONT);
}

void CStatAspektList::OnLButtonDblClk(UINT flags, QPoint point)
{
    CStatChoiceList::OnLButtonDblClk(flags, point);
    if (CStatistikAspekt* view = View())
        view->OnOpenPerson();
}

void CListPl1::OnLButtonUp(UINT flags, QPoint point)
{
    // Refill leaves B without a selection, so its first row is selected again. Choosing the last
    // visible body as A empties B, and EnableCalcular then turns the button off until a lower body
    // is picked.
    if (CStatistikAspekt* view = View()) {
        view->GetBodyBList().Refill();
        view->GetBodyBList().SetCurSel(0);
        view->EnableCalcular();
    }
    CStatChoiceList::OnLButtonUp(flags, point);
}

void CListPl2::Refill()
{
    // Emptied before the checks, so that no bodies of an earlier chart stay on offer when there is
    // none to read.
    ResetContent();
    CStatistikAspekt* view = View();
    CKVObjects* model = view ? view->GetCurrentModel() : nullptr;
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    CKVPlanets* bodies = calc ? calc->GetPlanets() : nullptr;
    if (!bodies)
        return;
    // With body A at code 3, B offers the visible codes from 4 up: the pair 3 and 5 appears under
    // 3 but not under 5.
    const int bodyA = SelectedData(view->GetBodyAList());
    for (int i = 0; i < kBodyCount; ++i) {
        CKVPlanet* body = bodies->GetAt(i);
        if (body && body->IsVisible() && i > bodyA)
            SetItemData(AddString(body->GetName()), std::uintptr_t(i));
    }
}

// ---- view ----

CStatistikAspekt::CStatistikAspekt() = default;
CStatistikAspekt::~CStatistikAspekt() = default;

void CStatistikAspekt::CreateChoices()
{
    const QRect small(0, 0, 8, 8);
    m_BodyA.Create(this, kBodyAList, small);
    m_AspectTypes.Create(this, kAspectTypeList, small);
    m_BodyB.Create(this, kBodyBList, small);
    CreateButton(m_Calcular, kStrCalcular, kCalcular, kBmpCalcular, kBmpCalcularHot, kBmpCalcular);
    for (UINT id : {kAspectTypeList, kBodyAList, kBodyBList})
        m_Splitter.AttachAsAbovePane(id);
    // The lists share the width in thirds: a narrower view would cut their names.
    if (QWidget* view = GetWidget())
        view->setMinimumWidth(3 * ChoiceListWidth());
}

void CStatistikAspekt::OnSize(UINT type, int cx, int cy)
{
    CStatistikView::OnSize(type, cx, cy);
    if (!m_AspectTypes.IsWindow())
        return;
    const int height = kListRows * m_AspectTypes.GetItemHeight();
    // Integer thirds: a width of 302 gives three lists of 100 pixels at 0, 100 and 200, and the
    // last 2 pixels stay free.
    const int third = cx / 3;
    m_BodyA.MoveWindow(0, kBandHeight, third, height);
    m_AspectTypes.MoveWindow(third, kBandHeight, third, height);
    m_BodyB.MoveWindow(2 * third, kBandHeight, third, height);
    PlaceCommon(cx, cy, height);
}

void CStatistikAspekt::UpdateLists()
{
    if (!m_BodyA.IsWindow())
        return;
    // Without a current chart the three choice lists keep their rows; the result list and the
    // enabled states below are still brought up to date.
    if (CKVObjects* model = GetCurrentModel()) {
        m_BodyA.ResetContent();
        CKVCalc* calc = model->GetCalc();
        if (CKVPlanets* bodies = calc ? calc->GetPlanets() : nullptr) {
            for (int i = 0; i < kBodyCount; ++i) {
                CKVPlanet* body = bodies->GetAt(i);
                if (body && body->IsVisible())
                    m_BodyA.SetItemData(m_BodyA.AddString(body->GetName()), std::uintptr_t(i));
            }
        }
        // Refill reads the selection of body A, so a row must be selected here before B is filled.
        m_BodyA.SetCurSel(0);
        m_AspectTypes.ResetContent();
        const CKVAspectLayout& aspects = model->GetActiveLayout().GetAspectLayout();
        for (int t = 0; t < kAspectTypeCount; ++t)
            if (aspects.GetSwitch(t))
                m_AspectTypes.SetItemData(m_AspectTypes.AddString(aspects.GetName(t)), std::uintptr_t(t));
        m_BodyB.Refill();
        m_BodyA.SetCurSel(0);
        m_AspectTypes.SetCurSel(0);
        m_BodyB.SetCurSel(0);
    }
    FillResultList();
    const bool rows = m_BodyA.GetCount() > 0 && m_AspectTypes.GetCount() > 0 && m_BodyB.GetCount() > 0;
    for (CWnd* control : {static_cast<CWnd*>(&m_BodyA), static_cast<CWnd*>(&m_AspectTypes),
                          static_cast<CWnd*>(&m_BodyB), static_cast<CWnd*>(&m_Calcular)})
        control->EnableWindow(rows);
}

// Touches the button alone, not the lists as UpdateLists does: body A has to stay clickable when
// its last body has emptied B, or no other could be picked.
void CStatistikAspekt::EnableCalcular()
{
    m_Calcular.EnableWindow(m_BodyA.GetCount() > 0 && m_AspectTypes.GetCount() > 0 && m_BodyB.GetCount() > 0);
}

void CStatistikAspekt::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    if (activate && m_BodyA.IsWindow()) {
        FillResultList();
        m_BodyA.SetCurSel(0);
        m_AspectTypes.SetCurSel(0);
        m_BodyB.SetCurSel(0);
        m_Calcular.Invalidate();
        m_ClearPersons.Invalidate();
    }
    CStatistikView::OnActivateView(activate, activated, deactivated);
}

StatCriterion CStatistikAspekt::MakeCriterion()
{
    return CStatSearch::AspectTest(SelectedData(m_BodyA), SelectedData(m_AspectTypes), SelectedData(m_BodyB));
}
