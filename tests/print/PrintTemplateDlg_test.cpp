/*
 * Runs the print options dialogs with scripted answers and checks their captions, layout, enabling
 * rules and what OK or Cancel leaves behind. A test sets the option globals, Run builds the dialog
 * for a kind and hands it to a callback while it is open, and the globals or the registry are
 * compared once it has closed. The low half of an option word holds flags, and in word 0 the high
 * half holds the preview zoom.
 */
#include <gtest/gtest.h>

#include "model/Globals.h"
#include "model/IO.h"
#include "platform/core/Registry.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "print/PrintConstants.h"
#include "print/PrintTemplateDlg.h"
#include "support/ScriptedModal.h"
#include "support/SunkenFrame.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace print;

namespace {
class PrintOptionsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 0x64 is a zoom of 100, and 0xBFFF sets every flag except 0x4000. The globals are set
        // again before each test because a dialog closed with OK changes them.
        g_PrintOptions = {0x0064BFFF, 1};
        g_ShowPrintSettings = 1;
        g_PrintSort = 1;
    }

    // Runs the dialog of a kind; 'act' works its controls before OK (or Cancel).
    int Run(int kind, const std::function<void(CPrintTemplateDlg&)>& act, int answer = IDOK)
    {
        // The dialog is kept in the fixture, so it outlives the modal run; the next Run replaces
        // it.
        dialog = MakePrintTemplateDlg(kind);
        ScriptedModal modal;
        // The caption and template id are noted before the callback runs, so tests can compare
        // them after the dialog has closed.
        modal.Then([&](const ModalRequest& request) {
            title = request.caption;
            templateId = request.id;
            act(*dialog);
            return ModalAnswer(answer);
        });
        return dialog->DoModal();
    }
    static QCheckBox* Box(CPrintTemplateDlg& d, UINT id) { return d.GetDlgItemAs<QCheckBox>(id); }
    // The control is used without a null check, so the id must exist in the dialog of that kind.
    // Qt also reports a control as disabled when its parent is.
    static bool Enabled(CPrintTemplateDlg& d, UINT id) { return d.GetDlgItem(id)->isEnabled(); }

    std::unique_ptr<CPrintTemplateDlg> dialog;
    QString title;
    int templateId = 0;
};

// Gives 0 when the key cannot be opened, so a comparison is only telling against a word that is
// not zero.
uint32_t StoredOptions()
{
    CRegKey key;
    uint32_t value = 0;
    if (key.Open(HKEY_CURRENT_USER, CIO::KeyPath(QStringLiteral("Print")), KEY_READ) == ERROR_SUCCESS)
        key.QueryDWORDValue(QStringLiteral("PrintOptions"), value);
    return value;
}
} // namespace

TEST_F(PrintOptionsDialog, DialogOfEachKindWithItsCaptions)
{
    struct Case {
        int kind;
        int templateId;
        QString title;
        QString dataSheet;
        UINT zoomLabel;
        QString format;
    };
    // The zoom label's id belongs to the case because kind 12 has its own; the callback uses the
    // label unchecked, so a wrong id would crash instead of failing.
    const Case cases[] = {
        {0, 167, QStringLiteral("Imprimir: Natal"), QStringLiteral("Hoja de datos"), IDC_ZOOM_LABEL, QStringLiteral("Formato")},
        {8, 9506, QStringLiteral("Imprimir: ") + LoadStringPart(670, 0), QStringLiteral("Lista"), IDC_ZOOM_LABEL,
         QStringLiteral("Formato")},
        {12, 9505, QStringLiteral("Imprimir: ") + LoadStringPart(674, 0), QStringLiteral("Hoja de datos"),
         IDC_ZOOM_LABEL_HZ, QStringLiteral("Formato")},
    };
    for (const Case& c : cases) {
        QString dataSheet;
        QString zoom;
        QString format;
        QString ok;
        Run(c.kind, [&](CPrintTemplateDlg& d) {
            dataSheet = Box(d, IDC_DATA_SHEET)->text();
            zoom = d.GetDlgItemAs<QLabel>(c.zoomLabel)->text();
            format = d.GetDlgItemAs<QGroupBox>(IDC_GROUP_FORMAT)->title();
            ok = d.GetDlgItemAs<QPushButton>(IDOK)->text();
        }, IDCANCEL);
        EXPECT_EQ(templateId, c.templateId);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(dataSheet, c.dataSheet);
        EXPECT_EQ(zoom, QStringLiteral("Vista preliminar"));
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(ok, QStringLiteral("Aceptar"));
    }
}

