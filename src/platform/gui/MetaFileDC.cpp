/*
 * Records drawing calls into a list and plays such a list back on a device context. Create points
 * the base context's recorder at m_records, the drawing calls fill it, and Close moves the list
 * together with the mapping resolution into a shared, read-only CMetaFile. PlayMetaFile then
 * repeats the records one by one through the ordinary drawing methods, after setting up a mapping,
 * scale and clip of its own that it takes back at the end.
 */
#include "platform/gui/MetaFileDC.h"

const std::vector<MetaRecord>& CMetaFile::Records() const
{
    // Returned by reference, so the empty list for a null metafile has to outlive the call.
    static const std::vector<MetaRecord> kNone;
    return m_data ? m_data->records : kNone;
}

CMetaFileDC::CMetaFileDC()
{
    DeviceInfo info;
    info.technology = DT_METAFILE;
    SetDeviceInfo(info);
}

CMetaFileDC::~CMetaFileDC() = default;

bool CMetaFileDC::Create()
{
    if (m_open)
        return false;
    m_records.clear();
    m_open = true;
    // The recorder holds the address of the member, so m_records must stay in place until Close
    // detaches it.
    SetRecorder(&m_records);
    return true;
}

CMetaFile CMetaFileDC::Close()
{
    if (!m_open)
        return {};
    auto data = std::make_shared<MetaFileData>();
    data->records = std::move(m_records);
    data->dpiX = m_mapDpiX;
    data->dpiY = m_mapDpiY;
    // A moved-from vector has no guaranteed content; clearing it makes Records() empty again.
    m_records.clear();
    m_open = false;
    SetRecorder(nullptr);
    // A closed context starts the next page from the defaults, as a new metafile context does.
    m_s = DefaultState();
    m_penDirty = m_brushDirty = true;
    m_saved.clear();
    FontChanged();
    return CMetaFile(std::move(data));
}

