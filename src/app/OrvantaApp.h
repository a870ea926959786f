#pragma once

#include "app/CommandLineInfo.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/WinApp.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CDocTemplate;
class CMainFrame;
class CScribletDoc;

// The application: start-up and shut-down, the document templates and the application-wide
// state (known charts, the browser's queue, the default-printer flag, the credits text).
class COrvantaApp : public CWinApp
{
public:
    // A chart picked in the chart browser: its person id, the browser row it came from and its
    // file, which is what opens (person ids are checksums of names and may be shared).
    struct PInfo
    {
        int32_t personId = 0;
        int32_t row = 0;
        QString path;
    };

    // The arguments after the program's name.
    explicit COrvantaApp(const QStringList& arguments = {});
    ~COrvantaApp() override;

    bool InitInstance() override;
    int ExitInstance() override;

    // True when the known-chart list is usable, after rebuilding it when needed.
    bool CheckUserList();
    // The folder of the program, ending in '/'.
    static QString GetProgramFolder();
    // Says once that newer shipped texts were kept out of an edition database the user edited.
    void TellNewerTexts();
    // Activates the window of a chart that is open under exactly this path, else opens it.
    void OpenChartFile(const QString& path);
    // A chart file moved elsewhere: its open document goes on with the file at its new place.
    void FollowMovedChartFile(const QString& from, const QString& to);
    void OpenScriblet();
    void RedrawAllCharts();
    void RecalcAllCharts();
    void CloseScribletDocuments();
    // The open text editor's document, or null.
    CScribletDoc* GetScribletDocument() const;
    // The help call after the program's mapping of contexts and commands.
    void WinHelp(unsigned context, unsigned command);
    static void MapHelp(unsigned& context, unsigned& command);
    // The About box's text: the credits without the markers of the scrolling credits (a line's
    // style character at its end, picture lines).

    CMainFrame* GetOrvantaMainFrame() const;
    const CCommandLineInfo& CommandLine() const { return m_cmdInfo; }
    // After printing from the command line (/p): the exit status; -1 when the start did not print.
    int PrintModeExit() const { return m_printModeExit; }

    PInfo CurrentSelection;
    std::vector<PInfo> BrowserSelection;
    int HasDefaultPrinter = 0;
    QString CreditsText;
    CDocTemplate* m_pScribletTemplate = nullptr;
    CDocTemplate* m_pHtmlTemplate = nullptr;
    CDocTemplate* m_pChartTemplate = nullptr;

    void AddToRecentFileList(const QString& path) override;

protected:
    void OnFileNew() override;
    void OnFileOpen() override;

private:
    void OnAppAbout();
    void OnPraxilune();
    CDocTemplate* FindTemplate(const QString& documentName) const;
    // Opens the command line's chart and prints it without a window; the exit status.
    int PrintChartFromCommandLine();

    QStringList m_arguments;
    CCommandLineInfo m_cmdInfo;
    // Print mode has nobody to answer a box: its messages go to standard error.
    std::unique_ptr<ModalHook::Scope> m_printModeMessages;
    int m_printModeExit = -1;
};

COrvantaApp* OrvantaApp();
