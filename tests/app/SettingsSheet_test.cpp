// The preferences sheet driven by control id through the modal hook: what its pages store, what
// takes effect at once, what Cancel leaves, and the cusp-orb page's value and spin range.
#include "ShellFixture.h"

#include "app/MainFrame.h"
#include "app/OrvantaApp.h"
#include "app/SettingsSheet.h"
#include "app/ShellIds.h"
#include "model/IO.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/FrameworkIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>

namespace {

// These tests open the preferences sheet without a user: the modal hook receives each dialog, a
// callback works its controls, and the hook's answer then stands for OK or Cancel. Settings
// globals are given known values before the sheet opens and compared after it closes. Where
// storage matters, the globals are overwritten and loaded again through CIO, so that the value
// cannot come from memory. The last test reaches the same sheet through a command of the running
// main frame.
template <class T>
T* Control(QObject* dialog, UINT id)
{
    // The type is part of the search because ids repeat between pages: 1001 is a push button on
    // the first page and a spin box on the cusp-orb page.
    for (T* widget : dialog->findChildren<T*>())
        if (CWnd::ControlId(widget) == id)
            return widget;
    // ADD_FAILURE, because an ASSERT macro returns void and cannot be used in a function with a
    // result.
    ADD_FAILURE() << "no control " << id;
    return nullptr;
}

class SettingsSheetTest : public ShellFixture
{
protected:
    // Runs the sheet; 'act' works the controls while it is open, then the sheet gets 'answer'.
    // Returns the sheet's result; message boxes raised on the way are counted.
    int Run(int startPage, int answer, const std::function<void(QObject*)>& act, int pageValue = 0)
    {
        CSettingsSheet sheet(QStringLiteral("Configuración"), nullptr, startPage);
        // Set before DoModal, so that the page opens with this value.
        sheet.m_Page2.m_nValue = pageValue;
        ModalHook::Scope answers([&](const ModalRequest& request) {
            // Message boxes and the finder come through the same hook while the sheet is open.
            // They have to be sorted out before act is called, since act looks for the sheet's own
            // controls.
            if (request.kind == ModalKind::MessageBox) {
                ++messages;
                return ModalAnswer(IDOK);
            }
            if (request.id == kFinderDialog) {
                ++finderRuns;
                return ModalHook::Unanswered(request);
            }
            // The controls are changed first and the answer is given afterwards, so OK or Cancel
            // finds the edited state.
            act(request.object);
            return ModalAnswer(answer);
        });
        const int result = sheet.DoModal();
        // Copied out here because the page belongs to the local sheet and goes with it on return.
        valueAfterRun = sheet.m_Page2.m_nValue;
        return result;
    }

    static constexpr int kFinderDialog = 158;
    int messages = 0;
    int finderRuns = 0;
    int valueAfterRun = -1;
};

}  // namespace

TEST(ArcSecondsText, FormatsAndReadsTheCoordinateEdit)
{
    // One row traced: 24 degrees are 86400 seconds, 5 minutes are 300, and with 30 more that makes
    // 86730. The minus sign stands for the whole value, not just the degrees.
    struct Row
    {
        const char* name;
        int32_t seconds;
        const char* text;
    };
    for (const Row& r : {Row{"zero", 0, "00°00'00"}, Row{"ayanamsa", 86730, "24°05'30"},
                         Row{"negative", -86730, "-24°05'30"}, Row{"three-digit degrees", 359 * 3600 + 59 * 60 + 59, "359°59'59"}}) {
        EXPECT_EQ(FormatArcSeconds(r.seconds), QString::fromUtf8(r.text)) << r.name;
        // No row expects 1, so the zero row passes only if the parser really writes its result.
        int32_t back = 1;
        EXPECT_TRUE(ParseArcSeconds(QString::fromUtf8(r.text), &back)) << r.name;
        EXPECT_EQ(back, r.seconds) << r.name;
    }
    // Missing seconds, wrong separators and a trailing character are all refused. The target is
    // null, so a refusal must not write through it.
    for (const char* bad : {"", "abc", "24°05", "24 05 30", "24°05'30x"})
        EXPECT_FALSE(ParseArcSeconds(QString::fromUtf8(bad), nullptr)) << bad;
}

