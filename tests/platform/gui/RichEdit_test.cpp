#include "platform/gui/RichEditCtrl.h"
#include "platform/gui/RichText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

class RichEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(nullptr, 0, QRect(0, 0, 400, 300), false));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE, QRect(0, 0, 400, 300), &parent, 800));
    }
    void Append(const QByteArray& bytes, int format)
    {
        edit.SetSel(-1, 0);
        edit.StreamIn(format | SFF_SELECTION, bytes);
    }
    QTextCharFormat FormatAt(long position) const
    {
        QTextCursor cursor(edit.GetDocument());
        cursor.setPosition(edit.ToDocument(position) + 1);
        return cursor.charFormat();
    }
    QString FaceAt(long position) const { return FormatAt(position).fontFamilies().toStringList().value(0); }
    Qt::Alignment AlignmentAt(long position) const
    {
        return edit.GetDocument()->findBlock(edit.ToDocument(position)).blockFormat().alignment();
    }

    CWnd parent;
    CRichEditCtrl edit;
};

// A paragraph break counts as two positions: selections, lengths and the caret agree on that.
TEST_F(RichEdit, LineBreaksCountAsTwo)
{
    Append("ab\r\n\r\ncd", SF_TEXT);
    EXPECT_EQ(edit.GetTextLength(), 8);
    EXPECT_EQ(edit.GetText(), "ab\r\n\r\ncd");
    long start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 8);
    edit.SetSel(6, -1);
    EXPECT_EQ(edit.GetSelText(), "cd");
    edit.SetSel(1, 7);
    EXPECT_EQ(edit.GetSelText(), "b\r\n\r\nc");
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 7);
    // Between CR and LF is the end of the paragraph.
    edit.SetSel(3, 3);
    edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    // start -1 drops the selection and keeps the caret.
    edit.SetSel(2, 6);
    edit.SetSel(-1, 0);
    edit.GetSel(start, end);
    EXPECT_EQ(start, end);
}

// The block recipe: format from an offset, caret to the end; a symbol face takes font bytes.
TEST_F(RichEdit, FormatsRangesAndSymbolBytes)
{
    Append("Texto", SF_TEXT);
    edit.SetSel(0, -1);
    edit.SetSelectionCharFormat("Times New Roman", 210, 0);
    edit.SetParaAlignment(PFA_LEFT);
    edit.SetSel(edit.GetTextLength(), -1);
    Append("\r\n\r\nTitulo\r\n", SF_TEXT);
    edit.SetSel(5 + 4, -1);
    edit.SetSelectionCharFormat(QStringLiteral("A").repeated(40), 300, 0);
    edit.SetParaAlignment(PFA_CENTER);
    EXPECT_EQ(FaceAt(9), QStringLiteral("A").repeated(31));
    EXPECT_EQ(FormatAt(9).fontPointSize(), 15.0);
    EXPECT_EQ(FaceAt(0), "Times New Roman");
    EXPECT_EQ(FormatAt(0).fontPointSize(), 10.5);
    EXPECT_TRUE(AlignmentAt(9) & Qt::AlignHCenter);
    EXPECT_FALSE(AlignmentAt(0) & Qt::AlignHCenter);

    edit.SetSel(edit.GetTextLength(), -1);
    const long start = edit.GetTextLength();
    Append(QByteArray("a \x8a") + "\r\n", SF_TEXT);
    edit.SetSel(start, -1);
    edit.SetSelectionCharFormat("Sigilla99", 300, 0);
    edit.SetSel(start, start + 3);
    EXPECT_EQ(edit.GetSelText(), QString(RichText::SymbolChar('a')) + RichText::SymbolChar(' ') +
                                     RichText::SymbolChar(0x8A));
    // The font bytes leave as themselves in plain text, the rest in the code page.
    edit.SetSel(start, -1);
    EXPECT_EQ(edit.StreamOut(SF_TEXT | SFF_SELECTION), QByteArray("a \x8a\r\n"));
}

// With redraw off a long run of appends is laid out once, when redraw comes back on, not after
// each of them; the text and formats set meanwhile hold.
TEST_F(RichEdit, RedrawOffLaysOutOnceAtTheEnd)
{
    // Sized by a first showing, so that the text has a width to be laid out in; then hidden, as
    // the export pane is while it is written.
    parent.GetWidget()->show();
    edit.GetWidget()->show();
    QApplication::processEvents();
    edit.GetWidget()->hide();
    edit.SetRedraw(false);
    for (int i = 0; i < 20; ++i) {
        const long start = edit.GetTextLength();
        Append("Una linea mas.\r\n", SF_TEXT);
        edit.SetSel(start, -1);
        edit.SetSelectionCharFormat("Times New Roman", 300, 0);
        edit.SetParaAlignment(PFA_CENTER);
    }
    const QTextBlock appended = edit.GetDocument()->findBlockByNumber(10);
    EXPECT_EQ(appended.layout()->lineCount(), 0);
    edit.SetRedraw(true);
    EXPECT_GT(appended.layout()->lineCount(), 0);
    EXPECT_EQ(edit.GetDocument()->blockCount(), 21);
    EXPECT_EQ(FormatAt(0).fontPointSize(), 15.0);
    EXPECT_TRUE(AlignmentAt(0) & Qt::AlignHCenter);
}

