#pragma once

// What the print tests over a cast chart share: a document that hands a chart and its text
// database to a layout, the reference chart printed in Spanish on a 300 dpi A4 printer, and aspects
// limited to the pairs of a test.
#include "TestPrinter.h"
#include "model/ChartFixture.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVPersonInfo.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/SymbolFont.h"
#include "print/PrintDocument.h"
#include "print/PrintSettings.h"

#include <QLocale>

#include <array>
#include <utility>
#include <vector>

class ChartPrintDocument : public IPrintDocument
{
public:
    explicit ChartPrintDocument(CKVObjects* model, QString database = {})
        : m_model(model), m_database(std::move(database))
    {
    }
    CKVObjects* GetObjects() override { return m_model; }
    QString GetTextDatabasePath() const override { return m_database; }
    QStringList GetFactorTextDatabases() const override { return QStringList{m_database} + fallbacks; }
    CVView* GetPrintChartView() override { return nullptr; }
    void UpdateCurrentTimePlace() override {}
    QString GetChartHeaderText() const override { return {}; }

    QStringList fallbacks;  // where a text the chart's database lacks is looked for next

protected:
    CKVObjects* m_model;

private:
    QString m_database;
};

// The first reference chart, its residence on the same record, A4 margins of 15 mm, the default
// printer font and a Spanish locale; the print options come back after each test.
class ReferencePrintTest : public fixture::ChartTest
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
        saved = g_PrintOptions;
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        g_PrinterFont = DefaultPrinterFont();
        SavePrinterFontAndMargins();
        AfxGetPrinterSettings() = CPrinterSettings();
        QLocale::setDefault(QLocale(QStringLiteral("es_ES")));
        Cast(fixture::kCharts[0]);
        fixture::SetRecord(model->GetPersonInfo()->GetCurrentTimePlace(), fixture::kCharts[0]);
    }
    void TearDown() override
    {
        g_PrintOptions = saved;
        QLocale::setDefault(QLocale::c());
    }

    std::array<uint32_t, 2> saved{};
    Printer300 printer;
};

// Only the chosen pairs (body of chart 1, body of chart 2) are aspects, each with its own orb text.
inline void OnlyAspects(CKVAspects* aspects, const std::vector<std::pair<int, int>>& pairs)
{
    for (int a = 0; a < 37; ++a)
        for (int b = 0; b < 37; ++b)
            aspects->GetAt(a, b)->m_Active = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        CKVAspect* aspect = aspects->GetAt(pairs[i].first, pairs[i].second);
        aspect->m_Type = 0;
        aspect->m_Active = 1;
        aspect->m_Deviation = 1.0 + double(i) / 60.0;
        aspect->m_HasAngleText = true;
    }
}
