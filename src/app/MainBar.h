#pragma once

#include "platform/gui/ToolBar.h"

class CFrameWnd;

// The standard toolbar of the main frame with its two button sets: one for chart windows and
// one for the notepad.
class CMainBar : public CToolBar
{
public:
    // 0 on failure.
    int Create(CFrameWnd* parent);
    void SetButtons();
    void SetTextButtons();

private:
    void Install(const std::vector<ToolButton>& buttons);
    CFrameWnd* m_pParentFrame = nullptr;
};
