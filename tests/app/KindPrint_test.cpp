// The printouts of every chart kind: printed by the program to PDF and read back.
#include "PdfPrinting.h"

#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/RadixBar.h"
#include "app/ShellIds.h"
#include "input/Dao.h"
#include "model/Globals.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPrognose.h"
#include "model/KVPrognoseInfo.h"
#include "platform/core/StringTable.h"
#include "platform/core/Clock.h"
#include "platform/core/DaoDatabase.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/PrintPreview.h"
#include "print/PrintConstants.h"

#include <QAction>

namespace {
// Adds nothing to PdfPrintFixture; it gives these tests a suite name of their own.
class KindPrint : public PdfPrintFixture
{
};
} // namespace

TEST_F(KindPrint, EveryKindPrintsItsCoverChartPageAndDataSheet)
{
    StartOnChart();
    {
        // The block ends the database object before anything is printed, so the program does not
        // meet a connection still held by the test.
        CDaoDatabase texts;
        MakeTextTables(texts);
    }
    // The partner of the two-person kinds.
    const QString partner = ChartFolder() + QStringLiteral("Ruiz, Pedro.kvd");
    ASSERT_TRUE(WriteChart(partner, QStringLiteral("Ruiz, Pedro"), 4343));
    g_KnownChartFiles = {partner, ChartFolder() + QStringLiteral("Lopez, Ana.kvd")};
    // One row for each kind: kind indexes kChartKindCommands and is also what GetChartKind must
    // return. The cover text is looked for on page 1, the chart texts on page 2 and the sheet
    // texts on all pages from 3 on.
    struct Case {
        int kind;
        int pages;
        const char* cover;
        std::vector<const char*> chart;
        std::vector<const char*> sheet;
    };
    const Case cases[] = {
        {1, 3, "Horóscopo Solar", {"Ana López", "Solar para"}, {"Solar-Datos", "Aspectos", "Distribución"}},
        {2, 3, "Horóscopo Lunar", {"Ana López", "Lunar para"}, {"Lunar-Datos", "Aspectos", "Distribución"}},
        {3, 3, "Horóscopo Combinado", {"Ana López", "Pedro Ruiz", "Combinado"}, {"Datos horóscopo", "Aspectos"}},
        {4, 3, "Horóscopo Compuesto", {"Ana López", "Pedro Ruiz", "Compuesto"}, {"Datos horóscopo", "Aspectos"}},
        {5, 4, "Horóscopo Sinastría", {"Círculo interior", "Círculo exterior", "Sinastría"},
         {"Los planetas de", "en las casas de Pedro Ruiz", "Distribución"}},
        {13, 3, "Interpretación abreviada", {"López, Ana", "Horóscopo Natal"}, {"Datos horóscopo", "Aspectos"}},
    };
    QAction* print = m_app->Commands().Find(shell::ID_PRINT);
    QAction* preview = m_app->Commands().Find(shell::ID_PRINT_PREVIEW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(Frame()->SendCommand(shell::kChartKindCommands[c.kind]));
        SettleFrame();
        // Makes sure the command really switched the kind; otherwise the printout of the previous
        // kind would be examined.
        ASSERT_EQ(Doc()->GetObjects()->GetChartKind(), c.kind);
        // Brings the actions' enabled state up to date with the new kind, as idle time would,
        // before it is read.
        Frame()->OnIdleUpdateCmdUI();
        EXPECT_TRUE(print->isEnabled() && preview->isEnabled());
        const QString pdf = PrintToPdf(0x0064FFFF, QStringLiteral("kind%1.pdf").arg(c.kind));
        // The PDF is named after the kind, so each pass reads its own printout.
        EXPECT_EQ(PdfPages(pdf), c.pages);
        EXPECT_TRUE(PageText(pdf, 1).contains(QString::fromUtf8(c.cover))) << PageText(pdf, 1).toStdString();
        const QString chart = PageText(pdf, 2);
        for (const char* text : c.chart)
            EXPECT_TRUE(chart.contains(QString::fromUtf8(text))) << text << "\n" << chart.toStdString();
        // The sheet's pages are joined because a text may stand on any of them: for kind 5 these
        // are pages 3 and 4.
        QString sheet;
        for (int page = 3; page <= c.pages; ++page)
            sheet += PageText(pdf, page);
        for (const char* text : c.sheet)
            EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text << "\n" << sheet.toStdString();
    }
    // The preview of the last shows the same pages.
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
    ASSERT_TRUE(ChartView()->IsInPrintPreview());
    // The last row is kind 13, so three pages are expected.
    EXPECT_EQ(ChartView()->GetPrintPreview()->PageCount(), cases[std::size(cases) - 1].pages);
    ChartView()->ClosePrintPreview();
}

