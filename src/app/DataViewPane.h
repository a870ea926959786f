#pragma once

#include "panels/IDataView.h"
#include "platform/gui/View.h"

class QTabWidget;

// The right pane of a chart window until the data sheet of its own issue takes the place: the
// data view's interface over an empty tab sheet of the four pages, so that the chart window's
// split and the page commands behave as they will.
class CDataViewPane : public CView, public IDataView
{
public:
    void RefreshActivePage(int flag) override;
    void OnChartChanged(CWnd* sender, long unused) override;
    void OnDataTable(unsigned commandId) override;
    void ShowTable(int person) override { m_person = person; }
    int GetShownPerson() const override { return m_person; }
    QString GetChartHeaderText() const override;
    void SetActivePage(int page) override;
    int GetActivePage() const override;

    int GetRefreshFlag() const { return m_flag; }
    int GetRefreshCount() const { return m_refreshes; }

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;

private:
    QTabWidget* Sheet() const;
    int m_flag = 0;
    int m_refreshes = 0;
    int m_person = 0;
};
