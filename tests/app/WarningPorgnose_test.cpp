// The forecast options dialog run modally, with the hook acting on its controls by id: the
// period arithmetic of each kind, the date notices, the body tables and what OK hands back.
#include "app/WarningPorgnose.h"
#include "app/WarningPorgnoseIds.h"
#include "controls/MacButton.h"
#include "input/EditDate.h"
#include "platform/core/Clock.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/MetaFileDC.h"
#include "platform/core/SymbolText.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>

using namespace fcopts;

namespace {

COleDateTime Day(int y, int m, int d)
{
    return COleDateTime(y, m, d, 0, 0, 0);
}

// Keeps the first ten characters, the date part such as 2026-04-17, so that a time of day never
// affects a comparison.
std::string Iso(const COleDateTime& date)
{
    return date.FormatIso().left(10).toStdString();
}

// Fixes today at 15 April 2026 and starts from the period 10 to 17 April with 12 April as current
// date. The clock is declared before the dialog, so it already holds when the dialog is
// constructed and outlasts it.
class ForecastOptionsTest : public ::testing::Test
{
protected:
    ForecastOptionsTest()
    {
        // Gives each body its own glyph, name and colour, so that a mixed-up row would show: body
        // 12 is B12 with glyph 0x4D.
        for (int body = 0; body < kBodyCount; ++body)
            dialog.SetBody(body, uint8_t(0x41 + body), QStringLiteral("B%1").arg(body), RGB(body, 0, 0), body);
        dialog.SetStart(Day(2026, 4, 10));
        dialog.SetEnd(Day(2026, 4, 17));
        dialog.SetCurrent(Day(2026, 4, 12));
    }

    // Runs the dialog; 'act' works on the open dialog, then the dialog is answered.
    int Run(const std::function<void()>& act, int answer = IDOK)
    {
        ScriptedModal modal;
        modal.Then([&](const ModalRequest& request) {
            EXPECT_EQ(request.id, int(IDD_FORECAST_OPTIONS));
            act();
            return ModalAnswer(answer);
        });
        return dialog.DoModal();
    }

    CEditDate* DateEdit(UINT id) const { return dynamic_cast<CEditDate*>(CWnd::FromWidget(dialog.GetDlgItem(id))); }
    std::string Shown(UINT id) const { return Iso(DateEdit(id)->GetDate(false)); }
    // Sets the date and then sends the change notice by hand. Calling SetDate alone leaves the
    // dialog untold, which the test of OK relies on.
    void Type(UINT id, const COleDateTime& date)
    {
        DateEdit(id)->SetDate(date);
        dialog.SendMessage(WM_ORV_CHANGED, DateEdit(id)->GetSafeHwnd(), 0);
    }
    // The mode doubles as the combo index. Changing the index from code does not run the dialog's
    // handler, so the command is sent as well.
    void Choose(int mode)
    {
        dialog.GetDlgItemAs<QComboBox>(IDC_PERIOD)->setCurrentIndex(mode);
        dialog.OnCommand(IDC_PERIOD, CBN_SELENDOK);
    }
    QCheckBox* Box(UINT id) const { return dialog.GetDlgItemAs<QCheckBox>(id); }
    QCheckBox* Body(int body) const { return Box(IDC_BODY_FIRST + UINT(body)); }

