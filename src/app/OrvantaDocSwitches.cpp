// The display and calculation switches of the chart document: bodies, body groups, aspect
// types, the ring the body switches act on, the house system and the zodiac.
#include "app/OrvantaDoc.h"

#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/IChartView.h"
#include "app/ShellIds.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVAspectLayout.h"
#include "model/KVCalc.h"
#include "model/KVHalbsumme.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVSolar.h"
#include "platform/core/Services.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Menu.h"
#include "platform/gui/ToolBar.h"

#include <algorithm>
#include <iterator>

namespace {
// "Todo": Sun to Pluto and Lilith to the Midheaven.
constexpr int kMainBodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32, 33, 34, 35, 36};
// The Uranian points and the hypothetical planets.
constexpr int kGroupBodies[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
// Both counts are derived from the arrays (16 and 15 entries), so a body added to a list is picked
// up by the switch, its check mark and the midpoint update without a second edit.
constexpr int kMainCount = int(std::size(kMainBodies));
constexpr int kGroupCount = int(std::size(kGroupBodies));
// The progress range of a group switch: one step per body of the chart.
constexpr int kGroupProgressEnd = kBodyCount;
// Buttons of the selection bar whose arrow opens the group menu.
constexpr unsigned kDropDownButtons[] = {ID_RING_MENU, ID_ORBS_ASPECTS, ID_CUSP_ORB_BUTTON, ID_RING_INNER,
                                         ID_RING_OUTER};

// Kinds 7, 8 and 9 are the ones whose toolbar entries choose a day. For them a body or aspect
// switch has to recalculate, where the other kinds get by with a refresh and a repaint.
bool IsForecastKind(int kind)
{
    return kind >= 7 && kind <= 9;
}
} // namespace

// Each ranged handler turns its command id into an index by subtracting the first id of the range.
// The ids of a range must therefore stay contiguous and in the order of the bodies, aspect types,
// house system letters or zodiac modes they stand for.
void COrvantaDoc::MapSwitchCommands()
{
    MapCommandRange(ID_BODY_FIRST, ID_BODY_LAST, [this](UINT id) { OnToggleBody(id); });
    MapUpdateRange(ID_BODY_FIRST, ID_BODY_LAST, [this](CCmdUI* ui) { OnUpdateBody(ui); });
    MapCommand(ID_ALL_MAIN_BODIES, [this] { OnToggleAllMain(); });
    MapUpdate(ID_ALL_MAIN_BODIES, [this](CCmdUI* ui) { OnUpdateAllMain(ui); });
    MapCommand(ID_ALL_GROUP_BODIES, [this] { OnToggleAllGroup(); });
    MapUpdate(ID_ALL_GROUP_BODIES, [this](CCmdUI* ui) { OnUpdateAllGroup(ui); });
    MapCommand(ID_RING_INNER, [this] { OnInnerPlanets(); });
    MapCommand(ID_RING_OUTER, [this] { OnOuterPlanets(); });
    // The ring button only carries its drop-down; a press does nothing.
    MapCommand(ID_RING_MENU, [] {});
    MapUpdate(ID_RING_MENU, [this](CCmdUI* ui) { OnUpdateRing(ui); });
    MapCommandRange(ID_ASPECT_FIRST, ID_ASPECT_LAST, [this](UINT id) { OnToggleAspect(id); });
    MapUpdateRange(ID_ASPECT_FIRST, ID_ASPECT_LAST, [this](CCmdUI* ui) { OnUpdateAspect(ui); });
    MapCommandRange(ID_HOUSE_SYSTEM_FIRST, ID_HOUSE_SYSTEM_LAST, [this](UINT id) { OnHouseSystem(id); });
    MapUpdateRange(ID_HOUSE_SYSTEM_FIRST, ID_HOUSE_SYSTEM_LAST, [this](CCmdUI* ui) { OnUpdateHouseSystem(ui); });
    MapCommandRange(ID_ZODIAC_FIRST, ID_ZODIAC_LAST, [this](UINT id) { OnZodiacMode(id); });
    MapUpdateRange(ID_ZODIAC_FIRST, ID_ZODIAC_LAST, [this](CCmdUI* ui) { OnUpdateZodiacMode(ui); });
    // The notification carries the pressed button and its rectangle. Without that data the result
    // is 0, the same value the drop-down handler returns.
    MapNotify(TBN_DROPDOWN, shell::IDW_SELECTIONBAR, [this](UINT, const void* extra, LRESULT* result) {
        const auto* info = static_cast<const NMTOOLBAR*>(extra);
        *result = info ? OnSelectionBarDropDown(info->iItem, info->rcButton) : 0;
    });
}

