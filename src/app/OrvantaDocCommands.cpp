// Commands of the chart window that open bars and windows over the chart: the time bar (or the
// return-year list), the statistics bar, the notepad, and the data view's tables.
#include "app/OrvantaDoc.h"

#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/IChartView.h"
#include "app/MyListCtrl.h"
#include "app/OrvantaApp.h"
#include "app/Popup.h"
#include "app/ShellIds.h"
#include "graphics/ChartDesigner.h"
#include "graphics/DesignerIds.h"
#include "graphics/IOLayout.h"
#include "model/IO.h"
#include "model/KVObjects.h"
#include "panels/IDataView.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/CmdTarget.h"

// OnScriblet points this at its own document just before it has the notepad opened. The pointer is
// borrowed: the code here neither owns nor frees the document through it.
COrvantaDoc* ScribletChartDocument = nullptr;

namespace {
// The list starts with the birth year itself, so 121 entries reach 120 years on: for a birth in
// 1980 it offers 1980 to 2100.
constexpr int kReturnYearCount = 121;
constexpr int kPopupBelowButton = 2;   // pixels between the button and the pop-up
constexpr int kMidpointKind = 12;

// Kinds 1, 3, 4, 5 and 12 are left out, which greys the time bar command for them. Kind 2 passes
// although it gets no bar, because the same command opens its list of return years.
bool TimeBarKind(int kind)
{
    return kind == 0 || kind == 2 || (kind >= 6 && kind <= 11) || kind == 13 || kind == 14;
}
}  // namespace

void COrvantaDoc::MapDocumentCommands()
{
    // Each handler captures the bare document pointer, so the map must not be used after the
    // document is gone.
    MapCommand(ID_TIME_BAR_TOGGLE, [this] { OnToggleTimeBar(); });
    MapUpdate(ID_TIME_BAR_TOGGLE, [this](CCmdUI* ui) { OnUpdateToggleTimeBar(ui); });
    MapCommand(shell::ID_CHART_DESIGNER, [this] { OnChartDesigner(); });
    MapUpdate(shell::ID_CHART_DESIGNER, [this](CCmdUI* ui) { OnUpdateChartDesigner(ui); });
    MapCommand(designer::ID_OPEN_PROJECT, [this] { OnOpenProject(); });
    MapUpdate(designer::ID_OPEN_PROJECT, [this](CCmdUI* ui) { OnUpdateOpenProject(ui); });
    MapCommand(ID_STATISTICS, [this] { OnStatistics(); });
    MapUpdate(ID_STATISTICS, [this](CCmdUI* ui) { OnUpdateStatistics(ui); });
    MapCommand(shell::ID_SCRIBLET, [this] { OnScriblet(); });
    MapUpdate(shell::ID_SCRIBLET, [this](CCmdUI* ui) { OnUpdateScriblet(ui); });
    MapCommand(ID_SHOW_ALL, [this] { OnShowAll(); });
    MapCommand(ID_FULL_SCREEN, [this] { OnFullScreen(); });
    MapUpdate(ID_FULL_SCREEN, [this](CCmdUI* ui) { OnUpdateFullScreen(ui); });
    // One handler serves the whole range and gets the id passed on, because the id is what tells
    // the data view which table is meant.
    MapCommandRange(ID_DATA_TABLE_FIRST, ID_DATA_TABLE_LAST, [this](UINT id) { OnDataTable(id); });
    MapCommand(ID_SHOW_NATIVE, [this] { OnShowNative(); });
    MapCommand(ID_SHOW_PARTNER, [this] { OnShowPartner(); });
    MapUpdate(ID_SHOW_NATIVE, [this](CCmdUI* ui) { OnUpdateShowNative(ui); });
    MapUpdate(ID_SHOW_PARTNER, [this](CCmdUI* ui) { OnUpdateShowPartner(ui); });
    // The preferences and the cusp orb need the graphic mode, as the settings of the kind do.
    for (UINT id : {shell::ID_PREFERENCES, shell::ID_CUSP_ORB})
        MapUpdate(id, [this](CCmdUI* ui) { ui->Enable(!IsTextPanelOpen()); });
}

bool COrvantaDoc::IsExportPaneOpen() const
{
    // Without a view the pane counts as closed, so the update handlers that ask here do not grey
    // their commands for a missing view.
    const IChartView* view = GetChartView();
    return view && view->IsExportPaneOpen();
}

bool COrvantaDoc::IsTextPanelOpen() const
{
    const IChartView* view = GetChartView();
    return view && view->IsTextPanelOpen();
}

// ---- time bar ----

