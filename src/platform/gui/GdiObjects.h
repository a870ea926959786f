#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

#include "platform/gui/GdiConstants.h"
#include "platform/gui/Geometry.h"

// Colours are COLORREF values 0x00BBGGRR, as the chart layouts and registry values store them.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(std::uint8_t(r)) | (COLORREF(std::uint8_t(g)) << 8) | (COLORREF(std::uint8_t(b)) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xFF); }

inline QColor QColorFromRef(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF RefFromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The classic fixed scheme, so that painted pictures do not depend on the desktop theme.
COLORREF GetSysColor(int index);

// The 60-byte font record as the registry and the print settings store it (little-endian integers,
// the face name as NUL-terminated Windows-1252 bytes).
struct LOGFONT {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};

    static constexpr int kRecordSize = 60;

    QString FaceName() const;
    // Names longer than 31 bytes are cut, as the record has no room for them.
    void SetFaceName(const QString& face);
    QByteArray ToBytes() const;
    // False when the data is not exactly one record.
    static bool FromBytes(const QByteArray& bytes, LOGFONT& out);
    friend bool operator==(const LOGFONT& a, const LOGFONT& b);
};
static_assert(sizeof(LOGFONT) == LOGFONT::kRecordSize);

struct PenData {
    int style = PS_SOLID;
    int width = 0; // logical units; 0 is always one device pixel
    COLORREF color = 0;
};

struct BrushData {
    unsigned style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
};

struct FontData {
    LOGFONT lf;
};

// Drawing objects share their immutable description, so a device context keeps drawing with an
// object's values even when the caller destroys the object while it is still selected.
class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject& other) : m_life(std::make_shared<char>(0)) { (void)other; }
    CGdiObject& operator=(const CGdiObject&) { return *this; }
    virtual ~CGdiObject() = default;

    virtual bool IsCreated() const = 0;
    const void* GetSafeHandle() const { return IsCreated() ? HandleData() : nullptr; }
    virtual bool DeleteObject() = 0;

    std::weak_ptr<char> LifeToken() const { return m_life; }

protected:
    virtual const void* HandleData() const = 0;

private:
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    bool CreatePen(int style, int width, COLORREF color);
    bool IsCreated() const override { return bool(m_data); }
    bool DeleteObject() override;
    const std::shared_ptr<const PenData>& Data() const { return m_data; }
    void AttachData(std::shared_ptr<const PenData> data) { m_data = std::move(data); }

private:
    const void* HandleData() const override { return m_data.get(); }
    std::shared_ptr<const PenData> m_data;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    bool CreateSolidBrush(COLORREF color);
    bool CreateHatchBrush(int hatch, COLORREF color);
    bool IsCreated() const override { return bool(m_data); }
    bool DeleteObject() override;
    const std::shared_ptr<const BrushData>& Data() const { return m_data; }
    void AttachData(std::shared_ptr<const BrushData> data) { m_data = std::move(data); }

private:
    const void* HandleData() const override { return m_data.get(); }
    std::shared_ptr<const BrushData> m_data;
};

class CFont : public CGdiObject {
public:
    CFont() = default;
    bool CreateFontIndirect(const LOGFONT* lf);
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, int italic, int underline,
                    int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality,
                    int pitchAndFamily, const QString& face);
    // Height in tenths of a point, converted to the given context's logical units.
    bool CreatePointFont(int pointSize10, const QString& face, class CDC* dc = nullptr);
    bool GetLogFont(LOGFONT* lf) const;
    bool IsCreated() const override { return bool(m_data); }
    bool DeleteObject() override;
    const std::shared_ptr<const FontData>& Data() const { return m_data; }
    void AttachData(std::shared_ptr<const FontData> data) { m_data = std::move(data); }

private:
    const void* HandleData() const override { return m_data.get(); }
    std::shared_ptr<const FontData> m_data;
};

struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0;
    int bmPlanes = 1;
    int bmBitsPixel = 0;
};

// A bitmap is a QImage shared with the memory device context it is selected into.
class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    bool CreateCompatibleBitmap(class CDC* dc, int width, int height);
    // Whether the bitmap is one CreateCompatibleBitmap would make for these arguments (its
    // pixels aside): a back buffer kept between paints is made anew only when this fails.
    bool IsCompatibleBitmap(class CDC* dc, int width, int height) const;
    bool CreateBitmap(int width, int height, int planes, int bitsPerPixel, const void* bits = nullptr);
    bool FromImage(const QImage& image);
    int GetBitmap(BITMAP* bm) const;
    CSize GetBitmapDimension() const;
    bool IsCreated() const override { return bool(m_image); }
    bool DeleteObject() override;
    const std::shared_ptr<QImage>& Image() const { return m_image; }
    void AttachData(std::shared_ptr<QImage> image) { m_image = std::move(image); }

private:
    const void* HandleData() const override { return m_image.get(); }
    std::shared_ptr<QImage> m_image;
};

// Stock objects live for the whole process.
CPen* StockPen(int index);
CBrush* StockBrush(int index);
CFont* StockFont(int index);
