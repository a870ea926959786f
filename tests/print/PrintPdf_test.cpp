/*
 * Prints a small layout through the view's whole print path and inspects the result from outside,
 * as a PDF read by pdfinfo, pdftotext, pdftoppm and qpdf. LayoutView builds its pages when
 * printing begins, draws them one by one, and drops the layout at the end; the preview goes
 * through the same handlers. What is printed is chosen by the global g_PrintOptions[0], which each
 * test sets before the job and which is put back afterwards. OnFilePrint answers with the page
 * count, 0 when there is nothing to print and -1 when the file could not be written.
 */
#include <gtest/gtest.h>

#include "TestLayout.h"
#include "model/Globals.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/PrintPreview.h"
#include "platform/gui/View.h"
#include "print/PrintSettings.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedModal.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// A view whose printout is the test layout, printed to a PDF file of the test's own.
class LayoutView : public CView
{
public:
    QString file;
    int recorded = -1;
    bool ended = false;

    QString GetPrintFileName() const override { return file; }
    // All pages are built here, before the first OnPrint, and the count is copied out because the
    // layout is gone once OnEndPrinting has run.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override
    {
        m_layout = std::make_unique<TestLayout>();
        // Two lines, one for a single page shown and one for a pair: page 1 alone reads Página 1,
        // pages 2 and 3 read Páginas 2-3.
        info->m_strPageDesc = QStringLiteral("Página %u\nPáginas %u-%u\n");
        m_layout->BuildPages(info, dc);
        recorded = m_layout->GetPages()->GetPageCount();
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        // Under MM_LOMETRIC a unit is a tenth of a millimetre and y grows upwards; the caller's
        // mode is put back for whatever it draws next.
        const int saved = dc->SetMapMode(MM_LOMETRIC);
        m_layout->PrintPage(info, dc);
        dc->SetMapMode(saved);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override
    {
        m_layout.reset();
        ended = true;
    }

private:
    std::unique_ptr<TestLayout> m_layout;
};

// Only standard output is returned. A program that cannot be started gives an empty string, so the
// checks that look for text in it fail.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& pdf)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QImage Raster(const QString& pdf, int page, int dpi)
{
    // With -singlefile pdftoppm adds only .png to the prefix and no page number, so the name to
    // load is known; if nothing was written the image is null.
    const QString prefix = pdf + QStringLiteral("-p%1").arg(page);
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

bool IsInk(QRgb p)
{
    // The distance from 255 lets the faint fringes of antialiased edges pass as paper.
    return qRed(p) < 240 || qGreen(p) < 240 || qBlue(p) < 240;
}

bool IsColoured(QRgb p)
{
    // In a grey the three channels are equal, so the spread measures colour: (200, 200, 200) gives
    // 0, (200, 60, 60) gives 140.
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
    const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    return hi - lo > 60;
}

class PrintToPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = g_PrintOptions[0];
        // Margins count hundredths of a millimetre, 1500 being 15 mm, and are set before the call
        // that saves them.
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        SavePrinterFontAndMargins();
        // Default settings each time, or the Letter paper chosen in the setup test would reach
        // later ones.
        AfxGetPrinterSettings() = CPrinterSettings();
        view.file = dir.filePath(QStringLiteral("Lopez, Ana.pdf"));
    }
    void TearDown() override { g_PrintOptions[0] = saved; }

    uint32_t saved = 0;
    QTemporaryDir dir;
    LayoutView view;
};
} // namespace

TEST_F(PrintToPdf, PagesNumbersMarginsAndColour)
{
    g_PrintOptions[0] = (100u << 16) | 0x0C03;   // cover, chart, data sheet, border
    ASSERT_EQ(view.OnFilePrint(true), 4);
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(view.recorded, 4);
    EXPECT_EQ(PdfPages(view.file), 4);

    const QString page1 = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                           QStringLiteral("1"), view.file, QStringLiteral("-")});
    const QString page2 = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                           QStringLiteral("2"), view.file, QStringLiteral("-")});
    EXPECT_TRUE(page1.contains(QStringLiteral("Portada de prueba")));
    // The cover carries no number but is counted, since the next page shows 2.
    EXPECT_FALSE(page1.contains(QStringLiteral("- 1 -")));
    EXPECT_TRUE(page2.contains(QStringLiteral("- 2 -"))) << page2.toStdString();
    const QString page4 = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QStringLiteral("4"),
                                                               QStringLiteral("-l"), QStringLiteral("4"), view.file,
                                                               QStringLiteral("-")});
    EXPECT_TRUE(page4.contains(QStringLiteral("- 4 -"))) << "a continued page draws in page units";

    // A4 with margins of 15 mm: nothing within 10 mm of the paper's edge.
    constexpr int kDpi = 100;
    const QImage raster = Raster(view.file, 2, kDpi);
    ASSERT_FALSE(raster.isNull());
    // A4 is 210 mm wide, and 210 / 25.4 * 100 = 826.8 pixels at 100 dpi.
    EXPECT_NEAR(raster.width(), 827, 2);
    // 10 mm at 100 dpi in whole numbers: 10 * 100 * 10 / 254 = 39 pixels.
    const int edge = 10 * kDpi * 10 / 254;
    int inkNearEdge = 0;
    int inkInside = 0;
    bool coloured = false;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const QRgb p = raster.pixel(x, y);
            const bool nearEdge = x < edge || y < edge || x >= raster.width() - edge || y >= raster.height() - edge;
            if (IsInk(p))
                (nearEdge ? inkNearEdge : inkInside)++;
            coloured = coloured || IsColoured(p);
        }
    }
    EXPECT_EQ(inkNearEdge, 0);
    EXPECT_GT(inkInside, 1000);
    EXPECT_TRUE(coloured) << "a colour printout keeps its colours";
}