// Lucía's 2026 solar return is found at the minute 22:37 UT of 20 June, 0:37 of 21 June on
// Madrid's summer clock. Her residence record names the atlas place; the toolbar's list, the data
// sheet's header and the printout all show that moment, and the printout names the zone.
TEST_F(KindPrint, ASolarReturnShowsTheResidencesClockEverywhere)
{
    // Sets the default locale for this test alone. The destructor puts the C locale back even when
    // an ASSERT leaves the test early, so later tests do not see Spanish formats.
    struct SpanishLocale {
        SpanishLocale() { QLocale::setDefault(QLocale(QStringLiteral("es_ES"))); }
        ~SpanishLocale() { QLocale::setDefault(QLocale::c()); }
    } spanish;
    // The program's clock stands at 13 December 2026, so the day the test is run on does not
    // matter.
    const ScopedClock december(QDateTime(QDate(2026, 12, 13), QTime(16, 32, 5), Qt::UTC));
    const QString lucia = ChartFolder() + QStringLiteral("Ejemplo Lucia.kvd");
    ASSERT_TRUE(QDir().mkpath(ChartFolder()));
    // The program is given a copy, which keeps the sample in the source tree out of its reach.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Ejemplo Lucia.kvd"), lucia));
    StartApp({lucia});
    ASSERT_TRUE(m_started);
    {
        CDaoDatabase texts;
        MakeTextTables(texts);
    }
    ASSERT_TRUE(Frame()->SendCommand(shell::kChartKindCommands[1]));
    SettleFrame();
    // The two hours of summer time carry 22:37 across midnight, so both the date and the hour
    // would give away a time left in UT.
    const QString day = QStringLiteral("21/06/2026");
    const QString moment = day + QStringLiteral(" 0:37");
    CRadixBar* bar = ChartShell().GetChartToolbar();
    ASSERT_NE(bar, nullptr);
    const int selected = bar->GetComboSelection(IDC_CHART_COMBO_1);
    // A negative selection means no entry is chosen, and its text could not be compared.
    ASSERT_GE(selected, 0);
    EXPECT_TRUE(bar->GetComboItemText(IDC_CHART_COMBO_1, selected).startsWith(moment))
        << bar->GetComboItemText(IDC_CHART_COMBO_1, selected).toStdString();
    EXPECT_TRUE(Doc()->GetChartHeaderText().contains(QStringLiteral("Solar: ") + moment))
        << Doc()->GetChartHeaderText().toStdString();

    const QString pdf = PrintToPdf(0x0064FFFF, QStringLiteral("solar.pdf"));
    const QString chart = PageText(pdf, 2);
    EXPECT_TRUE(chart.contains(day)) << chart.toStdString();
    // The chart page gives the seconds and the zone too, while the list, the header and the data
    // sheet are checked for the shorter form.
    EXPECT_TRUE(chart.contains(QStringLiteral("0:37:00 CEST"))) << chart.toStdString();
    QString sheet;
    // The number of pages is not fixed here; the sheet is whatever follows the cover and the
    // chart.
    for (int page = 3; page <= PdfPages(pdf); ++page)
        sheet += PageText(pdf, page);
    EXPECT_TRUE(sheet.contains(moment)) << sheet.toStdString();
}

