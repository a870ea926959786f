// The chart designer in the running program: its sliders, colours and boxes on the active
// chart's layouts, the project dialog, and what the project and save commands write.
#include "RunningApp.h"
#include "app/ChildFrame.h"

#include "controls/ColourPicker.h"
#include "controls/UserSlider.h"
#include "graphics/ChartDesigner.h"
#include "graphics/DesignerIds.h"
#include "graphics/IOLayout.h"
#include "model/ChartFile.h"
#include "model/IO.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "panels/DataPageTree.h"
#include "panels/DataView.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/SymbolText.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/SymbolFont.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <array>
#include <cstdlib>
#include <functional>

using namespace designer;

namespace {

// Reads a whole file for byte comparison. A file that cannot be opened gives an empty array just
// like an empty file, so two failed reads compare equal. A test that relies on equality should
// first assert that one side is not empty, as ADesignTravelsByteForByte does.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Moves a slider to p the way the keyboard does, so the move reaches the designer as a scroll
// message.
void Move(CUserSlider* slider, int p)
{
    {
        // The range is widened to hold both p - 1 and p, because QSlider would otherwise clamp the
        // value. With a slider at 60..75 and p = 40 the range becomes 39..75 and the value 39.
        // Signals stay blocked meanwhile, so listeners do not take the parking at p - 1 for a
        // move.
        const QSignalBlocker quiet(slider);
        slider->setRange(std::min(slider->minimum(), p - 1), std::max(slider->maximum(), p));
        slider->setValue(p - 1);
    }
    // This has to stand outside the block above, or its signals would be swallowed too. It adds
    // one single step to p - 1, so it ends on p as long as the slider's single step is 1.
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

class ChartDesignerTest : public RunningAppFixture
{
protected:
    // Starts the program on a chart and takes the designer from the main frame. The last call sets
    // the designer's controls up for that chart before a test touches them.
    void SetUp() override
    {
        StartOnChart();
        ASSERT_NE(Doc(), nullptr);
        m_designer = Frame()->GetDesigner();
        ASSERT_NE(m_designer, nullptr);
        m_ctrl = false;
        // The designer asks this function whether Ctrl is down, so a test holds or releases the
        // key by setting m_ctrl and does not depend on the real keyboard. The hook belongs to this
        // designer object; a test that restarts the program gets another one without it.
        m_designer->m_ctrlHeld = [this] { return m_ctrl; };
        m_designer->OnUpdate(nullptr, 0);
    }
    CKVObjects& Model() { return *Doc()->GetObjects(); }
    CKVLayout& Layout() { return Model().GetActiveLayout(); }
    // Selects a part group and, if subPart is not 0, a sub part of it. Zero leaves the combo as
    // SelectPartGroup set it, so a test that must force entry 0 has to set the index itself, as
    // RingSlidersShowTheirSubPartsFieldTruncated does.
    void Group(int group, int subPart = 0)
    {
        m_designer->SelectPartGroup(group);
        if (subPart) {
            m_designer->SubPartCombo()->setCurrentIndex(subPart);
            m_designer->OnSubPartChanged();
        }
    }
    // A click in the item list at a point of a row.
    void Click(int row, int x)
    {
        // The point lies 3 pixels below the row's top edge, and x decides what is hit. The tests
        // use 5 for the box at the left, the middle plus 5 for a second box, and 10 short of the
        // width for the right half.
        CCDList& list = m_designer->List();
        const QPoint at(x, list.GetItemRect(row).top() + 3);
        list.OnLButtonDown(0, at);
        list.OnLButtonUp(0, at);
    }
    QString SharedFile(const QString& name) const { return CIO::GetSharedFolder() + name; }

    CChartDesigner* m_designer = nullptr;
    bool m_ctrl = false;
};

TEST_F(ChartDesignerTest, BodyRadiusMovesTheSelectedBodyOrWithCtrlAllButTheAngles)
{
    CKVPlanetLayout& planets = Layout().GetPlanetLayout();
    const int row = planets.CurrentRow();
    // Another row of the table, wrapping to 0 after the last one. It serves as the control: an
    // edit may change the current row and must leave this one alone.
    const int otherRow = (row + 1) % CKVPlanetLayout::kRows;
    const auto before = planets.m_GlyphRadius;
    struct Case { bool ctrl; int selected; };
    for (const Case c : {Case{false, 1}, Case{true, 1}}) {
        // Each case starts from the same radii, otherwise the bodies moved by the first case would
        // still read 40 in the second and the comparison with the earlier values would fail.
        planets.m_GlyphRadius = before;
        m_ctrl = c.ctrl;
        Group(kGroupBodies);
        m_designer->List().SetCurSel(c.selected);
        // The selection was set from code, so the slider is set up by hand for the newly selected
        // body before it is moved.
        m_designer->UpdateFirstSlider();
        Move(m_designer->Slider1(), 40);
        for (int body = 0; body < 36; ++body) {
            // With Ctrl the bodies 0 to 34 go to 40 and body 35 keeps its radius. Without it body
            // 1 alone moves, and the other 35 must equal the copy taken at the start.
            const bool moved = c.ctrl ? body <= 34 : body == c.selected;
            EXPECT_EQ(planets.m_GlyphRadius[std::size_t(row)][std::size_t(body)],
                      moved ? 40.0 : before[std::size_t(row)][std::size_t(body)])
                << "ctrl " << c.ctrl << " body " << body;
            EXPECT_EQ(planets.m_GlyphRadius[std::size_t(otherRow)][std::size_t(body)],
                      before[std::size_t(otherRow)][std::size_t(body)]);
        }
    }
    // The glyph size with Ctrl: all 37 bodies, and the set-up shows it back.
    m_ctrl = true;
    // The slider shows a positive size while the layout stores a negative font height, so position
    // 13 becomes -13. UpdateSecondSlider has to drop the sign again to show 13.
    Move(m_designer->Slider2(), 13);
    for (double height : planets.m_FontHeight)
        EXPECT_EQ(height, -13.0);
    m_designer->UpdateSecondSlider();
    EXPECT_EQ(m_designer->Slider2()->value(), 13);
    EXPECT_EQ(m_designer->IsModified(), 1);
}

TEST_F(ChartDesignerTest, ACtrlReleaseThatWentElsewhereLeavesPlainMovesPlain)
{
    Group(kGroupBodies);
    m_designer->List().SetCurSel(2);
    // The press reaches the designer; the release goes to a dialog opened by Ctrl+D.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(m_designer->PreTranslateMessage(m_designer->GetWidget(), &press));
    // The key press alone sets this flag, and no key release follows in this test, so it would
    // still be set when the slider moves below.
    EXPECT_EQ(m_designer->m_bAllBodies, 1);
    CKVPlanetLayout& planets = Layout().GetPlanetLayout();
    const double sun = planets.GetGlyphRadius(0);
    // Stands for the release that the designer did not see. The move has to ask m_ctrlHeld about
    // the key's present state; going by the flag alone would carry body 0 to 41 together with body
    // 2.
    m_ctrl = false;
    Move(m_designer->Slider1(), 41);
    EXPECT_EQ(planets.GetGlyphRadius(2), 41.0);
    EXPECT_EQ(planets.GetGlyphRadius(0), sun);
}

TEST_F(ChartDesignerTest, RingCouplings)
{
    CKVHouseLayout& houses = Layout().GetHouseLayout();
    // The numerals expected here fit a floor of inner radius plus font height, then a cap at the
    // outer radius. Inner 40 gives 40 + 4 = 44, while inner 30 gives 34, which is below 34.1, so
    // they stay. With both edges at 70 or at 20 the numerals have no room and land on that edge.
    struct Case { int group; int subPart; int slider; int p; double inner, outer, numerals; };
    // Defaults: inner 31, outer 60, numerals 34.1 of font height -4.
    const Case cases[] = {
        {kGroupHouses, 1, 1, 70, 70, 70, 70},   // inner beyond the outer pushes both out
        {kGroupHouses, 1, 2, 20, 20, 20, 20},   // outer inside the inner pulls both in
        {kGroupAspects, 1, 1, 40, 40, 60, 44},  // the aspect circle takes the house ring's inner edge
        {kGroupAspects, 1, 1, 30, 30, 60, 34.1},
    };
    for (const Case& c : cases) {
        // Resetting the ring makes the rows independent of each other: the second row needs inner
        // 31 and outer 60 again after the first has pushed both to 70.
        houses.SetDefaults();
        Group(c.group, c.subPart);
        Move(c.slider == 1 ? m_designer->Slider1() : m_designer->Slider2(), c.p);
        EXPECT_EQ(houses.m_InnerRadius, c.inner) << c.group << "/" << c.p;
        EXPECT_EQ(houses.m_OuterRadius, c.outer) << c.group << "/" << c.p;
        EXPECT_DOUBLE_EQ(houses.m_NumeralRadius, c.numerals) << c.group << "/" << c.p;
    }
    // Checked after the loop, so it reads what the last row left behind: the aspect circle itself
    // went to 30 along with the inner edge of the house ring.
    EXPECT_EQ(Layout().GetAspectLayout().m_CircleOuterRadius, 30.0);
}

TEST_F(ChartDesignerTest, RingSlidersShowTheirSubPartsFieldTruncated)
{
    CKVZodiakLayout& z = Layout().GetZodiakLayout();
    // The fractions are chosen so that truncating and rounding differ: 60.9 must show as 60 and
    // 75.5 as 75. The font height -12.7 shows as 12, with sign and fraction both dropped.
    z.m_InnerRadius = 60.9, z.m_OuterRadius = 75.5, z.m_GlyphRadius = 68.3, z.m_GlyphFontHeight = -12.7, z.m_LineWidth = 3;
    CKVHouseLayout& h = Layout().GetHouseLayout();
    h.m_InnerRadius = 31.5, h.m_OuterRadius = 60.2, h.m_NumeralRadius = 34.1, h.m_NumeralFontHeight = -4.0;
    h.m_LargestRadius = 200.0, h.m_LineWidth = 2;
    // The scale's outer radius is the lower limit for the zodiac's inner edge, which is where the
    // 56 in the second row of the table comes from. In the same way the largest radius of 200 set
    // above is the upper limit of both house circle sliders.
    Layout().GetGradus().m_OuterRadius = 56.6;
    struct Slider { bool enabled; int lo, hi, pos; };
    struct Case { int group; int subPart; Slider first, second; };
    // Each slider is given as enabled, lowest, highest and position. The first row lets the glyphs
    // run between the ring's edges, 60 to 75, and stand at 68. A lone false leaves the numbers at
    // zero, and they are not compared, since a disabled slider's range does not matter here.
    const Case cases[] = {
        {kGroupZodiac, 0, {true, 60, 75, 68}, {true, 4, 64, 12}},
        {kGroupZodiac, 1, {true, 60, 75, 75}, {true, 56, 75, 60}},
        {kGroupZodiac, 2, {true, 1, 4, 3}, {false}},
        {kGroupHouses, 0, {true, 31, 60, 34}, {true, 4, 64, 4}},
        {kGroupHouses, 1, {true, 0, 200, 31}, {true, 0, 200, 60}},
        {kGroupHouses, 2, {true, 1, 4, 2}, {false}},
    };
    for (const Case& c : cases) {
        m_designer->SelectPartGroup(c.group);
        // The index is set even when it is 0, which the Group helper would skip, so that each row
        // of the table states its sub part in full.
        m_designer->SubPartCombo()->setCurrentIndex(c.subPart);
        m_designer->OnSubPartChanged();
        const std::pair<CUserSlider*, Slider> sliders[] = {{m_designer->Slider1(), c.first}, {m_designer->Slider2(), c.second}};
        for (const auto& [slider, want] : sliders) {
            EXPECT_EQ(slider->isEnabled(), want.enabled) << c.group << "/" << c.subPart;
            if (want.enabled) {
                EXPECT_EQ((std::array{slider->minimum(), slider->maximum(), slider->value()}),
                          (std::array{want.lo, want.hi, want.pos}))
                    << c.group << "/" << c.subPart;
            }
        }
    }
}

TEST_F(ChartDesignerTest, AScaleMoveShiftsTheRingAndEveryPositionLine)
{
    Group(kGroupScale);
    CKVGradus& scale = Layout().GetGradus();
    // The slider can hold whole numbers only, so it shows the radius without its fraction. The
    // moves below must therefore shift the ring and not set it to the slider's position, or the
    // fraction would be lost.
    EXPECT_EQ(m_designer->Slider1()->value(), int(scale.m_OuterRadius));
    // The second round shows that a shift is measured from where the previous one ended. Move
    // parks the slider silently at p - 1, so the ring must still travel the full 3 and not just
    // the last single step.
    for (int step = 0; step < 2; ++step) {
        const double inner = scale.m_InnerRadius, outer = scale.m_OuterRadius;
        Move(m_designer->Slider1(), m_designer->Slider1()->value() + 3);
        EXPECT_EQ(scale.m_InnerRadius, inner + 3);
        EXPECT_EQ(scale.m_OuterRadius, outer + 3);
    }
    const CKVPlanetLayout& planets = Layout().GetPlanetLayout();
    for (int row = 0; row < CKVPlanetLayout::kRows; ++row) {
        for (int body = 0; body < 35; ++body) {
            // The position lines follow the scale in each row of the table, not just the current
            // one. They start at 0.97 of its inner radius, so an inner radius of 50 would give
            // 48.5, and they end at its outer radius.
            EXPECT_DOUBLE_EQ(planets.m_LineInnerRadius[std::size_t(row)][std::size_t(body)], scale.m_InnerRadius * 0.97);
            EXPECT_DOUBLE_EQ(planets.m_LineOuterRadius[std::size_t(row)][std::size_t(body)], scale.m_OuterRadius);
        }
    }
    // A natal chart has no outer scale to move.
    EXPECT_FALSE(m_designer->Slider2()->isEnabled());
}

TEST_F(ChartDesignerTest, ABodyColourReachesTheFactorTreesPictures)
{
    CDataView* data = Frame()->GetActiveChartFrame()->GetDataView();
    ASSERT_NE(data, nullptr);
    data->SetActivePage(0);
    // Read just before the change, so the difference of 1 below means one rebuild for one colour
    // change, neither none nor several.
    const int before = TreePictures().BuildCount();
    Group(kGroupBodies);
    m_designer->List().SetCurSel(0);
    m_designer->OnColourSelected(RGB(10, 200, 30), IDC_COLOUR_PICKER);
    EXPECT_EQ(TreePictures().BuildCount(), before + 1) << "the tree's pictures are drawn anew";
    // The Sun's picture is drawn in the new colour.
    const QImage sun = TreePictures().List().GetImage(0).toImage();
    bool found = false;
    for (int y = 0; y < sun.height() && !found; ++y)
        for (int x = 0; x < sun.width() && !found; ++x) {
            const QColor c = sun.pixelColor(x, y);
            // One pixel with each channel less than 8 away from the chosen colour is enough. The
            // tolerance allows for smoothing and pixmap conversion, and the loop conditions end
            // the search at the first hit.
            found = std::abs(c.red() - 10) < 8 && std::abs(c.green() - 200) < 8 && std::abs(c.blue() - 30) < 8;
        }
    EXPECT_TRUE(found);
}

TEST_F(ChartDesignerTest, PaletteDefaultRestoresTheGroupsColoursWhateverTheSubPart)
{
    CKVZodiakLayout& zodiac = Layout().GetZodiakLayout();
    // A freshly constructed layout supplies the colours to compare with, so the test holds no
    // colour values of its own that would need changing along with the defaults.
    const CKVZodiakLayout defaults;
    Group(kGroupZodiac);
    m_designer->List().SetCurSel(3);
    m_designer->OnColourSelected(RGB(1, 2, 3), IDC_COLOUR_PICKER);
    EXPECT_EQ(zodiac.m_GlyphColours[3], int32_t(RGB(1, 2, 3)));
    EXPECT_EQ(m_designer->Picker()->text(), QStringLiteral("Zodiaco"));
    // The sub part decides which field a colour goes to: 0 is the glyph of the selected row, 2 the
    // ring's fill and 1 the pen. All three are changed before the default entry is tried.
    Group(kGroupZodiac, 2);
    m_designer->OnColourSelected(RGB(4, 5, 6), IDC_COLOUR_PICKER);
    EXPECT_EQ(zodiac.m_RingFillColour, int32_t(RGB(4, 5, 6)));
    Group(kGroupZodiac, 1);
    m_designer->OnColourSelected(RGB(7, 8, 9), IDC_COLOUR_PICKER);
    EXPECT_EQ(zodiac.m_PenColour, int32_t(RGB(7, 8, 9)));
    // The palette's default entry, with another control id first: ignored.
    m_designer->OnColourSelected(kPaletteDefault, 801);
    EXPECT_EQ(zodiac.m_PenColour, int32_t(RGB(7, 8, 9)));
    // Sub part 1 is still selected here, yet the glyph colours and the fill must return as well as
    // the pen. The default entry works on the whole group, unlike an ordinary colour.
    m_designer->OnColourSelected(kPaletteDefault, IDC_COLOUR_PICKER);
    EXPECT_EQ(zodiac.m_GlyphColours, defaults.m_GlyphColours);
    EXPECT_EQ(zodiac.m_RingFillColour, defaults.m_RingFillColour);
    EXPECT_EQ(zodiac.m_PenColour, defaults.m_PenColour);
    // The picker hears of the drop-down first and offers "Estándar".
    m_designer->SendMessage(WM_COLOURPICK_DROPDOWN, 0, IDC_COLOUR_PICKER);
    EXPECT_EQ(m_designer->Picker()->DefaultText(), QStringLiteral("Estándar"));
}

TEST_F(ChartDesignerTest, TransparencyAndTheCentreDisc)
{
    Group(kGroupGraphic);
    auto& disc = Layout().GetCentreDisc();
    const int32_t fill = disc.m_FillColour;
    EXPECT_FALSE(m_designer->IsAllTransparent());
    Click(1, 5);
    EXPECT_TRUE(m_designer->IsAllTransparent());
    // For the centre disc, transparent means the chart's background colour, not a missing fill.
    // Its own colour has to be kept meanwhile, because the second click must bring it back.
    EXPECT_EQ(disc.m_FillColour, Model().m_BackgroundColour);
    Click(1, 5);
    EXPECT_FALSE(m_designer->IsAllTransparent());
    EXPECT_EQ(disc.m_FillColour, fill);
    EXPECT_EQ(Layout().GetZodiakLayout().m_RingFlags & 0x4, 0);
}

TEST_F(ChartDesignerTest, ListBoxesSwitchTheChart)
{
    Group(kGroupBodies);
    CKVPlanet* moon = Model().GetCalc()->GetPlanet(1);
    ASSERT_NE(moon, nullptr);
    // The state is read and not assumed, so the test holds whether the Moon starts switched on or
    // off. The first click on the box must flip it and the next one flip it back.
    const int shown = moon->IsSwitchedOn();
    Click(1, 60);   // selects the Moon's row
    Click(1, 5);    // its box
    EXPECT_NE(moon->IsSwitchedOn(), shown);
    Click(1, 5);
    EXPECT_EQ(moon->IsSwitchedOn(), shown);
    // A click in the right half keeps the selection.
    Click(4, m_designer->List().GetClientRect().width() - 10);
    EXPECT_EQ(m_designer->List().GetCurSel(), 1);

    // Zodiac row 2's middle box: the outer circle, and the sub part "Círculo".
    Group(kGroupZodiac);
    const int32_t flags = Layout().GetZodiakLayout().m_RingFlags;
    Click(2, m_designer->List().GetClientRect().width() / 2 + 5);
    // The expected value is the earlier flags with the lowest bit flipped. This works from either
    // starting state and also shows that no other bit changed.
    EXPECT_EQ(Layout().GetZodiakLayout().m_RingFlags, flags ^ 0x1);
    EXPECT_EQ(m_designer->SubPartCombo()->currentIndex(), 1);

    // A natal chart's house list has no "Exterior" box: the flag stays off.
    Group(kGroupHouses);
    Click(0, m_designer->List().GetClientRect().width() / 2 + 5);
    EXPECT_EQ(m_designer->m_bSecondChart, 0);
}

TEST_F(ChartDesignerTest, PopupChecksTheGroupAndGreysOpenWithoutProjects)
{
    Group(kGroupHouses);
    QStringList checked, greyed;
    // The menu is examined while the program is asking for an answer to it, when its actions still
    // exist. Texts are copied out for the checks below, and the request is then left unanswered so
    // that no command runs.
    ModalHook::Scope scope([&](const ModalRequest& request) {
        if (request.kind == ModalKind::PopupMenu) {
            auto* menu = qobject_cast<QMenu*>(request.object);
            for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
                if (action->isChecked())
                    checked << action->text();
                if (!action->isEnabled())
                    greyed << action->text();
            }
        }
        return ModalHook::Unanswered(request);
    });
    // The shared folder is emptied and made again before the right click, because the menu must
    // find no projects at the moment it opens.
    QDir(CIO::GetSharedFolder()).removeRecursively();
    QDir().mkpath(CIO::GetSharedFolder());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    EXPECT_TRUE(m_designer->PreTranslateMessage(m_designer->GetWidget(), &press));
    ASSERT_EQ(checked.size(), 1);
    EXPECT_TRUE(checked[0].startsWith(QStringLiteral("&Casas")));
    ASSERT_EQ(greyed.size(), 1);
    EXPECT_TRUE(greyed[0].startsWith(QStringLiteral("&Abrir proyecto")));
}

TEST_F(ChartDesignerTest, SecondChartKinds)
{
    const QString partner = ChartFolder() + QStringLiteral("Ruiz, Eva.kvd");
    ASSERT_TRUE(WriteChart(partner, QStringLiteral("Ruiz, Eva"), 5151));
    // The partner must be among the known chart files before the synastry command runs, since the
    // command itself is given no second chart.
    g_KnownChartFiles.append(partner);
    // Natal: the bodies' sub parts stay on "Interior".
    Group(kGroupBodies);
    EXPECT_FALSE(m_designer->SubPartCombo()->isEnabled());

    Doc()->OnChartSynastry();
    ASSERT_EQ(Model().GetChartKind(), 5);
    // The chart kind has changed under the designer, so its controls are set up again before they
    // are checked. The same is done after the change to the transit circle.
    m_designer->OnUpdate(nullptr, 0);
    Group(kGroupBodies);
    EXPECT_TRUE(m_designer->SubPartCombo()->isEnabled());
    Group(kGroupScale);
    EXPECT_TRUE(m_designer->Slider2()->isEnabled());
    // The outer scale moves by the change of its own slider.
    CKVGradus& outer = *Model().GetTwoChartLayout().GetGradus2();
    const double outerInner = outer.m_InnerRadius;
    Move(m_designer->Slider2(), m_designer->Slider2()->value() + 3);
    EXPECT_EQ(outer.m_InnerRadius, outerInner + 3);
    // "Exterior" in the house list makes the house controls edit the outer houses.
    Group(kGroupHouses, 1);
    Click(0, m_designer->List().GetClientRect().width() / 2 + 5);
    EXPECT_EQ(m_designer->m_bSecondChart, 1);
    EXPECT_EQ(m_designer->HouseLayoutInUse(), Layout().GetHouseLayout2());
    const double inner2 = Layout().GetHouseLayout2()->m_InnerRadius;
    const double inner1 = Layout().GetHouseLayout().m_InnerRadius;
    // Unlike the scale sliders, this one sets the radius itself: an inner radius of 40.7 would
    // become 42, not 42.7. The first chart's houses must keep theirs, as the controls now edit the
    // second layout.
    Move(m_designer->Slider1(), int(inner2) + 2);
    EXPECT_EQ(Layout().GetHouseLayout2()->m_InnerRadius, int(inner2) + 2);
    EXPECT_EQ(Layout().GetHouseLayout().m_InnerRadius, inner1);

    // Transit circle: the boxes of the moving bodies do not switch them.
    Doc()->OnChartTransitCircle();
    ASSERT_EQ(Model().GetChartKind(), 7);
    m_designer->OnUpdate(nullptr, 0);
    Group(kGroupBodies, 1);
    CKVPlanet* moving = Model().GetCalc()->GetPlanet2(0);
    ASSERT_NE(moving, nullptr);
    const int shown = moving->IsSwitchedOn();
    Click(0, 5);
    EXPECT_EQ(moving->IsSwitchedOn(), shown);
}

// The designer through its own buttons: a colour from the picker, kept in a project saved from the
// menu's command, and brought back after another start.
TEST_F(ChartDesignerTest, AColourTravelsInAProjectAcrossAStart)
{
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_CHART_DESIGNER));
    ASSERT_TRUE(Frame()->IsBarShown(Frame()->m_wndDesignerBar));
    // The idle update is run by hand so that the bar's controls have their enabled state before
    // the picker is tested and clicked.
    Frame()->OnIdleUpdateCmdUI();
    Group(kGroupZodiac, 2);   // the ring's fill
    CColourPicker* picker = m_designer->Picker();
    ASSERT_TRUE(picker->isEnabled());
    const int32_t before = Layout().GetZodiakLayout().m_RingFillColour;
    picker->click();
    // The click returns while the popup is still open, so the test can find it as the active popup
    // and drive it with key presses.
    auto* popup = qobject_cast<CColourPopup*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    // From no entry: the custom entry, the default entry, then the palette's first two cells.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(popup, Qt::Key_Right);
    QTest::keyClick(popup, Qt::Key_Return);
    const int32_t chosen = Layout().GetZodiakLayout().m_RingFillColour;
    ASSERT_NE(chosen, before);

    // The dialog's buttons go by the typed name, whatever the bar's idle update does.
    const auto pressOk = [this](const QString& name) {
        // The name is captured by value, because this function is called later, when the dialog
        // opens, and the caller's string is a temporary.
        return [this, name](const ModalRequest& r) -> ModalAnswer {
            if (r.kind != ModalKind::Dialog || r.id != int(IDD_PROJECT))
                return ModalHook::Unanswered(r);
            // The request carries the Qt widget, so the dialog object is looked up from it. A
            // failed lookup cancels, which keeps the program from waiting on a dialog that nobody
            // answers.
            auto* dialog = dynamic_cast<CIOLayout*>(CWnd::FromWidget(qobject_cast<QWidget*>(r.object)));
            if (!dialog)
                return IDCANCEL;
            dialog->m_edit->setText(name);
            Frame()->OnIdleUpdateCmdUI();
            EXPECT_TRUE(dialog->m_btnOK->isEnabled());
            EXPECT_TRUE(dialog->m_btnCancel->isEnabled());
            dialog->m_btnOK->click();
            return IDOK;
        };
    };
    {
        ModalHook::Scope scope(pressOk(QStringLiteral("Anillo")));
        ASSERT_TRUE(Frame()->SendCommand(ID_SAVE_PROJECT));
    }
    ASSERT_TRUE(QFile::exists(SharedFile(QStringLiteral("Anillo.alt"))));

    // The order matters: close the frame, destroy the program, then start it again. The old
    // designer pointer is dead after the reset and has to be fetched anew before use.
    Frame()->OnClose();
    m_app.reset();
    StartOnChart();
    m_designer = Frame()->GetDesigner();
    ASSERT_NE(m_designer, nullptr);
    // The chart gets its earlier fill back before the project is opened, so finding the chosen
    // colour afterwards can be due to the project alone and not to anything the chart kept.
    Layout().GetZodiakLayout().m_RingFillColour = before;
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_CHART_DESIGNER));
    {
        ModalHook::Scope scope(pressOk(QStringLiteral("Anillo")));
        ASSERT_TRUE(Frame()->SendCommand(ID_OPEN_PROJECT));
    }
    EXPECT_EQ(Layout().GetZodiakLayout().m_RingFillColour, chosen);
    const QImage wheel = ChartView()->GetWidget()->grab().toImage();
    // A COLORREF has red in its lowest byte, while a QRgb has blue there, so the channels are
    // taken apart and put together again. The comparison below masks out alpha and counts exact
    // matches, which leaves out smoothed edges.
    const QRgb ring = qRgb(GetRValue(COLORREF(chosen)), GetGValue(COLORREF(chosen)), GetBValue(COLORREF(chosen)));
    int shown = 0;
    for (int y = 0; y < wheel.height(); ++y)
        for (int x = 0; x < wheel.width(); ++x)
            shown += (wheel.pixel(x, y) & 0xFFFFFF) == (ring & 0xFFFFFF) ? 1 : 0;
    EXPECT_GT(shown, 500) << "the wheel's ring in the project's colour";
}

