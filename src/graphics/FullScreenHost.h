#pragma once

#include <QString>

#include <cstdint>

class CKVObjects;
class CVView;
class IForecastViewHost;

// What the full-screen presentation asks of the chart window it covers: the chart document and
// its views live above this layer.
class IFullScreenHost
{
public:
    virtual ~IFullScreenHost() = default;

    virtual CKVObjects* GetModel() = 0;
    // The chart view, borrowed for each paint; null when the window has none.
    virtual CVView* GetChartView() = 0;
    virtual uint32_t GetSelectedElementCode() const = 0;
    // The document recalculates its chart, recomposes the chart view and refreshes the data view.
    virtual void Recalculate() = 0;
    // The data view's header of the current chart; empty without a data view.
    virtual QString GetChartHeaderText() const = 0;
    // The host the forecast diagram of kind 8 reports to.
    virtual IForecastViewHost* GetForecastHost() = 0;
};
