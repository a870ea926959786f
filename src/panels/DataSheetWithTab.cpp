#include "panels/DataSheetWithTab.h"

#include "panels/DataPageTree.h"
#include "panels/PanelIds.h"
#include "platform/core/Services.h"
#include "platform/core/StringTable.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>

using namespace PanelIds;

namespace {

constexpr int kTabIconSize = 13;
constexpr UINT kPageDialogs[] = {kTreePageDialog, kChartDataPageDialog, kAspectPageDialog, kDistributionPageDialog};
constexpr int kTabTexts[] = {kStrTabTree, kStrTabData, kStrTabAspects, kStrTabDistribution};

} // namespace

QIcon DataTabIcon(int index)
{
    QPixmap pixmap(kTabIconSize, kTabIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor ink(0x20, 0x40, 0x80);
    p.setPen(ink);
    switch (index) {
    case 0: // tree: a stem with three branches
        p.drawLine(2, 1, 2, 11);
        for (int y : {3, 7, 11}) {
            p.drawLine(2, y, 6, y);
            p.fillRect(7, y - 1, 5, 3, QColor(0xC0, 0x80, 0x20));
        }
        break;
    case 1: // table: a framed grid of rows
        p.drawRect(0, 1, 12, 10);
        for (int y : {4, 7})
            p.drawLine(0, y, 12, y);
        p.drawLine(5, 1, 5, 11);
        break;
    case 2: // aspect grid: a staircase of cells
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c <= r; ++c)
                p.drawRect(c * 3, r * 3, 3, 3);
        p.fillRect(4, 7, 2, 2, QColor(0xD0, 0x20, 0x20));
        break;
    default: // distribution: three bars
        p.fillRect(1, 6, 3, 7, QColor(0xD0, 0x30, 0x30));
        p.fillRect(5, 2, 3, 11, QColor(0x30, 0x90, 0x30));
        p.fillRect(9, 8, 3, 5, QColor(0x30, 0x50, 0xD0));
        break;
    }
    return QIcon(pixmap);
}

CDataSheetWithTab::CDataSheetWithTab(const QRect& rect, CWnd* parent)
    : CPropertySheet(LoadStringPart(kStrSheetCaption, 0), parent, 0), m_CreateRect(rect),
      m_pTree(std::make_unique<CDataPageTree>())
{
    AddPage(m_pTree.get());
    AddPage(&m_ChartData);
    AddPage(&m_Aspects);
    AddPage(&m_Distribution);
}

CDataSheetWithTab::~CDataSheetWithTab()
{
    // The pages' windows go with the sheet's, before the pages themselves.
    DestroyWindow();
}

int CDataSheetWithTab::PageIndex(const CWnd* page) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == page)
            return i;
    return -1;
}

unsigned CDataSheetWithTab::HelpContext(int index)
{
    return index >= 0 && index < 4 ? kHelpContextBase + kPageDialogs[index] : 0;
}

bool CDataSheetWithTab::OnInitDialog()
{
    QWidget* sheet = GetWidget();
    QTabWidget* tabs = GetTabControl();
    if (m_CreateRect.right() + 1 == 0 || !sheet)
        return true;
    if (QLayout* layout = sheet->layout())
        layout->setContentsMargins(0, 0, 0, 0);
    // The view beneath paints nothing: the sheet fills its own background, or the tab row
    // beside the tabs would show whatever the screen held there before.
    sheet->setAutoFillBackground(true);
    if (tabs) {
        CWnd::SetControlId(tabs, kTabControl);
        tabs->setIconSize(QSize(kTabIconSize, kTabIconSize));
        // A sheet too narrow for its tabs gets scroll arrows: every page stays reachable.
        tabs->setUsesScrollButtons(true);
        tabs->tabBar()->setExpanding(false);
        tabs->tabBar()->setVisible(!m_bHideTabs);
        tabs->tabBar()->setEnabled(!m_bHideTabs);
        for (int i = 0; i < tabs->count() && i < 4; ++i) {
            tabs->setTabText(i, LoadStringPart(kTabTexts[i], 0));
            tabs->setTabIcon(i, DataTabIcon(i));
        }
    }
    sheet->setGeometry(m_CreateRect);
    return true;
}

void CDataSheetWithTab::OnSize(UINT, int cx, int cy)
{
    // The tab control fills the sheet; the active page follows its display area.
    if (QTabWidget* tabs = GetTabControl())
        tabs->setGeometry(0, 0, cx, cy);
}

bool CDataSheetWithTab::PreTranslateMessage(QObject* target, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F1 || key == Qt::Key_Help) {
            Help().ShowHelp(HelpContext(GetActiveIndex()), HELP_CONTEXT);
            return true;
        }
    }
    return CPropertySheet::PreTranslateMessage(target, event);
}

void CDataSheetWithTab::ShowChartTable(UINT commandId)
{
    if (GetActiveIndex() != 1 || commandId < kCmdFirstTable || commandId > kCmdLastTable)
        return;
    m_ChartData.ShowTableById(commandId);
}
