/*
 * Turns the key, focus and text events of a Qt line edit into the framework's handlers and parent
 * notifications. EditBox receives the events and passes them to its CEdit, whose KeyPress calls
 * OnKeyDown and then OnChar. The base handlers only set a flag, and KeyPress reads it to decide
 * whether the line edit goes on with the key. The text and selection methods need a successful
 * Create; without a line edit they do nothing or return empty or zero results.
 */
#include "platform/gui/Edit.h"

#include "platform/gui/FrameworkIds.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <exception>

namespace {

// An exception ends f early and is only logged; the caller carries on, so results that f sets need
// a sensible value beforehand.
template <class F>
void Guarded(const char* where, F&& f)
{
    // No exception may leave a Qt event handler.
    try {
        f();
    } catch (const std::exception& e) {
        qWarning("Error en el campo de texto (%s): %s", where, e.what());
    } catch (...) {
        qWarning("Error desconocido en el campo de texto (%s)", where);
    }
}

}  // namespace

class EditBox : public QLineEdit
{
public:
    EditBox(CEdit* owner, QWidget* parent) : QLineEdit(parent), m_owner(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Starts false, so a key whose handler throws is consumed. KeyPress also returns false
        // when the handler destroyed the window, and the early return then touches only the event.
        bool pass = false;
        Guarded("tecla", [&] { pass = m_owner->KeyPress(event); });
        if (!pass) {
            event->accept();
            return;
        }
        switch (event->key()) {
        case Qt::Key_Up:  // the system edit's caret moves on Up and Down too
            // With Shift held the mark argument is true and the selection grows instead of the
            // caret just moving.
            cursorBackward(event->modifiers() & Qt::ShiftModifier);
            event->accept();
            break;
        case Qt::Key_Down:
            cursorForward(event->modifiers() & Qt::ShiftModifier);
            event->accept();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->ignore();  // a dialog's default button may take it
            break;
        default:
            QLineEdit::keyPressEvent(event);
        }
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (event->isAutoRepeat()) {
            event->accept();  // the system sends one release per real release
            return;
        }
        Guarded("tecla", [&] { m_owner->KeyRelease(event); });
        event->accept();
    }

    void focusInEvent(QFocusEvent* event) override
    {
        // A selection the owner made on gaining the focus stands; the line edit would select all.
        const bool keep = hasSelectedText();
        const int start = selectionStart();
        const int length = selectedText().size();
        const int caret = cursorPosition();
        QLineEdit::focusInEvent(event);
        if (keep) {
            // A caret at the start means the selection was made backwards, and a negative length
            // puts it back there. Start 1, length 3 and caret 1 become setSelection(4, -3), which
            // selects 1 to 4 with the caret at 1.
            if (caret == start)
                setSelection(start + length, -length);
            else
                setSelection(start, length);
        }
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        Guarded("foco", [&] { m_owner->FocusOut(); });
    }

private:
    CEdit* m_owner;
};

CEdit::CEdit() = default;
CEdit::~CEdit() = default;

bool CEdit::Create(const QRect& rect, CWnd* parent, UINT id)
{
    if (IsWindow())
        return false;
    auto* edit = new EditBox(this, parent ? parent->GetWidget() : nullptr);
    if (!rect.isNull())
        edit->setGeometry(rect);
    // Until Attach succeeds the widget belongs to this function, which must delete it on failure.
    if (!Attach(edit, id)) {
        delete edit;
        return false;
    }
    // textChanged also fires for setText, so the parent hears EN_CHANGE for changes made by the
    // program too. The edit is the connection's context, which ends the connection with the
    // widget.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
        Guarded("cambio", [this] {
            if (CWnd* parentWnd = GetParent())
                parentWnd->OnCommand(GetDlgCtrlID(), EN_CHANGE);
        });
    });
    edit->show();
    return true;
}

QLineEdit* CEdit::GetLineEdit() const
{
    return qobject_cast<QLineEdit*>(GetWidget());
}

void CEdit::SetWindowText(const QString& text)
{
    if (QLineEdit* edit = GetLineEdit())
        edit->setText(text);
}

QString CEdit::GetWindowText() const
{
    const QLineEdit* edit = GetLineEdit();
    return edit ? edit->text() : QString();
}

