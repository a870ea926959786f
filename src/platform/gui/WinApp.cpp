/*
 * Holds the application's shared state and links Qt's event loop to the windows. Input passes
 * AppEventHook before its target sees it, and commands from actions go through RouteCommand to the
 * main window, or straight to the application when there is none. Documents are reached through
 * the templates, settings through one replaceable profile store. That store has to be chosen
 * before LoadStdProfileSettings, which reads the recent files from it; Run ends with ExitInstance,
 * which writes them back.
 */
#include "platform/gui/WinApp.h"

#include "platform/core/Profile.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/Document.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ModalRuns.h"
#include "platform/gui/ScreenFit.h"
#include "platform/gui/View.h"
#include "platform/gui/Wnd.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

namespace {
// The object constructed last; AfxGetApp and AfxGetMainWnd answer from it.
CWinApp* g_app = nullptr;
const char* const kRecentPlaceholder = "orvRecentPlaceholder";

bool IsPreTranslated(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default: {
        auto* message = dynamic_cast<CMessageEvent*>(event);
        // A message event counts only when it was posted; one that was sent goes to its target
        // without pre-translation.
        return message && message->posted;
    }
    }
}
}  // namespace

// The application's link to the event loop: pre-translation of input and posted messages, and
// the update pass when the loop is about to wait.
class AppEventHook : public QObject
{
public:
    explicit AppEventHook(CWinApp* app) : m_app(app)
    {
        // The filter sits on the application object, so it sees events before the filters and
        // handlers of their targets. The application object must therefore exist before the hook
        // is made.
        if (qApp)
            qApp->installEventFilter(this);
        if (auto* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_app->OnIdle(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events raised while a window pre-translates another one pass straight through, which
        // keeps the filter from re-entering itself.
        if (m_inside || !IsPreTranslated(event))
            return false;
        CWnd* wnd = CWnd::FromEventTarget(watched);
        if (!wnd && !m_app->m_pMainWnd)
            return false;
        m_inside = true;
        bool consumed = false;
        bool mainSeen = false;
        // The target's window is asked first, then its parents outwards, until one consumes the
        // event.
        for (CWnd* w = wnd; w && !consumed; w = w->GetParent()) {
            mainSeen = mainSeen || w == m_app->m_pMainWnd;
            consumed = w->PreTranslateMessage(watched, event);
        }
        // A window outside the main window's parent chain still gives the main window its turn;
        // mainSeen keeps it from being asked twice.
        if (!consumed && !mainSeen && m_app->m_pMainWnd)
            consumed = m_app->m_pMainWnd->PreTranslateMessage(watched, event);
        m_inside = false;
        return consumed;
    }

private:
    CWinApp* m_app;
    bool m_inside = false;
};

CWinApp::CWinApp(const QString& appName)
    : m_strAppName(appName.isEmpty() ? QCoreApplication::applicationName() : appName),
      m_commands(std::make_unique<CCommandActions>()),
      m_profile(std::make_unique<CMemoryProfile>())
{
    g_app = this;
    InstallWindowModalRuns();
    m_commands->SetTriggerHandler([this](UINT id) { RouteCommand(id); });
    m_hook = std::make_unique<AppEventHook>(this);
    m_screenFit = std::make_unique<CScreenFit>();
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](UINT id) { OnOpenRecentFile(id); });
    MapUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](CCmdUI* ui) {
        // The distance from the first identifier is the index in the list: ID_FILE_MRU_FILE1 + 2
        // stands for index 2, the third file. Slots without a path, or without a loaded list, are
        // disabled.
        const int index = static_cast<int>(ui->m_nID - ID_FILE_MRU_FILE1);
        ui->Enable(m_recentFiles && !(*m_recentFiles)[index].isEmpty());
    });
    MapCommand(ID_APP_EXIT, [this] {
        if (m_pMainWnd && m_pMainWnd->GetWidget())
            m_pMainWnd->GetWidget()->close();
    });
}

