/*
 * Implements a GDI-style device context on top of QPainter. Drawing calls take logical
 * coordinates, add themselves to a recording when one is being made, and then paint if a painter
 * is attached. Map turns logical coordinates into painter pixels through the mapping mode, origins
 * and play scale, so the painter's own transform stays at identity. The selected objects, colours,
 * mapping, clip and current position sit together in m_s, which SaveDC and RestoreDC copy as a
 * unit; dirty flags and cached fonts delay the matching painter updates until a drawing call needs
 * them. Text is measured on the attribute device but drawn with a font made for the mapped device.
 */
#include "platform/gui/DC.h"

#include "platform/core/SymbolText.h"
#include "platform/gui/MetaRecord.h"
#include "platform/gui/PrintInfo.h"

#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrinter>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

namespace {

// Sends halves towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3. Shifting a value by a whole number therefore shifts its result by the same amount, so
// the spacing of mapped points does not change on crossing zero.
double RoundHalfUp(double v)
{
    return std::floor(v + 0.5);
}

// Logical units per inch of the fixed mapping modes.
double UnitsPerInch(int mode)
{
    // Zero means that the mode has no fixed unit. The extent getters test for a positive result to
    // recognise fixed modes, and MappingScale divides by the result only after it has dealt with
    // the text, isotropic and anisotropic modes.
    switch (mode) {
    case MM_LOMETRIC: return 254.0;
    case MM_HIMETRIC: return 2540.0;
    case MM_LOENGLISH: return 100.0;
    case MM_HIENGLISH: return 1000.0;
    case MM_TWIPS: return 1440.0;
    default: return 0.0;
    }
}

// A tiny image per resolution serves as the measuring device, so text is measured the same way
// for every target of that resolution.
const QImage& MeasureDevice(int dpiX, int dpiY)
{
    // A std::map keeps its elements in place when others are added, so references handed out
    // earlier stay valid. Qt stores the resolution in dots per metre: 96 dpi becomes 3780, which
    // reads back as 96.012 and so rounds to 96 again.
    static std::map<std::pair<int, int>, QImage> devices;
    auto it = devices.find({dpiX, dpiY});
    if (it == devices.end()) {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpiX / 0.0254));
        image.setDotsPerMeterY(qRound(dpiY / 0.0254));
        it = devices.emplace(std::pair{dpiX, dpiY}, image).first;
    }
    return it->second;
}

// Cell height (ascent + descent) per em of a family, for fonts asked for by cell height.
double CellPerEm(const QFont& font)
{
    static QHash<QString, double> cache;
    // The size is left out of the key because the ratio is taken from a probe at 1000 pixels per
    // em, where the rounding of metrics hardly counts. An ascent of 905 and a descent of 212, for
    // instance, give 1.117.
    const QString key = font.family() + QLatin1Char('/') + QString::number(font.weight()) +
                        (font.italic() ? QLatin1String("i") : QLatin1String(""));
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QFont probe(font);
    probe.setPixelSize(1000);
    const QFontMetricsF fm(probe, &MeasureDevice(96, 96));
    double ratio = (fm.ascent() + fm.descent()) / 1000.0;
    // FontPointSize divides by this ratio, so a font that reports no height must not yield zero.
    if (ratio <= 0.0)
        ratio = 1.0;
    cache.insert(key, ratio);
    return ratio;
}

// A painter that is not active has no paint engine, hence the check for null. Callers must ask
// before they set one of the RasterOp modes, since an engine without the feature cannot combine
// source and destination bits.
bool SupportsRasterOps(QPainter* p)
{
    return p && p->paintEngine() && p->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

// Pattern codes share the modes of their source counterparts, because the caller passes the
// pattern in as the painted colour. For other codes the returned mode has no meaning, and the
// caller has to look at *supported first.
QPainter::CompositionMode CompositionFor(std::uint32_t rop, bool* supported)
{
    *supported = true;
    switch (rop) {
    case SRCCOPY:
    case PATCOPY: return QPainter::CompositionMode_Source;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT:
    case PATINVERT: return QPainter::RasterOp_SourceXorDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    case DSTINVERT: return QPainter::RasterOp_NotDestination;
    default: *supported = false; return QPainter::CompositionMode_Source;
    }
}

int RegionType(const QRegion& r)
{
    // An empty region has to be told apart first, as its rectangle count is not 1 and it would
    // otherwise be reported as complex.
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

// Both MakeFont and the probe in FontPointSize go through here, so the cell ratio is measured on
// the family that is later drawn. An empty face is treated like the old system faces; other names
// pass through unchanged.
QString ResolveFontFamily(const QString& face)
{
    // fontconfig would answer Noto Sans for the old bitmap face; its metric twin here is Liberation Sans.
    if (face.isEmpty() || face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
        face.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0 ||
        face.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return face;
}

DeviceInfo DeviceInfo::ForImage(const QImage& image)
{
    DeviceInfo info;
    // An image without a stored resolution counts as 96 dpi. Rounding undoes the loss of the
    // per-metre form: 3780 dots per metre times 0.0254 is 96.012, so 96.
    info.dpiX = image.dotsPerMeterX() > 0 ? qRound(image.dotsPerMeterX() * 0.0254) : 96;
    info.dpiY = image.dotsPerMeterY() > 0 ? qRound(image.dotsPerMeterY() * 0.0254) : 96;
    info.horzRes = info.physWidth = image.width();
    info.vertRes = info.physHeight = image.height();
    info.bitsPixel = image.depth();
    info.numColors = image.depth() == 1 ? 2 : -1;
    return info;
}

DeviceInfo DeviceInfo::ForPrinter(const QPrinter& printer)
{
    DeviceInfo info;
    info.dpiX = info.dpiY = printer.resolution();
    // From millimetres, as printer drivers report whole device pixels of the sheet (A4 at 300 dpi
    // is 2480 pixels wide; Qt's point-based pixel rectangles give 2479).
    const QPageLayout layout = printer.pageLayout();
    // The full rectangle is the sheet and the paint rectangle is what the margins leave. Their
    // difference gives the physical offset: a left margin of 5 mm at 300 dpi is 59.06, so 59
    // pixels.
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    auto px = [&](double mm, int dpi) { return qRound(mm * dpi / 25.4); };
    info.physWidth = px(full.width(), info.dpiX);
    info.physHeight = px(full.height(), info.dpiY);
    info.horzRes = px(paint.width(), info.dpiX);
    info.vertRes = px(paint.height(), info.dpiY);
    info.physOffsetX = px(paint.left() - full.left(), info.dpiX);
    info.physOffsetY = px(paint.top() - full.top(), info.dpiY);
    // A greyscale printer is presented as a two-colour, one-bit device, so code that asks for the
    // colour count or depth takes its black-and-white path.
    info.numColors = printer.colorMode() == QPrinter::GrayScale ? 2 : -1;
    info.bitsPixel = printer.colorMode() == QPrinter::GrayScale ? 1 : 24;
    info.technology = DT_RASPRINTER;
    return info;
}

DeviceInfo DeviceInfo::ForWidget(const QWidget& widget)
{
    DeviceInfo info;
    info.dpiX = widget.logicalDpiX();
    info.dpiY = widget.logicalDpiY();
    info.horzRes = info.physWidth = widget.width();
    info.vertRes = info.physHeight = widget.height();
    info.bitsPixel = 32;
    return info;
}

// ---------------------------------------------------------------------------------------------

CDC::State CDC::DefaultState()
{
    // Each selection keeps the object, a token that expires with the object, and the object's
    // data. Drawing reads only the data; the token tells GetCurrentPen and its siblings whether
    // the object pointer may still be handed out.
    State s;
    s.pen = {StockPen(BLACK_PEN), StockPen(BLACK_PEN)->LifeToken(), StockPen(BLACK_PEN)->Data()};
    s.brush = {StockBrush(WHITE_BRUSH), StockBrush(WHITE_BRUSH)->LifeToken(), StockBrush(WHITE_BRUSH)->Data()};
    s.font = {StockFont(SYSTEM_FONT), StockFont(SYSTEM_FONT)->LifeToken(), StockFont(SYSTEM_FONT)->Data()};
    return s;
}

CDC::CDC() : m_s(DefaultState()) {}

CDC::~CDC()
{
    EndOwnPainter();
}

// Makes the painter match this context. Map already delivers painter pixels, so the transform is
// reset to identity; a leftover one would be applied on top. An image target is remembered so that
// GetPixel and blits can read its pixels directly. The painter knows nothing of the selected pen,
// brush, font or clip yet, so the first three are marked for renewal and the clip is set at once.
void CDC::AttachPainter(QPainter* painter, const DeviceInfo& info)
{
    EndOwnPainter();
    m_painter = painter;
    SetDeviceInfo(info);
    if (m_painter) {
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setTransform(QTransform());
        if (m_painter->device() && m_painter->device()->devType() == QInternal::Image)
            m_targetImage = static_cast<QImage*>(m_painter->device());
    }
    m_penDirty = m_brushDirty = true;
    m_painterFontSet = m_painterHasTextPen = false;
    MappingChanged();
    ApplyClip();
}

// A painter attached from outside is only forgotten here, not ended; that remains its owner's
// task. Only a painter made by BeginOwnPainter is ended.
void CDC::DetachPainter()
{
    EndOwnPainter();
    m_painter = nullptr;
    m_targetImage = nullptr;
}

void CDC::BeginOwnPainter(QPaintDevice* device, const DeviceInfo& info)
{
    EndOwnPainter();
    auto painter = std::make_unique<QPainter>(device);
    if (!painter->isActive()) { // formats Qt cannot paint on (indexed bitmaps) are read-only here
        // The context is left without a painter but with valid device data: measuring and mapping
        // work, drawing calls paint nothing, and a selected bitmap can still serve as the source
        // of a blit.
        DetachPainter();
        SetDeviceInfo(info);
        return;
    }
    // Ownership is taken only after attaching, because AttachPainter begins by ending whatever
    // m_ownPainter holds. With the two steps swapped it would destroy the painter it is about to
    // use.
    AttachPainter(painter.get(), info);
    m_ownPainter = std::move(painter);
}

// Must run while the painted device still exists, as ending a painter touches its device. The
// painter pointer and target image are cleared only if they belong to the owned painter, so one
// attached from outside is left in place.
void CDC::EndOwnPainter()
{
    if (m_ownPainter) {
        if (m_ownPainter->isActive())
            m_ownPainter->end();
        if (m_painter == m_ownPainter.get()) {
            m_painter = nullptr;
            m_targetImage = nullptr;
        }
        m_ownPainter.reset();
    }
}

// The new context takes the resolution of dc's attribute device, or the defaults when dc is null,
// but starts with a surface of one pixel. Callers select a bitmap of their own to get a usable
// area.
bool CDC::CreateCompatibleDC(CDC* dc)
{
    DetachPainter();
    m_memory = true;
    m_attrib = nullptr;
    DeviceInfo info = dc ? dc->GetAttribDC()->m_dev : DeviceInfo();
    info.technology = DT_RASDISPLAY;
    info.horzRes = info.vertRes = info.physWidth = info.physHeight = 1;
    info.physOffsetX = info.physOffsetY = 0;
    SetDeviceInfo(info);
    m_defaultBitmap.CreateBitmap(1, 1, 1, 32);
    // Selecting a bitmap is refused unless m_memory is set, so that flag had to come first. The
    // call also opens the painter on the default bitmap.
    SelectObject(&m_defaultBitmap);
    return true;
}

// Passing the context itself, or null, makes it its own attribute device. The attribute device
// answers capability queries and supplies the resolution for measuring text and for LPtoDP and
// DPtoLP, while painting keeps using the mapped resolution.
void CDC::SetAttribDC(CDC* dc)
{
    m_attrib = (dc == this) ? nullptr : dc;
    if (m_dev.technology == DT_METAFILE) {
        // A recording is measured and mapped for its attribute device.
        SetDeviceInfo(GetAttribDC()->m_dev);
        m_dev.technology = DT_METAFILE; // still a recording, while capabilities answer for the attribute
    }
    m_attribMetrics.reset();
    MappingChanged();
}

// Answers come from the attribute device. Sizes in millimetres are derived from pixels and
// resolution: 1920 pixels at 96 dpi are 508 mm. The physical page values are zero for anything but
// a printer, so a caller can tell that there is no unprintable margin.
int CDC::GetDeviceCaps(int index) const
{
    const CDC* a = GetAttribDC();
    const DeviceInfo& d = a->m_dev;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return d.technology;
    case HORZSIZE: return qRound(d.horzRes * 25.4 / d.dpiX);
    case VERTSIZE: return qRound(d.vertRes * 25.4 / d.dpiY);
    case HORZRES: return d.horzRes;
    case VERTRES: return d.vertRes;
    case BITSPIXEL: return d.bitsPixel;
    case PLANES: return 1;
    case NUMCOLORS: return d.numColors;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return d.dpiX;
    case LOGPIXELSY: return d.dpiY;
    case SIZEPALETTE: return 0;
    case PHYSICALWIDTH: return d.technology == DT_RASPRINTER ? d.physWidth : 0;
    case PHYSICALHEIGHT: return d.technology == DT_RASPRINTER ? d.physHeight : 0;
    case PHYSICALOFFSETX: return d.technology == DT_RASPRINTER ? d.physOffsetX : 0;
    case PHYSICALOFFSETY: return d.technology == DT_RASPRINTER ? d.physOffsetY : 0;
    default: return 0;
    }
}

// --- recording ------------------------------------------------------------------------------

void CDC::Record(MetaRecord&& record)
{
    // Unlike RecordInts this does not check for a recorder, so callers test m_recorder first. That
    // also spares them from building a record with copied points or images when nothing is being
    // recorded.
    m_recorder->push_back(std::move(record));
}

// Records an operation that whole numbers describe completely, and does nothing when no recording
// is made. The fields after the numbers stay empty; in order they hold text, points, pen, brush,
// font and image.
void CDC::RecordInts(int op, std::initializer_list<int> args)
{
    if (m_recorder)
        m_recorder->push_back(MetaRecord{MetaOp(op), std::vector<int>(args), {}, {}, {}, {}, {}, {}});
}

// --- mapping --------------------------------------------------------------------------------

namespace {

struct Scale {
    double x;
    double y;
};

// Gives device pixels per logical unit on each axis. In the fixed modes y grows upwards, hence the
// minus sign: MM_LOMETRIC at 300 dpi gives 300 / 254 = 1.181 for x and -1.181 for y. With free
// extents, a window of 1000 on a viewport of 500 gives 0.5, and a negative extent flips the axis.
// A zero window extent gives 1.0 instead of a division by zero.
Scale MappingScale(int mode, CSize winExt, CSize vpExt, int dpiX, int dpiY)
{
    if (mode == MM_TEXT)
        return {1.0, 1.0};
    if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC)
        return {winExt.cx ? double(vpExt.cx) / winExt.cx : 1.0, winExt.cy ? double(vpExt.cy) / winExt.cy : 1.0};
    const double upi = UnitsPerInch(mode);
    return {dpiX / upi, -dpiY / upi};
}

} // namespace

double CDC::ScaleX() const
{
    return MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, m_mapDpiX, m_mapDpiY).x;
}

