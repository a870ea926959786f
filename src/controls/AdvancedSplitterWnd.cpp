/*
 * Sets the size of one row or column, held to its minimum, and lays the panes out at once; an
 * index out of range is ignored.
 */
#include "controls/AdvancedSplitterWnd.h"

#include <algorithm>

CAdvancedSplitterWnd::CAdvancedSplitterWnd()
{
    SetLocked(true);
}

void CAdvancedSplitterWnd::TrackRowSize(int y, int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    int current = 0;
    int minimum = 0;
    GetRowInfo(row, current, minimum);
    // With a minimum of 40, a y of 25 is stored as 40.
    SetRowInfo(row, std::max(y, minimum), minimum);
    RecalcLayout();
}

void CAdvancedSplitterWnd::TrackColumnSize(int x, int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    int current = 0;
    int minimum = 0;
    GetColumnInfo(column, current, minimum);
    SetColumnInfo(column, std::max(x, minimum), minimum);
    RecalcLayout();
}
