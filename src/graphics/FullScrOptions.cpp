/*
 * Fills a panel with an aspect grid read from the presentation's model and fits the panel to the
 * right side of its parent window. At opening the lists are filled first, because the number of
 * listed bodies decides the cell size and so the panel's width. After that, OnPaint leads through
 * UpdateContents to Refresh, where one of two fill methods rebuilds the grid's lists.
 * LayoutControls reuses the cell size and body count found at opening. Without a host or model the
 * grid keeps its contents.
 */
#include "graphics/FullScrOptions.h"

#include "graphics/FullScreenHost.h"
#include "graphics/GraphicsIds.h"
#include "model/ElementCode.h"
#include "model/KVAspect.h"
#include "model/KVAspectLayout.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/ScreenFit.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int kOkText = 146;               // "Aceptar"
constexpr uint32_t kBodyMask = 0xBF;       // a body code without the chart-2 flag, for lookups
// The header and the button, in dialog units.
const QRect kHeaderRect(0, 0, 135, 54);
const QRect kOkRect(43, 176, 50, 14);

// A body's own layout wins over that of its set; the result is null when neither exists.
CKVPlanetLayout* LayoutOf(CKVPlanets& planets, CKVPlanet& body)
{
    return body.m_Layout ? body.m_Layout : planets.m_Layout;
}

// The key keeps the full code, but glyph and colour are looked up without the flag: code 0x45
// becomes 0x45 & 0xBF = 0x05. Without a layout those two keep PlanetInfo's defaults, while name
// and key are still set.
CAspectarium::PlanetInfo BodyEntry(CKVPlanets& planets, CKVPlanet& body)
{
    CAspectarium::PlanetInfo info;
    const int code = body.m_Index;
    const int lookup = int(uint32_t(code) & kBodyMask);
    if (CKVPlanetLayout* layout = LayoutOf(planets, body)) {
        info.glyph = QString(QChar(layout->GetGlyph(lookup)));
        info.colour = COLORREF(layout->GetColour(lookup));
    }
    info.name = body.GetName();
    info.key = code;
    return info;
}

// The visible bodies of a body set, in index order.
std::vector<CAspectarium::PlanetInfo> VisibleBodies(CKVPlanets* planets, bool clearChart2Flag)
{
    std::vector<CAspectarium::PlanetInfo> bodies;
    if (!planets)
        return bodies;
    for (int i = 0; i < kBodyCount; ++i) {
        CKVPlanet* body = planets->GetAt(i);
        if (!body || !body->IsVisible())
            continue;
        CAspectarium::PlanetInfo info = BodyEntry(*planets, *body);
        if (clearChart2Flag)
            info.key = int(uint32_t(info.key) & ~kChart2BodyFlag);
        bodies.push_back(info);
    }
    return bodies;
}

// The colour the cell points to comes first, then its layout's colour for the type; with neither
// the result is 0, black.
COLORREF AspectColour(const CKVAspect& cell)
{
    if (cell.m_ColourRef)
        return COLORREF(*cell.m_ColourRef);
    return cell.m_Layout ? COLORREF(cell.m_Layout->GetColour(cell.GetType())) : 0;
}

// first becomes both column and key1, second both row and key2, so a must describe the same body
// as first and b the same as second.
void AppendAspect(std::vector<CAspectarium::CAspectInfo>& list, const CKVAspect& cell, int first, int second,
                  const CAspectarium::PlanetInfo& a, const CAspectarium::PlanetInfo& b)
{
    CAspectarium::CAspectInfo info;
    info.column = first;
    info.row = second;
    info.key1 = first;
    info.key2 = second;
    info.glyph1 = a.glyph;
    info.glyph2 = b.glyph;
    info.name1 = a.name;
    info.name2 = b.name;
    info.type = cell.GetType();
    info.aspectGlyph = QString(QChar(cell.GetSymbolChar()));
    info.aspectName = cell.GetTypeName();
    info.colour = AspectColour(cell);
    info.angleText = cell.GetAngleText();
    list.push_back(info);
}
}  // namespace

CFullScrOptions::CFullScrOptions(CWnd* parent) : CDialog(FullScr::IDD_OPTIONS, parent)
{
    SetDialogSize(QSize(135, 193));
}

// These rectangles are provisional: LayoutControls later sets pixel positions over them. Without a
// parent window PlaceBesideWheel returns early and the dialog-unit places remain.
void CFullScrOptions::CreateControls()
{
    auto* header = new QLabel;
    header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header->setWordWrap(true);
    AddControl(FullScr::IDC_HEADER, header, kHeaderRect);
    QWidget* grid = AddControl(FullScr::IDC_GRID, new QWidget, QRect(0, 58, 135, 112));
    AddControl(IDOK, new QPushButton(LoadStringPart(kOkText, 0)), kOkRect);
    // The grid paints the control's window; the window goes with the dialog's.
    m_Grid.Attach(grid, FullScr::IDC_GRID);
}