// Every dialog of the family: the frame shows on all four sides, both groups are captioned, and
// the sort box of the midpoint and forecast dialogs has a row of its own inside the frame.
TEST_F(PrintOptionsDialog, TheFrameGroupsAndSortBoxRead)
{
    for (const int kind : {0, 7, 12}) {
        SCOPED_TRACE(kind);
        Run(kind, [&](CPrintTemplateDlg& d) {
            EXPECT_TRUE(SunkenFrameReads(d));
            for (const UINT group : {IDC_GROUP_FORMAT, IDC_GROUP_CHARTS})
                EXPECT_FALSE(d.GetDlgItemAs<QGroupBox>(group)->title().isEmpty()) << group;
            const QWidget* sort = d.GetDlgItem(IDC_SORT);
            if (kind == 0) {
                EXPECT_EQ(sort, nullptr);
                // This leaves only the callback, as a failed ASSERT below does too; the loop goes
                // on with the next kind.
                return;
            }
            ASSERT_NE(sort, nullptr);
            const QWidget* frame = d.GetWidget()->findChild<QWidget*>(QString::fromLatin1(COptionsTemplateDlg::kSunkenFrameName));
            ASSERT_NE(frame, nullptr);
            // The sort box must start below the settings box, so the two never share a row, and
            // must end at least 4 pixels above the frame's bottom edge.
            EXPECT_GT(sort->geometry().top(), d.GetDlgItem(IDC_SHOW_SETTINGS)->geometry().bottom());
            EXPECT_LE(sort->geometry().bottom() + 4, frame->geometry().bottom()) << "room below the sort box";
        }, IDCANCEL);
    }
}

TEST_F(PrintOptionsDialog, ChartDataGoWithTheChartGraphic)
{
    g_PrintOptions[0] = 0x00640001;   // chart graphic without the chart data
    // Both flags start as the opposite of what is expected, so the test fails if the callback
    // never runs.
    bool dataChecked = false;
    bool dataEnabledAfter = true;
    ASSERT_EQ(Run(0, [&](CPrintTemplateDlg& d) {
        // Bit 0x4000 is off in the word, yet the box shows checked because the chart graphic, bit
        // 0x1, is on.
        dataChecked = Box(d, IDC_CHART_DATA)->isChecked();
        Box(d, IDC_CHART_GRAPHIC)->click();
        dataEnabledAfter = Enabled(d, IDC_CHART_DATA);
        // The chart was the only block chosen, and OK is disabled with none, so another has to be
        // switched on before the dialog can be accepted.
        Box(d, IDC_DATA_SHEET)->click();   // something else to print
    }), IDOK);
    EXPECT_TRUE(dataChecked);
    EXPECT_FALSE(dataEnabledAfter);
    // Chart graphic and chart data must both be cleared, although the disabled data box was never
    // clicked itself.
    EXPECT_EQ(g_PrintOptions[0] & 0x4001u, 0u);
    EXPECT_EQ(g_PrintOptions[0] & 0x2u, 0x2u);
}

