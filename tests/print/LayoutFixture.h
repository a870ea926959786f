#pragma once

// The print layouts over the sample charts: a chart model loaded from samples/, a document that
// gives it to a layout, and the recording of a whole printout on a 300 dpi A4 printer.
#include "TestPrinter.h"
#include "model/ChartFile.h"
#include "model/ChartFixture.h"
#include "model/KVPersonInfo.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/SymbolFont.h"
#include "print/Print.h"
#include "print/PrintConstants.h"
#include "print/PrintDocument.h"
#include "print/PrintObject.h"
#include "print/PrintSettings.h"

#include <QImage>
#include <QLocale>

#include <algorithm>
#include <functional>
#include <memory>

class SampleDocument : public IPrintDocument
{
public:
    explicit SampleDocument(CKVObjects& model) : m_model(model) {}
    CKVObjects* GetObjects() override { return &m_model; }
    QString GetTextDatabasePath() const override { return {}; }
    CVView* GetPrintChartView() override { return nullptr; }
    void UpdateCurrentTimePlace() override
    {
        if (update)
            update();
    }
    QString GetChartHeaderText() const override { return {}; }

    std::function<void()> update;

private:
    CKVObjects& m_model;
};

inline QString SamplePath(const char* name)
{
    return QStringLiteral(ORVANTA_SOURCE_DIR "/samples/") + QString::fromUtf8(name);
}

class LayoutTest : public fixture::ChartTest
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
        g_PrintOptions[0] = (100u << 16) | print::kOptCoverPage | print::kOptDataSheet | print::kOptBorder |
                            print::kOptHouses | print::kOptChartData;
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        document = std::make_unique<SampleDocument>(*model);
    }
    void TearDown() override
    {
        g_PrintOptions[0] = saved;
        QLocale::setDefault(QLocale::c());
    }

    void Load(const char* name, int kind = 0)
    {
        const ChartFileResult loaded = CChartFile::Load(SamplePath(name), *model);
        ASSERT_TRUE(loaded.Ok()) << loaded.message.toStdString();
        ASSERT_EQ(model->ShowChart(kind), 1);
    }
    // The partner of the two-person kinds: person 1 of another sample.
    void LoadPartner(const char* name)
    {
        CKVObjects other(CKVObjects::StorageOnly{});
        const ChartFileResult loaded = CChartFile::Load(SamplePath(name), other);
        ASSERT_TRUE(loaded.Ok()) << loaded.message.toStdString();
        *model->GetPartnerInfo() = *other.GetPersonInfo();
    }
    // Records the whole printout of a layout; at least one page.
    void Record(std::unique_ptr<CPrint> made)
    {
        layout = std::move(made);
        layout->SetDocument(document.get());
        CPrintInfo info;
        layout->BuildPages(&info, &printer.dc);
        ASSERT_GE(layout->GetPages()->GetPageCount(), 1);
    }
    // A recorded page played on a white 300 dpi A4 sheet.
    QImage Raster(int page) const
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
    QString Text(int page) const { return PageText(layout->GetPages()->GetPage(page)); }
    int Pages() const { return layout->GetPages()->GetPageCount(); }

    uint32_t saved = 0;
    Printer300 printer;
    std::unique_ptr<SampleDocument> document;
    std::unique_ptr<CPrint> layout;
};

inline bool Ink(QRgb p)
{
    return qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200;
}

// Columns inked over the whole middle band of the page: the border's vertical lines.
inline std::vector<int> BorderColumns(const QImage& page)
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

// The leftmost and rightmost inked columns of a page.
inline std::pair<int, int> InkedColumns(const QImage& page)
{
    int left = page.width();
    int right = -1;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); ++x)
            if (Ink(page.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}