bool CFullScrOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowHeader();
    Refresh();
    SetWindowText(LoadStringPart(FullScr::IDS_PANEL_CAPTION, 0));
    PlaceBesideWheel();
    return true;
}

// The height left after header, button and four gaps (above the header, on both sides of the grid,
// below the button) is divided by the bodies plus two more cells. Heights of 400, 88 and 23 with
// 12 bodies leave 400 - 88 - 23 - 24 = 265, and 265 / 14 gives 18. A small or negative rest yields
// 12, a large one stops at 22.
int CFullScrOptions::CellSize(int clientHeight, int headerHeight, int buttonHeight, int bodies)
{
    const int room = clientHeight - headerHeight - buttonHeight - 4 * FullScr::kPanelGap;
    return std::clamp(room / (std::max(bodies, 1) + 2), FullScr::kPanelMinCell, FullScr::kPanelMaxCell);
}

void CFullScrOptions::PlaceBesideWheel()
{
    QWidget* panel = GetWidget();
    QWidget* owner = m_pParentWnd ? m_pParentWnd->GetWidget() : nullptr;
    if (!panel || !owner)
        return;
    const QRect presentation = owner->geometry();
    m_nBodies = int(std::max(m_Grid.m_Planets1.size(), m_Grid.m_Planets2.size()));
    const QMargins frame = CScreenFit::FrameOf(panel);
    const int clientHeight = presentation.height() - frame.top() - frame.bottom();
    const QRect header = MapDialogRect(kHeaderRect);
    const QRect button = MapDialogRect(kOkRect);
    m_nCell = CellSize(clientHeight, header.height(), button.height(), m_nBodies);
    const int side = m_nCell * (m_nBodies + 2);
    const int clientWidth = std::max(side + 2 * FullScr::kPanelGap, header.width());
    const int frameWidth = clientWidth + frame.left() + frame.right();
    // QRect::right() is left + width - 1, hence the + 1: a presentation 1920 wide at x = 0 and a
    // frame 300 wide give x = 1919 + 1 - 300 = 1620.
    const QRect onScreen(presentation.right() + 1 - frameWidth, presentation.top(), frameWidth, presentation.height());
    m_PanelFrame = onScreen.translated(-presentation.topLeft());
    CScreenFit::PlaceFrame(panel, onScreen);
    LayoutControls(panel->width(), panel->height());
}

void CFullScrOptions::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // A cell of 0 means PlaceBesideWheel has not measured yet, and the grid would get a side of 0.
    if (m_nCell > 0)
        LayoutControls(cx, cy);
}

// The header hangs from the top and the button from the bottom, so spare height falls between grid
// and button. cx and cy are client sizes in pixels.
void CFullScrOptions::LayoutControls(int cx, int cy)
{
    const int gap = FullScr::kPanelGap;
    const QRect header = MapDialogRect(kHeaderRect);
    const QRect button = MapDialogRect(kOkRect);
    const int side = m_nCell * (m_nBodies + 2);
    if (QWidget* w = GetDlgItem(FullScr::IDC_HEADER))
        w->setGeometry(gap, gap, cx - 2 * gap, header.height());
    if (QWidget* w = GetDlgItem(FullScr::IDC_GRID))
        w->setGeometry((cx - side) / 2, header.height() + 2 * gap, side, side);
    if (QWidget* w = GetDlgItem(IDOK))
        w->setGeometry((cx - button.width()) / 2, cy - button.height() - gap, button.width(), button.height());
}

void CFullScrOptions::OnPaint()
{
    // The panel draws nothing itself; its paint follows the chart the presentation steps.
    UpdateContents();
}

void CFullScrOptions::UpdateContents()
{
    ShowHeader();
    Refresh();
}

void CFullScrOptions::ShowHeader()
{
    if (auto* header = GetDlgItemAs<QLabel>(FullScr::IDC_HEADER); header && header->text() != m_HeaderText)
        header->setText(m_HeaderText);
}

