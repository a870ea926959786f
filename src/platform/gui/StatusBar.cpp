/*
 * Builds a status bar of text panes for a frame window, and a progress bar that keeps its own
 * state. SetIndicators makes one label per id and keeps m_ids and m_panes parallel, so an index
 * from CommandToIndex fits the text and rectangle calls. The progress control holds range,
 * position and step in fields and mirrors range and position to the Qt widget if there is one, so
 * its setters also work before Create.
 */
#include "platform/gui/StatusBar.h"

#include "platform/core/StringTable.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

bool CStatusBar::Create(CFrameWnd* parent, UINT id)
{
    auto* bar = new QStatusBar(parent ? parent->GetWidget() : nullptr);
    bar->setSizeGripEnabled(false);
    if (!Attach(bar, id)) {
        delete bar;
        return false;
    }
    if (parent) {
        SetOwnerFrame(parent);
        parent->AddControlBar(this);
        parent->SetMessageBar(this);
    }
    return true;
}

bool CStatusBar::SetIndicators(const std::vector<UINT>& ids)
{
    auto* bar = qobject_cast<QStatusBar*>(GetWidget());
    if (!bar)
        return false;
    // Deleting a label also takes it out of the QStatusBar, so the method can be called again with
    // other ids.
    for (QLabel* pane : m_panes)
        delete pane;
    m_panes.clear();
    m_ids = ids;
    for (UINT id : ids) {
        auto* pane = new QLabel(bar);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        SetControlId(pane, id);
        if (id == ID_SEPARATOR) {
            bar->addWidget(pane, 1);
        } else {
            // Lock states cannot be read here; the pane keeps the width of its text.
            const QString text = LoadString(static_cast<int>(id));
            // A text 30 pixels wide gives a pane of 38. An id without text gives a hidden pane
            // that still has its place in m_panes, so later indexes keep matching m_ids.
            const int width = text.isEmpty() ? 0 : QFontMetrics(pane->font()).horizontalAdvance(text) + 8;
            pane->setFixedWidth(width);
            pane->setVisible(width > 0);
            bar->addPermanentWidget(pane);
        }
        m_panes.push_back(pane);
    }
    return true;
}

// For an id used more than once, such as several separators, the first index is returned; -1 means
// it is absent.
int CStatusBar::CommandToIndex(UINT id) const
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

void CStatusBar::SetPaneText(int index, const QString& text)
{
    if (index >= 0 && index < GetCount() && m_panes[index]->text() != text)
        m_panes[index]->setText(text);
}

QString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[index]->text() : QString();
}

QRect CStatusBar::GetItemRect(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    QLabel* pane = m_panes[index];
    // isVisibleTo asks whether the pane would show along with the bar, so panes keep their
    // geometry while the bar itself is hidden. A hidden pane yields a rectangle of no width at the
    // right edge.
    if (!pane->isVisibleTo(GetWidget()))
        return QRect(GetClientRect().right(), 0, 0, GetClientRect().height());
    return pane->geometry();
}

bool CProgressCtrl::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    auto* bar = new QProgressBar(parent ? parent->GetWidget() : nullptr);
    bar->setTextVisible(false);
    bar->setGeometry(rect);
    if (!Attach(bar, id)) {
        delete bar;
        return false;
    }
    SetRange(m_lower, m_upper);
    bar->setVisible(visible);
    return true;
}

void CProgressCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    // A reversed range is accepted: the fields keep the order given, while the clamp and Qt get
    // the sorted limits.
    m_pos = std::clamp(m_pos, std::min(lower, upper), std::max(lower, upper));
    if (auto* bar = qobject_cast<QProgressBar*>(GetWidget())) {
        bar->setRange(std::min(lower, upper), std::max(lower, upper));
        bar->setValue(m_pos);
    }
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

int CProgressCtrl::SetPos(int pos)
{
    const int previous = m_pos;
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    if (auto* bar = qobject_cast<QProgressBar*>(GetWidget()))
        bar->setValue(m_pos);
    return previous;
}

int CProgressCtrl::GetPos() const
{
    return m_pos;
}

int CProgressCtrl::SetStep(int step)
{
    const int previous = m_step;
    m_step = step;
    return previous;
}

int CProgressCtrl::StepIt()
{
    const int previous = m_pos;
    const int lower = std::min(m_lower, m_upper);
    const int upper = std::max(m_lower, m_upper);
    int next = m_pos + m_step;
    // With 0 to 100, position 95 and step 10, 105 wraps to 5, while landing on exactly 100 stays
    // there. The second test avoids a remainder by zero when both limits are equal. A negative
    // step does not wrap: SetPos stops it at the lower limit.
    if (next > upper && upper > lower)
        next = lower + (next - lower) % (upper - lower);
    SetPos(next);
    return previous;
}

int CProgressCtrl::OffsetPos(int delta)
{
    return SetPos(m_pos + delta);
}
