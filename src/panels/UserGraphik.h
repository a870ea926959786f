#pragma once

#include "platform/gui/Wnd.h"

// The chart thumbnail (control 1058): the wheel of the chart window it belongs to, fitted into
// its rectangle, shown in place of a page's text pane while the chart view's text panel covers
// the wheel. It has no figure of its own: each paint borrows the chart view.
class CUserGraphik : public CWnd
{
public:
    ~CUserGraphik() override;
    void OnPaint() override;
};