    ScopedClock clock{QDateTime(QDate(2026, 4, 15), QTime(10, 30))};
    CWarningPorgnose dialog;
};

TEST_F(ForecastOptionsTest, OpensWithTheTableTextsAndCollapsed)
{
    Run([&] {
        EXPECT_EQ(dialog.GetWindowText(), QStringLiteral("Configuración"));
        EXPECT_EQ(dialog.GetDlgItemAs<QGroupBox>(IDC_GROUP)->title(), QStringLiteral("Pronóstico de tránsitos"));
        EXPECT_EQ(dialog.GetDlgItemAs<QPushButton>(IDC_MORE)->text(), QStringLiteral("Asteroides/Uranianos"));
        EXPECT_EQ(Box(IDC_MONTH_START)->text(), QStringLiteral("Comienzo del mes"));
        EXPECT_EQ(Box(IDC_ALL_MAIN)->text(), QStringLiteral("Todos"));
        auto* combo = dialog.GetDlgItemAs<QComboBox>(IDC_PERIOD);
        ASSERT_EQ(combo->count(), 4);
        EXPECT_EQ(combo->itemText(2), QStringLiteral("1 año"));
        EXPECT_EQ(combo->itemText(3), QStringLiteral("Usuario"));
        EXPECT_EQ(Body(12)->text(), QStringLiteral("B12"));
        // Both must be false. isVisibleTo asks whether the box would show with its dialog, so a
        // box merely hidden along with its parent does not pass.
        for (int body : {34, 35, 36})
            EXPECT_FALSE(Body(body)->isEnabled() || Body(body)->isVisibleTo(dialog.GetWidget())) << body;

        const QWidget* more = dialog.GetDlgItem(IDC_MORE);
        // Works out to the button's top plus twice its height plus 5: with y 200 and height 25, 2
        // * 225 - 200 + 5 = 255. The folded dialog thus ends one button height and 5 pixels below
        // the button.
        const int collapsed = 2 * (more->y() + more->height()) - more->y() + 5;
        EXPECT_EQ(dialog.GetWidget()->height(), collapsed);
        EXPECT_LT(collapsed, Body(11)->y());  // the lower rows are out of sight
        dialog.OnCommand(IDC_MORE, BN_CLICKED);
        // Unfolded, the dialog is at least four logical inches high (384 pixels at 96 dpi) and
        // reaches past the row of body 30.
        EXPECT_GE(dialog.GetWidget()->height(), 4 * dialog.GetWidget()->logicalDpiY());
        EXPECT_GE(dialog.GetWidget()->height(), Body(30)->y() + Body(30)->height());
        dialog.OnCommand(IDC_MORE, BN_CLICKED);
        EXPECT_EQ(dialog.GetWidget()->height(), collapsed);
    });
}

TEST_F(ForecastOptionsTest, EachPeriodKindSetsTheEndAndKeepsTheCurrentDateInside)
{
    struct Case
    {
        int mode;
        COleDateTime current;
        const char* end;
        const char* shownCurrent;
        bool endEditable;
    };
    // The start is 10 April in every case. Week, month and year replace the end of 30 April set
    // below, and only the user's own period keeps it. A current date outside the result goes to
    // the nearer limit: 1 May becomes 17 April for the week, 1 April becomes 10 April for the
    // month.
    for (const Case& c : {Case{kModeWeek, Day(2026, 5, 1), "2026-04-17", "2026-04-17", false},
                          Case{kModeMonth, Day(2026, 4, 1), "2026-05-10", "2026-04-10", false},
                          Case{kModeYear, Day(2026, 12, 1), "2027-04-10", "2026-12-01", false},
                          Case{kModeUser, Day(2026, 6, 1), "2026-04-30", "2026-04-30", true}}) {
        SCOPED_TRACE(c.mode);
        dialog.SetMode(c.mode);
        dialog.SetEnd(Day(2026, 4, 30));
        dialog.SetCurrent(c.current);
        Run([&] {
            EXPECT_EQ(Shown(IDC_END), c.end);
            EXPECT_EQ(Shown(IDC_CURRENT), c.shownCurrent);
            EXPECT_EQ(dialog.GetDlgItem(IDC_END)->isEnabled(), c.endEditable);
        });
        // OK hands back the corrected dates, not the ones set before opening.
        EXPECT_EQ(Iso(dialog.GetEnd()), c.end);
        EXPECT_EQ(Iso(dialog.GetCurrent()), c.shownCurrent);
    }
}

TEST_F(ForecastOptionsTest, DateNoticesKeepThePeriodInOrder)
{
    dialog.SetMode(kModeUser);
    // The steps build on each other: each notice works on the dates left by the one before,
    // beginning with 10 to 17 April.
    Run([&] {
        Type(IDC_CURRENT, Day(2026, 5, 20));  // after the end: moved to the end
        EXPECT_EQ(Shown(IDC_CURRENT), "2026-04-17");
        Type(IDC_CURRENT, Day(2026, 3, 1));  // before the start: moved to the start
        EXPECT_EQ(Shown(IDC_CURRENT), "2026-04-10");
        Type(IDC_END, Day(2026, 4, 2));  // before the start: start, then a week after it
        EXPECT_EQ(Shown(IDC_END), "2026-04-17");
        EXPECT_EQ(Shown(IDC_CURRENT), "2026-04-10");

        Choose(kModeWeek);  // "1 semana" after "Usuario" recomputes and locks the end
        Type(IDC_START, Day(2026, 2, 3));
        EXPECT_EQ(Shown(IDC_END), "2026-02-10");
        EXPECT_FALSE(dialog.GetDlgItem(IDC_END)->isEnabled());
        // The month's length follows the start: 3 February plus 28 days is 3 March, where a fixed
        // 30 days would give 5 March.
        Choose(kModeMonth);  // February has 28 days in 2026
        EXPECT_EQ(Shown(IDC_END), "2026-03-03");
        // Going to the user's period only unlocks the end; the date last computed stays as the
        // starting point for editing.
        Choose(kModeUser);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_END)->isEnabled());
        EXPECT_EQ(Shown(IDC_END), "2026-03-03");
    });
    EXPECT_EQ(dialog.GetMode(), kModeUser);
    EXPECT_EQ(Iso(dialog.GetStart()), "2026-02-03");
}

