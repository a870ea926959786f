#pragma once

#include "platform/gui/StatusBar.h"

class CFrameWnd;

// The main frame's status bar: message pane, the three lock indicators and a progress control
// that sits at the right end of the message pane, just left of the first indicator.
class CPBStatusBar : public CStatusBar
{
public:
    bool Create(CFrameWnd* parent);
    CProgressCtrl& Progress() { return m_wndProgress; }

    // The progress messages of the main frame. An empty range (the senders' "done") resets the
    // bar instead of turning it into a busy animation.
    void SetProgressRange(int lower, int upper);
    void StepProgress();
    void SetProgressPos(int pos);

    // 100 pixels wide, ending 3 pixels left of the first indicator; hidden while that pane has
    // no width.
    void PlaceProgress();

    void OnSize(UINT type, int cx, int cy) override;

private:
    CProgressCtrl m_wndProgress;
};
