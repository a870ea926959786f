/*
 * Captures a bitmap as a packed bitmap and compresses an 8-bit packed bitmap into a GIF89a file.
 * WriteGif checks its input through ViewOf, then writes the header, the image header and the image
 * data in that order through one GifFile, since each step appends to the same stream. The LZW
 * codes pass through a CodePacker, which cuts them into sub-blocks, and then through the GifFile's
 * buffer to the file writer. Write failures collect in the GifFile's error flag, and Close uses it
 * to decide whether the target is replaced.
 */
#include "app/GifFile.h"

#include "platform/core/SafeFileWriter.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"

#include <QIODevice>

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int kHeaderSize = int(sizeof(BITMAPINFOHEADER));
constexpr std::array<std::uint8_t, 5> kLevels = {0, 64, 128, 192, 255};
constexpr int kPaletteColours = 125;

// LZW of the GIF variant: 8-bit pixels, codes of 9 to 12 bits.
constexpr int kHashSize = 5003;
// Codes 0 to 255 are the pixel values themselves and 256 and 257 are control codes, so strings get
// 258 to 4095: at most 3838 entries for the 5003 hash slots.
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFreeCode = 258;
constexpr int kMaxCode = 4095;
constexpr int kMaxWidth = 12;
constexpr int kMinCodeSize = 8;
constexpr int kSubBlockFlush = 254;

// Rounds a row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes.
int RowStride(int width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

// A bitmap too short for a header gets biSize 0, which ViewOf then rejects.
BITMAPINFOHEADER HeaderOf(const PackedDib& dib)
{
    BITMAPINFOHEADER header;
    if (dib.size() >= kHeaderSize)
        std::memcpy(&header, dib.constData(), sizeof header);
    else
        header.biSize = 0;
    return header;
}

// The pointers lead into the packed bitmap's own bytes, so a view must not be used after that
// bitmap is changed or destroyed. They stay null unless valid is set.
struct DibView
{
    BITMAPINFOHEADER header;
    const std::uint8_t* table = nullptr;
    int tableEntries = 0;
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool topDown = false;
    int stride = 0;
    bool valid = false;
};

DibView ViewOf(const PackedDib& dib)
{
    DibView view;
    view.header = HeaderOf(dib);
    const BITMAPINFOHEADER& h = view.header;
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biBitCount != 8 || h.biWidth <= 0 || h.biHeight == 0)
        return view;
    view.width = h.biWidth;
    view.topDown = h.biHeight < 0;
    view.height = view.topDown ? -h.biHeight : h.biHeight;
    view.stride = RowStride(view.width, 8);
    const qsizetype tableBytes = qsizetype(GetColorTableSize(h));
    // The required size covers header, colour table and every padded row, so the pixel loop can
    // index the rows of a valid view without further checks.
    const qsizetype need = kHeaderSize + tableBytes + qsizetype(view.stride) * view.height;
    if (dib.size() < need)
        return view;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(dib.constData());
    view.table = bytes + kHeaderSize;
    view.tableEntries = int(tableBytes / 4);
    view.pixels = view.table + tableBytes;
    view.valid = true;
    return view;
}

// Colour-table entry i as red, green, blue; entries beyond the table are black.
std::array<std::uint8_t, 3> Entry(const DibView& view, int i)
{
    if (i >= view.tableEntries)
        return {0, 0, 0};
    const std::uint8_t* quad = view.table + 4 * i;
    return {quad[2], quad[1], quad[0]};
}

// Codes packed least-significant bit first into a 256-byte block, written out as data
// sub-blocks.
class CodePacker
{
public:
    explicit CodePacker(GifFile& gif) : m_gif(gif) { m_block.fill(0); }

