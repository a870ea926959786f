/*
 * Builds a tab widget of four blank pages and switches between them; a refresh or a chart change
 * loads nothing and only records a flag and raises a count.
 */
#include "app/DataViewPane.h"

#include "platform/core/StringTable.h"

#include <QTabWidget>

namespace {
// Tab texts of the four pages: factor tree, chart data, aspects, distribution.
constexpr int kPageTitles[] = {6500, 6501, 6504, 6506};
}

QWidget* CDataViewPane::CreateViewWidget(QWidget* parent)
{
    auto* sheet = new QTabWidget(parent);
    for (int title : kPageTitles)
        sheet->addTab(new QWidget, LoadStringPart(title, 0));
    return sheet;
}

QTabWidget* CDataViewPane::Sheet() const
{
    // The cast gives null for a missing widget or one of another class, so both page methods test
    // the result.
    return qobject_cast<QTabWidget*>(GetWidget());
}

void CDataViewPane::RefreshActivePage(int flag)
{
    m_flag = flag;
    ++m_refreshes;
}

void CDataViewPane::OnChartChanged(CWnd*, long)
{
    RefreshActivePage(0);
}

void CDataViewPane::OnDataTable(unsigned) {}

QString CDataViewPane::GetChartHeaderText() const
{
    return {};
}

void CDataViewPane::SetActivePage(int page)
{
    // A page outside 0 to 3 is ignored and the current tab stays.
    if (QTabWidget* sheet = Sheet(); sheet && page >= 0 && page < sheet->count())
        sheet->setCurrentIndex(page);
}

int CDataViewPane::GetActivePage() const
{
    QTabWidget* sheet = Sheet();
    return sheet ? sheet->currentIndex() : 0;
}
