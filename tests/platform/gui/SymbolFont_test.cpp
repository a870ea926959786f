#include "platform/core/Folders.h"
#include "platform/core/SymbolText.h"
#include "platform/gui/SymbolFont.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>

#include <optional>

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

// Every glyph the font draws has a text form for files other programs read.
TEST(SymbolGlyphText, EveryGlyphHasItsUnicodeForm)
{
    std::vector<int> glyphs = kBodies;
    glyphs.insert(glyphs.end(), kAspects.begin(), kAspects.end());
    glyphs.insert(glyphs.end(), kMarks.begin(), kMarks.end());
    for (int sign = 0; sign < 12; ++sign) {
        glyphs.push_back(0x50 + sign);
        glyphs.push_back(0x60 + sign);
    }
    for (int byte : glyphs) {
        const QString text = SymbolGlyphUnicode((unsigned char)byte);
        EXPECT_FALSE(text.isEmpty()) << std::hex << byte;
        for (QChar c : text)
            EXPECT_FALSE(c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) << "private use for " << std::hex << byte;
    }
    EXPECT_EQ(SymbolGlyphUnicode(0x9D), QStringLiteral("\u00B0"));
    EXPECT_EQ(SymbolGlyphUnicode(0x5B), QStringLiteral("\u2653"));
    EXPECT_TRUE(SymbolGlyphUnicode(0x01).isEmpty());
}

// A plain-text export writes each glyph as the character it shows, and every one of them is drawn
// by a face the program brings: DejaVu Sans, or the symbol face itself, which also answers the
// characters DejaVu lacks (the sextile U+26B9 was a box in a word processor and blank in the pane).
// Read back into a text, the sextile is drawn, and with the symbol face's own glyph.
TEST_F(SymbolFontTest, EveryGlyphsTextFormIsDrawnByAFaceWeBring)
{
    const QFont dejaVu(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(QFontInfo(dejaVu).family(), QStringLiteral("DejaVu Sans"));
    const QFontMetrics text(dejaVu), symbols(SymbolFont());
    std::vector<int> glyphs = kBodies;
    glyphs.insert(glyphs.end(), kAspects.begin(), kAspects.end());
    glyphs.insert(glyphs.end(), kMarks.begin(), kMarks.end());
    for (int byte : glyphs)
        for (const QChar c : SymbolGlyphUnicode((unsigned char)byte))
            EXPECT_TRUE(text.inFont(c) || symbols.inFont(c)) << std::hex << "U+" << int(c.unicode()) << " of byte " << byte;

    const QString sextile = SymbolGlyphUnicode('F');
    ASSERT_EQ(sextile, QStringLiteral("\u26B9"));
    QImage read(64, 64, QImage::Format_Grayscale8);
    read.fill(Qt::white);
    {
        QPainter painter(&read);
        painter.setFont(SymbolFont());
        painter.drawText(QPointF(4, 48), sextile);
    }
    EXPECT_EQ(read, Render('F'));
    QTextLayout layout(sextile, QFont(QStringLiteral("Times New Roman")));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_NE(runs[0].glyphIndexes().value(0), 0u) << qPrintable(runs[0].rawFont().familyName());
    // The font installed for the user by an earlier program gives way to this one.
    QFile resource(QString::fromLatin1(kSymbolFontResource));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_GT(FontRevision(resource.readAll()), 0x10000);
}

// The user's own font folder, where fontconfig and so every other program looks, also when
// ORVANTA_HOME moves the program's files (the README's `make run`): a font in $ORVANTA_HOME was
// seen by no word processor.
TEST(SymbolFontInstall, PutsTheFontAmongTheUsersUnlessANewerOneIsThere)
{
    TempHome home;
    QTemporaryDir data;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", oldData); });
    QFile resource(QString::fromLatin1(kSymbolFontResource));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray ours = resource.readAll();
    const qint64 revision = FontRevision(ours);
    ASSERT_GT(revision, 0);
    const QString target = Folders::UserFontFolder() + QStringLiteral("Sigilla99.ttf");
    EXPECT_EQ(target, data.path() + QStringLiteral("/fonts/Sigilla99.ttf"));

    // A copy of ours with another revision in its head table.
    const auto withRevision = [&](quint32 value) {
        QByteArray font = ours;
        const qsizetype head = [&] {
            for (int i = 0; i < qFromBigEndian<quint16>(font.constData() + 4); ++i)
                if (font.mid(12 + i * 16, 4) == "head")
                    return qsizetype(qFromBigEndian<quint32>(font.constData() + 12 + i * 16 + 8));
            return qsizetype(-1);
        }();
        qToBigEndian<quint32>(value, font.data() + head + 4);
        return font;
    };
    struct Case {
        const char* name;
        std::optional<QByteArray> before;
        bool replaced;
    };
    const Case cases[] = {
        {"missing", std::nullopt, true},
        {"older", withRevision(quint32(revision) - 0x100), true},
        {"not a font", QByteArray("basura"), true},
        {"the same", ours, false},
        {"newer", withRevision(quint32(revision) + 0x10000), false},
    };
    for (const Case& c : cases) {
        QFile::remove(target);
        if (c.before) {
            ASSERT_TRUE(QDir().mkpath(Folders::UserFontFolder()));
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.before);
        }
        QString error;
        EXPECT_TRUE(InstallSymbolFontForUser(&error)) << c.name;
        EXPECT_TRUE(error.isEmpty()) << c.name;
        QFile after(target);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(after.readAll(), c.replaced ? ours : *c.before) << c.name;
    }

    // A file where the folder belongs: the reason, and nothing else happens.
    ASSERT_TRUE(QDir(Folders::UserFontFolder()).removeRecursively());
    QFile blocker(data.path() + QStringLiteral("/fonts"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(InstallSymbolFontForUser(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo instalar la fuente de símbolos en «%1»").arg(target))) << error.toStdString();
}
