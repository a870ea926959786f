// The transit-period printout: cover and header, the dated tables over pages, their date cells and
// the texts with their periods, on a month's forecast of a reference chart.
#include "PrintFixture.h"
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ChartFixture.h"
#include "model/KVPersonInfo.h"
#include "model/KVPlanet.h"
#include "model/KVPrognose.h"
#include "model/KVPrognoseInfo.h"
#include "platform/core/DaoDatabase.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/SymbolFont.h"
#include "print/PrintConstants.h"
#include "print/PrintDocument.h"
#include "print/PrintObject.h"
#include "print/PrintPrognose.h"
#include "print/PrintSettings.h"
#include "support/FakeServices.h"

#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

using namespace fixture;

namespace {

// A period layout that opens a page of its own, so that a table can be drawn at a chosen height.
class PeriodLayout : public CPrintPrognose
{
public:
    // Starts again with one open page and none stored, so a layout can be drawn on repeatedly. A
    // page still open from an earlier round is closed before Reset, as only one may be open.
    void Begin(CDC* printer)
    {
        Prepare();
        if (GetPages()->IsPageOpen())
            GetPages()->EndPage(-1);
        GetPages()->Reset(printer);
        NewPage();
    }
    // Height of a table row, a fifth more than the unit in whole numbers: a unit of 42 gives 42 +
    // 8 = 50.
    int Row() const { return GetUnit() + GetUnit() / 5; }
    // The texts of page n, the open page stored first.
    std::multimap<QString, CPoint> Placed(int n);
};

// Where each text of a page was drawn.
std::multimap<QString, CPoint> Placed(const CMetaFile& page)
{
    // A multimap, because the same text may be drawn several times; count then tells how often. It
    // is ordered by text, so the order of drawing across different texts is lost.
    std::multimap<QString, CPoint> placed;
    for (const MetaRecord& r : page.Records())
        if (r.op == MetaOp::TextOut)
            placed.emplace(r.text, CPoint(r.args.at(0), r.args.at(1)));
    return placed;
}

// Closes the open page, which appends it, so NewPage is needed before anything more is drawn.
std::multimap<QString, CPoint> PeriodLayout::Placed(int n)
{
    if (GetPages()->IsPageOpen())
        GetPages()->EndPage(-1);
    return ::Placed(GetPages()->GetPage(n));
}

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

const COleDateTime kStart(2020, 1, 1, 0, 0, 0);

class PeriodPrint : public ReferencePrintTest
{
protected:
    void SetUp() override
    {
        ReferencePrintTest::SetUp();
        model->GetPersonInfo()->SetName(QStringLiteral("Pérez, Ana, hija"));
    }
    // A forecast from 1 January 2020 over the days given, with the mode's step.
    void Forecast(int mode, double days, bool sunToPluto = false)
    {
        CKVPrognoseInfo& info = model->GetInfo()->GetPrognoseInfo();
        // The flag stands in the loop's condition: when false the loop does not run at all and the
        // bodies keep the flags they had for the mode.
        for (int body = 0; body < 10 && sunToPluto; ++body)
            info.SetFlag(mode, body, 1);
        info.SetMode(mode);
        info.SetStart(kStart);
        info.SetEnd(kStart + COleDateTimeSpan(days));
        info.SetDate(kStart);
        // Comes last, as the chart is computed from the settings above. A failed ASSERT leaves
        // only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(model->ShowChart(7), 1);
    }
    // Valid once Forecast has put a period chart in the model; for any other kind the cast yields
    // null.
    CKVPrognose& Chart() { return *dynamic_cast<CKVPrognose*>(model->GetCalc()); }
    // The document belongs to the fixture because the layout gets only a pointer to it. Each call
    // replaces it, so a layout from an earlier call must not be used any more.
    std::unique_ptr<PeriodLayout> Layout(const QString& texts = QString())
    {
        document = std::make_unique<ChartPrintDocument>(model.get(), texts);
        auto layout = std::make_unique<PeriodLayout>();
        layout->SetDocument(document.get());
        return layout;
    }
    // Runs the whole BuildPages, unlike Layout with Begin, after which a test draws single tables.
    // The options take the lower 16 bits of the entry.
    std::unique_ptr<PeriodLayout> Print(uint32_t options)
    {
        g_PrintOptions[0] = (100u << 16) | options;
        auto layout = Layout(texts);
        CPrintInfo info;
        layout->BuildPages(&info, &printer.dc);
        return layout;
    }
    // Stays of the Sun in house 1 + i % 12, a day each from noon, each with its own dates.
    void HouseStays(int count)
    {
        Chart().m_HouseList.clear();
        for (int i = 0; i < count; ++i) {
            CKVPrognose::CKVHouseList e;
            // Days i + 0.5 are noons and the ends fall at 18:00, so no two date cells share a text
            // and From(i) points at exactly one of them.
            e.from = kStart + COleDateTimeSpan(i + 0.5);
            e.to = e.from + COleDateTimeSpan(0, 6, 0, 0);
            e.house = 1 + i % 12;
            e.body = 0;
            Chart().m_HouseList.push_back(e);
        }
    }
    static QString From(int i) { return FormatPeriodTableMoment(kStart + COleDateTimeSpan(i + 0.5)); }

