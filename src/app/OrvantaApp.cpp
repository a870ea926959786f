#include "app/OrvantaApp.h"

#include "app/AboutDlg.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/KnownChartScan.h"
#include "app/MainFrame.h"
#include "app/MyFileDialog.h"
#include "app/OrvantaDoc.h"
#include "app/OrvantaPrint.h"
#include "app/OrvantaView.h"
#include "app/ShellIds.h"
#include "controls/LumoMenu.h"
#include "controls/SplashWnd.h"
#include "input/Dao.h"
#include "input/DialogNew.h"
#include "input/InputIds.h"
#include "input/NewerTexts.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"
#include "panels/IDataView.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Registry.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/core/Services.h"
#include "platform/core/StringTable.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/SymbolFont.h"
#include "print/Print.h"
#include "print/PrintSettings.h"
#include "texts/ExportIds.h"
#include "texts/ScribletDoc.h"
#include "texts/ScribletFrame.h"
#include "texts/ScribletView.h"
#include "texts/VorantheDoc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>
#include <optional>

namespace {
constexpr const char* kRegistryKey = "Orvanta";
// The name the windows and message boxes carry.
constexpr const char* kProgramName = "Orvanta";
constexpr int kRecentFiles = 4;
constexpr const char* kUsersFile = "Users.dat";

QString ChartDocStrings()
{
    return LoadString(int(shell::IDR_CHARTTYPE));
}

// Windows without a picture of their own, the chart windows among them, show the natal chart's
// button (the chart-kind bar's images are on the commands by now) rather than the toolkit's logo.
void SetProgramIcon(CCommandActions& commands)
{
    const QIcon natal = commands.Action(ID_CHART_NATAL)->icon();
    if (!natal.isNull())
        QApplication::setWindowIcon(natal);
}
}  // namespace

COrvantaApp* OrvantaApp()
{
    return dynamic_cast<COrvantaApp*>(AfxGetApp());
}

COrvantaApp::COrvantaApp(const QStringList& arguments)
    : CWinApp(LoadString(int(AFX_IDS_APP_TITLE))), m_arguments(arguments)
{
    // Message boxes and Qt's own dialogs are titled with the program's name, not the file's. As
    // the name rather than a display name: window managers would add that to every title.
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    MapCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    MapCommand(shell::ID_PRAXILUNE, [this] { OnPraxilune(); });
    MapCommand(ID_FILE_PRINT_SETUP, [] {
        if (RunPrintSetupDialog(AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr) &&
            !SavePrinterFontAndMargins())
            AfxMessageBox(RegistryFailureMessage(QStringLiteral("No se ha podido guardar el papel elegido.")),
                          MB_OK | MB_ICONEXCLAMATION);
    });
}

COrvantaApp::~COrvantaApp()
{
    // The ephemeris library keeps open files between calculations.
    CKosmosEx::CloseEphemeris();
}

CMainFrame* COrvantaApp::GetOrvantaMainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

QString COrvantaApp::GetProgramFolder()
{
    return Folders::ProgramFolder();
}

void COrvantaApp::TellNewerTexts()
{
    const QString folder = GetProgramFolder() + LoadString(InputIds::kStrTextFolder) + u'/';
    const QStringList names = TakeNewerTextNotices(folder);
    if (!names.isEmpty())
        AfxMessageBox(LoadString(InputIds::kStrNewerTexts).arg(names.join(QStringLiteral(", "))),
                      MB_OK | MB_ICONINFORMATION);
    // The user's own copies keep the user's texts over a newer shipped edition.
    const QStringList copies = TakeNewerEditionNotices(UserTextFolder(), folder);
    if (!copies.isEmpty())
        AfxMessageBox(LoadString(InputIds::kStrNewerEdition)
                          .arg(copies.join(QStringLiteral(", ")), QDir::toNativeSeparators(UserTextFolder())),
                      MB_OK | MB_ICONINFORMATION);
}

bool COrvantaApp::CheckUserList()
{
    if (!CIO::UsersFileExists()) {
        KnownChartScan::Rebuild();
        return true;
    }
    if (CIO::LoadUsersList())
        return true;
    // Unreadable: deleted and rebuilt; only a list that cannot be deleted stops the start.
    QFile users(CIO::GetSharedFolder() + QLatin1String(kUsersFile));
    if (!users.remove())
        return false;
    return CheckUserList();
}

