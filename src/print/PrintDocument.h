#pragma once

#include <QString>
#include <QStringList>

class CKVObjects;
class IAtlas;
class CVView;

// What a printout needs of the chart document it prints: the document implements it, since
// printing cannot reach the application.
class IPrintDocument
{
public:
    virtual ~IPrintDocument() = default;

    // The chart model; never null.
    virtual CKVObjects* GetObjects() = 0;
    // The chart's interpretation-text database.
    virtual QString GetTextDatabasePath() const = 0;
    // The databases a factor's text is looked for in, the chart's own first, as the panes read them.
    virtual QStringList GetFactorTextDatabases() const { return {GetTextDatabasePath()}; }
    // The chart view that paints the wheel into a page, or null.
    virtual CVView* GetPrintChartView() = 0;
    // Completes person 1's current time and place before they are shown.
    virtual void UpdateCurrentTimePlace() = 0;
    // The multi-line header of the current chart.
    virtual QString GetChartHeaderText() const = 0;
    // The atlas the document looks zones up in, as the new-chart dialog reaches it; null when
    // there is none.
    virtual IAtlas* GetAtlas() { return nullptr; }
};
