/*
 * Converts between a QTextDocument and the byte streams of the rich-edit control, plain text and
 * RTF. Inside a document a symbol-font glyph is kept as U+F000 plus its font byte; the plain and
 * RTF writers turn it back into that byte, and the RTF reader and SymbolChar rebuild it. The
 * writers take a range of document positions, while the readers insert at a cursor and return a
 * count in which a paragraph break is two characters. Long paragraphs are broken in a separate
 * step after the text is in. RTF is read by a small state machine that gathers text and inserts it
 * whenever the format or the group changes.
 */
#include "platform/gui/RichText.h"

#include "platform/core/SymbolText.h"
#include "platform/core/TextCodec.h"

#include <QByteArrayView>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace RichText {

namespace {

constexpr int kSymbolCharset = 2;
constexpr double kTwipsPerInch = 1440.0;
constexpr double kDefaultDpi = 96.0;
// RTF gives font sizes in half points, so 24 is 12 points. It is the size of text before any \fs
// and after \plain.
constexpr int kDefaultHalfPoints = 24;
// 1638 points; a larger \fs is cut to this.
constexpr int kLargestHalfPoints = 3276;

// The first family of the run, or the document's default face when the run names none. The writer
// compares and numbers faces by this string, so a run without a family still gets an entry in the
// font table.
QString FaceOf(const QTextCharFormat& format, const QTextDocument& document)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? document.defaultFont().family() : families.front();
}

double PointsOf(const QTextCharFormat& format, const QTextDocument& document)
{
    const double points = format.fontPointSize();
    return points > 0 ? points : document.defaultFont().pointSizeF();
}

// The flags are tested one at a time because an alignment may also carry vertical bits. An
// alignment with none of the three flags comes out as left.
const char* AlignmentWord(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignRight)
        return "\\qr";
    if (alignment & Qt::AlignJustify)
        return "\\qj";
    return "\\ql";
}

// Two digits are written even for small bytes, since the reader takes exactly two characters after
// \': 0xE9 becomes \'e9 and 0x07 becomes \'07.
void AppendHex(QByteArray& out, unsigned byte)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}

// Writes text so that the reader gets the same characters back from pure ASCII. With symbol set,
// glyph characters leave as their font byte: U+F041 is written as A and U+F0B7 as \'b7. The run
// must then stand in a symbol face, or those bytes would be read as ordinary letters.
void AppendEscaped(QByteArray& out, const QString& text, bool symbol)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (symbol && IsSymbolChar(c)) {
            const unsigned byte = u - 0xF000;
            if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '{' && byte != '}')
                out += char(byte);
            else
                AppendHex(out, byte);
            continue;
        }
        switch (u) {
        case u'\\': out += "\\\\"; continue;
        case u'{': out += "\\{"; continue;
        case u'}': out += "\\}"; continue;
        // The space after a control word ends it and is swallowed by the reader. Without it "\tab"
        // followed by "le" would be read as the unknown word "table".
        case u'\t': out += "\\tab "; continue;
        case 0x2028: out += "\\line "; continue;
        case 0x00A0: out += "\\~"; continue;
        default: break;
        }
        if (u < 0x80) {
            // Control characters below 0x20 are dropped here; the tab has already been dealt with
            // above.
            if (u >= 0x20)
                out += char(u);
            continue;
        }
        // Bytes from 0x80 up are in code page 1252, which matches the \ansicpg1252 and \fcharset0
        // that WriteRtf puts in the header. The two must change together.
        if (const std::optional<QByteArray> byte = EncodeCp1252(QString(c)); byte && byte->size() == 1) {
            AppendHex(out, unsigned(static_cast<unsigned char>(byte->at(0))));
            continue;
        }
        // \u takes a signed 16-bit value; one '?' stands for readers without Unicode.
        out += "\\u" + QByteArray::number(int(static_cast<int16_t>(u))) + '?';
    }
}

// A twip is 1/1440 inch, so at 96 dots an inch 15 twips are one pixel and a tab at 720 twips
// stands at 48 pixels. The factor follows the primary screen, and without a GUI application or
// screen it falls back to 96.
double PixelsPerTwip()
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return (screen ? screen->logicalDotsPerInchX() : kDefaultDpi) / kTwipsPerInch;
}

}  // namespace

