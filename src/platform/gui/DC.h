#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "platform/gui/GdiObjects.h"

class QImage;
class QPaintDevice;
class QPrinter;
class QWidget;
class CMetaFile;
struct MetaFileData;
struct MetaRecord;

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    int tmOverhang = 0;
    int tmDigitizedAspectX = 0;
    int tmDigitizedAspectY = 0;
    unsigned char tmFirstChar = 0x20;
    unsigned char tmLastChar = 0xFF;
    unsigned char tmDefaultChar = 0x1F;
    unsigned char tmBreakChar = 0x20;
    unsigned char tmItalic = 0;
    unsigned char tmUnderlined = 0;
    unsigned char tmStruckOut = 0;
    unsigned char tmPitchAndFamily = 0;
    unsigned char tmCharSet = 0;
};

#pragma pack(push, 2)
struct BITMAPINFOHEADER {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
};

// As in the graphics interface the colour table follows the header directly; callers allocate
// room for as many entries as the bit depth needs.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
    RGBQUAD* ColorTable() { return reinterpret_cast<RGBQUAD*>(reinterpret_cast<char*>(this) + sizeof(BITMAPINFOHEADER)); }
    const RGBQUAD* ColorTable() const
    {
        return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const char*>(this) + sizeof(BITMAPINFOHEADER));
    }
};

// What GetDeviceCaps answers for a device.
struct DeviceInfo {
    int dpiX = 96;
    int dpiY = 96;
    int horzRes = 0; // printable area, pixels
    int vertRes = 0;
    int physWidth = 0; // whole sheet, pixels
    int physHeight = 0;
    int physOffsetX = 0;
    int physOffsetY = 0;
    int numColors = -1; // -1 for every colour device, 2 for grey-scale printers and monochrome bitmaps
    int bitsPixel = 32;
    int technology = DT_RASDISPLAY;

    static DeviceInfo ForImage(const QImage& image);
    static DeviceInfo ForPrinter(const QPrinter& printer);
    static DeviceInfo ForWidget(const QWidget& widget);
};

// Face names of the design resolved to installed families: "MS Sans Serif" is substituted here,
// the others are left to fontconfig. Empty names give the sans-serif default.
QString ResolveFontFamily(const QString& face);

