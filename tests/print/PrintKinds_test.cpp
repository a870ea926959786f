// The layouts of the returns, the combined and composite charts, the short interpretation and the
// synastry, recorded over the samples.
#include "LayoutFixture.h"
#include "PageDigest.h"
#include "PrintFixture.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVPlanet.h"
#include "model/KVTimePlace.h"
#include "platform/core/OleDateTime.h"
#include "platform/gui/GdiConstants.h"
#include "print/AdvancedGridCtrl.h"
#include "print/MulDiv.h"
#include "print/PrintCombin.h"
#include "print/PrintFortuna.h"
#include "print/PrintPremier.h"
#include "print/PrintSekundar.h"
#include "print/PrintSolar.h"
#include "print/PrintSynastrie.h"
#include "print/PrintTransit.h"
#include "support/ScriptedModal.h"

#include <set>
#include <type_traits>

namespace {

// The synastry with its pieces open to the tests: where the grid was drawn, and the list over
// aspects of the test's choosing.
class OpenSynastry : public CPrintSynastrie
{
public:
    using CPrintSynastrie::FillAspectBlocks;
    using CPrintSynastrie::CrossAspects;
    // The data sheet of a test: run with the sheet's page open.
    std::function<void(OpenSynastry&)> sheet;
    void DrawDataSheetPage() override
    {
        if (sheet)
            sheet(*this);
        else
            CPrintSynastrie::DrawDataSheetPage();
    }
    // The drawing calls recorded on the open page so far (selecting fonts to measure is none).
    int Recorded() const
    {
        int inked = 0;
        if (GetDC())
            for (const MetaRecord& r : static_cast<CMetaFileDC*>(GetDC())->Records())
                inked += r.op >= MetaOp::MoveTo ? 1 : 0;
        return inked;
    }
    int DrawCrossAspectGrid(int y, int measureOnly) override
    {
        if (!measureOnly)
            gridDrawnOn = {GetPages()->GetPageCount(), y};
        return CPrintSynastrie::DrawCrossAspectGrid(y, measureOnly);
    }
    std::pair<int, int> gridDrawnOn{-1, 0};
};

class KindLayout : public LayoutTest
{
protected:
    void LoadReturn(int kind, const COleDateTime& moment)
    {
        // The return found is replaced by the moment of the test, as a chosen return would be.
        ASSERT_NO_FATAL_FAILURE(Load("Einstein Albert.kvd", kind));
        model->GetPersonInfo()->GetSecondTimePlace().SetDateTime(moment);
    }
    void LoadPair(int kind)
    {
        ASSERT_NO_FATAL_FAILURE(Load("Einstein Albert.kvd"));
        ASSERT_NO_FATAL_FAILURE(LoadPartner("Muestra Sofia.kvd"));
        ASSERT_EQ(model->ShowChart(kind), 1);
    }
    // Only the chosen pairs (chart-1 body, chart-2 body) count as aspects, each with its own orb text.
    void OnlyAspects(const std::vector<std::pair<int, int>>& pairs)
    {
        ::OnlyAspects(model->GetCalc()->GetAspects(), pairs);
    }
    void ShowAll()
    {
        CKVCalc* calc = model->GetCalc();
        for (int body = 0; body < 37; ++body) {
            calc->GetPlanet(body)->SetVisible(1);
            calc->GetPlanet2(body)->SetVisible(1);
        }
    }
    OpenSynastry& Synastry() { return static_cast<OpenSynastry&>(*layout); }
};

// The texts a recorded page draws, one a call.
QStringList Texts(const CMetaFile& page)
{
    QStringList texts;
    for (const MetaRecord& r : page.Records())
        if (r.op == MetaOp::TextOut)
            texts << r.text;
    return texts;
}

int TextX(const CMetaFile& page, const QString& start)
{
    for (const MetaRecord& r : page.Records())
        if (r.op == MetaOp::TextOut && r.text.startsWith(start))
            return r.args.at(0);
    return INT_MIN;
}

} // namespace

