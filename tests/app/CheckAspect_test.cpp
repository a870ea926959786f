// The orbs and aspects window: pages, the orb editor and its moves, the pair switches, and what
// the settings command keeps after OK and after Cancel.
#include "DocFakes.h"

#include "app/CheckAspect.h"
#include "app/CheckAspectIds.h"
#include "app/CommandIds.h"
#include "model/KVAspect.h"
#include "model/KVPlanet.h"
#include "model/OrbTables.h"
#include "platform/gui/CmdTarget.h"

#include "support/ScriptedModal.h"

#include <QTabBar>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// A key pressed and released on the widget, as the keyboard delivers it.
void KeyClick(QWidget* widget, int key, const QString& text = {})
{
    // sendEvent delivers at once and straight to the widget, so no focus or active window is
    // needed. It does not take ownership, which is why events on the stack are fine.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

void KeyClicks(QWidget* widget, const QString& text)
{
    // A digit becomes its own key, so '7' is sent as Key_7 with the text "7". Characters other
    // than digits and the point share one letter key but keep their own text, which is enough to
    // test that they are refused.
    for (QChar c : text)
        KeyClick(widget, c.isDigit() ? Qt::Key_0 + c.digitValue() : c == QLatin1Char('.') ? int(Qt::Key_Period) : int(Qt::Key_X),
                 QString(c));
}

// Adds a calculated natal chart to the common fixture. The document is declared after the shell
// and the atlas it points to and is therefore destroyed before them.
class CheckAspectTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The orb tables live outside the document, so they are loaded anew before the chart is
        // calculated with them.
        LoadOrbTables(nullptr, -1, 0);
        doc = std::make_unique<TestDoc>(&shell);
        doc->SetAtlas(&atlas);
        SetNative(*doc->GetObjects()->GetPersonInfo(), QStringLiteral("Doe, John"), 1950);
        // The pair page works on the aspects of a calculated chart, so the chart must exist before
        // a window opens.
        ASSERT_EQ(doc->ShowNatal(), 1);
        Calls().clear();
    }

    // A window built as the modal run builds it, without running.
    std::unique_ptr<CCheckAspect> Open(int page)
    {
        // The window works on the document's objects, so it must not outlive the document. As a
        // local of the test it goes first.
        auto window = std::make_unique<CCheckAspect>(doc->GetObjects(), page);
        EXPECT_TRUE(window->Create(nullptr));
        return window;
    }

    static QPoint CellCentre(CCheckGrid& grid, int column, int row)
    {
        // The name column comes first, then columns of equal width. Column 3 in row 4 lies at the
        // name width plus 3.5 columns and at 4.5 rows.
        return {kCheckNameWidth + column * grid.ColumnWidth() + grid.ColumnWidth() / 2,
                row * grid.RowHeight() + grid.RowHeight() / 2};
    }

    // Types into the edited cell and moves on with a key, as the user does.
    static void TypeAndMove(CCheckGrid& grid, const QString& text, Qt::Key key)
    {
        // Emptied first, since the editor takes a few characters only and the old value would
        // leave no room.
        grid.GetEditor()->clear();
        KeyClicks(grid.GetEditor(), text);
        KeyClick(grid.GetEditor(), key);
    }

    static CCheckAspect* WindowOf(const ModalRequest& request)
    {
        // Null when the scripted request belongs to a window of another class.
        return dynamic_cast<CCheckAspect*>(CWnd::FromWidget(qobject_cast<QWidget*>(request.object)));
    }

    FakeShell shell;
    FakeAtlas atlas;
    std::unique_ptr<TestDoc> doc;
};

} // namespace

TEST(CheckAspectPages, KindsOpenTheirPageAndPagesNameTheirTables)
{
    // Indexed by chart kind: kinds 1 and 2 share page 5, and kinds 6 to 11 share page 4.
    const int pageOfKind[] = {1, 5, 5, 2, 2, 3, 4, 4, 4, 4, 4, 4, 0, 1, 1, 0};
    for (int kind = 0; kind < 16; ++kind)
        EXPECT_EQ(CCheckAspect::PageOfKind(kind), pageOfKind[kind]) << "kind " << kind;
    // Page 0 has no orb table, hence -1. Page 5 is the one where both numbers differ: it displays
    // kind 1 and edits kind 2.
    const int display[] = {-1, 0, 3, 5, 6, 1};
    const int edit[] = {-1, 0, 3, 5, 6, 2};
    const char* titles[] = {"Aspectos", "Natal", "Comp./Comb.", "Sinastría", "Tránsitos", "Solar/Lunar"};
    for (int page = 0; page < kCheckPageCount; ++page) {
        EXPECT_EQ(CCheckAspect::DisplayKind(page), display[page]) << "page " << page;
        EXPECT_EQ(CCheckAspect::EditKind(page), edit[page]) << "page " << page;
        EXPECT_EQ(CCheckAspect::PageTitle(page), QString::fromUtf8(titles[page])) << "page " << page;
    }
}

