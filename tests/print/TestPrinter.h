#pragma once

// A 300 dpi A4 page as the printer of a test, and the text a recorded page draws.
#include "platform/gui/DC.h"
#include "platform/gui/MetaFileDC.h"
#include "platform/gui/MetaRecord.h"

#include <QImage>

struct Printer300 {
    Printer300() : image(2480, 3508, QImage::Format_RGB32), dc(Init(image)) {}
    static QImage& Init(QImage& image)
    {
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        return image;
    }
    QImage image;
    CImageDC dc;
};

inline QString PageText(const CMetaFile& page)
{
    QString text;
    for (const MetaRecord& r : page.Records())
        if (r.op == MetaOp::TextOut)
            text += r.text;
    return text;
}