// The update before the header may put another moment into the event record (an event record
// without a place takes the current one): the date and the time must both be the new moment's.
TEST_F(KindLayout, ReturnHeaderCellsNeverMixTwoMoments)
{
    g_PrintOptions[0] |= print::kOptChartPage;
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        ASSERT_NO_FATAL_FAILURE(LoadReturn(kind, COleDateTime(2020, 3, 14, 10, 30, 0)));
        document->update = [&] {
            model->GetPersonInfo()->GetSecondTimePlace().SetDateTime(COleDateTime(2021, 7, 2, 15, 45, 0));
        };
        ASSERT_NO_FATAL_FAILURE(Record(kind == 1 ? std::unique_ptr<CPrint>(std::make_unique<CPrintSolar>())
                                                 : std::make_unique<CPrintLunar>()));
        const QString chart = Text(1);
        // The record's moment is at Princeton's stored winter offset; the header shows the
        // residence's clock at that instant, in July on summer time.
        EXPECT_TRUE(chart.contains(QStringLiteral("02/07/2021"))) << chart.toStdString();
        EXPECT_TRUE(chart.contains(QStringLiteral("16:45:00 "))) << chart.toStdString();
        EXPECT_FALSE(chart.contains(QStringLiteral("14/03/2020"))) << chart.toStdString();
        document->update = nullptr;
    }
}

TEST_F(KindLayout, ReturnMomentAtMidnightShowsItsDateAlone)
{
    struct Case {
        int hour;
        const char* shown;
        bool time;
    };
    // In January the residence's clock keeps its stored offset: the moment shown is the one set.
    for (const Case& c : {Case{0, "14/01/2020", false}, Case{10, "14/01/2020 10:00:00", true}}) {
        SCOPED_TRACE(c.hour);
        ASSERT_NO_FATAL_FAILURE(LoadReturn(2, COleDateTime(2020, 1, 14, c.hour, 0, 0)));
        ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<CPrintLunar>()));
        const QStringList cover = Texts(layout->GetPages()->GetPage(0));
        const QStringList sheet = Texts(layout->GetPages()->GetPage(1));
        EXPECT_TRUE(cover.contains(QString::fromLatin1(c.shown))) << cover.join(u'|').toStdString();
        EXPECT_TRUE(sheet.contains(QStringLiteral("para ") + QString::fromLatin1(c.shown)))
            << sheet.join(u'|').toStdString();
        EXPECT_FALSE(cover.contains(QStringLiteral("14/01/2020 0:00:00")));
    }
}

TEST_F(KindLayout, CompositeDiffersFromTheCombinedOnlyInItsTitle)
{
    g_PrintOptions[0] |= print::kOptChartPage;
    ASSERT_NO_FATAL_FAILURE(LoadPair(3));
    ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<CPrintCombin>()));
    QStringList combined;
    for (int page = 0; page < Pages(); ++page)
        combined << Texts(layout->GetPages()->GetPage(page)).join(u'|');
    ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<CPrintComposite>()));
    ASSERT_EQ(Pages(), combined.size());
    EXPECT_TRUE(combined[0].contains(QStringLiteral("Horóscopo Combinado")));
    EXPECT_EQ(Texts(layout->GetPages()->GetPage(0)).join(u'|'),
              QString(combined[0]).replace(QStringLiteral("Horóscopo Combinado"), QStringLiteral("Horóscopo Compuesto")));
    for (int page = 1; page < Pages(); ++page)
        EXPECT_EQ(Texts(layout->GetPages()->GetPage(page)).join(u'|'), combined[page]) << page;
}

