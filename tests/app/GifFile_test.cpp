// The GIF writer against bytes written out by hand, a decoder of the test's own and programs
// nobody here wrote (Qt's reader, gif2rgb, giftext, gifsicle); the graphic export of the chart
// window through the save dialog.
#include "RunningApp.h"

#include "app/ChildFrame.h"
#include "app/GifFile.h"
#include "app/OrvantaView.h"
#include "platform/core/SystemReason.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "support/ScriptedModal.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The five steps a colour channel is reduced to. They lie 64 apart except for the last, which is
// 255 so that white stays white.
constexpr int kLevels[5] = {0, 64, 128, 192, 255};

// Rounds each channel to the nearest step: 0-31 gives 0, 32-95 gives 1, 96-159 gives 2, 160-223
// gives 3 and 224-255 gives 4. Blue counts ones, green fives and red twenty-fives, so pure red is
// 100 and white is 4 + 20 + 100 = 124, the highest index.
int ReducedIndex(QRgb c)
{
    return ((qBlue(c) + 32) >> 6) + 5 * ((qGreen(c) + 32) >> 6) + 25 * ((qRed(c) + 32) >> 6);
}

// The inverse of ReducedIndex for 0 to 124: index 7 is red step 0, green step 1 and blue step 2,
// that is (0, 64, 128). The 131 entries from 125 on fill the table up to 256 with black.
QRgb PaletteColour(int index)
{
    if (index >= 125)
        return qRgb(0, 0, 0);
    return qRgb(kLevels[index / 25], kLevels[(index / 5) % 5], kLevels[index % 5]);
}

// Runs the picture through the program's own bitmap and 8-bit conversion, so the tests feed
// WriteGif what DibFromBitmap makes. The checks are EXPECT because ASSERT cannot be used in a
// function that returns a value; after a failure the result is an empty dib.
PackedDib Reduce(const QImage& image)
{
    CDC memory;
    EXPECT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.FromImage(image));
    const std::optional<PackedDib> dib = DibFromBitmap(&memory, &bitmap, image.height(), 8);
    EXPECT_TRUE(dib.has_value());
    return dib.value_or(PackedDib());
}

// A file that cannot be opened reads as empty, so a missing output fails in the caller's
// comparison.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A plain GIF decoder: the picture's indices, and each clear code with the width it was read at.
struct Decoded
{
    int width = 0;
    int height = 0;
    // Stays -1 when the file marks no transparent colour, which no palette index can equal.
    int transparent = -1;
    std::vector<QRgb> palette;
    std::vector<int> indices;
    // Widths of the clear codes met after the one that opens the stream; that first one is not
    // entered.
    std::vector<int> clearWidths;
    // 0 means that no code has followed a later clear yet.
    int firstWidthAfterLateClear = 0;
    // Set only when the end code is reached with exactly width x height indices; every early
    // return leaves it false.
    bool ok = false;
};

