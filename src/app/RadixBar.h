#pragma once

#include "platform/core/OleDateTime.h"
#include "platform/gui/ToolBar.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CCmdUI;
class CFrameWnd;
class CKVObjects;
class COrvantaDoc;
class QComboBox;
class QDateTimeEdit;

// The chart toolbar: the chart-type button, then the one control that steps the active chart
// through its own dimension (known charts, partners, returns, years, orb, days), or for daily
// transits the date picker and the three transit searches. It holds no chart of its own: it acts
// on the document of the active chart window. Selections are notifications that the document
// handles; only the search and the return to the present change a chart here.
class CRadixBar : public CToolBar
{
public:
    enum SearchMode { kSearchNone = 0, kSearchAspect = 1, kSearchHouse = 2, kSearchSign = 3 };

    // One entry of a list: its text and its item data.
    struct Entry
    {
        QString text;
        int64_t data = 0;
    };
    struct List
    {
        std::vector<Entry> entries;
        int selection = -1;
        // Shown in the box while no entry is selected: the year a chart older than its list
        // shows, which the list does not hold.
        QString unlisted;
    };

    CRadixBar();
    ~CRadixBar() override;

    // 1, or 0 when the bar or one of its combo boxes could not be made.
    int CreateBar(CFrameWnd* parent);
    // Where the bar finds the active chart document; the main frame passes its own lookup.
    void SetDocumentSource(std::function<COrvantaDoc*()> source) { m_documentSource = std::move(source); }
    COrvantaDoc* GetChartDocument() const;

    void SetBarFonts();
    void ShowChartMode();
    void ShowTransitMode();
    void ShowAspectSearch();
    void ShowHouseSearch();
    void ShowSignSearch();
    void StartSearch();
    void ResetToNow();
    void ShowForecastMode();
    void FillPeriodDays();
    void ShowEditorMode();
    void ShowTextMode();
    void SyncDateControl();
    void RecreateDateControl();
    void OnUpdateCombo(CCmdUI* ui) const;

    // Puts a list into a combo box (801-804) without notifying anyone.
    void FillCombo(UINT id, const List& list);
    // Empties and hides the combo boxes 802 and 803.
    void ClearSearchCombos();
    // Selects an entry of combo box 801; an index outside the list selects none.
    void SelectFirstComboEntry(int index);
    void SetRelayout() { m_bRelayout = 1; }
    int IsRelayout() const { return m_bRelayout; }
    int GetSearchMode() const { return m_nSearchMode; }

    // The controls by id (801-804), for the document and the update pass.
    int GetComboCount(UINT id) const;
    int GetComboSelection(UINT id) const;
    int64_t GetComboItemData(UINT id, int index) const;
    QString GetComboItemText(UINT id, int index) const;
    bool IsComboVisible(UINT id) const;
    bool IsComboEnabled(UINT id) const;
    bool HasDatePicker() const { return m_pDatePicker != nullptr; }
    bool IsDatePickerEnabled() const;
    COleDateTime GetDatePickerDateTime() const;
    // The picker as the user would set it: the change reaches the document as a notification.
    void ChooseDate(const COleDateTime& moment);
    // A choice ended with OK in a combo box, as the user would make it.
    void ChooseComboEntry(UINT id, int index);
    // Enables the picker only while its date is one it can show.
    void EnableDatePicker(bool enable);

    // The lists, built from the model alone.
    static List KnownCharts(const QString& nativeName);
    static List PartnerList(const QString& nativeName, int32_t partnerId);
    static List ReturnList(const std::vector<COleDateTime>& returns, const COleDateTime& now);
    // Each year of life numbered with the year it begins in, the present's one marked "(año en
    // curso)"; the chart's age at its moment is selected, and past the list none is.
    static List ProgressionYears(const COleDateTime& birth, const COleDateTime& second, const COleDateTime& present);
    // Each year from the birth's on, the present's one marked; the age of the directions selected.
    static List DirectionYears(int birthYear, int age, int presentYear);
    // The list of a progression or direction chart (kinds 10, 11) as its chart now stands, with
    // the place of the chart's year against it.
    static List YearList(CKVObjects& model);
    // Combo A again from the active progression or direction chart after its moment moved.
    void RefreshYearList();
    static List MidpointOrbs(double orb);
    static List PeriodDays(const COleDateTime& first, const COleDateTime& last, const COleDateTime& second);

private:
    QComboBox* Combo(UINT id) const;
    QComboBox* MakeCombo(UINT id, bool sorted, bool visible, bool enabled);
    void Install(const std::vector<ToolButton>& buttons);
    bool HasChartModeButtons() const;
    // Puts the control over the bar's last separator, x pixels right of the item before it.
    void Place(QWidget* control, int offset, int width);
    void Fill(QComboBox* combo, const List& list);
    void DestroyDatePicker();
    void SetPickerDate(const COleDateTime& moment);
    void AskLayout(bool delayed);
    void FillKnownCharts(COrvantaDoc& doc);
    void FillPartners(COrvantaDoc& doc);
    void FillSearchBodies(COrvantaDoc& doc, QComboBox* combo, bool chart2, int preselect);
    void ShowSearch(int mode);
    void SetRedraw(bool on);

    QComboBox* m_wndComboA = nullptr;
    QComboBox* m_wndComboB = nullptr;
    QComboBox* m_wndComboC = nullptr;
    QComboBox* m_wndComboD = nullptr;
    QDateTimeEdit* m_pDatePicker = nullptr;
    QFont m_BarFont;
    bool m_bPickerDateShown = false;
    int m_bRelayout = 0;
    int m_nSearchMode = kSearchNone;
    std::function<COrvantaDoc*()> m_documentSource;
};