QList<QTextOption::Tab> TabsFromTwips(const QList<int>& twips)
{
    QList<QTextOption::Tab> tabs;
    for (const int t : twips)
        tabs << QTextOption::Tab(t * PixelsPerTwip(), QTextOption::LeftTab);
    return tabs;
}

// The inverse of TabsFromTwips. Rounding brings back the whole number of twips that the conversion
// to fractional pixels started from, provided the screen's resolution is the same both ways. Only
// positions are kept, not the kind of tab.
QList<int> TwipsOfTabs(const QList<QTextOption::Tab>& tabs)
{
    QList<int> twips;
    for (const QTextOption::Tab& tab : tabs)
        twips << qRound(tab.position / PixelsPerTwip());
    return twips;
}

// Works in two passes: the range is first collected into paragraphs and runs, and only then
// written. The font table stands before the text in RTF but can be completed only once the faces
// of the runs are known, so the body is built in its own buffer and appended after the header.
QByteArray WriteRtf(const QTextDocument& document, int from, int to, const QStringList& faces)
{
    // Text that is no glyph takes the text face when it stands in a symbol-face run: typed after a
    // glyph, it would otherwise come back as the glyph of its byte.
    QString textFace = document.defaultFont().family();
    for (const QString& face : faces) {
        if (!IsSymbolFontFace(face)) {
            textFace = face;
            break;
        }
    }
    struct Run
    {
        QTextCharFormat format;
        QString face;
        QString text;
        bool symbol = false;
    };
    struct Paragraph
    {
        Qt::Alignment alignment;
        QList<int> tabs;
        std::vector<Run> runs;
        bool marked = false;
    };
    std::vector<Paragraph> paragraphs;
    // Only the faces the text uses: those of `faces` first, in their order, then the others as
    // they come. The table grows in linear time however many faces a stream brought in.
    QHash<QString, qsizetype> used;
    QStringList extra;
    // Marks a face as used with index -1, meaning not yet numbered. The real index is given later,
    // when the face joins the font list.
    const auto use = [&](const QString& face) {
        if (!used.contains(face))
            used.insert(face, -1);
    };
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        const int start = block.position();
        // The first block is taken even when the range is empty, so that an empty selection still
        // gives a paragraph with its alignment and tabs.
        if (start >= to && !paragraphs.empty())
            break;
        Paragraph paragraph{block.blockFormat().alignment(), TwipsOfTabs(block.blockFormat().tabPositions()), {}, false};
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fStart = std::max(fragment.position(), from);
            const int fEnd = std::min(fragment.position() + fragment.length(), to);
            if (fStart >= fEnd)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QString face = FaceOf(format, document);
            const QString text = fragment.text().mid(fStart - fragment.position(), fEnd - fStart);
            if (!IsSymbolFontFace(face)) {
                use(face);
                paragraph.runs.push_back({format, face, text, false});
                continue;
            }
            // A symbol-face fragment splits into its glyphs and the text between them.
            qsizetype i = 0;
            while (i < text.size()) {
                const bool glyph = IsSymbolChar(text[i]);
                qsizetype j = i;
                while (j < text.size() && IsSymbolChar(text[j]) == glyph)
                    ++j;
                const QString& runFace = glyph ? face : textFace;
                use(runFace);
                paragraph.runs.push_back({format, runFace, text.mid(i, j - i), glyph});
                i = j;
            }
        }
        // The paragraph mark belongs to the range only when its position lies inside it.
        paragraph.marked = start + block.length() - 1 < to;
        paragraphs.push_back(std::move(paragraph));
    }
    QStringList fonts;
    for (const QString& face : faces) {
        // The test for a negative index keeps a face that is listed twice in faces from getting
        // two table entries; faces that no run uses are passed over.
        if (auto known = used.find(face); known != used.end() && *known < 0) {
            *known = fonts.size();
            fonts << face;
        }
    }
    QByteArray body;
    bool firstParagraph = true;
    for (const Paragraph& paragraph : paragraphs) {
        // \pard clears the alignment and tabs of the paragraph before, which would otherwise carry
        // over. The line break in front is only for legibility: readers skip raw line ends in RTF.
        body += firstParagraph ? "\\pard" : "\r\n\\pard";
        body += AlignmentWord(paragraph.alignment);
        for (const int tab : paragraph.tabs)
            body += "\\tx" + QByteArray::number(tab);
        body += ' ';
        firstParagraph = false;
        for (const Run& run : paragraph.runs) {
            // A face that was not in faces gets the next free number at its first run. The
            // reference writes the number back into the hash, so later runs of the same face reuse
            // it.
            qsizetype& index = used[run.face];
            if (index < 0) {
                index = fonts.size();
                fonts << run.face;
            }
            // Each run sits in its own group, so its font, size and styles end with the closing
            // brace and need no switching off. The size is doubled to half points: 10.5 points is
            // written as \fs21.
            body += "{\\f" + QByteArray::number(index) + "\\fs" +
                    QByteArray::number(qRound(PointsOf(run.format, document) * 2));
            if (run.format.fontWeight() >= QFont::Bold)
                body += "\\b";
            if (run.format.fontItalic())
                body += "\\i";
            if (run.format.fontUnderline())
                body += "\\ul";
            body += ' ';
            AppendEscaped(body, run.text, run.symbol);
            body += '}';
        }
        if (paragraph.marked)
            body += "\\par";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        const bool symbol = IsSymbolFontFace(fonts[i]);
        out += "{\\f" + QByteArray::number(i) + (symbol ? "\\fnil\\fcharset2 " : "\\fnil\\fcharset0 ");
        AppendEscaped(out, fonts[i], false);
        out += ";}";
    }
    out += "}\r\n";
    out += body;
    out += "}\r\n";
    return out;
}

