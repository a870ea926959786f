// The distribution page over calculated charts whose shown bodies the tests place: sums by
// quality and quadrant for each family of kinds, glyph texts and their drawing, pies, the
// diagram switch, the popup menu and the weighting dialog with its saving.
#include "panels/DataViewFixture.h"
#include "support/ScriptedModal.h"

#include "model/KVCalc.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/ElementCode.h"
#include "model/IChartDocument.h"
#include "model/IO.h"
#include "panels/DataPageGewicht.h"
#include "panels/DataSheetWithTab.h"
#include "panels/DataView.h"
#include "panels/GewOptions.h"
#include "panels/PanelIds.h"
#include "panels/StoredWeights.h"
#include "panels/WeightPoints.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/Registry.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/DC.h"
#include "platform/gui/Document.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/WinApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

#include <map>
#include <vector>

using namespace PanelIds;

namespace {

// Checks the page's sums, labels, glyph texts and drawing against weights small enough to add up
// by hand. A test usually sets the global WeightPoints, has the fixture calculate a real chart and
// overwrite it with a few placed bodies, then reads bars, pies and list back from the page.
// Weights are read when the page refreshes, so they must be in place before that. Dialogs and
// menus run modally, so their scripted answers are installed before the call that opens them.
constexpr int kSun = 0;
constexpr int kMoon = 1;
constexpr int kMercury = 2;
constexpr int kFortuna = 34;
// The two angles carry weights like the other bodies, 15 and 10 by default, but which sums they
// enter depends on the kind of chart.
constexpr int kAsc = 35;
constexpr int kMC = 36;
constexpr int kAries = 0;

// Signs and houses count from 0, so houses 0 to 2 are the first quadrant, 3 opens the second, 6
// the third and 9 the fourth.
struct Placed
{
    int body;
    int sign;
    int house;   // own and other house alike
};

using Sums = std::vector<int64_t>;

// Sends the press and the release synchronously, so whatever the click sets off has finished when
// this returns. As with real Qt events, the held buttons include the button on the press and are
// empty on the release.
void Click(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// Owns a page on the fixture's model, without a window unless a test creates one. Show puts a
// known chart behind the page and refreshes it; Values, Sweeps and Glyph then read the outcome,
// and DrawListRow with CountColour checks the drawing where text alone can't.
class DistributionTest : public SymbolChartTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because the page is handed the model it prepares. The
        // partner's chart is cast for every test, since the two-chart kinds need it.
        SymbolChartTest::SetUp();
        CastWithPartner();
        StoreWeights(nullptr);
        page = std::make_unique<CDataPageGewicht>();
        page->SetModel(model.get());
    }
    void TearDown() override
    {
        // The page goes while the model it points to is still there.
        page.reset();
        StoreWeights(nullptr);
    }

    // Calculates the kind, then shows only the given bodies of each chart where they are placed.
    void Show(int kind, const std::vector<Placed>& chart1, const std::vector<Placed>& chart2 = {})
    {
        // The kind has to be calculated before any body is placed, as the calculation would
        // otherwise overwrite the placement.
        ASSERT_EQ(model->ShowChart(kind), 1);
        CKVCalc* calc = model->GetCalc();
        auto place = [](CKVPlanet* planet, const Placed& p) {
            planet->SetVisible(1);
            planet->m_Longitude = 1.0;
            planet->m_Sign = p.sign;
            // Both house fields get the same value, so a sum comes out the same whichever of the
            // two the page reads for this kind.
            planet->m_House = planet->m_OtherHouse = p.house;
        };
        // Every body of both charts is hidden first, otherwise the calculated ones would add their
        // weights to the expected sums.
        for (int i = 0; i < kBodyCount; ++i) {
            calc->GetPlanet(i)->SetVisible(0);
            calc->GetPlanet2(i)->SetVisible(0);
        }
        for (const Placed& p : chart1)
            place(calc->GetPlanet(p.body), p);
        for (const Placed& p : chart2)
            place(calc->GetPlanet2(p.body), p);
        // The page refreshes only now, from the placed bodies; the chart isn't calculated again.
        page->OnChartChanged(1, kind);
    }

