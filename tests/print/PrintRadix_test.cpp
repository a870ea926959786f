// The natal layout's recorded pages for the sample charts: the cover's birth day and time, and
// the data sheet's tables kept inside the page border.
#include "model/ChartFile.h"
#include "model/ChartFixture.h"
#include "model/KVCalc.h"
#include "model/KVPlanet.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/SymbolFont.h"
#include "print/Print.h"
#include "print/PrintConstants.h"
#include "print/PrintDocument.h"
#include "print/PrintObject.h"
#include "print/PrintRadix.h"
#include "print/PrintSettings.h"
#include "PageDigest.h"
#include "TestPrinter.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

class SampleDocument : public IPrintDocument
{
public:
    explicit SampleDocument(CKVObjects& model) : m_model(model) {}
    CKVObjects* GetObjects() override { return &m_model; }
    QString GetTextDatabasePath() const override { return {}; }
    CVView* GetPrintChartView() override { return nullptr; }
    void UpdateCurrentTimePlace() override {}
    QString GetChartHeaderText() const override { return {}; }

private:
    CKVObjects& m_model;
};

QString Sample(const char* name)
{
    return QStringLiteral(ORVANTA_SOURCE_DIR "/samples/") + QString::fromUtf8(name);
}

class NatalLayout : public fixture::ChartTest
{
protected:
    static void SetUpTestSuite()
    {
        fixture::ChartTest::SetUpTestSuite();
        RegisterSymbolFont();
    }
    void SetUp() override
    {
        fixture::ChartTest::SetUp();
        saved = g_PrintOptions[0];
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        SavePrinterFontAndMargins();
        AfxGetPrinterSettings() = CPrinterSettings();
        g_PrintOptions[0] = (100u << 16) | print::kOptCoverPage | print::kOptDataSheet | print::kOptBorder | print::kOptHouses |
                             print::kOptChartData;
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
    }
    void TearDown() override
    {
        g_PrintOptions[0] = saved;
        QLocale::setDefault(QLocale::c());
    }

    void Load(const char* name)
    {
        const ChartFileResult loaded = CChartFile::Load(Sample(name), *model);
        ASSERT_TRUE(loaded.Ok()) << loaded.message.toStdString();
        ASSERT_EQ(model->ShowChart(0), 1);
    }
    // Records the cover and the data sheet; pages 0 and 1 (and more when the aspects go on).
    void Record()
    {
        layout = std::make_unique<CPrintRadix>();
        document = std::make_unique<SampleDocument>(*model);
        layout->SetDocument(document.get());
        CPrintInfo info;
        layout->BuildPages(&info, &printer.dc);
        ASSERT_GE(layout->GetPages()->GetPageCount(), 2);
    }
    QImage Raster(int page)
    {
        QImage image(2480, 3508, QImage::Format_RGB32);
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
        {
            CImageDC dc(image);
            const int mode = dc.SetMapMode(MM_LOMETRIC);
            layout->GetPages()->PlayPage(&dc, page);
            dc.SetMapMode(mode);
        }
        return image;
    }

    uint32_t saved = 0;
    Printer300 printer;
    std::unique_ptr<CPrintRadix> layout;
    std::unique_ptr<SampleDocument> document;
};

bool Ink(QRgb p)
{
    return qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200;
}

// Columns inked over the whole middle band of the page: the border's vertical lines.
std::vector<int> BorderColumns(const QImage& page)
{
    std::vector<int> columns;
    for (int x = 0; x < page.width(); ++x) {
        bool full = true;
        for (int y = page.height() / 3; y < 2 * page.height() / 3 && full; y += 3)
            full = Ink(page.pixel(x, y));
        if (full)
            columns.push_back(x);
    }
    return columns;
}

} // namespace

TEST_F(NatalLayout, CoverShowsTheBirthDayAndTimeAlsoBefore1900)
{
    ASSERT_NO_FATAL_FAILURE(Load("Einstein Albert.kvd"));
    struct Case {
        int hour, minute;
        const char* day;
        const char* time;
    };
    for (const Case& c : {Case{11, 30, "14/03/1879", "11:30:00"}, Case{0, 0, "14/03/1879", "0:00:00"}}) {
        SCOPED_TRACE(c.time);
        model->GetPersonInfo()->GetBirthTimePlace().SetDateTime(COleDateTime(1879, 3, 14, c.hour, c.minute, 0));
        ASSERT_EQ(model->ShowChart(0), 1);
        ASSERT_NO_FATAL_FAILURE(Record());
        const QString cover = PageText(layout->GetPages()->GetPage(0));
        EXPECT_TRUE(cover.contains(QString::fromLatin1(c.day))) << cover.toStdString();
        EXPECT_TRUE(cover.contains(QString::fromLatin1(c.time))) << cover.toStdString();
        EXPECT_FALSE(cover.contains(QStringLiteral("13/03/1879"))) << cover.toStdString();
    }
}