TEST_F(PrintToPdf, BlackAndWhitePrintsOnlyGrey)
{
    // The bits of the colour test plus 0x10, the one that turns the printout grey.
    g_PrintOptions[0] = (100u << 16) | 0x0C13;
    ASSERT_EQ(view.OnFilePrint(true), 4);
    for (int page : {1, 2, 3, 4}) {
        const QImage raster = Raster(view.file, page, 60);
        ASSERT_FALSE(raster.isNull());
        int coloured = 0;
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x)
                coloured += IsColoured(raster.pixel(x, y)) ? 1 : 0;
        EXPECT_EQ(coloured, 0) << "page " << page;
    }
}

TEST_F(PrintToPdf, NothingToPrintWritesNoFile)
{
    // The grey bit alone picks no page, so the job ends with 0 pages and leaves no file.
    g_PrintOptions[0] = (100u << 16) | 0x0010;
    EXPECT_EQ(view.OnFilePrint(true), 0);
    EXPECT_FALSE(QFileInfo::exists(view.file));
}

TEST_F(PrintToPdf, PreviewShowsTheRecordedPages)
{
    g_PrintOptions[0] = (100u << 16) | 0x0C03;
    view.OnFilePrintPreview();
    CPrintPreviewWnd* preview = view.GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->PageCount(), view.recorded);
    EXPECT_EQ(preview->CounterText(), QStringLiteral("Página 1"));
    EXPECT_FALSE(preview->IsCommandEnabled(ID_PREVIEW_PREV));
    EXPECT_TRUE(preview->RunCommand(ID_PREVIEW_NEXT));
    EXPECT_EQ(preview->CounterText(), QStringLiteral("Página 2"));
    // Switches to two pages side by side, beginning with the current one, hence 2-3 of the four;
    // one step on, the last page is in view and NEXT is disabled.
    EXPECT_TRUE(preview->RunCommand(ID_PREVIEW_NUMPAGE));
    EXPECT_EQ(preview->CounterText(), QStringLiteral("Páginas 2-3"));
    EXPECT_TRUE(preview->RunCommand(ID_PREVIEW_NEXT));
    EXPECT_FALSE(preview->IsCommandEnabled(ID_PREVIEW_NEXT));

    // The sheet shows the page's coloured table at the preview's own scale.
    preview->resize(900, 700);
    const QImage shown = preview->grab().toImage();
    bool coloured = false;
    for (int y = 0; y < shown.height() && !coloured; ++y)
        for (int x = 0; x < shown.width() && !coloured; ++x)
            coloured = IsColoured(shown.pixel(x, y));
    EXPECT_TRUE(coloured);
    EXPECT_FALSE(QFileInfo::exists(view.file)) << "a preview writes nothing";

    EXPECT_TRUE(preview->RunCommand(ID_PREVIEW_CLOSE));
    EXPECT_FALSE(view.IsInPrintPreview());
    EXPECT_TRUE(view.ended);
}

