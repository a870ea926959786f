/*
 * Gives a line edit a border that follows its focus, drawn by a transparent child widget lying
 * over the edit. The focus handlers only record a flag, which the child reads at each paint and
 * passes to DrawBorder. Palette and style events refresh the stored colours. The child exists only
 * after a successful Create.
 */
#include "controls/HotEdit.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QWidget>

// Paints the ring over the line edit after the edit's own painting, and lets the mouse through.
class CHotEdit::Ring : public QWidget
{
public:
    Ring(CHotEdit* owner, QWidget* edit) : QWidget(edit), m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(edit->rect());
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A child moves along with its parent, so only a new size has to be followed.
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget*>(watched)->rect());
        // False lets the edit still receive the event.
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_owner->DrawBorder(painter, m_owner->IsFocused());
    }

private:
    CHotEdit* m_owner;
};

CHotEdit::CHotEdit()
{
    ReadColours();
}

CHotEdit::~CHotEdit() = default;

bool CHotEdit::Create(const QRect& rect, CWnd* parent, UINT id)
{
    if (!CEdit::Create(rect, parent, id))
        return false;
    QLineEdit* edit = GetLineEdit();
    // The ring is the whole border; the line edit's own frame would paint a second one.
    edit->setFrame(false);
    // Keeps the text clear of the ring's one pixel.
    edit->setTextMargins(2, 1, 2, 1);
    // The constructor ran without a widget and read the default palette; now the edit's own
    // palette counts.
    ReadColours();
    m_pRing = new Ring(this, edit);
    // A child added to an already visible parent stays hidden until it is shown.
    m_pRing->show();
    return true;
}

void CHotEdit::ReadColours()
{
    const QPalette palette = GetWidget() ? GetWidget()->palette() : QPalette();
    m_clrHighlight = palette.color(QPalette::Active, QPalette::Light);
    m_clrLight = palette.color(QPalette::Active, QPalette::Midlight);
    m_clrDkShadow = palette.color(QPalette::Active, QPalette::Shadow);
    m_clrShadow = palette.color(QPalette::Active, QPalette::Dark);
    m_clrFace = palette.color(QPalette::Active, QPalette::Button);
}

void CHotEdit::DrawBorder(QPainter& painter, bool hot) const
{
    const QRect ring = m_pRing ? m_pRing->rect() : QRect();
    if (ring.isEmpty())
        return;
    // A disabled control always counts as hot.
    if (!IsWindowEnabled())
        hot = true;
    const QColor topLeft = hot ? m_clrShadow : m_clrFace;
    const QColor bottomRight = hot ? m_clrHighlight : m_clrFace;
    painter.setPen(Qt::NoPen);
    // The first two strips own the top right and bottom left corners, the other two the bottom
    // right one. In a 10 by 5 ring the right strip covers rows 1 to 4 and the bottom strip columns
    // 1 to 9.
    painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), topLeft);
    painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), topLeft);
    painter.fillRect(QRect(ring.right(), ring.top() + 1, 1, ring.height() - 1), bottomRight);
    painter.fillRect(QRect(ring.left() + 1, ring.bottom(), ring.width() - 1, 1), bottomRight);
}

void CHotEdit::OnSetFocus()
{
    CEdit::OnSetFocus();
    m_bFocused = 1;
}

void CHotEdit::OnKillFocus()
{
    CEdit::OnKillFocus();
    m_bFocused = 0;
}

bool CHotEdit::OnEvent(QEvent* event)
{
    // The system's colours changed: read them again after the framework's own handling.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
        event->type() == QEvent::StyleChange)
        ReadColours();
    return CEdit::OnEvent(event);
}
