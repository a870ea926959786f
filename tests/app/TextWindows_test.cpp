// The text editor and the didactic pages as windows of the running program.
#include "RunningApp.h"
#include "support/ScriptedModal.h"

#include "platform/gui/DocTemplate.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/FrameWnd.h"
#include "texts/ScribletDoc.h"
#include "texts/ScribletView.h"
#include "texts/VorantheDoc.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QProcess>
#include <QTextBrowser>
#include <QTextEdit>

namespace {
class TextWindowsTest : public RunningAppFixture
{
protected:
    CScribletDoc* Editor() const { return m_app ? m_app->GetScribletDocument() : nullptr; }
    std::vector<CDocument*> Viewers() const
    {
        return m_app && m_app->m_pHtmlTemplate ? m_app->m_pHtmlTemplate->GetDocuments() : std::vector<CDocument*>{};
    }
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

    // A right click shows the viewer's three commands, not the browser's own menu.
    {
        ScriptedModal popup;
        popup.Then(ModalAnswer());
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), QPoint(20, 20));
        QApplication::sendEvent(view->GetBrowser()->viewport(), &click);
        ASSERT_EQ(popup.Asked().size(), 1u);
        EXPECT_EQ(popup.Asked()[0].kind, ModalKind::PopupMenu);
        EXPECT_EQ(popup.Asked()[0].items.size(), 3);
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
