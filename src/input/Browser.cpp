#include "input/Browser.h"

#include "input/BrowserIds.h"
#include "input/BrowserListView.h"
#include "input/DirTreeCtrl.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ScreenFit.h"
#include "platform/gui/SystemMetrics.h"

#include <QEventLoop>

#include <algorithm>
#include <QKeyEvent>
#include <QLayout>
#include <QSplitter>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Posted by Esc: Cancel runs once the key's own handling is over.
constexpr UINT kMsgCancel = 7001;

QString WithoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

}  // namespace

bool CBrowserStatusBar::Create(CFrameWnd* parent)
{
    if (!CStatusBar::Create(parent))
        return false;
    QWidget* bar = GetWidget();
    // The bar's own font for the buttons. The classic face has no smaller size than its 8-point
    // one, which a character height of 8 pixels picks; a scalable face needs that size itself.
    m_font = QFont(QStringLiteral("MS Sans Serif"));
    m_font.setStyleHint(QFont::SansSerif);
    m_font.setStyleStrategy(QFont::PreferDefault);
    m_font.setPointSize(BrowserIds::kButtonFontHeight);
    m_font.setWeight(QFont::Normal);
    m_ok = new QPushButton(LoadString(BrowserIds::kStrOk), bar);
    m_cancel = new QPushButton(LoadString(BrowserIds::kStrCancel), bar);
    for (QPushButton* button : {m_ok.data(), m_cancel.data()}) {
        button->setFont(m_font);
        button->setAutoDefault(false);
        button->show();
    }
    SetControlId(m_ok, IDOK);
    SetControlId(m_cancel, IDCANCEL);
    m_ok->setEnabled(false);
    auto* browser = dynamic_cast<CBrowser*>(parent);
    QObject::connect(m_ok, &QPushButton::clicked, m_ok, [browser] {
        if (browser)
            browser->CloseWith(1);
    });
    QObject::connect(m_cancel, &QPushButton::clicked, m_cancel, [browser] {
        if (browser)
            browser->CloseWith(0);
    });
    // Room for the buttons above the bar's lower edge.
    bar->setMinimumHeight(GetSystemMetrics(SM_CYMENU) + 6);
    PlaceButtons();
    return true;
}

void CBrowserStatusBar::PlaceButtons()
{
    QWidget* bar = GetWidget();
    if (!bar || !m_ok || !m_cancel)
        return;
    const int right = bar->width();
    const int height = GetSystemMetrics(SM_CYMENU);
    const int top = std::max(0, (bar->height() - height) / 2);
    m_cancel->setGeometry(right - BrowserIds::kCancelLeft, top, BrowserIds::kCancelLeft - BrowserIds::kCancelRight,
                          height);
    m_ok->setGeometry(right - BrowserIds::kOkLeft, top, BrowserIds::kOkLeft - BrowserIds::kOkRight, height);
}

void CBrowserStatusBar::OnSize(UINT type, int cx, int cy)
{
    CStatusBar::OnSize(type, cx, cy);
    PlaceButtons();
}

void CBrowserStatusBar::OnUpdateCmdUI(CFrameWnd*, bool)
{
    // The buttons are the bar's own: the list enables OK.
}

bool CBrowserStatusBar::IsOwnButton(const QWidget* widget) const
{
    return widget == m_ok || widget == m_cancel;
}

CBrowser::CBrowser()
{
    // The host destroys the browser after its loop.
    m_bAutoDelete = false;
    MapMessage(BrowserIds::kMsgSyncFolder, [this](WPARAM, LPARAM) {
        OnSyncFolder();
        return LRESULT(0);
    });
    MapMessage(kMsgCancel, [this](WPARAM, LPARAM) {
        if (!m_closed)
            CloseWith(0);
        return LRESULT(0);
    });
}

CBrowser::~CBrowser()
{
    if (m_loop)
        m_loop->exit(0);
}

void CBrowser::SetFolder(const QString& folder)
{
    m_folder = WithoutTrailingSlash(folder);
    SetTitle(m_folder);
}

bool CBrowser::CreateBrowser(CWnd* owner, IBrowserHost* host, const QRect& rect)
{
    (void)owner;
    m_host = host;
    m_strTitle = m_folder;
    // A window of its own: a child of the disabled host window would be disabled with it.
    if (!LoadFrame(0, nullptr, nullptr))
        return false;
    QWidget* window = GetWidget();
    window->setWindowTitle(m_folder);
    // The rectangle is the host's frame: the browser's own frame covers it.
    if (rect.isValid())
        CScreenFit::PlaceFrame(window, rect);
    // The panes take their sizes from the laid-out window: the list's columns follow its width.
    if (QLayout* layout = window->layout())
        layout->activate();
    m_wndSplitter.RecalcLayout();
    // The panes in the order they were made: the tree first, then the list, which fills itself.
    if (CBrowserTreeView* tree = GetTreeView())
        tree->OnInitialUpdate();
    if (CBrowserListView* list = GetListView())
        list->OnInitialUpdate();
    return true;
}

