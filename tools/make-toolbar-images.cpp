// Draws the image strips of the main toolbar (903, hot 901), the chart toolbar (902, hot 166),
// the chart-kind toolbar (146) and the selection bar (905, hot 134) into
// res/bitmaps/: 16 x 16 images side by side on the mask colour C0C0C0. Also the pictures of the
// new-chart dialog on a transparent ground: the sex signs (475: male, female, unknown) and the zone
// button's clock (480, hot 553); the folder tree's pictures (330-333) and the new-group
// button's (481, hot 482); the statistics buttons: a head (554, hot 909), a zigzag arrow (844,
// hot 260, disabled 913) and a waste bin (845, hot 261); the chart browser's large pictures (846:
// male, female, folder, 32 x 32 on white); the designer's "Estándar" button (907, pressed 908)
// and the project dialog's file picture (910); the docking bars' close crosses (115) and tab
// pictures (136, 557); the full-screen presentation's menu images (150); the pictures of the
// data pages' and the designer's context menus (153) and of the aspect page's (155); the
// preferences sheet's tabs (940); the text editor's constellation menus (163) and the didactic
// pages' menu (236).
//   make-toolbar-images RES_BITMAPS_FOLDER
#include "model/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/core/SymbolText.h"
#include "platform/gui/SymbolFont.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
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

// The time bar's clock.
void Clock(QPainter& p, bool hot)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Ink(hot, Qt::black), 1.2));
    p.setBrush(Ink(hot, QColor(255, 250, 220)));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
    p.drawLine(QPointF(8, 8), QPointF(11.5, 9.5));
}

// A page of text: the text/graphic switch.
void TextPage(QPainter& p, bool hot)
{
    Page(p, hot);
    p.setPen(QPen(Ink(hot, QColor(0, 0, 128)), 1));
    for (int y = 6; y <= 12; y += 3)
        p.drawLine(5, y, 11, y);
}

// A toothed wheel: settings.
void Gear(QPainter& p, bool hot)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Ink(hot, QColor(60, 60, 60)), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 4, 8, 8));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(45 * i);
        p.drawLine(QPointF(0, 4), QPointF(0, 6.5));
        p.restore();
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
    images.push_back(Gear);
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

// A small bar chart: statistics.
void Bars(QPainter& p, bool hot)
{
    p.setPen(Qt::black);
    p.drawLine(1, 14, 14, 14);
    const QColor colours[] = {QColor(0, 70, 170), QColor(160, 0, 0), QColor(0, 110, 0)};
    const int tops[] = {7, 3, 9};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(Ink(hot, colours[i]));
        p.drawRect(2 + 4 * i, tops[i], 3, 14 - tops[i]);
    }
}

// A pie with a slice drawn out: the distribution diagram.
void Pie(QPainter& p, bool hot)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Ink(hot, QColor(0, 70, 170)));
    p.drawPie(QRectF(1.5, 2.5, 12, 12), 90 * 16, 270 * 16);
    p.setBrush(Ink(hot, QColor(230, 190, 60)));
    p.drawPie(QRectF(3, 1, 12, 12), 0, 90 * 16);
}

// A wheel divided into twelve houses.
void Houses(QPainter& p, bool hot, QColor colour)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Ink(hot, colour), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    for (int i = 0; i < 6; ++i) {
        const double a = i * 3.14159265 / 6;
        p.drawLine(QPointF(8 + 6.5 * std::cos(a), 8 + 6.5 * std::sin(a)), QPointF(8 - 6.5 * std::cos(a), 8 - 6.5 * std::sin(a)));
    }
}

// A ring with ticks: the zodiac, or the degree scale with finer ticks.
void Ring(QPainter& p, bool hot, QColor colour, int ticks)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Ink(hot, colour), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
    for (int i = 0; i < ticks; ++i) {
        const double a = i * 2 * 3.14159265 / ticks;
        p.drawLine(QPointF(8 + 3.5 * std::cos(a), 8 + 3.5 * std::sin(a)), QPointF(8 + 6.5 * std::cos(a), 8 + 6.5 * std::sin(a)));
    }
}

