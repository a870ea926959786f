// The full-screen presentation of the chart window (32872) and what it reaches of the document.
#include "app/OrvantaDoc.h"

#include "app/ForecastPaneHost.h"
#include "app/IChartShell.h"
#include "graphics/FullScr.h"
#include "graphics/FullScreenHost.h"
#include "graphics/GraphicsIds.h"
#include "graphics/VView.h"
#include "model/KVObjects.h"
#include "platform/gui/CmdTarget.h"

// The document and its chart view as the presentation sees them.
class CFullScreenDocHost : public IFullScreenHost
{
public:
    CFullScreenDocHost(COrvantaDoc& document, CVView* view) : m_document(document), m_view(view), m_forecast(&document)
    {
        // The document's flag is on exactly as long as this host lives; the destructor clears it
        // however the block is left.
        m_document.m_bPresentationMoment = true;
    }
    ~CFullScreenDocHost() override { m_document.m_bPresentationMoment = false; }
    // A copy would clear the document's flag when it died, while the first host was still in use.
    CFullScreenDocHost(const CFullScreenDocHost&) = delete;
    CFullScreenDocHost& operator=(const CFullScreenDocHost&) = delete;

    CKVObjects* GetModel() override { return m_document.GetObjects(); }
    CVView* GetChartView() override { return m_view; }
    uint32_t GetSelectedElementCode() const override { return m_document.GetSelectedElementCode(); }
    void Recalculate() override { m_document.Recalculate(); }
    QString GetChartHeaderText() const override { return m_document.GetChartHeaderText(); }
    // The forecast host is a member, so this pointer is good only while the host lives.
    IForecastViewHost* GetForecastHost() override { return &m_forecast; }

private:
    COrvantaDoc& m_document;
    CVView* m_view;
    CForecastPaneHost m_forecast;
};

void COrvantaDoc::OnFullScreen()
{
    IChartShell& shell = ChartShell();
    // Stepping stops before the view is checked, so it stays stopped even if no presentation
    // starts.
    if (shell.TimeBarExists())
        shell.StopTimeBarStepping();
    CVView* view = GetPrintChartView();
    if (!view)
        return;
    {
        // The block ends both objects before the view is restored: the presentation goes first,
        // then the host it points to, which clears the flag.
        CFullScreenDocHost host(*this, view);
        CFullScr presentation(&host, shell.GetMainWindow());
        presentation.DoModal();
    }
    // The presentation shares this view with the window, so its output rectangle and, in fit mode,
    // its scale, position and scroll bars are set again.
    view->SetOutputRect(nullptr);
    if (view->IsFitMode()) {
        view->FitToExtents();
        view->CenterView();
        view->UpdateScrollBars(VScroll::Both);
    }
    Repaint();
}

void COrvantaDoc::OnUpdateFullScreen(CCmdUI* cmdUI)
{
    const int kind = m_pObjects->GetChartKind();
    cmdUI->Enable(!IsExportPaneOpen() && kind != 8 && kind != 9);
}
