/*
 * Lays out a row or a column of views in a QSplitter and lets the user move the first bar from the
 * keyboard. CreateStatic must come first, as it sizes the per-pane arrays; CreateView then fills
 * the panes, and ideal and minimum sizes are mere records until RecalcLayout applies them. A
 * keyboard move installs a tracker as an event filter on the application, which resizes the first
 * two panes as input arrives and finishes through EndKeyboardSplit. Drags and kept keyboard moves
 * both end in the m_userMoved callback.
 */
#include "platform/gui/SplitterWnd.h"

#include "platform/gui/DocTemplate.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/View.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSplitter>
#include <QSplitterHandle>

#include <algorithm>

namespace {
// Pixels the bar moves for one arrow key.
constexpr int kKeyboardSplitStep = 8;
}  // namespace

// Watches the whole program while the bar is moved from the keyboard: keys and mouse belong to
// the bar until the move ends.
class CSplitterWnd::KeyboardTracker : public QObject
{
public:
    KeyboardTracker(CSplitterWnd& owner, QSplitter& splitter)
        : m_owner(owner), m_splitter(splitter), m_before(splitter.sizes())
    {
        QApplication::setOverrideCursor(splitter.orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
        qApp->installEventFilter(this);
    }
    ~KeyboardTracker() override { Stop(); }
    void Stop()
    {
        // Stop runs from EndKeyboardSplit and again from the destructor. Override cursors form a
        // stack, so a second restore would take away one that was set elsewhere.
        if (m_stopped)
            return;
        m_stopped = true;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
    const QList<int>& Before() const { return m_before; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool horizontal = m_splitter.orientation() == Qt::Horizontal;
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_owner.EndKeyboardSplit(key != Qt::Key_Escape);  // deletes this tracker
                return true;
            }
            int delta = 0;
            if ((horizontal && key == Qt::Key_Left) || (!horizontal && key == Qt::Key_Up))
                delta = -kKeyboardSplitStep;
            else if ((horizontal && key == Qt::Key_Right) || (!horizontal && key == Qt::Key_Down))
                delta = kKeyboardSplitStep;
            if (delta != 0)
                MoveTo(Position() + delta);
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: return true;
        case QEvent::MouseMove: {
            // The pointer may be over another widget, so its global position is mapped into the
            // splitter, where the coordinate along the panes is the wanted size of the first one.
            const QPoint at = m_splitter.mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            MoveTo(m_splitter.orientation() == Qt::Horizontal ? at.x() : at.y());
            return true;
        }
        case QEvent::MouseButtonPress:
            // The left button keeps the new place; another button undoes the move, as Escape does.
            m_owner.EndKeyboardSplit(static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return true;
        default: return false;
        }
    }

private:
    int Position() const { return m_splitter.sizes().value(0); }
    // Shifts space between the first two panes only and keeps their sum: from 120 and 280,
    // position 128 gives 128 and 272. The clamp keeps a pointer outside the splitter from
    // producing a negative size.
    void MoveTo(int position)
    {
        QList<int> sizes = m_splitter.sizes();
        if (sizes.size() < 2)
            return;
        const int total = sizes[0] + sizes[1];
        sizes[0] = std::clamp(position, 0, total);
        sizes[1] = total - sizes[0];
        m_splitter.setSizes(sizes);
    }

    CSplitterWnd& m_owner;
    QSplitter& m_splitter;
    QList<int> m_before;
    bool m_stopped = false;
};

CSplitterWnd::CSplitterWnd() = default;

// Defined here because unique_ptr needs the complete KeyboardTracker to destroy it, and the header
// only declares that class.
CSplitterWnd::~CSplitterWnd() = default;

bool CSplitterWnd::DoKeyboardSplit()
{
    QSplitter* splitter = Splitter();
    // A second tracker is refused while one runs, as it would save the sizes of a half-done move
    // as the ones to restore.
    if (!splitter || splitter->count() < 2 || m_locked || m_tracker)
        return false;
    m_tracker = std::make_unique<KeyboardTracker>(*this, *splitter);
    // The pointer goes to the bar, as it would had the user taken hold of it.
    if (QSplitterHandle* handle = splitter->handle(1); handle && handle->isVisible())
        QCursor::setPos(handle->mapToGlobal(handle->rect().center()));
    return true;
}

void CSplitterWnd::EndKeyboardSplit(bool keep)
{
    if (!m_tracker)
        return;
    const QList<int> before = m_tracker->Before();
    // Stopped at once, so that no further event is filtered before deleteLater takes effect. After
    // release() m_tracker is null, so IsTracking() is already false when m_userMoved runs.
    m_tracker->Stop();
    // The tracker is in the middle of handling an event: it goes once that is done.
    m_tracker.release()->deleteLater();
    if (!keep) {
        if (QSplitter* splitter = Splitter())
            splitter->setSizes(before);
    } else if (m_userMoved) {
        // A keyboard move goes through setSizes, which raises no splitterMoved, so it has to be
        // reported here.
        m_userMoved();
    }
}

bool CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, UINT id)
{
    // One row or one column: the program's splitters never need a grid.
    if (rows < 1 || columns < 1 || (rows > 1 && columns > 1))
        return false;
    auto* splitter = new QSplitter(rows == 1 ? Qt::Horizontal : Qt::Vertical, parent ? parent->GetWidget() : nullptr);
    splitter->setChildrenCollapsible(false);
    if (!Attach(splitter, id)) {
        delete splitter;
        return false;
    }
    // Only a drag of a bar's handle moves it this way; setSizes and resizing do not.
    QObject::connect(splitter, &QSplitter::splitterMoved, splitter, [this](int, int) {
        if (m_userMoved)
            m_userMoved();
    });
    m_rows = rows;
    m_columns = columns;
    const int panes = rows * columns;
    m_panes.assign(panes, 0);
    m_ideal.assign(panes, 0);
    m_minimum.assign(panes, 0);
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent); frame && frame->GetMainWindow())
        frame->GetMainWindow()->setCentralWidget(splitter);
    return true;
}

