#pragma once

class IExportView;

// Runs the export writer of the chart's kind into the view's export pane.
class CExport
{
public:
    explicit CExport(IExportView* view) : m_pView(view) {}
    virtual ~CExport() = default;

    void Export();
    // Whether the kind has a writer yet; the export command stays disabled for the others.
    static bool HasWriter(int chartKind);

private:
    IExportView* m_pView;
};
