#pragma once

#include "platform/gui/Wnd.h"

// The chart header above the factor tree (control 1057): the lines of the data view's header
// text, centred as one block, painted off-screen and copied in one transfer.
class CStatTitle : public CWnd
{
public:
    void OnPaint() override;
    // The header painted into a context of the given client size.
    static void PaintHeader(class CDC* dc, int width, int height, const QString& text);
};
