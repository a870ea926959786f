/*
 * Draws a two-arrow spin widget and moves a bounded position with it, optionally tied to a sibling
 * text widget, its buddy. A mouse press, the repeat timer and an arrow key, in the widget or in
 * the buddy, end up in Step, which takes over a number typed in the buddy, moves by one, writes
 * the text back and notifies the parent. Placement has two exclusive paths: inside a buddy's edge
 * through AlignToBuddy, or at the parent's edge through Realign, which an event filter reruns when
 * the parent is resized.
 */
#include "platform/gui/SpinButtonCtrl.h"

#include "platform/gui/FrameworkIds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {

// Auto-repeat of a held arrow, as the system's keyboard repeat feels.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;

// Keeps the spin at its owner's edge when the owner is resized.
class OwnerWatch : public QObject
{
public:
    OwnerWatch(QObject* owner, CSpinButtonCtrl* spin) : QObject(owner), m_spin(spin) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_spin->Realign();
        return false;
    }

private:
    CSpinButtonCtrl* m_spin;
};

// Up and Down in the buddy step the spin.
class BuddyKeys : public QObject
{
public:
    BuddyKeys(QObject* buddy, CSpinButtonCtrl* spin) : QObject(buddy), m_spin(spin) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_spin->IsWindow() || !(m_spin->GetStyle() & UDS_ARROWKEYS))
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        try {
            m_spin->Step(key == Qt::Key_Up ? 1 : -1);
        } catch (const std::exception& e) {
            qWarning("Error en el control de flechas: %s", e.what());
        }
        // The key is consumed even if the step changed nothing or threw, so the buddy does not act
        // on it as well.
        return true;
    }

private:
    CSpinButtonCtrl* m_spin;
};

}  // namespace

