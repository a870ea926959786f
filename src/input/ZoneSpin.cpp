/*
 * Turns clicks on two stacked arrow buttons, and the Up and Down keys of a line edit, into steps
 * of one. Create ties the edit in; until then the position lives in m_pos alone. Both inputs meet
 * in Step, which reads the edit through GetPos32 and writes back through SetPos32. The edit's text
 * thus counts as the current value, with m_pos as fallback.
 */
#include "input/ZoneSpin.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Passes Up and Down of the buddy edit to the spin.
class BuddyKeys : public QObject
{
public:
    BuddyKeys(QObject* parent, std::function<bool(int)> onKey) : QObject(parent), m_onKey(std::move(onKey)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // True consumes the key, so the edit never sees it; other keys, or a refusal by the
        // callback, pass through.
        return (key == Qt::Key_Up || key == Qt::Key_Down) && m_onKey(key);
    }

private:
    std::function<bool(int)> m_onKey;
};

}  // namespace

CZoneSpin::~CZoneSpin()
{
    // The filter has no QObject parent, so it is deleted here; m_buddy is null if the edit died
    // first.
    if (m_buddy && m_keyFilter)
        m_buddy->removeEventFilter(m_keyFilter);
    delete m_keyFilter;
}

bool CZoneSpin::Create(CWnd* parent, UINT id, const QRect& rect, QLineEdit* buddy)
{
    if (!parent || !parent->GetWidget() || !buddy)
        return false;
    auto* widget = new QWidget(parent->GetWidget());
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(widget);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QObject::connect(button, &QToolButton::clicked, widget, [this, d = delta] { Step(d); });
        column->addWidget(button);
    }
    // Attached before the edit is touched, so a failure leaves its geometry and key filter
    // unchanged.
    if (!Attach(widget, id)) {
        delete widget;
        return false;
    }
    // At the right edge of the edit, which gives up the spin's width.
    const QRect edit = buddy->geometry();
    // Leaves the edit at least one pixel. An edit at 10 with width 60 and a spin of 16 becomes 10
    // to 53, the spin 54 to 69.
    const int width = std::min(rect.width(), edit.width() - 1);
    buddy->setGeometry(edit.left(), edit.top(), edit.width() - width, edit.height());
    widget->setGeometry(edit.right() - width + 1, edit.top(), width, edit.height());
    widget->show();
    if (m_buddy && m_keyFilter)
        m_buddy->removeEventFilter(m_keyFilter);
    delete m_keyFilter;  // of an earlier run of the dialog
    m_buddy = buddy;
    m_keyFilter = new BuddyKeys(nullptr, [this](int key) { return FilterBuddyKey(key); });
    buddy->installEventFilter(m_keyFilter);
    return true;
}

bool CZoneSpin::FilterBuddyKey(int key)
{
    if (!IsWindow())
        return false;
    Step(key == Qt::Key_Up ? 1 : -1);
    return true;
}

void CZoneSpin::SetRange32(int lower, int upper)
{
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
    // Only the stored position is clamped; the edit's text stays until the next SetPos32.
    m_pos = std::clamp(m_pos, m_lower, m_upper);
}

void CZoneSpin::GetRange32(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

int CZoneSpin::SetPos32(int pos)
{
    const int previous = m_pos;
    m_pos = std::clamp(pos, m_lower, m_upper);
    if (m_buddy)
        m_buddy->setText(QString::asprintf("%d", m_pos));
    return previous;
}

int CZoneSpin::GetPos32(bool* error) const
{
    bool ok = false;
    const int typed = m_buddy ? m_buddy->text().trimmed().toInt(&ok, 10) : m_pos;
    const bool valid = m_buddy ? ok && typed >= m_lower && typed <= m_upper : true;
    if (error)
        *error = !valid;
    return valid ? typed : m_pos;
}

void CZoneSpin::Step(int delta)
{
    bool error = false;
    const int from = GetPos32(&error);
    // A number typed beyond the range steps back from its end.
    bool ok = false;
    // Read as long long so that numbers too big for int still clamp. In 0 to 100, a typed 250
    // steps down to 99; text that is no number steps from m_pos.
    const long long typed = m_buddy ? m_buddy->text().trimmed().toLongLong(&ok, 10) : from;
    const long long base = error && ok ? std::clamp<long long>(typed, m_lower, m_upper) : from;
    SetPos32(int(std::clamp<long long>(base + delta, m_lower, m_upper)));
}
