/*
 * Fills the aspect page from the chart's calculation, as a list of aspect rows or as a grid of
 * cells, and shows the text for the selected aspect below. The factor key behind m_pFactor ties
 * the parts together: list selections and grid clicks write it, while the list, grid and text
 * methods read it back to find the current pair. A refresh enters through OnChartChanged, which
 * takes the factor from the data view and settles the two-chart switch before it picks list, grid
 * or midpoint list. The midpoint chart has no grid and is diverted to its own list wherever a grid
 * would be built.
 */
#include "panels/DataPageAsp.h"

#include "input/TextKeys.h"
#include "model/Degrees.h"
#include "model/ElementCode.h"
#include "model/KVAspect.h"
#include "model/KVAspectLayout.h"
#include "model/KVCalc.h"
#include "model/KVHalbsumme.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/CalcDrivers.h"
#include "panels/DataPageIds.h"
#include "panels/DataView.h"
#include "panels/PanelIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/Menu.h"
#include "platform/gui/WinApp.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPlainTextEdit>

using namespace DataPageIds;

namespace {

// Bodies are numbered 0 to 36. The midpoint numbers in FillMidpointList use this value as their
// base too, so both depend on it.
constexpr int kBodies = 37;
constexpr int kMidpointChartKind = 12;
// One past the last body index, so a key built with it names no body of the table.
constexpr uint32_t kNoBody = 37;

// The body text number of an index or rest; indices outside the table have none (0).
int BodyTextKey(uint32_t body)
{
    // Bodies of the second chart differ from those of the first by this flag; without it both find
    // the same text number.
    body &= ~kChart2BodyFlag;
    return body < uint32_t(kBodyTextKeyCount) ? g_BodyTextKeys[body] : 0;
}

// Hides a midpoint only when the second planet set really is a midpoint set and has an entry for
// that number. With another kind of set, or a number past its end, the answer is true and the
// caller's other tests decide.
bool MidpointShown(CKVCalc* calc, int midpoint)
{
    auto* set = dynamic_cast<CKVHalbsummePlanets*>(calc->GetPlanets2());
    return !set || midpoint >= int(set->m_Midpoints.size()) || set->GetMidpoint(midpoint).IsVisible();
}

} // namespace

// The change notice carries the rebuild flag in its first parameter and the chart kind in the
// second.
CDataPageAsp::CDataPageAsp()
    : CDataPage(PanelIds::kAspectPageDialog, kSplitterBar, kTextPane, kThumbnail), m_List(this)
{
    MapMessage(PanelIds::kChangedNotify, [this](WPARAM w, LPARAM l) {
        OnChartChanged(int(w), int(l));
        return LRESULT(0);
    });
}

CDataPageAsp::~CDataPageAsp() = default;

void CDataPageAsp::CreateControls()
{
    // The controls start with a placeholder rectangle; OnSize gives them their real places.
    const QRect small(0, 0, 8, 8);
    m_Caption.Create(this, kCaption, small);
    m_Grid.Create(this, kAspectGrid, small);
    // The grid is a plain static: the page hit-tests its cells.
    m_Grid.GetWidget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_List.Create(this, kList, small, false);
    m_List.SetItemHeight(16);
    CreateLowerPane();
    // Without tracking, Qt reports moves only while a button is held, and the hover search in
    // OnMouseMove would not run.
    GetWidget()->setMouseTracking(true);
}

bool CDataPageAsp::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Grid and list share the place above the bar.
    BindSplitter({kAspectGrid, kList});
    m_Caption.SetTitleStripStyle();
    SetCaption(kStrAspects);
    return true;
}

void CDataPageAsp::SetCaption(int stringId)
{
    m_Caption.SetWindowText(LoadStringPart(stringId, 0));
    m_Caption.Invalidate();
}

