#pragma once

#include "panels/DataPageAsp.h"
#include "panels/DataPageChatrtDaten.h"
#include "panels/DataPageGewicht.h"
#include "platform/gui/PropertySheet.h"

#include <QRect>

#include <memory>

class CDataPageTree;

// The tabbed data sheet inside the data view: 0 factor tree, 1 chart data, 2 aspects,
// 3 distribution, with icons on the tabs and no buttons.
class CDataSheetWithTab : public CPropertySheet
{
public:
    explicit CDataSheetWithTab(const QRect& rect = QRect(), CWnd* parent = nullptr);
    ~CDataSheetWithTab() override;

    CDataPageTree& TreePage() { return *m_pTree; }
    CDataPageChatrtDaten* ChartDataPage() { return &m_ChartData; }
    CDataPageAsp* AspectPage() { return &m_Aspects; }
    CPropertyPage* DistributionPage() { return &m_Distribution; }
    CDataPageGewicht& GewichtPage() { return m_Distribution; }
    // Index of a page of this sheet, -1 for anything else.
    int PageIndex(const CWnd* page) const;

    // Tab strip, icons and tab texts; the sheet then takes its creation rectangle.
    bool OnInitDialog();
    // Tab control and active page over the new size.
    void OnSize(UINT type, int cx, int cy) override;
    // F1 and the Help key open the active page's help topic.
    bool PreTranslateMessage(QObject* target, QEvent* event) override;
    // The chart-data page's table command, only while that page is active.
    void ShowChartTable(UINT commandId);
    // Help context of the page at a tab index.
    static unsigned HelpContext(int index);

    QRect m_CreateRect;
    int m_nTabTop = 0;
    bool m_bHideTabs = false;

private:
    std::unique_ptr<CDataPageTree> m_pTree;
    CDataPageChatrtDaten m_ChartData;
    CDataPageAsp m_Aspects;
    CDataPageGewicht m_Distribution;
};

// The tab icons: tree, table, grid, bars, 13 pixels square, drawn here.
class QIcon;
QIcon DataTabIcon(int index);