double CDC::ScaleY() const
{
    return MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, m_mapDpiX, m_mapDpiY).y;
}

// Rounds to whole pixels of the mapped device first and applies the play scale afterwards, so a
// page shown smaller keeps the positions it has at full size. For example, x = 10 in MM_LOMETRIC
// at 300 dpi is 11.81, so 12, and at a play scale of 0.32 it lands on 3.84. Scaling before
// rounding would let neighbouring items drift against each other in a preview.
QPointF CDC::Map(double x, double y) const
{
    const Scale s = MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, m_mapDpiX, m_mapDpiY);
    const double vx = RoundHalfUp((x - m_s.winOrg.x) * s.x) + m_s.vpOrg.x;
    const double vy = RoundHalfUp((y - m_s.winOrg.y) * s.y) + m_s.vpOrg.y;
    if (m_playScale == 1.0)
        return {vx + m_playOffset.x(), vy + m_playOffset.y()};
    return {vx * m_playScale + m_playOffset.x(), vy * m_playScale + m_playOffset.y()};
}

QRectF CDC::MapRect(int left, int top, int right, int bottom) const
{
    // Normalising is needed because modes with y upwards, and callers passing negative sizes,
    // yield corners in reverse order, and a rectangle of negative size counts as empty in
    // FillDevice.
    return QRectF(Map(left, top), Map(right, bottom)).normalized();
}

double CDC::LogicalToDeviceY(double units) const
{
    // A length has no origin and no direction, so only the size of the scale counts. The result is
    // not rounded.
    return std::abs(units * ScaleY()) * m_playScale;
}

int CDC::SetMapMode(int mode)
{
    const int old = m_s.mapMode;
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    m_s.mapMode = mode;
    // Fixed modes take their scale from the resolution, so stored extents are reset. A later
    // switch to a mode with free extents then starts at one pixel per unit instead of picking up
    // old values. Switching between the two free modes keeps the extents.
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
        m_s.winExt = {1, 1};
        m_s.vpExt = {1, 1};
    }
    MappingChanged();
    RecordInts(int(MetaOp::SetMapMode), {mode});
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint old = m_s.winOrg;
    // Moving an origin changes no scale, so pens and fonts stay valid and MappingChanged is not
    // called. The same holds for the viewport origin.
    m_s.winOrg = {x, y};
    RecordInts(int(MetaOp::SetWindowOrg), {x, y});
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint old = m_s.vpOrg;
    m_s.vpOrg = {x, y};
    RecordInts(int(MetaOp::SetViewportOrg), {x, y});
    return old;
}

// Extents take effect only in the isotropic and anisotropic modes. There a zero is refused with an
// empty size and is not recorded, as it would make the scale useless. In other modes the state
// stays as it is, but the call is still recorded and the previous extent returned.
CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize old = GetWindowExt();
    if (m_s.mapMode == MM_ISOTROPIC || m_s.mapMode == MM_ANISOTROPIC) {
        if (cx == 0 || cy == 0)
            return {};
        m_s.winExt = {cx, cy};
        MappingChanged();
    }
    RecordInts(int(MetaOp::SetWindowExt), {cx, cy});
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    const CSize old = GetViewportExt();
    if (m_s.mapMode == MM_ISOTROPIC || m_s.mapMode == MM_ANISOTROPIC) {
        if (cx == 0 || cy == 0)
            return {};
        m_s.vpExt = {cx, cy};
        MappingChanged();
    }
    RecordInts(int(MetaOp::SetViewportExt), {cx, cy});
    return old;
}

// In fixed modes the stored extents are not used, so a matching pair is worked out from the
// surface. A sheet 2480 pixels wide at 300 dpi in MM_LOMETRIC gives 254 * 2480 / 300 = 2100 units,
// and GetViewportExt gives 2480 pixels; their ratio is again the scale of 1.181. The viewport
// height is negative there because y grows upwards.
CSize CDC::GetWindowExt() const
{
    const double upi = UnitsPerInch(m_s.mapMode);
    if (upi > 0)
        return {qRound(upi * GetAttribDC()->m_dev.horzRes / GetAttribDC()->m_dev.dpiX),
                qRound(upi * GetAttribDC()->m_dev.vertRes / GetAttribDC()->m_dev.dpiY)};
    return m_s.winExt;
}

CSize CDC::GetViewportExt() const
{
    if (UnitsPerInch(m_s.mapMode) > 0)
        return {GetAttribDC()->m_dev.horzRes, -GetAttribDC()->m_dev.vertRes};
    return m_s.vpExt;
}

// Converts for the attribute device, whose resolution may differ from the one used for painting,
// and leaves out the play scale and offset. The results are therefore device units for the
// caller's arithmetic, not necessarily the painter pixels that Map returns.
void CDC::LPtoDP(CPoint* points, int count) const
{
    const DeviceInfo& d = GetAttribDC()->m_dev;
    const Scale s = MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, d.dpiX, d.dpiY);
    for (int i = 0; i < count; ++i) {
        points[i].x = int(RoundHalfUp((points[i].x - m_s.winOrg.x) * s.x)) + m_s.vpOrg.x;
        points[i].y = int(RoundHalfUp((points[i].y - m_s.winOrg.y) * s.y)) + m_s.vpOrg.y;
    }
}

void CDC::LPtoDP(CRect* rect) const
{
    CPoint pts[2] = {rect->TopLeft(), rect->BottomRight()};
    LPtoDP(pts, 2);
    *rect = CRect(pts[0], pts[1]);
}

// Sizes ignore the origins and the direction of the axes, so a positive height stays positive even
// where y grows upwards.
void CDC::LPtoDP(CSize* size) const
{
    const DeviceInfo& d = GetAttribDC()->m_dev;
    const Scale s = MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, d.dpiX, d.dpiY);
    size->cx = int(RoundHalfUp(size->cx * std::abs(s.x)));
    size->cy = int(RoundHalfUp(size->cy * std::abs(s.y)));
}

// Reverses LPtoDP, but rounding in both directions means that a round trip need not return the
// starting value. In MM_LOMETRIC at 96 dpi the scale is 0.378: logical 10 becomes pixel 4, and
// pixel 4 becomes logical 11.
void CDC::DPtoLP(CPoint* points, int count) const
{
    const DeviceInfo& d = GetAttribDC()->m_dev;
    const Scale s = MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, d.dpiX, d.dpiY);
    for (int i = 0; i < count; ++i) {
        points[i].x = int(RoundHalfUp((points[i].x - m_s.vpOrg.x) / s.x)) + m_s.winOrg.x;
        points[i].y = int(RoundHalfUp((points[i].y - m_s.vpOrg.y) / s.y)) + m_s.winOrg.y;
    }
}

