/*
 * Drives the date edit with key, mouse, focus and clipboard input and checks its text, caret,
 * active field and the change notifications its parent receives. The locale decides the order of
 * day and month and the separator, so the probe that reads it is tested first. Much of the rest is
 * tables whose rows build a new edit for a named locale, set a start state, send input and
 * compare. The shown text and the last good date are separate states: text may be invalid for a
 * while, and Enter, leaving the edit or a repairing read brings it back to a valid date.
 */
#include "EditsFixture.h"

#include "input/EditDate.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>

namespace {

// Fixes everything but the locale, so a table row can build an edit from the locale name alone.
struct DateEdit : LocaleEdit<CEditDate>
{
    explicit DateEdit(const char* locale) : LocaleEdit(locale, 120, 1109) {}
};

// Midnight, so comparing with a date read from the edit compares days without a time of day in the
// way.
COleDateTime Day(int y, int m, int d)
{
    return COleDateTime(y, m, d, 0, 0, 0);
}

}  // namespace

TEST(LocaleProbe, OrderSeparatorsAndClock)
{
    struct Row
    {
        const char* locale;
        bool monthFirst;
        char dateSep;
        bool twelveHours;
        char timeSep;
    };
    const Row rows[] = {
        {"es_ES", false, '/', false, ':'},
        {"en_US", true, '/', true, ':'},
        {"de_DE", false, '.', false, ':'},
        {"sv_SE", true, '-', false, ':'},  // year first counts as month first
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        // Each row needs a scope of its own: the probe keeps its first answer, and the scope makes
        // it start again.
        LocaleScope scope(row.locale);
        EXPECT_EQ(CDateTime::IsMonthFirst(), row.monthFirst);
        EXPECT_EQ(CDateTime::GetDateSeparator(), row.dateSep);
        EXPECT_EQ(CDateTime::Is12HourClock(), row.twelveHours);
        EXPECT_EQ(CDateTime::GetTimeSeparator(), row.timeSep);
    }
    {
        LocaleScope scope("es_ES");
        EXPECT_EQ(g_LocaleProbed, 0) << "probed on first use";
        EXPECT_FALSE(CDateTime::IsMonthFirst());
        EXPECT_EQ(g_LocaleProbed, 1);
        // Changes the default behind the probe's back, without a new LocaleScope. en_US is month
        // first, so the false that follows can only be the answer kept from es_ES.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        EXPECT_FALSE(CDateTime::IsMonthFirst()) << "probed once per run, not on every call";
    }
}

TEST(LocaleProbe, MonthLengthsAndLeapYears)
{
    // Both sides of the century rule: 2000 and 2400 divide by 400 and are leap years, 1900 and
    // 2100 divide only by 100 and are not.
    EXPECT_EQ(CDateTime::GetDaysInMonth(Day(2000, 2, 10)), 29);
    EXPECT_EQ(CDateTime::GetDaysInMonth(Day(1900, 2, 10)), 28);
    EXPECT_EQ(CDateTime::GetDaysInMonth(Day(2004, 2, 1)), 29);
    EXPECT_EQ(CDateTime::GetDaysInMonth(Day(2003, 4, 1)), 30);
    EXPECT_EQ(CDateTime::GetDaysInMonth(Day(1850, 12, 1)), 31);
    EXPECT_TRUE(CDateTime::IsLeapYear(2400));
    EXPECT_FALSE(CDateTime::IsLeapYear(2100));
}