// ---- helpers ----

CKVPlanet* COrvantaDoc::RingBody(int body)
{
    // Callers must test the result: it is null without a calculation, and the planet getters'
    // result is handed on unchecked.
    CKVCalc* calc = m_pObjects->GetCalc();
    if (!calc)
        return nullptr;
    return m_bOuterRing ? calc->GetPlanet2(body) : calc->GetPlanet(body);
}

// The switches lock while the export pane or the text panel is open. A document without a view
// counts as enabled, so handlers that also need a calculation test for it themselves.
bool COrvantaDoc::SwitchesEnabled() const
{
    const IChartView* view = GetChartView();
    return !(view && (view->IsExportPaneOpen() || view->IsTextPanelOpen()));
}

void COrvantaDoc::RefitView()
{
    if (IChartView* view = GetChartView())
        view->RefitFigure();
}

void COrvantaDoc::RefreshDesigner()
{
    if (ChartShell().IsDesignerBarVisible())
        ChartShell().RefreshDesignerBar(*this);
}

void COrvantaDoc::RefreshStatistics()
{
    ChartShell().RefreshStatisticsLists();
}

void COrvantaDoc::RefreshAfterSwitch()
{
    // The repaint comes last, after the refit, the new selection and the label separation, so that
    // one drawing shows the outcome of all of them. The view is looked up again for each use and
    // may be null.
    RefitView();
    RefreshDesigner();
    RefreshStatistics();
    if (IChartView* view = GetChartView())
        view->SelectAll();
    RefreshData();
    if (IChartView* view = GetChartView())
        view->SeparateFigureLabels();
    Repaint();
}

// ---- bodies ----

void COrvantaDoc::OnToggleBody(UINT id)
{
    // The offset from the first id is the body number: ID_BODY_FIRST + 3 switches body 3, in
    // whichever ring is active.
    const int b = int(id - ID_BODY_FIRST);
    CKVPlanet* body = RingBody(b);
    if (!body)
        return;
    // The user's switch: a body the ephemeris left out keeps its switch for later moments.
    body->SetVisible(body->IsSwitchedOn() ? 0 : 1);
    // Read back from the body after the change, so the midpoint and the saved setting below take
    // the state the body really has, as a plain 0 or 1.
    const int visible = body->IsSwitchedOn() ? 1 : 0;
    const int kind = m_pObjects->GetChartKind();
    // The three branches only add what a kind needs beyond the common refresh, which follows in
    // every case once a body was found.
    if (IsForecastKind(kind)) {
        Recalculate();
    } else if (kind == 12) {
        // In a midpoint chart the midpoint has a visibility of its own, which must follow the
        // switch or the two would disagree. The cast guards against a calculation of another type.
        if (auto* midpoints = dynamic_cast<CKVHalbsumme*>(m_pObjects->GetCalc()))
            if (CKVHalbsummePlanet* midpoint = midpoints->GetMidpoint(b))
                midpoint->SetMidpointVisible(visible, 1);
    } else if (kind == 13) {
        // The short interpretation shows the bodies the user chose for every chart.
        g_UserFortuneSettings[std::size_t(b)] = visible;
        CIO().SaveUserFortuneSettings();
    }
    RefreshAfterSwitch();
}

void COrvantaDoc::OnUpdateBody(CCmdUI* cmdUI)
{
    const int b = int(cmdUI->m_nID - ID_BODY_FIRST);
    const CKVPlanet* body = RingBody(b);
    cmdUI->SetCheck(body && body->IsSwitchedOn() ? 1 : 0);
    bool enable = body && SwitchesEnabled();
    // GetCalc needs no null test here: enable is true only if RingBody returned a body, and it
    // does so only with a calculation. The exclusion applies to the outer ring alone.
    if (enable && m_bOuterRing && m_pObjects->GetCalc()->IsBodyExcluded(b))
        enable = false;
    cmdUI->Enable(enable);
}

// Tells whether the whole list is switched on in the active ring. Both flags start at 1 and only
// the active ring's can drop to 0, so the other one says nothing about its ring. A missing body
// counts as off: with 15 of 16 bodies on and the outer ring active, shown2 ends as 0 and shown1 as
// 1.
void COrvantaDoc::UpdateGroupFlags(const int* bodies, int count, int& shown1, int& shown2)
{
    shown1 = shown2 = 1;
    int& flag = m_bOuterRing ? shown2 : shown1;
    for (int i = 0; i < count; ++i) {
        const CKVPlanet* body = RingBody(bodies[i]);
        if (!body || !body->IsSwitchedOn()) {
            flag = 0;
            break;
        }
    }
}