void CDC::DPtoLP(CRect* rect) const
{
    CPoint pts[2] = {rect->TopLeft(), rect->BottomRight()};
    DPtoLP(pts, 2);
    *rect = CRect(pts[0], pts[1]);
}

void CDC::DPtoLP(CSize* size) const
{
    const DeviceInfo& d = GetAttribDC()->m_dev;
    const Scale s = MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, d.dpiX, d.dpiY);
    size->cx = int(RoundHalfUp(size->cx / std::abs(s.x)));
    size->cy = int(RoundHalfUp(size->cy / std::abs(s.y)));
}

// Has to be called after any change of scale or resolution, since pen widths and font sizes are
// given in logical units. Brushes have no size and stay as they are.
void CDC::MappingChanged()
{
    m_penDirty = true;
    FontChanged();
}

// Drops everything derived from the selected font: both sets of metrics, the drawing font and the
// symbol test. Clearing m_painterFontSet makes the next DrawTextLine hand the new font to the
// painter.
void CDC::FontChanged()
{
    m_outFont.reset();
    m_outMetrics.reset();
    m_attribMetrics.reset();
    m_symbolFont.reset();
    m_painterFontSet = false;
}

// --- objects --------------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen)
{
    if (!pen || !pen->Data())
        return nullptr;
    // Read before the selection is overwritten, because GetCurrentPen looks at m_s.pen. The record
    // stores the pen's data rather than the object, so a replay does not depend on the object's
    // lifetime. Brushes and fonts follow the same pattern.
    CPen* previous = GetCurrentPen();
    m_s.pen = {pen, pen->LifeToken(), pen->Data()};
    m_penDirty = true;
    if (m_recorder)
        Record(MetaRecord{MetaOp::SelectPen, {}, {}, {}, pen->Data(), {}, {}, {}});
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush || !brush->Data())
        return nullptr;
    CBrush* previous = GetCurrentBrush();
    m_s.brush = {brush, brush->LifeToken(), brush->Data()};
    m_brushDirty = true;
    if (m_recorder)
        Record(MetaRecord{MetaOp::SelectBrush, {}, {}, {}, {}, brush->Data(), {}, {}});
    return previous;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font || !font->Data())
        return nullptr;
    CFont* previous = GetCurrentFont();
    // Selecting a font with the same data again, as when a caller puts back the one in use, keeps
    // the cached fonts and metrics, which are costly to rebuild.
    const bool same = m_s.font.data == font->Data();
    m_s.font = {font, font->LifeToken(), font->Data()};
    if (!same)
        FontChanged();
    if (m_recorder)
        Record(MetaRecord{MetaOp::SelectFont, {}, {}, {}, {}, {}, font->Data(), {}});
    return previous;
}

// Only memory contexts accept a bitmap. Selecting one ends the painter on the former bitmap and
// opens another on the new image, whose size and depth become those of the device. The image is
// also kept in m_bitmapImage, so a format that cannot be painted on can still be read by blits.
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    if (!m_memory || !bitmap || !bitmap->Image())
        return nullptr;
    CBitmap* previous = GetCurrentBitmap();
    m_bitmap = {bitmap, bitmap->LifeToken(), bitmap->Image()};
    m_bitmapImage = bitmap->Image();
    DeviceInfo info = DeviceInfo::ForImage(*m_bitmapImage);
    info.dpiX = m_dev.dpiX; // a compatible context keeps the resolution it was made for
    info.dpiY = m_dev.dpiY;
    BeginOwnPainter(m_bitmapImage.get(), info);
    return previous;
}

// Works by trying each kind in turn, which relies on the stock lookups returning null for an index
// of another kind. The result is the object that was selected before, or null for an unknown
// index.
CGdiObject* CDC::SelectStockObject(int index)
{
    if (CPen* pen = StockPen(index))
        return SelectObject(pen);
    if (CBrush* brush = StockBrush(index))
        return SelectObject(brush);
    if (CFont* font = StockFont(index))
        return SelectObject(font);
    return nullptr;
}

// If the selected pen object has been destroyed, a pen owned by this context takes over its data,
// so that the usual pattern of selecting, drawing and putting back the previous pen keeps working.
// That pen is reused: its contents may change on a later call, and it lives no longer than the
// context. Brushes and fonts are handled alike.
CPen* CDC::GetCurrentPen() const
{
    if (m_s.pen.life.expired()) {
        m_lostPen.AttachData(m_s.pen.data);
        return &m_lostPen;
    }
    return const_cast<CPen*>(m_s.pen.obj);
}

CBrush* CDC::GetCurrentBrush() const
{
    if (m_s.brush.life.expired()) {
        m_lostBrush.AttachData(m_s.brush.data);
        return &m_lostBrush;
    }
    return const_cast<CBrush*>(m_s.brush.obj);
}

CFont* CDC::GetCurrentFont() const
{
    if (m_s.font.life.expired()) {
        m_lostFont.AttachData(m_s.font.data);
        return &m_lostFont;
    }
    return const_cast<CFont*>(m_s.font.obj);
}

CBitmap* CDC::GetCurrentBitmap() const
{
    if (!m_bitmap.obj)
        return nullptr;
    // For a destroyed bitmap the one-pixel default is returned, so a caller that puts the previous
    // bitmap back still gets something it can select.
    if (m_bitmap.life.expired())
        return const_cast<CBitmap*>(&m_defaultBitmap);
    return const_cast<CBitmap*>(m_bitmap.obj);
}

// --- attributes -----------------------------------------------------------------------------

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF old = m_s.textColor;
    // Only the three colour bytes are kept. The painter needs no notice, since DrawTextLine
    // compares this value with the colour it last used.
    m_s.textColor = color & 0xFFFFFF;
    RecordInts(int(MetaOp::SetTextColor), {int(color & 0xFFFFFF)});
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF old = m_s.bkColor;
    m_s.bkColor = color & 0xFFFFFF;
    RecordInts(int(MetaOp::SetBkColor), {int(color & 0xFFFFFF)});
    return old;
}

int CDC::SetBkMode(int mode)
{
    const int old = m_s.bkMode;
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    m_s.bkMode = mode;
    RecordInts(int(MetaOp::SetBkMode), {mode});
    return old;
}

unsigned CDC::SetTextAlign(unsigned flags)
{
    const unsigned old = m_s.textAlign;
    m_s.textAlign = flags;
    RecordInts(int(MetaOp::SetTextAlign), {int(flags)});
    return old;
}

int CDC::SetROP2(int mode)
{
    const int old = m_s.rop2;
    m_s.rop2 = mode;
    // The raster operation is put on the painter by ApplyPen, which also replaces the pen colour
    // for the black and white modes, so the pen has to be applied again.
    m_penDirty = m_brushDirty = true;
    RecordInts(int(MetaOp::SetROP2), {mode});
    return old;
}

// Returns the depth after saving, counted from 1, which RestoreDC accepts. The bitmap selection is
// not part of m_s and is therefore unaffected by saving and restoring.
int CDC::SaveDC()
{
    m_saved.push_back(m_s);
    RecordInts(int(MetaOp::SaveDC), {});
    return int(m_saved.size());
}

// A negative value counts from the newest state: with three saved, -1 picks the third and -3 the
// first. A positive value is the depth SaveDC returned. The chosen state and the ones above it are
// removed. A value outside the stack changes nothing and is not recorded.
bool CDC::RestoreDC(int saved)
{
    const int depth = int(m_saved.size());
    const int target = saved < 0 ? depth + saved + 1 : saved; // depth to restore
    if (target < 1 || target > depth)
        return false;
    // Recorded relative to the top, so that a page plays inside any caller's saved states.
    RecordInts(int(MetaOp::RestoreDC), {target - depth - 1});
    // The state has to be copied before the stack is cut, since the cut removes it. Afterwards the
    // painter still carries the old pen, brush, font and clip, so they are renewed or marked for
    // renewal.
    m_s = m_saved[std::size_t(target - 1)];
    m_saved.resize(std::size_t(target - 1));
    m_penDirty = m_brushDirty = true;
    FontChanged();
    ApplyClip();
    return true;
}

// --- clipping -------------------------------------------------------------------------------

void CDC::ApplyClip()
{
    if (!m_painter)
        return;
    // The context's own clip was already cut with the base clip when it was built, so setting it
    // alone is enough. Without one the base clip holds, and only without either is clipping turned
    // off.
    if (m_s.clip)
        m_painter->setClipRegion(*m_s.clip);
    else if (m_baseClip)
        m_painter->setClipRegion(*m_baseClip);
    else
        m_painter->setClipping(false);
}

// The clip is kept in painter pixels, so later changes of the mapping do not move it. Right and
// bottom are exclusive, while a QRect made from two points includes its second point, hence the
// -1: a right edge at 10 makes pixel 9 the last one.
int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    RecordInts(int(MetaOp::IntersectClipRect), {left, top, right, bottom});
    const QRectF r = MapRect(left, top, right, bottom);
    const QRect device(QPoint(int(RoundHalfUp(r.left())), int(RoundHalfUp(r.top()))),
                       QPoint(int(RoundHalfUp(r.right())) - 1, int(RoundHalfUp(r.bottom())) - 1));
    // With no clip in force, the start is a square so large that it stands for an unbounded area.
    // A rectangle without area leaves an empty region, which blocks drawing and is reported as
    // NULLREGION.
    QRegion current = m_s.clip ? *m_s.clip
                      : m_baseClip ? *m_baseClip
                                   : QRegion(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
    m_s.clip = current.intersected(device);
    ApplyClip();
    return RegionType(*m_s.clip);
}

int CDC::SelectClipRgn(std::nullptr_t)
{
    // Removes only the clip set through this context. The base clip stays in force, and the
    // returned type describes what remains.
    RecordInts(int(MetaOp::SelectClipNone), {});
    m_s.clip.reset();
    ApplyClip();
    return m_baseClip ? RegionType(*m_baseClip) : SIMPLEREGION;
}

// Without any clip the whole device surface is the answer. The box is then taken back through the
// steps of Map in reverse: offset, play scale, viewport origin, scale and window origin. Left plus
// width is used because QRect::right() names the last pixel inside, not the edge after it.
int CDC::GetClipBox(CRect* rect) const
{
    QRect box(0, 0, m_dev.horzRes, m_dev.vertRes);
    int type = SIMPLEREGION;
    if (m_s.clip || m_baseClip) {
        const QRegion& r = m_s.clip ? *m_s.clip : *m_baseClip;
        box = r.boundingRect();
        type = RegionType(r);
    }
    // Back from painter pixels through the play scale to this context's device units.
    CPoint pts[2] = {
        CPoint(int(RoundHalfUp((box.left() - m_playOffset.x()) / m_playScale)),
               int(RoundHalfUp((box.top() - m_playOffset.y()) / m_playScale))),
        CPoint(int(RoundHalfUp((box.left() + box.width() - m_playOffset.x()) / m_playScale)),
               int(RoundHalfUp((box.top() + box.height() - m_playOffset.y()) / m_playScale)))};
    const Scale s = MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, m_mapDpiX, m_mapDpiY);
    for (CPoint& p : pts) {
        p.x = int(RoundHalfUp((p.x - m_s.vpOrg.x) / s.x)) + m_s.winOrg.x;
        p.y = int(RoundHalfUp((p.y - m_s.vpOrg.y) / s.y)) + m_s.winOrg.y;
    }
    if (rect)
        *rect = CRect(pts[0], pts[1]);
    return type == NULLREGION ? NULLREGION : type;
}

