/*
 * Passes a pane's requests on to the chart document, the chart view class or the installed shell;
 * those for the document or the bars are dropped silently when their target is absent.
 */
#include "app/ForecastPaneHost.h"

#include "app/IChartShell.h"
#include "app/OrvantaDoc.h"
#include "app/OrvantaView.h"
#include "app/RadixBar.h"
#include "panels/IDataView.h"

void CForecastPaneHost::SetStatusText(const QString& text)
{
    COrvantaView::SetStatusText(text);
}

void CForecastPaneHost::SetSelectedElement(uint32_t code)
{
    if (m_pDocument)
        m_pDocument->SelectedElement().Set(code);
}

void CForecastPaneHost::RefreshDataPage(int flag)
{
    if (m_pDocument)
        if (IDataView* data = m_pDocument->GetDataView())
            data->RefreshActivePage(flag);
}

void CForecastPaneHost::RecalculateChart()
{
    if (m_pDocument)
        m_pDocument->Recalculate();
}

void CForecastPaneHost::ShowTimeBarMoment(const COleDateTime& moment)
{
    // The shell allows other time bar calls only while the bar exists, so this test comes first.
    if (ChartShell().TimeBarExists())
        ChartShell().SetTimeBarDateTime(moment);
}

void CForecastPaneHost::FillPeriodDays()
{
    if (CRadixBar* bar = ChartShell().GetChartToolbar())
        bar->FillPeriodDays();
}