void CDataPageAsp::OnSize(UINT, int cx, int cy)
{
    // The bar sits 70 below the middle: a page 600 high puts it at 370 and gives grid and list a
    // height of 343. Both get the same rectangle because one is hidden while the other shows.
    const int barTop = cy / 2 + 70;
    Place(kCaption, 0, 0, cx, kAspectCaptionHeight);
    Place(kSplitterBar, 0, barTop, cx, PanelIds::kSplitterBarHeight);
    Place(kAspectGrid, 0, kAspectCaptionHeight, cx, barTop - 27);
    Place(kList, 0, kAspectCaptionHeight, cx, barTop - 27);
    PlaceLowerPane(cx, cy);
}

bool CDataPageAsp::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return false;
    if (CDataView* view = View())
        view->OnChartChanged(this, 0);
    // The rebuild flag is 1 here, so the rows are made anew from the model each time the page is
    // activated.
    OnChartChanged(1, m_pModel ? m_pModel->GetChartKind() : 0);
    SetCaption(kStrAspects);
    if (m_pModel && m_pModel->GetChartKind() == kMidpointChartKind)
        ShowMidpointText(0);
    else
        ShowAspectText();
    if (CDataView* view = View()) {
        view->FocusChartView();
        // Must follow OnChartChanged, which can force list mode for the midpoint chart. The mode
        // sent is the base value for the grid and one more for the list.
        view->SetPaneMode(kPaneModeAspectarian + m_nListMode);
    }
    return true;
}

// Refreshes the page. The kind passed in is just stored; the choice between midpoint list, list
// and grid uses the kind the model reports now. Without a model the method stops after the
// splitter and the stored state are up to date.
void CDataPageAsp::OnChartChanged(int rebuild, int kind)
{
    CDataView* view = View();
    if (view)
        m_pFactor = view->GetCurrentFactor();
    const bool panel = view && view->HasTextPanel();
    // The splitter is laid out again when the text panel has appeared since the last call, not on
    // each refresh while it stays open.
    if (panel && !m_bLastTextPanel)
        m_Splitter.RecalcLayout();
    m_bLastTextPanel = panel;
    m_nChartKind = kind;
    if (!m_pModel)
        return;
    // Display modes 1 and 2 both count as two charts, so the transit family uses the two-chart
    // grid as well.
    m_nTwoChart = DisplayMode() >= 1 ? 1 : 0;
    const int modelKind = m_pModel->GetChartKind();
    m_List.SetChartKind(modelKind);
    if (modelKind == kMidpointChartKind) {
        m_nListMode = 1;
        m_nTwoChart = 0;
        FillMidpointList();
        if (m_List.GetCount() > 0)
            m_List.SetCurSel(0);
        // With no factor the key is 0, which is also the item data of the heading rows in the
        // midpoint list.
        const uint32_t key = m_pFactor ? m_pFactor->Code() : 0;
        m_List.SelectItemWithData(key);
        ShowMidpointText(key);
        return;
    }
    if (m_nListMode)
        ShowAspectList(rebuild);
    else
        ShowAspectarian(rebuild);
    ShowAspectText();
}