    void Put(int code, int width)
    {
        const int complete = m_bits / 8;
        // The test runs before at most 12 bits are added. The fullest block that passes it holds
        // 253 bytes and 7 bits, 2031 bits in all, and grows to 2043 bits, so a flush here writes
        // 254 or 255 bytes.
        if (complete >= kSubBlockFlush) {
            m_gif.Put(std::uint8_t(complete));
            m_gif.Put(m_block.data(), std::size_t(complete));
            // The bits of the unfinished byte move to the start of the emptied block. The rest
            // must be zero, because codes are merged in with OR.
            const std::uint8_t partial = m_block[std::size_t(complete)];
            m_block.fill(0);
            m_block[0] = partial;
            m_bits -= complete * 8;
        }
        // Code 256 at width 9 in an empty block sets only bit 8, which is the lowest bit of the
        // second byte.
        for (int i = 0; i < width; ++i) {
            if (code & (1 << i)) {
                const int bit = m_bits + i;
                m_block[std::size_t(bit / 8)] |= std::uint8_t(1u << (bit % 8));
            }
        }
        m_bits += width;
    }

    void Finish()
    {
        const int bytes = (m_bits + 7) / 8;
        if (bytes > 0) {
            m_gif.Put(std::uint8_t(bytes));
            m_gif.Put(m_block.data(), std::size_t(bytes));
        }
        // A sub-block of length zero ends the image data.
        m_gif.Put(std::uint8_t(0));
    }

private:
    GifFile& m_gif;
    std::array<std::uint8_t, 256> m_block{};
    int m_bits = 0;
};

} // namespace

// A nonzero biClrUsed takes precedence over the depth. With zero, 8 bits give 256 entries of 4
// bytes, 1024 in all, and 24 bits give no table.
std::size_t GetColorTableSize(const BITMAPINFOHEADER& header)
{
    std::size_t colours = header.biClrUsed;
    if (colours == 0) {
        switch (header.biBitCount) {
        case 1: colours = 2; break;
        case 4: colours = 16; break;
        case 8: colours = 256; break;
        default: colours = 0; break;
        }
    }
    // A 12-byte core header has three-byte entries.
    return colours * (header.biSize == 12 ? 3 : 4);
}

