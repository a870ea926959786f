// The natal printout end to end: the program's own layout for natal charts, printed to PDF and
// previewed, read back with the poppler tools.
#include "PdfPrinting.h"

#include "input/Dao.h"
#include "model/KVPersonInfo.h"
#include "input/TextKeys.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/core/DaoDatabase.h"
#include "panels/WeightPoints.h"
#include "platform/core/Registry.h"
#include "platform/gui/PrintPreview.h"
#include "print/PrintRadix.h"
#include "print/PrintConstants.h"
#include "print/TestPrinter.h"
#include "support/StandardError.h"
#include "texts/RichView.h"

#include <algorithm>

#include <sys/stat.h>

namespace {
class NatalPrint : public PdfPrintFixture
{
protected:
    // The chart's text database, made with a text for the prologue, the epilogue, every house
    // and cusp, and the Sun's meaning, sign, house and aspects; or with no text at all.
    void MakeTextDatabase(bool filled)
    {
        CDaoDatabase db;
        MakeTextTables(db);
        if (!filled)
            return;
        QString body;
        while (body.size() < 700)
            body += QStringLiteral("Un párrafo de prueba que habla de la carta con calma y sin prisa. ");
        body += QStringLiteral("\r\n\r\nOtro párrafo, más corto.");
        const auto add = [&](int a, int b, int c, const QString& title) {
            db.Execute(QStringLiteral("INSERT INTO AstroTexte VALUES (?, ?, ?)"), {MakeTextId(a, b, c), title, body});
        };
        add(51, 0, 0, QStringLiteral("Prólogo"));
        add(52, 0, 0, QStringLiteral("Epílogo"));
        for (int h = 0; h < 12; ++h) {
            add(g_HouseTextKeys[h], 0, 0, QStringLiteral("La casa %1").arg(h + 1));
            for (int s = 0; s < 12; ++s)
                add(g_HouseTextKeys[h], g_SignTextKeys[s], 0, QStringLiteral("Cúspide %1 en el signo %2").arg(h + 1).arg(s + 1));
        }
        add(g_BodyTextKeys[0], 0, 0, QStringLiteral("El Sol"));
        for (int s = 0; s < 12; ++s)
            add(g_BodyTextKeys[0], g_SignTextKeys[s], 0, QStringLiteral("El Sol en el signo %1").arg(s + 1));
        for (int h = 0; h < 12; ++h)
            add(g_BodyTextKeys[0], g_HouseTextKeys[h], 0, QStringLiteral("El Sol en la casa %1").arg(h + 1));
        for (int t = 0; t < 11; ++t)
            for (int b = 1; b < 37; ++b)
                add(g_BodyTextKeys[0], g_AspectTextKeys[t], g_BodyTextKeys[b],
                    QStringLiteral("Aspecto %1 del Sol con %2").arg(t).arg(b));
    }
};

QString LayoutText(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    return RunTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
}
} // namespace