    // One value per category for a single chart. With two charts each category takes two
    // neighbouring slots, so the index is 2 * category + person.
    Sums Values(int quarter)
    {
        Sums out;
        for (int i = 0; i < page->Bars(quarter).GetElementCount(); ++i)
            out.push_back(page->Bars(quarter).GetElementValue(i));
        return out;
    }
    // Sweeps in degrees, in piece order. A category with sum 0 still has a piece of 0 degrees, but
    // when the whole quarter is 0 there are no pieces and the result is empty.
    std::vector<int> Sweeps(int quarter)
    {
        std::vector<int> out;
        for (int i = 0; i < page->Pie(quarter).GetPieceCount(); ++i)
            out.push_back(page->Pie(quarter).GetPiece(i).m_nSweep);
        return out;
    }
    QString Glyph(int body, bool chart2 = false)
    {
        CKVCalc* calc = model->GetCalc();
        return (chart2 ? calc->GetPlanetLayout2() : calc->GetPlanetLayout())->GetGlyphText(body);
    }
    // One row of the list drawn alone, 400 pixels wide.
    QImage DrawListRow(int item)
    {
        QImage image(400, CListGewichtungen::kItemHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        CImageDC dc(image);
        // The row is drawn at the image's origin whatever its item number, so callers can count
        // columns from kGlyphLeft without a vertical offset.
        page->List().DrawRow(&dc, item, CRect(0, 0, 400, CListGewichtungen::kItemHeight));
        return image;
    }
    // Pixels of about a colour (glyphs are smoothed) between two columns.
    static int CountColour(const QImage& image, int left, int right, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = left; x < right; ++x) {
                const QRgb p = image.pixel(x, y);
                // Each channel may differ by up to 79, enough for smoothed edges while pure red,
                // green, black and the white ground stay apart. The right column is exclusive, so
                // neighbouring glyph cells don't overlap.
                count += std::abs(qRed(p) - qRed(colour)) < 80 && std::abs(qGreen(p) - qGreen(colour)) < 80 &&
                         std::abs(qBlue(p) - qBlue(colour)) < 80;
            }
        return count;
    }

    std::unique_ptr<CDataPageGewicht> page;
};

// With everything in Aries, each sum by sign falls into its quarter's first slot: 15 + 15 + 15 +
// 10 = 55. By quadrant only Sun and Moon count, 15 + 15 = 30; the Midheaven in house 9 adds
// nothing to the fourth.
const std::vector<Placed> kFourInAries = {
    {kSun, kAries, 0}, {kMoon, kAries, 1}, {kAsc, kAries, 0}, {kMC, kAries, 9}};

} // namespace