    std::unique_ptr<ChartPrintDocument> document;
    QString texts;
    RecordingServices services;
};

} // namespace

TEST(PeriodMoments, TablesAlwaysShowATimeTextsDropItAtMidnight)
{
    // The expected strings are Spanish dates, so the process-wide locale is set first and returned
    // to C at the end for later tests.
    QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    // One second past midnight is enough to bring the time back into a text. The 1850 rows lie
    // before 30 December 1899, day zero of OLE dates, where the day number is negative but the
    // fraction still counts forward from midnight.
    struct Row {
        COleDateTime moment;
        const char* table;
        const char* text;
    } rows[] = {
        {COleDateTime(2020, 3, 5, 0, 0, 0), "05/03/2020 0:00:00", "05/03/2020"},
        {COleDateTime(2020, 3, 5, 0, 0, 1), "05/03/2020 0:00:01", "05/03/2020 0:00:01"},
        {COleDateTime(1850, 12, 31, 17, 45, 0), "31/12/1850 17:45:00", "31/12/1850 17:45:00"},
        {COleDateTime(1850, 12, 31, 0, 0, 0), "31/12/1850 0:00:00", "31/12/1850"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FormatPeriodTableMoment(r.moment), QString::fromUtf8(r.table));
        EXPECT_EQ(FormatPeriodTextMoment(r.moment), QString::fromUtf8(r.text));
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(PeriodPrint, CoverAndHeaderTurnTheNameOnceAndShowThePeriod)
{
    ASSERT_NO_FATAL_FAILURE(Forecast(kForecastMonth, 40));
    const auto layout = Print(print::kOptCoverPage | print::kOptChartPage | print::kOptChartData);
    // Cover and chart make the two pages; the chart data bit adds the header to the chart page,
    // not a page.
    ASSERT_EQ(layout->GetPages()->GetPageCount(), 2);
    const QString cover = PageText(layout->GetPages()->GetPage(0));
    const QString chart = PageText(layout->GetPages()->GetPage(1));
    // The name is turned at its first comma only: Pérez, Ana, hija becomes Ana, hija Pérez.
    // Turning that result a second time would give hija Pérez Ana.
    for (const QString& page : {cover, chart}) {
        EXPECT_TRUE(page.contains(QStringLiteral("Ana, hija Pérez"))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("hija Pérez Ana"))) << page.toStdString();
    }
    EXPECT_TRUE(cover.contains(QStringLiteral("desde 01/01/2020"))) << cover.toStdString();
    EXPECT_TRUE(cover.contains(QStringLiteral("hasta: 10/02/2020"))) << cover.toStdString();
    EXPECT_TRUE(chart.contains(QStringLiteral("Tránsitos para Ana, hija Pérez"))) << chart.toStdString();
    EXPECT_TRUE(chart.contains(QStringLiteral("01/01/2020 - 10/02/2020"))) << chart.toStdString();
}

TEST_F(PeriodPrint, TableFillsTwoHalvesAndResumesWithoutTitle)
{
    ASSERT_NO_FATAL_FAILURE(Forecast(kForecastMonth, 40));
    auto layout = Layout();
    layout->Begin(&printer.dc);
    const int h = layout->Row();
    const int u = layout->GetUnit();
    const int B = layout->GetFrame().bottom;
    // An empty list draws its title and the header row: that measures the title.
    HouseStays(0);
    int row = 0;
    bool done = false;
    const int y0 = B + 70 * h;
    // The drop of an empty table is title, header row and two half-unit gaps; taking off the last
    // two leaves the title. u / 2 is rounded before doubling, so a unit of 51 takes 50.
    const int titleHeight = y0 - layout->DrawHouseTransits(y0, row, done) - h - 2 * (u / 2);
    ASSERT_TRUE(done);
    ASSERT_GT(titleHeight, 0);

    // Two halves hold the entries: 118 is 59 rows each, the 60 below the title less the header
    // row. With room for 80 rows it is 71 each and not 79, so the height is not the only limit.
    struct Case {
        const char* name;
        int count;
        int rowsBelowTitle;
        int firstPage;   // entries the first page takes
    } cases[] = {
        {"five entries", 5, 60, 5},
        {"150 entries", 150, 60, 118},
        {"more rows than a page has", 150, 80, 142},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HouseStays(c.count);
        layout->Begin(&printer.dc);
        row = 0;
        // Half a row to spare keeps rounding from changing the number of whole rows that fit.
        const int y = B + c.rowsBelowTitle * h + h / 2 + titleHeight;
        const int below = layout->DrawHouseTransits(y, row, done);
        EXPECT_EQ(done, c.firstPage == c.count);
        // An unfinished table leaves the index of the next entry in row; a finished one leaves 0.
        EXPECT_EQ(row, done ? 0 : c.firstPage);
        if (done) {   // rows past the last entry take no room
            EXPECT_EQ(y - titleHeight - below, (c.count + 1) / 2 * h + h + 2 * (u / 2));
        }
        const auto first = layout->Placed(0);
        EXPECT_EQ(first.count(QStringLiteral("Planetas en casas")), 1u);
        // The left half takes the odd entry: with five, 0 to 2 stand left and 3 and 4 right. Entry
        // 4 is thus measured from entry 3, one row lower.
        const int perHalf = (c.firstPage + 1) / 2;
        for (int i = 0; i < c.firstPage; ++i) {
            ASSERT_EQ(first.count(From(i)), 1u) << i;
            const CPoint at = first.find(From(i))->second;
            const CPoint top = first.find(From(i < perHalf ? 0 : perHalf))->second;
            EXPECT_EQ(at.y, top.y - (i % perHalf) * h) << i;
            EXPECT_EQ(at.x == first.find(From(0))->second.x, i < perHalf) << i;
        }
        EXPECT_EQ(first.count(From(c.firstPage)), 0u);
        if (done)
            continue;
        // The next page goes on where the first stopped, without a title.
        layout->NewPage();
        // row still holds 118 or 142 here, so the table resumes there and ends on this page with
        // the remaining 32 or 8 entries.
        layout->DrawHouseTransits(layout->GetFrame().top - 2 * u, row, done);
        EXPECT_TRUE(done);
        const auto next = layout->Placed(1);
        EXPECT_EQ(next.count(QStringLiteral("Planetas en casas")), 0u);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(next.count(From(i)), i < c.firstPage ? 0u : 1u) << i;
    }
}

TEST_F(PeriodPrint, AspectRowsShowTheMoversMotionAndTheNatalGlyph)
{
    ASSERT_NO_FATAL_FAILURE(Forecast(kForecastMonth, 40));
    CKVPrognose& chart = Chart();
    chart.m_AspectList.clear();
    // The two entries differ in the retrograde flag and start a day apart; the flag shows as a K
    // after the mover's glyph.
    for (const int retrograde : {0, 1}) {
        CKVPrognose::CKVAspectList e;
        e.from = kStart + COleDateTimeSpan(retrograde);
        e.to = e.from + COleDateTimeSpan(2.0);
        e.type = 0;
        e.transitBody = 4;
        e.transitRetrograde = retrograde;
        e.natalBody = 0;
        chart.m_AspectList.push_back(e);
    }
    auto layout = Layout();
    layout->Begin(&printer.dc);
    int row = 0;
    bool done = false;
    layout->DrawAspectTransits(layout->GetFrame().top - 2 * layout->GetUnit(), row, done);
    const QString mars = chart.GetPlanetLayout()->GetGlyphText(4);
    const auto placed = layout->Placed(0);
    EXPECT_EQ(placed.count(mars), 1u);
    EXPECT_EQ(placed.count(mars + u'K'), 1u);
    EXPECT_EQ(placed.count(chart.GetPlanet(0)->GetSymbolText()), 2u);
    // Each half has its own header row, so every heading appears twice.
    for (const char* header : {"T", "A", "N", "desde", "hasta:"})
        EXPECT_EQ(placed.count(QString::fromUtf8(header)), 2u) << header;
    // Midnight in a table keeps its time.
    EXPECT_EQ(placed.count(QStringLiteral("01/01/2020 0:00:00")), 1u);
}

TEST_F(PeriodPrint, DataSheetRebuildsTheListsInTheChosenOrder)
{
    ASSERT_NO_FATAL_FAILURE(Forecast(kForecastMonth, 40));
    for (const uint32_t byDate : {0u, 1u}) {
        SCOPED_TRACE(byDate);
        g_PrintOptions[1] = byDate;
        // The layout is not kept: what matters is that building the data sheet puts the chart's
        // own lists in order anew.
        Print(print::kOptDataSheet);
        const auto& signs = Chart().m_SignList;
        ASSERT_GE(signs.size(), 3u);
        for (std::size_t k = 1; k < signs.size(); ++k) {
            const auto& a = signs[k - 1];
            const auto& b = signs[k];
            // Moments are in days, so 1e-6 is about 0.09 seconds: starts that close count as equal
            // and the body decides. Without the date order each body's stays come together, in
            // order of time.
            if (byDate)
                EXPECT_TRUE(a.from.m_dt < b.from.m_dt - 1e-9 || (std::abs(a.from.m_dt - b.from.m_dt) < 1e-6 && a.body <= b.body)) << k;
            else
                EXPECT_TRUE(a.body < b.body || (a.body == b.body && a.from.m_dt < b.from.m_dt)) << k;
        }
    }
}

TEST_F(PeriodPrint, YearOfDailyStepsRunsOverPagesWithEveryEntryOnce)
{
    ASSERT_NO_FATAL_FAILURE(Forecast(kForecastUser, 366, true));
    const auto layout = Print(print::kOptDataSheet | print::kOptBorder);
    CKVPrognose& chart = Chart();
    const int pages = layout->GetPages()->GetPageCount();
    ASSERT_GE(pages, 2);
    const std::size_t entries = chart.m_HouseList.size() + chart.m_SignList.size() + chart.m_AspectList.size();
    ASSERT_GT(entries, 100u);
    // Two date cells an entry; everything stays above the frame bottom.
    const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d:\\d\\d$"));
    // The pattern is anchored and demands a time, so only whole table cells count and not the
    // dates of a caption.
    std::size_t dates = 0;
    std::map<QString, int> titles;
    for (int p = 0; p < pages; ++p) {
        for (const auto& [text, at] : Placed(layout->GetPages()->GetPage(p))) {
            if (date.match(text).hasMatch())
                ++dates;
            if (text == QStringLiteral("Planetas en casas") || text == QStringLiteral("Planetas en signos") ||
                text == QStringLiteral("Aspectos"))
                ++titles[text];
            EXPECT_GT(at.y, layout->GetFrame().bottom) << text.toStdString() << " on page " << p;
        }
    }
    // Two dates an entry, no more and no fewer: a page break neither drops nor repeats a row.
    EXPECT_EQ(dates, 2 * entries);
    EXPECT_EQ(titles.size(), 3u);
    for (const auto& [title, count] : titles)
        EXPECT_EQ(count, 1) << title.toStdString();
}

TEST_F(PeriodPrint, TextsListEveryStayWithItsDatesAlone)
{
    ASSERT_NO_FATAL_FAILURE(Forecast(kForecastMonth, 40));
    QTemporaryDir dir;
    texts = dir.filePath(QStringLiteral("textos.adb"));
    {
        // The scope ends this connection before add opens the same file again.
        CDaoDatabase db;
        db.Create(texts);
        CreateTextTables(db);
    }
    const auto add = [&](int a, int b, int c, const QString& title) {
        CDaoDatabase db;
        db.Open(texts, false, false, TextDatabaseConnect(texts));
        db.Execute(QStringLiteral("INSERT INTO TransitTexte VALUES (?, ?, ?)"),
                   {MakeTextId(a, b, c), title, QStringLiteral("Cuerpo.")});
    };
    // The key joins body, sign and 0. Leo's text is stored too but gets no stay below, so it must
    // stay out of the printout.
    add(g_BodyTextKeys[0], g_SignTextKeys[3], 0, QStringLiteral("Sol en tránsito por Cáncer"));
    add(g_BodyTextKeys[0], g_SignTextKeys[4], 0, QStringLiteral("Sol en tránsito por Leo"));
    CKVPrognose& chart = Chart();
    chart.m_SignList.clear();
    const COleDateTime noon(2020, 2, 3, 12, 0, 0);
    // Two stays in the same sign: the first runs from midnight to midnight and prints bare dates,
    // the second from noon to noon and prints times. They share one title.
    for (const auto& [from, to] : {std::pair{kStart, kStart + COleDateTimeSpan(2.0)}, std::pair{noon, noon + COleDateTimeSpan(1.0)}}) {
        CKVPrognose::CKVZodiakList e;
        e.from = from;
        e.to = to;
        e.sign = 3;
        e.body = 0;
        chart.m_SignList.push_back(e);
    }
    // The data sheet bit stays off, because building the sheet would make m_SignList anew and lose
    // the two stays.
    const auto layout = Print(print::kOptPlanetsInSigns);
    const QStringList& lines = layout->GetLines();
    EXPECT_EQ(lines.count(QStringLiteral("Sol en tránsito por Cáncer")), 1) << lines.join(u'|').toStdString();
    EXPECT_FALSE(lines.join(u'|').contains(QStringLiteral("Leo"))) << "no stay, no text";
    EXPECT_TRUE(lines.contains(QStringLiteral("desde 01/01/2020 hasta: 03/01/2020"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("desde 03/02/2020 12:00:00 hasta: 04/02/2020 12:00:00")))
        << lines.join(u'|').toStdString();
}

TEST_F(PeriodPrint, YearPrintsToAPdfOfTheRecordedPages)
{
    ASSERT_NO_FATAL_FAILURE(Forecast(kForecastUser, 366, true));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("periodo.pdf"));
    g_PrintOptions[0] = (100u << 16) | print::kOptCoverPage | print::kOptChartPage | print::kOptChartData |
                        print::kOptDataSheet | print::kOptBorder;
    auto layout = Layout();
    int recorded = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        CPrinterDC::PreparePdf(printer, pdf);
        CPrinterDC dc(printer, true);
        CPrintInfo info;
        // Recorded against the DC that later plays the pages, so text is measured at the printer's
        // own resolution.
        layout->BuildPages(&info, &dc);
        recorded = layout->GetPages()->GetPageCount();
        for (int page = 0; page < recorded; ++page) {
            ASSERT_TRUE(dc.StartPage());
            // Recorded pages are played in tenths of a millimetre; the mode is put back before the
            // page is closed.
            const int mode = dc.SetMapMode(MM_LOMETRIC);
            layout->GetPages()->PlayPage(&dc, page);
            dc.SetMapMode(mode);
            ASSERT_TRUE(dc.EndPage());
        }
        ASSERT_TRUE(dc.EndDoc());
    }
    ASSERT_GE(recorded, 5);
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(recorded))));
    const QString cover = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                             QStringLiteral("1"), pdf, QStringLiteral("-")});
    for (const char* text : {"Tránsitos", "Ana, hija Pérez", "desde 01/01/2020", "hasta: 01/01/2021"})
        EXPECT_TRUE(cover.contains(QString::fromUtf8(text))) << text << "\n" << cover.toStdString();
    // Without -l the text runs from page 3, past cover and chart, to the last page.
    const QString sheet = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("3"), pdf, QStringLiteral("-")});
    for (const char* title : {"Planetas en casas", "Planetas en signos", "Aspectos"})
        EXPECT_EQ(sheet.count(QString::fromUtf8(title)), 1) << title;
}

