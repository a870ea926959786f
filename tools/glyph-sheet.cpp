// Writes a PNG sheet of every glyph of the symbol font with its byte, and a few lines of symbol
// text as the program composes them, so that a person can check shapes, size, weight and baseline.
//   glyph-sheet [out.png]
#include "platform/core/SymbolText.h"
#include "platform/gui/SymbolFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The program's position text in the symbol font: digits and marks moved to their glyph bytes.
QString SymbolPosition(const QString& text)
{
    QString out;
    // Only what a position text contains is moved: '7' becomes 0xC0 + 7 = 0xC7, and the degree
    // sign 0xB0 becomes 0xCC. A character without a case, such as a space, passes through
    // unchanged.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            out += QChar(char16_t(0xC0 + (u - '0')));
        else if (u == '"')
            out += QChar(char16_t(0xCE));
        else if (u == '\'')
            out += QChar(char16_t(0xCD));
        else if (u == 0xB0)
            out += QChar(char16_t(0xCC));
        else if (u == '(')
            out += QChar(u'\\');
        else if (u == ')')
            out += QChar(u'_');
        else if (u == '-')
            out += QChar(u']');
        else
            out += c;
    }
    return out;
}

// Takes int so that character literals and values above 0x7F can stand in one list; each becomes
// one code unit, still to go through MapSymbolText before it is drawn.
QString Bytes(std::initializer_list<int> bytes)
{
    QString s;
    for (const int b : bytes)
        s += QChar(char16_t(b));
    return s;
}

// Both ends are included: 0x50 to 0x5B gives 12 entries. A start above the end gives an empty
// string.
QString Range(int from, int to)
{
    QString s;
    for (int b = from; b <= to; ++b)
        s += QChar(char16_t(b));
    return s;
}

