// The forecast settings command of the chart document: when it is offered, what the options
// dialog is given, and what OK and Cancel do to the forecast settings.
#include "DocFakes.h"

#include "app/CommandIds.h"
#include "app/WarningPorgnose.h"
#include "app/WarningPorgnoseIds.h"
#include "model/KVPlanet.h"
#include "model/KVPlanetLayout.h"
#include "model/KVPrognoseInfo.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/FrameworkIds.h"

#include "support/ScriptedModal.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Asks the target for a command's state as a menu would. A handler that leaves the enabled state
// alone leaves the optional empty, and this counts as enabled.
bool Enabled(CCmdTarget& target, unsigned id)
{
    CCmdUI ui(id);
    ui.DoUpdate(&target, true);
    return ui.m_enabled.value_or(true);
}

// The document is declared last, so it is destroyed first, while the shell and the atlas it was
// given pointers to still exist.
class ForecastSettingsTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        doc = std::make_unique<TestDoc>(&shell);
        doc->SetAtlas(&atlas);
        SetNative(*doc->GetObjects()->GetPersonInfo(), QStringLiteral("Doe, John"), 1950);
        // Each test starts from a calculated natal chart, so there are planets and settings to
        // read before any forecast kind is reached.
        ASSERT_EQ(doc->ShowNatal(), 1);
    }
    // Switches by command, as the user would, and then empties the journal. Whatever a test finds
    // there afterwards was caused by its own action and not by the switch.
    void Reach(int kind)
    {
        CmdMsg msg;
        msg.id = kChartKindCommands[kind];
        doc->OnCmdMsg(msg);
        ASSERT_EQ(doc->GetObjects()->GetChartKind(), kind);
        Calls().clear();
    }
    // Sending a command does not itself ask for its update state, so the state is checked first. A
    // test cannot then pass with a command the user would find greyed.
    void Send()
    {
        ASSERT_TRUE(Enabled(*doc, ID_TRANSIT_SETTINGS));
        CmdMsg msg;
        msg.id = ID_TRANSIT_SETTINGS;
        doc->OnCmdMsg(msg);
    }
    // Fetches the settings anew at every call, so no test keeps a reference across a
    // recalculation.
    CKVPrognoseInfo& Settings() { return doc->GetObjects()->GetInfo()->GetPrognoseInfo(); }

    FakeShell shell;
    FakeAtlas atlas;
    std::unique_ptr<TestDoc> doc;
};

}  // namespace

TEST_F(ForecastSettingsTest, OfferedInTheForecastKindsWhileTheTextPanelIsClosed)
{
    EXPECT_FALSE(Enabled(*doc, ID_TRANSIT_SETTINGS));
    for (int kind : {7, 8, 9}) {
        Reach(kind);
        EXPECT_TRUE(Enabled(*doc, ID_TRANSIT_SETTINGS)) << kind;
    }
    // The document is still in kind 9 from the loop, so the open panel is the only difference from
    // the state just seen as enabled.
    doc->chart.textPanel = true;
    EXPECT_FALSE(Enabled(*doc, ID_TRANSIT_SETTINGS));
    doc->chart.textPanel = false;
    // The panel is closed again before this step, so the refusal in kind 6 is due to the kind
    // alone.
    Reach(6);
    EXPECT_FALSE(Enabled(*doc, ID_TRANSIT_SETTINGS));
}

