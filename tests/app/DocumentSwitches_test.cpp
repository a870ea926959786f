// The display and calculation switches by command number: bodies, body groups, aspect types,
// the ring, the house system and the zodiac, with their update states and refresh orders.
#include "DocFakes.h"

#include "app/CommandIds.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVHalbsumme.h"
#include "model/KVPlanet.h"
#include "model/KVSolar.h"
#include "platform/core/Folders.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/Resources.h"

#include "support/ScriptedModal.h"

#include <QDir>

namespace {

// The status-bar progress as the main frame would receive it.
class FakeProgress : public IProgress
{
public:
    // Members are initialised in declaration order, so calls already exists when this object is
    // installed. InstallProgress returns the receiver it replaced, and that is kept for the
    // destructor.
    FakeProgress() : m_previous(InstallProgress(this)) {}
    // Puts the earlier receiver back, so a test that ends early on a failed assertion still leaves
    // no pointer to a dead object. Nested instances must end in reverse order, as locals do.
    ~FakeProgress() override { InstallProgress(m_previous); }
    void SetRange(int lo, int hi) override { calls << QStringLiteral("range %1 %2").arg(lo).arg(hi); }
    void Step() override { calls << QStringLiteral("step"); }
    void SetPos(int pos) override { calls << QStringLiteral("pos %1").arg(pos); }
    void End() override { calls << QStringLiteral("end"); }
    QStringList calls;

private:
    IProgress* m_previous;
};

// What an update handler decided about a command. A handler that leaves a field untouched yields
// enabled true and check -1, so -1 differs from an explicit unchecked 0.
struct UpdateState
{
    bool enabled;
    int check;
};

UpdateState Update(CCmdTarget& target, unsigned id)
{
    CCmdUI ui(id);
    ui.DoUpdate(&target, true);
    return {ui.m_enabled.value_or(true), ui.m_check.value_or(-1)};
}

// As the framework sends a command: the update first, a disabled command refused.
bool Send(CCmdTarget& target, unsigned id)
{
    // False can mean either a disabled command or one that OnCmdMsg did not handle. Tests of
    // refusal therefore read Update(...).enabled directly.
    if (!Update(target, id).enabled)
        return false;
    CmdMsg msg;
    msg.id = id;
    return target.OnCmdMsg(msg);
}

// The 16 body indices the main-bodies switch covers: 0 to 9 and 31 to 36. The gap matters, because
// 10 must stay untouched and 16 to 30 belong to the group switch.
constexpr int kMain[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32, 33, 34, 35, 36};

// Gives each test a fresh document showing a natal chart, with an empty call log. Tests drive it
// through Send and Update, then compare the chart's state with the refresh calls the fakes
// recorded.
class SwitchTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { UseLibraryEphemeris(); }
    static void TearDownTestSuite() { CKosmosEx::SetEphemerisFolder({}); }

    void SetUp() override
    {
        // The settings are globals that outlive a test, and several tests here overwrite them, so
        // they are reset before the document is made.
        ResetSettingsGlobals();
        g_KnownChartFiles.clear();
        doc = NewDoc();
        ASSERT_EQ(doc->ShowNatal(), 1);
        // Opening the chart logs calls of its own. They are dropped so that a test can compare the
        // whole list after its first command.
        Calls().clear();
    }
    void TearDown() override { g_KnownChartFiles.clear(); }

    // The new document gets the fixture's shell and atlas by pointer, and no chart is shown yet.
    // The caller has to show one, by ShowNatal or Reach.
    std::unique_ptr<TestDoc> NewDoc()
    {
        auto d = std::make_unique<TestDoc>(&shell);
        d->SetAtlas(&atlas);
        SetNative(*d->GetObjects()->GetPersonInfo(), QStringLiteral("Doe, John"), 1950);
        return d;
    }

    // Changes the chart kind by sending the command straight to the document, without the enabled
    // check that Send makes. The log is emptied afterwards, so only later switches show up in it.
    void Reach(int kind)
    {
        CmdMsg msg;
        msg.id = kChartKindCommands[kind];
        doc->OnCmdMsg(msg);
        // A failed assertion here returns from Reach only; the calling test is marked as failed
        // but runs on.
        ASSERT_EQ(doc->GetObjects()->GetChartKind(), kind);
        Calls().clear();
    }

