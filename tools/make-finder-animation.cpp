// Draws the finder's animation 165 into res/bitmaps/: frames of 28 x 28 side by side on a
// transparent ground, a magnifying glass circling over a folder with a chart sheet in it.
//   make-finder-animation RES_BITMAPS_FOLDER
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr int kSide = 28;
constexpr int kFrames = 8;

void FolderWithSheet(QPainter& p)
{
    p.setPen(QPen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(230, 195, 80));
    p.drawPolygon(QPolygonF({{2.5, 9.5}, {9.5, 9.5}, {11.5, 11.5}, {22.5, 11.5}, {22.5, 25.5}, {2.5, 25.5}}));
    // The sheet stands out of the folder, with a small wheel on it.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 5.5, 12, 15));
    p.setPen(QPen(QColor(40, 70, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12.5, 11.5), 4, 4);
    p.drawLine(QPointF(8.5, 11.5), QPointF(16.5, 11.5));
    p.drawLine(QPointF(12.5, 7.5), QPointF(12.5, 15.5));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawLine(QPointF(8.5, 17.5), QPointF(16.5, 17.5));
    // The folder's front flap.
    p.setPen(QPen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(245, 215, 110));
    p.drawPolygon(QPolygonF({{2.5, 15.5}, {22.5, 15.5}, {22.5, 25.5}, {2.5, 25.5}}));
}

void Glass(QPainter& p, QPointF centre)
{
    const QPointF handleFrom = centre + QPointF(3.6, 3.6);
    const QPointF handleTo = centre + QPointF(7.5, 7.5);
    p.setPen(QPen(QColor(90, 50, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(handleFrom, handleTo);
    p.setPen(QPen(QColor(50, 50, 60), 1.6));
    p.setBrush(QColor(200, 230, 255, 150));
    p.drawEllipse(centre, 5, 5);
    // A glint that turns with the glass.
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(centre.x() - 3, centre.y() - 3, 6, 6), 100 * 16, 60 * 16);
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-finder-animation RES_BITMAPS_FOLDER\n");
        return 2;
    }
    QImage strip(kSide * kFrames, kSide, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < kFrames; ++i) {
        p.save();
        p.translate(i * kSide, 0);
        FolderWithSheet(p);
        const double angle = 2 * std::numbers::pi * i / kFrames;
        Glass(p, QPointF(12.5 + 5 * std::cos(angle), 12 + 4 * std::sin(angle)));
        p.restore();
    }
    p.end();
    const QString path = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/165.png");
    if (!strip.save(path)) {
        std::fprintf(stderr, "make-finder-animation: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
