// The text editor and the didactic pages as windows of the running program.
#include "RunningApp.h"
#include "support/ScriptedModal.h"

#include "controls/LumoMenu.h"
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "platform/core/DaoDatabase.h"
#include "model/ElementCode.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/FrameWnd.h"
#include "texts/ExportIds.h"
#include "texts/ScribletDoc.h"
#include "texts/ScribletView.h"
#include "texts/VorantheDoc.h"
#include "panels/DataPageTree.h"
#include "panels/DataView.h"
#include "platform/gui/MDIFrameWnd.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QMdiSubWindow>

namespace {
// Entries of a popup that show a picture of the toolbar given, out of a strip that holds it.
int Pictured(LumoMenu& menu, UINT toolBar)
{
    int pictured = 0;
    for (int i = 0; i < int(menu.actions().size()); ++i) {
        const LumoMenuData* item = menu.Record(i);
        if (item && item->imageSource == int(toolBar) && (item->imageIndex + 1) * 16 <= item->strip.width())
            ++pictured;
    }
    return pictured;
}

class TextWindowsTest : public RunningAppFixture
{
protected:
    CScribletDoc* Editor() const { return m_app ? m_app->GetScribletDocument() : nullptr; }
    std::vector<CDocument*> Viewers() const
    {
        return m_app && m_app->m_pHtmlTemplate ? m_app->m_pHtmlTemplate->GetDocuments() : std::vector<CDocument*>{};
    }
    // What a popup offered: its entries and how many of them show a picture of the toolbar asked for.
    struct Offered
    {
        int runs = 0;
        QStringList items;
        int pictured = 0;
    };
    // Presses the arrow of a chart-toolbar button with the mouse and chooses an entry of the menu.
    Offered PressArrow(UINT button, const QString& choice, UINT pictures)
    {
        Offered offered;
        QToolButton* tool = nullptr;
        for (QToolButton* candidate : Frame()->m_wndChartBar.GetWidget()->findChildren<QToolButton*>())
            if (CWnd::ControlId(candidate) == button && candidate->isVisible())
                tool = candidate;
        if (!tool) {
            ADD_FAILURE() << "no button " << button << " on the chart toolbar";
            return offered;
        }
        EXPECT_EQ(tool->popupMode(), QToolButton::MenuButtonPopup) << "the button has its arrow";
        ModalHook::Scope answers([&](const ModalRequest& request) {
            ++offered.runs;
            offered.items = request.items;
            if (auto* menu = dynamic_cast<LumoMenu*>(request.object))
                offered.pictured = Pictured(*menu, pictures);
            return ModalAnswer::Choose(choice);
        });
        const QPoint arrow(tool->width() - 3, tool->height() / 2);
        QTest::mousePress(tool, Qt::LeftButton, {}, arrow);
        QTest::mouseRelease(tool, Qt::LeftButton, {}, arrow);
        return offered;
    }
    QString SelectedText(UINT combo) const
    {
        const CRadixBar& bar = Frame()->m_wndChartBar;
        return bar.GetComboItemText(combo, bar.GetComboSelection(combo));
    }
    // The text stored under the editor's TextID, as the editor shows it.
    QString StoredText() const
    {
        CDao dao(nullptr, m_database);
        dao.SetChartKind(Editor()->GetTextChartKind());
        dao.SetFilter(dao.GetTextKind(), Editor()->GetTextId());
        dao.Open();
        const QString text = dao.IsEOF() || dao.m_Titel.isEmpty() ? QString() : dao.m_Titel + "\r\n\r\n" + dao.m_Text;
        dao.Close();
        return text;
    }
    QString ShownText() const { return Editor()->GetScribletView()->GetEdit().GetText(); }

    QString m_database;
};
}  // namespace