// --- painter upkeep -------------------------------------------------------------------------

void CDC::ApplyRop()
{
    if (!SupportsRasterOps(m_painter))
        return;
    // The black and white modes fall under the default, as ApplyPen handles them by choosing the
    // colour. On engines without raster operations the composition mode is left alone.
    switch (m_s.rop2) {
    case R2_NOT: m_painter->setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case R2_XORPEN: m_painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_NOTXORPEN: m_painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    default: m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    }
}

void CDC::ApplyPen()
{
    // Text drawing shares the painter's single pen and gives it the text colour, so the selected
    // pen has to be applied again after text even if it did not change.
    if (!m_penDirty && !m_painterHasTextPen)
        return;
    const PenData& p = *m_s.pen.data;
    if ((p.style & PS_STYLE_MASK) == PS_NULL) {
        m_painter->setPen(Qt::NoPen);
    } else {
        // Widths follow the horizontal scale and are whole pixels on the mapped device; up to one
        // pixel the pen is cosmetic, which also gives the one-pixel-short line ends.
        const double mapped = RoundHalfUp(p.width * std::abs(ScaleX()));
        const double width = mapped * m_playScale;
        QColor color = QColorFromRef(p.color);
        if (m_s.rop2 == R2_BLACK)
            color = Qt::black;
        else if (m_s.rop2 == R2_WHITE)
            color = Qt::white;
        QPen pen(color);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        // The test uses the width before the play scale, so a hairline stays a hairline in a
        // preview of any scale. Dash patterns apply only to such pens; wider ones are drawn solid.
        // A width of 3 in MM_LOMETRIC at 300 dpi is 3.54, so 4 pixels, and 1.28 at a play scale of
        // 0.32; the width set never falls below 1.
        if (mapped <= 1.0) {
            pen.setWidth(0);
            // Cosmetic dash patterns of the graphics interface, in pixels.
            switch (p.style & PS_STYLE_MASK) {
            case PS_DASH: pen.setDashPattern({18, 6}); break;
            case PS_DOT: pen.setDashPattern({3, 3}); break;
            case PS_DASHDOT: pen.setDashPattern({9, 6, 3, 6}); break;
            case PS_DASHDOTDOT: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
            default: break;
            }
        } else {
            pen.setWidthF(std::max(width, 1.0));
        }
        m_painter->setPen(pen);
    }
    ApplyRop();
    m_penDirty = false;
    m_painterHasTextPen = false;
}

void CDC::ApplyBrush()
{
    if (!m_brushDirty)
        return;
    const BrushData& b = *m_s.brush.data;
    if (b.style == BS_NULL) {
        m_painter->setBrush(Qt::NoBrush);
    } else if (b.style == BS_HATCHED) {
        static constexpr Qt::BrushStyle kHatch[] = {Qt::HorPattern, Qt::VerPattern, Qt::BDiagPattern,
                                                    Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // The clamp keeps a hatch number outside 0 to 5 from reading past the table of six
        // patterns.
        m_painter->setBrush(QBrush(QColorFromRef(b.color), kHatch[std::clamp(b.hatch, 0, 5)]));
    } else {
        m_painter->setBrush(QBrush(QColorFromRef(b.color)));
    }
    m_brushDirty = false;
}

void CDC::FillDevice(const QRectF& r, const QBrush& brush)
{
    if (!m_painter || r.isEmpty())
        return;
    m_painter->fillRect(r, brush);
}

// --- lines and shapes -----------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint old = m_s.curPos;
    m_s.curPos = {x, y};
    RecordInts(int(MetaOp::MoveTo), {x, y});
    return old;
}

// The current position moves even when nothing is painted, so recording and text that uses the
// position stay in step. A line whose ends map to the same pixel draws nothing.
bool CDC::LineTo(int x, int y)
{
    RecordInts(int(MetaOp::LineTo), {x, y});
    if (m_painter) {
        ApplyPen();
        const QPointF a = Map(m_s.curPos);
        const QPointF b = Map(x, y);
        if (a != b) {
            if (m_playScale == 1.0) // whole pixels: the integer path of the raster engine
                m_painter->drawLine(a.toPoint(), b.toPoint());
            else
                m_painter->drawLine(a, b);
        }
    }
    m_s.curPos = {x, y};
    return true;
}

// Needs at least two points and neither uses nor moves the current position. The points are copied
// into the record, so the caller's array may be reused at once.
bool CDC::Polyline(const CPoint* points, int count)
{
    if (!points || count < 2)
        return false;
    if (m_recorder)
        Record(MetaRecord{MetaOp::Polyline, {}, {}, std::vector<CPoint>(points, points + count), {}, {}, {}, {}});
    if (m_painter) {
        ApplyPen();
        QPolygonF poly;
        poly.reserve(count);
        for (int i = 0; i < count; ++i)
            poly << Map(points[i]);
        m_painter->drawPolyline(poly);
    }
    return true;
}

bool CDC::Polygon(const CPoint* points, int count)
{
    if (!points || count < 2)
        return false;
    if (m_recorder)
        Record(MetaRecord{MetaOp::Polygon, {}, {}, std::vector<CPoint>(points, points + count), {}, {}, {}, {}});
    if (m_painter) {
        ApplyPen();
        ApplyBrush();
        QPolygonF poly;
        poly.reserve(count);
        for (int i = 0; i < count; ++i)
            poly << Map(points[i]);
        // Qt joins the last point to the first by itself, so callers need not repeat it. With the
        // odd-even rule, areas that the outline encloses twice stay unfilled.
        m_painter->drawPolygon(poly, Qt::OddEvenFill);
    }
    return true;
}

// The box of a shape whose outline runs on its left..right-1 and top..bottom-1 pixels.
QRectF CDC::PieRect(int left, int top, int right, int bottom) const
{
    const QRectF r = MapRect(left, top, right, bottom);
    // A rectangle from 0 to 10 gets a width of 9, so its outline falls on pixels 0 and 9. The
    // lower bound of zero keeps narrower rectangles from turning inside out.
    return QRectF(r.left(), r.top(), std::max(0.0, r.width() - 1.0), std::max(0.0, r.height() - 1.0));
}

bool CDC::Rectangle(int left, int top, int right, int bottom)
{
    RecordInts(int(MetaOp::Rectangle), {left, top, right, bottom});
    if (m_painter) {
        ApplyPen();
        ApplyBrush();
        m_painter->drawRect(PieRect(left, top, right, bottom));
    }
    return true;
}

bool CDC::Ellipse(int left, int top, int right, int bottom)
{
    RecordInts(int(MetaOp::Ellipse), {left, top, right, bottom});
    if (m_painter) {
        ApplyPen();
        ApplyBrush();
        m_painter->drawEllipse(PieRect(left, top, right, bottom));
    }
    return true;
}

// Turns the two radial end points into Qt's start and span in sixteenths of a degree,
// counter-clockwise from three o'clock. A start at the top (90 degrees) and an end at the right
// (0) differ by -90, which becomes 270, so start is 1440 and span 4320. Equal end points give the
// whole ellipse.
void CDC::PieAngles(const QRectF& box, int x3, int y3, int x4, int y4, int* start16, int* span16) const
{
    const QPointF c = box.center();
    const QPointF p3 = Map(x3, y3);
    const QPointF p4 = Map(x4, y4);
    // Angles as seen on the device (y down), counter-clockwise.
    const double a3 = std::atan2(-(p3.y() - c.y()), p3.x() - c.x()) * 180.0 / std::numbers::pi;
    const double a4 = std::atan2(-(p4.y() - c.y()), p4.x() - c.x()) * 180.0 / std::numbers::pi;
    double span = a4 - a3;
    while (span <= 0.0)
        span += 360.0;
    if (p3 == p4 || std::abs(span - 360.0) < 1e-9)
        span = 360.0;
    *start16 = int(std::lround(a3 * 16.0));
    *span16 = int(std::lround(span * 16.0));
}

bool CDC::Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    RecordInts(int(MetaOp::Pie), {left, top, right, bottom, x3, y3, x4, y4});
    if (m_painter) {
        ApplyPen();
        ApplyBrush();
        const QRectF box = PieRect(left, top, right, bottom);
        int start = 0;
        int span = 0;
        PieAngles(box, x3, y3, x4, y4, &start, &span);
        m_painter->drawPie(box, start, span);
    }
    return true;
}

bool CDC::Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    RecordInts(int(MetaOp::Arc), {left, top, right, bottom, x3, y3, x4, y4});
    if (m_painter) {
        ApplyPen();
        const QRectF box = PieRect(left, top, right, bottom);
        int start = 0;
        int span = 0;
        PieAngles(box, x3, y3, x4, y4, &start, &span);
        m_painter->drawArc(box, start, span);
    }
    return true;
}