TEST_F(DistributionTest, SingleChartSumsByQualityAndQuadrant)
{
    // 2^30 still fits a 32-bit weight, but two of them make 2^31 and four make 2^32, which would
    // wrap to 0 in 32 bits. The expected sums widen to 64 bits before multiplying for the same
    // reason.
    constexpr int32_t kHuge = int32_t(1) << 30;
    struct Case
    {
        const char* what;
        std::map<int, int32_t> weights;   // over the defaults
        Sums modalities, elements, temperaments, quadrants;
        std::vector<int> modalityPie;
    };
    const Case cases[] = {
        {"defaults", {}, {55, 0, 0}, {55, 0, 0, 0}, {55, 0}, {30, 0, 0, 0}, {360, 0, 0}},
        {"a weight of -5 lowers its sums", {{kSun, -5}}, {35, 0, 0}, {35, 0, 0, 0}, {35, 0}, {10, 0, 0, 0},
         {360, 0, 0}},
        {"all weights 0", {{kSun, 0}, {kMoon, 0}, {kAsc, 0}, {kMC, 0}}, {0, 0, 0}, {0, 0, 0, 0}, {0, 0},
         {0, 0, 0, 0}, {}},
        {"2^30 each: sums beyond 32 bits", {{kSun, kHuge}, {kMoon, kHuge}, {kAsc, kHuge}, {kMC, kHuge}},
         {int64_t(4) * kHuge, 0, 0}, {int64_t(4) * kHuge, 0, 0, 0}, {int64_t(4) * kHuge, 0},
         {int64_t(2) * kHuge, 0, 0, 0}, {360, 0, 0}},
    };
    for (const Case& c : cases) {
        // A case names only the weights that differ, so the rest must be put back to the defaults
        // before its own are written.
        ResetWeightPoints();
        for (const auto& [body, weight] : c.weights)
            WeightPoints[std::size_t(body)] = weight;
        Show(0, kFourInAries);
        EXPECT_EQ(Values(CDataPageGewicht::Modalities), c.modalities) << c.what;
        EXPECT_EQ(Values(CDataPageGewicht::Elements), c.elements) << c.what;
        EXPECT_EQ(Values(CDataPageGewicht::Temperaments), c.temperaments) << c.what;
        EXPECT_EQ(Values(CDataPageGewicht::Quadrants), c.quadrants) << c.what;
        EXPECT_EQ(Sweeps(CDataPageGewicht::Modalities), c.modalityPie) << c.what;
        // Bars and pies draw whatever the sums are.
        for (int q = 0; q < CDataPageGewicht::QuarterCount; ++q) {
            QImage image(180, 120, QImage::Format_RGB32);
            CImageDC dc(image);
            // No pixel is checked here. The drawing only has to get through a total of 0, where
            // scaling has nothing to divide by, and through sums beyond 32 bits.
            page->Bars(q).Paint(&dc, 180, 120);
            page->Pie(q).Paint(&dc, CRect(0, 0, 180, 120));
        }
    }
    // Ascendant and Midheaven stand in the quadrants' glyph texts of no quadrant.
    EXPECT_EQ(page->List().m_Glyphs[CDataPageGewicht::Quadrant1], Glyph(kSun) + Glyph(kMoon));
    // Glyphs follow body order without separators. The list still shows the last case, in which
    // none of the four weights is 0.
    EXPECT_EQ(page->List().m_Glyphs[CDataPageGewicht::Cardinal], Glyph(kSun) + Glyph(kMoon) + Glyph(kAsc) + Glyph(kMC));
    // Labels: letters of the categories, the polarity names, "C1:" for quadrants; pies "%c %d".
    EXPECT_EQ(page->Bars(CDataPageGewicht::Elements).GetElement(1).m_Label, QStringLiteral("T"));
    // Air and Water share their first letter and keep the second.
    EXPECT_EQ(page->Bars(CDataPageGewicht::Elements).GetElement(2).m_Label, QStringLiteral("Ai"));
    EXPECT_EQ(page->Bars(CDataPageGewicht::Elements).GetElement(3).m_Label, QStringLiteral("Ag"));
    EXPECT_EQ(page->Bars(CDataPageGewicht::Temperaments).GetElement(0).m_Label, QStringLiteral("Masculino:"));
    EXPECT_EQ(page->Bars(CDataPageGewicht::Quadrants).GetElement(3).m_Label, QStringLiteral("C4:"));
    EXPECT_EQ(page->Pie(CDataPageGewicht::Modalities).GetPiece(1).m_Label, QStringLiteral("F 0"));
    // The page still holds the last case, so the label has to print 2147483648, one more than a
    // signed 32-bit number can hold.
    EXPECT_EQ(page->Pie(CDataPageGewicht::Quadrants).GetPiece(0).m_Label,
              QStringLiteral("C1:%1").arg(int64_t(2) * kHuge));
}