// A triangle of aspect lines.
void AspectTriangle(QPainter& p, bool hot)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Ink(hot, QColor(200, 0, 0)), 1.2));
    p.drawLine(QPointF(8, 2), QPointF(14, 13));
    p.setPen(QPen(Ink(hot, QColor(0, 0, 200)), 1.2));
    p.drawLine(QPointF(14, 13), QPointF(2, 13));
    p.setPen(QPen(Ink(hot, QColor(0, 140, 0)), 1.2));
    p.drawLine(QPointF(2, 13), QPointF(8, 2));
}

// The aspect grid: a staircase of cells with two aspect marks.
void AspectGrid(QPainter& p, bool hot)
{
    p.setPen(Qt::black);
    p.setBrush(Ink(hot, QColor(255, 255, 225)));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col <= row; ++col)
            p.drawRect(1 + col * 5, 1 + row * 5, 4, 4);
    p.setPen(Ink(hot, QColor(170, 0, 0)));
    p.drawLine(2, 8, 4, 8);
    p.setPen(Ink(hot, QColor(0, 0, 128)));
    p.drawLine(7, 12, 9, 14);
}

// A list of aspects: rows of a coloured mark and a line of text.
void AspectList(QPainter& p, bool hot)
{
    const QColor marks[] = {QColor(200, 0, 0), QColor(0, 0, 200), QColor(0, 140, 0)};
    for (int i = 0; i < 3; ++i) {
        const int y = 2 + 5 * i;
        p.fillRect(1, y, 3, 3, Ink(hot, marks[i]));
        p.fillRect(6, y + 1, 9, 1, Ink(hot, QColor(60, 60, 60)));
    }
}

// A person, or two side by side for the partner.
void Persons(QPainter& p, bool hot, bool two)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    auto person = [&](double x, QColor colour) {
        p.setPen(QPen(QColor(60, 50, 40), 1));
        p.setBrush(Ink(hot, QColor(220, 180, 140)));
        p.drawEllipse(QRectF(x + 2, 1.5, 5, 5));
        p.setBrush(Ink(hot, colour));
        p.drawChord(QRectF(x, 8, 9, 12), 0, 180 * 16);
    };
    if (two) {
        person(0.5, QColor(0, 70, 170));
        person(6.5, QColor(180, 30, 60));
    } else {
        person(3.5, QColor(0, 70, 170));
    }
}

// Four arrows pointing outwards: show everything.
void ShowAll(QPainter& p, bool hot)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink(hot, QColor(0, 110, 0)));
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(90 * i);
        p.drawPolygon(QPolygonF({{0, -7.5}, {3.5, -3.5}, {1.2, -3.5}, {1.2, -1.5}, {-1.2, -1.5}, {-1.2, -3.5}, {-3.5, -3.5}}));
        p.restore();
    }
}

// A folder holding a wheel: a project of the designer.
void ProjectFolder(QPainter& p, bool hot)
{
    Folder(p, hot);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(8.5, 0.5, 7, 7));
    p.drawLine(QPointF(12, 0.5), QPointF(12, 7.5));
    p.drawLine(QPointF(8.5, 4), QPointF(15.5, 4));
}

