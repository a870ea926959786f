#pragma once

// 1 while printing draws the chart wheel of a page in black and white, else 0. Printing writes
// it; the vector view only reads it when it chooses how to paint a circle.
extern int g_bPrintMonochromeChart;