TEST_F(PrintOptionsDialog, OkNeedsABlockAndAllFollowsTheBoxes)
{
    bool okAfterNone = true;
    bool okAfterOne = false;
    bool allAtStart = true;
    bool allAfterAll = false;
    Run(0, [&](CPrintTemplateDlg& d) {
        allAtStart = Box(d, IDC_ALL)->isChecked();   // 0x4000 is on with the chart, 0x8000 has no box
        // All is checked at this point, so the click clears every block and OK goes off. One block
        // brings OK back, and a second click on All then checks them all again.
        Box(d, IDC_ALL)->click();
        okAfterNone = Enabled(d, IDOK);
        Box(d, IDC_EPILOGUE)->click();
        okAfterOne = Enabled(d, IDOK);
        Box(d, IDC_ALL)->click();
        allAfterAll = Box(d, IDC_ALL)->isChecked() && Box(d, IDC_COVER_PAGE)->isChecked();
    }, IDCANCEL);
    EXPECT_TRUE(allAtStart);
    EXPECT_TRUE(allAfterAll);
    EXPECT_FALSE(okAfterNone);
    EXPECT_TRUE(okAfterOne);
    EXPECT_EQ(g_PrintOptions[0], 0x0064BFFFu);   // Cancel keeps everything
}

TEST_F(PrintOptionsDialog, OkStoresTheWordsZoomAndFlags)
{
    g_PrintOptions[0] = 0x0050FFFF;   // with the export's 0x8000
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int tick = 0;
    ASSERT_EQ(Run(0, [&](CPrintTemplateDlg& d) {
        auto* slider = d.GetDlgItemAs<QSlider>(IDC_ZOOM);
        minimum = slider->minimum();
        maximum = slider->maximum();
        page = slider->pageStep();
        tick = slider->tickInterval();
        slider->setValue(60);
        // Both boxes start checked, so each click switches its option off.
        Box(d, IDC_MONOCHROME)->click();
        Box(d, IDC_SHOW_SETTINGS)->click();
    }), IDOK);
    EXPECT_EQ(minimum, 20);
    EXPECT_EQ(maximum, 100);
    EXPECT_EQ(page, 20);
    // The zoom of 60 is 0x3C in the high half, and the monochrome click clears 0x10, turning
    // 0xFFFF into 0xFFEF.
    EXPECT_EQ(tick, 10);
    // The export's glyph bit has no box here and stays (it used to be cleared for good).
    EXPECT_EQ(g_PrintOptions[0], 0x003CFFEFu);
    EXPECT_EQ(StoredOptions(), 0x003CFFEFu);
    EXPECT_EQ(g_ShowPrintSettings, 0);
}

TEST_F(PrintOptionsDialog, MidpointDialogKeepsTheHouseBits)
{
    // Trying the house bits both clear and set catches a dialog that clears them as well as one
    // that sets them.
    for (const uint32_t houses : {0x0u, 0x3000u}) {
        g_PrintOptions[0] = 0x00640001 | houses;
        bool allChecked = false;
        Run(12, [&](CPrintTemplateDlg& d) {
            Box(d, IDC_ALL)->click();
            allChecked = Box(d, IDC_ALL)->isChecked();
            Box(d, IDC_SORT)->click();
        });
        EXPECT_TRUE(allChecked);
        EXPECT_EQ(g_PrintOptions[0] & 0x3000u, houses);
        // The right side comes to 0x07EF: after All, bit 0x800 must be clear and the others in the
        // mask set. Bit 0x10 lies outside the mask and is not examined.
        EXPECT_EQ(g_PrintOptions[0] & 0x0FEFu, 0x0FEFu & ~0x10u & ~0x800u);
        EXPECT_EQ(g_PrintSort, 0);
        // The click toggles the sort box, so the second pass needs it on again to end at 0.
        g_PrintSort = 1;
    }
}

TEST_F(PrintOptionsDialog, ForecastDialogStoresTheDateOrder)
{
    g_PrintOptions[1] = 0x7;
    Run(7, [&](CPrintTemplateDlg& d) { Box(d, IDC_SORT)->click(); });
    // The order is bit 0x1 of the second word here: 0x7 becomes 0x6 and the two other bits are
    // kept.
    EXPECT_EQ(g_PrintOptions[1], 0x6u);
    EXPECT_EQ(g_PrintOptions[0] & 0x3000u, 0x3000u);   // its tiny house boxes are exchanged
}
