#include "app/ChildFrame.h"
#include "app/IChartShell.h"
#include "panels/DataView.h"

#include "app/MainFrame.h"
#include "app/OrvantaDoc.h"
#include "app/OrvantaView.h"
#include "app/ShellIds.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "panels/DataView.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ToolBar.h"
#include "platform/gui/WinApp.h"
#include "platform/core/Services.h"
#include "texts/Export.h"
#include "texts/ExportTemplateDlg.h"

#include <QFileInfo>

#include <algorithm>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QScreen>

namespace {
bool g_startedWithCommandLine = false;
// Cleared by the first chart window, so later windows open normally.
bool g_firstChartHidden = true;

// Page of the data sheet for each data-pane command 6500..6506.
constexpr int kDataPanePage[] = {0, 1, 1, 1, 2, 2, 3};
// The data pane keeps room for the aspect list's glyphs and both its numbers.
constexpr int kMinDataWidth = 240;
// The chart pane never starts narrower than this, whatever width was stored.
constexpr int kMinChartWidth = 100;

int FiveEighths(int width)
{
    return width / 8 + width / 2;
}

// The setting keeps 16 bits: "none chosen" (-1) comes back as this.
constexpr int kNoWidthIn16Bits = 0xFFFF;

// The stored chart-pane width, kept inside the window it applies to: a damaged or foreign
// setting (0, or far wider than the screen) would hide the wheel or the data pane.
int ChartColumn(int stored, int clientWidth)
{
    if (stored < 0 || stored == kNoWidthIn16Bits)
        return FiveEighths(clientWidth);
    const int widest = clientWidth - kMinDataWidth;
    if (widest < kMinChartWidth)
        return FiveEighths(clientWidth);
    return std::clamp(stored, kMinChartWidth, widest);
}
}  // namespace

QString GifExportPath(const QString& chosen)
{
    const QString name = QFileInfo(chosen).fileName();
    return name.contains(u'.') ? chosen : chosen + QStringLiteral(".gif");
}

CChildFrame::CChildFrame()
{
    MapHandlers();
    MapPrintHandlers();
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::SetStartedWithCommandLine(bool started)
{
    g_startedWithCommandLine = started;
    g_firstChartHidden = true;
}

bool CChildFrame::OnCreateClient(CCreateContext* context)
{
    auto* main = dynamic_cast<CMainFrame*>(GetMDIFrame());
    QRect client = main ? main->GetLaidOutClientRect() : QRect(0, 0, 800, 600);
    // A chart opened beside others is set off from the active one, so that both stay in sight.
    if (main)
        client = main->NewChildRect(this);
    MoveFrame(QRect(client.topLeft(), client.size()));
    if (g_startedWithCommandLine && g_firstChartHidden) {
        // Out of sight until start-up fits it.
        MoveFrame(QRect(0, -100, 0, 0));
        g_firstChartHidden = false;
    }
    const int column = ChartColumn(g_xSplitterSize, client.width());
    const int screenHeight = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().height() : 600;

    m_pSplitter = std::make_unique<CAdvancedSplitterWnd>();
    // The splitter starts locked and is freed once its panes stand.
    if (!m_pSplitter->CreateStatic(this, 1, 2, AFX_IDW_PANE_FIRST))
        return false;
    if (!m_pSplitter->CreateView(0, 0, [] { return new COrvantaView; }, QSize(column, screenHeight), context) ||
        !m_pSplitter->CreateView(0, 1, [] { return new CDataView; }, QSize(column, screenHeight), context))
        return false;
    if (CDataView* data = GetDataView())
        data->SetPaneModeSink([this](int mode) { DataPaneMode = mode; });
    m_pSplitter->SetColumnInfo(1, column, kMinDataWidth);
    SetChartColumn(column);
    m_pSplitter->SetLocked(false);
    // The width the user gives the chart is the one later windows open with; a window's own
    // layout (tiled, cascaded, fitted, maximised) is no choice to remember.
    m_pSplitter->SetUserMoveSink([this] {
        int current = 0, minimum = 0;
        m_pSplitter->GetColumnInfo(0, current, minimum);
        if (current > 0 && g_xSplitterSize != current) {
            g_xSplitterSize = current;
            CIO().SaveChartDisplaySettings();
        }
    });
    // A maximised window gives the wheel its normal share again, whatever its tile left.
    if (QMdiSubWindow* sub = GetSubWindow()) {
        QObject::connect(
            sub, &QMdiSubWindow::windowStateChanged, sub,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (!(now & Qt::WindowMaximized) || (before & Qt::WindowMaximized) || !m_pSplitter)
                    return;
                ActivatePaneLayouts();
                SetChartColumn(ChartColumn(g_xSplitterSize, m_pSplitter->GetWidget()->width()));
            },
            Qt::QueuedConnection);
    }
    if (CWnd* pane = m_pSplitter->GetPane(0, 0); auto* view = dynamic_cast<CView*>(pane))
        SetActiveView(view, false);
    return true;
}

