// The daily-transits printout and its relatives: cover, data block beside the wheel and the
// positions table of the moving bodies, on a transit chart of a reference birth.
#include "PrintFixture.h"
#include "TestPrinter.h"
#include "model/ChartFixture.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVPersonInfo.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVTimePlace.h"
#include "platform/core/Clock.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/PrintInfo.h"
#include "print/AdvancedGridCtrl.h"
#include "platform/gui/SymbolFont.h"
#include "print/PrintConstants.h"
#include "print/PrintDocument.h"
#include "print/PrintObject.h"
#include "print/PrintPremier.h"
#include "print/PrintSekundar.h"
#include "print/PrintSettings.h"
#include "print/PrintTransit.h"

#include <QLocale>

#include <set>

using namespace fixture;

namespace {

// Completes an empty event record from the residence, as the chart document does.
class TransitDocument : public ChartPrintDocument
{
public:
    // Tests build it on the fixture's model; the layout calls the override below during the job,
    // and the data block must be drawn from the completed record.
    explicit TransitDocument(CKVObjects* model) : ChartPrintDocument(model) {}
    void UpdateCurrentTimePlace() override
    {
        CKVPersonInfo& person = *m_model->GetPersonInfo();
        CKVTimePlace& event = person.GetSecondTimePlace();
        // An empty place name is the mark of an incomplete record; one that has a place is left as
        // it is, so a moment set by the test survives.
        if (event.GetPlaceName().isEmpty()) {
            // The cast picks the assignment of the common base class, which carries the place
            // over; the moment is then set in a separate step.
            event = static_cast<const CKVTimePlace&>(person.GetCurrentTimePlace());
            event.SetDateTime(person.GetCurrentTimePlace().GetDateTime());
        }
    }
    // Returns whatever text the test last passed to Print, so age or heading lines can be chosen
    // freely.
    QString GetChartHeaderText() const override { return header; }
    QString header;
};

// The transit layout with its list builders open to the tests.
class OpenTransit : public CPrintTransit
{
public:
    using CPrintTransit::CrossAspects;
    using CPrintTransit::FillAspectBlocks;
};

// Sets up a reference birth with a residence, casts transits for a chosen moment and builds
// layouts on one shared document. The drawing tests then reopen a page and call single pieces
// themselves.
class TransitPrint : public ReferencePrintTest
{
protected:
    void SetUp() override
    {
        ReferencePrintTest::SetUp();
        CKVPersonInfo& person = *model->GetPersonInfo();
        // Two commas on purpose: the first parts the surname from the rest, and the second shows
        // which outputs keep a further comma and which turn it into a blank.
        person.SetName(QStringLiteral("Pérez, Ana, hija"));
        CKVTimePlace& residence = person.GetCurrentTimePlace();
        // The residence differs in name from the birth place, so a page tells which of the two
        // records it was read from.
        residence.SetPlaceName(QStringLiteral("París"));
        residence.SetZoneName(QStringLiteral("CET"));
        residence.SetZoneText(QStringLiteral("hora de Europa central"));
    }
    // Casts the transits for a moment of the residence.
    void Transits(const COleDateTime& moment)
    {
        // The clock is held at the wanted moment only while the chart is cast, and runs again when
        // this returns.
        ScopedClock clock(QDateTime(QDate(moment.GetYear(), moment.GetMonth(), moment.GetDay()),
                                    QTime(moment.GetHour(), moment.GetMinute(), moment.GetSecond())));
        // A failed assertion leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(model->ShowChart(6), 1);
        CKVTimePlace& event = model->GetPersonInfo()->GetSecondTimePlace();
        // The event takes its place from the residence and its moment from the argument, whatever
        // casting the chart has left there.
        event = static_cast<const CKVTimePlace&>(model->GetPersonInfo()->GetCurrentTimePlace());
        event.SetDateTime(moment);
    }
    // Builds any layout of the family with the given options and header, and returns it with its
    // pages recorded.
    template <class Layout = CPrintTransit>
    std::unique_ptr<Layout> Print(uint32_t options, const QString& header = QString())
    {
        g_PrintOptions[0] = (100u << 16) | options;
        // One document for every layout of a test.
        if (!document)
            document = std::make_unique<TransitDocument>(model.get());
        document->header = header;
        auto layout = std::make_unique<Layout>();
        layout->SetDocument(document.get());
        CPrintInfo info;
        layout->BuildPages(&info, &printer.dc);
        return layout;
    }
    static QString Page(const CPrint& layout, int n) { return PageText(layout.GetPages()->GetPage(n)); }
    // Opens a fresh first page of a recorded layout for drawing pieces by hand.
    void Open(CPrint& layout)
    {
        layout.GetPages()->Reset(&printer.dc);
        layout.NewPage();
    }
    // Every body shown; only the chosen pairs (natal body, transiting body) are aspects, each
    // with its own orb text.
    void OnlyAspects(const std::vector<std::pair<int, int>>& pairs)
    {
        CKVCalc* calc = model->GetCalc();
        for (int body = 0; body < 37; ++body) {
            calc->GetPlanet(body)->SetVisible(1);
            calc->GetPlanet2(body)->SetVisible(1);
        }
        ::OnlyAspects(calc->GetAspects(), pairs);
    }