    // Fetches the calculation anew on every call, because a switch may replace it and a stored
    // body pointer could then be stale. There must be a calculation: the test with a missing kind
    // does not use this helper.
    CKVPlanet* Body(int b, bool ring2 = false)
    {
        CKVCalc* calc = doc->GetObjects()->GetCalc();
        return ring2 ? calc->GetPlanet2(b) : calc->GetPlanet(b);
    }

    // Matches a whole log entry, not a part of one: "show 1" is not found in "show 13".
    bool Shows(const QString& call) const { return Calls().contains(call); }

    // The document holds pointers to the shell and the atlas. Declared last, it is destroyed
    // first, while both still exist.
    FakeShell shell;
    FakeAtlas atlas;
    std::unique_ptr<TestDoc> doc;
};

} // namespace

TEST_F(SwitchTest, HidingTheSunInANatalChartHidesItsAspectsWithoutRecalculating)
{
    CKVAspects* aspects = doc->GetObjects()->GetCalc()->GetAspects();
    std::vector<int> partners;
    // Starts at 1 to skip the Sun paired with itself. The partners are noted before the switch,
    // since afterwards their aspects can no longer be told from pairs that never had one.
    for (int b = 1; b < kBodyCount; ++b)
        if (aspects->GetAt(0, b)->IsActive())
            partners.push_back(b);
    ASSERT_FALSE(partners.empty()) << "the fixture's Sun has aspects";
    EXPECT_EQ(Update(*doc, ID_BODY_FIRST).check, 1);

    ASSERT_TRUE(Send(*doc, ID_BODY_FIRST));
    EXPECT_FALSE(Body(0)->IsVisible());
    // Each pair is read in both index orders, because the table has an entry for (0, b) and
    // another for (b, 0).
    for (int b : partners) {
        EXPECT_FALSE(aspects->GetAt(0, b)->IsActive()) << b;
        EXPECT_FALSE(aspects->GetAt(b, 0)->IsActive()) << b;
    }
    // The list is compared in full, so a recalculation, which would log "show 0", fails here as
    // well as a changed order.
    EXPECT_EQ(Calls(), (QStringList{"refit", "statistics", "selectall", "data 1", "labels", "repaint"}));
    EXPECT_EQ(Update(*doc, ID_BODY_FIRST).check, 0);

    ASSERT_TRUE(Send(*doc, ID_BODY_FIRST));
    EXPECT_TRUE(Body(0)->IsVisible());
    for (int b : partners)
        EXPECT_TRUE(aspects->GetAt(0, b)->IsActive()) << b;
}

TEST_F(SwitchTest, OnlyTheForecastKindsRecalculateAfterABodyOrAspectSwitch)
{
    struct Row
    {
        int kind;
        unsigned id;
        bool recalculates;
    };
    const Row rows[] = {
        {0, ID_BODY_FIRST + 1, false},
        {0, ID_ASPECT_FIRST + 2, false},
        {7, ID_BODY_FIRST + 1, true},
        {7, ID_ASPECT_FIRST + 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " command " << row.id);
        // Rows of one kind stand together, so kind 7 is reached once and its second row works on
        // the chart the first one left.
        if (doc->GetObjects()->GetChartKind() != row.kind)
            Reach(row.kind);
        // Needed even after Reach, because a row that keeps the current kind would otherwise see
        // the previous row's calls.
        Calls().clear();
        ASSERT_TRUE(Send(*doc, row.id));
        EXPECT_EQ(Shows(QStringLiteral("show %1").arg(row.kind)), row.recalculates) << Calls().join(", ").toStdString();
    }
    // The aspect switch went into the active layout; its update handler reads it back.
    EXPECT_EQ(Update(*doc, ID_ASPECT_FIRST + 2).check,
              doc->GetObjects()->GetActiveLayout().GetAspectLayout().GetSwitch(2));
}

