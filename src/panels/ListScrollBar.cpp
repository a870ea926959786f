#include "panels/ListScrollBar.h"

#include "platform/gui/ListBox.h"

#include <QEvent>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

// Syncs the bar before the list handles its resize, show or paint, so the rows are drawn and
// hit-tested with the bar's width as it is shown.
class Follower : public QObject
{
public:
    Follower(QObject* parent, std::function<void()> sync) : QObject(parent), m_sync(std::move(sync)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Paint: m_sync(); break;
        default: break;
        }
        return false;
    }

private:
    std::function<void()> m_sync;
};

} // namespace

CListScrollBar::~CListScrollBar()
{
    // The list's window may outlive this member for a moment: it must no longer call back.
    delete m_pFollower.data();
    if (m_pBar)
        QObject::disconnect(m_pBar, nullptr, nullptr, nullptr);
}

void CListScrollBar::Attach(CListBox* list)
{
    m_pList = list;
    QWidget* widget = list ? list->GetWidget() : nullptr;
    if (!widget)
        return;
    m_pBar = new QScrollBar(Qt::Vertical, widget);
    m_pBar->hide();
    QObject::connect(m_pBar, &QScrollBar::valueChanged, widget, [this](int value) {
        if (!m_bSyncing && m_pList)
            m_pList->SetTopIndex(value);
    });
    m_pFollower = new Follower(m_pBar, [this] { Sync(); });
    widget->installEventFilter(m_pFollower);
}

QScrollBar* CListScrollBar::Bar() const
{
    return m_pBar;
}

int CListScrollBar::Width() const
{
    return m_pBar && !m_pBar->isHidden() ? m_pBar->width() : 0;
}

int CListScrollBar::Sync()
{
    QWidget* widget = m_pList ? m_pList->GetWidget() : nullptr;
    if (!m_pBar || !widget || m_bSyncing)
        return Width();
    const int rows = std::max(widget->height() / std::max(m_pList->GetItemHeight(), 1), 1);
    const int hidden = m_pList->GetCount() - rows;
    const int before = Width();
    m_bSyncing = true;
    // A list made taller keeps its old top row: the rows move up so none is left out of reach.
    if (m_pList->GetTopIndex() > std::max(hidden, 0))
        m_pList->SetTopIndex(m_pList->GetTopIndex());
    if (hidden <= 0) {
        m_pBar->hide();
    } else {
        const int width = m_pBar->sizeHint().width();
        m_pBar->setGeometry(widget->width() - width, 0, width, widget->height());
        m_pBar->setRange(0, hidden);
        m_pBar->setPageStep(rows);
        m_pBar->setValue(m_pList->GetTopIndex());
        m_pBar->show();
    }
    m_bSyncing = false;
    // Rows drawn before the bar came or went had the other width.
    if (Width() != before)
        widget->update();
    return Width();
}