TEST_F(DistributionTest, ShortStoredWeightsReplaceOnlyTheLeadingBodiesOnActivation)
{
    // Two little-endian 32-bit weights, 1 for the Sun and 2 for the Moon. The length is given
    // because the literal contains zero bytes, at which a plain string would end.
    const QByteArray eight("\x01\x00\x00\x00\x02\x00\x00\x00", 8);
    StoreWeights(&eight);
    // Activation is what loads the stored weights, so it must come before Show sums with them.
    page->OnSetActive();
    Show(0, kFourInAries);
    // Only the first two bodies were stored; Ascendant and Midheaven keep 15 and 10, which makes
    // 28.
    EXPECT_EQ(Values(CDataPageGewicht::Modalities), (Sums{1 + 2 + 15 + 10, 0, 0}));
    EXPECT_EQ(Values(CDataPageGewicht::Quadrants), (Sums{3, 0, 0, 0}));
    EXPECT_EQ(page->Rows1().front().loaded, 1);
}

TEST_F(DistributionTest, TransitFamilyLeavesMovingAnglesOutOfModalitiesAndQuadrants)
{
    ResetWeightPoints();
    WeightPoints[kFortuna] = 7;
    // The moving bodies stand in the natal first house.
    Show(6, {}, {{kSun, kAries, 0}, {kFortuna, kAries, 0}, {kAsc, kAries, 0}, {kMC, kAries, 0}});
    // All four moving bodies get a row, including those that some of the sums leave out.
    ASSERT_EQ(page->Rows1().size(), 4u);
    EXPECT_EQ(page->Rows1().front().code, kSun | kSecondChartFlag);
    // Fortuna and both angles are left out here, so only the Sun's 15 remains. Elements and
    // temperaments take all four, 15 + 7 + 15 + 10 = 47, and the quadrants drop just the angles,
    // 15 + 7 = 22.
    EXPECT_EQ(Values(CDataPageGewicht::Modalities), (Sums{15, 0, 0}));
    EXPECT_EQ(Values(CDataPageGewicht::Elements), (Sums{47, 0, 0, 0}));
    EXPECT_EQ(Values(CDataPageGewicht::Temperaments), (Sums{47, 0}));
    EXPECT_EQ(Values(CDataPageGewicht::Quadrants), (Sums{22, 0, 0, 0}));
}