TEST_F(ForecastSettingsTest, OkWritesEveryTableAndTheNewPeriodThenRecalculates)
{
    Reach(7);
    Settings().SetMode(0);
    Settings().SetStart(COleDateTime(2026, 4, 10, 0, 0, 0));
    const QString sunName = doc->GetObjects()->GetCalc()->GetPlanet(0)->GetName();
    ScriptedModal modal;
    // The function runs while the dialog is open, in place of the user, and its return value
    // becomes the dialog's result. Its changes thus reach the settings only through the normal OK
    // path.
    modal.Then([&](const ModalRequest& request) {
        auto* dialog = dynamic_cast<CWarningPorgnose*>(CWnd::FromWidget(qobject_cast<QWidget*>(request.object)));
        // An EXPECT, because the function returns a value and ASSERT would not compile in it.
        // Without a dialog the answer is Cancel, which ends the test with a failure and not a null
        // access.
        EXPECT_TRUE(dialog);
        if (!dialog)
            return ModalAnswer(IDCANCEL);
        using namespace fcopts;
        EXPECT_EQ(dialog->GetDlgItemAs<QCheckBox>(IDC_BODY_FIRST)->text(), sunName);
        // Each row gets its body's glyph and colour from the body's layout, and its index.
        const CKVPlanet* pluto = doc->GetObjects()->GetCalc()->GetPlanet(9);
        EXPECT_EQ(dialog->GetBody(9).glyph, pluto->m_Layout->GetGlyph(9));
        EXPECT_NE(dialog->GetBody(9).glyph, 0);
        EXPECT_EQ(dialog->GetBody(9).colour, COLORREF(pluto->m_Layout->GetColour(9)));
        EXPECT_EQ(dialog->GetBody(9).index, 9);
        // Setting the index in code is not a user's choice, so the notification is passed on by
        // hand to make the dialog act on the new period.
        dialog->GetDlgItemAs<QComboBox>(IDC_PERIOD)->setCurrentIndex(kModeMonth);
        dialog->OnCommand(IDC_PERIOD, CBN_SELENDOK);
        dialog->GetDlgItemAs<QCheckBox>(IDC_BODY_FIRST + 20)->click();
        return ModalAnswer(IDOK);
    });
    Send();
    EXPECT_EQ(Settings().GetMode(), 1);
    EXPECT_EQ(Settings().GetPeriodStart().FormatIso(), QStringLiteral("2026-04-10 00:00:00"));
    // The start given above stays, and the end follows from the new mode: one month from 10 April
    // is 10 May.
    EXPECT_EQ(Settings().GetPeriodEnd().FormatIso(), QStringLiteral("2026-05-10 00:00:00"));
    // A single click on row 20 shows in tables 1 and 3, while table 0 reads 0 for the same row.
    EXPECT_EQ(Settings().GetFlag(1, 20), 1);
    EXPECT_EQ(Settings().GetFlag(3, 20), 1);
    EXPECT_EQ(Settings().GetFlag(0, 20), 0);
    EXPECT_EQ(Settings().GetFlag(0, 5), 1);  // untouched rows keep their switches
    // Reach emptied the journal, so this show comes from the recalculation that follows OK.
    EXPECT_TRUE(Calls().contains(QStringLiteral("show 7")));
}

TEST_F(ForecastSettingsTest, CancelChangesNothingAndDoesNotRecalculate)
{
    Reach(8);
    const COleDateTime start = Settings().GetPeriodStart();
    const int mode = Settings().GetMode();
    ScriptedModal modal;
    modal.Then([](const ModalRequest& request) {
        auto* dialog = dynamic_cast<CWarningPorgnose*>(CWnd::FromWidget(qobject_cast<QWidget*>(request.object)));
        if (dialog) {
            // The period really is changed in the dialog before it is cancelled; otherwise the
            // test could not tell a dropped change from none at all.
            dialog->GetDlgItemAs<QComboBox>(fcopts::IDC_PERIOD)->setCurrentIndex(fcopts::kModeYear);
            dialog->OnCommand(fcopts::IDC_PERIOD, CBN_SELENDOK);
        }
        return ModalAnswer(IDCANCEL);
    });
    Send();
    EXPECT_EQ(Settings().GetMode(), mode);
    EXPECT_EQ(Settings().GetPeriodStart(), start);
    // An empty journal means not even a repaint took place, so Cancel returns before any step of
    // the recalculation.
    EXPECT_TRUE(Calls().isEmpty());
}
