/*
 * Runs one small picture through the bitmap code in both directions. Picture() is the shared
 * reference: a widget paints it for CBMP to capture into a file, and Qt saves it for CDib to read,
 * write and draw. The captured file is checked field by field through At() and then with Qt's
 * reader, so header and pixel errors show up separately. The last test damages a good file in
 * several ways and expects CDib to give one message and keep no image.
 */
#include "controls/BMP.h"
#include "controls/Dib.h"

#include "platform/core/ModalHook.h"
#include "platform/gui/DC.h"
#include "platform/gui/Wnd.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <cstring>

namespace {

// The two corners differ in colour, so a flipped or mirrored copy cannot compare equal. The width
// of 37 makes a 24-bit row 111 bytes long, which BMP pads to 112, so row padding is exercised too.
QImage Picture()
{
    QImage image(37, 21, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    QPainter p(&image);
    p.fillRect(0, 0, 5, 3, qRgb(255, 0, 0));      // top left
    p.fillRect(30, 18, 7, 3, qRgb(0, 0, 255));    // bottom right
    return image;
}

// Reads up to four bytes, lowest first, as BMP stores its numbers. The cast to an unsigned byte
// keeps values from 0x80 up from spreading their sign bit: the bytes 36 00 00 00 give 54.
std::uint32_t At(const QByteArray& bytes, int offset, int size)
{
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= std::uint32_t(std::uint8_t(bytes[offset + i])) << (8 * i);
    return v;
}

TEST(Bitmaps, CapturedViewIsA32BitFileThatQtReadsBackPixelForPixel)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.bmp"));
    QFile::remove(path);
    // A window that paints itself, never shown: the capture renders it.
    class Painted : public QWidget
    {
    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, Picture()); }
    };
    CWnd view;
    view.Attach(new Painted);
    view.GetWidget()->resize(37, 21);
    ASSERT_TRUE(CBMP().SaveViewAsBitmap(&view, path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(At(bytes, 2, 4), std::uint32_t(bytes.size()));
    // The pixels start right after the 14-byte file header and the 40-byte info header; offsets
    // written below as 14 + n lie in the latter.
    EXPECT_EQ(At(bytes, 10, 4), 54u);                 // no colour table
    EXPECT_EQ(At(bytes, 14 + 14, 2), 32u);            // bits per pixel
    EXPECT_EQ(At(bytes, 14 + 24, 4), 3779u);          // pixels per metre
    // A row of 37 * 4 = 148 bytes is already a multiple of four and needs no padding, so the file
    // has 54 + 3108 = 3162 bytes.
    EXPECT_EQ(bytes.size(), 54 + 37 * 21 * 4);
    // Bottom-up: the first row in the file is the picture's last.
    EXPECT_EQ(At(bytes, 54 + 4 * 30, 3), 0x0000FFu);
    // QImage equality also compares the format, hence the conversion before the comparison.
    const QImage back = QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back, Picture());
}

TEST(Bitmaps, DibReadsWritesAndDrawsStretched)
{
    // Outlives the inner block, so the second CDib reads only what the first one wrote, after the
    // source file is gone.
    QBuffer written;
    written.open(QIODevice::ReadWrite);
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.bmp"));
        ASSERT_TRUE(Picture().save(path, "BMP"));
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        CDib dib;
        ASSERT_TRUE(dib.ReadBitmapFile(in));
        EXPECT_EQ(dib.GetDimensions(), QSize(37, 21));
        EXPECT_FALSE(dib.HasPalette());
        ASSERT_TRUE(dib.WriteBitmapFile(written));
    }
    // Writing left the position at the end of the buffer.
    written.seek(0);
    CDib again;
    ASSERT_TRUE(again.ReadBitmapFile(written));
    // Twice the picture's size, so each source pixel covers 2x2: canvas pixel 73,41 comes from
    // 36,20 in the blue corner, and 40,20 from 20,10 in the background.
    QImage canvas(74, 42, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        CImageDC dc(canvas);
        ASSERT_TRUE(again.Draw(&dc, QPoint(0, 0), QSize(74, 42)));
    }
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(73, 41), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(40, 20), qRgb(10, 20, 30));
    EXPECT_FALSE(CDib().Draw(nullptr, {}, {}));
}

TEST(Bitmaps, ShortOrHostileFilesAreRefusedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    ASSERT_TRUE(Picture().save(path, "BMP"));
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray good = in.readAll();

    // Overwrites four bytes of a copy. An empty array means starting from the good file; passing
    // an earlier result combines two changes, as the negative width case does.
    auto patched = [&](int offset, std::uint32_t value, QByteArray b = {}) {
        if (b.isEmpty())
            b = good;
        std::memcpy(b.data() + offset, &value, 4);
        return b;
    };
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // The expected text shows how far reading got: a file too short for its first header gives the
    // lower-case message, later failures the capitalised one.
    const Case cases[] = {
        {"empty", QByteArray(), "error de lectura 1"},
        {"thirteen bytes", good.left(13), "error de lectura 1"},
        {"not BM", QByteArray("XY").append(good.mid(2)), "El archivo de imagen no es válido."},
        {"offset inside the file header", patched(10, 4), "Error de lectura 1"},
        {"offset beyond the file", patched(10, 0x7FFFFFF0), "Error de lectura 1"},
        {"image size beyond the file", patched(14 + 20, 0xFFFFFFF0), "Error de lectura 1"},
        {"negative width, size from the rows", patched(14 + 4, 0x80000000u, patched(14 + 20, 0)), "Error de lectura 1"},
        {"cut in the rows", good.left(good.size() - 9), "Error de lectura 1"},
    };
    for (const Case& c : cases) {
        std::vector<QString> messages;
        ModalHook::Scope boxes([&](const ModalRequest& request) {
            messages.push_back(request.text);
            return ModalAnswer(IDOK);
        });
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CDib dib;
        EXPECT_FALSE(dib.ReadBitmapFile(buffer)) << c.name;
        EXPECT_EQ(dib.GetDimensions(), QSize(0, 0)) << c.name;
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0], QString::fromUtf8(c.message)) << c.name;
    }
}

} // namespace
