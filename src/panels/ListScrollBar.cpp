#include "panels/ListScrollBar.h"

#include "platform/gui/ListBox.h"

#include <QScrollBar>
#include <QWidget>

#include <algorithm>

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
}

int CListScrollBar::Width() const
{
    return m_pBar && !m_pBar->isHidden() ? m_pBar->width() : 0;
}

int CListScrollBar::Sync()
{
    QWidget* widget = m_pList ? m_pList->GetWidget() : nullptr;
    if (!m_pBar || !widget)
        return 0;
    const int rows = std::max(widget->height() / std::max(m_pList->GetItemHeight(), 1), 1);
    const int hidden = m_pList->GetCount() - rows;
    m_bSyncing = true;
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
    return Width();
}