// Shows the list and makes it the current mode. With rebuild 0 the existing rows stay, and just
// the selection, caption and visibility are brought up to date.
void CDataPageAsp::ShowAspectList(int rebuild)
{
    QWidget* list = m_List.GetWidget();
    if (list)
        list->setUpdatesEnabled(false);
    m_Grid.m_nTwoChart = m_nTwoChart;
    if (m_pFactor) {
        m_Grid.m_nCurrentA = int(m_pFactor->GetKeySubIndex());
        m_Grid.m_nCurrentB = int(m_pFactor->GetKeyRest());
    }
    CKVCalc* calc = m_pModel ? m_pModel->GetCalc() : nullptr;
    if (rebuild && calc) {
        m_List.ClearRows();
        m_List.SetChartKind(m_pModel->GetChartKind());
        CKVPlanetLayout* layout1 = calc->GetPlanetLayout();
        CKVPlanetLayout* layout2 = calc->GetPlanetLayout2();
        CKVAspectLayout* aspects = calc->GetAspectLayout();
        const bool transit = DisplayMode() == 2;
        // The layouts are part of the loop condition, so a calculation that lacks one gives an
        // empty list and no null access.
        for (int i = 0; i < kBodies && layout1 && layout2 && aspects; ++i) {
            CKVPlanet* a = calc->GetPlanet(i);
            if (!a || !a->IsVisible())
                continue;
            for (int e = 0; e < kBodies; ++e) {
                // Within one chart a pair is taken once, lower index first: 2 with 5 is listed, 5
                // with 2 and 2 with 2 are skipped. Between two charts both orders are different
                // pairs, and a body can also meet its own counterpart.
                if (!m_nTwoChart && i >= e)
                    continue;
                CKVPlanet* b = calc->GetPlanet2(e);
                if (!b || !b->IsVisible())
                    continue;
                // A body that has its own aspect matrix is looked up there; the others use the
                // matrix of the calculation.
                CKVAspects* matrix = a->m_Aspects ? a->m_Aspects : calc->GetAspects();
                CKVAspect* aspect = matrix ? matrix->GetAt(a->m_Index, e) : nullptr;
                // Besides missing and inactive aspects, a pair with a non-zero pair value in the
                // aspect layout is left out.
                if (!aspect || !aspect->IsActive() || aspects->GetPairValue(a->m_Index, b->m_Index) != 0)
                    continue;
                CAspectListe::CAspectInfo row;
                const QString glyphA = layout1->GetGlyphText(i);
                const QString glyphB = layout2->GetGlyphText(e);
                const COLORREF colourA = COLORREF(layout1->GetColour(i));
                const COLORREF colourB = COLORREF(layout2->GetColour(e));
                // In the transit family the second chart's body is shown on the left. Just the
                // display is swapped: the key below keeps the order first chart, type, second
                // chart, and ShowAspectText does its own swap when it reads that key.
                row.leftGlyph = transit ? glyphB : glyphA;
                row.leftColour = transit ? colourB : colourA;
                row.rightGlyph = transit ? glyphA : glyphB;
                row.rightColour = transit ? colourA : colourB;
                row.aspectGlyph = QString(QChar(char16_t(aspect->GetSymbolChar())));
                row.aspectColour = COLORREF(aspects->GetColour(aspect->GetType()));
                row.orbText = aspect->GetAngleText();
                // The stored angle is the bodies' separation already (type angle plus deviation).
                row.angleText = FormatDegrees(aspect->m_ExactAngle, 0);
                row.aspectType = aspect->GetType();
                // This key later becomes the factor when the row is selected, so its parts must
                // match what ShowAspectText unpacks: first body as sub index, aspect type as
                // group, second body as rest.
                row.key = MakeObjectKey(ElementKind::Aspect, uint32_t(a->m_Index), uint32_t(aspect->GetType()),
                                        uint32_t(b->m_Index));
                m_List.AddRow(row);
            }
        }
        // The list items are made again in row order, so item r stands for row r and carries its
        // key.
        m_List.ResetContent();
        for (int r = 0; r < m_List.RowCount(); ++r)
            m_List.SetItemData(m_List.AddString(), m_List.Row(r).key);
        // Default selection, set before the search for the factor's own row below.
        if (m_List.GetCount() > 0)
            m_List.SetCurSel(0);
    }
    if (m_pFactor)
        m_List.SelectItemWithData(m_pFactor->Code());
    SetCaption(kStrAspects);
    m_nListMode = 1;
    m_Grid.ShowWindow(SW_HIDE);
    m_List.ShowWindow(SW_SHOW);
    m_Caption.ShowWindow(SW_SHOW);
    // Pairs with the switch-off at the top. A return added in between would leave the list without
    // repaints.
    if (list)
        list->setUpdatesEnabled(true);
    m_List.Invalidate();
}