TEST_F(SettingsSheetTest, OkStoresThePreferencesInMemoryAndRegistry)
{
    // The check boxes are worked by click(), which toggles, so the starting state has to be known
    // for the expected 0.
    g_AutoLoad = 1;
    g_ShowPrintSettings = 1;
    const int result = Run(0, IDOK, [](QObject* d) {
        EXPECT_EQ(Control<QComboBox>(d, 1029)->count(), 15);
        // The item's data holds the kind number, so the check does not depend on the order of the
        // list.
        EXPECT_EQ(Control<QComboBox>(d, 1029)->currentData().toInt(), 6) << "the initial default kind";
        EXPECT_EQ(Control<QCheckBox>(d, 1022)->text(), QString::fromUtf8("Abrir automáticamente el último horóscopo"));
        EXPECT_EQ(Control<QLineEdit>(d, 1035)->text(), QString::fromUtf8("00°00'00"));
        Control<QLineEdit>(d, 1035)->setText(QString::fromUtf8("24°05'30"));
        Control<QLineEdit>(d, 1030)->setText(QString::fromUtf8("Mío"));
        Control<QCheckBox>(d, 1022)->click();
        Control<QCheckBox>(d, 1031)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(g_ZodGrad, 86730);
    EXPECT_EQ(g_ZodType, QString::fromUtf8("Mío"));
    EXPECT_EQ(g_AutoLoad, 0);
    EXPECT_EQ(g_ShowPrintSettings, 0);

    // Clears what OK left in memory; without this the checks below would pass even if nothing had
    // been stored.
    ResetSettingsGlobals();
    CIO().LoadGeneralSettings();
    EXPECT_EQ(g_ZodGrad, 86730) << "stored as arc seconds";
    EXPECT_EQ(g_ZodType, QString::fromUtf8("Mío"));
    EXPECT_EQ(g_AutoLoad, 0);
}

TEST_F(SettingsSheetTest, ImmediateChangesStandAfterCancelAndTheRestDoesNot)
{
    // Opening for writing leaves an empty file behind, which is why a size above 0 at the end
    // proves the rebuild.
    ASSERT_TRUE(QFile(UsersFile()).open(QIODevice::WriteOnly)) << "a damaged list to be rebuilt";
    ASSERT_TRUE(WriteChart(ChartFolder() + QStringLiteral("Ana.kvd"), QStringLiteral("Ana"), 11));  // not a first start
    const uint32_t initialStyle = g_TransitKalender;
    int stylesAfterClicks[2] = {};
    const int result = Run(0, IDCANCEL, [&](QObject* d) {
        QComboBox* kinds = Control<QComboBox>(d, 1029);
        kinds->setCurrentIndex(3);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand to reach the page's handler.
        emit kinds->activated(3);
        Control<QCheckBox>(d, 1000)->click();
        stylesAfterClicks[0] = int(g_TransitKalender);
        Control<QCheckBox>(d, 1022)->click();
        Control<QLineEdit>(d, 1035)->setText(QString::fromUtf8("10°00'00"));
        Control<QPushButton>(d, 1001)->click();
        stylesAfterClicks[1] = int(g_TransitKalender);
        // The reset value 0x50010025 has bit 0 set, the bit this check box toggles, so the box
        // must be checked again after the reset.
        EXPECT_TRUE(Control<QCheckBox>(d, 1000)->isChecked()) << "the check box shows the reset style";
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(g_DefaultChartKind, 3) << "taken at the selection";
    EXPECT_EQ(uint32_t(stylesAfterClicks[0]), initialStyle ^ 1u) << "bit 0 toggled at the click";
    EXPECT_EQ(uint32_t(stylesAfterClicks[1]), 0x50010025u);
    EXPECT_EQ(g_TransitKalender, 0x50010025u) << "the reset stands after Cancel";
    // The automatic-open box was clicked and an ayanamsa typed as well, but both wait for OK and
    // keep their starting values.
    EXPECT_EQ(g_AutoLoad, 1);
    EXPECT_EQ(g_ZodGrad, 0);
    EXPECT_TRUE(QFile::exists(UsersFile()));
    EXPECT_GT(QFile(UsersFile()).size(), 0) << "the known-chart list was rebuilt";
    EXPECT_EQ(finderRuns, 1) << "by the finder";
}

TEST_F(SettingsSheetTest, UnreadableAyanamsaKeepsTheSheetOpenAndTheOldValue)
{
    g_ZodGrad = 1234;
    const int result = Run(0, IDOK, [](QObject* d) { Control<QLineEdit>(d, 1035)->setText(QStringLiteral("abc")); });
    // The hook answered IDOK, yet the page rejects the text with one message, and the run ends as
    // IDCANCEL.
    EXPECT_EQ(result, IDCANCEL) << "OK refused";
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(g_ZodGrad, 1234);
}

TEST_F(SettingsSheetTest, CuspOrbPageShowsTheLimitAndKeepsTheSpinInRange)
{
    // Differs from the page value 3 passed to Run, to tell the two sources apart: the label starts
    // from the limit, the spin box from the page value.
    g_HouseLimit = 5;
    QStringList shown;
    int spinAtStart = -1;
    Run(1, IDOK, [&](QObject* d) {
        // Both tabs carry their pictures, each its own.
        auto* tabs = d->findChild<QTabWidget*>();
        // An ASSERT in here leaves only the lambda; Run still answers the sheet and finishes.
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 2);
        // Icons have no equality operator, so the pictures are rendered and compared by their
        // pixels.
        const QImage first = tabs->tabIcon(0).pixmap(16, 16).toImage();
        const QImage second = tabs->tabIcon(1).pixmap(16, 16).toImage();
        EXPECT_FALSE(first.isNull());
        EXPECT_FALSE(second.isNull());
        EXPECT_NE(first, second);
        QSpinBox* spin = Control<QSpinBox>(d, 1001);
        QLabel* value = Control<QLabel>(d, 1002);
        shown << value->text();
        spinAtStart = spin->value();
        EXPECT_EQ(Control<QLabel>(d, 1058)->text(),
                  QString::fromUtf8("de la cúspide siguiente\ndebe interpretarse en la casa siguiente."));
        // The range is 0 to 10: 15 is cut to 10, and -2 below becomes 0. The label follows each
        // change at once.
        spin->setValue(15);
        shown << value->text();
        spin->setValue(-2);
        shown << value->text();
        spin->setValue(4);
        shown << value->text();
    }, 3);
    EXPECT_EQ(spinAtStart, 3) << "the page value until the spin moves";
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("5°"), QString::fromUtf8("10°"), QString::fromUtf8("0°"),
                                  QString::fromUtf8("4°")}));
    EXPECT_EQ(valueAfterRun, 4);
}