bool COrvantaApp::InitInstance()
{
    // A file-size limit (ulimit -f) would end the program in the middle of a save.
    IgnoreFileSizeSignal();
    // The start sets many settings; each registry file is written once, when the window
    // stands, rather than once a value. It ends before anything may ask the user.
    std::optional<CRegistryBatch> batch(std::in_place);
    m_cmdInfo.Parse(m_arguments);
    const bool printMode = m_cmdInfo.IsPrintMode();
    // In print mode nothing waits for a user, from the first step on (the known-chart scan of a
    // first start included): questions take their default answer, messages become lines on
    // standard error, and the windows of modal runs are never shown.
    if (printMode) {
        m_printModeMessages = std::make_unique<ModalHook::Scope>([](const ModalRequest& request) {
            if (request.kind == ModalKind::MessageBox)
                std::fprintf(stderr, "%s\n", qPrintable(request.text.simplified()));  // one line a message
            return ModalHook::Unanswered(request);
        });
    }
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint && m_cmdInfo.m_strFileName.isEmpty()) {
        std::fputs("Falta el horóscopo que imprimir: orvanta /p ARCHIVO.kvd\n", stderr);
        m_printModeExit = 2;
        return true;
    }
    if (!CheckUserList())
        return false;
    if (!printMode) {
        CSplashWnd::EnableSplashScreen(m_cmdInfo.m_bShowSplash);
        CSplashWnd::ShowSplashScreen();
    }
    LoadOrbTables(nullptr, -1, 1);
    // A word processor opening an exported RTF finds the symbol face among the user's fonts.
    if (QString error; !InstallSymbolFontForUser(&error))
        std::fprintf(stderr, "%s\n", qPrintable(error));
    // The new-chart dialog; a dialog a test has put in place stays.
    if (DialogNewFactory scripted = InstallDialogNewFactory(nullptr))
        InstallDialogNewFactory(std::move(scripted));
    else
        InstallDialogNew();

    CIO io;
    io.LoadChartDisplaySettings();
    io.LoadLastLayout();
    io.LoadGeneralSettings();
    io.LoadMidpointOrb();
    io.LoadPrintSettings();
    io.LoadPrintOptions();
    // The paper of the page setup, for the first job as for /p.
    LoadPrinterFontAndMargins();
    io.LoadAspectBars();
    CreditsText = io.LoadStringPart(shell::IDS_CREDITS, 0);

    SetRegistryKey(QString::fromLatin1(kRegistryKey));
    LoadStdProfileSettings(kRecentFiles);
    LumoMenu::Install(Commands());
    Commands().LoadResources({shell::IDR_MAINFRAME, shell::IDW_CHARTKINDBAR});
    SetProgramIcon(Commands());

    m_pChartTemplate = new CDocTemplate(
        shell::IDR_CHARTTYPE, [] { return new COrvantaDoc; }, [] { return new CChildFrame; },
        [] { return new COrvantaView; }, ChartDocStrings());
    AddDocTemplate(m_pChartTemplate);
    m_pHtmlTemplate = new CDocTemplate(
        shell::IDR_VORANTHE, [] { return new CVorantheDoc; }, [] { return new CVorantheFrame; },
        [] { return new CVorantheExView; }, LoadString(int(shell::IDR_VORANTHE)));
    m_pHtmlTemplate->SetContainerInfo(shell::IDR_VORANTHE_CONTAINER);
    AddDocTemplate(m_pHtmlTemplate);
    m_pScribletTemplate = new CDocTemplate(
        shell::IDR_SCRIBLET, [] { return new CScribletDoc; }, [] { return new CScribletFrame; },
        [] { return new CScribletView; }, LoadString(int(shell::IDR_SCRIBLET)));
    m_pScribletTemplate->SetContainerInfo(shell::IDR_SCRIBLET_CONTAINER);
    AddDocTemplate(m_pScribletTemplate);
    // A layout entered before the start (the tests' own) stays.
    COrvantaPrint::EnterLayouts();

    auto* frame = new CMainFrame;
    frame->SetTitle(QString::fromLatin1(kProgramName));
    if (!frame->LoadFrame(shell::IDR_MAINFRAME)) {
        delete frame;
        return false;
    }
    m_pMainWnd = frame;
    frame->SetDefaultMenu(frame->LoadFrameMenu());
    for (UINT menu : {shell::IDR_VORANTHE, shell::IDR_SCRIBLET})
        frame->SetMenuToolBars(menu, {shell::IDR_MAINFRAME});
    if (!printMode)
        CSplashWnd::HideSplashScreen();

    const bool opensFile = !m_cmdInfo.m_strFileName.isEmpty();
    CChildFrame::SetStartedWithCommandLine(opensFile);
    if (opensFile && m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint) {
        batch.reset();
        m_printModeExit = PrintChartFromCommandLine();
        return true;
    }
    if (opensFile) {
        if (!OpenDocumentFile(m_cmdInfo.m_strFileName))
            return false;
    }

    frame->RestoreWindowPlacement();
    frame->ShowWindow(frame->GetWidget()->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOW);
    frame->FitFirstStartToScreen();
    // Print and preview go to a printer or to a PDF file, and the PDF printer is always there.
    HasDefaultPrinter = 1;
    TellNewerTexts();

    if (opensFile) {
        if (frame->ChartCloseRequested)
            return false;
        frame->FitActiveChartFrame();
        return true;
    }
    batch.reset();
    if (g_AutoLoad) {
        if (!frame->OpenStartupDocument()) {
            QDir::setCurrent(Folders::ChartFolder());
            frame->SendCommand(ID_FILE_OPEN);
        }
    }
    return true;
}

