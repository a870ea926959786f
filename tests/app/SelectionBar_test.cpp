// The selection bar: which button set each group shows for one-ring and two-ring charts, and the
// bar inside the running program as groups, kinds and rings change.
#include "RunningApp.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/OrvantaDoc.h"
#include "app/PlanetBar.h"
#include "app/ShellIds.h"
#include "model/KVObjects.h"
#include "platform/core/StringTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QToolBar>

#include <set>

namespace {

using Style = ToolButton::Style;

// The first two tests call CPlanetBar's static functions with no program running, so they check
// the tables alone. The later tests start the program, send group, kind and ring commands through
// the main frame, and read the resulting set back from the bar. The shown set follows from three
// inputs: the requested group in g_SelectionBarMode, the chart kind and the document's ring flag.
// The stored group has to be written before Start, since the bar takes it up during start-up.
TEST(PlanetBarSets, EachGroupChoosesItsSetByRingClassAndFlag)
{
    // Expected set numbers for one group: group 32780 gives 0 with one ring, 1 with two rings and
    // flag 1, and 2 with two rings and flag 0. A row with the same number three times has no ring
    // variants.
    struct Row
    {
        int group;
        int oneRing, outerFlag1, outerFlag0;
    };
    const Row rows[] = {
        {9000, 6, 6, 6}, {32780, 0, 1, 2}, {9002, 3, 9, 10}, {9003, 4, 7, 8}, {9004, 5, 5, 5}, {32900, 11, 11, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.group);
        EXPECT_EQ(CPlanetBar::ChooseSet(row.group, false, 0), row.oneRing);
        // With one ring the flag must not matter, so both its values are held against the same
        // column.
        EXPECT_EQ(CPlanetBar::ChooseSet(row.group, false, 1), row.oneRing);
        EXPECT_EQ(CPlanetBar::ChooseSet(row.group, true, 1), row.outerFlag1);
        EXPECT_EQ(CPlanetBar::ChooseSet(row.group, true, 0), row.outerFlag0);
    }
    // A body button's command is not a group, and neither is 0; both give -1 instead of some
    // default set.
    EXPECT_EQ(CPlanetBar::ChooseSet(ID_BODY_FIRST, false, 0), -1);
    EXPECT_EQ(CPlanetBar::ChooseSet(0, true, 1), -1);

    // Synastry, daily transits, progressions and solar arc; the period forecasts are one-ring.
    std::set<int> twoRing;
    // Collecting the kinds before comparing catches a kind wrongly added as well as one lost.
    for (int kind = 0; kind < 15; ++kind)
        if (CPlanetBar::IsTwoRingKind(kind))
            twoRing.insert(kind);
    EXPECT_EQ(twoRing, (std::set<int>{5, 6, 10, 11}));
}

TEST(PlanetBarSets, ButtonsCarryTheirCommandsAndImages)
{
    struct Row
    {
        int set;
        std::size_t count;
        unsigned lead;
        int leadImage;
        unsigned second;
        int secondImage;
        unsigned last;
        int lastImage;
    };
    const Row rows[] = {
        {0, 18, ID_ORBS_ASPECTS, 17, ID_ALL_MAIN_BODIES, 57, 3936, 16},
        {1, 18, ID_RING_INNER, 58, ID_ALL_MAIN_BODIES, 57, 3936, 16},
        {2, 18, ID_RING_OUTER, 59, ID_ALL_MAIN_BODIES, 57, 3936, 16},
        {3, 7, ID_ORBS_ASPECTS, 17, 3910, 29, 3915, 34},
        {4, 17, ID_ORBS_ASPECTS, 17, ID_ALL_GROUP_BODIES, 57, 3930, 49},
        {5, 7, ID_CUSP_ORB_BUTTON, 50, 790, 51, 795, 56},
        {6, 12, ID_ORBS_ASPECTS, 17, 4078, 18, 4088, 28},
        {7, 17, ID_RING_INNER, 58, ID_ALL_GROUP_BODIES, 57, 3930, 49},
        {8, 17, ID_RING_OUTER, 59, ID_ALL_GROUP_BODIES, 57, 3930, 49},
        {9, 7, ID_RING_INNER, 58, 3910, 29, 3915, 34},
        {10, 7, ID_RING_OUTER, 59, 3910, 29, 3915, 34},
        {11, 24, ID_ORBS_ASPECTS, 17, 959, 60, 981, 82},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.set);
        const auto buttons = CPlanetBar::ButtonsOfSet(row.set);
        // ASSERT, because the next lines index the first two buttons and call back(), which a
        // shorter list would not allow.
        ASSERT_EQ(buttons.size(), row.count);
        EXPECT_EQ(buttons[0].id, row.lead);
        EXPECT_EQ(buttons[0].image, row.leadImage);
        EXPECT_EQ(buttons[0].style, Style::DropDown);
        EXPECT_EQ(buttons[1].id, row.second);
        EXPECT_EQ(buttons[1].image, row.secondImage);
        EXPECT_EQ(buttons.back().id, row.last);
        EXPECT_EQ(buttons.back().image, row.lastImage);
        // Starts at 1: the lead button is the set's one drop-down.
        for (std::size_t i = 1; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i].style, Style::Button) << i;
    }
    // The main bodies: Sun to Pluto, then Lilith to the Midheaven, images 1 to 16 in order.
    const auto bodies = CPlanetBar::ButtonsOfSet(CPlanetBar::kSetBodies);
    // The ids jump from 3909 to 3931 here while the images run on. Two buttons precede the bodies,
    // so index 12 is the eleventh body and has image 11.
    EXPECT_EQ(bodies[11].id, 3909u);
    EXPECT_EQ(bodies[12].id, 3931u);
    EXPECT_EQ(bodies[12].image, 11);
    // kSetCount is one past the last set, and must give an empty list.
    EXPECT_TRUE(CPlanetBar::ButtonsOfSet(CPlanetBar::kSetCount).empty());
}

