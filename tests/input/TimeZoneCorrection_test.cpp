// The zone-correction dialog: what it shows for an offset, what OK returns, which typed values
// keep OK enabled, and where the spins stop.
#include "input/TimeZoneCorrection.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/TitleFit.h"
#include "support/ScriptedModal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

QLineEdit* Edit(CTimeZoneCorrection& dialog, UINT id)
{
    return dialog.GetDlgItemAs<QLineEdit>(id);
}

// Reads the button's current state, so it has to be called while the dialog's controls exist,
// which here means from inside a scripted step.
bool OkEnabled(CTimeZoneCorrection& dialog)
{
    return dialog.GetDlgItemAs<QPushButton>(IDOK)->isEnabled();
}

// Sends key presses straight to the widget, so the test needs neither keyboard focus nor an active
// window. sendEvent delivers synchronously and does not take ownership, which is why the event can
// live on the stack and the result can be read as soon as this returns.
void PressKey(QWidget* widget, int key, int times)
{
    for (int i = 0; i < times; ++i) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

TEST(TimeZoneCorrection, ShowsTheOffsetAndOkReturnsIt)
{
    struct Case
    {
        int hour, minute;
        bool positive;
        const char* hours;
        const char* minutes;
        double result;
    };
    // The result is in signed hours, with the sign covering the minutes too: 3:30 west gives -(3 +
    // 30/60) = -3.5. In the 0:14 case the hours read "0" without a minus, so the text alone cannot
    // carry the sign and the result must still come out negative.
    const Case cases[] = {
        {3, 30, false, "-3", "30", -3.5},
        {0, 14, false, "0", "14", -14.0 / 60.0},  // a western local mean time
        {14, 0, true, "14", "0", 14.0},           // Kiritimati
        {12, 0, false, "-12", "0", -12.0},
        {5, 45, true, "5", "45", 5.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        CTimeZoneCorrection dialog;
        // 30 December 1899 is day zero of COleDateTime, so the value holds just a time of day. It
        // is the size of the offset; the direction goes separately in m_bPositive.
        dialog.m_Offset = COleDateTime(1899, 12, 30, c.hour, c.minute, 0);
        dialog.m_bPositive = c.positive;
        ScriptedModal script;
        // The step runs while DoModal is waiting, so it must be scripted before that call.
        script.Then([&](const ModalRequest& r) {
            EXPECT_EQ(r.id, int(CTimeZoneCorrection::IDD));
            EXPECT_EQ(static_cast<QDialog*>(r.object)->windowTitle(), QString::fromUtf8("Corrección de zona horaria"));
            EXPECT_EQ(dialog.GetDlgItemAs<QLabel>(CTimeZoneCorrection::IDC_HOURS_LABEL)->text(), "Horas");
            EXPECT_EQ(dialog.GetDlgItemAs<QLabel>(CTimeZoneCorrection::IDC_MINUTES_LABEL)->text(), "Minutos");
            EXPECT_EQ(dialog.GetDlgItemAs<QPushButton>(IDOK)->text(), "Aceptar");
            EXPECT_EQ(dialog.GetDlgItemAs<QPushButton>(IDCANCEL)->text(), "Cancelar");
            EXPECT_EQ(Edit(dialog, CTimeZoneCorrection::IDC_HOURS)->text(), c.hours);
            EXPECT_EQ(Edit(dialog, CTimeZoneCorrection::IDC_MINUTES)->text(), c.minutes);
            EXPECT_TRUE(OkEnabled(dialog));
            // Wide enough for its whole title, the controls in the middle.
            QWidget* window = static_cast<QDialog*>(r.object);
            EXPECT_GE(window->width(), TitleWidth(*window));
            const int left = dialog.GetDlgItem(IDOK)->geometry().left();
            // QRect::right() is the last pixel inside the rectangle, hence the extra 1: in a
            // window 200 wide, a right() of 179 leaves a margin of 20.
            const int right = window->width() - 1 - dialog.GetDlgItem(IDCANCEL)->geometry().right();
            EXPECT_NEAR(left, right, 4);
            return ModalAnswer(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        ASSERT_TRUE(dialog.m_Hours.has_value());
        EXPECT_DOUBLE_EQ(*dialog.m_Hours, c.result);
    }
}

TEST(TimeZoneCorrection, TypedValuesEnableOkOnlyWithinTheLimits)
{
    struct Case
    {
        const char* hours;
        const char* minutes;
        bool enabled;
    };
    // The accepted range runs from -12:00 to 14:00 with minutes from 0 to 59, and the limits apply
    // to the whole offset: 13:59 passes, while 14:01 and -12:30 fail although each field alone is
    // in range. 65536 would become 0 if cut to 16 bits, and 99999999999 does not fit in 32 bits.
    const Case cases[] = {
        {"14", "0", true},    {"13", "59", true},  {"-12", "0", true},  {"0", "59", true},
        {"+2", "0", true},    {"15", "0", false},  {"65536", "0", false}, {"-13", "0", false},
        {"14", "1", false},   {"-12", "30", false}, {"0", "60", false},  {"", "0", false},
        {"3", "", false},     {"-", "0", false},    {"99999999999", "0", false},
    };
    CTimeZoneCorrection dialog;
    ScriptedModal script;
    script.Then([&](const ModalRequest&) {
        for (const Case& c : cases) {
            Edit(dialog, CTimeZoneCorrection::IDC_HOURS)->setText(c.hours);
            // Both fields are set before checking, so nothing carries over from the previous case.
            Edit(dialog, CTimeZoneCorrection::IDC_MINUTES)->setText(c.minutes);
            EXPECT_EQ(OkEnabled(dialog), c.enabled) << c.hours << ':' << c.minutes;
            EXPECT_EQ(dialog.TypedOffset().has_value(), c.enabled) << c.hours << ':' << c.minutes;
        }
        // OK on a value past the limits is refused with a message, whatever presses it.
        Edit(dialog, CTimeZoneCorrection::IDC_HOURS)->setText("65536");
        return ModalAnswer(IDOK);
    });
    // Answers the message box that the refused OK brings up.
    script.Then(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.m_Hours.has_value());
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].kind, ModalKind::MessageBox);
}

TEST(TimeZoneCorrection, SpinsStopAtTheirEndsAndCancelSetsNothing)
{
    CTimeZoneCorrection dialog;
    dialog.m_Offset = COleDateTime(1899, 12, 30, 2, 0, 0);
    ScriptedModal script;
    script.Then([&](const ModalRequest&) {
        QLineEdit* hours = Edit(dialog, CTimeZoneCorrection::IDC_HOURS);
        QLineEdit* minutes = Edit(dialog, CTimeZoneCorrection::IDC_MINUTES);
        struct Case
        {
            QLineEdit* edit;
            const char* from;
            int key;
            const char* to;
        };
        // Each case gets five presses, more than needed to reach the end: "12" stops at 14 after
        // two. "20" is first brought back to 14, then steps down five times to 9.
        const Case cases[] = {
            {hours, "12", Qt::Key_Up, "14"},    {hours, "-10", Qt::Key_Down, "-12"},
            {hours, "20", Qt::Key_Down, "9"},  {minutes, "57", Qt::Key_Up, "59"},
            {minutes, "2", Qt::Key_Down, "0"},
        };
        for (const Case& c : cases) {
            c.edit->setText(c.from);
            PressKey(c.edit, c.key, 5);
            EXPECT_EQ(c.edit->text(), c.to) << c.from;
        }
        // The arrows step too, and stop the same way.
        EXPECT_EQ(dialog.GetHoursSpin().GetBuddy(), hours);
        EXPECT_EQ(dialog.GetMinutesSpin().GetBuddy(), minutes);
        hours->setText("13");
        QWidget* arrows = dialog.GetHoursSpin().GetWidget();
        // Clicks near the top edge step up and those near the bottom step down. From 13, the first
        // click reaches 14 and the other two change nothing.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 2));
        EXPECT_EQ(hours->text(), "14");
        QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() - 3));
        // A single click down leaves 14 at once, so the clicks past the end were not stored up.
        EXPECT_EQ(hours->text(), "13");
        // The spins sit inside the edits' places.
        EXPECT_LE(hours->geometry().right(), dialog.GetHoursSpin().GetWidget()->geometry().left());
        return ModalAnswer(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The fields held a valid offset, 13 and 0, when the dialog was cancelled, yet no result is
    // set.
    EXPECT_FALSE(dialog.m_Hours.has_value());
}

}  // namespace
