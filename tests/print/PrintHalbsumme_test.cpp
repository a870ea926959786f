// The midpoint and vocational printouts: the listing of aspects to midpoints over its pages, the
// texts of the midpoint book, and the vocational table's ruler column with the ruler texts.
#include "PrintFixture.h"
#include "TestPrinter.h"
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ChartFile.h"
#include "model/ChartFixture.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVAspectLayout.h"
#include "model/KVBeruf.h"
#include "model/KVHalbsumme.h"
#include "model/KVHouse.h"
#include "model/KVPlanetLayout.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/PrintInfo.h"
#include "platform/gui/SymbolFont.h"
#include "print/PrintBeruf.h"
#include "print/PrintConstants.h"
#include "print/PrintDocument.h"
#include "print/PrintHalbsumme.h"
#include "print/PrintObject.h"
#include "print/PrintSettings.h"

#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace print;

namespace {

class KindLayouts : public fixture::ChartTest
{
protected:
    static void SetUpTestSuite()
    {
        fixture::ChartTest::SetUpTestSuite();
        RegisterSymbolFont();
    }
    void SetUp() override
    {
        ChartTest::SetUp();
        saved = g_PrintOptions[0];
        savedRulers = g_SignRulers;
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        g_PrinterFont = DefaultPrinterFont();
        SavePrinterFontAndMargins();
        AfxGetPrinterSettings() = CPrinterSettings();
        const ChartFileResult loaded =
            CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Ejemplo Lucia.kvd"), *model);
        ASSERT_TRUE(loaded.Ok()) << qPrintable(loaded.message);
        database = dir.filePath(QStringLiteral("textos.adb"));
        CDaoDatabase db;
        db.Create(database);
        CreateTextTables(db);
    }
    void TearDown() override
    {
        g_PrintOptions[0] = saved;
        g_SignRulers = savedRulers;
    }
    void AddText(const char* table, const QString& id, const QString& title)
    {
        CDaoDatabase db;
        db.Open(database, false, false, TextDatabaseConnect(database));
        db.Execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(QLatin1String(table)),
                   {id, title, QStringLiteral("Cuerpo.")});
    }
    template <typename Layout>
    std::unique_ptr<Layout> Print(uint32_t options, int zoom = 100)
    {
        g_PrintOptions[0] = (uint32_t(zoom) << 16) | options;
        auto layout = std::make_unique<Layout>();
        document = std::make_unique<ChartPrintDocument>(model.get(), database);
        layout->SetDocument(document.get());
        ModalHook::Scope scope([](const ModalRequest&) { return ModalAnswer(IDOK); });
        CPrintInfo info;
        layout->BuildPages(&info, &printer.dc);
        return layout;
    }
    // The texts each recorded page draws, one entry per text.
    static std::vector<QStringList> PageTexts(const CPrint& layout)
    {
        std::vector<QStringList> pages;
        for (int n = 0; n < layout.GetPages()->GetPageCount(); ++n) {
            QStringList texts;
            for (const MetaRecord& r : layout.GetPages()->GetPage(n).Records())
                if (r.op == MetaOp::TextOut)
                    texts << r.text;
            pages.push_back(texts);
        }
        return pages;
    }

    uint32_t saved = 0;
    std::array<int32_t, kSignCount> savedRulers{};
    QTemporaryDir dir;
    QString database;
    Printer300 printer;
    std::unique_ptr<ChartPrintDocument> document;
};

} // namespace

