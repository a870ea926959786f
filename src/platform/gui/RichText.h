#pragma once

#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextOption>

class QTextCursor;
class QTextDocument;

// Rich text and plain text of a rich-edit control, as bytes. Symbol-font text is held in the
// document at U+F000 + font byte; it leaves as that byte again (plain text) or as \'hh in a font
// entry with \fcharset2 (RTF), and comes back the same way.
namespace RichText {

// Document positions [from, to). The font table lists `faces` first, then any other face used.
QByteArray WriteRtf(const QTextDocument& document, int from, int to, const QStringList& faces = {});
// Paragraphs joined by CR LF, Windows-1252; UTF-8 with a byte-order mark when a character has
// no byte in that code page.
QByteArray WritePlain(const QTextDocument& document, int from, int to);
// A plain-text file for other programs: UTF-8 with a byte-order mark, CR LF line ends, and
// symbol-font characters as the Unicode characters their glyphs show.
QByteArray WriteUnicodeText(const QTextDocument& document, int from, int to);

// UTF-8 when marked or valid, else Windows-1252.
QString DecodePlain(const QByteArray& bytes);

// Both insert at the cursor in place of its selection and return the number of characters
// inserted, a paragraph break counting as two. The RTF reader adds the faces of the stream's
// font table that `faces` lacks.
int ReadPlain(const QByteArray& bytes, QTextCursor& cursor);
int ReadRtf(const QByteArray& rtf, QTextCursor& cursor, QStringList* faces = nullptr);
// Breaks the paragraphs of the cursor's document between positions from and to that are longer
// than maxLength characters into lines of at most maxLength, each after the last blank of its
// last quarter where there is one, never inside a character. Returns how many paragraphs it broke.
int BreakLongParagraphs(const QTextCursor& cursor, int from, int to, int maxLength);
// ReadPlain for a large text: it is decoded and inserted a part of about partBytes at a time, and
// paragraphs longer than maxLength are broken as they come in (as BreakLongParagraphs does, adding
// to *broken). After every part but the last, between() is called; false stops the reading there.
int ReadPlainInParts(const QByteArray& bytes, QTextCursor& cursor, int maxLength, int partBytes, int* broken,
                     const std::function<bool()>& between);

// Left tab stops in twips as a paragraph's tab positions, which the layout counts in pixels at
// the screen's logical resolution, and back.
QList<QTextOption::Tab> TabsFromTwips(const QList<int>& twips);
QList<int> TwipsOfTabs(const QList<QTextOption::Tab>& tabs);

// The character for a font byte of a symbol face.
inline QChar SymbolChar(unsigned byte) { return QChar(char16_t(0xF000 + (byte & 0xFF))); }
inline bool IsSymbolChar(QChar c) { return c.unicode() >= 0xF000 && c.unicode() <= 0xF0FF; }

}  // namespace RichText
