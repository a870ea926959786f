#pragma once

#include "panels/IDataView.h"
#include "platform/gui/View.h"

#include <QStringList>

#include <functional>
#include <memory>

class CDataSheetWithTab;
class CElementCode;
class CKVObjects;
class IChartDocument;
class IChartPane;

// The data view of a chart window: holds only the tabbed data sheet and is the one place
// through which the rest of the program refreshes its pages; the pages report back to it.
class CDataView : public CView, public IDataView
{
public:
    CDataView();
    ~CDataView() override;

    // The data view a window of its sheet belongs to, or null.
    static CDataView* FromChild(const CWnd* child);

    // IDataView
    void RefreshActivePage(int flag) override;
    void OnChartChanged(CWnd* sender, long unused) override;
    void OnDesignChanged() override;
    void OnDataTable(unsigned commandId) override;
    void ShowTable(int person) override;
    int GetShownPerson() const override;
    QString GetChartHeaderText() const override;
    void SetActivePage(int page) override;
    int GetActivePage() const override;

    QString GetTextDatabasePath() const;
    QStringList GetFactorTextDatabases() const;
    // Selects the current factor in the chart view and repaints it.
    void ShowCurrentFactor();
    bool HasTextPanel() const;
    // Writes and shows the page of one text in the chart view's text panel.
    void ShowFactorPage(int elementKind, int textKind, int first, int second, int third);

    IChartDocument* GetChartDocument() const;
    CKVObjects* GetModel() const;
    CElementCode* GetCurrentFactor() const;
    IChartPane* GetChartPane() const;
    CDataSheetWithTab* GetSheet() const { return m_pSheet.get(); }
    int GetRefreshFlag() const { return m_nRefreshFlag; }

    // The chart window's data-pane mode, which its frame shows as check marks.
    void SetPaneModeSink(std::function<void(int)> sink) { m_paneModeSink = std::move(sink); }
    void SetPaneMode(int mode);
    // The keyboard goes back to the chart view beside the sheet.
    void FocusChartView();
    // The aspect page's grid (false) or list (true), with its two-chart switch from the chart.
    void ShowAspectMode(bool list);
    // The chart-data page's planets (0), houses (1) or speeds (2) of chart 1, whatever the kind.
    void ShowPlainTable(int table);

    void OnInitialUpdate() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnResizeSheet(int width, int height);

private:
    void FitSheet(int width, int height);
    void CloseTextPanel();
    void MapHandlers();

    std::unique_ptr<CDataSheetWithTab> m_pSheet;
    int m_nRefreshFlag = 0;
    int m_nShownPerson = 0;
    std::function<void(int)> m_paneModeSink;
};