// "Redactor" opens the editor on the chart's texts; it takes over the chart toolbar's selectors
// and File, New empties its text rather than making a chart.
TEST_F(TextWindowsTest, RedactorOpensTheEditorWindow)
{
    StartOnChart();
    ScriptedModal modal;  // no box at all
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_SCRIBLET));
    CScribletDoc* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->GetTitle().startsWith(QStringLiteral("[Natal] "))) << qPrintable(editor->GetTitle());
    SettleUntil([this] { return !Frame()->IsTimerRunning(shell::TIMER_SCRIBLET); });
    EXPECT_GT(Frame()->m_wndChartBar.GetComboCount(801), 0);
    EXPECT_TRUE(Frame()->m_wndChartBar.IsComboVisible(801));

    // Opening it again from the chart window leaves one editor.
    CDocument* chart = m_app->m_pChartTemplate->GetDocuments().front();
    chart->GetFirstView()->GetParentFrame()->ActivateFrame();
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_SCRIBLET));
    EXPECT_EQ(m_app->m_pScribletTemplate->GetDocuments().size(), 1u);

    // A right click in the text shows the editor's "Edición" menu.
    {
        ScriptedModal popup;
        popup.Then(ModalAnswer());
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), QPoint(20, 20));
        QApplication::sendEvent(Editor()->GetScribletView()->GetEdit().GetTextEdit()->viewport(), &click);
        ASSERT_EQ(popup.Asked().size(), 1u);
        EXPECT_EQ(popup.Asked()[0].items.size(), 8);
    }

    const size_t charts = m_app->m_pChartTemplate->GetDocuments().size();
    editor = Editor();
    editor->GetScribletView()->GetEdit().GetTextEdit()->setPlainText(QStringLiteral("x"));
    editor->GetScribletView()->ShowCurrentText();  // shown again: unchanged
    Frame()->SendCommand(ID_FILE_NEW);
    EXPECT_TRUE(editor->GetScribletView()->GetEdit().GetText().isEmpty());
    EXPECT_EQ(m_app->m_pChartTemplate->GetDocuments().size(), charts);
}

// Venus chosen in the factor tree, the editor opened and closed: the chart window that gets the
// focus back still shows Venus chosen in its tree and her text on its page.
TEST_F(TextWindowsTest, AfterTheEditorThePageShowsTheTreesFactor)
{
    WriteTextEditions({{MakeTextId(51, 0, 0), "Prólogo", "Al principio."},
                       {MakeTextId(TextIndexFor(3, 0, 4), 0, 0), "Venus", "Amor."}});
    StartOnChart();
    CDataView* data = Frame()->GetActiveChartFrame()->GetDataView();
    ASSERT_NE(data, nullptr);
    data->SetActivePage(0);
    auto* tree = data->GetWidget()->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    CDataPageTree* treePage = nullptr;
    for (QWidget* w = tree->parentWidget(); w && !treePage; w = w->parentWidget())
        treePage = dynamic_cast<CDataPageTree*>(CWnd::FromWidget(w));
    ASSERT_NE(treePage, nullptr);
    CDataPageTree& page = *treePage;
    const auto items = tree->findItems(QStringLiteral("Venus"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items[0]).center());
    SettleFrame();
    const auto shown = [&] { return page.TextPane()->toPlainText().section(u'\n', 0, 0).trimmed(); };
    ASSERT_EQ(shown(), QStringLiteral("Venus"));

    ASSERT_TRUE(Frame()->SendCommand(shell::ID_SCRIBLET));
    ASSERT_NE(Editor(), nullptr);
    SettleUntil([this] { return !Frame()->IsTimerRunning(shell::TIMER_SCRIBLET); });
    auto* editorFrame = dynamic_cast<CMDIChildWnd*>(Editor()->GetScribletView()->GetParentFrame());
    ASSERT_NE(editorFrame, nullptr);
    editorFrame->GetSubWindow()->close();
    SettleFrame();
    ASSERT_EQ(Editor(), nullptr);
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Venus"));
    EXPECT_EQ(shown(), QStringLiteral("Venus"));
}

// "Praxilune" opens the didactic pages on their start page, once.
TEST_F(TextWindowsTest, PraxiluneOpensTheStartPageOnce)
{
    // The pages as the build stages them beside the program.
    ASSERT_EQ(QProcess::execute(QStringLiteral(ORVANTA_CMAKE_COMMAND),
                                {QStringLiteral("-E"), QStringLiteral("copy_directory"),
                                 QStringLiteral(ORVANTA_SOURCE_DIR "/data/html"), ProgramFolder() + QStringLiteral("html")}),
              0);
    StartOnChart();
    ScriptedModal modal;
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRAXILUNE));
    ASSERT_EQ(Viewers().size(), 1u);
    auto* view = dynamic_cast<CVorantheExView*>(Viewers().front()->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Viewers().front()->GetTitle(), QStringLiteral("Praxilune"));
    EXPECT_EQ(view->GetBrowser()->source(), QUrl::fromLocalFile(ProgramFolder() + QStringLiteral("html/esp/index.htm")));
    EXPECT_TRUE(view->GetBrowser()->toPlainText().contains(QStringLiteral("Praxilune")));
    view->GetBrowser()->setSource(QUrl(QStringLiteral("casas.htm")));
    ASSERT_TRUE(view->SendCommand(779));
    EXPECT_TRUE(view->GetBrowser()->source().toString().endsWith(QStringLiteral("index.htm")));

    // A right click shows the viewer's three commands with their pictures, not the browser's own
    // menu.
    {
        std::vector<ModalRequest> asked;
        int pictured = 0;
        ModalHook::Scope popup([&](const ModalRequest& request) {
            asked.push_back(request);
            if (auto* menu = dynamic_cast<LumoMenu*>(request.object))
                pictured = Pictured(*menu, textids::IDB_VORANTHE);
            return ModalAnswer();
        });
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), QPoint(20, 20));
        QApplication::sendEvent(view->GetBrowser()->viewport(), &click);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, ModalKind::PopupMenu);
        EXPECT_EQ(asked[0].items.size(), 3);
        EXPECT_EQ(pictured, 3);
    }

    // Back on the chart the time bar is opened; the pages coming to the front close it.
    CDocument* chart = m_app->m_pChartTemplate->GetDocuments().front();
    chart->GetFirstView()->GetParentFrame()->ActivateFrame();
    ASSERT_EQ(Frame()->m_wndTimeBar.CreateBar(Frame()), 1);
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRAXILUNE));
    EXPECT_EQ(Viewers().size(), 1u);
    EXPECT_FALSE(Frame()->m_wndTimeBar.IsWindow());
    chart->GetFirstView()->GetParentFrame()->ActivateFrame();
    ASSERT_EQ(Frame()->m_wndTimeBar.CreateBar(Frame()), 1);
    view->GetParentFrame()->ActivateFrame();
    EXPECT_FALSE(Frame()->m_wndTimeBar.IsWindow());
}

