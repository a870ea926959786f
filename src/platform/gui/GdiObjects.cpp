/*
 * Implements the pens, brushes, fonts and bitmaps that drawing code selects, plus a fixed system
 * palette and the stock objects. Each object holds a shared pointer to its data; a create call
 * builds a complete new record and then replaces the pointer, so a rejected request leaves the
 * previous content in place. DeleteObject drops only the object's own reference. Fonts travel as
 * LOGFONT records with a fixed little-endian byte form, and font and bitmap creation can consult a
 * device context for resolution and depth. Stock objects are built on first use and shared by all
 * callers.
 */
#include "platform/gui/GdiObjects.h"

#include "platform/core/TextCodec.h"
#include "platform/gui/DC.h"

#include <QtEndian>

#include <array>
#include <cstring>

// Answers from a constant table, not from the desktop's settings. An index outside the table gives
// 0, which is also the value of a valid black entry, so the result cannot signal an error.
COLORREF GetSysColor(int index)
{
    // The position of an entry is its COLOR_ index, so the order is fixed and the unused slot has
    // to stay.
    static constexpr std::array<COLORREF, 31> kClassic = {
        RGB(192, 192, 192), // scroll bar
        RGB(0, 128, 128),   // desktop
        RGB(0, 0, 128),     // active caption
        RGB(128, 128, 128), // inactive caption
        RGB(192, 192, 192), // menu
        RGB(255, 255, 255), // window
        RGB(0, 0, 0),       // window frame
        RGB(0, 0, 0),       // menu text
        RGB(0, 0, 0),       // window text
        RGB(255, 255, 255), // caption text
        RGB(192, 192, 192), // active border
        RGB(192, 192, 192), // inactive border
        RGB(128, 128, 128), // application workspace
        RGB(0, 0, 128),     // highlight
        RGB(255, 255, 255), // highlight text
        RGB(192, 192, 192), // button face
        RGB(128, 128, 128), // button shadow
        RGB(128, 128, 128), // grey text
        RGB(0, 0, 0),       // button text
        RGB(192, 192, 192), // inactive caption text
        RGB(255, 255, 255), // button highlight
        RGB(0, 0, 0),       // 3-D dark shadow
        RGB(223, 223, 223), // 3-D light
        RGB(0, 0, 0),       // tooltip text
        RGB(255, 255, 225), // tooltip background
        RGB(192, 192, 192), // unused slot
        RGB(0, 0, 255),     // hot-tracked item
        RGB(16, 132, 208),  // active caption gradient
        RGB(181, 181, 181), // inactive caption gradient
        RGB(0, 0, 128),     // menu highlight
        RGB(192, 192, 192), // menu bar
    };
    // The test runs on the signed value, because a negative index cast to size_t would become a
    // huge one.
    if (index < 0 || index >= int(kClassic.size()))
        return 0;
    return kClassic[std::size_t(index)];
}

QString LOGFONT::FaceName() const
{
    // The bounded length keeps the read inside the field even when no terminator is present.
    const auto len = qstrnlen(lfFaceName, sizeof(lfFaceName));
    return DecodeCp1252(QByteArrayView(lfFaceName, qsizetype(len)));
}

void LOGFONT::SetFaceName(const QString& face)
{
    // Clearing the whole field leaves no remains of a longer earlier name; operator== compares
    // those trailing bytes too.
    std::memset(lfFaceName, 0, sizeof(lfFaceName));
    // A face outside the code page cannot be stored in the record; it is left empty (the default face).
    const QByteArray bytes = EncodeCp1252(face).value_or(QByteArray());
    // Copies at most one byte less than the field holds, so a long name is cut and the last zero
    // stays as terminator.
    std::memcpy(lfFaceName, bytes.constData(), std::min<std::size_t>(std::size_t(bytes.size()), sizeof(lfFaceName) - 1));
}

// Writes the fields one by one, which keeps struct padding and host byte order out of the record:
// five 4-byte integers, eight single bytes, then the face field. The name therefore starts at
// offset 5 * 4 + 8 = 28, and kRecordSize has to cover 28 plus the field size.
QByteArray LOGFONT::ToBytes() const
{
    QByteArray out(kRecordSize, '\0');
    char* p = out.data();
    // This order is the storage format and must match the list in FromBytes.
    for (std::int32_t v : {lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight}) {
        qToLittleEndian(v, p);
        p += 4;
    }
    for (std::uint8_t b : {lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality,
                           lfPitchAndFamily})
        *p++ = char(b);
    std::memcpy(p, lfFaceName, sizeof(lfFaceName));
    return out;
}