COrvantaView* CChildFrame::GetChartView() const
{
    return m_pSplitter ? dynamic_cast<COrvantaView*>(m_pSplitter->GetPane(0, 0)) : nullptr;
}

CDataView* CChildFrame::GetDataView() const
{
    return m_pSplitter ? dynamic_cast<CDataView*>(m_pSplitter->GetPane(0, 1)) : nullptr;
}

bool CChildFrame::IsExportPaneShown() const
{
    COrvantaView* view = GetChartView();
    return view && view->IsExportPaneOpen();
}

bool CChildFrame::IsTextPanelShown() const
{
    COrvantaView* view = GetChartView();
    return view && view->IsTextPanelOpen();
}

void CChildFrame::MoveFrame(const QRect& rect)
{
    // The window of an MDI child is its sub-window; the frame's own widget sits inside it.
    if (QMdiSubWindow* sub = GetSubWindow())
        sub->setGeometry(rect);
    else
        MoveWindow(rect);
}

void CChildFrame::ActivatePaneLayouts()
{
    if (!m_pSplitter)
        return;
    QWidget* top = GetSubWindow() ? static_cast<QWidget*>(GetSubWindow()) : GetWidget();
    QList<QWidget*> chain;
    for (QWidget* w = m_pSplitter->GetWidget(); w; w = w->parentWidget()) {
        chain.prepend(w);
        if (w == top)
            break;
    }
    for (QWidget* w : chain) {
        if (w->layout())
            w->layout()->activate();
    }
}

void CChildFrame::SetChartColumn(int width)
{
    if (!m_pSplitter)
        return;
    // The splitter shares out its own width: let the frame's layout give it the current one first.
    ActivatePaneLayouts();
    m_pSplitter->SetColumnInfo(0, width, 0);
    m_pSplitter->RecalcLayout();
}

void CChildFrame::FitToClient()
{
    auto* main = dynamic_cast<CMainFrame*>(GetMDIFrame());
    if (!main)
        return;
    const QRect client = main->GetLaidOutClientRect();
    MoveFrame(QRect(QPoint(0, 0), client.size()));
    SetChartColumn(client.height());
}

