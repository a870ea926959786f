#pragma once

#include <QString>

class CElementCode;
class CKVObjects;

// One chart document as the chart designer sees it: its model, its selected element and the
// refreshes of its views. The application's chart document implements it.
class IDesignerDocument
{
public:
    virtual ~IDesignerDocument() = default;

    virtual CKVObjects* GetObjects() = 0;
    virtual CElementCode& SelectedElement() = 0;
    // The data view refreshes its page, which also repaints the chart view.
    virtual void RefreshDesignerData() = 0;
    // The chart view is invalidated without erasing.
    virtual void RepaintChart() = 0;
    // The chart view rebuilds and re-fits its figure.
    virtual void RelayoutChart() = 0;
    virtual void RecalculateChart() = 0;
    // Writes the chart file to the document's own path; false when it could not be written (the
    // save has told the user).
    virtual bool SaveChartFile() = 0;
    // The chart-designer command of the document: hides or shows the designer bar.
    virtual void ToggleChartDesigner() = 0;
};

// What the chart designer asks of the main frame.
class IChartDesignerHost
{
public:
    virtual ~IChartDesignerHost() = default;

    // The document of the active chart window; null when the active child is no chart window
    // or there is none.
    virtual IDesignerDocument* ActiveChartDocument() = 0;
    virtual bool IsDesignerBarVisible() const = 0;
};