TEST_F(ForecastOptionsTest, StartOfTheMonth)
{
    // Cancelled, because only the state of the box on opening matters here.
    for (const auto& [start, checked] : {std::pair{Day(2026, 4, 1), true}, std::pair{Day(2026, 4, 10), false}}) {
        dialog.SetStart(start);
        Run([&] { EXPECT_EQ(Box(IDC_MONTH_START)->isChecked(), checked); }, IDCANCEL);
    }
    dialog.SetMode(kModeUser);
    dialog.SetStart(Day(2026, 3, 3));
    dialog.SetEnd(Day(2026, 3, 20));  // before today: the end moves a week past today
    Run([&] {
        // The box goes by today's month, not by that of the start: 3 March becomes 1 April.
        // Clearing it sets today, 15 April, and does not bring 3 March back.
        Box(IDC_MONTH_START)->click();
        EXPECT_EQ(Shown(IDC_START), "2026-04-01");
        EXPECT_EQ(Shown(IDC_END), "2026-04-22");
        Box(IDC_MONTH_START)->click();
        EXPECT_EQ(Shown(IDC_START), "2026-04-15");
    });
}

TEST_F(ForecastOptionsTest, BodySwitchesGoToTheSelectedKindAndTheUserTable)
{
    for (int body : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36})
        dialog.SetSwitch(kModeWeek, body, 1);
    dialog.SetMode(kModeWeek);
    Run([&] {
        EXPECT_TRUE(Box(IDC_ALL_MAIN)->isChecked());
        for (int body : {34, 35, 36}) {  // never on in this dialog, whatever the table says
            EXPECT_FALSE(Body(body)->isChecked());
            EXPECT_EQ(dialog.GetCurrentSwitch(body), 0);
            // These boxes are disabled and click() does nothing on a disabled button, so the state
            // and the command are forced separately to show that the handler refuses them too.
            Body(body)->setChecked(true);
            dialog.OnCommand(IDC_BODY_FIRST + UINT(body), BN_CLICKED);
            EXPECT_EQ(dialog.GetCurrentSwitch(body), 0);
        }
        Body(3)->click();
        EXPECT_FALSE(Box(IDC_ALL_MAIN)->isChecked());
        Body(20)->click();

        // From here the switches act on the year's table; the two clicks above went to the week's.
        Choose(kModeYear);
        Box(IDC_ALL_MAIN)->click();
        EXPECT_TRUE(Body(33)->isChecked());
        EXPECT_FALSE(Body(20)->isChecked());
    });
    // A click on a single body is written to the selected kind and to the user table, so body 20
    // is on in both, while the month's table stays as it was.
    EXPECT_EQ(dialog.GetSwitch(kModeWeek, 3), 0);
    EXPECT_EQ(dialog.GetSwitch(kModeWeek, 20), 1);
    EXPECT_EQ(dialog.GetSwitch(kModeWeek, 35), 0);
    EXPECT_EQ(dialog.GetSwitch(kModeUser, 3), 0);
    EXPECT_EQ(dialog.GetSwitch(kModeUser, 20), 1);
    EXPECT_EQ(dialog.GetSwitch(kModeMonth, 20), 0);
    for (int body : {0, 10, 31, 33})
        EXPECT_EQ(dialog.GetSwitch(kModeYear, body), 1) << body;
    EXPECT_EQ(dialog.GetSwitch(kModeYear, 20), 0);
    EXPECT_EQ(dialog.GetSwitch(kModeUser, 0), 0);  // "Todos" leaves the user table alone
}

