/*
 * Hosts the tabbed data sheet and carries news both ways between its pages and the chart. Refresh
 * calls from outside go to the active page, while a page that reports a change is recognised by
 * its index and makes the chart pane select, close its text panel or repaint. The model, current
 * factor and chart pane are looked up through the document at each call, so none of them is kept
 * here. The sheet exists only after OnInitialUpdate has made it, so code that uses it must allow
 * for a null m_pSheet.
 */
#include "panels/DataView.h"

#include "model/ElementCode.h"
#include "model/IChartDocument.h"
#include "model/KVObjects.h"
#include "panels/ChartHeader.h"
#include "panels/DataPageAsp.h"
#include "panels/DataPageChatrtDaten.h"
#include "panels/DataPageGewicht.h"
#include "panels/DataPageTree.h"
#include "panels/DataSheetWithTab.h"
#include "panels/IChartPane.h"
#include "panels/PanelIds.h"
#include "platform/gui/Document.h"
#include "texts/HTMLPrepare.h"

#include <QTabWidget>

using namespace PanelIds;

CDataView::CDataView()
{
    // The handlers are mapped before there is a sheet, so those that need it test m_pSheet when
    // they run, not here.
    MapHandlers();
}

// Defined here, where CDataSheetWithTab is a complete type, because the unique_ptr needs that to
// delete the sheet.
CDataView::~CDataView() = default;

void CDataView::MapHandlers()
{
    // Posted by OnSize with the width in w and the height in l.
    MapMessage(kDataViewResize, [this](WPARAM w, LPARAM l) {
        OnResizeSheet(int(w), int(l));
        return LRESULT(0);
    });
    // The reporting window travels in w as a pointer, so it must still exist when the message is
    // handled.
    MapMessage(kChangedNotify, [this](WPARAM w, LPARAM) {
        OnChartChanged(reinterpret_cast<CWnd*>(w), 0);
        return LRESULT(0);
    });
    MapCommand(kCmdDiagram, [this] {
        if (m_pSheet)
            m_pSheet->GewichtPage().ToggleDiagram();
    });
    MapUpdate(kCmdDiagram, [this](CCmdUI* ui) { ui->SetCheck(m_pSheet && m_pSheet->GewichtPage().GetDiagram() ? 1 : 0); });
    MapCommand(kCmdWeightSettings, [this] {
        if (m_pSheet)
            m_pSheet->GewichtPage().OnWeightSettings();
    });
    MapUpdate(kCmdWeightSettings, [](CCmdUI* ui) { ui->Enable(true); });
    // The aspect page's two modes, from its popup menu.
    MapCommand(kCmdAspectarian, [this] { ShowAspectMode(false); });
    MapCommand(kCmdAspectList, [this] { ShowAspectMode(true); });
    // The chart-data page's popups check its current table.
    MapUpdateRange(kCmdFirstTable, kCmdLastTable, [this](CCmdUI* ui) {
        // A table's command is kCmdFirstTable plus its number: kCmdFirstTable + 2 is checked while
        // GetTable() returns 2.
        const CDataPageChatrtDaten* page = m_pSheet ? m_pSheet->ChartDataPage() : nullptr;
        ui->SetCheck(page && int(ui->m_nID - kCmdFirstTable) == page->GetTable() ? 1 : 0);
    });
    MapUpdateRange(kCmdAspectarian, kCmdAspectList, [this](CCmdUI* ui) {
        const CDataPageAsp* page = m_pSheet ? m_pSheet->AspectPage() : nullptr;
        // Without a sheet the mode counts as 0, which checks the kCmdAspectarian entry.
        const int mode = page ? page->GetListMode() : 0;
        ui->SetCheck(int(ui->m_nID - kCmdAspectarian) == mode ? 1 : 0);
    });
}