std::optional<PackedDib> DibFromBitmap(CDC* dc, CBitmap* bitmap, int rows, int bitsPerPixel)
{
    if (!dc || !bitmap || rows <= 0)
        return std::nullopt;
    BITMAP bm;
    if (!bitmap->GetBitmap(&bm) || bm.bmWidth <= 0)
        return std::nullopt;
    // With 0 bits asked for, the bitmap's own depth decides: depth 1 stays 1, 2 to 4 become 4, and
    // anything deeper is captured as 24.
    int capture = bitsPerPixel;
    if (bitsPerPixel == 8) {
        capture = 24;
    } else if (bitsPerPixel == 0) {
        const int depth = bm.bmPlanes * bm.bmBitsPixel;
        capture = depth <= 1 ? 1 : depth <= 4 ? 4 : 24;
    }

    BITMAPINFOHEADER header;
    header.biWidth = bm.bmWidth;
    header.biHeight = rows;
    header.biPlanes = 1;
    header.biBitCount = std::uint16_t(capture);
    header.biCompression = BI_RGB;
    const std::size_t tableBytes = GetColorTableSize(header);
    PackedDib dib(qsizetype(kHeaderSize + tableBytes), '\0');
    std::memcpy(dib.data(), &header, sizeof header);
    auto* info = reinterpret_cast<BITMAPINFO*>(dib.data());
    if (!dc->GetDIBits(bitmap, 0, unsigned(rows), nullptr, info, DIB_RGB_COLORS))
        return std::nullopt;
    // The height is set to the requested rows after both GetDIBits calls, so the header agrees
    // with the buffer size computed from rows.
    info->bmiHeader.biHeight = rows;
    if (info->bmiHeader.biSizeImage == 0)
        info->bmiHeader.biSizeImage = std::uint32_t(rows * RowStride(bm.bmWidth, capture));
    const qsizetype imageBytes = qsizetype(rows) * RowStride(bm.bmWidth, capture);
    dib.resize(qsizetype(kHeaderSize + tableBytes) + imageBytes);
    // The resize may have moved the data, so the old pointer must not be used any more.
    info = reinterpret_cast<BITMAPINFO*>(dib.data());
    // Resizing leaves the new bytes undefined; clearing them makes any row the capture does not
    // fill read as zero.
    std::memset(dib.data() + kHeaderSize + tableBytes, 0, std::size_t(imageBytes));
    if (dc->GetDIBits(bitmap, 0, unsigned(rows), dib.data() + kHeaderSize + tableBytes, info, DIB_RGB_COLORS) <= 0)
        return std::nullopt;
    info->bmiHeader.biHeight = rows;
    if (bitsPerPixel != 8)
        return dib;

    // The 24-bit capture reduced to the fixed palette: five levels of each primary.
    BITMAPINFOHEADER reduced = info->bmiHeader;
    reduced.biBitCount = 8;
    reduced.biSizeImage = std::uint32_t(rows * RowStride(bm.bmWidth, 8));
    const std::size_t reducedTable = GetColorTableSize(reduced);
    const int stride8 = RowStride(bm.bmWidth, 8);
    const int stride24 = RowStride(bm.bmWidth, 24);
    PackedDib out(qsizetype(kHeaderSize + reducedTable) + qsizetype(rows) * stride8, '\0');
    std::memcpy(out.data(), &reduced, sizeof reduced);
    auto* table = reinterpret_cast<std::uint8_t*>(out.data()) + kHeaderSize;
    const std::size_t entries = reducedTable / 4;
    // Entry i holds blue in i % 5, green in (i / 5) % 5 and red in i / 25. Table bytes are in the
    // order blue, green, red; the fourth byte and the entries from 125 on stay zero.
    for (std::size_t i = 0; i < entries && i < std::size_t(kPaletteColours); ++i) {
        table[4 * i + 0] = kLevels[i % 5];
        table[4 * i + 1] = kLevels[(i / 5) % 5];
        table[4 * i + 2] = kLevels[i / 25];
    }
    const auto* src = reinterpret_cast<const std::uint8_t*>(dib.constData()) + kHeaderSize + tableBytes;
    auto* dst = table + reducedTable;
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* in = src + std::size_t(y) * std::size_t(stride24);
        std::uint8_t* line = dst + std::size_t(y) * std::size_t(stride8);
        for (int x = 0; x < bm.bmWidth; ++x) {
            const int b = in[3 * x];
            const int g = in[3 * x + 1];
            const int r = in[3 * x + 2];
            // Adding 32 before the shift rounds each channel to the nearest of the five steps.
            // Blue 200, green 100 and red 255 give 3, 2 and 4, so the index is 3 + 10 + 100 = 113,
            // whose entry is 192, 128, 255. The largest index is 124.
            line[x] = std::uint8_t(((b + 32) >> 6) + 5 * ((g + 32) >> 6) + 25 * ((r + 32) >> 6));
        }
    }
    return out;
}

GifFile::GifFile() = default;
// Defined here because the header only forward-declares CSafeFileWriter, and deleting it through
// unique_ptr needs the complete type.
GifFile::~GifFile() = default;

bool GifFile::GifOpen(const QString& path)
{
    m_file = std::make_unique<CSafeFileWriter>(path);
    if (!m_file->Open()) {
        m_reason = m_file->ErrorString();
        m_file.reset();
        return false;
    }
    m_buffer = std::make_unique<std::uint8_t[]>(kBufferSize);
    std::memset(m_buffer.get(), 0, kBufferSize);
    m_pos = 0;
    m_error = 0;
    return true;
}

void GifFile::Put(std::uint8_t byte)
{
    // Needs a successful GifOpen, which allocates the buffer. Flushing as soon as the buffer is
    // full keeps m_pos a valid index for the next byte.
    m_buffer[m_pos++] = byte;
    if (m_pos == kBufferSize)
        GifFlush();
}

void GifFile::Put(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i)
        Put(bytes[i]);
}

void GifFile::PutWord(std::uint16_t word)
{
    // GIF stores words low byte first: 640, or 0x0280, goes out as 0x80, 0x02.
    Put(std::uint8_t(word & 0xFF));
    Put(std::uint8_t(word >> 8));
}

void GifFile::GifFlush()
{
    if (!m_file || m_pos == 0)
        return;
    if (!m_file->Write(reinterpret_cast<const char*>(m_buffer.get()), qint64(m_pos))) {
        m_error = 1;
        // Only the first reason is kept, so later failures do not hide the original one.
        if (m_reason.isEmpty())
            m_reason = m_file->ErrorString();
    }
    // The position goes back to zero after a failed write too; otherwise the next Put would run
    // past the buffer.
    m_pos = 0;
}

