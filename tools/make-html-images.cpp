// Draws the pictures of the HTML interpretation pages from the symbol font: Planet1-53 by body
// text key, Zodiak14-25, Aspect26-36, House37-48 and the background tile bluestar.gif.
//   make-html-images OUTDIR
#include "app/GifFile.h"
#include "input/TextKeys.h"
#include "platform/core/StringTable.h"
#include "platform/core/SymbolText.h"
#include "platform/gui/DC.h"
#include "platform/gui/SymbolFont.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>

namespace {

// Every picture starts as a grayscale coverage image, built by Glyph, Wheel or Stars, which Save
// passes through Dib into a palette bitmap and hands to WriteGif. The final colours enter only in
// Dib, so the drawing code works in greys on black. main needs the application object first, then
// the registered symbol font, before it draws a glyph. A picture that fails to save is reported
// and makes the exit code 1, but the remaining ones are still attempted.
constexpr int kSize = 40;
constexpr int kTile = 96;
const QColor kBackground(0x00, 0x00, 0x52);
const QColor kGlyph(0xFF, 0xD8, 0x60);
const QColor kStar(0xC8, 0xDC, 0xFF);
constexpr int kStarCount = 14;
constexpr int kFaintestStar = 40;    // coverage of the star colour over the page's blue
constexpr int kBrightestStar = 100;

// First string-table numbers: bodies 0 to 36 read their glyph from 199 to 235, aspects 0 to 10
// from 617 to 627.
constexpr int kStrFirstBodyGlyph = 199;
constexpr int kStrFirstAspectGlyph = 617;
constexpr int kFirstSignGlyph = 80;

// A coverage picture (0 background ... 255 full colour) as an 8-bit bitmap whose colour table
// runs from the background to the given colour.
PackedDib Dib(const QImage& coverage, const QColor& colour)
{
    BITMAPINFOHEADER header;
    header.biWidth = coverage.width();
    header.biHeight = coverage.height();
    header.biBitCount = 8;
    header.biClrUsed = 256;
    // Bitmap rows are padded to a multiple of four bytes: a width of 40 stays 40, while 41 would
    // take 44.
    const int stride = (coverage.width() + 3) & ~3;
    header.biSizeImage = std::uint32_t(stride * coverage.height());
    // One block holds header, palette and pixels; the zero fill also covers each palette entry's
    // unused fourth byte and any row padding.
    PackedDib dib(qsizetype(sizeof header + 256 * 4 + header.biSizeImage), '\0');
    std::memcpy(dib.data(), &header, sizeof header);
    auto* table = reinterpret_cast<std::uint8_t*>(dib.data()) + sizeof header;
    for (int i = 0; i < 256; ++i) {
        // Linear blend of one channel: glyph blue at i = 128 is 82 + 14 * 128 / 255 = 89, between
        // the background's 82 and the full 96.
        const auto mix = [i](int a, int b) { return std::uint8_t(a + (b - a) * i / 255); };
        table[4 * i + 0] = mix(kBackground.blue(), colour.blue());
        table[4 * i + 1] = mix(kBackground.green(), colour.green());
        table[4 * i + 2] = mix(kBackground.red(), colour.red());
    }
    auto* pixels = table + 256 * 4;
    for (int y = 0; y < coverage.height(); ++y) {
        // A positive height means the bottom row is stored first, so output row 0 takes the last
        // line of the picture.
        const uchar* row = coverage.constScanLine(coverage.height() - 1 - y);
        std::memcpy(pixels + y * stride, row, std::size_t(coverage.width()));
    }
    return dib;
}

QImage Blank(int size)
{
    // One byte per pixel, because Dib copies these bytes unchanged as palette indexes.
    QImage image(size, size, QImage::Format_Grayscale8);
    image.fill(0);
    return image;
}

QImage Glyph(const QString& text, const QFont& font)
{
    // Drawn in colour, where the font engine takes the symbol font, then reduced to coverage.
    QImage colour(kSize, kSize, QImage::Format_RGB32);
    colour.fill(Qt::black);
    {
        // The inner block ends the painter before the image is converted.
        QPainter p(&colour);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(Qt::white);
        // Only the symbol font's text is remapped; the Roman numerals in the serif font are drawn
        // as they are.
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter,
                   font.family() == QLatin1String(kSymbolFontFace) ? MapSymbolText(text) : text);
    }
    return colour.convertToFormat(QImage::Format_Grayscale8);
}