// The pictures of the data pages' and the designer's context menus (153): text/graphic, time
// bar, statistics, designer, preferences, open project, show all, the three tables, native and
// partner, diagram, weighting settings, the designer's part groups (aspects, zodiac, houses,
// scale, chart, centre circle) and its two saves.
std::vector<Painter> ContextImages()
{
    const QColor navy(0, 0, 128), red(160, 0, 0), green(0, 110, 0), dark(60, 60, 60);
    return {
        TextPage,
        Clock,
        Bars,
        [=](QPainter& p, bool hot) { Wheel(p, hot, navy); },
        Gear,
        ProjectFolder,
        ShowAll,
        Glyph(IDS_BODY_GLYPH_FIRST, IDS_BODY_FIRST, navy),
        [=](QPainter& p, bool hot) { Houses(p, hot, dark); },
        [=](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Ink(hot, red), 1.6));
            p.drawLine(QPointF(1.5, 12.5), QPointF(14, 12.5));
            p.setPen(Qt::NoPen);
            p.setBrush(Ink(hot, red));
            p.drawPolygon(QPolygonF({{15, 12.5}, {10, 9}, {10, 16}}));
            p.setPen(QPen(Ink(hot, navy), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(2, 2, 10, 14), 30 * 16, 120 * 16);
        },
        [](QPainter& p, bool hot) { Persons(p, hot, false); },
        [](QPainter& p, bool hot) { Persons(p, hot, true); },
        Pie,
        [=](QPainter& p, bool hot) {
            Bars(p, hot);
            p.setPen(QPen(Ink(hot, dark), 1));
            p.drawLine(12, 1, 15, 4);
        },
        AspectTriangle,
        [=](QPainter& p, bool hot) { Ring(p, hot, green, 12); },
        [=](QPainter& p, bool hot) { Houses(p, hot, navy); },
        [=](QPainter& p, bool hot) { Ring(p, hot, dark, 36); },
        [=](QPainter& p, bool hot) { Wheel(p, hot, red); },
        [=](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Ink(hot, dark), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(Ink(hot, QColor(230, 190, 60)));
            p.drawEllipse(QRectF(5, 5, 6, 6));
        },
        Disk,
        [=](QPainter& p, bool hot) {
            Disk(p, hot);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(Ink(hot, red));
            p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
        },
    };
}

// The pictures of the aspect page's context menu (155): aspect grid, aspect list, then the
// commands it shares with the other pages.
std::vector<Painter> AspectPageImages()
{
    return {AspectGrid, AspectList, TextPage, Clock,
            [](QPainter& p, bool hot) { Wheel(p, hot, QColor(0, 0, 128)); }, ShowAll, Gear};
}

// A body on a ring at the angle given (degrees, counter-clockwise from the left, as a chart).
void BodyOnRing(QPainter& p, bool hot, double degrees, double radius, QColor colour)
{
    const double a = degrees * 3.14159265 / 180;
    p.setPen(QPen(Ink(hot, colour), 1));
    p.setBrush(Ink(hot, colour));
    p.drawEllipse(QPointF(8 - radius * std::cos(a), 8 + radius * std::sin(a)), 1.8, 1.8);
}

// Two bodies on a ring and their midpoint between them, marked in red towards the centre.
void MidpointOnRing(QPainter& p, bool hot, double radius)
{
    const QColor navy(0, 0, 128), red(170, 0, 0);
    BodyOnRing(p, hot, 160, radius, navy);
    BodyOnRing(p, hot, 20, radius, navy);
    p.setPen(QPen(Ink(hot, red), 1.4));
    p.drawLine(QPointF(8, 8), QPointF(8, 8 + radius + 1));
    p.setBrush(Ink(hot, red));
    p.drawEllipse(QPointF(8, 8 + radius), 1.4, 1.4);
}

// A small crown: the ruler of a sign.
void Crown(QPainter& p, bool hot)
{
    p.setPen(QPen(QColor(90, 60, 0), 1));
    p.setBrush(Ink(hot, QColor(240, 190, 40)));
    p.drawPolygon(QPolygonF({{3.5, 11.5}, {2.5, 4.5}, {5.5, 7.5}, {8, 2.5}, {10.5, 7.5}, {13.5, 4.5}, {12.5, 11.5}}));
    p.drawRect(QRectF(3.5, 11.5, 9, 2));
}

