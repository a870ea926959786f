// The chart-kind commands by number: the kind they set, the order of their refreshes, their
// update states, the default-kind toggle and the failed natal chart.
#include "DocFakes.h"

#include "app/CommandIds.h"
#include "model/ElementCode.h"
#include "model/IO.h"
#include "model/KVPlanet.h"
#include "platform/core/Folders.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/FrameworkIds.h"

#include "support/ScriptedModal.h"

#include <QDir>
#include <QFile>

namespace {

// The steps that end most kind changes while the statistics and designer bars are closed. With
// those bars open, further steps fall between the first and the second entry.
const QStringList kMainFrame = {"selbar", "timer 1 1", "selectall"};


// The order each command refreshes in, from another kind, with the time bar open and both panes
// closed; the recalculation that ends 32710 and 32711 follows it.
QStringList ExpectedOrder(int kind)
{
    const QString show = QStringLiteral("show %1").arg(kind);
    // Every show drops the figure first: it refers into the kind object the show replaces.
    switch (kind) {
    case 0:
        return QStringList{"tb start", show, "clear", "relayout", "repaint", "data 1", "title", "tb show", "data 1"} + kMainFrame;
    case 1:
        return QStringList{show, "clear", "title", "relayout", "data 1", "repaint", "title"} + kMainFrame;
    case 2:
        return QStringList{show, "clear", "title", "relayout", "data 1", "repaint"} + kMainFrame;
    case 3:
    case 4:
    case 5:
        return QStringList{show, "clear", "title", "relayout", "repaint", "data 1"} + kMainFrame;
    case 6:
        return QStringList{"lookup", show, "clear", "title", "relayout", "tb start", "repaint", "data 1"} + kMainFrame;
    // The waits nest: there are two at the start and two unwaits, the last one after the
    // main-frame steps, so the wait cursor covers the whole change.
    case 7:
        return QStringList{"wait", "wait", show, "clear", "title", "relayout", "repaint", "data 1", "tb show", "combo",
                           "unwait"} +
               kMainFrame + QStringList{"unwait"};
    // These two kinds differ only in the view they open after the first unwait, the diagram for 8
    // and the list for 9.
    case 8:
    case 9:
        return QStringList{"wait", "wait", show, "clear", "title", "relayout", "repaint", "data 1", "unwait",
                           kind == 8 ? "diagram" : "list"} +
               kMainFrame + QStringList{"unwait"};
    // The kind is shown twice, first by the command and then by the recalculation, which looks up
    // the place and reads the time bar before it. The main-frame steps are absent here, unlike in
    // kind 11.
    case 10:
        return QStringList{show, "clear", "title", "relayout", "repaint", "data 1", "tb start", "tb show", "toolbar relayout",
                           "toolbar mode", "wait", "lookup", "tb get", show, "clear", "title", "relayout", "repaint", "data 1",
                           "title", "unwait"};
    // Here the main-frame steps run twice, once after each show, and the title comes only after
    // the second round.
    case 11:
        return QStringList{show, "clear", "title", "relayout", "repaint", "data 1"} + kMainFrame +
               QStringList{"tb start", "tb show", "toolbar relayout", "toolbar mode", "wait", "lookup", "tb get", show, "clear",
                           "title", "relayout", "repaint", "data 1"} +
               kMainFrame + QStringList{"title", "unwait"};
    case 12:
        return QStringList{"wait", "wait", show, "clear", "title", "relayout", "repaint", "data 1", "unwait"} + kMainFrame +
               QStringList{"unwait"};
    case 13:
    case 14:
        return QStringList{show, "clear", "relayout", "repaint", "data 1", "title", "tb show", "data 1"} + kMainFrame;
    }
    // Reached for a number outside 0 to 14. An empty list then fails the comparison for any kind
    // that refreshes something.
    return {};
}

// Combo entries carry their index; the order is what matters here.
QStringList Normalized(QStringList calls)
{
    // The blank in the prefix matters: "combo 3" is shortened to "combo", while "combos clear" is
    // a different call and stays whole. The list was passed by value, so the journal itself keeps
    // its indexes.
    for (QString& call : calls)
        if (call.startsWith(QLatin1String("combo ")))
            call = QStringLiteral("combo");
    return calls;
}

// Returns whether the target handled the command, which is also true when the command finds
// nothing to do.
bool RunCommand(CCmdTarget& target, unsigned id)
{
    CmdMsg msg;
    msg.id = id;
    return target.OnCmdMsg(msg);
}

QString PartnerFile()
{
    return QDir(Folders::SharedFolder()).filePath(QStringLiteral("partner.kvd"));
}

class KindCommandTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The partner of the two-person kinds: the first known chart.
        {
            // A document of its own writes the file and is gone before the tested one is made, so
            // the partner can reach the latter only through the known-chart list.
            TestDoc partner;
            SetNative(*partner.GetObjects()->GetPersonInfo(), QStringLiteral("Roe, Jane"), 1962);
            ASSERT_TRUE(partner.COrvantaDoc::OnSaveDocument(PartnerFile()));
        }
        // The same file is listed twice because the two-person kinds are offered only from two
        // known charts on, and one file is enough to supply the partner.
        g_KnownChartFiles = {PartnerFile(), PartnerFile()};
        doc = std::make_unique<TestDoc>(&shell);
        doc->SetAtlas(&atlas);
        // The model gets a different atlas object from the document. Only the document's own
        // lookups then appear in the journal, and the expected orders count on that.
        doc->GetObjects()->SetAtlas(&clock);
        SetNative(*doc->GetObjects()->GetPersonInfo(), QStringLiteral("Doe, John"), 1950);
        Calls().clear();
    }

    // Brings the document to a kind the way the user would, by its command.
    void Reach(int kind)
    {
        RunCommand(*doc, kChartKindCommands[kind]);
        ASSERT_EQ(doc->GetObjects()->GetChartKind(), kind);
        Calls().clear();
    }

    FakeShell shell;
    FakeAtlas atlas;
    // The model reads the residence's clock without a note: the journals keep the document's lookups.
    ClockAtlas clock{atlas};
    std::unique_ptr<TestDoc> doc;
};

} // namespace

