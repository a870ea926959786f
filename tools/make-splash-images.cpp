// Draws the start picture (299, 402 x 270), the About box's logo (425, 410 x 118) and the tile behind its
// credits (162) into res/bitmaps/: a zodiac wheel of the symbol font with the program's name.
//   make-splash-images RES_BITMAPS_FOLDER
#include "platform/core/SymbolText.h"
#include "platform/gui/SymbolFont.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>

namespace {

// Paints three pictures with shared helpers and saves them as PNG files. Splash and Logo lay a
// gradient first, then stars, wheel and lettering, since later drawing covers earlier; Tile has
// only a plain ground and stars. main sets the platform before it creates the application, and
// registers the symbol font before Wheel needs it.
constexpr int kFirstSignByte = 80; // the signs of the symbol font's first style

const QColor kNight(0x00, 0x10, 0x38);
const QColor kDusk(0x10, 0x38, 0x80);
const QColor kGold(0xE8, 0xC0, 0x50);

// Fixed pseudo-random stars: the same picture at every run.
void Stars(QPainter& p, const QRect& area, int count, unsigned seed)
{
    for (int i = 0; i < count; ++i) {
        // Unsigned overflow wraps and is part of the generator. Its lowest bits repeat quickly, so
        // the values below are taken from higher bits.
        seed = seed * 1103515245u + 12345u;
        const int x = area.left() + int((seed >> 8) % unsigned(area.width()));
        seed = seed * 1103515245u + 12345u;
        const int y = area.top() + int((seed >> 8) % unsigned(area.height()));
        // Red and green range from 150 to 249 under a full blue, which gives pale blue stars of
        // varying brightness.
        const int shade = 150 + int((seed >> 4) % 100);
        p.setPen(QColor(shade, shade, 255));
        p.drawPoint(x, y);
    }
}

// All distances are fractions of the radius, so the same code serves radius 92 in Splash and 48 in
// Logo. Only the pen widths stay fixed.
void Wheel(QPainter& p, QPointF centre, double radius)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.drawEllipse(centre, radius * 0.72, radius * 0.72);
    p.setPen(QPen(kGold, 1));
    p.drawEllipse(centre, radius * 0.3, radius * 0.3);
    QFont glyphs(QString::fromLatin1(kSymbolFontFace));
    glyphs.setPixelSize(int(radius * 0.2));
    p.setFont(glyphs);
    for (int s = 0; s < 12; ++s) {
        // Sign 0 begins at the left, at 180 degrees. The sine is negated because y grows
        // downwards, so s = 3, at 90 degrees, points straight up.
        const double a = qDegreesToRadians(180.0 - 30.0 * s);
        const QPointF edge(std::cos(a), -std::sin(a));
        p.drawLine(centre + edge * radius * 0.72, centre + edge * radius);
        // Half a sign further on: the glyph of sign 0 sits at 165 degrees, and 0.86 is midway
        // between the rings at 0.72 and 1.
        const double mid = qDegreesToRadians(180.0 - 30.0 * s - 15.0);
        const QPointF at = centre + QPointF(std::cos(mid), -std::sin(mid)) * radius * 0.86;
        const QRectF box(at.x() - radius * 0.13, at.y() - radius * 0.13, radius * 0.26, radius * 0.26);
        p.drawText(box, Qt::AlignCenter, MapSymbolText(QString(QChar(char16_t(kFirstSignByte + s)))));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

void Name(QPainter& p, const QRectF& box, int pixels)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("Orvanta"));
}

QImage Splash()
{
    QImage image(402, 270, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 270);
    sky.setColorAt(0, kNight);
    sky.setColorAt(1, kDusk);
    p.fillRect(image.rect(), sky);
    // The seed is the picture's own number, which gives each picture a different sky.
    Stars(p, image.rect(), 140, 299);
    // The wheel spans x from 208 to 392 and y from 43 to 227, inside the 402 x 270 picture.
    Wheel(p, QPointF(300, 135), 92);
    Name(p, QRectF(12, 40, 200, 60), 40);
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(14);
    p.setFont(line);
    p.setPen(kGold);
    p.drawText(QRectF(12, 140, 200, 24), Qt::AlignCenter, QStringLiteral("Astrología"));
    return image;
}

QImage Logo()
{
    QImage image(410, 118, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient band(0, 0, 410, 0);
    band.setColorAt(0, QColor(0x00, 0x00, 0x52));
    band.setColorAt(1, kDusk);
    p.fillRect(image.rect(), band);
    Stars(p, image.rect(), 60, 425);
    Wheel(p, QPointF(356, 59), 48);
    Name(p, QRectF(130, 22, 180, 74), 34);
    return image;
}

QImage Tile()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(0x00, 0x00, 0x52));
    QPainter p(&image);
    Stars(p, image.rect(), 18, 162);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which loads the platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-splash-images RES_BITMAPS_FOLDER\n");
        return 2;
    }
    if (!RegisterSymbolFont()) {
        std::fprintf(stderr, "make-splash-images: the symbol font is missing\n");
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    // The file extension selects the PNG format. save creates no folders, so the target folder
    // must already exist.
    bool ok = Splash().save(folder + QStringLiteral("299.png"));
    ok = Logo().save(folder + QStringLiteral("425.png")) && ok;
    ok = Tile().save(folder + QStringLiteral("162.png")) && ok;
    if (!ok) {
        std::fprintf(stderr, "make-splash-images: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
