// The natal layout's recorded pages for the sample charts: the cover's birth day and time, and
// the data sheet's tables kept inside the page border.
#include "LayoutFixture.h"
#include "PageDigest.h"
#include "model/KVCalc.h"
#include "model/KVPlanet.h"
#include "model/KVTimePlace.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/MetaRecord.h"
#include "print/PrintRadix.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

class NatalLayout : public LayoutTest
{
protected:
    // Records the cover and the data sheet; pages 0 and 1 (and more when the aspects go on).
    void Record()
    {
        LayoutTest::Record(std::make_unique<CPrintRadix>());
        ASSERT_GE(Pages(), 2);
    }
};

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
            const auto [left, right] = InkedColumns(sheet);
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

// The distribution's labels under the bars stand in two rows; in each row every label ends
// before the next one starts, the quadrants' too.
TEST_F(NatalLayout, DistributionLabelsKeepApart)
{
    ASSERT_NO_FATAL_FAILURE(Load("Einstein Albert.kvd"));
    ASSERT_NO_FATAL_FAILURE(Record());
    const CMetaFile& sheet = layout->GetPages()->GetPage(1);
    const QStringList labels = {QStringLiteral("Cardinal:"), QStringLiteral("Fijo:"), QStringLiteral("Mutable:"),
                                QStringLiteral("Fuego:"), QStringLiteral("Tierra:"), QStringLiteral("Aire:"),
                                QStringLiteral("Agua:"), QStringLiteral("Masculino:"), QStringLiteral("Femenino:")};
    std::map<int, std::vector<std::pair<int, int>>> rows;  // y: (left, right) of each label
    std::shared_ptr<const FontData> font;
    int quadrants = 0;
    for (const MetaRecord& r : sheet.Records()) {
        if (r.op == MetaOp::SelectFont)
            font = r.font;
        const bool quadrant = QRegularExpression(QStringLiteral("^Cuad.* [1-4]:$")).match(r.text).hasMatch();
        if (r.op != MetaOp::TextOut || !font || !(labels.contains(r.text) || quadrant))
            continue;
        quadrants += quadrant ? 1 : 0;
        CFont face;
        face.CreateFontIndirect(&font->lf);
        const int saved = printer.dc.SaveDC();
        printer.dc.SetMapMode(MM_LOMETRIC);
        printer.dc.SelectObject(&face);
        const int width = printer.dc.GetTextExtent(r.text + QLatin1Char(' ')).cx;
        printer.dc.RestoreDC(saved);
        rows[r.args.at(1)].push_back({r.args.at(0), r.args.at(0) + width});
    }
    EXPECT_EQ(quadrants, 4);
    ASSERT_EQ(rows.size(), 2u);
    for (auto& [y, spans] : rows) {
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_LE(spans[i - 1].second, spans[i].first) << "row " << y << ", label " << i;
    }
}
