#pragma once

#include "graphics/ChartDesignerHost.h"
#include "model/ElementCode.h"
#include "model/IChartDocument.h"
#include "model/KVTimePlace.h"
#include "platform/core/OleDateTime.h"
#include "platform/gui/Document.h"
#include "print/PrintDocument.h"

#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class CCmdUI;
class CKVObjects;
class IAtlas;
class IChartView;
class IDataView;
class IDialogNew;

// The document of a chart window: owns the chart model for its whole life, creates, reads and
// writes chart files, keeps the known-chart list and the last chart id, and switches the chart
// kind by command, refreshing the views, the title and the main frame's bars in a fixed order.
// Nothing marks it modified: every change that has to last is written to the file at once.
class COrvantaDoc : public CDocument, public IChartDocument, public IPrintDocument, public IDesignerDocument
{
public:
    COrvantaDoc();
    ~COrvantaDoc() override;

    // IChartDocument
    CKVObjects* GetObjects() override { return m_pObjects.get(); }
    uint32_t GetSelectedElementCode() const override { return m_SelectedElement.Code(); }
    CElementCode* GetCurrentFactor() override { return &m_SelectedElement; }
    QString GetTextDatabasePath() const override;
    QStringList GetFactorTextDatabases() const override;
    // IDesignerDocument
    void RefreshDesignerData() override;
    void RepaintChart() override { Repaint(); }
    void RelayoutChart() override;
    void RecalculateChart() override { Recalculate(); }
    bool SaveChartFile() override;
    void ToggleChartDesigner() override { OnChartDesigner(); }

    // IPrintDocument
    CVView* GetPrintChartView() override;
    QString GetChartHeaderText() const override;
    void ToggleChartKind() override;
    int Recalculate() override;

    // The first view that is a chart view or a data view, else null.
    IChartView* GetChartView() const;
    IDataView* GetDataView() const;

    void UpdateTitle();
    // The printout's title: the chart's names and kind ("Ana López – Natal").
    QString GetPrintTitle() const;
    // 1 when the person data were changed and saved, 0 when the dialog was cancelled or the file
    // could not be written. An empty path writes the document's own file.
    int EditPersonData(const QString& path);
    // The atlas place editor on its own atlas, then the chart is drawn again.
    void OnEditPlaceData();

    // Framework life cycle.
    bool OnNewDocument() override;
    // Makes the chart of a new-chart dialog's answers and saves it: 1 when saved, 0 when refused
    // or declined, -1 when the file could not be written (the user has been told why).
    int SaveNewChart(IDialogNew& dialog);
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    void OnCloseDocument() override;
    void SetPathName(const QString& path, bool addToRecentList = true) override;

    // Chart-kind commands.
    void OnChartNatal() { RunKindCommand(0); }
    void OnChartSolar() { RunKindCommand(1); }
    void OnChartLunar() { RunKindCommand(2); }
    void OnChartCombined() { RunKindCommand(3); }
    void OnChartComposite() { RunKindCommand(4); }
    void OnChartSynastry() { RunKindCommand(5); }
    void OnChartDailyTransits() { RunKindCommand(6); }
    void OnChartTransitCircle() { RunKindCommand(7); }
    void OnChartTransitLinear() { RunKindCommand(8); }
    void OnChartTransitAspects() { RunKindCommand(9); }
    void OnChartProgressions() { RunKindCommand(10); }
    void OnChartSolarArc() { RunKindCommand(11); }
    void OnChartMidpoints() { RunKindCommand(12); }
    void OnChartShortInterpretation() { RunKindCommand(13); }
    void OnChartVocation() { RunKindCommand(14); }
    void OnChartKindUpdate(CCmdUI* cmdUI, int kind);

    // Display and calculation switches. Body switches act on the ring chosen with 32905/32906.
    void OnToggleBody(UINT id);
    void OnToggleAllMain();
    void OnToggleAllGroup();
    void OnInnerPlanets();
    void OnOuterPlanets();
    void OnToggleAspect(UINT id);
    void OnHouseSystem(UINT id);
    void OnZodiacMode(UINT id);
    void OnUpdateBody(CCmdUI* cmdUI);
    void OnUpdateAllMain(CCmdUI* cmdUI);
    void OnUpdateAllGroup(CCmdUI* cmdUI);
    void OnUpdateRing(CCmdUI* cmdUI);
    void OnUpdateAspect(CCmdUI* cmdUI);
    void OnUpdateHouseSystem(CCmdUI* cmdUI);
    void OnUpdateZodiacMode(CCmdUI* cmdUI);
    // The drop-down arrow of a selection-bar button: the group menu under the button.
    LRESULT OnSelectionBarDropDown(UINT buttonId, const QRect& buttonRect);
    int IsMainShown(int ring) const { return ring ? m_bMainShown2 : m_bMainShown1; }
    int IsGroupShown(int ring) const { return ring ? m_bGroupShown2 : m_bGroupShown1; }

