// The vocational options: the house rows and their pictures, clicks on the list, and the
// document's configuration command storing the choice on OK only.
#include "DocFakes.h"

#include "app/BerufsOptions.h"
#include "app/CommandIds.h"
#include "model/IO.h"
#include "model/KVBeruf.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"

#include <QDialog>
#include <QImage>
#include <QApplication>
#include <QMouseEvent>

namespace {

// Searches all descendants of the dialog by control id, since the list need not be a direct child.
// Gives null when the dialog has no such list.
QWidget* HouseList(QObject* dialog)
{
    for (QWidget* widget : dialog->findChildren<QWidget*>())
        if (CWnd::ControlId(widget) == CBerufsOptions::IDC_HOUSE_LIST)
            return widget;
    return nullptr;
}

// The vertical middle of a zero-based row, so house 1 is row 0. Row 12 is accepted too and gives a
// point half a row below the twelfth row, which the click test uses as a miss.
QPoint RowPoint(int row)
{
    return QPoint(60, row * CBerusList::kItemHeight + CBerusList::kItemHeight / 2);
}

// Sends a full click through Qt's event delivery, handled before the function returns. The release
// names the left button as the one that changed but reports no button as still held, as a real
// release does.
void Click(QWidget* widget, QPoint point)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// Runs the target's update handler for the command and reads the state it set. A handler that sets
// none counts as enabled.
bool Enabled(CCmdTarget& target, unsigned id)
{
    CCmdUI ui(id);
    ui.DoUpdate(&target, true);
    return ui.m_enabled.value_or(true);
}

// The options live in globals, so they are reset both before and after each test to keep one
// test's choice out of the next.
class BerufsTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetSettingsGlobals(); }
    void TearDown() override { ResetSettingsGlobals(); }
};

}  // namespace

