#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

// Pixel probes for raster checks: which pixels a paint touched, never a golden image.
inline QImage BlankImage(int width, int height, int dpi = 96)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

// Bounding box of the pixels that satisfy the predicate; empty when none does.
inline QRect InkBox(const QImage& image, const std::function<bool(QColor)>& isInk, QRect area = QRect())
{
    QRect box;
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

inline QRect DarkBox(const QImage& image)
{
    return InkBox(image, [](QColor c) { return c.lightness() < 160; });
}

// Pixels clearly of one primary colour (red, green or blue dominant).
inline bool IsReddish(QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; }
inline bool IsGreenish(QColor c) { return c.green() > 90 && c.red() < 110 && c.blue() < 110; }
inline bool IsBluish(QColor c) { return c.blue() > 150 && c.red() < 110 && c.green() < 110; }
