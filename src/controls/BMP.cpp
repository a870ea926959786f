/*
 * Turns a window or a device context into a Windows bitmap and writes it to disk. A view is first
 * rendered into a QImage and then takes the same road as a device context: CaptureRect copies
 * pixels into a memory bitmap, MakePackedDib reads them back as header, colour table and bits in
 * one block, and BitmapFileBytes puts the file header in front. An empty QByteArray is the failure
 * signal between these steps, so the save and write methods test for it before going on.
 */
#include "controls/BMP.h"

#include "controls/ControlConstants.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/Wnd.h"

#include <QIODevice>
#include <QImage>
#include <QWidget>

#include <cstring>

namespace {

// Little-endian whatever the host: 0x1234 in 2 bytes goes out as 34 12. The value has 32 bits, so
// bytes must not exceed 4.
void PutLE(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Colour-table entries of a header: its used-colours count, else by the bit depth.
int TableEntries(const BITMAPINFOHEADER& h)
{
    if (h.biClrUsed != 0)
        return int(h.biClrUsed);
    switch (h.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

} // namespace

bool CBMP::SaveViewAsBitmap(CWnd* view, const QString& path)
{
    const QByteArray packed = CaptureView(view);
    if (packed.isEmpty())
        return false;
    WriteBitmapFile(path, packed);
    return true;
}

QByteArray CBMP::CaptureView(CWnd* view)
{
    QWidget* widget = view ? view->GetWidget() : nullptr;
    if (!widget || widget->width() <= 0 || widget->height() <= 0)
        return {};
    QImage picture(widget->size(), QImage::Format_RGB32);
    // render() is called without DrawWindowBackground, so this white is what shows wherever
    // nothing paints.
    picture.fill(Qt::white);
    widget->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    CImageDC dc(picture);
    return CaptureRect(&dc, 0, 0, picture.width(), picture.height());
}

QByteArray CBMP::CaptureRect(CDC* dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return {};
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return {};
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(dc, right - left, bottom - top))
        return {};
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, right - left, bottom - top, dc, 0, 0, SRCCOPY);
    // True-colour devices only: no system palette to carry along.
    memory.SelectObject(old);
    // The bitmap is deselected by now, as GetDIBits must not read one that is still selected into
    // a device context.
    return MakePackedDib(bitmap, BI_RGB);
}

bool CBMP::SaveRectAsBitmap(const QString& path, CDC* dc, int left, int top, int right, int bottom)
{
    const QByteArray packed = CaptureRect(dc, left, top, right, bottom);
    if (packed.isEmpty())
        return false;
    WriteBitmapFile(path, packed);
    return true;
}

QByteArray CBMP::MakePackedDib(CBitmap& bitmap, std::uint32_t compression)
{
    // Bit fields need colour masks after the header, and the block below has room for a colour
    // table only.
    if (compression == kBitmapBitfields)
        return {};
    BITMAP bm{};
    if (!bitmap.GetBitmap(&bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return {};
    BITMAPINFOHEADER header;
    header.biWidth = bm.bmWidth;
    header.biHeight = bm.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = std::uint16_t(bm.bmPlanes * bm.bmBitsPixel);
    header.biCompression = compression;
    header.biSizeImage = std::uint32_t(qint64(bm.bmWidth) * bm.bmHeight * header.biBitCount / 8);
    header.biXPelsPerMeter = kBitmapPixelsPerMetre;
    header.biYPelsPerMeter = kBitmapPixelsPerMetre;
    const int entries = TableEntries(header);

    QByteArray block(kBitmapInfoHeaderSize + 4 * entries, '\0');
    std::memcpy(block.data(), &header, sizeof header);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    CDC screen;
    // Without a buffer this call only completes the header; the pixel size is taken from it before
    // the second call fetches the bits.
    if (!screen.GetDIBits(&bitmap, 0, unsigned(bm.bmHeight), nullptr, info, DIB_RGB_COLORS))
        return {};
    BITMAPINFOHEADER& done = info->bmiHeader;
    if (done.biSizeImage == 0) {
        // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, rounded up to 96, so 12
        // bytes a row.
        done.biSizeImage = std::uint32_t(((qint64(done.biWidth) * done.biBitCount + 31) & ~31) / 8 * done.biHeight);
        if (done.biCompression != BI_RGB)
            done.biSizeImage = done.biSizeImage * 3 / 2;
    }
    const qsizetype headerBytes = block.size();
    block.resize(headerBytes + qsizetype(done.biSizeImage));
    // resize() may move the block, so the earlier info pointer and the done reference must not be
    // used from here on.
    info = reinterpret_cast<BITMAPINFO*>(block.data());
    if (!screen.GetDIBits(&bitmap, 0, unsigned(bm.bmHeight), block.data() + headerBytes, info, DIB_RGB_COLORS))
        return {};
    return block;
}

bool CBMP::WriteBitmapFile(const QString& path, const QByteArray& packed)
{
    const QByteArray file = BitmapFileBytes(packed);
    if (file.isEmpty())
        return false;
    CSafeFileWriter writer(path);
    if (!writer.Open())
        return false;
    // A short write returns before Commit, so the old file is not replaced by a partial one.
    if (writer.Device()->write(file) != file.size())
        return false;
    return writer.Commit();
}

QByteArray CBMP::BitmapFileBytes(const QByteArray& packed)
{
    if (packed.size() < kBitmapInfoHeaderSize)
        return {};
    BITMAPINFOHEADER header;
    std::memcpy(&header, packed.constData(), sizeof header);
    // Depths below 16 bits have a full table of 4-byte entries: 8 bits give 4 * 256 = 1024 bytes,
    // 32 bits none. The pixel offset written below includes it.
    const std::uint32_t table = header.biBitCount < 16 ? 4u * (1u << header.biBitCount) : 0u;
    QByteArray file;
    PutLE(file, kBitmapFileType, 2);
    PutLE(file, std::uint32_t(kBitmapFileHeaderSize + packed.size()), 4);
    PutLE(file, 0, 4);
    PutLE(file, std::uint32_t(kBitmapFileHeaderSize) + header.biSize + table, 4);
    file.append(packed);
    return file;
}