TEST_F(DistributionTest, SynastryBarsGlyphTextsAndTheirDrawing)
{
    ResetWeightPoints();
    WeightPoints[kMercury] = 0;
    Show(5, {{kSun, kAries, 3}, {kMercury, kAries, 3}}, {{kSun, kAries, 6}, {kMercury, kAries, 6}});
    CKVPlanetLayout* own = model->GetCalc()->GetPlanet(kSun)->m_Layout;
    own->m_Colours[kSun] = 0x0000FF;
    own->m_Colours[kMercury] = 0x00FF00;
    // The colours were changed after Show had refreshed the page, so it's refreshed once more to
    // pick them up.
    page->OnChartChanged(1, 5);

    // Per category the first person's bar in full colour, the second's in the dark shade.
    EXPECT_EQ(Values(CDataPageGewicht::Modalities), (Sums{15, 15, 0, 0, 0, 0}));
    // House 3 is the second quadrant and house 6 the third: slot 2 * 1 + 0 = 2 for the first
    // person and 2 * 2 + 1 = 5 for the second.
    EXPECT_EQ(Values(CDataPageGewicht::Quadrants), (Sums{0, 0, 15, 0, 0, 15, 0, 0}));
    const CChartControl& modalities = page->Bars(CDataPageGewicht::Modalities);
    // COLORREF keeps red in the low byte, so the pairs run red, green, blue, each followed by its
    // dark shade.
    const COLORREF colours[] = {0x0000FF, 0x0000C0, 0x00FF00, 0x00C000, 0xFF0000, 0xC00000};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(modalities.GetElement(i).m_Colour, colours[i]) << i;
        EXPECT_TRUE(modalities.GetElement(i).m_Label.isEmpty()) << i;
    }
    // A body of weight 0 is left out of the modality glyphs only.
    const QString sun = Glyph(kSun), mercury = Glyph(kMercury);
    const auto& glyphs = page->List().m_Glyphs;
    EXPECT_EQ(glyphs[CDataPageGewicht::Cardinal], "n" + sun + " m" + Glyph(kSun, true));
    EXPECT_EQ(glyphs[CDataPageGewicht::Fire], "n" + sun + mercury + " m" + Glyph(kSun, true) + Glyph(kMercury, true));
    EXPECT_EQ(glyphs[CDataPageGewicht::Quadrant2], "n" + sun + mercury + " m");
    EXPECT_EQ(glyphs[CDataPageGewicht::Quadrant3], "n m" + Glyph(kSun, true) + Glyph(kMercury, true));
    // The quadrant pie's digits name the quadrant.
    const CPieChartCtrl& quadrants = page->Pie(CDataPageGewicht::Quadrants);
    ASSERT_EQ(quadrants.GetPieceCount(), 8);
    EXPECT_EQ(quadrants.GetPiece(2).m_Label, QStringLiteral("C2:15"));
    EXPECT_EQ(quadrants.GetPiece(5).m_Label, QStringLiteral("C3:15"));
    // One of two equal sums of 15 takes half the circle.
    EXPECT_EQ(quadrants.GetPiece(2).m_nSweep, 180);
    // In this pie the digit names the person instead: piece 1 is Cardinal for the second one. The
    // same text in the quadrant pie means the second quadrant.
    EXPECT_EQ(page->Pie(CDataPageGewicht::Modalities).GetPiece(1).m_Label, QStringLiteral("C2:15"));

    // Fire row: n, Sun, blank, m, Sun drawn; Mercury (weight 0) neither time, the rest closing up.
    const QImage fire = DrawListRow(5);
    // Glyphs stand in cells of one step each: n in cell 0, Sun in 1, the blank in 2, m in 3 and
    // the second Sun in 4. Were Mercury drawn, m would move to cell 4.
    const int step = CListGewichtungen::kGlyphStep;
    const int left = CListGewichtungen::kGlyphLeft;
    EXPECT_GT(CountColour(fire, left + step, left + 2 * step, qRgb(0xFF, 0, 0)), 0);
    EXPECT_GT(CountColour(fire, left + 4 * step, left + 5 * step, qRgb(0xFF, 0, 0)), 0);
    // The markers borrow the colour of the last row of the first person, Mercury's.
    EXPECT_GT(CountColour(fire, left, left + step, qRgb(0, 0xFF, 0)), 0);
    EXPECT_GT(CountColour(fire, left + 3 * step, left + 4 * step, qRgb(0, 0xFF, 0)), 0);
    EXPECT_EQ(CountColour(fire, left + step, left + 3 * step, qRgb(0, 0xFF, 0)), 0);
    EXPECT_EQ(CountColour(fire, left + 4 * step, 400, qRgb(0, 0xFF, 0)), 0);
    EXPECT_EQ(CountColour(fire, left + 5 * step, 400, qRgb(0xFF, 0, 0)), 0);
}

TEST_F(DistributionTest, SynastryWithoutFirstPersonBodiesDrawsItsMarkersInBlack)
{
    Show(5, {}, {{kSun, kAries, 0}});
    // Without a row of the first person there's no colour for the markers to borrow, which is the
    // case that falls back to black.
    ASSERT_TRUE(page->Rows1().empty());
    EXPECT_EQ(page->List().m_Glyphs[CDataPageGewicht::Cardinal], "n m" + Glyph(kSun, true));
    const QImage cardinal = DrawListRow(1);
    const int left = CListGewichtungen::kGlyphLeft;
    EXPECT_GT(CountColour(cardinal, left, left + CListGewichtungen::kGlyphStep, qRgb(0, 0, 0)), 0);
}

