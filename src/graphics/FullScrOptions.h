#pragma once

#include "controls/Aspectarium.h"
#include "platform/gui/Dialog.h"

#include <QString>

class CKVPlanets;
class IFullScreenHost;

// The "Aspectario" panel over the full-screen presentation: the chart's header and the grid of
// its visible bodies and aspects, refilled at each paint so that it follows the animation.
class CFullScrOptions : public CDialog
{
public:
    explicit CFullScrOptions(CWnd* parent = nullptr);

    // The presentation's host, through which the panel reaches the document.
    void SetHost(IFullScreenHost* host) { m_pHost = host; }
    void SetHeaderText(const QString& text) { m_HeaderText = text; }
    QString GetHeaderText() const { return m_HeaderText; }

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;

    // Where the open panel stands in the presentation's window (frame included): at its right
    // edge, as high as the window; the wheel takes the rest. Empty before the panel opens.
    QRect GetPanelFrame() const { return m_PanelFrame; }
    // The side of a grid cell for a panel of this client height listing this many bodies: as
    // large as the height allows, within readable bounds.
    static int CellSize(int clientHeight, int headerHeight, int buttonHeight, int bodies);

    // The header static takes the header text and the grid is refilled, as at each paint.
    void UpdateContents();
    void Refresh();
    // One chart: the visible bodies on the diagonal, the aspects of each pair j < k.
    void FillAspectRows();
    // Two charts: chart 1's bodies first, chart 2's second, the aspects of every cross pair.
    void FillAspectAndBodyRows();

    CAspectarium& Grid() { return m_Grid; }

private:
    void ShowHeader();
    void PlaceBesideWheel();
    void LayoutControls(int cx, int cy);

    QString m_HeaderText;
    CAspectarium m_Grid;
    IFullScreenHost* m_pHost = nullptr;
    QRect m_PanelFrame;
    int m_nCell = 0;
    int m_nBodies = 0;
};
