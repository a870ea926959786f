#pragma once

#include "platform/core/OleDateTime.h"

#include <QString>

#include <cstdint>

// What the forecast views ask of the shell that hosts them: the chart document, the status bar,
// the time bar and the chart toolbar live above this layer.
class IForecastViewHost
{
public:
    virtual ~IForecastViewHost() = default;

    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetSelectedElement(uint32_t code) = 0;
    // The data view refreshes its active page with this flag.
    virtual void RefreshDataPage(int flag) = 0;
    // The document recalculates its chart and recomposes its view.
    virtual void RecalculateChart() = 0;
    // Shows the moment in the floating time bar when it exists.
    virtual void ShowTimeBarMoment(const COleDateTime& moment) = 0;
    // The chart toolbar's list of period days.
    virtual void FillPeriodDays() = 0;
};