// The body rows show the symbol font's glyphs, not the letters that hold them.
TEST_F(ChartDesignerTest, BodyRowsDrawTheirGlyphs)
{
    ASSERT_TRUE(RegisterSymbolFont());
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_CHART_DESIGNER));
    Group(kGroupBodies);
    constexpr QRgb kInk = qRgb(200, 3, 190);
    Layout().GetPlanetLayout().m_Colours[0] = int32_t(RGB(200, 3, 190));
    const QString glyph = Layout().GetPlanetLayout().GetGlyphText(0);
    // The pixels of the glyph's magenta (the box, its check and the name have none), cut to
    // their bounding box.
    const auto isInk = [](QRgb p) { return qRed(p) - qGreen(p) > 40 && qBlue(p) - qGreen(p) > 40; };
    // Reduces an image to the shape of its ink. Cropping to the bounding box makes the glyph's
    // place in the row irrelevant, and the one-bit mask does the same for its shading. An image
    // without ink gives an empty box and so a null mask, which the assertion on the drawn row
    // catches.
    const auto inkOf = [&](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isInk(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        QImage mask(box.size(), QImage::Format_Mono);
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                mask.setPixel(x, y, isInk(image.pixel(box.x() + x, box.y() + y)) ? 1 : 0);
        return mask;
    };
    const int height = m_designer->List().GetItemHeight();
    QImage row(300, height, QImage::Format_RGB32);
    row.fill(Qt::white);
    {
        QPainter painter(&row);
        m_designer->List().DrawRow(painter, 0, QRect(0, 0, 300, height), false);
    }
    const auto reference = [&](const QString& text) {
        QImage image(100, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font(QString::fromLatin1(kSymbolFontFace));
        // Face and pixel size must match what the list uses for its glyphs, because the masks are
        // compared pixel by pixel and another size would give another shape.
        font.setPixelSize(16);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(kInk));
        painter.drawText(QRect(0, 0, 100, height), Qt::AlignLeft | Qt::AlignTop, text);
        return image;
    };
    const QImage drawn = inkOf(row);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn, inkOf(reference(MapSymbolText(glyph))));
    // Shows that the comparison can tell the two apart: the same text drawn without the symbol
    // mapping must give a different shape, or the equality above would prove nothing.
    EXPECT_NE(drawn, inkOf(reference(glyph)));
}