// A Windows-style device context over QPainter. It maps logical to device coordinates itself (the
// painter keeps an identity transform, so text is never mirrored), draws with the pixel rules of
// the graphics interface (lines stop one pixel short, ellipses and rectangles cover left..right-1)
// and measures text on its attribute device.
class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Targets.
    // Draws through a painter owned by the caller; info describes the painter's device.
    void AttachPainter(QPainter* painter, const DeviceInfo& info);
    void DetachPainter();
    // A memory context: draws into the bitmap selected into it.
    bool CreateCompatibleDC(CDC* dc);
    void SetAttribDC(CDC* dc);
    CDC* GetAttribDC() { return m_attrib ? m_attrib : this; }
    const CDC* GetAttribDC() const { return m_attrib ? m_attrib : this; }
    bool IsPrinting() const { return m_bPrinting; }
    bool m_bPrinting = false;
    QPainter* Painter() const { return m_painter; }

    int GetDeviceCaps(int index) const;

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_s.mapMode; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const { return m_s.winOrg; }
    CPoint OffsetWindowOrg(int dx, int dy) { return SetWindowOrg(m_s.winOrg.x + dx, m_s.winOrg.y + dy); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const { return m_s.vpOrg; }
    CPoint OffsetViewportOrg(int dx, int dy) { return SetViewportOrg(m_s.vpOrg.x + dx, m_s.vpOrg.y + dy); }
    CSize SetWindowExt(int cx, int cy);
    CSize SetViewportExt(int cx, int cy);
    CSize GetWindowExt() const;
    CSize GetViewportExt() const;
    // Answer for the attribute device, as the framework's conversions do.
    void LPtoDP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* rect) const;
    void LPtoDP(CSize* size) const;
    void DPtoLP(CPoint* points, int count = 1) const;
    void DPtoLP(CRect* rect) const;
    void DPtoLP(CSize* size) const;

    // Objects. Each returns the previously selected object, or null when nothing was selected.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Attributes.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_s.textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_s.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_s.bkMode; }
    unsigned SetTextAlign(unsigned flags);
    unsigned GetTextAlign() const { return m_s.textAlign; }
    int SetROP2(int mode);
    int GetROP2() const { return m_s.rop2; }

    // State stack: SaveDC returns the new depth, RestoreDC takes it or -1 for the last.
    int SaveDC();
    bool RestoreDC(int saved);

    // Clipping, in logical units.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const CRect& r) { return IntersectClipRect(r.left, r.top, r.right, r.bottom); }
    int SelectClipRgn(std::nullptr_t);
    int GetClipBox(CRect* rect) const;

    // Lines and shapes, with the current pen and brush.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y);
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_s.curPos; }
    bool Polyline(const CPoint* points, int count);
    bool Polygon(const CPoint* points, int count);
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Ellipse(int left, int top, int right, int bottom);
    bool Ellipse(const CRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    // Counter-clockwise from the radial through (x3, y3) to the one through (x4, y4).
    bool Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    bool Pie(const CRect& r, CPoint start, CPoint end) { return Pie(r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y); }
    bool Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    bool Arc(const CRect& r, CPoint start, CPoint end) { return Arc(r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y); }
    void FillRect(const CRect& rect, CBrush* brush);
    void FrameRect(const CRect& rect, CBrush* brush);
    // Like the framework, these leave the background colour set to the fill colour.
    void FillSolidRect(const CRect& rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    bool DrawEdge(CRect* rect, unsigned edge, unsigned flags);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    // Bitmaps.
    bool PatBlt(int x, int y, int width, int height, std::uint32_t rop);
    bool BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, std::uint32_t rop);
    bool StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    std::uint32_t rop);
    // Source rows bottom-up as in a packed bitmap; 1, 4, 8, 24 and 32 bits per pixel.
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                      const void* bits, const BITMAPINFO* info, unsigned usage, std::uint32_t rop);
    // Rows bottom-up, padded to 32 bits. Without bits only the header is completed. Depths below
    // 16 bits write a colour table: the bitmap's own one, or a fixed 6x6x6 colour cube with grey
    // steps that pixels are matched to.
    int GetDIBits(CBitmap* bitmap, unsigned startScan, unsigned scanLines, void* bits, BITMAPINFO* info,
                  unsigned usage) const;

    // Text.
    bool TextOut(int x, int y, const QString& text);
    bool ExtTextOut(int x, int y, unsigned options, const CRect* rect, const QString& text, const int* dx = nullptr);
    int DrawText(const QString& text, CRect* rect, unsigned format);
    CSize GetTextExtent(const QString& text) const;
    CSize GetOutputTextExtent(const QString& text) const { return GetTextExtent(text); }
    bool GetTextMetrics(TEXTMETRIC* metrics) const;

    // Replays a recorded page at this context's resolution, in its current mapping.
    bool PlayMetaFile(const CMetaFile& metaFile);

protected:
    void SetRecorder(std::vector<MetaRecord>* recorder) { m_recorder = recorder; }
    void SetDeviceInfo(const DeviceInfo& info) { m_dev = info; m_mapDpiX = info.dpiX; m_mapDpiY = info.dpiY; }
    const DeviceInfo& Device() const { return m_dev; }
    void BeginOwnPainter(QPaintDevice* device, const DeviceInfo& info);
    void EndOwnPainter();
    // A copy of the pixels of a device rectangle, for blits from this context.
    QImage GrabDevice(const QRectF& deviceRect) const;
    // The image blits from this context read, or null.
    const QImage* BlitSource() const;