// The text editor's constellation menus (163): bodies, aspects, bodies in houses, bodies in
// signs, houses, cusps in signs, rulers in houses, additional texts, midpoints, midpoints in signs,
// midpoints in houses.
std::vector<Painter> ConstellationImages()
{
    const QColor navy(0, 0, 128), red(170, 0, 0), green(0, 110, 0), dark(60, 60, 60);
    return {
        Glyph(IDS_BODY_GLYPH_FIRST, IDS_BODY_FIRST, navy),
        AspectTriangle,
        [=](QPainter& p, bool hot) {
            Houses(p, hot, dark);
            BodyOnRing(p, hot, 105, 4, navy);
        },
        [=](QPainter& p, bool hot) {
            Ring(p, hot, green, 12);
            BodyOnRing(p, hot, 75, 5, navy);
        },
        [=](QPainter& p, bool hot) { Houses(p, hot, dark); },
        [=](QPainter& p, bool hot) {
            Ring(p, hot, green, 12);
            p.setPen(QPen(Ink(hot, red), 1.6));
            p.drawLine(QPointF(8, 8), QPointF(1, 8));
        },
        [=](QPainter& p, bool hot) {
            Houses(p, hot, dark);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.save();
            p.translate(3, 3);
            p.scale(0.62, 0.62);
            Crown(p, hot);
            p.restore();
        },
        TextPage,
        [=](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Ink(hot, dark), 1));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(1.5, 1.5, 13, 13), 180 * 16, 180 * 16);
            MidpointOnRing(p, hot, 6.5);
        },
        [=](QPainter& p, bool hot) {
            Ring(p, hot, green, 12);
            MidpointOnRing(p, hot, 5);
        },
        [=](QPainter& p, bool hot) {
            Houses(p, hot, dark);
            MidpointOnRing(p, hot, 5);
        },
    };
}

// An arrow pointing left or right: back and forward.
void Arrow(QPainter& p, bool hot, bool forward)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 60, 0), 1));
    p.setBrush(Ink(hot, QColor(0, 140, 0)));
    QPolygonF arrow({{1.5, 8}, {7.5, 2}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 10.5}, {7.5, 10.5}, {7.5, 14}});
    if (forward) {
        for (QPointF& point : arrow)
            point.setX(16 - point.x());
    }
    p.drawPolygon(arrow);
}

// The didactic pages' right-button menu (bitmap 236 of toolbar 136): the start page, an open
// book; back; forward.
std::vector<Painter> VorantheImages()
{
    return {
        [](QPainter& p, bool hot) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(QColor(0, 0, 90), 1));
            p.setBrush(Ink(hot, QColor(250, 250, 235)));
            p.drawPolygon(QPolygonF({{8, 4}, {1.5, 2.5}, {1.5, 13}, {8, 14.5}}));
            p.drawPolygon(QPolygonF({{8, 4}, {14.5, 2.5}, {14.5, 13}, {8, 14.5}}));
            p.setPen(QPen(Ink(hot, QColor(0, 0, 128)), 0.8));
            for (double y : {5.5, 8.0, 10.5}) {
                p.drawLine(QPointF(3, y), QPointF(6.5, y + 0.8));
                p.drawLine(QPointF(9.5, y + 0.8), QPointF(13, y));
            }
        },
        [](QPainter& p, bool hot) { Arrow(p, hot, false); },
        [](QPainter& p, bool hot) { Arrow(p, hot, true); },
    };
}

// The preferences sheet's tabs on magenta, its mask colour (940): a page with ticked boxes for
// the preferences, a wheel with one cusp and its orb marked for the cusp orb.
QImage SettingsTabs()
{
    QImage strip(2 * kSize, kSize, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    Page(p, false);
    p.setPen(QPen(QColor(0, 110, 0), 1.4));
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int y : {5, 9})
        p.drawPolyline(QPolygonF({{5, y + 0.5}, {6.5, y + 2.0}, {9.5, y - 1.5}}));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0, 0, 128));
    p.drawLine(5, 12, 11, 12);
    p.translate(kSize, 0);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 190, 60));
    p.drawPie(QRectF(1.5, 1.5, 13, 13), 20 * 16, 50 * 16);
    p.setPen(QPen(QColor(160, 0, 0), 1.4));
    p.drawLine(QPointF(8, 8), QPointF(8 + 6.5 * std::cos(0.785), 8 - 6.5 * std::sin(0.785)));
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    return strip;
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

