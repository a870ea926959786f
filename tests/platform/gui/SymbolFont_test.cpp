#include "platform/core/SymbolText.h"
#include "platform/gui/SymbolFont.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <vector>

namespace {

// Bodies 0-36 by body index, then the spare glyph of entry 236.
const std::vector<int> kBodies = {'p', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', 0xD0, 0xD1,
                                  0xD2, 0xD4, 0xD3, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7,
                                  0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, ';', '<', 'N', '?', '=',
                                  '>', 0xD5};
const std::vector<int> kAspects = {'@', 'A', 'B', 'C', 'F', 'D', 'E', 'G', 'H', 'J', 'I'};
const std::vector<int> kMarks = {'K', 'r', 'n', 'm', 't', 0x8A, 0x8B, 0x9D, 0xC0, 0xC1, 0xC2, 0xC3,
                                 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCC, 0xCD, 0xCE, '\\', ']', '_'};

QFont SymbolFont()
{
    QFont font(QString::fromLatin1(kSymbolFontFace));
    font.setPixelSize(40);
    return font;
}

QImage Render(int byte)
{
    QImage image(64, 64, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(SymbolFont());
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 48), MapSymbolText(QString(QChar(char16_t(byte)))));
    return image;
}

int InkPixels(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            ink += line[x] < 128 ? 1 : 0;
    }
    return ink;
}

class SymbolFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(RegisterSymbolFont()); }
};

} // namespace

TEST_F(SymbolFontTest, RegistersOnceAndResolvesByFace)
{
    EXPECT_TRUE(RegisterSymbolFont());
    EXPECT_EQ(QFontDatabase::families().count(QString::fromLatin1(kSymbolFontFace)), 1);
    EXPECT_EQ(QFontInfo(SymbolFont()).family(), QString::fromLatin1(kSymbolFontFace));
}

TEST_F(SymbolFontTest, BodyAspectAndSignGlyphsAreDrawnAndDistinct)
{
    std::vector<int> bytes = kBodies;
    bytes.insert(bytes.end(), kAspects.begin(), kAspects.end());
    for (int sign = 0; sign < 12; ++sign) {
        bytes.push_back(0x50 + sign);
        bytes.push_back(0x60 + sign);
    }
    const QFontMetrics metrics(SymbolFont());
    std::vector<QImage> images;
    for (const int b : bytes) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        // A glyph missing from the font would be drawn by a fallback face, or not at all.
        EXPECT_TRUE(metrics.inFontUcs4(0xF000u + uint(b)));
        images.push_back(Render(b));
        EXPECT_GT(InkPixels(images.back()), 20);
    }
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << std::hex << "bytes 0x" << bytes[i] << " and 0x" << bytes[j];
}

TEST_F(SymbolFontTest, MarksAreDrawnAndTheBlankTakesSpace)
{
    const QFontMetrics metrics(SymbolFont());
    for (const int b : kMarks) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
        EXPECT_TRUE(metrics.inFontUcs4(0xF000u + uint(b)));
        EXPECT_GT(InkPixels(Render(b)), 5);
    }
    EXPECT_TRUE(metrics.inFontUcs4(0xF020u));
    EXPECT_EQ(InkPixels(Render(' ')), 0);
    EXPECT_GT(metrics.horizontalAdvance(MapSymbolText(QStringLiteral(" "))), 0);
}