namespace {
// The characters from..to with CR LF line ends.
QString PlainText(const QTextDocument& document, int from, int to)
{
    QString text;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        // The block is clipped to the range. A block's length includes its paragraph mark, so one
        // is taken off to leave the mark out of the text.
        const int start = std::max(block.position(), from);
        const int end = std::min(block.position() + block.length() - 1, to);
        if (end > start)
            text += block.text().mid(start - block.position(), end - start);
        // The line end is written only if the mark itself lies inside the range. With to at the
        // last mark's position, as for a whole document, the text ends without an extra CR LF.
        if (block.position() + block.length() - 1 < to)
            text += QStringLiteral("\r\n");
    }
    text.replace(QChar(0x2028), QStringLiteral("\r\n"));
    return text;
}
} // namespace

// Glyphs are written as the Unicode characters they show rather than as font bytes, so the result
// reads correctly without the symbol font but no longer tells which characters were glyphs.
QByteArray WriteUnicodeText(const QTextDocument& document, int from, int to)
{
    const QString text = PlainText(document, from, to);
    QString shown;
    shown.reserve(text.size());
    for (QChar c : text)
        shown += IsSymbolChar(c) ? SymbolGlyphUnicode((unsigned char)(c.unicode() - 0xF000)) : QString(c);
    return QByteArray("\xEF\xBB\xBF") + shown.toUtf8();
}

// Ordinary text is gathered into runs and encoded together, with glyph bytes placed between them
// in order. If one run does not fit code page 1252, everything collected so far is given up and
// the whole text is returned as UTF-8 with a byte-order mark, glyphs keeping their U+F000 codes.
// The output is thus in one encoding, never a mixture.
QByteArray WritePlain(const QTextDocument& document, int from, int to)
{
    const QString text = PlainText(document, from, to);

    // Symbol-font characters leave as their font bytes; the rest in the code page when it can.
    QByteArray bytes;
    bytes.reserve(text.size());
    QString run;
    // Returns false when the pending run cannot be encoded; an empty run counts as success. It
    // must be called before each glyph byte, to keep the order, and once more at the end for the
    // last run.
    auto flush = [&]() -> bool {
        if (run.isEmpty())
            return true;
        const std::optional<QByteArray> encoded = EncodeCp1252(run);
        if (!encoded)
            return false;
        bytes += *encoded;
        run.clear();
        return true;
    };
    for (QChar c : text) {
        if (IsSymbolChar(c)) {
            if (!flush())
                return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
            bytes += char(c.unicode() - 0xF000);
        } else {
            run += c;
        }
    }
    if (!flush())
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return bytes;
}