TEST_F(KindCommandTest, EveryCommandFromEveryKindSetsTheKindAndRefreshesInOrder)
{
    doc->standIns = true;
    for (int from = 0; from < kChartKindCount; ++from)
        for (int to = 0; to < kChartKindCount; ++to) {
            SCOPED_TRACE(testing::Message() << "from kind " << from << " to kind " << to);
            // A new document for every pair, so no state from an earlier change, such as a
            // remembered kind or an open pane, can affect the order under test.
            doc = std::make_unique<TestDoc>(&shell);
            doc->standIns = true;
            doc->SetAtlas(&atlas);
            doc->GetObjects()->SetAtlas(&clock);
            SetNative(*doc->GetObjects()->GetPersonInfo(), QStringLiteral("Doe, John"), 1950);
            // A new document already is in kind 0, so the natal command would do nothing.
            if (from != 0)
                Reach(from);
            Calls().clear();
            // Switched on before the change, so that the check at the end can tell a kind that
            // keeps the ring from one that drops it.
            doc->SetOuterRing(1);
            ASSERT_TRUE(RunCommand(*doc, kChartKindCommands[to]));
            EXPECT_EQ(doc->GetObjects()->GetChartKind(), to);
            // The command for the current kind counts as handled but refreshes nothing. The ring
            // is not checked in this case.
            if (from == to) {
                EXPECT_TRUE(Calls().isEmpty()) << Calls().join(", ").toStdString();
                continue;
            }
            EXPECT_EQ(Normalized(Calls()), ExpectedOrder(to)) << Calls().join(", ").toStdString();
            // For example, going to kind 4 turns the ring off, while going to kind 5 leaves it on.
            const bool keepsRing = to >= 5 && to <= 12;
            EXPECT_EQ(doc->IsOuterRing(), keepsRing ? 1 : 0);
        }
}