int COrvantaApp::PrintChartFromCommandLine()
{
    const auto fail = [](const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return 1;
    };
    const QString chart = m_cmdInfo.m_strFileName;
    // Every box of the opening is turned into a line on standard error by the print-mode hook;
    // a refused chart says why there, so only the status is left to give.
    CDocument* document = OpenDocumentFile(chart);
    CMainFrame* frame = GetOrvantaMainFrame();
    CChildFrame* child = frame ? frame->GetActiveChartFrame() : nullptr;
    COrvantaView* view = child ? child->GetChartView() : nullptr;
    // A chart the ephemeris cannot calculate has said why and is closed, as in the window.
    if (!document || !view || frame->ChartCloseRequested)
        return 1;
    if (!view->CanPrint())
        return fail(QStringLiteral("Esta clase de horóscopo no se puede imprimir: «%1».").arg(chart));
    const QFileInfo source(chart);
    const QString target = source.dir().filePath(source.completeBaseName() + QStringLiteral(".pdf"));
    // The view writes beside the target and renames only a complete file; a failure has already
    // said why on standard error, naming the PDF.
    view->SetPrintFileName(target);
    const int printed = view->OnFilePrint(true);
    view->SetPrintFileName(QString());
    if (printed <= 0)
        return fail(QStringLiteral("No se ha podido imprimir «%1» en «%2».").arg(chart, target));
    return 0;
}

void COrvantaApp::AddToRecentFileList(const QString& path)
{
    // A chart printed from the command line was not opened by the user.
    if (!m_cmdInfo.IsPrintMode())
        CWinApp::AddToRecentFileList(path);
}

int COrvantaApp::ExitInstance()
{
    const CRegistryBatch batch;
    return CWinApp::ExitInstance();
}

CDocTemplate* COrvantaApp::FindTemplate(const QString& documentName) const
{
    for (const auto& docTemplate : GetTemplates()) {
        if (docTemplate->GetDocString(CDocTemplate::docName) == documentName)
            return docTemplate.get();
    }
    return nullptr;
}

void COrvantaApp::OpenChartFile(const QString& path)
{
    if (path.isEmpty())
        return;
    // Exact comparison: Linux file names differ by letter case.
    for (const auto& docTemplate : GetTemplates()) {
        for (CDocument* document : docTemplate->GetDocuments()) {
            if (document->GetPathName() != path)
                continue;
            for (CView* view : document->GetViews()) {
                if (CFrameWnd* frame = view->GetParentFrame())
                    frame->ActivateFrame();
            }
            return;
        }
    }
    if (m_pChartTemplate)
        m_pChartTemplate->OpenDocumentFile(path, true);
}

void COrvantaApp::FollowMovedChartFile(const QString& from, const QString& to)
{
    if (!m_pChartTemplate)
        return;
    for (CDocument* document : m_pChartTemplate->GetDocuments())
        if (document->GetPathName() == from)
            document->SetPathName(to, false);
}

CScribletDoc* COrvantaApp::GetScribletDocument() const
{
    if (!m_pScribletTemplate || m_pScribletTemplate->GetDocuments().empty())
        return nullptr;
    return dynamic_cast<CScribletDoc*>(m_pScribletTemplate->GetDocuments().front());
}

void COrvantaApp::OnFileNew()
{
    // While the editor is open, New empties its text; no chart is made.
    if (CScribletDoc* editor = GetScribletDocument()) {
        if (editor->SaveModified())
            editor->ClearText();
        return;
    }
    if (CDocTemplate* chart = FindTemplate(QStringLiteral("Orvant")))
        chart->OpenDocumentFile(QString());
}