CWinApp::~CWinApp()
{
    // The hook goes first, so neither input nor an idle pass reaches an application being taken
    // apart.
    m_hook.reset();
    m_screenFit.reset();
    if (m_pMainWnd) {
        CWnd* main = m_pMainWnd;
        // Cleared before the window is destroyed, so AfxGetMainWnd already returns null to code
        // that runs during the destruction.
        m_pMainWnd = nullptr;
        main->DestroyWindow();
    }
    // Follows the main window, whose views leave their documents in OnDestroy and need them alive
    // until then.
    m_templates.clear();
    // A newer application object may have taken the place; it is left alone.
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

bool CWinApp::InitInstance()
{
    return true;
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

int CWinApp::Run()
{
    // Without a main window the loop is not entered, yet ExitInstance still runs. A non-zero code
    // of the loop wins: 2 from the loop and 3 from ExitInstance give 2, while 0 and 3 give 3.
    const int code = m_pMainWnd ? QApplication::exec() : 0;
    const int exitCode = ExitInstance();
    return code ? code : exitCode;
}

CFrameWnd* CWinApp::GetMainFrame() const
{
    return dynamic_cast<CFrameWnd*>(m_pMainWnd);
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    // Order matters: the first template added is the one that creates new documents and opens
    // files.
    m_templates.emplace_back(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const QString& path)
{
    for (const auto& docTemplate : m_templates) {
        for (CDocument* document : docTemplate->GetDocuments()) {
            // Paths are compared as plain text. An empty path asks for a new document, so it
            // matches no open one, not even another unsaved document.
            if (!path.isEmpty() && document->GetPathName() == path) {
                if (CView* view = document->GetFirstView(); view && view->GetParentFrame())
                    view->GetParentFrame()->ActivateFrame();
                return document;
            }
        }
    }
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(path);
}

bool CWinApp::SaveAllModified()
{
    for (const auto& docTemplate : m_templates) {
        // The first refusal ends the pass; templates asked earlier may have saved their documents
        // by then.
        if (!docTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void CWinApp::CloseAllDocuments()
{
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}

std::vector<CDocument*> CWinApp::GetAllDocuments() const
{
    std::vector<CDocument*> documents;
    for (const auto& docTemplate : m_templates)
        documents.insert(documents.end(), docTemplate->GetDocuments().begin(), docTemplate->GetDocuments().end());
    return documents;
}

void CWinApp::SetRegistryKey(const QString& key)
{
    m_registryKey = key;
    // Replaces the store without copying what was written to the previous one.
    m_profile = std::make_unique<CRegistryProfile>(key, m_strAppName);
}

void CWinApp::SetProfile(std::unique_ptr<CProfileStore> profile)
{
    // A null store is ignored, because the profile methods below use m_profile without a test.
    if (profile)
        m_profile = std::move(profile);
}

QString CWinApp::GetProfileString(const QString& section, const QString& entry, const QString& fallback) const
{
    return m_profile->GetString(section, entry, fallback);
}

bool CWinApp::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    return m_profile->WriteString(section, entry, value);
}

int CWinApp::GetProfileInt(const QString& section, const QString& entry, int fallback) const
{
    return m_profile->GetInt(section, entry, fallback);
}

bool CWinApp::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    return m_profile->WriteInt(section, entry, value);
}

QByteArray CWinApp::GetProfileBinary(const QString& section, const QString& entry) const
{
    return m_profile->GetBinary(section, entry);
}

bool CWinApp::WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value)
{
    return m_profile->WriteBinary(section, entry, value);
}

void CWinApp::LoadStdProfileSettings(int recentFiles)
{
    // Until this runs there is no list, and the recent file methods do nothing.
    m_recentFiles = std::make_unique<CRecentFileList>(recentFiles);
    m_recentFiles->ReadList(*m_profile);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_recentFiles)
        m_recentFiles->WriteList(*m_profile);
}

void CWinApp::AddToRecentFileList(const QString& path)
{
    if (!m_recentFiles)
        return;
    m_recentFiles->Add(path);
    // Kept at once: a run that ends without ExitInstance keeps its list too.
    SaveStdProfileSettings();
}

void CWinApp::UpdateRecentFileMenu(QMenu* menu)
{
    // The first entry anchors the others, so the menu must already contain it.
    QAction* first = m_commands->Find(ID_FILE_MRU_FILE1);
    if (!m_recentFiles || !menu || !first || !menu->actions().contains(first))
        return;
    // The menu resource's text stands for the empty list.
    if (!first->property(kRecentPlaceholder).isValid())
        first->setProperty(kRecentPlaceholder, first->text());
    const QStringList entries = m_recentFiles->Entries();
    QAction* previous = first;
    // With four slots and two files, slots 0 and 1 get names while 2 and 3 leave the menu. The
    // second condition stops at the last identifier reserved for recent files.
    for (int i = 0; i < m_recentFiles->GetSize() && ID_FILE_MRU_FILE1 + unsigned(i) <= ID_FILE_MRU_LAST; ++i) {
        QAction* action = m_commands->Action(ID_FILE_MRU_FILE1 + unsigned(i));
        const bool listed = i < entries.size();
        // Slot 0 stays even when the list is empty, to show the placeholder and keep the anchor.
        // Removing an action from a menu does not delete it, so it can come back later.
        if (i > 0 && !listed) {
            menu->removeAction(action);
            continue;
        }
        if (i > 0 && !menu->actions().contains(action)) {
            const qsizetype at = menu->actions().indexOf(previous) + 1;
            // A null position makes Qt append, which is needed when the previous entry is the
            // menu's last.
            menu->insertAction(at < menu->actions().size() ? menu->actions().at(at) : nullptr, action);
        }
        if (listed) {
            // "&1 Name.kvd", the whole path in the status bar; '&' of a name is no mnemonic.
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(entries[i]).fileName().replace(u'&', QStringLiteral("&&"))));
            action->setStatusTip(entries[i]);
            action->setEnabled(true);
        } else {
            action->setText(first->property(kRecentPlaceholder).toString());
            action->setEnabled(false);
        }
        previous = action;
    }
}

void CWinApp::OnIdle()
{
    static bool inside = false;
    // Updating the commands may run an event loop that goes idle itself; the guard stops that
    // nested pass.
    if (inside)
        return;
    inside = true;
    if (CFrameWnd* frame = GetMainFrame(); frame && frame->IsWindow())
        frame->OnIdleUpdateCmdUI();
    inside = false;
}

bool CWinApp::RouteCommand(UINT id)
{
    if (m_pMainWnd)
        return m_pMainWnd->SendCommand(id);
    // With no window to route through, only the application's own handlers are left.
    return RunEnabledCommand(id);
}

bool CWinApp::OnCmdMsg(CmdMsg& msg)
{
    return DispatchOwn(msg);
}

void CWinApp::OnFileNew()
{
    // The empty path stands for a new document.
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen()
{
    // Needs a file dialog; see FileDialog.
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_recentFiles)
        return;
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    const QString path = (*m_recentFiles)[index];
    // A file that cannot be opened loses its entry, and the shorter list is saved at once. A slot
    // without a path is left as it is.
    if (!path.isEmpty() && !OpenDocumentFile(path)) {
        m_recentFiles->Remove(index);
        SaveStdProfileSettings();
    }
}