TEST_F(ForecastOptionsTest, OkStoresTheEditsAndCancelKeepsTheCallersValues)
{
    dialog.SetMode(kModeUser);
    EXPECT_EQ(Run([&] {
                  // A period that the notices never saw come out of order is mended on OK.
                  DateEdit(IDC_END)->SetDate(Day(2026, 4, 1));
              }),
              IDOK);
    // The end of 1 April lies before the start of 10 April, so it becomes the start plus seven
    // days, as it does after a notice.
    EXPECT_EQ(Iso(dialog.GetEnd()), "2026-04-17");

    dialog.SetStart(Day(2026, 4, 10));
    EXPECT_EQ(Run([&] { Type(IDC_START, Day(2026, 1, 5)); }, IDCANCEL), IDCANCEL);
    EXPECT_EQ(Iso(dialog.GetStart()), "2026-04-10");
}

TEST_F(ForecastOptionsTest, DamagedSettingsOpenOnSafeValues)
{
    // Mode 7 is outside the four kinds and falls back to the week. The null start becomes today,
    // 15 April, and the end follows a week later.
    dialog.SetMode(7);
    COleDateTime missing;
    missing.SetStatus(COleDateTime::null);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    dialog.SetStart(missing);
    dialog.SetEnd(invalid);
    Run([&] {
        EXPECT_EQ(dialog.GetDlgItemAs<QComboBox>(IDC_PERIOD)->currentIndex(), kModeWeek);
        EXPECT_EQ(Shown(IDC_START), "2026-04-15");
        EXPECT_EQ(Shown(IDC_END), "2026-04-22");
    });
    EXPECT_EQ(dialog.GetMode(), kModeWeek);
}

}  // namespace

// Each row draws its body's glyph in the body's colour before the name; a body of the second
// chart is listed under its index without the chart-2 flag.
TEST_F(ForecastOptionsTest, BodyRowsDrawTheirGlyphInTheBodysColour)
{
    const COLORREF red = RGB(200, 16, 16);
    // 4 | 0x40 is 0x44; the stored index must come back as 4. Body 5, set without the flag by the
    // fixture, keeps its index.
    dialog.SetBody(4, 0x34, QStringLiteral("Marte"), red, 4 | 0x40);  // the glyph of Mars
    EXPECT_EQ(dialog.GetBody(4).index, 4);
    EXPECT_EQ(dialog.GetBody(5).index, 5);
    Run([&] {
        auto* box = dynamic_cast<CMacCheckBox*>(Body(4));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Marte"));
        // Records the drawing calls instead of painting, so that colour, font and text can be
        // checked exactly.
        CMetaFileDC meta;
        ASSERT_TRUE(meta.Create());
        const int room = box->DrawGlyph(meta);
        EXPECT_GT(room, 0);
        COLORREF colour = 0;
        QString face;
        QStringList texts;
        // Follows the records in order and keeps the latest colour and font, since those apply to
        // a text when it is drawn. A colour set only after the glyph would fail.
        for (const MetaRecord& r : meta.Records()) {
            if (r.op == MetaOp::SetTextColor)
                colour = COLORREF(r.args.at(0));
            if (r.op == MetaOp::SelectFont && r.font)
                face = r.font->lf.FaceName();
            if (r.op == MetaOp::TextOut || r.op == MetaOp::ExtTextOut) {
                texts << r.text;
                // Only the three colour bytes are compared; the mask drops the top byte.
                EXPECT_EQ(colour & 0xFFFFFF, red);
                EXPECT_EQ(face, QString::fromLatin1(kSymbolFontFace));
            }
        }
        // Exactly one text is drawn, the single glyph; the name must not appear among the records.
        EXPECT_EQ(texts, QStringList{QString(QChar(0x34))});
        // The rendered row shows the colour: the glyph's pixels are the body's red (smoothed).
        const QImage image = box->Render();
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < room + 17 && !drawn; ++x) {
                // Wide limits, because smoothing blends the edges with the background. The full
                // colour (200, 16, 16) passes, while white and greys fail on green and blue. One
                // matching pixel is enough and ends both loops.
                const QColor pixel(image.pixel(x, y));
                drawn = pixel.red() > 150 && pixel.green() < 90 && pixel.blue() < 90;
            }
        EXPECT_TRUE(drawn);
    });
}