// Reverses ToBytes. A record of any other length is refused and the caller's structure stays
// unchanged, since decoding goes into a local copy first.
bool LOGFONT::FromBytes(const QByteArray& bytes, LOGFONT& out)
{
    if (bytes.size() != kRecordSize)
        return false;
    const char* p = bytes.constData();
    LOGFONT lf;
    for (std::int32_t* v : {&lf.lfHeight, &lf.lfWidth, &lf.lfEscapement, &lf.lfOrientation, &lf.lfWeight}) {
        *v = qFromLittleEndian<std::int32_t>(p);
        p += 4;
    }
    for (std::uint8_t* b : {&lf.lfItalic, &lf.lfUnderline, &lf.lfStrikeOut, &lf.lfCharSet, &lf.lfOutPrecision,
                            &lf.lfClipPrecision, &lf.lfQuality, &lf.lfPitchAndFamily})
        *b = std::uint8_t(*p++);
    std::memcpy(lf.lfFaceName, p, sizeof(lf.lfFaceName));
    // Stored bytes may fill the whole field; forcing the last one to zero guarantees a terminated
    // name at the cost of that character.
    lf.lfFaceName[sizeof(lf.lfFaceName) - 1] = '\0';
    out = lf;
    return true;
}

// Compares the complete face field, including bytes after the terminator, so equal visible names
// alone are not enough.
bool operator==(const LOGFONT& a, const LOGFONT& b)
{
    return a.ToBytes() == b.ToBytes();
}

bool CPen::CreatePen(int style, int width, COLORREF color)
{
    // A negative width becomes 0, and the mask keeps the 24 colour bits, dropping any flag in the
    // top byte.
    m_data = std::make_shared<const PenData>(PenData{style, width < 0 ? 0 : width, color & 0xFFFFFF});
    return true;
}

// Returns true only if there was data to release, so a second call in a row gives false.
bool CPen::DeleteObject()
{
    const bool had = bool(m_data);
    m_data.reset();
    return had;
}

bool CBrush::CreateSolidBrush(COLORREF color)
{
    m_data = std::make_shared<const BrushData>(BrushData{BS_SOLID, color & 0xFFFFFF, 0});
    return true;
}

bool CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    // Checked before m_data is touched, so a bad hatch keeps the current brush.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return false;
    m_data = std::make_shared<const BrushData>(BrushData{BS_HATCHED, color & 0xFFFFFF, hatch});
    return true;
}

bool CBrush::DeleteObject()
{
    const bool had = bool(m_data);
    m_data.reset();
    return had;
}

bool CFont::CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return false;
    // Stores a copy, so the caller may change or discard the record afterwards.
    m_data = std::make_shared<const FontData>(FontData{*lf});
    return true;
}

bool CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, int italic, int underline,
                       int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality,
                       int pitchAndFamily, const QString& face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // The byte-sized fields keep only the low eight bits of their arguments; 256 would be stored
    // as 0.
    lf.lfItalic = std::uint8_t(italic);
    lf.lfUnderline = std::uint8_t(underline);
    lf.lfStrikeOut = std::uint8_t(strikeOut);
    lf.lfCharSet = std::uint8_t(charSet);
    lf.lfOutPrecision = std::uint8_t(outPrecision);
    lf.lfClipPrecision = std::uint8_t(clipPrecision);
    lf.lfQuality = std::uint8_t(quality);
    lf.lfPitchAndFamily = std::uint8_t(pitchAndFamily);
    lf.SetFaceName(face);
    return CreateFontIndirect(&lf);
}