// Every active aspect to a shown midpoint is listed once over all pages; a block broken by a page
// starts the next with its header again; the title stands once. At 30 % the natal table ends
// below the frame's bottom, so the listing begins on a page of its own.
TEST_F(KindLayouts, MidpointListingRunsOverPagesAndListsEachAspectOnce)
{
    // A wider orb than the default: more aspects than one page holds.
    const double orb = g_MidpointOrb;
    g_MidpointOrb = 1.5;
    ASSERT_EQ(model->ShowChart(12), 1);
    g_MidpointOrb = orb;
    auto* chart = dynamic_cast<CKVHalbsumme*>(model->GetCalc());
    ASSERT_NE(chart, nullptr);
    int expected = 0;
    for (int j = 0; j < kBodyCount; ++j)
        for (int r = 0; r < kBodyCount; ++r)
            for (int c = 0; c < kBodyCount; ++c) {
                const CKVAspect* aspect = r == c ? nullptr : chart->GetMidpointAspect(j, MidpointIndex(r, c));
                if (aspect && aspect->IsActive() && aspect->GetType() >= 0 &&
                    chart->m_Midpoints.GetMidpoint(MidpointIndex(r, c)).IsVisible())
                    ++expected;
            }
    ASSERT_GT(expected, 100) << "the sample should fill more than a page";
    CKVAspectLayout* aspects = chart->GetAspectLayout();
    QStringList header;
    for (int type = 0; type < kAspectTypeCount; ++type)
        header << QString(QChar(char16_t(aspects->GetSymbolChar(type))));

    for (const int zoom : {100, 30}) {
        SCOPED_TRACE(zoom);
        auto layout = Print<CPrintHalbsumme>(kOptDataSheet, zoom);
        const auto pages = PageTexts(*layout);
        int listed = 0, titles = 0, listingPages = 0;
        for (const QStringList& page : pages) {
            titles += int(page.count(QStringLiteral("Aspectos de Puntos medios")));
            const qsizetype firstAspect = page.indexOf(QStringLiteral("r"));
            listed += int(page.count(QStringLiteral("r")));
            if (firstAspect < 0)
                continue;
            ++listingPages;
            // The page's first aspect stands under a header row: its eleven aspect glyphs in order.
            const qsizetype head = page.indexOf(header[0]);
            ASSERT_GE(head, 0);
            ASSERT_LT(head, firstAspect);
            EXPECT_EQ(page.mid(head, kAspectTypeCount), header);
        }
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(titles, 1);
        EXPECT_GE(listingPages, 2);
        if (zoom == 30) {
            EXPECT_EQ(pages[0].count(QStringLiteral("r")), 0) << "no listing squeezed below the natal table";
        }
    }
}

// A listing that overruns its page by a few rows closes them up there rather than leaving them
// to a page of their own (the sample's listing left two blocks alone on a second page).
TEST_F(KindLayouts, MidpointListingClosesUpItsLastFewRows)
{
    ASSERT_EQ(model->ShowChart(12), 1);
    auto layout = Print<CPrintHalbsumme>(kOptDataSheet);
    const auto pages = PageTexts(*layout);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].count(QStringLiteral("r")), 20);
    const CRect frame = layout->GetFrame();
    for (const MetaRecord& r : layout->GetPages()->GetPage(0).Records()) {
        if (r.op == MetaOp::TextOut) {
            EXPECT_GT(r.args.at(1), frame.bottom) << "inside the frame: " << r.text.toStdString();
        }
    }
}

TEST_F(KindLayouts, MidpointRowsStillNeededCountEachBlockWithItsHeader)
{
    ASSERT_EQ(model->ShowChart(12), 1);
    auto* chart = dynamic_cast<CKVHalbsumme*>(model->GetCalc());
    CPrintHalbsumme::ListingPoint start;
    EXPECT_EQ(CPrintHalbsumme::RemainingRows(*chart, start), chart->GetTreeHeight());
    CPrintHalbsumme::ListingPoint end;
    end.body = kBodyCount;
    EXPECT_EQ(CPrintHalbsumme::RemainingRows(*chart, end), 0);
}