TEST_F(SettingsSheetTest, ApplyOfTheCuspOrbPageSetsTheLimit)
{
    g_HouseLimit = 0;
    // Cancel ends the sheet, so the 7 can only have come from the Apply button.
    Run(1, IDCANCEL, [](QObject* d) {
        Control<QSpinBox>(d, 1001)->setValue(7);
        for (QPushButton* button : d->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Aplicar"))
                button->click();
    });
    EXPECT_EQ(g_HouseLimit, 7);
}

TEST_F(SettingsSheetTest, ChartWindowTakesTheCuspOrbOnOkOnly)
{
    const QString chart = ChartFolder() + QStringLiteral("Lopez, Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("López, Ana"), 4242));
    COrvantaApp app({chart});
    ASSERT_TRUE(app.InitInstance());
    // Lets the work posted during start-up run before the active chart window is asked for.
    QApplication::processEvents();
    CMainFrame* frame = app.GetOrvantaMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetActiveChartFrame(), nullptr);

    // Cancel goes first, so the value stored at the end is the one from the OK pass. Each pass
    // starts again from 2, which Cancel must leave alone.
    for (const int answer : {IDCANCEL, IDOK}) {
        g_HouseLimit = 2;
        int startPage = -1;
        ModalHook::Scope answers([&](const ModalRequest& request) {
            if (auto* tabs = request.object->findChild<QTabWidget*>())
                startPage = tabs->currentIndex();
            Control<QSpinBox>(request.object, 1001)->setValue(4);
            return ModalAnswer(answer);
        });
        EXPECT_TRUE(frame->SendCommand(shell::ID_CUSP_ORB));
        EXPECT_EQ(startPage, 1) << "opened on the cusp-orb page";
        EXPECT_EQ(g_HouseLimit, answer == IDOK ? 4 : 2) << answer;
    }
    // Overwritten so that the 4 can only come from the stored settings.
    g_HouseLimit = 0;
    CIO().LoadChartDisplaySettings();
    EXPECT_EQ(g_HouseLimit, 4) << "stored with the display settings";
    frame->OnClose();
}