TEST_F(DistributionTest, DiagramSwitchesVisibilityWithoutRecomputing)
{
    CWnd host;
    host.Create(nullptr, 0, QRect(0, 0, 420, 640));
    ASSERT_TRUE(page->Create(&host, true));
    page->GetWidget()->show();
    host.GetWidget()->show();
    page->GetWidget()->setGeometry(0, 0, 420, 640);
    Show(0, kFourInAries);
    // isHidden() reports the control's own state, whereas isVisible() would also depend on its
    // parents being shown.
    auto shown = [](CWnd& control) { return !control.GetWidget()->isHidden(); };
    ASSERT_TRUE(shown(page->Bars(0)));
    ASSERT_FALSE(shown(page->Pie(0)));
    // Bars and pies both take the quarter below its caption.
    EXPECT_EQ(page->Pie(3).GetWidget()->geometry(), page->Bars(3).GetWidget()->geometry());
    // The quarter ends at x = 420, the page's right edge, and at y = 320, one pixel above the
    // list. The list runs from -2 to 420 across and from 321 to 640 down.
    EXPECT_EQ(page->Bars(3).GetWidget()->geometry(), QRect(211, 180, 209, 140));
    EXPECT_EQ(page->List().GetWidget()->geometry(), QRect(-2, 321, 422, 319));

    WeightPoints[kSun] = 1;   // not applied until the next refresh
    page->ToggleDiagram();
    EXPECT_EQ(page->GetDiagram(), 1);
    for (int q = 0; q < CDataPageGewicht::QuarterCount; ++q) {
        EXPECT_FALSE(shown(page->Bars(q)));
        EXPECT_TRUE(shown(page->Pie(q)));
    }
    page->ToggleDiagram();
    EXPECT_EQ(page->GetDiagram(), 0);
    EXPECT_TRUE(shown(page->Bars(0)));
    EXPECT_FALSE(shown(page->Pie(0)));
    // Recomputing would have used the Sun's new weight and given 1 + 15 + 15 + 10 = 41.
    EXPECT_EQ(Values(CDataPageGewicht::Modalities), (Sums{55, 0, 0}));

    // A right click offers the popup's commands.
    CWinApp app;
    ScriptedModal modal;
    // The menu opens inside the click and waits for an answer, so the answer is queued beforehand.
    modal.Then(ModalAnswer());
    Click(page->Bars(0).GetWidget(), QPoint(20, 20), Qt::RightButton);
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_EQ(modal.Asked()[0].items,
              (QStringList{"Diagrama", QString::fromUtf8("Configuración"), "Mostrar todo"}));
    // The host window is local and ends with this test, while the page lives until TearDown, so
    // the page gives up its own window first.
    page->DestroyWindow();
}

