/*
 * Turns the application's stored printer choice into a configured QPrinter and back, and checks
 * whether a PDF file was written to its end. A setup run goes from the shared settings through
 * PreparePrinter into Qt's print dialog, and an accepted dialog is read back by
 * TakePrinterSettings. In both directions an empty printer name stands for PDF output.
 */
#include "platform/gui/PrintInfo.h"

#include "platform/core/MessageBoxIds.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ModalRuns.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>


namespace {
constexpr int kPrintDpi = 300;
// The file's end holds "startxref", the table's offset and "%%EOF" within these bytes.
constexpr qint64 kPdfTailBytes = 1024;
}

QString CPrintInfo::PageCounter(unsigned page, unsigned count) const
{
    // The first replacement uses up the first %u, so the second search finds the other one: page 3
    // with count 2 gives "Páginas 3-4". An absent or empty pair line falls back to the single
    // form.
    const QStringList lines = m_strPageDesc.split(QLatin1Char('\n'));
    if (count >= 2 && lines.size() > 1 && !lines[1].isEmpty()) {
        QString text = lines[1];
        text.replace(text.indexOf(QLatin1String("%u")), 2, QString::number(page));
        return text.replace(text.indexOf(QLatin1String("%u")), 2, QString::number(page + 1));
    }
    QString text = lines.value(0);
    const qsizetype at = text.indexOf(QLatin1String("%u"));
    return at < 0 ? text : text.replace(at, 2, QString::number(page));
}

CPrinterSettings& AfxGetPrinterSettings()
{
    static CPrinterSettings settings;
    return settings;
}

QStringList AvailablePrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

bool PaperSizeOfCode(int paperCode, int* width, int* height)
{
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    if (id == QPageSize::Custom)
        return false;
    // Qt's millimetres become tenths: A4, 210 x 297 mm, gives 2100 x 2970. For an unknown code
    // both outputs stay untouched.
    const QSizeF mm = QPageSize(id).size(QPageSize::Millimeter);
    *width = int(mm.width() * 10.0);
    *height = int(mm.height() * 10.0);
    return true;
}

void PreparePrinter(QPrinter& printer, const CPrinterSettings& settings, const QString& pdfPath)
{
    // A stored name that the system no longer lists is treated like the PDF printer.
    const bool system = !settings.printerName.isEmpty() && AvailablePrinterNames().contains(settings.printerName);
    if (system) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(settings.printerName);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    printer.setResolution(kPrintDpi);
    // Without full page mode Qt puts the origin at the corner of the printable area.
    printer.setFullPage(true);
    QPageSize::PageSizeId id = QPageSize::id(settings.paperCode);
    if (id == QPageSize::Custom)
        id = QPageSize::A4;
    printer.setPageLayout(QPageLayout(QPageSize(id), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setColorMode(QPrinter::Color);
}

void TakePrinterSettings(const QPrinter& printer, CPrinterSettings& settings)
{
    settings.printerName = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    // A size without a Windows code gives no positive number; the earlier paper then stays.
    const int code = printer.pageLayout().pageSize().windowsId();
    if (code > 0)
        settings.paperCode = code;
}

bool IsCompletePdfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < qint64(sizeof("%PDF-")) || file.read(5) != "%PDF-")
        return false;
    const qint64 tailStart = std::max<qint64>(0, size - kPdfTailBytes);
    if (!file.seek(tailStart))
        return false;
    const QByteArray tail = file.readAll().trimmed();
    if (!tail.endsWith("%%EOF"))
        return false;
    // An updated PDF can hold several of these marks; the last one counts.
    const qsizetype mark = tail.lastIndexOf("startxref");
    if (mark < 0)
        return false;
    bool number = false;
    // Skips the 9 characters of "startxref" and leaves out the 5 of "%%EOF": "startxref 1234
    // %%EOF" yields 1234. The table must also begin before the mark itself.
    const qint64 table = tail.mid(mark + 9, tail.size() - 5 - mark - 9).trimmed().toLongLong(&number);
    if (!number || table <= 0 || table >= tailStart + mark)
        return false;
    return file.seek(table) && file.read(4) == "xref";
}

bool RunPrintSetupDialog(QWidget* parent)
{
    CPrinterSettings& settings = AfxGetPrinterSettings();
    // The dialog works on this temporary printer, so cancelling leaves the shared settings as they
    // were.
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, settings, QString());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Configurar impresión"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (RunDialog(dialog, int(ID_FILE_PRINT_SETUP)) != IDOK)
        return false;
    TakePrinterSettings(printer, settings);
    return true;
}
