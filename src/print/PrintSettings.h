#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"

#include <QFont>

// The printer font, the paper margins and the printer's paper, kept under the registry's "Print"
// key, and the
// printable area of a page that follows from the printer's paper and the margins.
extern LOGFONT g_PrinterFont;
extern CRect g_PaperMargins;     // left, top, right, bottom in 0.01 mm
extern CRect g_MinPaperMargins;
extern CRect g_PrintableArea;    // 0.1 mm, MM_LOMETRIC orientation (top above bottom)

// The font every printout starts from: Arial, height -16, weight 400, default character set.
LOGFONT DefaultPrinterFont();

void LoadPrinterFontAndMargins();
bool SavePrinterFontAndMargins();

// Width and height in 0.1 mm of a printer paper code: the paper table (inch sizes at 250 units
// per inch), other codes at their real size; A4 for a code nobody knows.
void PaperSize(int paperCode, int* width, int* height);
// The printable area of a paper with these margins.
CRect PrintableAreaOf(int paperCode, const CRect& margins);
// Of the application's printer paper and g_PaperMargins, into g_PrintableArea.
void UpdatePaperMetrics();
// False when the margins leave no room to print on that paper.
bool MarginsLeaveRoom(int paperCode, const CRect& margins);

// The printer font as Qt's font dialog shows it, and back: p points give lfHeight
// -round(p x 96 / 72); the other fields of 'base' stay.
QFont FontFromLogFont(const LOGFONT& lf);
LOGFONT LogFontFromFont(const QFont& font, const LOGFONT& base);