void CDataView::ShowAspectMode(bool list)
{
    CDataPageAsp* page = m_pSheet ? m_pSheet->AspectPage() : nullptr;
    // The page object is a member of the sheet and can exist before its window does; only a page
    // with a window is switched.
    if (!page || !page->GetWidget())
        return;
    CKVObjects* model = GetModel();
    // The switch is set before either mode is shown. A result of 1 or more turns it on; 0, or no
    // model, turns it off.
    page->SetTwoChartSwitch(model && model->ResetViewMode(model->GetChartKind()) >= 1 ? 1 : 0);
    if (list)
        page->ShowAspectList(1);
    else
        page->ShowAspectarian(1);
}

void CDataView::ShowPlainTable(int table)
{
    CDataPageChatrtDaten* page = m_pSheet ? m_pSheet->ChartDataPage() : nullptr;
    if (!page || !page->GetWidget())
        return;
    // Any number other than 0 and 1 shows the speeds.
    switch (table) {
    case 0: page->ShowPlanets(); break;
    case 1: page->ShowHouses(); break;
    default: page->ShowSpeeds(); break;
    }
}

void CDataView::ShowTable(int person)
{
    // Stored before the page is looked up, so GetShownPerson returns it even without a sheet. A
    // page that has no window yet is only told the number through SetPerson.
    m_nShownPerson = person;
    CDataPageChatrtDaten* page = m_pSheet ? m_pSheet->ChartDataPage() : nullptr;
    if (page && page->GetWidget())
        page->ShowTable(person);
    else if (page)
        page->SetPerson(person);
}

int CDataView::GetShownPerson() const
{
    return m_nShownPerson;
}

void CDataView::SetPaneMode(int mode)
{
    // Calling an empty std::function throws, so a view without a sink ignores the mode.
    if (m_paneModeSink)
        m_paneModeSink(mode);
}

CDataView* CDataView::FromChild(const CWnd* child)
{
    // The search starts at the child's own widget, so the view itself is found too, and climbs the
    // parents until a CDataView turns up. A null child, or one without a widget, ends it at once.
    for (const QWidget* w = child ? child->GetWidget() : nullptr; w; w = w->parentWidget())
        if (auto* view = dynamic_cast<CDataView*>(CWnd::FromWidget(w)))
            return view;
    return nullptr;
}

void CDataView::FocusChartView()
{
    // The pane interface is cast across to its window class; with no pane, or a pane that is no
    // CWnd, the focus stays where it is.
    if (auto* chart = dynamic_cast<CWnd*>(GetChartPane()))
        chart->SetFocus();
}

IChartDocument* CDataView::GetChartDocument() const
{
    // Null when there is no document or it does not implement IChartDocument; GetModel and
    // GetCurrentFactor then return null as well.
    return dynamic_cast<IChartDocument*>(GetDocument());
}

CKVObjects* CDataView::GetModel() const
{
    IChartDocument* doc = GetChartDocument();
    return doc ? doc->GetObjects() : nullptr;
}

CElementCode* CDataView::GetCurrentFactor() const
{
    IChartDocument* doc = GetChartDocument();
    return doc ? doc->GetCurrentFactor() : nullptr;
}

IChartPane* CDataView::GetChartPane() const
{
    // The first view of the same document that implements IChartPane is taken, so with several the
    // order of GetViews decides.
    if (CDocument* doc = GetDocument())
        for (CView* view : doc->GetViews())
            if (auto* pane = dynamic_cast<IChartPane*>(view))
                return pane;
    return nullptr;
}

void CDataView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // A repeated initial update keeps the existing sheet, and without a window there is nothing to
    // put one in.
    if (m_pSheet || !GetWidget())
        return;
    const QRect client = GetClientRect();
    m_pSheet = std::make_unique<CDataSheetWithTab>(QRect(0, 0, kSheetWidth, kSheetHeight));
    // Creating the sheet activates the tree page, which reads the model and the current factor.
    m_pSheet->TreePage().SetSources(GetModel(), GetCurrentFactor());
    m_pSheet->GewichtPage().SetModel(GetModel());
    m_pSheet->ChartDataPage()->SetSources(GetModel(), GetCurrentFactor());
    m_pSheet->AspectPage()->SetSources(GetModel(), GetCurrentFactor());
    if (CKVObjects* model = GetModel())
        m_pSheet->AspectPage()->SetTwoChartSwitch(model->ResetViewMode(model->GetChartKind()) >= 1 ? 1 : 0);
    // On failure the sheet is dropped, so the other methods see a null m_pSheet instead of a sheet
    // without a window.
    if (!m_pSheet->Create(this, 0)) {
        m_pSheet.reset();
        return;
    }
    // OnInitDialog gives the sheet its creation rectangle of kSheetWidth by kSheetHeight, so
    // FitSheet must come after it to fill the view.
    m_pSheet->OnInitDialog();
    m_pSheet->GetWidget()->show();
    FitSheet(client.width(), client.height());
}