// Sets the whole list to one state instead of flipping each body: a partly shown group has the
// flag 0 and is first switched on completely, and the next press switches it off. Both callers
// pass the opposite of shownInRing as midpointState, so midpoints and bodies agree. The progress
// range is left open for the caller to clear.
void COrvantaDoc::SwitchGroup(const int* bodies, int count, int shownInRing, int midpointState)
{
    Progress().SetRange(0, kGroupProgressEnd);
    // Stays null for the other chart kinds, which then skip both the midpoint update and the
    // progress steps.
    auto* midpoints = m_pObjects->GetChartKind() == 12 ? dynamic_cast<CKVHalbsumme*>(m_pObjects->GetCalc()) : nullptr;
    for (int i = 0; i < count; ++i) {
        if (CKVPlanet* body = RingBody(bodies[i]))
            body->SetVisible(shownInRing ? 0 : 1);
        if (midpoints) {
            if (CKVHalbsummePlanet* midpoint = midpoints->GetMidpoint(bodies[i]))
                midpoint->SetMidpointVisible(midpointState, 1);
            Progress().Step();
        }
    }
}

void COrvantaDoc::OnToggleAllMain()
{
    // The flags come from the update handler; taken afresh, a command that reaches the
    // document without an update first acts on the chart as it is.
    UpdateGroupFlags(kMainBodies, kMainCount, m_bMainShown1, m_bMainShown2);
    const int shown = IsMainShown(m_bOuterRing);
    SwitchGroup(kMainBodies, kMainCount, shown, shown ? 0 : 1);
    RefreshDesigner();
    // The main bodies need a new calculation, whereas OnToggleAllGroup refreshes the existing one.
    // The refit follows it so that it works on the new result.
    Recalculate();
    RefitView();
    // Ends the progress display that SwitchGroup opened; without these two calls its range would
    // stay set.
    Progress().SetRange(0, 0);
    Progress().SetPos(0);
}

void COrvantaDoc::OnToggleAllGroup()
{
    UpdateGroupFlags(kGroupBodies, kGroupCount, m_bGroupShown1, m_bGroupShown2);
    const int shown = IsGroupShown(m_bOuterRing);
    SwitchGroup(kGroupBodies, kGroupCount, shown, shown ? 0 : 1);
    RefreshDesigner();
    if (IChartView* view = GetChartView())
        view->SelectAll();
    RefreshData();
    if (IChartView* view = GetChartView())
        view->SeparateFigureLabels();
    Repaint();
    RefitView();
    Progress().SetRange(0, 0);
    Progress().SetPos(0);
}

void COrvantaDoc::OnUpdateAllMain(CCmdUI* cmdUI)
{
    // The flags are worked out again on each update, so the check mark also follows bodies that
    // were switched one by one.
    UpdateGroupFlags(kMainBodies, kMainCount, m_bMainShown1, m_bMainShown2);
    cmdUI->SetCheck(IsMainShown(m_bOuterRing));
    cmdUI->Enable(m_pObjects->GetCalc() && SwitchesEnabled());
}

void COrvantaDoc::OnUpdateAllGroup(CCmdUI* cmdUI)
{
    UpdateGroupFlags(kGroupBodies, kGroupCount, m_bGroupShown1, m_bGroupShown2);
    cmdUI->SetCheck(IsGroupShown(m_bOuterRing));
    cmdUI->Enable(m_pObjects->GetCalc() && SwitchesEnabled());
}

// ---- ring ----

void COrvantaDoc::OnInnerPlanets()
{
    // No body changes here. The flag redirects RingBody, and with it the later switches and their
    // check marks, to the other ring.
    m_bOuterRing = 0;
    UpdateMainFrame();
}

void COrvantaDoc::OnOuterPlanets()
{
    m_bOuterRing = 1;
    UpdateMainFrame();
}

void COrvantaDoc::OnUpdateRing(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_bOuterRing == 1 ? 1 : 0);
    cmdUI->Enable(SwitchesEnabled());
}

LRESULT COrvantaDoc::OnSelectionBarDropDown(UINT buttonId, const QRect& buttonRect)
{
    // Other buttons of the bar may send the same notification; those outside the list get no menu.
    if (std::find(std::begin(kDropDownButtons), std::end(kDropDownButtons), buttonId) == std::end(kDropDownButtons))
        return 0;
    CMenu menu;
    if (!menu.LoadMenu(IDR_GROUP_POPUP))
        return 0;
    menu.LoadToolbar(IDR_GROUP_POPUP_IMAGES);
    if (CMenu* popup = menu.GetSubMenu(0)) {
        // Under the button's lower left corner, one pixel below its edge.
        const QPoint at = ChartShell().SelectionBarToScreen(QPoint(buttonRect.left(), buttonRect.top() + buttonRect.height() + 1));
        popup->TrackPopupMenu(TPM_LEFTALIGN, at.x(), at.y(), ChartShell().GetMainWindow());
    }
    // The popup is a part of this menu, so the menu may be destroyed only after tracking has
    // ended.
    menu.DestroyMenu();
    return 0;
}