// "Seleccionar" is a drop-down button of the chart toolbar: its arrow opens the constellations of
// the text chart kind with their pictures, and each choice fills the three selectors and shows
// its text, over the edition the program ships.
TEST_F(TextWindowsTest, SeleccionarOffersEveryConstellation)
{
    StartOnChart();
    m_database = Doc()->GetTextDatabasePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(m_database).absolutePath()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTA_TEXTDB_DIR "/") + QFileInfo(m_database).fileName(), m_database));
    Doc()->GetCurrentFactor()->Set(MakeObjectKey(ElementKind::Body1, 0, 0, 0));
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_SCRIBLET));
    ASSERT_NE(Editor(), nullptr);
    SettleUntil([this] { return !Frame()->IsTimerRunning(shell::TIMER_SCRIBLET); });

    struct Row
    {
        UINT kindChoice;     // 0: keep the text chart kind, else the kind menu's entry to take first
        const char* kindLabel;
        const char* choice;  // the entry of the constellation menu
        int constellation;
        int first, second, third;  // entries of 801, 802, 803
        const char* selected;      // entry shown in 801
    };
    const Row rows[] = {
        {0, "", "Planetas/&aspectos", 1, 36, 11, 36, "Sol"},
        {0, "", "Planetas en &signos", 3, 37, 12, 0, "Sol"},
        {0, "", "P&lanetas en casas", 2, 37, 12, 0, "Sol"},
        {0, "", "&Casas", 4, 12, 0, 0, "Casa 1"},
        {0, "", "Cúspi&de en signos", 5, 12, 12, 0, "Casa 1"},
        {0, "", "&Textos adicionales", 7, 2, 0, 0, "Prólogo"},
        {0, "", "&Planetas", 0, 37, 0, 0, "Sol"},
        // Rulers are the vocational chart's only: the entry is there but off.
        {0, "", "&Regente en casas", 0, 37, 0, 0, "Sol"},
        {32811, "&Orientación profesional", "&Regente en casas", 6, 10, 12, 12, "Sol"},
        {32712, "P&untos medios", "Puntos &medios", 8, 37 * 36, 0, 0, "SO/LU"},
        {0, "", "Puntos medios en si&gnos", 9, 37 * 36, 12, 0, "SO/LU"},
        {0, "", "Puntos medios en c&asas", 10, 37 * 36, 12, 0, "SO/LU"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.choice);
        if (row.kindChoice) {
            const Offered kinds = PressArrow(textids::ID_TEXT_KIND_MENU, QString::fromUtf8(row.kindLabel), 146);
            ASSERT_EQ(kinds.runs, 1);
            EXPECT_EQ(kinds.pictured, 11);
        }
        const Offered offered = PressArrow(textids::ID_SELECT_TEXT, QString::fromUtf8(row.choice), 163);
        ASSERT_EQ(offered.runs, 1);
        EXPECT_EQ(offered.pictured, offered.items.size()) << offered.items.join(u',').toStdString();
        EXPECT_EQ(offered.items.size(), 8);
        EXPECT_EQ(Editor()->GetConstellation(), row.constellation);
        const CRadixBar& bar = Frame()->m_wndChartBar;
        EXPECT_EQ(bar.GetComboCount(801), row.first);
        EXPECT_EQ(bar.GetComboCount(802), row.second);
        EXPECT_EQ(bar.GetComboCount(803), row.third);
        EXPECT_EQ(SelectedText(801), QString::fromUtf8(row.selected));
        EXPECT_EQ(ShownText(), StoredText());
    }

    // Back in the natal texts: the aspect of the Sun and the Moon, read from the edition.
    PressArrow(textids::ID_TEXT_KIND_MENU, QStringLiteral("&Natal"), 146);
    PressArrow(textids::ID_SELECT_TEXT, QStringLiteral("Planetas/&aspectos"), 163);
    EXPECT_EQ(SelectedText(801), QStringLiteral("Sol"));
    EXPECT_EQ(SelectedText(802), QStringLiteral("Conjunción"));
    EXPECT_EQ(SelectedText(803), QStringLiteral("Luna"));
    EXPECT_FALSE(ShownText().isEmpty());
    EXPECT_EQ(ShownText(), StoredText());
}