bool GifFile::Close(bool commit)
{
    if (!m_file)
        return false;
    // The last bytes must be written before the error flag is tested, so that a failure on them
    // also prevents the commit.
    GifFlush();
    bool ok = commit && m_error == 0;
    if (ok) {
        ok = m_file->Commit();
        if (!ok)
            m_reason = m_file->ErrorString();
    } else {
        m_file->Abandon();
    }
    m_file.reset();
    m_buffer.reset();
    return ok;
}

QString GifFile::ErrorString() const
{
    return m_reason;
}

int WriteGifHeader(GifFile& gif, const PackedDib& dib)
{
    const DibView view = ViewOf(dib);
    const int bits = view.header.biBitCount;
    gif.Put("GIF89a", 6);
    gif.PutWord(std::uint16_t(view.header.biWidth & 0xFFFF));
    gif.PutWord(std::uint16_t(view.header.biHeight & 0xFFFF));
    // For 8 bits this is 0xF7: a global colour table is present, and the low value 7 stands for
    // 256 entries.
    gif.Put(std::uint8_t(0x80 | ((bits - 1) << 4) | (bits - 1)));
    gif.Put(std::uint8_t(0)); // background colour index
    gif.Put(std::uint8_t(0)); // pixel aspect ratio
    // All 256 entries are written even when the bitmap's table is shorter, because the size
    // announced above fixes the length; Entry supplies black for the rest.
    for (int i = 0; i < (1 << bits); ++i) {
        const auto rgb = Entry(view, i);
        gif.Put(rgb.data(), rgb.size());
    }
    return gif.Error();
}

int WriteGifImageHeader(GifFile& gif, const PackedDib& dib)
{
    const DibView view = ViewOf(dib);
    const int bits = view.header.biBitCount;
    int transparent = 0;
    // The first pure white entry becomes the transparent colour. In the fixed palette that is
    // index 124.
    for (int i = 0; i < (1 << bits); ++i) {
        const auto rgb = Entry(view, i);
        if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) {
            transparent = i;
            break;
        }
    }
    // A graphic control extension with 4 data bytes: the transparency flag, a zero delay in two
    // bytes and the transparent index, followed by the terminator.
    const std::uint8_t control[] = {0x21, 0xF9, 4, 0x01, 0, 0, std::uint8_t(transparent), 0};
    gif.Put(control, sizeof control);
    gif.Put(std::uint8_t(0x2C));
    gif.PutWord(0);
    gif.PutWord(0);
    gif.PutWord(std::uint16_t(view.header.biWidth & 0xFFFF));
    gif.PutWord(std::uint16_t(view.header.biHeight & 0xFFFF));
    // For 8 bits this is 7, which leaves the two top bits clear: no local colour table and no
    // interlacing, so the global table applies.
    gif.Put(std::uint8_t(bits - 1));
    return gif.Error();
}