// Walks the blocks in the one order expected here: header, global palette, optional graphic
// control block, a single image, trailer. The image's data blocks are joined first and then
// unpacked as one stream of LZW codes.
Decoded Decode(const QByteArray& gif)
{
    Decoded d;
    const auto* p = reinterpret_cast<const std::uint8_t*>(gif.constData());
    const int size = int(gif.size());
    if (size < 13 || std::memcmp(p, "GIF89a", 6) != 0)
        return d;
    int at = 6;
    const auto word = [&](int i) { return p[i] | (p[i + 1] << 8); };
    d.width = word(at);
    d.height = word(at + 2);
    const int packed = p[at + 4];
    at += 7;
    // The low three bits of the packed byte give the table's size: 7 makes 2 << 7 = 256 entries of
    // three bytes.
    const int entries = 2 << (packed & 7);
    for (int i = 0; i < entries; ++i, at += 3)
        d.palette.push_back(qRgb(p[at], p[at + 1], p[at + 2]));
    // The graphic control block takes 8 bytes: its flags are at offset 3, where bit 0 says that
    // the index at offset 6 is transparent.
    if (p[at] == 0x21 && p[at + 1] == 0xF9) {
        if (p[at + 3] & 1)
            d.transparent = p[at + 6];
        at += 8;
    }
    if (p[at] != 0x2C)
        return d;
    // Skips the 10 bytes of the image descriptor, its marker included, to the minimum code size. A
    // local colour table is not looked for.
    at += 10;
    const int minCode = p[at++];
    QByteArray data;
    // Each data block starts with its length, and a length of 0 ends the list. Codes may cross
    // from one block into the next, hence the joined buffer.
    while (at < size && p[at] != 0) {
        const int n = p[at];
        data.append(reinterpret_cast<const char*>(p + at + 1), n);
        at += n + 1;
    }
    // The trailer must follow the closing 0 directly, so a second image or a trailing extension
    // leaves the result not ok.
    if (at + 1 >= size || p[at + 1] != 0x3B)
        return d;

    // With a minimum code size of 8 the clear code is 256, the end code 257, the first free entry
    // 258 and the first width 9 bits.
    const int clear = 1 << minCode;
    const int end = clear + 1;
    int width = minCode + 1;
    int next = end + 1;
    std::vector<std::vector<int>> table;
    const auto reset = [&] {
        // The slots of the clear and end codes exist but stay empty. That keeps table.size() equal
        // to next, so a pushed entry lands at its own code.
        table.assign(std::size_t(end + 1), {});
        for (int i = 0; i < clear; ++i)
            table[std::size_t(i)] = {i};
        width = minCode + 1;
        next = end + 1;
    };
    reset();
    long bit = 0;
    const long bits = long(data.size()) * 8;
    int previous = -1;
    bool sawClear = false;
    bool lateClear = false;
    while (bit + width <= bits) {
        int code = 0;
        // Codes are packed with the least significant bit first, both within a byte and across
        // bytes.
        for (int i = 0; i < width; ++i, ++bit)
            if (std::uint8_t(data[int(bit / 8)]) & (1 << (bit % 8)))
                code |= 1 << i;
        if (code == clear) {
            // A clear counts as late once another clear or some pixel came before it. Its width is
            // noted before reset() puts the width back to the start.
            lateClear = sawClear || !d.indices.empty();
            if (lateClear)
                d.clearWidths.push_back(width);
            sawClear = true;
            reset();
            // The first code after a clear has no predecessor, so it adds no entry to the table.
            previous = -1;
            continue;
        }
        if (code == end) {
            d.ok = int(d.indices.size()) == d.width * d.height;
            return d;
        }
        if (lateClear && previous < 0 && d.firstWidthAfterLateClear == 0)
            d.firstWidthAfterLateClear = width;
        std::vector<int> entry;
        if (code < int(table.size()) && !table[std::size_t(code)].empty())
            entry = table[std::size_t(code)];
        else if (code == next && previous >= 0) {
            // The code may name the entry that is only about to be added. Three equal pixels 124
            // arrive as 124, 258: 258 is still free, so it stands for the previous string plus its
            // own first index, {124, 124}.
            entry = table[std::size_t(previous)];
            entry.push_back(entry.front());
        } else {
            return d;
        }
        d.indices.insert(d.indices.end(), entry.begin(), entry.end());
        // A full table takes no more entries; codes are then read at 12 bits until a clear comes.
        if (previous >= 0 && next < 4096) {
            std::vector<int> added = table[std::size_t(previous)];
            added.push_back(entry.front());
            table.push_back(added);
            ++next;
            // The width grows as soon as the next free code no longer fits: once entry 511 is
            // added, next is 512 and the following code is read at 10 bits.
            if (next == (1 << width) && width < 12)
                ++width;
        }
        previous = code;
    }
    return d;
}

// The decoded picture equals the palette colours of the reduced indices of the source.
void ExpectReducedPixels(const QImage& source, const QImage& decoded)
{
    // Stops here for a null image too, which is what a reader that failed hands over.
    ASSERT_EQ(decoded.size(), source.size());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            ASSERT_EQ(decoded.pixel(x, y) & 0xFFFFFF, PaletteColour(ReducedIndex(source.pixel(x, y))) & 0xFFFFFF)
                << x << "," << y;
}

// The same seed gives the same picture on each run, so a failure can be repeated.
QImage Noise(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

// The picture as gif2rgb decodes it, written as bare RGB triples without a header. When the tool
// is absent or fails, the size does not match and a null image comes back, which the callers' size
// checks report.
QImage ForeignRgb(const QString& gif, int width, int height)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.rgb"));
    QProcess::execute(QStringLiteral("gif2rgb"), {QStringLiteral("-1"), QStringLiteral("-o"), out, gif});
    const QByteArray rgb = ReadAll(out);
    if (rgb.size() != qsizetype(width) * height * 3)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    for (int i = 0; i < width * height; ++i)
        image.setPixel(i % width, i / width,
                       qRgb(std::uint8_t(rgb[3 * i]), std::uint8_t(rgb[3 * i + 1]), std::uint8_t(rgb[3 * i + 2])));
    return image;
}