// ---- project dialog ----

class ProjectDialogTest : public ChartDesignerTest
{
protected:
    // Runs the dialog with a script for it; answers with the script's result.
    int RunDialog(int saveMode, const std::function<int(CIOLayout&)>& script, QString* name = nullptr)
    {
        ModalHook::Scope scope([&](const ModalRequest& request) -> ModalAnswer {
            if (request.kind == ModalKind::Dialog && request.id == int(IDD_PROJECT)) {
                auto* dialog = dynamic_cast<CIOLayout*>(CWnd::FromWidget(qobject_cast<QWidget*>(request.object)));
                return dialog ? script(*dialog) : IDCANCEL;
            }
            // Message boxes raised while the dialog is open, such as the question before deleting,
            // get the answer the test put in m_boxAnswer.
            if (request.kind == ModalKind::MessageBox)
                return m_boxAnswer;
            return ModalHook::Unanswered(request);
        });
        // Designer and mode are set before DoModal, since the dialog needs them when it opens. The
        // name is read after it returns, while the dialog object still exists.
        CIOLayout dialog(m_designer);
        dialog.m_pDesigner = m_designer;
        dialog.m_bSaveMode = saveMode;
        const int result = dialog.DoModal();
        if (name)
            *name = dialog.m_strName;
        return result;
    }
    // Projects keep the layouts: the zodiac ring's fill tells them apart.
    int32_t& Fill() { return Layout().GetZodiakLayout().m_RingFillColour; }
    // Writes a project with the given fill and leaves that fill on the chart. Saving also makes
    // the project the remembered one, so after several calls the last one is both shown and
    // remembered. A failed assertion here ends just this helper; the calling test runs on.
    void SaveProject(const QString& name, int32_t fill)
    {
        Fill() = fill;
        ASSERT_TRUE(Model().SaveDefaultSettings(name));
    }
    int m_boxAnswer = IDYES;
};