TEST_F(BerufsTest, DefaultRowsShowHousesSixAndTenChosen)
{
    CBerufsOptions dialog(nullptr, nullptr);
    std::vector<QRgb> fills;
    // Runs while DoModal waits, standing in for the user. The pixels have to be collected here,
    // while the dialog's widgets exist, and are compared after it returns.
    ModalHook::Scope answers([&](const ModalRequest& request) {
        auto* dlg = static_cast<QDialog*>(request.object);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("Configuración"));
        QWidget* list = HouseList(dlg);
        // Tall enough for twelve rows, so that the sample point of the last one, at 11.5 row
        // heights, still lies inside the grabbed image.
        list->resize(200, CBerusList::kItemHeight * 12);
        const QImage image = list->grab().toImage();
        for (int row = 0; row < 12; ++row)
            fills.push_back(image.pixel(190, RowPoint(row).y()));
        return ModalAnswer(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(fills.size(), 12u);
    const QRgb light = QColorFromRef(GetSysColor(COLOR_3DLIGHT)).rgb();
    const QRgb window = QColorFromRef(GetSysColor(COLOR_WINDOW)).rgb();
    // Rows count from 0, so rows 5 and 9 are houses 6 and 10.
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(fills[std::size_t(row)], row == 5 || row == 9 ? light : window) << "house " << row + 1;
}

TEST_F(BerufsTest, ClicksToggleOnlyTheirRow)
{
    CBerufsOptions dialog(nullptr, nullptr);
    ModalHook::Scope answers([&](const ModalRequest&) {
        CBerusList& list = dialog.m_List;
        // From the default of houses 6 and 10, row 0 goes on and row 9 goes off. Row 3 changes
        // twice and the two points outside hit nothing, which leaves rows 0 and 5 set in the
        // expected array.
        list.OnLButtonUp(0, RowPoint(0));
        list.OnLButtonUp(0, RowPoint(9));
        list.OnLButtonUp(0, RowPoint(3));
        list.OnLButtonUp(0, RowPoint(3));                 // twice: back as it was
        list.OnLButtonUp(0, RowPoint(12));                // below the last row
        list.OnLButtonUp(0, QPoint(60, -3));              // above the first row
        return ModalAnswer(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::array<int32_t, 12> expected = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(dialog.m_List.m_Switches, expected);
    // Clicks on the house list must leave the dialog's other option equal to the stored setting.
    EXPECT_EQ(dialog.m_SignRulers, g_SignRulers);
}

class VocationCommandTest : public BerufsTest
{
protected:
    static void SetUpTestSuite() { UseLibraryEphemeris(); }
    static void TearDownTestSuite() { CKosmosEx::SetEphemerisFolder({}); }

    void SetUp() override
    {
        // The base reset comes first, so the document is built and its chart shown with default
        // settings.
        BerufsTest::SetUp();
        doc = std::make_unique<TestDoc>(&shell);
        doc->SetAtlas(&atlas);
        SetNative(*doc->GetObjects()->GetPersonInfo(), QStringLiteral("Doe, John"), 1950);
        ASSERT_EQ(doc->ShowNatal(), 1);
    }

    // The command as the framework sends it, the dialog answered after a click on house 1.
    bool SendConfigure(int answer)
    {
        // A disabled command is never sent, so false can mean either that or a command nobody
        // handled.
        if (!Enabled(*doc, ID_ORBS_ASPECTS))
            return false;
        ModalHook::Scope answers([&](const ModalRequest& request) {
            QWidget* list = HouseList(request.object);
            EXPECT_NE(list, nullptr);
            if (list)
                Click(list, RowPoint(0));
            return ModalAnswer(answer);
        });
        CmdMsg msg;
        msg.id = ID_ORBS_ASPECTS;
        // Drops the calls recorded so far, so that the checks after this command see only what it
        // caused.
        Calls().clear();
        return doc->OnCmdMsg(msg);
    }

    // The document holds pointers to the shell and the atlas. Declared after them, it is destroyed
    // before them.
    FakeShell shell;
    FakeAtlas atlas;
    std::unique_ptr<TestDoc> doc;
};

TEST_F(VocationCommandTest, OkStoresTheHousesAndShowsTheChartAgain)
{
    EXPECT_TRUE(Enabled(*doc, ID_ORBS_ASPECTS)) << "the orbs and aspects window of a natal chart";
    CmdMsg toVocation;
    // The same command id serves both windows: orbs and aspects for the natal chart, the house
    // options once the chart kind is 14.
    toVocation.id = kChartKindCommands[14];
    ASSERT_TRUE(doc->OnCmdMsg(toVocation));
    ASSERT_EQ(doc->GetObjects()->GetChartKind(), 14);
    const auto defaults = g_VocationOptions;

    // House 1 was clicked before this Cancel, so unchanged globals show that the dialog works on
    // its own copy until OK.
    ASSERT_TRUE(SendConfigure(IDCANCEL));
    EXPECT_EQ(g_VocationOptions, defaults) << "Cancel keeps the houses after clicks";
    EXPECT_FALSE(Calls().contains(QStringLiteral("show 14")));

    ASSERT_TRUE(SendConfigure(IDOK));
    EXPECT_EQ(g_VocationOptions[0], 1);
    EXPECT_TRUE(Calls().contains(QStringLiteral("show 14")));
    EXPECT_TRUE(Calls().contains(QStringLiteral("repaint")));
    EXPECT_TRUE(Calls().contains(QStringLiteral("data 1")));
    const auto chosen = g_VocationOptions;
    // The globals go back to their defaults before loading, so the chosen houses can only return
    // from the stored settings.
    ResetSettingsGlobals();
    CIO().LoadVocationOptions();
    EXPECT_EQ(g_VocationOptions, chosen) << "written to the registry";

    doc->chart.textPanel = true;
    EXPECT_FALSE(Enabled(*doc, ID_ORBS_ASPECTS)) << "disabled while the text panel is open";
}