    std::unique_ptr<TransitDocument> document;
};

} // namespace

TEST_F(TransitPrint, DataBlockReadsTheEventRecordOnceItIsCompleted)
{
    ASSERT_NO_FATAL_FAILURE(Transits(COleDateTime(2024, 3, 1, 12, 0, 0)));
    // An event record without a place: the document completes it from the residence.
    CKVTimePlace& event = model->GetPersonInfo()->GetSecondTimePlace();
    // The name is what the document looks at. The zeroed coordinates would show as 0°0' if the
    // block were drawn before the record was completed.
    event.SetPlaceName(QString());
    event.m_Latitude = 0;
    event.m_Longitude = 0;
    event.SetZoneName(QString());
    const auto layout = Print(print::kOptChartPage | print::kOptChartData);
    // Without the cover option the chart is the first page, at index 0.
    const QString page = Page(*layout, 0);
    EXPECT_TRUE(page.contains(QStringLiteral("París"))) << page.toStdString();
    // The formatter takes whole seconds of arc, so degrees are multiplied by 3600 and rounded:
    // 48.85 becomes 175860.
    EXPECT_TRUE(page.contains(CPrint::FormatLatitude(int(std::lround(kCharts[0].latitude * 3600))))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("0°0'"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("CET (hora de Europa central)"))) << page.toStdString();
}

TEST_F(TransitPrint, MomentsAtMidnightShowTheirDateAlone)
{
    // The last field is null where there is nothing that must be missing from the page.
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
        // With the cover asked for, it takes index 0 and the chart page moves to index 1.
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
    // The name is turned at the first comma only, so the further comma stays: "Pérez, Ana, hija"
    // gives "Ana, hija Pérez".
    EXPECT_TRUE(Page(*layout, 0).contains(QStringLiteral("Ana, hija Pérez")));
    layout->GetPages()->Reset(&printer.dc);
    layout->NewPage();
    // The table is drawn by hand on a fresh page, so nothing else can supply the texts looked for
    // below.
    layout->DrawHousesAndSigns(layout->GetFrame().top, 0);
    layout->GetPages()->EndPage(-1);
    const QString table = Page(*layout, 0);
    // Here the second comma has become a blank, which with the blank after it makes two.
    EXPECT_TRUE(table.contains(QStringLiteral("Planetas en tránsito en signos y casas para Ana  hija Pérez")))
        << table.toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("Posiciones planetarias de tránsitos 01/03/2024 12:00:00")))
        << table.toStdString();
}

TEST_F(TransitPrint, YearOfLifeAndAgeStandWhereTheLayoutsPutThem)
{
    // A birth place unlike the residence, so that the place on the chart page shows its source.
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
            // The clock is held only for casting; the event's moment is set explicitly afterwards.
            ScopedClock clock(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
            ASSERT_EQ(model->ShowChart(c.kind), 1);
        }
        model->GetPersonInfo()->GetSecondTimePlace().SetDateTime(COleDateTime(2024, 3, 1, 12, 0, 0));
        model->m_YearOfLife = 36;
        const uint32_t options = print::kOptCoverPage | print::kOptChartPage | print::kOptChartData;
        // The age stands on the second line of the header text. Only the second layout is given
        // it, since the first takes its line from the year of life.
        const QString header = QStringLiteral("Direcciones de arco solar\n") + QString::fromUtf8(c.line);
        // Both layouts derive from the transit layout, so one pointer serves for the checks they
        // share.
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
        // The table's title keeps the comma in both layouts, even where the cover and the chart
        // page have lost it.
        EXPECT_TRUE(table.contains(QStringLiteral(" para Ana, hija Pérez"))) << table.toStdString();
    }
}

