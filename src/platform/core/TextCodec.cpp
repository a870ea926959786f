/*
 * Converts between QString and Windows-1252, one UTF-16 unit per byte, through a single 32-entry
 * table that decoding indexes and encoding searches by value. The encoder, the encodability test
 * and the checksum bytes rest on the same per-unit lookup, so they agree on which text fits.
 */
#include "platform/core/TextCodec.h"

#include <array>

namespace {

// Unicode of the bytes 0x80-0x9F; the undefined ones map to themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Units U+0080 to U+009F fall outside the direct range and match only where the table maps them to
// themselves: U+0081 gives 0x81, but U+0080 gives nothing, because byte 0x80 means U+20AC.
std::optional<char> ByteOf(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return char(unit);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit)
            return char(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QString DecodeCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

std::optional<QByteArray> EncodeCp1252(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = ByteOf(text.at(i).unicode());
        // One unit without a byte refuses the whole text; both halves of a surrogate pair are such
        // units.
        if (!byte)
            return std::nullopt;
        bytes[i] = *byte;
    }
    return bytes;
}

bool IsCp1252Encodable(const QString& text)
{
    for (const QChar c : text) {
        if (!ByteOf(c.unicode()))
            return false;
    }
    return true;
}

QByteArray ChecksumBytes(const QString& text)
{
    if (auto bytes = EncodeCp1252(text))
        return *bytes;
    return text.toUtf8();
}