TEST_F(PrintToPdf, PrintSetupChoosesThePaperOfEveryJob)
{
    ScriptedModal modal;
    modal.Then([](const ModalRequest& r) {
        EXPECT_EQ(r.id, int(ID_FILE_PRINT_SETUP));
        // The choice is made on the dialog's own printer, as a user would; it must reach the
        // global settings once the dialog is answered with IDOK.
        QPrinter* printer = qobject_cast<QPrintDialog*>(r.object)->printer();
        printer->setPageSize(QPageSize(QPageSize::Letter));
        return ModalAnswer(IDOK);
    });
    // Queued for the second call: a cancelled dialog returns false and leaves the Letter choice in
    // place.
    modal.Then(IDCANCEL);
    ASSERT_TRUE(RunPrintSetupDialog(nullptr));
    EXPECT_EQ(AfxGetPrinterSettings().paperCode, 1);
    EXPECT_TRUE(AfxGetPrinterSettings().printerName.isEmpty());   // the PDF printer
    EXPECT_FALSE(RunPrintSetupDialog(nullptr));
    EXPECT_EQ(AfxGetPrinterSettings().paperCode, 1);

    g_PrintOptions[0] = (100u << 16) | 0x0001;
    ASSERT_EQ(view.OnFilePrint(true), 1);
    const QImage raster = Raster(view.file, 1, 100);
    EXPECT_NEAR(raster.width(), 850, 2);    // 8.5 inches
    EXPECT_NEAR(raster.height(), 1100, 2);
}

// A first print gives the full size; the same job is then repeated under limits below it, so that
// writing fails at half the file or 40 bytes before its end.
TEST_F(PrintToPdf, AFileWithoutItsEndKeepsTheOlderPdf)
{
    g_PrintOptions[0] = (100u << 16) | 0x0C03;
    const QString whole = dir.filePath(QStringLiteral("entero.pdf"));
    view.file = whole;
    ASSERT_EQ(view.OnFilePrint(true), 4);
    const QByteArray good = ReadAll(whole);
    EXPECT_TRUE(IsCompletePdfFile(whole));
    EXPECT_TRUE(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), whole}).contains(QStringLiteral("No syntax or stream encoding errors")));

    // The system refuses the writes from somewhere in the body, or only the file's end.
    view.file = dir.filePath(QStringLiteral("Lopez, Ana.pdf"));
    for (const qint64 limit : {qint64(good.size() / 2), qint64(good.size() - 40)}) {
        SCOPED_TRACE(limit);
        // Rewritten on each pass, since the check is that the older file survives the failed print
        // byte for byte.
        ASSERT_TRUE(WriteAll(view.file, "viejo"));
        ScriptedModal modal;
        modal.Then([&](const ModalRequest& r) {
            EXPECT_EQ(r.text, QStringLiteral("No se pudo escribir el archivo «%1». El sistema no aceptó todos los datos "
                                             "(disco lleno o límite de tamaño): el archivo supera el tamaño que el "
                                             "sistema permite.").arg(view.file));
            return ModalAnswer(IDOK);
        });
        {
            const FileSizeLimit small{rlim_t(limit)};
            EXPECT_EQ(view.OnFilePrint(true), -1);
        }
        EXPECT_EQ(ReadAll(view.file), QByteArray("viejo"));
        // Catches a partial file left beside the target under a longer name such as a.pdf.x;
        // entero.pdf has nothing after .pdf and does not match.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf.*")}, QDir::Files), QStringList());
    }
}

TEST(CompletePdf, OnlyAFileWithItsTableAndEndCounts)
{
    QTemporaryDir dir;
    LayoutView view;
    view.file = dir.filePath(QStringLiteral("a.pdf"));
    const uint32_t saved = g_PrintOptions[0];
    g_PrintOptions[0] = (100u << 16) | 0x0001;
    ASSERT_EQ(view.OnFilePrint(true), 1);
    g_PrintOptions[0] = saved;
    const QByteArray good = ReadAll(view.file);
    const qsizetype mark = good.lastIndexOf("startxref");
    ASSERT_GT(mark, 0);
    // The table's offset pointing at the file's start instead.
    QByteArray wrongTable = good;
    // The offset stands alone on the line after startxref; its digits up to the line break are
    // exchanged for 7, leaving the keyword and the end mark in place.
    const qsizetype number = good.indexOf('\n', mark) + 1;
    wrongTable.replace(number, good.indexOf('\n', number) - number, "7");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool complete;
    };
    // The search for xref goes back from just before startxref, whose own last four letters would
    // match otherwise; the cut thus falls at the table's keyword. Three bytes off the end are
    // enough to damage the %%EOF mark.
    const Case cases[] = {
        {"whole", good, true},
        {"whole with a line after the end", good + "\n", true},
        {"without its last bytes", good.left(good.size() - 3), false},
        {"without its table", good.left(good.lastIndexOf("xref", mark - 1)), false},
        {"with a wrong table offset", wrongTable, false},
        {"empty", QByteArray(), false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("b.pdf"));
        ASSERT_TRUE(WriteAll(path, c.bytes));
        EXPECT_EQ(IsCompletePdfFile(path), c.complete) << c.name;
    }
}