QSplitter* CSplitterWnd::Splitter() const
{
    return qobject_cast<QSplitter*>(GetWidget());
}

bool CSplitterWnd::CreateView(int row, int column, const std::function<CView*()>& newView, QSize initialSize,
                              CCreateContext* context)
{
    const int index = Index(row, column);
    if (!Splitter() || index < 0 || index >= static_cast<int>(m_panes.size()) || !newView)
        return false;
    CView* view = newView();
    // With the default id 59648, column 1 gets 59649 and row 2 gets 59680.
    const UINT paneId = GetDlgCtrlID() + static_cast<UINT>(row * 16 + column);
    if (!view || !view->Create(this, paneId, context)) {
        delete view;
        return false;
    }
    // insertWidget appends when the index is past the end, so create the panes in ascending order:
    // RecalcLayout relies on widget i being pane i.
    Splitter()->insertWidget(index, view->GetWidget());
    m_panes[index] = view->GetSafeHwnd();
    m_ideal[index] = m_rows == 1 ? initialSize.width() : initialSize.height();
    // A new pane brings a new handle, which starts enabled; this gives it the current lock state.
    SetLocked(m_locked);
    if (CFrameWnd* frame = view->GetParentFrame(); frame && !frame->GetActiveView())
        frame->SetActiveView(view, false);
    return true;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const
{
    const int index = Index(row, column);
    return index >= 0 && index < static_cast<int>(m_panes.size()) ? CWnd::FromHandle(m_panes[index]) : nullptr;
}

// Ignored in a splitter of several rows. The values take effect at the next RecalcLayout.
void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    if (m_rows != 1 || column < 0 || column >= m_columns)
        return;
    m_ideal[column] = ideal;
    m_minimum[column] = minimum;
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const
{
    current = minimum = 0;
    if (m_rows != 1 || column < 0 || column >= m_columns || !Splitter())
        return;
    const QList<int> sizes = Splitter()->sizes();
    current = column < sizes.size() ? sizes[column] : 0;
    minimum = m_minimum[column];
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    if (m_columns != 1 || row < 0 || row >= m_rows)
        return;
    m_ideal[row] = ideal;
    m_minimum[row] = minimum;
}

// Reports the pane's live size, not the ideal one; a pane that has no widget yet counts as 0.
void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const
{
    current = minimum = 0;
    if (m_columns != 1 || row < 0 || row >= m_rows || !Splitter())
        return;
    const QList<int> sizes = Splitter()->sizes();
    current = row < sizes.size() ? sizes[row] : 0;
    minimum = m_minimum[row];
}

void CSplitterWnd::RecalcLayout()
{
    QSplitter* splitter = Splitter();
    if (!splitter)
        return;
    // Handles take space from the panes: 400 pixels with one handle of 5 leave 395. With an ideal
    // of 120 for the first of two panes the last gets 275; if the total were 150, a minimum of 50
    // would win over the remaining 30.
    const int total = (m_rows == 1 ? splitter->width() : splitter->height()) -
                      splitter->handleWidth() * std::max(splitter->count() - 1, 0);
    QList<int> sizes;
    int used = 0;
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        QWidget* pane = splitter->widget(static_cast<int>(i));
        if (pane) {
            if (m_rows == 1)
                pane->setMinimumWidth(m_minimum[i]);
            else
                pane->setMinimumHeight(m_minimum[i]);
        }
        // The last pane takes what the others leave, as the framework lays panes out.
        const int size = i + 1 == m_panes.size() ? std::max(total - used, m_minimum[i]) : m_ideal[i];
        sizes.append(size);
        used += size;
    }
    // Comes after the minimums are set on the panes, so that QSplitter respects them when it hands
    // out the sizes.
    splitter->setSizes(sizes);
}

void CSplitterWnd::SetActivePane(int row, int column)
{
    auto* view = dynamic_cast<CView*>(GetPane(row, column));
    if (!view)
        return;
    if (CFrameWnd* frame = view->GetParentFrame())
        frame->SetActiveView(view);
}

void CSplitterWnd::SetLocked(bool locked)
{
    m_locked = locked;
    if (QSplitter* splitter = Splitter()) {
        // Starts at 1 because QSplitter keeps handle 0 hidden; handle i is the bar before pane i.
        for (int i = 1; i < splitter->count(); ++i)
            splitter->handle(i)->setEnabled(!locked);
    }
}