TEST_F(NatalPrint, CoverChartPageDataSheetTextsAndContents)
{
    StartOnChart();
    MakeTextDatabase(true);
    const QString pdf = PrintToPdf(0x0064FFFF);
    const int pages = PdfPages(pdf);
    EXPECT_GE(pages, 6);
    const QString cover = PageText(pdf, 1);
    EXPECT_TRUE(cover.contains(QStringLiteral("Horóscopo Natal"))) << cover.toStdString();
    EXPECT_TRUE(cover.contains(QStringLiteral("Ana López"))) << cover.toStdString();
    const QString chart = PageText(pdf, 2);
    EXPECT_TRUE(chart.contains(QRegularExpression(QStringLiteral("Fecha: \\d\\d\\.\\d\\d\\.\\d{4}"))))
        << chart.toStdString();
    EXPECT_TRUE(chart.contains(QStringLiteral("Hora sideral")));
    EXPECT_TRUE(chart.contains(QStringLiteral("Cardinal:")));
    // A short aspect list stays on the data sheet's first page, between positions and distribution.
    const QString sheet = PageText(pdf, 3);
    for (const char* text : {"Datos horóscopo", "Aspectos", "Distribución"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text;
    const QStringList fonts = RunTool(QStringLiteral("pdffonts"), {pdf}).split(u'\n');
    const auto symbol = std::find_if(fonts.begin(), fonts.end(), [](const QString& line) {
        return line.contains(QStringLiteral("Sigilla99"));
    });
    ASSERT_NE(symbol, fonts.end());
    EXPECT_TRUE(symbol->contains(QStringLiteral(" yes "))) << "embedded: " << symbol->toStdString();

    // Text pages carry their numbers; the contents come last and name the page of each title.
    int contents = 0;
    for (int page = 1; page <= pages && !contents; ++page)
        if (PageText(pdf, page).contains(QStringLiteral("Contenido")))
            contents = page;
    ASSERT_GT(contents, 4);
    for (int page = 4; page <= pages; ++page) {
        const QRegularExpression number(QStringLiteral("-\\s*%1\\s*-").arg(page));
        EXPECT_TRUE(PageText(pdf, page).contains(number)) << page;
    }
    int entries = 0;
    QStringList titles;
    const QRegularExpression entry(QStringLiteral("^\\s*(\\S.*\\S)\\s{2,}(\\d+)\\s*$"));
    for (int page = contents; page <= pages; ++page) {
        for (const QString& line : LayoutText(pdf, page).split(u'\n')) {
            const QRegularExpressionMatch m = entry.match(line);
            if (!m.hasMatch())
                continue;
            ++entries;
            titles << m.captured(1);
            const int named = m.captured(2).toInt();
            ASSERT_GE(named, 4);
            ASSERT_LT(named, contents);
            EXPECT_TRUE(PageText(pdf, named).contains(m.captured(1))) << m.captured(1).toStdString() << " " << named;
        }
    }
    EXPECT_GE(entries, 30);
    EXPECT_EQ(titles.value(0), QStringLiteral("Prólogo"));
    EXPECT_EQ(titles.value(1), QStringLiteral("La casa 1"));
    EXPECT_EQ(titles.value(25), QStringLiteral("El Sol"));
    EXPECT_EQ(titles.last(), QStringLiteral("Epílogo"));

    // The preview shows as many pages as were printed.
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_PRINT_PREVIEW));
    ASSERT_TRUE(ChartView()->IsInPrintPreview());
    EXPECT_EQ(ChartView()->GetPrintPreview()->PageCount(), pages);
    ChartView()->ClosePrintPreview();
}

// A chart of a group whose own text database is still empty prints and exports the edition's
// texts, as its panes show them: the same pages and the same export as the edition's chart.
TEST_F(NatalPrint, AGroupChartPrintsAndExportsTheEditionsTexts)
{
    StartOnChart();
    MakeTextDatabase(true);
    const auto output = [&](const QString& pdf, int& pages, QString& exported) {
        pages = PdfPages(PrintToPdf(0x0064FFFF, pdf));
        ModalHook::Scope quiet([](const ModalRequest& r) {
            ADD_FAILURE() << r.text.toStdString();
            return ModalAnswer(IDOK);
        });
        ASSERT_TRUE(Frame()->SendCommand(shell::ID_EXPORT_TEXT));
        exported = ChartView()->GetRichView()->GetText();
        Doc()->ToggleChartKind();  // closes the export pane
    };
    int editionPages = 0, groupPages = 0;
    QString edition, group;
    output(QStringLiteral("edicion.pdf"), editionPages, edition);
    ASSERT_GE(editionPages, 6);
    ASSERT_TRUE(edition.contains(QStringLiteral("El Sol")));

    // The group's database as the new-group dialog makes it: every table, no text.
    {
        CDaoDatabase db;
        QDir().mkpath(UserTextFolder());
        db.Create(UserTextFolder() + QStringLiteral("Amigos.mdb"));
        CreateTextTables(db);
    }
    Doc()->GetObjects()->GetPersonInfo()->SetTextDatabase(QStringLiteral("Amigos.mdb"));
    ASSERT_EQ(Doc()->GetTextDatabasePath(), UserTextFolder() + QStringLiteral("Amigos.mdb"));
    output(QStringLiteral("grupo.pdf"), groupPages, group);
    EXPECT_EQ(groupPages, editionPages);
    EXPECT_EQ(group.size(), edition.size());
    EXPECT_TRUE(group == edition);
}

