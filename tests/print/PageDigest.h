#pragma once

// A digest of every call a recorded page makes, so that a layout's pages can be compared with
// the pages it made before a change.
#include "platform/gui/MetaFileDC.h"
#include "platform/gui/MetaRecord.h"

#include <QCryptographicHash>
#include <QDataStream>

inline QString PageDigest(const CMetaFile& page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const MetaRecord& r : page.Records()) {
        out << int(r.op) << r.text;
        for (int a : r.args)
            out << a;
        for (const CPoint& p : r.points)
            out << int(p.x) << int(p.y);
        if (r.pen)
            out << r.pen->style << r.pen->width << quint32(r.pen->color);
        if (r.brush)
            out << r.brush->style << quint32(r.brush->color) << r.brush->hatch;
        if (r.font)
            out << r.font->lf.ToBytes();
        if (r.image)
            {
            out << r.image->size();
            out.writeRawData(reinterpret_cast<const char*>(r.image->constBits()), int(r.image->sizeInBytes()));
        }
        out << quint8(0xFF);
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}
