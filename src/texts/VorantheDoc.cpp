/*
 * Shows a set of local pages in a text browser inside a child window. The frame first takes the
 * size of the main window's client area, then the view builds its browser widget, sets the
 * document's title and loads the start page. Back, forward and start page run as commands whose
 * handlers and enabled states are mapped in the view's constructor. The browser keeps the page
 * history, so neither the document nor the view stores a position.
 */
#include "texts/VorantheDoc.h"

#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/FrameworkIds.h"
#include "texts/ExportIds.h"
#include "texts/ScribletHost.h"

#include <QMdiSubWindow>
#include <QTextBrowser>

using namespace textids;

CVorantheDoc::CVorantheDoc() = default;
CVorantheDoc::~CVorantheDoc() = default;

bool CVorantheDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

bool CVorantheFrame::OnCreateClient(CCreateContext* context)
{
    // The size is set before the base class builds the client, and it is skipped when there is no
    // main frame or subwindow yet.
    if (CMDIFrameWnd* main = GetMDIFrame(); main && GetSubWindow())
        GetSubWindow()->setGeometry(QRect(QPoint(0, 0), main->GetMdiClientRect().size()));
    return CMDIChildWnd::OnCreateClient(context);
}

void CVorantheFrame::OnMDIActivate(bool activate)
{
    CMDIChildWnd::OnMDIActivate(activate);
    if (activate) {
        if (IScribletHost* host = GetScribletHost())
            host->CloseTimeBar();
    }
}

CVorantheExView::CVorantheExView()
{
    MapCommand(ID_START_PAGE, [this] { OnShowStartPage(); });
    MapCommand(ID_BACK, [this] { OnBack(); });
    MapCommand(ID_FORWARD, [this] { OnForward(); });
    MapUpdate(ID_START_PAGE, [](CCmdUI* ui) { ui->Enable(true); });
    // Without a browser widget the command is disabled, because GetBrowser gives null and the test
    // stops there.
    MapUpdate(ID_BACK, [this](CCmdUI* ui) { ui->Enable(GetBrowser() && GetBrowser()->isBackwardAvailable()); });
    MapUpdate(ID_FORWARD, [this](CCmdUI* ui) { ui->Enable(GetBrowser() && GetBrowser()->isForwardAvailable()); });
}

CVorantheExView::~CVorantheExView() = default;

QWidget* CVorantheExView::CreateViewWidget(QWidget* parent)
{
    auto* browser = new QTextBrowser(parent);
    // Links between the pages are followed by the browser itself, while external links are not
    // handed to the desktop.
    browser->setOpenLinks(true);
    browser->setOpenExternalLinks(false);
    browser->setFrameShape(QFrame::NoFrame);
    // A right click shows the viewer's own three commands, never the browser's menu.
    browser->setContextMenuPolicy(Qt::CustomContextMenu);
    // The browser is also the connection's context object, so the handler goes away with it. The
    // position arrives in viewport coordinates and is mapped to the screen for ShowPopup.
    QObject::connect(browser, &QTextBrowser::customContextMenuRequested, browser,
                     [this, browser](const QPoint& at) { ShowPopup(browser->viewport()->mapToGlobal(at)); });
    return browser;
}

QTextBrowser* CVorantheExView::GetBrowser() const
{
    return qobject_cast<QTextBrowser*>(GetWidget());
}

QUrl CVorantheExView::StartPage(const QString& programFolder)
{
    // One trailing separator is dropped, so "/opt/x/" and "/opt/x" give the same URL.
    QString folder = programFolder;
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return QUrl::fromLocalFile(folder + Folders::FromWindowsPath(LoadString(IDS_START_PAGE)));
}

void CVorantheExView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (CDocument* doc = GetDocument())
        doc->SetTitle(LoadStringPart(IDS_PRAXILUNE, 0));
    OnShowStartPage();
}

void CVorantheExView::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    if (activate) {
        if (IScribletHost* host = GetScribletHost())
            host->CloseTimeBar();
    }
    CView::OnActivateView(activate, activated, deactivated);
}

void CVorantheExView::OnShowStartPage()
{
    if (QTextBrowser* browser = GetBrowser())
        browser->setSource(StartPage(Folders::ProgramFolder()));
}

void CVorantheExView::OnBack()
{
    if (QTextBrowser* browser = GetBrowser())
        browser->backward();
}

void CVorantheExView::OnForward()
{
    if (QTextBrowser* browser = GetBrowser())
        browser->forward();
}

void CVorantheExView::ShowPopup(const QPoint& at)
{
    // The menu is a member used again for each right click, so it is emptied before loading and
    // once more after tracking.
    m_popup.DestroyMenu();
    if (!m_popup.LoadMenu(IDR_VORANTHE_POPUP))
        return;
    m_popup.LoadToolbar(IDB_VORANTHE);
    if (CMenu* popup = m_popup.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN, at.x(), at.y(), this);
    m_popup.DestroyMenu();
}