// Shows the grid and makes it the current mode. The rebuild flag is not used, since the cells are
// filled again on each call that gets as far as the grid.
void CDataPageAsp::ShowAspectarian(int)
{
    // An open tip belongs to a cell of the previous grid, so it goes before the cells are
    // replaced.
    m_ToolTip.DestroyWindow();
    m_Grid.m_nTwoChart = m_nTwoChart;
    if (m_pFactor && m_pFactor->GetKeyIndex() == ElementKind::Aspect) {
        m_Grid.m_nCurrentA = int(m_pFactor->GetKeySubIndex());
        m_Grid.m_nCurrentB = int(m_pFactor->GetKeyRest());
    } else {
        // A factor that is not an aspect marks no cell. It is replaced by a body key without a
        // real body, which ShowAspectText then turns into the prologue text.
        m_Grid.m_nCurrentA = -1;
        m_Grid.m_nCurrentB = -1;
        if (m_pFactor)
            m_pFactor->Set(MakeObjectKey(ElementKind::Body1, kNoBody, 0, 0));
    }
    // The data view can call this method directly, so the midpoint chart is diverted here as well
    // as in OnChartChanged. FillMidpointList hides the grid and shows the list itself.
    if (m_pModel && m_pModel->GetChartKind() == kMidpointChartKind) {
        m_nListMode = 1;
        m_nTwoChart = 0;
        FillMidpointList();
        return;
    }
    if (m_nTwoChart)
        FillTwoChartAspectarian();
    else
        FillAspectarian();
    SetCaption(kStrAspectarian);
    m_nListMode = 0;
    m_Grid.ShowWindow(SW_SHOW);
    m_List.ShowWindow(SW_HIDE);
    m_Caption.ShowWindow(SW_SHOW);
    m_Grid.Invalidate();
}

namespace {

// The layout is indexed by body number, while the key is handed in apart from it, because callers
// may use the body's own index with the chart flag removed.
CAspectarium::PlanetInfo HeadOf(CKVPlanetLayout& layout, int body, int code)
{
    CAspectarium::PlanetInfo head;
    head.glyph = layout.GetGlyphText(body);
    head.name = layout.GetName(body);
    head.colour = COLORREF(layout.GetColour(body));
    head.key = code;
    return head;
}

// The cell copies glyphs, names and keys from the two heads, so the tooltip and the click handler
// can work from the cell without going back to the model.
CAspectarium::CAspectInfo CellOf(CKVAspect& aspect, CKVAspectLayout& aspects, const CAspectarium::PlanetInfo& a,
                                 const CAspectarium::PlanetInfo& b, int column, int row)
{
    CAspectarium::CAspectInfo cell;
    cell.column = column;
    cell.row = row;
    cell.key1 = a.key;
    cell.key2 = b.key;
    cell.glyph1 = a.glyph;
    cell.glyph2 = b.glyph;
    cell.name1 = a.name;
    cell.name2 = b.name;
    cell.type = aspect.GetType();
    cell.aspectGlyph = QString(QChar(char16_t(aspect.GetSymbolChar())));
    cell.aspectName = aspect.GetTypeName();
    cell.colour = COLORREF(aspects.GetColour(aspect.GetType()));
    cell.angleText = aspect.GetAngleText();
    return cell;
}

} // namespace

CKVCalc* CDataPageAsp::ClearGrid()
{
    // Emptied before the calculation is checked, so a chart without one leaves an empty grid and
    // not the cells of the previous chart.
    m_Grid.m_Planets1.clear();
    m_Grid.m_Planets2.clear();
    m_Grid.m_Aspects.clear();
    return m_pModel ? m_pModel->GetCalc() : nullptr;
}