void CDataView::FitSheet(int width, int height)
{
    QWidget* sheet = m_pSheet ? m_pSheet->GetWidget() : nullptr;
    if (!sheet)
        return;
    // One repaint at the end, not one per move.
    sheet->setUpdatesEnabled(false);
    if (QTabWidget* tabs = m_pSheet->GetTabControl())
        tabs->setGeometry(0, 0, width, height);
    sheet->setGeometry(0, 0, width, height);
    sheet->setUpdatesEnabled(true);
    sheet->update();
}

void CDataView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // Posted, not called, so the sheet is fitted after this size event has been dealt with.
    if (m_pSheet)
        PostMessage(kDataViewResize, WPARAM(cx), LPARAM(cy));
}

void CDataView::OnResizeSheet(int width, int height)
{
    FitSheet(width, height);
}

void CDataView::RefreshActivePage(int flag)
{
    // Kept before the sheet is tested, so GetRefreshFlag reports the last request even when no
    // page could take it.
    m_nRefreshFlag = flag;
    if (!m_pSheet)
        return;
    CPropertyPage* active = m_pSheet->GetActivePage();
    CKVObjects* model = GetModel();
    const int kind = model ? model->GetChartKind() : 0;
    // The active page's type picks the one call that is made; the pages behind it are not
    // refreshed here.
    if (auto* tree = dynamic_cast<CDataPageTree*>(active))
        tree->RefreshFromView(flag);
    else if (auto* distribution = dynamic_cast<CDataPageGewicht*>(active))
        distribution->OnChartChanged(flag, kind);
    else if (auto* chartData = dynamic_cast<CDataPageChatrtDaten*>(active))
        chartData->OnChartChanged(flag);
    else if (auto* aspects = dynamic_cast<CDataPageAsp*>(active))
        aspects->OnChartChanged(flag, kind);
}

void CDataView::CloseTextPanel()
{
    // The pane offers only a toggle here, so the test is essential: without it a closed panel
    // would open.
    if (IChartPane* chart = GetChartPane(); chart && chart->IsTextPanelOpen())
        chart->ToggleTextPanel();
}

void CDataView::OnChartChanged(CWnd* sender, long)
{
    if (!sender)
        return;
    IChartPane* chart = GetChartPane();
    CKVObjects* model = GetModel();
    const int kind = model ? model->GetChartKind() : 0;
    // PageIndex returns -1 for a window that is not a page, and so does a missing sheet. Cases 0
    // to 3 can therefore use m_pSheet without testing it.
    const int page = m_pSheet ? m_pSheet->PageIndex(sender) : -1;
    auto select = [chart] {
        if (chart)
            chart->SelectCurrentElement();
    };
    switch (page) {
    case 0:
        select();
        break;
    case 1:
        m_pSheet->ChartDataPage()->SetChartKind(kind);
        select();
        // In chart kind 12 a report from the chart data or aspect page also closes the text panel.
        if (kind == 12)
            CloseTextPanel();
        break;
    case 2:
        select();
        if (CDataPageAsp* aspects = m_pSheet->AspectPage(); aspects->GetWidget())
            aspects->OnChartChanged(0, kind);
        if (kind == 12)
            CloseTextPanel();
        break;
    case 3:
        m_pSheet->GewichtPage().SetChartKind(kind);
        // The distribution page is refreshed with flag 1, the aspect page above with 0, and this
        // case selects nothing in the chart.
        m_pSheet->GewichtPage().OnChartChanged(1, kind);
        CloseTextPanel();
        break;
    default:
        // A sender outside the sheet counts only if it is a designer view. OnDesignChanged
        // repaints the chart itself, hence the return past the repaint below.
        if (dynamic_cast<IDesignerView*>(sender))
            OnDesignChanged();
        return;
    }
    if (chart)
        chart->Repaint();
}