void COrvantaDoc::OnToggleTimeBar()
{
    IChartShell& shell = ChartShell();
    // The designer bar has to go before the time bar can come, and the child window is fitted
    // again to the room this frees.
    if (shell.IsDesignerBarVisible()) {
        shell.HideDesignerBar();
        shell.SendCommand(shell::ID_FIT_ACTIVE_CHILD);
    }
    // This tests existence, not visibility: a bar that exists is closed and the command ends, so
    // callers that only want the bar gone must check TimeBarExists first or they would open one.
    if (shell.TimeBarExists()) {
        shell.HideTimeBar();
        return;
    }
    const int kind = m_pObjects->GetChartKind();
    if (kind == 2) {
        OpenReturnYearList();
        return;
    }
    if (!shell.OpenTimeBar())
        return;
    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    const COleDateTime second = native.GetSecondTimePlace().GetDateTime();
    const COleDateTime present = native.GetCurrentTimePlace().GetDateTime();
    // The bar gets two values, the moment it shows and the start moment it counts from. Which
    // record supplies them depends on the kind: the active moment serves as both for 0, 13 and 14,
    // while the others combine the second and the present moment.
    switch (kind) {
    case 0:
    case 13:
    case 14: {
        const COleDateTime birth = native.GetActiveTimePlace()->GetDateTime();
        shell.SetTimeBarDateTime(birth);
        shell.SetTimeBarStartMoment(birth);
        break;
    }
    case 11:
        shell.SetTimeBarDateTime(second);
        // The start moment is cut to the full minute: 14:30:45 becomes 14:30:00.
        shell.SetTimeBarStartMoment(COleDateTime(second.GetYear(), second.GetMonth(), second.GetDay(),
                                                 second.GetHour(), second.GetMinute(), 0));
        // This later call decides what the bar shows for kind 11: the present moment, while the
        // start stays at the second one.
        shell.SetTimeBarDateTime(present);
        break;
    default:
        // The switch also lands here for kinds without a time bar, so the range is tested again
        // before anything is set.
        if (kind >= 6 && kind <= 10) {
            shell.SetTimeBarDateTime(second);
            shell.SetTimeBarStartMoment(present);
        }
        break;
    }
}

void COrvantaDoc::OnUpdateToggleTimeBar(CCmdUI* cmdUI)
{
    IChartShell& shell = ChartShell();
    // Its close button only hid it: the bar goes, and the command opens a new one.
    if (shell.TimeBarExists() && !shell.IsTimeBarVisible())
        shell.HideTimeBar();
    // Read after the clean-up above, so a bar that was merely hidden no longer counts as checked.
    cmdUI->SetCheck(shell.TimeBarExists() ? 1 : 0);
    cmdUI->Enable(TimeBarKind(m_pObjects->GetChartKind()) && !IsExportPaneOpen() && !IsTextPanelOpen());
}

void COrvantaDoc::OpenReturnYearList()
{
    IChartShell& shell = ChartShell();
    CMyListCtrl* list = shell.GetPopupList();
    // The list belongs to the shell and may not have a window yet; then there is nothing to fill
    // or pop up.
    if (!list || !list->IsWindow())
        return;
    const int birthYear = m_pObjects->GetPersonInfo()->GetBirthTimePlace().GetDateTime().GetYear();
    // Redrawing is off while the old rows go and the 121 new ones come, so the list does not
    // repaint for every row. It must be switched on again before the pop-up shows.
    list->SetRedraw(false);
    list->DeleteAllItems();
    for (int i = 0; i < kReturnYearCount; ++i) {
        const int item = list->InsertItem(i, QString::number(birthYear + i));
        // The year is stored as a number beside its text, so a row can be read back without
        // parsing the text.
        list->SetItemData(item, std::uintptr_t(birthYear + i));
    }
    list->SetRedraw(true);
    QRect button = shell.GetChartToolbarButtonRect(ID_TIME_BAR_TOGGLE);
    // The button's rectangle is stretched downwards to leave a gap: a bottom edge at 40 becomes
    // 42, and the pop-up is placed by that.
    button.setBottom(button.bottom() + kPopupBelowButton);
    CPopup::ShowPopup(list, shell.GetMainWindow(), button, list->GetPopupEvent());
}

// ---- statistics, notepad, data view ----

// ---- chart designer and projects ----

void COrvantaDoc::OnChartDesigner()
{
    IChartShell& shell = ChartShell();
    if (shell.TimeBarExists())
        OnToggleTimeBar();
    CChartDesigner* designer = shell.GetDesigner();
    const bool visible = shell.IsDesignerBarVisible();
    if (visible) {
        // Closing the bar saves a changed design first, while the designer still holds it.
        if (designer && designer->IsModified())
            designer->OnSaveProject();
        if (designer)
            designer->OnUpdate(nullptr, 0);
        shell.HideDesignerBar();
    } else {
        // The statistics bar gives way to the designer bar, and OnStatistics does the reverse.
        if (shell.IsStatisticsBarVisible())
            shell.HideStatisticsBar();
        shell.ShowDesignerBar();
        if (designer) {
            // The designer must know its document before the update, which otherwise would run for
            // the one set earlier.
            designer->SetActiveDocument(this);
            designer->OnUpdate(nullptr, 0);
        }
    }
    shell.SendCommand(shell::ID_FIT_ACTIVE_CHILD);
}