// Needs a bitmap that ViewOf accepts, which WriteGif checks beforehand. The prefix is the code of
// the longest known string so far. Four pixels of value 7 give the codes 256, 7, 258, 7, 257: the
// pair 7, 7 is stored as 258 and found again for the next two pixels.
int WriteGifImageData(GifFile& gif, const PackedDib& dib)
{
    const DibView view = ViewOf(dib);
    std::vector<std::int32_t> codes;
    std::vector<std::int32_t> prefixes;
    std::vector<std::uint8_t> suffixes;
    try {
        // Code 0 marks a free slot, which is unambiguous because stored codes start at 258.
        codes.assign(kHashSize, 0);
        prefixes.assign(kHashSize, 0);
        suffixes.assign(kHashSize, 0);
    } catch (const std::bad_alloc&) {
        return 2;
    }

    gif.Put(std::uint8_t(kMinCodeSize));
    CodePacker packer(gif);
    packer.Put(kClearCode, 9);
    int width = 9;
    int nextFree = kFirstFreeCode;
    int limit = 512;

    // From the top row of the picture down, each row left to right.
    const auto rowAt = [&](int y) {
        // Rows of a bottom-up bitmap are stored in reverse: with 10 rows, picture row 0 is stored
        // row 9.
        const int stored = view.topDown ? y : view.height - 1 - y;
        return view.pixels + std::size_t(stored) * std::size_t(view.stride);
    };
    int prefix = -1;
    for (int y = 0; y < view.height; ++y) {
        const std::uint8_t* row = rowAt(y);
        for (int x = 0; x < view.width; ++x) {
            const int c = row[x];
            if (prefix < 0) {
                prefix = c;
                continue;
            }
            int h = ((c << 5) ^ prefix) % kHashSize;
            int step = 1;
            bool found = false;
            bool slot = true;
            for (int probes = 0; codes[std::size_t(h)] != 0; ++probes) {
                if (prefixes[std::size_t(h)] == prefix && suffixes[std::size_t(h)] == c) {
                    prefix = codes[std::size_t(h)];
                    found = true;
                    break;
                }
                // The probe sequence need not reach every slot of a crowded table: give up
                // storing this pair rather than search forever.
                if (probes >= kHashSize) {
                    slot = false;
                    break;
                }
                // The step grows by 2 each time, so a search from slot 100 visits 101, 104 and
                // 109. The step can exceed the table size, hence the repeated subtraction.
                h += step;
                step += 2;
                while (h >= kHashSize)
                    h -= kHashSize;
            }
            if (found)
                continue;
            packer.Put(prefix, width);
            int reached = nextFree;
            // The counter advances even when the pair found no slot, because a decoder assigns a
            // number after each code regardless; the pair is then merely not reused.
            if (nextFree <= kMaxCode) {
                if (slot) {
                    codes[std::size_t(h)] = nextFree;
                    prefixes[std::size_t(h)] = prefix;
                    suffixes[std::size_t(h)] = std::uint8_t(c);
                }
                reached = nextFree++;
            }
            // Assigning code 512 raises the width to 10 for the next code, as a decoder's table
            // lags one entry behind. At width 12 the limit is 4096, reached by the first new pair
            // after code 4095: the clear code goes out and both sides start again at 9 bits.
            if (reached == limit) {
                if (width < kMaxWidth) {
                    ++width;
                    limit *= 2;
                } else {
                    packer.Put(kClearCode, kMaxWidth);
                    // Clearing the codes is enough, since prefixes and suffixes are read only in
                    // slots whose code is not zero.
                    std::fill(codes.begin(), codes.end(), 0);
                    width = 9;
                    nextFree = kFirstFreeCode;
                    limit = 512;
                }
            }
            prefix = c;
        }
    }
    // The last string has no following pixel to force it out, so it is written here.
    if (prefix >= 0)
        packer.Put(prefix, width);
    packer.Put(kEndCode, width);
    packer.Finish();
    return gif.Error();
}

bool WriteGif(const QString& path, const PackedDib& dib, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const DibView view = ViewOf(dib);
    // Checked before the file is opened, so an unsuitable picture never touches the target.
    if (!view.valid)
        return fail(QStringLiteral("La imagen no tiene 8 bits por punto."));
    GifFile gif;
    if (!gif.GifOpen(path))
        return fail(gif.ErrorString());
    bool ok = WriteGifHeader(gif, dib) == 0;
    ok = ok && WriteGifImageHeader(gif, dib) == 0;
    if (ok) {
        const int data = WriteGifImageData(gif, dib);
        // The value 2 is distinct from the write error flag, which is only 0 or 1, and gets its
        // own message after the output is abandoned.
        if (data == 2) {
            gif.Close(false);
            return fail(QStringLiteral("No hay memoria para comprimir la imagen."));
        }
        ok = data == 0;
    }
    if (ok)
        gif.Put(std::uint8_t(0x3B));
    // Close runs in either case, to commit or to abandon. A file smaller than the 16 KB buffer is
    // first written there, so its write errors appear only now.
    if (!gif.Close(ok) || !ok)
        return fail(gif.ErrorString().isEmpty() ? QStringLiteral("No se pudieron escribir todos los datos.")
                                                : gif.ErrorString());
    return true;
}