TEST_F(NatalLayout, DataSheetTablesStayInsideThePageBorder)
{
    QStringList charts;
    for (const QString& name : QDir(QStringLiteral(ORVANTA_SOURCE_DIR "/samples")).entryList({QStringLiteral("*.kvd")}))
        charts << name;
    ASSERT_GE(charts.size(), 2);
    charts << QString();  // the first sample with the longest names
    for (const QString& name : charts) {
        SCOPED_TRACE(name.isEmpty() ? std::string("long names") : name.toStdString());
        ASSERT_NO_FATAL_FAILURE(Load(name.isEmpty() ? qPrintable(charts[0]) : qPrintable(name)));
        if (name.isEmpty()) {
            CKVTimePlace& birth = model->GetPersonInfo()->GetBirthTimePlace();
            birth.SetPlaceName(QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch"));
            birth.SetCountry(QStringLiteral("Reino Unido de Gran Bretaña e Irlanda del Norte"));
            model->SetHouseSystem('R');
            ASSERT_EQ(model->ShowChart(0), 1);
        }
        ASSERT_NO_FATAL_FAILURE(Record());
        // The cover shows the border alone beside its narrow table.
        const QImage cover = Raster(0);
        const std::vector<int> border = BorderColumns(cover);
        ASSERT_GE(border.size(), 2u);
        for (int page = 1; page < layout->GetPages()->GetPageCount(); ++page) {
            SCOPED_TRACE(page);
            const QImage sheet = Raster(page);
            int left = sheet.width();
            int right = -1;
            for (int y = 0; y < sheet.height(); y += 2)
                for (int x = 0; x < sheet.width(); ++x)
                    if (Ink(sheet.pixel(x, y))) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            EXPECT_GE(left, border.front());
            EXPECT_LE(right, border.back());
            // No table's background blanks a line of the border.
            for (int x : border)
                for (int y = 200; y < sheet.height() - 200; y += 2)
                    if (Ink(cover.pixel(x, y)) && !Ink(sheet.pixel(x, y))) {
                        ADD_FAILURE() << "border column " << x << " differs at row " << y;
                        y = sheet.height();
                    }
        }
    }
}

// The natal pages of the samples as recorded before the layout was split into the builders the
// other chart kinds share: every call of every page must stay the same. ORVANTA_RECORD_PAGES=1
// writes the fixture anew.
TEST_F(NatalLayout, SamplePagesStayAsRecorded)
{
    const QString fixture = QStringLiteral(ORVANTA_FIXTURES "/print/natal-pages.tsv");
    g_PrintOptions[0] = (100u << 16) | print::kOptCoverPage | print::kOptChartPage | print::kOptDataSheet |
                        print::kOptBorder | print::kOptHouses | print::kOptChartData;
    QStringList lines;
    // The samples as they are, and the first with every body shown (the aspects on a page of their own).
    for (const char* name : {"Einstein Albert.kvd", "Muestra Sofia.kvd", "all"}) {
        const bool all = QByteArray(name) == "all";
        ASSERT_NO_FATAL_FAILURE(Load(all ? "Einstein Albert.kvd" : name));
        for (int body = 0; body < 37 && all; ++body)
            model->GetCalc()->GetPlanet(body)->SetVisible(1);
        ASSERT_NO_FATAL_FAILURE(Record());
        for (int page = 0; page < layout->GetPages()->GetPageCount(); ++page)
            lines << QStringLiteral("%1\t%2\t%3").arg(QString::fromUtf8(name)).arg(page).arg(
                         PageDigest(layout->GetPages()->GetPage(page)));
    }
    if (qEnvironmentVariableIsSet("ORVANTA_RECORD_PAGES")) {
        QFile out(fixture);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }
    QFile in(fixture);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList recorded = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, recorded);
}