void CDC::FillRect(const CRect& rect, CBrush* brush)
{
    // A hollow brush is still recorded although it paints nothing. The rectangle is filled with
    // the brush passed in; the selected one is neither used nor changed.
    if (!brush || !brush->Data())
        return;
    if (m_recorder)
        Record(MetaRecord{MetaOp::FillRect, {rect.left, rect.top, rect.right, rect.bottom}, {}, {}, {}, brush->Data(), {}, {}});
    if (!m_painter || brush->Data()->style == BS_NULL)
        return;
    const BrushData& b = *brush->Data();
    QBrush qb(QColorFromRef(b.color));
    if (b.style == BS_HATCHED) {
        static constexpr Qt::BrushStyle kHatch[] = {Qt::HorPattern, Qt::VerPattern, Qt::BDiagPattern,
                                                    Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        qb.setStyle(kHatch[std::clamp(b.hatch, 0, 5)]);
    }
    FillDevice(MapRect(rect.left, rect.top, rect.right, rect.bottom), qb);
}

void CDC::FillLogical(const CRect& rect, COLORREF color)
{
    CBrush brush(color);
    FillRect(rect, &brush);
}

void CDC::FrameRect(const CRect& rect, CBrush* brush)
{
    if (!brush || !brush->Data())
        return;
    // One device pixel wide, inside the rectangle.
    CSize px(1, 1);
    // Converts one device pixel into logical units: in MM_HIMETRIC at 96 dpi that is 26.46, so 26.
    // The minimum of 1 covers scales where a unit is larger than a pixel. The signs make each
    // strip grow inwards when right or bottom is the smaller value, as with y upwards. The four
    // sides go through FillRect, so they are recorded as separate fills.
    DPtoLP(&px);
    const int sx = rect.right >= rect.left ? 1 : -1;
    const int sy = rect.bottom >= rect.top ? 1 : -1;
    const int wx = std::max(1, px.cx) * sx;
    const int wy = std::max(1, px.cy) * sy;
    FillRect(CRect(rect.left, rect.top, rect.right, rect.top + wy), brush);
    FillRect(CRect(rect.left, rect.bottom - wy, rect.right, rect.bottom), brush);
    FillRect(CRect(rect.left, rect.top, rect.left + wx, rect.bottom), brush);
    FillRect(CRect(rect.right - wx, rect.top, rect.right, rect.bottom), brush);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    // The background colour stays changed after the call, which affects opaque text drawn later.
    m_s.bkColor = color & 0xFFFFFF;
    if (m_recorder)
        Record(MetaRecord{MetaOp::FillSolidRect, {rect.left, rect.top, rect.right, rect.bottom, int(color & 0xFFFFFF)},
                          {}, {}, {}, {}, {}, {}});
    if (m_painter)
        FillDevice(MapRect(rect.left, rect.top, rect.right, rect.bottom), QColorFromRef(color));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    FillSolidRect(CRect(x, y, x + cx, y + cy), color);
}

void CDC::Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect.left, rect.top, rect.Width(), rect.Height(), topLeft, bottomRight);
}

// The negative sizes make the right and bottom strips extend inwards, as MapRect puts the corners
// in order: with x = 0 and cx = 10 the right strip covers column 9. The top and left strips stop
// one unit short, so the top right and bottom left corners take the second colour.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

// Draws up to two nested borders. Each drawn border moves r inwards on the sides named in flags,
// so the second lies inside the first and BF_MIDDLE fills what is left. A border whose bits are
// absent from edge does not shrink r. With BF_ADJUST the caller gets the remaining inner rectangle
// back.
bool CDC::DrawEdge(CRect* rect, unsigned edge, unsigned flags)
{
    if (!rect)
        return false;
    CRect r = *rect;
    // Outer then inner border, each one pixel, in the classic colours.
    auto border = [&](unsigned raised, unsigned sunken, COLORREF raisedTL, COLORREF raisedBR, COLORREF sunkenTL,
                      COLORREF sunkenBR) {
        if (!(edge & (raised | sunken)))
            return;
        // If both the raised and the sunken bit of a border are given, raised wins. Bottom and
        // right are painted after top and left and so own the corners they share.
        const COLORREF tl = (edge & raised) ? raisedTL : sunkenTL;
        const COLORREF br = (edge & raised) ? raisedBR : sunkenBR;
        if (flags & BF_TOP)
            FillLogical(CRect(r.left, r.top, r.right, r.top + 1), (flags & BF_MONO) ? 0 : tl);
        if (flags & BF_LEFT)
            FillLogical(CRect(r.left, r.top, r.left + 1, r.bottom), (flags & BF_MONO) ? 0 : tl);
        if (flags & BF_BOTTOM)
            FillLogical(CRect(r.left, r.bottom - 1, r.right, r.bottom), (flags & BF_MONO) ? 0 : br);
        if (flags & BF_RIGHT)
            FillLogical(CRect(r.right - 1, r.top, r.right, r.bottom), (flags & BF_MONO) ? 0 : br);
        if (flags & BF_LEFT) ++r.left;
        if (flags & BF_TOP) ++r.top;
        if (flags & BF_RIGHT) --r.right;
        if (flags & BF_BOTTOM) --r.bottom;
    };
    border(BDR_RAISEDOUTER, BDR_SUNKENOUTER, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW),
           GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    border(BDR_RAISEDINNER, BDR_SUNKENINNER, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW),
           GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    if (flags & BF_MIDDLE)
        FillLogical(r, GetSysColor(COLOR_BTNFACE));
    if (flags & BF_ADJUST)
        *rect = r;
    return true;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    RecordInts(int(MetaOp::SetPixel), {x, y, int(color & 0xFFFFFF)});
    if (m_painter) {
        const QPointF p = Map(x, y);
        // The pixel becomes a square as large as the play scale, but at least one painter pixel,
        // so single dots do not vanish in a reduced preview. The return value is the requested
        // colour, not one read back.
        m_painter->fillRect(QRectF(std::floor(p.x()), std::floor(p.y()), std::max(1.0, m_playScale),
                                   std::max(1.0, m_playScale)),
                            QColorFromRef(color));
    }
    return color & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // Pixels can be read only from an image target. Printers, widgets and positions outside the
    // image give the invalid colour, which differs from white by its top byte.
    if (!m_targetImage)
        return 0xFFFFFFFF; // CLR_INVALID
    const QPointF p = Map(x, y);
    const int px = int(std::floor(p.x()));
    const int py = int(std::floor(p.y()));
    if (!m_targetImage->rect().contains(px, py))
        return 0xFFFFFFFF;
    return RefFromQColor(m_targetImage->pixelColor(px, py));
}

// --- bitmaps --------------------------------------------------------------------------------

bool CDC::PatBlt(int x, int y, int width, int height, std::uint32_t rop)
{
    RecordInts(int(MetaOp::PatBlt), {x, y, width, height, int(rop)});
    if (!m_painter)
        return true;
    const QRectF r = MapRect(x, y, x + width, y + height);
    switch (rop) {
    case BLACKNESS: FillDevice(r, Qt::black); return true;
    case WHITENESS: FillDevice(r, Qt::white); return true;
    case PATCOPY: {
        const BrushData& b = *m_s.brush.data;
        if (b.style != BS_NULL)
            FillDevice(r, QColorFromRef(b.color));
        return true;
    }
    case DSTINVERT:
    case PATINVERT: {
        // Inverting needs the destination's bits, so it fails on engines without raster
        // operations. Painting the same area twice with either code restores it.
        if (!SupportsRasterOps(m_painter))
            return false;
        const QPainter::CompositionMode old = m_painter->compositionMode();
        m_painter->setCompositionMode(rop == DSTINVERT ? QPainter::RasterOp_NotDestination
                                                       : QPainter::RasterOp_SourceXorDestination);
        m_painter->fillRect(r, rop == DSTINVERT ? QColor(Qt::black) : QColorFromRef(m_s.brush.data->color));
        // The former mode has to come back because ApplyPen sets one only when the pen needs
        // renewal; otherwise later lines would be inverted too.
        m_painter->setCompositionMode(old);
        return true;
    }
    default: return false;
    }
}

// Prefers the image being painted on and falls back to the selected bitmap, which covers bitmaps
// that have no painter because of their format. The result is null when there is no image to read
// from.
const QImage* CDC::BlitSource() const
{
    return m_targetImage ? m_targetImage : m_bitmapImage.get();
}

QImage CDC::GrabDevice(const QRectF& deviceRect) const
{
    const QImage* source = BlitSource();
    if (!source)
        return {};
    // The copy always has the size asked for; parts outside the source image are filled in by Qt.
    // Fractional edges are widened to whole pixels first.
    return source->copy(deviceRect.toAlignedRect());
}

// Without a painter or pixels there is nothing to do, and that counts as success, so recording
// contexts pass through here without an error. False means that the operation is unknown or that
// the engine cannot perform it. Plain copies need no raster support, so they also work when
// printing.
bool CDC::DrawBlit(const QRectF& dest, const QImage& source, const QRectF& sourceRect, std::uint32_t rop)
{
    if (!m_painter || source.isNull())
        return true;
    bool supported = false;
    const QPainter::CompositionMode mode = CompositionFor(rop, &supported);
    if (!supported)
        return false;
    const QPainter::CompositionMode old = m_painter->compositionMode();
    if (mode != QPainter::CompositionMode_Source && !SupportsRasterOps(m_painter))
        return false;
    m_painter->setCompositionMode(mode);
    const bool smooth = m_painter->testRenderHint(QPainter::SmoothPixmapTransform);
    // Smoothing is used only for scaled playback. At full size it stays off, so pixels are not
    // blended with their neighbours.
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, m_playScale != 1.0);
    m_painter->drawImage(dest, source, sourceRect);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    m_painter->setCompositionMode(old);
    return true;
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, std::uint32_t rop)
{
    if (!src)
        return PatBlt(x, y, width, height, rop);
    // The source extent is the destination extent in device pixels of the source.
    const QRectF dest = MapRect(x, y, x + width, y + height);
    const double deviceWidth = dest.width() / m_playScale;
    const double deviceHeight = dest.height() / m_playScale;
    // Dividing by the play scale gives the size in unscaled device pixels, and dividing by the
    // source's scale gives its logical units. A destination of 100 units in MM_LOMETRIC at 300 dpi
    // covers 118 pixels, so 118 units are read from a source in text mode. The sign of the
    // caller's size is carried over.
    const int srcWidth = int(RoundHalfUp(deviceWidth / std::abs(src->ScaleX()))) * (width < 0 ? -1 : 1);
    const int srcHeight = int(RoundHalfUp(deviceHeight / std::abs(src->ScaleY()))) * (height < 0 ? -1 : 1);
    return StretchBlt(x, y, width, height, src, xSrc, ySrc, srcWidth, srcHeight, rop);
}

bool CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     std::uint32_t rop)
{
    if (!src)
        return PatBlt(x, y, width, height, rop);
    const QRectF sourceDevice = src->MapRect(xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight);
    const QRectF dest = MapRect(x, y, x + width, y + height);
    // A blit of a double buffer onto a window paints straight from the source's image: a copy
    // of it would cost more than the painting. A copy is still taken where it could differ:
    // rectangles reaching outside the source (a copy fills them with black), scaled blits
    // (smoothing reads neighbouring pixels), a blit within one image, and recordings.
    const QImage* source = src->BlitSource();
    const QRect sourcePixels = sourceDevice.toAlignedRect();
    if (source && !m_recorder && source != BlitSource() && !sourcePixels.isEmpty() &&
        source->rect().contains(sourcePixels) && dest.size() == QSizeF(sourcePixels.size()) && m_playScale == 1.0)
        return DrawBlit(dest, *source, QRectF(sourcePixels), rop);
    const QImage pixels = src->GrabDevice(sourceDevice);
    if (pixels.isNull())
        return false;
    if (m_recorder) {
        // The pixels are copied into the record, so the source may be changed or destroyed before
        // playback. They are already cut to the source rectangle, which is why only the
        // destination and the operation are stored as numbers.
        Record(MetaRecord{MetaOp::StretchBlt, {x, y, width, height, int(rop)}, {}, {}, {}, {}, {},
                          std::make_shared<const QImage>(pixels)});
    }
    return DrawBlit(dest, pixels, QRectF(pixels.rect()), rop);
}

