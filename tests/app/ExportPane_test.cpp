// The export pane of a chart window: the export command, Ctrl+G and Open while it is open, and
// a change of chart kind closing it.
#include "RunningApp.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/Globals.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/core/DaoDatabase.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/FrameworkIds.h"
#include "texts/RichView.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ExportPane : public RunningAppFixture
{
protected:
    // Both editions with a prologue and the Sun's meaning.
    void MakeTextDatabases()
    {
        WriteTextEditions({{MakeTextId(51, 0, 0), "Prólogo", "Al principio."}, {MakeTextId(1, 0, 0), "El Sol", "Luz."}});
    }
    // File dialogs get this path and filter (1 RTF, 2 text); message boxes are kept.
    ModalAnswerer Answer(const QString& path, int filter)
    {
        return [this, path, filter](const ModalRequest& request) {
            if (request.kind != ModalKind::FileDialog) {
                messages << request.text;
                return ModalAnswer(IDOK);
            }
            ModalAnswer answer = ModalAnswer::Files({path});
            answer.choice = request.items.value(filter - 1);
            return answer;
        };
    }
    QStringList messages;
};

TEST_F(ExportPane, ExportSaveLoadAndClose)
{
    MakeTextDatabases();
    StartOnChart();
    g_ShowPrintSettings = 0;
    COrvantaView* view = ChartView();
    ASSERT_NE(view, nullptr);
    // With the chart section on, the export still writes nothing in the temporary folder: no
    // picture of the wheel that nothing would read.
    g_PrintOptions[0] |= 0x1;
    const QDir temp(Folders::TempFolder());
    const QStringList before = temp.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_EXPORT_TEXT));
    ASSERT_TRUE(view->IsExportPaneOpen());
    EXPECT_EQ(temp.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    CRichView* pane = view->GetRichView();
    EXPECT_TRUE(pane->GetWidget()->isVisible());
    EXPECT_EQ(pane->GetDlgCtrlID(), 800u);
    const QString text = pane->GetText();
    EXPECT_TRUE(text.startsWith("Horóscopo Natal\r\npara\r\n")) << text.left(60).toStdString();
    EXPECT_TRUE(text.contains("Al principio.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Luz."));
    // A second export waits until the pane is closed.
    EXPECT_FALSE(Frame()->SendCommand(shell::ID_EXPORT_TEXT));

    const QString saved = ChartFolder() + "lectura";
    {
        ModalHook::Scope scope(Answer(saved, 2));
        ASSERT_TRUE(Frame()->SendCommand(shell::ID_SAVE));
    }
    QFile file(saved + ".txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBFHor\xC3\xB3scopo Natal\r\npara\r\n"));

    QFile other(ChartFolder() + "otro.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("Otro texto");
    other.close();
    {
        ModalHook::Scope scope(Answer(other.fileName(), 2));
        ASSERT_TRUE(Frame()->SendCommand(ID_FILE_OPEN));
    }
    EXPECT_EQ(pane->GetText(), "Otro texto");
    // Ctrl+A in the pane is Abrir, as in the menu, not the editor's select-all.
    other.open(QIODevice::WriteOnly);
    other.write("Tercero");
    other.close();
    Frame()->GetWidget()->activateWindow();
    pane->GetWidget()->setFocus();
    {
        ModalHook::Scope scope(Answer(other.fileName(), 2));
        QTest::keyClick(pane->GetWidget(), Qt::Key_A, Qt::ControlModifier);
    }
    EXPECT_EQ(pane->GetText(), "Tercero");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // Another chart kind closes the pane.
    ASSERT_TRUE(Frame()->SendCommand(32701));
    SettleFrame();
    EXPECT_FALSE(view->IsExportPaneOpen());
}

// The pane opens on the cover, the reading's first page, not on the epilogue written last.
TEST_F(ExportPane, OpensAtTheCover)
{
    MakeTextDatabases();
    for (const char* name : {"kv50esp_m.adb", "kv50esp_f.adb"}) {
        CDaoDatabase db;
        const QString path = ProgramFolder() + "Textos/" + name;
        db.Open(path, false, false, TextDatabaseConnect(path));
        db.Execute("INSERT INTO AstroTexte VALUES (?, ?, ?)",
                   {MakeTextId(52, 0, 0), "Epílogo", QStringLiteral("Un párrafo del final.\r\n\r\n").repeated(80)});
    }
    StartOnChart();
    g_ShowPrintSettings = 0;
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_EXPORT_TEXT));
    SettleFrame();
    CRichView* pane = ChartView()->GetRichView();
    QScrollBar* bar = pane->GetTextEdit()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    long start = -1, end = -1;
    pane->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

