// The document's commands over bars and windows, by number: their update states over kinds and
// panes, what the time-bar command opens for each kind, and that the chart file keeps the birth
// whatever moment the time bar shows.
#include "DocFakes.h"

#include "app/ChartFileAccess.h"
#include "app/CommandIds.h"
#include "app/ShellIds.h"
#include "model/ElementCode.h"
#include "platform/gui/CmdTarget.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

std::string Text(const COleDateTime& m)
{
    return m.FormatIso().toStdString();
}

bool RunCommand(CCmdTarget& target, unsigned id)
{
    CmdMsg msg;
    msg.id = id;
    return target.OnCmdMsg(msg);
}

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

class DocumentCommandTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        doc = std::make_unique<TestDoc>(&shell);
        doc->SetAtlas(&atlas);
        doc->GetObjects()->SetAtlas(&clock);
        SetNative(*doc->GetObjects()->GetPersonInfo(), QStringLiteral("Doe, John"), 1950);
        Calls().clear();
    }
    CKVPersonInfo& Native() { return *doc->GetObjects()->GetPersonInfo(); }

    FakeShell shell;
    FakeAtlas atlas;
    // The model reads the residence's clock without a note: the journals keep the document's lookups.
    ClockAtlas clock{atlas};
    std::unique_ptr<TestDoc> doc;
};

}  // namespace

TEST_F(DocumentCommandTest, UpdateStatesFollowKindAndPanes)
{
    struct Pane
    {
        const char* name;
        bool exportPane;
        bool textPanel;
    };
    const Pane panes[] = {{"both closed", false, false}, {"export pane", true, false}, {"text panel", false, true}};
    for (const Pane& pane : panes) {
        doc->chart.exportPane = pane.exportPane;
        doc->chart.textPanel = pane.textPanel;
        for (int kind = 0; kind < kChartKindCount; ++kind) {
            SCOPED_TRACE(testing::Message() << pane.name << ", kind " << kind);
            doc->GetObjects()->SetChartKind(kind);
            const bool timeBarKind = kind == 0 || kind == 2 || (kind >= 6 && kind <= 11) || kind >= 13;
            EXPECT_EQ(Update(*doc, ID_TIME_BAR_TOGGLE).enabled, timeBarKind && !pane.exportPane && !pane.textPanel);
            EXPECT_EQ(Update(*doc, ID_STATISTICS).enabled, kind == 0 && !pane.exportPane);
            EXPECT_EQ(Update(*doc, ID_SHOW_PARTNER).enabled, kind == 5);
            for (UINT id : {ID_ORBS_ASPECTS, shell::ID_PREFERENCES, shell::ID_CUSP_ORB})
                EXPECT_EQ(Update(*doc, id).enabled, !pane.textPanel) << id;
        }
    }
}

TEST_F(DocumentCommandTest, CheckMarksFollowBarsAndTheShownPerson)
{
    shell.timeBar = false;
    EXPECT_EQ(Update(*doc, ID_TIME_BAR_TOGGLE).check, 0);
    shell.timeBar = true;
    EXPECT_EQ(Update(*doc, ID_TIME_BAR_TOGGLE).check, 1);
    // A bar its close button hid is destroyed first: the command then opens a new one.
    shell.timeBarShown = false;
    EXPECT_EQ(Update(*doc, ID_TIME_BAR_TOGGLE).check, 0);
    EXPECT_FALSE(shell.timeBar);

    shell.statistics = true;
    EXPECT_EQ(Update(*doc, ID_STATISTICS).check, 1);

    for (int person : {0, 1}) {
        ASSERT_TRUE(RunCommand(*doc, person ? ID_SHOW_PARTNER : ID_SHOW_NATIVE));
        EXPECT_EQ(doc->data.shownPerson, person);
        EXPECT_EQ(Update(*doc, ID_SHOW_NATIVE).check, person == 0 ? 1 : 0);
        EXPECT_EQ(Update(*doc, ID_SHOW_PARTNER).check, person == 1 ? 1 : 0);
    }

    // The notepad in the midpoint chart: not for a cusp in a sign.
    doc->GetObjects()->SetChartKind(12);
    doc->SelectedElement().Set(MakeObjectKey(ElementKind::CuspInSign, 3, 0, 0));
    EXPECT_FALSE(Update(*doc, shell::ID_SCRIBLET).enabled);
    doc->SelectedElement().Set(MakeObjectKey(0, 3, 0, 0));
    EXPECT_TRUE(Update(*doc, shell::ID_SCRIBLET).enabled);
}