TEST_F(ProjectDialogTest, TypedNamesBecomeTheirTitleWithTheExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Rojo", "Rojo.alt"}, {"Rojo.alt", "Rojo.alt"}, {"/tmp/otra/Rojo.alt", "Rojo.alt"}, {"dir\\Rojo.txt", "Rojo.alt"}};
    for (const auto& [typed, file] : cases) {
        QString name;
        EXPECT_EQ(RunDialog(1, [&](CIOLayout& d) {
                      // In save mode there is nothing to preview or reset. isHidden is asked
                      // because it tells whether the button itself was hidden, whatever the state
                      // of its parent window.
                      EXPECT_TRUE(d.m_btnPreview->isHidden());
                      EXPECT_TRUE(d.m_btnStandard->isHidden());
                      d.m_edit->setText(QString::fromUtf8(typed));
                      return IDOK;
                  }, &name), IDOK);
        EXPECT_EQ(name, QString::fromUtf8(file)) << typed;
    }
    // An empty title names nothing: OK does not end the dialog.
    EXPECT_EQ(RunDialog(1, [](CIOLayout& d) {
                  // Without its extension this name is empty. The script answers IDOK, yet the
                  // dialog must refuse it, so RunDialog reports IDCANCEL.
                  d.m_edit->setText(QStringLiteral(".alt"));
                  return IDOK;
              }), IDCANCEL);
}

