#include "ShellFixture.h"

#include "platform/gui/CommandActions.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Menu.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/ToolBar.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

void Record(CCmdTarget& target, const std::string& name, std::initializer_list<UINT> ids)
{
    for (UINT id : ids)
        target.MapCommand(id, [name] { Journal().push_back(name); });
}

}  // namespace

// View, document, child frame, main frame, application: the first that handles a command wins.
TEST_F(ShellTest, CommandsTravelViewDocumentChildMainApplication)
{
    TestDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    auto* child = main->MDIGetActive();
    ASSERT_NE(child, nullptr);
    CView* view = child->GetActiveView();
    ASSERT_NE(view, nullptr);

    Record(*view, "view", {100});
    Record(*doc, "document", {100, 101});
    Record(*child, "child", {100, 101, 102});
    Record(*main, "main", {100, 101, 102, 103});
    Record(*app, "application", {100, 101, 102, 103, 104});

    const std::vector<std::pair<UINT, std::string>> cases{
        {100, "view"}, {101, "document"}, {102, "child"}, {103, "main"}, {104, "application"}};
    for (const auto& [id, expected] : cases) {
        Journal().clear();
        EXPECT_TRUE(main->SendCommand(id)) << id;
        EXPECT_EQ(Journal(), std::vector<std::string>{expected}) << id;
    }
}

TEST_F(ShellTest, RangesUpdatesAndRefusedCommands)
{
    TestDoc* doc = NewDocument();
    std::vector<UINT> received;
    doc->MapCommandRange(6500, 6506, [&](UINT id) { received.push_back(id); });
    bool allowed = false;
    int checkedPane = 6502;
    doc->MapUpdateRange(6500, 6506, [&](CCmdUI* ui) {
        ui->SetCheck(ui->m_nID == static_cast<UINT>(checkedPane));
        ui->Enable(allowed || ui->m_nID != 6503);
    });

    EXPECT_TRUE(main->SendCommand(6505));
    EXPECT_FALSE(main->SendCommand(6503)) << "disabled by its update handler";
    EXPECT_FALSE(main->SendCommand(6507)) << "outside the range: nobody handles it";
    EXPECT_EQ(received, std::vector<UINT>{6505});

    // The update pass sets the shared actions; an id without any handler is disabled.
    CCommandActions& actions = app->Commands();
    QAction* pane3 = actions.Action(6503);
    QAction* pane2 = actions.Action(6502);
    QAction* pane4 = actions.Action(6504);
    QAction* unknown = actions.Action(4242);
    app->OnIdle();
    EXPECT_FALSE(pane3->isEnabled());
    EXPECT_TRUE(pane2->isChecked());
    EXPECT_FALSE(unknown->isEnabled());

    // A pass that finds nothing new changes no widget, so the loop can sleep.
    int changes = 0;
    for (const auto& [id, action] : actions.All())
        QObject::connect(action, &QAction::changed, action, [&changes] { ++changes; });
    app->OnIdle();
    EXPECT_EQ(changes, 0);

    // The pass runs when the event loop is about to wait.
    allowed = true;
    checkedPane = 6504;
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    EXPECT_TRUE(pane3->isEnabled());
    EXPECT_FALSE(pane2->isChecked());
    EXPECT_TRUE(pane4->isChecked());
}

TEST_F(ShellTest, IdlePassLeavesTheEntriesOfATrackedPopupAlone)
{
    // Only a target of the popup's own handles the command; the main route does not know it.
    QAction* own = app->Commands().Action(7001);
    own->setEnabled(true);
    app->Commands().SetSuspended(true);
    app->OnIdle();
    EXPECT_TRUE(own->isEnabled());
    app->Commands().SetSuspended(false);
    app->OnIdle();
    EXPECT_FALSE(own->isEnabled());
}

TEST_F(ShellTest, ActionsTakeMenuTextShortcutAndStripImage)
{
    QAction* save = app->Commands().Action(1003);
    app->Commands().LoadResources({901});
    main->ShowMenu(902);
    EXPECT_EQ(save->text(), QStringLiteral("&Guardar\tCtrl+G"));
    EXPECT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    ASSERT_FALSE(save->icon().isNull());
    const QImage image = save->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(8, 8), qRgb(40, 40, 200)) << "third image of the strip";
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "mask colour is transparent";
}

// The actions are shared: a popup that names a command its own way must not rename it in the
// main window's menu, and no menu shows a key the command does not have.
TEST_F(ShellTest, EachMenuShowsItsOwnTextsWithTheCommandsRealShortcut)
{
    app->Commands().LoadResources({901});
    main->ShowMenu(902);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(530));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    QStringList offered;
    ModalHook::Scope answers([&](const ModalRequest& request) {
        offered = request.items;
        return ModalAnswer::Choose(QString());
    });
    popup->TrackPopupMenu(TPM_RETURNCMD, 10, 10, main);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Guardar &todo\tCtrl+G"), QStringLiteral("Carta natal")}));

    QMenuBar* bar = main->GetMainWindow()->menuBar();
    ASSERT_NE(bar, nullptr);
    QMenu* file = bar->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    file->popup(QPoint(0, 0));
    EXPECT_EQ(app->Commands().Find(1003)->text(), QStringLiteral("&Guardar\tCtrl+G"));
    file->hide();
}

TEST_F(ShellTest, ToolbarControlsNotifyAlongTheRouteAndFollowTheirUpdates)
{
    TestDoc* doc = NewDocument();
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(main, 166));
    bar.SetButtons({ToolButton::DropDown(32831, 0), ToolButton::Button(32784, 1), ToolButton::Separator(280)});
    auto* combo = new QComboBox;
    main->WireControl(combo, 801);
    ASSERT_TRUE(bar.PlaceControl(2, combo, 0, 140));

    // A later button set keeps the control (it belongs to its owner, not to the set).
    bar.SetButtons({ToolButton::DropDown(32831, 0), ToolButton::Separator(200)});
    ASSERT_TRUE(bar.PlaceControl(1, combo, 0, 140));
    EXPECT_EQ(main->GetDlgItem(801), combo);

    std::vector<int> selections;
    doc->MapControl(CBN_SELENDOK, 801, [&] { selections.push_back(combo->currentIndex()); });
    doc->MapUpdate(801, [&](CCmdUI* ui) { ui->Enable(combo->count() > 0); });
    app->OnIdle();
    EXPECT_FALSE(combo->isEnabled());

    combo->addItems({QStringLiteral("0.1"), QStringLiteral("0.2")});
    app->OnIdle();
    EXPECT_TRUE(combo->isEnabled());
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(selections, std::vector<int>{1});

    // The drop-down arrow tells the active child frame which button it belongs to.
    UINT dropped = 0;
    main->MDIGetActive()->MapNotify(TBN_DROPDOWN, 166, [&](UINT, const void* extra, LRESULT* result) {
        dropped = static_cast<const NMTOOLBAR*>(extra)->iItem;
        *result = 0;
    });
    LRESULT result = -1;
    NMTOOLBAR info{166, 32831, bar.GetItemRect(0)};
    bar.OnNotify(166, TBN_DROPDOWN, &info, &result);
    EXPECT_EQ(dropped, 32831u);
    EXPECT_EQ(result, 0);
}