namespace {

int ColorTableEntries(const BITMAPINFOHEADER& h)
{
    // A count in the header takes precedence over the full table for the depth. Depths above 8
    // bits hold colours directly and need no table.
    if (h.biClrUsed)
        return int(h.biClrUsed);
    switch (h.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

int DibStride(int width, int bits)
{
    // Rows of a device-independent bitmap fill whole groups of four bytes. Five pixels of 24 bits
    // take 120 bits, or 15 bytes; (120 + 31) / 32 is 4, so the row takes 16.
    return ((width * bits + 31) / 32) * 4;
}

// The fixed palettes used when a bitmap without its own colour table is read at 8 bits or less.
std::vector<QRgb> DefaultPalette(int bits)
{
    std::vector<QRgb> p;
    if (bits == 1) {
        p = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else if (bits == 4) {
        p = {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
             qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
             qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
             qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    } else {
        // Six levels a channel, 51 apart, give 216 colours, and the 40 greys that follow complete
        // the 256 entries. The greys run from 6 to 248, since black and white are already in the
        // cube.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p.push_back(qRgb(r * 51, g * 51, b * 51));
        for (int i = 0; i < 40; ++i) { // grey steps between the cube's greys
            const int v = (i + 1) * 255 / 41;
            p.push_back(qRgb(v, v, v));
        }
    }
    return p;
}

int NearestIndex(const std::vector<QRgb>& palette, QRgb c)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(c);
        const int dg = qGreen(palette[i]) - qGreen(c);
        const int db = qBlue(palette[i]) - qBlue(c);
        const int d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the first of several equally near entries, so the result is
        // stable when colours occur twice. An exact match ends the search early.
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
            if (d == 0)
                break;
        }
    }
    return best;
}

} // namespace

// Writes the bitmap's pixels and header in the caller's format and returns the number of rows
// written. The caller states the depth and, by the sign of biHeight, the row order; a depth of 0
// asks for the bitmap's own. With bits null, only the header and colour table are filled and the
// height is returned, so a caller can size its buffer first.
int CDC::GetDIBits(CBitmap* bitmap, unsigned startScan, unsigned scanLines, void* bits, BITMAPINFO* info,
                   unsigned usage) const
{
    if (!bitmap || !bitmap->Image() || !info || usage != DIB_RGB_COLORS)
        return 0;
    const QImage& image = *bitmap->Image();
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    // Has to be read before biHeight is overwritten below, as the sign is the only sign of the
    // wanted row order.
    const bool topDown = h.biHeight < 0;
    if (h.biBitCount == 0) {
        h.biBitCount = std::uint16_t(image.depth() == 24 ? 24 : image.depth() <= 8 ? image.depth() : 32);
    }
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return 0;
    const int width = image.width();
    const int height = image.height();
    const int stride = DibStride(width, bpp);
    h.biWidth = width;
    h.biHeight = topDown ? -height : height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = std::uint32_t(stride * height);
    if (h.biXPelsPerMeter == 0) {
        h.biXPelsPerMeter = image.dotsPerMeterX();
        h.biYPelsPerMeter = image.dotsPerMeterY();
    }

    std::vector<QRgb> palette;
    if (bpp <= 8) {
        const QList<QRgb> own = image.colorTable();
        // The bitmap's own table is used only if it fits the requested depth; otherwise the fixed
        // palette serves. Padding with black to the full size lets the loop below read each entry.
        // The caller's structure must have room for as many entries as biClrUsed names, or for the
        // full table when that is 0.
        if (!own.isEmpty() && own.size() <= (1 << bpp))
            palette.assign(own.begin(), own.end());
        else
            palette = DefaultPalette(bpp);
        palette.resize(std::size_t(1) << bpp, qRgb(0, 0, 0));
        RGBQUAD* table = info->ColorTable();
        const int entries = h.biClrUsed ? std::min<int>(int(h.biClrUsed), 1 << bpp) : (1 << bpp);
        for (int i = 0; i < entries; ++i)
            table[i] = RGBQUAD{std::uint8_t(qBlue(palette[std::size_t(i)])), std::uint8_t(qGreen(palette[std::size_t(i)])),
                               std::uint8_t(qRed(palette[std::size_t(i)])), 0};
    }
    if (!bits)
        return height;

    // When the depth matches and the bitmap has its own colours, rows are copied as they are,
    // which keeps the exact indices. Images with the lowest bit first are excluded, because in the
    // target format the leftmost pixel is the highest bit.
    const bool ownIndices = bpp <= 8 && image.depth() == bpp && !image.colorTable().isEmpty() &&
                            image.format() != QImage::Format_MonoLSB;
    const QImage rgb = ownIndices ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> lookup;
    const unsigned first = std::min<unsigned>(startScan, unsigned(height));
    const unsigned last = std::min<unsigned>(startScan + scanLines, unsigned(height));
    auto* out = static_cast<std::uint8_t*>(bits);
    for (unsigned line = first; line < last; ++line) {
        const int row = topDown ? int(line) : height - 1 - int(line);
        std::uint8_t* dst = out + std::size_t(line - first) * std::size_t(stride);
        // Clearing is required, not just tidy: the 4-bit and 1-bit branches below only set bits in
        // the bytes, and the padding at the row's end would otherwise stay undefined.
        std::memset(dst, 0, std::size_t(stride));
        if (ownIndices) {
            std::memcpy(dst, image.constScanLine(row), std::size_t(std::min<qsizetype>(stride, image.bytesPerLine())));
            continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        for (int x = 0; x < width; ++x) {
            const QRgb c = src[x];
            if (bpp == 32) {
                dst[4 * x] = std::uint8_t(qBlue(c));
                dst[4 * x + 1] = std::uint8_t(qGreen(c));
                dst[4 * x + 2] = std::uint8_t(qRed(c));
            } else if (bpp == 24) {
                dst[3 * x] = std::uint8_t(qBlue(c));
                dst[3 * x + 1] = std::uint8_t(qGreen(c));
                dst[3 * x + 2] = std::uint8_t(qRed(c));
            } else {
                // Each distinct colour is searched in the palette only once, as the search goes
                // through up to 256 entries per pixel otherwise.
                auto it = lookup.find(c & 0xFFFFFF);
                if (it == lookup.end())
                    it = lookup.emplace(c & 0xFFFFFF, NearestIndex(palette, c)).first;
                const int index = it->second;
                if (bpp == 8)
                    dst[x] = std::uint8_t(index);
                else if (bpp == 4)
                    dst[x / 2] |= std::uint8_t(x % 2 ? index : index << 4);
                else if (index)
                    dst[x / 8] |= std::uint8_t(0x80 >> (x % 8));
            }
        }
    }
    return int(last - first);
}

// Decodes an uncompressed bitmap into an RGB image, cuts out the source part, and then records and
// paints it. Unsupported formats and empty bitmaps return 0. The record owns its pixels, so the
// caller's buffer is free after the call.
int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                       const void* bits, const BITMAPINFO* info, unsigned usage, std::uint32_t rop)
{
    if (!bits || !info || usage != DIB_RGB_COLORS || info->bmiHeader.biCompression != BI_RGB)
        return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int w = h.biWidth;
    const int hh = std::abs(h.biHeight);
    const int bpp = h.biBitCount;
    if (w <= 0 || hh <= 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return 0;
    const int stride = DibStride(w, bpp);
    QImage image(w, hh, QImage::Format_RGB32);
    const RGBQUAD* table = info->ColorTable();
    const int entries = ColorTableEntries(h);
    auto tableColor = [&](int i) {
        // An index beyond the colour table becomes black instead of reading past the table's end.
        return i < entries ? qRgb(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue) : qRgb(0, 0, 0);
    };
    for (int row = 0; row < hh; ++row) {
        // A positive height means that the bottom row is stored first, so row 0 of the image comes
        // from the last stored row. A negative height is stored from the top and is read in order.
        const auto* src = static_cast<const std::uint8_t*>(bits) +
                          std::size_t(h.biHeight > 0 ? hh - 1 - row : row) * std::size_t(stride);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(row));
        // One loop a depth: the splash and the exported wheels are large.
        switch (bpp) {
        case 32:
            for (int px = 0; px < w; ++px)
                dst[px] = qRgb(src[4 * px + 2], src[4 * px + 1], src[4 * px]);
            break;
        case 24:
            for (int px = 0; px < w; ++px)
                dst[px] = qRgb(src[3 * px + 2], src[3 * px + 1], src[3 * px]);
            break;
        case 8:
            for (int px = 0; px < w; ++px)
                dst[px] = tableColor(src[px]);
            break;
        case 4:
            for (int px = 0; px < w; ++px)
                dst[px] = tableColor(px % 2 ? src[px / 2] & 0xF : src[px / 2] >> 4);
            break;
        default:
            for (int px = 0; px < w; ++px)
                dst[px] = tableColor((src[px / 8] >> (7 - px % 8)) & 1);
            break;
        }
    }
    // DIB source coordinates count from the bottom row.
    const QRectF sourceRect(xSrc, hh - ySrc - srcHeight, srcWidth, srcHeight);
    // With 100 rows, ySrc 0 and srcHeight 30, the cut starts at row 70 from the top. The copy is
    // skipped when the whole bitmap is wanted.
    const QRect aligned = sourceRect.toAlignedRect();
    const QImage part = aligned == image.rect() ? image : image.copy(aligned);
    if (m_recorder)
        Record(MetaRecord{MetaOp::StretchBlt, {x, y, width, height, int(rop)}, {}, {}, {}, {}, {},
                          std::make_shared<const QImage>(part)});
    DrawBlit(MapRect(x, y, x + width, y + height), part, QRectF(part.rect()), rop);
    return srcHeight;
}

// --- text -----------------------------------------------------------------------------------

bool CDC::IsSymbolFont() const
{
    // The answer is cached until FontChanged clears it, as each piece of text that is measured or
    // drawn asks for it.
    if (!m_symbolFont)
        m_symbolFont = IsSymbolFontFace(m_s.font.data->lf.FaceName());
    return *m_symbolFont;
}

QString CDC::OutputText(const QString& text) const
{
    return IsSymbolFont() ? MapSymbolText(text) : text;
}

// Point size of the selected font on the mapped device (forAttrib false) or on the attribute
// device. Fonts are realised at whole pixel em heights on the device they are mapped for, as the
// graphics interface does.
double CDC::FontPointSize(const LOGFONT& lf, bool forAttrib) const
{
    // A negative height is the em itself, a positive one is the cell and is divided by the
    // cell-to-em ratio, and zero takes the default. In MM_LOMETRIC at 300 dpi a height of -42 is
    // 49.6 pixels, so 50, and 50 * 72 / 300 gives 12 points. The em never falls below one pixel.
    const int dpiX = forAttrib ? GetAttribDC()->m_dev.dpiX : m_mapDpiX;
    const int dpiY = forAttrib ? GetAttribDC()->m_dev.dpiY : m_mapDpiY;
    const double sy = std::abs(MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, dpiX, dpiY).y);
    double em = 0.0;
    if (lf.lfHeight < 0) {
        em = -double(lf.lfHeight) * sy;
    } else if (lf.lfHeight > 0) {
        QFont probe(ResolveFontFamily(lf.FaceName()));
        probe.setWeight(QFont::Weight(std::clamp(lf.lfWeight ? int(lf.lfWeight) : 400, 100, 900)));
        probe.setItalic(lf.lfItalic != 0);
        em = double(lf.lfHeight) * sy / CellPerEm(probe);
    } else {
        em = 16.0 * dpiY / 96.0 / 1.15; // the default height: a 16-pixel cell on a 96-dpi screen
    }
    em = std::max(1.0, RoundHalfUp(em));
    return em * 72.0 / dpiY;
}

