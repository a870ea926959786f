// The line and aspect diagrams, the midpoint and the vocational charts printed by the program to
// PDF: the cover's title on page 1, and as many pages as the preview shows.
#include "PdfPrinting.h"

#include "app/ShellIds.h"
#include "input/Dao.h"
#include "model/KVObjects.h"
#include "platform/core/DaoDatabase.h"
#include "platform/gui/PrintPreview.h"

namespace {
class KindPrint : public PdfPrintFixture
{
};
} // namespace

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