TEST(EditDate, TypingTable)
{
    // Columns: locale, start text, caret, keys, expected text, expected caret. First row: the 3
    // turns day 01 into 31 and moves the caret to 1; the 5 would make day 35, so the day stays 31,
    // the 5 becomes month 05 and the caret lands behind the next separator, at 6.
    const TypingCase rows[] = {
        {"es_ES", "01/01/2000", 0, "35", "31/05/2000", 6},   // 3, 5: day 31, the 5 goes to the month
        {"en_US", "01/01/2000", 0, "15", "12/05/2000", 6},   // 1, 5: month 12, the 5 goes to the day
        {"es_ES", "31/01/2000", 3, "02", "29/02/2000", 6},   // the month's second digit lowers the day
        {"es_ES", "29/02/1990", 9, "9", "28/02/1999", 10},   // the year's last digit: no leap year
        {"es_ES", "30/02/2009", 9, "0", "29/02/2000", 10},
        {"es_ES", "15/01/2000", 3, "4", "15/04/2000", 6},    // 4 as first month digit: 04
        {"es_ES", "15/01/2000", 3, "13", "15/12/3000", 7},   // month 13 becomes 12, the 3 goes to the year
        {"es_ES", "05/05/2000", 0, "7", "07/05/2000", 2},
        {"es_ES", "28/05/2000", 0, "3", "31/05/2000", 1},    // a 3 over day 28 makes the second digit 1
        {"es_ES", "01/01/2000", 0, "/", "01/01/2000", 0},    // a separator only at 2 and 5
        {"es_ES", "01/01/2000", 2, "/5", "01/05/2000", 6},
        {"es_ES", "01/01/2000", 6, "7", "01/01/1970", 9},    // 5-9 and 0 start with 19
        {"es_ES", "01/01/2000", 6, "20", "01/01/2000", 8},
        {"es_ES", "01/01/2000", 0, "a-x", "01/01/2000", 0},  // other characters are dropped
        {"es_ES", "01/01/2000", 10, "5", "01/01/2000", 10},
        {"de_DE", "01.01.2000", 0, "35", "31.05.2000", 6},
        {"en_US", "01/01/2000", 3, "35", "01/31/1950", 9},   // day 3, 5: 31, the 5 goes to the year
        {"en_US", "02/01/2000", 0, "00", "01/01/2000", 4},   // 0, 0: month 01, the 0 goes to the day
        {"sv_SE", "01-01-2000", 0, "15", "12-05-2000", 6},   // year first writes month, day, year
    };
    ExpectTyping<DateEdit>(rows);
}

TEST(EditDate, DeleteIsIgnoredAndBackspaceDoesNothing)
{
    DateEdit d("es_ES");
    d.edit.SetDate(Day(2001, 3, 4));
    d.edit.SetSel(4, 4);
    QTest::keyClick(d.box(), Qt::Key_Delete);
    QTest::keyClick(d.box(), Qt::Key_Backspace);
    EXPECT_EQ(d.Text(), "04/03/2001");
    // The caret stays put as well, whereas the same two keys in the time edit move it from 4 to 3.
    EXPECT_EQ(d.edit.GetCaret(), 4);
}

TEST(EditDate, ArrowStepsTheFieldUnderTheCaretOnRelease)
{
    struct Row
    {
        const char* locale;
        COleDateTime start;
        int caret;
        Qt::Key key;
        const char* text;
        int selStart;
        int selEnd;
    };
    // A step adds or takes days rather than changing one number, so the other fields may move too:
    // 31/01/2001 plus January's 31 days is 03/03/2001. The press first moves the caret, Up to the
    // left and Down to the right, and the field where it ends up is the one stepped.
    const Row rows[] = {
        {"es_ES", Day(2001, 1, 31), 4, Qt::Key_Up, "03/03/2001", 3, 5},    // a month of January: 31 days
        {"es_ES", Day(2003, 1, 15), 8, Qt::Key_Up, "16/01/2004", 6, 10},   // 2004 is a leap year: 366 days
        {"es_ES", Day(2004, 3, 1), 9, Qt::Key_Down, "02/03/2003", 6, 10},  // towards 2003: 365
        {"es_ES", Day(2001, 3, 1), 0, Qt::Key_Down, "28/02/2001", 0, 2},   // caret 0 moves to 1: the day
        {"es_ES", Day(2001, 3, 1), 3, Qt::Key_Down, "29/01/2001", 3, 5},   // 3 moves to 4: the month of March, 31 days
        {"en_US", Day(2001, 1, 31), 1, Qt::Key_Up, "03/03/2001", 0, 2},    // month first: field 0 is the month
        {"en_US", Day(2001, 1, 31), 4, Qt::Key_Up, "02/01/2001", 3, 5},    // field 1 is the day
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.text);
        DateEdit d(row.locale);
        d.edit.SetDate(row.start);
        d.edit.SetSel(row.caret, row.caret);
        QTest::keyClick(d.box(), row.key);
        EXPECT_EQ(d.Text(), row.text);
        int start = 0;
        int end = 0;
        // After a step the whole field is selected, for example 3 to 5 for the middle one.
        d.edit.GetSel(start, end);
        EXPECT_EQ(start, row.selStart);
        EXPECT_EQ(end, row.selEnd);
        // Press and release together notify once, with the edit itself as the sender.
        EXPECT_EQ(d.parent.changes, 1);
        EXPECT_EQ(d.parent.lastSender, d.edit.GetSafeHwnd());
        EXPECT_EQ(d.parent.lastCode, 0);
    }
}

