#pragma once

#include <QString>

class CWnd;

// The data view of a chart window: the data sheet beside the wheel with its pages 0 factor
// tree, 1 chart data, 2 aspects and 3 distribution. The chart document finds it among its views.
class IDataView
{
public:
    virtual ~IDataView() = default;

    // Stores the flag and refills only the active page from the document's chart and selected
    // element: 1 after a calculation, 0 after a change of selection.
    virtual void RefreshActivePage(int flag) = 0;
    // The chart designer changed the chart: refill the active page, rebuild the chart view's
    // text panel when it is shown and repaint the chart view.
    virtual void OnChartChanged(CWnd* sender, long unused) = 0;
    // The same for a change the designer made through the document, which names no sender.
    virtual void OnDesignChanged() = 0;
    // The chart-data page shows its table of bodies (141), house cusps (142) or speeds (143).
    virtual void OnDataTable(unsigned commandId) = 0;
    // The chart-data page shows its current table for person 0 (the native) or 1 (the partner)
    // and keeps the choice; GetShownPerson answers it.
    virtual void ShowTable(int person) = 0;
    virtual int GetShownPerson() const = 0;
    // Multi-line header of the current chart by chart kind.
    virtual QString GetChartHeaderText() const = 0;
    virtual void SetActivePage(int page) = 0;
    virtual int GetActivePage() const = 0;
};