int CBrowser::OnCreate()
{
    if (!m_wndStatusBar.Create(this))
        return -1;
    return 0;
}

bool CBrowser::OnCreateClient(CCreateContext* context)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2))
        return false;
    const int width = GetWidget() ? GetWidget()->width() : 0;
    if (!m_wndSplitter.CreateView(0, 0, [] { return new CBrowserTreeView; }, QSize(BrowserIds::kTreeWidth, 0), context))
        return false;
    if (!m_wndSplitter.CreateView(0, 1, [] { return new CBrowserListView; },
                                  QSize(std::max(0, width - BrowserIds::kTreeWidth), 0), context))
        return false;
    m_wndSplitter.SetColumnInfo(0, BrowserIds::kTreeWidth, 0);
    // A wider or narrower window changes the list, not the tree.
    if (auto* splitter = qobject_cast<QSplitter*>(m_wndSplitter.GetWidget())) {
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
    }
    m_wndSplitter.RecalcLayout();
    // The splitter starts locked and is freed once its panes stand.
    m_wndSplitter.SetLocked(false);
    return true;
}

CBrowserTreeView* CBrowser::GetTreeView() const
{
    return dynamic_cast<CBrowserTreeView*>(m_wndSplitter.GetPane(0, 0));
}

CBrowserListView* CBrowser::GetListView() const
{
    return dynamic_cast<CBrowserListView*>(m_wndSplitter.GetPane(0, 1));
}

QStringList CBrowser::GetDriveRoots() const
{
    CBrowserTreeView* tree = GetTreeView();
    return tree ? tree->GetTree().GetTopPaths() : QStringList();
}

int CBrowser::RunModalLoop()
{
    ModalRequest request;
    request.kind = ModalKind::Loop;
    request.caption = m_folder;
    request.object = GetWidget();
    const ModalAnswer answer = ModalHook::Run(request, [this] {
        if (m_closed)
            return ModalAnswer(1);
        QEventLoop loop;
        m_loop = &loop;
        if (QWidget* window = GetWidget()) {
            window->show();
            window->raise();
            window->activateWindow();
        }
        const int result = loop.exec();
        m_loop = nullptr;
        return ModalAnswer(result);
    });
    return answer.result;
}

void CBrowser::EnableOk(bool enable)
{
    if (QPushButton* ok = m_wndStatusBar.GetOkButton())
        ok->setEnabled(enable);
}

void CBrowser::CloseWith(int ok)
{
    m_ok = ok;
    OnClose();
}

void CBrowser::PostCancel()
{
    PostMessage(kMsgCancel);
}

void CBrowser::OnClose()
{
    if (m_closed)
        return;
    CBrowserListView* list = GetListView();
    if (m_ok) {
        std::vector<BrowserChoice> choices;
        if (list) {
            CAdvancedListCtrl& ctrl = list->GetList();
            for (int row = ctrl.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = ctrl.GetNextItem(row, LVNI_SELECTED)) {
                const BrowserRow* entry = list->RowAt(row);
                // Only charts are opened; a folder chosen with them has no chart to open.
                if (entry && entry->kind == BrowserRow::Kind::Chart)
                    choices.push_back({int32_t(uint32_t(ctrl.GetItemData(row)) % 65536u), row, entry->path});
            }
        }
        if (m_host)
            m_host->QueueBrowserCharts(choices);
    } else {
        m_chosenFile.clear();
    }
    m_closed = true;
    if (m_loop)
        m_loop->exit(1);
    if (m_host)
        m_host->BrowserClosed();
    if (QWidget* window = GetWidget())
        window->hide();
}

void CBrowser::TellChartFileMoved(const QString& from, const QString& to)
{
    if (m_host)
        m_host->ChartFileMoved(from, to);
}

void CBrowser::OnSyncFolder()
{
    CBrowserTreeView* view = GetTreeView();
    if (!view)
        return;
    CDirTreeCtrl& tree = view->GetTree();
    QWidget* widget = tree.GetWidget();
    if (widget)
        widget->setUpdatesEnabled(false);
    tree.SetSelPath(m_folder);
    if (widget)
        widget->setUpdatesEnabled(true);
}

bool CBrowser::PreTranslateMessage(QObject* target, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return CFrameWnd::PreTranslateMessage(target, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || m_closed)
        return CFrameWnd::PreTranslateMessage(target, event);
    // Esc in any pane cancels; its key-up goes nowhere.
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget || widget->window() != GetWidget())
        return false;
    if (event->type() == QEvent::KeyPress)
        PostCancel();
    return true;
}