// A byte-order mark decides for UTF-8 outright. Otherwise the bytes are taken as UTF-8 only if
// they decode without an error, and as code page 1252 if not: 41 E9 is no valid UTF-8 and becomes
// "Aé". Stateless decoding makes a character cut off at the end an error instead of holding it
// back for more input.
QString DecodePlain(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeCp1252(bytes);
}

int ReadPlain(const QByteArray& bytes, QTextCursor& cursor)
{
    QString text = DecodePlain(bytes);
    // CR LF has to be folded before the lone CR; in the other order each CR LF would become two
    // paragraph breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    cursor.insertText(text);
    // Line breaks are counted twice to match the control's CR LF. "a", CR LF, "b" is held as three
    // characters with one break and returns 4; a lone LF in the input counts as two as well.
    return int(text.size() + text.count(u'\n'));
}

// Breaks each paragraph touched by from..to that is longer than maxLength and returns how many
// paragraphs were broken, not how many breaks were made. With a limit of 10000, a paragraph of
// 25000 characters without blanks is broken at 10000 and 20000 and counts once.
int BreakLongParagraphs(const QTextCursor& cursor, int from, int to, int maxLength)
{
    QTextDocument* document = cursor.document();
    if (!document || maxLength <= 0)
        return 0;
    // Every break is found before any is made, and made from the last one back, so that the
    // positions found stay good and no paragraph's text is read more than once.
    std::vector<int> breaks;
    int broken = 0;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        if (block.length() - 1 <= maxLength)
            continue;
        ++broken;
        const QString text = block.text();
        const qsizetype size = text.size();
        for (qsizetype line = 0; size - line > maxLength;) {
            qsizetype end = line + maxLength;
            qsizetype blank = end;
            // Looks backwards for a space or tab in the last quarter of the line, with a limit of
            // 10000 no further back than character 7501. The break goes after the blank, which
            // stays at the end of its line. If there is none the line is cut at the full length,
            // moved back by one where the cut would split a surrogate pair.
            while (blank > end - maxLength / 4 && text[blank - 1] != u' ' && text[blank - 1] != u'\t')
                --blank;
            if (blank > end - maxLength / 4)
                end = blank;
            else if (text[end].isLowSurrogate() && text[end - 1].isHighSurrogate())
                --end;
            breaks.push_back(block.position() + int(end));
            line = end;
        }
    }
    // A cursor of its own leaves the caller's where it belongs: Qt moves that one along with the
    // inserted breaks. The edit block makes all the breaks one change of the document.
    QTextCursor breaker(document);
    breaker.beginEditBlock();
    for (auto at = breaks.rbegin(); at != breaks.rend(); ++at) {
        breaker.setPosition(*at);
        breaker.insertBlock();
    }
    breaker.endEditBlock();
    return broken;
}

// Each part is inserted and broken before between() runs, so the document is consistent whenever
// the event loop is served. The first insertion replaces the cursor's selection. When between()
// returns false the reading stops, and the count covers the parts already inserted.
int ReadPlainInParts(const QByteArray& bytes, QTextCursor& cursor, int maxLength, int partBytes, int* broken,
                     const std::function<bool()>& between)
{
    // Decoded as DecodePlain does, but a part at a time: a decoder that keeps its state across
    // parts, so that a character cut between two parts is whole.
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    // The whole input is checked in advance because the encoding cannot be changed once a first
    // part has been inserted. A byte-order mark settles it without the check.
    const bool utf8 = marked || QByteArrayView(bytes).isValidUtf8();
    QStringDecoder decoder(QStringDecoder::Utf8);
    int count = 0;
    QString carried;
    for (qsizetype offset = marked ? 3 : 0; offset < bytes.size();) {
        // The last part is whatever remains: 1200000 bytes in parts of 524288 give two full parts
        // and one of 151424.
        const QByteArrayView slice = QByteArrayView(bytes).sliced(offset, std::min<qsizetype>(partBytes, bytes.size() - offset));
        offset += slice.size();
        QString text = carried + (utf8 ? decoder.decode(slice) : DecodeCp1252(slice));
        carried.clear();
        // A CR at a part's end may begin a CR LF that the next part ends.
        if (offset < bytes.size() && text.endsWith(u'\r')) {
            carried = QStringLiteral("\r");
            text.chop(1);
        }
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        // Taken before the insertion, which moves the cursor. A paragraph that runs on from the
        // part before is found again through this position, and its remainder is measured together
        // with the new text.
        const int from = cursor.selectionStart();
        cursor.insertText(text);
        count += int(text.size() + text.count(u'\n'));
        *broken += BreakLongParagraphs(cursor, from, cursor.position(), maxLength);
        // Not called after the last part, as there is nothing left to stop.
        if (offset < bytes.size() && !between())
            break;
    }
    return count;
}