void COrvantaDoc::OnUpdateChartDesigner(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(ChartShell().IsDesignerBarVisible() ? 1 : 0);
    cmdUI->Enable(!IsExportPaneOpen() && !IsTextPanelOpen());
}

void COrvantaDoc::OnOpenProject()
{
    // Counts the projects anew before the dialog opens; OnUpdateOpenProject reads this stored
    // count and does not recount.
    CIOLayout::RefreshProjectCount();
    CChartDesigner* designer = ChartShell().GetDesigner();
    CIOLayout dialog(designer ? static_cast<CWnd*>(designer) : ChartShell().GetMainWindow());
    dialog.m_pDesigner = designer;
    if (dialog.DoModal() != IDOK || dialog.m_strName.isEmpty())
        return;
    QString error;
    // On failure the message comes from the model and the command ends here, before the layout is
    // remembered or the chart file is written.
    if (!m_pObjects->LoadProject(dialog.m_strName, &error)) {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CIO().SaveLastLayout(dialog.m_strName);
    // The loaded design has to pass through calculation and layout before the picture and the
    // tables are drawn from it.
    Recalculate();
    Relayout();
    Repaint();
    RefreshData();
    // The design goes into this chart's own file, whoever else carries the native's name.
    SaveChartFile();
    Repaint();
    if (designer)
        designer->ShowDocumentDesign();
}

void COrvantaDoc::OnUpdateOpenProject(CCmdUI* cmdUI)
{
    cmdUI->Enable(CIOLayout::ProjectCount() > 0);
}

void COrvantaDoc::RefreshDesignerData()
{
    if (IDataView* data = GetDataView())
        data->OnDesignChanged();
    Repaint();
}

void COrvantaDoc::RelayoutChart()
{
    // The layout is made first, because the view fits the figure to what the layout produced.
    Relayout();
    if (IChartView* view = GetChartView())
        view->RefitFigure();
}

bool COrvantaDoc::SaveChartFile()
{
    // An empty path goes on as it is: the save reports that it cannot write it.
    return OnSaveDocument(GetPathName());
}

void COrvantaDoc::OnStatistics()
{
    IChartShell& shell = ChartShell();
    if (!shell.IsStatisticsBarVisible()) {
        shell.HideDesignerBar();
        shell.ShowStatisticsBar();
        shell.RefreshStatisticsLists();
    } else {
        // The person list is emptied before the bar goes, and then every chart is redrawn, not
        // just this one.
        shell.ClearPersonList();
        shell.HideStatisticsBar();
        if (COrvantaApp* app = OrvantaApp())
            app->RedrawAllCharts();
    }
    shell.SendCommand(shell::ID_FIT_ACTIVE_CHILD);
}

void COrvantaDoc::OnUpdateStatistics(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(ChartShell().IsStatisticsBarVisible() ? 1 : 0);
    // The bar belongs to kind 0; UpdateMainFrame closes it when the chart changes to another kind.
    cmdUI->Enable(m_pObjects->GetChartKind() == 0 && !IsExportPaneOpen());
}

void COrvantaDoc::OnScriblet()
{
    IChartShell& shell = ChartShell();
    // The check is needed because OnToggleTimeBar would open a bar if there were none.
    if (shell.TimeBarExists())
        OnToggleTimeBar();
    shell.SetAsideChartBars();
    // Set before the notepad opens, so the notepad can find its chart from the start.
    ScribletChartDocument = this;
    if (COrvantaApp* app = OrvantaApp())
        app->OpenScriblet();
}

void COrvantaDoc::OnUpdateScriblet(CCmdUI* cmdUI)
{
    // A cusp in a sign of the midpoint chart has no text of its own.
    if (m_pObjects->GetChartKind() == kMidpointKind)
        cmdUI->Enable(m_SelectedElement.GetKeyIndex() != ElementKind::CuspInSign);
}

void COrvantaDoc::OnShowAll()
{
    if (IChartView* view = GetChartView())
        view->SelectAll();
}

void COrvantaDoc::OnDataTable(UINT id)
{
    if (IDataView* data = GetDataView())
        data->OnDataTable(id);
}

void COrvantaDoc::OnShowNative()
{
    // Table 0 is the native and 1 the partner, the same numbers GetShownPerson returns to the two
    // update handlers.
    if (IDataView* data = GetDataView())
        data->ShowTable(0);
}

void COrvantaDoc::OnShowPartner()
{
    if (IDataView* data = GetDataView())
        data->ShowTable(1);
}

void COrvantaDoc::OnUpdateShowNative(CCmdUI* cmdUI)
{
    const IDataView* data = GetDataView();
    cmdUI->SetCheck(data && data->GetShownPerson() == 0 ? 1 : 0);
}

void COrvantaDoc::OnUpdateShowPartner(CCmdUI* cmdUI)
{
    const IDataView* data = GetDataView();
    cmdUI->SetCheck(data && data->GetShownPerson() == 1 ? 1 : 0);
    // Only kind 5, the synastry, offers the partner's table.
    cmdUI->Enable(m_pObjects->GetChartKind() == 5);
}
