/*
 * Checks conversion between code page 1252 and QString in both directions, and the bytes taken for
 * checksums. Each byte value has its own character, so decoding and encoding again loses nothing;
 * a text with a character outside the page gives no bytes at all.
 */
#include "platform/core/TextCodec.h"

#include <gtest/gtest.h>

TEST(TextCodec, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_TRUE(IsCp1252Encodable(text));
    EXPECT_EQ(EncodeCp1252(text), all);
}

TEST(TextCodec, KnownMappings)
{
    // Bytes without a printable character in the code page, such as 0x81, become the control
    // character of the same value.
    const struct {
        unsigned char byte;
        char16_t unicode;
    } rows[] = {
        {0x41, u'A'},     {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8A, u'\u0160'}, {0x8D, u'\u008D'},
        {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x9D, u'\u009D'}, {0x9F, u'\u0178'}, {0xA0, u'\u00A0'},
        {0xB0, u'\u00B0'}, {0xD1, u'\u00D1'}, {0xF1, u'\u00F1'}, {0xFF, u'\u00FF'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.byte));
        const QByteArray byte(1, char(row.byte));
        EXPECT_EQ(DecodeCp1252(byte), QString(QChar(row.unicode)));
        EXPECT_EQ(EncodeCp1252(QString(QChar(row.unicode))), byte);
    }
}

TEST(TextCodec, CharactersOutsideTheCodePage)
{
    for (const QString& text : {QStringLiteral("Łódź"), QStringLiteral("Ελένη"), QStringLiteral("a\u0100"),
                                QStringLiteral("😀")}) {
        EXPECT_FALSE(IsCp1252Encodable(text));
        EXPECT_FALSE(EncodeCp1252(text).has_value());
    }
    // Checksums: code-page bytes when possible, UTF-8 otherwise.
    EXPECT_EQ(ChecksumBytes(QStringLiteral("Muñoz, José")), QByteArray("Mu\xf1oz, Jos\xe9"));
    // The d is written \x64, because a hexadecimal escape takes in every hex digit that follows
    // and d is one.
    EXPECT_EQ(ChecksumBytes(QStringLiteral("Łódź")), QByteArray("\xc5\x81\xc3\xb3\x64\xc5\xba"));
    EXPECT_EQ(ChecksumBytes(QString()), QByteArray());
}