TEST_F(RichEdit, PlainTextStreaming)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"caf\xe9", QStringLiteral("café")},                  // Windows-1252
        {"caf\xc3\xa9", QStringLiteral("café")},              // valid UTF-8
        {"\xef\xbb\xbf\xc5\x81\xc3\xb3""d\xc5\xba", QStringLiteral("Łódź")},  // marked
        {"a\rb\nc", QStringLiteral("a\r\nb\r\nc")},
    };
    for (const Case& c : cases) {
        edit.StreamIn(SF_TEXT, c.bytes);
        EXPECT_EQ(edit.GetText(), c.text) << c.bytes.toStdString();
    }
    EXPECT_EQ(edit.StreamOut(SF_TEXT), QByteArray("a\r\nb\r\nc"));
    edit.StreamIn(SF_TEXT, QStringLiteral("café\r\nŁ").toUtf8());
    EXPECT_EQ(edit.StreamOut(SF_TEXT), QByteArray("\xef\xbb\xbf") + QStringLiteral("café\r\nŁ").toUtf8());
    // With the selection flag only the selection is replaced.
    edit.StreamIn(SF_TEXT, "uno dos tres");
    edit.SetSel(4, 7);
    edit.StreamIn(SF_TEXT | SFF_SELECTION, "2\r\n2");
    EXPECT_EQ(edit.GetText(), "uno 2\r\n2 tres");
    edit.StreamIn(SF_TEXT | SFF_SELECTION, QByteArray());
    EXPECT_EQ(edit.GetText(), "uno 2\r\n2 tres");
}

// The count a stream-in reports is the length the control then holds, also where an escaped line
// feed inside the text becomes a paragraph break.
TEST_F(RichEdit, StreamInCountsWhatItInserted)
{
    for (const QByteArray& rtf : {QByteArray("{\\rtf1\\ansi ab}"), QByteArray("{\\rtf1\\ansi a\\'0ab}"),
                                 QByteArray("{\\rtf1\\ansi a\\par b}"), QByteArray("\\'d"),
                                 QByteArray("{\\rtf1\\ansi a\\u8233?b}")}) {
        const long count = edit.StreamIn(SF_RTF, rtf);
        EXPECT_EQ(count, edit.GetTextLength()) << rtf.toStdString();
    }
}

// What the writer writes the reader reads back: faces, sizes, alignment, emphasis, symbol bytes
// and characters beyond the code page.
TEST_F(RichEdit, RtfRoundTrip)
{
    edit.SetFontTable({"Times New Roman", "Courier New", "Sigilla99"});
    Append("T\xedtulo {x}\\\r\n", SF_TEXT);
    edit.SetSel(0, -1);
    edit.SetSelectionCharFormat("Times New Roman", 480, 0);
    edit.SetParaAlignment(PFA_CENTER);
    long start = edit.GetTextLength();
    Append("a\x8a", SF_TEXT);
    edit.SetSel(start, -1);
    edit.SetSelectionCharFormat("Sigilla99", 300, 0);
    start = edit.GetTextLength();
    Append(QStringLiteral("\r\nŁ\tz").toUtf8().prepend("\xef\xbb\xbf"), SF_TEXT);
    edit.SetSel(start, -1);
    edit.SetSelectionCharFormat("Courier New", 210, 0);
    edit.SetParaAlignment(PFA_LEFT);
    // A table's tab stops, in twips.
    edit.SetParaTabStops({1000, 2500});
    {
        QTextCursor bold(edit.GetDocument());
        bold.setPosition(0);
        bold.setPosition(1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        format.setFontItalic(true);
        bold.mergeCharFormat(format);
    }
    const QString before = edit.GetText();
    const QByteArray rtf = edit.StreamOut(SF_RTF);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset0 Times New Roman;}{\\f1\\fnil\\fcharset0 Courier New;}"
                             "{\\f2\\fnil\\fcharset2 Sigilla99;}"));
    EXPECT_TRUE(rtf.contains("{\\f2\\fs30 a\\'8a}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\u321?")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\f0\\fs48\\b\\i T}{\\f0\\fs48 \\'edtulo \\{x\\}\\\\}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\pard\\qc ")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\r\n\\pard\\ql\\tx1000\\tx2500 {")) << rtf.toStdString();

    CRichEditCtrl second;
    ASSERT_TRUE(second.Create(WS_CHILD, QRect(0, 0, 400, 300), &parent, 801));
    second.StreamIn(SF_RTF, rtf);
    EXPECT_EQ(second.GetText(), before);
    EXPECT_EQ(second.StreamOut(SF_RTF), rtf);
    const QTextBlock table = second.GetDocument()->lastBlock();
    EXPECT_EQ(RichText::TwipsOfTabs(table.blockFormat().tabPositions()), QList<int>({1000, 2500}));
    // Only the selection, and an empty selection at the end appends.
    edit.SetSel(0, 1);
    const QByteArray part = edit.StreamOut(SF_RTF | SFF_SELECTION);
    second.SetSel(second.GetTextLength(), -1);
    second.StreamIn(SF_RTF | SFF_SELECTION, part);
    EXPECT_EQ(second.GetText(), before + "T");
}