// Fills the triangular grid of one chart. Visible bodies become heads, and pairs with j below k
// become cells: bodies 0, 1 and 2 can give (0,1), (0,2) and (1,2). A pair without an active aspect
// adds no cell.
void CDataPageAsp::FillAspectarian()
{
    CKVCalc* calc = ClearGrid();
    CKVPlanetLayout* layout = calc ? calc->GetPlanetLayout() : nullptr;
    CKVAspectLayout* aspects = calc ? calc->GetAspectLayout() : nullptr;
    if (!layout || !aspects)
        return;
    // Tests for null as well as visibility, which is why the loop below may dereference the planet
    // once this returns true.
    auto shown = [calc](int b) {
        CKVPlanet* p = calc->GetPlanet(b);
        return p && p->IsVisible();
    };
    for (int b = 0; b < kBodies; ++b)
        if (shown(b))
            m_Grid.m_Planets1.push_back(HeadOf(*layout, b, calc->GetPlanet(b)->m_Index));
    CKVAspects* matrix = calc->GetAspects();
    for (int j = 0; j < kBodies && matrix; ++j) {
        for (int k = j + 1; k < kBodies; ++k) {
            if (!shown(j) || !shown(k))
                continue;
            CKVAspect* aspect = matrix->GetAt(j, k);
            if (!aspect || !aspect->IsActive())
                continue;
            m_Grid.m_Aspects.push_back(CellOf(*aspect, *aspects, HeadOf(*layout, j, j), HeadOf(*layout, k, k), j, k));
        }
    }
}

// Fills the rectangular grid of two charts: each visible body of the first is paired with each
// visible body of the second, so 10 and 12 heads mean 120 lookups.
void CDataPageAsp::FillTwoChartAspectarian()
{
    CKVCalc* calc = ClearGrid();
    CKVPlanetLayout* layout1 = calc ? calc->GetPlanetLayout() : nullptr;
    CKVPlanetLayout* layout2 = calc ? calc->GetPlanetLayout2() : nullptr;
    CKVAspectLayout* aspects = calc ? calc->GetAspectLayout() : nullptr;
    if (!layout1 || !layout2 || !aspects)
        return;
    for (int b = 0; b < kBodies; ++b) {
        if (CKVPlanet* p = calc->GetPlanet(b); p && p->IsVisible())
            m_Grid.m_Planets1.push_back(HeadOf(*layout1, b, p->m_Index));
        // The flag is removed because this key also serves as the column number in the aspect
        // matrix.
        if (CKVPlanet* p = calc->GetPlanet2(b); p && p->IsVisible())
            m_Grid.m_Planets2.push_back(HeadOf(*layout2, b, int(uint32_t(p->m_Index) & ~kChart2BodyFlag)));
    }
    CKVAspects* matrix = calc->GetAspects();
    for (const auto& a : m_Grid.m_Planets1) {
        for (const auto& b : m_Grid.m_Planets2) {
            CKVAspect* aspect = matrix ? matrix->GetAt(a.key, b.key) : nullptr;
            if (!aspect || !aspect->IsActive())
                continue;
            m_Grid.m_Aspects.push_back(CellOf(*aspect, *aspects, a, b, a.key, b.key));
        }
    }
}