// Takes the size in tenths of a point. There are 72 points to an inch, hence the divisor 720: 120
// at 96 dpi gives 120 * 96 / 720 = 16 pixels, stored as height -16 when no context is given.
bool CFont::CreatePointFont(int pointSize10, const QString& face, CDC* dc)
{
    LOGFONT lf;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.SetFaceName(face);
    // The framework converts the point size through the device's vertical resolution and back to
    // logical units; without a context the screen's 96 dpi apply.
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    CPoint pt(0, qRound(double(pointSize10) * dpi / 720.0));
    CPoint origin(0, 0);
    if (dc) {
        dc->DPtoLP(&pt);
        // The origin is converted as well, so that subtracting it removes any offset of the
        // mapping and leaves a pure length.
        dc->DPtoLP(&origin);
    }
    // The absolute value covers mappings whose y axis points up; the minus sign requests character
    // height instead of cell height.
    lf.lfHeight = -std::abs(pt.y - origin.y);
    return CreateFontIndirect(&lf);
}

bool CFont::GetLogFont(LOGFONT* lf) const
{
    if (!m_data || !lf)
        return false;
    *lf = m_data->lf;
    return true;
}

bool CFont::DeleteObject()
{
    const bool had = bool(m_data);
    m_data.reset();
    return had;
}

namespace {

struct CompatibleFormat {
    QImage::Format format;
    int dotsPerMeterX;
    int dotsPerMeterY;
};

// Used both to create a bitmap and to test one, so the two agree on format and rounding. Without a
// context it assumes 32-bit colour at 96 dpi, which is 96 / 0.0254, rounded to 3780 dots per
// metre.
CompatibleFormat CompatibleWith(CDC* dc)
{
    const bool mono = dc && dc->GetDeviceCaps(BITSPIXEL) == 1;
    const int dpiX = dc ? dc->GetDeviceCaps(LOGPIXELSX) : 96;
    const int dpiY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    return {mono ? QImage::Format_Mono : QImage::Format_RGB32, qRound(dpiX / 0.0254), qRound(dpiY / 0.0254)};
}

} // namespace

bool CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    const CompatibleFormat f = CompatibleWith(dc);
    auto image = std::make_shared<QImage>(width, height, f.format);
    // QImage reports a failed allocation as a null image; the old bitmap is then kept.
    if (image->isNull())
        return false;
    // A new QImage has uninitialised pixels, so it has to be filled: monochrome with index 1,
    // colour with black.
    if (f.format == QImage::Format_Mono)
        image->fill(1);
    else
        image->fill(Qt::black);
    image->setDotsPerMeterX(f.dotsPerMeterX);
    image->setDotsPerMeterY(f.dotsPerMeterY);
    m_image = std::move(image);
    return true;
}

// Tells whether an existing bitmap equals what CreateCompatibleBitmap would make in size, format
// and resolution; its pixels are not considered.
bool CBitmap::IsCompatibleBitmap(CDC* dc, int width, int height) const
{
    if (!m_image || m_image->width() != width || m_image->height() != height)
        return false;
    const CompatibleFormat f = CompatibleWith(dc);
    return m_image->format() == f.format && m_image->dotsPerMeterX() == f.dotsPerMeterX &&
           m_image->dotsPerMeterY() == f.dotsPerMeterY;
}

// Accepts one plane at 1, 8, 24 or 32 bits per pixel. The caller's buffer must hold height rows of
// the stride computed below; null bits give a zeroed image.
bool CBitmap::CreateBitmap(int width, int height, int planes, int bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || planes != 1)
        return false;
    QImage::Format format = QImage::Format_RGB32;
    if (bitsPerPixel == 1)
        format = QImage::Format_Mono;
    else if (bitsPerPixel == 8)
        format = QImage::Format_Indexed8;
    else if (bitsPerPixel == 24)
        format = QImage::Format_RGB888;
    else if (bitsPerPixel != 32)
        return false;
    auto image = std::make_shared<QImage>(width, height, format);
    if (image->isNull())
        return false;
    if (bitsPerPixel == 1)
        image->setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // The source brings no palette, so each 8-bit value i is shown as grey level i.
    if (bitsPerPixel == 8) {
        QList<QRgb> grey;
        for (int i = 0; i < 256; ++i)
            grey.push_back(qRgb(i, i, i));
        image->setColorTable(grey);
    }
    // Device-dependent bitmaps: rows top-down, each padded to 16 bits.
    const int stride = ((width * bitsPerPixel + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
        uchar* line = image->scanLine(y);
        if (!bits) {
            std::memset(line, 0, std::size_t(image->bytesPerLine()));
            continue;
        }
        const auto* src = static_cast<const uchar*>(bits) + std::size_t(y) * std::size_t(stride);
        if (bitsPerPixel == 24) {
            for (int x = 0; x < width; ++x) { // BGR in the source
                line[3 * x] = src[3 * x + 2];
                line[3 * x + 1] = src[3 * x + 1];
                line[3 * x + 2] = src[3 * x];
            }
        } else {
            std::memcpy(line, src, std::size_t(std::min(stride, int(image->bytesPerLine()))));
        }
    }
    m_image = std::move(image);
    return true;
}

