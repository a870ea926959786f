// Draws the image strips of the main toolbar (903, hot 901), the chart toolbar (902, hot 166),
// the chart-kind toolbar (146) and the selection bar (905, hot 134) into
// res/bitmaps/: 16 x 16 images side by side on the mask colour C0C0C0. Also the pictures of the
// new-chart dialog on a transparent ground: the sex signs (475: male, female, unknown) and the zone
// button's clock (480, hot 553); the folder tree's pictures (330-333) and the new-group
// button's (481, hot 482); the full-screen presentation's menu images (150).
//   make-toolbar-images RES_BITMAPS_FOLDER
#include "model/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/core/SymbolText.h"
#include "platform/gui/SymbolFont.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <tuple>
#include <vector>

namespace {

constexpr int kSize = 16;
const QColor kMask(0xC0, 0xC0, 0xC0);

using Painter = std::function<void(QPainter&, bool hot)>;

QImage Strip(const std::vector<Painter>& images, bool hot)
{
    QImage strip(kSize * int(images.size()), kSize, QImage::Format_RGB32);
    strip.fill(kMask);
    QPainter p(&strip);
    for (std::size_t i = 0; i < images.size(); ++i) {
        p.save();
        p.translate(int(i) * kSize, 0);
        p.setRenderHint(QPainter::Antialiasing, false);
        images[i](p, hot);
        p.restore();
    }
    return strip;
}

QColor Ink(bool hot, QColor normal) { return hot ? normal.lighter(130) : normal; }

void Page(QPainter& p, bool hot)
{
    p.setPen(Qt::black);
    p.setBrush(Ink(hot, Qt::white));
    p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
}

void Folder(QPainter& p, bool hot)
{
    p.setPen(Qt::black);
    p.setBrush(Ink(hot, QColor(230, 200, 80)));
    p.drawPolygon(QPolygon({{1, 4}, {5, 4}, {6, 5}, {12, 5}, {12, 13}, {1, 13}}));
    p.setBrush(Ink(hot, QColor(250, 225, 120)));
    p.drawPolygon(QPolygon({{3, 8}, {15, 8}, {12, 13}, {1, 13}}));
}

void Disk(QPainter& p, bool hot)
{
    p.setPen(Qt::black);
    p.setBrush(Ink(hot, QColor(40, 60, 160)));
    p.drawRect(1, 1, 13, 13);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(4, 9, 7, 5);
}

void Wheel(QPainter& p, bool hot, QColor colour)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Ink(hot, colour), 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
}

void Printer(QPainter& p, bool hot, bool magnifier)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 8, 6);
    p.setBrush(Ink(hot, QColor(150, 150, 150)));
    p.drawRect(1, 6, 14, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 8, 5);
    if (magnifier) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(7.5, 6.5, 6, 6));
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(12.5, 11.5), QPointF(15, 14.5));
    }
}

void Letter(QPainter& p, bool hot, const QString& text, QColor colour, bool symbol = false, int pixel = 11)
{
    QFont font(symbol ? QString::fromLatin1(kSymbolFontFace) : QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixel);
    font.setBold(!symbol);
    p.setFont(font);
    p.setPen(Ink(hot, colour));
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, symbol ? MapSymbolText(text) : text);
}

// One chart kind: a small wheel with the kind's sign on it.
Painter Kind(const QString& text, QColor colour, bool symbol)
{
    return [=](QPainter& p, bool hot) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Ink(hot, colour), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        Letter(p, hot, text, colour, symbol, symbol ? 12 : 8);
    };
}

// A body or aspect glyph of the symbol font from the string table, or the abbreviation where the
// font has none.
Painter Glyph(int glyphId, int nameId, QColor colour)
{
    const QString glyph = LoadString(glyphId);
    if (!glyph.isEmpty())
        return [=](QPainter& p, bool hot) { Letter(p, hot, glyph.left(1), colour, true, 13); };
    const QString abbreviation = LoadStringPart(nameId, 1).left(2);
    return [=](QPainter& p, bool hot) { Letter(p, hot, abbreviation, colour, false, 8); };
}