private:
    template <class T, class D> struct Sel {
        const T* obj = nullptr;
        std::weak_ptr<char> life;
        std::shared_ptr<const D> data;
    };
    struct State {
        int mapMode = MM_TEXT;
        CPoint winOrg;
        CPoint vpOrg;
        CSize winExt{1, 1};
        CSize vpExt{1, 1};
        Sel<CPen, PenData> pen;
        Sel<CBrush, BrushData> brush;
        Sel<CFont, FontData> font;
        COLORREF textColor = 0;
        COLORREF bkColor = 0xFFFFFF;
        int bkMode = OPAQUE;
        unsigned textAlign = 0;
        int rop2 = R2_COPYPEN;
        CPoint curPos;
        std::optional<QRegion> clip; // device pixels of the painter
    };

    static State DefaultState();
    void Record(MetaRecord&& record);
    void RecordInts(int op, std::initializer_list<int> args);

    // Logical to painter coordinates.
    double ScaleX() const;
    double ScaleY() const;
    QPointF Map(double x, double y) const;
    QPointF Map(CPoint p) const { return Map(p.x, p.y); }
    QRectF MapRect(int left, int top, int right, int bottom) const; // normalised, exclusive edges
    double LogicalToDeviceY(double units) const; // a height in painter pixels

    // Measuring.
    double FontPointSize(const LOGFONT& lf, bool forAttrib) const;
    QFont MakeFont(bool forAttrib) const;
    const QFont& OutputFont() const;
    const QFontMetricsF& AttribMetrics() const;
    const QFontMetricsF& OutputMetrics() const;
    double AttribToLogicalX(double px) const;
    double AttribToLogicalY(double px) const;
    bool IsSymbolFont() const;
    QString OutputText(const QString& text) const;

    // Painter upkeep.
    void ApplyPen();
    void ApplyBrush();
    void ApplyClip();
    void ApplyRop();
    void FontChanged();
    void MappingChanged();
    void FillDevice(const QRectF& r, const QBrush& brush);
    void FillLogical(const CRect& rect, COLORREF color);
    bool DrawTextLine(double x, double y, const QString& text, const int* dx, const QRectF* clip);
    QRectF PieRect(int left, int top, int right, int bottom) const;
    void PieAngles(const QRectF& box, int x3, int y3, int x4, int y4, int* start16, int* span16) const;
    bool DrawBlit(const QRectF& dest, const QImage& source, const QRectF& sourceRect, std::uint32_t rop);

    friend class CMetaFileDC;

    QPainter* m_painter = nullptr;
    std::unique_ptr<QPainter> m_ownPainter;
    DeviceInfo m_dev;
    int m_mapDpiX = 96; // resolution the logical mapping is computed for
    int m_mapDpiY = 96;
    double m_playScale = 1.0; // painter pixels per mapped pixel while a page recorded elsewhere plays
    QPointF m_playOffset;
    std::optional<QRegion> m_baseClip;
    CDC* m_attrib = nullptr;
    bool m_memory = false;
    State m_s;
    std::vector<State> m_saved;
    Sel<CBitmap, QImage> m_bitmap;
    std::shared_ptr<QImage> m_bitmapImage;
    CBitmap m_defaultBitmap;
    QImage* m_targetImage = nullptr; // the image painted on, when there is one
    std::vector<MetaRecord>* m_recorder = nullptr;

    bool m_penDirty = true;
    bool m_brushDirty = true;
    bool m_painterFontSet = false;
    bool m_painterHasTextPen = false;
    COLORREF m_painterTextColor = 0;
    mutable std::optional<bool> m_symbolFont;
    mutable std::optional<QFont> m_outFont;
    mutable std::optional<QFontMetricsF> m_outMetrics;
    mutable std::optional<QFontMetricsF> m_attribMetrics;
    mutable const void* m_attribMetricsOwner = nullptr;
    mutable int m_attribMetricsDpi = 0;

    // Fallback objects returned when a caller destroyed the object it had selected.
    mutable CPen m_lostPen;
    mutable CBrush m_lostBrush;
    mutable CFont m_lostFont;
};

// Painting a widget inside its paint event.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(QWidget* widget);
    ~CPaintDC() override;
};

// A widget's context outside painting: measuring and capabilities only (Qt paints widgets only
// from their paint events).
class CClientDC : public CDC {
public:
    explicit CClientDC(QWidget* widget);
};

// Painting into an image the caller owns.
class CImageDC : public CDC {
public:
    explicit CImageDC(QImage& image);
    ~CImageDC() override;
};

// A printer or PDF page. The resolution in force is the printer's; PreparePdf sets 300 dpi
// explicitly since Qt's default is 1200.
class CPrinterDC : public CDC {
public:
    // With deferred set the device answers measuring and capabilities at once, but output (and
    // with a PDF printer the file) starts with the first StartPage, so a job that records
    // nothing writes nothing.
    explicit CPrinterDC(QPrinter& printer, bool deferred = false);
    ~CPrinterDC() override;
    static void PreparePdf(QPrinter& printer, const QString& path, int dpi = 300);
    bool StartPage();
    bool EndPage();
    // False when the job did not end whole: the printer failed, or a PDF file lacks its end.
    bool EndDoc();
    // Pages started so far (the first one included).
    int PagesStarted() const { return m_pages; }

private:
    QPrinter& m_printer;
    bool m_pageStarted = true;
    bool m_deferred = false;
    int m_pages = 0;
};