TEST_F(PeriodPrint, SpacerBetweenTheHalvesIsNarrowInTheAspectTable)
{
    ASSERT_NO_FATAL_FAILURE(Forecast(kForecastMonth, 40));
    CKVPrognose& chart = Chart();
    const COleDateTime noon(2020, 1, 5, 12, 0, 0);
    // Two equal entries, one a half, each from and to the same moment: the four date columns are
    // of one width, so the second half's first date stands past the first half's second by the
    // first half's own offset plus the spacer.
    chart.m_HouseList.assign(2, CKVPrognose::CKVHouseList{noon, noon, 3, 0});
    chart.m_AspectList.assign(2, CKVPrognose::CKVAspectList{noon, noon, 0, 4, 0, 0, 0});
    const QString date = FormatPeriodTableMoment(noon);
    struct Case {
        const char* name;
        int (CPrintPrognose::*table)(int, int&, bool&);
        int divisor;
    } cases[] = {{"houses", &CPrintPrognose::DrawHouseTransits, 2}, {"aspects", &CPrintPrognose::DrawAspectTransits, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = Layout();
        layout->Begin(&printer.dc);
        int row = 0;
        bool done = false;
        ((*layout).*c.table)(layout->GetFrame().top - 2 * layout->GetUnit(), row, done);
        ASSERT_TRUE(done);
        std::vector<int> xs;
        for (const auto& [text, at] : layout->Placed(0))
            if (text == date)
                xs.push_back(at.x);
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs.size(), 4u);
        // The spacer's width holds the table's margin, of which a text stands half inside its cell.
        const int margin = layout->GetCellMargin() / 2;
        // Let P be the width before the dates, D a date column, S the spacer and i the text's
        // inset, from x 0. Then xs[1] is P + D + i and xs[2] is 2P + 2D + S + i, so the difference
        // is S - i. The inset is margin / 2 rounded down: a margin of 5 leaves 5 - 2 = 3 besides
        // the unit's part.
        EXPECT_EQ(xs[2] - 2 * xs[1], layout->GetUnit() / c.divisor + margin - margin / 2);
    }
}