// The prologue and epilogue of the midpoint book are found under 3264 and 3328. A pair's texts are
// printed once, under its lower body, in the sign and house of its midpoint (element (0, 1)); the
// point opposite it (element (1, 0)) gets none of them, nor an aspect text. (Sun/Moon was printed
// under the Sun and again under the Moon, there in the opposite point's sign and house.)
TEST_F(KindLayouts, MidpointTextsComeFromTheMidpointBookOncePerPair)
{
    const double orb = g_MidpointOrb;
    g_MidpointOrb = 3.0;   // aspects to the opposite point as well
    ASSERT_EQ(model->ShowChart(12), 1);
    g_MidpointOrb = orb;
    auto* chart = dynamic_cast<CKVHalbsumme*>(model->GetCalc());
    AddText("HalbsummeTexte", QStringLiteral("3264"), QStringLiteral("Prólogo de los puntos medios"));
    AddText("HalbsummeTexte", QStringLiteral("3328"), QStringLiteral("Epílogo de los puntos medios"));
    const uint32_t pair = MakeShortKey(0, 1);
    AddText("HalbsummeTexte", MidpointTextId(MakeObjectKey(ElementKind::Midpoint, 0, 0, pair)), QStringLiteral("Sol y Luna"));
    AddText("HalbsummeTexte", MidpointTextId(MakeObjectKey(ElementKind::Body1, 1, 0, 0)), QStringLiteral("La Luna"));
    const CKVHalbsummePlanet& midpoint = chart->m_Midpoints.GetMidpoint(MidpointIndex(0, 1));
    const CKVHalbsummePlanet& opposite = chart->m_Midpoints.GetMidpoint(MidpointIndex(1, 0));
    ASSERT_NE(midpoint.m_House, opposite.m_House);
    for (const auto& [element, where] : {std::pair{&midpoint, "medio"}, std::pair{&opposite, "opuesto"}}) {
        AddText("HalbsummeTexte",
                MidpointTextId(MakeObjectKey(ElementKind::MidpointInSign, 0, uint32_t(element->m_Sign), pair)),
                QStringLiteral("Signo del punto %1").arg(where));
        AddText("HalbsummeTexte",
                MidpointTextId(MakeObjectKey(ElementKind::MidpointInHouse, 0, uint32_t(element->m_House), pair)),
                QStringLiteral("Casa del punto %1").arg(where));
    }
    int toMidpoint = 0, toOpposite = 0;
    for (int b = 0; b < kBodyCount; ++b) {
        for (int t = 0; t < kAspectTypeCount; ++t)
            AddText("HalbsummeTexte", MidpointTextId(MakeObjectKey(ElementKind::Aspect, uint32_t(b), uint32_t(t), pair)),
                    QStringLiteral("Aspecto %1 %2").arg(b).arg(t));
        const auto active = [&](int m) {
            const CKVAspect* aspect = chart->GetMidpointAspect(b, m);
            return aspect && aspect->GetType() != kNoAspect && aspect->IsActive() && chart->GetPlanet(b)->IsVisible();
        };
        toMidpoint += active(MidpointIndex(0, 1));
        toOpposite += active(MidpointIndex(1, 0));
    }
    ASSERT_GT(toMidpoint, 0);
    ASSERT_GT(toOpposite, 0);
    auto layout = Print<CPrintHalbsumme>(kOptPrologue | kOptEpilogue | kOptPlanetMeanings | kOptPlanetsInSigns |
                                         kOptPlanetsInHouses | kOptAspects);
    // The layout's lines, each as wrapped; the titles here fit on one.
    QStringList lines = layout->GetLines();
    for (QString& line : lines)
        line = line.trimmed();
    EXPECT_TRUE(lines.contains(QStringLiteral("Prólogo de los puntos medios")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Epílogo de los puntos medios")));
    EXPECT_EQ(lines.count(QStringLiteral("Sol y Luna")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("Signo del punto medio")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("Casa del punto medio")), 1);
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("opuesto")));
    EXPECT_EQ(lines.filter(QStringLiteral("Aspecto ")).size(), toMidpoint);
    const qsizetype pairAt = lines.indexOf(QStringLiteral("Sol y Luna"));
    EXPECT_LT(lines.indexOf(QStringLiteral("Prólogo de los puntos medios")), pairAt);
    EXPECT_LT(pairAt, lines.indexOf(QStringLiteral("La Luna"))) << "under the Sun";
    EXPECT_LT(pairAt, lines.indexOf(QStringLiteral("Epílogo de los puntos medios")));
}