Painter Text(const QString& text, QColor colour, int pixel)
{
    return [=](QPainter& p, bool hot) { Letter(p, hot, text, colour, false, pixel); };
}

// Two rings, the one that the button switches to drawn thick.
Painter Rings(bool outer, QColor colour)
{
    return [=](QPainter& p, bool hot) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Ink(hot, colour), outer ? 2.2 : 1));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Ink(hot, colour), outer ? 1 : 2.2));
        p.drawEllipse(QRectF(5, 5, 6, 6));
    };
}

// The selection bar: ring switch, main bodies, configuration, aspect types, Chiron and the
// asteroids, Uranian points, cusp orb, house systems, all, inner and outer ring, the zodiacs.
std::vector<Painter> SelectionImages()
{
    const QColor navy(0, 0, 128), red(160, 0, 0), green(0, 110, 0), dark(60, 60, 60);
    std::vector<Painter> images;
    images.push_back([=](QPainter& p, bool hot) {
        Rings(true, navy)(p, hot);
        p.setPen(QPen(Ink(hot, red), 1));
        p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
    });
    for (int body : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32, 33, 34, 35, 36})
        images.push_back(Glyph(IDS_BODY_GLYPH_FIRST + body, IDS_BODY_FIRST + body, navy));
    images.push_back([=](QPainter& p, bool hot) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Ink(hot, dark), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4, 4, 8, 8));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(8, 8);
            p.rotate(45 * i);
            p.drawLine(QPointF(0, 4), QPointF(0, 6.5));
            p.restore();
        }
    });
    for (int type = 0; type < 11; ++type)
        images.push_back(Glyph(IDS_ASPECT_GLYPH_FIRST + type, IDS_ASPECT_FIRST + type, red));
    for (int body = 10; body <= 30; ++body)
        images.push_back(Glyph(IDS_BODY_GLYPH_FIRST + body, IDS_BODY_FIRST + body, body <= 15 ? dark : green));
    images.push_back(Text(QStringLiteral("H°"), dark, 9));
    for (const char* letter : {"P", "K", "R", "C", "E", "V"})
        images.push_back(Text(QString::fromLatin1(letter), navy, 12));
    images.push_back(Text(QStringLiteral("T"), navy, 12));
    images.push_back(Rings(false, navy));
    images.push_back(Rings(true, navy));
    images.push_back(Text(QStringLiteral("Tr"), red, 10));
    for (int z = 1; z <= 21; ++z)
        images.push_back(Text(QString::number(z), green, z < 10 ? 11 : 9));
    images.push_back(Text(QStringLiteral("U"), green, 12));
    return images;
}

// The sex signs, male, female and unknown, side by side on a transparent ground.
QImage SexSigns()
{
    QImage image(3 * kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor blue(0, 70, 170), red(180, 30, 60), dark(60, 60, 60);
    auto male = [&](QColor colour) {
        p.setPen(QPen(colour, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 5.5, 9, 9));
        p.drawLine(QPointF(9, 7), QPointF(14, 2));
        p.drawLine(QPointF(9.5, 2), QPointF(14, 2));
        p.drawLine(QPointF(14, 2), QPointF(14, 6.5));
    };
    auto female = [&](QColor colour) {
        p.setPen(QPen(colour, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3.5, 1, 9, 9));
        p.drawLine(QPointF(8, 10), QPointF(8, 15));
        p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
    };
    male(blue);
    p.translate(kSize, 0);
    female(red);
    p.translate(kSize, 0);
    p.setPen(QPen(dark, 1.6));
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    p.setBrush(dark);
    p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
    return image;
}

// The zone button's picture: a clock face over a meridian, brighter while hot.
QImage ZoneClock(bool hot)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor rim = hot ? QColor(0, 90, 200) : QColor(0, 0, 128);
    p.setPen(QPen(rim, 1.3));
    p.setBrush(hot ? QColor(255, 236, 140) : QColor(235, 240, 250));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(rim, 0.8, Qt::DotLine));
    p.drawLine(QPointF(8, 2), QPointF(8, 14));
    p.setPen(QPen(hot ? QColor(180, 0, 0) : Qt::black, 1.4));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11.5, 9.5));
    return image;
}