// With a read-only program folder an edit of a shipped text lands in the user's own copy in the
// shared folder, which the program names once; after a restart the editor shows the edit, and the
// shipped database keeps every byte. Emptying the text there keeps the shipped one away too.
TEST_F(TextWindowsTest, EditsOfShippedTextsGoToTheUsersOwnCopy)
{
    const QString shipped = ProgramFolder() + QStringLiteral("Textos/");
    const QString sunMoon = MakeTextId(TextIndexFor(0, 0, 4), TextIndexFor(0, 1, 2), TextIndexFor(1, 0, 4));
    WriteTextEditions({{sunMoon, "Sol conjunción Luna", "Texto instalado."}});
    const auto bytes = [&] {
        QStringList all;
        for (const QString& name : QDir(shipped).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(shipped + name);
            all << name + ':' + (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : "?");
        }
        return all;
    };
    const QStringList before = bytes();
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const QString& name : QDir(shipped).entryList(QDir::Files))
        ASSERT_TRUE(QFile::setPermissions(shipped + name, readOnly));
    ASSERT_TRUE(QFile::setPermissions(shipped, readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));

    const uint32_t aspect = MakeObjectKey(ElementKind::Aspect, 0, 0, 1);
    const auto openEditor = [&] {
        Doc()->GetCurrentFactor()->Set(aspect);
        ASSERT_TRUE(Frame()->SendCommand(shell::ID_SCRIBLET));
        ASSERT_NE(Editor(), nullptr);
    };
    const auto save = [&](const QString& text) {
        Editor()->GetScribletView()->GetEdit().GetTextEdit()->setPlainText(text);
        std::vector<ModalRequest> asked;
        ModalHook::Scope answers([&](const ModalRequest& request) {
            asked.push_back(request);
            return ModalAnswer(IDOK);
        });
        EXPECT_TRUE(Frame()->SendCommand(textids::ID_SAVE));
        return asked;
    };
    StartOnChart();
    m_database = Doc()->GetTextDatabasePath();
    ASSERT_NO_FATAL_FAILURE(openEditor());
    EXPECT_EQ(ShownText(), QStringLiteral("Sol conjunción Luna\r\n\r\nTexto instalado."));
    const QString copy = Folders::SharedFolder() + QStringLiteral("Textos/") + QFileInfo(m_database).fileName();

    auto asked = save(QStringLiteral("Sol y Luna\n\nMi propio texto."));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].text.contains(QDir::toNativeSeparators(Folders::SharedFolder() + QStringLiteral("Textos/"))))
        << qPrintable(asked[0].text);
    EXPECT_EQ(save(QStringLiteral("Sol y Luna\n\nOtro texto.")).size(), 0u) << "said the first time only";
    EXPECT_EQ(bytes(), before);

    Frame()->OnClose();
    m_app.reset();
    StartApp({ChartFolder() + QStringLiteral("Lopez, Ana.kvd")});
    ASSERT_TRUE(m_started);
    EXPECT_TRUE(QFileInfo::exists(copy)) << qPrintable(copy);
    EXPECT_EQ(Doc()->GetTextDatabasePath(), copy);
    ASSERT_NO_FATAL_FAILURE(openEditor());
    EXPECT_EQ(ShownText(), QStringLiteral("Sol y Luna\r\n\r\nOtro texto."));

    EXPECT_EQ(save(QString()).size(), 0u);
    Editor()->GetScribletView()->ShowCurrentText();
    EXPECT_EQ(ShownText(), QString()) << "the shipped text does not come back";
    EXPECT_EQ(bytes(), before);
    QFile::setPermissions(shipped, readOnly | QFile::WriteOwner | QFile::ExeOwner);
}