TEST(EditDate, HeldArrowStepsOncePerRealRelease)
{
    DateEdit d("es_ES");
    d.edit.SetDate(Day(2010, 6, 15));
    // From here the day field is active, and a caret moving left with the presses cannot leave it.
    d.edit.SetSel(1, 1);
    SendKey(d.box(), QEvent::KeyPress, Qt::Key_Up, false);
    for (int i = 0; i < 5; ++i) {  // the system's auto-repeat: a release and a press each time
        SendKey(d.box(), QEvent::KeyRelease, Qt::Key_Up, true);
        SendKey(d.box(), QEvent::KeyPress, Qt::Key_Up, true);
    }
    // Nothing is stepped while the key is held; the five repeated releases are told apart from the
    // real one by their auto-repeat flag.
    EXPECT_EQ(d.parent.changes, 0);
    SendKey(d.box(), QEvent::KeyRelease, Qt::Key_Up, false);
    EXPECT_EQ(d.Text(), "16/06/2010");
    EXPECT_EQ(d.parent.changes, 1);
    EXPECT_EQ(d.parent.enterMessages, 0);
}

TEST(EditDate, EnterSpinAndLeavingClampTheYearAndNotifyOnce)
{
    DateEdit d("es_ES");
    // April has 30 days and the year is above 4500, so this text needs both repairs. The counts of
    // changes below run on through the whole test.
    d.edit.SetWindowText(QStringLiteral("31/04/4999"));
    d.edit.SetSel(0, 0);
    QTest::keyClick(d.box(), Qt::Key_Return);
    EXPECT_EQ(d.Text(), "30/04/4500") << "year cut, day repaired";
    EXPECT_EQ(d.parent.changes, 1);

    // The spin looks at the year first: over 4500 it is cut and no step is made.
    d.edit.SetWindowText(QStringLiteral("10/04/4999"));
    QWidget* spin = d.edit.GetDlgItem(851);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->geometry().right(), d.box()->width() - 1) << "the spin sits at the right edge";
    EXPECT_GE(d.box()->textMargins().right(), spin->width()) << "no text under the spin";
    // Two pixels from the top is the up arrow.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    EXPECT_EQ(d.Text(), "10/04/4500");
    EXPECT_EQ(d.parent.changes, 2);
    // The limit is checked before the step, not after it: 4500 passes, and the step then reaches
    // 4501.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, 2));
    EXPECT_EQ(d.Text(), "10/04/4501") << "the year field (active since Enter) stepped by the spin";
    EXPECT_EQ(d.parent.changes, 3);

    // Leaving the edit.
    d.parent.GetWidget()->show();
    // Focus moves between widgets only in an active window, and leaving the edit is what is tested
    // here.
    QApplication::setActiveWindow(d.parent.GetWidget());
    // Declared after `d`, so it is destroyed first and takes itself off the parent's widget before
    // that widget goes.
    QLineEdit other(d.parent.GetWidget());
    other.show();
    d.box()->setFocus();
    d.edit.SetWindowText(QStringLiteral("01/01/4999"));
    other.setFocus();
    // Some platforms do not activate the window; focus then never arrives here and the two checks
    // are left out.
    if (QApplication::focusWidget() == &other) {
        EXPECT_EQ(d.Text(), "01/01/4500");
        EXPECT_EQ(d.parent.changes, 4);
    }
    EXPECT_EQ(d.parent.enterMessages, 0);
}