TEST_F(PeriodPrint, TableEndingNearTheFrameBottomSendsTheNextToANewPage)
{
    ASSERT_NO_FATAL_FAILURE(Forecast(kForecastMonth, 40));
    CKVPrognose& chart = Chart();
    for (int body = 0; body < kBodyCount; ++body)
        chart.GetPlanet2(body)->SetVisible(body == 1);
    // Used for measuring only, and done with before Print replaces the document.
    auto probe = Layout();
    probe->Begin(&printer.dc);
    const int u = probe->GetUnit();
    const int h = probe->Row();
    const int B = probe->GetFrame().bottom;
    const int y0 = probe->GetFrame().top - 2 * u;
    chart.m_HouseList.clear();
    int row = 0;
    bool done = false;
    const int titleHeight = y0 - probe->DrawHouseTransits(y0, row, done) - h - 2 * (u / 2);
    // Rows of a house table that ends about 5u above the frame bottom, and of one 12u higher.
    const int nearRows = (y0 - titleHeight - 2 * (u / 2) - B - 5 * u) / h;
    // Ten rows fewer are 10 * 1.2u = 12u, so the second table ends about 17u above the bottom and
    // the next one still starts on the page.
    for (const auto& [rows, nextOnNewPage] : {std::pair{nearRows, true}, std::pair{nearRows - 10, false}}) {
        SCOPED_TRACE(rows);
        // The Moon alone, changing between houses 1 and 7 (and two signs) at every step.
        const int stays = 2 * (rows - 1);
        chart.m_Ephemeris.clear();
        // Each stay lies between two steps, so 38 stays, the content of 19 rows under the header,
        // need 39 steps.
        for (int k = 0; k <= stays; ++k) {
            CKVPrognose::CKVEpheElement step;
            // All bodies stand still at one longitude, and only entry 1 is then moved, between 1
            // and 181 degrees.
            step.longitude.fill(chart.GetPlanet2(0)->m_Longitude);
            step.longitude[1] = (k % 2) * 180.0 + 1.0;
            step.moment = kStart + COleDateTimeSpan(k * 0.02);
            chart.m_Ephemeris.push_back(step);
        }
        // End and step must fit the handmade ephemeris, because Print builds the house list from
        // it.
        chart.m_PeriodEnd = chart.m_Ephemeris.back().moment;
        chart.m_EphemerisStep = COleDateTimeSpan(0.02);
        const auto layout = Print(print::kOptDataSheet);
        ASSERT_EQ(int(chart.m_HouseList.size()), stays);
        const auto first = Placed(layout->GetPages()->GetPage(0));
        EXPECT_EQ(first.count(QStringLiteral("Planetas en casas")), 1u);
        EXPECT_EQ(first.count(QStringLiteral("Planetas en signos")), nextOnNewPage ? 0u : 1u);
        ASSERT_GE(layout->GetPages()->GetPageCount(), nextOnNewPage ? 2 : 1);
        if (nextOnNewPage) {
            EXPECT_EQ(Placed(layout->GetPages()->GetPage(1)).count(QStringLiteral("Planetas en signos")), 1u);
        }
    }
}