// Joins both output channels, so a caller need not know which one the tool writes to. A program
// that cannot start gives an empty text.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

} // namespace

TEST(GifFile, OnePixelFileEqualsTheHandWrittenBytes)
{
    QImage white(1, 1, QImage::Format_RGB32);
    white.fill(Qt::white);
    const PackedDib dib = Reduce(white);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.gif"));
    ASSERT_TRUE(WriteGif(path, dib));

    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end.
    QByteArray expected("GIF89a\x01\x00\x01\x00\xF7\x00\x00", 13);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = PaletteColour(i);
        expected.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    // Transparent white (124), the image at 0,0 of 1 x 1 without a local table, code size 8.
    expected.append(QByteArray("\x21\xF9\x04\x01\x00\x00\x7C\x00", 8));
    expected.append(QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x07\x08", 11));
    // Clear 256, pixel 124, end 257 in 9 bits each, least significant bit first.
    expected.append(QByteArray("\x04\x00\xF9\x04\x04\x00\x3B", 7));
    // The codes 256, 124 and 257 take 27 bits and so four bytes: 00, then F9 (the top bit of 256
    // below 124 shifted by one), 04 and 04. Hex text makes a differing byte readable in the
    // failure message.
    EXPECT_EQ(ReadAll(path).toHex(), expected.toHex());
}

TEST(GifFile, ReducedPixelsSurviveEveryDecoder)
{
    QTemporaryDir dir;
    // Odd widths pad their rows; a white picture with a figure on it is the chart's case.
    for (const QSize size : {QSize(7, 5), QSize(33, 17), QSize(120, 91)}) {
        QImage source = Noise(size.width(), size.height(), quint32(size.width()));
        // A white first row makes sure that index 124, the transparent one, occurs in each
        // picture.
        for (int x = 0; x < size.width(); ++x)
            source.setPixel(x, 0, qRgb(255, 255, 255));
        const QString path = dir.filePath(QStringLiteral("n%1.gif").arg(size.width()));
        ASSERT_TRUE(WriteGif(path, Reduce(source)));

        const Decoded own = Decode(ReadAll(path));
        ASSERT_TRUE(own.ok) << size.width();
        EXPECT_EQ(own.transparent, 124);
        // The indices are compared themselves and not just their colours, since the entries from
        // 125 on share black with index 0.
        for (int i = 0; i < size.width() * size.height(); ++i)
            ASSERT_EQ(own.indices[std::size_t(i)], ReducedIndex(source.pixel(i % size.width(), i / size.width())));

        QImageReader reader(path);
        const QImage qt = reader.read().convertToFormat(QImage::Format_RGB32);
        ExpectReducedPixels(source, qt);
        ExpectReducedPixels(source, ForeignRgb(path, size.width(), size.height()));
    }
}

TEST(GifFile, AFullCodeTableClearsAtTwelveBitsAndGoesOnInNine)
{
    // 19200 pixels of noise hold few repeats, so the 3838 free codes from 258 to 4095 run out
    // before the picture ends.
    const QImage source = Noise(160, 120, 7);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("noise.gif"));
    ASSERT_TRUE(WriteGif(path, Reduce(source)));
    const Decoded own = Decode(ReadAll(path));
    ASSERT_TRUE(own.ok);
    // Without this check the loop below would pass on a stream that never cleared its table.
    ASSERT_FALSE(own.clearWidths.empty());
    for (const int width : own.clearWidths)
        EXPECT_EQ(width, 12);
    EXPECT_EQ(own.firstWidthAfterLateClear, 9);
    QImageReader reader(path);
    ExpectReducedPixels(source, reader.read().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(RunTool(QStringLiteral("gifsicle"), {QStringLiteral("--info"), path}).contains(QStringLiteral("160x120")));
}

TEST(GifFile, RefusedBitmapsWriteNoFile)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.FromImage(image));
    // The same conversion at 24 bits gives a valid bitmap, but one without palette indices.
    const std::optional<PackedDib> rgb = DibFromBitmap(&memory, &bitmap, 4, 24);
    ASSERT_TRUE(rgb.has_value());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.gif"));
    QString error;
    EXPECT_FALSE(WriteGif(path, *rgb, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    // Called without the error argument as well: a refusal has to work when nobody asks for the
    // reason.
    EXPECT_FALSE(WriteGif(path, PackedDib("short")));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(GifFile, AFailedWriteKeepsThePreviousFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.gif"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    // Made before the fork, so the child has only the writing left to do. The noise packs to far
    // more than the 4096 bytes allowed below.
    const PackedDib dib = Reduce(Noise(400, 300, 3));
    // The size limit in a child process, so the test program itself is not limited.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With the signal ignored, a write beyond the limit fails with EFBIG instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        QString error;
        const bool written = WriteGif(path, dib, &error);
        // The system's reason in Spanish, never an unknown error.
        _exit(written ? 1 : error.contains(SystemErrorReason(EFBIG)) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells an exit code from a death by signal. Code 1 means the write succeeded against the
    // limit, 2 that the message lacked the system's reason.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(path), QByteArray("old picture"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("chart.gif")});
}

class ChartGif : public RunningAppFixture
{
protected:
    void Start() { StartOnChart(); }
    COrvantaView* View() const { return ChartView(); }
};

TEST_F(ChartGif, ChartsOfSeveralKindsAndSizesDecodeElsewhere)
{
    Start();
    ASSERT_NE(View(), nullptr);
    QTemporaryDir dir;
    // Natal, daily transits (two rings) and the forecast diagram; odd widths among the sizes.
    const struct { unsigned command; QSize size; } cases[] = {
        {32700, QSize(300, 300)}, {32700, QSize(257, 199)}, {32706, QSize(301, 240)}, {32708, QSize(355, 211)}};
    int n = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(Frame()->SendCommand(c.command));
        // The command may leave work in the event queue, so it is settled before the view is drawn
        // to a file.
        SettleFrame();
        const QString path = dir.filePath(QStringLiteral("c%1.gif").arg(n++));
        QString error;
        ASSERT_TRUE(View()->ExportGraphic(path, c.size.width(), c.size.height(), 0x00FFFFFF, &error))
            << error.toStdString();
        QImageReader reader(path);
        const QImage qt = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(qt.size(), c.size);
        const Decoded own = Decode(ReadAll(path));
        ASSERT_TRUE(own.ok);
        EXPECT_EQ(own.transparent, 124);
        const QImage foreign = ForeignRgb(path, c.size.width(), c.size.height());
        // Guards the pixel reads below, as a null image has no pixel to read.
        ASSERT_EQ(foreign.size(), c.size);
        int figure = 0;
        for (int i = 0; i < c.size.width() * c.size.height(); ++i) {
            const QPoint at(i % c.size.width(), i / c.size.width());
            ASSERT_EQ(qt.pixel(at) & 0xFFFFFF, foreign.pixel(at) & 0xFFFFFF);
            ASSERT_EQ(qt.pixel(at) & 0xFFFFFF, PaletteColour(own.indices[std::size_t(i)]) & 0xFFFFFF);
            // Counts the pixels that are not white; without it a blank export would satisfy all
            // the comparisons above.
            figure += own.indices[std::size_t(i)] != 124;
        }
        EXPECT_GT(figure, 100) << "command " << c.command;
        EXPECT_TRUE(RunTool(QStringLiteral("giftext"), {path}).contains(QStringLiteral("Transparent Index: 124")));
    }
}

TEST_F(ChartGif, ExportCommandProposesTheNameAndAddsTheExtension)
{
    Start();
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("carta"));
    ScriptedModal modal;
    QString proposed;
    QStringList filters;
    // The request is read while the dialog is still open, as its proposed name can only be asked
    // from the live object.
    modal.Then([&](const ModalRequest& request) {
        filters = request.items;
        if (auto* dialog = qobject_cast<QFileDialog*>(request.object))
            proposed = dialog->selectedFiles().value(0);
        return ModalAnswer::Files({chosen});
    });
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_EXPORT_GRAPHIC));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("Ana López"))) << proposed.toStdString();
    EXPECT_EQ(filters, QStringList{QStringLiteral("GIF (*.gif)")});
    EXPECT_TRUE(QImageReader(chosen + QStringLiteral(".gif")).canRead());

    // A folder that is not there: a message naming the file, nothing written.
    const QString nowhere = dir.filePath(QStringLiteral("no/carta.gif"));
    // Two answers in a row: the first goes to the file dialog, the second to the message box that
    // reports the failure.
    modal.Then(ModalAnswer::Files({nowhere})).Then([&](const ModalRequest& request) {
        EXPECT_EQ(request.kind, ModalKind::MessageBox);
        EXPECT_TRUE(request.text.contains(nowhere)) << request.text.toStdString();
        return ModalAnswer(IDOK);
    });
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_EXPORT_GRAPHIC));
    EXPECT_FALSE(QFile::exists(nowhere));
}