TEST_F(SwitchTest, AspectSwitchTurnsTheTypeOffAndOnAndRefreshesInOrder)
{
    // With the designer flag on, the log is expected to end in "designer", after the other
    // refreshes.
    shell.designer = true;
    CKVAspects* aspects = doc->GetObjects()->GetCalc()->GetAspects();
    int a = -1;
    int b = -1;
    // The break leaves only the inner loop; the test on a ends the outer one. If nothing is found,
    // a stays -1 and the assertion below stops the test before it is used as an index.
    for (int i = 0; i < kBodyCount && a < 0; ++i)
        for (int j = 0; j < kBodyCount; ++j)
            if (aspects->GetAt(i, j)->IsActive() && aspects->GetAt(i, j)->GetType() == 0) {
                a = i;
                b = j;
                break;
            }
    ASSERT_GE(a, 0) << "the fixture has a conjunction";
    EXPECT_EQ(Update(*doc, ID_ASPECT_FIRST).check, 1);
    ASSERT_TRUE(Send(*doc, ID_ASPECT_FIRST));
    EXPECT_FALSE(aspects->GetAt(a, b)->IsActive());
    EXPECT_EQ(Update(*doc, ID_ASPECT_FIRST).check, 0);
    EXPECT_EQ(Calls(), (QStringList{"repaint", "statistics", "data 1", "designer"}));
    ASSERT_TRUE(Send(*doc, ID_ASPECT_FIRST));
    EXPECT_TRUE(aspects->GetAt(a, b)->IsActive());
}

TEST_F(SwitchTest, ShortInterpretationRemembersBodiesForLaterCharts)
{
    Reach(13);
    ASSERT_FALSE(Body(0)->IsVisible()) << "the Sun is off by default in this kind";
    ASSERT_TRUE(Send(*doc, ID_BODY_FIRST));
    EXPECT_TRUE(Body(0)->IsVisible());
    EXPECT_EQ(g_UserFortuneSettings[0], 1);
    // Spoils the value in memory, so the 1 expected after loading can only come from storage.
    g_UserFortuneSettings[0] = 0;
    CIO().LoadUserFortuneSettings();
    EXPECT_EQ(g_UserFortuneSettings[0], 1) << "saved at once";

    // This document never received the switch and the Sun is off by default in this kind, so a
    // visible Sun must come from the remembered setting.
    doc = NewDoc();
    Reach(13);
    EXPECT_TRUE(Body(0)->IsVisible());
}

TEST_F(SwitchTest, OuterRingSwitchesTheTransitingBodiesUntilANatalChart)
{
    Reach(6);
    EXPECT_EQ(Update(*doc, ID_RING_MENU).check, 0);
    ASSERT_TRUE(Send(*doc, ID_RING_OUTER));
    EXPECT_EQ(doc->IsOuterRing(), 1);
    // Only the first entry is compared; what follows the rebuild is left open.
    EXPECT_EQ(Calls().mid(0, 1), QStringList{"selbar"}) << "the selection bar is rebuilt for the ring";
    EXPECT_EQ(Update(*doc, ID_RING_MENU).check, 1);

    ASSERT_TRUE(Send(*doc, ID_BODY_FIRST));
    EXPECT_FALSE(Body(0, true)->IsVisible());
    EXPECT_TRUE(Body(0)->IsVisible());
    // The check mark follows the selected ring: it is 0 for the outer Sun although the inner Sun
    // is still visible.
    EXPECT_EQ(Update(*doc, ID_BODY_FIRST).check, 0);

    // Going back to a natal chart resets the ring by itself, so the next body switch must act on
    // the inner Sun again.
    Reach(0);
    EXPECT_EQ(doc->IsOuterRing(), 0);
    ASSERT_TRUE(Send(*doc, ID_BODY_FIRST));
    EXPECT_FALSE(Body(0)->IsVisible());

    ASSERT_TRUE(Send(*doc, ID_RING_OUTER));
    ASSERT_TRUE(Send(*doc, ID_RING_INNER));
    EXPECT_EQ(doc->IsOuterRing(), 0);
}

