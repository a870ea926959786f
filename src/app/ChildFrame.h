#pragma once

#include "controls/AdvancedSplitterWnd.h"
#include "platform/gui/MDIFrameWnd.h"
#include "platform/gui/Menu.h"

#include <QString>

#include <memory>

class COrvantaDoc;
class COrvantaView;
class CDataView;

// The file of a graphic export: ".gif" is added when the chosen file name has no extension; a
// point in a folder name does not count.
QString GifExportPath(const QString& chosen);

// The chart window: a splitter of the chart view on the left and the data view on the right, and
// the chart-window commands that are not the document's.
class CChildFrame : public CMDIChildWnd
{
public:
    CChildFrame();
    ~CChildFrame() override;

    bool OnCreateClient(CCreateContext* context) override;
    // The frame over the whole client area of the main window, the chart column as wide as that
    // area is high.
    void FitToClient();
    void MoveFrame(const QRect& rect);

    COrvantaView* GetChartView() const;
    CDataView* GetDataView() const;
    CSplitterWnd* GetSplitter() const { return m_pSplitter.get(); }
    bool IsExportPaneShown() const;
    bool IsTextPanelShown() const;

    // The first chart opened from the command line is made out of sight until start-up fits it.
    static void SetStartedWithCommandLine(bool started);

    // 32000: the HTML text panel over the wheel opens or closes; the data sheet's active page
    // shows the current factor's text accordingly.
    void OnTextGraphicMode();
    void OnUpdateTextGraphicMode(CCmdUI* ui);

    void OnSetFocus() override;
    void OnMDIActivate(bool activate) override;

    int DataPaneMode = 0;
    COrvantaDoc* m_pChartDoc = nullptr;

private:
    void MapHandlers();
    void MapPrintHandlers();
    // 10007 and 32814: the options dialog of the chart kind when it is to be shown, then the
    // view's print or preview command.
    void OnPrintCommand(UINT viewCommand);
    void OnChartFocus();
    void OnDataPane(UINT id);
    // The chart toolbar's drop-down: the chart-kind button's arrow offers the fifteen kinds.
    void OnChartBarDropDown(UINT buttonId, const QRect& buttonRect);
    // 32812: the chart's interpretation into the export pane.
    void OnExportText();
    // 32813: the chart as a GIF file the user names.
    void OnExportGraphic();
    // The preferences sheet opened on page 0 (preferences) or 1 (cusp orb).
    void OnSettings(int startPage);
    void SetChartColumn(int width);
    // The frame's layouts run now, so that the splitter has its current width.
    void ActivatePaneLayouts();

    std::unique_ptr<CAdvancedSplitterWnd> m_pSplitter;
    CMenu m_menu;
};