void CEdit::SetSel(int start, int end, bool)
{
    QLineEdit* edit = GetLineEdit();
    if (!edit)
        return;
    const int size = int(edit->text().size());
    // In a text of 5 characters, SetSel(0, -1) selects everything with the caret at 5, and
    // SetSel(4, 1) becomes setSelection(4, -3) with the caret at 1. SetSel(10, 20) clamps both
    // ends to 5 and only moves the caret.
    if (end < 0)
        end = size;
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    if (start == end)
        edit->setCursorPosition(end);
    else
        edit->setSelection(start, end - start);  // the caret ends at end
}

void CEdit::GetSel(int& start, int& end) const
{
    const QLineEdit* edit = GetLineEdit();
    if (!edit) {
        start = end = 0;
        return;
    }
    if (edit->hasSelectedText()) {
        // The start is the lower position whichever side the caret is on; GetCaret tells the side.
        // Without a selection both values are the caret.
        start = edit->selectionStart();
        end = start + int(edit->selectedText().size());
    } else {
        start = end = edit->cursorPosition();
    }
}

int CEdit::GetCaret() const
{
    const QLineEdit* edit = GetLineEdit();
    return edit ? edit->cursorPosition() : 0;
}

void CEdit::ReplaceSel(const QString& text)
{
    if (QLineEdit* edit = GetLineEdit())
        edit->insert(text);
}

void CEdit::SetReadOnly(bool readOnly)
{
    if (QLineEdit* edit = GetLineEdit())
        edit->setReadOnly(readOnly);
}

void CEdit::LimitText(int maxChars)
{
    if (QLineEdit* edit = GetLineEdit())
        edit->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

void CEdit::SetFont(const QFont& font)
{
    if (QWidget* widget = GetWidget())
        widget->setFont(font);
}

int CEdit::CharFromPos(QPoint point) const
{
    QLineEdit* edit = GetLineEdit();
    return edit ? edit->cursorPositionAt(point) : 0;
}

void CEdit::SetRightMargin(int pixels)
{
    if (QLineEdit* edit = GetLineEdit()) {
        // Reads the current margins first so that the other three sides are kept.
        QMargins margins = edit->textMargins();
        margins.setRight(pixels);
        edit->setTextMargins(margins);
    }
}

void CEdit::OnChar(UINT, UINT, UINT) { m_charDefault = true; }
void CEdit::OnKeyDown(UINT, UINT, UINT) { m_keyDefault = true; }
void CEdit::OnKeyUp(UINT, UINT, UINT) { m_keyUpDefault = true; }

UINT CEdit::VirtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    default: break;
    }
    // Qt numbers digits and letters by their ASCII codes, as the virtual keys do, so they pass
    // unchanged: Key_A is 0x41 in both.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return UINT(qtKey);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return UINT(qtKey);
    return 0;
}

bool CEdit::KeyPress(QKeyEvent* event)
{
    const UINT repeat = event->isAutoRepeat() ? 1u : 0u;
    const UINT flags = repeat ? 0x4000u : 0u;  // bit 14: the key was already down
    // Cleared before each call, since a handler that does not call its base leaves the flag alone
    // and an old true would let the key through. The handler may also destroy the window, hence
    // the IsWindow tests.
    m_keyDefault = false;
    OnKeyDown(VirtualKey(event->key()), 1, flags);
    if (!m_keyDefault || !IsWindow())
        return false;
    // The character the key makes, as the system's translation would send it.
    QChar ch;
    switch (event->key()) {
    case Qt::Key_Backspace: ch = QChar(0x08); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: ch = QChar(0x0D); break;
    // Delete makes no character on Windows, so it skips OnChar whatever text the event carries.
    case Qt::Key_Delete: return true;
    default:
        if (!event->text().isEmpty())
            ch = event->text().front();
        break;
    }
    if (ch.isNull())
        return true;  // a key without a character: the line edit moves the caret
    m_charDefault = false;
    // For a lower-case a, OnKeyDown gets 0x41 and OnChar gets 0x61; the line edit inserts it only
    // if both reached the base.
    OnChar(ch.unicode(), 1, flags);
    return m_charDefault && IsWindow();
}

void CEdit::KeyRelease(QKeyEvent* event)
{
    m_keyUpDefault = false;
    OnKeyUp(VirtualKey(event->key()), 1, 0xC0000000u);
}

void CEdit::FocusOut()
{
    if (CWnd* parentWnd = GetParent())
        parentWnd->OnCommand(GetDlgCtrlID(), EN_KILLFOCUS);
}