TEST_F(DistributionTest, WeightingDialogStepsBetween0And20)
{
    CGewOptions dialog;
    dialog.m_Rows = {{"a", "Sol", 0, 0xFF, 15}, {"b", "Luna", 1, 0xFF, 0}, {"c", "Venus", 3, 0xFF, 50}};
    std::vector<int> positions;
    // Plays the user from inside DoModal, so the scope must outlive that call. The lambda returns
    // a value, which rules out ASSERT macros; it uses EXPECT and cancels the dialog if the spin is
    // missing.
    ModalHook::Scope answers([&](const ModalRequest& request) {
        EXPECT_EQ(request.caption, QStringLiteral("Valores"));
        CListGewOptions& list = dialog.m_List;
        list.GetWidget()->resize(200, 300);
        list.GetWidget()->grab();   // the first drawing makes the spin button
        CSpinButtonCtrl* spin = list.Spin();
        EXPECT_NE(spin, nullptr);
        if (!spin)
            return ModalAnswer(IDCANCEL);
        EXPECT_EQ(spin->GetDlgCtrlID(), kWeightSpin);
        EXPECT_EQ(spin->GetWidget()->geometry(), QRect(160, 0, 40, CListGewOptions::kItemHeight));
        // From 15, five steps reach 20 and the sixth must change nothing.
        for (int i = 0; i < 6; ++i)
            spin->Step(1);
        positions.push_back(dialog.m_Rows[0].weight);
        Click(list.GetWidget(), QPoint(50, CListGewOptions::kItemHeight + 3));
        positions.push_back(spin->GetPos());
        // The weight is already 0, the lower end, and stays there.
        spin->Step(-1);
        positions.push_back(dialog.m_Rows[1].weight);
        // A stored weight beyond the range stays until the spin is used on its row.
        Click(list.GetWidget(), QPoint(50, 2 * CListGewOptions::kItemHeight + 3));
        positions.push_back(dialog.m_Rows[2].weight);
        list.GetWidget()->grab();
        EXPECT_EQ(spin->GetWidget()->geometry().top(), 2 * CListGewOptions::kItemHeight);
        // The result is 19, not 49: the step counts from the spin's upper limit of 20, not from
        // the stored 50.
        spin->Step(-1);
        positions.push_back(dialog.m_Rows[2].weight);
        return ModalAnswer(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(positions, (std::vector<int>{20, 0, 0, 50, 19}));
}

TEST_F(DistributionTest, WeightSettingsSaveAndApplyOrSayTheyCouldNotBeSaved)
{
    Show(0, kFourInAries);
    auto stepFirstRowUp = [](const ModalRequest& request) {
        for (QWidget* w : request.object->findChildren<QWidget*>())
            if (CWnd::ControlId(w) == kWeightList) {
                w->resize(200, 300);
                w->grab();
            }
        // The children are looked up a second time because the spin exists only once the list has
        // been drawn; the first lookup may not contain it. No row is clicked, so the step goes to
        // the first one, the Sun.
        for (QWidget* w : request.object->findChildren<QWidget*>())
            if (CWnd::ControlId(w) == kWeightSpin)
                static_cast<CSpinButtonCtrl*>(CWnd::FromWidget(w))->Step(1);
        return ModalAnswer(IDOK);
    };
    {
        ScriptedModal modal;
        modal.Then(stepFirstRowUp);
        page->OnWeightSettings();
    }
    EXPECT_EQ(WeightPoints[kSun], 16);
    EXPECT_EQ(Values(CDataPageGewicht::Modalities), (Sums{56, 0, 0}));
    const QByteArray stored = StoredWeights();
    // 37 weights of 4 bytes, for bodies 0 to kMC = 36. Saving writes the full set even though only
    // the Sun changed.
    ASSERT_EQ(stored.size(), 148);
    EXPECT_EQ(stored.left(8), QByteArray("\x10\x00\x00\x00\x0F\x00\x00\x00", 8));

    // Cancel keeps every weight.
    {
        ScriptedModal modal;
        modal.Then(ModalAnswer(IDCANCEL));
        page->OnWeightSettings();
    }
    EXPECT_EQ(WeightPoints[kSun], 16);

    // A registry that cannot be written: the user is told.
    const QString file = RegistryFilePath(HKEY_CURRENT_USER);
    // The earlier save created this file. A folder under the same name makes writing fail whatever
    // rights the user running the tests has.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    {
        ScriptedModal modal;
        // Two answers are queued, the first for the weighting dialog and the second for the
        // message that follows the failed save.
        modal.Then(stepFirstRowUp).Then(ModalAnswer(IDOK));
        page->OnWeightSettings();
        ASSERT_EQ(modal.Asked().size(), 2u);
        // What failed, then the file and why.
        EXPECT_EQ(modal.Asked()[1].text, QString::fromUtf8("No se ha podido guardar la configuración.\n%1: "
                                                           "no es un archivo normal (es una carpeta).")
                                             .arg(file));
    }
    // The folder has to go before TearDown, which touches the stored weights again, and before
    // later tests need the registry.
    QDir(file).removeRecursively();
}

TEST_F(DistributionTest, DataViewRefreshesThePageAndRoutesItsCommands)
{
    ASSERT_EQ(model->ShowChart(0), 1);
    PanelDocument document;
    document.model = model.get();
    CWnd host;
    host.Create(nullptr, 0, QRect(0, 0, 420, 640));
    CDataView data;
    ASSERT_TRUE(data.Create(&host, 2, nullptr));
    document.AddView(&data);
    data.GetWidget()->setGeometry(0, 0, 420, 640);
    host.GetWidget()->show();
    data.OnInitialUpdate();
    ASSERT_NE(data.GetSheet(), nullptr);
    CDataPageGewicht& distribution = data.GetSheet()->GewichtPage();

    // Activating the tab reloads the stored weights and fills the page through the view.
    QByteArray sunOnly(148, '\0');
    sunOnly[0] = 7;
    StoreWeights(&sunOnly);
    data.SetActivePage(3);
    ASSERT_FALSE(distribution.Rows1().empty());
    int64_t total = 0;
    for (int i = 0; i < 3; ++i)
        total += distribution.Bars(CDataPageGewicht::Modalities).GetElementValue(i);
    EXPECT_EQ(total, 7);

    WeightPoints[kMoon] = 5;
    // 7 + 5 = 12 shows that a refresh takes the weights in memory; reloading the stored ones would
    // give 7 again.
    data.RefreshActivePage(0);
    total = 0;
    for (int i = 0; i < 3; ++i)
        total += distribution.Bars(CDataPageGewicht::Modalities).GetElementValue(i);
    EXPECT_EQ(total, 12);

    // Asks for the menu state the way the frame would, through the view. A check mark nobody set
    // reads as 0.
    auto checked = [&data] {
        CCmdUI ui(kCmdDiagram);
        ui.DoUpdate(&data, true);
        return ui.m_check.value_or(0);
    };
    EXPECT_EQ(checked(), 0);
    EXPECT_TRUE(data.SendCommand(kCmdDiagram));
    EXPECT_EQ(distribution.GetDiagram(), 1);
    EXPECT_EQ(checked(), 1);
    // The view is destroyed before the document, being declared later, so it's taken off the
    // document's list while both exist.
    document.RemoveView(&data);
}

TEST_F(DistributionTest, LongWeightingListScrollsWithItsBar)
{
    CGewOptions dialog;
    for (int i = 0; i < 30; ++i)
        dialog.m_Rows.push_back({"a", QStringLiteral("Cuerpo %1").arg(i), i, 0xFF, i % 21});
    ModalHook::Scope answers([&](const ModalRequest&) {
        CListGewOptions& list = dialog.m_List;
        // Room for 10 of the 30 rows, which leaves 30 - 10 = 20 as the highest first row and so
        // the bar's maximum.
        list.GetWidget()->resize(200, 10 * CListGewOptions::kItemHeight);
        list.GetWidget()->grab();
        QScrollBar* bar = list.GetWidget()->findChild<QScrollBar*>();
        EXPECT_NE(bar, nullptr);
        if (!bar)
            return ModalAnswer(IDCANCEL);
        EXPECT_FALSE(bar->isHidden());
        EXPECT_EQ(bar->maximum(), 20);
        // The spin stays left of the bar.
        EXPECT_LE(list.Spin()->GetWidget()->geometry().right(), bar->geometry().left() - 1);
        // Setting the value stands in for dragging the bar; the list has to follow it with its top
        // row.
        bar->setValue(5);
        EXPECT_EQ(list.GetTopIndex(), 5);
        return ModalAnswer(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