TEST_F(ProjectDialogTest, OpeningSelectsTheRememberedProjectWhateverItsCase)
{
    SaveProject(QStringLiteral("Azul.alt"), RGB(0, 0, 255));
    SaveProject(QStringLiteral("Verde.alt"), RGB(0, 255, 0));
    // Has to come after the saves, since each of them remembers its own project. The name differs
    // from the file in case, and the dialog must show the file's spelling, not the remembered one.
    CIO().SaveLastLayout(QStringLiteral("VERDE.alt"));
    RunDialog(0, [](CIOLayout& d) {
        EXPECT_EQ(d.m_edit->text(), QStringLiteral("Verde"));
        EXPECT_EQ(d.m_list.m_files.value(d.m_list.GetCurSel()), QStringLiteral("Verde.alt"));
        EXPECT_EQ(d.GetWindowText(), QStringLiteral("Abrir un proyecto para aplicarlo a la carta abierta"));
        return IDCANCEL;
    });
}

TEST_F(ProjectDialogTest, PreviewPreviewCancelGivesTheProjectOfTheOpening)
{
    SaveProject(QStringLiteral("Azul.alt"), RGB(0, 0, 255));
    SaveProject(QStringLiteral("Verde.alt"), RGB(0, 255, 0));
    SaveProject(QStringLiteral("Gris.alt"), RGB(128, 128, 128));   // remembered last
    RunDialog(0, [&](CIOLayout& d) {
        // Two previews in a row tell a proper restore from a one-step undo: going back by one
        // would leave Azul on the chart, while Cancel must return to the Gris of the opening.
        for (const auto& [title, colour] : {std::pair{"Azul", RGB(0, 0, 255)}, std::pair{"Verde", RGB(0, 255, 0)}}) {
            d.m_edit->setText(QString::fromLatin1(title));
            d.OnPreview();
            EXPECT_EQ(Fill(), int32_t(colour));
        }
        return IDCANCEL;
    });
    EXPECT_EQ(Fill(), int32_t(RGB(128, 128, 128)));
    EXPECT_EQ(g_LastLayout, QStringLiteral("Gris.alt"));

    // With no project remembered, Cancel gives back the design of the opening and remembers none.
    CIO().SaveLastLayout(QString());
    // No saved project has this colour, so Cancel can bring it back only from a copy of the design
    // taken when the dialog opened.
    Fill() = RGB(10, 20, 30);
    RunDialog(0, [&](CIOLayout& d) {
        d.m_edit->setText(QStringLiteral("Azul"));
        d.OnPreview();
        EXPECT_EQ(Fill(), int32_t(RGB(0, 0, 255)));
        return IDCANCEL;
    });
    EXPECT_EQ(Fill(), int32_t(RGB(10, 20, 30)));
    EXPECT_TRUE(g_LastLayout.isEmpty());
    // With an empty remembered name, a backup written under that name would have left a file made
    // of the bare extension.
    EXPECT_FALSE(QFile::exists(SharedFile(QStringLiteral(".alt"))));
}