// The folder tree's pictures on black, its mask colour (so no black ink): a closed folder for a
// listed sub-folder (330, selected 331), an open one for the folders of the current path (332,
// selected 333). Selected ones are brighter and carry a blue tab.
QImage TreeFolder(bool open, bool selected)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    const QColor ink(70, 60, 30);
    const QColor back = selected ? QColor(255, 214, 90) : QColor(222, 180, 70);
    const QColor front = selected ? QColor(255, 236, 150) : QColor(240, 208, 110);
    p.setPen(ink);
    p.setBrush(back);
    p.drawPolygon(QPolygon({{1, 3}, {6, 3}, {7, 4}, {14, 4}, {14, 13}, {1, 13}}));
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 200));
        p.drawRect(2, 4, 4, 2);
        p.setPen(ink);
    }
    p.setBrush(front);
    if (open)
        p.drawPolygon(QPolygon({{4, 7}, {15, 7}, {12, 13}, {1, 13}}));
    else
        p.drawRect(1, 6, 13, 7);
    return image;
}

// The new-group button: a folder with a green plus, brighter while hot (481, hot 482).
QImage NewGroup(bool hot)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(70, 60, 30));
    p.setBrush(hot ? QColor(255, 220, 110) : QColor(230, 190, 80));
    p.drawPolygon(QPolygon({{0, 4}, {5, 4}, {6, 5}, {11, 5}, {11, 14}, {0, 14}}));
    p.setPen(Qt::NoPen);
    p.setBrush(hot ? QColor(0, 170, 0) : QColor(0, 120, 0));
    p.drawRect(11, 1, 2, 8);
    p.drawRect(8, 4, 8, 2);
    return image;
}

}  // namespace

