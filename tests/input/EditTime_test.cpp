/*
 * Drives the time edit with key and mouse input under 12-hour and 24-hour locales and checks its
 * text, fields and stored moment. The edit shows just a clock time but holds a full date and time,
 * so steps past midnight change a day that is not visible, while typed digits keep it. Arrow keys,
 * the spin and Enter notify the parent; typing alone does not. AM/PM is a third field that can be
 * selected, but clicks and the spin go no further than the minutes.
 */
#include "EditsFixture.h"

#include "input/EditTime.h"

#include <QLineEdit>

namespace {

struct TimeEdit : LocaleEdit<CEditTime>
{
    explicit TimeEdit(const char* locale) : LocaleEdit(locale, 100, 1034) {}
};

}  // namespace

TEST(EditTime, ShowsTheLocaleClock)
{
    const COleDateTime moment(2020, 5, 6, 13, 7, 0);
    struct Row
    {
        const char* locale;
        const char* text;
    };
    for (const Row& row : {Row{"es_ES", "13:07"}, Row{"en_US", "01:07 PM"}, Row{"de_DE", "13:07"}}) {
        SCOPED_TRACE(row.locale);
        TimeEdit t(row.locale);
        t.edit.SetTime(moment);
        EXPECT_EQ(t.Text(), row.text);
        // The hour is read on the 24-hour clock whatever the text shows: "01:07 PM" is 13.
        EXPECT_EQ(t.edit.GetHour(), 13);
        EXPECT_EQ(t.edit.GetMinute(), 7);
    }
}

TEST(EditTime, TypingTable)
{
    // Traced for "25" on 10:30: the 2 makes the hour 20; the 5 would make 25, so the hour becomes
    // 23 and the 5 goes on as the first minute digit, giving 23:50 with the caret at 4.
    const TypingCase rows[] = {
        {"en_US", "10:30 AM", 0, "00", "12:30 AM", 3},   // 0, 0 on a 12-hour clock: 12
        {"en_US", "10:30 AM", 0, "13", "12:30 AM", 4},   // no 13: the 3 goes on to the minutes
        {"en_US", "10:30 AM", 0, "5", "05:30 AM", 2},
        {"en_US", "10:30 AM", 3, "45p", "10:45 PM", 7},  // lower case turned to upper
        {"en_US", "10:30 AM", 5, "m", "10:30 AM", 6},    // the blank is passed, M only at 7
        {"en_US", "13:30 AM", 0, "1", "12:30 AM", 1},
        {"es_ES", "10:30", 0, "25", "23:50", 4},         // 24-hour: 2, 5 makes 23, 5 to the minutes
        {"es_ES", "10:30", 0, "7", "07:30", 2},
        {"es_ES", "15:30", 0, "2", "23:30", 1},          // a 2 over 15 keeps the hour below 24
        {"es_ES", "10:30", 3, "7", "10:07", 5},          // 6-9 as first minute digit: 07
        {"es_ES", "10:30", 2, ":1", "10:10", 4},
        {"es_ES", "10:30", 5, "1P", "10:30", 5},
        {"de_DE", "10:30", 0, "0915", "09:15", 5},
    };
    ExpectTyping<TimeEdit>(rows);
}

TEST(EditTime, HoursOfTheTwelveHourClock)
{
    TimeEdit t("en_US");
    struct Row
    {
        const char* text;
        int hour;
    };
    // 12 is the special hour: 12 AM is 0 and 12 PM stays 12, while the other PM hours add 12, so
    // 01:15 PM is 13.
    for (const Row& row : {Row{"12:30 PM", 12}, Row{"12:30 AM", 0}, Row{"01:15 PM", 13}, Row{"11:59 PM", 23}}) {
        t.edit.SetWindowText(QString::fromLatin1(row.text));
        EXPECT_EQ(t.edit.GetHour(), row.hour) << row.text;
    }
}

TEST(EditTime, TypedTimeKeepsTheStoredDayAlsoBefore1899)
{
    // OLE dates before 30 December 1899 are negative, yet their fraction still counts forward from
    // midnight. Changing the time by plain addition would go wrong for 1850 and not for 2001,
    // hence both.
    for (const COleDateTime& day : {COleDateTime(1850, 5, 1, 10, 30, 0), COleDateTime(2001, 5, 1, 10, 30, 0)}) {
        TimeEdit t("es_ES");
        t.edit.SetTime(day);
        t.edit.SetSel(0, 0);
        Type(t.box(), QStringLiteral("2345"));
        const COleDateTime stored = t.edit.GetTime();
        EXPECT_EQ(stored.GetYear(), day.GetYear());
        EXPECT_EQ(stored.GetMonth(), 5);
        EXPECT_EQ(stored.GetDay(), 1);
        EXPECT_EQ(stored.GetHour(), 23);
        EXPECT_EQ(stored.GetMinute(), 45);
    }
}

