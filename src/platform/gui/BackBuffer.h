#pragma once

#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"

#include <QImage>
#include <QPainter>

// Paints a window's client area through an image on the background colour, so that a view
// drawn in many steps never flickers. The image stays from one paint to the next and is made
// anew only when the client area changes size: every paint covers it with the background first.
class CBackBuffer
{
public:
    template <typename PaintFn>
    void Paint(QPainter& painter, const CRect& client, COLORREF background, PaintFn paint)
    {
        if (client.IsRectEmpty())
            return;
        if (m_image.width() != client.Width() || m_image.height() != client.Height())
            m_image = QImage(client.Width(), client.Height(), QImage::Format_RGB32);
        {
            QPainter imagePainter(&m_image);
            CDC dc;
            dc.AttachPainter(&imagePainter, DeviceInfo::ForImage(m_image));
            dc.FillSolidRect(client, background);
            paint(&dc);
            dc.DetachPainter();
        }
        painter.drawImage(0, 0, m_image);
    }

private:
    QImage m_image;
};