// The grid's cells grow a row per chart-2 body: the row is the cell size, which the chart-1 count
// alone decides.
TEST_F(KindLayout, CrossGridCellsFollowTheChart1Count)
{
    ASSERT_NO_FATAL_FAILURE(LoadPair(5));
    ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<OpenSynastry>()));
    const int t = layout->GetTextHeight();
    struct Case {
        int chart1;
        int size;
    };
    for (const Case& c : {Case{17, t}, Case{18, print::MulDiv(t, 10, 15)}, Case{27, print::MulDiv(t, 10, 15)},
                          Case{28, print::MulDiv(t, 10, 21)}}) {
        for (const int chart2 : {10, 30}) {
            SCOPED_TRACE(testing::Message() << c.chart1 << " by " << chart2);
            const auto height = [&](int rows) {
                CKVCalc* calc = model->GetCalc();
                for (int body = 0; body < 37; ++body) {
                    calc->GetPlanet(body)->SetVisible(body < c.chart1 ? 1 : 0);
                    calc->GetPlanet2(body)->SetVisible(body < rows ? 1 : 0);
                }
                int y = 0;
                Synastry().sheet = [&](OpenSynastry& s) { y = s.DrawCrossAspectGrid(0, 1); };
                Record(std::move(layout));
                return -y;
            };
            EXPECT_EQ(height(chart2 + 1) - height(chart2), c.size);
        }
    }
}

TEST_F(KindLayout, AspectListFillsBlocksWithGapsAndResumesWhereThePageEnded)
{
    ASSERT_NO_FATAL_FAILURE(LoadPair(5));
    ShowAll();
    // 34 aspects of bodies 0 and 1, then one ending body 3's row, then 15 of body 4.
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 17; ++b)
            pairs.push_back({a, b});
    pairs.push_back({3, 36});
    for (int b = 0; b < 15; ++b)
        pairs.push_back({4, b});
    OnlyAspects(pairs);
    ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<OpenSynastry>()));
    const int u = layout->GetUnit();
    const int h = u + u / 5;

    // Ten entries with room enough: five blocks of two, each followed by its gap.
    {
        CAdvancedGridCtrl list(&printer.dc);
        list.SetCols(35);
        list.SetRows(2);
        list.SetMargins(layout->GetCellMargin() / 2, 0);
        list.SetAllSizes(0, h);
        const std::vector<CPrintRadix::ListEntry> all = Synastry().CrossAspects(0, 0);
        ASSERT_EQ(all.size(), 50u);
        const std::vector<CPrintRadix::ListEntry> ten(all.begin(), all.begin() + 10);
        EXPECT_EQ(Synastry().FillAspectBlocks(list, ten, 0, 2, u), 10);
        for (int column = 0; column < 35; ++column)
            EXPECT_EQ(list.GetColumnWidth(column), column % 5 == 4 && column < 25 ? u / 2 + layout->GetCellMargin() / 2 : 0)
                << column;
        EXPECT_FALSE(list.GetCellText(23, 1).isEmpty());
        EXPECT_TRUE(list.GetCellText(25, 0).isEmpty());
    }

    // Room for five rows: 35 entries and the title; then the other 15 on the next page.
    const CRect frame = layout->GetFrame();
    int outer = 0;
    int inner = 0;
    int done = -1;
    std::vector<int> calls;
    Synastry().sheet = [&](OpenSynastry& s) {
        const int top = frame.bottom + 11 * h + h / 2;
        s.DrawAspectListPaged(top + u + 2 * u, outer, inner, done);
        calls.push_back(done);
        calls.push_back(outer);
        calls.push_back(inner);
        s.NewPage();
        s.DrawAspectListPaged(frame.top - 2 * u, outer, inner, done);
        calls.push_back(done);
    };
    ASSERT_NO_FATAL_FAILURE(Record(std::move(layout)));
    EXPECT_EQ(calls, (std::vector<int>{0, 4, 0, 1})) << "a page ending on (3, 36) goes on with body 4";
    std::multiset<QString> orbs;
    int titles = 0;
    for (int page = 1; page <= 2; ++page) {
        int onPage = 0;
        for (const QString& text : Texts(layout->GetPages()->GetPage(page))) {
            titles += text == QStringLiteral("Aspectos") ? 1 : 0;
            if (text.startsWith(QStringLiteral("1°"))) {
                orbs.insert(text);
                ++onPage;
            }
        }
        EXPECT_EQ(onPage, page == 1 ? 35 : 15) << page;
    }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(orbs.size(), 50u);
    EXPECT_EQ(std::set<QString>(orbs.begin(), orbs.end()).size(), 50u) << "none twice, none lost";
}