TEST_F(DocumentCommandTest, TimeBarOpensOnTheMomentOfTheKind)
{
    const COleDateTime birth(1950, 7, 15, 15, 30, 0);
    const COleDateTime second(2020, 5, 6, 7, 8, 9);
    struct Row
    {
        int kind;
        COleDateTime shown;   // what the bar shows last
        COleDateTime start;   // its start moment
        QStringList calls;
    };
    const COleDateTime present = Native().GetCurrentTimePlace().GetDateTime();
    const Row rows[] = {
        {0, birth, birth, {"tb open", "tb show", "tb start"}},
        {13, birth, birth, {"tb open", "tb show", "tb start"}},
        {6, second, present, {"tb open", "tb show", "tb start"}},
        {10, second, present, {"tb open", "tb show", "tb start"}},
        {11, present, COleDateTime(2020, 5, 6, 7, 8, 0), {"tb open", "tb show", "tb start", "tb show"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        doc->GetObjects()->SetChartKind(row.kind);
        Native().SetActiveTimePlace(row.kind == 0 || row.kind == 13 ? &Native().GetBirthTimePlace()
                                                                    : &Native().GetSecondTimePlace());
        Native().GetSecondTimePlace().SetDateTime(second);
        shell.timeBar = false;
        shell.tbShow = shell.tbStart = COleDateTime();
        Calls().clear();
        ASSERT_TRUE(RunCommand(*doc, ID_TIME_BAR_TOGGLE));
        EXPECT_EQ(Calls(), row.calls);
        // The present moment moves on while the test runs: a minute is close enough.
        EXPECT_LT(std::abs((shell.tbShow - row.shown).GetTotalSeconds()), 60.0);
        EXPECT_LT(std::abs((shell.tbStart - row.start).GetTotalSeconds()), 60.0);

        // Again: the bar closes.
        Calls().clear();
        ASSERT_TRUE(RunCommand(*doc, ID_TIME_BAR_TOGGLE));
        EXPECT_EQ(Calls(), QStringList{"tb hide"});
    }

    // A visible designer bar goes first and the chart window is fitted; a bar that cannot be
    // made leaves everything as it was.
    doc->GetObjects()->SetChartKind(0);
    shell.designer = true;
    shell.timeBar = false;
    shell.timeBarOpens = false;
    Calls().clear();
    ASSERT_TRUE(RunCommand(*doc, ID_TIME_BAR_TOGGLE));
    EXPECT_EQ(Calls(), QStringList({"designer hide", QStringLiteral("command %1").arg(shell::ID_FIT_ACTIVE_CHILD),
                                    "tb open"}));
}

TEST_F(DocumentCommandTest, StatisticsNotepadAndDataCommands)
{
    ASSERT_TRUE(RunCommand(*doc, ID_STATISTICS));
    EXPECT_EQ(Calls(), QStringList({"designer hide", "stats show", "statistics",
                                    QStringLiteral("command %1").arg(shell::ID_FIT_ACTIVE_CHILD)}));
    Calls().clear();
    ASSERT_TRUE(RunCommand(*doc, ID_STATISTICS));
    EXPECT_EQ(Calls(), QStringList({"persons clear", "stats hide",
                                    QStringLiteral("command %1").arg(shell::ID_FIT_ACTIVE_CHILD)}));

    // The notepad closes the time bar and both chart bars, and works for this chart.
    shell.timeBar = true;
    Calls().clear();
    ASSERT_TRUE(RunCommand(*doc, shell::ID_SCRIBLET));
    EXPECT_EQ(Calls(), QStringList({"tb hide", "stats hide", "designer hide"}));
    EXPECT_EQ(ScribletChartDocument, doc.get());
    doc.reset();
    EXPECT_EQ(ScribletChartDocument, nullptr) << "a closed chart leaves no dangling notepad chart";
    doc = std::make_unique<TestDoc>(&shell);

    Calls().clear();
    for (UINT id : {ID_SHOW_ALL, 141u, 142u, 143u})
        ASSERT_TRUE(RunCommand(*doc, id)) << id;
    EXPECT_EQ(Calls(), QStringList({"selectall", "table 141", "table 142", "table 143"}));
}

TEST_F(DocumentCommandTest, ChartFileKeepsTheBirthTheTimeBarMoved)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("doe.kvd"));
    const COleDateTime birth(1950, 7, 15, 15, 30, 0);
    ASSERT_TRUE(doc->COrvantaDoc::OnSaveDocument(path));
    ASSERT_TRUE(doc->OnOpenDocument(path));

    // The natal chart is cast for the bar's moment, shown as the birth.
    shell.timeBar = true;
    shell.tbMoment = COleDateTime(1951, 1, 2, 3, 4, 0);
    ASSERT_EQ(doc->Recalculate(), 1);
    EXPECT_EQ(Text(Native().GetBirthTimePlace().GetDateTime()), Text(shell.tbMoment));

    // Any later write stores the birth as opened; the chart goes on showing the bar's moment.
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(Text(Native().GetBirthTimePlace().GetDateTime()), Text(shell.tbMoment));
    CKVObjects stored;
    ASSERT_TRUE(ReadChartFile(path, stored).Ok());
    EXPECT_EQ(Text(stored.GetPersonInfo()->GetBirthTimePlace().GetDateTime()), Text(birth));

    // The person-data dialog shows the stored birth; what it confirms is stored from then on.
    DialogScript script;
    script.birth = COleDateTime(1950, 7, 16, 8, 0, 0);
    DialogScope dialogs(script);
    ASSERT_EQ(doc->EditPersonData(path), 1);
    EXPECT_EQ(Text(script.givenBirth), Text(birth));
    ASSERT_TRUE(ReadChartFile(path, stored).Ok());
    EXPECT_EQ(Text(stored.GetPersonInfo()->GetBirthTimePlace().GetDateTime()), Text(script.birth));
    EXPECT_EQ(Text(doc->GetStoredBirth().GetDateTime()), Text(script.birth));
}