// The two forecast diagrams have no text to export: the greyed command says so, and other
// kinds get the command's own prompt back.
TEST_F(ExportPane, TheDiagramsSayWhyTheyExportNoText)
{
    StartOnChart();
    QAction* exportText = m_app->Commands().Find(shell::ID_EXPORT_TEXT);
    ASSERT_NE(exportText, nullptr);
    Frame()->OnIdleUpdateCmdUI();
    const QString prompt = exportText->statusTip();
    for (int kind : {8, 9}) {
        ASSERT_TRUE(Frame()->SendCommand(shell::kChartKindCommands[std::size_t(kind)]));
        SettleFrame();
        Frame()->OnIdleUpdateCmdUI();
        EXPECT_FALSE(exportText->isEnabled()) << kind;
        EXPECT_EQ(exportText->statusTip(), LoadString(shell::IDS_NO_TEXT_TO_EXPORT)) << kind;
        EXPECT_FALSE(exportText->statusTip().contains(QStringLiteral("todavía")));
    }
    ASSERT_TRUE(Frame()->SendCommand(shell::kChartKindCommands[0]));
    SettleFrame();
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_TRUE(exportText->isEnabled());
    EXPECT_EQ(exportText->statusTip(), prompt);
}

// With the settings switch on the export options come first: Cancel ends the command, OK exports
// the sections chosen there.
TEST_F(ExportPane, OptionsDialogBeforeTheExport)
{
    MakeTextDatabases();
    StartOnChart();
    g_ShowPrintSettings = 1;
    g_PrintOptions[0] = 0x0064BFFF;
    QStringList titles;
    const auto answer = [&](int button, UINT untick) {
        return [&titles, button, untick](const ModalRequest& request) {
            titles << request.caption;
            for (QCheckBox* box : request.object->findChildren<QCheckBox*>())
                if (untick && CWnd::ControlId(box) == untick)
                    box->click();
            return ModalAnswer(button);
        };
    };
    {
        ModalHook::Scope scope(answer(IDCANCEL, 0));
        ASSERT_TRUE(Frame()->SendCommand(shell::ID_EXPORT_TEXT));
    }
    EXPECT_EQ(titles, QStringList{"Exportar: Natal"});
    EXPECT_FALSE(ChartView()->IsExportPaneOpen());
    {
        ModalHook::Scope scope(answer(IDOK, 1026));  // without the prologue
        ASSERT_TRUE(Frame()->SendCommand(shell::ID_EXPORT_TEXT));
    }
    ASSERT_TRUE(ChartView()->IsExportPaneOpen());
    const QString text = ChartView()->GetRichView()->GetText();
    EXPECT_TRUE(text.contains("Luz."));
    EXPECT_FALSE(text.contains("Al principio."));
    EXPECT_EQ(g_PrintOptions[0], 0x0064BFF7u);
}

// A temporary folder that another user made, open to all, with the bitmap's name linked to one of
// the user's files: the file keeps its bytes, and the export says nothing of a picture no part of
// it reads.
TEST_F(ExportPane, WheelBitmapIsNotWrittenThroughAPlantedLink)
{
    MakeTextDatabases();
    StartOnChart();
    g_ShowPrintSettings = 0;
    g_PrintOptions[0] |= 0x1;
    const QString temp = Folders::TempFolder();
    ASSERT_TRUE(QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::WriteOther | QFile::ExeOther));
    const QString victim = ChartFolder() + "propio.kvd";
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("carta");
    }
    QFile::remove(temp + "temp.bmp");
    ASSERT_TRUE(QFile::link(victim, temp + "temp.bmp"));
    {
        ModalHook::Scope scope(Answer(QString(), 1));
        ASSERT_TRUE(Frame()->SendCommand(shell::ID_EXPORT_TEXT));
    }
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "carta");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    // The export itself goes on.
    EXPECT_TRUE(ChartView()->GetRichView()->GetText().contains("Luz."));
    QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Abrir on a FIFO: refused at once with the reason, and the exported text stays in the pane.
TEST_F(ExportPane, OpenOnAFifoKeepsThePane)
{
    MakeTextDatabases();
    StartOnChart();
    g_ShowPrintSettings = 0;
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_EXPORT_TEXT));
    CRichView* pane = ChartView()->GetRichView();
    const QString before = pane->GetText();
    ASSERT_TRUE(before.contains("Luz."));
    const QString fifo = ChartFolder() + "tuberia.rtf";
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Held open at both ends, so that an open that waits for a writer would not hang the test.
    const int held = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    {
        ModalHook::Scope scope(Answer(fifo, 1));
        Frame()->SendCommand(ID_FILE_OPEN);
    }
    ::close(held);
    EXPECT_EQ(pane->GetText(), before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("FIFO")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(fifo)) << messages[0].toStdString();
}

}  // namespace
