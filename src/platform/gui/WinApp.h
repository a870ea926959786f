#pragma once

#include "platform/core/RecentFileList.h"
#include "platform/gui/CmdTarget.h"

#include <QString>

#include <memory>
#include <vector>

class CCommandActions;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CProfileStore;
class CWnd;
class QMenu;
class AppEventHook;
class CScreenFit;

// The application: document templates, main window, profile with the recent-file list, the
// update pass when the event loop is about to wait, and message pre-translation.
class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(const QString& appName = QString());
    ~CWinApp() override;

    virtual bool InitInstance();
    virtual int ExitInstance();
    // Runs the event loop until the main window goes.
    int Run();

    CWnd* m_pMainWnd = nullptr;
    CFrameWnd* GetMainFrame() const;
    const QString& GetAppName() const { return m_strAppName; }

    CCommandActions& Commands() { return *m_commands; }

    // Templates are owned by the application.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetTemplates() const { return m_templates; }
    // Activates a document already open under exactly this path, else opens it through the
    // first template.
    virtual CDocument* OpenDocumentFile(const QString& path);
    bool SaveAllModified();
    void CloseAllDocuments();
    std::vector<CDocument*> GetAllDocuments() const;

    // The profile: in memory until a registry key is set, then the registry under
    // "Software\<key>\<application name>".
    void SetRegistryKey(const QString& key);
    void SetProfile(std::unique_ptr<CProfileStore> profile);
    CProfileStore& Profile() { return *m_profile; }
    QString GetProfileString(const QString& section, const QString& entry, const QString& fallback = QString()) const;
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
    int GetProfileInt(const QString& section, const QString& entry, int fallback) const;
    bool WriteProfileInt(const QString& section, const QString& entry, int value);
    QByteArray GetProfileBinary(const QString& section, const QString& entry) const;
    bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value);

    // Reads the recent-file list of this size from the profile.
    void LoadStdProfileSettings(int recentFiles = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(const QString& path);
    // Shows the recent files in place of the menu's "recent file" entry (disabled while the list
    // is empty).
    void UpdateRecentFileMenu(QMenu* menu);
    CRecentFileList* GetRecentFileList() { return m_recentFiles.get(); }

    // The update pass of the main frame (also run when the event loop is about to wait).
    virtual void OnIdle();
    // Routes a command from a menu, toolbar or accelerator to the main window, else here.
    bool RouteCommand(UINT id);

    bool OnCmdMsg(CmdMsg& msg) override;

protected:
    virtual void OnFileNew();
    virtual void OnFileOpen();
    void OnOpenRecentFile(UINT id);

private:
    friend class AppEventHook;
    QString m_strAppName;
    QString m_registryKey;
    std::unique_ptr<CCommandActions> m_commands;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CProfileStore> m_profile;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<AppEventHook> m_hook;
    // Every framed window the program shows stays on the screen.
    std::unique_ptr<CScreenFit> m_screenFit;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
