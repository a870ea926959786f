#pragma once

#include "app/IChartView.h"
#include "graphics/ChartWheelView.h"
#include "panels/IChartPane.h"
#include "platform/gui/View.h"
#include "texts/IExportView.h"
#include "texts/RichView.h"

#include <QString>

#include <cstdint>
#include <memory>

class COrvantaDoc;
class CKVObjects;
class CObjects;
class CListPrognoseView;
class CPrognoseDiagramView;
class CForecastPaneHost;
class CPrint;
class COrvantaPrint;
class CHTMLPrepare;
class CTextView;

// The chart view: the left pane of a chart window, the vector view of the chart wheel with
// selection and highlighting, the interactive degree scale, and the painting of the wheel into a
// rectangle of a printed page.
class COrvantaView : public CView, public CChartWheelView, public IChartView, public IExportView, public IChartPane
{
public:
    COrvantaView();
    ~COrvantaView() override;

    COrvantaDoc* GetChartDocument() const;

    // IChartView
    void Relayout() override;
    void Repaint() override;
    void ClearFigure() override;
    bool IsExportPaneOpen() const override { return m_wndRichView.IsWindow(); }
    void DestroyExportPane() override { m_wndRichView.DestroyWindow(); }
    // Opens the export pane over the view and exports the chart into it.
    void ExportText();

    // IExportView
    CRichView* GetRichView() override { return &m_wndRichView; }
    IChartDocument* GetExportDocument() override;
    bool IsTextPanelOpen() const override;
    // Closes the HTML text panel when it is open, else opens it over the whole view.
    void ToggleTextPanel() override;
    // Shows the page at that path in the text panel; nothing without the panel.
    void ShowHtml(const QString& path);
    CTextView* GetTextView() const { return m_pTextView.get(); }
    void ShowDiagramView() override;
    void ShowListView() override;
    // The forecast pane over the wheel (id 700), or null.
    CListPrognoseView* GetListView() const { return m_pListView.get(); }
    CPrognoseDiagramView* GetDiagramView() const { return m_pDiagramView.get(); }
    void DestroyForecastPanes();
    void SelectAll() override;
    void RefitFigure() override;
    void SeparateFigureLabels() override { SeparateLabels(); }
    void ClearFigureHighlight() override { ClearHighlight(); }

    // IChartPane
    void SelectCurrentElement() override;
    CHTMLPrepare* GetHtmlPrepare() override { return m_pHtmlPrepare.get(); }
    void DrawThumbnail(CDC* dc, const QRect& rect) override;
    std::optional<COleDateTime> GetTimeBarMoment() const override;
    int HighlightElement(CVElement* element);
    // The chart as a GIF image of that size on that background; false (with the reason) when
    // nothing was written, the previous file then stays.
    bool ExportGraphic(const QString& path, int width, int height, COLORREF background, QString* error = nullptr);
    // Pane 0 of the main frame's status bar; nothing without a main frame.
    static void SetStatusText(const QString& text);
    // The angle under the mouse from the start of Aries, with the scale's tooltip and status text.
    double TrackScale(int x, int y, uint32_t scaleKind);

    // Framework.
    void OnInitialUpdate() override;
    void OnPaint() override;
    void OnDraw(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, QPoint point) override;
    void OnLButtonUp(UINT flags, QPoint point) override;
    void OnRButtonDown(UINT flags, QPoint point) override;
    void OnRButtonUp(UINT flags, QPoint point) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    bool OnSetCursor() override;
    void OnDestroy() override;

    // The print path: a layout of the chart kind records the printout when the job begins and
    // plays one page per request. A kind without a layout is not printed.
    bool CanPrint() const;
    bool OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    CPrint* GetPrintLayout() const;
    // Printing from the command line writes to a file of its own choosing; empty: the default.
    void SetPrintFileName(const QString& path) { m_printFileName = path; }
    QString GetPrintFileName() const override;
    QString GetPrintTitle() const override;

    int ScaleHover = 0;
    int ScaleDragging = 0;
    double ScaleStartAngle = 0.0;
    int ScaleWhich = 0;
    int LastCursor = 0;
    QPoint LastMouse;

protected:
    QWidget* CreateViewWidget(QWidget* parent) override;
    void DrawCustomElement(CDC* dc, CVElement* element) override;

private:
    CKVObjects* Model() const;
    double SignZeroStart() const;
    // Element of the figure with this key, or null.
    CVElement* FindByKey(uint32_t key) const;
    void AppendKey(uint32_t key);
    void AppendPair(uint32_t glyphKey, uint32_t lineKey);
    int SignOfBody(int body, bool chart2) const;
    bool BuildSingleChartHighlight(CVElement* element);
    bool BuildTwoChartHighlight(CVElement* element);
    bool BuildMidpointHighlight(CVElement* element);
    // The sign of the midpoint of a pair key, -1 outside the midpoint chart.
    int SignOfMidpoint(uint32_t key) const;
    // A date circle of the period wheel moves person 1's moment to its step and recalculates.
    bool MoveToPeriodStep(uint32_t step);
    void RefreshDataPage();
    void MakeActivePane();
    void MapPrintCommands();

    std::unique_ptr<CObjects> m_pObjects;
    std::unique_ptr<CForecastPaneHost> m_pForecastHost;
    std::unique_ptr<CListPrognoseView> m_pListView;
    std::unique_ptr<CPrognoseDiagramView> m_pDiagramView;
    QString m_printFileName;
    std::unique_ptr<COrvantaPrint> m_pPrint;  // the print bridge, from the start to the end of one job
    CRichView m_wndRichView;
    CRect m_thumbnailRect;
    std::unique_ptr<CHTMLPrepare> m_pHtmlPrepare;
    std::unique_ptr<CTextView> m_pTextView;
};
