// Painting through CDC against the same painting through QPainter directly: 10,000 short lines
// and 2,000 text runs on a 96-dpi image. Prints the best of several rounds and the ratio.
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

#include "platform/gui/DC.h"

namespace {

// Direct and ThroughDc take their positions and labels from the same formulas, and each sample
// includes creating the painter or device context, the pen and the font. The image is wiped before
// every sample, outside the timed part.
constexpr int kLines = 10000;
constexpr int kTexts = 2000;
constexpr int kRounds = 7;

QString Label(int i)
{
    static const QString labels[] = {QStringLiteral("Sol 12°34'"), QStringLiteral("Luna 3°05'"),
                                     QStringLiteral("Mercurio"), QStringLiteral("Venus 28°"),
                                     QStringLiteral("Marte"), QStringLiteral("Júpiter 1°")};
    return labels[i % 6];
}

double Direct(QImage& image)
{
    QElapsedTimer timer;
    timer.start();
    QPainter p(&image);
    QPen pen(Qt::black);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform, the counterpart of the
    // zero-width CPen in ThroughDc.
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    for (int i = 0; i < kLines; ++i) {
        const int x = (i * 37) % 780;
        const int y = (i * 53) % 580;
        p.drawLine(QPoint(x, y), QPoint(x + 12, y + 7));
    }
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::darkBlue);
    for (int i = 0; i < kTexts; ++i)
        p.drawText(QPointF((i * 41) % 700, 15 + (i * 29) % 570), Label(i));
    p.end();
    return timer.nsecsElapsed() / 1e6;
}

double ThroughDc(QImage& image)
{
    QElapsedTimer timer;
    timer.start();
    CImageDC dc(image);
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    for (int i = 0; i < kLines; ++i) {
        const int x = (i * 37) % 780;
        const int y = (i * 53) % 580;
        dc.MoveTo(x, y);
        dc.LineTo(x + 12, y + 7);
    }
    CFont font;
    // A negative height asks for the character height without internal leading, which matches
    // setPixelSize(13) in Direct.
    font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, QStringLiteral("Arial"));
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 128));
    dc.SetBkMode(TRANSPARENT);
    // QPainter places text by its baseline and leaves the background alone; a GDI context starts
    // with top alignment and opaque text, so both settings are needed for the same picture.
    dc.SetTextAlign(TA_BASELINE);
    for (int i = 0; i < kTexts; ++i)
        dc.TextOut((i * 41) % 700, 15 + (i * 29) % 570, Label(i));
    // The pen and font are destroyed before the context, which was declared first, so the old
    // objects go back in beforehand.
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QImage image(800, 600, QImage::Format_RGB32);
    double direct = 1e300;
    double dc = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        image.fill(Qt::white);
        direct = std::min(direct, Direct(image));
        image.fill(Qt::white);
        dc = std::min(dc, ThroughDc(image));
    }
    std::printf("direct ms %.3f\n", direct);
    std::printf("cdc ms %.3f\n", dc);
    std::printf("dc ratio %.3f\n", dc / direct);
    return 0;
}
