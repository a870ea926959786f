#pragma once

// What the print and export benches hand the layouts: an export view over one chart with its own
// text pane, a print document over a chart and its wheel, and a test text of a given length.
#include "graphics/ChartWheelView.h"
#include "graphics/Objects.h"
#include "model/IChartDocument.h"
#include "model/KVObjects.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/View.h"
#include "print/PrintDocument.h"
#include "texts/IExportView.h"
#include "texts/RichView.h"

#include <QRect>
#include <QString>

#include <memory>

namespace bench {

// phrase repeated and cut to length characters.
inline QString RepeatedText(const QString& phrase, int length)
{
    QString text;
    while (text.size() < length)
        text += phrase;
    text.truncate(length);
    return text;
}

// The chart window as the export sees it; Open() gives it a fresh pane for each round.
class ExportView : public IExportView, public IChartDocument
{
public:
    ExportView(CKVObjects* model, QString database) : m_model(model), m_database(std::move(database))
    {
        m_parent.Create(nullptr, 0, QRect(0, 0, 800, 600), false);
    }
    void Open()
    {
        m_pane.DestroyWindow();
        m_pane.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, QRect(0, 0, 800, 600),
                      &m_parent, 800);
    }
    CRichView* GetRichView() override { return &m_pane; }
    IChartDocument* GetExportDocument() override { return this; }
    CKVObjects* GetObjects() override { return m_model; }
    uint32_t GetSelectedElementCode() const override { return 0; }
    QString GetTextDatabasePath() const override { return m_database; }
    void ToggleChartKind() override { m_pane.DestroyWindow(); }
    int Recalculate() override { return 1; }

private:
    CKVObjects* m_model;
    QString m_database;
    CWnd m_parent;
    CRichView m_pane;
};

// The chart window as a print layout sees it.
class PrintDocument : public IPrintDocument
{
public:
    PrintDocument(CKVObjects* model, CVView* wheel, QString database)
        : m_model(model), m_wheel(wheel), m_database(std::move(database))
    {
    }
    CKVObjects* GetObjects() override { return m_model; }
    QString GetTextDatabasePath() const override { return m_database; }
    CVView* GetPrintChartView() override { return m_wheel; }
    void UpdateCurrentTimePlace() override {}
    QString GetChartHeaderText() const override { return {}; }

private:
    CKVObjects* m_model;
    CVView* m_wheel;
    QString m_database;
};

// The chart wheel a printout draws: 800 by 800 pixels, composed from the model.
struct ComposedWheel
{
    explicit ComposedWheel(CKVObjects& model) : composer(&wheel)
    {
        wheel.Window().SetClientRect(CRect(0, 0, 800, 800));
        composer.Compose(model);
    }
    CChartWheelView wheel;
    CObjects composer;
};

// The print job of a chart window: the printout's layout records the pages, the printer plays
// them into the file.
template <typename Layout>
class PrintJob : public CView
{
public:
    PrintJob(IPrintDocument* document, QString file) : m_document(document), m_file(std::move(file)) {}
    QString GetPrintFileName() const override { return m_file; }
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override
    {
        m_layout = std::make_unique<Layout>();
        m_layout->SetDocument(m_document);
        m_layout->BuildPages(info, dc);
        pages = m_layout->GetPages()->GetPageCount();
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        const int saved = dc->SetMapMode(MM_LOMETRIC);
        m_layout->PrintPage(info, dc);
        dc->SetMapMode(saved);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_layout.reset(); }
    int pages = 0;

private:
    IPrintDocument* m_document;
    QString m_file;
    std::unique_ptr<Layout> m_layout;
};

} // namespace bench
