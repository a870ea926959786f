// The chart window's print commands: the options dialog of the kind, then printing to the PDF
// printer or the preview, through a layout of the tests' own; page setup and printer font.
#include "PdfPrinting.h"

#include "platform/gui/CommandActions.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/PrintPreview.h"
#include "print/PrintSettings.h"
#include "print/TestLayout.h"
#include "support/ScriptedModal.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// Prints through TestLayout, registered for kind 0, so the page counts depend on the tests' own
// layout. Margins, font and layout are process-wide and are set anew before each test.
class ChartPrinting : public RunningAppFixture
{
protected:
    void SetUp() override
    {
        RegisterPrintLayout(0, [] { return std::make_unique<TestLayout>(); });
        AfxGetPrinterSettings() = CPrinterSettings();
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        g_PrinterFont = DefaultPrinterFont();
        // Stored as well as set, because the page-setup test reads the margins back from storage.
        SavePrinterFontAndMargins();
    }
    void TearDown() override
    {
        // The program closes first, while the layout is still registered; only then is the
        // registration emptied for later tests.
        RunningAppFixture::TearDown();
        RegisterPrintLayout(0, {});
    }
    CChildFrame* Child() const { return Frame()->GetActiveChartFrame(); }
};
} // namespace

// The script fixes the order: first the options dialog, captioned with the chart kind, then the
// print dialog. The rest checks what the finished job left in the file, the status bar and the
// view.
TEST_F(ChartPrinting, PrintShowsTheOptionsThenWritesThePdf)
{
    StartOnChart();
    const QString pdf = m_home.Path() + QStringLiteral("/carta.pdf");
    QString offered;
    ScriptedModal modal;
    modal.Then([](const ModalRequest& r) {
        EXPECT_EQ(r.id, 167);
        EXPECT_EQ(r.caption, QStringLiteral("Imprimir: Natal"));
        return ModalAnswer(IDOK);
    });
    modal.Then([&](const ModalRequest& r) {
        EXPECT_EQ(r.id, int(ID_FILE_PRINT));
        QPrinter* printer = qobject_cast<QPrintDialog*>(r.object)->printer();
        // The program's suggestion is noted before the test's own path replaces it. It is the
        // chart's file name with another ending: "Lopez, Ana.kvd" gives "Lopez, Ana.pdf".
        offered = printer->outputFileName();
        printer->setOutputFileName(pdf);
        return ModalAnswer(IDOK);
    });
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINT));
    EXPECT_TRUE(offered.endsWith(QStringLiteral("/Lopez, Ana.pdf"))) << offered.toStdString();
    EXPECT_EQ(PdfPages(pdf), 4);   // cover, chart page and a data sheet of two pages
    // The file names the chart and the program; the status bar names the file.
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    // The title turns the stored name around, "López, Ana" becoming "Ana López", and adds the
    // chart kind.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Ana López – Natal\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Orvanta\n")))) << info.toStdString();
    EXPECT_TRUE(Frame()->m_wndStatusBar.GetPaneText(0).contains(pdf)) << Frame()->m_wndStatusBar.GetPaneText(0).toStdString();
    EXPECT_EQ(ChartView()->GetPrintLayout(), nullptr) << "the layout lives for one job";
}

TEST_F(ChartPrinting, CancelledOptionsOrNoOptionsDialog)
{
    StartOnChart();
    {
        // The block ends this script before the next one is made, so that the two do not overlap.
        ScriptedModal modal;
        modal.Then(IDCANCEL);   // the options dialog: nothing more is asked
        Frame()->SendCommand(shell::ID_PRINT);
    }
    // With the options dialog switched off, the print dialog is the first question asked.
    g_ShowPrintSettings = 0;
    ScriptedModal modal;
    modal.Then([](const ModalRequest& r) {
        EXPECT_EQ(r.id, int(ID_FILE_PRINT));   // straight to the print dialog
        return ModalAnswer(IDCANCEL);
    });
    Frame()->SendCommand(shell::ID_PRINT);
}