// A damaged project previewed: its reason is shown, the design stays, and it is not remembered.
TEST_F(ProjectDialogTest, ADamagedProjectSaysWhyAndIsNotRemembered)
{
    SaveProject(QStringLiteral("Gris.alt"), RGB(128, 128, 128));
    QFile damaged(SharedFile(QStringLiteral("Roto.alt")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("no es un proyecto");
    damaged.close();
    QStringList told;
    // The hook is set directly, without the dialog, because LoadProject is called by itself here.
    // It collects the texts so that the test can demand a single message.
    ModalHook::Scope scope([&](const ModalRequest& request) -> ModalAnswer {
        if (request.kind == ModalKind::MessageBox) {
            told << request.text;
            return IDOK;
        }
        return ModalHook::Unanswered(request);
    });
    EXPECT_FALSE(m_designer->LoadProject(QStringLiteral("Roto.alt")));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("No se puede cargar el proyecto Roto.alt: "))) << qPrintable(told[0]);
    EXPECT_EQ(Fill(), int32_t(RGB(128, 128, 128)));
    EXPECT_EQ(g_LastLayout, QStringLiteral("Gris.alt"));
}

TEST_F(ProjectDialogTest, DeletingAndDoubleClicking)
{
    SaveProject(QStringLiteral("Azul.alt"), RGB(0, 0, 255));
    QString name;
    // A double click accepts the row's name.
    EXPECT_EQ(RunDialog(0, [](CIOLayout& d) {
                  const QRect row = d.m_list.GetItemRect(0);
                  // The script then returns IDCANCEL, but the double click has already accepted
                  // the row, so the dialog's result must remain IDOK.
                  d.m_list.OnLButtonDblClk(0, row.center());
                  return IDCANCEL;
              }, &name), IDOK);
    EXPECT_EQ(name, QStringLiteral("Azul.alt"));

    // "No" keeps the file; "Yes" deletes the last one and leaves nothing to accept.
    m_boxAnswer = IDNO;
    RunDialog(0, [](CIOLayout& d) {
        d.OnDelete();
        EXPECT_EQ(d.m_list.GetCount(), 1);
        return IDCANCEL;
    });
    m_boxAnswer = IDYES;
    RunDialog(0, [](CIOLayout& d) {
        d.OnDelete();
        EXPECT_EQ(d.m_list.GetCount(), 0);
        EXPECT_TRUE(d.m_edit->text().isEmpty());
        EXPECT_FALSE(d.m_btnOK->isEnabled());
        EXPECT_FALSE(d.m_btnPreview->isEnabled());
        EXPECT_FALSE(d.m_btnDelete->isEnabled());
        // OK depends on the typed name and not on the list: with no projects left it was disabled
        // above, and a new name enables it again.
        d.m_edit->setText(QStringLiteral("Nuevo"));
        EXPECT_TRUE(d.m_btnOK->isEnabled());
        return IDCANCEL;
    });
    EXPECT_FALSE(QFile::exists(SharedFile(QStringLiteral("Azul.alt"))));
    EXPECT_EQ(CIOLayout::ProjectCount(), 0);
}