// The full-screen presentation's popup menus (150): direction, start, stop, back, aspect panel,
// clock, cancel.
std::vector<Painter> PresentationImages()
{
    const QColor navy(0, 0, 128), red(170, 0, 0), green(0, 120, 0), dark(60, 60, 60);
    return {
        [=](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(Ink(hot, navy));
            p.drawPolygon(QPolygonF({{1, 5}, {5, 1.5}, {5, 4}, {11, 4}, {11, 1.5}, {15, 5}, {11, 8.5}, {11, 6}, {5, 6}, {5, 8.5}}));
            p.setBrush(Ink(hot, dark));
            p.drawPolygon(QPolygonF({{1, 11.5}, {5, 8}, {5, 10.5}, {11, 10.5}, {11, 8}, {15, 11.5}, {11, 15}, {11, 12.5}, {5, 12.5}, {5, 15}}));
        },
        [=](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(Ink(hot, green));
            p.drawPolygon(QPolygonF({{4, 2}, {13, 8}, {4, 14}}));
        },
        [=](QPainter& p, bool hot) {
            p.setPen(Qt::black);
            p.setBrush(Ink(hot, red));
            p.drawRect(3, 3, 10, 10);
        },
        [=](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(Ink(hot, navy));
            p.drawRect(QRectF(2, 3, 2, 10));
            p.drawPolygon(QPolygonF({{4.5, 8}, {9, 3}, {9, 13}}));
            p.drawPolygon(QPolygonF({{9.5, 8}, {14, 3}, {14, 13}}));
        },
        [=](QPainter& p, bool hot) {
            p.setPen(Qt::black);
            p.setBrush(Ink(hot, QColor(255, 255, 225)));
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col <= row; ++col)
                    p.drawRect(1 + col * 5, 1 + row * 5, 4, 4);
            p.setPen(Ink(hot, red));
            p.drawLine(2, 8, 4, 8);
            p.setPen(Ink(hot, navy));
            p.drawLine(7, 12, 9, 14);
        },
        [=](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Ink(hot, Qt::black), 1.2));
            p.setBrush(Ink(hot, QColor(230, 240, 255)));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setPen(QPen(Ink(hot, navy), 1.4));
            p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
            p.setPen(QPen(Ink(hot, red), 1.0));
            p.drawLine(QPointF(8, 8), QPointF(11.5, 10.5));
        },
        [=](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Ink(hot, red), 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
        },
    };
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-toolbar-images RES_BITMAPS_FOLDER\n");
        return 2;
    }
    RegisterSymbolFont();
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QColor navy(0, 0, 128), dark(60, 60, 60), red(160, 0, 0), green(0, 110, 0);

    const std::vector<Painter> main = {
        Page,
        Folder,
        Disk,
        [&](QPainter& p, bool hot) { Wheel(p, hot, navy); },
        [&](QPainter& p, bool hot) {
            Page(p, hot);
            p.setPen(QPen(Ink(hot, navy), 1));
            for (int y = 6; y <= 12; y += 2)
                p.drawLine(5, y, 11, y);
        },
        [](QPainter& p, bool hot) { Printer(p, hot, true); },
        [](QPainter& p, bool hot) { Printer(p, hot, false); },
        [&](QPainter& p, bool hot) { Letter(p, hot, QStringLiteral("i"), navy, false, 13); },
        [&](QPainter& p, bool hot) { Letter(p, hot, QStringLiteral("?"), navy, false, 13); },
        [](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Ink(hot, Qt::black), 1.2));
            p.drawEllipse(QRectF(2, 10, 4, 4));
            p.drawEllipse(QRectF(10, 10, 4, 4));
            p.drawLine(QPointF(5, 10), QPointF(11, 1));
            p.drawLine(QPointF(11, 10), QPointF(5, 1));
        },
        [](QPainter& p, bool hot) {
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(1, 1, 8, 10);
            p.setBrush(Ink(hot, QColor(220, 230, 255)));
            p.drawRect(6, 4, 8, 10);
        },
        [](QPainter& p, bool hot) {
            p.setPen(Qt::black);
            p.setBrush(Ink(hot, QColor(200, 160, 90)));
            p.drawRect(2, 2, 11, 12);
            p.setBrush(Qt::white);
            p.drawRect(5, 5, 9, 10);
        },
    };

    // Body glyphs of the symbol font: Sun 'p', Moon '1'.
    const std::vector<Painter> kinds = {
        Kind(QStringLiteral("p"), navy, true),          // natal
        Kind(QStringLiteral("p"), red, true),           // solar return
        Kind(QStringLiteral("1"), dark, true),          // lunar return
        Kind(QStringLiteral("Si"), red, false),         // synastry
        Kind(QStringLiteral("Co"), green, false),       // composite
        Kind(QStringLiteral("Cb"), green, false),       // combination
        Kind(QStringLiteral("Tr"), navy, false),        // daily transits
        Kind(QStringLiteral("TC"), navy, false),        // period, circular
        Kind(QStringLiteral("TL"), navy, false),        // period, linear
        Kind(QStringLiteral("TA"), navy, false),        // period, aspect list
        Kind(QStringLiteral("Pr"), dark, false),        // progressions
        Kind(QStringLiteral("AS"), dark, false),        // solar arc
        Kind(QStringLiteral("PM"), red, false),         // midpoints
        Kind(QStringLiteral("IA"), green, false),       // short interpretation
        Kind(QStringLiteral("OP"), green, false),       // vocational
    };

    // Chart toolbar: chart type, time bar, text/graphic, the three searches, back, start,
    // transits, forecast settings, select.
    const QColor blue(0, 70, 170);
    const std::vector<Painter> chart = {
        [&](QPainter& p, bool hot) { Wheel(p, hot, navy); },
        [&](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Ink(hot, Qt::black), 1.2));
            p.setBrush(Ink(hot, QColor(255, 250, 220)));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
            p.drawLine(QPointF(8, 8), QPointF(11.5, 9.5));
        },
        [&](QPainter& p, bool hot) {
            Page(p, hot);
            p.setPen(QPen(Ink(hot, navy), 1));
            for (int y = 6; y <= 12; y += 3)
                p.drawLine(5, y, 11, y);
        },
        [&](QPainter& p, bool hot) { Letter(p, hot, QStringLiteral("%"), blue, false, 12); },
        [&](QPainter& p, bool hot) { Letter(p, hot, QStringLiteral("H"), blue, false, 12); },
        [&](QPainter& p, bool hot) { Letter(p, hot, QStringLiteral("S"), blue, false, 12); },
        [&](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(Ink(hot, green));
            p.drawPolygon(QPolygonF({{2, 8}, {8, 2}, {8, 5.5}, {14, 5.5}, {14, 10.5}, {8, 10.5}, {8, 14}}));
        },
        [&](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(Ink(hot, red));
            p.drawPolygon(QPolygonF({{4, 2}, {13, 8}, {4, 14}}));
        },
        [&](QPainter& p, bool hot) { Letter(p, hot, QStringLiteral("Tr"), navy, false, 10); },
        [&](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Ink(hot, dark), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(4, 4, 8, 8));
            for (int i = 0; i < 8; ++i) {
                p.save();
                p.translate(8, 8);
                p.rotate(45 * i);
                p.drawLine(QPointF(0, 4), QPointF(0, 6.5));
                p.restore();
            }
        },
        [&](QPainter& p, bool hot) {
            p.setPen(Qt::black);
            p.setBrush(Ink(hot, QColor(220, 230, 255)));
            p.drawRect(1, 4, 13, 8);
            p.setPen(QPen(Ink(hot, navy), 1));
            p.drawLine(4, 6, 4, 10);
        },
    };

    bool ok = Strip(main, false).save(folder + QStringLiteral("903.png"));
    ok = Strip(main, true).save(folder + QStringLiteral("901.png")) && ok;
    ok = Strip(chart, false).save(folder + QStringLiteral("902.png")) && ok;
    ok = Strip(chart, true).save(folder + QStringLiteral("166.png")) && ok;
    ok = Strip(kinds, false).save(folder + QStringLiteral("146.png")) && ok;
    const std::vector<Painter> selection = SelectionImages();
    if (selection.size() != 83) {
        std::fprintf(stderr, "make-toolbar-images: the selection strip has %zu images, not 83\n", selection.size());
        return 1;
    }
    ok = Strip(selection, false).save(folder + QStringLiteral("905.png")) && ok;
    ok = Strip(selection, true).save(folder + QStringLiteral("134.png")) && ok;
    ok = SexSigns().save(folder + QStringLiteral("475.png")) && ok;
    ok = ZoneClock(false).save(folder + QStringLiteral("480.png")) && ok;
    ok = ZoneClock(true).save(folder + QStringLiteral("553.png")) && ok;
    for (const auto& [id, open, selected] : {std::tuple{330, false, false}, std::tuple{331, false, true},
                                             std::tuple{332, true, false}, std::tuple{333, true, true}})
        ok = TreeFolder(open, selected).save(folder + QStringLiteral("%1.png").arg(id)) && ok;
    ok = NewGroup(false).save(folder + QStringLiteral("481.png")) && ok;
    ok = NewGroup(true).save(folder + QStringLiteral("482.png")) && ok;
    ok = Strip(PresentationImages(), false).save(folder + QStringLiteral("150.png")) && ok;
    if (!ok) {
        std::fprintf(stderr, "make-toolbar-images: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
