#pragma once

#include "graphics/ForecastViewHost.h"

class COrvantaDoc;

// Connects a forecast pane of a chart view to its chart document and the main frame's bars.
class CForecastPaneHost : public IForecastViewHost
{
public:
    explicit CForecastPaneHost(COrvantaDoc* document = nullptr) : m_pDocument(document) {}
    void SetDocument(COrvantaDoc* document) { m_pDocument = document; }

    void SetStatusText(const QString& text) override;
    void SetSelectedElement(uint32_t code) override;
    void RefreshDataPage(int flag) override;
    void RecalculateChart() override;
    void ShowTimeBarMoment(const COleDateTime& moment) override;
    void FillPeriodDays() override;

private:
    COrvantaDoc* m_pDocument;
};