bool CBitmap::FromImage(const QImage& image)
{
    if (image.isNull())
        return false;
    // QImage shares its pixels implicitly; they are duplicated only when one of the copies is
    // modified.
    m_image = std::make_shared<QImage>(image);
    return true;
}

int CBitmap::GetBitmap(BITMAP* bm) const
{
    if (!m_image || !bm)
        return 0;
    bm->bmType = 0;
    bm->bmWidth = m_image->width();
    bm->bmHeight = m_image->height();
    bm->bmPlanes = 1;
    bm->bmBitsPixel = m_image->depth();
    // Reports the 16-bit-aligned row size that CreateBitmap expects, which can be smaller than the
    // QImage's own bytesPerLine.
    bm->bmWidthBytes = ((bm->bmWidth * bm->bmBitsPixel + 15) / 16) * 2;
    return int(sizeof(BITMAP));
}

CSize CBitmap::GetBitmapDimension() const
{
    return m_image ? CSize(m_image->width(), m_image->height()) : CSize();
}

bool CBitmap::DeleteObject()
{
    const bool had = bool(m_image);
    m_image.reset();
    return had;
}

namespace {

// Leaked on purpose: stock objects must outlive every device context, also at exit.
template <class T> T* MakeStock(auto&& init)
{
    auto* object = new T;
    init(*object);
    return object;
}

} // namespace

// The first call builds all three pens, whatever the index. Callers receive the shared object
// itself, so changing or deleting it would affect every other user.
CPen* StockPen(int index)
{
    static CPen* white = MakeStock<CPen>([](CPen& p) { p.CreatePen(PS_SOLID, 0, RGB(255, 255, 255)); });
    static CPen* black = MakeStock<CPen>([](CPen& p) { p.CreatePen(PS_SOLID, 0, RGB(0, 0, 0)); });
    static CPen* none = MakeStock<CPen>([](CPen& p) { p.CreatePen(PS_NULL, 0, 0); });
    switch (index) {
    case WHITE_PEN: return white;
    case BLACK_PEN: return black;
    case NULL_PEN: return none;
    default: return nullptr;
    }
}

CBrush* StockBrush(int index)
{
    static std::array<CBrush*, 6> brushes = [] {
        std::array<CBrush*, 6> b{};
        const COLORREF greys[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                   RGB(0, 0, 0)};
        for (int i = 0; i < 5; ++i)
            b[std::size_t(i)] = MakeStock<CBrush>([&](CBrush& br) { br.CreateSolidBrush(greys[i]); });
        // Neither create method produces BS_NULL, so the empty brush gets its data attached
        // directly.
        b[5] = MakeStock<CBrush>([](CBrush& br) {
            br.AttachData(std::make_shared<const BrushData>(BrushData{BS_NULL, 0, 0}));
        });
        return b;
    }();
    if (index < WHITE_BRUSH || index > NULL_BRUSH)
        return nullptr;
    return brushes[std::size_t(index)];
}

CFont* StockFont(int index)
{
    // A positive height means cell height and a negative one character height, so 16 and -11 below
    // are measured differently.
    auto make = [](int height, int pitch, const char* face) {
        return MakeStock<CFont>([&](CFont& f) {
            f.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, pitch, QString::fromLatin1(face));
        });
    };
    static CFont* system = make(16, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    static CFont* gui = make(-11, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    static CFont* fixed = make(-13, FIXED_PITCH | FF_MODERN, "Courier New");
    switch (index) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case ANSI_VAR_FONT: return system;
    case DEFAULT_GUI_FONT: return gui;
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return fixed;
    // Numbers that name no font, such as DEFAULT_PALETTE, end here, so callers must handle null.
    default: return nullptr;
    }
}
