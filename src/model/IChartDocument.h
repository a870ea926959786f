#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class CElementCode;
class CKVObjects;

// What the parts above the model (data view, text export, HTML pages, print layouts) ask of the
// chart document they work for; the chart document implements it.
class IChartDocument
{
public:
    virtual ~IChartDocument() = default;

    virtual CKVObjects* GetObjects() = 0;
    // Packed key of the element selected in the chart view (element code).
    virtual uint32_t GetSelectedElementCode() const = 0;
    // The selected element itself, for the pages that change it; null when there is none.
    virtual CElementCode* GetCurrentFactor() { return nullptr; }
    // The interpretation-text database of this chart.
    virtual QString GetTextDatabasePath() const = 0;
    // The databases a factor's text is looked for in, the chart's own first (FactorTextDatabases).
    virtual QStringList GetFactorTextDatabases() const { return {GetTextDatabasePath()}; }
    // Closes the export pane when it is open, else toggles between the default and the last
    // kind; export writers call it when they find nothing to write.
    virtual void ToggleChartKind() = 0;
    // Recomputes the current kind; 0 when the natal calculation failed.
    virtual int Recalculate() = 0;
};