// ---- what the commands write ----

TEST_F(ProjectDialogTest, SaveCommandsWriteOnlyTheChartsOwnFile)
{
    // Another chart of a person with the same name, known before this one.
    const QString other = ChartFolder() + QStringLiteral("Otra Ana.kvd");
    ASSERT_TRUE(WriteChart(other, QStringLiteral("López, Ana"), 777));
    // Put in front so that a search by the person's name finds the other file first, which the
    // next assertion confirms. A save that looked its target up by name would then overwrite the
    // wrong chart.
    g_KnownChartFiles.prepend(other);
    ASSERT_EQ(CIO::FindChartFileByName(QStringLiteral("López, Ana")), other);
    const QByteArray otherBytes = Bytes(other);
    const QString own = Doc()->GetPathName();

    Layout().GetHouseLayout().m_RingFillColour = RGB(9, 9, 9);
    // Marked as modified by hand, so that the zero after the save shows that saving cleared the
    // mark.
    m_designer->SetModified(1);
    m_designer->OnSaveIntoChart();
    EXPECT_EQ(m_designer->IsModified(), 0);
    EXPECT_EQ(Bytes(other), otherBytes);
    const QByteArray saved = Bytes(own);

    SaveProject(QStringLiteral("Azul.alt"), RGB(0, 0, 255));
    ModalHook::Scope scope([&](const ModalRequest& request) -> ModalAnswer {
        if (request.kind == ModalKind::Dialog && request.id == int(IDD_PROJECT)) {
            auto* dialog = dynamic_cast<CIOLayout*>(CWnd::FromWidget(qobject_cast<QWidget*>(request.object)));
            dialog->m_edit->setText(QStringLiteral("Azul"));
            return IDOK;
        }
        return ModalHook::Unanswered(request);
    });
    // A colour unlike the project's, so the blue found after opening must have come from the file.
    Fill() = RGB(1, 1, 1);
    Doc()->OnOpenProject();
    EXPECT_EQ(Fill(), int32_t(RGB(0, 0, 255)));
    EXPECT_EQ(Bytes(other), otherBytes);
    // Opening a project also writes the design into the chart's own file: its bytes no longer
    // match those kept after the first save, while the other chart's file is unchanged.
    EXPECT_NE(Bytes(own), saved);
}

