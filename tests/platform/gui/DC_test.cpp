/*
 * Checks that drawing through GDI-style contexts gives the pixels, font metrics, device figures
 * and bitmap bytes that GDI callers expect. A context is opened on a QImage, a widget, a printer
 * or a bitmap in memory; pens, brushes, fonts and bitmaps are selected into it and drawn with.
 * Where a test directly reads a QImage that a CImageDC painted, it first closes the context by
 * ending its block or detaches its painter, and then measures the dark pixels or compares whole
 * images.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include "PaintProbe.h"
#include "platform/gui/DC.h"
#include "platform/gui/MetaFileDC.h"

namespace {

// Lightness runs to 255, so smoothed edge pixels count only when they are nearly black.
bool IsBlack(QColor c) { return c.lightness() < 60; }

// Uniting with the null box gives the first pixel itself, so the result spans from the first to
// the last black pixel of the row, gaps included. A row without ink gives width 0.
QRect RowInk(const QImage& image, int y)
{
    QRect box;
    for (int x = 0; x < image.width(); ++x)
        if (IsBlack(image.pixelColor(x, y)))
            box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(DevicePixels, LinesStopOnePixelShortAndShapesCoverLeftToRightMinusOne)
{
    QImage image = BlankImage(64, 64);
    {
        CImageDC dc(image);
        dc.MoveTo(10, 10);
        // The end point is not drawn: from 10 to 20 the line covers x 10..19, ten pixels.
        dc.LineTo(20, 10);
        dc.MoveTo(40, 5);
        dc.LineTo(40, 15); // vertical: rows 5..14
        dc.SelectStockObject(NULL_BRUSH);
        dc.Ellipse(10, 30, 30, 50);
    }
    EXPECT_EQ(InkBox(image, IsBlack, QRect(0, 8, 35, 5)), QRect(10, 10, 10, 1));
    EXPECT_EQ(InkBox(image, IsBlack, QRect(35, 0, 10, 30)), QRect(40, 5, 1, 10));
    const QRect ellipse = InkBox(image, IsBlack, QRect(0, 25, 64, 39));
    EXPECT_EQ(ellipse, QRect(10, 30, 20, 20)) << "Ellipse(10,30,30,50) covers 10..29 and 30..49";
}

TEST(DevicePixels, RectangleWithNullPenFillsOneLessAndPenWidthsAreDevicePixels)
{
    QImage image = BlankImage(80, 40);
    {
        CImageDC dc(image);
        CBrush black(RGB(0, 0, 0));
        dc.SelectObject(&black);
        dc.SelectStockObject(NULL_PEN);
        // Without a pen the box loses its last column and row: it covers 5..13, nine pixels, where
        // an outlined rectangle would reach 14.
        dc.Rectangle(5, 5, 15, 15);
        struct Case {
            int width;
            int x;
        };
        for (const Case c : {Case{0, 30}, Case{1, 40}, Case{4, 50}}) {
            CPen pen(PS_SOLID, c.width, 0);
            CPen* old = dc.SelectObject(&pen);
            dc.MoveTo(c.x, 10);
            dc.LineTo(c.x, 30);
            // The pen ends with this pass, so the previous one goes back first and the next case
            // starts from the same selection.
            dc.SelectObject(old);
        }
    }
    EXPECT_EQ(InkBox(image, IsBlack, QRect(0, 0, 25, 40)), QRect(5, 5, 9, 9));
    EXPECT_EQ(InkBox(image, IsBlack, QRect(26, 0, 8, 40)).width(), 1) << "width 0 is one pixel";
    EXPECT_EQ(InkBox(image, IsBlack, QRect(36, 0, 8, 40)).width(), 1);
    EXPECT_EQ(InkBox(image, IsBlack, QRect(45, 0, 12, 40)).width(), 4);
}

TEST(DevicePixels, TextWithTopAlignmentStartsAtTheGivenY)
{
    QImage image = BlankImage(200, 100);
    TEXTMETRIC tm;
    {
        CImageDC dc(image);
        CFont font;
        font.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, QStringLiteral("Arial"));
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.GetTextMetrics(&tm);
        dc.TextOut(10, 20, QStringLiteral("H"));
        // From here y is the baseline: a letter without a descender ends just above it, at row 79
        // for y 80.
        dc.SetTextAlign(TA_BASELINE);
        dc.TextOut(100, 80, QStringLiteral("H"));
    }
    const QRect top = InkBox(image, IsBlack, QRect(0, 0, 90, 100));
    // The cap height of Liberation Sans starts inside the internal leading, below the cell top.
    EXPECT_GE(top.top(), 20);
    EXPECT_LE(top.top(), 20 + tm.tmAscent / 3);
    // With top alignment the baseline lies tmAscent below y, and the last row of the H is the one
    // above it.
    EXPECT_NEAR(top.bottom(), 20 + tm.tmAscent - 1, 1);
    EXPECT_NEAR(InkBox(image, IsBlack, QRect(90, 0, 110, 100)).bottom(), 79, 1);
}

TEST(DevicePixels, LometricOnA300DpiPageMapsDownwardsAndKeepsTextUpright)
{
    QImage image = BlankImage(400, 400, 300);
    // One unit is 0.1 mm and y points up. 254 units are 25.4 mm, one inch, so 300 pixels at 300
    // dpi, and the negative y ends up below the origin.
    CPoint mapped[2] = {CPoint(254, -254), CPoint(0, 0)};
    {
        CImageDC dc(image);
        dc.SetMapMode(MM_LOMETRIC);
        dc.LPtoDP(mapped, 2);
        CFont font;
        font.CreateFont(-100, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, QStringLiteral("Arial"));
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(100, -100, QStringLiteral("L")); // 10 mm from the top-left corner
    }
    EXPECT_EQ(mapped[0], CPoint(300, 300));
    EXPECT_EQ(mapped[1], CPoint(0, 0));
    const QRect ink = DarkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // 100 units are 10 mm, and 10 / 25.4 * 300 = 118 pixels. The allowance of 30 is for the space
    // between the top of the cell and the letter.
    EXPECT_GE(ink.top(), 118);
    EXPECT_LE(ink.top(), 118 + 30);
    EXPECT_NEAR(ink.left(), 118 + 10, 12);
    // An upright L has its bar at the bottom: the lowest ink row is wider than the highest.
    EXPECT_GT(RowInk(image, ink.bottom() - 1).width(), 2 * RowInk(image, ink.top() + 1).width());
}

TEST(DevicePixels, EscapementRotatesTextCounterClockwise)
{
    QImage image = BlankImage(200, 200);
    {
        CImageDC dc(image);
        CFont font;
        // Escapement and orientation are in tenths of a degree, so 900 is a quarter turn. Six
        // letters make the run clearly longer than it is thick.
        font.CreateFont(-20, 0, 900, 900, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, QStringLiteral("Arial"));
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(100, 150, QStringLiteral("HHHHHH"));
    }
    const QRect ink = DarkBox(image);
    EXPECT_GT(ink.height(), 3 * ink.width());
    EXPECT_LE(ink.bottom(), 150) << "rotated a quarter turn counter-clockwise, the run goes up";
    // After the turn the top of the letters faces left, so the top-aligned ink starts at x 100 or
    // further right.
    EXPECT_GE(ink.left(), 100);
}

TEST(Fonts, FacesResolveToTheMetricCompatibleFamilies)
{
    struct Case {
        const char* face;
        const char* family;
    };
    for (const Case c : {Case{"Arial", "Liberation Sans"}, Case{"Times New Roman", "Liberation Serif"},
                         Case{"Courier New", "Liberation Mono"}, Case{"MS Sans Serif", "Liberation Sans"},
                         Case{"Ms Sans Serif", "Liberation Sans"}}) {
        // QFontInfo tells the family really used, not the one requested, so the Liberation fonts
        // must be installed for this to pass.
        const QFont font(ResolveFontFamily(QString::fromLatin1(c.face)));
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.family)) << c.face;
    }
}

TEST(Fonts, NegativeHeightIsTheEmAndPositiveTheCell)
{
    QImage image = BlankImage(10, 10);
    CImageDC dc(image);
    // -100 sets the em, which is the cell height without the internal leading; 100 sets the whole
    // cell height.
    for (int height : {-100, 100}) {
        CFont font;
        font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, QStringLiteral("Arial"));
        CFont* old = dc.SelectObject(&font);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        if (height < 0)
            EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 100, 2);
        else
            EXPECT_NEAR(tm.tmHeight, 100, 2);
        dc.SelectObject(old);
    }
}

TEST(Fonts, LogFontRecordIsSixtyBytesAndRoundTrips)
{
    LOGFONT lf;
    lf.lfHeight = -25;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = FF_SWISS;
    lf.SetFaceName(QStringLiteral("Times New Roman"));
    const QByteArray bytes = lf.ToBytes();
    ASSERT_EQ(bytes.size(), 60);
    // -25 is 0xFFFFFFE7 as a 32-bit number, stored with the low byte first.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("e7ffffff"));
    EXPECT_EQ(bytes.at(20), 1); // italic after the five integers
    // Five integers take 20 bytes and eight single-byte fields 8 more, so the name starts at 28
    // and its 32 bytes fill the record to 60.
    EXPECT_EQ(bytes.mid(28, 16), QByteArray("Times New Roman\0", 16));
    LOGFONT back;
    ASSERT_TRUE(LOGFONT::FromBytes(bytes, back));
    EXPECT_EQ(back, lf);
    EXPECT_FALSE(LOGFONT::FromBytes(bytes.left(59), back));
    lf.SetFaceName(QString(40, QLatin1Char('x')));
    // The field of 32 bytes needs a terminating zero, so 31 characters are left of the 40.
    EXPECT_EQ(lf.FaceName().size(), 31);
}

TEST(Objects, SelectObjectReturnsThePreviousAndSurvivesADestroyedObject)
{
    QImage image = BlankImage(20, 20);
    CImageDC dc(image);
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    EXPECT_EQ(dc.SelectObject(&red), StockPen(BLACK_PEN));
    EXPECT_EQ(dc.SelectObject(StockPen(BLACK_PEN)), &red);
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    {
        CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
        dc.SelectObject(&blue);
    } // destroyed while selected
    dc.MoveTo(0, 5);
    dc.LineTo(10, 5);
    // The line drawn after the pen's end is still blue, so the context must not depend on the CPen
    // object that was selected.
    EXPECT_EQ(dc.GetPixel(3, 5), RGB(0, 0, 255));
    CPen* previous = dc.SelectObject(&red);
    ASSERT_NE(previous, nullptr);
    // Compares the colour, since the address of the destroyed pen can no longer serve as an
    // identity.
    EXPECT_EQ(previous->Data()->color, RGB(0, 0, 255));
}

TEST(Objects, SaveAndRestoreBringBackMappingColoursAndClip)
{
    QImage image = BlankImage(40, 40);
    CImageDC dc(image);
    const int saved = dc.SaveDC();
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.IntersectClipRect(0, 0, 10, -10);
    dc.SaveDC();
    dc.SetWindowOrg(5, 5);
    // Goes straight back to the first saved state and drops the later save with it, so no state is
    // left for the next call.
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetTextColor(), 0u);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
    EXPECT_FALSE(dc.RestoreDC(1)) << "nothing left to restore";
    // The far corner turns red only if the clip, one millimetre wide, is gone too.
    dc.FillSolidRect(CRect(0, 0, 40, 40), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(39, 39), RGB(255, 0, 0));
}

TEST(Objects, ClipRectangleLimitsPainting)
{
    QImage image = BlankImage(40, 40);
    {
        CImageDC dc(image);
        EXPECT_EQ(dc.IntersectClipRect(10, 10, 20, 20), SIMPLEREGION);
        CRect box;
        dc.GetClipBox(&box);
        EXPECT_EQ(box, CRect(10, 10, 20, 20));
        dc.FillSolidRect(0, 0, 40, 40, RGB(0, 0, 0));
        EXPECT_EQ(dc.GetBkColor(), RGB(0, 0, 0)) << "FillSolidRect leaves the background colour set";
        // The new rectangle is intersected with the current clip, not put in its place; the two do
        // not meet, so nothing is left.
        EXPECT_EQ(dc.IntersectClipRect(30, 30, 35, 35), NULLREGION);
        dc.SelectClipRgn(nullptr);
    }
    EXPECT_EQ(DarkBox(image), QRect(10, 10, 10, 10));
}

TEST(Objects, PieRunsCounterClockwiseFromTheFirstRadial)
{
    QImage image = BlankImage(100, 100);
    {
        CImageDC dc(image);
        CBrush black(RGB(0, 0, 0));
        dc.SelectObject(&black);
        // From 12 o'clock counter-clockwise to 9 o'clock: the upper-left quarter.
        dc.Pie(0, 0, 100, 100, 50, 0, 0, 50);
    }
    EXPECT_TRUE(IsBlack(image.pixelColor(25, 25)));
    EXPECT_FALSE(IsBlack(image.pixelColor(75, 25)));
    EXPECT_FALSE(IsBlack(image.pixelColor(25, 75)));
}

TEST(DeviceCaps, PdfPageAt300DpiAndGreyScalePrinters)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    CPrinterDC::PreparePdf(printer, dir.filePath(QStringLiteral("caps.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    {
        CPrinterDC dc(printer);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
        EXPECT_EQ(dc.GetDeviceCaps(NUMCOLORS), -1);
        // A4 is 210 mm wide: 210 / 25.4 * 300 = 2480 pixels, margins included.
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2480);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 118);
        // Printable width only: 2480 less two margins of 10 mm, 118 pixels each. HORZSIZE gives
        // the same width in millimetres, 210 - 20.
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2480 - 2 * 118);
        EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 190);
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        EXPECT_FALSE(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE);
        EXPECT_TRUE(dc.IsPrinting());
    }
    QPrinter grey(QPrinter::HighResolution);
    CPrinterDC::PreparePdf(grey, dir.filePath(QStringLiteral("grey.pdf")));
    grey.setColorMode(QPrinter::GrayScale);
    CPrinterDC greyDc(grey);
    // A greyscale printer reports 2 colours, so code can tell it from a colour device, which
    // reports -1.
    EXPECT_EQ(greyDc.GetDeviceCaps(NUMCOLORS), 2);
    QImage image = BlankImage(10, 10);
    CImageDC imageDc(image);
    EXPECT_EQ(imageDc.GetDeviceCaps(NUMCOLORS), -1);
    EXPECT_EQ(imageDc.GetDeviceCaps(PHYSICALWIDTH), 0);
}

TEST(DeviceCaps, SysColorsAreTheClassicTable)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
    EXPECT_EQ(GetSysColor(99), 0u);
    // Red sits in the lowest byte and blue in the third: 0x40 + (0x80 << 8) + (0xFF << 16).
    EXPECT_EQ(RGB(0x40, 0x80, 0xFF), 0xFF8040u);
    EXPECT_EQ(GetBValue(0xFF8040u), 0xFF);
}

TEST(Bitmaps, MemoryContextBlitsAndReadsBottomUpRows)
{
    QImage screen = BlankImage(20, 10);
    CImageDC screenDc(screen);
    CDC mem;
    mem.CreateCompatibleDC(&screenDc);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screenDc, 4, 2));
    CBitmap* old = mem.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    mem.FillSolidRect(0, 0, 4, 2, RGB(255, 255, 255));
    mem.SetPixel(0, 0, RGB(255, 0, 0)); // top-left red
    mem.SetPixel(3, 1, RGB(0, 0, 255)); // bottom-right blue
    EXPECT_TRUE(screenDc.BitBlt(5, 5, 4, 2, &mem, 0, 0, SRCCOPY));
    EXPECT_EQ(screenDc.GetPixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(screenDc.GetPixel(8, 6), RGB(0, 0, 255));
    // GDI does not allow reading the bits of a bitmap that is still selected, so it is taken out
    // first.
    mem.SelectObject(old);

    // BITMAPINFO ends in one colour entry; 255 more give the 256 an 8-bit table needs.
    struct alignas(4) Info {
        BITMAPINFO bmi;
        RGBQUAD more[255];
    } info{};
    info.bmi.bmiHeader.biBitCount = 24;
    // Without a buffer the call only fills in the header, which gives the size to allocate.
    ASSERT_EQ(mem.GetDIBits(&bitmap, 0, 2, nullptr, &info.bmi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(info.bmi.bmiHeader.biSizeImage, 2u * 12u) << "rows of 4 x 3 bytes padded to 12";
    std::vector<std::uint8_t> bits(info.bmi.bmiHeader.biSizeImage);
    ASSERT_EQ(mem.GetDIBits(&bitmap, 0, 2, bits.data(), &info.bmi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(bits[9], 255) << "first DIB row is the bottom row: blue pixel at x 3";
    EXPECT_EQ(bits[12 + 2], 255) << "second row is the top row: red at x 0 (BGR)";

    info.bmi.bmiHeader.biBitCount = 8;
    // The 24-bit size must not carry over: at 8 bits the same rows take 4 bytes each.
    info.bmi.bmiHeader.biSizeImage = 0;
    std::vector<std::uint8_t> indices(8);
    ASSERT_EQ(mem.GetDIBits(&bitmap, 0, 2, indices.data(), &info.bmi, DIB_RGB_COLORS), 2);
    const RGBQUAD* table = info.bmi.ColorTable();
    // Looks the colours up through the returned table, so the test does not depend on which index
    // each colour got. Index 4 is the start of the second row, the top-left pixel.
    const RGBQUAD red = table[indices[4]];
    const RGBQUAD blue = table[indices[3]];
    const RGBQUAD white = table[indices[0]];
    EXPECT_EQ((std::array{red.rgbRed, red.rgbGreen, red.rgbBlue}), (std::array<std::uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ((std::array{blue.rgbRed, blue.rgbGreen, blue.rgbBlue}), (std::array<std::uint8_t, 3>{0, 0, 255}));
    EXPECT_EQ((std::array{white.rgbRed, white.rgbGreen, white.rgbBlue}), (std::array<std::uint8_t, 3>{255, 255, 255}));
}

// A blit reads the source's pixels where they are; it must paint what a copy of the source
// rectangle painted: black where the rectangle leaves the source, the raster operation applied,
// the source's viewport origin honoured, and a blit within one image reading the old pixels.
TEST(Bitmaps, BlitsPaintWhatACopyOfTheSourceRectanglePaints)
{
    // Red grows with x and green with y, so no two pixels are equal and a shift by even one pixel
    // shows.
    QImage source(8, 6, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(30 * x, 40 * y, 200 - 20 * x));
    struct Case {
        const char* name;
        QRect sourceRect;   // device pixels of the source
        QPoint sourceOrigin;
        std::uint32_t rop;
    } cases[] = {
        {"inside", {2, 1, 4, 3}, {0, 0}, SRCCOPY},
        {"the whole source", {0, 0, 8, 6}, {0, 0}, SRCCOPY},
        {"reaching past the right and bottom edges", {5, 4, 6, 5}, {0, 0}, SRCCOPY},
        {"starting left of the source", {-2, 1, 4, 3}, {0, 0}, SRCCOPY},
        {"through a moved viewport", {1, 1, 3, 2}, {2, 1}, SRCCOPY},
        {"xor", {2, 1, 4, 3}, {0, 0}, SRCINVERT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage target(12, 10, QImage::Format_RGB32);
        // Not black, so black painted outside the source differs from untouched target, and the
        // XOR case has bits to combine with.
        target.fill(qRgb(10, 200, 90));
        QImage expected = target;
        {
            QPainter p(&expected);
            p.setCompositionMode(c.rop == SRCINVERT ? QPainter::RasterOp_SourceXorDestination
                                                    : QPainter::CompositionMode_Source);
            // The viewport origin is added to the source position: (1, 1) with origin (2, 1) reads
            // from (3, 2).
            const QRect shifted = c.sourceRect.translated(c.sourceOrigin);
            // QImage::copy fills the part outside the image with zero, which is black in this
            // format.
            p.drawImage(QPoint(3, 2), source.copy(shifted));
        }
        CImageDC targetDc(target);
        CDC mem;
        mem.CreateCompatibleDC(&targetDc);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.FromImage(source));
        mem.SelectObject(&bitmap);
        mem.SetViewportOrg(c.sourceOrigin.x(), c.sourceOrigin.y());
        EXPECT_TRUE(targetDc.BitBlt(3, 2, c.sourceRect.width(), c.sourceRect.height(), &mem, c.sourceRect.x(),
                                    c.sourceRect.y(), c.rop));
        // The context is still alive, so its painter is let go before the image is compared
        // directly.
        targetDc.DetachPainter();
        EXPECT_EQ(target, expected);
    }

    // Within one image: the rectangle moves by one pixel over itself.
    QImage image = source;
    QImage expected = source;
    {
        QPainter p(&expected);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Taken from the untouched source. Copying in place from the top left would read pixels
        // already overwritten and smear pixel (0, 0) along the diagonal.
        p.drawImage(QPoint(1, 1), source.copy(0, 0, 5, 4));
    }
    CImageDC dc(image);
    EXPECT_TRUE(dc.BitBlt(1, 1, 5, 4, &dc, 0, 0, SRCCOPY));
    dc.DetachPainter();
    EXPECT_EQ(image, expected);
}

TEST(Bitmaps, EightBitBitmapKeepsItsOwnColourTable)
{
    const std::uint8_t rows[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 2, 1, 8, rows));
    CDC dc;
    struct alignas(4) Info {
        BITMAPINFO bmi;
        RGBQUAD more[255];
    } info{};
    info.bmi.bmiHeader.biBitCount = 8;
    std::uint8_t bits[8] = {};
    ASSERT_EQ(dc.GetDIBits(&bitmap, 0, 2, bits, &info.bmi, DIB_RGB_COLORS), 2);
    // Bottom row first: the bits are 5, 6, 7, 8, 1, 2, 3, 4, the same indices that were put in.
    EXPECT_EQ(bits[0], 5);
    EXPECT_EQ(bits[7], 4);
    EXPECT_EQ(info.bmi.ColorTable()[200].rgbRed, 200) << "the bitmap's grey table";
}

TEST(Widgets, PaintEventDrawsThroughCPaintDC)
{
    class Probe : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override
        {
            CPaintDC dc(this);
            dc.FillSolidRect(CRect(0, 0, width(), height()), GetSysColor(COLOR_BTNFACE));
            // Right and bottom are exclusive, so the frame lies on 2..11: first colour left and
            // top, second right and bottom.
            dc.Draw3dRect(CRect(2, 2, 12, 12), RGB(255, 255, 255), RGB(0, 0, 0));
        }
    } widget;
    widget.resize(20, 20);
    QImage image = BlankImage(20, 20);
    // Runs paintEvent into the image without showing the widget.
    widget.render(&image);
    EXPECT_EQ(image.pixelColor(15, 15), QColor(192, 192, 192));
    EXPECT_EQ(image.pixelColor(2, 5), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(11, 5), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 11), QColor(0, 0, 0));
    // Outside a paint event the context serves for measuring text only; nothing is drawn with it.
    CClientDC client(&widget);
    EXPECT_GT(client.GetTextExtent(QStringLiteral("Wheel")).cx, 10);
}