    // Show operations: the model shows the kind, then the views, title and bars are refreshed.
    int ShowNatal();
    int ShowShortInterpretation();
    void ShowVocation();
    void ShowSolar();
    void ShowLunar();
    void ShowCombined();
    void ShowComposite();
    void ShowSynastry();
    void ShowDailyTransits();
    void ShowTransitCircle();
    void ShowTransitLinear();
    void ShowTransitAspects();
    void ShowSolarArc();

    void UpdateMainFrame();
    void UpdateCurrentTimePlace() override;
    void LoadPartnerChart();
    // The partner the chart toolbar's list shows when none was chosen: the known chart of
    // another person whose name sorts first. Read into the second person, not written to the
    // chart file (the user chose nothing). False when there is none or it cannot be read (then
    // 'failure' says why).
    bool TakeDefaultPartner(QString* failure = nullptr);
    // Whether the model already holds the person of that id as its partner.
    bool HoldsPartner(int32_t personId);

    // The chart toolbar: its searches, and what a choice in its lists or date picker does.
    void OnSearchStart();
    void OnSearchBack();

    // Commands of the chart window that open bars and windows over the chart.
    // 32784: closes the time bar, or opens it on the kind's moment; in a lunar return the list of
    // return years instead. Also called directly, only to close the bar.
    void OnToggleTimeBar();
    void OnUpdateToggleTimeBar(CCmdUI* cmdUI);
    // 7076: shows or hides the chart-designer bar; unsaved designer changes are offered for a
    // project first.
    void OnChartDesigner();
    void OnUpdateChartDesigner(CCmdUI* cmdUI);
    // 32848: a project chosen in the project dialog is applied to this chart and kept in its file.
    void OnOpenProject();
    void OnUpdateOpenProject(CCmdUI* cmdUI);
    void OnStatistics();
    void OnUpdateStatistics(CCmdUI* cmdUI);
    void OnScriblet();
    void OnUpdateScriblet(CCmdUI* cmdUI);
    // 32872: the chart over the whole screen, modally; the chart view is fitted again afterwards.
    void OnFullScreen();
    void OnUpdateFullScreen(CCmdUI* cmdUI);
    void OnShowAll();
    void OnDataTable(UINT id);
    // The chart-data page shows the native's (32796) or the partner's (32797) table.
    void OnShowNative();
    void OnShowPartner();
    void OnUpdateShowNative(CCmdUI* cmdUI);
    void OnUpdateShowPartner(CCmdUI* cmdUI);
    // A year chosen in the return-year list: the second moment moves into that year and the
    // return chart of the kind is calculated again.
    void ApplyReturnYear(int year);

    // The birth as the chart file stores it: as opened, created or last confirmed in the
    // person-data dialog. The time bar moves the shown birth moment, never this one.
    const CKVTimePlace& GetStoredBirth() const;
    void OnToolbarComboSelect();
    void OnDateChange();
    void OnUpdateFirstCombo(CCmdUI* ui);
    // A year chosen from the return-year list: the kind object calculates again, then takes the
    // return selected in the toolbar.
    void SelectSolarReturn();
    void SelectLunarReturn();
    void OpenSelectedChart();
    void SelectSolarReturnFromBar();
    // The return moments as the toolbar shows them: in the residence's zone in force at each
    // moment, not the one resolved for today that the search ran in.
    std::vector<COleDateTime> ShownReturnMoments();
    void SelectLunarReturnFromBar();
    void SelectPartnerFromBar();
    void SelectTransitDay();
    void SelectLinearDay();
    void SelectAspectListDay();
    void SelectProgressionYear();
    void SelectDirectionYear();
    void SelectMidpointOrb();