// Abrir proyecto, from the menu or from the designer's own popup: the picker and the selected
// body's glyph in the list show the project's colour at once.
TEST_F(ProjectDialogTest, AnOpenedProjectShowsItsColoursAtOnce)
{
    ASSERT_TRUE(RegisterSymbolFont());
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_CHART_DESIGNER));
    Group(kGroupBodies);
    ASSERT_EQ(m_designer->SelectedRow(), 0);
    int32_t& sun = Layout().GetPlanetLayout().m_Colours[0];
    // Draws the first row as selected and counts the pixels whose three channel differences add up
    // to less than 90. The two colours used below are 180 + 130 + 130 = 440 apart, so no pixel can
    // count for both.
    const auto inkOf = [&](COLORREF colour) {
        const int height = m_designer->List().GetItemHeight();
        QImage row(200, height, QImage::Format_RGB32);
        row.fill(Qt::white);
        {
            QPainter painter(&row);
            m_designer->List().DrawRow(painter, 0, QRect(0, 0, 200, height), true);
        }
        // Pixels of the colour, the glyph's smoothed edges included.
        const QColor wanted = QColorFromRef(colour);
        int ink = 0;
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x) {
                const QColor p = row.pixelColor(x, y);
                ink += std::abs(p.red() - wanted.red()) + std::abs(p.green() - wanted.green()) +
                               std::abs(p.blue() - wanted.blue()) < 90
                           ? 1
                           : 0;
            }
        return ink;
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"menú", [this] { Doc()->OnOpenProject(); }},
        {"diseñador", [this] { m_designer->OnOpenProject(); }},
    };
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        constexpr COLORREF kProject = RGB(200, 30, 170);
        constexpr COLORREF kBefore = RGB(20, 160, 40);
        sun = int32_t(kProject);
        ASSERT_TRUE(Model().SaveDefaultSettings(QStringLiteral("Magenta.alt")));
        // The project now holds one colour and the chart another. The update and the assertion
        // after it make sure the picker starts from the chart's colour, so a later match shows a
        // real change.
        sun = int32_t(kBefore);
        m_designer->OnUpdate(nullptr, 0);
        ASSERT_EQ(m_designer->Picker()->GetColour(), kBefore);
        ModalHook::Scope scope([&](const ModalRequest& request) -> ModalAnswer {
            if (request.kind == ModalKind::Dialog && request.id == int(IDD_PROJECT)) {
                auto* dialog = dynamic_cast<CIOLayout*>(CWnd::FromWidget(qobject_cast<QWidget*>(request.object)));
                dialog->m_edit->setText(QStringLiteral("Magenta"));
                return IDOK;
            }
            return ModalHook::Unanswered(request);
        });
        // No update is requested after this call. The picker and the list must have been refreshed
        // by the opening itself, whichever of the two ways was taken.
        open();
        ASSERT_EQ(Layout().GetPlanetLayout().GetColour(0), int32_t(kProject));
        EXPECT_EQ(m_designer->Picker()->GetColour(), kProject);
        EXPECT_GT(inkOf(kProject), 8);
        EXPECT_EQ(inkOf(kBefore), 0);
    }
}

// Every pixel of the designer's view is painted: none keeps what was under it before.
TEST_F(ChartDesignerTest, TheViewPaintsEveryPixel)
{
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_CHART_DESIGNER));
    Frame()->OnIdleUpdateCmdUI();
    QWidget* view = m_designer->GetWidget();
    ASSERT_TRUE(view->isVisible());
    for (const int group : {kGroupBodies, kGroupHouses, kGroupGraphic}) {
        SCOPED_TRACE(group);
        Group(group);
        constexpr QRgb kStale = qRgb(1, 254, 3);
        QImage image(view->size(), QImage::Format_RGB32);
        image.fill(kStale);
        // The flags leave out DrawWindowBackground, which is part of render's default. With it Qt
        // would fill the background first and cover the very pixels this test looks for.
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int stale = 0;
        QPoint first;
        // Counts the pixels that still have the marker colour. The post-increment is 0 just once,
        // so the first such place is kept for the failure message.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kStale && stale++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(stale, 0) << "first at " << first.x() << "," << first.y();
    }
}

TEST_F(ProjectDialogTest, ADesignTravelsByteForByte)
{
    // A design made with the controls.
    Group(kGroupZodiac, 2);
    m_designer->OnColourSelected(RGB(200, 100, 50), IDC_COLOUR_PICKER);
    Group(kGroupHouses, 1);
    Move(m_designer->Slider1(), 33);
    Group(kGroupScale);
    Move(m_designer->Slider1(), m_designer->Slider1()->value() + 3);
    Group(kGroupGraphic);
    Click(1, 5);
    const QString own = Doc()->GetPathName();
    // The design goes out twice from the same state: into the chart file here and into a project
    // further down. The rest of the test compares the two.
    m_designer->OnSaveIntoChart();
    ModalHook::Scope scope([&](const ModalRequest& request) -> ModalAnswer {
        if (request.kind == ModalKind::Dialog && request.id == int(IDD_PROJECT)) {
            auto* dialog = dynamic_cast<CIOLayout*>(CWnd::FromWidget(qobject_cast<QWidget*>(request.object)));
            dialog->m_edit->setText(QStringLiteral("Diseño"));
            return IDOK;
        }
        return ModalHook::Unanswered(request);
    });
    m_designer->OnSaveProject();
    const QByteArray project = Bytes(SharedFile(QStringLiteral("Diseño.alt")));
    // Bytes gives an empty array for a file it cannot read, so without this assertion the
    // comparisons below could pass on two missing files.
    ASSERT_FALSE(project.isEmpty());

    // The chart file read again holds the same layouts.
    CKVObjects reread{CKVObjects::StorageOnly{}};
    ASSERT_TRUE(CChartFile::Load(own, reread).Ok());
    // The layouts read from the chart file are written out as a project, so that both sides have
    // the same format and can be compared byte for byte.
    ASSERT_TRUE(reread.SaveDefaultSettings(QStringLiteral("Releido.alt")));
    EXPECT_EQ(Bytes(SharedFile(QStringLiteral("Releido.alt"))), project);

    // Another chart with the standard design takes the project and gives the same records.
    const QString second = ChartFolder() + QStringLiteral("Ruiz, Eva.kvd");
    ASSERT_TRUE(WriteChart(second, QStringLiteral("Ruiz, Eva"), 4343));
    m_app->OpenDocumentFile(second);
    SettleFrame();
    ASSERT_EQ(Doc()->GetPathName(), second);
    // The standard design is set first, so that whatever matches afterwards was brought by the
    // project. A setting the project failed to carry would show up as a difference in the bytes.
    m_designer->OnStandardDesign();
    m_designer->LoadProject(QStringLiteral("Diseño.alt"));
    ASSERT_TRUE(Model().SaveDefaultSettings(QStringLiteral("Otra.alt")));
    EXPECT_EQ(Bytes(SharedFile(QStringLiteral("Otra.alt"))), project);
}

} // namespace
