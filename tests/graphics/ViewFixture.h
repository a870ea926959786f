#pragma once

#include "graphics/GraphicsIds.h"
#include "graphics/VView.h"
#include "platform/gui/DC.h"
#include "platform/gui/MetaFileDC.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

// A recording target whose attribute device has the given resolution and colour count, so that
// a test reads back exactly what a paint drew.
struct Recording {
    explicit Recording(int dpi = 96, int numColors = -1)
        : image(8, 8, QImage::Format_RGB32), painter(&image)
    {
        DeviceInfo info;
        info.dpiX = info.dpiY = dpi;
        info.numColors = numColors;
        attrib.AttachPainter(&painter, info);
        dc.Create();
        dc.SetAttribDC(&attrib);
    }
    ~Recording() { attrib.DetachPainter(); }

    std::vector<MetaRecord> Ops(MetaOp op) const
    {
        std::vector<MetaRecord> out;
        for (const MetaRecord& r : dc.Records())
            if (r.op == op)
                out.push_back(r);
        return out;
    }
    // The drawing calls alone, as "M x,y", "L x,y" and "E l,t,r,b".
    std::vector<std::string> Strokes() const
    {
        std::vector<std::string> out;
        for (const MetaRecord& r : dc.Records()) {
            const char* tag = r.op == MetaOp::MoveTo ? "M" : r.op == MetaOp::LineTo ? "L" : r.op == MetaOp::Ellipse ? "E" : nullptr;
            if (!tag)
                continue;
            std::string s = tag;
            for (std::size_t i = 0; i < r.args.size(); ++i)
                s += (i ? "," : " ") + std::to_string(r.args[i]);
            out.push_back(s);
        }
        return out;
    }

    QImage image;
    QPainter painter;
    CDC attrib;
    CMetaFileDC dc;
};

// A view of the given client size that paints straight into its target.
inline void PrepareView(CVView& view, int width, int height)
{
    view.Window().SetClientRect(CRect(0, 0, width, height));
    view.SetDoubleBuffer(0);
}

inline CVElement MakeLine(double a1, double r1, double a2, double r2)
{
    CVElement e;
    e.m_Type = VElementType::Line;
    e.SetPoints(a1, r1, a2, r2);
    return e;
}

inline CVElement MakeText(const QString& text, double angle, double radius, double fontSize = 12.0)
{
    CVElement e;
    e.m_Type = VElementType::Text;
    e.SetText(text);
    e.SetPoint1(angle, radius);
    e.m_FontSize = fontSize;
    e.m_Font.SetFaceName(QStringLiteral("Arial"));
    return e;
}