void CDataView::OnDesignChanged()
{
    CKVObjects* model = GetModel();
    const int kind = model ? model->GetChartKind() : 0;
    // A design change shows on whichever page is open. The aspect page is told the chart's own
    // kind: in two-chart kinds a kind of 0 would rebuild its grid for one chart.
    if (m_pSheet) {
        CPropertyPage* active = m_pSheet->GetActivePage();
        if (auto* tree = dynamic_cast<CDataPageTree*>(active))
            tree->FillTree(0);
        else if (auto* chartData = dynamic_cast<CDataPageChatrtDaten*>(active))
            chartData->OnChartChanged(1);
        else if (auto* aspects = dynamic_cast<CDataPageAsp*>(active))
            aspects->OnChartChanged(0, kind);
        else if (auto* distribution = dynamic_cast<CDataPageGewicht*>(active))
            distribution->OnChartChanged(0, kind);
    }
    CloseTextPanel();
    if (IChartPane* chart = GetChartPane())
        chart->Repaint();
}

void CDataView::OnDataTable(unsigned commandId)
{
    if (m_pSheet)
        m_pSheet->ShowChartTable(commandId);
}

QString CDataView::GetChartHeaderText() const
{
    CKVObjects* model = GetModel();
    if (!model)
        return {};
    IChartPane* chart = GetChartPane();
    // Without a chart pane the header is built with no time bar moment; without a model it is
    // empty.
    return ChartHeaderText(*model, chart ? chart->GetTimeBarMoment() : std::nullopt);
}

void CDataView::SetActivePage(int page)
{
    if (m_pSheet)
        m_pSheet->SetActivePage(page);
}

int CDataView::GetActivePage() const
{
    // 0 is also the index of the tree page, so it does not tell whether a sheet exists.
    return m_pSheet ? m_pSheet->GetActiveIndex() : 0;
}

QString CDataView::GetTextDatabasePath() const
{
    IChartDocument* doc = GetChartDocument();
    return doc ? doc->GetTextDatabasePath() : QString();
}

QStringList CDataView::GetFactorTextDatabases() const
{
    IChartDocument* doc = GetChartDocument();
    return doc ? doc->GetFactorTextDatabases() : QStringList();
}

void CDataView::ShowCurrentFactor()
{
    if (IChartPane* chart = GetChartPane()) {
        chart->SelectCurrentElement();
        chart->Repaint();
    }
}

bool CDataView::HasTextPanel() const
{
    IChartPane* chart = GetChartPane();
    return chart && chart->IsTextPanelOpen();
}

void CDataView::ShowFactorPage(int elementKind, int textKind, int first, int second, int third)
{
    IChartPane* chart = GetChartPane();
    // The page writer is reached through the chart pane, so without a pane no page is written.
    CHTMLPrepare* html = chart ? chart->GetHtmlPrepare() : nullptr;
    if (!html)
        return;
    // The element kind decides which writer runs and which numbers it gets. With first 7 and third
    // 5, kind 0 writes the planet page of 7, but kind 37 that of 5. Unlisted kinds write nothing.
    switch (elementKind) {
    case 0:
    case 4:
    case 8:
        html->WritePlanetPage(textKind, first);
        break;
    case 37:
        html->WritePlanetPage(textKind, third);
        break;
    case 1:
    case 40:
        html->WritePlanetInSignPage(textKind, first, second);
        break;
    case 2:
        html->WriteAspectPage(textKind, first, second, third);
        break;
    case 6:
        html->WritePlanetInHousePage(textKind, first, second);
        break;
    case 39:
        html->WriteHousePage(textKind, first);
        break;
    case 41:
        html->WriteRulerInHousePage(textKind, first, second, third);
        break;
    default:
        break;
    }
}
