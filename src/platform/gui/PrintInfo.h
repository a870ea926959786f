#pragma once

#include "platform/gui/Geometry.h"

#include <QString>

class QPrinter;
class QWidget;

// What one print or preview job knows: its page range, the page being printed, the preview's
// page description and whether the job goes on.
class CPrintInfo
{
public:
    bool m_bDirect = false;           // no print dialog
    bool m_bPreview = false;
    bool m_bContinuePrinting = true;  // cleared by a view that cannot go on; nothing then counts
    unsigned m_nCurPage = 1;
    unsigned m_nNumPreviewPages = 1;  // one or two pages side by side
    // "Página %u\nPáginas %u-%u\n": the counter for one page, then for a pair.
    QString m_strPageDesc;
    CRect m_rectDraw;
    QPrinter* m_pPrinter = nullptr;   // the job's printer (a PDF file or a system printer)

    void SetMinPage(unsigned page) { m_nMinPage = page; }
    void SetMaxPage(unsigned page) { m_nMaxPage = page; }
    unsigned GetMinPage() const { return m_nMinPage; }
    unsigned GetMaxPage() const { return m_nMaxPage; }
    unsigned GetFromPage() const { return m_nMinPage; }
    unsigned GetToPage() const { return m_nMaxPage; }
    // The counter of the preview for 'count' pages (1 or 2) starting at 'page'.
    QString PageCounter(unsigned page, unsigned count) const;

private:
    unsigned m_nMinPage = 1;
    unsigned m_nMaxPage = 0xFFFF;
};

// The application's printer: a system printer by name, or the PDF printer (empty name), and the
// paper by its Windows paper code (QPageSize::windowsId). Every job is portrait at 300 dpi with
// the origin at the paper's corner.
struct CPrinterSettings
{
    QString printerName;
    int paperCode = 9;  // A4
};

CPrinterSettings& AfxGetPrinterSettings();
// The system printers (CUPS) by name; the PDF printer is not listed, it is always there.
QStringList AvailablePrinterNames();
// Sets up a printer for a job of the application's printer; pdfPath is the file of the PDF printer.
void PreparePrinter(QPrinter& printer, const CPrinterSettings& settings, const QString& pdfPath);
// The paper size of a paper code, in 0.1 mm; false for a code Qt does not know.
bool PaperSizeOfCode(int paperCode, int* width, int* height);
// The printer chosen in a print setup dialog: its name (empty for the PDF printer) and paper.
void TakePrinterSettings(const QPrinter& printer, CPrinterSettings& settings);
// Whether a PDF file ends as a complete one: its last "startxref" names the offset of a cross-
// reference table inside the file, followed by the end-of-file marker.
bool IsCompletePdfFile(const QString& path);
// The print setup (57606): Qt's print dialog chooses the application's printer and paper.
// False when it was cancelled.
bool RunPrintSetupDialog(QWidget* parent);
