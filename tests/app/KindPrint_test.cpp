// The printouts of every chart kind but the natal one: printed by the program to PDF and read back.
#include "PdfPrinting.h"

#include "app/ShellIds.h"
#include "input/Dao.h"
#include "model/Globals.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/core/DaoDatabase.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/PrintPreview.h"
#include "print/PrintConstants.h"

#include <QAction>

namespace {
class KindPrint : public PdfPrintFixture
{
};
} // namespace

TEST_F(KindPrint, EveryKindPrintsItsCoverChartPageAndDataSheet)
{
    StartOnChart();
    {
        CDaoDatabase texts;
        MakeTextTables(texts);
    }
    // The partner of the two-person kinds.
    const QString partner = ChartFolder() + QStringLiteral("Ruiz, Pedro.kvd");
    ASSERT_TRUE(WriteChart(partner, QStringLiteral("Ruiz, Pedro"), 4343));
    g_KnownChartFiles = {partner, ChartFolder() + QStringLiteral("Lopez, Ana.kvd")};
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
        ASSERT_EQ(Doc()->GetObjects()->GetChartKind(), c.kind);
        Frame()->OnIdleUpdateCmdUI();
        EXPECT_TRUE(print->isEnabled() && preview->isEnabled());
        const QString pdf = PrintToPdf(0x0064FFFF, QStringLiteral("kind%1.pdf").arg(c.kind));
        EXPECT_EQ(PdfPages(pdf), c.pages);
        EXPECT_TRUE(PageText(pdf, 1).contains(QString::fromUtf8(c.cover))) << PageText(pdf, 1).toStdString();
        const QString chart = PageText(pdf, 2);
        for (const char* text : c.chart)
            EXPECT_TRUE(chart.contains(QString::fromUtf8(text))) << text << "\n" << chart.toStdString();
        QString sheet;
        for (int page = 3; page <= c.pages; ++page)
            sheet += PageText(pdf, page);
        for (const char* text : c.sheet)
            EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text << "\n" << sheet.toStdString();
    }
    // The preview of the last shows the same pages.
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
    ASSERT_TRUE(ChartView()->IsInPrintPreview());
    EXPECT_EQ(ChartView()->GetPrintPreview()->PageCount(), cases[std::size(cases) - 1].pages);
    ChartView()->ClosePrintPreview();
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
    for (int body = 0; body < 37; ++body) {
        model->GetCalc()->GetPlanet(body)->SetVisible(1);
        model->GetCalc()->GetPlanet2(body)->SetVisible(1);
    }
    ASSERT_EQ(model->ShowChart(5), 1);
    for (int type = 0; type < kAspectTypeCount; ++type)
        model->GetCalc()->GetAspects()->SetTypeSwitch(type, 1);
    const QString pdf = PrintToPdf(0x0064FFFF, QStringLiteral("sinastria.pdf"));
    const int pages = PdfPages(pdf);
    EXPECT_GE(pages, 5);
    EXPECT_TRUE(PageText(pdf, 3).contains(QStringLiteral("Distribución")));
    EXPECT_FALSE(PageText(pdf, 3).contains(QStringLiteral("Aspectos")));
    EXPECT_TRUE(PageText(pdf, 4).contains(QStringLiteral("Aspectos")));
    for (int page = 5; page <= pages; ++page)
        EXPECT_FALSE(PageText(pdf, page).contains(QStringLiteral("Aspectos"))) << page;
}

// The line and aspect diagrams, the midpoint and the vocational charts: the cover's title on
// page 1, and as many pages as the preview shows.
TEST_F(KindPrint, EachKindPrintsItsCoverAndAsManyPagesAsThePreview)
{
    StartOnChart();
    // The chart's text database, empty: no text pages.
    const QString texts = Doc()->GetTextDatabasePath();
    QDir().mkpath(QFileInfo(texts).absolutePath());
    CDaoDatabase db;
    db.Create(texts);
    CreateTextTables(db);
    struct Case {
        int kind;
        const char* title;
    } cases[] = {{8, "Tránsitos"}, {9, "Tránsitos"}, {12, "Puntos medios"}, {14, "Orientación profesional"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(Frame()->SendCommand(shell::kChartKindCommands[c.kind]));
        ASSERT_EQ(Doc()->GetObjects()->GetChartKind(), c.kind);
        const QString pdf = PrintToPdf(0x0064FFFF, QStringLiteral("kind%1.pdf").arg(c.kind));
        const int pages = PdfPages(pdf);
        EXPECT_GE(pages, 3);
        EXPECT_TRUE(PageText(pdf, 1).contains(QString::fromUtf8(c.title)));
        ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
        ASSERT_TRUE(ChartView()->IsInPrintPreview());
        EXPECT_EQ(ChartView()->GetPrintPreview()->PageCount(), pages);
        ChartView()->ClosePrintPreview();
    }
}