// ---- aspects ----

void COrvantaDoc::OnToggleAspect(UINT id)
{
    const int t = int(id - ID_ASPECT_FIRST);
    CKVCalc* calc = m_pObjects->GetCalc();
    CKVAspects* aspects = calc ? calc->GetAspects() : nullptr;
    // A chart without aspects or without their layout has no switch to flip, so the command ends
    // before any refresh.
    if (!aspects || !aspects->m_Layout)
        return;
    aspects->SetTypeSwitch(t, aspects->m_Layout->GetSwitch(t) ? 0 : 1);
    Repaint();
    RefreshStatistics();
    RefreshData();
    // In the forecast kinds the switch affects the calculation too, so the designer is refreshed
    // again from the new result.
    if (IsForecastKind(m_pObjects->GetChartKind())) {
        Recalculate();
        RefreshDesigner();
    }
    RefreshDesigner();
}

void COrvantaDoc::OnUpdateAspect(CCmdUI* cmdUI)
{
    const int t = int(cmdUI->m_nID - ID_ASPECT_FIRST);
    // The check mark comes from the active layout and so has a state even without a calculation.
    // Enabling asks for the aspects, because OnToggleAspect does nothing without them.
    cmdUI->SetCheck(m_pObjects->GetActiveLayout().GetAspectLayout().GetSwitch(t) ? 1 : 0);
    const CKVCalc* calc = m_pObjects->GetCalc();
    cmdUI->Enable(calc && const_cast<CKVCalc*>(calc)->GetAspects() && SwitchesEnabled());
}

// ---- house system and zodiac ----

void COrvantaDoc::OnHouseSystem(UINT id)
{
    const int h = int(id - ID_HOUSE_SYSTEM_FIRST);
    // The global index and the chart's own letter must change together, and before the save and
    // the recalculation below. The index also addresses kHouseSystemLetters, so the command range
    // must not outgrow that table.
    g_HouseSystem = h;
    m_pObjects->SetHouseSystem(kHouseSystemLetters[h]);
    CIO().SaveChartDisplaySettings();
    const int kind = m_pObjects->GetChartKind();
    // A solar return chart selects its return again instead of recalculating, which would not
    // carry the user's choice over by itself.
    if (kind == 1) {
        if (auto* solar = dynamic_cast<CKVSolar*>(m_pObjects->GetCalc())) {
            // The return the user chose stays; without a choice in the toolbar, the one shown.
            int chosen = ChartShell().GetChartToolbarSelection();
            if (chosen < 0)
                chosen = solar->GetSelectedIndex();
            solar->SelectReturn(chosen);
        }
        Relayout();
        Repaint();
        RefreshData();
        // The title names the house system.
        UpdateTitle();
    } else {
        Recalculate();
        // Kind 2 needs the layout, the drawing and the data renewed on top of the recalculation.
        if (kind == 2) {
            Relayout();
            Repaint();
            RefreshData();
        }
    }
    if (IChartView* view = GetChartView())
        view->ClearFigureHighlight();
    RefreshStatistics();
}

void COrvantaDoc::OnUpdateHouseSystem(CCmdUI* cmdUI)
{
    const int h = int(cmdUI->m_nID - ID_HOUSE_SYSTEM_FIRST);
    // Compared with the chart's own letter, not with g_HouseSystem, so the mark shows what this
    // chart uses.
    cmdUI->SetCheck(kHouseSystemLetters[h] == m_pObjects->GetHouseSystem() ? 1 : 0);
    cmdUI->Enable(SwitchesEnabled());
}

void COrvantaDoc::OnZodiacMode(UINT id)
{
    g_ZodiacMode = int(id - ID_ZODIAC_FIRST);
    CIO().SaveChartDisplaySettings();
    Recalculate();
}

void COrvantaDoc::OnUpdateZodiacMode(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(g_ZodiacMode == int(cmdUI->m_nID - ID_ZODIAC_FIRST) ? 1 : 0);
    // Unlike the other switches of this document, the zodiac stays available while the text panel
    // or the export pane is open.
    cmdUI->Enable(true);
}