// The chart browser's large pictures: a man, a woman and a folder, 32 x 32 each on white.
QImage BrowserPictures()
{
    constexpr int kLarge = 32;
    QImage image(3 * kLarge, kLarge, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(2, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 70, 170), 1.8));
    p.drawEllipse(QRectF(2, 5.5, 8.5, 8.5));
    p.drawLine(QPointF(9.2, 6.8), QPointF(14, 2));
    p.drawLine(QPointF(9.5, 2), QPointF(14, 2));
    p.drawLine(QPointF(14, 2), QPointF(14, 6.5));
    p.translate(kSize, 0);
    p.setPen(QPen(QColor(180, 30, 60), 1.8));
    p.drawEllipse(QRectF(3.75, 1, 8.5, 8.5));
    p.drawLine(QPointF(8, 9.5), QPointF(8, 15));
    p.drawLine(QPointF(5, 12.3), QPointF(11, 12.3));
    p.translate(kSize, 0);
    p.setPen(QPen(QColor(70, 60, 30), 0.8));
    p.setBrush(QColor(222, 180, 70));
    p.drawPolygon(QPolygonF({{1, 3}, {6, 3}, {7, 4.2}, {14.5, 4.2}, {14.5, 13.5}, {1, 13.5}}));
    p.setBrush(QColor(240, 208, 110));
    p.drawRect(QRectF(1, 6, 13.5, 7.5));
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

// The statistics' "Borrar lista de personas": a head and shoulders, warmer while hot.
QImage PersonsHead(bool hot)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(60, 50, 40), 1));
    p.setBrush(hot ? QColor(250, 200, 150) : QColor(220, 180, 140));
    p.drawEllipse(QRectF(4.5, 1.5, 7, 7));
    p.setBrush(hot ? QColor(60, 120, 230) : QColor(50, 90, 170));
    p.drawChord(QRectF(1.5, 9.5, 13, 11), 0, 180 * 16);
    return image;
}

// The statistics' "Calcular": a zigzag arrow pointing right; grey when disabled.
QImage ZigzagArrow(bool hot, bool disabled)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = disabled ? QColor(150, 150, 150) : (hot ? QColor(230, 60, 20) : QColor(180, 40, 20));
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({{1.5, 12.5}, {5.5, 5.5}, {8.5, 11.5}, {12.5, 4.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({{15, 2}, {14.5, 8}, {9.5, 5}}));
    return image;
}

// The statistics' "Selección nueva": a grey waste bin, lighter while hot.
QImage WasteBin(bool hot)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(70, 70, 70));
    p.setBrush(hot ? QColor(215, 215, 215) : QColor(170, 170, 170));
    p.drawRect(2, 3, 11, 2);
    p.drawRect(6, 1, 3, 2);
    p.drawPolygon(QPolygon({{3, 5}, {12, 5}, {11, 14}, {4, 14}}));
    p.drawLine(6, 7, 6, 12);
    p.drawLine(9, 7, 9, 12);
    return image;
}

// The docking bars' close button: a cross on white (the transparent colour), three looks.
QImage CloseCrosses()
{
    constexpr int kCell = 13;
    QImage strip(3 * kCell, kCell, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    const QColor inks[] = {Qt::black, QColor(0, 0, 128), QColor(128, 128, 128)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(inks[i], 2));
        p.drawLine(i * kCell + 3, 3, i * kCell + 9, 9);
        p.drawLine(i * kCell + 9, 3, i * kCell + 3, 9);
    }
    return strip;
}

// The statistics bar's tabs (a zodiac ring, a house wheel, an aspect triangle) and the
// designer bar's tab (a compass), 16 x 16 on the mask colour.
QImage BarTabs(bool statistics)
{
    std::vector<Painter> images;
    if (statistics) {
        images.push_back([](QPainter& p, bool) {
            p.setPen(QColor(0, 0, 128));
            p.drawEllipse(1, 1, 13, 13);
            p.drawEllipse(4, 4, 7, 7);
            for (int a = 0; a < 12; ++a) {
                const double r = a * 3.14159265 / 6;
                p.drawLine(QPointF(7.5 + 3.5 * std::cos(r), 7.5 + 3.5 * std::sin(r)),
                           QPointF(7.5 + 6.5 * std::cos(r), 7.5 + 6.5 * std::sin(r)));
            }
        });
        images.push_back([](QPainter& p, bool) {
            p.setPen(QColor(0, 100, 0));
            p.drawEllipse(1, 1, 13, 13);
            p.drawLine(1, 8, 14, 8);
            p.drawLine(8, 1, 8, 14);
            p.drawLine(3, 3, 12, 12);
            p.drawLine(12, 3, 3, 12);
        });
        images.push_back([](QPainter& p, bool) {
            p.setPen(QColor(200, 0, 0));
            p.drawLine(8, 1, 14, 13);
            p.setPen(QColor(0, 0, 200));
            p.drawLine(14, 13, 1, 13);
            p.setPen(QColor(0, 140, 0));
            p.drawLine(1, 13, 8, 1);
        });
    } else {
        images.push_back([](QPainter& p, bool) {
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.drawLine(7, 2, 3, 14);
            p.drawLine(8, 2, 12, 14);
            p.setBrush(QColor(200, 160, 40));
            p.drawEllipse(5, 0, 5, 5);
            p.setBrush(Qt::NoBrush);
            p.drawArc(2, 6, 12, 8, 200 * 16, 140 * 16);
        });
    }
    return Strip(images, false);
}

}  // namespace

