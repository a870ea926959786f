#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class CBitmap;
class CDC;
class CSafeFileWriter;
struct BITMAPINFOHEADER;

// A packed device-independent bitmap: the 40-byte header, the colour table and the pixel rows,
// bottom row first, each row padded to four bytes.
using PackedDib = QByteArray;

// Bytes of the colour table that follows a header of this size and depth.
std::size_t GetColorTableSize(const BITMAPINFOHEADER& header);

// Reads the bitmap into a packed bitmap; asked for 8 bits it captures 24 and reduces them to the
// fixed palette of 125 colours. Empty on failure.
std::optional<PackedDib> DibFromBitmap(CDC* dc, CBitmap* bitmap, int rows, int bitsPerPixel);

// Writes an 8-bit packed bitmap as a GIF file. The file is replaced only when every step
// succeeded; on failure the previous file stays and 'error' says why.
bool WriteGif(const QString& path, const PackedDib& dib, QString* error = nullptr);

// The buffered writer of the GIF file: every byte goes through one 16 KB buffer; a short write
// sets the error flag and the writing goes on.
class GifFile
{
public:
    static constexpr std::size_t kBufferSize = 0x4000;

    GifFile();
    ~GifFile();
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    bool GifOpen(const QString& path);
    void Put(std::uint8_t byte);
    void Put(const void* data, std::size_t size);
    void PutWord(std::uint16_t word);
    void GifFlush();
    // Writes what the buffer holds and replaces the target only when asked to and no write
    // failed; otherwise the previous file stays.
    bool Close(bool commit = true);

    std::uint16_t Error() const { return m_error; }
    QString ErrorString() const;

private:
    std::unique_ptr<CSafeFileWriter> m_file;
    std::unique_ptr<std::uint8_t[]> m_buffer;
    std::size_t m_pos = 0;
    std::uint16_t m_error = 0;
    QString m_reason;
};

int WriteGifHeader(GifFile& gif, const PackedDib& dib);
int WriteGifImageHeader(GifFile& gif, const PackedDib& dib);
// 0, the error flag, or 2 when the code tables cannot be had.
int WriteGifImageData(GifFile& gif, const PackedDib& dib);