void CFullScrOptions::Refresh()
{
    CKVObjects* model = m_pHost ? m_pHost->GetModel() : nullptr;
    if (!model)
        return;
    const uint32_t code = m_pHost->GetSelectedElementCode();
    // The code of a selected aspect holds its two bodies, which become the grid's current pair; -1
    // in both means there is none.
    if (KeyIndex(code) == ElementKind::Aspect) {
        m_Grid.m_nCurrentA = int(KeySubIndex(code));
        m_Grid.m_nCurrentB = int(KeyRest(code));
    } else {
        m_Grid.m_nCurrentA = -1;
        m_Grid.m_nCurrentB = -1;
    }
    if (model->ResetViewMode(model->GetChartKind()) > 0)
        FillAspectAndBodyRows();
    else
        FillAspectRows();
    m_Grid.Invalidate();
}

void CFullScrOptions::FillAspectRows()
{
    m_Grid.m_nTwoChart = 0;
    // The lists are emptied before the checks below, so an early return leaves an empty grid and
    // not the previous chart's data.
    m_Grid.m_Planets2.clear();
    m_Grid.m_Planets1.clear();
    m_Grid.m_Aspects.clear();
    CKVCalc* calc = m_pHost && m_pHost->GetModel() ? m_pHost->GetModel()->GetCalc() : nullptr;
    CKVPlanets* planets = calc ? calc->GetPlanets() : nullptr;
    if (!planets)
        return;
    m_Grid.m_Planets1 = VisibleBodies(planets, false);
    for (int j = 0; j < kBodyCount; ++j) {
        CKVPlanet* first = planets->GetAt(j);
        if (!first || !first->IsVisible())
            continue;
        // A body's own matrix takes precedence over the calculation's. A body with neither stays
        // listed but starts no pairs.
        CKVAspects* matrix = first->m_Aspects ? first->m_Aspects : calc->GetAspects();
        if (!matrix)
            continue;
        const CAspectarium::PlanetInfo a = BodyEntry(*planets, *first);
        // Starting at j + 1 tests a pair once: body 2 meets 3 and up here, having met 0 and 1
        // earlier.
        for (int k = j + 1; k < kBodyCount; ++k) {
            CKVPlanet* second = planets->GetAt(k);
            if (!second || !second->IsVisible())
                continue;
            const CKVAspect* cell = matrix->GetAt(first->m_Index, k);
            if (!cell || !cell->IsActive())
                continue;
            AppendAspect(m_Grid.m_Aspects, *cell, j, k, a, BodyEntry(*planets, *second));
        }
    }
}

// There is no j < k rule across two charts: 3 with 5 and 5 with 3 are separate cells, and 3 with 3
// counts too.
void CFullScrOptions::FillAspectAndBodyRows()
{
    m_Grid.m_nTwoChart = 1;
    m_Grid.m_Planets2.clear();
    m_Grid.m_Planets1.clear();
    m_Grid.m_Aspects.clear();
    CKVCalc* calc = m_pHost && m_pHost->GetModel() ? m_pHost->GetModel()->GetCalc() : nullptr;
    CKVPlanets* planets1 = calc ? calc->GetPlanets() : nullptr;
    CKVPlanets* planets2 = calc ? calc->GetPlanets2() : nullptr;
    if (!planets1 || !planets2)
        return;
    m_Grid.m_Planets1 = VisibleBodies(planets1, false);
    m_Grid.m_Planets2 = VisibleBodies(planets2, true);
    for (const CAspectarium::PlanetInfo& rowEntry : m_Grid.m_Planets1) {
        // VisibleBodies left chart 1's keys unmasked, so the flag is removed for this index; the
        // matrix lookup below takes the key as it stands.
        CKVPlanet* rowBody = planets1->GetAt(int(uint32_t(rowEntry.key) & ~kChart2BodyFlag));
        if (!rowBody)
            continue;
        CKVAspects* matrix = rowBody->m_Aspects ? rowBody->m_Aspects : calc->GetAspects();
        if (!matrix)
            continue;
        for (const CAspectarium::PlanetInfo& columnEntry : m_Grid.m_Planets2) {
            const CKVAspect* cell = matrix->GetAt(rowEntry.key, columnEntry.key);
            if (!cell || !cell->IsActive())
                continue;
            // The cell names its own bodies; their codes carry the chart-2 flag where they have it.
            const int first = cell->m_BodyA ? cell->m_BodyA->m_Index : rowEntry.key;
            const int second = cell->m_BodyB ? cell->m_BodyB->m_Index : columnEntry.key;
            CAspectarium::PlanetInfo a = rowEntry, b = columnEntry;
            // Glyph and name must belong to the same body as first and second, so they follow the
            // cell's bodies where it has them.
            if (cell->m_BodyA)
                a = BodyEntry(*planets1, *cell->m_BodyA);
            if (cell->m_BodyB)
                b = BodyEntry(*planets2, *cell->m_BodyB);
            AppendAspect(m_Grid.m_Aspects, *cell, first, second, a, b);
        }
    }
}
