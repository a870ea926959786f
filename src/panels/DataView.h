#pragma once

#include "panels/IDataView.h"
#include "platform/gui/View.h"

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
    void OnDataTable(unsigned commandId) override;
    // The chart-data page's person; kept until that page shows its tables.
    void ShowTable(int person) override { m_nShownPerson = person; }
    int GetShownPerson() const override { return m_nShownPerson; }
    QString GetChartHeaderText() const override;
    void SetActivePage(int page) override;
    int GetActivePage() const override;

    QString GetTextDatabasePath() const;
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
};
