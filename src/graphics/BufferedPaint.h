#pragma once

#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"

#include <QImage>
#include <QPainter>

// Paints a window's client area through an image on the background colour, so that a view
// drawn in many steps never flickers.
template <typename PaintFn>
void PaintBuffered(QPainter& painter, const CRect& client, COLORREF background, PaintFn paint)
{
    if (client.IsRectEmpty())
        return;
    QImage buffer(client.Width(), client.Height(), QImage::Format_RGB32);
    {
        QPainter imagePainter(&buffer);
        CDC dc;
        dc.AttachPainter(&imagePainter, DeviceInfo::ForImage(buffer));
        dc.FillSolidRect(client, background);
        paint(&dc);
        dc.DetachPainter();
    }
    painter.drawImage(0, 0, buffer);
}