// The whole chart (prologue, epilogue): a ring with twelve spokes.
QImage Wheel(bool closing)
{
    QImage image = Blank(kSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QRectF(5, 5, 30, 30));
    p.setPen(QPen(Qt::white, 1));
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(20, 20);
        p.rotate(30.0 * i);
        // With closing set the spokes start at the centre, under the small circle; otherwise they
        // start 7 pixels out and leave the hub empty.
        p.drawLine(QPointF(closing ? 0 : 7, 0), QPointF(15, 0));
        p.restore();
    }
    if (closing)
        p.drawEllipse(QRectF(16, 16, 8, 8));
    return image;
}

// A sparse, faint sky: the page's white letters stand on it, and bright dots among them would
// read as stray points and commas.
QImage Stars()
{
    QImage image = Blank(kTile);
    QRandomGenerator random(27); // fixed, so every run draws the same sky
    for (int n = 0; n < kStarCount; ++n) {
        // The order of the random draws shapes the sky: one more draw here would change all later
        // stars.
        const int x = int(random.bounded(kTile)), y = int(random.bounded(kTile));
        // The upper bound of bounded is exclusive, hence the + 1: 40 plus 0 to 60 gives 40 to 100.
        const int coverage = kFaintestStar + int(random.bounded(kBrightestStar - kFaintestStar + 1));
        image.setPixel(x, y, qRgb(coverage, coverage, coverage));
    }
    return image;
}

bool Save(const QString& dir, const QString& name, const QImage& coverage, const QColor& colour)
{
    QString error;
    if (!WriteGif(dir + u'/' + name, Dib(coverage, colour), &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-html-images OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir) || !RegisterSymbolFont()) {
        std::fprintf(stderr, "cannot prepare %s or the symbol font\n", argv[1]);
        return 1;
    }
    QFont symbol(QStringLiteral("Sigilla99"));
    symbol.setPixelSize(30);
    symbol.setHintingPreference(QFont::PreferNoHinting);
    // Qt silently substitutes another font for a missing family, so the font actually chosen is
    // checked before letters could be drawn in place of symbols.
    if (QFontInfo(symbol).family() != QLatin1String("Sigilla99")) {
        std::fprintf(stderr, "the symbol font is not available\n");
        return 1;
    }
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPixelSize(17);
    serif.setBold(true);

    bool ok = true;
    // Bodies 0 to 36 use the first character of their string; 37 and 38 are the two wheels, 38 the
    // closing one.
    for (int body = 0; body < 39; ++body) {
        const int key = g_BodyTextKeys[body];
        const QImage image = body < 37 ? Glyph(LoadStringPart(kStrFirstBodyGlyph + body, 0).left(1), symbol)
                                       : Wheel(body == 38);
        // Save stands left of && so that it still runs after an earlier failure.
        ok = Save(dir, QStringLiteral("Planet%1.gif").arg(key), image, kGlyph) && ok;
    }
    for (int sign = 0; sign < 12; ++sign)
        ok = Save(dir, QStringLiteral("Zodiak%1.gif").arg(g_SignTextKeys[sign]),
                  Glyph(QString(QChar(char16_t(kFirstSignGlyph + sign))), symbol), kGlyph) && ok;
    for (int type = 0; type < 11; ++type)
        ok = Save(dir, QStringLiteral("Aspect%1.gif").arg(g_AspectTextKeys[type]),
                  Glyph(LoadStringPart(kStrFirstAspectGlyph + type, 0).left(1), symbol), kGlyph) && ok;
    static const char* const roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    for (int house = 0; house < 12; ++house)
        ok = Save(dir, QStringLiteral("House%1.gif").arg(g_HouseTextKeys[house]),
                  Glyph(QString::fromLatin1(roman[house]), serif), kGlyph) && ok;
    ok = Save(dir, QStringLiteral("bluestar.gif"), Stars(), kStar) && ok;
    return ok ? 0 : 1;
}