// Plain formatted text as word processors write it: destinations, pictures, \uc, \'hh by the
// font's charset, \line and the stream's last paragraph mark.
TEST_F(RichEdit, RtfReaderTakesWordProcessorStreams)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\panose 0};}"
        "{\\f1\\fnil\\fcharset2 Sigilla99;}}{\\colortbl;\\red0\\green0\\blue0;}"
        "{\\stylesheet{\\s0 Normal;}}{\\info{\\author X}}{\\*\\generator Writer;}\r\n"
        "\\pard\\plain\\qc\\f0\\fs28\\b Acentos: \\'e1\\'e9\\'f1\\b0\\par\r\n"
        "\\pard\\plain\\qr{\\f0\\i cursiva}\\line otra\\par\r\n"
        "\\pard\\ql\\uc1\\u8364\\'80 y {\\pict\\pngblip 89504e47}{\\f1 a\\'8a}\\tab fin\\par\r\n}";
    edit.StreamIn(SF_RTF, rtf);
    EXPECT_EQ(edit.GetText(), QString::fromUtf8("Acentos: áéñ\r\ncursiva\r\notra\r\n€ y ") +
                                  RichText::SymbolChar('a') + RichText::SymbolChar(0x8A) + "\tfin");
    EXPECT_TRUE(AlignmentAt(0) & Qt::AlignHCenter);
    EXPECT_TRUE(AlignmentAt(16) & Qt::AlignRight);
    EXPECT_TRUE(AlignmentAt(edit.GetTextLength() - 1) & Qt::AlignLeft);
    EXPECT_EQ(FaceAt(0), "Liberation Serif");
    EXPECT_EQ(FormatAt(0).fontPointSize(), 14.0);
    EXPECT_EQ(FormatAt(0).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt(16).fontItalic());
    EXPECT_TRUE(edit.GetFontTable().contains("Liberation Serif"));
}

// Text after a glyph of the symbol face, whether typed there or carrying the symbol face, comes
// back as the text it was; the glyphs stay glyphs.
TEST_F(RichEdit, TextAfterAGlyphSurvivesASaveAndLoad)
{
    edit.SetFontTable({"Times New Roman", "Sigilla99"});
    Append("Sol ", SF_TEXT);
    const long glyph = edit.GetTextLength();
    Append("a", SF_TEXT);
    edit.SetSel(glyph, -1);
    edit.SetSelectionCharFormat("Sigilla99", 240, 0);
    // Inserted with the glyph's own format, as a paste or a program may.
    {
        QTextCursor cursor(edit.GetDocument());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QString::fromUtf8("é"), FormatAt(glyph));
    }
    // Typed after the glyph.
    edit.SetSel(-1, 0);
    edit.GetTextEdit()->moveCursor(QTextCursor::End);
    for (const QString& typed : {QString::fromUtf8("ñ"), QStringLiteral(" "), QStringLiteral("y")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(edit.GetTextEdit(), &press);
    }
    const QString expected = QString::fromUtf8("Sol ") + RichText::SymbolChar('a') + QString::fromUtf8("éñ y");
    ASSERT_EQ(edit.GetText(), expected);
    EXPECT_EQ(FaceAt(glyph + 2), "Times New Roman");

    const QByteArray rtf = edit.StreamOut(SF_RTF);
    CRichEditCtrl second;
    ASSERT_TRUE(second.Create(WS_CHILD, QRect(0, 0, 400, 300), &parent, 801));
    second.StreamIn(SF_RTF, rtf);
    EXPECT_EQ(second.GetText(), expected) << rtf.toStdString();
}

// The font table lists the faces the text uses, however many the control knows of.
TEST_F(RichEdit, FontTableHoldsOnlyTheFacesInUse)
{
    QByteArray many = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (int i = 0; i < 1000; ++i)
        many += "{\\f" + QByteArray::number(i) + "\\fnil Letra" + QByteArray::number(i) + ";}";
    many += "}\\f7 x}";
    edit.SetFontTable({"Times New Roman", "Courier New", "Sigilla99"});
    edit.StreamIn(SF_RTF, many);
    EXPECT_EQ(edit.GetFontTable().size(), 1003);
    EXPECT_EQ(FaceAt(0), "Letra7");
    const QByteArray rtf = edit.StreamOut(SF_RTF);
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Letra7;}}")) << rtf.left(300).toStdString();
    EXPECT_TRUE(rtf.contains("{\\f0\\fs24 x}")) << rtf.toStdString();
}

}  // namespace
