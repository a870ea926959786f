#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

#include "platform/gui/GdiObjects.h"

// One call recorded by a metafile context, in the logical units it was made in. Composite calls
// (DrawText, Draw3dRect, DrawEdge, BitBlt) are recorded as the primitives they resolve to, with the
// line breaks and extents measured on the attribute device.
enum class MetaOp {
    SetMapMode,
    SetWindowOrg,
    SetViewportOrg,
    SetWindowExt,
    SetViewportExt,
    SelectPen,
    SelectBrush,
    SelectFont,
    SetTextColor,
    SetBkColor,
    SetBkMode,
    SetTextAlign,
    SetROP2,
    SaveDC,
    RestoreDC,
    IntersectClipRect,
    SelectClipNone,
    MoveTo,
    LineTo,
    Polyline,
    Polygon,
    Rectangle,
    Ellipse,
    Pie,
    Arc,
    FillRect,
    FillSolidRect,
    PatBlt,
    StretchBlt,
    SetPixel,
    TextOut,
    ExtTextOut,
};

struct MetaRecord {
    MetaOp op;
    std::vector<int> args;
    QString text;
    std::vector<CPoint> points;
    std::shared_ptr<const PenData> pen;
    std::shared_ptr<const BrushData> brush;
    std::shared_ptr<const FontData> font;
    std::shared_ptr<const QImage> image;
};

struct MetaFileData {
    std::vector<MetaRecord> records;
    int dpiX = 96; // resolution of the attribute device the page was measured on
    int dpiY = 96;
};