    // Forecast settings of the forecast kinds: the options dialog, then a new forecast on OK.
    void OnTransitSettings();
    void OnUpdateTransitSettings(CCmdUI* cmdUI);
    // Settings of the current kind (32779): the forecast settings in kinds 7-9, the general
    // preferences in kind 12, the vocational options in kind 14, otherwise the orbs and aspects
    // window. IDOK when the vocational options were confirmed.
    void OnConfigure();
    void OnUpdateConfigure(CCmdUI* cmdUI);
    int OnVocationOptions();
    void OnOrbsAndAspects();

    // The atlas the current moment's zone is looked up in; null restores the shared atlas.
    void SetAtlas(IAtlas* atlas);
    // The atlas set, else the shared one, opened when first asked for.
    IAtlas* GetAtlas() override;

    CElementCode& SelectedElement() override { return m_SelectedElement; }
    int IsValidFile() const { return m_bValidFile; }
    int IsOuterRing() const { return m_bOuterRing; }
    void SetOuterRing(int outer) { m_bOuterRing = outer; }
    int IsKindToggled() const { return m_bKindToggled; }
    int GetRememberedKind() const { return m_nRememberedKind; }
    const QString& GetChartFolder() const { return m_strChartFolder; }
    int GetTodayYear() const { return m_nTodayYear; }
    const COleDateTime& GetToday() const { return m_Today; }

protected:
    // The model's show of a kind: 1, or 0 when the calculation failed.
    virtual int ShowModelChart(int kind);

private:
    // The native's name, with the partner's in the kinds that show both.
    QString ChartNames() const;
    void MapToolbarHandlers();
    void MapConfigureHandlers();
    void MapDocumentCommands();
    void OpenReturnYearList();
    // Panes of the chart view: the export pane or the HTML text panel open.
    bool IsExportPaneOpen() const;
    bool IsTextPanelOpen() const;
    bool ChosenPeriodDay(COleDateTime* day);
    COleDateTime ChosenYearMoment(int64_t years, bool atBirthToo);
    void RunKindCommand(int kind);
    // Shows the kind and reports whether the model has an object for it; a kind without one
    // gets an empty figure and a message.
    bool ShowKind(int kind, int* result = nullptr);
    // Says in the status bar what the calculation could not do as asked (a house system replaced
    // near the poles, bodies the ephemeris lacks), once: again only when it changes.
    void SayCalculationNotice();
    // ShowKind, then title, layout, picture and data; some kinds refresh the data before the
    // picture.
    bool ShowAndRefresh(int kind, bool dataBeforePicture = false);
    int ShowSingle(int kind);
    void Relayout();
    void Repaint();
    void RefreshData();
    void TimeBarStart(const COleDateTime& moment);
    void TimeBarShow(const COleDateTime& moment);
    void TakeTimeBarMoment(class CKVTimePlace& record);
    void SetSecondMomentToPresent();
    void ResetChartToolbar();
    bool OpenChart(const QString& path);
    void MapSwitchCommands();
    void MapForecastCommands();
    // Body b of the chosen ring, or null when the chart has none.
    class CKVPlanet* RingBody(int body);
    bool SwitchesEnabled() const;
    void UpdateGroupFlags(const int* bodies, int count, int& shown1, int& shown2);
    void SwitchGroup(const int* bodies, int count, int shownInRing, int shownInRing1);
    void RefreshAfterSwitch();
    void RefitView();
    void RefreshDesigner();
    void RefreshStatistics();

    int m_bValidFile = 0;
    int m_bKindToggled = 0;
    QString m_LastCalculationNotice;   // the notice last said in the status bar
    int m_nRememberedKind = 0;
    std::unique_ptr<CKVObjects> m_pObjects;
    CElementCode m_SelectedElement;
    int m_nTodayYear = 0;
    COleDateTime m_Today;
    int m_bOuterRing = 0;
    QString m_strChartFolder;
    // States of the all-on/all-off group commands for ring 1 and ring 2.
    int m_bMainShown1 = 1;
    int m_bGroupShown1 = 0;
    int m_bMainShown2 = 1;
    int m_bGroupShown2 = 0;
    std::unique_ptr<IAtlas> m_sharedAtlas;
    IAtlas* m_atlas = nullptr;
    std::optional<CKVTimePlace> m_StoredBirth;
    // While the full-screen presentation steps the moment, a recalculation keeps the moment the
    // chart holds instead of taking the time bar's.
    bool m_bPresentationMoment = false;
    friend class CFullScreenDocHost;
};

// The chart document whose interpretation texts the notepad shows: set by the notepad command
// and whenever a chart window gets the focus; null when that document is gone.
extern COrvantaDoc* ScribletChartDocument;