// ---- RTF reader ----

namespace {

struct Font
{
    QString name;
    int charset = 0;
};

// What becomes of the characters read: inserted as text, gathered as a font name, or dropped. It
// is part of the group state, so the closing brace of a font table or a skipped group returns to
// the text by itself.
enum class Destination { Text, FontTable, Skip };

// The properties that RTF limits to a group. Run copies them at an opening brace and restores them
// at the closing one; what holds for the whole stream, such as the fonts and the code page, is
// kept in the reader instead.
struct State
{
    Destination destination = Destination::Text;
    // -1 stands for the default font named by \deff, looked up when it is needed.
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int uc = 1;
    int alignment = 0;  // 0 left, 1 centre, 2 right, 3 justified
    QList<int> tabs;    // tab stops in twips
};

// Groups whose content is no part of the running text; without this list their text would be
// inserted into the document. A field's instruction is among them but its result is not, so the
// visible text of a field comes through.
const char* const kSkippedDestinations[] = {
    "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
    "footerl", "footerr", "footerf", "footnote", "annotation", "listtable", "listoverridetable", "revtbl",
    "rsidtbl", "xmlnstbl", "generator", "themedata", "colorschememapping", "latentstyles", "datastore",
    "fldinst", "pgdsctbl", "shp", "shpinst", "shppict", "nonshppict", "template", "userprops", "docvar",
    "filetbl", "bkmkstart", "bkmkend", "atnid", "atnauthor", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
    "aftnsepc", "aftncn", "mmathPr", "listtext", "pntext", "pntxta", "pntxtb", "latentstyles", "wgrffmtfilter",
};

Qt::Alignment AlignmentOf(int value)
{
    switch (value) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    case 3: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

// A font's charset takes precedence over the document's code page: a byte in a font of charset 204
// is read as 1251 whatever \ansicpg says. Charsets not listed, 0 among them, use the document's
// page.
int CodePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 238: return 1250;
    case 204: return 1251;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    default: return documentCodePage;
    }
}

// Reads one RTF stream into the cursor. Run splits it into braces, controls and bytes; Byte and
// Char gather characters in m_text, and Flush inserts them with the current format. Whatever
// changes the format must therefore call Flush first, or text already gathered would take the new
// format. An object serves a single Run.
class RtfReader
{
public:
    RtfReader(const QByteArray& rtf, QTextCursor& cursor, QStringList* faces)
        : m_rtf(rtf), m_cursor(cursor), m_faces(faces)
    {
        // Looked up in a set: a stream may bring a table of many thousands of faces.
        if (m_faces)
            m_knownFaces = QSet<QString>(m_faces->cbegin(), m_faces->cend());
    }