TEST_F(CheckAspectTest, TheReturnPageEditsTheOneReturnTable)
{
    auto window = Open(5);
    CCheckGrid& grid = window->GetGrid();
    ASSERT_EQ(grid.GetCount(), kBodyCount);
    grid.OnLButtonUp(0, CellCentre(grid, 3, 4));
    ASSERT_TRUE(grid.IsEditing());
    // The editor opens with the stored orb, rounded to two decimals.
    EXPECT_EQ(grid.GetEditor()->text(), QString::asprintf("%.2f", GetOrb(1, 3, 4)));
    TypeAndMove(grid, QStringLiteral("7.5"), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(GetOrb(1, 3, 4), 7.5);
    // Both return kinds read the same value, so one edit serves the solar and the lunar return.
    EXPECT_DOUBLE_EQ(GetOrb(2, 3, 4), 7.5);
    // The down key stores the value and moves the editor from row 4 to row 5.
    EXPECT_EQ(grid.GetEditRow(), 5);
    EXPECT_EQ(window->GetWidget()->windowTitle(), QStringLiteral("Solar/Lunar"));
}

TEST_F(CheckAspectTest, EditorMovesWrapAroundAndStoreEachCell)
{
    auto window = Open(1);
    CCheckGrid& grid = window->GetGrid();
    grid.OnLButtonUp(0, CellCentre(grid, 10, 0));
    ASSERT_EQ(grid.GetEditColumn(), 10);

    struct Move
    {
        const char* name;
        Qt::Key key;
        int column, row;   // where the editor is afterwards
    };
    // The moves form a chain, each starting where the one before ended: row 0 wraps up to 36 and
    // back down to 0, then column 10 wraps to 0 and back to 10. Tab and Control stay in the same
    // row.
    const Move moves[] = {
        {"up from the first body", Qt::Key_Up, 10, 36},
        {"down from the last body", Qt::Key_Down, 10, 0},
        {"tab from the last type", Qt::Key_Tab, 0, 0},
        {"control from the first type", Qt::Key_Control, 10, 0},
    };
    // The value grows with each move, so an orb left over from an earlier move cannot pass for the
    // new one.
    int column = 10, row = 0, value = 1;
    for (const Move& move : moves) {
        TypeAndMove(grid, QString::number(value), move.key);
        // Read from the cell that was left, not from the one the editor moved to.
        EXPECT_DOUBLE_EQ(GetOrb(0, column, row), value) << move.name;
        EXPECT_EQ(grid.GetEditColumn(), move.column) << move.name;
        EXPECT_EQ(grid.GetEditRow(), move.row) << move.name;
        EXPECT_EQ(grid.GetCurSel(), move.row) << move.name;
        // The new cell opens with its text selected, so that typing replaces it.
        EXPECT_EQ(grid.GetEditor()->selectedText(), grid.GetEditor()->text()) << move.name;
        column = move.column, row = move.row, ++value;
    }
}

TEST_F(CheckAspectTest, EditorTakesDigitsAndThePointKeyWithinFourCharacters)
{
    auto window = Open(1);
    CCheckGrid& grid = window->GetGrid();
    grid.OnLButtonUp(0, CellCentre(grid, 0, 0));
    COrbEdit* editor = grid.GetEditor();
    editor->clear();
    // The letter is dropped without disturbing the digits around it.
    KeyClicks(editor, QStringLiteral("1x0"));
    EXPECT_EQ(editor->text(), QStringLiteral("10"));
    KeyClick(editor, Qt::Key_Period, QStringLiteral("."));
    EXPECT_EQ(editor->text(), QStringLiteral("10."));
    // "10." already has three characters, so the first 5 fits and the second is refused.
    KeyClicks(editor, QStringLiteral("55"));
    EXPECT_EQ(editor->text(), QStringLiteral("10.5"));
}

TEST_F(CheckAspectTest, ClicksOutsideTheCellsDoNothing)
{
    auto window = Open(1);
    CCheckGrid& grid = window->GetGrid();
    // One pixel past the last column. The three points miss the cells to the right, below and to
    // the left.
    const int right = kCheckNameWidth + kAspectTypeCount * grid.ColumnWidth() + 1;
    const int below = kBodyCount * grid.RowHeight() + 1;
    for (QPoint point : {QPoint(right, 5), QPoint(kCheckNameWidth + 5, below), QPoint(kCheckNameWidth - 1, 5)}) {
        grid.OnLButtonUp(0, point);
        EXPECT_FALSE(grid.IsEditing()) << point.x() << "," << point.y();
    }

    // On the pair page a click in the name column toggles no pair of the first column.
    window->SelectPage(kPairPage);
    CKVAspects* aspects = window->GetAspects();
    ASSERT_NE(aspects, nullptr);
    // The handler is called directly, without the mouse press that would come before it, so the
    // row is selected by hand.
    grid.SetCurSel(2);
    const int before = aspects->GetAt(0, 2)->IsPairHidden();
    grid.OnLButtonUp(0, {kCheckNameWidth - 1, 5});
    EXPECT_EQ(aspects->GetAt(0, 2)->IsPairHidden(), before);
    // The counterpart to the click above: a click inside the cell does switch the pair, so the
    // unchanged value before was no accident.
    grid.OnLButtonUp(0, CellCentre(grid, 0, 2));
    EXPECT_NE(aspects->GetAt(0, 2)->IsPairHidden(), before);
}

TEST_F(CheckAspectTest, ChangingPageStoresTheOpenEditInTheLeftPagesTable)
{
    auto window = Open(1);
    CCheckGrid& grid = window->GetGrid();
    // Page 4 edits table 6, and its value is remembered to show that the pending edit does not end
    // up there.
    const double transitBefore = GetOrb(6, 2, 2);
    grid.OnLButtonUp(0, CellCentre(grid, 2, 2));
    // Set without a key, so the edit is still open when the page changes.
    grid.GetEditor()->setText(QStringLiteral("9"));
    window->SelectPage(4);
    EXPECT_DOUBLE_EQ(GetOrb(0, 2, 2), 9.0);
    EXPECT_FALSE(grid.IsEditing());
    // A later focus loss of the editor writes nothing into the transit table.
    grid.CommitEdit();
    // With no edit open, committing must be harmless.
    EXPECT_DOUBLE_EQ(GetOrb(6, 2, 2), transitBefore);
    EXPECT_EQ(window->GetWidget()->windowTitle(), QStringLiteral("Tránsitos"));
}

TEST_F(CheckAspectTest, CancelKeepsTheStoredOrbsAndUndoesThePairSwitches)
{
    // Starts with the pairs switched on, so a switched-off one is easy to tell.
    g_AspectSettings.fill(1);
    ScriptedModal modal;
    // Runs while the command below has the window open, and its answer closes it. The checks
    // inside therefore see the live window.
    modal.Then([](const ModalRequest& request) {
        CCheckAspect* window = WindowOf(request);
        EXPECT_EQ(window->GetPage(), 1);
        CCheckGrid& grid = window->GetGrid();
        window->SelectPage(kPairPage);
        grid.SetCurSel(0);
        grid.OnLButtonUp(0, CellCentre(grid, 1, 0));
        EXPECT_EQ(window->GetAspects()->GetAt(1, 0)->IsPairHidden(), 1);
        window->SelectPage(1);
        grid.OnLButtonUp(0, CellCentre(grid, 1, 3));
        grid.GetEditor()->setText(QStringLiteral("12"));   // still in the editor when closing
        return ModalAnswer(IDCANCEL);
    });
    CmdMsg msg;
    msg.id = ID_ORBS_ASPECTS;
    ASSERT_TRUE(doc->OnCmdMsg(msg));
    // Cancel does not take back orbs: even the one still in the editor is stored on closing.
    EXPECT_DOUBLE_EQ(GetOrb(0, 1, 3), 12.0);
    std::vector<double> stored(kOrbTableCount * kOrbTableCells);
    // Read into a separate buffer, so this checks the stored tables and not the ones in memory.
    ASSERT_EQ(LoadOrbTables(stored.data(), -1, 1), 0);
    // Table 0 comes first, and a cell lies at column + kAspectTypeCount * row, here column 1 in
    // row 3.
    EXPECT_DOUBLE_EQ(stored[1 + kAspectTypeCount * 3], 12.0);
    // Pair settings are laid out the other way, as column * kBodyCount + row. The switch made in
    // the window is undone here and in the live aspects.
    EXPECT_EQ(g_AspectSettings[1 * kBodyCount + 0], 1);
    EXPECT_EQ(doc->GetObjects()->GetCalc()->GetAspects()->GetAt(1, 0)->IsPairHidden(), 0);
    EXPECT_FALSE(Calls().contains("repaint"));
}

TEST_F(CheckAspectTest, OkStoresThePairSwitchesAndRecalculates)
{
    g_AspectSettings.fill(1);
    ScriptedModal modal;
    modal.Then([](const ModalRequest& request) {
        CCheckAspect* window = WindowOf(request);
        window->SelectPage(kPairPage);
        CCheckGrid& grid = window->GetGrid();
        grid.SetCurSel(4);
        grid.OnLButtonUp(0, CellCentre(grid, 0, 4));   // Sun in Jupiter's row
        return ModalAnswer(IDOK);
    });
    CmdMsg msg;
    msg.id = ID_ORBS_ASPECTS;
    ASSERT_TRUE(doc->OnCmdMsg(msg));
    EXPECT_EQ(g_AspectSettings[0 * kBodyCount + 4], 0);
    // The mirrored entry keeps its value: a click changes the setting for one order of the two
    // bodies.
    EXPECT_EQ(g_AspectSettings[4 * kBodyCount + 0], 1);
    // The live aspect is off as well, so the new setting has reached the calculation.
    EXPECT_EQ(doc->GetObjects()->GetCalc()->GetAspects()->GetAt(0, 4)->IsActive(), 0);
    EXPECT_TRUE(Calls().contains("repaint"));
}

TEST_F(CheckAspectTest, SettingsCommandFollowsTheTextPanelAndSkipsKindsWithOtherSettings)
{
    CCmdUI ui(ID_ORBS_ASPECTS);
    ui.DoUpdate(doc.get(), true);
    // An update that sets nothing leaves the value unset, which counts as enabled.
    EXPECT_TRUE(ui.m_enabled.value_or(true));
    doc->chart.textPanel = true;
    // A fresh object, since the first one could still carry the state of the earlier update.
    CCmdUI closed(ID_ORBS_ASPECTS);
    closed.DoUpdate(doc.get(), true);
    EXPECT_FALSE(closed.m_enabled.value_or(true));
    doc->chart.textPanel = false;

    // The midpoint kind has no pair grid or orb table here: no window opens (no scripted run).
    ScriptedModal none;
    doc->GetObjects()->SetChartKind(12);
    doc->OnConfigure();
    EXPECT_TRUE(none.Asked().empty());
}

TEST_F(CheckAspectTest, PairPageShadesTheLowerHalfAndNamesThePairUnderTheMouse)
{
    auto window = Open(kPairPage);
    CCheckGrid& grid = window->GetGrid();
    // grab() renders the widget into a pixmap, so the window need not be on screen.
    const QImage image = grid.GetWidget()->grab().toImage();
    // Row 5: column 2 lies before the diagonal, column 8 after it.
    const QPoint before = CellCentre(grid, 2, 5) + QPoint(grid.ColumnWidth() / 2 - 2, 0);
    const QPoint after = CellCentre(grid, 8, 5) + QPoint(grid.ColumnWidth() / 2 - 2, 0);
    EXPECT_EQ(image.pixelColor(before), grid.GetWidget()->palette().toolTipBase().color());
    EXPECT_EQ(image.pixelColor(after), grid.GetWidget()->palette().button().color());

    CKVCalc* calc = doc->GetObjects()->GetCalc();
    grid.OnMouseMove(0, CellCentre(grid, 4, 1));
    // The body of the row is named first and that of the column second: row 1, column 4.
    EXPECT_EQ(grid.ToolTipText(), calc->GetPlanet(1)->GetName() + QStringLiteral(" - ") + calc->GetPlanet(4)->GetName());

    // The orb pages paint too, with the header of aspect glyphs.
    window->SelectPage(3);
    EXPECT_FALSE(window->GetWidget()->grab().isNull());
}
