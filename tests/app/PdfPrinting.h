/*
 * Prints the open chart through the program's own print command and reads the PDF back with
 * external tools. PrintToPdf scripts the print dialog and returns the path, which PdfPages and
 * PageText pass on to RunTool. A chart must be open first. A tool that cannot start yields empty
 * text, not an error.
 */
#pragma once

// A chart printed by the program to a PDF file of the test's home, read back with the poppler
// tools.
#include "RunningApp.h"

#include "platform/gui/FrameworkIds.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/SymbolFont.h"
#include "print/PrintSettings.h"
#include "support/ScriptedModal.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    // -1 means that no page count was found, as with a missing file.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline QString PageText(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
}

class PdfPrintFixture : public RunningAppFixture
{
protected:
    void SetUp() override
    {
        RegisterSymbolFont();
        // These settings are globals that outlive a test, so each one starts from the same values.
        AfxGetPrinterSettings() = CPrinterSettings();
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        g_PrinterFont = DefaultPrinterFont();
        SavePrinterFontAndMargins();
    }
    // Prints the open chart with the options word to a PDF file of the test's home.
    QString PrintToPdf(uint32_t options, const QString& name = QStringLiteral("natal.pdf"))
    {
        // Skips the options dialog, which leaves the print dialog as the only scripted question.
        g_ShowPrintSettings = 0;
        g_PrintOptions[0] = options;
        const QString pdf = m_home.Path() + QLatin1Char('/') + name;
        m_lastPdf = pdf;
        // A file left from an earlier print must not pass for the new one.
        QFile::remove(pdf);
        ScriptedModal modal;
        modal.Then([&](const ModalRequest& r) {
            EXPECT_EQ(r.id, int(ID_FILE_PRINT));
            qobject_cast<QPrintDialog*>(r.object)->printer()->setOutputFileName(pdf);
            return ModalAnswer(IDOK);
        });
        EXPECT_TRUE(Frame()->SendCommand(shell::ID_PRINT));
        return pdf;
    }
    QString m_lastPdf;
};