TEST_F(NatalPrint, OptionMasksChooseThePages)
{
    StartOnChart();
    // The empty databases as shipped: no text pages and no contents.
    MakeTextDatabase(false);
    EXPECT_EQ(PdfPages(PrintToPdf(0x0064FFFF)), 3);
    struct Case {
        uint32_t options;
        int pages;
    };
    // The cover alone; the chart page alone, without its data (border and wheel only).
    const Case cases[] = {{0x400, 1}, {0x1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PdfPages(PrintToPdf(c.options)), c.pages) << std::hex << c.options;
    EXPECT_FALSE(PageText(PrintToPdf(0x1), 1).contains(QStringLiteral("Hora sideral")));
}

TEST_F(NatalPrint, PrintSwitchWritesThePdfBesideTheChart)
{
    const QString chart = ChartFolder() + QStringLiteral("Lopez, Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("López, Ana"), 4242));
    const QString pdf = ChartFolder() + QStringLiteral("Lopez, Ana.pdf");
    {
        QFile older(pdf);   // an older printout is replaced
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("viejo");
    }
    ASSERT_EQ(chmod(QFile::encodeName(pdf).constData(), 0640), 0);
    // The paper of an earlier page setup is the paper of the printout.
    AfxGetPrinterSettings().paperCode = 1;   // Letter
    ASSERT_TRUE(SavePrinterFontAndMargins());
    AfxGetPrinterSettings() = CPrinterSettings();
    const mode_t mask = umask(022);
    StartApp({QStringLiteral("/p"), chart});
    umask(mask);
    ASSERT_TRUE(m_started);
    EXPECT_EQ(m_app->PrintModeExit(), 0);
    EXPECT_GE(PdfPages(pdf), 1);
    EXPECT_EQ(QDir(ChartFolder()).entryList({QStringLiteral("*.pdf.*")}, QDir::Files), QStringList())
        << "no temporary file is left";
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(pdf).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "the mode a new file gets";
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("612 x 792 pts")));
    EXPECT_FALSE(Frame()->GetWidget()->isVisible());
    EXPECT_EQ(m_app->GetRecentFileList()->Entries(), QStringList()) << "a printed chart is no recent file";
}

TEST_F(NatalPrint, ALongNameIsCutToTheCoversWidth)
{
    const QString chart = ChartFolder() + QStringLiteral("Larga.kvd");
    const QString surname = QStringLiteral("Apellido") + QStringLiteral("muylargo").repeated(40);
    ASSERT_TRUE(WriteChart(chart, surname + QStringLiteral(", Ana"), 4243));
    StartApp({chart});
    ASSERT_TRUE(m_started);
    const QString pdf = PrintToPdf(0x400);
    const QString boxes = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(boxes);
    ASSERT_TRUE(page.hasMatch()) << qPrintable(boxes.left(300));
    const double pageWidth = page.captured(1).toDouble();
    const QRegularExpression word(QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"[-0-9.]+\" xMax=\"([-0-9.]+)\""));
    int words = 0;
    for (auto it = word.globalMatch(boxes); it.hasNext(); ++words) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_GE(m.captured(1).toDouble(), 0.0);
        EXPECT_LE(m.captured(2).toDouble(), pageWidth);
    }
    EXPECT_GT(words, 5);
    const QString cover = PageText(pdf, 1);
    EXPECT_TRUE(cover.contains(QStringLiteral("Ana Apellidomuylargo"))) << qPrintable(cover);
    EXPECT_TRUE(cover.contains(QChar(0x2026))) << qPrintable(cover);
}

TEST_F(NatalPrint, PrintSwitchOnAChartBeyondTheEphemerisPrintsNothingAndSaysWhy)
{
    // The installed planet files end in 5399: every body would come out at 0 degrees.
    const QString chart = ChartFolder() + QStringLiteral("Futuro.kvd");
    ASSERT_TRUE(WriteMadridChart(chart, QStringLiteral("Futuro"), 77, QString(), COleDateTime(6000, 6, 1, 12, 0, 0)));
    StandardError error;
    StartApp({QStringLiteral("/p"), chart});
    const QString text = error.Text();
    EXPECT_GT(m_app->PrintModeExit(), 0);
    EXPECT_FALSE(QFile::exists(ChartFolder() + QStringLiteral("Futuro.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("No se puede calcular el horóscopo: la fecha queda fuera de las efemérides "
                                             "instaladas, que abarcan del año 5401 a. C. al 5399.")))
        << qPrintable(text);
}

TEST_F(NatalPrint, PrintSwitchWithoutAChartSaysSoAndOpensNoWindow)
{
    StandardError error;
    StartApp({QStringLiteral("/p")});
    EXPECT_TRUE(m_started);
    EXPECT_GT(m_app->PrintModeExit(), 0);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(error.Text(), QStringLiteral("Falta el horóscopo que imprimir: orvanta /p ARCHIVO.kvd\n"));
}