// Venus made the ruler of the signs on both chosen cusps: its row shows the last ruled house, it
// gets one ruler text per link, and the table's height is that of its rows.
TEST_F(KindLayouts, VocationalTableShowsTheLastRulerLinkAndTextsOfEach)
{
    g_VocationOptions.fill(0);
    g_VocationOptions[5] = g_VocationOptions[9] = 1;
    ASSERT_TRUE(CIO().SaveVocationOptions());
    ASSERT_EQ(model->ShowChart(14), 1);
    auto* chart = dynamic_cast<CKVBeruf*>(model->GetCalc());
    ASSERT_NE(chart, nullptr);
    const int sixth = chart->GetHouse(5)->m_Sign, tenth = chart->GetHouse(9)->m_Sign;
    ASSERT_NE(sixth, tenth);
    g_SignRulers.fill(0);
    g_SignRulers[std::size_t(sixth)] = g_SignRulers[std::size_t(tenth)] = 3;
    ASSERT_EQ(model->ShowChart(14), 1);
    chart = dynamic_cast<CKVBeruf*>(model->GetCalc());
    chart->m_Rulers.clear();   // no tree was filled: the job builds the chain itself
    const int venusHouse = chart->GetPlanet(3)->m_House;
    const QString ruler6 = MakeTextId(g_BodyTextKeys[3], g_HouseTextKeys[5], g_HouseTextKeys[venusHouse]);
    const QString ruler10 = MakeTextId(g_BodyTextKeys[3], g_HouseTextKeys[9], g_HouseTextKeys[venusHouse]);
    AddText("BerufsTexte", ruler6, QStringLiteral("Venus rige la casa 6"));
    AddText("BerufsTexte", ruler10, QStringLiteral("Venus rige la casa 10"));

    auto layout = Print<CPrintBeruf>(kOptDataSheet | kOptPlanetsInHouses);
    ASSERT_EQ(chart->m_Rulers.size(), 2u);
    const QStringList sheet = PageTexts(*layout)[0];
    const qsizetype venus = sheet.indexOf(chart->GetPlanet(3)->GetName());
    ASSERT_GE(venus, 0);
    const qsizetype de = sheet.indexOf(QStringLiteral("de"), venus);
    ASSERT_GT(de, venus);
    EXPECT_EQ(sheet[de + 1], chart->GetHouse(9)->GetName());
    EXPECT_EQ(sheet.count(QStringLiteral("de")), 2) << "the heading's and Venus's";
    const QString all = layout->GetLines().join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Venus rige la casa 6")));
    EXPECT_TRUE(all.contains(QStringLiteral("Venus rige la casa 10")));

}

// With every house chosen the positions table reaches below the floor of -1025; the block then
// ends below its last row, so what follows cannot print over it.
TEST_F(KindLayouts, VocationalPositionsBlockEndsBelowItsLastRow)
{
    g_VocationOptions.fill(1);
    ASSERT_TRUE(CIO().SaveVocationOptions());
    ASSERT_EQ(model->ShowChart(14), 1);
    auto layout = Print<CPrintBeruf>(kOptDataSheet);
    // The block drawn alone on the printer's page, at 300 dpi (0.1 mm = 300/254 px).
    const int top = layout->GetFrame().top - 2 * layout->GetUnit();
    QImage& image = printer.image;
    image.fill(Qt::white);
    const int mode = printer.dc.SetMapMode(MM_LOMETRIC);
    const int y = layout->DrawHousesAndSigns(top, 0);
    printer.dc.SetMapMode(mode);
    ASSERT_LT(y, -1025);
    const auto px = [](int v) { return int(std::lround(std::abs(v) * 300.0 / 254.0)); };
    const CRect frame = layout->GetFrame();
    int lowest = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int x = px(frame.left) + 5; x < px(frame.left + 20 * layout->GetUnit()); ++x)
            if (qGray(image.pixel(x, row)) < 160)
                lowest = row;
    EXPECT_GT(px(y), lowest);
}