TEST_F(SwitchTest, AllMainBodiesHideWhenAllAreShownAndShowAgain)
{
    FakeProgress progress;
    EXPECT_EQ(Update(*doc, ID_ALL_MAIN_BODIES).check, 1);
    ASSERT_TRUE(Send(*doc, ID_ALL_MAIN_BODIES));
    for (int b : kMain)
        EXPECT_FALSE(Body(b)->IsVisible()) << b;
    EXPECT_TRUE(Body(10)->IsVisible()) << "Chiron is not a main body";
    EXPECT_TRUE(Shows("show 0")) << "this switch recalculates";
    EXPECT_EQ(Calls().last(), "refit");
    // No "step" entries appear for this kind, unlike the midpoint chart, where each main body adds
    // one.
    EXPECT_EQ(progress.calls, (QStringList{"range 0 37", "range 0 0", "pos 0"}));
    EXPECT_EQ(Update(*doc, ID_ALL_MAIN_BODIES).check, 0);

    // One main body hidden is enough for the next press to show them all.
    ASSERT_TRUE(Send(*doc, ID_ALL_MAIN_BODIES));
    // The first press after the hiding shows all bodies, then this hides body 4 alone. The check
    // drops to 0 with 15 of the 16 still visible, and the next press shows instead of hiding.
    ASSERT_TRUE(Send(*doc, ID_BODY_FIRST + 4));
    EXPECT_EQ(Update(*doc, ID_ALL_MAIN_BODIES).check, 0);
    ASSERT_TRUE(Send(*doc, ID_ALL_MAIN_BODIES));
    for (int b : kMain)
        EXPECT_TRUE(Body(b)->IsVisible()) << b;
}

TEST_F(SwitchTest, UranianGroupTogglesWithoutRecalculating)
{
    FakeProgress progress;
    EXPECT_EQ(Update(*doc, ID_ALL_GROUP_BODIES).check, 0) << "off by default";
    // Body 15 lies just below the group's range of 16 to 30. Its state is noted rather than
    // assumed, to prove that the switch leaves it alone.
    const int pholus = Body(15)->IsVisible();
    ASSERT_TRUE(Send(*doc, ID_ALL_GROUP_BODIES));
    for (int b = 16; b <= 30; ++b)
        EXPECT_TRUE(Body(b)->IsVisible()) << b;
    EXPECT_EQ(Body(15)->IsVisible(), pholus);
    EXPECT_EQ(Calls(), (QStringList{"selectall", "data 1", "labels", "repaint", "refit"}));
    EXPECT_EQ(progress.calls, (QStringList{"range 0 37", "range 0 0", "pos 0"}));
    EXPECT_EQ(Update(*doc, ID_ALL_GROUP_BODIES).check, 1);
    ASSERT_TRUE(Send(*doc, ID_ALL_GROUP_BODIES));
    for (int b = 16; b <= 30; ++b)
        EXPECT_FALSE(Body(b)->IsVisible()) << b;
}

TEST_F(SwitchTest, MidpointGroupsFollowTheBodiesInEitherRing)
{
    Reach(12);
    auto* midpoints = dynamic_cast<CKVHalbsumme*>(doc->GetObjects()->GetCalc());
    ASSERT_NE(midpoints, nullptr);
    FakeProgress progress;
    ASSERT_TRUE(Send(*doc, ID_ALL_MAIN_BODIES));
    // One step per main body before the recalculation brings its own range.
    ASSERT_EQ(progress.calls.value(0), "range 0 37");
    // Entries 1 to 16 must be the steps. Entry 17 stands on both sides, so here it only has to
    // exist; the next line checks what it is.
    EXPECT_EQ(progress.calls.mid(1, 17), QStringList(16, "step") + QStringList{progress.calls.value(17)});
    EXPECT_TRUE(progress.calls.value(17).startsWith("range")) << progress.calls.value(17).toStdString();
    for (int b : kMain) {
        EXPECT_FALSE(Body(b)->IsVisible()) << b;
        EXPECT_FALSE(midpoints->GetMidpoint(b)->IsVisible()) << b;
    }
    ASSERT_TRUE(Send(*doc, ID_ALL_MAIN_BODIES));
    for (int b : kMain)
        EXPECT_TRUE(midpoints->GetMidpoint(b)->IsVisible()) << b;

    // In the outer ring the same button must also show what it hid, not hide twice.
    ASSERT_TRUE(Send(*doc, ID_RING_OUTER));
    // The starting state is read, not assumed: two presses must change it and bring it back,
    // whichever way it began.
    const int before = Update(*doc, ID_ALL_MAIN_BODIES).check;
    ASSERT_TRUE(Send(*doc, ID_ALL_MAIN_BODIES));
    EXPECT_NE(Update(*doc, ID_ALL_MAIN_BODIES).check, before);
    ASSERT_TRUE(Send(*doc, ID_ALL_MAIN_BODIES));
    EXPECT_EQ(Update(*doc, ID_ALL_MAIN_BODIES).check, before);
    // Body(0) reads the first ring, so the button's state under the outer ring is tied to the
    // inner Sun.
    EXPECT_EQ(Body(0)->IsVisible(), before);
}