// Groups the active midpoint aspects by body. Each of the 37 bodies is tested against the 37 x 37
// midpoint numbers, and list rows and list items are added in pairs so that their indices stay
// equal.
void CDataPageAsp::FillMidpointList()
{
    QWidget* list = m_List.GetWidget();
    if (list)
        list->setUpdatesEnabled(false);
    m_Grid.ShowWindow(SW_HIDE);
    m_List.ShowWindow(SW_SHOW);
    m_List.ResetContent();
    m_List.ClearHeaders();
    m_List.ClearRows();
    CKVCalc* calc = m_pModel ? m_pModel->GetCalc() : nullptr;
    CKVAspectLayout* aspects = calc ? calc->GetAspectLayout() : nullptr;
    CKVPlanetLayout* layout = calc ? calc->GetPlanetLayout() : nullptr;
    IMidpointAspects* midpoints = calc ? calc->GetMidpointAspects() : nullptr;
    if (aspects) {
        // A blank header comes first, so the header of aspect type t stands at position t + 1.
        m_List.AddHeader({0, QString(), 0});
        for (int t = 0; t < kAspectTypeCount; ++t)
            m_List.AddHeader({COLORREF(aspects->GetColour(t)), QString(QChar(char16_t(aspects->GetSymbolChar(t)))), t});
    }
    for (int p = 0; p < kBodies && midpoints && layout; ++p) {
        // Still true until the first active aspect of this body is found; a body without any gets
        // no heading.
        bool group = true;
        for (int m = 0; m < kBodies; ++m) {
            for (int i = 0; i < kBodies; ++i) {
                // The pair is folded into one number: m = 2 and i = 5 give 2 * 37 + 5 = 79.
                const int midpoint = m * kBodies + i;
                if (midpoints->GetMidpointKey(midpoint) == -1 || !MidpointShown(calc, midpoint))
                    continue;
                CKVAspect* aspect = midpoints->GetMidpointAspect(p, midpoint);
                if (!aspect || !aspect->IsActive())
                    continue;
                if (group) {
                    CAspectListe::CAspectInfo heading;
                    heading.headingBody = p;
                    heading.headingColour = COLORREF(layout->GetColour(p));
                    heading.headingGlyph = layout->GetGlyphText(p);
                    m_List.AddRow(heading);
                    // The heading takes a list item too, with data 0 since it stands for no
                    // aspect.
                    m_List.SetItemData(m_List.AddString(), 0);
                    group = false;
                }
                CAspectListe::CAspectInfo pair;
                // Marks the row as a pair; heading rows carry a body number from 0 up here.
                pair.headingBody = -1;
                pair.leftGlyph = layout->GetGlyphText(i);
                pair.leftColour = COLORREF(layout->GetColour(i));
                pair.rightGlyph = layout->GetGlyphText(m);
                pair.rightColour = COLORREF(layout->GetColour(m));
                pair.aspectType = aspect->GetType();
                // The rest part holds the two bodies of the midpoint, packed as a short key of
                // their own.
                pair.key = MakeObjectKey(ElementKind::Aspect, uint32_t(p), uint32_t(aspect->GetType()),
                                         MakeShortKey(uint32_t(m), uint32_t(i)));
                m_List.AddRow(pair);
                m_List.SetItemData(m_List.AddString(), pair.key);
            }
        }
    }
    if (list)
        list->setUpdatesEnabled(true);
}

// Turns the factor key into three text numbers: body, aspect type, body. The open text panel gets
// them as a page; otherwise the text is read into the pane.
void CDataPageAsp::ShowAspectText()
{
    if (!m_pModel || !m_pFactor)
        return;
    const int textKind = TextKindOf(m_pModel->GetChartKind());
    const uint32_t a = m_pFactor->GetKeySubIndex();
    const uint32_t b = m_pFactor->GetKeyRest();
    const uint32_t type = m_pFactor->GetKeyGroup();
    const bool transit = DisplayMode() == 2;
    // In the transit family the second chart's body comes first, matching the left column of the
    // list.
    int numbers[3] = {BodyTextKey(transit ? b : a), type < uint32_t(kAspectTypeCount) ? g_AspectTextKeys[type] : 0,
                      BodyTextKey(transit ? a : b)};
    // Panel and pane have separate numbers because they differ in one case below: the panel gets
    // the prologue while the pane keeps the pair.
    int page[3] = {numbers[0], numbers[1], numbers[2]};
    if (m_pFactor->GetKeyIndex() == ElementKind::Body1) {
        // The factor itself becomes a text key. The locals a and b still hold the old body parts,
        // so the test for missing text below exempts this kind by looking at the factor again.
        m_pFactor->Set(MakeObjectKey(ElementKind::Text, kTextPrologue, 0, 0));
        numbers[0] = page[0] = int(kTextPrologue);
        numbers[1] = numbers[2] = page[1] = page[2] = 0;
    } else if (DisplayMode() < 1 && numbers[0] == numbers[2]) {
        page[0] = int(kTextPrologue);
        page[1] = page[2] = 0;
    }
    // A factor whose bodies have no text number has no text.
    const bool noText = ((a & ~kChart2BodyFlag) >= uint32_t(kBodyTextKeyCount) ||
                         (b & ~kChart2BodyFlag) >= uint32_t(kBodyTextKeyCount)) &&
                        m_pFactor->GetKeyIndex() != ElementKind::Text;
    // Asked before the missing-text test, so an open panel is served even when the bodies have no
    // text number.
    if (ShowPageIfPanelOpen(int(m_pFactor->GetKeyIndex()), textKind, page))
        return;
    if (noText) {
        // The pane is brought forward and emptied, so the text of the previous aspect does not
        // stay next to a new selection.
        ShowPane(true);
        if (QPlainTextEdit* edit = TextPane())
            edit->clear();
        return;
    }
    ReadIntoPane(textKind, numbers, nullptr);
}

