/*
 * Records drawing calls in a CMetaFileDC and checks them twice: as a list of records, and as ink
 * after replay on a PDF printer and on an image. Text and coordinate conversions are measured on
 * an attribute device, so a page recorded for a 300 dpi printer has to keep its proportions at 96
 * dpi. A recording runs from Create() to Close(), which hands over the finished metafile for
 * PlayMetaFile(). The replay test reads the PDF back through the external tools pdftotext and
 * pdftoppm, which must be installed.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "PaintProbe.h"
#include "platform/core/SymbolText.h"
#include "platform/gui/MetaFileDC.h"

namespace {

// Reduces records to their operations, so a sequence can be compared without its arguments.
std::vector<MetaOp> Ops(const std::vector<MetaRecord>& records)
{
    std::vector<MetaOp> ops;
    for (const MetaRecord& r : records)
        ops.push_back(r.op);
    return ops;
}

void PreparePdfPage(QPrinter& printer, const QString& path)
{
    CPrinterDC::PreparePdf(printer, path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // No margins and full-page mode put the origin at the corner of the paper, on which the pixel
    // positions checked later depend.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setFullPage(true);
}

// A page as the print layouts draw it: MM_LOMETRIC tables and text, and a wheel drawn in printer
// pixels into a box converted with the attribute device.
void RecordPage(CMetaFileDC& page)
{
    // Units are 0.1 mm and y grows upwards, so positions down the page are negative.
    page.SetMapMode(MM_LOMETRIC);
    CPen red(PS_SOLID, 5, RGB(255, 0, 0));
    page.SelectObject(&red);
    page.SelectStockObject(NULL_BRUSH);
    page.Rectangle(100, -100, 1000, -600);

    CFont font;
    font.CreateFont(-60, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, QStringLiteral("Arial"));
    CFont* oldFont = page.SelectObject(&font);
    page.SetTextColor(RGB(0, 160, 0));
    page.SetBkMode(TRANSPARENT);
    page.TextOut(150, -150, QStringLiteral("Orvanta"));
    page.SelectObject(oldFont);

    CRect box(200, -300, 700, -550);
    // Converts with the attribute device: at 300 dpi, x 200 becomes 200 * 300 / 254 = 236 and 700
    // becomes 827. MM_TEXT then takes these numbers as pixels, and the replay must scale them for
    // other targets.
    page.LPtoDP(&box);
    page.SetMapMode(MM_TEXT);
    CPen blue(PS_SOLID, 9, RGB(0, 0, 255));
    page.SelectObject(&blue);
    page.Ellipse(box);
    page.SetMapMode(MM_LOMETRIC);
}

} // namespace

TEST(MetaFile, RecordsLogicalCallsAndMeasuresOnTheAttributeDevice)
{
    QImage printerPage = BlankImage(10, 10, 300);
    CImageDC printer(printerPage);
    printer.SetMapMode(MM_LOMETRIC);
    CMetaFileDC page;
    page.SetAttribDC(&printer);
    ASSERT_TRUE(page.Create());
    // A second Create() is refused while a recording is open.
    EXPECT_FALSE(page.Create());
    page.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(page.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(page.GetDeviceCaps(NUMCOLORS), -1);
    // 254 units are one inch, or 300 pixels; -508 is two inches down, and the device's y grows
    // downwards, so it becomes +600.
    CPoint p(254, -508);
    page.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(300, 600));

    CFont font;
    font.CreateFont(-50, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, QStringLiteral("Arial"));
    page.SelectObject(&font);
    // The extents can agree only if both contexts hold the same font.
    printer.SelectObject(&font);
    EXPECT_EQ(page.GetTextExtent(QStringLiteral("Saturno")), printer.GetTextExtent(QStringLiteral("Saturno")));

    // Selecting fonts and modes may leave records too; counting them first isolates those of
    // DrawText().
    const size_t before = page.Records().size();
    CRect cell(0, 0, 1000, -200);
    page.DrawText(QStringLiteral("Saturno"), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const std::vector<MetaRecord> drawn(page.Records().begin() + std::ptrdiff_t(before), page.Records().end());
    // One line of text is wrapped in a saved state and a clip to the cell, and the alignment is
    // set for the output and put back after it.
    EXPECT_EQ(Ops(drawn), (std::vector{MetaOp::SaveDC, MetaOp::IntersectClipRect, MetaOp::SetTextAlign, MetaOp::TextOut,
                                       MetaOp::SetTextAlign, MetaOp::RestoreDC}));
    const CSize extent = page.GetTextExtent(QStringLiteral("Saturno"));
    const MetaRecord& text = drawn[3];
    EXPECT_EQ(text.text, QStringLiteral("Saturno"));
    EXPECT_EQ(text.args[0], (1000 - extent.cx) / 2);
    EXPECT_EQ(text.args[1], -(200 - extent.cy) / 2) << "y grows upwards in MM_LOMETRIC";

    const CMetaFile closed = page.Close();
    EXPECT_FALSE(closed.IsNull());
    EXPECT_EQ(closed.Data()->dpiX, 300);
    // Close() ended the recording, so a second call has nothing to give and returns a null
    // metafile.
    EXPECT_TRUE(page.Close().IsNull());
    ASSERT_TRUE(page.Create()) << "the next page starts from the defaults";
    EXPECT_EQ(page.GetMapMode(), MM_TEXT);
    EXPECT_GT(page.GetTextExtent(QStringLiteral("Saturno")).cx, 0);
    // The new page goes back to MM_TEXT but keeps the attribute device, hence still 300.
    EXPECT_EQ(page.GetDeviceCaps(LOGPIXELSY), 300);
}

TEST(MetaFile, WordBreakAndCalcRectMeasureWithTheSelectedFont)
{
    CMetaFileDC page;
    page.Create();
    CFont font;
    font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, QStringLiteral("Arial"));
    page.SelectObject(&font);
    const int word = page.GetTextExtent(QStringLiteral("Luna")).cx;
    TEXTMETRIC tm;
    page.GetTextMetrics(&tm);
    // Room for one "Luna" and 5 pixels more, not for two, so each word takes its own line.
    CRect rect(0, 0, word + 5, 0);
    const int height = page.DrawText(QStringLiteral("Luna Luna &Luna"), &rect, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 3 * tm.tmHeight);
    // The measured rectangle shrinks to the widest line. The "&" is a prefix mark and adds no
    // width, so that is one plain word.
    EXPECT_EQ(rect, CRect(0, 0, word, 3 * tm.tmHeight));
    const size_t before = page.Records().size();
    CRect out(10, 10, 10 + word + 5, 200);
    page.DrawText(QStringLiteral("Luna Luna &Luna"), &out, DT_WORDBREAK | DT_NOCLIP);
    std::vector<int> ys;
    for (size_t i = before; i < page.Records().size(); ++i)
        if (page.Records()[i].op == MetaOp::TextOut) {
            EXPECT_EQ(page.Records()[i].text, QStringLiteral("Luna"));
            ys.push_back(page.Records()[i].args[1]);
        }
    // Lines start at the top of the rectangle, 10, and follow each other by the height of the
    // font.
    EXPECT_EQ(ys, (std::vector{10, 10 + tm.tmHeight, 10 + 2 * tm.tmHeight}));
}

TEST(MetaFile, SymbolFontTextIsRecordedAsFontBytes)
{
    CMetaFileDC page;
    page.Create();
    CFont symbols;
    symbols.CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, QLatin1String(kSymbolFontFace));
    page.SelectObject(&symbols);
    // Two character codes of the symbol font, one of them above 0x7F; the record must hold them
    // unchanged.
    const QString glyphs = QString(QChar(0x41)) + QChar(0x9D);
    page.TextOut(0, 0, glyphs);
    EXPECT_EQ(page.Records().back().text, glyphs) << "mapped only when painted";
}

TEST(MetaFile, PageReplaysAlikeOn96DpiImageAnd300DpiPdf)
{
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    PreparePdfPage(printer, pdfPath);
    CPrinterDC printerDc(printer);
    // The pixel numbers below are worked out for 300 dpi, so another resolution stops the test
    // here.
    ASSERT_EQ(printerDc.GetDeviceCaps(LOGPIXELSX), 300);

    CMetaFileDC recorder;
    recorder.Create();
    // Must come before RecordPage(), which converts the wheel's box with this device.
    recorder.SetAttribDC(&printerDc);
    RecordPage(recorder);
    const CMetaFile page = recorder.Close();

    printerDc.SetMapMode(MM_LOMETRIC);
    ASSERT_TRUE(printerDc.PlayMetaFile(page));
    EXPECT_EQ(printerDc.GetMapMode(), MM_LOMETRIC) << "the replay leaves the target's state as it was";
    // Finishes the document, so the file is complete before the tools read it.
    printerDc.EndDoc();

    // A4 at 96 dpi: 210 mm gives 794 pixels and 297 mm gives 1123.
    QImage preview = BlankImage(794, 1123, 96);
    {
        // The inner block ends the context before the preview's pixels are examined.
        CImageDC dc(preview);
        dc.SetMapMode(MM_LOMETRIC);
        dc.PlayMetaFile(page);
    }

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(text.readAllStandardOutput().contains("Orvanta"));

    const QString prefix = dir.filePath(QStringLiteral("page"));
    for (int dpi : {96, 300}) {
        QProcess raster;
        // With -singlefile the tool adds no page number, so the files are called page96.png and
        // page300.png.
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdfPath, prefix + QString::number(dpi)});
        ASSERT_TRUE(raster.waitForFinished(60000));
    }
    const QImage pdf96(prefix + QStringLiteral("96.png"));
    const QImage pdf300(prefix + QStringLiteral("300.png"));
    ASSERT_FALSE(pdf96.isNull());
    ASSERT_FALSE(pdf300.isNull());

    // At 300 dpi the LOMETRIC frame starts 100 units = 118 pixels from the corner, and the wheel
    // drawn in printer pixels fills its converted box.
    const QRect frame300 = InkBox(pdf300, IsReddish);
    // The pen is 5 units, about 6 pixels, wide and centred on the edge, so the ink begins some 3
    // pixels further out.
    EXPECT_NEAR(frame300.left(), 118 - 3, 2);
    EXPECT_NEAR(frame300.top(), 118 - 3, 2);
    const QRect wheel300 = InkBox(pdf300, IsBluish);
    // Half of the 9 pixel pen, about 4, lies outside the box on either side.
    EXPECT_NEAR(wheel300.left(), 236 - 4, 3);
    EXPECT_NEAR(wheel300.right(), 827 + 4, 3);

    // A colour test singles out one drawn element, and the tolerance is the difference in pixels
    // allowed at each edge; text gets one more than the shapes.
    struct Feature {
        const char* name;
        bool (*ink)(QColor);
        int tolerance;
    };
    for (const Feature f : {Feature{"frame", IsReddish, 2}, Feature{"wheel", IsBluish, 2}, Feature{"text", IsGreenish, 3}}) {
        const QRect a = InkBox(preview, f.ink);
        const QRect b = InkBox(pdf96, f.ink);
        // An empty box would mean the element was not drawn, and comparing its edges would say
        // nothing.
        ASSERT_FALSE(a.isEmpty()) << f.name;
        ASSERT_FALSE(b.isEmpty()) << f.name;
        EXPECT_NEAR(a.left(), b.left(), f.tolerance) << f.name;
        EXPECT_NEAR(a.top(), b.top(), f.tolerance) << f.name;
        EXPECT_NEAR(a.right(), b.right(), f.tolerance) << f.name;
        EXPECT_NEAR(a.bottom(), b.bottom(), f.tolerance) << f.name;
    }
    // The preview's wheel is the printer-pixel box scaled by 96/300, not drawn 3x too large.
    EXPECT_NEAR(InkBox(preview, IsBluish).center().x(), (236 + 827) / 2 * 96 / 300, 3);
}
