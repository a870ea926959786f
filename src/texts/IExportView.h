#pragma once

class CRichView;
class IChartDocument;

// What the export writers need of the chart view: its export pane and its chart document.
class IExportView
{
public:
    virtual ~IExportView() = default;

    virtual CRichView* GetRichView() = 0;
    virtual IChartDocument* GetExportDocument() = 0;
};