    int Run()
    {
        std::vector<State> stack;
        State state;
        const qsizetype size = m_rtf.size();
        qsizetype i = 0;
        while (i < size) {
            const char c = m_rtf[i];
            if (c == '{') {
                // The gathered text belongs to the state before the brace, so it is inserted
                // before that state is saved or, at a closing brace, replaced.
                Flush(state);
                stack.push_back(state);
                m_skip = 0;
                ++i;
            } else if (c == '}') {
                Flush(state);
                // Closes an entry whose name was not ended by ';'. If the ';' was there, the entry
                // is already closed and the call does nothing.
                if (state.destination == Destination::FontTable)
                    EndFontEntry();
                if (stack.empty())
                    break;  // the end of the document's group
                state = stack.back();
                stack.pop_back();
                m_skip = 0;
                ++i;
            } else if (c == '\\') {
                i = ControlAt(i + 1, state);
            } else if (c == '\r' || c == '\n' || c == '\0') {
                ++i;
            } else {
                Byte(static_cast<unsigned char>(c), state);
                ++i;
            }
        }
        // Text may still be waiting when a stream is cut off without its closing brace.
        Flush(state);
        // All waiting marks but the last become real breaks. "a\par\par\par" ends with two empty
        // paragraphs after the "a" and counts 1 + 2 + 2 = 5.
        while (m_pendingParagraphs > 1) {
            m_cursor.insertBlock();
            --m_pendingParagraphs;
            m_count += 2;
        }
        // The last paragraph without a mark of its own keeps the alignment its text had.
        if (m_pendingParagraphs == 0 && m_count > 0)
            SetParagraphFormat(m_lastAlignment, m_lastTabs);
        return m_count;
    }

private:
    // Takes the index just after the backslash and returns the index of the first character not
    // yet consumed. The result may lie past the end for a control cut off there; Run's loop then
    // simply ends.
    qsizetype ControlAt(qsizetype i, State& state)
    {
        const qsizetype size = m_rtf.size();
        if (i >= size)
            return i;
        const char c = m_rtf[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            // A control symbol.
            switch (c) {
            case '\'': {
                const QByteArray hex = m_rtf.mid(i + 1, 2);
                bool ok = false;
                const unsigned byte = hex.toUInt(&ok, 16);
                if (ok)
                    Byte(byte, state);
                return i + 3;
            }
            case '*':
                // \* marks a group that a reader may ignore if it does not know it. Here such
                // groups are dropped without looking at the word that follows, up to their closing
                // brace.
                state.destination = Destination::Skip;
                return i + 1;
            case '\\': case '{': case '}':
                Char(QChar(char16_t(c)), state);
                return i + 1;
            case '~': Char(QChar(0x00A0), state); return i + 1;
            case '_': Char(QChar(u'-'), state); return i + 1;
            case '\r': case '\n':
                Paragraph(state);
                return i + 1;
            default:
                return i + 1;  // \- \| \: and the like: nothing to show
            }
        }
        qsizetype end = i;
        while (end < size && std::isalpha(static_cast<unsigned char>(m_rtf[end])))
            ++end;
        const QByteArrayView word(m_rtf.constData() + i, end - i);
        bool hasParameter = false;
        int parameter = 0;
        qsizetype digits = end;
        // An optional minus sign and digits, at most 11 characters, which is room for -2147483648.
        // If the number does not fit an int, the word counts as having no parameter and the value
        // is 0.
        if (digits < size && (m_rtf[digits] == '-' || std::isdigit(static_cast<unsigned char>(m_rtf[digits])))) {
            qsizetype j = digits + 1;
            while (j < size && std::isdigit(static_cast<unsigned char>(m_rtf[j])) && j - digits < 11)
                ++j;
            parameter = QByteArrayView(m_rtf.constData() + digits, j - digits).toInt(&hasParameter);
            end = j;
        }
        // One space after a control word belongs to the word. A second one is text.
        if (end < size && m_rtf[end] == ' ')
            ++end;
        Word(word, hasParameter, parameter, state);
        return end;
    }

