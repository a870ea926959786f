// The natal printout end to end: the program's own layout for natal charts, printed to PDF and
// previewed, read back with the poppler tools.
#include "RunningApp.h"

#include "model/Globals.h"
#include "model/IO.h"
#include "panels/WeightPoints.h"
#include "platform/core/Registry.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/PrintPreview.h"
#include "platform/gui/SymbolFont.h"
#include "print/PrintRadix.h"
#include "print/PrintSettings.h"
#include "support/ScriptedModal.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString PageText(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
}

class NatalPrint : public RunningAppFixture
{
protected:
    void SetUp() override
    {
        RegisterSymbolFont();
        AfxGetPrinterSettings() = CPrinterSettings();
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        g_PrinterFont = DefaultPrinterFont();
        SavePrinterFontAndMargins();
    }
    // Prints the open chart with the options word to a PDF file of the test's home.
    QString PrintToPdf(uint32_t options)
    {
        g_ShowPrintSettings = 0;
        g_PrintOptions[0] = options;
        const QString pdf = m_home.Path() + QStringLiteral("/natal.pdf");
        m_lastPdf = pdf;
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
} // namespace

TEST_F(NatalPrint, CoverChartPageAndDataSheet)
{
    StartOnChart();
    const QString pdf = PrintToPdf(0x0064FFFF);
    const int pages = PdfPages(pdf);
    EXPECT_GE(pages, 3);
    const QString cover = PageText(pdf, 1);
    EXPECT_TRUE(cover.contains(QStringLiteral("Horóscopo Natal"))) << cover.toStdString();
    EXPECT_TRUE(cover.contains(QStringLiteral("Ana López"))) << cover.toStdString();
    const QString chart = PageText(pdf, 2);
    EXPECT_TRUE(chart.contains(QRegularExpression(QStringLiteral("Fecha: \\d\\d\\.\\d\\d\\.\\d{4}"))))
        << chart.toStdString();
    EXPECT_TRUE(chart.contains(QStringLiteral("Hora sideral")));
    EXPECT_TRUE(chart.contains(QStringLiteral("Cardinal:")));
    // A short aspect list stays on the data sheet's first page, between positions and distribution.
    const QString sheet = PageText(pdf, 3);
    for (const char* text : {"Datos horóscopo", "Aspectos", "Distribución"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(RunTool(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("Sigilla99")));

    // The preview shows as many pages as were printed.
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
    ASSERT_TRUE(ChartView()->IsInPrintPreview());
    EXPECT_EQ(ChartView()->GetPrintPreview()->PageCount(), pages);
    ChartView()->ClosePrintPreview();
}

TEST_F(NatalPrint, OptionMasksChooseThePages)
{
    StartOnChart();
    struct Case {
        uint32_t options;
        int pages;
    };
    // The cover alone; the chart page alone, without its data (border and wheel only).
    const Case cases[] = {{0x400, 1}, {0x1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PdfPages(PrintToPdf(c.options)), c.pages) << std::hex << c.options;
    EXPECT_FALSE(PageText(PrintToPdf(0x1), 1).contains(QStringLiteral("Hora sideral")));
}

TEST_F(NatalPrint, PrintSwitchWritesThePdfBesideTheChart)
{
    const QString chart = ChartFolder() + QStringLiteral("Lopez, Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("López, Ana"), 4242));
    const QString pdf = ChartFolder() + QStringLiteral("Lopez, Ana.pdf");
    {
        QFile older(pdf);   // an older printout is replaced
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("viejo");
    }
    StartApp({QStringLiteral("/p"), chart});
    ASSERT_TRUE(m_started);
    EXPECT_EQ(m_app->PrintModeExit(), 0);
    EXPECT_GE(PdfPages(pdf), 1);
    EXPECT_EQ(QDir(ChartFolder()).entryList({QStringLiteral("*.pdf.*")}, QDir::Files), QStringList())
        << "no temporary file is left";
    EXPECT_FALSE(Frame()->GetWidget()->isVisible());
}

TEST_F(NatalPrint, PrintSwitchOnAMissingChartFails)
{
    const QString chart = ChartFolder() + QStringLiteral("Nadie.kvd");
    StartApp({QStringLiteral("/p"), chart});
    EXPECT_GT(m_app->PrintModeExit(), 0);
    EXPECT_FALSE(QFile::exists(ChartFolder() + QStringLiteral("Nadie.pdf")));
}

TEST_F(NatalPrint, TheJobReadsTheSavedWeightsOnce)
{
    StartOnChart();
    QByteArray weights(4 * 37, '\0');
    weights[0] = 20;   // the Sun
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, CIO::KeyPath(QString())), ERROR_SUCCESS);
    key.SetBinaryValue(QStringLiteral("GewPunkte"), weights);
    WeightPoints.fill(99);   // whatever another window left there must not count
    CPrintRadix layout;
    layout.SetDocument(Doc());
    layout.Prepare();
    EXPECT_EQ(WeightPoints[0], 20);
    const std::array<int, 9> sums = layout.QualitySums();
    // Only the Sun weighs: it counts once in a modality, an element and a polarity.
    EXPECT_EQ(sums[0] + sums[1] + sums[2], 20);
    EXPECT_EQ(sums[3] + sums[4] + sums[5] + sums[6], 20);
    EXPECT_EQ(sums[7] + sums[8], 20);
    key.DeleteValue(QStringLiteral("GewPunkte"));
}