// Builds the same logical font for either device; only the resolution differs. A weight of 0 means
// normal, and other weights are brought into Qt's usual range of 100 to 900.
QFont CDC::MakeFont(bool forAttrib) const
{
    const LOGFONT& lf = m_s.font.data->lf;
    QFont f(ResolveFontFamily(lf.FaceName()));
    f.setWeight(QFont::Weight(std::clamp(lf.lfWeight ? int(lf.lfWeight) : 400, 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN: f.setStyleHint(QFont::Serif); break;
    case FF_SWISS: f.setStyleHint(QFont::SansSerif); break;
    case FF_MODERN: f.setStyleHint(QFont::Monospace); break;
    case FF_SCRIPT: f.setStyleHint(QFont::Cursive); break;
    case FF_DECORATIVE: f.setStyleHint(QFont::Decorative); break;
    default: break;
    }
    // Unhinted outlines keep advances proportional to the size, so a page measured at 300 dpi
    // lays out the same on a 96-dpi preview.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning, the width of a string does not depend on which letters meet.
    f.setKerning(false);
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        f.setStyleStrategy(QFont::NoAntialias);
    f.setPointSizeF(FontPointSize(lf, forAttrib));
    if (lf.lfWidth > 0) {
        const int dpiX = forAttrib ? GetAttribDC()->m_dev.dpiX : m_mapDpiX;
        const int dpiY = forAttrib ? GetAttribDC()->m_dev.dpiY : m_mapDpiY;
        const double sx = std::abs(MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, dpiX, dpiY).x);
        // The natural width has to be measured after the size is set and before any stretching. A
        // wanted width of 8 pixels against a natural 10 gives a stretch of 80 percent. The bounds
        // are those Qt accepts.
        const QFontMetricsF fm(f, &MeasureDevice(dpiX, dpiY));
        const double natural = fm.averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(int(std::lround(100.0 * lf.lfWidth * sx / natural)), 1, 4000));
    }
    return f;
}

const QFont& CDC::OutputFont() const
{
    if (!m_outFont)
        m_outFont = MakeFont(false);
    return *m_outFont;
}

const QFontMetricsF& CDC::OutputMetrics() const
{
    if (!m_outMetrics) {
        // Measured on the painter's real device, since these metrics place the text that is drawn
        // there. Without a painter, the measuring image of the mapped resolution takes its place.
        const QPaintDevice* device = m_painter ? m_painter->device() : nullptr;
        if (device)
            m_outMetrics.emplace(OutputFont(), device);
        else
            m_outMetrics.emplace(OutputFont(), &MeasureDevice(m_mapDpiX, m_mapDpiY));
    }
    return *m_outMetrics;
}

const QFontMetricsF& CDC::AttribMetrics() const
{
    const CDC* a = GetAttribDC();
    // The attribute context is a separate object whose resolution can change without this
    // context's FontChanged being called, so the cache is checked against its owner and resolution
    // on each use.
    if (!m_attribMetrics || m_attribMetricsOwner != a || m_attribMetricsDpi != a->m_dev.dpiY) {
        m_attribMetrics.emplace(MakeFont(true), &MeasureDevice(a->m_dev.dpiX, a->m_dev.dpiY));
        m_attribMetricsOwner = a;
        m_attribMetricsDpi = a->m_dev.dpiY;
    }
    return *m_attribMetrics;
}

double CDC::AttribToLogicalX(double px) const
{
    const DeviceInfo& d = GetAttribDC()->m_dev;
    return px / std::abs(MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, d.dpiX, d.dpiY).x);
}

double CDC::AttribToLogicalY(double px) const
{
    const DeviceInfo& d = GetAttribDC()->m_dev;
    return px / std::abs(MappingScale(m_s.mapMode, m_s.winExt, m_s.vpExt, d.dpiX, d.dpiY).y);
}

CSize CDC::GetTextExtent(const QString& text) const
{
    const QFontMetricsF& fm = AttribMetrics();
    // Rounds up so that the text fits, but the 0.01 absorbs tiny calculation errors: 50.004 stays
    // 50 while 50.3 becomes 51. Even an empty string has the full line height, which lets DrawText
    // and other callers step over blank lines.
    const double w = text.isEmpty() ? 0.0 : std::ceil(fm.horizontalAdvance(OutputText(text)) - 0.01);
    const double h = std::ceil(fm.ascent() - 0.01) + std::ceil(fm.descent() - 0.01); // as tmHeight
    return {int(RoundHalfUp(AttribToLogicalX(w))), int(RoundHalfUp(AttribToLogicalY(h)))};
}

bool CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!tm)
        return false;
    // Everything is measured in pixels of the attribute device and converted last. The height is
    // converted from the sum, so it can differ from ascent plus descent: in MM_LOMETRIC at 96 dpi,
    // 10 and 5 pixels become 26 and 13, but 15 pixels become 40.
    const QFontMetricsF& fm = AttribMetrics();
    const LOGFONT& lf = m_s.font.data->lf;
    const double ascent = std::ceil(fm.ascent() - 0.01);
    const double descent = std::ceil(fm.descent() - 0.01);
    const QFont font = MakeFont(true);
    const double em = font.pointSizeF() * GetAttribDC()->m_dev.dpiY / 72.0;
    auto ly = [&](double px) { return int(RoundHalfUp(AttribToLogicalY(px))); };
    auto lx = [&](double px) { return int(RoundHalfUp(AttribToLogicalX(px))); };
    *tm = TEXTMETRIC{};
    tm->tmAscent = ly(ascent);
    tm->tmDescent = ly(descent);
    tm->tmHeight = ly(ascent + descent);
    tm->tmInternalLeading = std::max(0, ly(ascent + descent - em));
    tm->tmExternalLeading = std::max(0, ly(fm.leading()));
    tm->tmAveCharWidth = lx(fm.averageCharWidth());
    tm->tmMaxCharWidth = lx(fm.maxWidth());
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = GetAttribDC()->m_dev.dpiX;
    tm->tmDigitizedAspectY = GetAttribDC()->m_dev.dpiY;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    tm->tmPitchAndFamily = lf.lfPitchAndFamily;
    tm->tmCharSet = lf.lfCharSet;
    return true;
}