class SelectionBar : public RunningAppFixture
{
protected:
    // A failed ASSERT in here leaves only this helper, not the calling test, so the tests check
    // Doc() again themselves.
    void Start(bool withChart)
    {
        QStringList args;
        if (withChart) {
            const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
            ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
            args << chart;
        }
        // Keeps the start from opening a chart by itself, so that the bar sees either the given
        // chart or none.
        g_AutoLoad = 0;
        StartApp(args);
        ASSERT_TRUE(m_started);
    }

    CPlanetBar& Bar() const { return Frame()->m_wndSelectionBar; }
    // For the body groups the first button tells the ring class: ID_ORBS_ASPECTS means one ring,
    // ID_RING_INNER or ID_RING_OUTER means two.
    UINT Lead() const { return Bar().GetItemID(0); }

};

} // namespace

TEST_F(SelectionBar, WithoutAChartEveryGroupShowsItsOneRingSet)
{
    g_SelectionBarMode = int(shell::ID_BAR_URANIAN);
    Start(false);
    ASSERT_EQ(Doc(), nullptr);
    EXPECT_EQ(Bar().GetCurrentSet(), CPlanetBar::kSetUranian) << "the stored group is shown at start";
    EXPECT_EQ(Bar().GetWidget()->windowTitle(), QStringLiteral("Aspectos/Planetas/Casas"));
    // Each group's set differs from the one before it, beginning with the Uranian set already on
    // show, so a command without effect would be noticed.
    const std::pair<UINT, int> groups[] = {{shell::ID_BAR_BODIES, 0}, {shell::ID_BAR_ASTEROIDS, 3}, {shell::ID_BAR_HOUSES, 5},
                                           {shell::ID_BAR_ZODIAC, 11}, {shell::ID_BAR_ASPECTS, 6}};
    for (const auto& [group, set] : groups) {
        SCOPED_TRACE(group);
        ASSERT_TRUE(Frame()->SendCommand(group));
        EXPECT_EQ(Bar().GetCurrentSet(), set);
        EXPECT_EQ(Bar().GetCount(), int(CPlanetBar::ButtonsOfSet(set).size()));
        EXPECT_EQ(g_SelectionBarMode, int(group));
        EXPECT_NE(Bar().GetDlgItem(CPlanetBar::ButtonsOfSet(set).back().id), nullptr) << "the buttons are on the bar";
    }
}

