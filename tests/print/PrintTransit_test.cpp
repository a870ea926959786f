// The daily-transits printout and its relatives: cover, data block beside the wheel and the
// positions table of the moving bodies, on a transit chart of a reference birth.
#include "TestPrinter.h"
#include "model/ChartFixture.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"
#include "platform/core/Clock.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/SymbolFont.h"
#include "print/PrintConstants.h"
#include "print/PrintDocument.h"
#include "print/PrintObject.h"
#include "print/PrintPremier.h"
#include "print/PrintSekundar.h"
#include "print/PrintSettings.h"
#include "print/PrintTransit.h"

#include <QLocale>

using namespace fixture;

namespace {

// Completes an empty event record from the residence, as the chart document does.
class TransitDocument : public IPrintDocument
{
public:
    explicit TransitDocument(CKVObjects& model) : m_model(model) {}
    CKVObjects* GetObjects() override { return &m_model; }
    QString GetTextDatabasePath() const override { return {}; }
    CVView* GetPrintChartView() override { return nullptr; }
    void UpdateCurrentTimePlace() override
    {
        CKVPersonInfo& person = *m_model.GetPersonInfo();
        CKVTimePlace& event = person.GetSecondTimePlace();
        if (event.GetPlaceName().isEmpty()) {
            event = static_cast<const CKVTimePlace&>(person.GetCurrentTimePlace());
            event.SetDateTime(person.GetCurrentTimePlace().GetDateTime());
        }
    }
    QString GetChartHeaderText() const override { return header; }
    QString header;

private:
    CKVObjects& m_model;
};

class TransitPrint : public ChartTest
{
protected:
    static void SetUpTestSuite()
    {
        ChartTest::SetUpTestSuite();
        RegisterSymbolFont();
    }
    void SetUp() override
    {
        ChartTest::SetUp();
        saved = g_PrintOptions;
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        g_PrinterFont = DefaultPrinterFont();
        SavePrinterFontAndMargins();
        AfxGetPrinterSettings() = CPrinterSettings();
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        Cast(kCharts[0]);
        CKVPersonInfo& person = *model->GetPersonInfo();
        person.SetName(QStringLiteral("Pérez, Ana, hija"));
        CKVTimePlace& residence = person.GetCurrentTimePlace();
        SetRecord(residence, kCharts[0]);
        residence.SetPlaceName(QStringLiteral("París"));
        residence.SetZoneName(QStringLiteral("CET"));
        residence.SetZoneText(QStringLiteral("hora de Europa central"));
    }
    void TearDown() override
    {
        g_PrintOptions = saved;
        QLocale::setDefault(QLocale::c());
    }
    // Casts the transits for a moment of the residence.
    void Transits(const COleDateTime& moment)
    {
        ScopedClock clock(QDateTime(QDate(moment.GetYear(), moment.GetMonth(), moment.GetDay()),
                                    QTime(moment.GetHour(), moment.GetMinute(), moment.GetSecond())));
        ASSERT_EQ(model->ShowChart(6), 1);
        CKVTimePlace& event = model->GetPersonInfo()->GetSecondTimePlace();
        event = static_cast<const CKVTimePlace&>(model->GetPersonInfo()->GetCurrentTimePlace());
        event.SetDateTime(moment);
    }
    template <class Layout = CPrintTransit>
    std::unique_ptr<Layout> Print(uint32_t options, const QString& header = QString())
    {
        g_PrintOptions[0] = (100u << 16) | options;
        document = std::make_unique<TransitDocument>(*model);
        document->header = header;
        auto layout = std::make_unique<Layout>();
        layout->SetDocument(document.get());
        CPrintInfo info;
        layout->BuildPages(&info, &printer.dc);
        return layout;
    }
    static QString Page(const CPrint& layout, int n) { return PageText(layout.GetPages()->GetPage(n)); }

    std::array<uint32_t, 2> saved{};
    Printer300 printer;
    std::unique_ptr<TransitDocument> document;
};

} // namespace

TEST_F(TransitPrint, DataBlockReadsTheEventRecordOnceItIsCompleted)
{
    ASSERT_NO_FATAL_FAILURE(Transits(COleDateTime(2024, 3, 1, 12, 0, 0)));
    // An event record without a place: the document completes it from the residence.
    CKVTimePlace& event = model->GetPersonInfo()->GetSecondTimePlace();
    event.SetPlaceName(QString());
    event.m_Latitude = 0;
    event.m_Longitude = 0;
    event.SetZoneName(QString());
    const auto layout = Print(print::kOptChartPage | print::kOptChartData);
    const QString page = Page(*layout, 0);
    EXPECT_TRUE(page.contains(QStringLiteral("París"))) << page.toStdString();
    EXPECT_TRUE(page.contains(CPrint::FormatLatitude(int(std::lround(kCharts[0].latitude * 3600))))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("0°0'"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("CET (hora de Europa central)"))) << page.toStdString();
}