void CChildFrame::MapHandlers()
{
    MapCommand(shell::ID_CHART_KIND_MENU, [this] {
        if (m_pChartDoc)
            m_pChartDoc->ToggleChartKind();
    });
    MapUpdate(shell::ID_CHART_KIND_MENU, [](CCmdUI* ui) { ui->Enable(true); });
    MapNotify(TBN_DROPDOWN, shell::IDW_CHARTBAR, [this](UINT, const void* extra, LRESULT* result) {
        if (const auto* info = static_cast<const NMTOOLBAR*>(extra))
            OnChartBarDropDown(info->iItem, info->rcButton);
        *result = 0;
    });
    MapNotify(TBN_DROPDOWN, shell::IDW_MAINBAR, [this](UINT, const void* extra, LRESULT* result) {
        const auto* info = static_cast<const NMTOOLBAR*>(extra);
        if (info && info->iItem == shell::ID_CHART_DESIGNER && m_pChartDoc)
            m_pChartDoc->OnOpenProject();
        *result = 0;
    });

    MapCommand(shell::ID_SAVE, [this] {
        // While the export pane is open Ctrl+G saves its text; otherwise the chart is saved.
        if (COrvantaView* view = GetChartView(); view && view->IsExportPaneOpen()) {
            view->GetRichView()->SaveFile();
            return;
        }
        if (CWnd* main = AfxGetMainWnd())
            main->SendCommand(ID_FILE_SAVE);
    });

    MapCommand(shell::ID_EXPORT_TEXT, [this] { OnExportText(); });
    MapUpdate(shell::ID_EXPORT_TEXT, [this](CCmdUI* ui) {
        const int kind = m_pChartDoc ? m_pChartDoc->GetObjects()->GetChartKind() : -1;
        const bool diagram = kind == 8 || kind == 9;
        const bool exportable = m_pChartDoc && !diagram && CExport::HasWriter(kind);
        ui->Enable(exportable && !IsExportPaneShown() && !IsTextPanelShown());
        ui->SetReason(diagram ? LoadString(shell::IDS_NO_TEXT_TO_EXPORT) : QString());
    });
    MapCommand(shell::ID_TEXT_GRAPHIC_MODE, [this] { OnTextGraphicMode(); });
    MapUpdate(shell::ID_TEXT_GRAPHIC_MODE, [this](CCmdUI* ui) { OnUpdateTextGraphicMode(ui); });

    MapCommand(shell::ID_EXPORT_GRAPHIC, [this] { OnExportGraphic(); });
    MapUpdate(shell::ID_EXPORT_GRAPHIC, [](CCmdUI* ui) { ui->Enable(true); });

    MapCommand(shell::ID_PREFERENCES, [this] { OnSettings(0); });
    MapCommand(shell::ID_CUSP_ORB, [this] { OnSettings(1); });
    MapUpdate(shell::ID_CUSP_ORB, [](CCmdUI* ui) { ui->Enable(true); });

    MapCommandRange(shell::ID_DATA_TREE, shell::ID_DATA_DISTRIBUTION, [this](UINT id) { OnDataPane(id); });
    MapUpdateRange(shell::ID_DATA_TREE, shell::ID_DATA_DISTRIBUTION, [this](CCmdUI* ui) {
        const int mode = int(ui->m_nID - shell::ID_DATA_TREE);
        ui->SetCheck(DataPaneMode == mode ? 1 : 0);
        // Speeds and distances mean nothing for midpoints.
        if (ui->m_nID == shell::ID_DATA_TREE + 3)
            ui->Enable(!(m_pChartDoc && m_pChartDoc->GetObjects()->GetChartKind() == 12));
    });
}

void CChildFrame::OnChartBarDropDown(UINT buttonId, const QRect& buttonRect)
{
    auto* main = dynamic_cast<CMainFrame*>(GetMDIFrame());
    if (buttonId != shell::ID_CHART_KIND_MENU || !main)
        return;
    const QWidget* bar = main->m_wndChartBar.GetWidget();
    // Under the button's lower left corner, one pixel below its edge.
    const QPoint bottomLeft(buttonRect.left(), buttonRect.top() + buttonRect.height());
    const QPoint at = bar ? bar->mapToGlobal(bottomLeft) : bottomLeft;
    m_menu.DestroyMenu();
    if (!m_menu.LoadMenu(shell::IDR_CHARTKIND_POPUP))
        return;
    m_menu.LoadToolbar(shell::IDB_CHARTKINDBAR);
    if (CMenu* popup = m_menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN, at.x(), at.y() + 1, main);
    m_menu.DestroyMenu();
}

