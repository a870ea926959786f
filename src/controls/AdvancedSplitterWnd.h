#pragma once

#include "platform/gui/SplitterWnd.h"

// A splitter whose bars stay locked against the mouse until its owner has made the panes, and
// that lays its panes out again as soon as a row or column size is set.
class CAdvancedSplitterWnd : public CSplitterWnd
{
public:
    CAdvancedSplitterWnd();

    void TrackRowSize(int y, int row);
    void TrackColumnSize(int x, int column);
};