TEST_F(KindCommandTest, KindsWithoutAModelClassFailVisibly)
{
    for (int kind : {1, 3, 6, 7, 8, 10, 11, 12, 13}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        doc = std::make_unique<TestDoc>(&shell);
        doc->SetAtlas(&atlas);
        doc->GetObjects()->SetAtlas(&clock);
        doc->missingKind = kind;
        SetNative(*doc->GetObjects()->GetPersonInfo(), QStringLiteral("Doe, John"), 1950);
        // A natal chart is shown first so that a figure is bound. The null pointer expected later
        // then proves that it was dropped.
        ASSERT_EQ(doc->ShowNatal(), 1);
        Calls().clear();
        ScriptedModal modal;
        modal.Then(IDOK);
        RunCommand(*doc, kChartKindCommands[kind]);
        // The kind is set even though it cannot be shown: the document does not fall back to the
        // one before.
        EXPECT_EQ(doc->GetObjects()->GetChartKind(), kind);
        EXPECT_EQ(doc->chart.bound, nullptr);
        const QStringList calls = Calls();
        // The steps before the show differ between kinds, such as a lookup in 6 or two waits in 7,
        // so the common part is searched for from the show onwards.
        const qsizetype at = calls.indexOf(QStringLiteral("show %1").arg(kind));
        ASSERT_GE(at, 0) << calls.join(", ").toStdString();
        EXPECT_EQ(calls.mid(at + 1, 3), (QStringList{"clear", "repaint", "title"})) << calls.join(", ").toStdString();
        EXPECT_FALSE(calls.contains("relayout"));
        EXPECT_FALSE(calls.contains("selectall"));
        EXPECT_FALSE(calls.contains("data 1"));
        ASSERT_EQ(modal.Asked().size(), 1u);
        // The names of the kinds lie in consecutive string ids, so the id is the first one plus
        // the kind, and the message has to contain that kind's name.
        EXPECT_TRUE(modal.Asked()[0].text.contains(CIO().LoadStringPart(IDS_CHART_KIND_NAME_FIRST + kind, 0)));
    }
}