void CChildFrame::OnExportGraphic()
{
    COrvantaView* view = GetChartView();
    if (!view || !m_pChartDoc)
        return;
    // The working folder is never changed here, so there is nothing to restore.
    const QString proposed = CIO::NameFirstLast(m_pChartDoc->GetObjects()->GetPersonInfo()->GetName());
    CFileDialog dialog(false, QString(), proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       QStringLiteral("GIF (*.gif)|*.gif||"), this);
    if (dialog.DoModal() != IDOK)
        return;
    const QString path = GifExportPath(dialog.GetPathName());
    const CRect output = view->GetOutputRect();
    QString reason;
    if (!view->ExportGraphic(path, output.right, output.bottom, 0x00FFFFFF, &reason))
        AfxMessageBox(QStringLiteral("No se pudo exportar el gráfico %1.\n%2").arg(path, reason), MB_OK | MB_ICONEXCLAMATION);
}

void CChildFrame::OnExportText()
{
    COrvantaView* view = GetChartView();
    if (!view || !m_pChartDoc)
        return;
    if (g_ShowPrintSettings) {
        CExportTemplateDlg dialog(this);
        dialog.m_nChartKind = m_pChartDoc->GetObjects()->GetChartKind();
        if (dialog.DoModal() != IDOK)
            return;
    }
    {
        CWaitCursor wait;
        view->ExportText();
        m_pChartDoc->UpdateMainFrame();
    }
}

void CChildFrame::OnDataPane(UINT id)
{
    const int mode = int(id - shell::ID_DATA_TREE);
    if (CDataView* data = GetDataView()) {
        data->SetActivePage(kDataPanePage[mode]);
        // The plain tables of chart 1, whatever the chart kind.
        if (mode >= 1 && mode <= 3)
            data->ShowPlainTable(mode - 1);
        else if (mode == 4 || mode == 5)
            data->ShowAspectMode(mode == 5);
    }
    DataPaneMode = mode;
    if (m_pSplitter) {
        m_pSplitter->SetActivePane(0, 0);
        // The splitter stays where the user left it; only a data pane pushed out of sight
        // comes back.
        int current = 0, minimum = 0;
        m_pSplitter->GetColumnInfo(1, current, minimum);
        if (current < kMinDataWidth)
            SetChartColumn(FiveEighths(GetClientRect().width()));
    }
}

void CChildFrame::OnTextGraphicMode()
{
    if (ChartShell().TimeBarExists())
        ChartShell().HideTimeBar();
    if (m_pSplitter)
        m_pSplitter->SetActivePane(0, 1);
    if (COrvantaView* view = GetChartView())
        view->ToggleTextPanel();
    if (CDataView* data = GetDataView())
        data->RefreshActivePage(0);
}

void CChildFrame::OnUpdateTextGraphicMode(CCmdUI* ui)
{
    COrvantaView* view = GetChartView();
    CDataView* data = GetDataView();
    const int kind = m_pChartDoc ? m_pChartDoc->GetObjects()->GetChartKind() : 0;
    const int page = data ? data->GetActivePage() : 0;
    ui->SetCheck(view && view->IsTextPanelOpen() ? 1 : 0);
    ui->Enable(!(view && view->IsExportPaneOpen()) && page != 3 && kind != 8 && kind != 9 &&
               !(kind == 12 && (page == 1 || page == 2)));
}

void CChildFrame::OnSetFocus()
{
    CMDIChildWnd::OnSetFocus();
    OnChartFocus();
}

void CChildFrame::OnMDIActivate(bool activate)
{
    CMDIChildWnd::OnMDIActivate(activate);
    // Activation by the main window is the focus change of a chart window here.
    if (activate)
        OnChartFocus();
}

void CChildFrame::OnChartFocus()
{
    if (m_pChartDoc) {
        m_pChartDoc->UpdateMainFrame();
        m_pChartDoc->UpdateTitle();
        // The notepad edits the texts of the chart last focused.
        ScribletChartDocument = m_pChartDoc;
    }
}