TEST(EditDate, ReadingRepairsTheDayAndFallsBackOnTheLastGoodDate)
{
    DateEdit d("en_US");
    d.edit.SetDate(Day(2012, 7, 4));
    d.edit.SetWindowText(QStringLiteral("02/31/2011"));
    // With false the text is only read, and 31 February gives an invalid date. With true the day
    // is lowered to 28 and the repaired date is written back to the edit.
    EXPECT_EQ(d.edit.GetDate(false).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(d.edit.GetDate(true), Day(2011, 2, 28));
    EXPECT_EQ(d.Text(), "02/28/2011");

    d.edit.SetWindowText(QStringLiteral("03/04/0500"));
    EXPECT_EQ(d.edit.GetDate(false), Day(1000, 3, 4)) << "years below 1000 read as 1000";

    // Letters, nothing at all, a month 13 under month-first order, and a date without a year: none
    // can be repaired by lowering the day.
    const std::vector<QString> noDates = {QStringLiteral("abc"), QString(), QStringLiteral("13/01/2000"),
                                         QStringLiteral("1/2")};
    for (const QString& text : noDates) {
        SCOPED_TRACE(text.toStdString());
        // Sets the last good date, which the read below must fall back on.
        d.edit.SetDate(Day(2012, 7, 4));
        d.edit.SetWindowText(text);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(d.edit.GetDate(true), Day(2012, 7, 4));
        // Guards against a repair that keeps trying on text that never becomes a date.
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(d.Text(), "07/04/2012");
    }

    // Pasted letters: the edit shows a valid date again when Enter is released.
    d.edit.SetDate(Day(1999, 12, 31));
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    d.box()->selectAll();
    // Pasting replaces the whole text at once, without the digit-by-digit rules that typing goes
    // through.
    d.box()->paste();
    QTest::keyClick(d.box(), Qt::Key_Return);
    EXPECT_EQ(d.Text(), "12/31/1999");
}

TEST(EditDate, ClicksAndFocusChooseTheField)
{
    DateEdit d("es_ES");
    d.edit.SetDate(Day(2020, 10, 20));
    // Characters 6 to 9 belong to the year, field 2, and 3 to 4 to the month, field 1.
    QTest::mouseClick(d.box(), Qt::LeftButton, {}, PointAt(d.box(), 7));
    EXPECT_EQ(d.edit.GetField(), 2);
    QTest::mouseClick(d.box(), Qt::LeftButton, {}, PointAt(d.box(), 4));
    EXPECT_EQ(d.edit.GetField(), 1);
    QTest::mouseDClick(d.box(), Qt::LeftButton, {}, PointAt(d.box(), 8));
    EXPECT_EQ(d.edit.GetField(), 2);
    EXPECT_EQ(d.box()->selectedText().toStdString(), "2020");
    // Space goes to the next field, wraps from the year to the first one and selects it; no blank
    // enters the text.
    QTest::keyClick(d.box(), Qt::Key_Space);
    EXPECT_EQ(d.edit.GetField(), 0);
    EXPECT_EQ(d.box()->selectedText().toStdString(), "20");
    EXPECT_EQ(d.Text(), "20/10/2020");
}

// The eight digits carry no separators and must fill all three fields wherever the click fell.
// Typing therefore cannot simply start at the clicked character: from 9 there is room for one
// digit, and at 10 digits are dropped.
TEST(EditDate, AWholeDateTypedAfterAClickAnywhereComesOutAsTyped)
{
    struct Row
    {
        const char* locale;
        const char* keys;
        const char* text;
    };
    for (const Row& row : {Row{"es_ES", "03041990", "03/04/1990"}, Row{"en_US", "03041990", "03/04/1990"}}) {
        for (int character : {0, 1, 4, 7, 9}) {
            SCOPED_TRACE(std::string(row.locale) + " click at " + std::to_string(character));
            // A new edit for each click, so no active field or selection is carried over from the
            // case before.
            DateEdit d(row.locale);
            d.edit.SetDate(Day(2020, 11, 25));
            QTest::mouseClick(d.box(), Qt::LeftButton, {}, PointAt(d.box(), character));
            Type(d.box(), QString::fromLatin1(row.keys));
            EXPECT_EQ(d.Text(), row.text);
        }
        // A spin arrow clicked after a field leaves that field selected, the year in the case.
        for (int character : {0, 4, 7}) {
            for (int arrowY : {2, 19}) {
                SCOPED_TRACE(std::string(row.locale) + " spin after a click at " + std::to_string(character));
                DateEdit d(row.locale);
                d.edit.SetDate(Day(2020, 11, 25));
                QTest::mouseClick(d.box(), Qt::LeftButton, {}, PointAt(d.box(), character));
                QWidget* spin = d.edit.GetDlgItem(851);
                ASSERT_NE(spin, nullptr);
                // 2 hits the up arrow and 19 the down arrow. The minimum keeps the point inside a
                // lower spin: with a height of 20 the click goes to 18.
                QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, std::min(arrowY, spin->height() - 2)));
                Type(d.box(), QString::fromLatin1(row.keys));
                EXPECT_EQ(d.Text(), row.text);
            }
        }
    }
}