// Every body of both samples shown and every aspect type on: the grid heads the sheet's second
// page and the aspect list runs on over the pages after it.
TEST_F(KindPrint, SynastryWithEveryBodyContinuesItsAspectList)
{
    const QString native = ChartFolder() + QStringLiteral("Einstein Albert.kvd");
    const QString partner = ChartFolder() + QStringLiteral("Muestra Sofia.kvd");
    ASSERT_TRUE(QDir().mkpath(ChartFolder()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Einstein Albert.kvd"), native));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Muestra Sofia.kvd"), partner));
    StartApp({native});
    ASSERT_TRUE(m_started);
    {
        CDaoDatabase texts;
        MakeTextTables(texts);
    }
    g_KnownChartFiles = {partner, native};
    ASSERT_TRUE(Frame()->SendCommand(shell::kChartKindCommands[5]));
    CKVObjects* model = Doc()->GetObjects();
    // The 37 bodies are switched on in both charts, since a synastry has one set of planets for
    // each person.
    for (int body = 0; body < 37; ++body) {
        model->GetCalc()->GetPlanet(body)->SetVisible(1);
        model->GetCalc()->GetPlanet2(body)->SetVisible(1);
    }
    // Called after the visibility flags are set, so the chart is built with them; 1 is the result
    // the test requires before it goes on.
    ASSERT_EQ(model->ShowChart(5), 1);
    // The aspect types are switched on after the chart is shown and before printing, so the
    // printout finds them all on.
    for (int type = 0; type < kAspectTypeCount; ++type)
        model->GetCalc()->GetAspects()->SetTypeSwitch(type, 1);
    const QString pdf = PrintToPdf(0x0064FFFF, QStringLiteral("sinastria.pdf"));
    const int pages = PdfPages(pdf);
    // Cover, chart, distribution page and aspect page make four; a fifth shows that the list went
    // on.
    EXPECT_GE(pages, 5);
    EXPECT_TRUE(PageText(pdf, 3).contains(QStringLiteral("Distribución")));
    // The list's heading has to wait for page 4, where the grid stands. It is not repeated on the
    // pages after that, which is how they are told apart from a new list.
    EXPECT_FALSE(PageText(pdf, 3).contains(QStringLiteral("Aspectos")));
    EXPECT_TRUE(PageText(pdf, 4).contains(QStringLiteral("Aspectos")));
    for (int page = 5; page <= pages; ++page)
        EXPECT_FALSE(PageText(pdf, page).contains(QStringLiteral("Aspectos"))) << page;
}

// Every kind printed from the fixture chart: page 1 holds the kind's cover title, and the PDF has
// the recorded number of pages, as many as the preview shows. The forecast period is fixed, so
// the moving kinds print the same pages on any day.
TEST_F(KindPrint, EveryKindPrintsItsCoverAndTheRecordedPagesAsThePreview)
{
    StartOnChart();
    // The chart's text database, empty: no text pages.
    {
        CDaoDatabase texts;
        MakeTextTables(texts);
    }
    const QString partner = ChartFolder() + QStringLiteral("Ruiz, Pedro.kvd");
    ASSERT_TRUE(WriteChart(partner, QStringLiteral("Ruiz, Pedro"), 4343));
    g_KnownChartFiles = {partner, ChartFolder() + QStringLiteral("Lopez, Ana.kvd")};
    // A reference into the document's own data, so the settings below act on the open chart
    // directly.
    CKVPrognoseInfo& period = Doc()->GetObjects()->GetInfo()->GetPrognoseInfo();
    // The user mode goes with the start and end set below: the three months from 1 January to 1
    // April 2020, with the current date at their start.
    period.SetMode(kForecastUser);
    period.SetStart(COleDateTime(2020, 1, 1, 0, 0, 0));
    period.SetEnd(COleDateTime(2020, 4, 1, 0, 0, 0));
    period.SetDate(COleDateTime(2020, 1, 1, 0, 0, 0));
    // The cover's title is held as a string id and loaded from the program's table, so a reworded
    // title does not break the test.
    struct Case {
        int kind;
        int cover; // string id of the cover's title
        int pages;
    };
    const Case cases[] = {
        {0, 853, 3},   {1, 870, 3},  {2, 879, 3},    {3, 875, 3},  {4, 877, 3},
        {5, 880, 4},   {6, 911, 3},  {7, 924, 3},    {8, 934, 3},  {9, 935, 3},
        {10, 672, 3},  {11, 32713, 3}, {12, 674, 3}, {13, 852, 3}, {14, 676, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(Frame()->SendCommand(shell::kChartKindCommands[c.kind]));
        SettleFrame();
        ASSERT_EQ(Doc()->GetObjects()->GetChartKind(), c.kind);
        const QString pdf = PrintToPdf(0x0064FFFF, QStringLiteral("kind%1.pdf").arg(c.kind));
        const int pages = PdfPages(pdf);
        EXPECT_EQ(pages, c.pages);
        const QString title = LoadString(c.cover);
        // Any page contains an empty text, so a missing string would otherwise pass the check
        // after it.
        ASSERT_FALSE(title.isEmpty());
        EXPECT_TRUE(PageText(pdf, 1).contains(title)) << title.toStdString() << "\n" << PageText(pdf, 1).toStdString();
        g_ShowPrintSettings = 0;
        ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
        ASSERT_TRUE(ChartView()->IsInPrintPreview());
        // Compared with the pages counted in the PDF, not with the table, so a wrong table entry
        // does not hide a difference between preview and print.
        EXPECT_EQ(ChartView()->GetPrintPreview()->PageCount(), pages);
        // The preview is closed before the next kind's command is sent to the frame.
        ChartView()->ClosePrintPreview();
    }
}