// Draws one line at a logical point according to the text alignment. The glyph font belongs to the
// mapped device, so its metrics are already in unscaled painter terms, while dx holds logical
// advances and is scaled here. The escapement turns the line around the reference point.
bool CDC::DrawTextLine(double x, double y, const QString& text, const int* dx, const QRectF* clip)
{
    if (!m_painter)
        return true;
    const QString out = OutputText(text);
    const QFont& font = OutputFont();
    const QFontMetricsF& fm = OutputMetrics();
    if (!m_painterFontSet) {
        m_painter->setFont(font);
        m_painterFontSet = true;
    }
    if (!m_painterHasTextPen || m_painterTextColor != m_s.textColor) {
        m_painter->setPen(QColorFromRef(m_s.textColor));
        // Tells ApplyPen that the painter's pen is no longer the selected one. Text ignores the
        // raster operation, so its composition mode is reset as well, and ApplyPen brings the
        // selected one back.
        m_painterHasTextPen = true;
        m_painterTextColor = m_s.textColor;
        if (m_s.rop2 != R2_COPYPEN && SupportsRasterOps(m_painter))
            m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    const double scaleX = std::abs(ScaleX()) * m_playScale;
    const unsigned align = m_s.textAlign;
    const bool needWidth = dx || (align & TA_CENTER) || m_s.bkMode == OPAQUE;
    double width = 0.0;
    if (dx) {
        for (qsizetype i = 0; i < text.size(); ++i)
            width += dx[i] * scaleX;
    } else if (needWidth) {
        width = fm.horizontalAdvance(out);
    }
    double ox = 0.0;
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM. The combined
    // values therefore have to be compared in full and first; a plain bit test would take centred
    // text for right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        ox = -width / 2.0;
    else if (align & TA_RIGHT)
        ox = -width;
    double oy = fm.ascent(); // from the top of the cell to the baseline
    if ((align & TA_BASELINE) == TA_BASELINE)
        oy = 0.0;
    else if (align & TA_BOTTOM)
        oy = -fm.descent();

    const QPointF ref = Map(x, y);
    const double escapement = m_s.font.data->lf.lfEscapement / 10.0;
    const bool rotated = escapement != 0.0;
    if (rotated) {
        // The origin moves to the reference point before turning, so the alignment offsets run
        // along the rotated baseline. The escapement is in tenths of a degree: 900 means 90
        // degrees counter-clockwise, and Qt turns clockwise for positive angles, hence the minus.
        m_painter->translate(ref);
        m_painter->rotate(-escapement); // counter-clockwise on the page
    }
    const QPointF origin = rotated ? QPointF(ox, oy) : ref + QPointF(ox, oy);
    if (clip) {
        // The font and pen were set before this point on purpose. The matching restore would
        // otherwise undo them while the flags still claim that they are in place.
        m_painter->save();
        m_painter->setClipRect(*clip, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    if (m_s.bkMode == OPAQUE) {
        m_painter->fillRect(QRectF(origin.x(), origin.y() - fm.ascent(), width, fm.ascent() + fm.descent()),
                            QColorFromRef(m_s.bkColor));
    }
    if (dx) {
        double pos = origin.x();
        // Each character is placed on its own, so the caller's spacing is kept exactly. dx has one
        // entry per character of the original text, which requires that mapping symbol text does
        // not lengthen it.
        for (qsizetype i = 0; i < out.size(); ++i) {
            m_painter->drawText(QPointF(pos, origin.y()), QString(out.at(i)));
            pos += dx[i] * scaleX;
        }
    } else {
        m_painter->drawText(origin, out);
    }
    if (clip)
        m_painter->restore();
    if (rotated)
        m_painter->setTransform(QTransform());
    return true;
}

bool CDC::TextOut(int x, int y, const QString& text)
{
    return ExtTextOut(x, y, 0, nullptr, text, nullptr);
}

bool CDC::ExtTextOut(int x, int y, unsigned options, const CRect* rect, const QString& text, const int* dx)
{
    // With TA_UPDATECP the given point is ignored and the text starts at the current position,
    // which is moved on at the end.
    const bool updateCp = (m_s.textAlign & TA_UPDATECP) != 0;
    const CPoint at = updateCp ? m_s.curPos : CPoint(x, y);
    if (m_recorder) {
        MetaRecord r{options || rect || dx ? MetaOp::ExtTextOut : MetaOp::TextOut, {at.x, at.y}, text, {}, {}, {}, {}, {}};
        if (r.op == MetaOp::ExtTextOut) {
            // The numbers of the record are x, y and the options, followed by one advance per
            // character if dx is given. The rectangle travels as two points, so its absence can be
            // told from an empty point list.
            r.args.push_back(int(options));
            if (rect)
                r.points = {rect->TopLeft(), rect->BottomRight()};
            if (dx)
                r.args.insert(r.args.end(), dx, dx + text.size());
        }
        // The current position was resolved here; the replay draws at the recorded point.
        if (updateCp) {
            Record(MetaRecord{MetaOp::SetTextAlign, {int(m_s.textAlign & ~TA_UPDATECP)}, {}, {}, {}, {}, {}, {}});
            Record(std::move(r));
            Record(MetaRecord{MetaOp::SetTextAlign, {int(m_s.textAlign)}, {}, {}, {}, {}, {}, {}});
        } else {
            Record(std::move(r));
        }
    }
    QRectF clip;
    if (rect && m_painter) {
        clip = MapRect(rect->left, rect->top, rect->right, rect->bottom);
        if (options & ETO_OPAQUE)
            FillDevice(clip, QColorFromRef(m_s.bkColor));
    }
    const bool clipped = rect && (options & ETO_CLIPPED);
    if (!text.isEmpty()) {
        // With an explicit opaque rectangle the text cell is not filled again.
        const int bkMode = m_s.bkMode;
        if (rect && (options & ETO_OPAQUE))
            m_s.bkMode = TRANSPARENT;
        // Drawn with the temporary background mode; the caller's mode is put back right after, so
        // the change is not seen outside.
        DrawTextLine(at.x, at.y, text, dx, clipped ? &clip : nullptr);
        m_s.bkMode = bkMode;
    }
    if (updateCp) {
        int advance = 0;
        if (dx) {
            for (qsizetype i = 0; i < text.size(); ++i)
                advance += dx[i];
        } else {
            advance = GetTextExtent(text).cx;
        }
        // Left-aligned text moves the position to its right end, right-aligned text to its left
        // end, and centred text leaves it where it was. The advance is in logical units, taken
        // from dx or from the measured width.
        const unsigned h = m_s.textAlign & TA_CENTER;
        if (h == TA_LEFT)
            m_s.curPos.x = at.x + advance;
        else if (h == TA_RIGHT)
            m_s.curPos.x = at.x - advance;
    }
    return true;
}

namespace {

// Removes the mnemonic marks: "&x" shows x, "&&" shows one ampersand.
QString StripPrefix(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a mark is taken over unseen, which is what makes "a&&b" come out as
        // "a&b". A mark at the very end has nothing to follow it and is dropped.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            out.append(text.at(i));
        } else if (text.at(i) != QLatin1Char('&')) {
            out.append(text.at(i));
        }
    }
    return out;
}

} // namespace

// Lays text out inside a rectangle: it splits the text into lines, shortens them if asked, and
// then either reports the size or draws them. Widths come from GetTextExtent and so from the
// attribute device, which gives a preview the same line breaks as the printout.
int CDC::DrawText(const QString& source, CRect* rect, unsigned format)
{
    if (!rect)
        return 0;
    QString text = (format & DT_NOPREFIX) ? source : StripPrefix(source);
    if (format & DT_EXPANDTABS)
        text.replace(QLatin1Char('\t'), QStringLiteral("        "));

    const int ySign = ScaleY() < 0 ? -1 : 1; // the logical direction of "down"
    const int rectWidth = std::abs(rect->right - rect->left);
    const int rectHeight = std::abs(rect->bottom - rect->top);
    TEXTMETRIC tm;
    GetTextMetrics(&tm);
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);

    std::vector<QString> lines;
    if (format & DT_SINGLELINE) {
        QString one = text;
        one.remove(QLatin1Char('\r'));
        one.remove(QLatin1Char('\n'));
        lines.push_back(one);
    } else {
        QString normalised = text;
        // The pair has to be replaced before the single carriage return, or each Windows line end
        // would count as two breaks.
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
            if (!(format & DT_WORDBREAK) || GetTextExtent(paragraph).cx <= rectWidth) {
                lines.push_back(paragraph);
                continue;
            }
            // Break between words; a word wider than the rectangle stands alone on its line.
            QString current;
            for (const QString& word : paragraph.split(QLatin1Char(' '))) {
                const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
                // A line is closed only if it already holds something, so a single word that is
                // too wide is accepted and the loop moves on. Spaces at a break are dropped, while
                // repeated spaces inside a line are kept because splitting yields empty words.
                if (!current.isEmpty() && GetTextExtent(candidate).cx > rectWidth) {
                    lines.push_back(current);
                    current = word;
                } else {
                    current = candidate;
                }
            }
            lines.push_back(current);
        }
    }
    if (format & DT_END_ELLIPSIS) {
        for (QString& line : lines) {
            if (GetTextExtent(line).cx <= rectWidth)
                continue;
            // Characters are removed until the rest fits together with the dots. In a rectangle
            // narrower than the dots only the dots remain.
            while (!line.isEmpty() && GetTextExtent(line + QStringLiteral("...")).cx > rectWidth)
                line.chop(1);
            line += QStringLiteral("...");
        }
    }

    const int total = lineHeight * int(lines.size());
    // Only measures: the right edge becomes the widest line and the bottom the total height, each
    // in the rectangle's own direction, and nothing is drawn. The left and top edges are kept.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, GetTextExtent(line).cx);
        const int xSign = rect->right >= rect->left ? 1 : -1;
        rect->right = rect->left + xSign * widest;
        rect->bottom = rect->top + ySign * total;
        return total;
    }

    int top = rect->top;
    if (format & DT_SINGLELINE) {
        // Vertical placement applies to single lines only. A line of 14 in a height of 20 starts 3
        // units down, which is subtracted from top where y grows upwards.
        if (format & DT_VCENTER)
            top = rect->top + ySign * ((rectHeight - lineHeight) / 2);
        else if (format & DT_BOTTOM)
            top = rect->bottom - ySign * lineHeight;
    }
    const bool clip = !(format & DT_NOCLIP);
    int saved = 0;
    if (clip) {
        // The saved state confines the clip to this call. It is taken before the alignment changes
        // and restored by its depth after the last line.
        saved = SaveDC();
        CRect box = *rect;
        box.NormalizeRect();
        IntersectClipRect(box);
    }
    // Top-left alignment is what the positions below assume. It also switches off TA_UPDATECP,
    // which would make TextOut ignore them. It is put back explicitly because without clipping
    // there is no saved state to restore.
    const unsigned oldAlign = SetTextAlign(TA_LEFT | TA_TOP);
    const int left = std::min(rect->left, rect->right);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        int x = left;
        if (format & (DT_CENTER | DT_RIGHT)) {
            const int w = GetTextExtent(line).cx;
            x = (format & DT_CENTER) ? left + (rectWidth - w) / 2 : left + rectWidth - w;
        }
        if (!line.isEmpty())
            TextOut(x, top + ySign * lineHeight * int(i), line);
    }
    SetTextAlign(oldAlign);
    if (clip)
        RestoreDC(saved);
    // For centred or bottom placement the result reaches from the rectangle's top to the end of
    // the text: 3 + 14 = 17 in the example of a 14-unit line in a height of 20.
    if (format & (DT_VCENTER | DT_BOTTOM))
        return std::abs(top - rect->top) + total;
    return total;
}

// --- targets --------------------------------------------------------------------------------

CPaintDC::CPaintDC(QWidget* widget)
{
    // The painter stays open for the life of this object and is ended by the base destructor, so
    // the object must be gone before the widget's paint event returns. The widget must not be
    // null.
    BeginOwnPainter(widget, DeviceInfo::ForWidget(*widget));
}

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(QWidget* widget)
{
    // Only the device data is set and no painter is opened, since Qt widgets are painted during
    // paint events. The context serves for measuring text and converting coordinates.
    SetDeviceInfo(DeviceInfo::ForWidget(*widget));
}

CImageDC::CImageDC(QImage& image)
{
    // Paints straight into the caller's image, which therefore has to outlive this object.
    BeginOwnPainter(&image, DeviceInfo::ForImage(image));
}

CImageDC::~CImageDC() = default;

CPrinterDC::CPrinterDC(QPrinter& printer, bool deferred) : m_printer(printer), m_deferred(deferred)
{
    m_bPrinting = true;
    // When deferred, the printer's data is available for measuring but no painter is opened, so no
    // output is begun before the first StartPage. Otherwise opening the painter also opens the
    // first page, hence the count of 1.
    if (deferred) {
        SetDeviceInfo(DeviceInfo::ForPrinter(printer));
        m_pageStarted = false;
    } else {
        BeginOwnPainter(&printer, DeviceInfo::ForPrinter(printer));
        m_pages = 1;
    }
}

CPrinterDC::~CPrinterDC() = default;

// Has to run before a painter is opened on the printer, as Qt does not accept these settings
// during a job. The resolution set here is the one ForPrinter later reports and the mapping uses.
void CPrinterDC::PreparePdf(QPrinter& printer, const QString& path, int dpi)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(dpi);
}

// Repeated calls for an open page do nothing. A deferred job opens the printer here, and as that
// already provides the first page, newPage is called only for later ones. The printer's data is
// read again at that moment.
bool CPrinterDC::StartPage()
{
    if (m_pageStarted)
        return true;
    m_pageStarted = true;
    if (m_deferred) {
        m_deferred = false;
        BeginOwnPainter(&m_printer, DeviceInfo::ForPrinter(m_printer));
        m_pages = 1;
        return Painter() && Painter()->isActive();
    }
    ++m_pages;
    return m_printer.newPage();
}

bool CPrinterDC::EndPage()
{
    // Qt opens the next page on demand; the first page is open from the start.
    m_pageStarted = false;
    return true;
}

bool CPrinterDC::EndDoc()
{
    // The count is read first to learn whether the printer was opened at all; a job without pages
    // ends as a success and leaves no file to check. Detaching ends the painter, which makes Qt
    // finish the output, so the state and the file can be judged only afterwards.
    const bool started = m_pages > 0;
    DetachPainter();
    if (!started)
        return true;
    if (m_printer.printerState() == QPrinter::Error)
        return false;
    // Qt's PDF writer reports no write error: a full disk or a file-size limit leaves a file
    // without its end, which only the file itself tells.
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        return IsCompletePdfFile(m_printer.outputFileName());
    return true;
}