    void Word(QByteArrayView word, bool hasParameter, int parameter, State& state)
    {
        if (state.destination == Destination::Skip)
            return;
        if (state.destination == Destination::FontTable) {
            // A new \f also closes an entry that lacked its ';'. The order matters, because
            // EndFontEntry resets m_fontEntry to -1.
            if (word == "f") {
                EndFontEntry();
                m_fontEntry = parameter;
                m_fontName.clear();
            } else if (word == "fcharset" && m_fontEntry >= 0) {
                m_fonts[m_fontEntry].charset = parameter;
            }
            return;
        }
        if (word == "u") {
            int code = parameter < 0 ? parameter + 65536 : parameter;
            if (SymbolFont(state) && code <= 0xFF)
                code += 0xF000;
            Char(QChar(char16_t(code)), state);
            // Set after the call to Char, since Char would otherwise count the character itself as
            // one of the substitutes and drop it.
            m_skip = state.uc;
            return;
        }
        if (word == "uc") {
            state.uc = std::max(0, parameter);
            return;
        }
        // Line breaks and table rows end a paragraph here as well. Together with \cell as a tab, a
        // table comes in as lines of tab-separated columns.
        if (word == "par" || word == "line" || word == "row") {
            Paragraph(state);
            return;
        }
        if (word == "tab" || word == "cell") {
            Char(QChar(u'\t'), state);
            return;
        }
        static const std::map<QByteArray, char16_t> specials = {
            {"emdash", 0x2014}, {"endash", 0x2013}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C},
            {"rdblquote", 0x201D}, {"bullet", 0x2022}, {"enspace", u' '}, {"emspace", u' '}, {"qmspace", u' '}};
        if (const auto special = specials.find(word.toByteArray()); special != specials.end()) {
            Char(QChar(special->second), state);
            return;
        }
        // Everything below changes the format of what follows.
        Flush(state);
        // A style word switches on by itself or with a nonzero parameter and off with 0: \b and
        // \b1 are bold, \b0 is not.
        const bool on = !hasParameter || parameter != 0;
        if (word == "fonttbl") {
            state.destination = Destination::FontTable;
        } else if (std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
                   std::end(kSkippedDestinations)) {
            state.destination = Destination::Skip;
        } else if (word == "ansicpg") {
            m_codePage = parameter;
        } else if (word == "deff") {
            m_defaultFont = parameter;
        } else if (word == "f") {
            state.font = parameter;
        } else if (word == "fs") {
            // Sizes beyond what a page can hold come only from damaged files.
            state.halfPoints = hasParameter && parameter > 0 ? std::min(parameter, kLargestHalfPoints) : kDefaultHalfPoints;
        } else if (word == "b") {
            state.bold = on;
        } else if (word == "i") {
            state.italic = on;
        } else if (word == "ul") {
            state.underline = on;
        } else if (word == "ulnone") {
            state.underline = false;
        } else if (word == "plain") {
            state.font = -1;
            state.halfPoints = kDefaultHalfPoints;
            state.bold = state.italic = state.underline = false;
        } else if (word == "pard") {
            // \pard resets only what belongs to the paragraph; font, size and styles stay until
            // \plain or the end of the group.
            state.alignment = 0;
            state.tabs.clear();
        } else if (word == "tx" && hasParameter && parameter >= 0) {
            state.tabs << parameter;
        } else if (word == "ql") {
            state.alignment = 0;
        } else if (word == "qc") {
            state.alignment = 1;
        } else if (word == "qr") {
            state.alignment = 2;
        } else if (word == "qj") {
            state.alignment = 3;
        }
    }

    // Either sign is enough: charset 2 in the font table or a face known as a symbol font. A font
    // number missing from the table is ordinary text.
    bool SymbolFont(const State& state) const
    {
        const auto font = m_fonts.find(state.font >= 0 ? state.font : m_defaultFont);
        return font != m_fonts.end() && (font->second.charset == kSymbolCharset || IsSymbolFontFace(font->second.name));
    }

    void Byte(unsigned byte, State& state)
    {
        if (state.destination == Destination::Skip)
            return;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (state.destination == Destination::FontTable) {
            if (byte == ';')
                EndFontEntry();
            else if (m_fontEntry >= 0)
                m_fontName += char(byte);
            return;
        }
        if (SymbolFont(state)) {
            // A tab in a symbol run, as earlier saves wrote it, is a tab, not a glyph.
            m_text += byte == '\t' ? QChar(u'\t') : SymbolChar(byte);
            return;
        }
        if (byte < 0x80) {
            m_text += QChar(char16_t(byte));
            return;
        }
        const auto font = m_fonts.find(state.font >= 0 ? state.font : m_defaultFont);
        const int codePage = CodePageOfCharset(font != m_fonts.end() ? font->second.charset : 0, m_codePage);
        m_text += DecodeByte(byte, codePage);
    }

    // Bytes are decoded singly, so this suits code pages with one byte a character. If Qt has no
    // decoder for the page, the byte is read as 1252 rather than lost.
    QString DecodeByte(unsigned byte, int codePage)
    {
        const QByteArray one(1, char(byte));
        if (codePage != 1252) {
            QStringDecoder decoder(QStringLiteral("windows-%1").arg(codePage).toLatin1().constData());
            if (decoder.isValid())
                return decoder.decode(one);
        }
        return DecodeCp1252(one);
    }

    void Char(QChar c, State& state)
    {
        if (state.destination != Destination::Text)
            return;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        m_text += c;
    }

    // RTF applies the paragraph properties in force at the mark, so the format is set here. Flush
    // goes first: it inserts any waiting breaks, and without it the format would land on the
    // paragraph before.
    void Paragraph(State& state)
    {
        if (state.destination != Destination::Text)
            return;
        Flush(state);
        SetParagraphFormat(state.alignment, state.tabs);
        ++m_pendingParagraphs;
    }

    // A block inserted after this one inherits its format, so alignment and tabs are both stated
    // every time, left alignment and an empty tab list included.
    void SetParagraphFormat(int alignment, const QList<int>& tabs)
    {
        QTextBlockFormat format;
        format.setAlignment(AlignmentOf(alignment));
        format.setTabPositions(TabsFromTwips(tabs));
        m_cursor.mergeBlockFormat(format);
    }

    // A paragraph mark is inserted once text follows it, so the stream's last one adds no empty
    // paragraph, as the rich-edit control treats it.
    void Flush(const State& state)
    {
        // Without text the waiting paragraph marks are left waiting too, which is how a final \par
        // leaves no empty paragraph.
        if (m_text.isEmpty())
            return;
        while (m_pendingParagraphs > 0) {
            m_cursor.insertBlock();
            --m_pendingParagraphs;
            m_count += 2;
        }
        QTextCharFormat format;
        const auto font = m_fonts.find(state.font >= 0 ? state.font : m_defaultFont);
        // An unknown or unnamed font sets no family, and the text then shows in the document's
        // default face.
        if (font != m_fonts.end() && !font->second.name.isEmpty())
            format.setFontFamilies({font->second.name});
        format.setFontPointSize(state.halfPoints / 2.0);
        format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(state.italic);
        format.setFontUnderline(state.underline);
        // Text comes in black whatever the stream says: the colour table is skipped and colour
        // words are not read.
        format.setForeground(Qt::black);
        m_cursor.insertText(m_text, format);
        m_lastAlignment = state.alignment;
        m_lastTabs = state.tabs;
        // The characters the document turns into a paragraph break count as two, as a break does.
        m_count += int(m_text.size());
        for (const QChar ch : std::as_const(m_text)) {
            if (ch == u'\n' || ch == u'\r' || ch == QChar::ParagraphSeparator || ch == QChar(0xFDD0) || ch == QChar(0xFDD1))
                ++m_count;
        }
        m_text.clear();
    }

    // Stores the finished name and adds it to the caller's face list if it is new there. Calling
    // it with no entry open does nothing, so ';', a new \f and the closing brace may each call it.
    void EndFontEntry()
    {
        if (m_fontEntry < 0)
            return;
        const QString name = DecodeCp1252(m_fontName).trimmed();
        m_fonts[m_fontEntry].name = name;
        if (m_faces && !name.isEmpty() && !m_knownFaces.contains(name)) {
            m_knownFaces.insert(name);
            m_faces->append(name);
        }
        m_fontEntry = -1;
        m_fontName.clear();
    }

    const QByteArray& m_rtf;
    QTextCursor& m_cursor;
    QStringList* m_faces;
    QSet<QString> m_knownFaces;
    // Keyed by the number in \f, which need not be consecutive or start at 0.
    std::map<int, Font> m_fonts;
    int m_defaultFont = 0;
    int m_codePage = 1252;
    int m_fontEntry = -1;
    QByteArray m_fontName;  // the entry's bytes, decoded when it ends
    QString m_text;
    int m_skip = 0;
    // Paragraph marks read but not yet inserted.
    int m_pendingParagraphs = 0;
    int m_count = 0;
    // The paragraph format of the text last inserted. By the end of the stream the closing braces
    // have restored the outer state, so an unmarked last paragraph takes its format from here.
    int m_lastAlignment = 0;
    QList<int> m_lastTabs;
};

}  // namespace

int ReadRtf(const QByteArray& rtf, QTextCursor& cursor, QStringList* faces)
{
    // Removal and reading form one edit block, so they are undone in a single step. A block
    // already opened by the caller may enclose this one, since edit blocks nest.
    cursor.beginEditBlock();
    // The selection goes first, as with a plain insertion.
    cursor.removeSelectedText();
    const int count = RtfReader(rtf, cursor, faces).Run();
    cursor.endEditBlock();
    return count;
}

}  // namespace RichText