TEST_F(KindCommandTest, UpdateStatesFollowKindPanesAndKnownCharts)
{
    struct Row
    {
        const char* name;
        bool exportPane;
        bool textPanel;
        int knownCharts;
    };
    const Row rows[] = {
        {"plain", false, false, 2},
        {"export pane open", true, false, 2},
        {"text panel open", false, true, 2},
        {"one known chart", false, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        doc->chart.exportPane = row.exportPane;
        doc->chart.textPanel = row.textPanel;
        // Repeats one path as often as the row says, since only the length of the list matters for
        // these states.
        g_KnownChartFiles = QStringList(row.knownCharts, PartnerFile());
        for (int kind = 0; kind < kChartKindCount; ++kind) {
            CCmdUI ui(kChartKindCommands[kind]);
            ui.DoUpdate(doc.get(), true);
            // Both values are optional, so this makes sure that the handler set each of them
            // before they are read.
            ASSERT_TRUE(ui.m_check && ui.m_enabled) << kind;
            // The document stays in the natal kind throughout, so 0 is the only one with a check
            // mark, whatever panes are open.
            EXPECT_EQ(*ui.m_check, kind == 0 ? 1 : 0) << kind;
            bool enabled = true;
            // Kinds 3 to 5 depend only on the number of known charts: with two they are offered,
            // with one they are not. Panes do not matter to them.
            if (kind >= 3 && kind <= 5)
                enabled = row.knownCharts >= 2;
            if (kind == 12)
                enabled = !row.textPanel;
            EXPECT_EQ(*ui.m_enabled, enabled) << kind;
        }
    }
    // The person data belong to the document, File New to the application.
    CmdMsg probe;
    probe.id = ID_EDIT_PERSON_DATA;
    // A probe asks whether the command has a handler without running it, so no dialog opens here.
    probe.probe = true;
    EXPECT_TRUE(doc->OnCmdMsg(probe));
    probe.id = ID_FILE_NEW;
    EXPECT_FALSE(doc->OnCmdMsg(probe));
}

TEST_F(KindCommandTest, ExportPaneClosesBeforeTheNewKindAndStaysForTheSameKind)
{
    doc->standIns = true;
    const QString bitmap = Folders::TempFolder() + QStringLiteral("temp.bmp");
    // The temporary QFile is destroyed at the end of the statement and leaves an empty file
    // behind. It stands for the picture that has to disappear when the pane closes.
    QFile(bitmap).open(QIODevice::WriteOnly);
    doc->chart.exportPane = true;
    // The natal kind is the current one, so the command stops before it touches the pane.
    RunCommand(*doc, ID_CHART_NATAL);
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(doc->chart.exportPane);

    RunCommand(*doc, ID_CHART_SYNASTRY);
    EXPECT_FALSE(QFile::exists(bitmap));
    const QStringList closing = {"export close", "repaint", "toolbar relayout", "timer 1 100"};
    EXPECT_EQ(Calls().mid(0, 4), closing);
    // After the four closing steps the order is the usual one for kind 5: closing the pane comes
    // before the change and alters nothing in it.
    EXPECT_EQ(Calls().mid(4), ExpectedOrder(5));
    EXPECT_EQ(doc->GetObjects()->GetChartKind(), 5);
    // Closing the pane is all a toggle does while it is open.
    EXPECT_EQ(doc->IsKindToggled(), 0);
}

TEST_F(KindCommandTest, LinearDiagramClosesTheTextPanelFirst)
{
    doc->standIns = true;
    doc->chart.textPanel = true;
    RunCommand(*doc, ID_CHART_TRANSIT_LINEAR);
    ASSERT_GE(Calls().size(), 3);
    // The panel is closed between the two waits, so before the new kind is shown and while the
    // wait cursor is already on.
    EXPECT_EQ(Calls().mid(0, 3), (QStringList{"wait", "text panel", "wait"}));
    EXPECT_FALSE(doc->chart.textPanel);
}

TEST_F(KindCommandTest, ToggleGoesToTheDefaultKindAndBack)
{
    doc->standIns = true;
    g_DefaultChartKind = 6;
    Reach(2);
    // An old moment is planted in the record. If the way back searched from it, the result would
    // lie decades away from the present.
    doc->GetObjects()->GetPersonInfo()->GetSecondTimePlace().SetDateTime(COleDateTime(1990, 1, 1, 0, 0, 0));
    doc->ToggleChartKind();
    EXPECT_EQ(doc->GetObjects()->GetChartKind(), 6);
    EXPECT_EQ(doc->IsKindToggled(), 1);
    EXPECT_EQ(doc->GetRememberedKind(), 2);
    doc->ToggleChartKind();
    EXPECT_EQ(doc->GetObjects()->GetChartKind(), 2);
    EXPECT_EQ(doc->IsKindToggled(), 0);
    // Back at the lunar return: searched again from the present, not from 1990.
    const double present = COleDateTime::GetCurrentTime().m_dt;
    // The values are days, and the moon comes round in a little over 27 of them, so 31 leaves room
    // for the nearest return on either side.
    EXPECT_NEAR(doc->GetObjects()->GetPersonInfo()->GetSecondTimePlace().GetDateTime().m_dt, present, 31.0);

    // The designer bar goes away with a toggle.
    shell.designer = true;
    // The toggle has come back to the starting kind by now, so this one goes to the default kind
    // again, this time with the designer open.
    doc->ToggleChartKind();
    EXPECT_FALSE(shell.designer);
}

TEST_F(KindCommandTest, MainFrameStepsFollowBarsAndPanes)
{
    doc->standIns = true;
    shell.statistics = true;
    shell.designer = true;
    doc->chart.textPanel = true;
    RunCommand(*doc, ID_CHART_SOLAR);
    // What comes before the main-frame steps is tested elsewhere, so the comparison starts at
    // their first entry.
    const qsizetype at = Calls().indexOf("selbar");
    ASSERT_GE(at, 0);
    EXPECT_EQ(Calls().mid(at),
              (QStringList{"selbar", "graphic", "stats hide", "tile", "designer", "timer 1 1", "selectall"}));

    // The progressions keep the selection and the bars as they were.
    Calls().clear();
    // The solar command has just hidden the statistics, so they are switched on again to show that
    // the progressions leave them alone.
    shell.statistics = true;
    RunCommand(*doc, ID_CHART_PROGRESSIONS);
    EXPECT_FALSE(Calls().contains("selbar"));
    EXPECT_FALSE(Calls().contains("selectall"));
    EXPECT_TRUE(shell.statistics);
}

TEST_F(KindCommandTest, SolarAndLunarStartFromThePresent)
{
    doc->standIns = true;
    // The return found lies within one period of the present, whatever the record held.
    const struct
    {
        int kind;
        // Upper bounds in days for one round: a solar year is a little over 365 days, a lunar
        // month about 27.
        double periodDays;
    } rows[] = {{1, 366.0}, {2, 31.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // Back to the natal kind first, since a command for the kind already shown would do
        // nothing and leave the planted date in place.
        Reach(0);
        doc->GetObjects()->GetPersonInfo()->GetSecondTimePlace().SetDateTime(COleDateTime(1990, 1, 1, 0, 0, 0));
        RunCommand(*doc, kChartKindCommands[row.kind]);
        EXPECT_NEAR(doc->GetObjects()->GetPersonInfo()->GetSecondTimePlace().GetDateTime().m_dt,
                    COleDateTime::GetCurrentTime().m_dt, row.periodDays);
    }
}

TEST_F(KindCommandTest, RecalculatedNatalTakesTheTimeBarMoment)
{
    ASSERT_EQ(doc->Recalculate(), 1);
    // With the time bar open, its moment overwrites the birth moment in the record and is not only
    // used for drawing.
    EXPECT_EQ(doc->GetObjects()->GetPersonInfo()->GetBirthTimePlace().GetDateTime().m_dt, shell.tbMoment.m_dt);
    EXPECT_EQ(Calls().first(), "wait");
    EXPECT_EQ(Calls().last(), "unwait");

    Calls().clear();
    // With the bar closed nothing is read from it, so the birth moment left by the first
    // recalculation has to survive the second.
    shell.timeBar = false;
    const COleDateTime before = doc->GetObjects()->GetPersonInfo()->GetBirthTimePlace().GetDateTime();
    ASSERT_EQ(doc->Recalculate(), 1);
    EXPECT_EQ(doc->GetObjects()->GetPersonInfo()->GetBirthTimePlace().GetDateTime().m_dt, before.m_dt);
    EXPECT_FALSE(Calls().contains("tb get"));
}

TEST_F(KindCommandTest, FailedNatalShowLeavesNoFigureBoundToTheDeletedKind)
{
    // A successful show comes first, so that a figure is bound to a kind object which the failing
    // show then replaces.
    ASSERT_EQ(doc->ShowNatal(), 1);
    ASSERT_NE(doc->chart.bound, nullptr);
    // The planets' files do not reach the year 7000.
    shell.timeBar = false;
    doc->GetObjects()->GetPersonInfo()->GetBirthTimePlace().SetDateTime(COleDateTime(7000, 6, 1, 12, 0, 0));
    Calls().clear();
    EXPECT_EQ(doc->ShowNatal(), 0);
    EXPECT_EQ(doc->chart.bound, nullptr);
    // The figure is dropped straight after the show, and nothing is laid out or painted
    // afterwards, as there is no chart to draw.
    EXPECT_EQ(Calls(), (QStringList{"show 0", "clear"}));

    Calls().clear();
    EXPECT_EQ(doc->Recalculate(), 0);
    EXPECT_EQ(doc->chart.bound, nullptr);
    // The wait cursor has to be taken back on the failing path too, or it would stay on after the
    // command.
    EXPECT_EQ(Calls().last(), "unwait");
    EXPECT_FALSE(Calls().contains("relayout"));
}

TEST_F(KindCommandTest, TitleAndStatusBarSayWhatTheCalculationCouldNotDoAsAsked)
{
    // Keeps the recalculation from replacing the dates set below with the time bar's moment.
    shell.timeBar = false;
    g_ZodiacMode = 0;
    doc->GetObjects()->SetHouseSystem('P');
    CKVTimePlace& birth = doc->GetObjects()->GetPersonInfo()->GetBirthTimePlace();
    // Sets noon on 21 December of the given year and a place in seconds of arc, then recalculates.
    // The value returned is that of Recalculate, 1 for a chart that could be calculated.
    const auto bornIn = [&](int year, int latitude, int longitude) {
        birth.SetDateTime(COleDateTime(year, 12, 21, 12, 0, 0));
        birth.m_Latitude = latitude;
        birth.m_Longitude = longitude;
        return doc->Recalculate();
    };

    // Tromsø has no Placidus cusps: the title names the houses the chart got.
    ASSERT_EQ(bornIn(1980, 250737, 68239), 1);
    EXPECT_EQ(doc->GetTitle(), "[Porfirio/Tropical] Natal: John Doe");
    EXPECT_EQ(shell.statusMessages,
              QStringList{"A esta latitud el sistema de casas Placidus no tiene cúspides: se usan casas Porfirio."});
    // Said once: the same chart again says nothing new.
    ASSERT_EQ(doc->Recalculate(), 1);
    EXPECT_EQ(shell.statusMessages.size(), 1);

    // A birth in Paris in the year 500: every body but Chiron, and why.
    ASSERT_EQ(bornIn(500, 175884, 8468), 1);
    EXPECT_EQ(doc->GetTitle(), "[Placidus/Tropical] Natal: John Doe");
    ASSERT_EQ(shell.statusMessages.size(), 2);
    EXPECT_EQ(shell.statusMessages[1], "Quirón no se muestra: sus efemérides solo abarcan del año 675 al 4650.");
    const CKVCalc& chart = *doc->GetObjects()->GetCalc();
    for (int b = 0; b < kBodyCount; ++b)
        EXPECT_EQ(const_cast<CKVCalc&>(chart).GetPlanet(b)->IsUnavailable(), b == 10) << b;

    // A chart with nothing to say gives the status bar its idle text back.
    ASSERT_EQ(bornIn(1950, 175884, 8468), 1);
    EXPECT_EQ(shell.statusMessages.size(), 3);
    EXPECT_TRUE(shell.statusMessages.last().isEmpty());
}

TEST_F(KindCommandTest, ChartKindTitleNamesBothPersonsOfTheTwoPersonKinds)
{
    doc->standIns = true;
    doc->GetObjects()->SetHouseSystem('K');
    g_ZodiacMode = 0;
    RunCommand(*doc, ID_CHART_COMBINED);
    // The partner was never set in this test: Jane Roe comes from the known chart the fixture
    // wrote. The title turns the stored form "Roe, Jane" round to given name first.
    EXPECT_EQ(doc->GetTitle(), "[Koch/Tropical] Combinado: John Doe & Jane Roe");
    RunCommand(*doc, ID_CHART_DAILY_TRANSITS);
    // The partner loaded for the combined chart must not linger in the title of a kind that
    // concerns one person.
    EXPECT_EQ(doc->GetTitle(), "[Koch/Tropical] Tránsitos diarios: John Doe");
}