// The drawn arrows: the upper (left with UDS_HORZ) half steps up, the other half down.
class SpinArrows : public QWidget
{
public:
    SpinArrows(CSpinButtonCtrl* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
    {
        setFocusPolicy(Qt::NoFocus);  // the owner keeps the focus, as with the system control
        m_repeat.setSingleShot(false);
        QObject::connect(&m_repeat, &QTimer::timeout, this, [this] {
            // The first tick comes after 400 ms; from then on the timer runs at 100 ms until the
            // release, and the next press restores the long delay through start().
            m_repeat.setInterval(kRepeatIntervalMs);
            Guarded([this] { m_owner->Step(m_pressed); });
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool horizontal = (m_owner->GetStyle() & UDS_HORZ) != 0;
        for (int half = 0; half < 2; ++half) {
            QStyleOptionButton button;
            button.initFrom(this);
            button.rect = HalfRect(half, horizontal);
            const int direction = half == 0 ? 1 : -1;
            if (m_pressed == direction)
                button.state |= QStyle::State_Sunken;
            else
                button.state |= QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
            QStyleOption arrow;
            arrow.initFrom(this);
            arrow.rect = button.rect.adjusted(2, 1, -2, -1);
            const auto primitive = horizontal ? (half == 0 ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight)
                                              : (half == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown);
            style()->drawPrimitive(primitive, &arrow, &painter, this);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !isEnabled())
            return;
        const bool horizontal = (m_owner->GetStyle() & UDS_HORZ) != 0;
        m_pressed = HalfRect(0, horizontal).contains(event->position().toPoint()) ? 1 : -1;
        update();
        m_repeat.start(kRepeatDelayMs);
        Guarded([this] { m_owner->Step(m_pressed); });
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || m_pressed == 0)
            return;
        m_pressed = 0;
        m_repeat.stop();
        update();
        Guarded([this] { m_owner->Notify(SB_ENDSCROLL); });
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (!(m_owner->GetStyle() & UDS_ARROWKEYS) || (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)) {
            QWidget::keyPressEvent(event);
            return;
        }
        const int direction = event->key() == Qt::Key_Up ? 1 : -1;
        Guarded([this, direction] { m_owner->Step(direction); });
    }

private:
    // The second half takes the odd pixel, so the two cover the widget without a gap: a height of
    // 25 gives 12 and 13.
    QRect HalfRect(int half, bool horizontal) const
    {
        if (horizontal) {
            const int w = width() / 2;
            return half == 0 ? QRect(0, 0, w, height()) : QRect(w, 0, width() - w, height());
        }
        const int h = height() / 2;
        return half == 0 ? QRect(0, 0, width(), h) : QRect(0, h, width(), height() - h);
    }

    // No exception may leave a Qt event handler.
    template <class F>
    void Guarded(F&& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            qWarning("Error en el control de flechas: %s", e.what());
        } catch (...) {
            qWarning("Error desconocido en el control de flechas");
        }
    }

    CSpinButtonCtrl* m_owner;
    QTimer m_repeat;
    int m_pressed = 0;
};

CSpinButtonCtrl::CSpinButtonCtrl() = default;

CSpinButtonCtrl::~CSpinButtonCtrl()
{
    // The filters are children of the watched widgets, which may live longer than the spin, and
    // hold a bare pointer to it, so they must go with it. A watched widget destroyed earlier took
    // its filter along, and the QPointer is then null.
    delete m_ownerWatch.data();
    delete m_buddyKeys.data();
}

int CSpinButtonCtrl::DefaultWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

bool CSpinButtonCtrl::Create(unsigned style, const QRect& rect, CWnd* parent, UINT id)
{
    if (IsWindow())
        return false;
    // Set before the widget is made, because painting, SetBuddy and Realign read it.
    m_style = style;
    QWidget* owner = parent ? parent->GetWidget() : nullptr;
    auto* widget = new SpinArrows(this, owner);
    widget->setGeometry(rect);
    if (!Attach(widget, id)) {
        delete widget;
        return false;
    }
    QWidget* buddy = nullptr;
    if (owner && (style & UDS_AUTOBUDDY)) {
        // The sibling made just before the spin.
        for (QObject* sibling : owner->children()) {
            // children() is in creation order unless widgets were raised or lowered, so the last
            // match before the spin itself wins; top-level windows such as dialogs are passed
            // over.
            if (sibling == widget)
                break;
            if (auto* w = qobject_cast<QWidget*>(sibling); w && !w->isWindow())
                buddy = w;
        }
    }
    if (buddy) {
        SetBuddy(buddy);
    } else if (owner && (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
        auto* watch = new OwnerWatch(owner, this);
        owner->installEventFilter(watch);
        m_ownerWatch = watch;
        Realign();
    }
    widget->show();
    return true;
}

QWidget* CSpinButtonCtrl::SetBuddy(QWidget* buddy)
{
    QWidget* previous = m_buddy;
    // Deleting the old filter also removes it from the former buddy, whose keys then no longer
    // step the spin.
    delete m_buddyKeys.data();
    m_buddy = buddy;
    if (!buddy)
        return previous;
    m_buddyKeys = new BuddyKeys(buddy, this);
    buddy->installEventFilter(m_buddyKeys);
    AlignToBuddy();
    return previous;
}

// Splits the buddy's present rectangle between the two, so each call takes another strip from the
// buddy. With UDS_ALIGNRIGHT, a buddy at x 10 and 80 wide and a spin 16 wide, the buddy keeps 10
// to 73 and the spin gets 74 to 89; QRect::right() is the last pixel inside, hence the + 1. Both
// must share a parent, as their geometries are in its coordinates.
void CSpinButtonCtrl::AlignToBuddy()
{
    QWidget* widget = GetWidget();
    if (!widget || !m_buddy || !(m_style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    if (m_buddy->parentWidget() != widget->parentWidget())
        return;
    const QRect buddy = m_buddy->geometry();
    const int width = std::clamp(widget->width() > 0 ? widget->width() : DefaultWidth(), 1, std::max(1, buddy.width() - 1));
    if (m_style & UDS_ALIGNRIGHT) {
        m_buddy->setGeometry(buddy.left(), buddy.top(), buddy.width() - width, buddy.height());
        widget->setGeometry(buddy.right() - width + 1, buddy.top(), width, buddy.height());
    } else {
        m_buddy->setGeometry(buddy.left() + width, buddy.top(), buddy.width() - width, buddy.height());
        widget->setGeometry(buddy.left(), buddy.top(), width, buddy.height());
    }
}

void CSpinButtonCtrl::WriteBuddy()
{
    if (m_buddy && (m_style & UDS_SETBUDDYINT))
        m_buddy->setProperty("text", QString::asprintf("%d", m_pos));
}

bool CSpinButtonCtrl::ReadBuddy(int& pos) const
{
    if (!m_buddy || !(m_style & UDS_SETBUDDYINT))
        return false;
    bool ok = false;
    // Parsed as 64 bits so that a number too large for int still clamps: with a range of 0 to 100,
    // 3000000000 becomes 100. Text that is no number leaves pos as it was.
    const qlonglong typed = m_buddy->property("text").toString().trimmed().toLongLong(&ok, 10);
    if (!ok)
        return false;
    pos = int(std::clamp<qlonglong>(typed, std::min(m_lower, m_upper), std::max(m_lower, m_upper)));
    return true;
}

// Does not clamp as ReadBuddy does: with a range of 0 to 100, a typed 250 sets error and yields
// the stored position. The stored position itself is left alone.
int CSpinButtonCtrl::GetPos(bool* error) const
{
    if (!m_buddy || !(m_style & UDS_SETBUDDYINT)) {
        if (error)
            *error = false;
        return m_pos;
    }
    bool ok = false;
    const qlonglong typed = m_buddy->property("text").toString().trimmed().toLongLong(&ok, 10);
    const bool valid = ok && typed >= std::min(m_lower, m_upper) && typed <= std::max(m_lower, m_upper);
    if (error)
        *error = !valid;
    return valid ? int(typed) : m_pos;
}

void CSpinButtonCtrl::Realign()
{
    QWidget* widget = GetWidget();
    QWidget* owner = widget ? widget->parentWidget() : nullptr;
    if (!owner || m_buddy || !(m_style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    // With a default width of 16 and an owner 200 wide, a right-aligned spin starts at x 184; a
    // narrower owner than 16 is filled completely.
    const int width = std::min(DefaultWidth(), owner->width());
    const int x = (m_style & UDS_ALIGNRIGHT) ? owner->width() - width : 0;
    widget->setGeometry(x, 0, width, owner->height());
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    // Brings the position into the new range. This also rewrites the buddy's text from the stored
    // position, replacing what was typed there.
    SetPos(m_pos);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

int CSpinButtonCtrl::SetPos(int pos)
{
    const int previous = m_pos;
    // The limits are sorted because std::clamp needs low <= high and the range may run downwards.
    // The owner is not notified here, only the buddy's text follows.
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    WriteBuddy();
    return previous;
}

void CSpinButtonCtrl::Step(int direction)
{
    if (direction == 0 || m_lower == m_upper)
        return;
    // With a range of 0 to 100 the up arrow adds 1; with lower 100 and upper 0 it takes 1 away.
    const int delta = (m_upper > m_lower) == (direction > 0) ? 1 : -1;
    const int low = std::min(m_lower, m_upper);
    const int high = std::max(m_lower, m_upper);
    ReadBuddy(m_pos);
    // At 100 in a range of 0 to 100, up gives 101, which becomes 0 with UDS_WRAP and 100 without.
    int next = m_pos + delta;
    if (next > high)
        next = (m_style & UDS_WRAP) ? low : high;
    else if (next < low)
        next = (m_style & UDS_WRAP) ? high : low;
    m_pos = next;
    WriteBuddy();
    // Sent even when the position was held at an end. The buddy's text is written first, so a
    // handler that calls GetPos reads the new number.
    Notify(SB_THUMBPOSITION);
}

void CSpinButtonCtrl::Notify(UINT code)
{
    CWnd* owner = GetParent();
    if (!owner)
        return;
    if (m_style & UDS_HORZ)
        owner->OnHScroll(code, m_pos, this);
    else
        owner->OnVScroll(code, m_pos, this);
}
