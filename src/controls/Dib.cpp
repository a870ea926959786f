/*
 * Holds a device-independent bitmap, loads it from memory or a file, draws it and writes it back
 * as a bitmap file. An attached block stays in one piece with an offset to its pixels, while a
 * file is read into a header part and a pixel part; Image hides the difference. Both ways in empty
 * the object first, work out the sizes from the header and compare them with the bytes at hand.
 * Drawing and writing then rely on the sizes kept at loading.
 */
#include "controls/Dib.h"

#include "controls/ControlConstants.h"
#include "platform/core/Archive.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QIODevice>

#include <cstring>
#include <limits>

namespace {

// The header's own count wins, capped at 256; without one the depth decides, and depths other than
// 1, 4 and 8 have no table.
int EntriesOf(const BITMAPINFOHEADER& h)
{
    if (h.biClrUsed != 0)
        return int(std::min<std::uint32_t>(h.biClrUsed, 256));
    switch (h.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// The header's image size, else whole 32-bit rows; negative when the header makes no sense.
qint64 ImageSizeOf(const BITMAPINFOHEADER& h)
{
    if (h.biSizeImage != 0)
        return qint64(h.biSizeImage);
    const qint64 width = h.biWidth, height = h.biHeight < 0 ? -qint64(h.biHeight) : qint64(h.biHeight);
    if (width < 0)
        return -1;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units, so
    // 16 bytes. A negative height means rows stored from the top down and counts by its size.
    return (qint64(h.biBitCount) * width + 31) / 32 * 4 * height;
}

std::uint32_t ReadLE(const char* p, int bytes)
{
    std::uint32_t v = 0;
    // Each byte passes through an unsigned type, since a plain char of 0x80 or more could be
    // sign-extended and spoil the higher bytes.
    for (int i = 0; i < bytes; ++i)
        v |= std::uint32_t(std::uint8_t(p[i])) << (8 * i);
    return v;
}

void PutLE(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

void CDib::Release()
{
    m_header.clear();
    m_image.clear();
    // -1 says the pixels are in m_image; otherwise they lie at this offset within m_header.
    m_imageOffset = -1;
    m_imageSize = 0;
    m_colourEntries = 0;
    m_palette = false;
}

// Null until 40 bytes are held. The pointer leads into m_header, so it does not outlast Release or
// another load.
const BITMAPINFOHEADER* CDib::Header() const
{
    return m_header.size() >= kBitmapInfoHeaderSize ? reinterpret_cast<const BITMAPINFOHEADER*>(m_header.constData())
                                                   : nullptr;
}

const char* CDib::Image() const
{
    return m_imageOffset >= 0 ? m_header.constData() + m_imageOffset : m_image.constData();
}

bool CDib::Attach(const QByteArray& packed)
{
    Release();
    if (packed.size() < kBitmapInfoHeaderSize)
        return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, packed.constData(), sizeof h);
    const int entries = EntriesOf(h);
    const qint64 image = ImageSizeOf(h);
    // The pixels follow the header and 4 bytes for each colour: with 256 entries they start at 40
    // + 1024 = 1064. A block too short for them is refused and the object stays empty.
    const qint64 offset = kBitmapInfoHeaderSize + 4 * qint64(entries);
    if (image < 0 || offset + image > packed.size())
        return false;
    m_header = packed;
    m_imageOffset = qsizetype(offset);
    m_imageSize = std::uint32_t(image);
    m_colourEntries = entries;
    BuildPalette();
    return true;
}

QSize CDib::GetDimensions() const
{
    const BITMAPINFOHEADER* h = Header();
    return h ? QSize(h->biWidth, h->biHeight) : QSize(0, 0);
}

// Makes no palette object; it only notes whether the bitmap has a colour table.
bool CDib::BuildPalette()
{
    m_palette = m_colourEntries > 0;
    return m_palette;
}

int CDib::RealizePalette(CDC*, bool)
{
    // True-colour devices: nothing to realize.
    return 0;
}

bool CDib::Draw(CDC* dc, QPoint origin, QSize size) const
{
    const BITMAPINFOHEADER* h = Header();
    if (!h || !dc || h->biWidth <= 0)
        return false;
    // A header may claim fewer bytes than its rows need: never read past what is held.
    const qint64 rows = (qint64(h->biBitCount) * h->biWidth + 31) / 32 * 4 * std::abs(qint64(h->biHeight));
    if (rows > qint64(m_imageSize))
        return false;
    // The source height is passed without its sign; the header still carries it and so tells the
    // row order.
    return dc->StretchDIBits(origin.x(), origin.y(), size.width(), size.height(), 0, 0, h->biWidth,
                             std::abs(h->biHeight), Image(), reinterpret_cast<const BITMAPINFO*>(h), DIB_RGB_COLORS,
                             SRCCOPY) != 0;
}

void CDib::Serialize(CArchive& ar)
{
    // The file is used directly from here on, so the archive's buffer has to be settled first or
    // the two would disagree about the position.
    ar.Flush();
    if (QIODevice* file = ar.GetFile()) {
        if (ar.IsLoading())
            ReadBitmapFile(*file);
        else
            WriteBitmapFile(*file);
    }
}

bool CDib::ReadBitmapFile(QIODevice& file)
{
    Release();
    const QByteArray fileHeader = file.read(kBitmapFileHeaderSize);
    if (fileHeader.size() < kBitmapFileHeaderSize) {
        AfxMessageBox(QStringLiteral("error de lectura 1"));
        return false;
    }
    if (ReadLE(fileHeader.constData(), 2) != kBitmapFileType) {
        AfxMessageBox(QStringLiteral("El archivo de imagen no es válido."));
        return false;
    }
    // Every size the file claims is checked against what the file holds before anything is
    // allocated: a short or hostile file is refused whole.
    auto fail = [this] {
        Release();
        AfxMessageBox(QStringLiteral("Error de lectura 1"));
        return false;
    };
    // Counted from the start of the file header. An offset of 1078 leaves 1064 bytes for header
    // and colour table, which is 40 + 4 * 256.
    const qint64 offset = ReadLE(fileHeader.constData() + 10, 4);
    // Taken after the file header was read. A device that reports no size sets no bound here; the
    // length checks after each read then decide.
    const qint64 left = file.size() > 0 ? file.size() - file.pos() : std::numeric_limits<qint64>::max();
    if (offset - kBitmapFileHeaderSize < kBitmapInfoHeaderSize || offset - kBitmapFileHeaderSize > left)
        return fail();
    m_header = file.read(offset - kBitmapFileHeaderSize);
    if (m_header.size() != offset - kBitmapFileHeaderSize)
        return fail();
    // Header cannot be null here, as at least 40 bytes were demanded above.
    const BITMAPINFOHEADER& h = *Header();
    const qint64 image = ImageSizeOf(h);
    const int entries = EntriesOf(h);
    if (image < 0 || kBitmapInfoHeaderSize + 4 * qint64(entries) > m_header.size() || image > left - m_header.size())
        return fail();
    m_image = file.read(image);
    if (m_image.size() != image)
        return fail();
    m_imageSize = std::uint32_t(image);
    m_colourEntries = entries;
    BuildPalette();
    return true;
}

bool CDib::WriteBitmapFile(QIODevice& file) const
{
    const BITMAPINFOHEADER* h = Header();
    if (!h)
        return false;
    // Only the header and its colour table are taken from m_header, which for an attached block
    // also holds the pixels. Extra bytes between table and pixels are left out, so the offset is
    // computed anew: 256 entries and 10000 bytes of pixels give offset 1078 and file size 11078.
    const std::uint32_t table = kBitmapInfoHeaderSize + 4u * std::uint32_t(m_colourEntries);
    QByteArray out;
    PutLE(out, kBitmapFileType, 2);
    PutLE(out, kBitmapFileHeaderSize + table + m_imageSize, 4);
    PutLE(out, 0, 4);
    PutLE(out, kBitmapFileHeaderSize + table, 4);
    out.append(m_header.constData(), table);
    out.append(Image(), m_imageSize);
    // Everything goes out in a single write, so one comparison detects a short one.
    if (file.write(out) != out.size()) {
        AfxMessageBox(QStringLiteral("write error"));
        return false;
    }
    return true;
}