TEST_F(TransitPrint, AspectListLedByTheMoverWithNarrowGapsResumesWithoutTitle)
{
    ASSERT_NO_FATAL_FAILURE(Transits(COleDateTime(2024, 3, 1, 12, 0, 0)));
    // 34 aspects of transiting bodies 0 and 1, one ending body 3's row, then 15 of body 4.
    std::vector<std::pair<int, int>> pairs;
    // The transiting body is the outer loop because the list is ordered by it: 2 times 17 entries,
    // then one, then 15, which makes 50.
    for (int b = 0; b < 2; ++b)
        for (int a = 0; a < 17; ++a)
            pairs.push_back({a, b});
    // The highest natal index closes body 3's row as the 35th entry, so the page break falls
    // exactly where the resume place has to pass to the next body.
    pairs.push_back({36, 3});
    for (int a = 0; a < 15; ++a)
        pairs.push_back({a, 4});
    OnlyAspects(pairs);
    auto layout = Print<OpenTransit>(0);
    Open(*layout);
    const int u = layout->GetUnit();
    // A row is one unit and a fifth high, in whole numbers: a unit of 40 gives 48.
    const int h = u + u / 5;
    // Starting from place 0, 0 returns the complete list, against which the paged drawing is
    // checked.
    const std::vector<CPrintRadix::ListEntry> all = layout->CrossAspects(0, 0);
    ASSERT_EQ(all.size(), 50u);
    EXPECT_EQ(all[0].a, 0);
    EXPECT_EQ(all[0].b, 0);
    EXPECT_EQ(all[1].a, 1) << "the natal index runs inside the transiting one";

    // Eight entries in two rows: four blocks of two, each full one followed by a gap of u/4, the
    // transiting body's glyph first.
    {
        // Thirty-five columns are seven blocks of five: four cells for an entry and one for the
        // gap.
        CAdvancedGridCtrl list(&printer.dc);
        list.SetCols(35);
        list.SetRows(2);
        list.SetMargins(layout->GetCellMargin() / 2, 0);
        list.SetAllSizes(0, h);
        // Entries 17 to 24 are natal bodies 0 to 7 under transiting body 1, so the two glyphs of
        // the first entry differ in their index.
        const std::vector<CPrintRadix::ListEntry> eight(all.begin() + 17, all.begin() + 25);
        EXPECT_EQ(layout->FillAspectBlocks(list, eight, 0, 2, u, true, 4), 8);
        // Eight entries at two a block fill four blocks, so the gaps are columns 4, 9, 14 and 19.
        // The later blocks stay empty and get no gap width.
        for (int column = 0; column < 35; ++column)
            EXPECT_EQ(list.GetColumnWidth(column), column % 5 == 4 && column < 20 ? u / 4 + layout->GetCellMargin() / 2 : 0)
                << column;
        // Cells are addressed by column and then row. The mover comes from the second planet
        // layout and stands first; the natal body follows in column 2.
        EXPECT_EQ(list.GetCellText(0, 0), model->GetCalc()->GetPlanetLayout2()->GetGlyphText(1));
        EXPECT_EQ(list.GetCellText(2, 0), model->GetCalc()->GetPlanetLayout()->GetGlyphText(0));
        EXPECT_TRUE(list.GetCellText(20, 0).isEmpty());
    }

    // Room for five rows below the title: 35 entries, then the other 15 on a page of their own.
    const CRect frame = layout->GetFrame();
    int outer = 0;
    int inner = 0;
    // The starting value is neither of the two results, so the check proves that the call has set
    // it.
    int done = -1;
    // Five rows and a half above the bottom, plus three units for the title: the half row is too
    // little for a sixth, so rounding cannot change the count. Five rows of seven blocks hold 35
    // entries.
    layout->DrawAspectListPaged(frame.bottom + 5 * h + h / 2 + u + 2 * u, outer, inner, done);
    EXPECT_EQ(std::vector<int>({done, outer, inner}), std::vector<int>({0, 4, 0}))
        << "a page ending on natal body 36 of body 3 goes on with body 4";
    layout->NewPage();
    // The saved place goes straight back in. The second call draws the remaining 15 entries and
    // reports the end.
    layout->DrawAspectListPaged(frame.top - 2 * u, outer, inner, done);
    EXPECT_EQ(done, 1);
    layout->GetPages()->EndPage(-1);
    // A multiset keeps repeated texts, so an entry drawn twice would still count on its page.
    std::multiset<QString> orbs;
    int titles = 0;
    for (int page = 0; page < 2; ++page) {
        int onPage = 0;
        for (const MetaRecord& r : layout->GetPages()->GetPage(page).Records()) {
            if (r.op != MetaOp::TextOut)
                continue;
            titles += r.text == QStringLiteral("Aspectos") ? 1 : 0;
            if (r.text.startsWith(QStringLiteral("1°"))) {
                orbs.insert(r.text);
                ++onPage;
            }
        }
        EXPECT_EQ(onPage, page == 0 ? 35 : 15) << page;
    }
    // Only the first part of the list carries the title; a resumed page goes on without it.
    EXPECT_EQ(titles, 1);
    // The pages hold 35 and 15 texts, 50 in all. If 50 are also distinct, no entry can have been
    // repeated in the place of another.
    EXPECT_EQ(std::set<QString>(orbs.begin(), orbs.end()).size(), 50u) << "none twice, none lost";

    // Not one row of room: nothing drawn, the place kept, not done.
    Open(*layout);
    // An arbitrary place inside the list, to see that a call without room hands back both indices
    // and the y unchanged, with done at 0 so the caller takes a new page.
    outer = 2;
    inner = 5;
    const int below = layout->DrawAspectListPaged(frame.bottom + h / 2, outer, inner, done);
    EXPECT_EQ(std::vector<int>({below, outer, inner, done}), std::vector<int>({frame.bottom + h / 2, 2, 5, 0}));
}