TEST_F(NatalPrint, PrintSwitchOnAFirstStartAsksNothing)
{
    // No known-chart list yet, and two charts of one name: the scan would ask which to delete.
    ASSERT_FALSE(QFile::exists(UsersFile()));
    const QString chart = ChartFolder() + QStringLiteral("Lopez, Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("López, Ana"), 4242));
    ASSERT_TRUE(QDir().mkpath(m_home.Path() + QStringLiteral("/copia")));
    const QString twin = m_home.Path() + QStringLiteral("/copia/Lopez, Ana.kvd");
    ASSERT_TRUE(WriteChart(twin, QStringLiteral("López, Ana"), 4242));
    ScriptedModal modal;   // any question or window shown fails
    StartApp({QStringLiteral("/p"), chart});
    ASSERT_TRUE(m_started);
    EXPECT_EQ(m_app->PrintModeExit(), 0);
    EXPECT_TRUE(modal.Asked().empty());
    EXPECT_GE(PdfPages(ChartFolder() + QStringLiteral("Lopez, Ana.pdf")), 1);
    EXPECT_TRUE(QFile::exists(chart) && QFile::exists(twin)) << "the default answer deletes nothing";
    EXPECT_TRUE(QFile::exists(UsersFile()));
    // The print-mode answers end with the program, before the script they stand in front of.
    Frame()->OnClose();
    m_app.reset();
}

TEST_F(NatalPrint, PrintSwitchOnAMissingChartFails)
{
    const QString chart = ChartFolder() + QStringLiteral("Nadie.kvd");
    StartApp({QStringLiteral("/p"), chart});
    EXPECT_GT(m_app->PrintModeExit(), 0);
    EXPECT_FALSE(QFile::exists(ChartFolder() + QStringLiteral("Nadie.pdf")));
}

TEST_F(NatalPrint, TheJobReadsTheSavedWeightsOnce)
{
    StartOnChart();
    QByteArray weights(4 * 37, '\0');
    weights[0] = 20;   // the Sun
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, CIO::KeyPath(QString())), ERROR_SUCCESS);
    key.SetBinaryValue(QStringLiteral("GewPunkte"), weights);
    WeightPoints.fill(99);   // whatever another window left there must not count
    CPrintRadix layout;
    layout.SetDocument(Doc());
    layout.Prepare();
    EXPECT_EQ(WeightPoints[0], 20);
    const std::array<int, 9> sums = layout.QualitySums();
    // Only the Sun weighs: it counts once in a modality, an element and a polarity.
    EXPECT_EQ(sums[0] + sums[1] + sums[2], 20);
    EXPECT_EQ(sums[3] + sums[4] + sums[5] + sums[6], 20);
    EXPECT_EQ(sums[7] + sums[8], 20);
    key.DeleteValue(QStringLiteral("GewPunkte"));
}

// With many bodies the aspect triangle shrinks to the room below the wheel; with few it keeps its
// cells of a text line's height.
TEST_F(NatalPrint, TheAspectTriangleStaysBelowTheWheel)
{
    StartOnChart();
    CKVCalc* calc = Doc()->GetObjects()->GetCalc();
    ASSERT_NE(calc, nullptr);
    g_PrintOptions[0] = print::kOptChartPage | print::kOptChartData | (100u << 16);
    for (const int bodies : {10, 37}) {
        SCOPED_TRACE(bodies);
        int shown = 0;
        for (int body = 0; body < 37; ++body) {
            if (CKVPlanet* planet = calc->GetPlanet(body)) {
                planet->SetVisible(body < bodies ? 1 : 0);
                shown += body < bodies ? 1 : 0;
            }
        }
        ASSERT_EQ(shown, bodies);
        Printer300 printer;
        CPrintInfo info;
        CPrintRadix layout;
        layout.SetDocument(Doc());
        layout.BuildPages(&info, &printer.dc);
        const CRect grid = layout.LastAspectGrid();
        ASSERT_GT(grid.top, grid.bottom) << "the triangle was drawn";
        EXPECT_LE(grid.top, layout.ChartWheelBottom());
        EXPECT_EQ(grid.bottom, layout.GetFrame().bottom);
        if (bodies == 10) {
            EXPECT_GE(grid.top - grid.bottom, bodies * layout.GetTextHeight()) << "the cells of the plain layout";
        }
    }
}