// The designer's "Estándar" button, a small raised (907) or pressed (908) push button with a
// circular arrow.
QImage DesignerButton(bool pressed)
{
    QImage image(13, 13, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    const QColor light(255, 255, 255), shade(128, 128, 128);
    p.setPen(pressed ? shade : light);
    p.drawLine(0, 0, 11, 0);
    p.drawLine(0, 0, 0, 11);
    p.setPen(pressed ? light : shade);
    p.drawLine(12, 1, 12, 12);
    p.drawLine(1, 12, 12, 12);
    const int d = pressed ? 1 : 0;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 128), 1.3));
    p.drawArc(QRectF(3.5 + d, 3.5 + d, 6, 6), 90 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawPolygon(QPolygonF({{6.5 + d, 1.8 + d}, {9.2 + d, 3.6 + d}, {6.5 + d, 5.2 + d}}));
    return image;
}

// A project file of the project dialog: a sheet with a small wheel.
QImage ProjectFile()
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(250, 250, 240));
    p.drawPolygon(QPolygon({{2, 1}, {10, 1}, {13, 4}, {13, 14}, {2, 14}}));
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(128, 192, 255));
    p.drawEllipse(QRectF(4, 5.5, 7, 7));
    p.drawLine(QPointF(7.5, 5.5), QPointF(7.5, 12.5));
    p.drawLine(QPointF(4, 9), QPointF(11, 9));
    return image;
}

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
        Clock,
        TextPage,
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
        Gear,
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
    ok = PersonsHead(false).save(folder + QStringLiteral("554.png")) && ok;
    ok = PersonsHead(true).save(folder + QStringLiteral("909.png")) && ok;
    ok = ZigzagArrow(false, false).save(folder + QStringLiteral("844.png")) && ok;
    ok = ZigzagArrow(true, false).save(folder + QStringLiteral("260.png")) && ok;
    ok = ZigzagArrow(false, true).save(folder + QStringLiteral("913.png")) && ok;
    ok = WasteBin(false).save(folder + QStringLiteral("845.png")) && ok;
    ok = WasteBin(true).save(folder + QStringLiteral("261.png")) && ok;
    ok = BrowserPictures().save(folder + QStringLiteral("846.png")) && ok;
    ok = DesignerButton(false).save(folder + QStringLiteral("907.png")) && ok;
    ok = DesignerButton(true).save(folder + QStringLiteral("908.png")) && ok;
    ok = ProjectFile().save(folder + QStringLiteral("910.png")) && ok;
    ok = CloseCrosses().save(folder + QStringLiteral("115.png")) && ok;
    ok = BarTabs(false).save(folder + QStringLiteral("136.png")) && ok;
    ok = BarTabs(true).save(folder + QStringLiteral("557.png")) && ok;
    ok = Strip(PresentationImages(), false).save(folder + QStringLiteral("150.png")) && ok;
    ok = Strip(ContextImages(), false).save(folder + QStringLiteral("153.png")) && ok;
    ok = SettingsTabs().save(folder + QStringLiteral("940.png")) && ok;
    ok = Strip(AspectPageImages(), false).save(folder + QStringLiteral("155.png")) && ok;
    ok = Strip(ConstellationImages(), false).save(folder + QStringLiteral("163.png")) && ok;
    ok = Strip(VorantheImages(), false).save(folder + QStringLiteral("236.png")) && ok;
    if (!ok) {
        std::fprintf(stderr, "make-toolbar-images: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
