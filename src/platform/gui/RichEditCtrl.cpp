#include "platform/gui/RichEditCtrl.h"

#include "platform/core/SymbolText.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/RichText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {
constexpr int kFaceLimit = 31;

// Text taken into the symbol face becomes its font bytes: code units up to 0xFF are bytes
// already, other characters their byte in the code page they were read in. A tab stays a tab:
// it separates the columns of a glyph table, in the pane and in every save.
QString ToSymbolBytes(const QString& text)
{
    QString mapped = text;
    for (QChar& c : mapped) {
        if (c == u'\t')
            continue;
        if (c.unicode() <= 0xFF) {
            c = RichText::SymbolChar(c.unicode());
        } else if (!RichText::IsSymbolChar(c)) {
            const std::optional<QByteArray> byte = EncodeCp1252(QString(c));
            if (byte && byte->size() == 1)
                c = RichText::SymbolChar(static_cast<unsigned char>(byte->at(0)));
        }
    }
    return mapped;
}
// Typed text never takes the symbol face of the glyph before the caret: it is no font bytes, and
// would come back from a save as the glyphs of its bytes.
class TypingFilter : public QObject
{
public:
    TypingFilter(QTextEdit* edit, std::function<QString()> textFace)
        : QObject(edit), m_edit(edit), m_textFace(std::move(textFace))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool typed = (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty()) ||
                           event->type() == QEvent::InputMethod;
        if (watched == m_edit && typed) {
            const QStringList families = m_edit->currentCharFormat().fontFamilies().toStringList();
            if (!families.isEmpty() && IsSymbolFontFace(families.front())) {
                QTextCharFormat text;
                text.setFontFamilies({m_textFace()});
                m_edit->mergeCurrentCharFormat(text);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTextEdit* m_edit;
    std::function<QString()> m_textFace;
};
}  // namespace

CRichEditCtrl::CRichEditCtrl() = default;
CRichEditCtrl::~CRichEditCtrl()
{
    *m_alive = false;
}

bool CRichEditCtrl::Create(unsigned style, const QRect& rect, CWnd* parent, UINT id)
{
    // A block left open on an earlier window, whose export ended without showing it.
    m_heldEdit.reset();
    auto* edit = new QTextEdit(parent ? parent->GetWidget() : nullptr);
    edit->setAcceptRichText(false);
    edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    // The control's default tab stops are half an inch apart.
    edit->setTabStopDistance(48);
    edit->document()->setDocumentMargin(2);
    if (!rect.isNull())
        edit->setGeometry(rect);
    if (!Attach(edit, id)) {
        delete edit;
        return false;
    }
    edit->setVisible((style & 0x10000000) != 0);
    // Only what is inserted as glyphs is symbol text: the caret after a glyph types in the text face.
    edit->installEventFilter(new TypingFilter(edit, [this] { return TextFace(); }));
    return true;
}

QString CRichEditCtrl::TextFace() const
{
    for (const QString& face : m_fonts)
        if (!IsSymbolFontFace(face))
            return face;
    const QTextDocument* document = GetDocument();
    return document ? document->defaultFont().family() : QString();
}

QTextEdit* CRichEditCtrl::GetTextEdit() const
{
    return qobject_cast<QTextEdit*>(GetWidget());
}

QTextDocument* CRichEditCtrl::GetDocument() const
{
    QTextEdit* edit = GetTextEdit();
    return edit ? edit->document() : nullptr;
}

long CRichEditCtrl::ToControl(int position) const
{
    const QTextDocument* document = GetDocument();
    if (!document)
        return 0;
    return long(position) + document->findBlock(position).blockNumber();
}

int CRichEditCtrl::ToDocument(long position) const
{
    const QTextDocument* document = GetDocument();
    if (!document || position <= 0)
        return 0;
    // The last block whose control start lies at or before the position.
    int low = 0;
    int high = document->blockCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        const QTextBlock block = document->findBlockByNumber(middle);
        if (long(block.position()) + middle <= position)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document->findBlockByNumber(low);
    const long offset = position - (long(block.position()) + low);
    // Between the carriage return and the line feed is the end of the paragraph.
    return block.position() + int(std::min<long>(offset, block.length() - 1));
}

void CRichEditCtrl::SetSel(long start, long end)
{
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return;
    QTextCursor cursor = edit->textCursor();
    if (start < 0) {
        cursor.clearSelection();
    } else {
        const long length = GetTextLength();
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        cursor.setPosition(ToDocument(start));
        cursor.setPosition(ToDocument(end), QTextCursor::KeepAnchor);
    }
    edit->setTextCursor(cursor);
}

void CRichEditCtrl::GetSel(long& start, long& end) const
{
    QTextEdit* edit = GetTextEdit();
    if (!edit) {
        start = end = 0;
        return;
    }
    const QTextCursor cursor = edit->textCursor();
    start = ToControl(cursor.selectionStart());
    end = ToControl(cursor.selectionEnd());
}

long CRichEditCtrl::GetTextLength() const
{
    const QTextDocument* document = GetDocument();
    if (!document)
        return 0;
    return long(document->characterCount() - 1) + (document->blockCount() - 1);
}

QString CRichEditCtrl::GetText() const
{
    const QTextDocument* document = GetDocument();
    if (!document)
        return {};
    QString text = document->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QString CRichEditCtrl::GetSelText() const
{
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return {};
    QString text = edit->textCursor().selectedText();
    text.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    return text;
}

void CRichEditCtrl::ReplaceSel(const QString& text)
{
    if (QTextEdit* edit = GetTextEdit()) {
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        edit->textCursor().insertText(plain);
    }
}

void CRichEditCtrl::SetSelectionCharFormat(const QString& face, int twips, unsigned colour)
{
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return;
    const QString name = face.left(kFaceLimit);
    QTextCursor cursor = edit->textCursor();
    QTextCharFormat format;
    format.setFontFamilies({name});
    format.setFontPointSize(twips / 20.0);
    format.setForeground(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    if (!cursor.hasSelection()) {
        edit->mergeCurrentCharFormat(format);
        return;
    }
    cursor.mergeCharFormat(format);
    if (!IsSymbolFontFace(name))
        return;
    // Text in the symbol face is font bytes; the face has its glyphs at U+F000 + byte.
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    QTextDocument* document = edit->document();
    QTextCursor change(document);
    change.beginEditBlock();
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start >= end)
                continue;
            const QString text = fragment.text().mid(start - fragment.position(), end - start);
            const QString mapped = ToSymbolBytes(text);
            if (mapped == text)
                continue;
            change.setPosition(start);
            change.setPosition(end, QTextCursor::KeepAnchor);
            change.insertText(mapped, fragment.charFormat());
            // The iterator is stale after an edit; the block's later fragments are revisited.
            it = block.begin();
        }
    }
    change.endEditBlock();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

void CRichEditCtrl::SetParaAlignment(int alignment)
{
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return;
    QTextBlockFormat format;
    format.setAlignment(alignment == PFA_CENTER  ? Qt::AlignHCenter
                        : alignment == PFA_RIGHT ? Qt::AlignRight
                                                 : Qt::AlignLeft);
    edit->textCursor().mergeBlockFormat(format);
}

void CRichEditCtrl::SetParaTabStops(const QList<int>& twips)
{
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return;
    QTextBlockFormat format;
    format.setTabPositions(RichText::TabsFromTwips(twips));
    edit->textCursor().mergeBlockFormat(format);
}

void CRichEditCtrl::ScrollCaret()
{
    if (QTextEdit* edit = GetTextEdit())
        edit->ensureCursorVisible();
}

void CRichEditCtrl::SetRedraw(bool redraw)
{
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return;
    if (!redraw && !m_heldEdit) {
        m_heldEdit.emplace(edit->document());
        m_heldEdit->beginEditBlock();
    } else if (redraw && m_heldEdit) {
        m_heldEdit->endEditBlock();
        m_heldEdit.reset();
    }
    edit->setUpdatesEnabled(redraw);
    // Switching redraw on shows a window created hidden, as the system's message does.
    if (redraw)
        edit->setVisible(true);
}

long CRichEditCtrl::StreamIn(int format, const QByteArray& bytes)
{
    QTextEdit* edit = GetTextEdit();
    if (!edit)
        return 0;
    if (m_streaming)
        return 0;
    m_lastStreamBreaks = 0;
    if (!(format & SFF_SELECTION) || bytes.size() > kLargeStreamBytes)
        return StreamIntoNewDocument(edit, format, bytes);
    return StreamInPlace(edit, format, bytes);
}

namespace {

// The stream read at the cursor, replacing its selection; long paragraphs of what came in broken.
// A large plain text is read a part at a time, between() called between the parts.
long ReadStream(int format, const QByteArray& bytes, QTextCursor& cursor, QStringList* fonts, int* breaks,
                const std::function<bool()>& between = {})
{
    if ((format & 0x3) != SF_RTF && between && bytes.size() > CRichEditCtrl::kStreamPartBytes)
        return RichText::ReadPlainInParts(bytes, cursor, CRichEditCtrl::kMaxParagraphLength,
                                          CRichEditCtrl::kStreamPartBytes, breaks, between);
    cursor.beginEditBlock();
    const int from = cursor.selectionStart();
    long count = 0;
    if ((format & 0x3) == SF_RTF)
        count = RichText::ReadRtf(bytes, cursor, fonts);
    else
        count = RichText::ReadPlain(bytes, cursor);
    *breaks = RichText::BreakLongParagraphs(cursor, from, cursor.position(), CRichEditCtrl::kMaxParagraphLength);
    cursor.endEditBlock();
    return count;
}

} // namespace

long CRichEditCtrl::StreamInPlace(QTextEdit* edit, int format, const QByteArray& bytes)
{
    QTextCursor cursor = edit->textCursor();
    const long count = ReadStream(format, bytes, cursor, &m_fonts, &m_lastStreamBreaks);
    edit->setTextCursor(cursor);
    return count;
}

namespace {
QPointer<QProgressDialog> g_loadBox;
int g_loadDepth = 0;
} // namespace

CPaneLoadBusy::CPaneLoadBusy(QWidget* window) : m_window(window ? window->window() : nullptr) { ++g_loadDepth; }

CPaneLoadBusy::~CPaneLoadBusy()
{
    if (--g_loadDepth == 0 && g_loadBox)
        delete g_loadBox.data();
}

void CPaneLoadBusy::Serve()
{
    if (!g_loadBox) {
        auto* box = new QProgressDialog(QStringLiteral("Cargando el texto…"), QString(), 0, 0, m_window);
        box->setWindowTitle(QStringLiteral("Orvanta"));
        box->setCancelButton(nullptr);
        box->setWindowModality(Qt::ApplicationModal);
        box->setMinimumDuration(0);
        box->show();
        g_loadBox = box;
    }
    QCoreApplication::processEvents();
}

long CRichEditCtrl::StreamIntoNewDocument(QTextEdit* edit, int format, const QByteArray& bytes)
{
    // The edit lays out a document it is given a part at a time in the background; a change of
    // the document it shows would be laid out whole before the window answers again.
    QTextDocument* old = edit->document();
    const bool whole = !(format & SFF_SELECTION);
    // Owned here until it is shown: the edit may go while a large load serves the event loop.
    std::unique_ptr<QTextDocument> fresh;
    QTextCursor cursor;
    if (whole) {
        fresh = std::make_unique<QTextDocument>();
        fresh->setDefaultFont(old->defaultFont());
        fresh->setDefaultTextOption(old->defaultTextOption());
        fresh->setDocumentMargin(old->documentMargin());
        fresh->setIndentWidth(old->indentWidth());
        fresh->setUseDesignMetrics(old->useDesignMetrics());
        // What comes in takes the formats a replacement of the whole text would give it.
        QTextCursor all(old);
        all.select(QTextCursor::Document);
        cursor = QTextCursor(fresh.get());
        cursor.setBlockFormat(all.blockFormat());
        cursor.setCharFormat(all.charFormat());
    } else {
        const QTextCursor selection = edit->textCursor();
        fresh.reset(old->clone());
        cursor = QTextCursor(fresh.get());
        cursor.setPosition(selection.selectionStart());
        cursor.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
    }
    const bool undo = old->isUndoRedoEnabled();
    fresh->setUndoRedoEnabled(false);
    const int start = cursor.selectionStart();
    const std::shared_ptr<bool> alive = m_alive;
    m_streaming = true;
    int breaks = 0;
    CPaneLoadBusy busy(edit);
    const long count = ReadStream(format, bytes, cursor, &m_fonts, &breaks, [&alive, &busy] {
        busy.Serve();
        return *alive;
    });
    cursor = QTextCursor();
    if (!*alive)
        return 0;
    m_streaming = false;
    m_lastStreamBreaks = breaks;
    edit = GetTextEdit();
    if (!edit)
        return 0;
    fresh->setUndoRedoEnabled(undo);

    // A held edit block belongs to the old document and ends with it; the new one holds its own.
    old = edit->document();
    const bool held = m_heldEdit.has_value();
    m_heldEdit.reset();
    // The edit deletes the document it made itself; one made here is deleted here.
    const bool madeHere = old->parent() == edit;
    QTextDocument* shown = fresh.release();
    shown->setParent(edit);
    // No page yet: a document without one is laid out when the edit gives it its width, a part
    // at a time; with the default unbounded one its first paragraphs would be laid out at once
    // as endless lines, and that again at the edit's width.
    shown->setPageSize(QSizeF(0, 0));
    edit->setDocument(shown);
    if (madeHere)
        delete old;
    if (held) {
        m_heldEdit.emplace(shown);
        m_heldEdit->beginEditBlock();
    }
    if (!whole) {
        QTextCursor caret(shown);
        caret.setPosition(start);
        edit->setTextCursor(caret);
    }
    return count;
}

QByteArray CRichEditCtrl::StreamOut(int format) const
{
    const QTextDocument* document = GetDocument();
    if (!document)
        return {};
    int from = 0;
    int to = document->characterCount() - 1;
    if (format & SFF_SELECTION) {
        const QTextCursor cursor = GetTextEdit()->textCursor();
        from = cursor.selectionStart();
        to = cursor.selectionEnd();
    }
    if ((format & 0x3) == SF_RTF)
        return RichText::WriteRtf(*document, from, to, m_fonts);
    if (format & SF_UNICODE)
        return RichText::WriteUnicodeText(*document, from, to);
    return RichText::WritePlain(*document, from, to);
}