TEST_F(SelectionBar, TwoRingKindsOfferTheOtherRingAndTheSameGroupKeepsItsButtons)
{
    g_SelectionBarMode = int(shell::ID_BAR_BODIES);
    Start(true);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Lead(), ID_ORBS_ASPECTS) << "a natal chart has one ring";

    // The widget's address serves as its identity for the comparison after the repeated command.
    QWidget* sun = Bar().GetDlgItem(ID_BODY_FIRST);
    ASSERT_NE(sun, nullptr);
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_BAR_BODIES));
    EXPECT_EQ(Bar().GetDlgItem(ID_BODY_FIRST), sun) << "choosing the same group does not rebuild the buttons";

    ASSERT_TRUE(Frame()->SendCommand(ID_CHART_DAILY_TRANSITS));
    ASSERT_EQ(Doc()->GetObjects()->GetChartKind(), 6);
    EXPECT_EQ(Lead(), ID_RING_OUTER) << "ring flag 0 offers the outer ring";
    EXPECT_EQ(Bar().GetDlgItem(ID_RING_OUTER)->toolTip(), QStringLiteral("Planetas exterior"));

    // The lead button names the ring it switches to, not the current one. Flag 0 shows set 2; this
    // command makes the flag 1 and shows set 1. The Uranian group then gives set 7, and
    // ID_RING_INNER returns the flag to 0 and gives set 8.
    ASSERT_TRUE(Frame()->SendCommand(ID_RING_OUTER));
    EXPECT_EQ(Doc()->IsOuterRing(), 1);
    EXPECT_EQ(Bar().GetCurrentSet(), CPlanetBar::kSetBodiesInner);
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_BAR_URANIAN));
    EXPECT_EQ(Bar().GetCurrentSet(), CPlanetBar::kSetUranianInner);
    ASSERT_TRUE(Frame()->SendCommand(ID_RING_INNER));
    EXPECT_EQ(Bar().GetCurrentSet(), CPlanetBar::kSetUranianOuter);

    // Back in a natal chart the ring is reset and the group has one ring again.
    ASSERT_TRUE(Frame()->SendCommand(ID_CHART_NATAL));
    ASSERT_EQ(Doc()->GetObjects()->GetChartKind(), 0);
    EXPECT_EQ(Bar().GetCurrentSet(), CPlanetBar::kSetUranian);

    // The menu marks the requested group.
    CCmdUI ui(shell::ID_BAR_URANIAN);
    ui.DoUpdate(Frame(), true);
    // The -1 separates a check mark that was never set from one set to 0.
    EXPECT_EQ(ui.m_check.value_or(-1), 1);
}

TEST_F(SelectionBar, AClosedChartNoLongerClassifiesTheGroups)
{
    g_SelectionBarMode = int(shell::ID_BAR_BODIES);
    Start(true);
    ASSERT_TRUE(Frame()->SendCommand(ID_CHART_DAILY_TRANSITS));
    ASSERT_EQ(Lead(), ID_RING_OUTER);
    Doc()->OnCloseDocument();
    Settle();
    ASSERT_EQ(Doc(), nullptr);
    // The bar must drop its document pointer at the close, because choosing a group would
    // otherwise ask a destroyed document for its kind and ring.
    EXPECT_EQ(Bar().GetChartDocument(), nullptr);
    ASSERT_TRUE(Frame()->SendCommand(shell::ID_BAR_ASTEROIDS));
    // With the daily transits still counted, flag 0 would have given set 10 here instead of 3.
    EXPECT_EQ(Bar().GetCurrentSet(), CPlanetBar::kSetAsteroids);
}

TEST_F(SelectionBar, AnUnknownStoredGroupShowsTheAspects)
{
    g_SelectionBarMode = 12345;
    Start(false);
    EXPECT_EQ(Bar().GetCurrentSet(), CPlanetBar::kSetAspects);
    EXPECT_EQ(Bar().GetCount(), 12);
}