TEST_F(TransitPrint, ListWithoutAspectsIsItsTitleAlone)
{
    ASSERT_NO_FATAL_FAILURE(Transits(COleDateTime(2024, 3, 1, 12, 0, 0)));
    // All bodies are shown but no pair is an aspect, so the list is empty for want of aspects and
    // not of bodies.
    OnlyAspects({});
    auto layout = Print<OpenTransit>(0);
    Open(*layout);
    int outer = 0;
    int inner = 0;
    int done = -1;
    const int top = layout->GetFrame().top - 2 * layout->GetUnit();
    const int below = layout->DrawAspectListPaged(top, outer, inner, done);
    layout->GetPages()->EndPage(-1);
    // An empty list is finished at once, so a caller that loops until done does not ask for
    // another page.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Page(*layout, 0), QStringLiteral("Aspectos"));
    // The title takes up height, so the y returned lies below the start, which means a smaller
    // value.
    EXPECT_LT(below, top);
}

TEST_F(TransitPrint, ProgressedGridStandsTwoUnitsLowerMeasuredAndDrawn)
{
    ASSERT_NO_FATAL_FAILURE(Transits(COleDateTime(2024, 3, 1, 12, 0, 0)));
    // The three layouts share paper, font and document, so a difference in the result can only
    // come from their own drawing.
    auto transit = Print<CPrintTransit>(0);
    auto progressed = Print<CPrintSekundar>(0);
    auto directed = Print<CPrintPremier>(0);
    const int y = transit->GetFrame().top - 2 * transit->GetUnit();
    // With 1 as the last argument the grid is only measured, so no page has to be open; 0 draws
    // it. The y returned is the lower edge.
    const int plain = transit->DrawCrossAspectGrid(y, 1);
    for (CPrintTransit* layout : std::initializer_list<CPrintTransit*>{progressed.get(), directed.get()}) {
        Open(*layout);
        // Two units lower is a smaller y: from 1500 with a unit of 40 it becomes 1420. Measuring
        // and drawing must agree, or a grid that was found to fit could run past the frame.
        EXPECT_EQ(layout->DrawCrossAspectGrid(y, 1), plain - 2 * layout->GetUnit());
        EXPECT_EQ(layout->DrawCrossAspectGrid(y, 0), plain - 2 * layout->GetUnit());
        layout->GetPages()->EndPage(-1);
        const QString page = Page(*layout, 0);
        EXPECT_TRUE(page.contains(QStringLiteral("Planetas progresados"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Natal"))) << page.toStdString();
    }
    Open(*transit);
    transit->DrawCrossAspectGrid(y, 0);
    transit->GetPages()->EndPage(-1);
    // The plain transit grid begins with its own caption, where the two progressed layouts name
    // the progressed planets.
    EXPECT_TRUE(Page(*transit, 0).startsWith(QStringLiteral("Tránsitos diarios")));
}