TEST_F(SwitchTest, HouseSystemIsStoredAndTheChartRecalculated)
{
    for (int h = 0; h < kHouseSystemCount; ++h) {
        SCOPED_TRACE(testing::Message() << "house system " << h);
        Calls().clear();
        ASSERT_TRUE(Send(*doc, ID_HOUSE_SYSTEM_FIRST + unsigned(h)));
        EXPECT_EQ(g_HouseSystem, h);
        EXPECT_EQ(doc->GetObjects()->GetHouseSystem(), kHouseSystemLetters[h]);
        EXPECT_EQ(doc->GetObjects()->GetCalc()->GetHouseSystem(), kHouseSystemLetters[h]);
        // -1 is no valid index, so the loaded value cannot be a leftover of the switch.
        g_HouseSystem = -1;
        CIO().LoadChartDisplaySettings();
        EXPECT_EQ(g_HouseSystem, h) << "written to the registry";
        EXPECT_TRUE(Shows("show 0"));
        EXPECT_EQ(Calls().mid(Calls().size() - 2), (QStringList{"unhighlight", "statistics"}));
        EXPECT_TRUE(doc->GetTitle().contains(doc->GetObjects()->GetHouseSystemName()));
        // The systems exclude one another: with h at 2, command 2 is checked and all the others
        // must report 0, not merely leave the check unset.
        for (int other = 0; other < kHouseSystemCount; ++other)
            EXPECT_EQ(Update(*doc, ID_HOUSE_SYSTEM_FIRST + unsigned(other)).check, other == h ? 1 : 0) << other;
    }
}