QFont SymbolFont(int pixels, bool hinted = false)
{
    QFont font(QString::fromLatin1(kSymbolFontFace));
    font.setPixelSize(pixels);
    // Unhinted outlines keep their designed shape and advance; with hinted set, the font keeps
    // Qt's default preference.
    if (!hinted)
        font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin when constructed.
    // Offscreen lets the tool run without a display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Read after the application object is built, since that removes Qt's own options, such as
    // -platform, from argc and argv.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("glyph-sheet.png");
    // Without the registered face Qt would silently substitute another font and the sheet would
    // show the wrong shapes.
    if (!RegisterSymbolFont()) {
        std::fprintf(stderr, "glyph-sheet: the symbol font is not available\n");
        return 1;
    }

    // The order is the body index, not the byte value, hence 0xD4 before 0xD3: 16 + 15 + 6 entries
    // for 0 to 36, then 0xD5 as the 38th.
    const QString bodies = Bytes({'p', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', 0xD0, 0xD1, 0xD2,
                                  0xD4, 0xD3})
        + Range(0xE0, 0xEE) + Bytes({';', '<', 'N', '?', '=', '>', 0xD5});
    // Ordered by aspect number too, so 'F' stands at 4, ahead of 'D' and 'E'.
    const QString aspects = Bytes({'@', 'A', 'B', 'C', 'F', 'D', 'E', 'G', 'H', 'J', 'I'});
    const std::vector<std::pair<QString, QString>> groups = {
        {"bodies 0-36, entry 236", bodies},
        {"aspects 0-10", aspects},
        {"signs, style 0", Range(0x50, 0x5B)},
        {"signs, style 1", Range(0x60, 0x6B)},
        {"marks", Bytes({'K', 'r', 'n', 'm', 't', 0x8A, 0x8B, 0x9D, ' '})},
        {"position text", Range(0xC0, 0xC9) + Bytes({0xCC, 0xCD, 0xCE, '\\', ']', '_'})},
    };

    // Only the position goes through SymbolPosition; the other bytes are final already. Here
    // 12°04'56" becomes C1 C2 CC C0 C4 CD C5 C6 CE.
    const QString sun = Bytes({'p', ' ', 0x8A}) + SymbolPosition(QStringLiteral("12\u00B004'56\"")) + Bytes({' ', 'P', 0x8B});
    const QString moonRx = Bytes({'1', 'K', ' ', 0x8A}) + SymbolPosition(QStringLiteral("3\u00B059'00\"")) + Bytes({' ', 'X', 0x8B});
    const std::vector<QString> lines = {
        sun + Bytes({' ', 'B', ' '}) + moonRx,
        Bytes({'p', 'r', '1', ' ', 0x8A}) + SymbolPosition(QStringLiteral("(-7\u00B030')")) + Bytes({' ', 'c', 0x8B, ' ', 't', ' '}) + SymbolPosition(QStringLiteral("10")),
        Bytes({'n', '1', '2', '3', ' ', 'm', '4', '5', '6'}) + Bytes({' ', '=', '>', '?', ' ', 0x9D}),
        bodies.left(19),
        bodies.mid(19),
        aspects + Range(0x50, 0x55),
    };

    const int columns = 12;
    const int cell = 118;
    const int glyphPx = 64;
    const int titleH = 26;
    int height = 20;
    // The image cannot grow later, so this sum must match the steps of y in the drawing loop. Rows
    // round up: 38 glyphs need (38 + 11) / 12 = 4 rows.
    for (const auto& group : groups)
        height += titleH + ((group.second.size() + columns - 1) / columns) * (cell + 22);
    const int linePx = 40;
    // In order: the gap before the heading, 80 pixels per composed line, 40 for each of the four
    // hinted sizes, and the bottom margin. Another size or line spacing below has to be changed
    // here as well.
    height += 30 + int(lines.size()) * (linePx * 2) + 4 * 40 + 20;
    const int width = columns * cell + 40;

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont labelFont(QStringLiteral("DejaVu Sans"), 9);
    const QFont titleFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold);
    const QFont glyphFont = SymbolFont(glyphPx);
    // Measured with the same unhinted font that draws the cells, so the centring fits the glyphs.
    const QFontMetricsF fm(glyphFont);
    // DejaVu's symbols reach 1496 of 2048 units above the baseline; the guide shows that top.
    const double topGuide = glyphPx * 1496.0 / 2048.0;

    int y = 20;
    for (const auto& [title, bytes] : groups) {
        p.setFont(titleFont);
        p.setPen(Qt::black);
        p.drawText(20, y + 18, title);
        y += titleH;
        for (int i = 0; i < bytes.size(); ++i) {
            // Cells fill row by row: index 13 lands in column 1 of row 1, at x = 138 and 140
            // pixels below the group's top.
            const int x = 20 + (i % columns) * cell;
            const int cy = y + (i / columns) * (cell + 22);
            const int baseline = cy + 84;
            p.setPen(QColor(0xDD, 0xDD, 0xDD));
            p.drawRect(x, cy, cell - 6, cell + 16);
            p.setPen(QColor(0x80, 0xC0, 0xFF));
            p.drawLine(x, baseline, x + cell - 6, baseline);
            p.setPen(QColor(0xFF, 0xC0, 0x80));
            p.drawLine(x, int(baseline - topGuide), x + cell - 6, int(baseline - topGuide));
            // Mapped for drawing only; the label further down is taken from the unmapped byte.
            const QString text = MapSymbolText(bytes.mid(i, 1));
            p.setFont(glyphFont);
            p.setPen(Qt::black);
            const double advance = fm.horizontalAdvance(text);
            p.drawText(QPointF(x + (cell - 6 - advance) / 2, baseline), text);
            p.setPen(QColor(0xB0, 0xB0, 0xFF));
            // Marks the advance width under the glyph, so that an outline reaching past its
            // advance shows.
            p.drawLine(QPointF(x + (cell - 6 - advance) / 2, baseline + 4), QPointF(x + (cell - 6 + advance) / 2, baseline + 4));
            const int b = bytes.at(i).unicode();
            p.setFont(labelFont);
            p.setPen(Qt::darkGray);
            // Space and bytes outside printable ASCII get the hex value alone: "70 'p'" but "8A".
            const QString label = (b > 0x20 && b < 0x7F) ? QString::asprintf("%02X '%c'", b, char(b))
                                                         : QString::asprintf("%02X", b);
            p.drawText(QRect(x, cy + cell - 12, cell - 6, 24), Qt::AlignCenter, label);
        }
        y += ((bytes.size() + columns - 1) / columns) * (cell + 22);
    }

    y += 30;
    p.setFont(titleFont);
    p.setPen(Qt::black);
    p.drawText(20, y, QStringLiteral("composed lines (baseline in blue)"));
    for (const QString& line : lines) {
        // Moves down first, so y is the baseline of the line about to be drawn.
        y += linePx * 2;
        p.setPen(QColor(0x80, 0xC0, 0xFF));
        p.drawLine(20, y, width - 20, y);
        p.setFont(SymbolFont(linePx));
        p.setPen(Qt::black);
        p.drawText(QPointF(20, y), MapSymbolText(line));
    }
    // Screen sizes, hinted as windows draw them: the wheel's body glyphs are about 10-16 pixels.
    for (const int px : {12, 16, 20, 26}) {
        y += 40;
        p.setFont(SymbolFont(px, true));
        p.setPen(Qt::black);
        p.drawText(QPointF(20, y), MapSymbolText(bodies + QChar(' ') + aspects + QChar(' ') + Range(0x50, 0x5B)));
    }
    p.end();
    // The format follows the file suffix; an unknown suffix fails here just like a path that
    // cannot be written.
    if (!image.save(out)) {
        std::fprintf(stderr, "glyph-sheet: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("wrote %s\n", qPrintable(out));
    return 0;
}