void CDataPageAsp::ShowMidpointText(uint32_t key)
{
    if (!m_pModel)
        return;
    ReadMidpointIntoPane(TextKindOf(m_pModel->GetChartKind()), key);
}

QString CDataPageAsp::GetCellToolTipText() const
{
    return CellToolTipText(m_nHoverIndex);
}

// Builds the tip for one cell; -1, the value for no hovered cell, gives an empty string. For the
// kinds tested below the second name leads, otherwise the order is as stored: "Square", "Sun",
// "Mars" and "1" give "Square  Sun - Mars (1)".
QString CDataPageAsp::CellToolTipText(int index) const
{
    if (index < 0 || index >= int(m_Grid.m_Aspects.size()))
        return {};
    const CAspectarium::CAspectInfo& cell = m_Grid.m_Aspects[std::size_t(index)];
    const int kind = m_pModel ? m_pModel->GetChartKind() : 0;
    if (kind == 6 || kind == 7 || kind == 9 || kind == 10 || kind == 11) {
        return QStringLiteral("%1 %2 %3 - %4 (%5)")
            .arg(cell.aspectName, LoadStringPart(kStrDailyTransits, 0), cell.name2, cell.name1, cell.angleText);
    }
    return QStringLiteral("%1  %2 - %3 (%4)").arg(cell.aspectName, cell.name1, cell.name2, cell.angleText);
}

void CDataPageAsp::ShowCellToolTip(QPoint point, const QString& text)
{
    m_ToolTip.FollowPoint(this, kToolId, point, kToolHalf, text);
    // The status bar repeats the tip, provided the main window is a frame window.
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->SetMessageText(text);
}

QString CDataPageAsp::CellTipTextAt(QPoint point) const
{
    // The tip window may be absent, as ShowAspectarian destroys it.
    return m_ToolTip.IsWindow() ? m_ToolTip.TextAt(point) : QString();
}

// Finds the grid cell under the mouse and keeps its index for the tooltip and for OnLButtonUp. In
// list mode, or while the cell size is 0, no cell is searched, which also avoids a division by
// zero.
void CDataPageAsp::OnMouseMove(UINT flags, QPoint point)
{
    CPropertyPage::OnMouseMove(flags, point);
    const int c = m_Grid.m_nCellSize;
    QWidget* grid = m_Grid.GetWidget();
    int found = -1;
    if (m_nListMode == 0 && c != 0 && grid) {
        // The first strip of the grid holds no cells, hence the - 1. With cells of 20 and the grid
        // at x = 0, x = 45 gives 45 / 20 - 1 = 1, and x = 15 gives -1, which matches nothing.
        const int column = (point.x() - grid->x()) / c - 1;
        const int row = (point.y() - grid->y()) / c - 1;
        for (std::size_t i = 0; i < m_Grid.m_Aspects.size(); ++i) {
            if (m_Grid.m_Aspects[i].column == column && m_Grid.m_Aspects[i].row == row) {
                found = int(i);
                break;
            }
        }
    }
    if (found >= 0) {
        m_nHoverIndex = found;
        ShowCellToolTip(point, GetCellToolTipText());
        // The hand cursor is set on entering a cell; moving from cell to cell leaves it alone.
        if (!m_bCellCursor) {
            m_bCellCursor = true;
            SetCursor(QCursor(Qt::PointingHandCursor));
        }
        return;
    }
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->SetMessageText(QString());
    // Back to no cell, so a click outside the cells selects nothing.
    m_nHoverIndex = -1;
    m_bCellCursor = false;
}

