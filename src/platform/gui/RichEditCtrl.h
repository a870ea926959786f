#pragma once

#include "platform/gui/WindowStyles.h"
#include "platform/gui/Wnd.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextCursor>

#include <memory>
#include <optional>

class QTextEdit;
class QTextDocument;

// Stream formats of the rich-edit control.
inline constexpr int SF_TEXT = 0x0001;
inline constexpr int SF_RTF = 0x0002;
// With SF_TEXT: UTF-8 with a byte-order mark, symbol-font characters as what they show.
inline constexpr int SF_UNICODE = 0x0010;
inline constexpr int SFF_SELECTION = 0x8000;

// Paragraph alignments as the control numbers them.
inline constexpr int PFA_LEFT = 1;
inline constexpr int PFA_RIGHT = 2;
inline constexpr int PFA_CENTER = 3;

// A rich-edit control over a QTextEdit. Positions, selections and lengths count a paragraph break
// as two characters, carriage return and line feed, as the first generation of the control does
// and the export's format offsets rely on.
// While a large text comes in, the event loop is served between its parts so that the program
// keeps painting; a modal "Cargando" box holds the user's input meanwhile, so that nothing closes
// the pane under the load. Nested loads share one box.
class CPaneLoadBusy
{
public:
    explicit CPaneLoadBusy(QWidget* window);
    ~CPaneLoadBusy();
    CPaneLoadBusy(const CPaneLoadBusy&) = delete;
    CPaneLoadBusy& operator=(const CPaneLoadBusy&) = delete;
    // Serves the event loop once, showing the box the first time.
    void Serve();

private:
    QWidget* m_window;
};

class CRichEditCtrl : public CWnd
{
public:
    CRichEditCtrl();
    ~CRichEditCtrl() override;

    bool Create(unsigned style, const QRect& rect, CWnd* parent, UINT id);

    QTextEdit* GetTextEdit() const;
    QTextDocument* GetDocument() const;

    // start -1 removes the selection and keeps the caret; end -1 is the end of the text.
    void SetSel(long start, long end);
    void GetSel(long& start, long& end) const;
    long GetTextLength() const;
    // The whole text with CR LF between paragraphs.
    QString GetText() const;
    QString GetSelText() const;
    void ReplaceSel(const QString& text);

    // Face (cut to 31 characters), height in twips and colour (0x00BBGGRR) of the selection;
    // a symbol face takes its text as font bytes.
    void SetSelectionCharFormat(const QString& face, int twips, unsigned colour);
    void SetParaAlignment(int alignment);
    // Tab stops of the selected paragraphs, in twips from the left edge, ascending.
    void SetParaTabStops(const QList<int>& twips);
    // Scrolls the caret into view (EM_SCROLLCARET).
    void ScrollCaret();
    // Off: no painting, and the text is laid out once, when redraw comes back on, rather than
    // after every insertion and format of a long run of appends.
    void SetRedraw(bool redraw);

    // Paragraphs longer than this are more than the control lays out at once: a stream breaks
    // them into lines of at most this many characters.
    static constexpr int kMaxParagraphLength = 10000;
    // Streams of more bytes than this are laid out in the background, not at once.
    static constexpr int kLargeStreamBytes = 256 * 1024;
    // A large plain text is taken in parts of this many bytes, the event loop served between
    // them, so that the window answers while it comes in.
    static constexpr int kStreamPartBytes = 512 * 1024;

    // The control's side of the stream messages: SF_TEXT or SF_RTF, with SFF_SELECTION for the
    // selection only. Streaming in returns the characters read. A stream of the whole text, or a
    // large one, goes into a new document that takes the old one's place and is laid out a part
    // at a time, so that the window keeps answering; the caret is then at the start of what came
    // in, and the undo history starts anew. A large plain text is taken in a part at a time with
    // the event loop served between the parts; a stream into the control that comes meanwhile
    // is refused (returns 0), and the control may be destroyed meanwhile: the load then ends.
    long StreamIn(int format, const QByteArray& bytes);
    QByteArray StreamOut(int format) const;
    // How many long paragraphs the last stream-in broke into lines (see kMaxParagraphLength); one
    // taken in over several parts counts once for each part it was broken in.
    int GetLastStreamBreaks() const { return m_lastStreamBreaks; }

    // Faces the RTF font table always lists first; the reader adds those of loaded streams.
    void SetFontTable(const QStringList& faces) { m_fonts = faces; }
    QStringList GetFontTable() const { return m_fonts; }
    // The face of ordinary text: the table's first face that is no symbol face.
    QString TextFace() const;

    // Document position <-> control position.
    long ToControl(int position) const;
    int ToDocument(long position) const;

private:
    long StreamInPlace(QTextEdit* edit, int format, const QByteArray& bytes);
    long StreamIntoNewDocument(QTextEdit* edit, int format, const QByteArray& bytes);

    QStringList m_fonts;
    int m_lastStreamBreaks = 0;
    // True while a stream is taken in; false in the token once the control is gone, which a
    // load that serves the event loop looks at after every part.
    bool m_streaming = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The edit block held open while redraw is off.
    std::optional<QTextCursor> m_heldEdit;
};