TEST_F(SwitchTest, SolarReturnKeepsTheChosenReturnWhenTheHouseSystemChanges)
{
    Reach(1);
    auto* solar = dynamic_cast<CKVSolar*>(doc->GetObjects()->GetCalc());
    ASSERT_NE(solar, nullptr);
    const int shown = solar->GetSelectedIndex();
    // Ensures that shown - 3 is a valid index and differs from the return shown at first.
    ASSERT_GE(shown, 3);
    struct Row
    {
        const char* name;
        int combo;
        int expected;
    };
    // The order of the rows matters. With shown at 5, the first row moves the selection to 2; the
    // second, with no toolbar choice, must keep that 2 and not go back to 5.
    const Row rows[] = {{"chosen in the toolbar", shown - 3, shown - 3}, {"no toolbar choice", -1, shown - 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        shell.comboSelection = row.combo;
        Calls().clear();
        ASSERT_TRUE(Send(*doc, ID_HOUSE_SYSTEM_FIRST + 4));
        EXPECT_EQ(g_HouseSystem, 4);
        // The same object must survive, since a newly made calculation would lose the selected
        // return.
        EXPECT_EQ(solar, doc->GetObjects()->GetCalc()) << "not replaced by a fresh search";
        EXPECT_EQ(solar->GetSelectedIndex(), row.expected);
        EXPECT_EQ(solar->GetHouseSystem(), 'E');
        // The second date of the person must move along with the selection, to the moment of the
        // chosen return.
        EXPECT_EQ(doc->GetObjects()->GetPersonInfo()->GetSecondTimePlace().GetDateTime().m_dt,
                  solar->GetReturns()[std::size_t(row.expected)].m_dt);
        // There is no "show 1" in the list: the chart is refreshed in place, not opened again.
        EXPECT_EQ(Calls(), (QStringList{"relayout", "repaint", "data 1", "title", "unhighlight", "statistics"}));
    }
}

TEST_F(SwitchTest, ZodiacModeIsStoredAndRecalculated)
{
    ASSERT_TRUE(Send(*doc, ID_ZODIAC_LAST));
    EXPECT_EQ(g_ZodiacMode, kZodiacModeUser);
    // Overwritten so that the mode has to come back from the saved settings.
    g_ZodiacMode = 0;
    CIO().LoadChartDisplaySettings();
    EXPECT_EQ(g_ZodiacMode, kZodiacModeUser);
    EXPECT_TRUE(Shows("show 0"));
    EXPECT_TRUE(doc->GetTitle().contains(CIO().GetZodiacModeName()));
    for (unsigned id = ID_ZODIAC_FIRST; id <= ID_ZODIAC_LAST; ++id)
        EXPECT_EQ(Update(*doc, id).check, id == ID_ZODIAC_LAST ? 1 : 0) << id;
}

TEST_F(SwitchTest, OpenPanesDisableEverySwitchButTheZodiac)
{
    const unsigned ids[] = {ID_BODY_FIRST,  ID_ALL_MAIN_BODIES,    ID_ALL_GROUP_BODIES, ID_RING_MENU,
                            ID_ASPECT_LAST, ID_HOUSE_SYSTEM_FIRST, ID_ZODIAC_FIRST};
    struct Row
    {
        const char* name;
        bool exportPane;
        bool textPanel;
    };
    const Row rows[] = {{"plain", false, false}, {"export pane", true, false}, {"text panel", false, true}};
    for (const Row& row : rows) {
        doc->chart.exportPane = row.exportPane;
        doc->chart.textPanel = row.textPanel;
        const bool open = row.exportPane || row.textPanel;
        // The plain row expects everything enabled, which shows that the refusals in the other two
        // rows come from the pane and not from the chart. The zodiac command stays enabled in all
        // three.
        for (unsigned id : ids)
            EXPECT_EQ(Update(*doc, id).enabled, id == ID_ZODIAC_FIRST || !open) << row.name << " " << id;
    }
}

TEST_F(SwitchTest, OuterRingOfTheAspectListExcludesEveryBody)
{
    Reach(9);
    // The ring is set directly, not by its command, so the test depends on the body handlers
    // alone. Ring 0 shows that the same commands are otherwise enabled for this kind.
    for (int ring : {0, 1}) {
        doc->SetOuterRing(ring);
        for (unsigned id = ID_BODY_FIRST; id <= ID_BODY_LAST; ++id)
            EXPECT_EQ(Update(*doc, id).enabled, ring == 0) << "ring " << ring << " body " << id - ID_BODY_FIRST;
    }
}

TEST_F(SwitchTest, AChartWithoutAKindObjectRefusesTheSwitchesSafely)
{
    doc->missingKind = 6;
    ScriptedModal modal;
    // The answer must be queued before Reach, as the dialog comes up while the kind is being
    // changed.
    modal.Then(IDOK);
    Reach(6);
    // The document still records kind 6, as Reach asserts, but has no calculation behind it.
    ASSERT_EQ(doc->GetObjects()->GetCalc(), nullptr);
    for (unsigned id : {ID_BODY_FIRST, ID_ALL_MAIN_BODIES, ID_ALL_GROUP_BODIES, ID_ASPECT_FIRST}) {
        EXPECT_FALSE(Update(*doc, id).enabled) << id;
        // Reaching the document without its update, a switch with nothing to act on does nothing.
        if (id == ID_ALL_MAIN_BODIES)
            continue;
        // Built by hand because Send would stop at the disabled update. The true result means that
        // the command was handled, even though nothing changed.
        CmdMsg msg;
        msg.id = id;
        EXPECT_TRUE(doc->OnCmdMsg(msg));
    }
}

TEST(SwitchResources, GroupMenuOffersTheSelectionBarGroups)
{
    const std::optional<MenuResource> menu = Resources::LoadMenu(IDR_GROUP_POPUP);
    ASSERT_TRUE(menu);
    // Asserted before items[0] is read. The resource has a single top-level entry, and the
    // commands are its children.
    ASSERT_EQ(menu->items.size(), 1u);
    std::vector<UINT> ids;
    for (const MenuItemResource& item : menu->items[0].items)
        ids.push_back(item.id);
    // Vectors compare position by position, so the order of the menu entries is fixed as well as
    // their ids.
    EXPECT_EQ(ids, (std::vector<UINT>{9000, 32780, 9004, 9002, 9003, 32900}));
}