void COrvantaApp::OnFileOpen()
{
    // With the active chart's export pane open, Open loads a text into the pane.
    if (auto* main = dynamic_cast<CMainFrame*>(m_pMainWnd); main) {
        if (CChildFrame* child = main->GetActiveChartFrame(); child && child->IsExportPaneShown()) {
            child->GetChartView()->GetRichView()->LoadFile();
            return;
        }
    }
    // While the editor is open, Open inserts a file into its text.
    if (CScribletDoc* editor = GetScribletDocument()) {
        if (editor->SaveModified())
            editor->InsertFile();
        return;
    }
    // The chart folder of the profile ("Horóscopos"), made when it is not there yet: a missing
    // folder would leave the dialog in the process's working folder.
    const QString folder = Folders::ChartFolder();
    QDir().mkpath(folder);
    const QString initial = folder + QStringLiteral("*.kvd");
    CMyFileDialog dialog(true, QString(), initial, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LoadString(shell::IDS_OPEN_FILTER), m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return;
    const QString path = dialog.GetPathName();
    CIO io;
    io.SaveChartFolder(CIO::GetFolderOfPath(path));
    OpenChartFile(path);
}

void COrvantaApp::OnAppAbout()
{
    CAboutDlg about(CreditsText, AfxGetMainWnd());
    about.DoModal();
}

void COrvantaApp::OnPraxilune()
{
    IChartShell& shell = ChartShell();
    if (shell.TimeBarExists())
        shell.HideTimeBar();
    shell.SetAsideChartBars();
    CDocTemplate* viewer = FindTemplate(QStringLiteral("Voranthe"));
    if (viewer) {
        // One window of didactic pages: an open one comes to the front.
        for (CDocument* document : viewer->GetDocuments()) {
            if (CView* view = document->GetFirstView(); view && view->GetParentFrame()) {
                view->GetParentFrame()->ActivateFrame();
                return;
            }
        }
    }
    if (!viewer || !viewer->OpenDocumentFile(QString()))
        AfxMessageBox(LoadString(textids::IDS_WINDOW_NOT_OPENED).arg(LoadStringPart(shell::ID_PRAXILUNE, 0)),
                      MB_OK | MB_ICONEXCLAMATION);
}

void COrvantaApp::OpenScriblet()
{
    CDocTemplate* editor = FindTemplate(QStringLiteral("Scriblet"));
    if (editor) {
        // At most one editor: the open one is asked about its text and closed first.
        const std::vector<CDocument*> open = editor->GetDocuments();
        for (CDocument* document : open) {
            if (!document->SaveModified())
                return;
            document->OnCloseDocument();
        }
    }
    if (!editor || !editor->OpenDocumentFile(QString()))
        AfxMessageBox(LoadString(textids::IDS_WINDOW_NOT_OPENED).arg(QStringLiteral("Redactor")),
                      MB_OK | MB_ICONEXCLAMATION);
}

void COrvantaApp::RedrawAllCharts()
{
    if (!m_pChartTemplate)
        return;
    for (CDocument* document : m_pChartTemplate->GetDocuments()) {
        if (auto* chart = dynamic_cast<COrvantaDoc*>(document); chart && chart->GetChartView())
            chart->GetChartView()->Repaint();
    }
}

void COrvantaApp::RecalcAllCharts()
{
    if (!m_pChartTemplate)
        return;
    for (CDocument* document : m_pChartTemplate->GetDocuments()) {
        auto* chart = dynamic_cast<COrvantaDoc*>(document);
        if (!chart)
            continue;
        chart->Recalculate();
        if (IDataView* data = chart->GetDataView())
            data->RefreshActivePage(0);
    }
}

void COrvantaApp::CloseScribletDocuments()
{
    if (!m_pScribletTemplate)
        return;
    const std::vector<CDocument*> open = m_pScribletTemplate->GetDocuments();
    for (CDocument* document : open) {
        // Closed whatever the answer: the chart whose texts it showed is going.
        document->SaveModified();
        document->OnCloseDocument();
    }
}

void COrvantaApp::MapHelp(unsigned& context, unsigned& command)
{
    switch (context) {
    case 0:
    case 0x1E143:
    case 0x20081:
        command = HELP_FINDER;
        break;
    case 0x1802A:
    case 0x1802C:
        context = 0x00C1809E;
        break;
    case 0x20214:
        context = 0x808303E9;
        break;
    case 0x20385:
    case 0x20386:
        command = HELP_QUIT;
        break;
    default:
        break;
    }
}

void COrvantaApp::WinHelp(unsigned context, unsigned command)
{
    MapHelp(context, command);
    Help().ShowHelp(context, command);
}