bool CDC::PlayMetaFile(const CMetaFile& metaFile)
{
    const MetaFileData* data = metaFile.Data();
    if (!data)
        return false;

    // The page plays in this context's current mapping; the parts it drew in device pixels of
    // its attribute device are scaled to this device's resolution.
    const double oldScale = m_playScale;
    const QPointF oldOffset = m_playOffset;
    const int oldDpiX = m_mapDpiX;
    const int oldDpiY = m_mapDpiY;
    const std::optional<QRegion> oldBase = m_baseClip;
    // The depth to return to. It is taken before the clip and viewport origin are changed below,
    // so the final RestoreDC brings both back.
    const int saved = SaveDC();

    // The caller's clip becomes the base for the replay, so a recorded SelectClipNone drops just
    // the page's own clip and not the caller's.
    m_baseClip = m_s.clip ? m_s.clip : m_baseClip;
    m_s.clip.reset();
    // The current viewport origin moves into the play offset and is then zeroed, so a recorded
    // SetViewportOrg counts from there. With scale 1, no earlier offset and an origin of (100,
    // 50), the page starts at (100, 50).
    m_playOffset = QPointF(m_s.vpOrg.x * oldScale + oldOffset.x(), m_s.vpOrg.y * oldScale + oldOffset.y());
    m_s.vpOrg = CPoint();
    // A page measured at 96 dpi and played at 600 dpi gets 600 / 96 = 6.25. Multiplying by the old
    // scale keeps nested replays right.
    m_playScale = oldScale * double(oldDpiY) / data->dpiY;
    m_mapDpiX = data->dpiX;
    m_mapDpiY = data->dpiY;
    MappingChanged();
    m_brushDirty = true;

    // Keeps the selected pens, brushes and fonts alive for the whole replay; the vector is
    // destroyed after RestoreDC has run.
    std::vector<std::unique_ptr<CGdiObject>> objects;
    // Arguments a record lacks read as 0 instead of running past the end.
    auto arg = [](const MetaRecord& r, std::size_t i) { return i < r.args.size() ? r.args[i] : 0; };
    for (const MetaRecord& r : data->records) {
        switch (r.op) {
        case MetaOp::SetMapMode: SetMapMode(arg(r, 0)); break;
        case MetaOp::SetWindowOrg: SetWindowOrg(arg(r, 0), arg(r, 1)); break;
        case MetaOp::SetViewportOrg: SetViewportOrg(arg(r, 0), arg(r, 1)); break;
        case MetaOp::SetWindowExt: SetWindowExt(arg(r, 0), arg(r, 1)); break;
        case MetaOp::SetViewportExt: SetViewportExt(arg(r, 0), arg(r, 1)); break;
        case MetaOp::SelectPen: {
            auto pen = std::make_unique<CPen>();
            pen->AttachData(r.pen);
            SelectObject(pen.get());
            objects.push_back(std::move(pen));
            break;
        }
        case MetaOp::SelectBrush: {
            auto brush = std::make_unique<CBrush>();
            brush->AttachData(r.brush);
            SelectObject(brush.get());
            objects.push_back(std::move(brush));
            break;
        }
        case MetaOp::SelectFont: {
            auto font = std::make_unique<CFont>();
            font->AttachData(r.font);
            SelectObject(font.get());
            objects.push_back(std::move(font));
            break;
        }
        case MetaOp::SetTextColor: SetTextColor(COLORREF(arg(r, 0))); break;
        case MetaOp::SetBkColor: SetBkColor(COLORREF(arg(r, 0))); break;
        case MetaOp::SetBkMode: SetBkMode(arg(r, 0)); break;
        case MetaOp::SetTextAlign: SetTextAlign(unsigned(arg(r, 0))); break;
        case MetaOp::SetROP2: SetROP2(arg(r, 0)); break;
        case MetaOp::SaveDC: SaveDC(); break;
        case MetaOp::RestoreDC:
            // Never below the state this replay started from.
            if (int(m_saved.size()) + arg(r, 0) + 1 > saved)
                RestoreDC(arg(r, 0));
            break;
        case MetaOp::IntersectClipRect: IntersectClipRect(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3)); break;
        case MetaOp::SelectClipNone: SelectClipRgn(nullptr); break;
        case MetaOp::MoveTo: MoveTo(arg(r, 0), arg(r, 1)); break;
        case MetaOp::LineTo: LineTo(arg(r, 0), arg(r, 1)); break;
        case MetaOp::Polyline: Polyline(r.points.data(), int(r.points.size())); break;
        case MetaOp::Polygon: Polygon(r.points.data(), int(r.points.size())); break;
        case MetaOp::Rectangle: Rectangle(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3)); break;
        case MetaOp::Ellipse: Ellipse(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3)); break;
        case MetaOp::Pie:
            Pie(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3), arg(r, 4), arg(r, 5), arg(r, 6), arg(r, 7));
            break;
        case MetaOp::Arc:
            Arc(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3), arg(r, 4), arg(r, 5), arg(r, 6), arg(r, 7));
            break;
        case MetaOp::FillRect: {
            CBrush brush;
            brush.AttachData(r.brush);
            FillRect(CRect(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3)), &brush);
            break;
        }
        case MetaOp::FillSolidRect:
            FillSolidRect(CRect(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3)), COLORREF(arg(r, 4)));
            break;
        case MetaOp::PatBlt: PatBlt(arg(r, 0), arg(r, 1), arg(r, 2), arg(r, 3), std::uint32_t(arg(r, 4))); break;
        case MetaOp::StretchBlt:
            if (r.image) {
                // The image is drawn directly through DrawBlit, so a context that is itself
                // recording gets a copy of the record here.
                if (m_recorder)
                    Record(MetaRecord(r));
                // The record holds position and size, while MapRect takes corners: 10, 20, 30, 40
                // becomes 10, 20, 40, 60. The whole stored image is the source.
                DrawBlit(MapRect(arg(r, 0), arg(r, 1), arg(r, 0) + arg(r, 2), arg(r, 1) + arg(r, 3)), *r.image,
                         QRectF(r.image->rect()), std::uint32_t(arg(r, 4)));
            }
            break;
        case MetaOp::SetPixel: SetPixel(arg(r, 0), arg(r, 1), COLORREF(arg(r, 2))); break;
        case MetaOp::TextOut: TextOut(arg(r, 0), arg(r, 1), r.text); break;
        case MetaOp::ExtTextOut: {
            CRect rect;
            if (r.points.size() == 2)
                rect = CRect(r.points[0], r.points[1]);
            // The character advances follow x, y and the options, one per QChar: a text of three
            // needs at least six arguments. With fewer, the advances are left out altogether.
            const bool hasDx = r.args.size() >= 3 + std::size_t(r.text.size()) && !r.text.isEmpty();
            ExtTextOut(arg(r, 0), arg(r, 1), unsigned(arg(r, 2)), r.points.size() == 2 ? &rect : nullptr, r.text,
                       hasDx ? r.args.data() + 3 : nullptr);
            break;
        }
        }
    }

    RestoreDC(saved);
    // These fields are put back by hand, and the mapping and clip are worked out again once they
    // all hold the caller's values.
    m_playScale = oldScale;
    m_playOffset = oldOffset;
    m_mapDpiX = oldDpiX;
    m_mapDpiY = oldDpiY;
    m_baseClip = oldBase;
    MappingChanged();
    ApplyClip();
    return true;
}