TEST_F(ChartPrinting, PreviewPlaysTheSamePagesAndClosesWithTheWindow)
{
    StartOnChart();
    g_ShowPrintSettings = 0;
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
    COrvantaView* view = ChartView();
    ASSERT_TRUE(view->IsInPrintPreview());
    EXPECT_EQ(view->GetPrintPreview()->PageCount(), 4);
    // The preview already open blocks a second one, and SendCommand reports that with false.
    EXPECT_FALSE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW)) << "one job at a time";
    ASSERT_TRUE(Child()->SendCommand(ID_PREVIEW_CLOSE));
    EXPECT_FALSE(view->IsInPrintPreview());
    EXPECT_EQ(view->GetPrintLayout(), nullptr);

    // Closing the program with a preview open ends the job first.
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
    // Closed here with the preview still showing. TearDown asks IsWindow before it closes a frame,
    // so one that is already gone is not closed again.
    Frame()->OnClose();
}

// Takes the layout away and gives it back while the program runs, to show that the commands follow
// the registration at each idle update and not just at the start.
TEST_F(ChartPrinting, KindsWithoutALayoutCannotBePrinted)
{
    StartOnChart();
    QAction* print = m_app->Commands().Find(shell::ID_PRINT);
    ASSERT_NE(print, nullptr);
    // The idle update is run by hand because it sets the status text. This first run yields the
    // normal prompt, which the last line compares with.
    Frame()->OnIdleUpdateCmdUI();
    const QString prompt = print->statusTip();
    // An empty factory removes the layout for kind 0.
    RegisterPrintLayout(0, {});
    EXPECT_FALSE(Frame()->SendCommand(shell::ID_PRINT));
    EXPECT_FALSE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
    // The status bar says why when the pointer rests on the greyed command.
    Frame()->OnIdleUpdateCmdUI();
    for (UINT id : {shell::ID_PRINT, shell::ID_PRINT_PREVIEW})
        EXPECT_EQ(m_app->Commands().Find(id)->statusTip(), QStringLiteral("Esta clase de horóscopo no se puede imprimir."));
    RegisterPrintLayout(0, [] { return std::make_unique<TestLayout>(); });
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(print->statusTip(), prompt);
}

// Two answers are scripted: the page-setup dialog with margins that are too wide, then the message
// that refuses them.
TEST_F(ChartPrinting, PageSetupRefusesMarginsWithoutRoomAndCancelStillSaves)
{
    StartOnChart();
    ScriptedModal modal;
    modal.Then([&](const ModalRequest& r) {
        EXPECT_EQ(r.id, 32856);
        // Every box gets 200, so opposite margins together leave no room on the page.
        for (QDoubleSpinBox* box : r.object->findChildren<QDoubleSpinBox*>())
            box->setValue(200.0);
        return ModalAnswer(IDOK);
    });
    modal.Then([](const ModalRequest& r) {
        EXPECT_TRUE(r.text.contains(QStringLiteral("márgenes")));
        return ModalAnswer(IDOK);
    });
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PAGE_SETUP));
    EXPECT_EQ(g_PaperMargins, CRect(1500, 1500, 1500, 1500));
    // Blanked so that the values after loading cannot be leftovers in memory.
    g_PaperMargins = CRect();
    LoadPrinterFontAndMargins();
    EXPECT_EQ(g_PaperMargins, CRect(1500, 1500, 1500, 1500));
}

// Chooses a font in the dialog, then loads it again from storage to show that OK has saved it.
TEST_F(ChartPrinting, PrinterFontIsStoredOnOk)
{
    StartOnChart();
    ScriptedModal modal;
    modal.Then([](const ModalRequest& r) {
        EXPECT_EQ(r.id, 32855);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(14);
        font.setBold(true);
        qobject_cast<QFontDialog*>(r.object)->setCurrentFont(font);
        return ModalAnswer(IDOK);
    });
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINTER_FONT));
    // Back to the default first, so the chosen font can only return through the load.
    g_PrinterFont = DefaultPrinterFont();
    LoadPrinterFontAndMargins();
    // 14 points at 96 dots per inch are 14 × 96 / 72 = 18.67, rounded to 19. The minus sign marks
    // a character height, not a cell height.
    EXPECT_EQ(g_PrinterFont.lfHeight, -19);
    EXPECT_EQ(g_PrinterFont.lfWeight, 700);
    EXPECT_EQ(g_PrinterFont.FaceName(), QStringLiteral("Liberation Serif"));
}