// Left to us: with no room for a row the list draws nothing and keeps its place; a data sheet
// whose list makes no progress at the top of a page ends with a message rather than looping.
TEST_F(KindLayout, AspectListWithoutRoomKeepsItsPlaceAndTheSheetEnds)
{
    ASSERT_NO_FATAL_FAILURE(LoadPair(5));
    ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<OpenSynastry>()));
    int outer = 2;
    int inner = 5;
    int done = -1;
    int drawn = -1;
    Synastry().sheet = [&](OpenSynastry& s) {
        const int before = s.Recorded();
        s.DrawAspectListPaged(s.GetFrame().bottom + 3 * s.GetUnit(), outer, inner, done);
        drawn = s.Recorded() - before;
    };
    ASSERT_NO_FATAL_FAILURE(Record(std::move(layout)));
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(std::vector<int>({outer, inner, done}), std::vector<int>({2, 5, 0}));

    class Stuck : public CPrintSynastrie
    {
    public:
        int DrawAspectListPaged(int y, int&, int&, int& done) override
        {
            done = 0;
            return y;
        }
    };
    g_PrintOptions[0] &= ~print::kOptHouses;   // no texts to read
    ScriptedModal modal;
    modal.Then(ModalAnswer(IDOK));
    ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<Stuck>()));
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_TRUE(modal.Asked()[0].text.contains(QStringLiteral("aspectos")));
    EXPECT_LE(Pages(), 4);
}

// A two-chart layout with its aspect list open to the tests.
template <class Layout>
class OpenList : public Layout
{
public:
    using Layout::CrossAspects;
};

// A short aspect list stays on the data sheet's page between the grid and the distribution, the
// grid's cells giving it room, rather than going to a page of its own for a row or two; every
// entry is drawn. With every body shown the list is too long for that and goes on over the
// following pages.
TEST_F(KindLayout, ShortAspectListSharesTheDataSheet)
{
    const auto check = [&](auto kindTag, int kind) {
        using Layout = OpenList<typename decltype(kindTag)::type>;
        SCOPED_TRACE(kind);
        if (kind == 5)
            ASSERT_NO_FATAL_FAILURE(LoadPair(5));
        else
            ASSERT_NO_FATAL_FAILURE(Load("Einstein Albert.kvd", kind));
        for (const bool all : {false, true}) {
            if (all)
                ShowAll();
            auto made = std::make_unique<Layout>();
            Layout* open = made.get();
            ASSERT_NO_FATAL_FAILURE(Record(std::move(made)));
            const int entries = int(open->CrossAspects(0, 0).size());
            int listPage = -1, sheetPage = -1, drawn = 0;
            for (int page = 0; page < Pages(); ++page) {
                const QStringList texts = Texts(layout->GetPages()->GetPage(page));
                if (texts.contains(QStringLiteral("Distribución")))
                    sheetPage = page;
                if (const qsizetype title = texts.indexOf(QStringLiteral("Aspectos")); title >= 0) {
                    listPage = page;
                    drawn = int(texts.size() - title - 1);
                }
            }
            ASSERT_GE(sheetPage, 0);
            EXPECT_EQ(listPage == sheetPage, !all) << entries << " entries";
            if (!all) {
                EXPECT_EQ(drawn, 4 * entries) << "every entry: its two glyphs, the aspect's and the orb";
            }
        }
    };
    check(std::type_identity<CPrintSynastrie>{}, 5);
    check(std::type_identity<CPrintTransit>{}, 6);
    check(std::type_identity<CPrintSekundar>{}, 10);
    check(std::type_identity<CPrintPremier>{}, 11);
}