TEST(EditTime, StepsEnterAndBackspace)
{
    TimeEdit t("es_ES");
    t.edit.SetTime(COleDateTime(2001, 12, 31, 23, 59, 0));
    t.edit.SetSel(4, 4);
    QTest::keyClick(t.box(), Qt::Key_Up);  // caret to 3: the minutes
    EXPECT_EQ(t.Text(), "00:00");
    // The text cannot show that one minute after 23:59 is the next day, so the stored moment is
    // compared.
    EXPECT_EQ(t.edit.GetTime().FormatIso(), COleDateTime(2002, 1, 1, 0, 0, 0).FormatIso());
    EXPECT_EQ(t.box()->selectedText().toStdString(), "00");
    EXPECT_EQ(t.parent.changes, 1);

    t.edit.SetSel(3, 3);
    QTest::keyClick(t.box(), Qt::Key_Down);  // caret to 4: the minutes
    EXPECT_EQ(t.Text(), "23:59");
    t.edit.SetSel(2, 2);
    QTest::keyClick(t.box(), Qt::Key_Up);  // caret to 1: the hours
    // The Down before this went back to 23:59 on 31 December; one hour more is 00:59 on 1 January.
    EXPECT_EQ(t.edit.GetTime().FormatIso(), COleDateTime(2002, 1, 1, 0, 59, 0).FormatIso());
    EXPECT_EQ(t.parent.changes, 3);

    // The spin steps the active field (the hours now).
    QWidget* spin = t.edit.GetDlgItem(850);
    ASSERT_NE(spin, nullptr);
    // Near the bottom edge is the down arrow: an hour back from 00:59 is 23:59 on the day before.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 2));
    EXPECT_EQ(t.Text(), "23:59");
    EXPECT_EQ(t.parent.changes, 4);

    t.edit.SetSel(0, 0);
    Type(t.box(), QStringLiteral("08"));
    // The typed digits are not announced to the parent until Enter.
    EXPECT_EQ(t.parent.changes, 4);
    QTest::keyClick(t.box(), Qt::Key_Return);
    EXPECT_EQ(t.parent.changes, 5) << "Enter is sent once as 7000";
    EXPECT_EQ(t.edit.GetTime().FormatIso(), COleDateTime(2001, 12, 31, 8, 59, 0).FormatIso());
    EXPECT_EQ(t.parent.enterMessages, 0);

    t.edit.SetSel(4, 4);
    QTest::keyClick(t.box(), Qt::Key_Backspace);
    QTest::keyClick(t.box(), Qt::Key_Delete);
    EXPECT_EQ(t.Text(), "08:59");
    EXPECT_EQ(t.edit.GetCaret(), 3);
}

TEST(EditTime, ClicksAndTheSpinReachNoFurtherThanTheMinutes)
{
    TimeEdit t("en_US");
    t.edit.SetTime(COleDateTime(2001, 5, 1, 10, 30, 0));
    QTest::mouseClick(t.box(), Qt::LeftButton, {}, PointAt(t.box(), 7));
    // The minutes are field 1 and AM/PM is field 2, which Space can still reach.
    EXPECT_EQ(t.edit.GetField(), 1) << "a click in AM/PM makes the minutes active";
    QTest::keyClick(t.box(), Qt::Key_Space);
    EXPECT_EQ(t.edit.GetField(), 2);
    EXPECT_EQ(t.box()->selectedText().toStdString(), "AM");

    QWidget* spin = t.edit.GetDlgItem(850);
    ASSERT_NE(spin, nullptr);
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    // With AM/PM active the spin steps the minutes and makes them the active field.
    EXPECT_EQ(t.Text(), "10:31 AM");
    EXPECT_EQ(t.edit.GetField(), 1);
    EXPECT_EQ(t.box()->selectedText().toStdString(), "31");
}

TEST(EditTime, AWholeTimeTypedAfterAClickAnywhereComesOutAsTyped)
{
    struct Row
    {
        const char* locale;
        const char* keys;
        const char* text;
    };
    // "0230" has no AM/PM: the start time 21:57 shows as 09:57 PM, and the PM stays.
    for (const Row& row : {Row{"es_ES", "1430", "14:30"}, Row{"en_US", "0230", "02:30 PM"}}) {
        for (int character : {0, 1, 3, 4}) {
            SCOPED_TRACE(std::string(row.locale) + " click at " + std::to_string(character));
            TimeEdit t(row.locale);
            // A new edit at the same start for each click, so the cases do not affect one another.
            t.edit.SetTime(COleDateTime(2001, 5, 1, 21, 57, 0));
            QTest::mouseClick(t.box(), Qt::LeftButton, {}, PointAt(t.box(), character));
            Type(t.box(), QString::fromLatin1(row.keys));
            EXPECT_EQ(t.Text(), row.text);
        }
        // A spin arrow clicked after a field leaves that field selected.
        for (int character : {0, 4}) {
            for (int arrowY : {2, 19}) {
                SCOPED_TRACE(std::string(row.locale) + " spin after a click at " + std::to_string(character));
                TimeEdit t(row.locale);
                t.edit.SetTime(COleDateTime(2001, 5, 1, 21, 57, 0));
                QTest::mouseClick(t.box(), Qt::LeftButton, {}, PointAt(t.box(), character));
                QWidget* spin = t.edit.GetDlgItem(850);
                ASSERT_NE(spin, nullptr);
                // The down arrow is aimed at y 19, or two pixels above the lower edge if the spin
                // is too low for that.
                QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, std::min(arrowY, spin->height() - 2)));
                Type(t.box(), QString::fromLatin1(row.keys));
                EXPECT_EQ(t.Text(), row.text);
            }
        }
    }
}