TEST_F(TransitPrint, MomentsAtMidnightShowTheirDateAlone)
{
    struct Case {
        COleDateTime moment;
        const char* shown;
        const char* notShown;
    } cases[] = {
        {COleDateTime(2024, 3, 1, 0, 0, 0), "01/03/2024", "01/03/2024 0:00:00"},
        {COleDateTime(2024, 3, 1, 13, 45, 0), "01/03/2024 13:45:00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_NO_FATAL_FAILURE(Transits(c.moment));
        const auto layout = Print(print::kOptCoverPage | print::kOptChartPage | print::kOptChartData);
        const QString cover = Page(*layout, 0);
        const QString header = Page(*layout, 1);
        EXPECT_TRUE(cover.contains(QStringLiteral("para el ") + QString::fromUtf8(c.shown))) << cover.toStdString();
        EXPECT_TRUE(header.contains(QStringLiteral("Tránsitos diarios ") + QString::fromUtf8(c.shown))) << header.toStdString();
        if (c.notShown) {
            EXPECT_FALSE(cover.contains(QString::fromUtf8(c.notShown)));
            EXPECT_FALSE(header.contains(QString::fromUtf8(c.notShown)));
        }
    }
}

TEST_F(TransitPrint, NameTurnedOnceOnTheCoverWithoutItsFurtherCommaInThePositionsTitle)
{
    ASSERT_NO_FATAL_FAILURE(Transits(COleDateTime(2024, 3, 1, 12, 0, 0)));
    const auto layout = Print(print::kOptCoverPage);
    EXPECT_TRUE(Page(*layout, 0).contains(QStringLiteral("Ana, hija Pérez")));
    layout->GetPages()->Reset(&printer.dc);
    layout->NewPage();
    layout->DrawHousesAndSigns(layout->GetFrame().top, 0);
    layout->GetPages()->EndPage(-1);
    const QString table = Page(*layout, 0);
    EXPECT_TRUE(table.contains(QStringLiteral("Planetas en tránsito en signos y casas para Ana  hija Pérez")))
        << table.toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("Posiciones planetarias de tránsitos 01/03/2024 12:00:00")))
        << table.toStdString();
}

TEST_F(TransitPrint, YearOfLifeAndAgeStandWhereTheLayoutsPutThem)
{
    model->GetPersonInfo()->GetBirthTimePlace().SetPlaceName(QStringLiteral("Lyon"));
    struct Case {
        int kind;
        const char* line;
        const char* cover;
        const char* header;
        const char* caption;
    } cases[] = {
        {10, "36. (año en curso)", "Ana  hija Pérez", "36. (año en curso)", "Planetas progresados 01/03/2024 12:00:00, 36. (año en curso)"},
        {11, "35 años  2 meses  3 días", "Ana, hija Pérez", "Edad: 35 años  2 meses  3 días", "Planetas progresados 01/03/2024 12:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        {
            ScopedClock clock(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
            ASSERT_EQ(model->ShowChart(c.kind), 1);
        }
        model->GetPersonInfo()->GetSecondTimePlace().SetDateTime(COleDateTime(2024, 3, 1, 12, 0, 0));
        model->m_YearOfLife = 36;
        const uint32_t options = print::kOptCoverPage | print::kOptChartPage | print::kOptChartData;
        const QString header = QStringLiteral("Direcciones de arco solar\n") + QString::fromUtf8(c.line);
        std::unique_ptr<CPrintTransit> layout;
        if (c.kind == 10)
            layout = Print<CPrintSekundar>(options);
        else
            layout = Print<CPrintPremier>(options, header);
        const QString cover = Page(*layout, 0);
        const QString chart = Page(*layout, 1);
        EXPECT_TRUE(cover.contains(QString::fromUtf8(c.line))) << cover.toStdString();
        EXPECT_TRUE(cover.contains(QString::fromUtf8(c.cover))) << cover.toStdString();
        EXPECT_TRUE(chart.contains(QString::fromUtf8(c.header))) << chart.toStdString();
        // The birth place, never the event's, and no zone line.
        EXPECT_TRUE(chart.contains(QStringLiteral("Lyon"))) << chart.toStdString();
        EXPECT_FALSE(chart.contains(QStringLiteral("París"))) << chart.toStdString();
        EXPECT_TRUE(chart.contains(QStringLiteral("Ana  hija Pérez"))) << chart.toStdString();
        layout->GetPages()->Reset(&printer.dc);
        layout->NewPage();
        layout->DrawHousesAndSigns(layout->GetFrame().top, 0);
        layout->GetPages()->EndPage(-1);
        const QString table = Page(*layout, 0);
        EXPECT_TRUE(table.contains(QString::fromUtf8(c.caption))) << table.toStdString();
        EXPECT_TRUE(table.contains(QStringLiteral(" para Ana, hija Pérez"))) << table.toStdString();
    }
}