TEST_F(KindLayout, SynastryDataSheetPlacesItsPieces)
{
    ASSERT_NO_FATAL_FAILURE(LoadPair(5));
    // Few bodies: the grid fits on the sheet's first page; all bodies: it heads the next page.
    ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<OpenSynastry>()));
    EXPECT_EQ(Synastry().gridDrawnOn.first, 1);
    ShowAll();
    ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<OpenSynastry>()));
    EXPECT_EQ(Synastry().gridDrawnOn, std::make_pair(2, int(layout->GetFrame().top - 2 * layout->GetUnit())));

    // The elements read fire, earth, air, water from left to right.
    const CMetaFile& sheet = layout->GetPages()->GetPage(1);
    EXPECT_LT(TextX(sheet, QStringLiteral("Fuego:")), TextX(sheet, QStringLiteral("Tierra:")));
    EXPECT_LT(TextX(sheet, QStringLiteral("Tierra:")), TextX(sheet, QStringLiteral("Aire:")));
    EXPECT_LT(TextX(sheet, QStringLiteral("Aire:")), TextX(sheet, QStringLiteral("Agua:")));

    // Measuring gives the y that drawing gives, and draws nothing.
    std::vector<int> measured;
    std::vector<int> drawnY;
    std::vector<int> inked;
    Synastry().sheet = [&](OpenSynastry& s) {
        const int y = s.GetFrame().top - 2 * s.GetUnit();
        using Piece = int (OpenSynastry::*)(int, int);
        for (Piece piece : {Piece(&OpenSynastry::DrawHousesAndSigns), Piece(&OpenSynastry::DrawDistribution),
                            Piece(&OpenSynastry::DrawCrossAspectGrid)}) {
            const int before = s.Recorded();
            measured.push_back((s.*piece)(y, 1));
            inked.push_back(s.Recorded() - before);
            drawnY.push_back((s.*piece)(y, 0));
        }
    };
    ASSERT_NO_FATAL_FAILURE(Record(std::move(layout)));
    EXPECT_EQ(measured, drawnY);
    EXPECT_EQ(inked, std::vector<int>(3, 0));
}

// The legend's second text starts in the first column past the first text, however long the
// native's name.
TEST_F(KindLayout, DistributionLegendFollowsTheFirstName)
{
    ASSERT_NO_FATAL_FAILURE(LoadPair(5));
    int gap = 0;
    for (const char* name : {"Ana", "Maximiliana Ramírez de la Concepción"}) {
        SCOPED_TRACE(name);
        model->GetPersonInfo()->SetName(QString::fromUtf8(name));
        ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<CPrintSynastrie>()));
        const CMetaFile& sheet = layout->GetPages()->GetPage(1);
        const int left = TextX(sheet, QStringLiteral("izquierda"));
        const int right = TextX(sheet, QStringLiteral("derecha"));
        ASSERT_GT(left, INT_MIN);
        EXPECT_GT(right - left, gap);
        gap = right - left;
    }
}

// Seven blocks of long orbs are wider than the frame at the unit's size: the list is made again
// in a smaller type and stays inside the border.
TEST_F(KindLayout, LongOrbsKeepTheAspectListInsideTheFrame)
{
    ASSERT_NO_FATAL_FAILURE(LoadPair(5));
    ShowAll();
    std::vector<std::pair<int, int>> pairs;
    for (int b = 0; b < 35; ++b)
        pairs.push_back({0, b});
    OnlyAspects(pairs);
    for (const auto& [a, b] : pairs)
        model->GetCalc()->GetAspects()->GetAt(a, b)->m_Deviation = -(10.0 + 59.0 / 60.0 + 59.0 / 3600.0);
    ASSERT_NO_FATAL_FAILURE(Record(std::make_unique<CPrintSynastrie>()));
    const std::vector<int> border = BorderColumns(Raster(0));
    ASSERT_GE(border.size(), 2u);
    const QImage list = Raster(Pages() - 1);
    ASSERT_TRUE(Text(Pages() - 1).contains(QStringLiteral("-10°59'")));
    const auto [left, right] = InkedColumns(list);
    EXPECT_GE(left, border.front());
    EXPECT_LE(right, border.back());
}
