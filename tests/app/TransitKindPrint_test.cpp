// The moving-chart printouts end to end: a chart brought to the kind by its command, printed to
// PDF through the print bridge and previewed, read back with the poppler tools.
#include "PdfPrinting.h"

#include "app/CommandIds.h"
#include "model/KVObjects.h"
#include "model/KVPrognoseInfo.h"
#include "model/KVPrognose.h"
#include "platform/gui/PrintPreview.h"
#include "print/PrintConstants.h"

#include <QLocale>

namespace {
// Every print here uses this one value. With these options the tests read page 1 as the cover,
// page 2 as the chart and the rest as data sheets, so dropping a flag shifts the page numbers they
// check.
constexpr uint32_t kPages = (100u << 16) | print::kOptCoverPage | print::kOptChartPage | print::kOptChartData |
                            print::kOptDataSheet | print::kOptBorder;

// Sets Spanish as the default locale for each test. That default belongs to the whole process, so
// TearDown sets the C locale again, or later tests in the same program would inherit Spanish.
class TransitKindPrint : public PdfPrintFixture
{
protected:
    void SetUp() override
    {
        PdfPrintFixture::SetUp();
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    }
    void TearDown() override
    {
        PdfPrintFixture::TearDown();
        QLocale::setDefault(QLocale::c());
    }
    // The kind serves both as index into the command table and as the value the document must then
    // report. A failed ASSERT only leaves this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test too.
    void Reach(int kind)
    {
        ASSERT_TRUE(Frame()->SendCommand(kChartKindCommands[kind]));
        ASSERT_EQ(Doc()->GetObjects()->GetChartKind(), kind);
    }
    // The pages the preview records for the same options.
    int PreviewPages()
    {
        // A global that nothing here puts back: it stays 0 after the first preview.
        g_ShowPrintSettings = 0;
        EXPECT_TRUE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
        COrvantaView* view = ChartView();
        // No preview gives -1, which no printed page count can equal, so the caller's comparison
        // fails instead of a missing preview being used.
        const int pages = view->IsInPrintPreview() ? view->GetPrintPreview()->PageCount() : -1;
        // Closes the preview so that the next kind in a loop starts from the plain chart again.
        Frame()->GetActiveChartFrame()->SendCommand(ID_PREVIEW_CLOSE);
        return pages;
    }
};
} // namespace

TEST_F(TransitKindPrint, TransitPeriodOfAYearRunsItsTablesOverPages)
{
    StartOnChart();
    // A reference into the document's own settings, filled in before the command so that the chart
    // is brought to kind 7 with this period and these ten bodies already set.
    CKVPrognoseInfo& period = Doc()->GetObjects()->GetInfo()->GetPrognoseInfo();
    period.SetMode(kForecastUser);
    period.SetStart(COleDateTime(2020, 1, 1, 0, 0, 0));
    period.SetEnd(COleDateTime(2021, 1, 1, 0, 0, 0));
    for (int body = 0; body < 10; ++body)
        period.SetFlag(kForecastUser, body, 1);
    ASSERT_NO_FATAL_FAILURE(Reach(7));
    const QString pdf = PrintToPdf(kPages, QStringLiteral("periodo.pdf"));
    const int pages = PdfPages(pdf);
    // Cover and chart take two pages, so at least four remain for the tables.
    EXPECT_GE(pages, 6);
    EXPECT_EQ(pages, PreviewPages());
    const QString cover = PageText(pdf, 1);
    for (const char* text : {"Tránsitos", "para", "Ana López", "desde 01/01/2020", "hasta: 01/01/2021"})
        EXPECT_TRUE(cover.contains(QString::fromUtf8(text))) << text << "\n" << cover.toStdString();
    EXPECT_TRUE(PageText(pdf, 2).contains(QStringLiteral("01/01/2020 - 01/01/2021")));
    // Where each table starts is not fixed, so the sheets are joined and searched as one text. A
    // count of exactly 1 also shows that a table running over a page does not repeat its title.
    QString sheets;
    for (int page = 3; page <= pages; ++page)
        sheets += PageText(pdf, page);
    for (const char* title : {"Planetas en casas", "Planetas en signos", "Aspectos"})
        EXPECT_EQ(sheets.count(QString::fromUtf8(title)), 1) << title;
}

TEST_F(TransitKindPrint, TransitsProgressionsAndDirectionsPrintTheirLines)
{
    StartOnChart();
    // One kind and the texts expected on its cover, on its chart page and anywhere in its data
    // sheets.
    struct Case {
        int kind;
        const char* cover;
        std::vector<const char*> coverLines;
        std::vector<const char*> chart;
        std::vector<const char*> sheet;
    };
    const Case cases[] = {
        {6, "Tránsitos", {"para el"}, {"Tránsitos diarios", "Ana López"},
         {"Planetas en tránsito en signos y casas para Ana López", "Posiciones planetarias de tránsitos", "Distribución",
          "Aspectos"}},
        {10, "Progresiones secundarias", {". (año en curso)"}, {". (año en curso)"},
         {"Progresiones secundarias para Ana López", "Planetas progresados", "Distribución", "Aspectos"}},
        {11, "Direcciones de arco solar", {"años", "meses", "días"}, {"Edad:", "años", "meses", "días"},
         {"Direcciones de arco solar para Ana López", "Planetas progresados", "Distribución", "Aspectos"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NO_FATAL_FAILURE(Reach(c.kind));
        // The kind goes into the file name, for example clase10.pdf, so that each case reads its
        // own output.
        const QString pdf = PrintToPdf(kPages, QStringLiteral("clase%1.pdf").arg(c.kind));
        const int pages = PdfPages(pdf);
        // Cover, wheel, and a data sheet whose short aspect list stays on its page.
        EXPECT_GE(pages, 3);
        EXPECT_EQ(pages, PreviewPages());
        const QString cover = PageText(pdf, 1);
        EXPECT_TRUE(cover.contains(QString::fromUtf8(c.cover))) << cover.toStdString();
        for (const char* text : c.coverLines)
            EXPECT_TRUE(cover.contains(QString::fromUtf8(text))) << text << "\n" << cover.toStdString();
        const QString chart = PageText(pdf, 2);
        for (const char* text : c.chart)
            EXPECT_TRUE(chart.contains(QString::fromUtf8(text))) << text << "\n" << chart.toStdString();
        QString sheet;
        for (int page = 3; page <= pages; ++page)
            sheet += PageText(pdf, page);
        for (const char* text : c.sheet)
            EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text << "\n" << sheet.toStdString();
        EXPECT_EQ(sheet.count(QStringLiteral("Aspectos")), 1);
    }
}