void CDataPageAsp::OnLButtonUp(UINT flags, QPoint point)
{
    // The click uses the cell found by the last mouse move, not its own point. The upper bound
    // matters because the grid may have been refilled with fewer cells since then.
    if (m_nHoverIndex >= 0 && m_nHoverIndex < int(m_Grid.m_Aspects.size())) {
        const CAspectarium::CAspectInfo& cell = m_Grid.m_Aspects[std::size_t(m_nHoverIndex)];
        const uint32_t a = uint32_t(cell.key1);
        const uint32_t b = uint32_t(cell.key2);
        const uint32_t key = MakeObjectKey(ElementKind::Aspect, std::min(a, b), uint32_t(cell.type), std::max(a, b));
        if (m_pFactor)
            m_pFactor->Set(key);
        m_Grid.m_nCurrentA = cell.key1;
        m_Grid.m_nCurrentB = cell.key2;
        m_Grid.Invalidate();
        // The view is told after the factor holds the new key, and the text follows last.
        if (CDataView* view = View())
            view->OnChartChanged(this, 0);
        if (m_pModel && m_pModel->GetChartKind() == kMidpointChartKind)
            ShowMidpointText(0);
        else
            ShowAspectText();
    }
    CPropertyPage::OnLButtonUp(flags, point);
}

bool CDataPageAsp::OnSetCursor()
{
    // The midpoint chart keeps the arrow, as it has no grid cells to click.
    const bool arrow = !m_bCellCursor || (m_pModel && m_pModel->GetChartKind() == kMidpointChartKind);
    SetCursor(QCursor(arrow ? Qt::ArrowCursor : Qt::PointingHandCursor));
    return true;
}

bool CDataPageAsp::OnCommand(UINT id, int code)
{
    if (id == kList && code == LBN_SELCHANGE) {
        // Selecting a midpoint row is taken as handled and leaves the factor unchanged.
        if (m_pModel && m_pModel->GetChartKind() == kMidpointChartKind)
            return true;
        const int selected = m_List.GetCurSel();
        m_nHoverIndex = selected;
        // The item data is the aspect key stored by ShowAspectList, so it can become the factor as
        // it is. With no selection the old factor stays.
        if (selected >= 0 && m_pFactor)
            m_pFactor->Set(uint32_t(m_List.GetItemData(selected)));
        if (CDataView* view = View())
            view->OnChartChanged(this, 0);
        ShowAspectText();
        return true;
    }
    return CPropertyPage::OnCommand(id, code);
}

bool CDataPageAsp::PreTranslateMessage(QObject* target, QEvent* event)
{
    // The event type is tested first, so the cast to a mouse event runs for button presses alone.
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return CPropertyPage::PreTranslateMessage(target, event);
    if (m_pModel && m_pModel->GetChartKind() == kMidpointChartKind)
        return CPropertyPage::PreTranslateMessage(target, event);
    const QPoint screen = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    CMenu menu;
    if (menu.LoadMenu(kAspectPopupMenu)) {
        menu.LoadToolbar(kAspectPopupToolbar);
        if (CMenu* popup = menu.GetSubMenu(0)) {
            // The data view answers the two mode commands and shows their check marks.
            CWnd* owner = View();
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x(), screen.y(),
                                  owner ? owner : AfxGetMainWnd());
        }
    }
    // The right click counts as handled even if the menu could not be loaded.
    return true;
}
